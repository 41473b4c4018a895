// The employee record: one layout table from 0 to 2420, access by name at the documented
// offsets, a golden record, and the bytes a save must keep.
#include "platform/Fehler.h"
#include "store/Gleitzahl6.h"
#include "store/Personaldatensatz.h"
#include "store/Text1252.h"
#include "support/Arbeitsordner.h"
#include "support/Satzmuster.h"

#include <QByteArray>
#include <QList>
#include <stdexcept>

namespace {

using P = Personaldatensatz;

// a distinct value for the i-th named field
Feldwert musterwert(const Satzfeld& f, int i) { return Musterwert(f, i, {1000, 13, 1.25L, u"-ä"}); }

QList<const Satzfeld*> benannteFelder() { return BenannteFelder(P::Layout()); }

// every byte set, as a record written by something else might look
QByteArray muster() { return Bytemuster(P::Groesse, 37, 11); }

}  // namespace

TEST(Personaldatensatz, LayoutIstLueckenlosAusgerichtetUndGenau2420Bytes) {
    const Satzlayout& l = P::Layout();
    EXPECT_EQ(l.groesse(), 2420);
    EXPECT_EQ(l.pruefen(), QStringList());
    // one row per documented field or area
    EXPECT_EQ(l.felder().size(), 100u);
    EXPECT_EQ(benannteFelder().size(), 82);
    for (const Satzfeld& f : l.felder())
        if (f.benannt()) {
            EXPECT_EQ(l.finden(QLatin1String(f.name)), &f) << f.name;
        }
}

TEST(Personaldatensatz, SelbstpruefungFindetFehlerhafteTabellen) {
    struct Fall {
        const char* was;
        std::vector<Satzfeld> felder;
        int groesse;
    };
    const auto F = [](const char* n, Feldtyp t, int off, int cap = 0, int anz = 1) {
        const bool benannt = n[0] != '\0';
        return Satzfeld{n, t, off, cap, anz, benannt ? Feldrolle::Feld : Feldrolle::Fuellung, "", Anzeige::Nein};
    };
    const QList<Fall> faelle = {
        {"Lücke", {F("a", Feldtyp::Int32, 0), F("b", Feldtyp::Int32, 8)}, 12},
        {"Überlappung", {F("a", Feldtyp::Int32, 0), F("b", Feldtyp::Schalter, 3)}, 4},
        {"int32 nicht auf 4", {F("a", Feldtyp::Schalter, 0), F("", Feldtyp::Bytes, 1, 1), F("b", Feldtyp::Int32, 2)}, 6},
        {"Gleitzahl6 ungerade", {F("a", Feldtyp::Schalter, 0), F("b", Feldtyp::Gleitzahl6, 1)}, 7},
        {"zu kurz", {F("a", Feldtyp::Int32, 0)}, 8},
        {"zu lang", {F("a", Feldtyp::Kurztext, 0, 10)}, 10},
        {"doppelter Name", {F("a", Feldtyp::Schalter, 0), F("a", Feldtyp::Schalter, 1)}, 2},
    };
    for (const Fall& fall : faelle) {
        const Satzlayout l("Test", fall.groesse, fall.felder);
        EXPECT_FALSE(l.pruefen().isEmpty()) << fall.was;
    }
    const std::vector<Satzfeld> gut = {F("a", Feldtyp::Schalter, 0), F("", Feldtyp::Bytes, 1, 1),
                                       F("b", Feldtyp::Gleitzahl6, 2), F("c", Feldtyp::Int32, 8)};
    EXPECT_EQ(Satzlayout("Test", 12, gut).pruefen(), QStringList());
}

