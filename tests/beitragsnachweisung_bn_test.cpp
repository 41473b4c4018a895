// The contribution statement filed as ELDA .BN: golden files of both editions with a
// field-by-field oracle, the record table against its documented positions, the kinds, the
// period question, and every refusal (more than twelve blocks, an amount too large, a cost
// centre, an unreadable payroll file) leaving no file behind while the statement is shown.
#include "editions/Ausgabeparameter.h"
#include "platform/Shell.h"
#include "reports/Beitragsnachweisung.h"
#include "reports/BeitragsnachweisungBN.h"
#include "reports/Berichtsstarter.h"
#include "reports/Druckdispatcher.h"
#include "reports/TDruOptForm.h"
#include "reports/RueckVerrAV56.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Elda.h"
#include "store/Text1252.h"
#include "support/Ausgabename.h"
#include "support/Beitragsordner.h"
#include "support/Golden.h"

#include <QDir>
#include <QFile>
#include <QMap>

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

// Each test of this fixture runs once per edition listed at the bottom of the file; the edition
// supplies the year and decides which blocks and rates the statement expects.
class BNTest : public Beitragsordner, public ::testing::WithParamInterface<const Ausgabeparameter*> {
protected:
    // The shell double is installed before any report runs, so that answering Yes to the
    // created-question is recorded rather than opening anything. The options ask for an ELDA file
    // for March alone with the AV56 refund ticked. Amount texts use a decimal comma: "1500,00"
    // reaches the record as UnbezahlterUrlaub 0000150000, in cents.
    void SetUp() override {
        Beitragsordner::SetUp();
        ParameterSetzen(*GetParam());
        shellSetzen(&shellDouble);
        jahr = GetParam()->ABRECHNUNGSjAHRconst;
        // The fixture data is laid out for the edition's year, so the same expectations hold for
        // both editions.
        fixtur(jahr);
        o.ELDADateiCheckBox = true;
        o.AnzMalusArbEdit = T("2");
        o.AnzMalusAngEdit = T("1");
        o.unbezUrlEdit = T("1500,00");
        o.AufloesAbgEdit = T("121,00");
        o.AbfrageJahrEdit = QString::number(jahr);
        o.AbfrageMonatVonEdit = T("3");
        o.AbfrageMonatBisEdit = T("3");
        o.RueckVerrAV56CheckBox = true;
        o.N15gLfdEdit = T("400");
    }
    // Teardown runs in the reverse order of setup. The edition goes back to Ausgabe2016 so that
    // tests outside this suite see that edition and not the one last used here.
    void TearDown() override {
        shellSetzen(nullptr);
        ParameterSetzen(Ausgabe2016);
        Beitragsordner::TearDown();
    }
    // Company and payroll file are fixed for every call. The 12.5 comes back in the oracle as
    // MalusAngestellte 00000001250, and the default 301.1 as MalusArbeiter 00000030110.
    void nachweis(std::int32_t von, std::int32_t bis, bool neufoeg = false, long double malusArb = 301.1L) {
        BerichtBeitragsnachweisung(QStringLiteral("FIRMA"), QStringLiteral("ABR"), von, bis, jahr, 12.5L, malusArb,
                                   neufoeg, o);
    }
    // Only files are listed, not folders; several tests use the count to prove that a run left
    // nothing extra behind.
    QStringList eldaDateien() const { return QDir(pfad(QStringLiteral("ELDA"))).entryList(QDir::Files); }
    // Records are decoded as Windows-1252 and split at CRLF. Because the file has no trailing
    // CRLF, the split yields exactly the three records that the oracle requires.
    QStringList saetze(const QString& datei) const { return aus1252(lesen(datei)).split(QStringLiteral("\r\n")); }
    // With the year 2016 and "0303.BN" this builds FIRMA20160303.BN, the name the window test
    // reads directly.
    QString dateiname(const char* rest) const { return QStringLiteral("FIRMA%1%2").arg(jahr).arg(T(rest)); }
    // Compares the file's raw bytes, so encoding, padding and separators all count.
    void bnGolden(const QString& datei, const QString& golden) {
        GoldenVergleichen(lesen(datei), golden);
    }

