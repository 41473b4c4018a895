// The monthly contribution basis notification (mBGM): the worked examples of the data
// description's chapter on self-assessment, record by record and byte for byte against a field
// table of this test's own; the file's form read back by a reader of this test's own; the
// month's payroll records of the 2026 edition and every check the data can fail; a kill during
// the write; the report item only in the editions that have the report.
#include "editions/Ausgabeparameter.h"
#include "editions/Beitragsmeldewerte.h"
#include "payroll/Abrechnung.h"
#include "payroll/Abrechnungsdaten.h"
#include "payroll/PersFormModell.h"
#include "platform/Shell.h"
#include "reports/BerichtStart.h"
#include "reports/Beitragsgrundlagenmeldung.h"
#include "reports/Berichtsstarter.h"
#include "reports/Druckdispatcher.h"
#include "shell/THauptmenue.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Text1252.h"
#include "support/Arbeitsordner.h"
#include "support/DruOptOrdner.h"
#include "support/EldaDienstgeber.h"
#include "support/EldaZeichensatz.h"
#include "support/Firmendateien.h"
#include "support/Schreibabbruch.h"
#include "support/StilleDialoge.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMap>
#include <cmath>
#include <ostream>
#include <unistd.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace Mbgm;

QString T(const char* s) { return QString::fromUtf8(s); }

// ---- the test's own reader of the file --------------------------------------------------------

// the characters of ISO-8859-15 by byte
QChar ausIso885915(unsigned char b) {
    switch (b) {
    case 0xA4: return QChar(0x20AC);
    case 0xA6: return QChar(0x0160);
    case 0xA8: return QChar(0x0161);
    case 0xB4: return QChar(0x017D);
    case 0xB8: return QChar(0x017E);
    case 0xBC: return QChar(0x0152);
    case 0xBD: return QChar(0x0153);
    case 0xBE: return QChar(0x0178);
    default: return QChar(b);
    }
}

// the length each record kind has in the data description
int sollLaenge(const QString& art, int umschlag) {
    if (art == u"00" || art == u"99") return umschlag;
    if (art == u"PS" || art == u"PE") return 305;
    if (art.startsWith(u'G') || art.startsWith(u'R')) return 326;
    if (art == u"T1" || art == u"T4" || art == u"V1") return 42;
    if (art == u"T2" || art == u"T5") return 41;
    if (art == u"T3" || art == u"T6") return 44;
    if (art == u"BS") return 33;
    return -1;
}

