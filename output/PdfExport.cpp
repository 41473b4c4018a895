#include "output/PdfExport.h"

#include "output/Druckplaner.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "platform/Helfer.h"
#include "platform/Shell.h"
#include "platform/Uhr.h"
#include "store/Einstellungen.h"
#include "store/NeueDatei.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cerrno>
#include <vector>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// a number of the PDF syntax: at most two decimals, no trailing zeros
QByteArray zahlText(double v) {
    QByteArray b = QByteArray::number(v, 'f', 2);
    while (b.endsWith('0'))
        b.chop(1);
    if (b.endsWith('.'))
        b.chop(1);
    return b == "-0" ? QByteArray("0") : b;
}

// the same; a page uses a handful of numbers again and again, so the last ones are kept
QByteArray zahl(double v) {
    struct Eintrag {
        double wert = 0;
        QByteArray text;
    };
    thread_local std::array<Eintrag, 16> gemerkt;
    thread_local unsigned naechster = 0;
    for (const Eintrag& e : gemerkt)
        if (!e.text.isEmpty() && std::memcmp(&e.wert, &v, sizeof v) == 0)
            return e.text;
    Eintrag& e = gemerkt[naechster++ % gemerkt.size()];
    e.wert = v;
    e.text = zahlText(v);
    return e.text;
}

// appends in place: the content buffer is reserved, so this never moves it
void an(QByteArray& z, QByteArrayView t) {
    const qsizetype alt = z.size();
    if (z.capacity() < alt + t.size())
        z.reserve(std::max(alt + t.size(), 2 * z.capacity()));
    z.resize(alt + t.size());
    std::memcpy(z.data() + alt, t.data(), std::size_t(t.size()));
}

// how each byte goes into a string literal: 0 as it is, 1 escaped, 2 as "?" (control
// characters and the bytes of code page 1252 that WinAnsi leaves undefined), 3 a tab
struct Zeichenklassen {
    unsigned char art[256];
    Zeichenklassen() {
        for (int c = 0; c < 256; ++c)
            art[c] = (c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) ? 2 : 0;
        art[int('\\')] = art[int('(')] = art[int(')')] = 1;
        art[int('\t')] = 3;
    }
};
const Zeichenklassen klassen;

// a tab (a user's text copied into a report) stands for blanks up to the next multiple of 8
constexpr int Tabweite = 8;

// Eight bytes at once: whether none of them needs more than being copied (a byte from 0x80 is
// left to the table). Bytes below 0x80 only, so "less than" and "equal" per byte are exact.
constexpr std::uint64_t Einsen = 0x0101010101010101ULL, Hoch = 0x8080808080808080ULL;
constexpr std::uint64_t nullbyte(std::uint64_t v) { return (v - Einsen) & ~v & Hoch; }
constexpr bool schlicht(std::uint64_t v) {
    return (v & Hoch) == 0
           && (((v - Einsen * 0x20) & ~v & Hoch)  // control characters and tabs
               | nullbyte(v ^ (Einsen * 0x7F)) | nullbyte(v ^ (Einsen * '\\')) | nullbyte(v ^ (Einsen * '('))
               | nullbyte(v ^ (Einsen * ')')))
                  == 0;
}
static_assert(schlicht(0x4142434445464748ULL) && !schlicht(0x4142434445464728ULL) && !schlicht(0x4109434445464748ULL)
              && !schlicht(0x41424344457F4748ULL) && !schlicht(0xC142434445464748ULL));