    // The options are handed to every report call and changed step by step within a test.
    Berichtsoptionen o;
    // Records each shell call made while the double is installed.
    ShellAufzeichnung shellDouble;
    // Filled from the edition during SetUp.
    std::int32_t jahr = 0;
};

// Cuts every record at its table's positions: literals and blank areas must hold exactly their
// characters, and the expected values by record and field name must stand where documented.
void orakel(const QStringList& saetze, const QMap<int, QMap<QString, QString>>& erwartet) {
    // The three records are the lead record, the statement record and the closing record.
    ASSERT_EQ(saetze.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString& satz = saetze[i];
        ASSERT_EQ(satz.size(), 1300) << "Satz " << i + 1;
        // Table positions are 1-based. The statement record is checked against the BN table, and
        // the other two against the generic lead and closing tables for a record length of 1300.
        const EldaSatzart& art =
            i == 0 ? EldaVorlaufSatzart(1300) : i == 2 ? EldaAbschlussSatzart(1300) : BNSatzartTabelle();
        // Positions 3-9 carry the running record number, padded to seven digits: the second record
        // reads 0000002.
        EXPECT_EQ(satz.mid(2, 7), QStringLiteral("%1").arg(i + 1, 7, 10, QLatin1Char('0')));
        // Positions 10-11 carry the ELDA code of the current edition.
        EXPECT_EQ(satz.mid(9, 2), Parameter().EldaKennung) << "Satz " << i + 1;
        const QMap<QString, QString> werte = erwartet.value(i + 1);
        int gefunden = 0;
        for (const EldaFeld& f : art.felder()) {
            // The table counts positions from 1 while QString::mid counts from 0, hence the minus
            // one.
            const QString ist = satz.mid(f.position - 1, f.breite);
            const std::string wo = QStringLiteral("Satz %1 Feld %2 (%3-%4)")
                                       .arg(i + 1)
                                       .arg(QString::fromLatin1(f.name))
                                       .arg(f.position)
                                       .arg(f.ende())
                                       .toStdString();
            if (f.art == EldaArt::Leer) {
                EXPECT_EQ(ist, QString(f.breite, u' ')) << wo;
            }
            if (f.art == EldaArt::Fest) {
                // A fixed literal shorter than its field is padded with spaces on the right.
                EXPECT_EQ(ist, QString::fromLatin1(f.vorgabe).leftJustified(f.breite)) << wo;
            }
            // Fields without an expected value are checked only when they are blank or fixed.
            const auto e = werte.constFind(QString::fromLatin1(f.name));
            if (e != werte.cend()) {
                ++gefunden;
                EXPECT_EQ(ist, *e) << wo;
            }
        }
        // If an expected field name matches no table entry, this count falls short, so a misspelt
        // expectation fails instead of passing unnoticed.
        EXPECT_EQ(gefunden, werte.size()) << "Satz " << i + 1 << ": erwartetes Feld ohne Tabelleneintrag";
    }
}

TEST(BNTabelle, FelderAnDenDokumentiertenStellen) {
    const EldaSatzart& art = BNSatzartTabelle();
    // pruefen returns the table's complaints; an empty list means the table is consistent, and any
    // complaints are joined into the failure text.
    EXPECT_TRUE(art.pruefen().isEmpty()) << art.pruefen().join(u'\n').toStdString();
    // Renders a field as first-last position, e.g. Block1Code as "119-122".
    const auto stelle = [&](const char* n) {
        const EldaFeld& f = art.feld(n);
        return QStringLiteral("%1-%2").arg(f.position).arg(f.ende());
    };
    // the head, the first and the last group block, the levy blocks, totals and tail
    const std::pair<const char*, const char*> felder[] = {
        {"Beitragskonto", "21-30"},        {"DienstgeberName", "31-100"},     {"ReferenzNr", "101-112"},
        {"Monat", "113-114"},              {"Jahr", "115-118"},               {"Block1Code", "119-122"},
        {"Block1Grundlage", "123-132"},    {"Block1GrundlageSZ", "143-152"},  {"Block1Satz", "163-166"},
        {"Block1Beitrag", "167-177"},      {"Block12Code", "768-771"},        {"Block12Beitrag", "816-826"},
        {"Abgabe1Code", "827-828"},        {"Abgabe1Grundlage", "829-838"},   {"Abgabe1Satz", "839-842"},
        {"Abgabe1Betrag", "843-853"},      {"Abgabe8Betrag", "1032-1042"},    {"AnzahlArbeiter", "1043-1047"},
        {"AnzahlAngLehrlinge", "1058-1062"}, {"SummeMVBeitrag", "1063-1071"}, {"Null", "1072-1072"},
        {"UnbezahlterUrlaub", "1073-1082"}, {"AnzahlGeschaeftsfuehrer", "1083-1084"},
        {"GeschaeftsfuehrerGrundlageSZ", "1095-1104"}, {"AnzahlGeringfArbeiter", "1110-1114"},
        {"MalusArbeiter", "1120-1130"},    {"MalusAngestellte", "1136-1146"}, {"GesamtBeitrag", "1180-1190"},
        {"Telefon", "1191-1240"},          {"Programm", "1265-1294"},
    };
    // The positions show the layout: each group block is 59 characters wide (119-177), so block 12
    // starts at 119 + 11 × 59 = 768. Each levy block is 27 wide, so levy 8 ends at 827 + 8 × 27 −
    // 1 = 1042.
    for (const auto& [n, s] : felder) EXPECT_EQ(stelle(n), T(s)) << n;
}

