#include "reports/LohnzettelFinanz.h"

#include "output/BerichtText.h"
#include "payroll/Dienstnehmer.h"
#include "store/Formate.h"
#include "store/Routinen.h"
#include "store/Zahlen.h"

#include <QSet>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using E = EldaArt;
using LZ = L16Lohnzettel;

// an amount with its sign position in front: "+", "-" or blank, then ten digits in cents
EldaFeld betrag(const char* name, int pos) { return {name, pos, 11, E::BetragMitZeichen, "0", 2}; }
// an amount without a sign position (never negative)
EldaFeld ziffern(const char* name, int pos) { return {name, pos, 10, E::Ziffern, "0", 2}; }
EldaFeld text(const char* name, int pos, int breite) { return {name, pos, breite, E::Text, "", 0}; }
// a person's name, and the employer's name or an address, in their character sets
EldaFeld name(const char* name, int pos, int breite) {
    return {name, pos, breite, E::Text, "", 0, EldaZeichen::Name};
}
EldaFeld adresse(const char* name, int pos, int breite) {
    return {name, pos, breite, E::Text, "", 0, EldaZeichen::Adresse};
}
EldaFeld zahl(const char* name, int pos, int breite) { return {name, pos, breite, E::Zahl, "", 0}; }
EldaFeld leer(int pos, int breite) { return {"", pos, breite, E::Leer, "", 0}; }

// the amounts of "L1" by their member, with the signs the data description allows
struct Betragsfeld {
    const char* name;
    int position;
    std::int64_t LZ::*wert;
    bool minusErlaubt;
    const char* code;  // the check of its sign
    const char* bezeichnung;
};
constexpr Betragsfeld Betraege[] = {
    {"KZ210", 297, &LZ::kz210, false, "F3500", "KZ 210 Bruttobezüge"},
    {"KZ215", 308, &LZ::kz215, false, "F3700", "KZ 215 steuerfreie Bezüge § 68"},
    {"KZ220", 319, &LZ::kz220, true, "F3900", "KZ 220 sonstige Bezüge innerhalb des Jahressechstels"},
    {"SVGesamt", 330, &LZ::svGesamt, true, "F4100", "insgesamt einbehaltene SV-Beiträge"},
    {"KZ225", 341, &LZ::kz225, false, "F4300", "KZ 225 SV-Beiträge sonstige Bezüge"},
    {"KZ226", 352, &LZ::kz226, false, "F4500", "KZ 226 SV-Beiträge Bezüge mit festen Sätzen"},
    {"KZ230", 363, &LZ::kz230, false, "F4700", "KZ 230 SV-Beiträge laufende Bezüge"},
    {"Auslandstaetigkeit", 385, &LZ::auslandstaetigkeit, false, "F5100", "Auslandstätigkeit"},
    {"Pendlerpauschale", 396, &LZ::pendlerpauschale, false, "F5300", "Pendlerpauschale"},
    {"FreiwilligeBeitraege", 407, &LZ::freiwilligeBeitraege, false, "F5500", "freiwillige Beiträge"},
    {"FesteSaetze", 418, &LZ::festeSaetze, false, "F5700", "Bezüge mit festen Sätzen"},
    {"SonstSteuerfrei", 429, &LZ::sonstSteuerfrei, true, "F5900", "sonstige steuerfreie Bezüge"},
    {"KZ243", 440, &LZ::kz243, true, "F6100", "KZ 243 übrige Abzüge"},
    {"KZ245", 451, &LZ::kz245, true, "F6300", "KZ 245 steuerpflichtige Bezüge"},
    {"Lohnsteuer", 462, &LZ::lohnsteuer, false, "F6500", "insgesamt einbehaltene Lohnsteuer"},
    {"LohnsteuerFest", 473, &LZ::lohnsteuerFest, false, "F6700", "Lohnsteuer mit festen Sätzen"},
    {"KZ260", 484, &LZ::kz260, false, "F6900", "KZ 260 anrechenbare Lohnsteuer"},
    {"SonstTarif", 495, &LZ::sonstTarif, false, "F7100", "sonstige Bezüge nach dem Tarif"},
    {"Freibetrag63", 527, &LZ::freibetrag63, false, "F7700", "Freibetrag § 63"},
    {"Aufrollung", 538, &LZ::aufrollung, false, "F7900", "Aufrollung ÖGB-Beitrag"},
    {"Steuerfrei26", 586, &LZ::steuerfrei26, false, "F8900", "steuerfreie Bezüge § 26"},
    {"MVUebertragung", 657, &LZ::mvUebertragung, false, "E14", "Übertragung BV-Kasse"},
    {"AuslPensionskasse", 720, &LZ::auslPensionskasse, false, "F1124", "Beiträge an ausländische Pensionskassen"},
    {"Entwicklungshelfer", 732, &LZ::entwicklungshelfer, false, "F9060", "Entwicklungshelfer"},
    {"Sportler", 743, &LZ::sportler, false, "F9080", "steuerfrei § 3 Abs. 1 Z 16c"},
    {"Pendlereuro", 756, &LZ::pendlereuro, false, "F9110", "Pendlereuro"},
    {"Familienbonus", 809, &LZ::familienbonus, false, "F9220", "Familienbonus Plus"},
};

