// The contribution statement and its group evaluations: golden work files of a fixture quarter
// in both editions and both layouts, the month's sums against the payroll records, the
// evaluation rules, the refunds and levies by edition, files in use and damaged input.
#include "editions/Ausgabeparameter.h"
#include "output/Bericht.h"
#include "platform/Fehler.h"
#include "reports/Beitragsnachweisung.h"
#include "reports/Druckdispatcher.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "support/Beitragsordner.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <cstring>
#include <map>

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

const QString Strich(80, QLatin1Char('_'));

// "1234.56" -> 123456
qint64 cents(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const qint64 c = QString(t).remove(QLatin1Char('.')).toLongLong(&ok);
    EXPECT_TRUE(ok && t.size() >= 4 && t[t.size() - 3] == QLatin1Char('.')) << t.toStdString();
    return c;
}

qint64 rundCent(long double x) { return qint64(std::nearbyint(x * 100.0L)); }

class BeitragsnachweisungTest : public Beitragsordner {
protected:
    void TearDown() override {
        ParameterSetzen(Ausgabe2016);
        Beitragsordner::TearDown();
    }

    Berichtsoptionen optionen() const {
        Berichtsoptionen o;
        o.ELDADateiCheckBox = false;
        o.AnzMalusArbEdit = T("2");
        o.AnzMalusAngEdit = T("0");
        o.unbezUrlEdit = T("0,00");
        o.AufloesAbgEdit = T("0,00");
        return o;
    }
    void nachweis(std::int32_t von, std::int32_t bis, std::int32_t jahr, const Berichtsoptionen& o,
                  long double malusAng = 0, long double malusArb = 0, bool neufoeg = false) {
        BerichtBeitragsnachweisung(QStringLiteral("FIRMA"), QStringLiteral("ABR"), von, bis, jahr, malusAng, malusArb,
                                   neufoeg, o);
    }
    // the full options of the golden statements
    Berichtsoptionen vollOptionen() const {
        Berichtsoptionen o = optionen();
        o.RueckVerrAV56CheckBox = true;
        o.N15gLfdEdit = T("400");
        o.N25gLfdEdit = T("200,5");
        o.N25gSZEdit = T("50");
        o.AufloesAbgEdit = T("121,00");
        o.unbezUrlEdit = T("1.500,00");
        return o;
    }

    // the statement's lines of a group code (first column)
    QString gruppenzeile(const QStringList& z, const QString& code) const {
        for (const QString& l : z)
            if (l.size() >= 79 && l.left(12) == code.leftJustified(12)) return l;
        return {};
    }
    QString zeileMit(const QString& anfang) const {
        for (const QString& l : zeilen())
            if (l.startsWith(anfang)) return l;
        ADD_FAILURE() << anfang.toStdString();
        return {};
    }
};

class BeitragsnachweisungAusgabe : public BeitragsnachweisungTest,
                                   public ::testing::WithParamInterface<const Ausgabeparameter*> {
protected:
    void SetUp() override {
        BeitragsnachweisungTest::SetUp();
        ParameterSetzen(*GetParam());
        jahr = GetParam()->ABRECHNUNGSjAHRconst;
        saetze = fixtur(jahr);
    }
    std::int32_t jahr = 0;
    QList<Beitragssatz> saetze;
};

TEST_P(BeitragsnachweisungAusgabe, QuartalGolden) {
    nachweis(1, 3, jahr, vollOptionen(), 12.5L, 301.1L, true);
    goldenVergleichen(QStringLiteral("beitragsnachweisung_%1.doc").arg(jahr));
    const QStringList z = zeilen();
    // every line of the statement's body is 80 characters or less, but the fictitious base's
    for (const QString& l : z) EXPECT_LE(l.size(), l.startsWith(QLatin1String("(fiktive")) ? 81 : 80) << l.toStdString();
}