// The records of a file: split at CR LF (none after the last, no lone CR or LF), each record of
// its kind's length, numbered 1, 2, ... in its places 3-9, the closing record counting them all.
QStringList saetzeLesen(const QByteArray& datei) {
    EXPECT_FALSE(datei.endsWith("\r\n"));
    QStringList saetze;
    const QList<QByteArray> zeilen = datei.split('\n');
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QByteArray z = zeilen[i];
        if (i + 1 < zeilen.size()) {
            EXPECT_TRUE(z.endsWith('\r'));
            z.chop(1);
        }
        EXPECT_FALSE(z.contains('\r'));
        QString t;
        for (const char c : z) t += ausIso885915(static_cast<unsigned char>(c));
        saetze << t;
    }
    if (saetze.isEmpty()) return saetze;
    int umschlag = 0;
    for (const QString& s : saetze) umschlag = std::max(umschlag, int(s.size()));
    for (int i = 0; i < saetze.size(); ++i) {
        const QString& s = saetze[i];
        EXPECT_EQ(s.size(), sollLaenge(s.left(2), umschlag)) << s.left(2).toStdString() << " Satz " << i + 1;
        EXPECT_EQ(s.mid(2, 7), QStringLiteral("%1").arg(i + 1, 7, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(saetze.first().left(2), T("00"));
    EXPECT_EQ(saetze.last().left(2), T("99"));
    EXPECT_EQ(saetze.last().mid(20, 6), QStringLiteral("%1").arg(saetze.size(), 6, 10, QLatin1Char('0')));
    return saetze;
}

// ---- the fields of the data description, as this test knows them ----------------------------

struct Feld {
    int pos, laenge;
    bool numerisch;
};

const QMap<QString, Feld>& felder(const QString& art) {
    static const QMap<QString, Feld> paket = {
        {"REFP", {21, 40, false}}, {"BKNR", {61, 10, false}}, {"DGNA", {71, 70, false}}, {"MPKE", {141, 30, false}},
        {"JAGB", {171, 1, false}}, {"DTEL", {172, 50, false}}, {"MAIL", {222, 60, false}}, {"BZRM", {282, 6, true}},
        {"GSVZ", {288, 1, false}}, {"GSUM", {289, 11, true}}, {"ANZM", {300, 6, true}}};
    static const QMap<QString, Feld> meldung = {
        {"REFW", {21, 40, false}}, {"REFU", {61, 40, false}}, {"REFV", {101, 40, false}}, {"VSNR", {141, 10, true}},
        {"FANA", {151, 70, false}}, {"VONA", {221, 70, false}}, {"VSUM", {291, 11, true}}, {"VERG", {302, 1, false}},
        {"INF1", {303, 12, false}}, {"INF2", {315, 12, false}}};
    static const QMap<QString, Feld> erg = {{"BSGR", {21, 4, false}}, {"ERGB1", {25, 3, false}},
                                            {"ERGB2", {28, 3, false}}, {"ERGB3", {31, 3, false}},
                                            {"ERGB4", {34, 3, false}}, {"ERGB5", {37, 3, false}}};
    static const QMap<QString, Feld> t1 = [] {
        auto m = erg;
        m.insert("VVON", {40, 2, true});
        m.insert("KEUE", {42, 1, false});
        return m;
    }();
    static const QMap<QString, Feld> t2 = [] {
        auto m = erg;
        m.insert("FTAG", {40, 2, true});
        return m;
    }();
    static const QMap<QString, Feld> t3 = [] {
        auto m = erg;
        m.insert("BTAB", {40, 2, true});
        m.insert("BTBS", {42, 2, true});
        m.insert("KEUE", {44, 1, false});
        return m;
    }();
    static const QMap<QString, Feld> bs = {{"VBTY", {21, 2, false}}, {"VBBT", {23, 11, true}}};
    static const QMap<QString, Feld> v1 = {{"VPTY", {21, 3, false}}, {"VPVZ", {24, 1, false}},
                                           {"VPTA", {25, 6, true}}, {"RSVZ", {31, 1, false}},
                                           {"RSUM", {32, 11, true}}};
    if (art == u"PS" || art == u"PE") return paket;
    if (art.startsWith(u'G') || art.startsWith(u'R')) return meldung;
    if (art == u"T1" || art == u"T4") return t1;
    if (art == u"T2" || art == u"T5") return t2;
    if (art == u"T3" || art == u"T6") return t3;
    if (art == u"BS") return bs;
    return v1;
}

// A record as the data description fills it: the identification part, every field in its
// basic setting (blanks, zeros for numbers), then the given values.
QString sollSatz(const QString& art, int nummer, const QMap<QString, QString>& werte) {
    QString s = art + QStringLiteral("%1").arg(nummer, 7, 10, QLatin1Char('0')) + QStringLiteral("ED0012345") + T("11");
    s += QString(sollLaenge(art, 0) - 20, u' ');
    const auto& f = felder(art);
    for (auto it = f.begin(); it != f.end(); ++it)
        if (it->numerisch) s.replace(it->pos - 1, it->laenge, QString(it->laenge, u'0'));
    for (auto it = werte.begin(); it != werte.end(); ++it) {
        const Feld& x = f.value(it.key(), {0, 0, false});
        EXPECT_GT(x.laenge, 0) << it.key().toStdString();
        const QString v = x.numerisch ? it.value().rightJustified(x.laenge, u'0') : it.value().leftJustified(x.laenge);
        s.replace(x.pos - 1, x.laenge, v);
    }
    return s;
}

// ---- the worked examples ----------------------------------------------------------------------

// one box of an example's diagram: the record kind and the values the document prints
struct Kasten {
    const char* art;
    QMap<QString, QString> werte;
};

struct Beispiel {
    const char* nr;
    std::vector<Meldung> meldungen;
    std::vector<Kasten> kaesten;
};

Position pos(const char* typ, double prozent) { return {T(typ), std::llround(prozent * 1000)}; }
Basis basis(const char* typ, std::int64_t cent, std::vector<Position> p) { return {T(typ), cent, std::move(p)}; }
Tarifblock block(const char* gruppe, int tag, std::vector<Basis> basen) {
    Tarifblock t;
    t.gruppe = T(gruppe);
    t.tag = tag;
    t.basen = std::move(basen);
    return t;
}
Tarifblock ohne(const char* gruppe, int tag, int bisTag = 0) {
    Tarifblock t = block(gruppe, tag, {});
    t.bisTag = bisTag;
    t.ohneVerrechnung = true;
    return t;
}
Tarifblock kurz(const char* gruppe, int von, int bis, std::vector<Basis> basen) {
    Tarifblock t = block(gruppe, von, std::move(basen));
    t.bisTag = bis;
    return t;
}
Tarifblock keue(Tarifblock t) {
    t.kuendigungsentschaedigung = true;
    return t;
}
// the insured person of every example, "Muster Max", 1234010180
Meldung dn(const char* ref, QChar verg, std::vector<Tarifblock> bloecke, Folge f = Folge::Regelmaessig) {
    Meldung m;
    m.referenz = T(ref);
    m.vsnr = T("1234010180");
    m.famName = T("Muster");
    m.vorname = T("Max");
    m.verrechnungsgrundlage = verg;
    m.folge = f;
    m.bloecke = std::move(bloecke);
    return m;
}
Meldung storno(const char* ref, const char* von, std::int64_t cent, Folge f = Folge::Regelmaessig) {
    Meldung m;
    m.referenz = T(ref);
    m.vsnr = T("1234010180");
    m.storniert = T(von);
    m.stornoCent = cent;
    m.folge = f;
    return m;
}

using W = QMap<QString, QString>;
W w(std::initializer_list<std::pair<const char*, const char*>> l) {
    W m;
    for (const auto& [k, v] : l) m.insert(T(k), T(v));
    return m;
}
// a settlement position as the diagrams print it (the signs "+" unless printed)
Kasten v1(const char* typ, const char* vpta, const char* rsum, bool minus = false) {
    const char* z = minus ? "-" : "+";
    return {"V1", w({{"VPTY", typ}, {"VPVZ", z}, {"VPTA", vpta}, {"RSVZ", z}, {"RSUM", rsum}})};
}
Kasten bs(const char* typ, const char* vbbt) { return {"BS", w({{"VBTY", typ}, {"VBBT", vbbt}})}; }
Kasten ps(const char* gsvz, const char* gsum, const char* anzm = "1") {
    return {"PS", w({{"GSVZ", gsvz}, {"GSUM", gsum}, {"ANZM", anzm}})};
}
Kasten g(const char* art, const char* vsum) { return {art, w({{"VSUM", vsum}})}; }

// The self-assessment examples of the chapter, with the values its diagrams print (the chapter's
// own rates of its year; each amount the document gives is reproduced from base and rate).
std::vector<Beispiel> beispiele() {
    const Folge F = Folge::Fallweise, K = Folge::KuerzerAlsMonat;
    return {
        {"01a", {dn("M-1", u'2', {block("B001", 1, {basis("AB", 200000, {pos("T01", 39.6)})})})},
         {ps("+", "79200"), g("G1", "79200"), {"T1", w({{"BSGR", "B001"}, {"VVON", "1"}})}, bs("AB", "200000"),
          v1("T01", "39600", "79200"), {"PE", {}}}},
        {"01b", {dn("M-1", u'2', {keue(block("B001", 1, {basis("AB", 200000, {pos("T01", 39.6)})}))})},
         {ps("+", "79200"), g("G1", "79200"), {"T1", w({{"BSGR", "B001"}, {"VVON", "1"}, {"KEUE", "J"}})},
          bs("AB", "200000"), v1("T01", "39600", "79200"), {"PE", {}}}},
        {"02", {dn("M-1", u'2', {block("B001", 1, {basis("AB", 100000, {pos("T01", 39.6), pos("A03", -3)})})})},
         {ps("+", "36600"), g("G1", "36600"), {"T1", w({{"BSGR", "B001"}, {"VVON", "1"}})}, bs("AB", "100000"),
          v1("T01", "39600", "39600"), v1("A03", "3000", "3000", true), {"PE", {}}}},
        {"03",
         {dn("M-1", u'1',
             {block("B001", 1,
                    {basis("AB", 250000, {pos("T01", 39.6), pos("A09", -1.3), pos("A10", -6.35)}),
                     basis("BV", 250000, {pos("V01", 1.53)})})})},
         {ps("+", "83700"), g("G1", "83700"), {"T1", w({{"BSGR", "B001"}, {"VVON", "1"}})}, bs("AB", "250000"),
          v1("T01", "39600", "99000"), v1("A09", "1300", "3250", true), v1("A10", "6350", "15875", true),
          bs("BV", "250000"), v1("V01", "1530", "3825"), {"PE", {}}}},
        {"04",
         {dn("M-1", u'1',
             {block("B045", 1,
                    {basis("AB", 50000, {pos("T01", 28.55), pos("A04", -1.2)}), basis("BV", 50000, {pos("V01", 1.53)})}),
              block("B001", 15,
                    {basis("AB", 70000, {pos("T01", 39.6), pos("A03", -3)}), basis("BV", 70000, {pos("V01", 1.53)})})})},
         {ps("+", "41131"), g("G1", "41131"), {"T1", w({{"BSGR", "B045"}, {"VVON", "1"}})}, bs("AB", "50000"),
          v1("T01", "28550", "14275"), v1("A04", "1200", "600", true), bs("BV", "50000"), v1("V01", "1530", "765"),
          {"T1", w({{"BSGR", "B001"}, {"VVON", "15"}})}, bs("AB", "70000"), v1("T01", "39600", "27720"),
          v1("A03", "3000", "2100", true), bs("BV", "70000"), v1("V01", "1530", "1071"), {"PE", {}}}},
        {"05",
         {dn("M-1", u'2',
             {keue(block("B002", 1, {basis("AB", 300000, {pos("T01", 39.6)}), basis("AA", 12100, {pos("Z03", 100)})})),
              block("B002", 4, {basis("AB", 400000, {pos("T01", 39.6)})})})},
         {ps("+", "289300"), g("G1", "289300"), {"T1", w({{"BSGR", "B002"}, {"VVON", "1"}, {"KEUE", "J"}})},
          bs("AB", "300000"), v1("T01", "39600", "118800"), bs("AA", "12100"), v1("Z03", "100000", "12100"),
          {"T1", w({{"BSGR", "B002"}, {"VVON", "4"}})}, bs("AB", "400000"), v1("T01", "39600", "158400"), {"PE", {}}}},
        {"06",
         {dn("M-1", u'1',
             {block("B010", 10, {basis("AB", 16200, {pos("T01", 1.3)})}),
              block("B010", 20, {basis("AB", 15000, {pos("T01", 1.3)}), basis("BV", 15000, {pos("V01", 1.53)})})},
             F)},
         {ps("+", "636"), g("G3", "636"), {"T2", w({{"BSGR", "B010"}, {"FTAG", "10"}})}, bs("AB", "16200"),
          v1("T01", "1300", "211"), {"T2", w({{"BSGR", "B010"}, {"FTAG", "20"}})}, bs("AB", "15000"),
          v1("T01", "1300", "195"), bs("BV", "15000"), v1("V01", "1530", "230"), {"PE", {}}}},
        {"07",
         {dn("M-1", u'1',
             {block("B010", 1, {basis("AB", 16200, {pos("T01", 1.3)}), basis("SO", 30000, {pos("Z01", 16.4)})}),
              block("B010", 2,
                    {basis("AB", 10000, {pos("T01", 1.3)}), basis("SO", 10000, {pos("Z01", 16.4)}),
                     basis("BV", 10000, {pos("V01", 1.53)})})},
             F)},
         {ps("+", "7054"), g("G3", "7054"), {"T2", w({{"BSGR", "B010"}, {"FTAG", "1"}})}, bs("AB", "16200"),
          v1("T01", "1300", "211"), bs("SO", "30000"), v1("Z01", "16400", "4920"),
          {"T2", w({{"BSGR", "B010"}, {"FTAG", "2"}})}, bs("AB", "10000"), v1("T01", "1300", "130"), bs("SO", "10000"),
          v1("Z01", "16400", "1640"), bs("BV", "10000"), v1("V01", "1530", "153"), {"PE", {}}}},
        {"08", {dn("M-1", u'2', {kurz("B010", 3, 25, {basis("AB", 40000, {pos("T01", 1.3)})})}, K)},
         {ps("+", "520"), g("G5", "520"), {"T3", w({{"BSGR", "B010"}, {"BTAB", "3"}, {"BTBS", "25"}})},
          bs("AB", "40000"), v1("T01", "1300", "520"), {"PE", {}}}},
        {"09", {dn("M-1", u'2', {kurz("B010", 12, 18, {basis("AB", 35000, {pos("T01", 1.3), pos("A09", -1.3)})})}, K)},
         {ps("+", "0"), g("G5", "0"), {"T3", w({{"BSGR", "B010"}, {"BTAB", "12"}, {"BTBS", "18"}})}, bs("AB", "35000"),
          v1("T01", "1300", "455"), v1("A09", "1300", "455", true), {"PE", {}}}},
        {"10",
         {dn("M1", u'2', {block("B010", 2, {basis("AB", 10000, {pos("T01", 1.3)})})}, F),
          dn("M2", u'1',
             {kurz("B030", 5, 10, {basis("AB", 33333, {pos("T01", 1.3)}), basis("BV", 33333, {pos("V01", 1.53)})})}, K),
          dn("M3", u'1',
             {block("B002", 25,
                    {basis("AB", 40000, {pos("T01", 39.6), pos("A03", -3)}), basis("BV", 40000, {pos("V01", 1.53)})})})},
         {ps("+", "16325", "3"), g("G3", "130"), {"T2", w({{"BSGR", "B010"}, {"FTAG", "2"}})}, bs("AB", "10000"),
          v1("T01", "1300", "130"), g("G5", "943"), {"T3", w({{"BSGR", "B030"}, {"BTAB", "5"}, {"BTBS", "10"}})},
          bs("AB", "33333"), v1("T01", "1300", "433"), bs("BV", "33333"), v1("V01", "1530", "510"), g("G1", "15252"),
          {"T1", w({{"BSGR", "B002"}, {"VVON", "25"}})}, bs("AB", "40000"), v1("T01", "39600", "15840"),
          v1("A03", "3000", "1200", true), bs("BV", "40000"), v1("V01", "1530", "612"), {"PE", {}}}},
        {"11", {dn("M-1", u'1', {ohne("B053", 1)})},
         {ps("+", "0"), g("G1", "0"), {"T4", w({{"BSGR", "B053"}, {"VVON", "1"}})}, {"PE", {}}}},
        {"12", {dn("M-1", u'2', {ohne("B030", 12), ohne("B030", 13), ohne("B030", 22)}, F)},
         {ps("+", "0"), g("G3", "0"), {"T5", w({{"BSGR", "B030"}, {"FTAG", "12"}})},
          {"T5", w({{"BSGR", "B030"}, {"FTAG", "13"}})}, {"T5", w({{"BSGR", "B030"}, {"FTAG", "22"}})}, {"PE", {}}}},
        {"13", {dn("M-1", u'1', {ohne("B053", 27, 31)}, K)},
         {ps("+", "0"), g("G5", "0"), {"T6", w({{"BSGR", "B053"}, {"BTAB", "27"}, {"BTBS", "31"}})}, {"PE", {}}}},
        {"14", {storno("S-1", "M-1", 79200)},
         {ps("-", "79200"), {"R1", w({{"VSUM", "79200"}, {"REFU", "M-1"}})}, {"PE", {}}}},
        {"15", {storno("S-1", "M-1", 636, F)}, {ps("-", "636"), g("R3", "636"), {"PE", {}}}},
        {"16", {storno("S-1", "M-1", 520, K)}, {ps("-", "520"), g("R5", "520"), {"PE", {}}}},
        {"17", {storno("S-1", "M-1", 130, F), storno("S-2", "M-2", 943, K)},
         {ps("-", "1073", "2"), g("R3", "130"), g("R5", "943"), {"PE", {}}}},
        {"18", {storno("S-1", "M-1", 0)}, {ps("+", "0"), g("R1", "0"), {"PE", {}}}},
    };
}

const EldaKopf Kopf{T("ED"), T("12345"), T("11")};

Paket musterpaket(std::vector<Meldung> m) {
    Paket p;
    p.referenz = T("P-1");
    p.beitragskonto = T("1234567890");
    p.dienstgebername = T("Musterbetrieb");
    p.monat = 7;
    p.jahr = 2026;
    p.meldungen = std::move(m);
    return p;
}

}  // namespace

TEST(MbgmBeispiele, JedesBeispielDerSelbstabrechnungSatzFuerSatz) {
    for (const Beispiel& b : beispiele()) {
        SCOPED_TRACE(std::string("Beispiel ") + b.nr);
        const Paket p = musterpaket(b.meldungen);
        const std::vector<EldaSatz> saetze = Saetze(p, Kopf);
        ASSERT_EQ(saetze.size(), b.kaesten.size());
        std::size_t meldung = 0;
        for (std::size_t i = 0; i < saetze.size(); ++i) {
            const Kasten& k = b.kaesten[i];
            const QString art = T(k.art);
            W werte = k.werte;
            // what every diagram takes from the example's frame: the package's and the person's data
            if (art == u"PS") {
                werte.insert(T("REFP"), T("P-1"));
                werte.insert(T("BKNR"), T("1234567890"));
                werte.insert(T("DGNA"), T("Musterbetrieb"));
                werte.insert(T("JAGB"), T("N"));
                werte.insert(T("BZRM"), T("072026"));
            } else if (art == u"PE") {
                werte.insert(T("REFP"), T("P-1"));
                werte.insert(T("ANZM"), QString::number(b.meldungen.size()));
            } else if (art.startsWith(u'G') || art.startsWith(u'R')) {
                const Meldung& m = b.meldungen[meldung++];
                werte.insert(T("REFW"), m.referenz);
                werte.insert(T("VSNR"), m.vsnr);
                if (art.startsWith(u'G')) {
                    werte.insert(T("FANA"), T("Muster"));
                    werte.insert(T("VONA"), T("Max"));
                    werte.insert(T("VERG"), QString(m.verrechnungsgrundlage));
                } else {
                    werte.insert(T("REFU"), m.storniert);
                }
            }
            EXPECT_EQ(saetze[i].text(), sollSatz(art, int(i) + 2, werte)) << "Satz " << i + 2 << " " << k.art;
        }
    }
}

TEST(MbgmBeispiele, DateiMitVorlaufUndSchlusssatz) {
    EldaVorlauf v;
    v.dateiart = T("MB");
    v.kennziffer = T("02");
    v.datum = T("05032026");
    v.zeit = T("070409");
    v.name = T("Musterbetrieb");
    v.plz = T("4020");
    v.ort = T("Linz");
    v.strasse = T("Hauptplatz 1");
    v.telefon = T("0732/1234");
    Paket p = musterpaket({beispiele()[0].meldungen});
    p.mail = T("lohn@muster.at");
    const QStringList s = saetzeLesen(Datei(p, Kopf, v));
    ASSERT_EQ(s.size(), 8);
    // opening record: project DM, stock MB, the version of the record structures in place 150
    // (file number 000001, no software id)
    const QString vorlauf = T("000000001ED001234511DMMB00000105032026070409") + T("Musterbetrieb").leftJustified(45)
                            + T("A  ") + T("4020").leftJustified(7) + T("Linz").leftJustified(20)
                            + T("Hauptplatz 1").leftJustified(30) + T("02") + T("0732/1234").leftJustified(20);
    EXPECT_EQ(s[0], vorlauf.leftJustified(326));
    // closing record: count with itself, the insurers' serial number in its basic setting, mail
    EXPECT_EQ(s[7], (T("990000008ED001234511000008000000") + T("lohn@muster.at")).leftJustified(326));
    // the longest record of the package sets the frame's length
    EXPECT_EQ(s[2].size(), 326);
}

TEST(MbgmBeispiele, BeitragKaufmaennischGerundet) {
    // D.62: base times rate, half a cent up; 950,00 x 28,45 % booked as 270,28 (SIT 2026)
    EXPECT_EQ(Beitrag(95000, 28450), 27028);
    EXPECT_EQ(Beitrag(33333, 1530), 510);
    EXPECT_EQ(Beitrag(15000, 1530), 230);
    EXPECT_EQ(Beitrag(95000, -1150), -1093);
    EXPECT_EQ(Beitrag(100, -1), 0);
}

// ---- the month's payroll records of the 2026 edition ------------------------------------------

namespace {

using A = Abrechnungsdatensatz;
using P = Personaldatensatz;

P person(std::int32_t nr, const char* vorname, const char* name, const char* svnr, const char* einAus = "") {
    P p;
    p.setPersNr(nr);
    p.setText("Vorname", T(vorname));
    p.setText("FamName", T(name));
    p.setText("SVNr", T(svnr));
    p.setText("EintrittsDatum", T(einAus));
    return p;
}

// a month of the 2026 edition as the calculation stores it: the group's rates, the levies of
// the ticked boxes as bases, the employee provision
A monat(std::int32_t nr, const char* gruppe, long double grundlage, std::int32_t m = 3, std::int32_t teil = 0) {
    A a;
    a.setSchluessel(nr, 2026, m, teil);
    a.setText("Beitragsgruppe", T(gruppe));
    const bool geringf = QByteArray(gruppe) == "B010" || QByteArray(gruppe) == "B030";
    const bool lehrling = QByteArray(gruppe) == "B044" || QByteArray(gruppe) == "B045";
    a.setZahl("Brutto", grundlage);
    a.setZahl("BruttoGesamt", grundlage);
    a.setZahl("SVBeitragsgrundlage", grundlage);
    a.setZahl("DNAnteil", geringf ? 0 : lehrling ? 13.07L : 17.07L);
    a.setZahl("DGAnteil", geringf ? 1.1L : lehrling ? 15.38L : 20.38L);
    if (!geringf && !lehrling) {
        a.setZahl("KU_Grundlage", grundlage);
        a.setZahl("WF_Grundlage", grundlage);
        a.setZahl("IE_Grundlage", grundlage);
    }
    a.setZahl("BMVGbetrag", std::round(grundlage * 1.53L) / 100);
    return a;
}

class MbgmMonat : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        ParameterSetzen(Ausgabe2026);
        shellSetzen(&shellDouble);
        zeit.stellen(QDateTime(QDate(2026, 4, 10), QTime(9, 30, 0)));
        MbgmDienstgeberSetzen();
    }
    void TearDown() override {
        shellSetzen(nullptr);
        ParameterSetzen(Ausgabe2016);
        Dienstgeberangaben = DienstgeberTexte{};
        Arbeitsordner::TearDown();
    }
    Monatsdaten lesen(std::int32_t persNr = 0) { return MonatLesen(T("FIRMA"), T("ABR"), 3, 2026, persNr, T("20260410093000")); }

    // the reasons given for an employee, "field: reason"
    static QStringList gruende(const Monatsdaten& d, std::int32_t nr) {
        QStringList l;
        for (const Auslassung& a : d.ausgelassen)
            if (a.persNr == nr) l << a.feld + T(": ") + a.grund;
        return l;
    }
    static const Meldung* meldung(const Monatsdaten& d, std::int32_t nr) {
        for (const Meldung& m : d.paket.meldungen)
            if (m.persNr == nr) return &m;
        return nullptr;
    }
    // the positions of a report as "basis base: type rate amount", cents and thousandths
    static QStringList positionen(const Meldung& m) {
        QStringList l;
        for (const Tarifblock& t : m.bloecke)
            for (const Basis& b : t.basen)
                for (const Position& p : b.positionen)
                    l << QStringLiteral("%1 %2: %3 %4 %5").arg(b.typ).arg(b.cent).arg(p.typ).arg(p.tausendstel).arg(
                             Beitrag(b.cent, p.tausendstel));
        return l;
    }

    ShellAufzeichnung shellDouble;
};

}  // namespace

