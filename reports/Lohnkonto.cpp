#include "reports/Lohnkonto.h"

#include "editions/Ausgabeparameter.h"
#include "output/Bericht.h"
#include "platform/Dialoge.h"
#include "platform/Grossspeicher.h"
#include "reports/Betriebssummenblatt.h"
#include "reports/Listenhilfen.h"
#include "reports/Lohnkontosatz.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"
#include "store/Gleitzahl6.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <QByteArrayView>
#include <QHash>
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

using L = Lohnkontosatz;
using P = Personaldatensatz;

// how a column shows its value and what enters its sum
enum class Art {
    Betrag,        // an amount of width 9, summed
    CentBetrag,    // an amount of width 9, summed rounded to cents
    Standort,      // the location number, a whole number of width 9, not summed
    DbDzGrundlage, // the levy base; a month free of DB and DZ shows 0 and is not summed
};

struct Spalte {
    Art art;
    int feld = -1;  // a stored amount of the record, else wert
    long double (*wert)(const L&) = nullptr;
};

long double netto(const L& s) { return LohnkontoNetto(s, Parameter()); }
long double svLaufend(const L& s) { return SVGrundlageLaufend(s); }
long double svSonderzahlung(const L& s) { return SVGrundlageSonderzahlung(s); }
long double mvGrundlage(const L& s) { return MVGrundlage(s[L::BMVGbetrag]); }
long double dbDz(const L& s) { return DbDzGrundlageKonto(s); }

struct Tabelle {
    const char* kopfSemikolon;
    const char* kopf1;
    const char* kopf2;
    std::vector<Spalte> spalten;
    bool bemerkungen;
    // whether the edition writes the table
    bool (*geschrieben)(const Ausgabeparameter&);
};

constexpr Art B = Art::Betrag;

const std::vector<Tabelle>& tabellen() {
    static const std::vector<Tabelle> t = {
        {"Monat;Btto;SZ;SZSVfrei;Sonst SZ;Btto Ges;Sachbez;SVfrei;SVgrd lfd;SV lfd;SVGrdl SZ;SV-SZ;Sonst SZ;SV-Ges;"
         "e-Card;Freib;LSTGrdl;LST;LSTfr SZ;LSTgrd SZ;LstSZ;LSTsSZ;LSTges;Netto",
         "Monat   Btto       SZ   SZSVfr    Sonst     Btto    Sachb     SVfr    SVgrd       SV   SVGrdl    SV-SZ    "
         "Sonst   SV-Ges   e-Card    Freib  LSTGrdl      LST    LSTfr   LSTgrd    LstSZ   LST      LSTges    Netto",
         "                                     SZ      Ges                        Lfd      Lfd       SZ            "
         "    SZ                                                    SZ       SZ            Absetzbetr.",
         {{B, L::Brutto},
          {B, L::Sonderzahlung},
          {B, L::SZSVfrei},
          {B, L::SonstSZ},
          {B, L::BruttoGesamt},
          {B, L::SachbezuegeAbre},
          {B, L::SVFreibetrag},
          {B, -1, svLaufend},
          {B, L::SV_DN_Gesamt},
          {B, -1, svSonderzahlung},
          {B, L::SV_DN_SZ_Gesamt},
          {B, L::SonstSZSV},
          {B, L::SV_AbzGes},
          {B, L::ServiceEntgelt_eCard},
          {B, L::Freibetr},
          {B, L::GrundlageLST},
          {B, L::LohnsteuerBetrag},
          {B, L::LstFreibetragSZ},
          {B, L::GrundlLstSZ},
          {B, L::LstSZ},
          {B, L::SonstSZLST},
          {B, L::LstGesamt},
          {B, -1, netto}},
         false,
         [](const Ausgabeparameter&) { return true; }},
        {"Monat;MV Grundlage;MV Beitrag;freiw Beiträge §16;Pendlerpauschale §16;Betriebsstätte;Grundlage DB DZ;"
         "Auslandstätigkeit §3;Diäten Km-Geld §26;Zukunftssich. §3;ausl.Pensionskassen §26 Z7;Bemerkungen",
         "Monat     MV       MV fw Beitr   Pausch Betriebs   Grundl Auslands   Diäten Zukunfts  a.PensK  Bemerkungen",
         "      Grundl    Beitr      §16      §16   stätte    DB DZ Tätig §3   km §26 sich. §3   §26 Z7",
         {{B, -1, mvGrundlage},
          {Art::CentBetrag, L::BMVGbetrag},
          {B, L::Krankensch},
          {B, L::NormArbeitszeit},
          {Art::Standort},
          {Art::DbDzGrundlage, -1, dbDz},
          {B, L::AuslandsTaet},
          {B, L::Spesenersatz},
          {B, L::Zukunftssicherung},
          {B, L::AuslPensDG}},
         true,
         [](const Ausgabeparameter&) { return true; }},
        {"Monat;+Spesenersatz;-Vorschuss;-Exekution;-einbeh. freiw. Beiträge § 16;=Auszahlungsbetrag",
         "Monat Spesen    - Vor    - Exe - fw.Btr   Auszlg   ",
         "      ersatz   schuss   kution     § 16   betrag   ",
         {{B, L::Spesenersatz},
          {B, L::Vorschuss},
          {B, L::Exekution},
          {B, L::Krankensch},
          {B, L::Auszahlungsbetrag}},
         false,
         [](const Ausgabeparameter& p) { return p.LohnkontoAuszahlungstabelle; }},
    };
    return t;
}

