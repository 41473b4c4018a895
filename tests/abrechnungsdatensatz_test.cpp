// The payroll record: one layout table from 0 to 2236, the names the reports use, a golden
// record, the ten wage-type slots, the bytes a save keeps, and the derived values of a save.
#include "platform/Fehler.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Gleitzahl6.h"
#include "store/Routinen.h"
#include "store/Text1252.h"
#include "support/Arbeitsordner.h"
#include "support/Satzmuster.h"

#include <QByteArray>
#include <QList>
#include <stdexcept>

namespace {

using A = Abrechnungsdatensatz;

// a distinct value for the i-th named field
Feldwert musterwert(const Satzfeld& f, int i) { return Musterwert(f, i, {2000, 17, 0.75L, u"-ü"}); }

// The named fields of the layout, in layout order; the golden loops count their index over this
// list.
QList<const Satzfeld*> benannteFelder() { return BenannteFelder(A::Layout()); }

// every byte set, as a record written by something else might look
QByteArray muster() { return Bytemuster(A::Groesse, 29, 5); }

}  // namespace

// Checks that the layout adds up to 2236 bytes and that its own check reports no problem.
TEST(Abrechnungsdatensatz, LayoutIstLueckenlosAusgerichtetUndGenau2236Bytes) {
    const Satzlayout& l = A::Layout();
    EXPECT_EQ(l.groesse(), 2236);
    EXPECT_EQ(l.pruefen(), QStringList());
    // 132 documented rows, the row of the ten wage-type slots split into one row per slot
    EXPECT_EQ(l.felder().size(), 141u);
    EXPECT_EQ(benannteFelder().size(), 128);
    for (int k = 1; k <= 10; ++k) {
        const Satzfeld& f = l.feld(QStringLiteral("Lohnartenzeile%1").arg(k));
        // The slots are 51 bytes apart, one byte more than the 50-character capacity: slot 1 at
        // 1049, slot 10 at 1508.
        EXPECT_EQ(f.offset, 1049 + 51 * (k - 1));
        EXPECT_EQ(f.typ, Feldtyp::Kurztext);
        EXPECT_EQ(f.kapazitaet, 50);
        EXPECT_EQ(A::OffLohnartenzeile(k), f.offset);
    }
}