TEST_F(MbgmMonat, AngestellterLehrlingGeringfuegigAusgetreten) {
    A lehrling = monat(2, "B044", 950);
    lehrling.setText("AMPFG_RueckVerrGruppe", T("A04"));
    A geringf = monat(3, "B030", 500);
    A dag = monat(4, "B010", 500);
    dag.setZahl("DGAnteil", 20.5L);  // an earlier version folded the flat levy into the month's rate
    // Dora left on the 14th and is deregistered: her last month is reported all the same
    P dora = person(4, "Dora", "Dag", "1237010180", "01.01.2020-14.03.2026");
    dora.setSchalter("DNabgemeldet", true);
    FirmenpersonalSchreiben({person(1, "Anna", "Berger", "1237010180"), person(2, "Lukas", "Lehner", "1237010180"),
                             person(3, "Gerda", "Gering", "1237010180"), dora,
                             person(5, "Neo", "Neu", "1237010180", "16.03.2026"),
                             person(6, "Sepp", "Ohne", "1237010180")});
    A ohneSV = monat(6, "-", 300);
    FirmenabrechnungenSchreiben({monat(1, "B002", 3000), lehrling, geringf, dag, monat(5, "B001", 1500), ohneSV});
    const Monatsdaten d = lesen();
    ASSERT_TRUE(d.ausgelassen.empty()) << d.ausgelassen[0].grund.toStdString();
    // without social insurance ("-"): no report and nothing left out
    ASSERT_EQ(d.paket.meldungen.size(), 5u);
    // white-collar: 18,07 + 20,98 = 39,05 % (ELDA production case 2026), BV 1,53 %
    EXPECT_EQ(positionen(*meldung(d, 1)),
              (QStringList{T("AB 300000: T01 39050 117150"), T("BV 300000: V01 1530 4590")}));
    EXPECT_EQ(meldung(d, 1)->verrechnungsgrundlage, u'1');
    // apprentice: 13,07 + 15,38 = 28,45 %, AV 1,15 % off in the lowest step (A04)
    EXPECT_EQ(positionen(*meldung(d, 2)).mid(0, 2),
              (QStringList{T("AB 95000: T01 28450 27028"), T("AB 95000: A04 -1150 -1093")}));
    // marginal: the employer's accident insurance 1,1 %; the two together earn 1.000 > 826,65,
    // so both carry the flat levy 19,4 % on top, the rate stored by an earlier version counted once
    for (const std::int32_t nr : {3, 4})
        EXPECT_EQ(positionen(*meldung(d, nr)).mid(0, 2),
                  (QStringList{T("AB 50000: T01 1100 550"), T("AB 50000: Z01 19400 9700")}))
            << nr;
    // left on the 14th: settled from the first; entered on the 16th: from the 16th
    EXPECT_EQ(meldung(d, 4)->bloecke[0].tag, 1);
    EXPECT_EQ(meldung(d, 5)->bloecke[0].tag, 16);
    EXPECT_EQ(meldung(d, 5)->bloecke[0].gruppe, T("B001"));
}

