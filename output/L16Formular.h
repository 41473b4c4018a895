#pragma once
// The annual wage statement L16 as pictures: the two pages of the official form with texts
// placed on them. The form pictures are data files of the user's working folder; without one
// the page is drawn on a blank white page of the form's size.
// Drawing needs fonts, that is an application object (QGuiApplication or above).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

// one text on the form: page 1 or 2, the picture pixel of its top left corner
struct L16Text {
    int seite = 1;
    int x = 0, y = 0;
    QString text;
    bool operator==(const L16Text&) const = default;
};

// the size of the form's pages at the resolution the positions are made for
constexpr int L16SeitenBreite = 1010;
constexpr int L16SeitenHoehe = 1450;

// "L16_Seite1_2013.bmp" / "L16_Seite2_2013.bmp"
QString L16BildDatei(int seite);
// "Bilddatei: L16_Seite1_2013.bmp nicht gefunden!"
QString L16BildFehltMeldung(int seite);
// "Bilddatei: L16_Seite1_2013.bmp kann nicht gelesen werden!"
QString L16BildUnlesbarMeldung(int seite);
// The page's picture from the working folder. Missing, or there but not readable as a picture
// (damaged, protected, a folder): the message that says which, and a blank white page of the
// form's size.
QImage L16BildLaden(int seite);

// the drawing font: "Lucida console", 12 points bold, fixed pitch (another fixed-pitch family
// where that one is missing), sized for the form's 96 pixels per inch
QFont L16Schrift();
// the drawing colour: blue
QColor L16Farbe();
// Draws the texts of one page onto its picture, each on a white background.
void L16TexteZeichnen(QImage& bild, const QList<L16Text>& texte, int seite, const QFont& schrift = L16Schrift(),
                      const QColor& farbe = L16Farbe());

// How the wage statement writer shows its forms. neu: a fresh preview for the next employee
// record (the pictures loaded again, missing ones reported); zeigen: the employee's texts drawn
// on it and the preview shown modally. The program's preview window is the default; tests put
// their own in place and restore the default with L16VorschauStandard().
struct L16Vorschau {
    std::function<void()> neu;
    std::function<void(const QList<L16Text>&)> zeigen;
};
L16Vorschau& l16Vorschau();
L16Vorschau L16VorschauStandard();

// Prints one page: the print dialog, then the picture stretched over the whole printable area
// of one printer page (its proportions are not kept), job title "Kalmora ZQ S1" or "... S2".
// A cancelled dialog prints nothing. Printer errors are LohnFehler.
// The printer settings of "Drucker einrichten" stay for the next page printed.
void L16SeiteDrucken(const QImage& bild, int seite);
class QPrinter;
QPrinter& L16Drucker();
