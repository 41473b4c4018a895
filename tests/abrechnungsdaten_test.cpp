// The payroll record to and from the employee window's working memory: a golden record of
// distinct values through save and load, the derived values as the save wires them, the
// wage-type slots, replace or append, the guards, and the previous month's wage types.
#include "payroll/Abrechnung.h"
#include "payroll/Abrechnungsdaten.h"
#include "payroll/Lohnarten.h"
#include "platform/Ereignis.h"
#include "platform/Fehler.h"
#include "store/Abrechnungsdatei.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Gleitzahl6.h"
#include "store/Globale.h"
#include "store/Routinen.h"
#include "store/Zahlen.h"
#include "support/Abrechnungsordner.h"

#include <QDir>
#include <QFile>

namespace {

using A = Abrechnungsdatensatz;

// Fixture whose members are the two things the save and load work on: the window model m and the
// wage-type rows zeilen. Every test starts from an empty TEST.ABR, the period March 2016 for
// personnel number 7 and partial payroll 0, and zeroed calculation values.
class Abrechnungsdaten : public Abrechnungsordner {
protected:
    void SetUp() override {
        Abrechnungsordner::SetUp();
        // These values are not fixture members. Without zeroing them here, the rule D and E inputs
        // that one test sets would carry into the next test's save.
        SZUeberHBGLGesamt = SZUeberHBGLDifferenz = ueberMaxSVBeitrGrdlSZUeberJSechstel_SV = 0;
        LohnartenDBKommFrei = 0;
        // Key 7/2016/3/0 is what every save in these tests writes unless a test switches the
        // period.
        periode(3, 2016, 7, 0);
    }
    // The save and load read the key from these four controls as text. Mind the argument order
    // here (month, year, personnel number, partial payroll) against setSchluessel (personnel
    // number, year, month, partial payroll).
    void periode(int monat, int jahr, int persNr, int teil) {
        m.setText(PF::MonatComboBox, QString::number(monat));
        m.setText(PF::JahrComboBox, QString::number(jahr));
        m.setText(PF::PersNrEdit, QString::number(persNr));
        m.setText(PF::AbrechngComboBox, QString::number(teil));
    }
    // Cuts TEST.ABR into records of A::Groesse bytes each. A trailing piece shorter than one
    // record is dropped, and an empty or missing file gives an empty list.
    QList<A> saetze() const {
        const QByteArray b = lesen(QStringLiteral("TEST.ABR"));
        QList<A> l;
        for (int i = 0; i + A::Groesse <= b.size(); i += A::Groesse) {
            l << A(Datensatz(b.mid(i, A::Groesse)));
        }
        return l;
    }
    // Appends a record without any key lookup. This lets a test plant records the window never
    // wrote, such as a negative stored base or a second record with the same key.
    void anhaengen(const A& s) { AbrechnungsdatensatzAnhaengen(QStringLiteral("TEST"), QStringLiteral("ABR"), s); }

    PersFormModell m;
    LohnartenModell zeilen;
};

// a distinct value for every field a control fills (the i-th such field)
Feldwert muster(const Satzfeld& f, int i) {
    switch (f.typ) {
    case Feldtyp::Int32: return std::int32_t(100 + 7 * i);
    case Feldtyp::Schalter: return bool(i % 2 == 0);
    case Feldtyp::Gleitzahl6: return (i % 4 == 0 ? -1.0L : 1.0L) * (10 * i + 0.25L * (i % 4));
    case Feldtyp::Kurztext: return (QString::fromLatin1(f.name) + QStringLiteral(" ä")).left(f.kapazitaet);
    default: break;
    }
    return {};
}

// Key fields are skipped by both loops because the key comes from periode, not from a per-field
// pattern.
bool istSchluessel(const Satzfeld& f) { return f.anzeige == Anzeige::Schluessel; }

}  // namespace