TEST_F(MbgmMonat, WienSonderzahlungMinderungUndServiceEntgelt) {
    Dienstgeberangaben.Plz = T("1010");
    A a = monat(1, "B002", 2100);
    a.setText("AMPFG_RueckVerrGruppe", T("A03"));
    a.setZahl("SVBeitragsGrundlageSonderzahlung", 2100);
    a.setText("AMPFG_RueckVerrGruppe_SZ", T("A03"));
    a.setZahl("ServiceEntgelt_eCard", 25);
    FirmenpersonalSchreiben({person(1, "Anna", "Berger", "1237010180")});
    FirmenabrechnungenSchreiben({a});
    const Monatsdaten d = lesen();
    ASSERT_EQ(d.paket.meldungen.size(), 1u);
    // special payments: 17,07 + 20,38 + IE 0,1 = 37,55 %; Vienna's housing fund 0,25 % a side more
    EXPECT_EQ(positionen(d.paket.meldungen[0]),
              (QStringList{T("AB 210000: T01 39050 82005"), T("AB 210000: A03 -2950 -6195"),
                           T("AB 210000: Z14 500 1050"), T("SZ 210000: T02 37550 78855"),
                           T("SZ 210000: A03 -2950 -6195"), T("BV 210000: V01 1530 3213"),
                           T("SE 2500: Z02 100000 2500")}));
}