TEST_P(BNTest, GoldenUndOrakel) {
    // Answering No to the created-question is queued in advance, so no folder is opened and the
    // shell double stays empty.
    dlg.frage(BNErstelltFrage(), false);
    nachweis(3, 3);
    const QString name = dateiname("0303.BN");
    ASSERT_EQ(eldaDateien(), QStringList{name});
    bnGolden(QStringLiteral("ELDA/") + name, QStringLiteral("beitragsnachweisung_%1.BN").arg(jahr));
    EXPECT_TRUE(shellDouble.aufrufe.isEmpty());
    // Three records of 1300 characters are joined by two CRLF separators, with none after the last
    // record.
    EXPECT_EQ(lesen(QStringLiteral("ELDA/") + name).size(), 3 * 1300 + 2 * 2);

    // the grand total of the record is the statement's
    QString gesamt;
    // The total is taken from the printed statement's GESAMTSUMME line. The text starts at column
    // 69, and removing the point turns a printed 1396.75 into 139675, i.e. cents. The record is
    // thus compared with the printout, not with a hard-coded sum.
    for (const QString& l : zeilen())
        if (l.contains(QLatin1String("GESAMTSUMME"))) gesamt = l.mid(68).trimmed().remove(u'.');
    ASSERT_FALSE(gesamt.isEmpty());
    // Editions with apprentice groups place more group blocks, so the refund groups and C14 fall
    // in different blocks.
    const bool neu = GetParam()->Lehrlingsgruppen;
    // Programm spans 1265-1294, so the product prefix plus the edition's version text is padded to
    // 30 characters.
    const QString programm = (QStringLiteral("Kalmora Vers. ") + GetParam()->Versionstext).leftJustified(30);
    // Amounts are in cents and zero-padded, and a negative value carries its minus sign in the
    // first position. For A1, (2500 + 1200) × 37.75 % = 1396.75 becomes 00000139675. For C14, −400
    // × 0.10 % = −0.40 becomes −0000000040.
    QMap<QString, QString> satz2 = {
        {"Satzart", "20"}, {"DVR", "0098765"}, {"Traeger", "11"}, {"Beitragskonto", "1234567   "},
        {"DienstgeberName", T("Muster Bau GmbH").leftJustified(70)}, {"Monat", "03"}, {"Jahr", QString::number(jahr)},
        // A1 of March: 2500 and 1200 at 37.75
        {"Block1Code", "A1  "}, {"Block1Grundlage", "0000250000"}, {"Block1GrundlageSZ", "0000120000"},
        {"Block1Satz", "3775"}, {"Block1Beitrag", "00000139675"},
        // D1e carries its fictitious base; its rate is the edition's
        {"Block4Code", "D1e "}, {"Block4Grundlage", "0000200055"}, {"Block4Satz", neu ? "3775" : "3785"},
        // the refund groups are negative, the rate positive
        {"Block7Code", "N74 "},
        {"Block9Code", neu ? "N25a" : "N25b"},
        {"Block9Grundlage", neu ? "-000070000" : "-000125050"},
        {"Block9Satz", neu ? "0300" : "0200"},
        {"Block9Beitrag", neu ? "-0000002100" : "-0000003701"},
        // the AV56 refund after the groups, then empty blocks
        {neu ? "Block12Code" : "Block10Code", "C14 "},
        {neu ? "Block12Grundlage" : "Block10Grundlage", "-000040000"},
        {neu ? "Block12Satz" : "Block10Satz", "0010"},
        {neu ? "Block12Beitrag" : "Block10Beitrag", "-0000000040"},
        {"Block12GrundlageSZ", "0000000000"},
        {"Abgabe1Code", "KU"}, {"Abgabe3Code", "  "}, {"Abgabe3Grundlage", "0000000000"}, {"Abgabe3Satz", "0000"},
        {"Abgabe5Code", "IE"}, {"Abgabe5Satz", neu ? "0035" : "0045"},
        {"Abgabe6Code", "  "}, {"Abgabe6Grundlage", "0000000000"}, {"Abgabe6Satz", "0000"},
        {"Abgabe7Code", "  "}, {"Abgabe8Betrag", "00000000000"},
        {"AnzahlArbeiter", "00002"}, {"AnzahlArbLehrlinge", "00001"}, {"AnzahlAngestellte", "00003"},
        {"AnzahlAngLehrlinge", "00000"}, {"AnzahlGeringfAngestellte", "00002"}, {"AnzahlGeringfArbeiter", "00000"},
        {"UnbezahlterUrlaub", "0000150000"}, {"AnzahlGeschaeftsfuehrer", "01"},
        {"GeschaeftsfuehrerGrundlage", "0000325000"}, {"GeschaeftsfuehrerGrundlageSZ", "0000315000"},
        {"AnzahlMalusArbeiter", "00002"}, {"MalusArbeiter", "00000030110"}, {"AnzahlMalusAngestellte", "00001"},
        {"MalusAngestellte", "00000001250"}, {"Aufloesungsabgabe", "00000012100"},
        {"SummeServiceEntgelt", "00000001040"},
        {"GesamtBeitrag", gesamt.rightJustified(11, u'0')},
        {"Telefon", T("01 5551234 / 01 5551235").leftJustified(50)}, {"Programm", programm},
    };
    // The lead record carries DM here, whereas with test data ticked it carries TM in positions
    // 21-22. Its telephone field keeps only the first 20 characters of the number that the
    // statement record holds in full across 50.
    orakel(saetze(QStringLiteral("ELDA/") + name),
           {{1, {{"Satzart", "00"}, {"Testdaten", "DM"}, {"Dateiart", "BN"}, {"Kennziffer", "11"},
                 {"Datum", "05032016"}, {"Zeit", "070409"}, {"Name", T("Muster Bau GmbH").leftJustified(45)},
                 {"Telefon", T("01 5551234 / 01 5551")}}},
            {2, satz2},
            {3, {{"Satzart", "99"}, {"Anzahl", "000003"}}}});
    EXPECT_FALSE(lesen(QStringLiteral("ELDA/") + name).endsWith("\r\n"));
}