// Everything the accounts keep between the two passes lives in few, small arrays: fresh memory
// costs more than the reading and formatting (about 10 ms a MB on the machines we measured).

// a text in code page 1252 as BerichtText::text writes it: ASCII byte for byte, the rest
// through the code page's table
QByteArray bytes1252(const QString& text) {
    QByteArray b(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSurrogate())
            return nach1252(text);
        b[i] = c.unicode() < 0x80 ? char(c.unicode()) : zeichenNach1252(c);
    }
    return b;
}

// the 1252 bytes of a record's text as they reach the report (read with aus1252 and written
// with BerichtText::text), byte for byte
struct Bytetabelle {
    char b[256];
    Bytetabelle() {
        for (int i = 0; i < 256; ++i) {
            const char c = char(i);
            const QByteArray z = bytes1252(aus1252(&c, 1));
            b[i] = z.size() == 1 ? z[0] : '?';
        }
    }
};

// The records of a range of the file in file order, each employee's chained by offset. A record
// holds only what differs from the employee's previous record of the range (mostly a few
// amounts a month): its month, flags, a bit per amount that changed and those amounts' six
// stored bytes.
class Saetze {
public:
    static constexpr int Werte = L::AnzahlFelder;
    static constexpr int MaskeBytes = (Werte + 7) / 8;

    // ketten: the number of chains, 0 to ketten - 1
    Saetze(std::int64_t hoechstensSaetze, std::int32_t ketten)
        // the chains on the heap the program keeps warm, the records in address space for every
        // record at its largest, of which only what is written is touched
        : ketten_(std::size_t(std::max(ketten, 0))),
          speicher_(std::size_t(std::max<std::int64_t>(hoechstensSaetze, 1)) * groessterSatz),
          arena_(speicher_.daten()) {}

    std::int64_t anzahl() const { return anzahl_; }