// § 53a ASVG: the flat levy is owed when the regular pay of all the employer's marginal
// employees of the month together exceeds 1,5 x the marginal limit (826,65), then on all their
// pay, special payments included; each one alone may lie below the limit.
TEST_F(MbgmMonat, DienstgeberabgabeUeberAlleGeringfuegigen) {
    struct Fall {
        const char* was;
        long double zweiter;  // the second employee's regular pay beside 369,50
        bool abgabe;
    };
    for (const Fall& f : {Fall{"856,90 zusammen", 487.40L, true}, Fall{"genau 826,65", 457.15L, false},
                          Fall{"ein Cent darüber", 457.16L, true}}) {
        SCOPED_TRACE(f.was);
        A zweiter = monat(2, "B010", f.zweiter);
        zweiter.setZahl("SVBeitragsGrundlageSonderzahlung", 100);
        FirmenpersonalSchreiben({person(1, "Gerda", "Gering", "1237010180"), person(2, "Karl", "Klein", "1237010180"),
                                 person(3, "Anna", "Berger", "1237010180")});
        // the white-collar employee's pay does not count towards the limit
        FirmenabrechnungenSchreiben({monat(1, "B030", 369.50L), zweiter, monat(3, "B002", 3000)});
        const Monatsdaten d = lesen();
        ASSERT_EQ(d.paket.meldungen.size(), 3u);
        const QStringList eins = positionen(*meldung(d, 1)), zwei = positionen(*meldung(d, 2));
        EXPECT_EQ(eins.contains(T("AB 36950: Z01 19400 7168")), f.abgabe);
        const QString ab = QString::number(std::llround(double(f.zweiter * 100)));
        EXPECT_EQ(zwei.contains(T("AB %1: Z01 19400 %2").arg(ab).arg(Beitrag(ab.toLongLong(), 19400))), f.abgabe);
        EXPECT_EQ(zwei.contains(T("SZ 10000: Z01 19400 1940")), f.abgabe);
        EXPECT_EQ(eins.filter(T("Z01")).size() + zwei.filter(T("Z01")).size(), f.abgabe ? 3 : 0);
        EXPECT_TRUE(positionen(*meldung(d, 3)).filter(T("Z01")).isEmpty());
    }
}

// a construction worker's month with the bad-weather and the night-work levies and a special payment
void bauarbeiterMonatSchreiben() {
    A a = monat(1, "B001", 3000);
    a.setZahl("SW_Grundlage", 4000);
    a.setZahl("NB_Grundlage", 3000);
    a.setZahl("SVBeitragsGrundlageSonderzahlung", 1000);
    a.setZahl("BMVGbetrag", 0);
    FirmenpersonalSchreiben({person(1, "Bauer", "Bernd", "1237010180")});
    FirmenabrechnungenSchreiben({a});
}

// The supplements of the employee group for the bad-weather and the night-work levies: in the
// group's rates of the tariff system (Schlechtwetter 0,7 % a side, also on special payments;
// NB 3,8 % on regular pay).
TEST_F(MbgmMonat, ErgaenzungenSchlechtwetterUndNachtschwerarbeit) {
    bauarbeiterMonatSchreiben();
    const Monatsdaten d = lesen();
    ASSERT_EQ(d.paket.meldungen.size(), 1u);
    const Meldung& m = d.paket.meldungen[0];
    EXPECT_EQ(m.bloecke[0].ergaenzungen, (QStringList{"E01", "E02"}));
    EXPECT_EQ(m.verrechnungsgrundlage, u'2');
    EXPECT_EQ(positionen(m), (QStringList{T("AB 300000: T01 44250 132750"), T("SZ 100000: T02 38950 38950")}));
}

// The viewer's list of a report: the employee, the group with its supplements, each basis with its
// amount in a column and each position with its rate and amount in theirs, the sum, then the total.
TEST_F(MbgmMonat, ListeDerMeldungInSpalten) {
    bauarbeiterMonatSchreiben();
    BerichtSchreiben(lesen());
    const QStringList zeilen = aus1252(Arbeitsordner::lesen(T("kalm.doc"))).split(T("\r\n"));
    const auto basis = [](const char* typ, const char* text, const char* betrag) {
        return (T("  ") + T(typ) + u' ' + T(text)).leftJustified(2 + 3 + 50) + T(betrag).rightJustified(14);
    };
    const auto position = [](const char* typ, const char* text, const char* satz, const char* betrag) {
        return (T("      ") + T(typ) + u' ' + T(text)).leftJustified(6 + 4 + 46) + T(satz).rightJustified(12)
               + T(betrag).rightJustified(14);
    };
    const QStringList erwartet = {
        T("Personal-Nr. 1   Bernd Bauer   Versicherungsnummer 1237010180"),
        T("  Beschäftigtengruppe B001, Ergänzungen E01 E02, Beginn der Verrechnung am 1."),
        basis("AB", "allgemeine Beitragsgrundlage", "3000,00"),
        position("T01", "Standard-Tarifgruppenverrechnung", "44,250 %", "1327,50"),
        basis("SZ", "Sonderzahlung", "1000,00"),
        // a text longer than its column pushes the figures to the right
        T("      T02 Standard-Tarifgruppenverrechnung (Sonderzahlung)    38,950 %        389,50"),
        T("  Summe der Beiträge") + QString(48, u' ') + T("1717,00").rightJustified(14),
        QString(),
        T("Gemeldete Dienstnehmer: 1, Summe der Beiträge: 1717,00"),
    };
    const qsizetype anfang = zeilen.indexOf(erwartet[0]);
    ASSERT_GE(anfang, 0) << zeilen.join(u'\n').toStdString();
    EXPECT_EQ(zeilen.mid(anfang, erwartet.size()), erwartet) << zeilen.join(u'\n').toStdString();
}

// Every check of the catalogue the month's data can fail: the employee is left out with field and
// reason, the others are reported.
TEST_F(MbgmMonat, JedePruefungLaesstDenDienstnehmerAus) {
    struct Fall {
        const char* name;
        std::function<void(P&, A&, QList<A>&)> aendern;
        const char* grund;
    };
    const std::vector<Fall> faelle = {
        {"ohne Versicherungsnummer", [](P& p, A&, QList<A>&) { p.setText("SVNr", T("")); },
         "Versicherungsnummer: fehlt"},
        {"Prüfziffer falsch", [](P& p, A&, QList<A>&) { p.setText("SVNr", T("1238010180")); },
         "Versicherungsnummer: \"1238010180\" ist keine gültige"},
        {"ohne Geburtsdatum", [](P& p, A&, QList<A>&) { p.setText("SVNr", T("1230000000")); },
         "Geburtsdatum: fehlt"},
        {"ohne Familienname", [](P& p, A&, QList<A>&) { p.setText("FamName", T("")); }, "Familienname: fehlt"},
        {"Zeichen außerhalb des Zeichensatzes", [](P& p, A&, QList<A>&) { p.setText("Vorname", T("Anna½")); },
         "Vorname: enthält das Zeichen \"½\""},
        {"Gruppe von 2016", [](P&, A& a, QList<A>&) { a.setText("Beitragsgruppe", T("D1")); },
         "Beschäftigtengruppe: \"D1\" gibt es 2026 nicht"},
        {"geringfügig über der Grenze",
         [](P&, A& a, QList<A>&) {
             a = monat(1, "B030", 600);
         },
         "Beschäftigtengruppe: \"B030\" ist eine Gruppe geringfügig Beschäftigter"},
        {"über der Höchstbeitragsgrundlage", [](P&, A& a, QList<A>&) { a.setZahl("SVBeitragsgrundlage", 7000); },
         "Beitragsgrundlage: 7000,00 liegt über der Höchstbeitragsgrundlage 6930,00"},
        {"Sonderzahlungen über der Jahresgrenze",
         [](P&, A& a, QList<A>& andere) {
             A jan = monat(1, "B002", 3000, 1);
             jan.setZahl("SVBeitragsGrundlageSonderzahlung", 10000);
             andere << jan;
             a.setZahl("SVBeitragsGrundlageSonderzahlung", 4000);
         },
         "Beitragsgrundlage Sonderzahlung: die Sonderzahlungen des Jahres (14000,00)"},
        {"Eintritt nach dem Monat", [](P& p, A&, QList<A>&) { p.setText("EintrittsDatum", T("01.04.2026")); },
         "Eintrittsdatum: 01.04.2026 liegt nach dem Monat 03/2026"},
        {"Austritt vor dem Monat",
         [](P& p, A&, QList<A>&) { p.setText("EintrittsDatum", T("01.01.2020-28.02.2026")); },
         "Austrittsdatum: 28.02.2026 liegt vor dem Monat 03/2026"},
        {"kein Datum", [](P& p, A&, QList<A>&) { p.setText("EintrittsDatum", T("März")); },
         "Ein-/Austrittsdatum: \"März\" ist kein Datum"},
        {"AV-Minderung von 2016", [](P&, A& a, QList<A>&) { a.setText("AMPFG_RueckVerrGruppe", T("N25a")); },
         "AV-Minderung: den Code \"N25a\" gibt es 2026 nicht"},
        // the mark of an unpublished code where this year's step has a code of its own
        {"AV-Minderung ohne veröffentlichten Code",
         [](P&, A& a, QList<A>&) { a.setText("AMPFG_RueckVerrGruppe", T("offen")); },
         "AV-Minderung: den Code \"offen\" gibt es 2026 nicht"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        P p = person(1, "Anna", "Berger", "1237010180");
        A a = monat(1, "B002", 3000);
        QList<A> andere;
        f.aendern(p, a, andere);
        FirmenpersonalSchreiben({p, person(2, "Bernd", "Kraus", "1237010180")});
        FirmenabrechnungenSchreiben(andere + QList<A>{a, monat(2, "B001", 2800)});
        const Monatsdaten d = lesen();
        const QStringList g = gruende(d, 1);
        ASSERT_EQ(g.size(), 1) << g.join(T(" | ")).toStdString();
        EXPECT_TRUE(g[0].startsWith(T(f.grund))) << g[0].toStdString();
        EXPECT_EQ(meldung(d, 1), nullptr);
        EXPECT_NE(meldung(d, 2), nullptr);
        EXPECT_TRUE(d.dienstgeber.empty());
    }
}

// A number whose date is no birth date carries a month 13 to 15 (check digit 4 by the weights
// 3 7 9 . 5 8 4 2 1 6): it is reported like any other.
TEST_F(MbgmMonat, VersicherungsnummerMitMonatUeber12) {
    FirmenpersonalSchreiben({person(1, "Anna", "Berger", "1234011380")});
    FirmenabrechnungenSchreiben({monat(1, "B002", 3000)});
    const Monatsdaten d = lesen();
    EXPECT_EQ(gruende(d, 1), QStringList());
    EXPECT_NE(meldung(d, 1), nullptr);
}

// The employer's data the package cannot do without: their field is named, no file is written.
TEST_F(MbgmMonat, FehlendeDienstgeberdatenKeineDatei) {
    struct Fall {
        std::function<void()> aendern;
        const char* feld;
        const char* zeile;
    };
    const DienstgeberTexte vorher = Dienstgeberangaben;
    const std::vector<Fall> faelle = {
        {[] { Dienstgeberangaben.Telefon3.clear(); }, "Beitragskontonummer", "Beitragskontonummer        fehlt"},
        {[] { Dienstgeberangaben.Bank.clear(); }, "DVR-Nummer bzw. ELDA-Seriennummer", "ELDA-Seriennummer fehlt"},
        {[] { Dienstgeberangaben.VersTraegerCode.clear(); }, "Versicherungsträger-Code",
         "Versicherungsträger-Code   fehlt"},
        {[] { Dienstgeberangaben.Telefon2 = T("lohn@müller…at"); }, "E-Mail",
         "E-Mail                     enthält das Zeichen \"…\""},
    };
    FirmenpersonalSchreiben({person(1, "Anna", "Berger", "1237010180")});
    FirmenabrechnungenSchreiben({monat(1, "B002", 3000)});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld);
        Dienstgeberangaben = vorher;
        f.aendern();
        dlg.nachricht(T("In den Dienstgeberdaten fehlt oder ist falsch: ") + T(f.feld)
                      + T(". Es wurde keine mBGM-Datei erstellt."));
        EXPECT_FALSE(BerichtBeitragsgrundlagenmeldung(T("FIRMA"), T("ABR"), 3, 2026, 0, {}, [] { return true; }));
        EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(T(" | ")).toStdString();
        EXPECT_FALSE(QFileInfo::exists(T("ELDA/FIRMA202603.MB")));
        // the viewer's list names the field
        EXPECT_TRUE(aus1252(Arbeitsordner::lesen(T("kalm.doc"))).contains(T(f.zeile)));
    }
}

