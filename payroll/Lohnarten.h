#pragma once
// The ten rows of the extra wage types ("mehr Lohnarten") without any widget: each row's
// texts and liability boxes, the computed amounts, the total and the three free sums, and the
// fixed table of wage-type codes. The dialog TPersFormLohnarten shows these rows; the payroll
// record operations clear, load and read them. There is one set of rows for the whole run.
#include <QString>
#include <array>
#include <functional>
#include <span>

struct LohnartCode {
    int code;
    const char* text;  // UTF-8
    bool lst, sv, dbKomm;
};
// the 44 codes in ascending order
std::span<const LohnartCode> LohnartCodetabelle();

struct LohnartAngaben {
    QString text;
    bool lst = false, sv = false, dbKomm = false;
};
// The text and liabilities of a code; a code not in the table gives an empty text, three
// false flags and the message "Code <n> ist nicht verfügbar!".
LohnartAngaben LohnartErmitteln(int code);

// the characters of the text with codes 32 to 252 (code page 1252), in their order
QString TextBereinigen(const QString& text);

struct LohnartZeile {
    QString Code = QStringLiteral("0");
    QString Anzahl = QStringLiteral("0");
    QString Text;
    QString Satz = QStringLiteral("0");
    bool Lst = false, SV = false, DBKomm = false;
    QString Betrag = QStringLiteral("0");  // written by every recalculation
};

class LohnartenModell {
public:
    static constexpr int Zeilen = 10;

    // row n (1..10); another n is a programming error (std::out_of_range)
    const LohnartZeile& zeile(int n) const;

    QString SummeLohnarten = QStringLiteral("0");
    QString FreiBetrLabel = QStringLiteral("...");
    QString Label9 = QStringLiteral("von ...");
    bool mitAnzahl = false;

    // Recomputes every row amount (count x rate, two decimals, 10 significant digits), the
    // total of the amount texts and the three free sums, and sets the four program-wide sums.
    // A count or rate that is no number raises the conversion error: the rows before it show
    // their new amounts, total, label and sums keep their values.
    void BetraegeBerechnen();

    // ---- the dialog's events (the user's typing and clicks) ----
    // code edit change: digits only
    void codeGeaendert(int n, const QString& text);
    // code edit exit: unless "0", looks the code up; a found text replaces the row's text,
    // the three boxes take the flags (all cleared for an unknown code)
    void codeVerlassen(int n);
    // count or rate edit change: number characters only, then the recalculation unless the
    // text is exactly "-"
    void anzahlGeaendert(int n, const QString& text);
    void satzGeaendert(int n, const QString& text);
    // text edit exit (row 5 also on every change)
    void textGeaendert(int n, const QString& text);
    void textVerlassen(int n);
    // a liability box clicked: the recalculation
    enum class Haken { Lst, SV, DBKomm };
    void hakenGeklickt(int n, Haken h, bool an);

    // ---- program writes (payroll record operations) ----
    // Sets the row's parts that are given; when a count, rate or box changed, the rows are
    // recomputed once by ende(), as the change handlers of those controls would have done.
    void setZeile(int n, const LohnartZeile& z);
    void setCode(int n, const QString& t);
    void setAnzahl(int n, const QString& t);
    void setText(int n, const QString& t);
    void setSatz(int n, const QString& t);
    void setHaken(int n, bool lst, bool sv, bool dbKomm);
    // recomputes when a program write changed a count, rate or box since the last call
    void ende();

    // told after any change (the dialog refreshes its controls)
    std::function<void()> geaendert;

private:
    LohnartZeile& z(int n);
    // count or rate of row n: only number characters; a number (not a lone "-") asks for a recalculation
    void zahlSetzen(int n, QString LohnartZeile::*feld, const QString& t);
    void melden() {
        if (geaendert) geaendert();
    }
    std::array<LohnartZeile, Zeilen> zeilen_;
    bool neuBerechnen_ = false;
};

// the rows of the run (the dialog is created once and keeps its rows)
LohnartenModell& Lohnarten();