    void anhaengen(std::int32_t kette, const char* satz) {
        Kette& k = ketten_[std::size_t(kette)];
        char raw[L::RohGroesse];
        L::rohKopieren(satz, raw);
        const QByteArrayView bem = L::BemerkungenAus(satz);
        char* anfang = arena_ + groesse_;
        char* p = anfang;
        const std::int32_t keiner = -1;
        std::memcpy(p, &keiner, 4);
        p += 4;
        std::memcpy(p, raw + 0, 4);  // month
        p += 4;
        std::int32_t abrechng, standort;
        std::memcpy(&abrechng, raw + 12, 4);
        std::memcpy(&standort, raw + 16, 4);
        const bool neueBemerkung = bem.size() != k.bemerkungLaenge
                                   || std::memcmp(bem.data(), arena_ + k.bemerkung, std::size_t(bem.size())) != 0;
        std::uint8_t flags = (raw[L::RohFlagOffset] != 0 ? 1 : 0) | (abrechng != 0 ? 2 : 0)
                             | (standort != k.standort ? 4 : 0) | (neueBemerkung ? 8 : 0);
        *p++ = char(flags);
        if (abrechng != 0) {
            std::memcpy(p, &abrechng, 4);
            p += 4;
        }
        if (standort != k.standort) {
            std::memcpy(p, &standort, 4);
            p += 4;
            k.standort = standort;
        }
        if (neueBemerkung) {
            *p++ = char(bem.size());
            k.bemerkung = std::uint32_t(p - arena_);
            k.bemerkungLaenge = std::uint8_t(bem.size());
            std::memcpy(p, bem.data(), std::size_t(bem.size()));
            p += bem.size();
        }
        std::uint8_t* maske = reinterpret_cast<std::uint8_t*>(p);
        std::memset(maske, 0, MaskeBytes);
        p += MaskeBytes;
        const char* werte = raw + L::RohWerteOffset;
        for (int f = 0; f < Werte; ++f) {
            if (std::memcmp(werte + 6 * f, k.werte + 6 * f, 6) == 0)
                continue;
            maske[f / 8] |= std::uint8_t(1u << (f % 8));
            std::memcpy(p, werte + 6 * f, 6);
            std::memcpy(k.werte + 6 * f, werte + 6 * f, 6);
            p += 6;
        }
        const std::int64_t nr = groesse_;
        groesse_ = p - arena_;
        ++anzahl_;
        if (k.letzter < 0)
            k.erster = nr;
        else
            std::memcpy(arena_ + k.letzter, &nr, 4);
        k.letzter = nr;
    }

    // the chain's records decoded and appended to puffer in file order; the remarks as 1252 bytes
    void anfuegen(std::int32_t kette, std::vector<L>& puffer, std::vector<QByteArrayView>& bemerkungen) const {
        // a value is decoded only where it changed (six zero bytes are 0)
        long double werte[Werte] = {};
        std::int32_t standort = 0;
        QByteArrayView bemerkung;
        std::int64_t nr = ketten_[std::size_t(kette)].erster;
        while (nr >= 0) {
            const char* p = arena_ + nr;
            std::int32_t naechster;
            std::memcpy(&naechster, p, 4);
            L& s = puffer.emplace_back();
            std::memcpy(&s.Monat, p + 4, 4);
            const std::uint8_t flags = std::uint8_t(p[8]);
            p += 9;
            s.ueberSechzig = flags & 1;
            if (flags & 2) {
                std::memcpy(&s.Abrechng, p, 4);
                p += 4;
            }
            if (flags & 4) {
                std::memcpy(&standort, p, 4);
                p += 4;
            }
            s.gehoertZuStandort = standort;
            if (flags & 8) {
                const int laenge = std::uint8_t(*p++);
                bemerkung = QByteArrayView(p, laenge);
                p += laenge;
            }
            bemerkungen.push_back(bemerkung);
            const std::uint8_t* maske = reinterpret_cast<const std::uint8_t*>(p);
            p += MaskeBytes;
            for (int f = 0; f < Werte; ++f) {
                if (maske[f / 8] & (1u << (f % 8))) {
                    werte[f] = Gleitzahl6Lesen(reinterpret_cast<const std::uint8_t*>(p));
                    p += 6;
                }
            }
            std::memcpy(s.w, werte, sizeof werte);
            nr = naechster;
        }
    }

private:
    static constexpr int groessterSatz = 4 + 4 + 1 + 4 + 4 + 1 + 255 + MaskeBytes + 6 * Werte;
    struct Kette {
        std::int64_t erster = -1, letzter = -1;
        std::int32_t standort = 0;
        std::uint32_t bemerkung = 0;
        std::uint8_t bemerkungLaenge = 0;
        char werte[6 * Werte] = {};
    };
    std::vector<Kette> ketten_;
    Grossspeicher speicher_;
    char* arena_;
    std::int64_t groesse_ = 0, anzahl_ = 0;
};

// an employee's header texts as 1252 bytes
struct Mitarbeiter {
    std::int32_t PersNr = 0;
    std::int32_t kette = 0;
    std::uint32_t texte = 0;  // start of its seven texts in the text arena
};