void zeichenketteAnhaengen(QByteArray& ziel, QByteArrayView text, bool eckig) {
    const char* d = text.data();
    const qsizetype n = text.size();
    // room for the worst case (every byte a tab), written through a pointer, cut to size after
    const qsizetype alt = ziel.size(), hoechstens = alt + 2 + Tabweite * n;
    if (ziel.capacity() < hoechstens)
        ziel.reserve(std::max(hoechstens, 2 * ziel.capacity()));
    ziel.resize(hoechstens);
    char* const anfang = ziel.data() + alt;
    char* o = anfang;
    *o++ = '(';
    qsizetype lauf = 0;    // start of the run of plain bytes
    qsizetype mehr = 0;    // columns the tabs so far added beyond their own byte
    for (qsizetype i = 0; i < n; ++i) {
        // runs of plain bytes eight at a time
        std::uint64_t acht;
        while (i + 8 <= n && (std::memcpy(&acht, d + i, 8), schlicht(acht)))
            i += 8;
        if (i == n)
            break;
        const unsigned char c = static_cast<unsigned char>(d[i]);
        if (klassen.art[c] == 0)
            continue;
        std::memcpy(o, d + lauf, std::size_t(i - lauf));
        o += i - lauf;
        lauf = i + 1;
        if (klassen.art[c] == 3) {
            const qsizetype blanks = Tabweite - (i + mehr) % Tabweite;
            std::memset(o, ' ', std::size_t(blanks));
            o += blanks;
            mehr += blanks - 1;
        } else if (klassen.art[c] == 2) {
            *o++ = '?';
        } else if (eckig && c != '\\') {
            *o++ = c == '(' ? '[' : ']';
        } else {
            *o++ = '\\';
            *o++ = char(c);
        }
    }
    std::memcpy(o, d + lauf, std::size_t(n - lauf));
    o += n - lauf;
    *o++ = ')';
    ziel.resize(alt + (o - anfang));
}

QByteArrayView ohneCr(QByteArrayView z) { return z.endsWith('\r') ? z.chopped(1) : z; }

// a long text is worked through by this many threads at once
int Teile(qsizetype bytes) { return bytes >= (qsizetype(1) << 20) ? HelferAnzahl() + 1 : 1; }

} // namespace

QByteArray PdfZeichenkette(QByteArrayView text) {
    QByteArray b;
    zeichenketteAnhaengen(b, text, false);
    return b;
}

void PdfSchreiber::PdfBeginnen(int seiten, Ausgabe ausgabe) {
    inhalt_.clear();
    if (seiten < 1 || !ausgabe)
        throw std::logic_error("PdfSchreiber: Seitenzahl und Ausgabe");
    ausgabe_ = std::move(ausgabe);
    seitenSoll_ = seiten;
    seite_ = 0;
    geschrieben_ = 0;
    hinaus(kopf(seiten, lage_));
    inhalt_.reserve(65536);
}

void PdfSchreiber::hinaus(QByteArrayView b) {
    ausgabe_(b.constData(), b.size());
    geschrieben_ += b.size();
}

void PdfSeiteninhalt::zeichenkette(QByteArrayView text) { zeichenketteAnhaengen(inhalt_, text, KlammernAlsEckige); }

// "BT /F1 <size> Tf [<leading> TL ]<x> <y> Td"
void PdfSeiteninhalt::textblock(double x, double y, double zeilenabstand) {
    an(inhalt_, "BT /F1 ");
    an(inhalt_, zahl(Schriftgroesse));
    an(inhalt_, " Tf ");
    if (zeilenabstand > 0) {
        an(inhalt_, zahl(zeilenabstand));
        an(inhalt_, " TL ");
    }
    an(inhalt_, zahl(x));
    an(inhalt_, " ");
    an(inhalt_, zahl(PageHeight - y));
    an(inhalt_, " Td");
}

void PdfSeiteninhalt::PdfTextAusgeben(double x, double y, QByteArrayView text) {
    textblock(x, y, 0);
    an(inhalt_, " ");
    zeichenkette(text);
    an(inhalt_, " Tj ET\n");
}

void PdfSeiteninhalt::PdfMemoAusgeben(double x, double y, const QList<QByteArrayView>& zeilen) {
    if (zeilen.isEmpty())
        return;
    textblock(x, y, Zeilenabstand);
    an(inhalt_, "\n");
    bool erste = true;
    for (const QByteArrayView z : zeilen) {
        if (z.isEmpty()) {
            an(inhalt_, erste ? "\n" : "T*\n");
        } else {
            if (!erste)
                an(inhalt_, "T* ");
            zeichenkette(z);
            an(inhalt_, " Tj\n");
        }
        erste = false;
    }
    an(inhalt_, "ET\n");
}