TEST_F(Abrechnungsdaten, GoldenerSatzUeberSpeichernUndLaden) {
    // the window: every field that fills the record holds its own value
    int i = 0;
    for (const Satzfeld& f : A::Layout().felder()) {
        // Only real fields tied to a named control are filled; reserved rows, padding and key
        // fields are left alone.
        if (f.rolle != Feldrolle::Feld || f.steuerelement[0] == '\0' || istSchluessel(f)) continue;
        const PF feld = FeldNachName(QString::fromLatin1(f.steuerelement));
        // The pre-increment starts the count at 1. The loop that builds the expected record counts
        // the same way, so both loops give each field the same value.
        const Feldwert w = muster(f, ++i);
        if (f.typ == Feldtyp::Gleitzahl6) m.setText(feld, BetragText(std::get<long double>(w)));
        else if (f.typ == Feldtyp::Int32) m.setText(feld, QString::number(std::get<std::int32_t>(w)));
        else if (f.typ == Feldtyp::Schalter) m.setAngehakt(feld, std::get<bool>(w));
        else m.setText(feld, std::get<QString>(w));
    }
    // With count 2 at rate 10,5 this row loads back as amount 21,00. Its third flag (DBKomm) is
    // off, and after the load LohnartenDBKommFrei holds that same 21.
    zeilen.setCode(1, QStringLiteral("10"));
    zeilen.setAnzahl(1, QStringLiteral("2"));
    zeilen.setText(1, QStringLiteral("Akkordlohn"));
    zeilen.setSatz(1, QStringLiteral("10,5"));
    zeilen.setHaken(1, true, true, false);
    zeilen.ende();

    ASSERT_TRUE(AbrechnungSpeichern(m, zeilen));

    // the expected record, built field by field
    A soll;
    // Same key that SetUp put into the window: personnel number 7, 2016, month 3, partial payroll
    // 0.
    soll.setSchluessel(7, 2016, 3, 0);
    i = 0;
    for (const Satzfeld& f : A::Layout().felder()) {
        if (f.rolle != Feldrolle::Feld || f.steuerelement[0] == '\0' || istSchluessel(f)) continue;
        FeldWertSetzen(soll, f, muster(f, ++i));
    }
    // The derived values are computed from the window exactly as the save takes them. The byte
    // comparison then covers rules A to E without listing their results by hand.
    soll.regelnAnwenden(RegelwerteAusFenster(m));
    soll.konstanteFelderSchreiben();
    soll.setLohnartenzeile(1, LohnartZeileBauen("10", "2", "Akkordlohn", "10,5", true, true, false));
    // The save writes every unused row as a full zero line, so slots 2 to 10 must be built that
    // way too.
    for (int k = 2; k <= 10; ++k) soll.setLohnartenzeile(k, LohnartZeileBauen("0", "0", "", "0", false, false, false));
    const QList<A> l = saetze();
    ASSERT_EQ(l.size(), 1);
    // Compares all bytes of the record: field values, derived values, constant fields and the
    // wage-type slots.
    EXPECT_EQ(l[0].bytes(), soll.bytes());
    EXPECT_EQ(l[0].lohnartenzeile(4), QStringLiteral("  0       0                                0000   "));

    // load into a cleared window: every shown field back, rows included
    AbrechnungsfelderLeeren(m, zeilen);
    EXPECT_EQ(m.text(PF::BruttoEdit), QStringLiteral("0"));
    EXPECT_EQ(zeilen.zeile(1).Code, QStringLiteral("0"));
    // The load empties this box even though the record holds nothing for it.
    m.setText(PF::PersonalNrComboBox, QStringLiteral("Muster | Nr. 7"));
    AbrechnungLaden(m, zeilen);
    EXPECT_TRUE(AbrechnungGeladen);
    EXPECT_EQ(m.text(PF::PersonalNrComboBox), QString());
    // The shown bases follow rule B and can differ from the stored ones, so the expectation is
    // taken from the record's own display values.
    const Beitragsgrundlagenanzeige g = l[0].grundlagenAnzeige();
    for (const Satzfeld& f : A::Layout().felder()) {
        if (f.rolle != Feldrolle::Feld || f.steuerelement[0] == '\0') continue;
        // Only fields shown on load are checked; the other fields are written by the save but
        // never read back into the window.
        if (f.anzeige != Anzeige::Ja && f.anzeige != Anzeige::RegelB) continue;
        const PF feld = FeldNachName(QString::fromLatin1(f.steuerelement));
        QString erwartet;
        // The two RegelB fields are told apart by offset: the current base at
        // OffSVBeitragsgrundlage, otherwise the special-payment base.
        if (f.anzeige == Anzeige::RegelB)
            erwartet = FestkommaText(f.offset == A::OffSVBeitragsgrundlage ? g.SVBeitragsgrundlage
                                                                           : g.SVBeitragsGrundlageSonderzahlung, 10, 2);
        else if (f.typ == Feldtyp::Gleitzahl6) erwartet = FestkommaText(FeldZahl(l[0], f), 10, 2);
        else if (f.typ == Feldtyp::Int32) erwartet = QString::number(FeldInt32(l[0], f));
        else if (f.typ == Feldtyp::Kurztext) erwartet = FeldText(l[0], f);
        if (f.typ == Feldtyp::Schalter) EXPECT_EQ(m.angehakt(feld), FeldSchalter(l[0], f)) << f.name;
        else EXPECT_EQ(m.text(feld), erwartet) << f.name;
    }
    // The load copies the SV days into the global TeilGehaltTage as well as into the field.
    EXPECT_EQ(TeilGehaltTage, m.text(PF::SV_Lohn_TageEdit));
    EXPECT_EQ(zeilen.zeile(1).Code, QStringLiteral("10"));
    EXPECT_EQ(zeilen.zeile(1).Anzahl, QStringLiteral("2"));
    EXPECT_EQ(zeilen.zeile(1).Satz, QStringLiteral("10,5"));
    // The amount is derived on load: 2 × 10,5 = 21,00.
    EXPECT_EQ(zeilen.zeile(1).Betrag, QStringLiteral("21,00"));
    EXPECT_TRUE(zeilen.zeile(1).SV && !zeilen.zeile(1).DBKomm);
    EXPECT_EQ(LohnartenDBKommFrei, 21.0L);
}