// the fields of a child block, k = 1..15, from position 1501 on, 123 characters each
constexpr int KindStart = 1501, KindLaenge = 123;
struct Kindfeld {
    const char* name;
    int relativ, breite;
    E art;
    EldaZeichen zeichen = EldaZeichen::Text;
};
constexpr Kindfeld KindFelder[] = {
    {"KFAM", 0, 30, E::Text, EldaZeichen::Name},  {"KVON", 30, 30, E::Text, EldaZeichen::Name},
    {"KSTAAT", 60, 3, E::Text}, {"KSTWE", 63, 1, E::Text},
    {"KVSNR", 64, 10, E::Zahl}, {"KGEBD", 74, 8, E::Zahl}, {"KAFBZ", 82, 1, E::Text}, {"KAPFB", 83, 1, E::Text},
    {"KAUHZ", 84, 1, E::Text}, {"KBGFP", 85, 2, E::Zahl}, {"KEGFP", 87, 2, E::Zahl}, {"KBHFP", 89, 2, E::Zahl},
    {"KEHFP", 91, 2, E::Zahl}, {"", 93, 30, E::Leer},
};

// the names of the child fields ("KFAM1" ... "KEHFP15"), kept for the table's lifetime
const std::vector<QByteArray>& kindnamen() {
    static const std::vector<QByteArray> namen = [] {
        std::vector<QByteArray> n;
        for (int k = 1; k <= LohnzettelFinanz::KinderHoechstens; ++k)
            for (const Kindfeld& f : KindFelder) n.push_back(QByteArray(f.name) + QByteArray::number(k));
        return n;
    }();
    return namen;
}
// the name of a child's field in that table: kindname("KFAM", 3) == "KFAM3"
const char* kindname(const char* feld, int k) {
    for (std::size_t i = 0; i < std::size(KindFelder); ++i)
        if (std::strcmp(KindFelder[i].name, feld) == 0)
            return kindnamen()[std::size_t(k - 1) * std::size(KindFelder) + i].constData();
    throw std::out_of_range("kindname");
}

std::unique_ptr<EldaSatzart> mitteilungTabelle() {
    std::vector<EldaFeld> f = {
        {"FSART", 21, 1, E::Fest, "L", 0},
        leer(22, 13),
        zahl("STNRL", 35, 9),
        zahl("DVRNL", 44, 7),
        leer(51, 1),
        zahl("DTUE", 52, 8),
        zahl("ZTUE", 60, 6),
        text("REFN", 66, 30),
        zahl("ARTL", 96, 2),
        leer(98, 21),
        text("FIND", 119, 1),
        zahl("BELZ", 120, 4),
        zahl("ENLZ", 124, 4),
        zahl("JALZ", 128, 4),
        zahl("SOZS", 132, 1),
        {"VNR", 133, 10, E::ZahlLinks, "", 0},
        name("ANAM", 143, 37),
        text("ATIT", 180, 20),
        adresse("AADR", 200, 37),
        text("ALKZ", 237, 3),
        text("APLZ", 240, 10),
        adresse("AORT", 250, 30),
        text("GESW", 280, 1),
        text("GESM", 281, 1),
        text("GESD", 282, 1),
        text("VOLL", 283, 1),
        text("TEIL", 284, 1),
        text("AVAB", 285, 1),
        {"PVNR", 286, 10, E::ZahlLinks, "", 0},
        text("AEAB", 296, 1),
    };
    for (const Betragsfeld& b : Betraege) f.push_back(betrag(b.name, b.position));
    f.insert(f.end(), {
        betrag("Reserve374", 374),
        betrag("Freibetrag105", 506),
        leer(517, 10),
        betrag("Freibetrag35", 549),
        betrag("NichtZuErfassen", 560),
        zahl("PVON", 571, 2),
        zahl("PBIS", 573, 2),
        betrag("Pflegegeld", 575),
        betrag("Reserve597", 597),
        betrag("Reserve608", 608),
        betrag("Reserve619", 619),
        leer(630, 1),
        zahl("Reserve631", 631, 8),
        zahl("STNRA", 639, 9),
        zahl("DVRNA", 648, 7),
        text("ANME", 655, 1),
        text("KORR", 656, 1),
        leer(668, 11),
        text("WOBD", 679, 12),
        text("ZOBD", 691, 15),
        zahl("ANZK", 706, 2),
        leer(708, 12),
        text("EPAB", 731, 1),
        zahl("WERK", 754, 2),
        zahl("UEBMO", 767, 2),
        betrag("Reserve769", 769),
        text("LDKZA", 780, 3),
        betrag("WBKB", 783),
        leer(794, 11),
        text("ERVAB", 805, 1),
        text("BFABO", 806, 1),
        zahl("KFABO", 807, 2),
        zahl("HOTA", 820, 3),
        betrag("HOPA", 823),
        betrag("KOUN", 834),
        betrag("MAGB", 845),
        text("FLABZ", 856, 1),
        text("AUEZG", 857, 1),
        betrag("TEPR", 858),
        betrag("MAPR", 869),
        zahl("STUM", 880, 4),
        zahl("STUMJ", 884, 4),
        text("ZF673", 888, 1),
        text("BDOZ", 889, 1),
        betrag("FSVB", 890),
        text("PLST", 901, 1),
        betrag("KAKL", 902),
        betrag("ZUKB", 913),
        zahl("GEBD", 924, 8),
        zahl("GEBP", 932, 8),
        zahl("AKZKB", 940, 2),
        leer(942, 59),
        text("REFN175", 1001, 30),
        leer(1031, 19),
    });
    const char* ohneVorzeichen[] = {"BSBKFZ", "BSBWR", "BSBSB", "SB681", "SB682", "BZUKG",
                                    "MAKBG",  "MABST", "ZUCSG", "GUTSC", "MARAB"};
    int pos = 1050;
    for (const char* n : ohneVorzeichen) {
        f.push_back(ziffern(n, pos));
        pos += 10;
    }
    f.insert(f.end(), {text("SBK00", 1160, 1), text("SBK15", 1161, 1), text("SBK20", 1162, 1),
                       text("SBKDW", 1163, 1), ziffern("AKKFZ", 1164), ziffern("KEAKFZ", 1174),
                       ziffern("AGLAG", 1184), leer(1194, 307)});
    const auto& namen = kindnamen();
    std::size_t i = 0;
    for (int k = 1; k <= LohnzettelFinanz::KinderHoechstens; ++k)
        for (const Kindfeld& kf : KindFelder) {
            const int p = KindStart + (k - 1) * KindLaenge + kf.relativ;
            const QByteArray& n = namen[i++];
            f.push_back({kf.art == E::Leer ? "" : n.constData(), p, kf.breite, kf.art, "", 0, kf.zeichen});
        }
    f.push_back(leer(3346, 155));
    std::sort(f.begin(), f.end(), [](const EldaFeld& a, const EldaFeld& b) { return a.position < b.position; });
    return std::make_unique<EldaSatzart>(QStringLiteral("Lohnzettel L1"), LohnzettelFinanz::LaengeL1,
                                         EldaFelderMitKopf(f), EldaKodierung::Iso885915);
}