namespace {

// The whole file. A long one is read in slices side by side: the fresh memory it goes into
// costs more than the copy, and so each thread pays for its own slice.
QByteArray textLesen(const QString& name) {
    struct stat st{};
    const int fd = LesedateiOeffnen(name, &st);
    QByteArray inhalt;
    inhalt.resize(qsizetype(st.st_size));
    const qsizetype n = inhalt.size();
    const int teile = Teile(n);
    std::vector<qsizetype> gelesen(std::size_t(teile), 0);
    std::vector<int> fehler(std::size_t(teile), 0);
    const auto lesen = [&](qsizetype ab, qsizetype bis, qsizetype& g, int& err) {
        while (ab + g < bis) {
            const ssize_t k = ::pread(fd, inhalt.data() + ab + g, std::size_t(bis - ab - g), off_t(ab + g));
            if (k < 0 && errno == EINTR)
                continue;
            if (k < 0)
                err = errno;
            if (k <= 0)
                return;
            g += k;
        }
    };
    Nebeneinander(teile, [&](int t) {
        lesen(n * t / teile, n * (t + 1) / teile, gelesen[std::size_t(t)], fehler[std::size_t(t)]);
    });
    qsizetype ganz = 0;
    int err = 0;
    for (int t = 0; t < teile && !err; ++t) {
        err = fehler[std::size_t(t)];
        if (ganz != n * t / teile)
            break;  // the file shrank meanwhile: what follows a short slice is not taken
        ganz += gelesen[std::size_t(t)];
    }
    // the rest, if the file grew meanwhile
    for (qsizetype rest = 0; !err;) {
        if (ganz == inhalt.size())
            inhalt.resize(inhalt.size() + 65536);
        rest = 0;
        lesen(ganz, inhalt.size(), rest, err);
        ganz += rest;
        if (rest == 0 || ganz < inhalt.size())
            break;
    }
    ::close(fd);
    if (err)
        throw EAFehler(EAFehlerAusErrno(err, EAFehler::LesenHinterDateiende));
    inhalt.resize(ganz);
    return inhalt;
}

} // namespace

namespace {
// a whole number at the end of z
void ganzzahlAn(QByteArray& z, std::uint64_t v) {
    char t[20];
    an(z, QByteArrayView(t, GanzzahlZeichen(v, t)));
}
} // namespace

PdfSchreiber::Seitenlage PdfSchreiber::SeiteMachen(QByteArray& ziel, int i, QByteArrayView inhalt, double breite,
                                                   double hoehe) {
    const int nr = 5 + 2 * i;
    const qsizetype ab = ziel.size();
    if (ziel.capacity() < ab + inhalt.size() + 256)
        ziel.reserve(std::max(ab + inhalt.size() + 256, 2 * ziel.capacity()));
    ganzzahlAn(ziel, std::uint64_t(nr));
    an(ziel, " 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ");
    an(ziel, zahl(breite));
    an(ziel, " ");
    an(ziel, zahl(hoehe));
    an(ziel, "] /Resources << /Font << /F1 3 0 R >> /ProcSet [/PDF /Text] >> /Contents ");
    ganzzahlAn(ziel, std::uint64_t(nr + 1));
    an(ziel, " 0 R >>\nendobj\n");
    const qsizetype inhaltAb = ziel.size() - ab;
    ganzzahlAn(ziel, std::uint64_t(nr + 1));
    an(ziel, " 0 obj\n<< /Length ");
    ganzzahlAn(ziel, std::uint64_t(inhalt.size()));
    an(ziel, " >>\nstream\n");
    an(ziel, inhalt);
    an(ziel, "\nendstream\nendobj\n");
    return {ziel.size(), inhaltAb};
}