// the derived values as the save takes them from the window and the calculation
TEST_F(Abrechnungsdaten, RegelnAbisEWieVerdrahtet) {
    // Each case gives the window inputs, the globals the save reads, and the values expected in
    // the stored record.
    struct Fall {
        const char* name;
        long double svbg, svbgSZ, szsvfrei, innerhSVfrei, hbglGesamt, hbglDifferenz, s, dnLKSZ;
        bool ku, lk;
        long double soll368, soll462, sollKU, sollLK, sollWF;
    };
    // KU in case A is 2050 + 50 - 0 - 0 = 2100. In case C, X = 0 - 0 - 40 is below 0, so the bases
    // stay at 1800 and 300, and KU = 1800 + 40 - 15 - 10 = 1815.
    const Fall faelle[] = {
        // X = 400 - 300 - 50 = 50
        {"A mit Zuschlag", 2000, 600, 400, 300, 50, 0, 0, 0, true, true, 2050, 550, 2100, 2050, 0},
        // X below 0 counts as 0; KU unticked stores 0
        {"A ohne Zuschlag", 2000, 600, 100, 300, 50, 0, 0, 0, false, true, 2000, 600, 0, 2050, 0},
        // DN_LK_SZ above 0 adds the special-payment base to LK, S and the difference lower KU
        {"C mit LK-SZ", 1800, 300, 0, 0, 40, 10, 15, 2.5, true, true, 1800, 300, 1815, 2125, 0},
    };
    // All cases save under the same key, so each save replaces the previous case's record.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        m.setText(PF::SVBeitragsgrundlageEdit, BetragText(f.svbg));
        m.setText(PF::SVBeitragsGrundlageSonderzahlungEdit, BetragText(f.svbgSZ));
        m.setText(PF::SZSVfreiEdit, BetragText(f.szsvfrei));
        m.setText(PF::InnerhSechstelSVfreiEdit, BetragText(f.innerhSVfrei));
        m.setText(PF::SueberschreitungEdit, BetragText(f.s));
        m.setText(PF::DN_LK_SZ_Edit, BetragText(f.dnLKSZ));
        m.setText(PF::DbDzKommStFreierBetragEdit, QStringLiteral("12,50"));
        m.setAngehakt(PF::KU, f.ku);
        m.setAngehakt(PF::LK, f.lk);
        m.setAngehakt(PF::WF, false);
        SZUeberHBGLGesamt = f.hbglGesamt;
        SZUeberHBGLDifferenz = f.hbglDifferenz;
        ueberMaxSVBeitrGrdlSZUeberJSechstel_SV = 33.5L;  // rule D: the calculation's value
        LohnartenDBKommFrei = 7.25L;                      // rule E
        ASSERT_TRUE(AbrechnungSpeichern(m, zeilen));
        // back() picks the record just written.
        const A s = saetze().back();
        EXPECT_EQ(s.zahl("SVBeitragsgrundlage"), f.soll368);
        EXPECT_EQ(s.zahl("SVBeitragsGrundlageSonderzahlung"), f.soll462);
        EXPECT_EQ(s.zahl("KU_Grundlage"), f.sollKU);
        EXPECT_EQ(s.zahl("LK_Grundlage"), f.sollLK);
        EXPECT_EQ(s.zahl("WF_Grundlage"), f.sollWF);
        EXPECT_EQ(s.zahl("ueberMaxSVBeitrGrdlSZUeberJSechstel_SV"), 33.5L);
        // The window's 12,50 plus LohnartenDBKommFrei 7.25 gives the stored 19.75.
        EXPECT_EQ(s.zahl("DbDzKommStFreierBetrag"), 19.75L);
    }
    // one key: replaced in place each time
    EXPECT_EQ(saetze().size(), 1);

    // rule B: a negative stored special-payment base is shown inside the current base
    A b;
    // Planted directly under April, because the stored special-payment base must be negative here.
    // Rule B shows 2050 + (-20) = 2030 as the current base and 0 as the special-payment base.
    b.setSchluessel(7, 2016, 4, 0);
    b.setZahl("SVBeitragsgrundlage", 2050);
    b.setZahl("SVBeitragsGrundlageSonderzahlung", -20);
    anhaengen(b);
    periode(4, 2016, 7, 0);
    AbrechnungLaden(m, zeilen);
    EXPECT_EQ(m.text(PF::SVBeitragsgrundlageEdit), QStringLiteral("2030,00"));
    EXPECT_EQ(m.text(PF::SVBeitragsGrundlageSonderzahlungEdit), QStringLiteral("0,00"));
}