// Each name the reports use must resolve to the given offset and type. Several names share an
// offset: Teilabrechnung and Abrechng at 1916, KU_Grundlage and GrundlageKU at 656, and the
// ueberMax field and SZueberHBGL at 1996.
TEST(Abrechnungsdatensatz, FelderDerBerichteAnIhrenStellen) {
    struct Soll {
        const char* name;
        Feldtyp typ;
        int offset;
    };
    constexpr Feldtyp G = Feldtyp::Gleitzahl6;
    constexpr Feldtyp I = Feldtyp::Int32;
    constexpr Feldtyp T = Feldtyp::Kurztext;
    constexpr Feldtyp S = Feldtyp::Schalter;
    const Soll soll[] = {
        {"Monat", I, 4}, {"Jahr", I, 8}, {"PersNr", I, 12}, {"BankKtoNr", T, 169}, {"Beitragsgruppe", T, 220},
        {"Normalstunden", G, 290}, {"Mehrstunden", G, 296}, {"Ueberstunden50", G, 302},
        {"Ueberstunden100", G, 308}, {"Urlaubstunden", G, 314}, {"Fehlstunden", G, 320}, {"Brutto", G, 362},
        {"SVBeitragsgrundlage", G, 368}, {"Sonderzahlung", G, 404}, {"SVBeitragsGrundlageSonderzahlung", G, 462},
        {"BruttoGesamt", G, 486}, {"SV_AbzGes", G, 492}, {"Freibetr", G, 498}, {"Bemerkungen", T, 504},
        {"GrundlageLST", G, 606}, {"LohnsteuerBetrag", G, 614}, {"NettoBetrag", G, 620},
        {"Spesenersatz", G, 626}, {"Vorschuss", G, 632}, {"Auszahlungsbetrag", G, 638},
        {"GrundlageKU", G, 656}, {"GrundlageWF", G, 662}, {"GrundlageLK", G, 668}, {"GrundlageSW", G, 674},
        {"GrundlageIE", G, 686}, {"GrundlageNB", G, 692}, {"Krankensch", G, 756}, {"SachbezuegeAbre", G, 762},
        {"LstFreibetragSZ", G, 768}, {"SZSVfrei", G, 774}, {"Sueberschreitung", G, 780}, {"SonstSZ", G, 798},
        {"SonstSZSV", G, 804}, {"SonstSZLST", G, 810}, {"SVFreibetrag", G, 816}, {"LstGesamt", G, 822},
        {"LstSZ", G, 828}, {"GrundlLstSZ", G, 834}, {"SV_DN_Gesamt", G, 840}, {"SV_DN_SZ_Gesamt", G, 846},
        {"NormArbeitszeit", G, 858}, {"fiktiveBMG", G, 864}, {"GeschaeftsFuehrer", S, 876},
        {"ueberSechzig", S, 877}, {"AMPFG_RueckVerrGruppe", T, 1559}, {"AMPFG_RueckVerrGruppe_SZ", T, 1610},
        {"Abrechng", I, 1916}, {"gehoertZuStandort", I, 1920}, {"Kostenstelle", I, 1928},
        {"SZueberHBGL", G, 1996}, {"BMVGbetrag", G, 2002}, {"Ueberstunden200", G, 2008},
        {"AuslandsTaet", G, 2038}, {"DbDzKommStFreierBetrag", G, 2062}, {"MVzuschlag", G, 2068},
        {"ServiceEntgelt_eCard", G, 2074}, {"Zukunftssicherung", G, 2104}, {"Ueberstunden75", G, 2110},
        {"AuslPensDG", G, 2122}, {"AMPFG_SVGrundlage", G, 2140}, {"AMPFG_SVGrundlage_SZ", G, 2146},
        {"ZeitKontoStd", G, 2152}, {"UrlaubsKontoTage", G, 2158}, {"Exekution", G, 2164},
        {"Jahressechstel", G, 2170},
        // names of the record's own table
        {"Teilabrechnung", I, 1916}, {"KU_Grundlage", G, 656}, {"EF_Grundlage", G, 680},
        {"ueberMaxSVBeitrGrdlSZUeberJSechstel_SV", G, 1996}, {"FamName", T, 16}, {"Vorname", T, 998},
        {"SV_Lohn_Tage", I, 1932},
    };
    for (const Soll& s : soll) {
        const Satzfeld* f = A::Layout().finden(QLatin1String(s.name));
        // finden gives nullptr for an unknown name, and ASSERT stops the loop before it is
        // dereferenced.
        ASSERT_NE(f, nullptr) << s.name;
        EXPECT_EQ(f->offset, s.offset) << s.name;
        EXPECT_EQ(f->typ, s.typ) << s.name;
    }
    EXPECT_EQ(A::Layout().feld("Bemerkungen").kapazitaet, 100);
    EXPECT_EQ(A::OffBrutto, 362);
    EXPECT_EQ(A::OffAbrechng, 1916);
    EXPECT_EQ(A::OffJahressechstel, 2170);
}

// Each named field is set through setWert, and the same value is encoded on its own by FeldKodiert
// into a zeroed buffer. Equal bytes mean setWert writes exactly the field's bytes and nothing
// else.
TEST(Abrechnungsdatensatz, GoldenerSatzJedesFeldMitEigenemWert) {
    A satz;
    QByteArray golden(A::Groesse, '\0');
    int i = 0;
    for (const Satzfeld* f : benannteFelder()) {
        // The post-increment starts at 0, and the read-back loop repeats the same sequence.
        const Feldwert w = musterwert(*f, i++);
        satz.setWert(f->name, w);
        const QByteArray neu = FeldKodiert(*f, w);
        golden.replace(f->offset, neu.size(), neu);
    }
    EXPECT_EQ(satz.bytes(), golden);

    const A gelesen{Datensatz(golden)};
    i = 0;
    for (const Satzfeld* f : benannteFelder())
        EXPECT_EQ(gelesen.wert(f->name), musterwert(*f, i++)) << f->name;
    // Reading by offset and reading by name reach the same bytes.
    EXPECT_EQ(gelesen.gleitzahl(A::OffBrutto), gelesen.zahl("Brutto"));
    EXPECT_EQ(gelesen.lohnartenzeile(3), QStringLiteral("Lohnartenzeile3-ü"));

    // the key spelled out
    A schluessel;
    schluessel.setSchluessel(42, 2016, 3, 1);
    QByteArray k(A::Groesse, '\0');
    // Per the layout table these twelve bytes are Monat at 4, Jahr at 8 and PersNr at 12. Byte
    // 1916 below is Abrechng, and every other byte stays zero.
    k.replace(4, 12, QByteArray("\x03\0\0\0\xE0\x07\0\0\x2A\0\0\0", 12));
    k[1916] = '\1';
    EXPECT_EQ(schluessel.bytes(), k);
    EXPECT_EQ(schluessel.ganzzahl("Abrechng"), 1);
}

