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

TEST_F(AuszugTest, EintraegeBisZumJahrUndDieSaetzeDesZeitraums) {
    abr({satz(1, 2015, 12, 1), satz(2, 2016, 3, 2), satz(1, 2016, 4, 3), satz(1, 2017, 3, 4), satz(3, 2016, 5, 5)});
    const auto a = AbrechnungsauszugLesen(QStringLiteral("firma.abr"), 3, 4, 2016);
    ASSERT_EQ(a->eintraege.size(), 4u);  // the year after is left out
    EXPECT_EQ(a->eintraege[0].persNr, 1);
    EXPECT_EQ(a->eintraege[0].jahr, 2015);
    EXPECT_EQ(a->eintraege[3].monat, 5);
    EXPECT_EQ(a->eintraege[2].urlaub, 3.0L);
    EXPECT_EQ(a->eintraege[2].zeit, -3.0L);
    ASSERT_EQ(a->anzahlSaetze(), 2);  // months 3 and 4 of 2016, read whole, in file order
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