TEST(Personaldatensatz, FelderDerBerichteAnIhrenStellen) {
    struct Soll {
        const char* name;
        Feldtyp typ;
        int offset;
        int kapazitaet;
    };
    const Soll soll[] = {
        {"PersNr", Feldtyp::Int32, 0, 0},          {"SVNr", Feldtyp::Kurztext, 4, 50},
        {"Vorname", Feldtyp::Kurztext, 66, 50},    {"FamName", Feldtyp::Kurztext, 117, 50},
        {"Strasse", Feldtyp::Kurztext, 168, 50},   {"PLZ", Feldtyp::Int32, 220, 0},
        {"Ort", Feldtyp::Kurztext, 224, 50},       {"Telefon", Feldtyp::Kurztext, 275, 50},
        {"Bank", Feldtyp::Kurztext, 326, 50},      {"BankKtoNr", Feldtyp::Kurztext, 377, 50},
        {"FamStand", Feldtyp::Kurztext, 479, 10},  {"SozialeStellung", Feldtyp::Int32, 492, 0},
        {"Staat", Feldtyp::Kurztext, 496, 50},     {"Beruf", Feldtyp::Kurztext, 547, 50},
        {"EintrittsDatum", Feldtyp::Kurztext, 599, 50}, {"Arbeiter", Feldtyp::Schalter, 702, 0},
        {"Gehalt", Feldtyp::Gleitzahl6, 704, 0},   {"Stundenlohn", Feldtyp::Gleitzahl6, 710, 0},
        {"Beitragsgruppe", Feldtyp::Kurztext, 716, 50}, {"UrlaubsAnspruch", Feldtyp::Gleitzahl6, 780, 0},
        {"RestUrlaub", Feldtyp::Gleitzahl6, 786, 0}, {"ZeitKonto", Feldtyp::Gleitzahl6, 792, 0},
        {"Bemerkungen", Feldtyp::Kurztext, 798, 100}, {"Zulage", Feldtyp::Gleitzahl6, 904, 0},
        {"Sachbezuege", Feldtyp::Gleitzahl6, 922, 0}, {"gehoertZuStandort", Feldtyp::Int32, 1196, 0},
        {"LandarbFrei", Feldtyp::Gleitzahl6, 1298, 0}, {"ueberSechzig", Feldtyp::Schalter, 1540, 0},
        {"DNabgemeldet", Feldtyp::Schalter, 1542, 0}, {"JSmanuell", Feldtyp::Schalter, 1544, 0},
        {"SVtraeger", Feldtyp::Kurztext, 1552, 50}, {"ArbeiterNeu", Feldtyp::Schalter, 1533, 0},
        {"Geburtsdaten", Feldtyp::Kurztext, 428, 50}, {"AnzahlKinder", Feldtyp::Int32, 1192, 0},
        {"BSROL", Feldtyp::Gleitzahl6, 1400, 0},   {"BMVG", Feldtyp::Schalter, 1532, 0},
    };
    for (const Soll& s : soll) {
        const Satzfeld* f = P::Layout().finden(QLatin1String(s.name));
        ASSERT_NE(f, nullptr) << s.name;
        EXPECT_EQ(f->offset, s.offset) << s.name;
        EXPECT_EQ(f->typ, s.typ) << s.name;
        EXPECT_EQ(f->kapazitaet, s.kapazitaet) << s.name;
    }
    // the window controls behind the fields
    for (auto [steuerelement, name] : {std::pair{"FamNameEdit", "FamName"}, {"ArbeiterCheckBoxNeu", "ArbeiterNeu"},
                                       {"KU", "KU"}, {"EPAB_CB", "EPAB"}, {"WERK_Edit", "WERK"}}) {
        const Satzfeld* f = P::Layout().finden(QLatin1String(name));
        ASSERT_NE(f, nullptr) << name;
        EXPECT_STREQ(f->steuerelement, steuerelement);
    }
    EXPECT_EQ(P::OffFamName, 117);
    EXPECT_EQ(P::OffPLZ, 220);
    EXPECT_EQ(P::OffSVtraeger, 1552);
}

