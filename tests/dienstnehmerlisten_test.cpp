// The four employee lists against golden work files in both editions, their line rules, an
// empty or unreadable employee file and damaged records.
#include "editions/Ausgabeparameter.h"
#include "platform/Fehler.h"
#include "reports/Dienstnehmerlisten.h"
#include "reports/Druckdispatcher.h"
#include "store/Globale.h"
#include "support/Ausgabename.h"
#include "support/Listenordner.h"

#include <QFile>
#include <functional>

namespace {

// Converts a UTF-8 literal to QString, so expected lines holding "ß", "ü" or "ö" compare character
// for character with what the writers produce.
QString T(const char* s) { return QString::fromUtf8(s); }

using P = Personaldatensatz;

// Exactly 50 characters: the remark line is expected to carry it whole, with no continuation line.
const QString Bemerkung50 = QString(50, u'x');
// 51 characters: the expected output is the 50 'y' plus a hyphen on the remark line, and the final
// 'Z' alone on a second line indented by 22 blanks.
const QString Bemerkung51 = QString(50, u'y') + u'Z';

// Builds a record with the defaults shared by every employee; fixtur overrides only the fields
// that make each case. For example, UrlaubsAnspruch 25 becomes "25.00 Tage" and PLZ 1010 stays
// four digits wide.
P mitarbeiter(std::int32_t nr, const char* vorname, const char* name, const char* svnr) {
    P p;
    p.setPersNr(nr);
    p.setText("Vorname", T(vorname));
    p.setText("FamName", T(name));
    p.setText("SVNr", T(svnr));
    p.setText("Strasse", T("Hauptstraße 5"));
    p.setGanzzahl("PLZ", 1010);
    p.setText("Ort", T("Wien"));
    p.setText("Telefon", T("01 234 56 78"));
    p.setText("Bank", T("BKAUATWW"));
    p.setText("BankKtoNr", T("AT611904300234573201"));
    p.setText("FamStand", T("ledig"));
    p.setGanzzahl("SozialeStellung", 3);
    p.setText("Staat", T("A"));
    p.setText("Beruf", T("Techniker"));
    // An entry date with an open end; the leaver replaces it with a closed range.
    p.setText("EintrittsDatum", T("01.02.2010-"));
    p.setText("Beitragsgruppe", T("D1"));
    p.setZahl("Gehalt", 2500);
    p.setZahl("Stundenlohn", 21.63L);
    p.setZahl("UrlaubsAnspruch", 25);
    return p;
}

// Ties a golden file's base name to the function that writes that list, so every test can loop
// over all four lists the same way.
struct Liste {
    const char* name;
    std::function<void(const QString&, const QString&)> schreiber;
    // The exact bytes expected in kalm.doc: three lists write nothing at all, and the birth dates
    // list writes a single CRLF.
    const char* ohneDienstnehmer;  // the work file of an employee file without records
};
// The order is kept between loops: BeschaedigteSaetze stores one result per entry and then
// compares by index.
const Liste Listen[] = {
    {"dienstnehmerdaten", ListeDienstnehmerDaten, ""},
    {"lohngehaltsliste", ListeLohnGehalt, ""},
    {"dienstnehmeradressen", ListeDienstnehmerAdressen, ""},
    {"dienstnehmergeburtsdaten", ListeDienstnehmerGeburtsdaten, "\r\n"},
};

class DienstnehmerlistenTest : public Listenordner {
protected:
    // Four employees: a salaried employee with a 50-character remark, a deregistered leaver
    // paid by the hour with a 51-character remark and a German postcode, an apprentice born on
    // New Year's Day with a short SV number, one without social position born on New Year's Eve.
    void fixtur() {
        // SV number "1234311299" appears as "1234 / 31.12.99" in the birth dates list, so the last
        // six digits are read as day, month and year.
        P anna = mitarbeiter(1, "Anna", "Berger", "1234311299");
        anna.setText("Bemerkungen", Bemerkung50);
        anna.setZahl("Zulage", 150);
        // 1234567.5 is still printed in full as "1234567.50" on the data page, not cut to the
        // field width.
        anna.setZahl("Sachbezuege", 1234567.5L);  // wider than its field
        P bernd = mitarbeiter(2, "Bernd", "Kraus", "2345010100");
        bernd.setSchalter("Arbeiter", true);
        bernd.setSchalter("DNabgemeldet", true);
        bernd.setText("EintrittsDatum", T("01.02.2010-31.03.2016"));
        bernd.setGanzzahl("SozialeStellung", 2);
        // For a worker the salary field is shown as "Std-Lohn": the wage list has exactly one
        // "Std-Lohn: 14.50" line and "Gehalt" lines only for the other three.
        bernd.setZahl("Gehalt", 14.5L);
        bernd.setText("Bemerkungen", Bemerkung51);
        // A five-digit postcode fills its column ("80331 München"), while 999 is padded to " 999
        // Wien".
        bernd.setGanzzahl("PLZ", 80331);
        bernd.setText("Ort", T("München"));
        bernd.setText("Staat", T("D"));
        // A six-character SV number yields "3456 / 01.  .   ": the missing date digits come out as
        // blanks.
        P clara = mitarbeiter(3, "Clara", "Lehner", "345601");
        clara.setGanzzahl("SozialeStellung", 1);
        clara.setGanzzahl("PLZ", 999);
        // Characters after the ten digits are kept, giving "31.12.98  X"; social position 4 is
        // printed as "4 = " with no text after it.
        P dora = mitarbeiter(14, "Dora", "Ohnestellung", "4567311298 X");
        dora.setGanzzahl("SozialeStellung", 4);
        // Writes the four records as the employee file that every list reads.
        personal({anna, bernd, clara, dora});
    }
};

class DienstnehmerlistenAusgabe : public DienstnehmerlistenTest,
                                  public testing::WithParamInterface<const Ausgabeparameter*> {
protected:
    // The base SetUp runs before the edition parameters are applied.
    void SetUp() override {
        DienstnehmerlistenTest::SetUp();
        ParameterSetzen(*GetParam());
    }
};

// Each list is written and then compared with its golden work file, once for each edition.
TEST_P(DienstnehmerlistenAusgabe, Golden) {
    fixtur();
    for (const Liste& l : Listen) {
        l.schreiber(QStringLiteral("FIRMA"), QStringLiteral("PER"));
        goldenVergleichen(QLatin1String(l.name) + QStringLiteral(".doc"));
    }
}

// Runs Golden once with the 2016 edition and once with the 2015 edition; Ausgabename names each
// case.
INSTANTIATE_TEST_SUITE_P(Ausgaben, DienstnehmerlistenAusgabe, testing::Values(&Ausgabe2016, &Ausgabe2015), Ausgabename);

TEST_F(DienstnehmerlistenTest, Zeilenregeln) {
    fixtur();
    ListeDienstnehmerDaten(QStringLiteral("FIRMA"), QStringLiteral("PER"));
    QStringList z = zeilen();
    // a page per employee, the form feed in front of each but the first
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")).count('\f'), 3);
    EXPECT_EQ(z[0], T("DIENSTNEHMER-DATEN von FIRMA"));
    EXPECT_TRUE(z.contains(T("\fDIENSTNEHMER-DATEN von FIRMA")));
    EXPECT_TRUE(z.contains(T("      Bemerkung:      ") + Bemerkung50));
    EXPECT_TRUE(z.contains(T("      Bemerkung:      ") + QString(50, u'y') + u'-'));
    EXPECT_TRUE(z.contains(QString(22, u' ') + u'Z'));
    EXPECT_TRUE(z.contains(T("      Sachbezüge:     1234567.50")));
    EXPECT_TRUE(z.contains(QString(22, u' ') + T("80331 München")));
    EXPECT_TRUE(z.contains(QString(22, u' ') + T(" 999 Wien")));
    EXPECT_TRUE(z.contains(T("Soziale Stellung:     4 = ")));
    EXPECT_TRUE(z.contains(T("Urlaubsanspruch:       25.00 Tage")));

    ListeLohnGehalt(QStringLiteral("FIRMA"), QStringLiteral("PER"));
    z = zeilen();
    // The wage list's title appears once, not once per employee as on the data pages.
    EXPECT_EQ(z.filter(T("LOHN-GEHALTSLISTE")).size(), 1);
    EXPECT_EQ(z.filter(T("Std-Lohn:")), QStringList{T("   Std-Lohn:              14.50")});
    EXPECT_EQ(z.filter(T("   Gehalt:")).size(), 3);
    EXPECT_TRUE(z.contains(T("Soziale Stellung:     2 = Arbeiter")));

    ListeDienstnehmerGeburtsdaten(QStringLiteral("FIRMA"), QStringLiteral("PER"));
    EXPECT_EQ(zeilen().filter(T("SV-Nr / Geburtsdatum")),
              (QStringList{T("SV-Nr / Geburtsdatum 1234 / 31.12.99 "), T("SV-Nr / Geburtsdatum 2345 / 01.01.00 "),
                           T("SV-Nr / Geburtsdatum 3456 / 01.  .   "), T("SV-Nr / Geburtsdatum 4567 / 31.12.98  X")}));
}

// Each run begins with "alt" in the work file, so the expected contents prove that the file is
// replaced and not appended to.
TEST_F(DienstnehmerlistenTest, LeereUndBelegtePersonaldatei) {
    personal({});
    for (const Liste& l : Listen) {
        schreiben(QStringLiteral("kalm.doc"), "alt");
        l.schreiber(QStringLiteral("FIRMA"), QStringLiteral("PER"));
        EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray(l.ohneDienstnehmer)) << l.name;
    }
    // in use: the message and an empty work file, no stray empty line either
    blockieren(QStringLiteral("FIRMA.PER"));
    for (const Liste& l : Listen) {
        schreiben(QStringLiteral("kalm.doc"), "alt");
        dlg.nachricht(T("Personaldatei wird gerade verwendet"));
        l.schreiber(QStringLiteral("FIRMA"), QStringLiteral("PER"));
        EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray()) << l.name;
    }
}

