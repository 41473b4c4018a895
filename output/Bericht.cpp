#include "output/Bericht.h"

#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "platform/Grossspeicher.h"
#include "platform/Helfer.h"
#include "store/Globale.h"
#include "store/NeueDatei.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ZQ_HTML_VBMI 1
#else
#define ZQ_HTML_VBMI 0
#endif

bool ExportFuerExcel = false;

namespace {
NeueDatei::Art erzeugteDatei() {
    NeueDatei::Art art;
    art.dauer = NeueDatei::Dauer::Fluechtig;
    return art;
}

// The copies' new files under their temporary names ("Kalmora.csv" only with the spreadsheet
// copy), the conversion into them, and their renames in this order.
struct Kopiendateien {
    explicit Kopiendateien(bool csv)
        : txt(DateinameAufloesen(QStringLiteral("KALM.TXT")), erzeugteDatei()),
          htm(DateinameAufloesen(QStringLiteral("KALM.HTM")), erzeugteDatei()),
          tabelle(csv ? std::make_unique<NeueDatei>(DateinameAufloesen(QStringLiteral("Kalmora.csv")), erzeugteDatei())
                      : nullptr) {}
    Berichtsumwandler umwandler(Berichtszeilen& zeilen) {
        return Berichtsumwandler(an(txt), an(htm), tabelle ? Berichtsumwandler::Ausgabe(an(*tabelle)) : nullptr,
                                 zeilen);
    }
    // the text copy, the spreadsheet copy and the lines, while other threads make the HTML copy
    Berichtsumwandler ohneHtml(Berichtszeilen& zeilen) {
        return Berichtsumwandler(an(txt), nullptr, tabelle ? Berichtsumwandler::Ausgabe(an(*tabelle)) : nullptr,
                                 zeilen);
    }
    void abschliessen() {
        txt.abschliessen();
        htm.abschliessen();
        if (tabelle)
            tabelle->abschliessen();
    }
    NeueDatei txt, htm;
    std::unique_ptr<NeueDatei> tabelle;

private:
    static Berichtsumwandler::Ausgabe an(NeueDatei& d) {
        return [&d](const char* p, qsizetype n) { d.schreiben(p, n); };
    }
};

// set while a KopienMitschreiben lives
struct {
    bool an = false;
    bool csv = false;
} mitschreiben;

// The buffers a report's text goes to its files in are kept between reports with their pages
// touched: on virtual machines the first touch of a page costs more than filling it, and a long
// report has up to twenty pieces in use at once (its own, the blocks its helpers make and the
// copies' queue). The options window touches them while it waits for the user.
constexpr std::size_t BehalteneStuecke = 24;
std::mutex lagerSperre;
std::vector<QByteArray> stueckLager;

QByteArray stueckNehmen() {
    {
        const std::lock_guard<std::mutex> l(lagerSperre);
        if (!stueckLager.empty()) {
            QByteArray b = std::move(stueckLager.back());
            stueckLager.pop_back();
            return b;
        }
    }
    QByteArray b;
    b.reserve(BerichtText::Pufferbytes);
    return b;
}

void stueckZurueck(QByteArray&& b) {
    // a block that grew far beyond a piece is not kept
    if (b.capacity() < BerichtText::Pufferbytes || b.capacity() > 4 * BerichtText::Pufferbytes || !b.isDetached())
        return;
    b.resize(0);
    const std::lock_guard<std::mutex> l(lagerSperre);
    if (stueckLager.size() < BehalteneStuecke)
        stueckLager.push_back(std::move(b));
}

} // namespace