std::unique_ptr<EldaSatzart> infoTabelle() {
    return std::make_unique<EldaSatzart>(
        QStringLiteral("Lohnzettel I1"), LohnzettelFinanz::LaengeI1,
        EldaFelderMitKopf({
            {"FSART", 21, 1, E::Fest, "I", 0},
            leer(22, 13),
            zahl("STNRL", 35, 9),
            zahl("DVRNL", 44, 7),
            zahl("STNRA", 51, 9),
            zahl("DVRNA", 60, 7),
            {"ARTD", 67, 2, E::Fest, "LZ", 0},
            zahl("DTUE", 69, 8),
            zahl("ZTUE", 77, 6),
            // "03" since the transmissions of 2002
            {"STVE", 83, 2, E::Fest, "03", 0},
            adresse("ANAM", 85, 37),
            text("ATIT", 122, 20),
            adresse("AADR", 142, 37),
            text("ALKZ", 179, 3),
            text("APLZ", 182, 10),
            adresse("AORT", 192, 30),
            leer(222, 11),
            zahl("JAHR", 233, 4),
            zahl("GESA", 237, 7),
            zahl("ANZA", 244, 7),
            adresse("ATEL", 251, 16),
            adresse("AFAX", 267, 16),
            leer(283, 818),
        }),
        EldaKodierung::Iso885915);
}

// every number field starts as "0"s, as the data description's basic setting has it
void zahlenNullen(EldaSatz& s) {
    for (const EldaFeld& f : s.art().felder())
        if ((f.art == E::Zahl || f.art == E::ZahlLinks) && f.position > 20) s.setzen(f, QStringView());
}

QString ja(bool b) { return b ? QStringLiteral("J") : QStringLiteral(" "); }
QString ttmm(int tag, int monat) { return QString::number(tag * 100 + monat).rightJustified(4, u'0'); }
QString ttmmjjjj(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString(); }

// the employee's name as "ANAM" holds it: family name, blank, first name
QString anamText(const L16Lohnzettel& lz) {
    QString name = lz.familienname;
    if (!lz.vorname.isEmpty()) name += u' ' + lz.vorname;
    return name;
}

// the child's family name as filed: left empty, it is the employee's
QString kindFamilienname(const L16Lohnzettel& lz, const L16Kind& kind) {
    return kind.familienname.trimmed().isEmpty() ? lz.familienname : kind.familienname;
}

EldaKopf finanzKopf(const L16Uebermittlung& u) {
    EldaKopf k = u.kopf;
    k.traeger = QStringLiteral("94");
    return k;
}

}  // namespace

const EldaSatzart& L16MitteilungSatzart() {
    static const std::unique_ptr<EldaSatzart> t = mitteilungTabelle();
    return *t;
}

const EldaSatzart& L16InfoSatzart() {
    static const std::unique_ptr<EldaSatzart> t = infoTabelle();
    return *t;
}

QString L16Steuernummer(const L16Uebermittlung& u) {
    const QString fa = NurZiffernOderLeer(u.faNr).right(2).rightJustified(2, u'0');
    const QString st = NurZiffernOderLeer(u.steuernummer).right(7).rightJustified(7, u'0');
    return fa + st;
}

