#include "support/Abgabenordner.h"

#include "editions/Ausgabeparameter.h"
#include "output/Bericht.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"
#include "store/Standortdatei.h"
#include "store/Text1252.h"
#include "support/Firmendateien.h"
#include "support/Golden.h"

#include <QFile>

using A = Abrechnungsdatensatz;
using P = Personaldatensatz;

void Abgabenordner::SetUp() {
    Arbeitsordner::SetUp();
    MusterfirmaEinrichten();
    Dienstgeberangaben.Telefon1 = T("01/1234567, Fax 01/1234568");
    Dienstgeberangaben.Fax1 = T("123/4567");
    Dienstgeberangaben.Notiz = T("07");
    Dienstgeberangaben.Bank = T("0815");
    Dienstgeberangaben.Blz = T("90001");
}

void Abgabenordner::TearDown() {
    ParameterSetzen(Ausgabe2016);
    Dienstgeberangaben = DienstgeberTexte{};
    Arbeitsordner::TearDown();
}

P Abgabenordner::mitarbeiter(std::int32_t nr, const char* vorname, const char* name, std::int32_t standort,
                             const char* gruppe) {
    P p;
    p.setPersNr(nr);
    p.setText("Vorname", T(vorname));
    p.setText("FamName", T(name));
    p.setText("Beitragsgruppe", T(gruppe));
    p.setGanzzahl("gehoertZuStandort", standort);
    return p;
}

A Abgabenordner::abrechnung(std::int32_t nr, std::int32_t jahr, std::int32_t monat, long double brutto,
                            std::int32_t teil) {
    A a;
    a.setSchluessel(nr, jahr, monat, teil);
    a.setZahl("Brutto", brutto);
    a.setZahl("BruttoGesamt", brutto);
    a.setZahl("LstGesamt", brutto / 10);
    return a;
}

void Abgabenordner::personal(const QList<P>& ps) {
    FirmenpersonalSchreiben(ps);
}

void Abgabenordner::abrechnungen(const QList<A>& as) {
    FirmenabrechnungenSchreiben(as);
}

void Abgabenordner::standorte() {
    QList<Datensatz> l;
    const auto standort = [](std::int32_t nr, const char* gf, const char* strasse, std::int32_t plz, const char* ort,
                             const char* konto, const char* gkz, std::int32_t anzahl) {
        Datensatz s(StandortedatensatzGroesse);
        s.setInt32(StandortNrOffset, nr);
        s.setKurztext(StandortGeschaeftsfuehrerOffset, StandortTextKapazitaet, T(gf));
        s.setKurztext(StandortStrasseOffset, StandortTextKapazitaet, T(strasse));
        s.setInt32(StandortPLZOffset, plz);
        s.setKurztext(StandortOrtOffset, StandortTextKapazitaet, T(ort));
        s.setKurztext(StandortKommunalsteuerKontoNrOffset, StandortTextKapazitaet, T(konto));
        s.setKurztext(StandortGemeindekennzifferOffset, StandortTextKapazitaet, T(gkz));
        s.setInt32(StandortAnzahlBeschaeftigteOffset, anzahl);
        return s;
    };
    l << standort(1, "Maria Huber", "Hafenstraße 3", 4020, "Linz", "KS-4711", "40101", 3)
      << standort(2, "Otto Steiner", "Annenstraße 9", 8020, "Graz", "KS-815", "60101", 1);
    Satzdatei(QStringLiteral("FIRMA.STO"), StandortedatensatzGroesse).schreiben(l, QStringLiteral("FIRMA.TMS"));
}

void Abgabenordner::fixtur() {
    standorte();
    P anna = mitarbeiter(1, "Anna", "Berger", 1);
    P bernd = mitarbeiter(2, "Bernd", "Kraus", 2, "A1");
    bernd.setSchalter("ueberSechzig", true);
    P clara = mitarbeiter(3, "Christophine", "Oberhuber-Maier", 1, "D1");
    P dora = mitarbeiter(4, "Dora Liesel", "Fuchs", 1);
    P emil = mitarbeiter(5, "Emil", "Ohnelohn", 2);
    personal({anna, bernd, clara, dora, emil});

    QList<A> l;
    // Anna: every month of 2016, a special payment in June and November, benefits in kind
    for (int m = 1; m <= 12; ++m) {
        A a = abrechnung(1, 2016, m, 2500);
        a.setZahl("SachbezuegeAbre", 120);
        if (m == 6 || m == 11) {
            a.setZahl("Sonderzahlung", 2500);
            a.setZahl("SZSVfrei", 12.5L);
            a.setZahl("SonstSZ", 300);
        }
        l << a;
    }
    // Bernd (over sixty, location 2): March to May, March with pay free of the levies
    for (int m = 3; m <= 5; ++m) {
        A b = abrechnung(2, 2016, m, 2000);
        if (m == 3) b.setZahl("DbDzKommStFreierBetrag", 150);
        l << b;
    }
    // Clara: March with a partial payroll in cost centre 7, and a record of the year before
    l << abrechnung(3, 2016, 3, 1234.56L);
    A teil = abrechnung(3, 2016, 3, 300, 1);
    teil.setGanzzahl("Kostenstelle", 7);
    l << teil;
    l << abrechnung(3, 2015, 3, 9999);
    // Dora: February 1460,00 reached in two partial payrolls; August 1460,01; October free pay
    // above the pay
    l << abrechnung(4, 2016, 2, 1024.46L) << abrechnung(4, 2016, 2, 435.54L, 1);
    l << abrechnung(4, 2016, 8, 1460.01L);
    A okt = abrechnung(4, 2016, 10, 200);
    okt.setZahl("DbDzKommStFreierBetrag", 500);
    l << okt;
    abrechnungen(l);
}

QStringList Abgabenordner::zeilen() const {
    return aus1252(lesen(QStringLiteral("kalm.doc"))).split(QStringLiteral("\r\n"));
}

void Abgabenordner::goldenVergleichen(const QString& golden, const QString& datei) {
    GoldenVergleichen(lesen(datei), golden);
}
