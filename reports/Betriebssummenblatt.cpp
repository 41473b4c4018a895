#include "reports/Betriebssummenblatt.h"

#include "editions/Ausgabeparameter.h"
#include "output/Bericht.h"
#include "reports/Listenhilfen.h"
#include "store/Gleitzahl6.h"
#include "store/Zahlen.h"

#include <cmath>

namespace {

using L = Lohnkontosatz;
using B = Betriebssummen;

// the value of each summed quantity of one record
long double wert(B::Groesse g, const L& s, const Ausgabeparameter& p) {
    switch (g) {
    case B::Brutto: return s[L::Brutto];
    case B::Sonderzahlung: return s[L::Sonderzahlung];
    case B::SZSVfrei: return s[L::SZSVfrei];
    case B::SonstSZ: return s[L::SonstSZ];
    case B::BruttoGesamt: return s[L::BruttoGesamt];
    case B::Sachbezuege: return s[L::SachbezuegeAbre];
    case B::SVFreibetrag: return s[L::SVFreibetrag];
    case B::SVGrundlageLfd: return SVGrundlageLaufend(s);
    case B::SVLfd: return s[L::SV_DN_Gesamt];
    case B::SVGrundlageSZ: return SVGrundlageSonderzahlung(s);
    case B::SVSZ: return s[L::SV_DN_SZ_Gesamt];
    case B::SonstSZSV: return s[L::SonstSZSV];
    case B::ECard: return s[L::ServiceEntgelt_eCard];
    case B::SVGesamt: return s[L::SV_AbzGes];
    case B::Freibetr: return s[L::Freibetr];
    case B::GrundlageLST: return s[L::GrundlageLST];
    case B::Lohnsteuer: return s[L::LohnsteuerBetrag];
    case B::LstFreibetragSZ: return s[L::LstFreibetragSZ];
    case B::GrundlLstSZ: return s[L::GrundlLstSZ];
    case B::LstSZ: return s[L::LstSZ];
    case B::SonstSZLST: return s[L::SonstSZLST];
    case B::LstGesamt: return s[L::LstGesamt];
    case B::Netto: return LohnkontoNetto(s, p);
    case B::MVBeitrag: return s[L::BMVGbetrag];
    case B::Krankensch: return s[L::Krankensch];
    case B::Pendler: return s[L::NormArbeitszeit];
    case B::AuslandsTaet: return s[L::AuslandsTaet];
    case B::Spesenersatz: return s[L::Spesenersatz];
    case B::Zukunftssicherung: return s[L::Zukunftssicherung];
    case B::AuslPensDG: return s[L::AuslPensDG];
    case B::Vorschuss: return s[L::Vorschuss];
    case B::Exekution: return s[L::Exekution];
    case B::DbDzFrei: return s[L::DbDzKommStFreierBetrag];
    case B::FreieMonate: return s[L::BruttoGesamt] + s[L::SachbezuegeAbre] - s[L::SonstSZ];
    case B::AnzahlGroessen: break;
    }
    return 0;
}

enum class Art { Summe, MVGrundlage, DbDzGrundlage, DB, DZ };

struct Posten {
    const char* bezeichnung;  // 28 characters
    Art art;
    B::Groesse groesse = B::AnzahlGroessen;
};

const Posten Posten_[] = {
    {"Laufende Bezüge brutto      ", Art::Summe, B::Brutto},
    {"Sonderzahlung               ", Art::Summe, B::Sonderzahlung},
    {"Sonderzahlung SV-frei       ", Art::Summe, B::SZSVfrei},
    {"Sonstige Sonderzahlungen    ", Art::Summe, B::SonstSZ},
    {"Bruttobezüge gesamt         ", Art::Summe, B::BruttoGesamt},
    {"Sachbezüge                  ", Art::Summe, B::Sachbezuege},
    {"Sozialversicherungsfrei     ", Art::Summe, B::SVFreibetrag},
    {"Sozialversicherungsgrundlage", Art::Summe, B::SVGrundlageLfd},
    {"SV-Beiträge lfd. Bezüge     ", Art::Summe, B::SVLfd},
    {"SV-Grundlage Sonderzahlung  ", Art::Summe, B::SVGrundlageSZ},
    {"SV-Beiträge Sonderzahlung   ", Art::Summe, B::SVSZ},
    {"SV-Beiträge sonst. Sonderzlg", Art::Summe, B::SonstSZSV},
    {"Service-Entgelt eCard       ", Art::Summe, B::ECard},
    {"SV-Beiträge DN gesamt       ", Art::Summe, B::SVGesamt},
    {"Lohnsteuerfreibeträge       ", Art::Summe, B::Freibetr},
    {"Lohnsteuergrundlage         ", Art::Summe, B::GrundlageLST},
    {"Lohnsteuer                  ", Art::Summe, B::Lohnsteuer},
    {"Lohnsteuer Freibetrag SZ    ", Art::Summe, B::LstFreibetragSZ},
    {"Lohnsteuergrundlage SZ      ", Art::Summe, B::GrundlLstSZ},
    {"Lohnsteuer Sonderzahlung    ", Art::Summe, B::LstSZ},
    {"Lohnsteuer / Absetzbetrag   ", Art::Summe, B::SonstSZLST},
    {"Lohnsteuer gesamt           ", Art::Summe, B::LstGesamt},
    {"Netto Auszahlungsbetrag     ", Art::Summe, B::Netto},
    {"Grundl. Mitarbeitervorsorge ", Art::MVGrundlage},
    {"Mitarbeitervorsorgebeitrag  ", Art::Summe, B::MVBeitrag},
    {"Freiwillige Beiträge § 16   ", Art::Summe, B::Krankensch},
    {"Pendlerpauschale § 16       ", Art::Summe, B::Pendler},
    {"Grundlage DB DZ             ", Art::DbDzGrundlage},
    {"Dienstgeberbeitrag          ", Art::DB},
    {"Dienstgeberzuschlag         ", Art::DZ},
    {"Auslandstätigkeit § 3       ", Art::Summe, B::AuslandsTaet},
    {"Diäten, KM-Geld § 26        ", Art::Summe, B::Spesenersatz},
    {"Zukunftssicherung § 3       ", Art::Summe, B::Zukunftssicherung},
    {"Beitr.ausl.PensK (§ 26 Z 7) ", Art::Summe, B::AuslPensDG},
    {"Vorschuss                   ", Art::Summe, B::Vorschuss},
    {"Exekution                   ", Art::Summe, B::Exekution},
};

} // namespace

