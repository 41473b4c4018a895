#include "output/PdfExport.h"

#include "output/Druckplaner.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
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
#include <cstring>
#include <cerrno>
#include <memory>
#include <stdexcept>
#include <sys/mman.h>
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

void PdfSchreiber::hinaus(const QByteArray& b) {
    ausgabe_(b.constData(), b.size());
    geschrieben_ += b.size();
}

void PdfSchreiber::zeichenkette(QByteArrayView text) { zeichenketteAnhaengen(inhalt_, text, KlammernAlsEckige); }

// "BT /F1 <size> Tf [<leading> TL ]<x> <y> Td"
void PdfSchreiber::textblock(double x, double y, double zeilenabstand) {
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

void PdfSchreiber::PdfTextAusgeben(double x, double y, QByteArrayView text) {
    textblock(x, y, 0);
    an(inhalt_, " ");
    zeichenkette(text);
    an(inhalt_, " Tj ET\n");
}

void PdfSchreiber::PdfMemoAusgeben(double x, double y, const QList<QByteArrayView>& zeilen) {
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

// Large pages for a large buffer: every page of fresh memory costs a fault, and on the virtual
// machines we measured a fault costs more than filling the page.
void grosseSeiten(const char* p, qsizetype n) {
    constexpr std::uintptr_t gross = std::uintptr_t(2) << 20;
    const std::uintptr_t a = (reinterpret_cast<std::uintptr_t>(p) + gross - 1) & ~(gross - 1);
    const std::uintptr_t e = (reinterpret_cast<std::uintptr_t>(p) + std::uintptr_t(n)) & ~(gross - 1);
    if (e > a)
        ::madvise(reinterpret_cast<void*>(a), e - a, MADV_HUGEPAGE);
}

// the whole file, read into memory taken in large pages
QByteArray textLesen(const QString& name) {
    struct stat st{};
    const int fd = LesedateiOeffnen(name, &st);
    QByteArray inhalt;
    inhalt.resize(qsizetype(st.st_size));
    grosseSeiten(inhalt.constData(), inhalt.size());
    qsizetype gelesen = 0;
    for (;;) {
        if (gelesen == inhalt.size())
            inhalt.resize(inhalt.size() + 65536);  // the file grew meanwhile
        const ssize_t k = ::read(fd, inhalt.data() + gelesen, std::size_t(inhalt.size() - gelesen));
        if (k < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            throw EAFehler(EAFehlerAusErrno(err, EAFehler::LesenHinterDateiende));
        }
        if (k == 0)
            break;
        gelesen += k;
    }
    ::close(fd);
    inhalt.resize(gelesen);
    return inhalt;
}

} // namespace

namespace {
const QByteArray SeitenEnde = "\nendstream\nendobj\n";
} // namespace

void PdfSchreiber::seiteBeenden() {
    // the page goes out now, and its buffer is used again for the next one
    if (seite_ >= seitenSoll_)
        throw std::logic_error("PdfSchreiber: mehr Seiten als angekündigt");
    qsizetype objektLaenge = 0;
    const QByteArray vor = seitenkopf(seite_, inhalt_.size(), objektLaenge);
    lage_[5 + 2 * seite_] = geschrieben_;
    lage_[6 + 2 * seite_] = geschrieben_ + objektLaenge;
    hinaus(vor);
    hinaus(inhalt_);
    hinaus(SeitenEnde);
    inhalt_.resize(0);
    ++seite_;
}

void PdfSchreiber::NaechstePdfSeite() { seiteBeenden(); }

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
    for (int i = 0; i < seiten; ++i) {
        if (i > 0)
            kinder += ' ';
        kinder += QByteArray::number(5 + 2 * i) + " 0 R";
    }
    objekt(2, "<< /Type /Pages /Kids [" + kinder + "] /Count " + QByteArray::number(seiten) + " >>");
    objekt(3, "<< /Type /Font /Subtype /Type1 /BaseFont /" + Schrift + " /Encoding /WinAnsiEncoding >>");
    QByteArray info = "<< /Title " + PdfZeichenkette(Titel) + " /Producer (Kalmora)";
    if (Erstellt.isValid())
        info += " /CreationDate (D:" + Erstellt.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ')';
    objekt(4, info + " >>");
    return kopf;
}

// page i's object and the head of its content object (of that length); objektLaenge gets
// where the content object starts in it
QByteArray PdfSchreiber::seitenkopf(int i, qsizetype laenge, qsizetype& objektLaenge) const {
    const int nr = 5 + 2 * i;
    QByteArray vor;
    vor.reserve(256);
    const auto ganz = [&](qint64 v) {
        char z[20];
        an(vor, QByteArrayView(z, GanzzahlZeichen(std::uint64_t(v), z)));
    };
    ganz(nr);
    an(vor, " 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ");
    an(vor, zahl(PageWidth));
    an(vor, " ");
    an(vor, zahl(PageHeight));
    an(vor, "] /Resources << /Font << /F1 3 0 R >> /ProcSet [/PDF /Text] >> /Contents ");
    ganz(nr + 1);
    an(vor, " 0 R >>\nendobj\n");
    objektLaenge = vor.size();
    ganz(nr + 1);
    an(vor, " 0 obj\n<< /Length ");
    ganz(laenge);
    an(vor, " >>\nstream\n");
    return vor;
}