// The user sees who is left out and decides; the file then holds the others, in the form the
// receiving side accepts, and the viewer lists each report's figures.
TEST_F(MbgmMonat, BenutzerEntscheidetUndDateiWirdGelesen) {
    FirmenpersonalSchreiben({person(1, "Jürgen", "Müller-Šimek", "1237010180"), person(2, "Ohne", "Nummer", "")});
    FirmenabrechnungenSchreiben({monat(1, "B002", 3000), monat(2, "B001", 2000)});
    const QString frage = T("HINWEIS: 1 Dienstnehmer kann nicht gemeldet werden (fehlende oder unzulässige Daten). "
                            "DETAILS ANZEIGEN ?");
    const QString ohne = T("Soll die mBGM-Datei ohne diesen Dienstnehmer erstellt werden?");

    // No: no file
    dlg.frage(frage, false).frage(ohne, false);
    EXPECT_FALSE(BerichtBeitragsgrundlagenmeldung(T("FIRMA"), T("ABR"), 3, 2026, 0, {}, [] { return true; }));
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(T(" | ")).toStdString();
    EXPECT_FALSE(QFileInfo::exists(T("ELDA/FIRMA202603.MB")));

    // details, then Yes: the file without him, the folder question
    int gezeigt = 0;
    dlg.frage(frage, true).frage(ohne, true).frage(EldaGeschriebenFrage(T("ELDA/FIRMA202603.MB"), BeitragsgrundlagenmeldungFrage()), false);
    EXPECT_TRUE(BerichtBeitragsgrundlagenmeldung(T("FIRMA"), T("ABR"), 3, 2026, 0, {}, [&] { return ++gezeigt; }));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(T(" | ")).toStdString();
    const QByteArray datei = Arbeitsordner::lesen(T("ELDA/FIRMA202603.MB"));
    const QStringList s = saetzeLesen(datei);
    QStringList arten;
    for (const QString& x : s) arten << x.left(2);
    EXPECT_EQ(arten, (QStringList{"00", "PS", "G1", "T1", "BS", "V1", "BS", "V1", "PE", "99"}));
    EXPECT_EQ(s[1].mid(281, 6), T("032026"));
    EXPECT_EQ(s[1].mid(60, 10), T("12345678  "));
    // a personal name in its set: "Š" is none of its letters
    EXPECT_EQ(s[2].mid(150, 70).trimmed(), T("Müller-Simek"));
    EXPECT_EQ(s[2].mid(290, 11), T("00000121740"));  // 1.171,50 + 45,90
    EXPECT_EQ(s[0].mid(22, 2), T("MB"));
    EXPECT_EQ(s[0].mid(149, 2), T("02"));
    // ü is byte FC of ISO-8859-15
    EXPECT_TRUE(datei.contains("M\xFCller-Simek"));
    // the viewer: who is left out and why, the name written in another form, then the figures
    const QString liste = aus1252(Arbeitsordner::lesen(T("kalm.doc")));
    EXPECT_TRUE(liste.contains(T("Familienname               \"Müller-Šimek\" -> \"Müller-Simek\"")));
    EXPECT_TRUE(liste.contains(T("Versicherungsnummer        fehlt")));
    EXPECT_TRUE(liste.contains(T("T01 Standard-Tarifgruppenverrechnung")));
    EXPECT_TRUE(liste.contains(T("39,050 %")));
    EXPECT_TRUE(liste.contains(T("1171,50")));
}

// Names with letters outside the personal-name set (Š, Ø, é of the employee file) and an employer
// whose name and address hold letters outside theirs: every name and address of the file within
// its set by this test's own check; the viewer lists each value written in another form.
TEST_F(MbgmMonat, NamenImZeichensatzDerDatenbeschreibung) {
    Dienstgeberangaben.Name = T("Œuvre Málaga – Café GmbH");
    Dienstgeberangaben.Strasse = T("Łódź-Gasse 3");
    FirmenpersonalSchreiben({person(1, "René", "Müller-Šimek", "1237010180"),
                             person(2, "Žaneta Zoë", "Øster-Åberg", "1237010180")});
    FirmenabrechnungenSchreiben({monat(1, "B002", 3000), monat(2, "B001", 2000)});
    dlg.frage(EldaGeschriebenFrage(T("ELDA/FIRMA202603.MB"), BeitragsgrundlagenmeldungFrage()), false);
    EXPECT_FALSE(BerichtBeitragsgrundlagenmeldung(T("FIRMA"), T("ABR"), 3, 2026, 0, {}, [] { return true; }));
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(T(" | ")).toStdString();

    const QList<QByteArray> roh = Arbeitsordner::lesen(T("ELDA/FIRMA202603.MB")).split('\n');
    QStringList namen;
    for (QByteArray satz : roh) {
        if (satz.endsWith('\r')) satz.chop(1);
        const QByteArray art = satz.left(2);
        const auto pruefen = [&](int pos, int laenge, bool person) {
            EXPECT_EQ(FeldAusserhalb(satz, pos, laenge, person), QString()) << art.toStdString() << " " << pos;
        };
        if (art == "00") {
            for (const auto& [pos, laenge] : {std::pair{45, 45}, {100, 20}, {120, 30}, {152, 20}}) pruefen(pos, laenge, false);
        } else if (art == "PS") {
            for (const auto& [pos, laenge] : {std::pair{71, 70}, {172, 50}, {222, 60}}) pruefen(pos, laenge, false);
            EXPECT_EQ(satz.mid(70, 70).trimmed(), QByteArray("Oeuvre Malaga - Caf\xE9 GmbH"));
        } else if (art == "G1") {
            pruefen(151, 70, true);
            pruefen(221, 70, true);
            namen << aus1252(satz.mid(150, 70)).trimmed() + u'/' + aus1252(satz.mid(220, 70)).trimmed();
        } else if (art == "99") {
            pruefen(33, 60, false);
        }
    }
    EXPECT_EQ(namen, (QStringList{T("Müller-Simek/Rene"), T("Oster-Aberg/Zaneta Zoe")}));
    const QString liste = aus1252(Arbeitsordner::lesen(T("kalm.doc")));
    for (const char* zeile : {"Familienname               \"Müller-Šimek\" -> \"Müller-Simek\"",
                              "Vorname                    \"René\" -> \"Rene\"",
                              "Familienname               \"Øster-Åberg\" -> \"Oster-Aberg\"",
                              "Name                       \"Œuvre Málaga – Café GmbH\" -> \"Oeuvre Malaga - Café GmbH\""})
        EXPECT_TRUE(liste.contains(T(zeile))) << zeile;
}