namespace {

// What every statement of a run shares, and the basic setting of the rest, set once: each
// statement starts from a copy and writes only its own fields.
EldaSatz mitteilungVorlage(const L16Uebermittlung& u) {
    EldaSatz s(L16MitteilungSatzart());
    zahlenNullen(s);
    EldaKopfSetzen(s, QStringLiteral("L1"), 0, finanzKopf(u));
    // DVRNL and DVRNA keep their basic setting, as in the info record
    const QString stnr = L16Steuernummer(u);
    s.setzen("STNRL", stnr);
    s.setzen("DTUE", u.erstellt.toString(QStringLiteral("yyyyMMdd")));
    s.setzen("ZTUE", u.erstellt.toString(QStringLiteral("HHmmss")));
    s.setzen("JALZ", u.jahr);
    s.setzen("STNRA", stnr);
    s.setzen("REFN175", u.programm);
    return s;
}

EldaSatz mitteilungSatz(const EldaSatz& vorlage, const L16Lohnzettel& lz, int nummer) {
    EldaSatz s = vorlage;
    s.setzen("Satznummer", nummer);
    s.setzen("REFN", lz.referenz);
    s.setzen("ARTL", lz.art == 0 ? 1 : lz.art);
    s.setzen("FIND", ja(lz.fehlerindikator));
    s.setzen("BELZ", ttmm(lz.vonTag, lz.vonMonat));
    s.setzen("ENLZ", ttmm(lz.bisTag, lz.bisMonat));
    s.setzen("SOZS", QString::number(lz.sozialeStellung).left(1));
    s.setzen("VNR", lz.svnr);
    s.setzen("ANAM", anamText(lz));
    s.setzen("AADR", lz.strasse);
    s.setzen("ALKZ", lz.staat);
    s.setzen("APLZ", lz.plz);
    s.setzen("AORT", lz.ort);
    s.setzen("GESW", ja(lz.geschlecht == LZ::Geschlecht::Weiblich));
    s.setzen("GESM", ja(lz.geschlecht == LZ::Geschlecht::Maennlich));
    s.setzen("GESD", ja(lz.geschlecht == LZ::Geschlecht::Divers));
    s.setzen("VOLL", ja(!lz.teilzeit));
    s.setzen("TEIL", ja(lz.teilzeit));
    s.setzen("AVAB", ja(lz.alleinverdiener));
    s.setzen("PVNR", lz.partnerSVNr);
    s.setzen("AEAB", ja(lz.alleinerzieher));
    // the copy holds every amount as 0; a correcting statement files nothing else
    if (!lz.korrektur)
        for (const Betragsfeld& b : Betraege)
            if (lz.*b.wert != 0) s.betragCent(b.name, lz.*b.wert);
    s.setzen("KORR", lz.korrektur ? QStringLiteral("K") : QStringLiteral(" "));
    s.setzen("ANZK", lz.anzahlKinder);
    s.setzen("EPAB", ja(lz.erhoehterPAB));
    s.setzen("WERK", lz.werkverkehrMonate);
    s.setzen("UEBMO", lz.kfzMonate);
    s.setzen("BFABO", ja(!lz.kinder.empty()));
    s.setzen("KFABO", int(lz.kinder.size()));
    s.setzen("GEBD", ttmmjjjj(lz.geburtsdatum));
    int k = 0;
    for (const L16Kind& kind : lz.kinder) {
        if (++k > LohnzettelFinanz::KinderHoechstens) break;
        s.setzen(kindname("KFAM", k), kindFamilienname(lz, kind));
        s.setzen(kindname("KVON", k), kind.vorname);
        s.setzen(kindname("KSTAAT", k), kind.wohnsitzstaat);
        s.setzen(kindname("KSTWE", k), ja(kind.staatGewechselt));
        s.setzen(kindname("KVSNR", k), kind.svnr);
        s.setzen(kindname("KGEBD", k), ttmmjjjj(kind.geburtsdatum));
        s.setzen(kindname("KAFBZ", k), ja(kind.rolle == 1));
        s.setzen(kindname("KAPFB", k), ja(kind.rolle == 2));
        s.setzen(kindname("KAUHZ", k), ja(kind.rolle == 3));
        s.setzen(kindname("KBGFP", k), kind.ganzVon);
        s.setzen(kindname("KEGFP", k), kind.ganzBis);
        s.setzen(kindname("KBHFP", k), kind.halbVon);
        s.setzen(kindname("KEHFP", k), kind.halbBis);
    }
    return s;
}

}  // namespace

void L16Schreiben(const L16Uebermittlung& u, EldaDatei& datei) {
    const EldaKopf kopf = finanzKopf(u);
    int nummer = 0;
    const auto anhaengen = [&](const EldaSatz& s) { datei.anhaengen(s); };

    EldaVorlauf v;
    v.testdaten = u.testdaten;
    v.dateiart = QStringLiteral("LF");
    v.kennziffer = u.version;
    v.datum = u.erstellt.toString(QStringLiteral("ddMMyyyy"));
    v.zeit = u.erstellt.toString(QStringLiteral("HHmmss"));
    v.name = u.name;
    v.plz = u.plz;
    v.ort = u.ort;
    v.strasse = u.strasse;
    v.telefon = u.telefon;
    v.mail = u.mail;
    anhaengen(EldaBestandVorlaufSatz(LohnzettelFinanz::LaengeL1, kopf, v));
    ++nummer;

    EldaSatz i1(L16InfoSatzart());
    zahlenNullen(i1);
    EldaKopfSetzen(i1, QStringLiteral("I1"), ++nummer, kopf);
    const QString stnr = L16Steuernummer(u);
    // DVRNL and DVRNA keep their basic setting: the employer's data hold a DVR number or the
    // ELDA serial number in one field and cannot tell which, and a serial number is no DVR number
    i1.setzen("STNRL", stnr);
    i1.setzen("STNRA", stnr);
    i1.setzen("DTUE", u.erstellt.toString(QStringLiteral("yyyyMMdd")));
    i1.setzen("ZTUE", u.erstellt.toString(QStringLiteral("HHmmss")));
    i1.setzen("ANAM", u.name);
    i1.setzen("ATIT", u.titel);
    i1.setzen("AADR", u.strasse);
    i1.setzen("ALKZ", u.staat);
    i1.setzen("APLZ", u.plz);
    i1.setzen("AORT", u.ort);
    i1.setzen("JAHR", u.jahr);
    i1.setzen("GESA", std::int64_t(u.lohnzettel.size()));
    i1.setzen("ANZA", std::int64_t(u.lohnzettel.size()));
    anhaengen(i1);

    const EldaSatz vorlage = mitteilungVorlage(u);
    for (const L16Lohnzettel& lz : u.lohnzettel) anhaengen(mitteilungSatz(vorlage, lz, ++nummer));
    ++nummer;
    anhaengen(EldaBestandSchlussSatz(LohnzettelFinanz::LaengeL1, kopf, nummer, u.mail));
}