// Starts from a fully patterned record and writes every field, the derived values and the constant
// fields. Then checks by row role: reserved and padding rows keep the bytes read, Null rows become
// zero, and each Leer element gets a zero first byte while its next 50 bytes stay unchanged.
TEST(Abrechnungsdatensatz, LesenAendernSchreibenBehaeltReservierteBytes) {
    A satz{Datensatz(muster())};
    int i = 0;
    for (const Satzfeld* f : benannteFelder())
        satz.setWert(f->name, musterwert(*f, i++));
    satz.regelnAnwenden(Abrechnungsregelwerte{});
    satz.konstanteFelderSchreiben();

    const QByteArray vorher = muster();
    const QByteArray& b = satz.bytes();
    for (const Satzfeld& f : A::Layout().felder()) {
        if (f.rolle == Feldrolle::Reserviert || f.rolle == Feldrolle::Fuellung) {
            EXPECT_EQ(b.mid(f.offset, f.groesse()), vorher.mid(f.offset, f.groesse())) << f.offset;
        } else if (f.rolle == Feldrolle::Null) {
            EXPECT_EQ(b.mid(f.offset, f.groesse()), QByteArray(f.groesse(), '\0')) << f.offset;
        } else if (f.rolle == Feldrolle::Leer) {
            for (int k = 0; k < f.anzahl; ++k) {
                // Element k of a repeated row starts k × elementGroesse after the row.
                const int off = f.offset + k * f.elementGroesse();
                EXPECT_EQ(b[off], '\0') << off;
                EXPECT_EQ(b.mid(off + 1, 50), vorher.mid(off + 1, 50)) << off;
            }
        }
    }
    // the documented places
    for (auto [von, bis] : {std::pair{0, 4}, {698, 749}, {750, 756}})
        EXPECT_EQ(b.mid(von, bis - von), vorher.mid(von, bis - von)) << von;
    for (auto [von, bis] : {std::pair{870, 876}, {879, 896}, {1936, 1996}, {2176, 2236}})
        EXPECT_EQ(b.mid(von, bis - von), QByteArray(bis - von, '\0')) << von;
    // These continue the 51-byte elements that start at 1559: 1559 + 2 × 51 = 1661, and so on up
    // to 1865.
    for (int off : {1661, 1712, 1763, 1814, 1865})
        EXPECT_EQ(b[off], '\0') << off;
}