void Betriebssummen::addieren(const Lohnkontosatz& s) {
    const Ausgabeparameter& p = Parameter();
    const bool monatGueltig = s.Monat >= 1 && s.Monat <= 12;
    for (int g = 0; g < AnzahlGroessen; ++g) {
        const Groesse gr = Groesse(g);
        // only the months free of DB and DZ enter their base
        if (gr == FreieMonate && !s.ueberSechzig)
            continue;
        const long double w = wert(gr, s, p);
        // adding 0 leaves a stored sum as it is
        if (w == 0)
            continue;
        if (monatGueltig)
            Listen::addieren(summen_[g][std::size_t(s.Monat)], w);
        Listen::addieren(summen_[g][0], w);
    }
}

long double Betriebssummen::Abgabengrundlage(long double monatsgrundlage) {
    long double g = Gleitzahl6Runden(monatsgrundlage);
    // the allowance is decided on the cent amount, so a base of exactly 1460.00 gets it
    // whatever the binary rest of its sums
    if (std::nearbyint(g * 100.0L) <= 146000.0L)
        g = Gleitzahl6Runden(g - 1095.0L);
    if (g < 0)
        g = 0;
    return g;
}

void Betriebssummen::schreiben(BerichtText& b, std::int32_t vonMonat, std::int32_t bisMonat, std::int32_t jahr,
                               const QString& dbSatz, const QString& dzSatz, bool semikolon) const {
    b.zeile(QStringLiteral("BETRIEBSSUMMENBLATT"));
    b.zeile(LohnkontoDienstgeber());
    b.zeile(LohnkontoDienstgeberOrt());
    b.zeile(LohnkontoZeitraum(vonMonat, bisMonat, jahr));
    b.zeile(LohnkontoStrich());

    const QString semi = semikolon ? QStringLiteral(";") : QString();
    QString kopf = QStringLiteral("Bezeichnung                 ");
    kopf += semikolon ? QStringLiteral(";Gesamtsumme;Monat: 1;") : QStringLiteral("   Gesamtsumme / Monat:    1");
    for (int m = 2; m <= 12; ++m)
        kopf += QString::number(m).rightJustified(14) + semi;
    b.zeile(kopf);
    b.zeile(LohnkontoStrich());

    // the DB/DZ base of every month and of the period, unreduced, and the months' levy bases
    Monatswerte grundlage{};
    for (std::size_t m = 0; m <= 12; ++m)
        grundlage[m] = summen_[BruttoGesamt][m] + summen_[Sachbezuege][m] - summen_[DbDzFrei][m]
                       - summen_[SonstSZ][m] - summen_[FreieMonate][m];
    Monatswerte abgabe{};
    for (std::size_t m = 1; m <= 12; ++m) {
        abgabe[m] = Abgabengrundlage(grundlage[m]);
        Listen::addieren(abgabe[0], abgabe[m]);
    }

    for (const Posten& p : Posten_) {
        Monatswerte werte{};
        switch (p.art) {
        case Art::Summe:
            werte = summen_[p.groesse];
            break;
        case Art::MVGrundlage:
            for (std::size_t m = 0; m <= 12; ++m)
                werte[m] = MVGrundlage(summen_[MVBeitrag][m]);
            break;
        case Art::DbDzGrundlage:
            werte = grundlage;
            break;
        case Art::DB:
        case Art::DZ: {
            // the rate text is converted when its line is reached
            const long double satz = TextZuZahl(p.art == Art::DB ? dbSatz : dzSatz);
            for (std::size_t m = 0; m <= 12; ++m)
                werte[m] = abgabe[m] * satz * 0.01L;
            break;
        }
        }
        b.text(QString::fromUtf8(p.bezeichnung));
        if (semikolon)
            b.zeichen(';');
        for (long double w : werte) {
            b.betrag(w, 14);
            if (semikolon)
                b.zeichen(';');
        }
        b.zeilenende();
    }
    b.zeile(LohnkontoStrich());
    b.zeile();
}