void BerichtspufferVorbereiten() {
    // a report's own lists and texts: some kilobytes per employee
    ArbeitsspeicherVorwaermen(std::size_t(16) << 20);
    HelferVorbereiten();
    std::size_t stuecke;
    {
        const std::lock_guard<std::mutex> l(lagerSperre);
        stuecke = stueckLager.size();
    }
    for (; stuecke < BehalteneStuecke; ++stuecke) {
        QByteArray b;
        b.reserve(BerichtText::Pufferbytes);
        b.resize(BerichtText::Pufferbytes);
        for (qsizetype i = 0; i < b.size(); i += 4096)
            static_cast<volatile char*>(b.data())[i] = 0;
        stueckZurueck(std::move(b));
    }
    // the read buffers of a pass's ranges, the HTML portions of the copies beside the writer and
    // the viewer's own conversion: as many as are kept, held at once so that each is a new one
    std::vector<BehaltenerSpeicher> speicher;
    speicher.reserve(BehaltenerSpeicher::Behalten);
    for (std::size_t i = 0; i < BehaltenerSpeicher::Behalten; ++i)
        speicher.emplace_back(Berichtsumwandler::Pufferbytes).beruehren();
}

// The viewer's copies made beside the writer: each piece the writer passed to the work file is
// handed over and converted on helper threads into the copies' temporary files: one makes the
// text and spreadsheet copies and the lines, one converts into HTML and one writes the HTML,
// which is the longest copy, while the next portion is converted.
class Mitumwandlung {
public:
    explicit Mitumwandlung(bool csv);
    // unfinished copies are removed
    ~Mitumwandlung();
    // waits while too many pieces are still unconverted, so the memory stays fixed
    void geben(QByteArray&& stueck);
    // the last piece was given; kennung: the finished work file
    void ende(const struct stat& kennung);
    // Waits for the helpers. When the copies are whole, were made with the spreadsheet copy as
    // asked and werk is still the work file they were made from, puts them in place (EAFehler
    // when that fails) and hands over the lines; false: nothing done.
    bool uebernehmen(bool csv, const struct stat& werk, Berichtszeilen& zeilen);

private:
    static constexpr std::size_t Hoechstens = 8;
    // the threads: 0 text, spreadsheet and lines; 1 HTML conversion; 2 HTML writing
    static constexpr int Faeden = 3;
    // the converted HTML portions in flight at most
    static constexpr int HtmlPuffer = 3;
    void laufen(Berichtsumwandler& w);
    void htmlUmwandeln();
    void htmlSchreiben();
    // the next piece for thread nr (0 or 1); nullptr after the last or when stopped
    const QByteArray* naechstesStueck(int nr);
    // thread nr is done with its piece
    void stueckFertig(int nr);
    void fehler();
    void warten();
    const bool csv_;
    std::unique_ptr<Kopiendateien> dateien_;
    Berichtszeilen zeilen_;
    std::mutex m_;
    std::condition_variable cv_;
    // the pieces not yet converted by both threads; voll_.front() is piece number basis_, and
    // thread k converts piece naechster_[k] next; a converted piece goes back to the kept ones
    std::deque<QByteArray> voll_;
    std::size_t basis_ = 0;
    std::size_t naechster_[2] = {};
    // converted HTML waiting to be written, and buffers free for the next portion
    std::deque<std::pair<std::unique_ptr<BehaltenerSpeicher>, qsizetype>> htmlVoll_;
    std::vector<std::unique_ptr<BehaltenerSpeicher>> htmlFrei_;
    int htmlErzeugt_ = 0;
    bool htmlEnde_ = false;
    bool ende_ = false, abbruch_ = false, fehler_ = false;  // ende_: the last piece is given
    struct stat kennung_{};
    std::thread faeden_[Faeden];
};

namespace {
// the finished copies of the last long report, until the viewer takes them
std::unique_ptr<Mitumwandlung> fertigeKopien;
} // namespace

KopienMitschreiben::KopienMitschreiben(bool exportFuerExcel) { mitschreiben = {true, exportFuerExcel}; }
KopienMitschreiben::~KopienMitschreiben() {
    mitschreiben.an = false;
    // copies no viewer took (a report with its own preview, or none shown) are not kept
    fertigeKopien.reset();
}

BerichtText::BerichtText(const QString& datei) : ziel_(datei), daten_(stueckNehmen()) {}

BerichtText::BerichtText(ImSpeicher) : daten_(stueckNehmen()), imSpeicher_(true) {}

BerichtText::~BerichtText() {
    // the copies' helper first: its buffers go back with it
    mit_.reset();
    stueckZurueck(std::move(daten_));
}

