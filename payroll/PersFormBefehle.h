#pragma once
// The commands of the employee window that live outside the window's own file (compute,
// payroll-record and period handlers). TPersForm calls this once in its constructor, after
// its widgets are built and bound and before FormCreate. The function finds the buttons and
// combo boxes by objectName (form->findChild<QPushButton*>("BerechnenButon")) and connects
// them, and may set the hooks of form->verwaltung() (payroll fields cleared and loaded, ELDA
// panel).
class TPersForm;

void PersFormBefehleVerbinden(TPersForm* form);
