#include "reports/Lohnkonto.h"

#include "editions/Ausgabeparameter.h"
#include "output/Bericht.h"
#include "platform/Dialoge.h"
#include "reports/Betriebssummenblatt.h"
#include "reports/Listenhilfen.h"
#include "reports/Lohnkontosatz.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <QHash>
#include <algorithm>
#include <cstdio>
#include <cstring>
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
    long double (*wert)(const L&) = nullptr;
};

template <L::Feld F>
long double feld(const L& s) { return s[F]; }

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
         {{B, feld<L::Brutto>},
          {B, feld<L::Sonderzahlung>},
          {B, feld<L::SZSVfrei>},
          {B, feld<L::SonstSZ>},
          {B, feld<L::BruttoGesamt>},
          {B, feld<L::SachbezuegeAbre>},
          {B, feld<L::SVFreibetrag>},
          {B, svLaufend},
          {B, feld<L::SV_DN_Gesamt>},
          {B, svSonderzahlung},
          {B, feld<L::SV_DN_SZ_Gesamt>},
          {B, feld<L::SonstSZSV>},
          {B, feld<L::SV_AbzGes>},
          {B, feld<L::ServiceEntgelt_eCard>},
          {B, feld<L::Freibetr>},
          {B, feld<L::GrundlageLST>},
          {B, feld<L::LohnsteuerBetrag>},
          {B, feld<L::LstFreibetragSZ>},
          {B, feld<L::GrundlLstSZ>},
          {B, feld<L::LstSZ>},
          {B, feld<L::SonstSZLST>},
          {B, feld<L::LstGesamt>},
          {B, netto}},
         false,
         [](const Ausgabeparameter&) { return true; }},
        {"Monat;MV Grundlage;MV Beitrag;freiw Beiträge §16;Pendlerpauschale §16;Betriebsstätte;Grundlage DB DZ;"
         "Auslandstätigkeit §3;Diäten Km-Geld §26;Zukunftssich. §3;ausl.Pensionskassen §26 Z7;Bemerkungen",
         "Monat     MV       MV fw Beitr   Pausch Betriebs   Grundl Auslands   Diäten Zukunfts  a.PensK  Bemerkungen",
         "      Grundl    Beitr      §16      §16   stätte    DB DZ Tätig §3   km §26 sich. §3   §26 Z7",
         {{B, mvGrundlage},
          {Art::CentBetrag, feld<L::BMVGbetrag>},
          {B, feld<L::Krankensch>},
          {B, feld<L::NormArbeitszeit>},
          {Art::Standort},
          {Art::DbDzGrundlage, dbDz},
          {B, feld<L::AuslandsTaet>},
          {B, feld<L::Spesenersatz>},
          {B, feld<L::Zukunftssicherung>},
          {B, feld<L::AuslPensDG>}},
         true,
         [](const Ausgabeparameter&) { return true; }},
        {"Monat;+Spesenersatz;-Vorschuss;-Exekution;-einbeh. freiw. Beiträge § 16;=Auszahlungsbetrag",
         "Monat Spesen    - Vor    - Exe - fw.Btr   Auszlg   ",
         "      ersatz   schuss   kution     § 16   betrag   ",
         {{B, feld<L::Spesenersatz>},
          {B, feld<L::Vorschuss>},
          {B, feld<L::Exekution>},
          {B, feld<L::Krankensch>},
          {B, feld<L::Auszahlungsbetrag>}},
         false,
         [](const Ausgabeparameter& p) { return p.LohnkontoAuszahlungstabelle; }},
    };
    return t;
}

// the records of the period are kept as their raw bytes (a third of a decoded record) in one
// array in file order, each employee's chained by index; an account decodes its own records
// into a small reused buffer just before they are written
struct Rohsatz {
    std::int32_t naechster = -1;  // next record of the same employee
    std::uint32_t bemerkungAnfang = 0;
    std::uint8_t bemerkungLaenge = 0;
    char satz[L::RohGroesse];
};

struct Saetze {
    std::vector<Rohsatz> roh;
    QByteArray bemerkungen;  // the remarks of all records, end to end
    struct Kette {
        std::int32_t erster = -1, letzter = -1;
    };
    std::vector<Kette> ketten;  // one per distinct personnel number

    void anhaengen(std::int32_t kette, const char* satz) {
        Rohsatz& r = roh.emplace_back();
        const QByteArrayView bem = L::BemerkungenAus(satz);
        r.bemerkungAnfang = std::uint32_t(bemerkungen.size());
        r.bemerkungLaenge = std::uint8_t(bem.size());
        bemerkungen.append(bem);
        L::rohKopieren(satz, r.satz);
        const std::int32_t nr = std::int32_t(roh.size() - 1);
        Kette& k = ketten[std::size_t(kette)];
        if (k.letzter < 0)
            k.erster = nr;
        else
            roh[std::size_t(k.letzter)].naechster = nr;
        k.letzter = nr;
    }