void BerichtText::zeile(const QString& t) {
    text(t);
    zeilenende();
}

void BerichtText::zeilenende() { std::memcpy(platz(2), "\r\n", 2); }

void BerichtText::text(const QString& t) {
    // most report text is ASCII: byte for byte, the rest through the code page table
    char* ziel = platz(t.size());
    const qsizetype alt = daten_.size() - t.size();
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

void BerichtText::roh(const char* p, qsizetype n) {
    if (n >= Pufferbytes && !imSpeicher_) {
        weitergeben();
        datei_->schreiben(p, n);
        weitergegeben_ += n;
        if (mit_)
            mit_->geben(QByteArray(p, n));
        return;
    }
    if (n > 0)
        std::memcpy(platz(n), p, std::size_t(n));
}

void BerichtText::leerzeilen(int n) {
    for (int i = 0; i < n; ++i)
        zeilenende();
}

char* BerichtText::platz(qsizetype n) {
    if (daten_.size() + n > Pufferbytes && !daten_.isEmpty() && !imSpeicher_)
        weitergeben();
    const qsizetype alt = daten_.size();
    if (alt + n > daten_.capacity())
        daten_.reserve(std::max(std::min(2 * daten_.capacity(), Pufferbytes), alt + n));
    daten_.resize(alt + n);
    return daten_.data() + alt;
}

void BerichtText::weitergeben() {
    if (!datei_) {
        datei_ = std::make_unique<NeueDatei>(DateinameAufloesen(ziel_.isEmpty() ? BerichtDateiName() : ziel_),
                                             erzeugteDatei());
        // a long report for the viewer: its copies are made as it goes
        if (ziel_.isEmpty() && mitschreiben.an) {
            fertigeKopien.reset();
            mit_ = std::make_unique<Mitumwandlung>(mitschreiben.csv);
        }
    }
    datei_->schreiben(daten_.constData(), daten_.size());
    weitergegeben_ += daten_.size();
    if (mit_) {
        mit_->geben(std::move(daten_));
        daten_ = stueckNehmen();
    }
    daten_.resize(0);
}

void BerichtText::blockAnhaengen(QByteArray&& block) {
    if (!daten_.isEmpty() && daten_.size() + block.size() <= Pufferbytes) {
        // small blocks are gathered into one piece
        std::memcpy(platz(block.size()), block.constData(), std::size_t(block.size()));
        stueckZurueck(std::move(block));
        return;
    }
    if (!daten_.isEmpty())
        weitergeben();
    // the block becomes the piece being written
    std::swap(daten_, block);
    stueckZurueck(std::move(block));
}

QByteArray BerichtText::bytesNehmen() {
    QByteArray b = std::move(daten_);
    daten_ = stueckNehmen();
    return b;
}

namespace {
// the helpers eintraege() uses for so many blocks: none for one block or with one helper
int blockhelfer(std::size_t bloecke) {
    const int helfer = int(std::min<std::size_t>(std::size_t(HelferAnzahl()), bloecke));
    return helfer <= 1 ? 0 : helfer;
}
} // namespace

// the places of the blocks in flight, each with its own state of the writer
int BerichtText::eintragsplaetze() { return 2 * std::max(HelferAnzahl(), 1) + 1; }

void BerichtText::eintraege(std::size_t anzahl, const Eintragmacher& machen) {
    const std::size_t bloecke = (anzahl + ProBlock - 1) / ProBlock;
    const int helfer = blockhelfer(bloecke);
    if (helfer == 0) {
        for (std::size_t i = 0; i < anzahl; ++i)
            machen(i, 0, *this);
        return;
    }
    // the blocks are made side by side and appended in order, each place's text used again
    std::vector<std::unique_ptr<BerichtText>> plaetze(std::size_t(2 * helfer + 1));
    PortionenInReihe(
        int(bloecke), helfer, int(plaetze.size()),
        [&](int j, int k) {
            std::unique_ptr<BerichtText>& text = plaetze[std::size_t(k)];
            if (!text)
                text = std::make_unique<BerichtText>(ImSpeicher{});
            for (std::size_t e = std::size_t(j) * ProBlock; e < std::min(anzahl, std::size_t(j + 1) * ProBlock); ++e)
                machen(e, k, *text);
        },
        [&](int, int k) { blockAnhaengen(plaetze[std::size_t(k)]->bytesNehmen()); });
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

void BerichtText::schreiben() {
    if (!datei_) {
        ErzeugteDateiSchreiben(ziel_.isEmpty() ? BerichtDateiName() : ziel_, daten_);
    } else {
        weitergeben();
        struct stat kennung{};
        const bool bekannt = mit_ && ::fstat(datei_->fd(), &kennung) == 0;
        datei_->abschliessen();
        if (bekannt) {
            mit_->ende(kennung);
            fertigeKopien = std::move(mit_);
        }
        mit_.reset();
    }
    datei_.reset();
    daten_.resize(0);
    weitergegeben_ = 0;
}

void BerichtText::leeren(const QString& datei) {
    const QString name = DateinameAufloesen(datei.isEmpty() ? BerichtDateiName() : datei);
    struct stat st{};
    if (::lstat(QFile::encodeName(name).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        return;
    ErzeugteDateiSchreiben(name, QByteArray());
}

void ErzeugteDateiSchreiben(const QString& name, const QByteArray& inhalt) {
    NeueDateiSchreiben(DateinameAufloesen(name), inhalt, erzeugteDatei());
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

namespace {

// what each character becomes in the HTML copy
struct Ersatz {
    char text[16];
    unsigned char laenge;
};
const std::array<Ersatz, 256>& htmlTabelle() {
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
    return tabelle;
}

// HTML of the n characters at a into ziel (room for 16 x n + HtmlReserve bytes); returns the end
char* htmlPortabel(const char* a, qsizetype n, char* ziel) {
    // every character written with one fixed-size store, the pointer moved by its length
    const auto& tabelle = htmlTabelle();
    for (qsizetype i = 0; i < n; ++i) {
        const Ersatz& z = tabelle[static_cast<unsigned char>(a[i])];
        std::memcpy(ziel, z.text, 16);
        ziel += z.laenge;
    }
    return ziel;
}
// what a conversion may write behind its end
constexpr qsizetype HtmlReserve = 64;

#if ZQ_HTML_VBMI
// Eight characters at a time, where only blanks among them need a replacement: one byte
// permutation from the characters and "&nbsp;", chosen by the pattern of blanks.
struct Achtergruppen {
    // per pattern: where each output byte comes from (0-7 a character, 8-13 "&nbsp;")
    alignas(64) std::uint8_t index[256][64];
    std::uint8_t laenge[256];
    Achtergruppen() {
        for (int maske = 0; maske < 256; ++maske) {
            int n = 0;
            for (int j = 0; j < 8; ++j) {
                if (maske >> j & 1) {
                    for (int k = 0; k < 6; ++k)
                        index[maske][n++] = std::uint8_t(8 + k);
                } else {
                    index[maske][n++] = std::uint8_t(j);
                }
            }
            laenge[maske] = std::uint8_t(n);
            for (; n < 64; ++n)
                index[maske][n] = 0;
        }
    }
};

const Achtergruppen& achtergruppen() {
    static const Achtergruppen g;
    return g;
}

__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi"))) char* htmlVbmi(const char* a, qsizetype n,
                                                                               char* ziel) {
    const Achtergruppen& g = achtergruppen();
    const __m128i nbsp = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, '&', 'n', 'b', 's', 'p', ';', 0, 0);
    qsizetype i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __mmask16 andere =
            _mm_cmpeq_epi8_mask(v, _mm_set1_epi8('\f')) | _mm_cmpeq_epi8_mask(v, _mm_set1_epi8('\r'))
            | _mm_cmpeq_epi8_mask(v, _mm_set1_epi8('&')) | _mm_cmpeq_epi8_mask(v, _mm_set1_epi8('<'))
            | _mm_cmpeq_epi8_mask(v, _mm_set1_epi8('>'));
        if (andere) {
            ziel = htmlPortabel(a + i, 16, ziel);
            continue;
        }
        const unsigned blanks = _mm_cmpeq_epi8_mask(v, _mm_set1_epi8(' '));
        const unsigned m0 = blanks & 0xFF, m1 = blanks >> 8;
        const __m128i q0 = _mm_mask_blend_epi8(0xFF00, v, nbsp);
        const __m128i q1 = _mm_mask_blend_epi8(0xFF00, _mm_bsrli_si128(v, 8), nbsp);
        _mm512_storeu_si512(ziel, _mm512_maskz_permutexvar_epi8(~__mmask64(0), _mm512_load_si512(g.index[m0]),
                                                                _mm512_zextsi128_si512(q0)));
        ziel += g.laenge[m0];
        _mm512_storeu_si512(ziel, _mm512_maskz_permutexvar_epi8(~__mmask64(0), _mm512_load_si512(g.index[m1]),
                                                                _mm512_zextsi128_si512(q1)));
        ziel += g.laenge[m1];
    }
    return htmlPortabel(a + i, n - i, ziel);
}
#endif

bool htmlNurPortabel = false;

using Htmlumwandlung = char* (*)(const char*, qsizetype, char*);
Htmlumwandlung htmlUmwandlung() {
#if ZQ_HTML_VBMI
    static const bool vbmi = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
                             && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
    if (vbmi && !htmlNurPortabel)
        return htmlVbmi;
#endif
    return htmlPortabel;
}

constexpr char HtmlKopf[] = "<FONT FACE=\"Courier New\"><FONT SIZE=1>";
// the work file is converted in portions of this size
constexpr qsizetype Stueckbytes = 64 * 1024;
static_assert(Berichtsumwandler::Pufferbytes >= std::size_t(16 * Stueckbytes + HtmlReserve));

} // namespace

Berichtsumwandler::Berichtsumwandler(Ausgabe txt, Ausgabe htm, Ausgabe csv, Berichtszeilen& zeilen)
    : txt_(std::move(txt)), htm_(std::move(htm)), csv_(std::move(csv)), zeilen_(zeilen) {
    if (htm_ || csv_)
        puffer_.emplace(Pufferbytes);
    if (htm_)
        htm_(HtmlKopf, qsizetype(sizeof HtmlKopf - 1));
}

bool Berichtsumwandler::daten(const char* p, qsizetype n) {
    if (zu_)
        return false;
    const void* ende = std::memchr(p, 26, std::size_t(n));
    if (ende) {
        n = static_cast<const char*>(ende) - p;
        zu_ = true;
    }
    // the text copy in one write; the others in portions, so the HTML of one (each character
    // at most 16 bytes) fits the fixed buffer
    txt_(p, n);
    const Htmlumwandlung umwandlung = htmlUmwandlung();
    for (qsizetype von = 0; von < n; von += Stueckbytes) {
        const char* a = p + von;
        const qsizetype m = std::min(Stueckbytes, n - von);
        char* const puffer = puffer_ ? puffer_->daten() : nullptr;
        if (htm_) {
            const char* ziel = umwandlung(a, m, puffer);
            htm_(puffer, ziel - puffer);
        }
        if (csv_) {
            char* c = puffer;
            for (qsizetype i = 0; i < m; ++i) {
                const char z = a[i];
                if (z == '.')
                    *c++ = ',';
                else if (z != '_' && z != '=')
                    *c++ = z;
            }
            csv_(puffer, c - puffer);
        }
        zeilenAus(a, m);
    }
    return !zu_;
}

Berichtszeilen::Berichtszeilen() { anfang_.assign(1, 0); }
Berichtszeilen::~Berichtszeilen() = default;
Berichtszeilen::Berichtszeilen(Berichtszeilen&&) noexcept = default;
Berichtszeilen& Berichtszeilen::operator=(Berichtszeilen&&) noexcept = default;

QString Berichtszeilen::zeile(qsizetype i) const {
    if (i < 0 || i >= size())
        return {};
    const qsizetype a = anfang_[std::size_t(i)];
    return aus1252(text_->daten() + a, int(anfang_[std::size_t(i) + 1] - a));
}

QStringList Berichtszeilen::alle() const {
    QStringList z;
    z.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        z << zeile(i);
    return z;
}

void Berichtszeilen::clear() {
    text_.reset();
    anfang_.assign(1, 0);
}

void Berichtszeilen::anhaengen(const char* p, qsizetype n) {
    const std::size_t belegt = std::size_t(anfang_.back());
    if (!text_ || text_->groesse() - belegt < std::size_t(n)) {
        // a short list stays small (hidden viewers keep theirs until the program ends), a long
        // one moves into one of the kept buffers, whose pages were touched ahead
        const std::size_t bedarf = 2 * (belegt + std::size_t(n));
        std::unique_ptr<BehaltenerSpeicher> neu;
        if (bedarf <= (64 << 10))
            neu = std::make_unique<BehaltenerSpeicher>(BehaltenerSpeicher::Klein{}, std::size_t(64) << 10);
        else
            neu = std::make_unique<BehaltenerSpeicher>(bedarf);
        if (belegt)
            std::memcpy(neu->daten(), text_->daten(), belegt);
        text_ = std::move(neu);
    }
    if (n)
        std::memcpy(text_->daten() + belegt, p, std::size_t(n));
    anfang_.push_back(qsizetype(belegt) + n);
}

void Berichtszeilen::anhaengen(const QString& text) {
    const QByteArray b = nach1252(text);
    anhaengen(b.constData(), b.size());
}

// the viewer's lines: text after the last CR is not shown; page breaks add three blank lines
// that do not count
void Berichtsumwandler::zeilenAus(const char* anfang, qsizetype n) {
    // line by line: the breaks are found with memchr, the bytes between them copied whole
    const auto finden = [&](char c, qsizetype von, qsizetype bis) -> qsizetype {
        const void* p = std::memchr(anfang + von, c, std::size_t(bis - von));
        return p ? static_cast<const char*>(p) - anfang : bis;
    };
    qsizetype start = 0;
    while (start < n && gezaehlt_ <= 10000) {
        const qsizetype cr = finden('\r', start, n);
        // line feeds and form feeds before the line's end
        qsizetype lf = finden('\n', start, cr), ff = finden('\f', start, cr);
        while (lf < cr || ff < cr) {
            const qsizetype i = std::min(lf, ff);
            aktuell_.append(anfang + start, i - start);
            start = i + 1;
            if (i == ff) {
                for (int k = 0; k < 3; ++k)
                    zeilen_.anhaengen(" ", 1);
                ff = finden('\f', start, cr);
            } else {
                lf = finden('\n', start, cr);
            }
        }
        if (cr == n) {
            // a line that goes on in the next portion
            aktuell_.append(anfang + start, n - start);
            return;
        }
        if (gezaehlt_ == 10000) {
            zeilen_.anhaengen(MaxZeilenHinweis());
        } else if (aktuell_.isEmpty()) {
            zeilen_.anhaengen(anfang + start, cr - start);
        } else {
            aktuell_.append(anfang + start, cr - start);
            zeilen_.anhaengen(aktuell_.constData(), aktuell_.size());
            aktuell_.clear();
        }
        start = cr + 1;
        ++gezaehlt_;
    }
}

void Berichtsumwandler::ende() { zu_ = true; }

bool BerichtKopienSchreiben(bool exportFuerExcel, Berichtszeilen& zeilen) {
    zeilen.clear();
    const QString name = DateinameAufloesen(BerichtDateiName());
    if (fertigeKopien) {
        // made beside the writer: taken when the work file is still the one they came from
        const std::unique_ptr<Mitumwandlung> kopien = std::move(fertigeKopien);
        struct stat werk{};
        if (::lstat(QFile::encodeName(name).constData(), &werk) == 0 && S_ISREG(werk.st_mode)) {
            try {
                if (kopien->uebernehmen(exportFuerExcel, werk, zeilen))
                    return true;
            } catch (const LohnFehler&) {
                zeilen.clear();
                dialoge().Nachricht(BerichtDateienBelegtMeldung());
                return false;
            }
        }
    }
    const int ein = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st{};
    if (ein < 0 ? errno != ENOENT : (::fstat(ein, &st) != 0 || !S_ISREG(st.st_mode))) {
        // present but unreadable: the copies stay as they were
        if (ein >= 0)
            ::close(ein);
        dialoge().Nachricht(BerichtDateienBelegtMeldung());
        return false;
    }
    struct Schliessen {
        int fd;
        ~Schliessen() {
            if (fd >= 0)
                ::close(fd);
        }
    } schliessen{ein};
    try {
        Kopiendateien kopien(exportFuerExcel);
        Berichtsumwandler w = kopien.umwandler(zeilen);
        if (ein >= 0) {
            const BehaltenerSpeicher speicher(std::size_t(Stueckbytes) * 4);
            char* const puffer = speicher.daten();
            for (;;) {
                const ssize_t k = ::read(ein, puffer, std::size_t(Stueckbytes) * 4);
                if (k < 0 && errno == EINTR)
                    continue;
                if (k < 0) {
                    // the copies stay as they were
                    zeilen.clear();
                    dialoge().Nachricht(BerichtDateienBelegtMeldung());
                    return false;
                }
                if (k == 0 || !w.daten(puffer, k))
                    break;
            }
        }
        w.ende();
        kopien.abschliessen();
    } catch (const LohnFehler&) {
        dialoge().Nachricht(BerichtDateienBelegtMeldung());
        return false;
    }
    return true;
}

void BerichtsumwandlungNurPortabel(bool an) { htmlNurPortabel = an; }

Mitumwandlung::Mitumwandlung(bool csv) : csv_(csv) {
    try {
        dateien_ = std::make_unique<Kopiendateien>(csv_);
        faeden_[0] = std::thread([this] {
            Berichtsumwandler w = dateien_->ohneHtml(zeilen_);
            laufen(w);
        });
        faeden_[1] = std::thread([this] { htmlUmwandeln(); });
        faeden_[2] = std::thread([this] { htmlSchreiben(); });
    } catch (...) {
        // no files or no threads: the viewer converts the work file itself
        fehler();
    }
}

Mitumwandlung::~Mitumwandlung() {
    {
        const std::lock_guard<std::mutex> l(m_);
        abbruch_ = true;
    }
    cv_.notify_all();
    warten();
    for (QByteArray& b : voll_)
        stueckZurueck(std::move(b));
}

void Mitumwandlung::warten() {
    for (std::thread& t : faeden_)
        if (t.joinable())
            t.join();
}

void Mitumwandlung::fehler() {
    {
        const std::lock_guard<std::mutex> l(m_);
        fehler_ = true;
    }
    cv_.notify_all();
}

void Mitumwandlung::geben(QByteArray&& stueck) {
    std::unique_lock<std::mutex> l(m_);
    cv_.wait(l, [this] { return voll_.size() < Hoechstens || fehler_ || abbruch_; });
    if (fehler_ || abbruch_)
        return;
    voll_.push_back(std::move(stueck));
    l.unlock();
    cv_.notify_all();
}

void Mitumwandlung::ende(const struct stat& kennung) {
    {
        const std::lock_guard<std::mutex> l(m_);
        ende_ = true;
        kennung_ = kennung;
    }
    cv_.notify_all();
}

const QByteArray* Mitumwandlung::naechstesStueck(int nr) {
    std::unique_lock<std::mutex> l(m_);
    cv_.wait(l, [&] { return naechster_[nr] < basis_ + voll_.size() || ende_ || abbruch_ || fehler_; });
    if (abbruch_ || fehler_ || naechster_[nr] == basis_ + voll_.size())
        return nullptr;
    // stays in place while the other thread or the writer adds to the queue
    return &voll_[naechster_[nr] - basis_];
}

void Mitumwandlung::stueckFertig(int nr) {
    std::vector<QByteArray> frei;
    {
        const std::lock_guard<std::mutex> l(m_);
        ++naechster_[nr];
        // a piece both threads are done with is free again
        while (!voll_.empty() && std::min(naechster_[0], naechster_[1]) > basis_) {
            frei.push_back(std::move(voll_.front()));
            voll_.pop_front();
            ++basis_;
        }
    }
    cv_.notify_all();
    for (QByteArray& b : frei)
        stueckZurueck(std::move(b));
}

void Mitumwandlung::laufen(Berichtsumwandler& w) {
    try {
        while (const QByteArray* stueck = naechstesStueck(0)) {
            w.daten(stueck->constData(), stueck->size());
            stueckFertig(0);
        }
        w.ende();
    } catch (...) {
        // the viewer converts the work file itself and reports what fails
        fehler();
    }
}

void Mitumwandlung::htmlUmwandeln() {
    try {
        const Htmlumwandlung umwandlung = htmlUmwandlung();
        // small portions fill a buffer well (each character at most 16 bytes of HTML), and a
        // full buffer goes to the file in one large write
        constexpr qsizetype Portion = 16 * 1024;
        constexpr qsizetype Platz = 16 * Portion + HtmlReserve;
        std::unique_ptr<BehaltenerSpeicher> puffer;
        qsizetype belegt = 0;
        const auto abgeben = [&] {
            {
                const std::lock_guard<std::mutex> l(m_);
                htmlVoll_.emplace_back(std::move(puffer), belegt);
            }
            cv_.notify_all();
            belegt = 0;
        };
        bool zu = false;  // a character 26 ended the text
        while (const QByteArray* stueck = naechstesStueck(1)) {
            qsizetype n = zu ? 0 : stueck->size();
            if (const void* e = std::memchr(stueck->constData(), 26, std::size_t(n))) {
                n = static_cast<const char*>(e) - stueck->constData();
                zu = true;
            }
            for (qsizetype von = 0; von < n; von += Portion) {
                if (!puffer) {
                    {
                        std::unique_lock<std::mutex> l(m_);
                        cv_.wait(l, [&] { return !htmlFrei_.empty() || htmlErzeugt_ < HtmlPuffer || abbruch_ || fehler_; });
                        if (abbruch_ || fehler_)
                            return;
                        if (!htmlFrei_.empty()) {
                            puffer = std::move(htmlFrei_.back());
                            htmlFrei_.pop_back();
                        } else {
                            ++htmlErzeugt_;
                        }
                    }
                    if (!puffer)
                        puffer = std::make_unique<BehaltenerSpeicher>(Berichtsumwandler::Pufferbytes);
                }
                const qsizetype m = std::min(Portion, n - von);
                belegt = umwandlung(stueck->constData() + von, m, puffer->daten() + belegt) - puffer->daten();
                if (qsizetype(Berichtsumwandler::Pufferbytes) - belegt < Platz)
                    abgeben();
            }
            stueckFertig(1);
        }
        if (puffer)
            abgeben();
        {
            const std::lock_guard<std::mutex> l(m_);
            htmlEnde_ = true;
        }
        cv_.notify_all();
    } catch (...) {
        fehler();
    }
}

void Mitumwandlung::htmlSchreiben() {
    try {
        dateien_->htm.schreiben(HtmlKopf, qsizetype(sizeof HtmlKopf - 1));
        for (;;) {
            std::pair<std::unique_ptr<BehaltenerSpeicher>, qsizetype> teil;
            {
                std::unique_lock<std::mutex> l(m_);
                cv_.wait(l, [&] { return !htmlVoll_.empty() || htmlEnde_ || abbruch_ || fehler_; });
                if (abbruch_ || fehler_)
                    return;
                if (htmlVoll_.empty())
                    break;
                teil = std::move(htmlVoll_.front());
                htmlVoll_.pop_front();
            }
            dateien_->htm.schreiben(teil.first->daten(), teil.second);
            {
                const std::lock_guard<std::mutex> l(m_);
                htmlFrei_.push_back(std::move(teil.first));
            }
            cv_.notify_all();
        }
    } catch (...) {
        fehler();
    }
}

bool Mitumwandlung::uebernehmen(bool csv, const struct stat& werk, Berichtszeilen& zeilen) {
    warten();
    if (fehler_ || csv != csv_ || !DateistandGleich(werk, kennung_))
        return false;
    dateien_->abschliessen();
    zeilen = std::move(zeilen_);
    return true;
}