// the texts of the header, in this order, each a length byte and its bytes
constexpr int KopfTexte[] = {P::OffSVNr, P::OffVorname, P::OffFamName, P::OffOrt, P::OffEintrittsDatum,
                             P::OffBeitragsgruppe, P::OffSVtraeger};
enum { SVNr, Vorname, FamName, Ort, EintrittsDatum, Beitragsgruppe, SVtraeger };

// a whole number right-aligned in breite, written at p; returns the end
char* ganzzahlIn(char* p, std::int64_t n, int breite) {
    char z[24];
    const int vorzeichen = n < 0 ? 1 : 0;
    z[0] = '-';
    const int laenge = vorzeichen + GanzzahlZeichen(n < 0 ? 0 - std::uint64_t(n) : std::uint64_t(n), z + vorzeichen);
    if (breite > laenge) {
        std::memset(p, ' ', std::size_t(breite - laenge));
        p += breite - laenge;
    }
    std::memcpy(p, z, std::size_t(laenge));
    return p + laenge;
}

// the text of the last amount of a column: most columns repeat their value from month to
// month and from one employee to the next, and the text is made once for it
struct Gemerkt {
    static constexpr int Platz = 32;
    unsigned char wert[10] = {};  // the value's ten significant bytes
    bool gueltig = false;
    int laenge = 0;
    char text[Platz];
};

// room a value of a line reserves: the padded text, or FestBreite's for values beyond the
// fast path (stored amounts and their sums stay below 2^140, some 45 characters)
constexpr qsizetype Wertplatz = 64;

class Konto {
public:
    Konto(bool semikolon, const QByteArray& texte, std::int32_t von, std::int32_t bis, std::int32_t jahr)
        : semi_(semikolon), texte_(texte) {
        for (const Tabelle& t : tabellen())
            koepfe_.push_back({bytes1252(QString::fromUtf8(t.kopfSemikolon)), bytes1252(QString::fromUtf8(t.kopf1)),
                               bytes1252(QString::fromUtf8(t.kopf2))});
        fuss_ = bytes1252(QStringLiteral("*) Teilabrechnung\r\n"
                                         "Zahltag soweit nicht anders vermerkt: laut gesetzlicher Fälligkeit "
                                         "(Angestellte: der Letzte des lfd Monats, Arbeiter: kollektivvertragliche "
                                         "Fälligkeit)\r\n"
                                         "Betriebsstätten lt Bericht \"STANDORT-DATEN\"\r\n"));
        strich_ = QByteArray(LohnkontoStrich().size(), '_') + "\r\n";
        doppelstrich_ = QByteArray(LohnkontoDoppelstrich().size(), '=') + "\r\n";
        // each table's heading with its rules, as one piece
        for (const Koepfe& k : koepfe_)
            kopfbloecke_.push_back(strich_ + (semi_ ? k.semikolon + "\r\n" : k.zeile1 + "\r\n" + k.zeile2 + "\r\n")
                                   + strich_);
        anfang_ = bytes1252(QStringLiteral("LOHN / GEHALTS-KONTO\r\n") + LohnkontoDienstgeber() + QStringLiteral("\r\n")
                            + LohnkontoDienstgeberOrt() + QStringLiteral("\r\n\r\n") + LohnkontoZeitraum(von, bis, jahr)
                            + QStringLiteral("\r\n"));
        merk_.resize(tabellen().size());
        for (std::size_t i = 0; i < tabellen().size(); ++i)
            merk_[i].resize(tabellen()[i].spalten.size());
    }

    // erster: the report's first account
    void schreiben(BerichtText& aus, const Mitarbeiter& m, const std::vector<L>& saetze,
                   const std::vector<QByteArrayView>& bemerkungen, bool erster) {
        aus_ = &aus;
        kopf(m, erster);
        const Ausgabeparameter& p = Parameter();
        for (std::size_t i = 0; i < tabellen().size(); ++i)
            if (tabellen()[i].geschrieben(p))
                tabelle(i, saetze, bemerkungen);
        aus_->roh(fuss_);
    }

private:
    struct Koepfe {
        QByteArray semikolon, zeile1, zeile2;
    };