// A save replaces the record with the same key and appends a record with a new key. A load takes
// the last record that matches.
TEST_F(Abrechnungsdaten, SchluesselErsetzenAnhaengenUndLetzterGewinnt) {
    m.setText(PF::BruttoEdit, QStringLiteral("100"));
    ASSERT_TRUE(AbrechnungSpeichern(m, zeilen));
    m.setText(PF::BruttoEdit, QStringLiteral("200"));
    ASSERT_TRUE(AbrechnungSpeichern(m, zeilen));
    ASSERT_EQ(saetze().size(), 1);
    EXPECT_EQ(saetze()[0].zahl("Brutto"), 200.0L);
    // Partial payroll 1 is part of the key, so this save appends a second record instead of
    // replacing the first.
    m.setText(PF::AbrechngComboBox, QStringLiteral("1"));
    m.setText(PF::BruttoEdit, QStringLiteral("300"));
    ASSERT_TRUE(AbrechnungSpeichern(m, zeilen));
    ASSERT_EQ(saetze().size(), 2);

    // two records of one key (as an older program left them): the last one is shown
    A doppelt = saetze()[0];
    doppelt.setZahl("Brutto", 444);
    anhaengen(doppelt);
    m.setText(PF::AbrechngComboBox, QStringLiteral("0"));
    AbrechnungLaden(m, zeilen);
    EXPECT_EQ(m.text(PF::BruttoEdit), QStringLiteral("444,00"));
    // partial payroll 1 is its own record
    m.setText(PF::AbrechngComboBox, QStringLiteral("1"));
    AbrechnungLaden(m, zeilen);
    EXPECT_EQ(m.text(PF::BruttoEdit), QStringLiteral("300,00"));
    EXPECT_TRUE(AbrechnungGeladen);

    // not found: flag cleared, the fields keep their values
    m.setText(PF::MonatComboBox, QStringLiteral("9"));
    // Month 9 has no record.
    AbrechnungLaden(m, zeilen);
    EXPECT_FALSE(AbrechnungGeladen);
    EXPECT_EQ(m.text(PF::BruttoEdit), QStringLiteral("300,00"));
    // an empty partial-payroll box reads nothing
    AbrechnungGeladen = true;
    m.setText(PF::MonatComboBox, QStringLiteral("3"));
    m.setText(PF::AbrechngComboBox, QString());
    // The box is emptied even when nothing is read.
    m.setText(PF::PersonalNrComboBox, QStringLiteral("x"));
    AbrechnungLaden(m, zeilen);
    EXPECT_FALSE(AbrechnungGeladen);
    EXPECT_EQ(m.text(PF::PersonalNrComboBox), QString());
}

