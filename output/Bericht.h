#pragma once
// The report work file ("kalm.doc") and its copies for other programs.
// Writers stream the report through a BerichtText into a temporary file of the work file's own,
// which takes the work file's place only when the report is whole: a report that ends with an
// error leaves no half-written work file.
// Work file format: code page 1252, lines end with CR LF; a form feed as the first character
// of a line starts a page whose title is the rest of that line; a line beginning with "_____"
// is a table rule. Every reader stops at a character with code 26.
#include "platform/Grossspeicher.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class NeueDatei;
class Mitumwandlung;

// set by the options window's "Export für Excel" box: the ";" layout of the writers, the
// spreadsheet copy and the spreadsheet button of the viewer
extern bool ExportFuerExcel;

class BerichtText {
public:
    // datei: the file schreiben() puts in place (empty: the work file)
    explicit BerichtText(const QString& datei = {});
    // a block of a text in memory only, for eintraege(): never passed on to a file
    struct ImSpeicher {};
    explicit BerichtText(ImSpeicher);
    // not written: the temporary file is removed and the target left as it was
    ~BerichtText();
    BerichtText(const BerichtText&) = delete;
    BerichtText& operator=(const BerichtText&) = delete;

    // the text and CR LF, text in code page 1252
    void zeile(const QString& text = {});
    // text without line end
    void text(const QString& text);
    // bytes copied as they are (free text files of the user); a piece of the buffer's size or
    // more goes to the file without a copy
    void roh(const QByteArray& bytes) { roh(bytes.constData(), bytes.size()); }
    void roh(const char* p, qsizetype n);
    // what roh passes on without a copy
    static constexpr qsizetype Pufferbytes = 256 * 1024;
    // a line consisting of one form feed: the next page, with an empty title
    void seitenwechsel() { text(QStringLiteral("\f")); zeile(); }
    // n empty lines
    void leerzeilen(int n);

    // Pieces of a line, appended in place without temporary strings; zeilenende() ends it.
    // the text filled with blanks on the right to n characters (a longer text whole)
    void links(const QString& text, int n);
    // the amount as FestBreite(wert, breite, dezimalen) writes it
    void betrag(long double wert, int breite, int dezimalen = 2);
    // n copies of the character c
    void zeichen(char c, int n = 1);
    void zeilenende();
    // Room for up to n bytes at the end, filled by the caller in place; bis() with the end of
    // what was written gives the rest back (writers that build a line whose length they learn
    // only as they go).
    char* platzHoechstens(qsizetype n) { return platz(n); }
    void bis(const char* ende) { daten_.resize(ende - daten_.constData()); }

    // Entries of the text (a page per employee), 0 .. anzahl-1, appended in this order, each
    // made by machen(eintrag, platz, teil) into teil. With helpers (HelferAnzahl()) the entries
    // are made in blocks of ProBlock in texts in memory, several blocks at once, each in a place
    // of its own while it is made (platz 0 .. eintragsplaetze()-1, for the state a writer keeps per
    // place); else one after the other in this text (platz 0). machen may change nothing but teil
    // and its place's own state. An exception of machen reaches the caller once no helper works
    // on any more.
    using Eintragmacher = std::function<void(std::size_t eintrag, int platz, BerichtText& teil)>;
    void eintraege(std::size_t anzahl, const Eintragmacher& machen);
    static constexpr std::size_t ProBlock = 16;
    // how many places' states eintraege() may use
    static int eintragsplaetze();
    // the text not yet passed on to the file (all of it for a short text)
    const QByteArray& bytes() const { return daten_; }
    bool leer() const { return daten_.isEmpty() && weitergegeben_ == 0; }

    // puts the text in place of the target (by rename: a reader sees the old or the new file,
    // never half of one); EAFehler on failure
    void schreiben();
    // empties the work file (nothing to do when it is empty already); EAFehler on failure
    static void leeren(const QString& datei = {});

private:
    // n more bytes at the end, to be filled by the caller; a full buffer goes to the file first
    char* platz(qsizetype n);
    void weitergeben();
    // a finished block appended, without a copy where it can be passed on as it is
    void blockAnhaengen(QByteArray&& block);
    // the bytes of a text in memory, which goes on with a fresh piece
    QByteArray bytesNehmen();
    QString ziel_;
    QByteArray daten_;
    std::unique_ptr<NeueDatei> datei_;
    std::unique_ptr<Mitumwandlung> mit_;
    qint64 weitergegeben_ = 0;
    bool imSpeicher_ = false;
};

// While one lives, a long report written to the work file is converted into the viewer's copies
// on a helper thread as the writer goes; BerichtKopienSchreiben then takes those copies instead
// of reading the work file again, if the work file is still the one that was converted; copies
// not taken by then are dropped when it ends. exportFuerExcel: whether the spreadsheet copy is made.
class KopienMitschreiben {
public:
    explicit KopienMitschreiben(bool exportFuerExcel);
    ~KopienMitschreiben();
    KopienMitschreiben(const KopienMitschreiben&) = delete;
    KopienMitschreiben& operator=(const KopienMitschreiben&) = delete;
};