    // a text of a record through the code page, as BerichtText::text writes it
    char* textIn(char* p, QByteArrayView t) const {
        for (const char c : t)
            *p++ = tabelle_.b[static_cast<unsigned char>(c)];
        return p;
    }
    // a line of pieces that are not from the tables (header): each piece checked for room
    void an(const char* d, qsizetype n) { aus_->roh(d, n); }
    void an(const QByteArray& b) { aus_->roh(b); }
    void anText(QByteArrayView t) {
        char* p = aus_->platzHoechstens(t.size());
        aus_->bis(textIn(p, t));
    }
    void ganzzahl(std::int64_t n, int breite) {
        char* p = aus_->platzHoechstens(24 + breite);
        aus_->bis(ganzzahlIn(p, n, breite));
    }
    void ende() { an("\r\n", 2); }

    // as BerichtText::betrag; only values beyond the fast path go through FestBreite
    static char* betragIn(char* p, long double wert, int breite) {
        char z[ZahlzeichenPlatz];
        const int n = FestZeichen(wert, 2, z);
        if (n < 0) {
            const QByteArray t = bytes1252(FestBreite(wert, breite, 2));
            // a value this large fails before (stored amounts end at 2^127)
            const qsizetype k = std::min<qsizetype>(t.size(), Wertplatz);
            std::memcpy(p, t.constData(), std::size_t(k));
            return p + k;
        }
        if (breite > n) {
            std::memset(p, ' ', std::size_t(breite - n));
            p += breite - n;
        }
        std::memcpy(p, z, std::size_t(n));
        return p + n;
    }
    // an amount of width 9, its text made again only when the column's value changed
    static char* betragGemerkt(char* p, const long double& wert, Gemerkt& g) {
        if (!g.gueltig || std::memcmp(g.wert, &wert, sizeof g.wert) != 0) {
            char z[ZahlzeichenPlatz];
            const int n = FestZeichen(wert, 2, z);
            if (n < 0 || n > Gemerkt::Platz - 9)
                return betragIn(p, wert, 9);
            const int fuell = std::max(9 - n, 0);
            std::memset(g.text, ' ', std::size_t(fuell));
            std::memcpy(g.text + fuell, z, std::size_t(n));
            g.laenge = fuell + n;
            std::memcpy(g.wert, &wert, sizeof g.wert);
            g.gueltig = true;
        }
        std::memcpy(p, g.text, Gemerkt::Platz);
        return p + g.laenge;
    }

    QByteArrayView text(const Mitarbeiter& m, int nr) const {
        const char* p = texte_.constData() + m.texte;
        for (int i = 0; i < nr; ++i)
            p += 1 + std::uint8_t(*p);
        return QByteArrayView(p + 1, std::uint8_t(*p));
    }

    void kopf(const Mitarbeiter& m, bool erster) {
        if (!erster)
            an("\f", 1);
        if (semi_)
            ende();
        an(anfang_);
        an("Personal Nr: ", 13);
        ganzzahl(m.PersNr, 0);
        ende();
        an("Name: ", 6);
        anText(text(m, FamName));
        an(" ", 1);
        anText(text(m, Vorname));
        an(", ", 2);
        anText(text(m, Ort));
        ende();
        const QByteArrayView traeger = text(m, SVtraeger);
        if (traeger != letzterTraeger_ || traegerZeile_.isEmpty()) {
            letzterTraeger_ = QByteArray(traeger.data(), traeger.size());
            traegerZeile_ = bytes1252(QStringLiteral("Sozialversicherungsträger: ")
                                      + VersTraegerText(aus1252(traeger.data(), int(traeger.size()))))
                            + "\r\n";
        }
        an(traegerZeile_);
        an("Versicherungs-Nr: ", 18);
        anText(text(m, SVNr));
        an(" BeitragsGruppe: ", 17);
        anText(text(m, Beitragsgruppe));
        ende();
        an("Ein-/Austrittsdatum: ", 21);
        anText(text(m, EintrittsDatum));
        ende();
    }

