#pragma once
// The report work file ("kalm.doc") and the writer reports stream their text through.
// Work file format: code page 1252, lines end with CR LF; a form feed as the first character
// of a line starts a page whose title is the rest of that line; a line beginning with "_____"
// is a table rule. Every reader stops at a character with code 26.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class NeueDatei;

// The text of a report, collected in one buffer that is used again and again: a full buffer
// goes to a temporary file of the target's own, which takes the target's place only when the
// report is whole (schreiben()). A report that ends with an error leaves no half-written file.
class BerichtText {
public:
    // datei: the file schreiben() puts in place (empty: the work file)
    explicit BerichtText(const QString& datei = {});
    // not written: the temporary file is removed and the target left as it was
    ~BerichtText();
    BerichtText(const BerichtText&) = delete;
    BerichtText& operator=(const BerichtText&) = delete;

    // the text and CR LF, text in code page 1252
    void zeile(const QString& text = {});
    // text without line end
    void text(const QString& text);
    // bytes copied as they are (free text files of the user)
    void roh(const QByteArray& bytes) { roh(bytes.constData(), bytes.size()); }
    void roh(const char* p, qsizetype n);
    // the buffer's size: what collects before it goes to the file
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
    // the text not yet passed on to the file (all of it for a short text)
    QByteArray bytes() const { return QByteArray(puffer_.get(), qsizetype(fuell_)); }
    bool leer() const { return fuell_ == 0 && weitergegeben_ == 0; }

    // puts the text in place of the target (by rename: a reader sees the old or the new file,
    // never half of one) and clears away temporary files of writers that died; EAFehler on
    // failure
    void schreiben();
    // empties the work file (nothing to do when it is empty already); EAFehler on failure
    static void leeren(const QString& datei = {});

private:
    // room for n more bytes at the end (n at most Pufferbytes), not yet counted: the caller
    // adds what it wrote to fuell_; a full buffer goes to the file first
    char* frei(qsizetype n) {
        if (fuell_ + std::size_t(n) > std::size_t(Pufferbytes))
            weitergeben();
        return puffer_.get() + fuell_;
    }
    // n more bytes at the end (n at most Pufferbytes), to be filled by the caller
    char* platz(qsizetype n) {
        char* p = frei(n);
        fuell_ += std::size_t(n);
        return p;
    }
    // room for an amount right-aligned in breite (a width beyond half the buffer is cut to it)
    char* zahlPlatz(int& breite);
    // the buffer to the temporary file (opened at the first time), then empty
    void weitergeben();
    QString zielname() const;
    QString ziel_;
    std::unique_ptr<char[]> puffer_;  // Pufferbytes
    std::size_t fuell_ = 0;
    std::unique_ptr<NeueDatei> datei_;
    qint64 weitergegeben_ = 0;
};

// the work file's name as the main window sets it (BerichtDatei, "kalm.doc")
QString BerichtDateiName();

// Replaces a file the program makes anew from other files (the work file and its copies):
// written under a temporary name of its own and renamed over the old file, without forcing it
// to the disk, as a lost copy is simply made again; temporary files of writers that died are
// cleared away after. EAFehler on failure, the old file unchanged.
void ErzeugteDateiSchreiben(const QString& name, const QByteArray& inhalt);

// the new file of a work file or copy under its temporary name, not flushed to the disk when put
// in place; EAFehler when it cannot be created
std::unique_ptr<NeueDatei> ErzeugteDateiAnlegen(const QString& name);