// the work file's name as the main window sets it (BerichtDatei, "kalm.doc")
QString BerichtDateiName();
// the work file's bytes up to a character 26 or the end; empty when missing or unreadable
QByteArray BerichtDateiLesen();
// as BerichtDateiLesen, but false when the work file exists and cannot be read
bool BerichtDateiLesen(QByteArray& inhalt);

// Replaces a file the program makes anew from other files (the work file and its copies):
// written under a temporary name of its own and renamed over the old file, without forcing it
// to the disk, as a lost copy is simply made again. EAFehler on failure, the old file unchanged.
void ErzeugteDateiSchreiben(const QString& name, const QByteArray& inhalt);

// the line that replaces line 10001 of the viewer
QString MaxZeilenHinweis();
// the message when one of the copies cannot be written
QString BerichtDateienBelegtMeldung();

// The viewer's lines: their bytes (code page 1252) one after another and where each begins.
// A line's text is made only when it is shown, so a long report costs the viewer one block of
// bytes instead of a string per line.
class Berichtszeilen {
public:
    Berichtszeilen();
    ~Berichtszeilen();
    Berichtszeilen(Berichtszeilen&&) noexcept;
    Berichtszeilen& operator=(Berichtszeilen&&) noexcept;
    qsizetype size() const { return qsizetype(anfang_.size()) - 1; }
    bool isEmpty() const { return size() == 0; }
    QString zeile(qsizetype i) const;
    // every line as text (tests, short lists)
    QStringList alle() const;
    void clear();
    void anhaengen(const char* p, qsizetype n);
    void anhaengen(const QString& text);

private:
    // fresh memory costs more than the copy into it: a long list's bytes lie in a kept buffer
    std::unique_ptr<BehaltenerSpeicher> text_;
    std::vector<qsizetype> anfang_;  // size()+1 entries: each line's start, then the end
};

// The conversion in pieces: the work file's bytes in any portions, each copy's bytes handed on
// as they are made (only a small fixed part held at a time). ende() after the last portion.
class Berichtsumwandler {
public:
    using Ausgabe = std::function<void(const char* p, qsizetype n)>;
    // htm may be empty (the HTML copy made elsewhere), csv too (no spreadsheet copy); zeilen
    // receives the viewer's list
    Berichtsumwandler(Ausgabe txt, Ausgabe htm, Ausgabe csv, Berichtszeilen& zeilen);
    // one portion's HTML at most (each character at most 16 bytes)
    static constexpr std::size_t Pufferbytes = 16 * 64 * 1024 + 64;
    // false once a character 26 ended the text (the rest is not needed)
    bool daten(const char* p, qsizetype n);
    void ende();

private:
    void zeilenAus(const char* p, qsizetype n);
    Ausgabe txt_, htm_, csv_;
    Berichtszeilen& zeilen_;
    std::optional<BehaltenerSpeicher> puffer_;  // one portion's HTML or spreadsheet text
    QByteArray aktuell_;  // the viewer's line so far
    int gezaehlt_ = 0;
    bool zu_ = false;
};

// tests: the conversion without the processor's vector instructions (the same bytes)
void BerichtsumwandlungNurPortabel(bool an);

// Converts the work file as it is read into "KALM.TXT", "KALM.HTM" and (with exportFuerExcel)
// "Kalmora.csv", streamed into each file's temporary name and renamed in that order, and fills
// zeilen with the viewer's list. A work file that exists but cannot be read leaves the copies
// as they were. On failure shows BerichtDateienBelegtMeldung() and returns false.
bool BerichtKopienSchreiben(bool exportFuerExcel, Berichtszeilen& zeilen);

// ---- the viewer (defined with the window in TDruckShowForm.cpp) ------------------------------
class TDruckShowForm;
// the newest viewer; nullptr before the first one
extern TDruckShowForm* DruckShowForm;

// Converts the current work file, writes its copies and opens a new viewer that lists it
// (the newest viewer). Returns the new viewer, or nullptr when the work file exists but cannot
// be read or a copy could not be written (BerichtDateienBelegtMeldung() was shown; an
// unreadable work file leaves the copies as they were). Needs a QApplication.
TDruckShowForm* ZeigeBericht();
// As ZeigeBericht, then sets the new viewer's list font size and the text of its size box
// (the dispatcher: 10 / "10" for most reports, 8 / "7" for the wage accounts).
TDruckShowForm* ZeigeBericht(int listenSchriftgrad, const QString& schriftgradText);
TDruckShowForm* ZeigeBericht(int schriftgrad);
// Makes a hidden viewer ahead of time (one at most), ready to be shown, while the options window
// waits for the user; ZeigeBericht takes it when the modal window in front is still the same.
// The buffers the report and its copies are written through are made ready too.
void BerichtsanzeigeVorbereiten();
// the buffers a report and its copies are written through, kept with their pages touched
void BerichtspufferVorbereiten();
// closes a viewer (hides it; viewers are freed when the program ends)
void BerichtAnzeigeSchliessen(TDruckShowForm* f);