    void tabelle(std::size_t nr, const std::vector<L>& saetze, const std::vector<QByteArrayView>& bemerkungen) {
        const Tabelle& t = tabellen()[nr];
        std::vector<Gemerkt>& merk = merk_[nr];
        an(kopfbloecke_[nr]);

        // the sums in the order of the file's records, each stored as a 6-byte value (adding 0
        // leaves a stored sum as it is)
        long double summen[L::AnzahlFelder] = {};
        const std::size_t spalten = t.spalten.size();
        const qsizetype zeilenplatz = 8 + qsizetype(spalten) * (Wertplatz + 1) + 4 + 256 + 2;
        long double abgeleitet = 0;  // a column's value computed from several amounts
        for (std::size_t z = 0; z < saetze.size(); ++z) {
            const L& s = saetze[z];
            char* p = aus_->platzHoechstens(zeilenplatz);
            p = ganzzahlIn(p, s.Monat, 2);
            *p++ = s.Abrechng > 0 ? '*' : ' ';
            if (semi_)
                *p++ = ';';
            for (std::size_t i = 0; i < spalten; ++i) {
                if (i > 0 && semi_)
                    *p++ = ';';
                const Spalte& sp = t.spalten[i];
                switch (sp.art) {
                case Art::Betrag: {
                    abgeleitet = sp.feld >= 0 ? 0 : sp.wert(s);
                    const long double& w = sp.feld >= 0 ? s.w[sp.feld] : abgeleitet;
                    p = betragGemerkt(p, w, merk[i]);
                    if (w != 0)
                        Aufsummieren(summen[i], w);
                    break;
                }
                case Art::CentBetrag: {
                    abgeleitet = sp.feld >= 0 ? 0 : sp.wert(s);
                    const long double& w = sp.feld >= 0 ? s.w[sp.feld] : abgeleitet;
                    p = betragGemerkt(p, w, merk[i]);
                    if (w != 0)
                        Aufsummieren(summen[i], AufCentGerundet(w));
                    break;
                }
                case Art::Standort:
                    p = ganzzahlIn(p, s.gehoertZuStandort, 9);
                    break;
                case Art::DbDzGrundlage:
                    if (s.ueberSechzig) {
                        std::memcpy(p, "        0", 9);
                        p += 9;
                    } else {
                        const long double w = sp.wert(s);
                        p = betragGemerkt(p, w, merk[i]);
                        if (w != 0)
                            Aufsummieren(summen[i], w);
                    }
                    break;
                }
            }
            if (t.bemerkungen) {
                if (semi_) {
                    *p++ = ';';
                } else {
                    *p++ = ' ';
                    *p++ = ' ';
                }
                p = textIn(p, bemerkungen[z]);
            }
            *p++ = '\r';
            *p++ = '\n';
            aus_->bis(p);
        }

        an(strich_);
        char* p = aus_->platzHoechstens(zeilenplatz);
        if (semi_)
            *p++ = ';';
        for (std::size_t i = 0; i < spalten; ++i) {
            if (i > 0 && semi_)
                *p++ = ';';
            if (t.spalten[i].art == Art::Standort) {
                std::memset(p, ' ', 9);
                p += 9;
            } else {
                p = betragIn(p, summen[i], i == 0 ? 12 : 9);
            }
        }
        *p++ = '\r';
        *p++ = '\n';
        aus_->bis(p);
        an(doppelstrich_);
    }

    BerichtText* aus_ = nullptr;
    bool semi_;
    const QByteArray& texte_;
    std::vector<Koepfe> koepfe_;
    std::vector<QByteArray> kopfbloecke_;
    std::vector<std::vector<Gemerkt>> merk_;
    QByteArray anfang_, fuss_, strich_, doppelstrich_;
    QByteArray letzterTraeger_, traegerZeile_;
    const Bytetabelle tabelle_;
};

} // namespace

