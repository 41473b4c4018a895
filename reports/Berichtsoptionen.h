#pragma once
// What the report writers read from the report options window, taken as a snapshot by the
// dispatcher, so writers never touch window controls and run headless.
// Field names follow the controls they come from.
#include <QString>

struct Berichtsoptionen {
    // "Zeilen vor/nach Adresse": empty lines around the address of a payslip (text as entered;
    // the payslip writer accepts 0 to 99)
    QString ZeilenEdit = QStringLiteral("6");
    // "Export für Excel" (CheckBox1): the ";" layout of the writers
    bool ExportFuerExcel = false;
    // "für Personal Nr." (nurEinePersNrEdit): empty = all employees
    QString nurEinePersNrEdit;

    // ---- the other reports' options (taken by the dispatcher from the options window) ----
    // the period as entered; the writers get it converted as arguments too
    QString AbfrageMonatVonEdit, AbfrageMonatBisEdit, AbfrageJahrEdit;
    // first and last day of the annual wage statements
    QString vonTagEdit, bisTagEdit;
    // employer contribution rates in percent (decimal comma), read by the totals sheet
    QString DBedit, DZedit;
    // "für Kostenstelle": empty = all cost centres
    QString KostenstelleEdit;
    // contribution statement: Malus counts, unpaid-leave base, termination levy
    QString AnzMalusArbEdit, AnzMalusAngEdit;
    QString unbezUrlEdit, AufloesAbgEdit;
    bool KontierungCheckBox = true;        // "Kontierungsvorschlag mit Konten"
    bool LohnartenDetailCheckBox = true;   // "Lohnarten im Detail"
    bool ELDADateiCheckBox = true;         // "ELDA-Datenträger erstellen" / "XML-Datei erstellen"
    bool ELDATestDatenCheckBox = false;    // "ELDA Testdaten"
    int ELDASatzartComboBox = 0;           // 0 Beitragsnachweisung .. 3 Storno Nachtrag/Gutschrift
    int LohnzettelSatzartComboBox = 0;     // 0 Lohnzettel, 1 Storno/Korrektur, 2 Fehlerindikator
    bool MitAuslandsTaetPar3CheckBox = false; // "mit Auslandstätigkeit gem § 3"
    // never shown and never ticked: code that reads them always finds them unticked
    bool geringfAlterUV_CB = false;
    bool RueckVerrAV56CheckBox = false;

    // the contribution statement's filing kind as the drop-down list shows it (empty: none chosen)
    QString ELDASatzartText = QStringLiteral("Beitragsnachweisung");
    // the AV56 refund bases of marginal employees ("Rückverrechnung geringf. DN C14"), amounts
    // with decimal comma: current pay and special payments of C14, N25g, N15m, N25m, N15n, N25n
    QString N15gLfdEdit = QStringLiteral("0"), N15gSZEdit = QStringLiteral("0");
    QString N25gLfdEdit = QStringLiteral("0"), N25gSZEdit = QStringLiteral("0");
    QString N15mLfdEdit = QStringLiteral("0"), N15mSZEdit = QStringLiteral("0");
    QString N25mLfdEdit = QStringLiteral("0"), N25mSZEdit = QStringLiteral("0");
    QString N15nLfdEdit = QStringLiteral("0"), N15nSZEdit = QStringLiteral("0");
    QString N25nLfdEdit = QStringLiteral("0"), N25nSZEdit = QStringLiteral("0");
};
