#include "output/Bericht.h"

#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

bool ExportFuerExcel = false;

void BerichtText::zeile(const QString& t) {
    text(t);
    zeilenende();
}

void BerichtText::zeilenende() { std::memcpy(platz(2), "\r\n", 2); }

void BerichtText::text(const QString& t) {
    // most report text is ASCII: byte for byte, the rest through the code page table
    const qsizetype alt = daten_.size();
    char* ziel = platz(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.unicode() < 0x80) {
            ziel[i] = char(c.unicode());
        } else if (c.isSurrogate()) {
            daten_.truncate(alt);
            daten_ += nach1252(t);
            return;
        } else {
            ziel[i] = zeichenNach1252(c);
        }
    }
}

void BerichtText::roh(const QByteArray& bytes) { daten_ += bytes; }

void BerichtText::leerzeilen(int n) {
    for (int i = 0; i < n; ++i)
        daten_ += "\r\n";
}

char* BerichtText::platz(qsizetype n) {
    const qsizetype alt = daten_.size();
    if (alt + n > daten_.capacity())
        daten_.reserve(std::max(2 * daten_.capacity(), alt + n + 4096));
    daten_.resize(alt + n);
    return daten_.data() + alt;
}

void BerichtText::links(const QString& t, int n) {
    text(t);
    if (t.size() < n)
        std::memset(platz(n - t.size()), ' ', std::size_t(n - t.size()));
}

void BerichtText::betrag(long double wert, int breite, int dezimalen) {
    char z[ZahlzeichenPlatz];
    const int n = FestZeichen(wert, dezimalen, z);
    if (n < 0) {
        text(FestBreite(wert, breite, dezimalen));
        return;
    }
    const int fuell = std::max(breite - n, 0);
    char* ziel = platz(fuell + n);
    std::memset(ziel, ' ', std::size_t(fuell));
    std::memcpy(ziel + fuell, z, std::size_t(n));
}

void BerichtText::zeichen(char c, int n) {
    if (n > 0)
        std::memset(platz(n), c, std::size_t(n));
}

void BerichtText::schreiben(const QString& datei) const {
    ErzeugteDateiSchreiben(datei.isEmpty() ? BerichtDateiName() : datei, daten_);
}