    // the chain's records decoded into puffer, in file order
    void lesen(std::int32_t kette, std::vector<L>& puffer, bool mitBemerkungen) const {
        puffer.clear();
        for (std::int32_t i = ketten[std::size_t(kette)].erster; i >= 0; i = roh[std::size_t(i)].naechster) {
            const Rohsatz& r = roh[std::size_t(i)];
            L& s = puffer.emplace_back();
            L::ausRoh(r.satz, s);
            if (mitBemerkungen)
                s.Bemerkungen = aus1252(bemerkungen.constData() + r.bemerkungAnfang, r.bemerkungLaenge);
        }
    }
};

struct Mitarbeiter {
    std::int32_t PersNr = 0;
    std::int32_t kette = 0;
    QString SVNr, Vorname, FamName, Ort, EintrittsDatum, Beitragsgruppe, SVtraeger;
};

QString kurztext(const char* satz, int off, int cap) {
    const int laenge = std::min<int>(static_cast<unsigned char>(satz[off]), cap);
    return aus1252(satz + off + 1, laenge);
}

// a whole number right-aligned in breite, as QString::number(n).rightJustified(breite)
void ganzzahl(BerichtText& b, std::int64_t n, int breite) {
    char z[24];
    const int laenge = std::snprintf(z, sizeof z, "%lld", static_cast<long long>(n));
    b.zeichen(' ', breite - laenge);
    b.roh(QByteArray::fromRawData(z, laenge));
}

class Konto {
public:
    Konto(BerichtText& b, bool semikolon) : b_(b), semi_(semikolon) {
        for (const Tabelle& t : tabellen()) {
            koepfe_.push_back({QString::fromUtf8(t.kopfSemikolon), QString::fromUtf8(t.kopf1),
                               QString::fromUtf8(t.kopf2)});
        }
    }

    void schreiben(const Mitarbeiter& m, const std::vector<L>& saetze, std::int32_t von, std::int32_t bis,
                   std::int32_t jahr) {
        kopf(m, von, bis, jahr);
        const Ausgabeparameter& p = Parameter();
        for (std::size_t i = 0; i < tabellen().size(); ++i)
            if (tabellen()[i].geschrieben(p))
                tabelle(tabellen()[i], koepfe_[i], saetze);
        b_.zeile(QStringLiteral("*) Teilabrechnung"));
        b_.zeile(QStringLiteral("Zahltag soweit nicht anders vermerkt: laut gesetzlicher Fälligkeit (Angestellte: "
                                "der Letzte des lfd Monats, Arbeiter: kollektivvertragliche Fälligkeit)"));
        b_.zeile(QStringLiteral("Betriebsstätten lt Bericht \"STANDORT-DATEN\""));
    }

private:
    struct Koepfe {
        QString semikolon, zeile1, zeile2;
    };

    void kopf(const Mitarbeiter& m, std::int32_t von, std::int32_t bis, std::int32_t jahr) {
        if (!erster_)
            b_.text(QStringLiteral("\f"));
        if (semi_)
            b_.zeile();
        if (erster_) {
            dienstgeber_ = LohnkontoDienstgeber();
            dienstgeberOrt_ = LohnkontoDienstgeberOrt();
            zeitraum_ = LohnkontoZeitraum(von, bis, jahr);
        }
        erster_ = false;
        b_.zeile(QStringLiteral("LOHN / GEHALTS-KONTO"));
        b_.zeile(dienstgeber_);
        b_.zeile(dienstgeberOrt_);
        b_.zeile();
        b_.zeile(zeitraum_);
        b_.text(QStringLiteral("Personal Nr: "));
        ganzzahl(b_, m.PersNr, 0);
        b_.zeilenende();
        b_.zeile(QStringLiteral("Name: ") + m.FamName + QLatin1Char(' ') + m.Vorname + QStringLiteral(", ") + m.Ort);
        b_.zeile(QStringLiteral("Sozialversicherungsträger: ") + VersTraegerText(m.SVtraeger));
        b_.zeile(QStringLiteral("Versicherungs-Nr: ") + m.SVNr + QStringLiteral(" BeitragsGruppe: ") + m.Beitragsgruppe);
        b_.zeile(QStringLiteral("Ein-/Austrittsdatum: ") + m.EintrittsDatum);
    }

    void strich(char c) {
        b_.zeichen(c, LohnkontoStrich().size());
        b_.zeilenende();
    }

    void trenner() {
        if (semi_)
            b_.zeichen(';');
    }