// A run killed while it writes leaves the previous file or none, never a part of one.
TEST_F(MbgmMonat, AbbruchBeimSchreibenLaesstDieVorigeDatei) {
    QList<P> ps;
    QList<A> as;
    for (int i = 1; i <= 30; ++i) {
        ps << person(i, "Anna", "Berger", "1237010180");
        as << monat(i, "B002", 2000 + i);
    }
    FirmenpersonalSchreiben(ps);
    FirmenabrechnungenSchreiben(as);
    // every question answered No: no cancellation of the run before, the folder left closed
    struct NeinDialoge : StilleDialoge {
        bool Frage(const QString&) override { return false; }
    } still;
    dialogeSetzen(&still);
    Berichtsoptionen echt, test;
    test.ELDATestDatenCheckBox = true;
    BerichtBeitragsgrundlagenmeldung(T("FIRMA"), T("ABR"), 3, 2026, 0, echt, {});
    const QByteArray a = Arbeitsordner::lesen(T("ELDA/FIRMA202603.MB"));
    BerichtBeitragsgrundlagenmeldung(T("FIRMA"), T("ABR"), 3, 2026, 0, test, {});
    const QByteArray b = Arbeitsordner::lesen(T("ELDA/FIRMA202603.MB"));
    ASSERT_NE(a, b);
    // a kill at every point of the run's writes: before the file's rename the previous file,
    // from it on the new one
    int gewechselt = 0;
    for (int n = 1;; ++n) {
        const QByteArray vorher = Arbeitsordner::lesen(T("ELDA/FIRMA202603.MB"));
        const bool alsTest = vorher == a;
        const Schreibabbruch abbruch = AmSchreibpunktAbbrechen(n, [&] {
            BerichtBeitragsgrundlagenmeldung(T("FIRMA"), T("ABR"), 3, 2026, 0, alsTest ? test : echt, {});
        });
        if (!abbruch.getoetet) break;
        const QByteArray jetzt = Arbeitsordner::lesen(T("ELDA/FIRMA202603.MB"));
        const QByteArray erwartet = abbruch.ersetzt(T("FIRMA202603.MB")) ? (alsTest ? b : a) : vorher;
        EXPECT_TRUE(jetzt == erwartet) << n << " " << Schreibpunktname(abbruch.punkte.last().punkt) << " "
                                       << abbruch.punkte.last().ziel.toStdString() << " " << jetzt.size();
        gewechselt += jetzt != vorher;
    }
    // the killed runs did finish files now and then
    EXPECT_GT(gewechselt, 0);
    dialogeSetzen(&dlg);
}

// ---- the report item ----------------------------------------------------------------------------

TEST(MbgmAusgaben, NurDieAusgabenAb2019HabenDieMeldung) {
    EXPECT_NE(Ausgabe2026.Beitragsmeldung, nullptr);
    EXPECT_NE(Ausgabe2025.Beitragsmeldung, nullptr);
    EXPECT_EQ(Ausgabe2016.Beitragsmeldung, nullptr);
    EXPECT_EQ(Ausgabe2015.Beitragsmeldung, nullptr);
    EXPECT_EQ(BerichtsstarterZu(Berichtsart::Beitragsgrundlagenmeldung).schluessel,
              Berichtsschluessel::Beitragsgrundlagenmeldung);
}

namespace {

class MbgmFenster : public DruOptOrdnerHeute {
protected:
    QStringList sichtbare() {
        QStringList r;
        for (const char* n : {"AbfrageMonatVonEdit", "AbfrageMonatBisEdit", "AbfrageJahrEdit", "nurEinePersNrEdit",
                                 "ELDATestDatenCheckBox", "KostenstelleEdit", "ELDADateiCheckBox", "CheckBox1"})
            if (form->steuer(QLatin1String(n))->isVisibleTo(form.get())) r << QLatin1String(n);
        return r;
    }
};

}  // namespace

// The report item of the 2026 edition: in the report menu with its mnemonic, the options window
// with month, year, personnel number and test data; the 2016 edition's menu has no such item.
TEST_F(MbgmFenster, MenuepunktUndOptionen) {
    {
        THauptmenue w;
        auto* a = w.findChild<QAction*>(QStringLiteral("Beitragsgrundlagenmeldung1"));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), T("Monatliche Beitragsgrundlagenmeldung (mBGM) &ELDA-Datei"));
        EXPECT_TRUE(w.findChild<QMenu*>(QStringLiteral("Berichte1"))->actions().contains(a));
        // a contribution statement with a cost centre left the ELDA box unticked: the test-data
        // box of this file shows all the same
        form->setzeAngehakt(QStringLiteral("ELDADateiCheckBox"), false);
        a->trigger();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->text(QStringLiteral("DruckErgebnis")), Berichtsschluessel::Beitragsgrundlagenmeldung);
        EXPECT_EQ(sichtbare(), (QStringList{"AbfrageMonatVonEdit", "AbfrageMonatBisEdit", "AbfrageJahrEdit",
                                            "nurEinePersNrEdit", "ELDATestDatenCheckBox"}));
    }
    ParameterSetzen(Ausgabe2016);
    THauptmenue alt;
    EXPECT_EQ(alt.findChild<QAction*>(QStringLiteral("Beitragsgrundlagenmeldung1")), nullptr);
}

// The dispatcher hands the writer the first month, the year and the personnel number; a period
// of several months is refused as for the monthly tax report.
TEST_F(MbgmFenster, DispatcherRuftDenSchreiberMonatlich) {
    QList<QList<int>> aufrufe;
    auto& s = berichtsschreiber();
    s.FehlendeAbrechnungen = [](const QString&, const QString&, Nr, Nr, Nr, Nr, Nr) { return true; };
    int angezeigt = 0;
    s.Anzeigen = [&](int, const QString&) { return ++angezeigt > 0; };
    s.Beitragsgrundlagenmeldung = [&](const QString& k, const QString& e, Nr m, Nr j, Nr p, const Berichtsoptionen& o,
                                      const std::function<bool()>&) {
        EXPECT_EQ(k, Dienstgeberkennung);
        EXPECT_EQ(e, T("ABR"));
        EXPECT_TRUE(o.ELDATestDatenCheckBox);
        aufrufe << QList<int>{m, j, p};
        return false;
    };
    BerichtVorbereiten(Berichtsart::Beitragsgrundlagenmeldung, form.get());
    form->setzeText(QStringLiteral("AbfrageMonatVonEdit"), T("3"));
    form->setzeText(QStringLiteral("AbfrageMonatBisEdit"), T("4"));
    form->setzeText(QStringLiteral("AbfrageJahrEdit"), T("2026"));
    form->setzeText(QStringLiteral("nurEinePersNrEdit"), T("7"));
    form->setzeAngehakt(QStringLiteral("ELDATestDatenCheckBox"), true);
    dlg.nachricht(MonatlichMeldung());
    druckOptionOK(*form);
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(T(" | ")).toStdString();
    EXPECT_EQ(aufrufe, (QList<QList<int>>{{3, 2026, 7}}));
    EXPECT_EQ(angezeigt, 1);
    EXPECT_FALSE(form->isVisible());
}

// ---- with the month's calculation ---------------------------------------------------------------

