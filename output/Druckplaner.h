#pragma once
// The page layout of a printed report, headless: which line of "KALM.TXT" lands in which slot
// of which page, the bold titles, the repeated table header, the page numbers and the footer.
// The printing code only draws what the plan says. Units are 0.1 mm, x to the right and y
// downward from the top left corner of the printable area.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// ---- shared by printing and the PDF export -----------------------------------------------------
// "Erstellt mit " + the maker's web address + " von " + Programminhaber
QString ErstelltMitText();
// false while the marker "DruckOhneErstelltMit.cfg" exists in the working folder
bool ErstelltMitDrucken();
// The font size of the viewer's size box as a whole number. Not a whole number (or below 0):
// the standard conversion error; 0: the standard division error. Both before anything is
// printed or written.
int DruckSchriftgrad(const QString& text);
// the standard division error box
QString DivisionDurchNullText();

// ---- printing ----------------------------------------------------------------------------------
// A4 portrait: the page height the documented positions are made for
constexpr int DruckNormalhoehe = 2970;
constexpr int DruckNormalbreite = 2100;

struct Druckgeometrie {
    int n = 8;              // font size
    int x0 = 100, y0 = 100;
    int b = 0;              // logo band: 200 with logo
    int h = 0;              // font height 3 x n
    int abstand = 0;        // line pitch h + 3
    int P = 0;              // page limit: slots 1 to P - 1
    int fussX = 100, fussY = 2750;

    // the documented values for A4 portrait; a lower page (landscape) moves the footer up by
    // the difference and drops the slots that no longer fit above it
    static Druckgeometrie berechnen(int n, bool logo, int seitenhoehe = DruckNormalhoehe);
    int slotY(int s) const { return y0 + b + abstand * s; }
    int titelY() const { return y0 + b + h - 35; }
    int seitenzahlY() const { return y0 + b - 15; }
};

struct Druckelement {
    enum class Art { Logo, Seitenzahl, Kopf, Titel, Zeile, Fuss };
    Art art = Art::Zeile;
    int slot = 0;           // Kopf and Zeile: the slot; Titel: 1
    int x = 0, y = 0;
    int hoehe = 0;          // font height
    bool fett = false;
    QString text;
};

struct Druckseite {
    QList<Druckelement> elemente;
};

struct Druckvorgaben {
    int n = 8;
    bool logo = true;
    int seitenhoehe = DruckNormalhoehe;
    QString fusszeile;      // empty: no footer
};

struct Druckplan {
    Druckgeometrie g;
    QList<Druckseite> seiten;
};

// the lines of a text file as a reader gets them (CR LF, LF or CR end a line; code 26 ends
// the text; nothing after a final line end)
QStringList DruckZeilen(const QByteArray& text1252);
// the plan of a whole print run
Druckplan DruckplanErstellen(const QByteArray& kalmTxt, const Druckvorgaben& v);

// the longest body line and the longest title (printed at double height), trailing blanks not
// counted: to see whether the report fits across the page
struct Druckbreiten {
    QString zeile;
    QString titel;
};
Druckbreiten BreitesteZeilen(const QByteArray& kalmTxt);
