// The payroll file's extract for a period: what it holds, and that the period's records are
// read from the file it was made of.
#include "reports/Abrechnungsauszug.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Satzdatei.h"
#include "support/Arbeitsordner.h"

#include <QFile>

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