void BerichtLohnkonten(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                       std::int32_t bisMonat, std::int32_t jahr, std::int32_t persNr, std::int32_t modus,
                       const Berichtsoptionen& optionen) {
    // the work file stays empty unless the whole report is written
    BerichtText::leeren();
    const QString abrDatei = kennung + QLatin1Char('.') + endung;
    const QString perDatei = Dienstgeberkennung + QStringLiteral(".PER");
    if (!Listen::dateienZugreifbar(abrDatei, perDatei)) return;
    const bool summenblatt = modus == 1;

    Satzdurchgang abr(abrDatei, Abrechnungsdatensatz::Groesse);

    // the employees in file order; employees of the same number share one chain of records
    std::vector<Mitarbeiter> mitarbeiter;
    QByteArray texte;
    QHash<std::int32_t, std::int32_t> kettenNr;
    {
        Satzdurchgang per(perDatei, P::Groesse);
        mitarbeiter.reserve(std::size_t(per.anzahl()));
        kettenNr.reserve(persNr != 0 ? 1 : qsizetype(per.anzahl()));
        per.durchlaufen([&](const char* satz, std::int64_t) {
            Mitarbeiter m;
            std::memcpy(&m.PersNr, satz + P::OffPersNr, 4);
            if (persNr != 0 && m.PersNr != persNr)
                return;
            m.texte = std::uint32_t(texte.size());
            if (!summenblatt)
                for (const int off : KopfTexte) {
                    const int laenge = std::min<int>(static_cast<unsigned char>(satz[off]), P::TextKapazitaet);
                    texte.append(char(laenge));
                    texte.append(satz + off + 1, laenge);
                }
            const auto it = kettenNr.constFind(m.PersNr);
            if (it != kettenNr.cend()) {
                m.kette = *it;
            } else {
                m.kette = std::int32_t(kettenNr.size());
                kettenNr.insert(m.PersNr, m.kette);
            }
            mitarbeiter.push_back(m);
        });
    }

    // one pass over the payroll file, its ranges read at once: each employee's records of the
    // period in file order, partial payrolls included
    const int teile = Satzdurchgang::teileHoechstens();
    std::vector<std::unique_ptr<Saetze>> bereiche;
    for (int t = 0; t < teile; ++t)
        bereiche.push_back(std::make_unique<Saetze>(abr.anzahl(), std::int32_t(kettenNr.size())));
    const auto imZeitraum = [&](const char* satz) {
        const std::int32_t monat = L::MonatAus(satz);
        return L::JahrAus(satz) == jahr && monat >= vonMonat && monat <= bisMonat;
    };
    abr.durchlaufenInTeilen(
        teile,
        [&](int t, const char* satz, std::int64_t) {
            if (!imZeitraum(satz))
                return;
            const auto it = kettenNr.constFind(L::PersNrAus(satz));
            if (it != kettenNr.cend())
                bereiche[std::size_t(t)]->anhaengen(*it, satz);
        },
        imZeitraum);
    // an employee's records of all ranges, in file order
    const auto lesen = [&](std::int32_t kette, std::vector<L>& puffer, std::vector<QByteArrayView>& bemerkungen) {
        puffer.clear();
        bemerkungen.clear();
        for (const auto& b : bereiche)
            b->anfuegen(kette, puffer, bemerkungen);
    };

    BerichtText b;
    std::vector<L> puffer;
    std::vector<QByteArrayView> bemerkungen;
    if (summenblatt) {
        Betriebssummen summen;
        for (const Mitarbeiter& m : mitarbeiter) {
            lesen(m.kette, puffer, bemerkungen);
            for (L& s : puffer) {
                s.PersNr = m.PersNr;
                s.Jahr = jahr;
                summen.addieren(s);
            }
        }
        summen.schreiben(b, vonMonat, bisMonat, jahr, optionen.DBedit, optionen.DZedit, optionen.ExportFuerExcel);
    } else {
        // blocks of accounts formatted side by side, each helper with its own account state
        struct Helfer {
            Konto konto;
            std::vector<L> puffer;
            std::vector<QByteArrayView> bemerkungen;
        };
        std::vector<std::unique_ptr<Helfer>> helfer;
        for (int i = 0; i < BerichtText::eintragsplaetze(); ++i)
            helfer.push_back(std::unique_ptr<Helfer>(
                new Helfer{Konto(optionen.ExportFuerExcel, texte, vonMonat, bisMonat, jahr), {}, {}}));
        b.eintraege(mitarbeiter.size(), [&](std::size_t i, int nr, BerichtText& teil) {
            Helfer& h = *helfer[std::size_t(nr)];
            lesen(mitarbeiter[i].kette, h.puffer, h.bemerkungen);
            h.konto.schreiben(teil, mitarbeiter[i], h.puffer, h.bemerkungen, i == 0);
        });
    }
    b.schreiben();
}
