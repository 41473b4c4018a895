#pragma once
// The PDF export of a report: our own writer of simple uncompressed PDF 1.4 text pages in a
// standard font with WinAnsi encoding, the page layout of the export, and the command with its
// windows behind an interface (PdfOberflaeche), so that it runs headless in tests.
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

// ---- the writer ----------------------------------------------------------------------------------
// Texts are code page 1252 bytes; characters outside WinAnsi become "?". Positions are points
// with y measured downward from the top edge to the baseline.
// The file goes out piece by piece: its head, each page as it ends, the cross-reference table.
class PdfSchreiber {
public:
    QByteArray Titel;                   // document information: Title
    double PageWidth = 612;
    double PageHeight = 792;
    QByteArray Schrift = "Courier";     // one of the 14 standard fonts
    QDateTime Erstellt;                 // CreationDate
    double Schriftgroesse = 10;
    bool KlammernAlsEckige = false;     // "(" and ")" written as "[" and "]"

    // where the file goes piece by piece, in order
    using Ausgabe = std::function<void(const char* daten, qsizetype laenge)>;

    // starts a document of exactly `seiten` pages and its first page; the file goes to ausgabe
    // as it is made, each page as soon as it ends
    void PdfBeginnen(int seiten, Ausgabe ausgabe);
    // text on the current page
    void PdfTextAusgeben(double x, double y, QByteArrayView text);
    // lines from (x, y) downward, 12.5 points apart: begun, each line, ended
    void PdfMemoBeginnen(double x, double y);
    void PdfMemoZeile(QByteArrayView zeile);
    void PdfMemoBeenden();
    static constexpr double Zeilenabstand = 12.5;
    // ends the current page (it goes out) and starts the next
    void NaechstePdfSeite();
    // ends the last page and hands on the rest of the file
    void PdfAbschliessen();

private:
    void textblock(double x, double y, double zeilenabstand);
    QByteArray kopf(int seiten, QList<qsizetype>& lage) const;
    static QByteArray verweise(const QList<qsizetype>& lage, qsizetype xref);
    void hinaus(QByteArrayView b);
    // the pages announced, the next page's index, the bytes gone out, where each object starts
    Ausgabe ausgabe_;
    int seitenSoll_ = 0, seite_ = 0;
    qsizetype geschrieben_ = 0;
    QList<qsizetype> lage_;
    // the current page's content stream (used again for every page)
    QByteArray inhalt_;
    bool memoErste_ = true;
};

// a string literal of the PDF syntax for 1252 bytes: "\", "(" and ")" escaped, a tab as blanks up
// to the next multiple of eight columns, other bytes outside WinAnsi as "?"
QByteArray PdfZeichenkette(QByteArrayView text1252);

// ---- the export's page layout --------------------------------------------------------------------
struct PdfFormat {
    double breite = 612, hoehe = 792;   // US Letter portrait, or landscape 792 x 612
    double n = 8;                       // body size; the title has 2 x n
    int zeilenProSeite = 50;            // line feeds per page, the title's included
    double fussY = 750;                 // 42 points above the bottom edge
    bool quer = false;
};
// The page for a report whose widest line has `zeichen` characters (a title counts twice):
// portrait when it fits between the margins of 30 points, else landscape, and there, if it
// still does not fit, the largest size (in tenths of a point) at which it fits.
PdfFormat PdfFormatWaehlen(int n, int zeichen);

struct PdfErgebnis {
    QByteArray pdf;
    PdfFormat format;
    int seiten = 0;
    int zeilen = 0;                     // line feeds of the report
};
// The PDF of the report text "KALM.TXT" (up to a character 26) at size n: title pages at form
// feeds, pages of `zeilenProSeite` line feeds, "(" and ")" as "[" and "]", the footer on every
// page with content (empty: none). fortschritt gets the report's line count at the end of every
// page. Two passes over the text: the first finds the widest line and the page count, the
// second writes the pages. With ausgabe the file is handed to it piece by piece as its pages are
// made (PdfErgebnis::pdf stays empty), without it the file is PdfErgebnis::pdf.
PdfErgebnis PdfAusBericht(const QByteArray& kalmTxt, int n, const QString& fusszeile, const QDateTime& erstellt,
                          const std::function<void(int)>& fortschritt = {},
                          const PdfSchreiber::Ausgabe& ausgabe = {});

// ---- the command -------------------------------------------------------------------------------
// the windows the command uses
class PdfOberflaeche {
public:
    virtual ~PdfOberflaeche() = default;
    // the hint about PDF printers (TPDFAuswahlForm), modal
    virtual void HinweisZeigen() = 0;
    // the file-name dialog (TPDFSpeichernUnterForm), modal: the text of its name field when it
    // closes with "Speichern" (empty when cancelled: "Abbrechen", Esc or the close box)
    virtual QString DateinameErfragen() = 0;
    // the progress window (TPDFvorbereitenForm): shown with the text, or its text changed
    virtual void Fortschritt(const QString& zeile) = 0;
    // the lines done so far, at the end of every page
    virtual void ZeilenFortschritt(int zeilen) { Fortschritt(QString::number(zeilen)); }
    virtual void FortschrittSchliessen() = 0;
};

// the marker of the hint window and its content
QString PdfHinweisMarker();
QByteArray PdfHinweisMarkerInhalt();
QString PdfDokumenttitel();
// "Geben Sie einen Dateinamen in das Eingabefeld "Dateiname" ein!"
QString PdfDateinameFehltMeldung();

// The file the export writes for an entered name: NameAusPfad of it (a folder and an extension
// dropped) + ".PDF" in the working folder, an existing file of other letter case replaced.
// Empty when no name is left.
QString PdfZieldatei(const QString& eingabe);

// The viewer's PDF button: hint, file name, size, pages, written under a temporary name and
// renamed, then opened with the shell. "KALM.TXT" is read once into memory; one page of the PDF
// is held at a time. Errors are LohnFehler (run it through Ausfuehren).
void PdfExportAusfuehren(const QString& schriftgradText, PdfOberflaeche& ui);