TEST(Abrechnungsdatensatz, LohnartenzeilenInIhrenZehnPlaetzen) {
    A satz{Datensatz(muster())};
    // Clearing zeroes only the first byte of each slot. Each slot then reads as empty while its
    // other 50 bytes keep the pattern.
    satz.lohnartenzeilenLeeren();
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(satz.lohnartenzeile(k), QString());
        EXPECT_EQ(satz.bytes().mid(A::OffLohnartenzeile(k) + 1, 50), muster().mid(A::OffLohnartenzeile(k) + 1, 50));
    }
    // a row left empty is stored as a full line too
    const QString leer = LohnartZeileBauen("0", "0", "", "0", false, false, false);
    const QString zulage = LohnartZeileBauen("5", "2", "Zulage", "10,50", true, true, false);
    for (int k = 1; k <= 10; ++k)
        satz.setLohnartenzeile(k, k == 3 ? zulage : leer);
    const int off3 = A::OffLohnartenzeile(3);
    // The 51 bytes of the slot: one leading byte, code in 3, count in 8, text padded to 25
    // ("Zulage" plus 19 spaces), rate in 8, the Lst, SV and DBKomm flags as 110, then 3 spaces (1
    // + 3 + 8 + 25 + 8 + 3 + 3 = 51).
    EXPECT_EQ(satz.bytes().mid(off3, 51),
              QByteArray("\x32") + "  5" + "       2" + "Zulage" + QByteArray(19, ' ') + "   10,50" + "110" + "   ");
    EXPECT_EQ(satz.bytes().mid(A::OffLohnartenzeile(10), 51),
              QByteArray("\x32") + "  0" + "       0" + QByteArray(25, ' ') + "       0" + "000" + "   ");
    // readers skip exactly the rows a save writes for an unused row
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(A::lohnartenzeileUnbenutzt(satz.bytes().constData(), k), k != 3) << k;
    satz.setLohnartenzeile(4, LohnartZeileBauen("0", "1", "", "0", false, false, false));
    satz.setLohnartenzeile(5, LohnartZeileBauen("0", "0", "", "0", false, false, true));
    satz.setLohnartenzeile(6, QString());
    // Count 1, a set flag, and an empty string each count as used; only the exact zero line is
    // unused.
    for (int k : {4, 5, 6})
        EXPECT_FALSE(A::lohnartenzeileUnbenutzt(satz.bytes().constData(), k)) << k;
    const Lohnartenzeile z = LohnartZeileZerlegen(A{Datensatz(satz.bytes())}.lohnartenzeile(3));
    EXPECT_EQ(z.Code, QStringLiteral("5"));
    EXPECT_EQ(z.Anzahl, QStringLiteral("2"));
    // The text comes back padded to its column width, hence trimmed.
    EXPECT_EQ(z.Text.trimmed(), QStringLiteral("Zulage"));
    EXPECT_EQ(z.Satz, QStringLiteral("10,50"));
    EXPECT_TRUE(z.LohnsteuerPflichtig);
    EXPECT_TRUE(z.SVPflichtig);
    EXPECT_FALSE(z.DbDzKommStPflichtig);
    // the slot after the tenth is the first of the empty texts
    EXPECT_EQ(A::OffLohnartenzeile(10) + 51, 1559);
    // Slot numbers run from 1 to 10.
    EXPECT_THROW(satz.lohnartenzeile(0), std::out_of_range);
    EXPECT_THROW(satz.setLohnartenzeile(11, leer), std::out_of_range);
}

