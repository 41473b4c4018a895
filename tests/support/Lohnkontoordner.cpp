#include "support/Lohnkontoordner.h"

#include "output/Bericht.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "support/Firmendateien.h"
#include "support/Golden.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <random>

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

long double cent(long double x) { return std::round(x * 100.0L) / 100.0L; }

} // namespace

Abrechnungsdatensatz Monatsabrechnung::satz() const {
    Abrechnungsdatensatz a;
    a.setSchluessel(persNr, jahr, monat, teil);
    a.setText("Beitragsgruppe", T("D1"));
    a.setGanzzahl("gehoertZuStandort", standort);
    a.setSchalter("ueberSechzig", ueberSechzig);
    a.setText("Bemerkungen", T(bemerkung));
    a.setZahl("Gehalt", brutto);
    a.setZahl("Brutto", brutto);
    a.setZahl("Sonderzahlung", sonderzahlung);
    a.setZahl("SZSVfrei", szSVfrei);
    a.setZahl("SonstSZ", sonstSZ);
    const long double bruttoGesamt = brutto + sonderzahlung + szSVfrei + sonstSZ;
    a.setZahl("BruttoGesamt", bruttoGesamt);
    a.setZahl("SachbezuegeAbre", sachbezuege);
    a.setZahl("SVFreibetrag", svFrei);

    // contributions: the running pay's base holds the part above the sixth, less what exceeds
    // the annual ceiling
    const long double svbg = brutto + sachbezuege - svFrei + sueberschreitung - szUeberHBGL;
    const long double svbgSZ = sonderzahlung - sueberschreitung + szUeberHBGL;
    a.setZahl("SVBeitragsgrundlage", svbg);
    a.setZahl("SVBeitragsGrundlageSonderzahlung", svbgSZ);
    a.setZahl("Sueberschreitung", sueberschreitung);
    a.setZahl("SZueberHBGL", szUeberHBGL);
    const long double svLfd = cent(svbg * 0.1812L);
    const long double svSZ = cent(svbgSZ * 0.1712L);
    const long double svSonst = cent(sonstSZ * 0.1712L);
    a.setZahl("SV_DN_Gesamt", svLfd);
    a.setZahl("SV_DN_SZ_Gesamt", svSZ);
    a.setZahl("SonstSZSV", svSonst);
    const long double svGesamt = svLfd + svSZ + svSonst;
    a.setZahl("SV_AbzGes", svGesamt);
    a.setZahl("ServiceEntgelt_eCard", eCard);

    // wage tax: running pay on a simple tariff, special payments at 6 % above the allowance
    const long double freibetr = pendler;
    a.setZahl("Freibetr", freibetr);
    a.setZahl("NormArbeitszeit", pendler);
    const long double lstGrundlage = std::max(0.0L, brutto + sachbezuege + sueberschreitung - svLfd - freibetr - eCard);
    const long double lst = cent(std::max(0.0L, (lstGrundlage - 1000.0L) * 0.25L));
    a.setZahl("GrundlageLST", lstGrundlage);
    a.setZahl("LohnsteuerBetrag", lst);
    const long double p = std::max(0.0L, sonderzahlung - sueberschreitung - svSZ + szSVfrei);
    const long double freiSZ = sonderzahlung > 0 ? std::min(620.0L, p) : 0.0L;
    const long double grundlSZ = std::max(0.0L, p - freiSZ);
    const long double lstSZ = cent(grundlSZ * 0.06L);
    const long double lstSonst = cent(sonstSZ * 0.25L);
    a.setZahl("LstFreibetragSZ", freiSZ);
    a.setZahl("GrundlLstSZ", grundlSZ);
    a.setZahl("LstSZ", lstSZ);
    a.setZahl("SonstSZLST", lstSonst);
    const long double lstGesamt = lst + lstSZ + lstSonst;
    a.setZahl("LstGesamt", lstGesamt);

    const long double netto = bruttoGesamt - svGesamt - lstGesamt;
    a.setZahl("NettoBetrag", netto);
    a.setZahl("Spesenersatz", spesen);
    a.setZahl("Vorschuss", vorschuss);
    a.setZahl("Exekution", exekution);
    a.setZahl("Krankensch", krankensch);
    a.setZahl("Auszahlungsbetrag", netto + spesen - vorschuss - exekution - krankensch - eCard);

    a.setZahl("BMVGbetrag", (brutto + sonderzahlung) * mvSatz);
    a.setZahl("DbDzKommStFreierBetrag", dbDzFrei);
    a.setZahl("AuslandsTaet", ausland);
    a.setZahl("Zukunftssicherung", zukunft);
    a.setZahl("AuslPensDG", auslPens);
    return a;
}

void Lohnkontoordner::SetUp() {
    Arbeitsordner::SetUp();
    MusterfirmaEinrichten();
}

void Lohnkontoordner::TearDown() {
    Arbeitsordner::TearDown();
    Dienstgeberangaben = DienstgeberTexte{};
}

void Lohnkontoordner::personal(const QList<Personaldatensatz>& ps) {
    FirmenpersonalSchreiben(ps);
}

void Lohnkontoordner::abrechnungen(const QList<Abrechnungsdatensatz>& as) {
    FirmenabrechnungenSchreiben(as);
}