// the statement touches no ".LF": those of the annual statements and the user's stay byte for byte
TEST_P(BNTest, LFDateienBleiben) {
    // Other annual files, a copied name with spaces and a lower-case extension must all survive a
    // BN run byte for byte.
    const std::pair<QString, QByteArray> fremde[] = {
        {QStringLiteral("ELDA/GROSS20150112.LF"), "altes LF ohne BG"},
        {QStringLiteral("ELDA/Kopie von GROSS20160112.LF"), "Kopie"},
        {QStringLiteral("ELDA/notiz.lf"), "Notiz\r\n"},
    };
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("ELDA"))));
    for (const auto& [name, inhalt] : fremde) schreiben(name, inhalt);
    dlg.frage(BNErstelltFrage(), false);
    nachweis(3, 3);
    const QString name = dateiname("0303.BN");
    bnGolden(QStringLiteral("ELDA/") + name, QStringLiteral("beitragsnachweisung_%1.BN").arg(jahr));
    for (const auto& [datei, inhalt] : fremde) EXPECT_EQ(lesen(datei), inhalt) << datei.toStdString();
    // Four files: the three written beforehand plus the new statement.
    EXPECT_EQ(eldaDateien().size(), 4);
}

// the kind decides the record type and the name's suffix; test data and the folder question
TEST_P(BNTest, ArtenTestdatenUndOrdner) {
    // For each kind: the option text, the record type expected in positions 1-2 of the statement
    // record, and the suffix added to the file name. An empty text yields the plain statement.
    struct Fall { const char* text; const char* satzart; const char* endung; };
    const Fall faelle[] = {
        {"Beitragsnachweisung", "20", ""},
        {"Nachtrag/Gutschrift Beitragsnachweisung", "21", "_NG"},
        {"Storno Beitragsnachweisung", "23", "_STO"},
        {"Storno Nachtrag/Gutschrift Beitragsnachw.", "24", "_StoNG"},
        {"", "20", ""},
    };
    o.ELDATestDatenCheckBox = true;
    for (const Fall& f : faelle) {
        o.ELDASatzartText = T(f.text);
        // Every run asks the created-question once, so an answer is queued before each call.
        dlg.frage(BNErstelltFrage(), false);
        nachweis(3, 3);
        const QString name = QStringLiteral("ELDA/") + dateiname("0303") + T(f.endung) + QStringLiteral(".BN");
        ASSERT_TRUE(existiert(name)) << name.toStdString();
        const QStringList s = saetze(name);
        EXPECT_EQ(s[0].mid(20, 2), QStringLiteral("TM"));
        EXPECT_EQ(s[1].left(2), T(f.satzart)) << f.text;
    }
    // Yes opens the folder
    o.ELDASatzartText = T("Beitragsnachweisung");
    // Only this run answers Yes; the earlier No answers made no shell calls, so exactly one call
    // is expected.
    dlg.frage(BNErstelltFrage(), true);
    nachweis(3, 3);
    ASSERT_EQ(shellDouble.aufrufe.size(), 1);
    EXPECT_EQ(shellDouble.aufrufe[0].ziel, QStringLiteral("explorer.exe"));
}

