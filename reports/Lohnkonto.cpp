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

struct Mitarbeiter {
    std::int32_t PersNr = 0;
    QString SVNr, Vorname, FamName, Ort, EintrittsDatum, Beitragsgruppe, SVtraeger;
};

QString kurztext(const char* satz, int off, int cap) {
    const int laenge = std::min<int>(static_cast<unsigned char>(satz[off]), cap);
    return aus1252(satz + off + 1, laenge);
}

class Konto {
public:
    Konto(BerichtText& b, bool semikolon) : b_(b), semi_(semikolon) {}

    void schreiben(const Mitarbeiter& m, const std::vector<L>& saetze, std::int32_t von, std::int32_t bis,
                   std::int32_t jahr) {
        kopf(m, von, bis, jahr);
        const Ausgabeparameter& p = Parameter();
        for (const Tabelle& t : tabellen())
            if (t.geschrieben(p))
                tabelle(t, saetze);
        b_.zeile(QStringLiteral("*) Teilabrechnung"));
        b_.zeile(QStringLiteral("Zahltag soweit nicht anders vermerkt: laut gesetzlicher Fälligkeit (Angestellte: "
                                "der Letzte des lfd Monats, Arbeiter: kollektivvertragliche Fälligkeit)"));
        b_.zeile(QStringLiteral("Betriebsstätten lt Bericht \"STANDORT-DATEN\""));
    }

private:
    void kopf(const Mitarbeiter& m, std::int32_t von, std::int32_t bis, std::int32_t jahr) {
        if (!erster_)
            b_.text(QStringLiteral("\f"));
        if (semi_)
            b_.zeile();
        erster_ = false;
        b_.zeile(QStringLiteral("LOHN / GEHALTS-KONTO"));
        b_.zeile(LohnkontoDienstgeber());
        b_.zeile(LohnkontoDienstgeberOrt());
        b_.zeile();
        b_.zeile(LohnkontoZeitraum(von, bis, jahr));
        b_.zeile(QStringLiteral("Personal Nr: ") + QString::number(m.PersNr));
        b_.zeile(QStringLiteral("Name: ") + m.FamName + QLatin1Char(' ') + m.Vorname + QStringLiteral(", ") + m.Ort);
        b_.zeile(QStringLiteral("Sozialversicherungsträger: ") + VersTraegerText(m.SVtraeger));
        b_.zeile(QStringLiteral("Versicherungs-Nr: ") + m.SVNr + QStringLiteral(" BeitragsGruppe: ") + m.Beitragsgruppe);
        b_.zeile(QStringLiteral("Ein-/Austrittsdatum: ") + m.EintrittsDatum);
    }

    void tabelle(const Tabelle& t, const std::vector<L>& saetze) {
        const QString semi = semi_ ? QStringLiteral(";") : QString();
        b_.zeile(LohnkontoStrich());
        if (semi_) {
            b_.zeile(QString::fromUtf8(t.kopfSemikolon));
        } else {
            b_.zeile(QString::fromUtf8(t.kopf1));
            b_.zeile(QString::fromUtf8(t.kopf2));
        }
        b_.zeile(LohnkontoStrich());

        std::vector<long double> summen(t.spalten.size(), 0.0L);
        for (const L& s : saetze) {
            QString z;
            z.reserve(240 + s.Bemerkungen.size());
            z += QString::number(s.Monat).rightJustified(2);
            z += s.Abrechng > 0 ? QLatin1Char('*') : QLatin1Char(' ');
            z += semi;
            for (std::size_t i = 0; i < t.spalten.size(); ++i) {
                if (i > 0)
                    z += semi;
                const Spalte& sp = t.spalten[i];
                switch (sp.art) {
                case Art::Betrag: {
                    const long double w = sp.wert(s);
                    z += LohnkontoBetrag(w, 9);
                    Aufsummieren(summen[i], w);
                    break;
                }
                case Art::CentBetrag: {
                    const long double w = sp.wert(s);
                    z += LohnkontoBetrag(w, 9);
                    Aufsummieren(summen[i], AufCentGerundet(w));
                    break;
                }
                case Art::Standort:
                    z += QString::number(s.gehoertZuStandort).rightJustified(9);
                    break;
                case Art::DbDzGrundlage:
                    if (s.ueberSechzig) {
                        z += QStringLiteral("        0");
                    } else {
                        const long double w = sp.wert(s);
                        z += LohnkontoBetrag(w, 9);
                        Aufsummieren(summen[i], w);
                    }
                    break;
                }
            }
            if (t.bemerkungen)
                z += (semi_ ? QStringLiteral(";") : QStringLiteral("  ")) + s.Bemerkungen;
            b_.zeile(z);
        }

        b_.zeile(LohnkontoStrich());
        QString z = semi;
        z.reserve(240);
        for (std::size_t i = 0; i < t.spalten.size(); ++i) {
            if (i > 0)
                z += semi;
            if (t.spalten[i].art == Art::Standort)
                z += QString(9, QLatin1Char(' '));
            else
                z += LohnkontoBetrag(summen[i], i == 0 ? 12 : 9);
        }
        b_.zeile(z);
        b_.zeile(LohnkontoDoppelstrich());
    }

    BerichtText& b_;
    bool semi_;
    bool erster_ = true;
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

    // the employees in file order
    std::vector<Mitarbeiter> mitarbeiter;
    QHash<std::int32_t, std::vector<L>> saetze;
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
            mitarbeiter.push_back(m);
            saetze.insert(m.PersNr, {});
        });
    }

    // one pass over the payroll file: each employee's records of the period in file order,
    // partial payrolls included
    {
        Satzdurchgang abr(abrDatei, Abrechnungsdatensatz::Groesse);
        abr.durchlaufen([&](const char* satz, std::int64_t) {
            if (L::JahrAus(satz) != jahr)
                return;
            const std::int32_t monat = L::MonatAus(satz);
            if (monat < vonMonat || monat > bisMonat)
                return;
            const auto it = saetze.find(L::PersNrAus(satz));
            if (it != saetze.end())
                it.value().push_back(L::lesen(satz));
        });
    }

    BerichtText b;
    if (summenblatt) {
        Betriebssummen summen;
        for (const Mitarbeiter& m : mitarbeiter)
            for (const L& s : *saetze.constFind(m.PersNr))
                summen.addieren(s);
        summen.schreiben(b, vonMonat, bisMonat, jahr, optionen.DBedit, optionen.DZedit, optionen.ExportFuerExcel);
    } else {
        Konto konto(b, optionen.ExportFuerExcel);
        for (const Mitarbeiter& m : mitarbeiter)
            konto.schreiben(m, *saetze.constFind(m.PersNr), vonMonat, bisMonat, jahr);
    }
    b.schreiben();
}
