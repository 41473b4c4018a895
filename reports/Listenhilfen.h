#pragma once
// What the report writers share: fields read in place, file checks, stored-value sums, fixed-width texts.
#include "platform/Dialoge.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Gleitzahl6.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace Listen {

inline std::int32_t rohInt32(const char* satz, int off) {
    std::int32_t v;
    std::memcpy(&v, satz + off, 4);
    return v;
}

inline long double rohZahl(const char* satz, int off) {
    return Gleitzahl6Lesen(reinterpret_cast<const std::uint8_t*>(satz + off));
}

// a Kurztext read in place, its length byte clamped to the capacity
inline QString rohText(const char* satz, int off, int cap) {
    return aus1252(satz + off + 1, std::min<int>(static_cast<unsigned char>(satz[off]), cap));
}

// A payroll record read where it lies (in a pass's block or a buffer of one record): the
// accessors of Abrechnungsdatensatz without a copy of its bytes.
class Abrechnungssicht {
public:
    explicit Abrechnungssicht(const char* p) : p_(p) {}
    std::int32_t int32(int off) const { return rohInt32(p_, off); }
    bool boolean(int off) const { return p_[off] != 0; }
    std::uint8_t byte(int off) const { return static_cast<std::uint8_t>(p_[off]); }
    long double gleitzahl(int off) const { return rohZahl(p_, off); }
    QString kurztext(int off, int cap) const { return rohText(p_, off, cap); }
    const char* daten() const { return p_; }
    std::int32_t PersNr() const { return int32(Abrechnungsdatensatz::OffPersNr); }
    std::int32_t Jahr() const { return int32(Abrechnungsdatensatz::OffJahr); }
    std::int32_t Monat() const { return int32(Abrechnungsdatensatz::OffMonat); }
    std::int32_t Teilabrechnung() const { return int32(Abrechnungsdatensatz::OffTeilabrechnung); }

private:
    const char* p_;
};

// The one test of every report whether its record files can be opened now. A file that
// cannot gives its message (`wiederholt` times) and false.
inline bool satzdateiZugreifbar(const QString& datei, const QString& meldung, int wiederholt) {
    if (DateiZugreifbar(datei)) return true;
    for (int i = 0; i < wiederholt; ++i) dialoge().Nachricht(meldung);
    return false;
}
inline bool abrechnungsdateiZugreifbar(const QString& datei, int wiederholt = 1) {
    return satzdateiZugreifbar(datei, QStringLiteral("Abrechnungsdatei wird gerade verwendet"), wiederholt);
}
inline bool personaldateiZugreifbar(const QString& datei, int wiederholt = 1) {
    return satzdateiZugreifbar(datei, QStringLiteral("Personaldatei wird gerade verwendet"), wiederholt);
}
// Both files can be opened (the payroll file is tested first); else the message and false.
inline bool dateienZugreifbar(const QString& abrDatei, const QString& perDatei, int wiederholt = 1) {
    return abrechnungsdateiZugreifbar(abrDatei, wiederholt) && personaldateiZugreifbar(perDatei, wiederholt);
}

// a sum kept as a stored 6-byte value: every addition in extended precision, then rounded as
// storing rounds it; a sum too large to be stored raises the conversion error
inline void addieren(long double& summe, long double wert) { summe = Gleitzahl6Runden(summe + wert); }

// amount with "." right-aligned in breite; a wider value takes the room it needs
inline QString fb(long double wert, int breite, int dezimalen = 2) { return FestBreite(wert, breite, dezimalen); }

// n blanks
inline QString leer(int n) { return QString(n, QLatin1Char(' ')); }

// label filled with blanks to n characters; a longer label is kept whole
inline QString links(const QString& text, int n) { return text.size() >= n ? text : text + leer(int(n - text.size())); }