// The derived values of a save, rules A (bases with X), C (levy bases), D and E.
TEST(Abrechnungsdatensatz, RegelnDerGespeichertenWerte) {
    struct Erwartet {
        long double svbg, svbgSZ, ku, wf, lk, sw, ef, ie, nb, ueberMax, dbFrei;
    };
    struct Fall {
        const char* was;
        Abrechnungsregelwerte w;
        Erwartet e;
    };
    // Shared inputs: base 2000, special-payment base 600, S 80, difference 30. The flag sets every
    // box at once.
    const auto werte = [](long double szSVfrei, long double innerhSVfrei, long double gesamt, bool boxen) {
        Abrechnungsregelwerte w;
        w.SVBeitragsgrundlage = 2000;
        w.SVBeitragsGrundlageSonderzahlung = 600;
        w.SZSVfrei = szSVfrei;
        w.InnerhSechstelSVfrei = innerhSVfrei;
        w.SZUeberHBGLGesamt = gesamt;
        w.Sueberschreitung = 80;
        w.SZUeberHBGLDifferenz = 30;
        w.KU = w.WF = w.LK = w.SW = w.EF = w.IE = w.NB = boxen;
        return w;
    };
    Abrechnungsregelwerte lkSZ = werte(400, 300, 50, true);
    lkSZ.DN_LK_SZ = 12.5L;
    Abrechnungsregelwerte lkSZohneBox = werte(400, 300, 50, false);
    lkSZohneBox.DN_LK_SZ = 0.01L;
    Abrechnungsregelwerte nurKUnicht = werte(400, 300, 50, true);
    nurKUnicht.KU = false;
    Abrechnungsregelwerte dUndE = werte(0, 0, 0, false);
    dUndE.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV = 180;
    dUndE.DbDzKommStFreierBetrag = 12.5L;
    dUndE.LohnartenDBKommFrei = 7.25L;
    Abrechnungsregelwerte negativ = werte(1000, 200, 0, false);

    // "X 50, alle Boxen": KU and WF are 2050 + 50 - 80 - 30 = 1990, LK, EF and NB are 2000 + 50 -
    // 80 = 1970, and SW and IE are 2000 + 600 = 2600. With DN_LK_SZ above 0, LK adds 600 (1970 +
    // 600 = 2570), even with its box off. Rule D stores 180 at 1996, and rule E gives 12.5 + 7.25
    // = 19.75. "X 800" is 1000 - 200 - 0 = 800, giving 2800 and 600 - 800 = -200.
    const QList<Fall> faelle = {
        // X = 400 - 300 - 50 = 50
        {"X 50, alle Boxen", werte(400, 300, 50, true), {2050, 550, 1990, 1990, 1970, 2600, 1970, 2600, 1970, 0, 0}},
        {"X 50, keine Box", werte(400, 300, 50, false), {2050, 550, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"KU nicht angehakt", nurKUnicht, {2050, 550, 0, 1990, 1970, 2600, 1970, 2600, 1970, 0, 0}},
        // X below 0 counts as 0: KU = 2000 + 10 - 80 - 30
        {"X unter 0", werte(100, 300, 10, true), {2000, 600, 1900, 1900, 1930, 2600, 1930, 2600, 1930, 0, 0}},
        {"LK mit SZ-Beitrag", lkSZ, {2050, 550, 1990, 1990, 2570, 2600, 1970, 2600, 1970, 0, 0}},
        {"SZ-Beitrag ohne LK-Box", lkSZohneBox, {2050, 550, 0, 0, 600, 0, 0, 0, 0, 0, 0}},
        {"Regeln D und E", dUndE, {2000, 600, 0, 0, 0, 0, 0, 0, 0, 180, 19.75L}},
        // the stored special-payment base can be negative
        {"X 800", negativ, {2800, -200, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Fall& f : faelle) {
        A satz{Datensatz(muster())};
        satz.regelnAnwenden(f.w);
        const Erwartet& e = f.e;
        EXPECT_EQ(satz.zahl("SVBeitragsgrundlage"), e.svbg) << f.was;
        EXPECT_EQ(satz.zahl("SVBeitragsGrundlageSonderzahlung"), e.svbgSZ) << f.was;
        EXPECT_EQ(satz.zahl("KU_Grundlage"), e.ku) << f.was;
        EXPECT_EQ(satz.zahl("WF_Grundlage"), e.wf) << f.was;
        EXPECT_EQ(satz.zahl("LK_Grundlage"), e.lk) << f.was;
        EXPECT_EQ(satz.zahl("SW_Grundlage"), e.sw) << f.was;
        EXPECT_EQ(satz.zahl("EF_Grundlage"), e.ef) << f.was;
        EXPECT_EQ(satz.zahl("IE_Grundlage"), e.ie) << f.was;
        EXPECT_EQ(satz.zahl("NB_Grundlage"), e.nb) << f.was;
        EXPECT_EQ(satz.zahl("SZueberHBGL"), e.ueberMax) << f.was;
        EXPECT_EQ(satz.zahl("DbDzKommStFreierBetrag"), e.dbFrei) << f.was;

        // nothing else changes
        QByteArray rest = satz.bytes();
        QByteArray vorher = muster();
        // These eleven 6-byte fields are the only ones regelnAnwenden may write. With them zeroed
        // in both buffers, the rest must match the pattern.
        for (int off : {368, 462, 656, 662, 668, 674, 680, 686, 692, 1996, 2062}) {
            rest.replace(off, 6, QByteArray(6, '\0'));
            vorher.replace(off, 6, QByteArray(6, '\0'));
        }
        EXPECT_EQ(rest, vorher) << f.was;
    }
}

// X is rounded to Gleitzahl6 before the comparison with 0, so a tiny positive difference counts as
// 0, and 0.1 comes back as its rounded value.
TEST(Abrechnungsdatensatz, RegelnRundenErstBeimSpeichern) {
    // X is rounded as a stored value before the comparison with 0
    EXPECT_EQ(A::RegelAZuschlag(400, 300, 50), 50.0L);
    EXPECT_EQ(A::RegelAZuschlag(100, 300, 10), 0.0L);
    EXPECT_EQ(A::RegelAZuschlag(1e-39L, 0, 0), 0.0L);  // stores as 0
    EXPECT_EQ(A::RegelAZuschlag(0.1L, 0, 0), Gleitzahl6Runden(0.1L));

    Abrechnungsregelwerte w;
    w.SVBeitragsgrundlage = 1234.567891L;
    w.SVBeitragsGrundlageSonderzahlung = 0.3L;
    w.SZSVfrei = 0.1L;
    w.SW = true;
    A satz;
    satz.regelnAnwenden(w);
    // The sums use the rounded X, and each stored result is rounded again. SW is built from the
    // two input bases, so X cancels out of it.
    const long double x = Gleitzahl6Runden(0.1L);
    EXPECT_EQ(satz.zahl("SVBeitragsgrundlage"), Gleitzahl6Runden(1234.567891L + x));
    EXPECT_EQ(satz.zahl("SVBeitragsGrundlageSonderzahlung"), Gleitzahl6Runden(0.3L - x));
    EXPECT_EQ(satz.zahl("SW_Grundlage"), Gleitzahl6Runden(1234.567891L + 0.3L));
}

// Rule B moves a negative special-payment base into the shown current base and shows 0 in its
// place: 2050 - 20 = 2030, and 0 - 0.5 = -0.5. A zero or positive base is shown unchanged.
TEST(Abrechnungsdatensatz, AnzeigeDerBeitragsgrundlagenNachRegelB) {
    struct Fall {
        long double lfd, sz, zeigeLfd, zeigeSZ;
    };
    const Fall faelle[] = {
        {2050, -20, 2030, 0},
        {2050, 550, 2050, 550},
        {2050, 0, 2050, 0},
        {0, -0.5L, -0.5L, 0},
    };
    for (const Fall& f : faelle) {
        A satz;
        satz.setZahl("SVBeitragsgrundlage", f.lfd);
        satz.setZahl("SVBeitragsGrundlageSonderzahlung", f.sz);
        const Beitragsgrundlagenanzeige a = satz.grundlagenAnzeige();
        // The long double is cast to double for the failure message.
        EXPECT_EQ(a.SVBeitragsgrundlage, f.zeigeLfd) << double(f.sz);
        EXPECT_EQ(a.SVBeitragsGrundlageSonderzahlung, f.zeigeSZ) << double(f.sz);
    }
}

class AbrechnungsdatensatzDatei : public Arbeitsordner {};

// Writes a patterned record through the file functions and reads it back by key. Mind the order in
// AbrechnungsdatensatzLesen: personnel number, month, year, partial payroll.
TEST_F(AbrechnungsdatensatzDatei, GehtAlsDatensatzDurchDieDatei) {
    schreiben(QStringLiteral("ACME.ABR"), QByteArray());
    A satz{Datensatz(muster())};
    satz.setSchluessel(7, 2016, 3, 0);
    satz.setZahl("Brutto", 2345.5L);
    AbrechnungsdatensatzSchreiben(QStringLiteral("ACME"), QStringLiteral("ABR"), satz, true);
    A gelesen;
    ASSERT_TRUE(AbrechnungsdatensatzLesen(QStringLiteral("ACME"), QStringLiteral("ABR"), 7, 3, 2016, 0, false, gelesen));
    // Every byte survives, the pattern in the reserved bytes included.
    EXPECT_EQ(gelesen.bytes(), satz.bytes());
    EXPECT_EQ(gelesen.zahl("Brutto"), 2345.5L);
    EXPECT_EQ(gelesen.Teilabrechnung(), 0);
}