QByteArray L16Datei(const L16Uebermittlung& u) {
    EldaDatei datei = EldaDatei::MitEigenenLaengen();
    L16Schreiben(u, datei);
    return datei.bytes();
}

// ---- checks --------------------------------------------------------------------------------

namespace {

QString lzName(const L16Lohnzettel& lz) {
    return lz.vorname.isEmpty() ? lz.familienname : lz.familienname + QStringLiteral(", ") + lz.vorname;
}

QString euro(std::int64_t cent) { return BetragText(cent / 100.0L, 2); }

// the tax offices the receiving side knows (its check of the tax office part)
bool finanzamtBekannt(const QString& fa) {
    static const QSet<QString> aemter = [] {
        QSet<QString> s;
        for (const char* n : {"03", "04", "06", "07", "08", "09", "11", "12", "15", "16", "18", "22", "23", "29",
                              "33", "38", "41", "46", "51", "52", "53", "54", "57", "59", "61", "65", "67", "68",
                              "69", "71", "72", "81", "82", "83", "84", "90", "91", "93", "97", "98"})
            s.insert(QString::fromLatin1(n));
        return s;
    }();
    return aemter.contains(fa);
}

// The check digit of the nine-digit tax number (tax office and number): the digits in even
// places doubled (their digit sums), those in odd places as they are, up to the next ten.
bool steuernummerPruefzifferStimmt(const QString& neun) {
    if (neun.size() != 9) return false;
    int summe = 0;
    for (int i = 0; i < 8; ++i) {
        const int z = neun[i].unicode() - u'0';
        summe += i % 2 ? (2 * z) / 10 + (2 * z) % 10 : z;
    }
    return (10 - summe % 10) % 10 == neun[8].unicode() - u'0';
}

// Every text value the file writes: who it belongs to (persNr 0: the employer), the field in
// words, the code of the receiving side's check of that field (empty when it has none), the
// record table and field, and the value.
struct L16Text {
    std::int32_t persNr;
    QString name, feld;
    const char* code;
    const EldaSatzart* art;
    const EldaFeld* satzfeld;
    QString wert;
};

// each text of the file with its record field, handed to f in file order
void textwerte(const L16Uebermittlung& u, const std::function<void(const L16Text&)>& f) {
    const EldaSatzart& i1 = L16InfoSatzart();
    const EldaSatzart& l1 = L16MitteilungSatzart();
    const EldaSatzart& vorlauf = EldaBestandVorlaufSatzart(LohnzettelFinanz::LaengeL1);
    const EldaSatzart& schluss = EldaBestandSchlussSatzart(LohnzettelFinanz::LaengeL1);
    const auto dg = [&](const char* feld, const EldaSatzart& art, const char* satzfeld, const QString& wert) {
        f({0, u.name, QString::fromUtf8(feld), "", &art, &art.feld(satzfeld), wert});
    };
    dg("Name des Dienstgebers", i1, "ANAM", u.name);
    dg("Titel des Dienstgebers", i1, "ATIT", u.titel);
    dg("Straße des Dienstgebers", i1, "AADR", u.strasse);
    dg("Staat des Dienstgebers", i1, "ALKZ", u.staat);
    dg("PLZ des Dienstgebers", i1, "APLZ", u.plz);
    dg("Ort des Dienstgebers", i1, "AORT", u.ort);
    dg("Telefon des Dienstgebers", vorlauf, "Telefon", u.telefon);
    dg("E-Mail des Dienstgebers", schluss, "EMail", u.mail);
    dg("Programm", l1, "REFN175", u.programm);
    for (const L16Lohnzettel& lz : u.lohnzettel) {
        const QString name = lzName(lz);
        const auto dn = [&](const char* code, const QString& feld, const char* satzfeld, const QString& wert) {
            f({lz.persNr, name, feld, code, &l1, &l1.feld(satzfeld), wert});
        };
        dn("F1000", QStringLiteral("Referenznummer"), "REFN", lz.referenz);
        dn("F2100", QStringLiteral("Name"), "ANAM", anamText(lz));
        dn("F2300", QStringLiteral("Straße"), "AADR", lz.strasse);
        dn("F2400", QStringLiteral("Staat"), "ALKZ", lz.staat);
        dn("F2500", QStringLiteral("PLZ"), "APLZ", lz.plz);
        dn("F2600", QStringLiteral("Ort"), "AORT", lz.ort);
        int k = 0;
        for (const L16Kind& kind : lz.kinder) {
            if (++k > LohnzettelFinanz::KinderHoechstens) break;
            const QString feld = QStringLiteral("Kind %1 ").arg(k);
            dn("", feld + QStringLiteral("Familienname"), kindname("KFAM", k), kind.familienname);
            dn("", feld + QStringLiteral("Vorname"), kindname("KVON", k), kind.vorname);
            dn("", feld + QStringLiteral("Wohnsitzstaat"), kindname("KSTAAT", k), kind.wohnsitzstaat);
        }
    }
}

}  // namespace