// FestBreite with a memory: the amounts of a report repeat (0.00 above all), and each distinct
// value and width is formatted once. Values are told apart by their bits, so -0 stays -0.
// The texts live in nodes that never move, so a returned reference stays valid for the
// memory's lifetime, also when later calls in the same expression add new values.
class Festbreiten {
public:
    const QString& operator()(long double wert, int breite) { return eintrag(wert, breite).text; }
    // the same as bytes of the work file (amounts are plain ASCII)
    const QByteArray& bytes(long double wert, int breite) { return eintrag(wert, breite).bytes; }

private:
    struct Schluessel {
        unsigned char bits[10];
        int breite;
        bool operator==(const Schluessel& o) const {
            return breite == o.breite && std::memcmp(bits, o.bits, 10) == 0;
        }
    };
    struct Streuung {
        size_t operator()(const Schluessel& k) const {
            std::uint64_t a;
            std::uint16_t b;
            std::memcpy(&a, k.bits, 8);
            std::memcpy(&b, k.bits + 8, 2);
            const std::uint64_t h = (a ^ (std::uint64_t(b) << 48) ^ std::uint64_t(k.breite)) * 0x9E3779B97F4A7C15ull;
            return size_t(h ^ (h >> 29));
        }
    };
    struct Eintrag {
        QString text;
        QByteArray bytes;
    };
    const Eintrag& eintrag(long double wert, int breite) {
        // 0 above all, once per width
        const bool null = wert == 0 && !std::signbit(wert) && breite >= 0 && breite < 64;
        if (null && nullen_[std::size_t(breite)]) return *nullen_[std::size_t(breite)];
        Schluessel k{};
        std::memcpy(k.bits, &wert, 10);
        k.breite = breite;
        auto it = texte_.find(k);
        if (it == texte_.end()) {
            const QString t = FestBreite(wert, breite, 2);
            it = texte_.emplace(k, Eintrag{t, t.toLatin1()}).first;
        }
        if (null) nullen_[std::size_t(breite)] = &it->second;
        return it->second;
    }
    std::array<const Eintrag*, 64> nullen_{};
    // node-based: a rehash moves no element
    std::unordered_map<Schluessel, Eintrag, Streuung> texte_;
};

// Personnel numbers to their place in a list, for the lookups the writers make per record: a
// plain table when the numbers lie close together (as they do), else a hash.
class Nummernindex {
public:
    Nummernindex() = default;
    // place i for nummern[i]; a number given twice keeps its first place
    explicit Nummernindex(const std::vector<std::int32_t>& nummern) {
        if (nummern.empty()) return;
        std::int64_t min = nummern[0], max = nummern[0];
        for (const std::int32_t n : nummern) {
            min = std::min<std::int64_t>(min, n);
            max = std::max<std::int64_t>(max, n);
        }
        const auto n = std::int64_t(nummern.size());
        dicht_ = max - min < 4 * n + 4096;
        if (dicht_) {
            min_ = min;
            tabelle_.assign(std::size_t(max - min + 1), -1);
            for (std::int64_t i = n - 1; i >= 0; --i) tabelle_[std::size_t(nummern[std::size_t(i)] - min)] = std::int32_t(i);
        } else {
            streu_.reserve(std::size_t(n));
            for (std::int64_t i = 0; i < n; ++i) streu_.emplace(nummern[std::size_t(i)], std::int32_t(i));
        }
    }
    // the place of nr, -1 when it is not in the list
    std::int32_t operator[](std::int32_t nr) const {
        if (dicht_) {
            const std::uint64_t d = std::uint64_t(std::int64_t(nr) - min_);
            return d < tabelle_.size() ? tabelle_[d] : -1;
        }
        const auto it = streu_.find(nr);
        return it == streu_.end() ? -1 : it->second;
    }

private:
    bool dicht_ = true;
    std::int64_t min_ = 0;
    std::vector<std::int32_t> tabelle_;
    std::unordered_map<std::int32_t, std::int32_t> streu_;
};