QByteArray PdfSchreiber::verweise(const QList<qsizetype>& lage, qsizetype xref) {
    const int anzahl = int(lage.size()) - 1;
    QByteArray b = "xref\n0 " + QByteArray::number(anzahl + 1) + "\n0000000000 65535 f \n";
    b.reserve(b.size() + 20 * anzahl + 128);
    for (int nr = 1; nr <= anzahl; ++nr)
        b += QByteArray::number(lage[nr]).rightJustified(10, '0') + " 00000 n \n";
    b += "trailer\n<< /Size " + QByteArray::number(anzahl + 1) + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n"
         + QByteArray::number(xref) + "\n%%EOF\n";
    return b;
}

void PdfSchreiber::PdfAbschliessen() {
    seiteBeenden();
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

int PdfBreitesteZeile(const QByteArray& kalmTxt) {
    int breiteste = 0;
    const char* const d = kalmTxt.constData();
    const void* sub = std::memchr(d, char(26), std::size_t(kalmTxt.size()));
    const char* const ende = sub ? static_cast<const char*>(sub) : d + kalmTxt.size();
    const char* anfang = d;
    bool erste = true;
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

namespace {

qsizetype textEnde(const QByteArray& kalmTxt) {
    const qsizetype sub = kalmTxt.indexOf(char(26));
    return sub >= 0 ? sub : kalmTxt.size();
}

// the pages the layout below makes of the text: one, and one more at every form feed and at
// every line feed that fills a page
int seitenZaehlen(const QByteArray& kalmTxt, int zeilenProSeite) {
    const char* p = kalmTxt.constData();
    const char* const e = p + textEnde(kalmTxt);
    const auto naechstes = [&](char c) {
        const void* t = std::memchr(p, c, std::size_t(e - p));
        return t ? static_cast<const char*>(t) : e;
    };
    int seiten = 1, zaehler = 0;
    const char* ff = naechstes('\f');
    for (;;) {
        const char* lf = naechstes('\n');
        if (ff < lf) {
            ++seiten;
            zaehler = 0;
            p = ff + 1;
            ff = naechstes('\f');
            continue;
        }
        if (lf == e)
            break;
        if (++zaehler >= zeilenProSeite) {
            ++seiten;
            zaehler = 0;
        }
        p = lf + 1;
    }
    return seiten;
}

} // namespace

PdfErgebnis PdfAusBericht(const QByteArray& kalmTxt, int n, const QString& fusszeile, const QDateTime& erstellt,
                          const std::function<void(int)>& fortschritt, const PdfSchreiber::Ausgabe& ausgabe) {
    PdfErgebnis e;
    e.format = PdfFormatWaehlen(n, PdfBreitesteZeile(kalmTxt));
    const PdfFormat& f = e.format;
    const QByteArray fuss = nach1252(fusszeile);

    PdfSchreiber w;
    w.Titel = nach1252(PdfDokumenttitel());
    w.PageWidth = f.breite;
    w.PageHeight = f.hoehe;
    w.Erstellt = erstellt;
    // without a target the file collects in the result
    w.PdfBeginnen(seitenZaehlen(kalmTxt, f.zeilenProSeite),
                  ausgabe ? ausgabe : [&e](const char* d, qsizetype laenge) { e.pdf.append(d, laenge); });
    w.Schriftgroesse = 2 * f.n;

    // the page being collected: its title (on a title page) and body lines, views into the text
    bool titelseite = true, imTitel = true, etwas = false;
    QByteArrayView titel;
    QList<QByteArrayView> body;
    body.reserve(f.zeilenProSeite);
    int zaehler = 0;
    e.seiten = 1;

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
    auto seitenende = [&](bool vorschub) {
        seiteSchreiben();
        w.NaechstePdfSeite();
        ++e.seiten;
        titelseite = imTitel = vorschub;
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

    const char* d = kalmTxt.constData();
    const qsizetype ende = textEnde(kalmTxt);
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < ende; ++i) {
        const char c = d[i];
        if (c == '\n') {
            stueck(QByteArrayView(d + anfang, i - anfang));
            anfang = i + 1;
            imTitel = false;
            etwas = true;
            ++zaehler;
            ++e.zeilen;
            if (fortschritt)
                fortschritt(e.zeilen);
            if (zaehler >= f.zeilenProSeite)
                seitenende(false);
        } else if (c == '\f') {
            if (i > anfang || imTitel)
                stueck(QByteArrayView(d + anfang, i - anfang));
            anfang = i + 1;
            seitenende(true);
        }
    }
    if (anfang < ende) {
        stueck(QByteArrayView(d + anfang, ende - anfang));
        etwas = true;
    }
    // the last page keeps whatever it holds, a lone title too
    if (etwas)
        seiteSchreiben();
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