namespace {

// every text in its field's character set, in one pass: what does not fit is a finding, what the
// set holds in another form is listed
void textePruefen(const L16Uebermittlung& u, std::vector<L16Befund>* befunde, std::vector<EldaUmschreibung>* anders) {
    textwerte(u, [&](const L16Text& t) {
        const Umschrift s = EldaFeldtext(*t.art, *t.satzfeld, t.wert);
        if (!s.passt()) {
            if (befunde)
                befunde->push_back({t.persNr, t.name, t.feld, QString::fromLatin1(t.code), EldaZeichenGrund(s)});
        } else if (anders && !s.geaendert.empty()) {
            anders->push_back({t.persNr, t.name, t.feld, t.wert, s.text});
        }
    });
}

}  // namespace

std::vector<EldaUmschreibung> L16Umschreibungen(const L16Uebermittlung& u) {
    std::vector<EldaUmschreibung> l;
    textePruefen(u, nullptr, &l);
    return l;
}

std::vector<L16Befund> L16Pruefen(const L16Uebermittlung& u, std::vector<EldaUmschreibung>* umgeschrieben) {
    std::vector<L16Befund> b;
    textePruefen(u, &b, umgeschrieben);
    const auto sender = [&](const char* code, const char* feld, const QString& grund) {
        b.push_back({0, u.name, QString::fromUtf8(feld), QString::fromLatin1(code), grund});
    };
    const QString fa = NurZiffernOderLeer(u.faNr), st = NurZiffernOderLeer(u.steuernummer);
    if (fa.isEmpty() || fa.size() > 2 || !finanzamtBekannt(fa.rightJustified(2, u'0')))
        sender("F9901", "Finanzamt-Nr. des Dienstgebers", QStringLiteral("Ungültiger FA-Teil des Arbeitgebers"));
    else if (st.isEmpty() || st.size() > 7 || !steuernummerPruefzifferStimmt(L16Steuernummer(u)))
        sender("F9991", "Steuernummer des Dienstgebers", QStringLiteral("Ungültiger STNR-Teil des Arbeitgebers"));
    if (u.strasse.trimmed().isEmpty() || u.plz.trimmed().isEmpty())
        sender("E13", "Adresse des Dienstgebers", QStringLiteral("Straße und Postleitzahl sind anzugeben"));
    if (u.staat.trimmed().isEmpty())
        sender("E13", "Landeskennung des Dienstgebers",
               QStringLiteral("Das Land (Kfz-Kennzeichen, A = Österreich) fehlt in den Dienstgeberdaten"));

    for (const L16Lohnzettel& lz : u.lohnzettel) {
        const auto fehler = [&](const QString& code, const QString& feld, const QString& grund) {
            b.push_back({lz.persNr, lzName(lz), feld, code, grund});
        };
        const auto f = [&](const char* code, const char* feld, const char* grund) {
            fehler(QString::fromLatin1(code), QString::fromUtf8(feld), QString::fromUtf8(grund));
        };
        if (lz.referenz.trimmed().isEmpty()) f("F1000", "Referenznummer", "Unzulässige Referenznummer");
        if (lz.vonMonat > lz.bisMonat || (lz.vonMonat == lz.bisMonat && lz.vonTag > lz.bisTag))
            f("F1603", "Zeitraum", "Beginn und Ende des Zeitraumes unvereinbar");
        if (lz.svnr.isEmpty()) f("F2001", "Versicherungsnummer", "Keine Versicherungsnummer angegeben");
        else if (!SVNummerGueltig(lz.svnr)) f("F2001", "Versicherungsnummer", "Ungültige VNR des Arbeitnehmers");
        if (lz.familienname.trimmed().isEmpty()) f("F2100", "Name", "Unzulässiger Wert im Arbeitnehmer-Name");
        if (lz.strasse.trimmed().isEmpty())
            f("F2300", "Straße", "Kein oder unzulässiger Wert in Arbeitnehmer-Adresse");
        if (lz.staat.trimmed().isEmpty())
            f("F2400", "Staat", "Kein oder unzulässiger Wert in Landeskennung des Arbeitnehmers");
        if (lz.plz.trimmed().isEmpty() || lz.plz.trimmed() == QLatin1String("0"))
            f("F2500", "PLZ", "Kein oder unzulässiger Wert in Postleitzahl des Arbeitnehmers");
        if (lz.ort.trimmed().isEmpty()) f("F2600", "Ort", "Kein oder unzulässiger Wert in Ort des Arbeitnehmers");
        if (lz.alleinverdiener && lz.partnerSVNr.trimmed().isEmpty())
            f("F3101", "Alleinverdiener", "Wert ‘J’ und keine VNR-Partner vorhanden");
        else if (!lz.partnerSVNr.trimmed().isEmpty() && !SVNummerGueltig(lz.partnerSVNr))
            f("F3300", "VNR Partner", "Ungültige VNR des Partners");
        if (lz.alleinverdiener && lz.anzahlKinder == 0)
            f("F3102", "Alleinverdiener", "Wert ‘J’ und Anzahl Kinder gemäß § 106 Abs. 1 EStG 1988 nicht vorhanden");
        if (lz.alleinerzieher && lz.anzahlKinder == 0)
            f("F3401", "Alleinerzieher", "Wert ‘J’ und Anzahl Kinder gemäß § 106 Abs. 1 EStG 1988 nicht vorhanden");
        if (lz.anzahlKinder > 0 && !lz.alleinverdiener && !lz.alleinerzieher)
            f("F9042", "Anzahl Kinder", "Wert vorhanden und AVAB/AEAB nicht vorhanden");
        if (lz.geburtsdatum.isValid() && lz.geburtsdatum > u.erstellt.date())
            f("F9680", "Geburtsdatum", "ungültiger oder zukünftiger Kalendertag in Geburtsdatum");

        if (!lz.korrektur) {
            for (const Betragsfeld& bf : Betraege)
                if (lz.*bf.wert < 0 && !bf.minusErlaubt)
                    fehler(QString::fromLatin1(bf.code), QString::fromUtf8(bf.bezeichnung),
                           QStringLiteral("Negativer Betrag %1 ist nicht zulässig").arg(euro(lz.*bf.wert)));
            if (lz.svGesamt < lz.kz225 + lz.kz226)
                f("F4202", "insgesamt einbehaltene SV-Beiträge", "Betrag kleiner Summe von Betrag KZ 225 und KZ 226");
            if (lz.kz230 != lz.svGesamt - lz.kz225 - lz.kz226)
                fehler(QStringLiteral("F4800"), QStringLiteral("KZ 230"),
                       QStringLiteral("Betrag KZ 230 rechnerisch unrichtig (%1 statt %2)")
                           .arg(euro(lz.kz230), euro(lz.svGesamt - lz.kz225 - lz.kz226)));
            const std::int64_t kz245 = lz.kz210 - lz.kz215 - lz.kz220 - lz.kz230 - lz.kz243;
            if (lz.kz245 != kz245)
                fehler(QStringLiteral("F6401"), QStringLiteral("KZ 245"),
                       QStringLiteral("Betrag KZ 245 rechnerisch unrichtig (%1 statt %2)")
                           .arg(euro(lz.kz245), euro(kz245)));
            if (lz.kz245 <= 0 && lz.kz260 > 0)
                f("F6403", "KZ 245", "KZ 245 gleich 0 und anrechenbare Lohnsteuer (KZ 260) größer 0");
            if (lz.lohnsteuer < lz.lohnsteuerFest)
                f("F6803", "Lohnsteuer mit festen Sätzen",
                  "\"insg. einbeh. Lohnsteuer\" darf nicht geringer sein als \"Lohnst. m. festen Sätzen\"");
            if (lz.pendlerpauschale > 0 && lz.pendlereuro == 0)
                f("F5404", "Pendlereuro", "Pendlerpauschale vorhanden kein Eintrag in Feld Pendlereuro");
            if (lz.pendlereuro > 0 && lz.pendlerpauschale == 0)
                f("F9122", "Pendlereuro", "Pendlereuro ohne Pendlerpauschale und keine Kostenübernahme Öffi-Ticket vorhanden");
            if (lz.familienbonus > 0 && lz.kinder.empty())
                f("F9202", "Familienbonus Plus", "Familienbonus Plus nur in Kombination mit Kinderdaten möglich");
        }
        if (int(lz.kinder.size()) > LohnzettelFinanz::KinderHoechstens)
            f("F9213", "Kinder", "Mehr als 15 Kinder: der Lohnzettel hat Platz für 15 Kinderblöcke");

        int k = 0;
        for (const L16Kind& kind : lz.kinder) {
            ++k;
            // the codes name the child: KA.. for the first, KB.. for the second
            const QString p = QStringLiteral("K") + QChar(u'A' + std::min(k - 1, 25));
            const QString feld = QStringLiteral("Kind %1").arg(k);
            const auto kf = [&](const char* nr, const char* was, const char* grund) {
                fehler(p + QLatin1String(nr), feld + QStringLiteral(" ") + QString::fromUtf8(was),
                       QString::fromUtf8(grund));
            };
            if (kindFamilienname(lz, kind).trimmed().isEmpty())
                kf("02", "Familienname", "Kein Eintrag in Feld 'Familienname Kind' und Einträge in den weiteren Kinderdaten");
            if (kind.wohnsitzstaat.trimmed().isEmpty())
                kf("12", "Wohnsitzstaat", "Familienname Kind angegeben und kein Wohnsitzstaat angeführt");
            else if (kind.wohnsitzstaat.trimmed() == QLatin1String("A") && kind.svnr.trimmed().isEmpty())
                kf("21", "SV-Nummer", "Wohnsitzstaat des Kindes ist 'A' und keine SV Nummer des Kindes angegeben");
            if (!kind.svnr.trimmed().isEmpty() && !SVNummerGueltig(kind.svnr.trimmed()))
                kf("20", "SV-Nummer", "Ungültige Sozialversicherungsnummer");
            if (!kind.geburtsdatum.isValid() || kind.geburtsdatum > u.erstellt.date())
                kf("25", "Geburtsdatum", "ungültiger Kalendertag in Geburtsdatum des Kindes");
            if (kind.ganzVon > kind.ganzBis)
                kf("51", "ganzer Familienbonus Plus", "Beginn und Ende des Zeitraumes 'ganzer Familienbonus Plus' unvereinbar");
            if (kind.halbVon > kind.halbBis)
                kf("61", "halber Familienbonus Plus", "Beginn und Ende des Zeitraumes 'halber Familienbonus Plus' unvereinbar");
            const int monate = (kind.ganzVon > 0 ? kind.ganzBis - kind.ganzVon + 1 : 0)
                               + (kind.halbVon > 0 ? kind.halbBis - kind.halbVon + 1 : 0);
            if (monate > 12)
                kf("62", "Familienbonus Plus", "Der Zeitraum 'ganzer Familienbonus plus' und 'halber Familienbonus plus' ist größer als 12 Monate");
            if (kind.ganzVon == 0 && kind.halbVon == 0)
                kf("63", "Familienbonus Plus", "Familienname Kind angegeben und keine Angabe des Zeitraumes für den der Familienbonus Plus berücksichtigt wurde");
        }
    }
    return b;
}

