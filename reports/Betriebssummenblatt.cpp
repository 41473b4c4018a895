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
void werte(const L& f, const Ausgabeparameter& p, long double (&w)[B::AnzahlGroessen]) {
    w[B::Brutto] = f[L::Brutto];
    w[B::Sonderzahlung] = f[L::Sonderzahlung];
    w[B::SZSVfrei] = f[L::SZSVfrei];
    w[B::SonstSZ] = f[L::SonstSZ];
    w[B::BruttoGesamt] = f[L::BruttoGesamt];
    w[B::Sachbezuege] = f[L::SachbezuegeAbre];
    w[B::SVFreibetrag] = f[L::SVFreibetrag];
    w[B::SVGrundlageLfd] = f[L::SVBeitragsgrundlage] + f[L::SZueberHBGL] - f[L::Sueberschreitung];
    w[B::SVLfd] = f[L::SV_DN_Gesamt];
    w[B::SVGrundlageSZ] = f[L::SVBeitragsGrundlageSonderzahlung] + f[L::Sueberschreitung] - f[L::SZueberHBGL];
    w[B::SVSZ] = f[L::SV_DN_SZ_Gesamt];
    w[B::SonstSZSV] = f[L::SonstSZSV];
    w[B::ECard] = f[L::ServiceEntgelt_eCard];
    w[B::SVGesamt] = f[L::SV_AbzGes];
    w[B::Freibetr] = f[L::Freibetr];
    w[B::GrundlageLST] = f[L::GrundlageLST];
    w[B::Lohnsteuer] = f[L::LohnsteuerBetrag];
    w[B::LstFreibetragSZ] = f[L::LstFreibetragSZ];
    w[B::GrundlLstSZ] = f[L::GrundlLstSZ];
    w[B::LstSZ] = f[L::LstSZ];
    w[B::SonstSZLST] = f[L::SonstSZLST];
    w[B::LstGesamt] = f[L::LstGesamt];
    w[B::Netto] = p.LohnkontoNettoOhneECard ? f[L::NettoBetrag] - f[L::ServiceEntgelt_eCard] : f[L::NettoBetrag];
    w[B::MVBeitrag] = f[L::BMVGbetrag];
    w[B::Krankensch] = f[L::Krankensch];
    w[B::Pendler] = f[L::NormArbeitszeit];
    w[B::AuslandsTaet] = f[L::AuslandsTaet];
    w[B::Spesenersatz] = f[L::Spesenersatz];
    w[B::Zukunftssicherung] = f[L::Zukunftssicherung];
    w[B::AuslPensDG] = f[L::AuslPensDG];
    w[B::Vorschuss] = f[L::Vorschuss];
    w[B::Exekution] = f[L::Exekution];
    w[B::DbDzFrei] = f[L::DbDzKommStFreierBetrag];
    // only the months free of DB and DZ enter their base
    w[B::FreieMonate] = f.ueberSechzig ? f[L::BruttoGesamt] + f[L::SachbezuegeAbre] - f[L::SonstSZ] : 0;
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
    long double w[AnzahlGroessen];
    werte(s, Parameter(), w);
    const bool monatGueltig = s.Monat >= 1 && s.Monat <= 12;
    for (int g = 0; g < AnzahlGroessen; ++g) {
        // adding zero leaves a rounded sum as it is
        if (w[g] == 0)
            continue;
        if (monatGueltig)
            Listen::addieren(summen_[g][std::size_t(s.Monat)], w[g]);
        Listen::addieren(summen_[g][0], w[g]);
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