Personaldatensatz Lohnkontoordner::mitarbeiter(std::int32_t nr, const char* vorname, const char* name,
                                               const char* eintritt) {
    Personaldatensatz p;
    p.setPersNr(nr);
    p.setText("SVNr", QStringLiteral("%1 010180").arg(1230 + nr));
    p.setText("Vorname", T(vorname));
    p.setText("FamName", T(name));
    p.setText("Strasse", T("Hauptstraße 5"));
    p.setGanzzahl("PLZ", 1100);
    p.setText("Ort", T("Wien"));
    p.setText("EintrittsDatum", T(eintritt));
    p.setText("Beitragsgruppe", T("D1"));
    p.setText("SVtraeger", T("11"));
    return p;
}

void Lohnkontoordner::grosseFirma() {
    QList<Personaldatensatz> ps;
    for (std::int32_t nr = 1; nr <= 70; ++nr)
        ps << mitarbeiter(nr, "Vera", nr % 2 ? "Ort" : "Lang", "01.02.2011");
    personal(ps);
    std::mt19937 zufall(11);
    QList<Abrechnungsdatensatz> as;
    for (std::int32_t jahr = 2014; jahr <= 2016; ++jahr)
        for (std::int32_t m = 1; m <= 12; ++m)
            for (std::int32_t nr = 1; nr <= 70; ++nr) {
                Monatsabrechnung a{nr, jahr, m};
                a.brutto = 1000 + zufall() % 4 * 250.25L;
                a.sonderzahlung = m % 6 == 0 ? 900 + nr : 0;
                // large amounts with many digits: their stored sums round, so they depend on the
                // order of the additions
                a.spesen = zufall() % 3 == 0 ? 0 : (long double)(zufall() % 1000000) * 100000.0L / 7.0L;
                a.standort = 1 + int(zufall() % 2);
                a.bemerkung = zufall() % 4 == 0 ? "Zulage" : "";
                as << a.satz();
                if (zufall() % 9 == 0) {
                    Monatsabrechnung t = a;
                    t.teil = 1;
                    t.brutto = 77;
                    as << t.satz();
                }
            }
    abrechnungen(as);
}

void Lohnkontoordner::fixtur(std::int32_t jahr) {
    Personaldatensatz anna = mitarbeiter(1, "Anna", "Berger", "01.04.2010");
    Personaldatensatz bernd = mitarbeiter(2, "Bernd", "Kraus", "");
    bernd.setText("EintrittsDatum", QStringLiteral("01.03.2012-30.06.%1").arg(jahr));
    bernd.setText("Beitragsgruppe", T("A1"));
    bernd.setSchalter("DNabgemeldet", true);
    Personaldatensatz clara = mitarbeiter(3, "Clara", "Älter", "15.09.1999");
    clara.setText("SVtraeger", T("99"));
    Personaldatensatz dora = mitarbeiter(4, "Dora", "Ohnejahr", "01.01.2014");
    personal({anna, bernd, clara, dora});

    QList<Abrechnungsdatensatz> as;
    // the year before and an employee the file does not know: never listed
    Monatsabrechnung alt{1, jahr - 1, 12};
    alt.brutto = 2200;
    as << alt.satz();
    Monatsabrechnung dalt{4, jahr - 1, 5};
    dalt.brutto = 1500;
    as << dalt.satz();

    for (std::int32_t m = 1; m <= 12; ++m) {
        Monatsabrechnung a{1, jahr, m};
        a.brutto = 2345.67L;
        a.sachbezuege = 150;
        a.pendler = 58;
        a.krankensch = 15;
        a.zukunft = 25;
        if (m == 5) {
            a.spesen = 120;
            a.bemerkung = "Dienstreise Linz";
        }
        if (m == 6) a.sonderzahlung = 2345.67L;     // within the sixth
        if (m == 7) a.dbDzFrei = 150;
        if (m == 8) a.vorschuss = 200;
        if (m == 9) a.ausland = 400;
        if (m == 10) a.auslPens = 50;
        if (m == 11) {
            a.sonderzahlung = 2345.67L;
            a.eCard = 10.40L;
        }
        if (m == 12) {
            // a bonus above the sixth, part of it above the annual ceiling
            a.sonderzahlung = 800;
            a.sueberschreitung = 800;
            a.szUeberHBGL = 120;
            a.bemerkung = "Prämie über dem Jahressechstel";
        }
        as << a.satz();

        if (m <= 6) {
            Monatsabrechnung b{2, jahr, m};
            b.brutto = 1900;
            b.standort = 2;
            b.mvSatz = 0.0153L;
            if (m >= 2) b.exekution = 150;
            if (m == 6) {
                // leaving: holiday compensation and the final special payments
                b.sonstSZ = 1500;
                b.szSVfrei = 200;
                b.sonderzahlung = 950;
            }
            as << b.satz();
        }

        Monatsabrechnung c{3, jahr, m};
        c.brutto = 900;
        c.ueberSechzig = true;
        c.standort = 2;
        if (m == 11) c.eCard = 10.40L;
        as << c.satz();

        if (m == 4) {
            // March's partial payroll, saved after April
            Monatsabrechnung t{1, jahr, 3, 1};
            t.brutto = 300;
            t.bemerkung = "Provision";
            as << t.satz();
        }
    }
    Monatsabrechnung fremd{9, jahr, 5};
    fremd.brutto = 5000;
    as << fremd.satz();
    abrechnungen(as);
}

void Lohnkontoordner::goldenVergleichen(const QString& name) {
    GoldenVergleichen(lesen(QStringLiteral("kalm.doc")), name);
}

QStringList Lohnkontoordner::zeilen() const {
    return aus1252(lesen(QStringLiteral("kalm.doc"))).split(QStringLiteral("\r\n"));
}