void BerichtText::leeren(const QString& datei) {
    const QString name = DateinameAufloesen(datei.isEmpty() ? BerichtDateiName() : datei);
    struct stat st{};
    if (::lstat(QFile::encodeName(name).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        return;
    ErzeugteDateiSchreiben(name, QByteArray());
}

void ErzeugteDateiSchreiben(const QString& name, const QByteArray& inhalt) {
    const QByteArray ziel = QFile::encodeName(DateinameAufloesen(name));
    if (ziel.isEmpty())
        throw EAFehler(EAFehler::SchreibFehler);
    // a name no other writer uses: this process, a counter, created exclusively
    static std::atomic<unsigned> zaehler{0};
    const QByteArray temp = ziel + ".~" + QByteArray::number(qint64(::getpid())) + '-'
                            + QByteArray::number(zaehler++);
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        throw EAFehler(errno == ENOENT ? EAFehler::DateiNichtGefunden : EAFehler::SchreibFehler);
    bool gut = true;
    struct stat st{};
    // the new file keeps the old one's permissions
    if (::stat(ziel.constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 07777);
    const char* p = inhalt.constData();
    qsizetype rest = inhalt.size();
    while (gut && rest > 0) {
        const ssize_t k = ::write(fd, p, std::size_t(rest));
        if (k < 0 && errno == EINTR)
            continue;
        gut = k > 0;
        if (gut) {
            p += k;
            rest -= k;
        }
    }
    gut = ::close(fd) == 0 && gut;
    // An existing file is swapped with the new one in one step and the old one removed after:
    // a reader finds the old file or the new one, never half of one, never none. (A plain
    // rename over an existing file makes the file system start writing the new data out at
    // once, which a scratch file does not need.)
    struct stat alt{};
    const bool tauschen = ::lstat(ziel.constData(), &alt) == 0 && (S_ISREG(alt.st_mode) || S_ISLNK(alt.st_mode));
    if (gut) {
        if (tauschen
            && ::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, ziel.constData(), RENAME_EXCHANGE) == 0) {
            ::unlink(temp.constData());  // now the old file
            return;
        }
        gut = ::rename(temp.constData(), ziel.constData()) == 0;
    }
    if (!gut) {
        ::unlink(temp.constData());
        throw EAFehler(EAFehler::SchreibFehler);
    }
}

QString BerichtDateiName() {
    return BerichtDatei.isEmpty() ? QStringLiteral("kalm.doc") : BerichtDatei;
}

bool BerichtDateiLesen(QByteArray& b) {
    b.clear();
    const QString name = DateinameAufloesen(BerichtDateiName());
    try {
        b = DateiLesen(name);
    } catch (const EAFehler&) {
        b.clear();
        // missing is no error (an empty report); present but unreadable (or no plain file) is
        struct stat st{};
        return ::lstat(QFile::encodeName(name).constData(), &st) != 0 && errno == ENOENT;
    }
    const qsizetype ende = b.indexOf(char(26));
    if (ende >= 0)
        b.truncate(ende);
    return true;
}

QByteArray BerichtDateiLesen() {
    QByteArray b;
    if (!BerichtDateiLesen(b))
        b.clear();
    return b;
}

QString MaxZeilenHinweis() {
    return QStringLiteral("Max 10.000 Zeilen darstellbar - Klicken Sie auf \"mit Textverarbeitung öffnen\" um alle Zeilen zu sehen!");
}

QString BerichtDateienBelegtMeldung() {
    return QStringLiteral("Eine der Dateien \"Kalmora.csv\", \"kalm.txt\" oder \"kalm.htm\" wird gerade von einem anderen "
                          "Programm (z.B. Excel) oder von einem anderen Kalmora-Benutzer im Netzwerk verwendet. "
                          "Versuchen Sie es bitte nochmals oder beenden Sie das andere Programm!");
}

Berichtsumwandlung ZeigeBerichtUmwandeln(const QByteArray& werkdatei, bool exportFuerExcel) {
    Berichtsumwandlung u;
    u.mitCsv = exportFuerExcel;
    QByteArray daten = werkdatei;
    const qsizetype ende = daten.indexOf(char(26));
    if (ende >= 0)
        daten.truncate(ende);

    u.txt = daten;
    // HTML: the buffer is sized once from the growth of each character (a table), then every
    // character is written with one fixed-size store and the pointer moves by its length
    const char* const anfang = daten.constData();
    const qsizetype n = daten.size();
    static constexpr char kopf[] = "<FONT FACE=\"Courier New\"><FONT SIZE=1>";
    struct Ersatz {
        char text[16];
        unsigned char laenge;
    };
    static const auto tabelle = [] {
        std::array<Ersatz, 256> t{};
        for (int c = 0; c < 256; ++c) {
            t[std::size_t(c)].text[0] = char(c);
            t[std::size_t(c)].laenge = 1;
        }
        const std::pair<char, const char*> besondere[] = {{' ', "&nbsp;"}, {'\f', "\f<br><br><br>\f"},
                                                          {'\r', "\r<BR>"}, {'&', "&amp;"},
                                                          {'<', "&lt;"},      {'>', "&gt;"}};
        for (const auto& [c, e] : besondere) {
            Ersatz& z = t[static_cast<unsigned char>(c)];
            z.laenge = static_cast<unsigned char>(std::strlen(e));
            std::memcpy(z.text, e, z.laenge);
        }
        return t;
    }();
    qsizetype groesse = qsizetype(sizeof kopf - 1);
    for (qsizetype i = 0; i < n; ++i)
        groesse += tabelle[static_cast<unsigned char>(anfang[i])].laenge;
    u.htm.resize(groesse + 16); // room for the last fixed-size store
    char* ziel = u.htm.data();
    std::memcpy(ziel, kopf, sizeof kopf - 1);
    ziel += sizeof kopf - 1;
    for (qsizetype i = 0; i < n; ++i) {
        const Ersatz& z = tabelle[static_cast<unsigned char>(anfang[i])];
        std::memcpy(ziel, z.text, 16);
        ziel += z.laenge;
    }
    u.htm.truncate(groesse);
    if (exportFuerExcel) {
        u.csv.resize(n);
        char* c = u.csv.data();
        for (qsizetype i = 0; i < n; ++i) {
            const char z = anfang[i];
            if (z == '.')
                *c++ = ',';
            else if (z != '_' && z != '=')
                *c++ = z;
        }
        u.csv.truncate(c - u.csv.constData());
    }

    // the viewer's lines: text after the last CR is not shown; page breaks add three blank
    // lines that do not count
    int zeilen = 0;
    QByteArray aktuell; // a line broken by a form feed or LF; otherwise lines are cut out whole
    qsizetype start = 0;
    for (qsizetype i = 0; i < n && zeilen <= 10000; ++i) {
        const char c = anfang[i];
        if (c == '\r') {
            if (zeilen == 10000) {
                u.zeilen << MaxZeilenHinweis();
            } else if (aktuell.isEmpty()) {
                u.zeilen << aus1252(anfang + start, int(i - start));
            } else {
                aktuell.append(anfang + start, i - start);
                u.zeilen << aus1252(aktuell);
                aktuell.clear();
            }
            start = i + 1;
            ++zeilen;
        } else if (c == '\n' || c == '\f') {
            aktuell.append(anfang + start, i - start);
            start = i + 1;
            if (c == '\f')
                u.zeilen << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ");
        }
    }
    return u;
}

bool BerichtDateienSchreiben(const Berichtsumwandlung& u) {
    try {
        ErzeugteDateiSchreiben(QStringLiteral("KALM.TXT"), u.txt);
        ErzeugteDateiSchreiben(QStringLiteral("KALM.HTM"), u.htm);
        if (u.mitCsv)
            ErzeugteDateiSchreiben(QStringLiteral("Kalmora.csv"), u.csv);
    } catch (const LohnFehler&) {
        dialoge().Nachricht(BerichtDateienBelegtMeldung());
        return false;
    }
    return true;
}