TEST(Personaldatensatz, GoldenerSatzJedesFeldMitEigenemWert) {
    P satz;
    QByteArray golden(P::Groesse, '\0');
    int i = 0;
    for (const Satzfeld* f : benannteFelder()) {
        const Feldwert w = musterwert(*f, i++);
        satz.setWert(QLatin1String(f->name), w);
        const QByteArray neu = FeldKodiert(*f, w);
        golden.replace(f->offset, neu.size(), neu);
    }
    EXPECT_EQ(satz.bytes(), golden);

    // decode: a record read from those bytes gives every value back, by name and by constant
    const P gelesen{Datensatz(golden)};
    i = 0;
    for (const Satzfeld* f : benannteFelder())
        EXPECT_EQ(gelesen.wert(QLatin1String(f->name)), musterwert(*f, i++)) << f->name;
    EXPECT_EQ(gelesen.kurztext(P::OffFamName, P::TextKapazitaet), QStringLiteral("FamName-ä"));
    EXPECT_EQ(gelesen.kurztext(P::OffFamStand, P::FamStandKapazitaet), QStringLiteral("FamStand-ä"));
    EXPECT_EQ(gelesen.text(u"Bemerkungen"), QStringLiteral("Bemerkungen-ä"));

    // one amount spelled out byte for byte: 1234.5 = 2^10 x 1.00110100101b
    P gehalt;
    gehalt.setZahl(u"Gehalt", 1234.5L);
    EXPECT_EQ(gehalt.bytes().mid(704, 6), QByteArray("\x8B\x00\x00\x00\x50\x1A", 6));
    gehalt.setGanzzahl(u"PLZ", 1010);
    EXPECT_EQ(gehalt.bytes().mid(220, 4), QByteArray("\xF2\x03\x00\x00", 4));
}

TEST(Personaldatensatz, JedesFeldSchreibtNurSeineBytes) {
    int i = 0;
    for (const Satzfeld* f : benannteFelder()) {
        P satz{Datensatz(muster())};
        const Feldwert w = musterwert(*f, i++);
        satz.setWert(QLatin1String(f->name), w);
        QByteArray erwartet = muster();
        const QByteArray neu = FeldKodiert(*f, w);
        erwartet.replace(f->offset, neu.size(), neu);  // a short text leaves the tail behind it
        EXPECT_EQ(satz.bytes(), erwartet) << f->name;
    }
}

TEST(Personaldatensatz, LesenAendernSchreibenBehaeltReservierteBytes) {
    P satz{Datensatz(muster())};
    int i = 0;
    for (const Satzfeld* f : benannteFelder())
        satz.setWert(QLatin1String(f->name), musterwert(*f, i++));
    satz.konstanteFelderSchreiben();

    const QByteArray vorher = muster();
    const QByteArray& b = satz.bytes();
    for (const Satzfeld& f : P::Layout().felder()) {
        switch (f.rolle) {
        case Feldrolle::Reserviert:
        case Feldrolle::Fuellung:
            EXPECT_EQ(b.mid(f.offset, f.groesse()), vorher.mid(f.offset, f.groesse())) << f.offset;
            break;
        case Feldrolle::Null:
            EXPECT_EQ(b.mid(f.offset, f.groesse()), QByteArray(f.groesse(), '\0')) << f.offset;
            break;
        case Feldrolle::Leer:
            for (int k = 0; k < f.anzahl; ++k) {
                const int off = f.offset + k * f.elementGroesse();
                EXPECT_EQ(b[off], '\0') << off;
                EXPECT_EQ(b.mid(off + 1, f.kapazitaet), vorher.mid(off + 1, f.kapazitaet)) << off;
            }
            break;
        case Feldrolle::Feld: break;
        }
    }
    // the documented constant places
    for (int off : {703, 1208, 1220, 1288, 1382, 1394, 1406, 1526, 1545, 1551})
        EXPECT_EQ(b[off], '\0') << off;
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(b[1603 + 51 * k], '\0');
    for (int off : {934, 1036, 1087, 1138})
        EXPECT_EQ(b[off], '\0') << off;
    EXPECT_EQ(b.mid(55, 11), vorher.mid(55, 11));
    // a text keeps the bytes behind it
    satz.setText(u"FamName", QStringLiteral("Ab"));
    EXPECT_EQ(b.mid(117, 3), QByteArray("\x02" "Ab"));
    EXPECT_EQ(b.mid(120, 48), QByteArray("FamName-\xE4").mid(2) + vorher.mid(127, 41));
}