// Places in a record file of the records of each employee (by its place in a list), gathered
// in one pass in file order and handed out per employee in file order; the records themselves
// are read again from the file when they are written.
class Satzstellen {
public:
    void merken(std::int32_t platz, std::int64_t index) { paare_.push_back({platz, index}); }
    // after the pass: groups the places of plaetze employees
    void ordnen(std::size_t plaetze) {
        beginn_.assign(plaetze + 1, 0);
        for (const Paar& p : paare_) ++beginn_[std::size_t(p.platz) + 1];
        for (std::size_t i = 1; i < beginn_.size(); ++i) beginn_[i] += beginn_[i - 1];
        std::vector<std::int64_t> naechster(beginn_.begin(), beginn_.end() - 1);
        indizes_.resize(paare_.size());
        for (const Paar& p : paare_) indizes_[std::size_t(naechster[std::size_t(p.platz)]++)] = p.index;
        paare_ = {};
    }
    // how many records the employee at platz has
    std::int64_t anzahl(std::int32_t platz) const {
        return beginn_[std::size_t(platz) + 1] - beginn_[std::size_t(platz)];
    }
    // f(index) for the records of the employee at platz, in file order
    template <class F>
    void fuerJede(std::int32_t platz, F&& f) const {
        for (std::int64_t i = beginn_[std::size_t(platz)]; i < beginn_[std::size_t(platz) + 1]; ++i)
            f(indizes_[std::size_t(i)]);
    }

private:
    struct Paar {
        std::int32_t platz;
        std::int64_t index;
    };
    std::vector<Paar> paare_;
    std::vector<std::int64_t> beginn_, indizes_;
};

// The amounts at offsets[0..n) of a record kept sparsely: a bit for each that is not 0 (its
// exponent byte is not 0), and those amounts' six stored bytes one after the other.
inline std::uint32_t betragsmaske(const char* satz, const int* offsets, int n) {
    std::uint32_t maske = 0;
    for (int i = 0; i < n; ++i)
        if (satz[offsets[i]] != 0) maske |= std::uint32_t(1) << i;
    return maske;
}
inline std::size_t betragsbytes(std::uint32_t maske) { return 6 * std::size_t(__builtin_popcount(maske)); }
// the stored bytes of the amounts in maske at p; returns the end
inline char* betraegeAblegen(char* p, const char* satz, const int* offsets, int n, std::uint32_t maske) {
    for (int k = 0; k < n; ++k)
        if (maske & (std::uint32_t(1) << k)) {
            std::memcpy(p, satz + offsets[k], 6);
            p += 6;
        }
    return p;
}
// the n amounts from the bytes at w (0 where maske has no bit); returns the end
inline const char* betraegeLesen(const char* w, std::uint32_t maske, int n, long double* werte) {
    for (int k = 0; k < n; ++k) {
        if (maske & (std::uint32_t(1) << k)) {
            werte[k] = Gleitzahl6Lesen(reinterpret_cast<const std::uint8_t*>(w));
            w += 6;
        } else {
            werte[k] = 0.0L;
        }
    }
    return w;
}

