// The payroll file's extract for a period: what it holds, and that the period's records are
// read from the file it was made of.
#include "reports/Abrechnungsauszug.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Satzdatei.h"
#include "support/Arbeitsordner.h"
#include "reports/Listenhilfen.h"

#include <QFile>

#include <algorithm>

namespace {

using A = Abrechnungsdatensatz;

A satz(std::int32_t nr, std::int32_t jahr, std::int32_t monat, long double urlaub) {
    A a;
    a.setSchluessel(nr, jahr, monat, 0);
    a.setZahl("UrlaubsKontoTage", urlaub);
    a.setZahl("ZeitKontoStd", -urlaub);
    return a;
}

class AuszugTest : public Arbeitsordner {
protected:
    void abr(const QList<A>& saetze) {
        QList<Datensatz> d(saetze.begin(), saetze.end());
        Satzdatei(QStringLiteral("FIRMA.ABR"), A::Groesse).schreiben(d, QStringLiteral("FIRMA.TMA"));
    }
};

TEST_F(AuszugTest, SummenBisZumMonatUndDieSaetzeDesZeitraums) {
    abr({satz(1, 2015, 12, 1), satz(2, 2016, 3, 2), satz(1, 2016, 4, 3), satz(1, 2017, 3, 4), satz(3, 2016, 5, 5),
         satz(2, 2016, 2, 0.25L), satz(2, 2016, 3, 0.5L)});
    const auto a = AbrechnungsauszugLesen(QStringLiteral("firma.abr"), 3, 4, 2016);
    // months after the first of the period and the year after count in no sum
    struct Fall {
        std::int32_t nr;
        long double urlaubMonat, urlaubGesamt;
    };
    for (const Fall& f : {Fall{1, 0, 1}, Fall{2, 2.5L, 2.75L}, Fall{3, 0, 0}}) {
        const Abrechnungsauszug::Konto* k = a->konto(f.nr);
        ASSERT_NE(k, nullptr) << f.nr;
        EXPECT_EQ(k->urlaubMonat, f.urlaubMonat) << f.nr;
        EXPECT_EQ(k->zeitMonat, -f.urlaubMonat) << f.nr;
        EXPECT_EQ(k->urlaubGesamt, f.urlaubGesamt) << f.nr;
        EXPECT_EQ(k->zeitGesamt, -f.urlaubGesamt) << f.nr;
    }
    EXPECT_EQ(a->konto(4), nullptr);
    // only the employees asked for
    const std::vector<std::int32_t> nur{3, 2};
    const auto b2 = AbrechnungsauszugLesen(QStringLiteral("firma.abr"), 3, 4, 2016, &nur);
    EXPECT_EQ(b2->konto(1), nullptr);
    ASSERT_NE(b2->konto(2), nullptr);
    EXPECT_EQ(b2->konto(2)->urlaubGesamt, 2.75L);
    ASSERT_EQ(b2->anzahlSaetze(), 2);
    EXPECT_EQ(b2->periode[0].platz, 1);
    ASSERT_EQ(a->anzahlSaetze(), 3);  // months 3 and 4 of 2016, read whole, in file order
    QByteArray b(A::Groesse, '\0');
    a->satzLesen(0, b.data());
    EXPECT_EQ(b, satz(2, 2016, 3, 2).bytes());
    a->satzLesen(1, b.data());
    EXPECT_EQ(b, satz(1, 2016, 4, 3).bytes());
    EXPECT_EQ(a->periode[1].persNr, 1);
    // the file replaced meanwhile: the records come from the file the extract was made of
    abr({satz(9, 2016, 3, 9)});
    a->satzLesen(0, b.data());
    EXPECT_EQ(b, satz(2, 2016, 3, 2).bytes());
}

}  // namespace

// A file of some megabytes: the same sums, bit for bit, as adding the stored amounts in file
// order gives (their rounding depends on that order), and the period's records in file order.
TEST_F(AuszugTest, SummenInDateireihenfolgeUndDieSaetzeDesZeitraums) {
    QList<A> saetze;
    std::uint32_t zufall = 5;
    const auto naechste = [&] { return zufall = zufall * 1103515245u + 12345u; };
    for (std::int32_t jahr = 2014; jahr <= 2016; ++jahr)
        for (std::int32_t monat = 1; monat <= 12; ++monat)
            for (std::int32_t nr = 1; nr <= 60; ++nr) {
                const std::uint32_t z = naechste() >> 8;
                // amounts of many magnitudes, so the stored sums round, and many zeros
                saetze << satz(nr, jahr, monat, z % 3 == 0 ? 0 : (long double)(z % 100000) / 7.0L * ((z % 5) ? 1 : 1e6L));
            }
    abr(saetze);
    ASSERT_GT(QFile(QStringLiteral("FIRMA.ABR")).size(), 4 << 20);
    std::vector<std::int32_t> nur;
    for (std::int32_t nr = 60; nr >= 1; nr -= 2) nur.push_back(nr);
    const auto auszug = AbrechnungsauszugLesen(QStringLiteral("FIRMA.ABR"), 5, 7, 2016, &nur);

    // the sums made here from the records as they were written, in the same order
    std::vector<Abrechnungsauszug::Konto> erwartet(nur.size());
    std::vector<std::int64_t> erwarteteSaetze;
    for (qsizetype i = 0; i < saetze.size(); ++i) {
        const A& s = saetze[i];
        const auto platz = std::find(nur.begin(), nur.end(), s.PersNr()) - nur.begin();
        if (platz == qsizetype(nur.size()) || s.Jahr() > 2016) continue;
        // the stored amount, as the file holds it
        const long double urlaub = Listen::rohZahl(s.bytes().constData(), A::OffUrlaubsKontoTage);
        const long double zeit = Listen::rohZahl(s.bytes().constData(), A::OffZeitKontoStd);
        Abrechnungsauszug::Konto& k = erwartet[std::size_t(platz)];
        if (s.Jahr() < 2016 || s.Monat() <= 5) {
            if (s.Jahr() == 2016 && s.Monat() == 5) {
                Listen::addieren(k.urlaubMonat, urlaub);
                Listen::addieren(k.zeitMonat, zeit);
            }
            Listen::addieren(k.urlaubGesamt, urlaub);
            Listen::addieren(k.zeitGesamt, zeit);
        }
        if (s.Jahr() == 2016 && s.Monat() >= 5 && s.Monat() <= 7) erwarteteSaetze.push_back(i);
    }
    ASSERT_EQ(auszug->konten.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        const auto& a = auszug->konten[i];
        const auto& b = erwartet[i];
        EXPECT_TRUE(a.urlaubMonat == b.urlaubMonat && a.zeitMonat == b.zeitMonat && a.urlaubGesamt == b.urlaubGesamt
                    && a.zeitGesamt == b.zeitGesamt)
            << i;
    }
    ASSERT_EQ(erwarteteSaetze.size(), std::size_t(3 * 30));
    ASSERT_EQ(auszug->anzahlSaetze(), std::int64_t(erwarteteSaetze.size()));
    for (std::size_t i = 0; i < erwarteteSaetze.size(); ++i) {
        const Abrechnungsauszug::Stelle& st = auszug->periode[i];
        EXPECT_EQ(st.index, erwarteteSaetze[i]);
        EXPECT_EQ(nur[std::size_t(st.platz)], st.persNr) << i;
    }
}