TEST_F(Abrechnungsdaten, SpeichernVerweigertOhneSchluesselOderZahl) {
    // Month 0 is refused the same way as an empty box: the save returns false with the number
    // message.
    m.setText(PF::MonatComboBox, QStringLiteral("0"));
    dlg.nachricht(QStringLiteral("Folgende Felder müssen Zahlenwerte enthalten; PersNr., Monat, Jahr"));
    EXPECT_FALSE(AbrechnungSpeichern(m, zeilen));
    m.setText(PF::MonatComboBox, QStringLiteral("3"));
    m.setText(PF::AbrechngComboBox, QString());
    dlg.nachricht(QStringLiteral("Folgende Felder müssen Zahlenwerte enthalten; PersNr., Monat, Jahr"));
    EXPECT_FALSE(AbrechnungSpeichern(m, zeilen));
    // a letter in an hours field: the conversion error, nothing written
    m.setText(PF::AbrechngComboBox, QStringLiteral("0"));
    // A non-numeric hours field makes the save throw. TEST.ABR reading as empty shows the throw
    // came before anything was written.
    m.setText(PF::UrlaubstundenEdit, QStringLiteral("7a"));
    EXPECT_THROW(AbrechnungSpeichern(m, zeilen), KonvertierungsFehler);
    EXPECT_TRUE(lesen(QStringLiteral("TEST.ABR")).isEmpty());
}

