#pragma once
// The viewer's lines of a report.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// the viewer shows this many lines of a report; the line after them is MaxZeilenHinweis
constexpr qsizetype MaxZeilen = 10000;
// the line that replaces line 10001 of the viewer
QString MaxZeilenHinweis();

// The viewer's lines: their bytes (code page 1252) one after another and where each begins.
// A line's text is made only when it is shown, so a long report costs the viewer one block of
// bytes instead of a string per line.
class Berichtszeilen {
public:
    Berichtszeilen() = default;
    qsizetype size() const { return qsizetype(anfang_.size()) - 1; }
    bool isEmpty() const { return size() == 0; }
    QString zeile(qsizetype i) const;
    // every line as text (tests, short lists)
    QStringList alle() const;
    void clear();
    // room for lines of about this many bytes in all, so that they are not moved as they come
    void reservieren(qsizetype bytes);
    void anhaengen(const char* p, qsizetype n);
    void anhaengen(const QString& text);

private:
    QByteArray text_;
    std::vector<qsizetype> anfang_{0};  // size()+1 entries: each line's start, then the end
};