// more than one month: the question; No files the first month under the name of the months typed
TEST_P(BNTest, MehrereMonate) {
    o.AbfrageMonatVonEdit = T("1");
    o.AbfrageMonatBisEdit = T("3");
    // The AV56 refund is switched off for this test.
    o.RueckVerrAV56CheckBox = false;
    const QString frage = T("Die Beitragsnachweisung wird normalerweise für 1 Monat übermittelt! Sind Sie sicher, dass "
                            "Sie die Monate 1-3 (zB. für geringfügige DN) übermitteln wollen?");
    // Answering No to the several-months question limits the statement to month 1 and announces
    // this, but the file keeps the name of the months typed, 0103.
    dlg.frage(frage, false)
        .nachricht(T("Beitragsnachweisung wird erstellt für Monat: 1"))
        .frage(BNErstelltFrage(), false);
    nachweis(1, 3);
    EXPECT_TRUE(zeilen().contains(QStringLiteral("BEITRAGSNACHWEISUNG für den Beitragszeitraum: 1 bis 1/%1").arg(jahr)));
    const QStringList s = saetze(QStringLiteral("ELDA/") + dateiname("0103.BN"));
    // Positions 113-114 hold the month, here January alone, and A1's base is January's 2500.00.
    EXPECT_EQ(s[1].mid(112, 2), QStringLiteral("01"));
    EXPECT_EQ(s[1].mid(122, 10), QStringLiteral("0000250000"));  // A1 of January only

    dlg.frage(frage, true).frage(BNErstelltFrage(), false);
    nachweis(1, 3);
    EXPECT_TRUE(zeilen().contains(QStringLiteral("BEITRAGSNACHWEISUNG für den Beitragszeitraum: 1 bis 3/%1").arg(jahr)));
    // Answering Yes covers months 1 to 3, and A1's base adds up to 7500.00 across them.
    EXPECT_EQ(saetze(QStringLiteral("ELDA/") + dateiname("0103.BN"))[1].mid(122, 10), QStringLiteral("0000750000"));
}

