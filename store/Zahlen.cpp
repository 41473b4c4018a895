#include "store/Zahlen.h"

#include "platform/Fehler.h"
#include "store/Gleitzahl6.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <vector>

static_assert(LDBL_MANT_DIG == 64, "amounts need 80-bit extended precision");

namespace {

// A non-negative decimal: the value is ziffern x 10^-k (k may be negative). ziffern has no
// leading zeros; zero is "0".
struct Dezimal {
    std::string ziffern = "0";
    int k = 0;
    bool negativ = false;

    bool istNull() const { return ziffern == "0"; }
    int laenge() const { return int(ziffern.size()); }
    // digits before the comma of 0.d1d2.. x 10^exponent (meaningless for zero)
    int exponent() const { return laenge() - k; }
};

std::string ohneFuehrendeNullen(const std::string& s) {
    const auto p = s.find_first_not_of('0');
    if (p == std::string::npos)
        return "0";
    return std::string(s.begin() + std::ptrdiff_t(p), s.end());
}

// Big natural number in base 10^9, least significant limb first.
using Gross = std::vector<std::uint64_t>;
constexpr std::uint64_t Basis = 1000000000u;

void malKlein(Gross& z, std::uint64_t f) { // f < 2^32
    std::uint64_t uebertrag = 0;
    for (auto& glied : z) {
        const std::uint64_t p = glied * f + uebertrag;
        glied = p % Basis;
        uebertrag = p / Basis;
    }
    while (uebertrag) {
        z.push_back(uebertrag % Basis);
        uebertrag /= Basis;
    }
}

std::string alsText(const Gross& z) {
    std::string s = std::to_string(z.back());
    for (auto i = z.size() - 1; i-- > 0;) {
        const std::string teil = std::to_string(z[i]);
        s += std::string(9 - teil.size(), '0') + teil;
    }
    return s;
}

// The exact decimal expansion of a finite value.
Dezimal exakt(long double wert) {
    Dezimal d;
    d.negativ = std::signbit(wert);
    if (wert == 0.0L)
        return d;
    int e = 0;
    const long double m = frexpl(fabsl(wert), &e);
    std::uint64_t mant = static_cast<std::uint64_t>(ldexpl(m, 64));
    int s = e - 64; // |wert| = mant x 2^s
    while ((mant & 1u) == 0) {
        mant >>= 1;
        ++s;
    }
    Gross z{mant % Basis, (mant / Basis) % Basis, mant / Basis / Basis};
    while (z.size() > 1 && z.back() == 0)
        z.pop_back();
    if (s >= 0) {
        for (; s >= 29; s -= 29)
            malKlein(z, std::uint64_t(1) << 29);
        malKlein(z, std::uint64_t(1) << s);
        d.k = 0;
    } else {
        // mant / 2^n == mant x 5^n / 10^n
        int n = -s;
        d.k = n;
        constexpr std::uint64_t fuenfHoch13 = 1220703125u;
        for (; n >= 13; n -= 13)
            malKlein(z, fuenfHoch13);
        std::uint64_t f = 1;
        while (n-- > 0)
            f *= 5;
        malKlein(z, f);
    }
    d.ziffern = alsText(z);
    return d;
}

// Keep n decimals (n may be negative: round to tens, hundreds, ...), half away from zero.
void aufDezimalen(Dezimal& d, int n) {
    if (d.k <= n)
        return;
    const long long weg = static_cast<long long>(d.k) - n;
    const long long bleibt = d.laenge() - weg;
    const char erste = bleibt >= 0 ? d.ziffern[std::size_t(bleibt)] : '0';
    std::string kopf = bleibt > 0 ? d.ziffern.substr(0, std::size_t(bleibt)) : std::string("0");
    if (erste >= '5') {
        int i = int(kopf.size()) - 1;
        while (i >= 0 && kopf[std::size_t(i)] == '9')
            kopf[std::size_t(i--)] = '0';
        if (i < 0)
            kopf.insert(kopf.begin(), '1');
        else
            ++kopf[std::size_t(i)];
    }
    d.ziffern = ohneFuehrendeNullen(kopf);
    d.k = n;
}

// Keep p significant digits, half away from zero.
void aufStellen(Dezimal& d, int p) {
    if (d.istNull() || d.laenge() <= p)
        return;
    aufDezimalen(d, p - d.exponent());
}

void nullenHintenWeg(Dezimal& d) {
    if (d.istNull()) {
        d.k = 0;
        return;
    }
    while (d.ziffern.size() > 1 && d.ziffern.back() == '0') {
        d.ziffern.pop_back();
        --d.k;
    }
}

// Fixed point with n >= 0 decimals; the value must have been rounded to at most n decimals.
QString festText(Dezimal d, int n, QChar trenner) {
    std::string z = d.ziffern;
    if (d.k < n)
        z.append(std::size_t(n - d.k), '0');
    if (int(z.size()) <= n)
        z.insert(0, std::size_t(n + 1 - int(z.size())), '0');
    std::string ganz = z.substr(0, z.size() - std::size_t(n));
    const std::string bruch = z.substr(z.size() - std::size_t(n));
    const bool null = z.find_first_not_of('0') == std::string::npos;
    QString t;
    if (d.negativ && !null)
        t += QLatin1Char('-');
    t += QString::fromLatin1(ganz.data(), qsizetype(ganz.size()));
    if (n > 0) {
        t += trenner;
        t += QString::fromLatin1(bruch.data(), qsizetype(bruch.size()));
    }
    return t;
}

// General format of a value already rounded to at most p significant digits.
QString allgemein(Dezimal d, int p) {
    nullenHintenWeg(d);
    if (d.istNull())
        return QStringLiteral("0");
    const int e = d.exponent();
    QString t = d.negativ ? QStringLiteral("-") : QString();
    if (e > p || e < -3) {
        t += QLatin1Char(d.ziffern[0]);
        if (d.laenge() > 1)
            t += QLatin1Char(',') + QString::fromLatin1(d.ziffern.data() + 1, qsizetype(d.laenge() - 1));
        t += QLatin1Char('E') + QString::number(e - 1);
        return t;
    }
    return t + festText(Dezimal{d.ziffern, d.k, false}, std::max(d.k, 0), QLatin1Char(','));
}

QString nichtEndlich(long double wert) {
    if (std::isnan(wert))
        return QStringLiteral("NAN");
    return wert < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// the 18 significant digits every shown value starts from
Dezimal angezeigt(long double wert) {
    Dezimal d = exakt(wert);
    aufStellen(d, 18);
    return d;
}

int praezisionBegrenzt(int p) { return std::clamp(p, 1, 18); }

const locale_t& cLocale() {
    static const locale_t l = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return l;
}

bool istZiffer(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// the text without surrounding blanks
QString ohneBlanks(const QString& text) {
    qsizetype a = 0, b = text.size();
    while (a < b && text.at(a) == QLatin1Char(' '))
        ++a;
    while (b > a && text.at(b - 1) == QLatin1Char(' '))
        --b;
    return text.mid(a, b - a);
}

QString referenzBetragText(long double wert, int dezimalen) {
    if (!std::isfinite(wert))
        return nichtEndlich(wert);
    dezimalen = std::max(dezimalen, 0);
    Dezimal d = angezeigt(wert);
    aufDezimalen(d, dezimalen);
    return festText(d, dezimalen, QLatin1Char(','));
}

QString referenzFestkommaText(long double wert, int praezision, int dezimalen) {
    if (!std::isfinite(wert))
        return nichtEndlich(wert);
    const int p = praezisionBegrenzt(praezision);
    dezimalen = std::max(dezimalen, 0);
    Dezimal d = angezeigt(wert);
    if (d.istNull())
        return festText(d, dezimalen, QLatin1Char(','));
    aufDezimalen(d, std::min(dezimalen, p - d.exponent()));
    if (!d.istNull() && d.exponent() > p) {
        aufStellen(d, p);
        return allgemein(d, p);
    }
    return festText(d, dezimalen, QLatin1Char(','));
}

QString referenzAllgemeinText(long double wert, int praezision) {
    if (!std::isfinite(wert))
        return nichtEndlich(wert);
    const int p = praezisionBegrenzt(praezision);
    Dezimal d = angezeigt(wert);
    aufStellen(d, p);
    return allgemein(d, p);
}

QString referenzFestBreite(long double wert, int breite, int dezimalen) {
    QString t;
    if (!std::isfinite(wert)) {
        t = nichtEndlich(wert);
    } else {
        dezimalen = std::max(dezimalen, 0);
        Dezimal d = angezeigt(wert);
        aufDezimalen(d, dezimalen);
        t = festText(d, dezimalen, QLatin1Char('.'));
    }
    return t.rightJustified(breite, QLatin1Char(' '), false);
}

long double referenzTextZuZahl(const QString& text) {
    const QString t = ohneBlanks(text);
    std::string c; // the same number in the C locale's spelling
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        c += char(t.at(i++).unicode());
    int ziffern = 0;
    while (i < n && istZiffer(t.at(i))) {
        c += char(t.at(i++).unicode());
        ++ziffern;
    }
    if (i < n && t.at(i) == QLatin1Char(',')) {
        c += '.';
        ++i;
        while (i < n && istZiffer(t.at(i))) {
            c += char(t.at(i++).unicode());
            ++ziffern;
        }
    }
    if (ziffern == 0)
        throw KonvertierungsFehler::Fliesskomma(text);
    if (i < n && (t.at(i) == QLatin1Char('E') || t.at(i) == QLatin1Char('e'))) {
        c += 'e';
        ++i;
        if (i < n && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
            c += char(t.at(i++).unicode());
        int expZiffern = 0;
        while (i < n && istZiffer(t.at(i))) {
            c += char(t.at(i++).unicode());
            ++expZiffern;
        }
        if (expZiffern == 0)
            throw KonvertierungsFehler::Fliesskomma(text);
    }
    if (i != n)
        throw KonvertierungsFehler::Fliesskomma(text);

    // strtold is correctly rounded; in the C locale it reads exactly the spelling built above
    char* ende = nullptr;
    errno = 0;
    const long double w = strtold_l(c.c_str(), &ende, cLocale());
    if (ende != c.c_str() + c.size() || !std::isfinite(w))
        throw KonvertierungsFehler::Fliesskomma(text);
    return w == 0.0L ? 0.0L : w; // "-0" reads as 0
}

// ---- the fast path --------------------------------------------------------------------------
// The same roundings on a value held as n x 10^-k in 64 bits, for |wert| from 0.01 to below
// 2^60 (every amount the program meets). The 18-digit step is exact integer arithmetic on the
// 64-bit mantissa: |wert| = mantisse x 2^-s, so wert x 10^q is mantisse x 10^q / 2^s, a
// 128-bit product and a shift. Anything else takes the exact routine above. Both must give
// the same text for every value (pinned by a randomised comparison test).

bool nurExakt = false;

constexpr std::uint64_t Zehn[20] = {1ull,
                                    10ull,
                                    100ull,
                                    1000ull,
                                    10000ull,
                                    100000ull,
                                    1000000ull,
                                    10000000ull,
                                    100000000ull,
                                    1000000000ull,
                                    10000000000ull,
                                    100000000000ull,
                                    1000000000000ull,
                                    10000000000000ull,
                                    100000000000000ull,
                                    1000000000000000ull,
                                    10000000000000000ull,
                                    100000000000000000ull,
                                    1000000000000000000ull,
                                    10000000000000000000ull};

int stellenVon(std::uint64_t n) { // n > 0
    // from the bit length: log10(2) ~ 1233 / 4096, at most one too small
    const int bits = 64 - __builtin_clzll(n | 1);
    const int t = (bits * 1233) >> 12; // 0 .. 19
    return t + 1 - (n < Zehn[t] ? 1 : 0);
}

struct Klein {
    std::uint64_t n = 0; // value n x 10^-k
    int k = 0;
    bool negativ = false;

    bool istNull() const { return n == 0; }
    int laenge() const { return n == 0 ? 1 : stellenVon(n); }
    int exponent() const { return laenge() - k; }
};

// the 18 significant digits of mant x 2^(e - 64) (mant with its leading one in the top bit);
// false outside the fast range
bool schnellAngezeigt(std::uint64_t mant, int e, Klein& d) {
    if (e > 60 || e < -6 || !(mant >> 63))
        return false; // outside the range (denormals and unnormals included)
    const int s = 64 - e; // 4 .. 70
    using U128 = unsigned __int128;
    const std::uint64_t ganz = s >= 64 ? 0 : mant >> s;
    int exp10;
    if (ganz > 0)
        exp10 = stellenVon(ganz);
    else if (U128(mant) * 10 >= (U128(1) << s))
        exp10 = 0; // 0.1 and more
    else if (U128(mant) * 100 >= (U128(1) << s))
        exp10 = -1;
    else
        return false;
    if (exp10 > 18)
        return false;
    const int q = 18 - exp10; // 0 .. 19 decimals
    const U128 p = U128(mant) * Zehn[q];
    U128 r = p >> s;
    const U128 rest = p & ((U128(1) << s) - 1);
    if (rest >= (U128(1) << (s - 1)))
        ++r; // half away from zero
    d.n = std::uint64_t(r); // at most 10^18
    d.k = q;
    return true;
}

bool schnellAngezeigt(long double wert, Klein& d) {
    d.negativ = std::signbit(wert);
    if (wert == 0.0L) {
        d.n = 0;
        d.k = 0;
        return true;
    }
    // the x87 format directly: 64-bit mantissa with its leading one, 15-bit biased exponent;
    // a normal value is mant x 2^(exponent - 16383 - 63), so frexp's exponent is e
    std::uint64_t mant;
    std::uint16_t vorzeichenExponent;
    std::memcpy(&mant, &wert, 8);
    std::memcpy(&vorzeichenExponent, reinterpret_cast<const char*>(&wert) + 8, 2);
    return schnellAngezeigt(mant, int(vorzeichenExponent & 0x7FFF) - 16382, d);
}

void aufDezimalen(Klein& d, int m) {
    if (d.k <= m)
        return;
    const int w = d.k - m;
    if (w >= 20) {
        d.n = 0; // n < 10^19: far below half a unit
    } else {
        const std::uint64_t q = d.n / Zehn[w];
        const std::uint64_t r = d.n - q * Zehn[w];
        d.n = q + (r >= Zehn[w] / 2 && w > 0 ? 1 : 0);
    }
    d.k = m;
}

void aufStellen(Klein& d, int p) {
    if (d.istNull() || d.laenge() <= p)
        return;
    aufDezimalen(d, p - d.exponent());
}

void nullenHintenWeg(Klein& d) {
    if (d.istNull()) {
        d.k = 0;
        return;
    }
    while (d.n >= 10 && d.n % 10 == 0) {
        d.n /= 10;
        --d.k;
    }
}

// a few dozen characters on the stack
struct Zeichen {
    char z[ZahlzeichenPlatz];
    int n = 0;
    void plus(char c) { z[n++] = c; }
};

// two digits at a time
constexpr char Ziffernpaare[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                "8081828384858687888990919293949596979899";

// the digits of n written backwards, ending before ende; returns where they begin
char* ziffernVorEnde(std::uint64_t n, char* ende) {
    while (n >= 100) {
        const std::uint64_t r = n % 100;
        n /= 100;
        ende -= 2;
        std::memcpy(ende, Ziffernpaare + 2 * r, 2);
    }
    if (n >= 10) {
        ende -= 2;
        std::memcpy(ende, Ziffernpaare + 2 * n, 2);
    } else {
        *--ende = char('0' + n);
    }
    return ende;
}

// the digits of n, most significant first
int ziffernVon(std::uint64_t n, char* ziel) {
    const int len = n == 0 ? 1 : stellenVon(n);
    ziffernVorEnde(n, ziel + len);
    return len;
}

// as festText, into ziel (room for ZahlzeichenPlatz); dezimalen at most 40; returns the length
int festZeichenIn(const Klein& d, int dezimalen, char trenner, char* ziel) {
    char z[ZahlzeichenPlatz];
    int len = ziffernVon(d.n, z);
    if (d.k < dezimalen) {
        std::memset(z + len, '0', std::size_t(dezimalen - d.k));
        len += dezimalen - d.k;
    }
    char* p = ziel;
    if (d.negativ && d.n != 0)
        *p++ = '-';
    if (len <= dezimalen) {
        *p++ = '0';
        if (dezimalen > 0)
            *p++ = trenner;
        std::memset(p, '0', std::size_t(dezimalen - len));
        p += dezimalen - len;
        std::memcpy(p, z, std::size_t(len));
        return int(p + len - ziel);
    }
    const int ganz = len - dezimalen;
    std::memcpy(p, z, std::size_t(ganz));
    p += ganz;
    if (dezimalen > 0) {
        *p++ = trenner;
        std::memcpy(p, z + ganz, std::size_t(dezimalen));
        p += dezimalen;
    }
    return int(p - ziel);
}

// as festZeichenIn, filled with blanks on the left to breite (room for breite + ZahlzeichenPlatz);
// returns the length
int festZeichenBreit(const Klein& d, int dezimalen, char trenner, int breite, char* ziel) {
    if (dezimalen > 19 || (d.n != 0 && d.k != dezimalen)) {
        // a value of more than 16 digits or many decimals: the general way, then moved into place
        char z[ZahlzeichenPlatz];
        const int n = festZeichenIn(d, dezimalen, trenner, z);
        const int fuell = std::max(breite - n, 0);
        std::memset(ziel, ' ', std::size_t(fuell));
        std::memcpy(ziel + fuell, z, std::size_t(n));
        return fuell + n;
    }
    // the usual amount: n x 10^-dezimalen, its digits written from the last one backwards
    const std::uint64_t teiler = Zehn[dezimalen];
    const std::uint64_t ganz = dezimalen == 2 ? d.n / 100 : d.n / teiler;
    std::uint64_t bruch = d.n - ganz * teiler;
    const int laenge = (d.negativ && d.n != 0 ? 1 : 0) + (ganz == 0 ? 1 : stellenVon(ganz))
                       + (dezimalen > 0 ? dezimalen + 1 : 0);
    const int fuell = std::max(breite - laenge, 0);
    std::memset(ziel, ' ', std::size_t(fuell));
    char* p = ziel + fuell + laenge;
    if (dezimalen == 2) {
        p -= 2;
        std::memcpy(p, Ziffernpaare + 2 * bruch, 2);
    } else {
        for (int i = 0; i < dezimalen; ++i) {
            *--p = char('0' + bruch % 10);
            bruch /= 10;
        }
    }
    if (dezimalen > 0)
        *--p = trenner;
    p = ziffernVorEnde(ganz, p);
    if (d.negativ && d.n != 0)
        *--p = '-';
    return fuell + laenge;
}

void festZeichen(const Klein& d, int dezimalen, char trenner, Zeichen& aus) {
    aus.n += festZeichenIn(d, dezimalen, trenner, aus.z + aus.n);
}

// as allgemein
void allgemeinZeichen(Klein d, Zeichen& aus) {
    nullenHintenWeg(d);
    if (d.istNull()) {
        aus.plus('0');
        return;
    }
    const int e = d.exponent();
    if (d.negativ)
        aus.plus('-');
    if (e < -3) { // callers leave the exponent form of large values to the exact routine
        char z[20];
        const int len = ziffernVon(d.n, z);
        aus.plus(z[0]);
        if (len > 1) {
            aus.plus(',');
            for (int i = 1; i < len; ++i)
                aus.plus(z[i]);
        }
        aus.plus('E');
        int x = e - 1;
        if (x < 0) {
            aus.plus('-');
            x = -x;
        }
        char t[12];
        const int l = ziffernVon(std::uint64_t(x), t);
        for (int i = 0; i < l; ++i)
            aus.plus(t[i]);
        return;
    }
    festZeichen(Klein{d.n, d.k, false}, std::max(d.k, 0), ',', aus);
}

constexpr int MaxSchnellDezimalen = 40;

// the text's length in ziel, filled with blanks to breite; -1 outside the fast range
int schnellFestIn(long double wert, int dezimalen, char trenner, int breite, char* ziel) {
    if (nurExakt || dezimalen > MaxSchnellDezimalen || !std::isfinite(wert))
        return -1;
    dezimalen = std::max(dezimalen, 0);
    Klein d;
    if (!schnellAngezeigt(wert, d))
        return -1;
    aufDezimalen(d, dezimalen);
    return festZeichenBreit(d, dezimalen, trenner, breite, ziel);
}

bool schnellFest(long double wert, int dezimalen, char trenner, Zeichen& aus) {
    const int n = schnellFestIn(wert, dezimalen, trenner, 0, aus.z + aus.n);
    if (n < 0)
        return false;
    aus.n += n;
    return true;
}

// as FestkommaText; false outside the fast range or where the exponent form of a large value
// would follow
bool schnellFestkomma(long double wert, int praezision, int dezimalen, Zeichen& aus) {
    if (nurExakt || dezimalen > MaxSchnellDezimalen || !std::isfinite(wert))
        return false;
    const int p = praezisionBegrenzt(praezision);
    dezimalen = std::max(dezimalen, 0);
    Klein d;
    if (!schnellAngezeigt(wert, d))
        return false;
    if (d.istNull()) {
        festZeichen(d, dezimalen, ',', aus);
        return true;
    }
    aufDezimalen(d, std::min(dezimalen, p - d.exponent()));
    if (!d.istNull() && d.exponent() > p)
        return false; // the exponent form: rare, left to the exact routine
    festZeichen(d, dezimalen, ',', aus);
    return true;
}

bool schnellAllgemein(long double wert, int praezision, Zeichen& aus) {
    if (nurExakt || !std::isfinite(wert))
        return false;
    const int p = praezisionBegrenzt(praezision);
    Klein d;
    if (!schnellAngezeigt(wert, d))
        return false;
    aufStellen(d, p);
    if (!d.istNull() && d.exponent() > p)
        return false; // the exponent form of a large value
    allgemeinZeichen(d, aus);
    return true;
}

constexpr long double ZehnLD(int k) {
    long double r = 1;
    while (k-- > 0)
        r *= 10;
    return r;
}
// 10^0 .. 10^27, each exact in 64 mantissa bits
constexpr long double ZehnerPotenzen[28] = {
    ZehnLD(0),  ZehnLD(1),  ZehnLD(2),  ZehnLD(3),  ZehnLD(4),  ZehnLD(5),  ZehnLD(6),
    ZehnLD(7),  ZehnLD(8),  ZehnLD(9),  ZehnLD(10), ZehnLD(11), ZehnLD(12), ZehnLD(13),
    ZehnLD(14), ZehnLD(15), ZehnLD(16), ZehnLD(17), ZehnLD(18), ZehnLD(19), ZehnLD(20),
    ZehnLD(21), ZehnLD(22), ZehnLD(23), ZehnLD(24), ZehnLD(25), ZehnLD(26), ZehnLD(27)};

// digits and decimals of a plain decimal-comma text (no exponent): M / 10^k with both exact,
// so one division rounds correctly, as strtold does. False for anything else, including
// every text the exact parser refuses.
bool schnellLesen(const QString& text, long double& wert) {
    if (nurExakt)
        return false;
    const QChar* c = text.constData();
    qsizetype i = 0, n = text.size();
    while (i < n && c[i] == QLatin1Char(' '))
        ++i;
    while (n > i && c[n - 1] == QLatin1Char(' '))
        --n;
    bool negativ = false;
    if (i < n && (c[i] == QLatin1Char('-') || c[i] == QLatin1Char('+')))
        negativ = c[i++] == QLatin1Char('-');
    std::uint64_t m = 0;
    int signifikant = 0, ziffern = 0, dezimalen = 0;
    bool komma = false;
    for (; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= u'0' && u <= u'9') {
            ++ziffern;
            if (komma)
                ++dezimalen;
            if (m != 0 || u != u'0')
                ++signifikant;
            m = m * 10 + (u - u'0');
            if (signifikant > 19)
                return false;
        } else if (u == u',' && !komma) {
            komma = true;
        } else {
            return false;
        }
    }
    if (ziffern == 0 || dezimalen > 27)
        return false;
    const long double w = static_cast<long double>(m) / ZehnerPotenzen[dezimalen];
    wert = negativ && w != 0 ? -w : w;
    return true;
}


} // namespace

int GanzzahlZeichen(std::uint64_t n, char* ziel) { return ziffernVon(n, ziel); }

QString BetragText(long double wert, int dezimalen) {
    Zeichen z;
    if (schnellFest(wert, dezimalen, ',', z))
        return QString::fromLatin1(z.z, z.n);
    return referenzBetragText(wert, dezimalen);
}

QString FestkommaText(long double wert, int praezision, int dezimalen) {
    Zeichen z;
    if (schnellFestkomma(wert, praezision, dezimalen, z))
        return QString::fromLatin1(z.z, z.n);
    return referenzFestkommaText(wert, praezision, dezimalen);
}

QString AllgemeinText(long double wert, int praezision) {
    Zeichen z;
    if (schnellAllgemein(wert, praezision, z))
        return QString::fromLatin1(z.z, z.n);
    return referenzAllgemeinText(wert, praezision);
}

QString FestBreite(long double wert, int breite, int dezimalen) {
    Zeichen z;
    if (!schnellFest(wert, dezimalen, '.', z))
        return referenzFestBreite(wert, breite, dezimalen);
    const int fuell = std::max(breite - z.n, 0);
    QString t(fuell + z.n, Qt::Uninitialized);
    QChar* p = t.data();
    for (int i = 0; i < fuell; ++i)
        p[i] = QLatin1Char(' ');
    for (int i = 0; i < z.n; ++i)
        p[fuell + i] = QLatin1Char(z.z[i]);
    return t;
}

int FestBreiteZeichen(long double wert, int breite, int dezimalen, char* ziel) {
    return schnellFestIn(wert, dezimalen, '.', breite, ziel);
}

int FestBreiteZeichenGespeichert(const std::uint8_t* b, int breite, int dezimalen, char* ziel) {
    // A stored amount is its 40-bit mantissa times 2^(b[0] - 168). Its text with up to four
    // decimals is that value rounded once: rounding it to 18 digits first, as the text of an
    // extended value does, changes nothing, because a 40-bit value that is no tie lies farther
    // from every tie than half of its 18th digit. Values of 2^47 and more, and more than four
    // decimals, take the way of the decoded value.
    if (nurExakt || dezimalen < 0 || dezimalen > 4 || b[0] >= 129 + 47)
        return FestBreiteZeichen(Gleitzahl6Lesen(b), breite, dezimalen, ziel);
    Klein d;  // an exponent byte of 0 is zero, whatever the other bits
    d.k = dezimalen;
    if (b[0] != 0) {
        d.negativ = (b[5] & 0x80) != 0;
        const std::uint64_t p = Gleitzahl6Mantisse(b) * Zehn[dezimalen];  // below 2^54
        const int s = 168 - int(b[0]);                                    // -7 .. 167
        if (s <= 0)
            d.n = p << -s;
        else if (s < 64)
            d.n = (p >> s) + ((p >> (s - 1)) & 1);  // half away from zero
        // else far below half a unit: 0
    }
    return festZeichenBreit(d, dezimalen, '.', breite, ziel);
}

long double TextZuZahl(const QString& text) {
    long double w;
    if (schnellLesen(text, w))
        return w;
    return referenzTextZuZahl(text);
}

void ZahlenNurExakt(bool an) { nurExakt = an; }

std::int32_t TextZuInt(const QString& text) {
    const QString t = ohneBlanks(text);
    qsizetype i = 0;
    bool negativ = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        negativ = t.at(i++) == QLatin1Char('-');
    if (i == t.size())
        throw KonvertierungsFehler::Integer(text);
    std::int64_t v = 0;
    for (; i < t.size(); ++i) {
        if (!istZiffer(t.at(i)))
            throw KonvertierungsFehler::Integer(text);
        v = v * 10 + (t.at(i).unicode() - '0');
        if (v > std::int64_t(1) << 31) // beyond any int32; stops the growth of v
            throw KonvertierungsFehler::Integer(text);
    }
    if (negativ)
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        throw KonvertierungsFehler::Integer(text);
    return std::int32_t(v);
}
