#pragma once
// Printing a report: the print dialog, then the pages of the plan (output/Druckplaner.h) drawn
// on the printer in units of 0.1 mm.
#include "output/Druckplaner.h"

#include <QFont>
#include <QImage>
#include <functional>

class QPrinter;

// what the viewer hands over: its list font, the text of its size box and the logo switch
struct Druckauftrag {
    QFont schrift;
    QString schriftgradText;
    bool logo = true;
};

// The print dialog on a preset printer; true when the user chose to print. Tests install
// another one; an empty function restores the system's dialog.
using Druckdialog = std::function<bool(QPrinter&)>;
void druckdialogSetzen(Druckdialog d);
// shows the installed print dialog (or the system's); true when the user chose to print
bool DruckdialogZeigen(QPrinter& drucker);

// the fonts the printer can use ("Zeige alle ..." of the viewer): every scalable family, as the
// print output carries the font with it
QStringList DruckerSchriften();

// An image file of the working folder, read through the record layer's safe open (a named pipe
// or device in its place never blocks); a null image when it cannot be read or decoded.
QImage BilddateiLaden(const QString& name, const char* format = nullptr);

// "HINWEIS: Datei LOGO.bmp existiert nicht! Bericht wird daher ohne Logo gedruckt."
QString LogoFehltMeldung();

// true when the report's widest line (a title at double height) fits between the margins of
// 100 units on a printable area `seitenbreite` units wide, in this font at size n
bool DruckPasstInBreite(const QByteArray& kalmTxt, const QFont& schrift, int n, int seitenbreite);

// draws the plan, one printer page per plan page; seite(number) before each page
void DruckplanZeichnen(QPrinter& drucker, const Druckplan& plan, const QFont& schrift, const QImage& logo,
                       const std::function<void(int)>& seite = {});

// The viewer's print button: the whole run. Errors are LohnFehler (run it through Ausfuehren).
void BerichtDrucken(const Druckauftrag& auftrag);
