#include "support/Beitragsordner.h"

#include "store/Dienstgeberdatensatz.h"

namespace {
QString T(const char* s) { return QString::fromUtf8(s); }
}  // namespace

Abrechnungsdatensatz Beitragssatz::satz() const {
    Abrechnungsdatensatz a;
    a.setSchluessel(persNr, jahr, monat, teil);
    a.setText("Beitragsgruppe", T(gruppe));
    a.setGanzzahl("Kostenstelle", kostenstelle);
    a.setSchalter("GeschaeftsFuehrer", geschaeftsfuehrer);
    a.setZahl("Brutto", lfd);
    a.setZahl("SVBeitragsgrundlage", lfd);
    a.setZahl("SVBeitragsGrundlageSonderzahlung", sz);
    a.setZahl("Sueberschreitung", sueberschreitung);
    a.setZahl("SZueberHBGL", szUeberHBGL);
    a.setZahl("fiktiveBMG", fiktiv);
    a.setZahl("SV_AbzGes", dnAnteil);
    const long double beide = lfd + sz;
    a.setZahl("GrundlageKU", ku < 0 ? beide : ku);
    a.setZahl("GrundlageWF", wf < 0 ? beide : wf);
    a.setZahl("GrundlageLK", lk);
    a.setZahl("GrundlageSW", sw);
    a.setZahl("GrundlageIE", ie < 0 ? beide : ie);
    a.setZahl("GrundlageNB", nb);
    a.setZahl("BMVGbetrag", mv);
    a.setZahl("MVzuschlag", mvZuschlag);
    a.setZahl("ServiceEntgelt_eCard", eCard);
    a.setText("AMPFG_RueckVerrGruppe", T(rueck));
    a.setZahl("AMPFG_SVGrundlage", rueckLfd);
    a.setText("AMPFG_RueckVerrGruppe_SZ", T(rueckSZ));
    a.setZahl("AMPFG_SVGrundlage_SZ", rueckSZBasis);
    return a;
}

void Beitragsordner::SetUp() {
    Lohnkontoordner::SetUp();
    Dienstgeberangaben.Fax2 = T("Wiener Gebietskrankenkasse");
    Dienstgeberangaben.Telefon3 = T("1234567");
    Dienstgeberangaben.Fax1 = T("12 345/6789");
    Dienstgeberangaben.Telefon1 = T("01 5551234 / 01 5551235");
    Dienstgeberangaben.Bank = T("98765");
    Dienstgeberangaben.VersTraegerCode = T("11");
}

void Beitragsordner::speichern(const QList<Beitragssatz>& saetze) {
    QList<Abrechnungsdatensatz> as;
    for (const Beitragssatz& s : saetze) as << s.satz();
    abrechnungen(as);
}

QList<Beitragssatz> Beitragsordner::fixtur(std::int32_t jahr) {
    QList<Beitragssatz> l;
    for (std::int32_t m = 1; m <= 3; ++m) {
        // a construction worker with bad-weather and night-work levies, a bonus in March
        Beitragssatz a{1, jahr, m};
        a.gruppe = "A1";
        a.lfd = 2500;
        a.dnAnteil = 453.75L;
        a.sw = 2500;
        a.nb = m == 2 ? 2500 : 0;
        a.mv = 38.25L;
        if (m == 3) {
            a.sz = 1200;
            a.dnAnteil = 659.19L;
            a.mv = 56.61L;
        }
        l << a;

        // the managing director: a special payment above the sixth, part above the ceiling
        Beitragssatz d{2, jahr, m};
        d.gruppe = "D1";
        d.lfd = 3200;
        d.dnAnteil = 579.84L;
        d.geschaeftsfuehrer = true;
        d.mv = 48.96L;
        d.mvZuschlag = 1.22L;
        if (m == 3) {
            d.lfd = 3500;
            d.sz = 2900;
            d.sueberschreitung = 300;
            d.szUeberHBGL = 50;
            d.eCard = 10.40L;
        }
        l << d;

        // a low-income worker: AMPFG reduction refunded under N25b
        Beitragssatz u{3, jahr, m};
        u.gruppe = "A3u";
        u.lfd = 1250.5L;
        u.dnAnteil = 176.32L;
        u.rueck = "N25b";
        u.rueckLfd = 1250.5L;
        if (m == 3) {
            u.sz = 600;
            u.rueckSZ = "N25b";
            u.rueckSZBasis = 600;
        }
        l << u;

        // a worker's apprentice refunded under N25a
        Beitragssatz y{4, jahr, m};
        y.gruppe = "A3y";
        y.lfd = 700;
        y.ku = 0;
        y.rueck = "N25a";
        y.rueckLfd = 700;
        l << y;

        // an apprentice in a group only the later edition has, refund group N25d
        Beitragssatz z{5, jahr, m};
        z.gruppe = "D3z";
        z.lfd = 650.2L;
        z.rueck = "N25d";
        z.rueckLfd = 650.2L;
        l << z;

        // a marginal salaried employee and a marginal worker of the accident-only groups
        Beitragssatz g{6, jahr, m};
        g.gruppe = "N24";
        g.lfd = 400;
        g.ie = 0;
        g.wf = 0;
        g.ku = 0;
        if (m == 3) g.sz = 133.33L;
        l << g;
        Beitragssatz n{7, jahr, m};
        n.gruppe = "N74";
        n.lfd = 300;
        n.ie = 0;
        l << n;

        // part-time retirement: a fictitious base on top of the pay
        Beitragssatz f{8, jahr, m};
        f.gruppe = "D1e";
        f.lfd = 1500;
        f.fiktiv = 500.55L;
        f.dnAnteil = 271.80L;
        l << f;

        // a salaried employee of cost centre 5 with a partial payroll in March
        Beitragssatz k{9, jahr, m, 0, 5};
        k.gruppe = "D1";
        k.lfd = 2100.1L;
        k.dnAnteil = 380.54L;
        l << k;
        if (m == 3) {
            Beitragssatz t{9, jahr, 3, 1, 5};
            t.gruppe = "D1";
            t.lfd = 333.33L;
            t.dnAnteil = 60.40L;
            l << t;
        }
    }
    // never in a statement of months 1 to 3: April, the year before, a group in no row
    Beitragssatz april{1, jahr, 4};
    april.lfd = 9999;
    l << april;
    Beitragssatz vorjahr{1, jahr - 1, 3};
    vorjahr.lfd = 8888;
    l << vorjahr;
    Beitragssatz fremd{10, jahr, 3};
    fremd.gruppe = "a1";
    fremd.lfd = 7777;
    l << fremd;
    speichern(l);
    return l;
}