    void tabelle(const Tabelle& t, const Koepfe& k, const std::vector<L>& saetze) {
        strich('_');
        if (semi_) {
            b_.zeile(k.semikolon);
        } else {
            b_.zeile(k.zeile1);
            b_.zeile(k.zeile2);
        }
        strich('_');

        // the sums in the order of the file's records, each stored as a 6-byte value
        long double summen[32] = {};
        const std::size_t spalten = t.spalten.size();
        for (const L& s : saetze) {
            ganzzahl(b_, s.Monat, 2);
            b_.zeichen(s.Abrechng > 0 ? '*' : ' ');
            trenner();
            for (std::size_t i = 0; i < spalten; ++i) {
                if (i > 0)
                    trenner();
                const Spalte& sp = t.spalten[i];
                switch (sp.art) {
                case Art::Betrag: {
                    const long double w = sp.wert(s);
                    b_.betrag(w, 9);
                    Aufsummieren(summen[i], w);
                    break;
                }
                case Art::CentBetrag: {
                    const long double w = sp.wert(s);
                    b_.betrag(w, 9);
                    Aufsummieren(summen[i], AufCentGerundet(w));
                    break;
                }
                case Art::Standort:
                    ganzzahl(b_, s.gehoertZuStandort, 9);
                    break;
                case Art::DbDzGrundlage:
                    if (s.ueberSechzig) {
                        b_.zeichen(' ', 8);
                        b_.zeichen('0');
                    } else {
                        const long double w = sp.wert(s);
                        b_.betrag(w, 9);
                        Aufsummieren(summen[i], w);
                    }
                    break;
                }
            }
            if (t.bemerkungen) {
                if (semi_)
                    b_.zeichen(';');
                else
                    b_.zeichen(' ', 2);
                b_.text(s.Bemerkungen);
            }
            b_.zeilenende();
        }

        strich('_');
        trenner();
        for (std::size_t i = 0; i < spalten; ++i) {
            if (i > 0)
                trenner();
            if (t.spalten[i].art == Art::Standort)
                b_.zeichen(' ', 9);
            else
                b_.betrag(summen[i], i == 0 ? 12 : 9);
        }
        b_.zeilenende();
        strich('=');
    }

    BerichtText& b_;
    bool semi_;
    bool erster_ = true;
    std::vector<Koepfe> koepfe_;
    QString dienstgeber_, dienstgeberOrt_, zeitraum_;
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

    // the employees in file order; employees of the same number share one chain of records
    std::vector<Mitarbeiter> mitarbeiter;
    Saetze saetze;
    QHash<std::int32_t, std::int32_t> kettenNr;
    {
        Satzdurchgang per(perDatei, P::Groesse);
        mitarbeiter.reserve(std::size_t(per.anzahl()));
        per.durchlaufen([&](const char* satz, std::int64_t) {
            Mitarbeiter m;
            std::memcpy(&m.PersNr, satz + P::OffPersNr, 4);
            if (persNr != 0 && m.PersNr != persNr)
                return;
            if (!summenblatt) {
                m.SVNr = kurztext(satz, P::OffSVNr, P::TextKapazitaet);
                m.Vorname = kurztext(satz, P::OffVorname, P::TextKapazitaet);
                m.FamName = kurztext(satz, P::OffFamName, P::TextKapazitaet);
                m.Ort = kurztext(satz, P::OffOrt, P::TextKapazitaet);
                m.EintrittsDatum = kurztext(satz, P::OffEintrittsDatum, P::TextKapazitaet);
                m.Beitragsgruppe = kurztext(satz, P::OffBeitragsgruppe, P::TextKapazitaet);
                m.SVtraeger = kurztext(satz, P::OffSVtraeger, P::TextKapazitaet);
            }
            const auto it = kettenNr.constFind(m.PersNr);
            if (it != kettenNr.cend()) {
                m.kette = *it;
            } else {
                m.kette = std::int32_t(saetze.ketten.size());
                kettenNr.insert(m.PersNr, m.kette);
                saetze.ketten.emplace_back();
            }
            mitarbeiter.push_back(std::move(m));
        });
    }

    // one pass over the payroll file: each employee's records of the period in file order,
    // partial payrolls included; room for a main payroll a month and employee from the start
    {
        Satzdurchgang abr(abrDatei, Abrechnungsdatensatz::Groesse);
        const std::int64_t monate = std::max(bisMonat - vonMonat + 1, 1);
        saetze.roh.reserve(std::size_t(std::min<std::int64_t>(abr.anzahl(), monate * std::int64_t(saetze.ketten.size()))));
        abr.durchlaufen([&](const char* satz, std::int64_t) {
            if (L::JahrAus(satz) != jahr)
                return;
            const std::int32_t monat = L::MonatAus(satz);
            if (monat < vonMonat || monat > bisMonat)
                return;
            const auto it = kettenNr.constFind(L::PersNrAus(satz));
            if (it != kettenNr.cend())
                saetze.anhaengen(*it, satz);
        });
    }

    BerichtText b;
    std::vector<L> puffer;
    if (summenblatt) {
        Betriebssummen summen;
        for (const Mitarbeiter& m : mitarbeiter) {
            saetze.lesen(m.kette, puffer, false);
            for (const L& s : puffer)
                summen.addieren(s);
        }
        summen.schreiben(b, vonMonat, bisMonat, jahr, optionen.DBedit, optionen.DZedit, optionen.ExportFuerExcel);
    } else {
        Konto konto(b, optionen.ExportFuerExcel);
        for (const Mitarbeiter& m : mitarbeiter) {
            saetze.lesen(m.kette, puffer, true);
            konto.schreiben(m, puffer, vonMonat, bisMonat, jahr);
        }
    }
    b.schreiben();
}