// a statement that cannot be filed is still shown; an earlier file of that name stays
TEST_P(BNTest, AbgelehnteDateien) {
    const QString name = QStringLiteral("ELDA/") + dateiname("0303.BN");
    dlg.frage(BNErstelltFrage(), false);
    nachweis(3, 3);
    // Each refusal below must leave these bytes unchanged.
    const QByteArray vorher = lesen(name);

    // more than twelve blocks: the NEUFÖG refunds on top
    const QString bloecke = GetParam()->Lehrlingsgruppen
                                ? T("A1, D1, N24, D1e, A3y, A3u, N74, D3z, N25a, N25b, N25d, N44, N73, N69, C14")
                                : T("A1, D1, N24, D1e, A3y, A3u, N74, N25a, N25b, N44, N73, C14");
    // With NEUFÖG refunds, the edition with apprentice groups needs the 15 blocks listed and is
    // refused. The other edition needs exactly 12, which still fit, with C14 in the last block at
    // 768.
    if (GetParam()->Lehrlingsgruppen) {
        dlg.nachricht(BNZuVieleBloeckeMeldung(bloecke.split(QStringLiteral(", "))));
        nachweis(3, 3, true);
        // Even a refused statement is still printed.
        EXPECT_TRUE(zeilen().size() > 60);
        EXPECT_EQ(lesen(name), vorher);
    } else {
        // twelve still fit
        dlg.frage(BNErstelltFrage(), false);
        nachweis(3, 3, true);
        EXPECT_EQ(saetze(name)[1].mid(767, 4), QStringLiteral("C14 "));
        dlg.frage(BNErstelltFrage(), false);
        // Running again without NEUFÖG rewrites the file with the bytes kept in vorher, which the
        // later checks rely on.
        nachweis(3, 3);
    }

    // an amount too large for its field
    dlg.nachricht(T("Beitragsnachweisung: Der Betrag 100000000000,00 passt nicht in das Feld MalusArbeiter (Stelle "
                    "1120-1130, Beitragsnachweisung). Es wurden keine ELDA-Daten erstellt."));
    // 1e11 written in cents needs more digits than the 11 places of MalusArbeiter (1120-1130) can
    // hold, so the run is refused and the message names the field with its positions.
    nachweis(3, 3, false, 1e11L);
    EXPECT_TRUE(zeilen().size() > 60);
    EXPECT_EQ(lesen(name), vorher);

    // a cost centre: never filed
    o.KostenstelleEdit = T("5");
    dlg.nachricht(BNKostenstelleMeldung());
    nachweis(3, 3);
    // A run for a cost centre prints a spaced-out header with the centre's number, but no file is
    // written.
    EXPECT_TRUE(zeilen().contains(T("F Ü R   K O S T E N S T E L L E   N R. 5")));
    EXPECT_EQ(lesen(name), vorher);
    // The cost centre is cleared so that the next steps are not refused on its account.
    o.KostenstelleEdit.clear();

    // a period nobody was paid in: the statement of zeros is shown, nothing is filed
    dlg.nachricht(T("Für den Zeitraum 03/%1 gibt es keine Abrechnung. Es wurden keine ELDA-Daten erstellt.")
                      .arg(jahr + 10));
    // Ten years after the edition's year there is no payroll: the statement of zeros is printed,
    // and the message names 03 of that year.
    BerichtBeitragsnachweisung(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 3, 3, jahr + 10, 12.5L, 301.1L, false,
                               o);
    EXPECT_TRUE(zeilen().size() > 20);
    EXPECT_EQ(lesen(name), vorher);

    // an amount text that is no number: the conversion error, an empty statement, no file
    o.unbezUrlEdit = T("1.500,00");
    // The thousands point makes "1.500,00" unreadable to the conversion, which throws. The printed
    // document stays empty and the ELDA folder still holds only the one file.
    EXPECT_THROW(nachweis(3, 3), KonvertierungsFehler);
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray());
    EXPECT_EQ(lesen(name), vorher);
    EXPECT_EQ(eldaDateien().size(), 1);
}

// Ausgabename gives each instantiated edition its readable test name.
INSTANTIATE_TEST_SUITE_P(Ausgaben, BNTest, ::testing::Values(&Ausgabe2016, &Ausgabe2015), Ausgabename);