// ---- the statement as text -----------------------------------------------------------------

namespace {

void zeileBetrag(BerichtText& b, const QString& text, std::int64_t cent) {
    b.links(text, 62);
    b.text(BetragText(cent / 100.0L, 2).rightJustified(14));
    b.zeilenende();
}

QString monat(int m) { return m == 0 ? QStringLiteral("--") : QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')); }

}  // namespace

void L16TextSchreiben(BerichtText& b, const L16Uebermittlung& u) {
    bool erster = true;
    for (const L16Lohnzettel& lz : u.lohnzettel) {
        if (!erster) b.seitenwechsel();
        erster = false;
        b.zeile(QStringLiteral("Lohnzettel L16 %1 (Lohnsteuer)").arg(u.jahr));
        b.zeile(QStringLiteral("Arbeitgeber: %1, %2, %3 %4, Steuernummer %5")
                    .arg(u.name, u.strasse, u.plz, u.ort, L16Steuernummer(u)));
        b.zeile();
        b.zeile(QStringLiteral("Personal-Nr. %1   %2   Versicherungsnummer %3")
                    .arg(QString::number(lz.persNr), lzName(lz), lz.svnr));
        b.zeile(QStringLiteral("Anschrift: %1, %2 %3 %4").arg(lz.strasse, lz.staat, lz.plz, lz.ort));
        b.zeile(QStringLiteral("Zeitraum: %1.%2. bis %3.%4.%5   Art des Lohnzettels %6   soziale Stellung %7")
                    .arg(monat(lz.vonTag), monat(lz.vonMonat), monat(lz.bisTag), monat(lz.bisMonat))
                    .arg(u.jahr)
                    .arg(lz.art)
                    .arg(lz.sozialeStellung));
        b.zeile(QStringLiteral("Alleinverdiener: %1   Alleinerzieher: %2   Kinder (§ 106 Abs. 1): %3   %4")
                    .arg(lz.alleinverdiener ? QStringLiteral("ja") : QStringLiteral("nein"),
                         lz.alleinerzieher ? QStringLiteral("ja") : QStringLiteral("nein"))
                    .arg(lz.anzahlKinder)
                    .arg(lz.teilzeit ? QStringLiteral("Teilzeit") : QStringLiteral("Vollzeit")));
        if (lz.korrektur) b.zeile(QStringLiteral("Storno/Korrektur: alle Beträge 0"));
        b.zeile();
        for (const Betragsfeld& bf : Betraege)
            if (lz.*bf.wert != 0 || bf.wert == &LZ::kz210 || bf.wert == &LZ::kz245 || bf.wert == &LZ::kz260)
                zeileBetrag(b, QString::fromUtf8(bf.bezeichnung), lz.korrektur ? 0 : lz.*bf.wert);
        if (!lz.kinder.empty()) {
            b.zeile();
            b.zeile(QStringLiteral("Familienbonus Plus je Kind:"));
            b.zeile(QStringLiteral("Nr. Name                                Geboren     SV-Nummer  Staat  ganz   halb"));
            int k = 0;
            for (const L16Kind& kind : lz.kinder) {
                b.text(QString::number(++k).rightJustified(3));
                b.zeichen(' ');
                b.links(kindFamilienname(lz, kind) + QStringLiteral(" ") + kind.vorname, 35);
                b.zeichen(' ');
                b.links(DatumKurz(kind.geburtsdatum), 11);
                b.zeichen(' ');
                b.links(kind.svnr, 10);
                b.zeichen(' ');
                b.links(kind.wohnsitzstaat, 6);
                b.text(kind.ganzVon ? monat(kind.ganzVon) + u'-' + monat(kind.ganzBis) : QStringLiteral("  -  "));
                b.zeichen(' ', 2);
                b.text(kind.halbVon ? monat(kind.halbVon) + u'-' + monat(kind.halbBis) : QStringLiteral("  -  "));
                b.zeilenende();
            }
        }
    }
}

void L16BefundeSchreiben(BerichtText& b, const std::vector<L16Befund>& befunde) {
    b.zeile(QStringLiteral("Lohnzettel L16: diese Angaben würden bei der Übermittlung abgewiesen"));
    b.zeile();
    b.zeile(BerichtText::PersonenKopf() + QStringLiteral("Feld                                Prüfung  Grund"));
    b.zeile(QString(110, QLatin1Char('-')));
    for (const L16Befund& x : befunde) {
        b.person(x.persNr == 0 ? QStringLiteral("Dienstgeber") : QString::number(x.persNr), x.name);
        b.links(x.feld, 35);
        b.zeichen(' ');
        b.links(x.code, 8);
        b.zeichen(' ');
        b.text(x.grund);
        b.zeilenende();
    }
}