TEST(Personaldatensatz, TexteWerdenAufIhreKapazitaetGekuerzt) {
    P satz;
    satz.setText(u"FamName", QString(60, QLatin1Char('x')));
    EXPECT_EQ(satz.text(u"FamName"), QString(50, QLatin1Char('x')));
    EXPECT_EQ(satz.bytes()[117], char(50));
    EXPECT_EQ(satz.bytes()[168], '\0');  // Strasse untouched
    satz.setText(u"FamStand", QStringLiteral("verheiratet seit 2001"));
    EXPECT_EQ(satz.text(u"FamStand"), QStringLiteral("verheirate"));
    // a damaged length byte is read as the capacity
    satz.bytes()[479] = char(200);
    EXPECT_EQ(satz.text(u"FamStand").size(), 10);
}

TEST(Personaldatensatz, ElDaReferenzAusDerPersonalnummer) {
    struct Fall {
        QString eingabe;
        QString gespeichert;
    };
    const QList<Fall> faelle = {{"", "17"}, {"0", "17"}, {"00", "00"}, {" 0", " 0"}, {"AB-4711", "AB-4711"}};
    for (const Fall& f : faelle)
        EXPECT_EQ(P::GeburtsdatenText(f.eingabe, 17), f.gespeichert) << f.eingabe.toStdString();
}

TEST(Personaldatensatz, FalscherGebrauchIstEinProgrammfehler) {
    P satz;
    EXPECT_THROW(satz.text(u"Gehalt"), std::invalid_argument);
    EXPECT_THROW(satz.setZahl(u"FamName", 1), std::invalid_argument);
    EXPECT_THROW(satz.setWert(u"PLZ", Feldwert(true)), std::invalid_argument);
    EXPECT_THROW(satz.zahl(u"GibtEsNicht"), std::out_of_range);
    EXPECT_EQ(P::Layout().finden(u"FamNameEdit"), nullptr);
    EXPECT_EQ(P::Layout().finden(u""), nullptr);
    EXPECT_THROW(P{Datensatz(2236)}, std::invalid_argument);
    // an amount that cannot be stored is the conversion error of the program
    EXPECT_THROW(satz.setZahl(u"Gehalt", 1e40L), LohnFehler);
}

class PersonaldatensatzDatei : public Arbeitsordner {};

TEST_F(PersonaldatensatzDatei, GehtAlsDatensatzDurchDieDatei) {
    schreiben(QStringLiteral("ACME.PER"), QByteArray());
    P satz{Datensatz(muster())};
    satz.setPersNr(42);
    satz.setText(u"FamName", QStringLiteral("Grünwald"));
    satz.setZahl(u"Gehalt", 2345.67L);
    PersonaldatensatzEinfuegen(QStringLiteral("ACME"), QStringLiteral("PER"), satz, false);

    P gelesen;
    ASSERT_TRUE(PersonaldatensatzLesen(QStringLiteral("ACME"), QStringLiteral("PER"), 42, gelesen));
    EXPECT_EQ(gelesen.bytes(), satz.bytes());
    EXPECT_EQ(gelesen.text(u"FamName"), QStringLiteral("Grünwald"));
    EXPECT_EQ(gelesen.zahl(u"Gehalt"), Gleitzahl6Runden(2345.67L));
}