// from the main window's launcher through the options window's OK to the statement and its file
class BNFensterTest : public Beitragsordner {
protected:
    void TearDown() override {
        // The window test replaces the writer's hooks, so the standard writer is restored before
        // the base folder is torn down.
        berichtsschreiber() = StandardBerichtsschreiber();
        shellSetzen(nullptr);
        Beitragsordner::TearDown();
    }
    ShellAufzeichnung shellDouble;
};

TEST_F(BNFensterTest, VomStarterBisZurDatei) {
    zqTestApp();
    shellSetzen(&shellDouble);
    fixtur(2016);
    auto form = std::make_unique<TDruOptForm>();
    QStringList angezeigt;
    // The stub answers true for every query without looking at its arguments.
    berichtsschreiber().FehlendeAbrechnungen = [](const QString&, const QString&, Nr, Nr, Nr, Nr, Nr) { return true; };
    // Each display request is recorded as size/text, and the run expects exactly one, "10/10".
    berichtsschreiber().Anzeigen = [&](int groesse, const QString& text) {
        angezeigt << QStringLiteral("%1/%2").arg(groesse).arg(text);
        return true;
    };
    // Preparing the window fills its fields for this kind. The test changes only the malus fields
    // and the refund box, and expects the ELDA box to be ticked already.
    BerichtVorbereiten(Berichtsart::Beitragsnachweisung, form.get());
    form->setzeText(QStringLiteral("AnzMalusArbEdit"), QStringLiteral("2"));
    form->setzeText(QStringLiteral("MalusArbEdit"), QStringLiteral("301,10"));
    form->setzeAngehakt(QStringLiteral("RueckVerr"), false);
    ASSERT_TRUE(form->angehakt(QStringLiteral("ELDADateiCheckBox")));
    dlg.frage(BNErstelltFrage(), false);
    form->druckOKClick();
    EXPECT_EQ(angezeigt, QStringList{QStringLiteral("10/10")});
    const QByteArray bericht = lesen(QStringLiteral("kalm.doc"));
    const QByteArray datei = lesen(QStringLiteral("ELDA/FIRMA20160303.BN"));
    ASSERT_EQ(datei.size(), 3 * 1300 + 4);

    // the same as the writer called with the window's values
    Berichtsoptionen o;
    o.AnzMalusArbEdit = QStringLiteral("2");
    o.AnzMalusAngEdit = QStringLiteral("0");
    o.unbezUrlEdit = o.AufloesAbgEdit = QStringLiteral("0,00");
    o.AbfrageJahrEdit = QStringLiteral("2016");
    o.AbfrageMonatVonEdit = o.AbfrageMonatBisEdit = QStringLiteral("3");
    dlg.frage(BNErstelltFrage(), false);
    // These values mirror what the window holds: 0 where the fixture uses 12.5, two workers' malus
    // of 301.10, and March 2016. Byte-equal printout and file show that the window passes exactly
    // these values.
    BerichtBeitragsnachweisung(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 3, 3, 2016, 0, 301.1L, false, o);
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), bericht);
    EXPECT_EQ(lesen(QStringLiteral("ELDA/FIRMA20160303.BN")), datei);

    // the refund of marginal employees: its dialog's values reach the statement when its box
    // is ticked (which only a test does)
    RueckVerrAV56TextSetzen(QStringLiteral("N15gLfdEdit"), QStringLiteral("400"));
    BerichtVorbereiten(Berichtsart::Beitragsnachweisung, form.get());
    form->setzeAngehakt(QStringLiteral("RueckVerrAV56CheckBox"), true);
    form->setzeAngehakt(QStringLiteral("ELDADateiCheckBox"), false);
    form->druckOKClick();
    // The dialog is reset right after OK, so later tests do not inherit the 400.
    RueckVerrAV56Zuruecksetzen();
    // C14 shows a base of −400.00 at 0.10 %, giving −0.40, the same as block C14 in the record.
    EXPECT_TRUE(zeilen().contains(
        T("C14              -400.00       -0.00     -400.00            0.10 C14       -0.40")));
    // The window is destroyed while the shell double and the writer hooks are still in place,
    // before TearDown restores them.
    form.reset();
}

}  // namespace