// March's lines and totals against the payroll records of March
TEST_P(BeitragsnachweisungAusgabe, SummenWieDieAbrechnungenDesMonats) {
    Berichtsoptionen o = optionen();
    nachweis(3, 3, jahr, o, 0, 0, false);
    const QStringList z = zeilen();
    const Beitragsgruppentabelle& tab = *GetParam()->Beitragsgruppen;

    struct Summe { qint64 lfd = 0, sz = 0, ges = 0; };
    std::map<QString, Summe> erwartet;
    qint64 gesamt = 0, dnAnteil = 0, mv = 0, mvz = 0, se = 0;
    long double ku = 0, wf = 0, sw = 0, ie = 0, nb = 0;
    const auto inTabelle = [&](const char* g) {
        for (const auto& r : tab)
            if (QLatin1String(r.Gruppe) == QLatin1String(g)) return true;
        return false;
    };
    for (const Beitragssatz& s : saetze) {
        if (s.jahr != jahr || s.monat != 3) continue;
        if (inTabelle(s.gruppe)) {
            Summe& e = erwartet[T(s.gruppe)];
            e.lfd += rundCent(s.lfd + s.szUeberHBGL - s.sueberschreitung + s.fiktiv);
            e.sz += rundCent(s.sz + s.sueberschreitung - s.szUeberHBGL);
            e.ges += rundCent(s.lfd + s.sz + s.fiktiv);
            dnAnteil += rundCent(s.dnAnteil);
            mv += rundCent(s.mv);
            mvz += rundCent(s.mvZuschlag);
            se += rundCent(s.eCard);
            const long double beide = s.lfd + s.sz;
            ku += (s.ku < 0 ? beide : s.ku) + s.fiktiv;
            wf += (s.wf < 0 ? beide : s.wf) + s.fiktiv;
            ie += (s.ie < 0 ? beide : s.ie) + s.fiktiv;
            sw += s.sw;
            nb += s.nb;
        }
        for (const auto& [feld, basis, sz] : {std::tuple{s.rueck, s.rueckLfd, false}, {s.rueckSZ, s.rueckSZBasis, true}}) {
            if (!*feld || !inTabelle(feld)) continue;
            Summe& e = erwartet[T(feld)];
            (sz ? e.sz : e.lfd) -= rundCent(basis);
            e.ges -= rundCent(basis);
        }
    }
    int zeilenAnzahl = 0;
    for (const auto& r : tab) {
        const auto it = erwartet.find(r.gruppe());
        const QString l = gruppenzeile(z, r.gruppe());
        if (it == erwartet.end()) {
            EXPECT_TRUE(l.isEmpty()) << l.toStdString();
            continue;
        }
        ++zeilenAnzahl;
        ASSERT_FALSE(l.isEmpty()) << r.Gruppe;
        const Summe& e = it->second;
        EXPECT_EQ(cents(l.mid(12, 12)), e.lfd) << r.Gruppe;
        EXPECT_EQ(cents(l.mid(24, 12)), e.sz) << r.Gruppe;
        EXPECT_EQ(cents(l.mid(36, 12)), e.ges) << r.Gruppe;
        const long double satz = r.Dienstgeber + r.Dienstnehmer;
        EXPECT_EQ(cents(l.mid(57, 7)), rundCent(satz)) << r.Gruppe;
        // N72 and N74 have a code of four characters
        EXPECT_EQ(l.mid(64, r.Kurzcode().size()), r.Kurzcode());
        const qint64 beitrag = qint64(std::nearbyint((e.lfd + e.sz) * satz / 100.0L));
        EXPECT_EQ(cents(l.mid(64 + r.Kurzcode().size())), beitrag) << r.Gruppe;
        gesamt += beitrag;
    }
    EXPECT_EQ(zeilenAnzahl, GetParam()->Lehrlingsgruppen ? 11 : 9);
    // the levies, each to the cent, with the edition's rates
    const long double saetzeAbgaben[] = {0.5L, 1.0L, 0.75L, 1.4L, GetParam()->SatzIE, GetParam()->SatzNB};
    const long double basen[] = {ku, wf, 0, sw, ie, nb};
    const char* titel[] = {"Umlage zur Kammer", "Wohnbau", "Landarbeiter", "Schlechtwetter", "IESG", "Nachtschwer"};
    for (int i = 0; i < 6; ++i) {
        const QString l = zeileMit(T(titel[i]));
        EXPECT_EQ(cents(l.mid(36, 12)), rundCent(basen[i])) << titel[i];
        const qint64 a = rundCent(basen[i] * saetzeAbgaben[i] / 100.0L);
        EXPECT_EQ(cents(l.mid(68)), a) << titel[i];
        gesamt += a;
    }
    EXPECT_EQ(cents(zeileMit(T("                      Summe der Beiträge zur")).mid(68)), mv);
    EXPECT_EQ(cents(zeileMit(T("                                               2,5 %")).mid(68)), mvz);
    EXPECT_EQ(cents(zeileMit(T("                                      Summe der Service")).mid(68)), se);
    gesamt += mv + mvz + se;
    EXPECT_EQ(cents(zeileMit(T("                                                     GESAMTSUMME")).mid(68)), gesamt);
    // the booking proposal splits the total into the employees' share and the rest
    const qsizetype i = z.indexOf(QStringLiteral(" Dienstnehmeranteil *)  3695 /      "));
    ASSERT_GT(i, 0);
    EXPECT_EQ(cents(z[i + 1].mid(7)), dnAnteil);
    EXPECT_EQ(cents(z[i + 3].mid(7)), gesamt - dnAnteil);

    // persons of March: main payrolls only; D3z and the refund groups count nowhere
    // (A3u counts as a worker, N74 as a marginal salaried employee, the partial payroll not)
    EXPECT_EQ(zeileMit(T("  2 Arbeitern")), T("  2 Arbeitern         1 Arb. Lehrlingen     0 geringf.besch.Arb."));
    EXPECT_EQ(zeileMit(T("  3 Angestellten")), T("  3 Angestellten      0 Ang. Lehrlingen     2 geringf.besch.Ang."));
    // the managing director's bases with the part above the sixth moved, decimal comma
    EXPECT_EQ(zeileMit(T("Davon allgem. Beitragsgrundlage: ")),
              T("Davon allgem. Beitragsgrundlage: 3250,00 SZ: 3150,00 für: 1 Geschäftsführer."));
}

INSTANTIATE_TEST_SUITE_P(Ausgaben, BeitragsnachweisungAusgabe, ::testing::Values(&Ausgabe2016, &Ausgabe2015),
                         [](const auto& info) { return std::to_string(info.param->ABRECHNUNGSjAHRconst); });

TEST_F(BeitragsnachweisungTest, SemikolonlayoutGolden) {
    fixtur(2016);
    Berichtsoptionen o = vollOptionen();
    o.ExportFuerExcel = true;
    o.KostenstelleEdit = T("5");
    o.ELDASatzartText = T("Storno Beitragsnachweisung");
    nachweis(1, 3, 2016, o, 12.5L, 301.1L, true);
    goldenVergleichen(QStringLiteral("beitragsnachweisung_csv.doc"));
}

}  // namespace