// What a pass keeps of the records of many employees (or groups): N stored amounts of a record
// with its month and a mark, in one list with each group's entries chained in the order they
// came (the file holds a month of all employees after another). Each entry keeps only the
// amounts that are not 0, so that little fresh memory is touched.
template <int N>
class Wertketten {
    static_assert(N >= 1 && N <= 8);

public:
    Wertketten(std::size_t gruppen, std::int64_t saetze) : erste_(gruppen, -1), letzte_(gruppen, -1) {
        // only the pages written to are ever touched
        daten_.reserve(std::size_t(saetze) * Kopf);
    }
    // the amounts at offsets[0..N) of satz, as an entry at the end of group platz
    void anhaengen(std::int32_t platz, std::int32_t monat, char marke, const char* satz, const int* offsets) {
        const std::uint32_t maske = betragsmaske(satz, offsets, N);
        const auto i = std::int64_t(daten_.size());
        daten_.resize(daten_.size() + Kopf + betragsbytes(maske));
        char* p = daten_.data() + i;
        const std::int64_t ende = -1;
        std::memcpy(p, &ende, 8);
        std::memcpy(p + 8, &monat, 4);
        p[12] = marke;
        p[13] = char(maske);
        betraegeAblegen(p + Kopf, satz, offsets, N, maske);
        std::int64_t& l = letzte_[std::size_t(platz)];
        if (l < 0) erste_[std::size_t(platz)] = i;
        else std::memcpy(daten_.data() + l, &i, 8);
        l = i;
    }
    // f(monat, marke, werte) for the entries of group platz in order
    template <class F>
    void fuerJede(std::int32_t platz, F&& f) const {
        for (std::int64_t i = erste_[std::size_t(platz)]; i >= 0;) {
            const char* p = daten_.data() + i;
            std::int32_t monat;
            std::memcpy(&i, p, 8);
            std::memcpy(&monat, p + 8, 4);
            long double werte[N];
            betraegeLesen(p + Kopf, std::uint8_t(p[13]), N, werte);
            f(monat, p[12], static_cast<const long double*>(werte));
        }
    }

private:
    static constexpr std::size_t Kopf = 14;  // next entry, month, mark, which amounts follow
    std::vector<char> daten_;
    std::vector<std::int64_t> erste_, letzte_;
};

// The stored amounts at N offsets of the records one range of a pass kept, in the order kept,
// each with a place and a month; only amounts that are not 0 take room. For sums whose rounding
// depends on the order of their additions: a pass read in ranges at once keeps one per range
// and adds afterwards, range after range, so in file order.
template <int N>
class Satzwerte {
    static_assert(N >= 1 && N <= 32);

public:
    void anhaengen(std::int32_t platz, std::int32_t monat, const char* satz, const int* offsets) {
        const std::uint32_t maske = betragsmaske(satz, offsets, N);
        const std::size_t i = daten_.size();
        daten_.resize(i + Kopf + betragsbytes(maske));
        char* p = daten_.data() + i;
        std::memcpy(p, &platz, 4);
        std::memcpy(p + 4, &monat, 4);
        std::memcpy(p + 8, &maske, 4);
        betraegeAblegen(p + Kopf, satz, offsets, N, maske);
    }
    // f(platz, monat, werte) for the records kept whose place nimmt(platz) takes, in order (the
    // others are not decoded)
    template <class T, class F>
    void fuerJede(T&& nimmt, F&& f) const {
        for (std::size_t i = 0; i < daten_.size();) {
            const char* p = daten_.data() + i;
            std::int32_t platz, monat;
            std::uint32_t maske;
            std::memcpy(&platz, p, 4);
            std::memcpy(&monat, p + 4, 4);
            std::memcpy(&maske, p + 8, 4);
            i += Kopf + betragsbytes(maske);
            if (!nimmt(platz)) continue;
            long double werte[N];
            betraegeLesen(p + Kopf, maske, N, werte);
            f(platz, monat, static_cast<const long double*>(werte));
        }
    }

private:
    static constexpr std::size_t Kopf = 12;  // place, month, which amounts follow
    std::vector<char> daten_;
};

inline QString zahl(std::int32_t v) { return QString::number(v); }

// the period of a filing as a message names it: "03/2016", or "01/2016 bis 12/2016"
inline QString zeitraumText(std::int32_t vonMonat, std::int32_t bisMonat, std::int32_t jahr) {
    const auto monat = [jahr](std::int32_t m) {
        return QStringLiteral("%1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(jahr);
    };
    return vonMonat == bisMonat ? monat(vonMonat) : monat(vonMonat) + QStringLiteral(" bis ") + monat(bisMonat);
}

// the text without leading and trailing blanks (only blanks, other characters stay)
inline QString ohneRandBlanks(const QString& text) {
    qsizetype a = 0, e = text.size();
    while (a < e && text[a] == QLatin1Char(' ')) ++a;
    while (e > a && text[e - 1] == QLatin1Char(' ')) --e;
    return text.mid(a, e - a);
}

}  // namespace Listen