TEST_F(DienstnehmerlistenTest, BeschaedigteSaetze) {
    // text length bytes beyond their field are clamped
    P p = mitarbeiter(1, "Anna", "Berger", "1234311299");
    // Both length bytes claim 200 characters. The expected lines are the 22-character label column
    // plus 10 characters for the family status and 51 for the remark.
    p.bytes()[P::OffFamStand] = char(200);
    p.bytes()[P::OffBemerkungen] = char(200);
    personal({p});
    ListeDienstnehmerDaten(QStringLiteral("FIRMA"), QStringLiteral("PER"));
    const QStringList z = zeilen();
    EXPECT_EQ(z.filter(T("Familienstand:")).value(0).size(), 22 + 10);
    EXPECT_EQ(z.filter(T("Bemerkung:")).value(0).size(), 22 + 51);

    // an append cut off: the partial record is none, each list is the same
    QList<QByteArray> vorher;
    for (const Liste& l : Listen) {
        l.schreiber(QStringLiteral("FIRMA"), QStringLiteral("PER"));
        vorher << lesen(QStringLiteral("kalm.doc"));
    }
    // Three bytes are shorter than a record, so the trailing partial record must be ignored and
    // each list must stay byte-identical to its earlier run.
    QFile f(pfad("FIRMA.PER"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("xyz");
    f.close();
    for (qsizetype i = 0; i < vorher.size(); ++i) {
        Listen[i].schreiber(QStringLiteral("FIRMA"), QStringLiteral("PER"));
        EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), vorher[i]) << Listen[i].name;
    }
}

// The dispatcher's registry must have all four list writers set and call the same writers: each
// first line matches, and the address list starts with an empty line.
TEST_F(DienstnehmerlistenTest, DispatcherKenntDieSchreiber) {
    fixtur();
    const Berichtsschreiber s = StandardBerichtsschreiber();
    const std::pair<const Berichtsschreiber::Liste*, const char*> faelle[] = {
        {&s.DienstnehmerDaten, "DIENSTNEHMER-DATEN von FIRMA"},
        {&s.LohnGehalt, "LOHN-GEHALTSLISTE von FIRMA"},
        {&s.DienstnehmerAdressen, ""},
        {&s.DienstnehmerGeburtsdaten, "DIENSTNEHMER-GEBURTSDATEN von FIRMA"},
    };
    for (const auto& [schreiber, erste] : faelle) {
        ASSERT_TRUE(*schreiber) << erste;
        (*schreiber)(QStringLiteral("FIRMA"), QStringLiteral("PER"), Berichtsoptionen{});
        EXPECT_EQ(zeilen()[0], T(erste));
    }
}

}  // namespace