void PdfSchreiber::Seiten(QByteArrayView objekte, const std::vector<Seitenlage>& lagen) {
    if (!inhalt_.isEmpty())
        throw std::logic_error("PdfSchreiber: Seite schon begonnen");
    if (seite_ + qsizetype(lagen.size()) > seitenSoll_)
        throw std::logic_error("PdfSchreiber: mehr Seiten als angekündigt");
    qsizetype ab = 0;
    for (const Seitenlage& l : lagen) {
        lage_[5 + 2 * seite_] = geschrieben_ + ab;
        lage_[6 + 2 * seite_] = geschrieben_ + ab + l.inhaltAb;
        ab = l.ende;
        ++seite_;
    }
    hinaus(objekte);
}

void PdfSchreiber::NaechstePdfSeite() {
    // the page goes out now, and its buffers are used again for the next one
    seitenObjekte_.resize(0);
    seitenLage_.assign(1, SeiteMachen(seitenObjekte_, seite_, inhalt_, PageWidth, PageHeight));
    inhalt_.resize(0);
    Seiten(seitenObjekte_, seitenLage_);
}

// 1 catalog, 2 page tree, 3 font, 4 information; lage gets room for every object and the
// places of the first four
QByteArray PdfSchreiber::kopf(int seiten, QList<qsizetype>& lage) const {
    const int anzahl = 4 + 2 * seiten;
    lage = QList<qsizetype>(anzahl + 1, 0);
    QByteArray kopf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    auto objekt = [&](int nr, const QByteArray& rumpf) {
        lage[nr] = kopf.size();
        kopf += QByteArray::number(nr) + " 0 obj\n" + rumpf + "\nendobj\n";
    };
    objekt(1, "<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kinder;
    kinder.reserve(qsizetype(seiten) * 12);
    for (int i = 0; i < seiten; ++i) {
        if (i > 0)
            an(kinder, " ");
        ganzzahlAn(kinder, std::uint64_t(5 + 2 * i));
        an(kinder, " 0 R");
    }
    objekt(2, "<< /Type /Pages /Kids [" + kinder + "] /Count " + QByteArray::number(seiten) + " >>");
    objekt(3, "<< /Type /Font /Subtype /Type1 /BaseFont /" + Schrift + " /Encoding /WinAnsiEncoding >>");
    QByteArray info = "<< /Title " + PdfZeichenkette(Titel) + " /Producer (Kalmora)";
    if (Erstellt.isValid())
        info += " /CreationDate (D:" + Erstellt.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ')';
    objekt(4, info + " >>");
    return kopf;
}

QByteArray PdfSchreiber::verweise(const QList<qsizetype>& lage, qsizetype xref) {
    const int anzahl = int(lage.size()) - 1;
    QByteArray b = "xref\n0 " + QByteArray::number(anzahl + 1) + "\n0000000000 65535 f \n";
    // every entry 20 bytes: the place in ten digits, zeros in front
    const qsizetype vorn = b.size();
    b.resize(vorn + 20 * qsizetype(anzahl));
    char* z = b.data() + vorn;
    for (int nr = 1; nr <= anzahl; ++nr, z += 20) {
        std::memcpy(z, "0000000000 00000 n \n", 20);
        char t[20];
        const int k = GanzzahlZeichen(std::uint64_t(lage[nr]), t);
        if (k <= 10)
            std::memcpy(z + 10 - k, t, std::size_t(k));
        else
            throw std::logic_error("PdfSchreiber: Datei zu groß");
    }
    b += "trailer\n<< /Size " + QByteArray::number(anzahl + 1) + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n"
         + QByteArray::number(xref) + "\n%%EOF\n";
    return b;
}

void PdfSchreiber::PdfAbschliessen() {
    if (seite_ < seitenSoll_)
        NaechstePdfSeite();
    if (seite_ != seitenSoll_)
        throw std::logic_error("PdfSchreiber: weniger Seiten als angekündigt");
    hinaus(verweise(lage_, geschrieben_));
    ausgabe_ = {};
    inhalt_ = QByteArray();
}

PdfFormat PdfFormatWaehlen(int n, int zeichen) {
    // Courier: every character 0.6 of the size wide; margins of 30 points on both sides
    PdfFormat f;
    f.n = n;
    auto passt = [&](double breite) { return 6.0 * zeichen * f.n <= (breite - 60) * 10; };
    if (passt(f.breite))
        return f;
    f.quer = true;
    std::swap(f.breite, f.hoehe);
    f.zeilenProSeite = int((f.hoehe - 179.5) / 12.5) + 1;
    f.fussY = f.hoehe - 42;
    if (!passt(f.breite))
        f.n = std::max(1.0, std::floor((f.breite - 60) * 100 / (6.0 * zeichen)) / 10);
    return f;
}

namespace {

// the widest of the lines from ab (a line's start) to ende; erste: ab is the report's first line
int breitesteZeile(const char* anfang, const char* const ende, bool erste) {
    int breiteste = 0;
    while (anfang < ende) {
        const void* t = std::memchr(anfang, '\n', std::size_t(ende - anfang));
        const char* const lf = t ? static_cast<const char*>(t) : ende;
        const char* a = anfang;
        const char* e = lf;
        bool titel = erste;
        if (a < e && *a == '\f') {
            titel = true;
            ++a;
        }
        while (e > a && (e[-1] == '\r' || e[-1] == ' ' || e[-1] == '\t'))
            --e;
        // the columns as written, tabs expanded
        qsizetype spalten = e - a;
        if (std::memchr(a, '\t', std::size_t(e - a))) {
            spalten = 0;
            for (const char* i = a; i < e; ++i)
                spalten += *i == '\t' ? Tabweite - spalten % Tabweite : 1;
        }
        breiteste = std::max(breiteste, int(spalten) * (titel ? 2 : 1));
        erste = false;
        anfang = lf + 1;
    }
    return breiteste;
}

qsizetype textEnde(const QByteArray& kalmTxt) {
    const qsizetype sub = kalmTxt.indexOf(char(26));
    return sub >= 0 ? sub : kalmTxt.size();
}

// where a long text is cut for threads working side by side: teile + 1 places from 0 to ende,
// each one past the next c at or after an even share (or the one before when there is none)
std::vector<qsizetype> schnitte(const char* d, qsizetype ende, int teile, char c, bool danach) {
    std::vector<qsizetype> s{0};
    for (int t = 1; t < teile; ++t) {
        const qsizetype von = std::max(s.back(), ende * t / teile);
        const void* f = von < ende ? std::memchr(d + von, c, std::size_t(ende - von)) : nullptr;
        s.push_back(f ? static_cast<const char*>(f) - d + (danach ? 1 : 0) : ende);
    }
    s.push_back(ende);
    return s;
}

int breitesteZeile(const QByteArray& kalmTxt, qsizetype ende) {
    const char* const d = kalmTxt.constData();
    const int teile = Teile(ende);
    // cut at line starts
    const std::vector<qsizetype> s = schnitte(d, ende, teile, '\n', true);
    std::vector<int> breiteste(std::size_t(teile), 0);
    Nebeneinander(teile, [&](int t) {
        breiteste[std::size_t(t)] = breitesteZeile(d + s[std::size_t(t)], d + s[std::size_t(t) + 1], t == 0);
    });
    return *std::max_element(breiteste.begin(), breiteste.end());
}

} // namespace

int PdfBreitesteZeile(const QByteArray& kalmTxt) { return breitesteZeile(kalmTxt, textEnde(kalmTxt)); }

namespace {

// Where the layout below starts its pages: the first at the start, one after every form feed and
// after every line feed that fills a page. A page's content depends on its text and on whether
// it starts at a form feed (a title page) only, so pages can be made apart.
struct Seitenanfang {
    qsizetype ab;
    int zeilen;     // line feeds before it
    bool vorschub;
};

// The page starts in d[ab, ende), with the line feeds before each counted from ab; the page
// count starts again at every form feed, so a piece that begins with one is counted alone.
void seitenanfaenge(const char* d, qsizetype ab, qsizetype ende, int zeilenProSeite,
                    std::vector<Seitenanfang>& anfaenge, int& zeilen) {
    const char* p = d + ab;
    const char* const e = d + ende;
    const auto naechstes = [&](char c) {
        const void* t = std::memchr(p, c, std::size_t(e - p));
        return t ? static_cast<const char*>(t) : e;
    };
    int zaehler = 0;
    zeilen = 0;
    const char* ff = naechstes('\f');
    for (;;) {
        const char* lf = naechstes('\n');
        if (ff < lf) {
            anfaenge.push_back({ff + 1 - d, zeilen, true});
            zaehler = 0;
            p = ff + 1;
            ff = naechstes('\f');
            continue;
        }
        if (lf == e)
            break;
        ++zeilen;
        if (++zaehler >= zeilenProSeite) {
            anfaenge.push_back({lf + 1 - d, zeilen, false});
            zaehler = 0;
        }
        p = lf + 1;
    }
}

std::vector<Seitenanfang> seitenanfaenge(const QByteArray& kalmTxt, qsizetype ende, int zeilenProSeite, int& zeilen) {
    const char* const d = kalmTxt.constData();
    const int teile = Teile(ende);
    // cut at form feeds
    const std::vector<qsizetype> s = schnitte(d, ende, teile, '\f', false);
    std::vector<std::vector<Seitenanfang>> stuecke(static_cast<std::size_t>(teile));
    std::vector<int> zeilenIn(std::size_t(teile), 0);
    stuecke[0].push_back({0, 0, true});
    Nebeneinander(teile, [&](int t) {
        seitenanfaenge(d, s[std::size_t(t)], s[std::size_t(t) + 1], zeilenProSeite, stuecke[std::size_t(t)],
                       zeilenIn[std::size_t(t)]);
    });
    std::vector<Seitenanfang> anfaenge;
    zeilen = 0;
    for (int t = 0; t < teile; ++t) {
        for (Seitenanfang a : stuecke[std::size_t(t)]) {
            a.zeilen += zeilen;
            anfaenge.push_back(a);
        }
        zeilen += zeilenIn[std::size_t(t)];
    }
    return anfaenge;
}

// pages made by one thread: the objects of the finished ones, one after the other
struct Seitenportion {
    PdfSeiteninhalt seite;     // the page being made
    QByteArray objekte;
    std::vector<PdfSchreiber::Seitenlage> lagen;
};

// The pages whose text runs from ab to ende (ending at a page end, or at the end of the report:
// letzte), the first of them page number erste, into p.
void seitenMachen(const char* d, qsizetype ab, qsizetype ende, bool vorschub, bool letzte, int erste,
                  const PdfFormat& f, const QByteArray& fuss, Seitenportion& p) {
    PdfSeiteninhalt& w = p.seite;
    w.PageHeight = f.hoehe;
    w.inhaltLeeren();
    p.objekte.resize(0);
    p.lagen.clear();
    const auto fertig = [&] {
        p.lagen.push_back(PdfSchreiber::SeiteMachen(p.objekte, erste + int(p.lagen.size()), w.inhalt(), f.breite,
                                                    f.hoehe));
        w.inhaltLeeren();
    };
    // the page being collected: its title (on a title page) and body lines, views into the text
    bool titelseite = vorschub, imTitel = vorschub, etwas = false;
    QByteArrayView titel;
    QList<QByteArrayView> body;
    body.reserve(f.zeilenProSeite);
    int zaehler = 0;

    auto seiteSchreiben = [&] {
        w.KlammernAlsEckige = true;
        if (titelseite) {
            w.Schriftgroesse = 2 * f.n;
            w.PdfTextAusgeben(30, 60, titel);
        }
        w.Schriftgroesse = f.n;
        w.PdfMemoAusgeben(30, 80, body);
        w.KlammernAlsEckige = false;
        if (!fuss.isEmpty()) {
            w.Schriftgroesse = 5;
            w.PdfTextAusgeben(30, f.fussY, fuss);
        }
        w.Schriftgroesse = f.n;
    };
    auto seitenende = [&](bool naechsteVorschub) {
        seiteSchreiben();
        fertig();
        titelseite = imTitel = naechsteVorschub;
        titel = {};
        body.clear();
        zaehler = 0;
        etwas = false;
    };
    // a piece of a line up to a line feed, a form feed or the end
    auto stueck = [&](QByteArrayView z) {
        z = ohneCr(z);
        if (imTitel)
            titel = z;
        else
            body << z;
    };

    // the line feeds and form feeds in their order, each found with memchr
    const auto naechstes = [&](char c, qsizetype von) {
        const void* t = von < ende ? std::memchr(d + von, c, std::size_t(ende - von)) : nullptr;
        return t ? static_cast<const char*>(t) - d : ende;
    };
    qsizetype anfang = ab;
    qsizetype lf = naechstes('\n', ab), ff = naechstes('\f', ab);
    for (qsizetype i = std::min(lf, ff); i < ende; i = std::min(lf, ff)) {
        if (i == lf) {
            stueck(QByteArrayView(d + anfang, i - anfang));
            anfang = i + 1;
            imTitel = false;
            etwas = true;
            if (++zaehler >= f.zeilenProSeite)
                seitenende(false);
            lf = naechstes('\n', i + 1);
        } else {
            if (i > anfang || imTitel)
                stueck(QByteArrayView(d + anfang, i - anfang));
            anfang = i + 1;
            seitenende(true);
            ff = naechstes('\f', i + 1);
        }
    }
    if (!letzte)
        return;
    if (anfang < ende) {
        stueck(QByteArrayView(d + anfang, ende - anfang));
        etwas = true;
    }
    // the last page keeps whatever it holds, a lone title too
    if (etwas)
        seiteSchreiben();
    fertig();
}

// pages are made in portions of about this much text, each by one thread
constexpr qsizetype StandardPortion = qsizetype(128) << 10;
qsizetype Portion = StandardPortion;

} // namespace

void PdfPortionSetzen(qsizetype bytes) { Portion = bytes > 0 ? bytes : StandardPortion; }

PdfErgebnis PdfAusBericht(const QByteArray& kalmTxt, int n, const QString& fusszeile, const QDateTime& erstellt,
                          const std::function<void(int)>& fortschritt, const PdfSchreiber::Ausgabe& ausgabe) {
    PdfErgebnis e;
    const qsizetype ende = textEnde(kalmTxt);
    e.format = PdfFormatWaehlen(n, breitesteZeile(kalmTxt, ende));
    const PdfFormat& f = e.format;
    const QByteArray fuss = nach1252(fusszeile);
    const std::vector<Seitenanfang> anfaenge = seitenanfaenge(kalmTxt, ende, f.zeilenProSeite, e.zeilen);
    const int seiten = int(anfaenge.size());
    e.seiten = seiten;

    PdfSchreiber w;
    w.Titel = nach1252(PdfDokumenttitel());
    w.PageWidth = f.breite;
    w.PageHeight = f.hoehe;
    w.Erstellt = erstellt;
    // without a target the file collects in the result
    w.PdfBeginnen(seiten, ausgabe ? ausgabe : [&e](const char* d, qsizetype laenge) { e.pdf.append(d, laenge); });

    // the portions: runs of whole pages, each the first page of the next
    std::vector<int> portionen{0};
    for (int s = 1; s < seiten; ++s)
        if (anfaenge[std::size_t(s)].ab - anfaenge[std::size_t(portionen.back())].ab >= Portion)
            portionen.push_back(s);
    const int anzahl = int(portionen.size());
    portionen.push_back(seiten);
    const char* const d = kalmTxt.constData();

    const auto machen = [&](int j, Seitenportion& p) {
        const int von = portionen[std::size_t(j)], bis = portionen[std::size_t(j) + 1];
        const Seitenanfang& a = anfaenge[std::size_t(von)];
        seitenMachen(d, a.ab, bis < seiten ? anfaenge[std::size_t(bis)].ab : ende, a.vorschub, bis == seiten, von, f,
                     fuss, p);
        if (int(p.lagen.size()) != bis - von)
            throw std::logic_error("PdfAusBericht: Seiten der Portion");
    };
    // the pages of a portion go out in order, with the report's line count after each line feed
    const auto ausgeben = [&](int j, const Seitenportion& p) {
        if (fortschritt) {
            const int bis = portionen[std::size_t(j) + 1];
            const int letzteZeile = bis < seiten ? anfaenge[std::size_t(bis)].zeilen : e.zeilen;
            for (int z = anfaenge[std::size_t(portionen[std::size_t(j)])].zeilen + 1; z <= letzteZeile; ++z)
                fortschritt(z);
        }
        w.Seiten(p.objekte, p.lagen);
    };

    // the helpers make the portions, this thread writes them in order
    PortionenInReihe<Seitenportion>(anzahl, machen, ausgeben);
    w.PdfAbschliessen();
    return e;
}

QString PdfHinweisMarker() { return QStringLiteral("HinwPDFAngez.dat"); }
QByteArray PdfHinweisMarkerInhalt() { return QByteArrayLiteral("Hinweis: PDF Infos - wurde angezeigt."); }
QString PdfDokumenttitel() { return QStringLiteral("Kalmora Software"); }
QString PdfDateinameFehltMeldung() {
    return QStringLiteral("Geben Sie einen Dateinamen in das Eingabefeld \"Dateiname\" ein!");
}

QString PdfZieldatei(const QString& eingabe) {
    const QString name = NameAusPfad(eingabe);
    if (name.isEmpty())
        return {};
    return DateinameAufloesen(name + QStringLiteral(".PDF"));
}

void PdfExportAusfuehren(const QString& schriftgradText, PdfOberflaeche& ui) {
    if (!DateiExistiert(PdfHinweisMarker()))
        ui.HinweisZeigen();
    if (!DateiExistiert(BerichtDokument.isEmpty() ? QStringLiteral("KALM.DOC") : BerichtDokument))
        return;
    const QString eingabe = ui.DateinameErfragen();
    // the size is checked before any file is written
    const int n = DruckSchriftgrad(schriftgradText);
    if (eingabe.isEmpty())
        return;
    const QString ziel = PdfZieldatei(eingabe);
    if (ziel.isEmpty()) {
        dialoge().Nachricht(PdfDateinameFehltMeldung());
        return;
    }
    ui.Fortschritt(QStringLiteral(" "));
    const QByteArray text = textLesen(DateinameAufloesen(QStringLiteral("KALM.TXT")));
    // The file goes under a temporary name through one reused buffer as its pages are made, and
    // each full buffer is handed to the disk at once; a failed export leaves no half file under
    // the user's name.
    PufferDatei datei;
    datei.oeffnen(ziel);
    // the line count as text in one reused string: a new one for every line costs more than the line
    QString zeile;
    zeile.reserve(16);
    PdfAusBericht(text, n, ErstelltMitDrucken() ? ErstelltMitText() : QString(), uhr().jetzt(),
                  [&](int z) {
                      char z1252[20];
                      const int k = GanzzahlZeichen(unsigned(z), z1252);
                      zeile.resize(k);
                      QChar* p = zeile.data();
                      for (int i = 0; i < k; ++i)
                          p[i] = QLatin1Char(z1252[i]);
                      ui.Fortschritt(zeile);
                  },
                  [&](const char* d, qsizetype laenge) { datei.anhaengen(d, laenge); });
    ui.Fortschritt(QStringLiteral("fertigstellen ..."));
    datei.abschliessen();
    shell().Oeffnen(ziel);
    ui.FortschrittSchliessen();
}