TEST_F(Abrechnungsdaten, LohnartenzeilenLadenUndVormonat) {
    // slot 3 holds code 5, number 2, Zulage, rate 10,50, flags 1 1 0; the other slots are empty
    A s;
    // December 2015, slot 3 only; the other slots keep the record's default bytes.
    s.setSchluessel(7, 2015, 12, 0);
    s.setLohnartenzeile(3, LohnartZeileBauen("5", "2", "Zulage", "10,50", true, true, false));
    anhaengen(s);
    periode(12, 2015, 7, 0);
    AbrechnungsfelderLeeren(m, zeilen);
    // Set after clearing. Row 1's slot in the record is unused, so the load must leave this text
    // alone.
    zeilen.setText(1, QStringLiteral("bleibt"));
    AbrechnungLaden(m, zeilen);
    EXPECT_EQ(zeilen.zeile(3).Code, QStringLiteral("5"));
    EXPECT_EQ(zeilen.zeile(3).Anzahl, QStringLiteral("2"));
    EXPECT_EQ(zeilen.zeile(3).Text, QStringLiteral("Zulage"));
    EXPECT_EQ(zeilen.zeile(3).Satz, QStringLiteral("10,50"));
    EXPECT_TRUE(zeilen.zeile(3).Lst && zeilen.zeile(3).SV && !zeilen.zeile(3).DBKomm);
    EXPECT_EQ(zeilen.zeile(1).Text, QStringLiteral("bleibt"));
    EXPECT_EQ(zeilen.zeile(2).Code, QStringLiteral("0"));

    // January 2016 takes December 2015; without "mit Anzahl" the counts stay
    AbrechnungsfelderLeeren(m, zeilen);
    // Count 9 in row 3 shows whether the previous-month load keeps or replaces the counts.
    zeilen.setAnzahl(3, QStringLiteral("9"));
    zeilen.ende();
    // January 2016 must roll back to December of the previous year, which the label confirms.
    periode(1, 2016, 7, 0);
    zeilen.mitAnzahl = false;
    LohnartenVormonatLaden(m, zeilen);
    EXPECT_EQ(zeilen.Label9, QStringLiteral("von 12/2015"));
    EXPECT_EQ(zeilen.zeile(3).Text, QStringLiteral("Zulage"));
    EXPECT_EQ(zeilen.zeile(3).Anzahl, QStringLiteral("9"));
    // With the count kept, the amount is 9 × 10,50 = 94,50.
    EXPECT_EQ(zeilen.zeile(3).Betrag, QStringLiteral("94,50"));
    zeilen.mitAnzahl = true;
    LohnartenVormonatLaden(m, zeilen);
    EXPECT_EQ(zeilen.zeile(3).Anzahl, QStringLiteral("2"));
    // Counts from the record give 2 × 10,50 = 21.
    EXPECT_EQ(LohnartenSumme, 21.0L);
    // a month without a record changes only the label
    periode(6, 2016, 7, 0);
    // May 2016 has no record. The label still names May, and the rows keep what the last load set.
    LohnartenVormonatLaden(m, zeilen);
    EXPECT_EQ(zeilen.Label9, QStringLiteral("von 5/2016"));
    EXPECT_EQ(zeilen.zeile(3).Anzahl, QStringLiteral("2"));
}

TEST_F(Abrechnungsdaten, UnlesbareAbrechnungsdatei) {
    // Replacing the file with a directory of the same name makes every open of TEST.ABR fail.
    QFile::remove(pfad(QStringLiteral("TEST.ABR")));
    ASSERT_TRUE(QDir().mkdir(pfad(QStringLiteral("TEST.ABR"))));
    AbrechnungsfelderLeeren(m, zeilen);
    dlg.fehler(QStringLiteral("I/O-Fehler 103"));
    // The load ends in I/O error 103 shown through dlg, and Ausfuehren returns false. The cleared
    // fields still hold "0".
    EXPECT_FALSE(Ausfuehren([&] { AbrechnungLaden(m, zeilen); }));
    EXPECT_EQ(m.text(PF::BruttoEdit), QStringLiteral("0"));
    // the save refuses through the in-use test and writes nothing
    dlg.nachricht(QStringLiteral("Datei wird von einer anderen Anwendung verwendet"));
    AbrechnungSpeichern(m, zeilen);
    // The directory is still in place, so the save wrote nothing.
    EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("TEST.ABR"))).isDir());
}