namespace {

class KeineFrueherenMonate : public FruehereAbrechnungen {
public:
    std::vector<FruehereAbrechnung> lesen(std::int32_t, std::int32_t, std::int32_t) override { return {}; }
};

}  // namespace

// The provision's free first month (§ 6 (1) BMSVG): entered on 15.2., March carries the
// contribution from 15.3., 17 of 31 days: 3.000,00 x 17/31 = 1.645,16, and 1,53 % of it 25,1710 as
// the calculation stores it; entered in March: nothing; entered in March again within 12 months of
// the last employment, the clerk's amount of the whole month: its whole base.
TEST_F(MbgmMonat, BVNachDemFreienErstenMonat) {
    A anteilig = monat(1, "B002", 3000);
    anteilig.setZahl("BMVGbetrag", 25.171L);
    A frei = monat(2, "B002", 3000);
    frei.setZahl("BMVGbetrag", 0);
    FirmenpersonalSchreiben({person(1, "Anna", "Berger", "1237010180", "15.02.2026"),
                             person(2, "Bernd", "Kraus", "1237010180", "02.03.2026"),
                             person(3, "Clara", "Wieder", "1237010180", "02.03.2026")});
    FirmenabrechnungenSchreiben({anteilig, frei, monat(3, "B002", 3000)});
    const Monatsdaten d = lesen();
    ASSERT_TRUE(d.ausgelassen.empty()) << d.ausgelassen[0].grund.toStdString();
    EXPECT_EQ(positionen(*meldung(d, 1)).mid(1), QStringList{T("BV 164516: V01 1530 2517")});
    EXPECT_EQ(positionen(*meldung(d, 2)), QStringList{T("AB 300000: T01 39050 117150")});
    EXPECT_EQ(positionen(*meldung(d, 3)).mid(1), QStringList{T("BV 300000: V01 1530 4590")});
}

// The records as the 2026 calculation stores them: a white-collar employee with 3.000,00 (the
// published figures: 542,10 for the employee, 20,98 % = 629,40 for the employer) and an
// apprentice with 1.000,00 (13,07 + 15,38 %, AV 1,15 % off).
TEST_F(MbgmMonat, AusDerMonatsrechnung) {
    LohnartenSumme = LohnartenLstFrei = LohnartenSVFrei = LohnartenDBKommFrei = 0;
    FirmenpersonalSchreiben({person(7, "Anna", "Berger", "1237010180"), person(8, "Lukas", "Lehner", "1237010180")});
    FirmenabrechnungenSchreiben({});
    KeineFrueherenMonate keine;
    const auto rechnen = [&](const char* nr, const char* gruppe, const char* gehalt, bool umlagen) -> QString {
        PersFormModell m;
        m.setText(PF::MonatComboBox, T("3"));
        m.setText(PF::JahrComboBox, T("2026"));
        m.setText(PF::PersNrEdit, T(nr));
        m.setText(PF::FamNameEdit, T("Muster"));
        m.setText(PF::BeitragsgruppeComboBox, T(gruppe));
        m.setText(PF::GehaltEdit, T(gehalt));
        m.setText(PF::TageMaxSV, T("30"));
        m.setAngehakt(PF::AngestellterCheckBox, true);
        m.setAngehakt(PF::LstBerechnen, true);
        m.setAngehakt(PF::AMPFGautoCheckBox, true);
        m.setAngehakt(PF::BMVGcheckBox, true);
        m.setAngehakt(PF::BMVGberechnenCheckBox, true);
        for (PF f : {PF::KU, PF::WF, PF::IE}) m.setAngehakt(f, umlagen);
        AbrechnungBerechnen(m, keine);
        EXPECT_TRUE(AbrechnungSpeichern(m));
        return m.text(PF::SV_AbzGesEdit);
    };
    EXPECT_EQ(rechnen("7", "B002", "3000,00", true), T("542,10"));
    EXPECT_EQ(rechnen("8", "B044", "1000,00", false), T("119,20"));
    const Monatsdaten d = lesen();
    ASSERT_TRUE(d.ausgelassen.empty()) << d.ausgelassen[0].grund.toStdString();
    // 542,10 + 629,40 = 1.171,50: the employee's and the employer's share in one position
    EXPECT_EQ(positionen(*meldung(d, 7)),
              (QStringList{T("AB 300000: T01 39050 117150"), T("BV 300000: V01 1530 4590")}));
    EXPECT_EQ(positionen(*meldung(d, 8)),
              (QStringList{T("AB 100000: T01 28450 28450"), T("AB 100000: A04 -1150 -1150"),
                           T("BV 100000: V01 1530 1530")}));
}

// A month filed again: when the earlier file went to ELDA, each earlier report is cancelled before
// the employee's new one (the cancelled sum taken off the package's total); else the new file
// simply takes its place. The log keeps each month's last reports.
TEST_F(MbgmMonat, NochmalsGemeldeterMonatStorniertDieFruehereMeldung) {
    FirmenpersonalSchreiben({person(1, "Anna", "Berger", "1237010180"), person(2, "Bernd", "Kraus", "1237010180")});
    FirmenabrechnungenSchreiben({monat(1, "B002", 3000), monat(2, "B002", 2800)});
    const auto melden = [&] {
        return BerichtBeitragsgrundlagenmeldung(T("FIRMA"), T("ABR"), 3, 2026, 0, {}, [] { return true; });
    };
    dlg.frage(EldaGeschriebenFrage(T("ELDA/FIRMA202603.MB"), BeitragsgrundlagenmeldungFrage()), false);
    melden();
    const std::vector<Protokolleintrag> erst = ProtokollLesen(T("FIRMA"));
    ASSERT_EQ(erst.size(), 2u);
    EXPECT_EQ(erst[0].referenz, T("FIRMA-202603-20260410093000-1"));
    EXPECT_EQ(erst[0].cent, 121740);  // 1.171,50 + 45,90

    // Anna's March computed anew with 3.100,00, the file of the first run transmitted
    FirmenabrechnungenSchreiben({monat(1, "B002", 3100), monat(2, "B002", 2800)});
    zeit.stellen(QDateTime(QDate(2026, 4, 11), QTime(8, 0, 0)));
    const QString frage = T("Für 03/2026 wurde schon eine mBGM-Datei mit 2 dieser Dienstnehmer erstellt. Wurde sie an "
                            "ELDA übermittelt? Bei Ja werden die damaligen Meldungen in der neuen Datei storniert und "
                            "neu gemeldet, bei Nein ersetzt die neue Datei die nicht übermittelte.");
    dlg.frage(frage, true).frage(EldaGeschriebenFrage(T("ELDA/FIRMA202603.MB"), BeitragsgrundlagenmeldungFrage()), false);
    melden();
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(T(" | ")).toStdString();
    QStringList s = saetzeLesen(Arbeitsordner::lesen(T("ELDA/FIRMA202603.MB")));
    QStringList arten;
    for (const QString& x : s) arten << x.left(2);
    EXPECT_EQ(arten, (QStringList{"00", "PS", "R1", "G1", "T1", "BS", "V1", "BS", "V1", "R1", "G1", "T1", "BS", "V1",
                                  "BS", "V1", "PE", "99"}));
    // the cancellation: its own reference, the earlier one's reference and sum
    EXPECT_EQ(s[2].mid(20, 40).trimmed(), T("FIRMA-202603-20260411080000-S1"));
    EXPECT_EQ(s[2].mid(60, 40).trimmed(), T("FIRMA-202603-20260410093000-1"));
    EXPECT_EQ(s[2].mid(290, 11), T("00000121740"));
    // new 1.210,55 + 47,43 = 1.257,98, cancelled 1.217,40; Bernd's 1.136,24 both times
    EXPECT_EQ(s[1].mid(287, 12), T("+00000004058"));
    // the log holds the new reports only
    const std::vector<Protokolleintrag> dann = ProtokollLesen(T("FIRMA"));
    ASSERT_EQ(dann.size(), 2u);
    EXPECT_EQ(dann[0].referenz, T("FIRMA-202603-20260411080000-1"));
    EXPECT_EQ(dann[0].cent, 125798);

    // not transmitted: no cancellation
    dlg.frage(frage, false).frage(EldaGeschriebenFrage(T("ELDA/FIRMA202603.MB"), BeitragsgrundlagenmeldungFrage()), false);
    melden();
    s = saetzeLesen(Arbeitsordner::lesen(T("ELDA/FIRMA202603.MB")));
    EXPECT_EQ(s[2].left(2), T("G1"));
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(T(" | ")).toStdString();
}
