#include "reports/Beitragsgrundlagenmeldung.h"

#include "editions/Ausgabeparameter.h"
#include "editions/Beitragsmeldewerte.h"
#include "editions/Beitragssatztabelle.h"
#include "editions/Lohnrechnungswerte.h"
#include "output/BerichtText.h"
#include "payroll/Dienstnehmer.h"
#include "payroll/Lohnrechnungsregeln.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "platform/Schreibpunkt.h"
#include "platform/Uhr.h"
#include "reports/Listenhilfen.h"
#include "reports/Lohnkontosatz.h"
#include "reports/Personaldurchgang.h"
#include "reports/Umschreibungen.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dateien.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/NeueDatei.h"
#include "store/Schreibfehler.h"
#include "store/Schutzprotokoll.h"
#include "store/Formate.h"
#include "store/Personaldatensatz.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringBuilder>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <sys/stat.h>
#include <unistd.h>
#include <tuple>

namespace Mbgm {

namespace {

using E = EldaArt;

std::vector<EldaFeld> ergaenzungen() {
    return {{"ERGB1", 25, 3, E::Text, "", 0}, {"ERGB2", 28, 3, E::Text, "", 0}, {"ERGB3", 31, 3, E::Text, "", 0},
            {"ERGB4", 34, 3, E::Text, "", 0}, {"ERGB5", 37, 3, E::Text, "", 0}};
}

std::vector<EldaFeld> mit(std::vector<EldaFeld> a, const std::vector<EldaFeld>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// a number field of the reports: a number too long for it (or negative) refuses the record
void zahl(EldaSatz& s, const EldaFeld& f, std::int64_t wert) {
    try {
        s.setzen(f, wert);
    } catch (const EldaBetragZuGross&) {
        throw EldaBetragZuGross(s.art(), f, wert / 100.0L);  // named as the amount it is
    }
}

QStringView zeichen(bool negativ) { return negativ ? u"-" : u"+"; }

// The records of one kind: each starts as a copy of the kind's first state (every number field
// zeros, the head with the kind and the sender), then takes its sequence number.
class Satzvorlage {
public:
    Satzvorlage(const EldaSatzart& a, const char* satzart, const EldaKopf& kopf)
        : leer_(a), nummer_(a.feld("Satznummer")) {
        for (const EldaFeld& f : a.felder())
            if (f.art == E::Zahl) leer_.setzen(f, QStringView());
        EldaKopfSetzen(leer_, QString::fromLatin1(satzart), 0, kopf);
    }
    EldaSatz neu(int& nummer) const {
        EldaSatz s = leer_;
        s.setzen(nummer_, nummer++);
        return s;
    }

private:
    EldaSatz leer_;
    const EldaFeld& nummer_;
};

// the fields of a tariff block of one kind of employment
struct Blockfelder {
    explicit Blockfelder(const EldaSatzart& a)
        : gruppe(a.feld("BSGR")),
          ergaenzungen{&a.feld("ERGB1"), &a.feld("ERGB2"), &a.feld("ERGB3"), &a.feld("ERGB4"), &a.feld("ERGB5")},
          tag(a.finden("VVON") ? a.feld("VVON") : a.finden("FTAG") ? a.feld("FTAG") : a.feld("BTAB")),
          bisTag(a.finden("BTBS")),
          keue(a.finden("KEUE")) {}
    const EldaFeld& gruppe;
    std::array<const EldaFeld*, 5> ergaenzungen;
    const EldaFeld& tag;     // regular: first day settled; by the day: the day; short: first day
    const EldaFeld* bisTag;  // short employment only
    const EldaFeld* keue;    // not by the day
};

const char* art(Folge f, bool storno) {
    static const char* const g[] = {"G1", "G3", "G5"};
    static const char* const r[] = {"R1", "R3", "R5"};
    return (storno ? r : g)[int(f)];
}

const char* blockart(Folge f, bool ohneVerrechnung) {
    static const char* const mitV[] = {"T1", "T2", "T3"};
    static const char* const ohneV[] = {"T4", "T5", "T6"};
    return (ohneVerrechnung ? ohneV : mitV)[int(f)];
}

}  // namespace

const EldaSatzart& PaketSatzart() {
    static const EldaSatzart a(QStringLiteral("mBGM-Paket PS/PE"), LaengePaket, EldaFelderMitKopf({
        {"REFP", 21, 40, E::Text, "", 0},
        {"BKNR", 61, 10, E::Text, "", 0},
        {"DGNA", 71, 70, E::Text, "", 0, EldaZeichen::Adresse},
        {"MPKE", 141, 30, E::Text, "", 0},
        {"JAGB", 171, 1, E::Text, "", 0},
        {"DTEL", 172, 50, E::Text, "", 0, EldaZeichen::Adresse},
        {"MAIL", 222, 60, E::Text, "", 0, EldaZeichen::Adresse},
        {"BZRM", 282, 6, E::Zahl, "", 0},
        {"GSVZ", 288, 1, E::Text, "", 0},
        {"GSUM", 289, 11, E::Zahl, "", 0},
        {"ANZM", 300, 6, E::Zahl, "", 0},
    }), EldaKodierung::Iso885915);
    return a;
}

const EldaSatzart& MeldungSatzart() {
    static const EldaSatzart a(QStringLiteral("mBGM G/R"), LaengeMeldung, EldaFelderMitKopf({
        {"REFW", 21, 40, E::Text, "", 0},
        {"REFU", 61, 40, E::Text, "", 0},
        {"REFV", 101, 40, E::Text, "", 0},
        {"VSNR", 141, 10, E::Zahl, "", 0},
        {"FANA", 151, 70, E::Text, "", 0, EldaZeichen::Name},
        {"VONA", 221, 70, E::Text, "", 0, EldaZeichen::Name},
        {"VSUM", 291, 11, E::Zahl, "", 0},
        {"VERG", 302, 1, E::Text, "", 0},
        {"INF1", 303, 12, E::Text, "", 0},
        {"INF2", 315, 12, E::Text, "", 0},
    }), EldaKodierung::Iso885915);
    return a;
}

const EldaSatzart& TarifblockSatzart(Folge f) {
    static const EldaSatzart regel(QStringLiteral("Tarifblock T1/T4"), LaengeTarifblock,
                                   EldaFelderMitKopf(mit(mit({{"BSGR", 21, 4, E::Text, "", 0}}, ergaenzungen()),
                                                         {{"VVON", 40, 2, E::Zahl, "", 0},
                                                          {"KEUE", 42, 1, E::Text, "", 0}})),
                                   EldaKodierung::Iso885915);
    static const EldaSatzart fallweise(QStringLiteral("Tarifblock T2/T5"), LaengeTarifblockFallweise,
                                       EldaFelderMitKopf(mit(mit({{"BSGR", 21, 4, E::Text, "", 0}}, ergaenzungen()),
                                                             {{"FTAG", 40, 2, E::Zahl, "", 0}})),
                                       EldaKodierung::Iso885915);
    static const EldaSatzart kurz(QStringLiteral("Tarifblock T3/T6"), LaengeTarifblockKurz,
                                  EldaFelderMitKopf(mit(mit({{"BSGR", 21, 4, E::Text, "", 0}}, ergaenzungen()),
                                                        {{"BTAB", 40, 2, E::Zahl, "", 0},
                                                         {"BTBS", 42, 2, E::Zahl, "", 0},
                                                         {"KEUE", 44, 1, E::Text, "", 0}})),
                                  EldaKodierung::Iso885915);
    switch (f) {
    case Folge::Fallweise: return fallweise;
    case Folge::KuerzerAlsMonat: return kurz;
    default: return regel;
    }
}

const EldaSatzart& BasisSatzart() {
    static const EldaSatzart a(QStringLiteral("Verrechnungsbasis BS"), LaengeBasis, EldaFelderMitKopf({
        {"VBTY", 21, 2, E::Text, "", 0},
        {"VBBT", 23, 11, E::Zahl, "", 0},
    }), EldaKodierung::Iso885915);
    return a;
}

const EldaSatzart& PositionSatzart() {
    static const EldaSatzart a(QStringLiteral("Verrechnungsposition V1"), LaengePosition, EldaFelderMitKopf({
        {"VPTY", 21, 3, E::Text, "", 0},
        {"VPVZ", 24, 1, E::Text, "", 0},
        {"VPTA", 25, 6, E::Zahl, "", 0},
        {"RSVZ", 31, 1, E::Text, "", 0},
        {"RSUM", 32, 11, E::Zahl, "", 0},
    }), EldaKodierung::Iso885915);
    return a;
}

std::int64_t Beitrag(std::int64_t basisCent, std::int64_t tausendstel) {
    const std::int64_t produkt = std::abs(basisCent) * std::abs(tausendstel);
    const std::int64_t betrag = produkt / 100000 + (produkt % 100000 * 2 >= 100000 ? 1 : 0);
    return (basisCent < 0) != (tausendstel < 0) ? -betrag : betrag;
}

std::int64_t Summe(const Meldung& m) {
    if (m.storno()) return m.stornoCent;
    std::int64_t s = 0;
    for (const Tarifblock& t : m.bloecke)
        for (const Basis& b : t.basen)
            for (const Position& p : b.positionen) s += Beitrag(b.cent, p.tausendstel);
    return s;
}

void SaetzeSchreiben(const Paket& p, const EldaKopf& kopf, const std::function<void(const EldaSatz&)>& weiter) {
    const EldaSatzart &pa = PaketSatzart(), &ma = MeldungSatzart(), &ba = BasisSatzart(), &va = PositionSatzart();
    const Satzvorlage ps(pa, "PS", kopf), pe(pa, "PE", kopf), bs(ba, "BS", kopf), v1(va, "V1", kopf);
    std::vector<Satzvorlage> meldung, storno, block, ohneVerrechnung;
    std::vector<Blockfelder> blockfelder;
    for (const Folge f : {Folge::Regelmaessig, Folge::Fallweise, Folge::KuerzerAlsMonat}) {
        meldung.emplace_back(ma, art(f, false), kopf);
        storno.emplace_back(ma, art(f, true), kopf);
        block.emplace_back(TarifblockSatzart(f), blockart(f, false), kopf);
        ohneVerrechnung.emplace_back(TarifblockSatzart(f), blockart(f, true), kopf);
        blockfelder.emplace_back(TarifblockSatzart(f));
    }
    const EldaFeld &refp = pa.feld("REFP"), &anzm = pa.feld("ANZM");
    const EldaFeld &refw = ma.feld("REFW"), &refu = ma.feld("REFU"), &vsnr = ma.feld("VSNR"), &fana = ma.feld("FANA"),
                   &vona = ma.feld("VONA"), &vsum = ma.feld("VSUM"), &verg = ma.feld("VERG"), &inf1 = ma.feld("INF1"),
                   &inf2 = ma.feld("INF2");
    const EldaFeld &vbty = ba.feld("VBTY"), &vbbt = ba.feld("VBBT");
    const EldaFeld &vpty = va.feld("VPTY"), &vpvz = va.feld("VPVZ"), &vpta = va.feld("VPTA"), &rsvz = va.feld("RSVZ"),
                   &rsum = va.feld("RSUM");

    int nummer = 2;  // the opening record is the first
    std::int64_t gesamt = 0;
    for (const Meldung& m : p.meldungen) gesamt += m.storno() ? -Summe(m) : Summe(m);
    const auto paket = [&](const Satzvorlage& v) {
        EldaSatz r = v.neu(nummer);
        r.setzen(refp, p.referenz);
        zahl(r, anzm, std::int64_t(p.meldungen.size()));
        return r;
    };

    EldaSatz kopfsatz = paket(ps);
    kopfsatz.setzen(pa.feld("BKNR"), p.beitragskonto);
    kopfsatz.setzen(pa.feld("DGNA"), p.dienstgebername);
    kopfsatz.setzen(pa.feld("MPKE"), p.paketkennung);
    kopfsatz.setzen(pa.feld("JAGB"), p.geringfuegigeJaehrlich ? u"J" : u"N");
    kopfsatz.setzen(pa.feld("DTEL"), p.telefon);
    kopfsatz.setzen(pa.feld("MAIL"), p.mail);
    zahl(kopfsatz, pa.feld("BZRM"), std::int64_t(p.monat) * 10000 + p.jahr);
    kopfsatz.setzen(pa.feld("GSVZ"), zeichen(gesamt < 0));
    zahl(kopfsatz, pa.feld("GSUM"), std::abs(gesamt));
    weiter(kopfsatz);

    for (const Meldung& m : p.meldungen) {
        const std::int64_t summe = Summe(m);
        if (summe < 0)
            throw LohnFehler(QStringLiteral("Die Summe der Beiträge von %1 %2 ist negativ (%3); eine mBGM trägt "
                                            "kein Vorzeichen.")
                                 .arg(m.famName, m.vorname, BetragText(summe / 100.0L)));
        const int folge = int(m.folge);
        EldaSatz g = (m.storno() ? storno : meldung)[folge].neu(nummer);
        g.setzen(refw, m.referenz);
        g.setzen(vsnr, m.vsnr);
        zahl(g, vsum, summe);
        g.setzen(inf1, m.info1);
        g.setzen(inf2, m.info2);
        if (m.storno()) {
            g.setzen(refu, m.storniert);
            weiter(g);
            continue;
        }
        g.setzen(fana, m.famName);
        g.setzen(vona, m.vorname);
        g.setzen(verg, QStringView(&m.verrechnungsgrundlage, 1));
        weiter(g);

        const Blockfelder& f = blockfelder[folge];
        for (const Tarifblock& t : m.bloecke) {
            EldaSatz b = (t.ohneVerrechnung ? ohneVerrechnung : block)[folge].neu(nummer);
            b.setzen(f.gruppe, t.gruppe);
            for (int i = 0; i < std::min<int>(5, int(t.ergaenzungen.size())); ++i)
                b.setzen(*f.ergaenzungen[i], t.ergaenzungen[i]);
            zahl(b, f.tag, t.tag);
            if (f.bisTag) zahl(b, *f.bisTag, t.bisTag);
            if (f.keue) b.setzen(*f.keue, t.kuendigungsentschaedigung && !t.ohneVerrechnung ? u"J" : u"");
            weiter(b);
            for (const Basis& basis : t.basen) {
                EldaSatz s = bs.neu(nummer);
                s.setzen(vbty, basis.typ);
                zahl(s, vbbt, basis.cent);
                weiter(s);
                for (const Position& pos : basis.positionen) {
                    const std::int64_t betrag = Beitrag(basis.cent, pos.tausendstel);
                    EldaSatz v = v1.neu(nummer);
                    v.setzen(vpty, pos.typ);
                    v.setzen(vpvz, zeichen(pos.tausendstel < 0));
                    zahl(v, vpta, std::abs(pos.tausendstel));
                    // an amount rounded to 0,00 carries "+"
                    v.setzen(rsvz, zeichen(betrag < 0));
                    zahl(v, rsum, std::abs(betrag));
                    weiter(v);
                }
            }
        }
    }
    weiter(paket(pe));
}

std::vector<EldaSatz> Saetze(const Paket& p, const EldaKopf& kopf) {
    std::vector<EldaSatz> s;
    SaetzeSchreiben(p, kopf, [&](const EldaSatz& satz) { s.push_back(satz); });
    return s;
}

QByteArray Datei(const Paket& p, const EldaKopf& kopf, const EldaVorlauf& vorlauf) {
    EldaDatei d = EldaDatei::MitEigenenLaengen();
    DateiFuellen(p, kopf, vorlauf, d);
    return d.bytes();
}

void DateiFuellen(const Paket& p, const EldaKopf& kopf, const EldaVorlauf& vorlauf, EldaDatei& d) {
    // the longest record of the package: a report's, else the package's own
    const int laenge = p.meldungen.empty() ? LaengePaket : std::max(LaengePaket, LaengeMeldung);
    d.anhaengen(EldaBestandVorlaufSatz(laenge, kopf, vorlauf));
    SaetzeSchreiben(p, kopf, [&](const EldaSatz& s) { d.anhaengen(s); });
    d.anhaengen(EldaBestandSchlussSatz(laenge, kopf, d.anzahl() + 1, p.mail));
}

QString Dateiname(const QString& kennung, std::int32_t monat, std::int32_t jahr, std::int32_t persNr) {
    QString name = kennung;
    if (persNr != 0) name += QStringLiteral("_DN") + QString::number(persNr);
    return name + QStringLiteral("%1%2.MB").arg(jahr, 4, 10, QLatin1Char('0')).arg(monat, 2, 10, QLatin1Char('0'));
}

}  // namespace Mbgm

// ---- the month's payroll records ------------------------------------------------------------

namespace Mbgm {

namespace {

using A = Abrechnungsdatensatz;
using P = Personaldatensatz;

std::int64_t tausendstel(long double prozent) { return std::llround(double(prozent * 1000)); }

QString betrag(std::int64_t cent) { return BetragText(cent / 100.0L); }
QString betrag(long double wert) { return BetragText(wert); }

// what the report takes of one payroll record
struct Monatssatz {
    std::int32_t teil = 0;
    QString gruppe, ampfg, ampfgSZ;
    long double ampfgGrundlage = 0, ampfgGrundlageSZ = 0;  // the bases the reduction's step was taken on
    std::int64_t ab = 0, sz = 0, bv = 0, bvBetrag = 0, serviceEntgelt = 0;
    long double dn = 0, dg = 0;
    bool ku = false, wf = false, ie = false, sw = false, nb = false, lk = false;
    std::int32_t svTage = 0;
};

// a stored amount of the record in cents
std::int64_t gespeicherteCent(const char* roh, int off) {
    return EldaCent(Satzsicht(roh).gleitzahl(off));
}

Monatssatz monatssatz(const char* roh) {
    const Abrechnungssicht s(roh);
    const auto g = [&](int off) { return s.gleitzahl(off); };
    const auto cent = [&](int off) { return gespeicherteCent(roh, off); };
    Monatssatz m;
    m.teil = s.Teilabrechnung();
    m.gruppe = s.kurztext(A::OffBeitragsgruppe, A::TextKapazitaet).trimmed();
    m.ampfg = s.kurztext(A::OffAMPFG_RueckVerrGruppe, A::TextKapazitaet).trimmed();
    m.ampfgSZ = s.kurztext(A::OffAMPFG_RueckVerrGruppe_SZ, A::TextKapazitaet).trimmed();
    m.ampfgGrundlage = g(A::OffAMPFG_SVGrundlage);
    m.ampfgGrundlageSZ = g(A::OffAMPFG_SVGrundlage_SZ);
    m.ab = cent(A::OffSVBeitragsgrundlage);
    m.sz = cent(A::OffSVBeitragsGrundlageSonderzahlung);
    m.bvBetrag = cent(A::OffBMVGbetrag);
    // the employee provision's base as the calculation forms it
    m.bv = m.bvBetrag != 0 ? EldaCent(g(A::OffBruttoGesamt) + g(A::OffSachbezuegeAbre)) : 0;
    m.serviceEntgelt = cent(A::OffServiceEntgelt_eCard);
    m.dn = g(A::OffDNAnteil);
    m.dg = g(A::OffDGAnteil);
    m.ku = g(A::OffKU_Grundlage) != 0;
    m.wf = g(A::OffWF_Grundlage) != 0;
    m.ie = g(A::OffIE_Grundlage) != 0;
    m.sw = g(A::OffSW_Grundlage) != 0;
    m.nb = g(A::OffNB_Grundlage) != 0;
    m.lk = g(A::OffLK_Grundlage) != 0;
    m.svTage = s.int32(A::OffSV_Lohn_Tage);
    return m;
}

struct Person {
    std::int32_t nr = 0;
    QString svnr, famName, vorname, eintritt;
    // eintritt read once for all months: its dates, and whether it could be read
    QDate ein, aus;
    bool eintrittLesbar = true;
    // what the checks of the person's own data (insurance number, names) found, once for all months
    std::vector<Auslassung> personFehler;
    std::vector<EldaUmschreibung> personUmschrieben;
};

// "TT.MM.JJJJ-TT.MM.JJJJ": the entry and the exit date (either may be missing); false when a
// date is given that cannot be read
bool eintrittAustritt(const QString& text, QDate& ein, QDate& aus) {
    const QStringList teile = text.split(u'-');
    if (teile.size() > 2) return false;
    const auto datum = [](const QString& t, QDate& d) {
        const QString x = t.trimmed();
        if (x.isEmpty()) return true;
        d = DatumLesen(x);
        return d.isValid();
    };
    return datum(teile.value(0), ein) && (teile.size() < 2 || datum(teile.value(1), aus));
}

QString gruppenListe(const Lohnrechnungswerte& w) {
    QStringList l;
    for (const Beschaeftigtengruppe& g : w.Gruppen) l << QString::fromLatin1(g.Code);
    return l.join(QStringLiteral(", "));
}

// the AV reduction of a code the calculation stored, in thousandths (negative); false when the
// edition has no such code
bool minderung(const Lohnrechnungswerte& w, const QString& code, std::int64_t& satz) {
    const auto suchen = [&](const std::array<const char*, 3>& codes, const std::array<long double, 3>& saetze) {
        for (int i = 0; i < 3; ++i) {
            if (codes[i] != nullptr && code == QLatin1StringView(codes[i])) {
                satz = -tausendstel(saetze[i]);
                return true;
            }
        }
        return false;
    };
    const AMPFGStaffel& n = w.AMPFGNeu;
    return suchen(w.AMPFGCodes, w.AMPFGSaetze) || suchen(w.AMPFGCodesLehrlinge, w.AMPFGSaetzeLehrlinge)
           || (n.Ab != 0 && (suchen(n.Codes, n.Saetze) || suchen(n.CodesLehrlinge, n.SaetzeLehrlinge)));
}

// an employee's name in the lists
QString listenname(const Person& e) { return OhneBlanks(e.famName + u' ' + e.vorname); }

class Pruefung {
public:
    Pruefung(std::vector<Auslassung>& liste, const Person& e) : Pruefung(liste, e.nr, listenname(e)) {}
    Pruefung(std::vector<Auslassung>& liste, std::int32_t nr, QString name)
        : liste_(liste), nr_(nr), name_(std::move(name)) {}
    void fehler(const QString& feld, const QString& grund) {
        liste_.push_back({nr_, name_, feld, QString(), grund});
        ok_ = false;
    }
    // a value the file holds in another form (a name in its character set)
    void umgeschrieben(const QString& feld, const QString& eingegeben, const QString& geschrieben) {
        umschreibungen_.push_back({nr_, name_, feld, eingegeben, geschrieben});
    }
    bool ok() const { return ok_; }
    const std::vector<EldaUmschreibung>& umschreibungen() const { return umschreibungen_; }

private:
    std::vector<Auslassung>& liste_;
    std::int32_t nr_;
    QString name_;
    bool ok_ = true;
    std::vector<EldaUmschreibung> umschreibungen_;
};

// A text of a record field: given, within the field's character set (what the transliteration
// changes is noted) and no longer than the field. Empty: "fehlt" unless optional.
void textPruefen(Pruefung& p, const QString& feld, const EldaSatzart& art, const char* satzfeld, const QString& wert,
                 bool optional = false) {
    const QString t = wert.trimmed();
    if (t.isEmpty()) {
        if (!optional) p.fehler(feld, QStringLiteral("fehlt"));
        return;
    }
    const EldaFeld& f = art.feld(satzfeld);
    const Umschrift u = EldaFeldtext(art, f, t);
    if (!u.passt()) {
        p.fehler(feld, EldaZeichenGrund(u));
        return;
    }
    if (u.text.size() > f.breite) p.fehler(feld, QStringLiteral("ist länger als %1 Zeichen").arg(f.breite));
    else if (!u.geaendert.empty()) p.umgeschrieben(feld, t, u.text);
}

// the checks of a person's own data, the same in every month: into e's personFehler and
// personUmschrieben
void personPruefen(Person& e) {
    Pruefung p(e.personFehler, e);
    // insured person
    const QString svnr = e.svnr.trimmed();
    if (svnr.isEmpty()) {
        p.fehler(QStringLiteral("Versicherungsnummer"), QStringLiteral("fehlt"));
    } else {
        bool ziffern = svnr.size() == 10;
        for (const QChar c : svnr) ziffern = ziffern && c >= u'0' && c <= u'9';
        if (!ziffern || !SVNummerPruefen(svnr)) {
            p.fehler(QStringLiteral("Versicherungsnummer"),
                     QStringLiteral("\"%1\" ist keine gültige Versicherungsnummer (10 Ziffern, Prüfziffer an der "
                                    "4. Stelle)")
                         .arg(svnr));
        } else if (!SVNummerDatumGueltig(svnr)) {
            p.fehler(QStringLiteral("Geburtsdatum"),
                     QStringLiteral("fehlt: die Stellen 5 bis 10 der Versicherungsnummer (%1) sind kein Datum "
                                    "TTMMJJ")
                         .arg(svnr.mid(4)));
        }
    }
    textPruefen(p, QStringLiteral("Familienname"), MeldungSatzart(), "FANA", e.famName);
    textPruefen(p, QStringLiteral("Vorname"), MeldungSatzart(), "VONA", e.vorname);

    e.personUmschrieben = p.umschreibungen();
}

// the report of one employee from the month's records (one per partial payroll), or nothing
// (with its reasons in the list); szVorher: the special-payment bases of the year's earlier
// months; `dagFaellig`: the employer owes the flat levy on the month's marginal pay
bool meldungBilden(const Person& e, const std::vector<Monatssatz>& saetze, std::int64_t szVorher, std::int32_t monat,
                   std::int32_t jahr, const QString& referenz, bool dagFaellig, std::vector<Auslassung>& liste,
                   std::vector<EldaUmschreibung>& umschreibungen, std::vector<Auslassung>& ohneCode, Meldung& m) {
    const Ausgabeparameter& par = Parameter();
    const Lohnrechnungswerte& w = *par.Lohnrechnung;
    const Beitragsmeldewerte& bw = *par.Beitragsmeldung;
    Pruefung p(liste, e);
    for (const Auslassung& a : e.personFehler) p.fehler(a.feld, a.grund);
    for (const EldaUmschreibung& u : e.personUmschrieben) p.umgeschrieben(u.feld, u.eingegeben, u.geschrieben);

    // entry and exit
    const QDate anfang(jahr, monat, 1), ende = anfang.addMonths(1).addDays(-1);
    const QDate &ein = e.ein, &aus = e.aus;
    int vvon = 1;
    if (!e.eintrittLesbar) {
        p.fehler(QStringLiteral("Ein-/Austrittsdatum"),
                 QStringLiteral("\"%1\" ist kein Datum im Format TT.MM.JJJJ-TT.MM.JJJJ").arg(e.eintritt.trimmed()));
    } else {
        if (ein.isValid() && ein > ende)
            p.fehler(QStringLiteral("Eintrittsdatum"), QStringLiteral("%1 liegt nach dem Monat %2")
                                                           .arg(DatumKurz(ein),
                                                                Listen::meldezeitraumText(monat, monat, jahr)));
        if (aus.isValid() && aus < anfang)
            p.fehler(QStringLiteral("Austrittsdatum"), QStringLiteral("%1 liegt vor dem Monat %2")
                                                           .arg(DatumKurz(aus),
                                                                Listen::meldezeitraumText(monat, monat, jahr)));
        if (aus.isValid() && ein.isValid() && aus < ein)
            p.fehler(QStringLiteral("Austrittsdatum"), QStringLiteral("liegt vor dem Eintrittsdatum"));
        if (ein.isValid() && ein >= anfang && ein <= ende) vvon = ein.day();
    }

    // the month's records: one group, their bases added up
    const Monatssatz& letzter = saetze.back();
    Monatssatz s = letzter;
    s.ab = s.sz = s.bv = s.serviceEntgelt = 0;
    for (const Monatssatz& r : saetze) {
        if (r.gruppe != letzter.gruppe)
            p.fehler(QStringLiteral("Beschäftigtengruppe"),
                     QStringLiteral("die Teilabrechnungen des Monats haben verschiedene Gruppen (%1, %2); der Tag "
                                    "des Wechsels ist nicht bekannt")
                         .arg(r.gruppe, letzter.gruppe));
        s.ab += r.ab;
        s.sz += r.sz;
        s.bv += r.bv;
        s.serviceEntgelt += r.serviceEntgelt;
    }
    const bool bekannt = std::any_of(w.Gruppen.begin(), w.Gruppen.end(),
                                     [&](const Beschaeftigtengruppe& g) { return s.gruppe == QLatin1StringView(g.Code); });
    const bool geringfuegig = GeringfuegigeGruppe(w, s.gruppe);
    if (!bekannt) {
        p.fehler(QStringLiteral("Beschäftigtengruppe"),
                 QStringLiteral("\"%1\" gibt es %2 nicht; möglich sind %3")
                     .arg(s.gruppe.isEmpty() ? QStringLiteral("(leer)") : s.gruppe)
                     .arg(par.ABRECHNUNGSjAHRconst)
                     .arg(gruppenListe(w)));
    } else if (geringfuegig && s.ab > EldaCent(bw.Geringfuegigkeitsgrenze)) {
        p.fehler(QStringLiteral("Beschäftigtengruppe"),
                 QStringLiteral("\"%1\" ist eine Gruppe geringfügig Beschäftigter, die Beitragsgrundlage %2 liegt "
                                "aber über der Geringfügigkeitsgrenze %3")
                     .arg(s.gruppe, betrag(s.ab), betrag(bw.Geringfuegigkeitsgrenze)));
    }
    if (s.lk)
        p.fehler(QStringLiteral("LK"), QStringLiteral("die Landarbeiterkammerumlage kann diese Meldung nicht "
                                                      "verrechnen (keine Ergänzung zur Beschäftigtengruppe)"));

    // the bases
    const int tage = s.svTage > 0 && s.svTage < 30 ? s.svTage : 30;
    const long double decke = par.HBGLTag * tage;
    if (s.ab < 0 || s.sz < 0)
        p.fehler(QStringLiteral("Beitragsgrundlage"), QStringLiteral("ist negativ (%1 / Sonderzahlung %2)")
                                                          .arg(betrag(s.ab), betrag(s.sz)));
    if (s.ab > EldaCent(decke))
        p.fehler(QStringLiteral("Beitragsgrundlage"),
                 QStringLiteral("%1 liegt über der Höchstbeitragsgrundlage %2 (%3 Tage)")
                     .arg(betrag(s.ab), betrag(decke))
                     .arg(tage));
    if (s.sz > 0 && szVorher + s.sz > EldaCent(par.HBGLSonderzahlungenJahr))
        p.fehler(QStringLiteral("Beitragsgrundlage Sonderzahlung"),
                 QStringLiteral("die Sonderzahlungen des Jahres (%1) liegen über der Höchstbeitragsgrundlage %2")
                     .arg(betrag(szVorher + s.sz), betrag(par.HBGLSonderzahlungenJahr)));

    // the rates: the group's with the levies the record holds
    const long double tabelleDG = par.Beitragssaetze->Suchen(s.gruppe).Dienstgeber;
    long double dg = s.dg, dag = 0;
    // a month computed by an earlier version holds the levy in its employer's rate
    if (geringfuegig && w.SatzDAG > 0 && s.dg - tabelleDG > w.SatzDAG - 0.0005L) dg -= w.SatzDAG;
    if (geringfuegig && dagFaellig) dag = w.SatzDAG;
    long double lfd = s.dn + dg, szSatz = s.dn + dg;
    QStringList erg;
    if (s.nb) {
        lfd += par.SatzNB;
        erg << QString::fromLatin1(bw.ErgaenzungNachtschwerarbeit);
    }
    if (s.sw) {
        lfd += 2 * w.SatzSW;
        szSatz += 2 * w.SatzSW;
        erg << QString::fromLatin1(bw.ErgaenzungSchlechtwetter);
    }
    if (s.ku) lfd += w.SatzKU;
    if (s.wf) lfd += 2 * w.SatzWF;
    if (s.ie) {
        lfd += par.SatzIE;
        szSatz += par.SatzIE;
    }
    std::int64_t minderungLfd = 0, minderungSZ = 0;
    bool codeOffen = false;
    const bool lehrling = std::any_of(w.Lehrlingsgruppen.begin(), w.Lehrlingsgruppen.end(),
                                      [&s](const char* g) { return s.gruppe == QLatin1StringView(g); });
    for (const auto& [code, grundlage, ziel] : {std::tuple{s.ampfg, s.ampfgGrundlage, &minderungLfd},
                                                std::tuple{s.ampfgSZ, s.ampfgGrundlageSZ, &minderungSZ}}) {
        if (code == QLatin1StringView(AMPFGCodeOffen)) {
            // a step whose code is not published: its rate is the edition's for the base and the
            // employment, the report is whole but waits for the code
            const AMPFGStufe st = AMPFGStufeFuer(w, par.AMPFGStufen, AMPFGNeueStaffel(w, e.eintritt), lehrling, grundlage);
            if (st.mindert && st.code == code) {
                *ziel = -tausendstel(st.satz);
                codeOffen = true;
                continue;
            }
        }
        if (!code.isEmpty() && !minderung(w, code, *ziel))
            p.fehler(QStringLiteral("AV-Minderung"),
                     QStringLiteral("den Code \"%1\" gibt es %2 nicht").arg(code).arg(par.ABRECHNUNGSjAHRconst));
    }
    if (!p.ok()) return false;
    // a wrong code would be filed as a wrong contribution: the file leaves the employee out
    if (codeOffen)
        ohneCode.push_back({e.nr, listenname(e), QStringLiteral("AV-Minderung"), {},
                            QStringLiteral("der Code dieser Stufe ist für %1 noch nicht veröffentlicht (Codeliste E.32)")
                                .arg(par.ABRECHNUNGSjAHRconst)});

    Tarifblock t;
    t.gruppe = s.gruppe;
    t.ergaenzungen = erg;
    t.tag = vvon;
    const auto mitDAG = [&](Basis& b) {
        if (dag > 0) b.positionen.push_back({QStringLiteral("Z01"), tausendstel(dag)});
    };
    if (s.ab > 0) {
        Basis b{QStringLiteral("AB"), s.ab, {{QStringLiteral("T01"), tausendstel(lfd)}}};
        if (minderungLfd) b.positionen.push_back({s.ampfg, minderungLfd});
        const long double wien = WFSatz(w, Dienstgeberangaben.Plz) - w.SatzWF;
        if (s.wf && wien > 0) b.positionen.push_back({QStringLiteral("Z14"), tausendstel(2 * wien)});
        mitDAG(b);
        t.basen.push_back(std::move(b));
    }
    if (s.sz > 0) {
        Basis b{QStringLiteral("SZ"), s.sz, {{QStringLiteral("T02"), tausendstel(szSatz)}}};
        if (minderungSZ) b.positionen.push_back({s.ampfgSZ, minderungSZ});
        mitDAG(b);
        t.basen.push_back(std::move(b));
    }
    if (s.bv > 0) t.basen.push_back({QStringLiteral("BV"), s.bv, {{QStringLiteral("V01"), tausendstel(w.MVSatz)}}});
    if (s.serviceEntgelt > 0)
        t.basen.push_back({QStringLiteral("SE"), s.serviceEntgelt, {{QStringLiteral("Z02"), 100000}}});
    t.ohneVerrechnung = t.basen.empty();

    umschreibungen.insert(umschreibungen.end(), p.umschreibungen().begin(), p.umschreibungen().end());
    m = Meldung{};
    m.referenz = referenz;
    m.vsnr = e.svnr.trimmed();
    m.famName = e.famName.trimmed();
    m.vorname = e.vorname.trimmed();
    m.verrechnungsgrundlage = s.bv > 0 ? u'1' : u'2';
    m.bloecke.push_back(std::move(t));
    return true;
}

void dienstgeberPruefen(const EldaAbsender& a, std::vector<Auslassung>& liste,
                        std::vector<EldaUmschreibung>& umschreibungen) {
    Pruefung p(liste, 0, a.name);
    const auto ziffern = [&](const QString& feld, const QString& wert) {
        if (NurZiffernOderLeer(wert) != wert.trimmed()) p.fehler(feld, QStringLiteral("enthält andere Zeichen als Ziffern"));
    };
    const EldaSatzart& paket = PaketSatzart();
    textPruefen(p, QStringLiteral("Beitragskontonummer"), paket, "BKNR", a.beitragskonto);
    textPruefen(p, QStringLiteral("Name"), paket, "DGNA", a.name);
    textPruefen(p, QStringLiteral("DVR-Nummer bzw. ELDA-Seriennummer"), MeldungSatzart(), "DVR", a.kopf.dvr);
    ziffern(QStringLiteral("DVR-Nummer bzw. ELDA-Seriennummer"), a.kopf.dvr);
    textPruefen(p, QStringLiteral("Versicherungsträger-Code"), paket, "Traeger", a.kopf.traeger);
    // optional, but never cut into the file
    textPruefen(p, QStringLiteral("Telefon/Fax"), paket, "DTEL", a.telefon, true);
    textPruefen(p, QStringLiteral("E-Mail"), paket, "MAIL", a.mail, true);
    // the opening record's address; its name and phone keep their first characters as ever
    const EldaSatzart& vorlauf = EldaBestandVorlaufSatzart(LaengeMeldung);
    textPruefen(p, QStringLiteral("Strasse"), vorlauf, "Strasse", a.strasse, true);
    textPruefen(p, QStringLiteral("PLZ"), vorlauf, "PLZ", a.plz, true);
    textPruefen(p, QStringLiteral("Ort"), vorlauf, "Ort", a.ort, true);
    umschreibungen.insert(umschreibungen.end(), p.umschreibungen().begin(), p.umschreibungen().end());
}

}  // namespace

Monatsdaten MonatLesen(const QString& kennung, const QString& endung, std::int32_t monat, std::int32_t jahr,
                       std::int32_t persNr, const QString& jetzt) {
    const QString perDatei = kennung + QStringLiteral(".PER");
    const QString abrDatei = kennung + QLatin1Char('.') + endung;
    if (!DateiZugreifbar(abrDatei)) throw LohnFehler(QStringLiteral("Abrechnungsdatei wird gerade verwendet"));
    if (!DateiZugreifbar(perDatei)) throw LohnFehler(QStringLiteral("Personaldatei wird gerade verwendet"));
    Monatsleser leser(kennung, monat, monat, jahr, persNr);
    Satzdurchgang(abrDatei, A::Groesse).durchlaufen([&](const char* roh, std::int64_t) { leser.satz(roh); });
    return leser.monat(monat, jetzt);
}

struct Monatsleser::Stand {
    QString kennung;
    std::int32_t von = 0, bis = 0, jahr = 0;
    // every employee with a record of the month, the deregistered too (their last month is
    // reported like any other); each personnel number once (its first record)
    std::vector<Person> personen;
    QHash<std::int32_t, std::size_t> platz;
    // per employee the records of each month of the range (index month - von)
    std::vector<std::vector<std::vector<Monatssatz>>> monate;
    // per employee the special-payment bases of the year's months up to the last of the range
    // (one per month and partial payroll: the later record of one counts)
    struct Sonderzahlungsbasis {
        std::int32_t monat, teil;
        std::int64_t cent;
    };
    std::vector<std::vector<Sonderzahlungsbasis>> frueher;
};

Monatsleser::Monatsleser(const QString& kennung, std::int32_t vonMonat, std::int32_t bisMonat, std::int32_t jahr,
                         std::int32_t persNr)
    : s_(std::make_unique<Stand>()) {
    Stand& z = *s_;
    z.kennung = kennung;
    z.von = vonMonat;
    z.bis = bisMonat;
    z.jahr = jahr;
    Listen::personalDurchlaufen(kennung + QStringLiteral(".PER"), persNr,
                                [&](const Satzsicht& s, std::int32_t nr, std::int64_t) {
                                    if (z.platz.contains(nr)) return;
                                    const auto t = [&](int off) { return s.kurztext(off, P::TextKapazitaet); };
                                    z.platz.insert(nr, z.personen.size());
                                    z.personen.push_back({nr, t(P::OffSVNr), t(P::OffFamName), t(P::OffVorname),
                                                          t(P::OffEintrittsDatum), {}, {}, true, {}, {}});
                                    Person& e = z.personen.back();
                                    e.eintrittLesbar = eintrittAustritt(e.eintritt, e.ein, e.aus);
                                    personPruefen(e);
                                });
    z.monate.assign(z.personen.size(), std::vector<std::vector<Monatssatz>>(std::size_t(std::max(0, bisMonat - vonMonat + 1))));
    z.frueher.resize(z.personen.size());
}

Monatsleser::~Monatsleser() = default;

// a month's records (the later of two of one partial payroll counts) and the special-payment
// bases of the months before
void Monatsleser::satz(const char* roh) {
    Stand& z = *s_;
    const Abrechnungssicht s(roh);
    if (s.Jahr() != z.jahr || s.Monat() > z.bis || s.Monat() < 1) return;
    const auto it = z.platz.constFind(s.PersNr());
    if (it == z.platz.constEnd()) return;
    std::vector<Stand::Sonderzahlungsbasis>& sz = z.frueher[*it];
    const std::int64_t cent = gespeicherteCent(roh, A::OffSVBeitragsGrundlageSonderzahlung);
    const auto selbe = std::find_if(sz.begin(), sz.end(), [&](const Stand::Sonderzahlungsbasis& b) {
        return b.monat == s.Monat() && b.teil == s.Teilabrechnung();
    });
    if (selbe != sz.end()) selbe->cent = cent;
    else sz.push_back({s.Monat(), s.Teilabrechnung(), cent});
    if (s.Monat() < z.von) return;
    const Person& e = z.personen[*it];
    Monatssatz m = monatssatz(roh);
    // within the provision's free first month the calculation charged a share of the month's
    // pay, or the clerk entered the amount: the base is the one the amount was taken from
    if (BVBeitragsanteil(*Parameter().Lohnrechnung, e.ein, e.aus, z.jahr, s.Monat()) < 1)
        m.bv = m.bvBetrag != 0 ? EldaCent(MVGrundlage(s.gleitzahl(A::OffBMVGbetrag))) : 0;
    std::vector<Monatssatz>& monat = z.monate[*it][std::size_t(s.Monat() - z.von)];
    const auto gleich = std::find_if(monat.begin(), monat.end(), [&](const Monatssatz& x) { return x.teil == m.teil; });
    if (gleich != monat.end()) *gleich = std::move(m);
    else monat.push_back(std::move(m));
}

Monatsdaten Monatsleser::monat(std::int32_t monat, const QString& jetzt) const {
    const Stand& z = *s_;
    const QString& kennung = z.kennung;
    const std::int32_t jahr = z.jahr;
    Monatsdaten d;
    d.absender = EldaAbsenderAus(Dienstgeberangaben);
    dienstgeberPruefen(d.absender, d.dienstgeber, d.umgeschrieben);
    const QString zeitraum = QStringLiteral("%1%2").arg(jahr, 4, 10, QLatin1Char('0')).arg(monat, 2, 10, QLatin1Char('0'));
    Paket& p = d.paket;
    // unique at every run: the employer, the month and the moment of writing
    p.referenz = QStringLiteral("%1-%2-%3").arg(kennung, zeitraum, jetzt);
    p.paketkennung = QStringLiteral("%1 %2").arg(kennung, Listen::meldezeitraumText(monat, monat, jahr));
    p.beitragskonto = d.absender.beitragskonto.trimmed();
    p.dienstgebername = d.absender.name.trimmed();
    p.telefon = d.absender.telefon.trimmed();
    p.mail = d.absender.mail.trimmed();
    p.monat = monat;
    p.jahr = jahr;
    if (monat < z.von || monat > z.bis) return d;
    const std::size_t im = std::size_t(monat - z.von);

    // the flat levy is decided over the regular bases of all the month's marginal employees
    std::int64_t geringfuegigLaufend = 0;
    for (const auto& monate : z.monate)
        for (const Monatssatz& r : monate[im])
            if (GeringfuegigeGruppe(*Parameter().Lohnrechnung, r.gruppe)) geringfuegigLaufend += r.ab;
    const bool dagFaellig = DienstgeberabgabeImMonat(*Parameter().Lohnrechnung, geringfuegigLaufend / 100.0L);

    int laufend = 0;
    p.meldungen.reserve(z.personen.size());
    for (std::size_t i = 0; i < z.personen.size(); ++i) {
        const std::vector<Monatssatz>& saetze = z.monate[i][im];
        if (saetze.empty()) continue;
        // an employee without social insurance files nothing
        if (std::all_of(saetze.begin(), saetze.end(), [](const Monatssatz& m) { return m.gruppe == u"-"; })) continue;
        const Person& e = z.personen[i];
        std::int64_t szVorher = 0;
        for (const Stand::Sonderzahlungsbasis& b : z.frueher[i])
            if (b.monat < monat) szVorher += b.cent;
        Meldung m;
        const QString referenz = p.referenz + u'-' + QString::number(++laufend);
        if (meldungBilden(e, saetze, szVorher, monat, jahr, referenz, dagFaellig, d.ausgelassen, d.umgeschrieben,
                          d.ohneCode, m)) {
            m.persNr = e.nr;
            p.meldungen.push_back(std::move(m));
        }
    }
    return d;
}

void OhneCodeAuslassen(Monatsdaten& d) {
    if (d.ohneCode.empty()) return;
    for (const Auslassung& a : d.ohneCode) {
        std::erase_if(d.paket.meldungen, [&a](const Meldung& m) { return m.persNr == a.persNr; });
        d.ausgelassen.push_back(a);
    }
    d.ohneCode.clear();
}

namespace {

// the text of a code of the tables; empty for another
const QString& text(const std::pair<QString, QString>* tabelle, std::size_t n, const QString& code) {
    static const QString keiner;
    const auto* t = std::find_if(tabelle, tabelle + n, [&](const auto& z) { return z.first == code; });
    return t == tabelle + n ? keiner : t->second;
}

const QString& basisText(const QString& typ) {
    static const std::pair<QString, QString> texte[] = {
        {QStringLiteral("AB"), QStringLiteral("allgemeine Beitragsgrundlage")},
        {QStringLiteral("SZ"), QStringLiteral("Sonderzahlung")},
        {QStringLiteral("BV"), QStringLiteral("Beitragsgrundlage zur BV")},
        {QStringLiteral("SE"), QStringLiteral("Service-Entgelt")},
    };
    return text(texte, std::size(texte), typ);
}

const QString& positionText(const QString& typ) {
    static const std::pair<QString, QString> texte[] = {
        {QStringLiteral("T01"), QStringLiteral("Standard-Tarifgruppenverrechnung")},
        {QStringLiteral("T02"), QStringLiteral("Standard-Tarifgruppenverrechnung (Sonderzahlung)")},
        {QStringLiteral("V01"), QStringLiteral("Betriebliche Vorsorge")},
        {QStringLiteral("A01"), QStringLiteral("Minderung AV")},
        {QStringLiteral("A02"), QStringLiteral("Minderung AV")},
        {QStringLiteral("A03"), QStringLiteral("Minderung AV")},
        {QStringLiteral("A04"), QStringLiteral("Minderung AV (Lehrling)")},
        {QStringLiteral("A05"), QStringLiteral("Minderung AV (Lehrling)")},
        {QStringLiteral("Z01"), QStringLiteral("Dienstgeberabgabe")},
        {QStringLiteral("Z02"), QStringLiteral("Service-Entgelt")},
        {QStringLiteral("Z14"), QStringLiteral("Zuschlag zum WF in Wien")},
    };
    return text(texte, std::size(texte), typ);
}

}  // namespace

void BerichtSchreiben(const Monatsdaten& d) {
    const Paket& p = d.paket;
    BerichtText b;
    b.zeile(QStringLiteral("Monatliche Beitragsgrundlagenmeldung (mBGM) ") + Listen::meldezeitraumText(p.monat, p.monat, p.jahr));
    b.zeile(p.dienstgebername + QStringLiteral(", Beitragskontonummer ") + p.beitragskonto);
    b.zeile();
    const auto liste = [&](const QString& titel, const std::vector<Auslassung>& l, bool mitNummer) {
        if (l.empty()) return;
        b.zeile(titel);
        b.zeile((mitNummer ? BerichtText::PersonenKopf() : QString()) + QStringLiteral("Feld                       Grund"));
        b.zeile(QString(100, QLatin1Char('-')));
        for (const Auslassung& a : l) {
            if (mitNummer) b.person(QString::number(a.persNr), a.name);
            b.links(a.feld, 26);
            b.zeichen(' ');
            b.text(a.grund);
            b.zeilenende();
        }
        b.zeile();
    };
    liste(QStringLiteral("In den Dienstgeberdaten fehlt oder ist falsch (es kann keine Datei erstellt werden):"),
          d.dienstgeber, false);
    liste(QStringLiteral("Diese Dienstnehmer können nicht gemeldet werden:"), d.ausgelassen, true);
    UmschreibungenSchreiben(b, d.umgeschrieben);

    std::int64_t gesamt = 0;
    qsizetype gemeldet = 0;
    for (const Meldung& m : p.meldungen) {
        if (m.storno()) continue;  // the cancellations of an earlier filing are not listed
        ++gemeldet;
        const std::int64_t summe = Summe(m);
        gesamt += summe;
        // each line written piece by piece as its texts are
        b.text(QStringLiteral("Personal-Nr. ") + QString::number(m.persNr) + QStringLiteral("   "));
        b.text(m.famName);
        b.zeichen(' ');
        b.text(m.vorname);
        b.text(QStringLiteral("   Versicherungsnummer "));
        b.zeile(m.vsnr);
        for (const Tarifblock& t : m.bloecke) {
            b.text(QStringLiteral("  Beschäftigtengruppe "));
            b.text(t.gruppe);
            if (!t.ergaenzungen.isEmpty()) b.text(QStringLiteral(", Ergänzungen ") + t.ergaenzungen.join(u' '));
            b.zeile(QStringLiteral(", Beginn der Verrechnung am ") + QString::number(t.tag) + u'.');
            for (const Basis& basis : t.basen) {
                b.zeichen(' ', 2);
                b.text(basis.typ);
                b.zeichen(' ');
                b.links(basisText(basis.typ), 50);
                b.text(BetragText(basis.cent / 100.0L).rightJustified(14));
                b.zeilenende();
                for (const Position& pos : basis.positionen) {
                    b.zeichen(' ', 6);
                    b.text(pos.typ);
                    b.zeichen(' ');
                    b.links(positionText(pos.typ), 46);
                    b.text((BetragText(pos.tausendstel / 1000.0L, 3) + QStringLiteral(" %")).rightJustified(12));
                    b.text(BetragText(Beitrag(basis.cent, pos.tausendstel) / 100.0L).rightJustified(14));
                    b.zeilenende();
                }
            }
        }
        b.text(QStringLiteral("  Summe der Beiträge"));
        b.zeichen(' ', 48);
        b.text(BetragText(summe / 100.0L).rightJustified(14));
        b.zeilenende();
        b.zeile();
    }
    b.zeile(QStringLiteral("Gemeldete Dienstnehmer: %1, Summe der Beiträge: %2")
                .arg(gemeldet)
                .arg(BetragText(gesamt / 100.0L)));
    b.schreiben();
}

QString ProtokollDateiname(const QString& kennung) { return kennung + QStringLiteral("_mBGM.log"); }

// How the log and the ELDA folder stay in step whenever a run or the machine stops:
//   1 the new file is written under its temporary name ({file}~host~process~random.neu), flushed,
//     and its name flushed with the folder
//   2 the log is rewritten durably: the month's earlier reports stay, the new ones are added,
//     each naming the file and its temporary name
//   3 the temporary file takes the file's name
// While the temporary file is there the rename has not happened: the folder still holds the
// earlier file (or none), so the new lines do not count and the earlier ones stand. Once it is
// gone the new lines stand. Only the rename takes it away: a run that fails after step 2 takes
// its lines back first, and the start's repair removes it only after the log has dropped them.
// Filing the month again therefore cancels exactly the reports of the file that is in place
// (or was sent and moved away), never a report twice and never one of a file that never was.
namespace {

constexpr QStringView NeuEndung = u".neu";

std::optional<Protokolleintrag> zeileLesen(QStringView z) {
    // the parts as views into the line: only the texts an entry keeps are copied
    std::array<QStringView, 7> t;
    qsizetype teile = 0;
    for (qsizetype anfang = 0;;) {
        const qsizetype ende = z.indexOf(u';', anfang);
        if (teile == qsizetype(t.size())) return std::nullopt;
        t[teile++] = z.sliced(anfang, (ende < 0 ? z.size() : ende) - anfang);
        if (ende < 0) break;
        anfang = ende + 1;
    }
    if ((teile != 5 && teile != 7) || t[0].size() != 6) return std::nullopt;
    bool ok[5] = {};
    Protokolleintrag e{t[0].left(4).toInt(&ok[0]), t[0].mid(4).toInt(&ok[1]), t[1].toInt(&ok[2]), t[2].toString(),
                       t[3].toString(), t[4].toLongLong(&ok[3]), {}, {}};
    ok[4] = !e.referenz.isEmpty() && e.monat >= 1 && e.monat <= 12 && e.jahr >= 1900;
    if (teile == 7) {
        // the temporary name is the file's with "~" after it
        const QStringView datei = t[5], neu = t[6];
        if (datei.isEmpty()
            || (!neu.isEmpty() && (!neu.startsWith(datei) || !neu.sliced(datei.size()).startsWith(u'~')
                                   || !neu.endsWith(NeuEndung))))
            return std::nullopt;
        e.datei = datei.toString();
        e.neu = neu.toString();
    }
    if (!(ok[0] && ok[1] && ok[2] && ok[3] && ok[4])) return std::nullopt;
    return e;
}

// the texts put together as they are: a "%" in one of them is no placeholder
QString zeileText(const Protokolleintrag& e) {
    QString z = QString::number(e.jahr).rightJustified(4, u'0') % QString::number(e.monat).rightJustified(2, u'0')
                % u';' % QString::number(e.persNr) % u';' % e.vsnr % u';' % e.referenz % u';'
                % QString::number(e.cent);
    if (!e.datei.isEmpty()) z += u';' % e.datei % u';' % e.neu;
    return z;
}

bool vorhanden(const QString& pfad) {
    struct stat st{};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0;
}

// Whether a line's file is not yet in place (its temporary file still there), asked once per
// temporary file: a filing's lines share one.
class Unfertig {
public:
    bool operator()(const Protokolleintrag& e) {
        if (e.neu.isEmpty()) return false;
        const auto i = bekannt_.constFind(e.neu);
        return i != bekannt_.cend() ? *i : *bekannt_.insert(e.neu, vorhanden(e.neu));
    }

private:
    QHash<QString, bool> bekannt_;
};

std::tuple<std::int32_t, std::int32_t, std::int32_t> schluessel(const Protokolleintrag& e) {
    return {e.jahr, e.monat, e.persNr};
}

void protokollSchreiben(const QString& kennung, const std::vector<Protokolleintrag>& zeilen) {
    QByteArray b;
    for (const Protokolleintrag& e : zeilen) {
        b += nach1252(zeileText(e));
        b += "\r\n";
    }
    DateiAtomarSchreiben(DateinameAufloesen(ProtokollDateiname(kennung)), b);
}

QString protokollFehler(const QString& kennung, const EAFehler& f) {
    const int err = f.systemfehler() ? f.systemfehler()
                                     : f.code() == EAFehler::ZugriffVerweigert ? EACCES
                                     : f.code() == EAFehler::DateiNichtGefunden ? ENOENT
                                                                                 : EIO;
    return QStringLiteral("Das Protokoll der mBGM-Dateien \"%1\" konnte nicht geschrieben werden: %2 Ohne den Eintrag "
                          "im Protokoll wird keine mBGM-Datei erstellt.")
        .arg(QDir::toNativeSeparators(QFileInfo(DateinameAufloesen(ProtokollDateiname(kennung))).absoluteFilePath()),
             SchreibfehlerText(err));
}

}  // namespace

std::vector<Protokolleintrag> ProtokollzeilenLesen(const QString& kennung) {
    std::vector<Protokolleintrag> l;
    try {
        // a line a report of a month: 5.000 employees over two years stay well below the bound; each
        // line is read once, by its check
        SchutzprotokollLesen(ProtokollDateiname(kennung), TextdateiHoechstens, [&](QStringView z) {
            std::optional<Protokolleintrag> e = zeileLesen(z);
            if (e) l.push_back(std::move(*e));
            return e.has_value();
        });
    } catch (const SchutzprotokollUnlesbar& f) {
        throw SchutzprotokollUnlesbar(f.text() + QStringLiteral(" Es wird keine mBGM-Datei erstellt."));
    }
    return l;
}

std::vector<Protokolleintrag> ProtokollLesen(const QString& kennung) {
    std::vector<Protokolleintrag> alle = ProtokollzeilenLesen(kennung);
    Unfertig unfertig;
    // the last line of each employee and month whose file came into place
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::size_t> letzte;
    for (std::size_t i = 0; i < alle.size(); ++i)
        if (!unfertig(alle[i])) letzte[schluessel(alle[i])] = i;
    std::vector<Protokolleintrag> l;
    for (std::size_t i = 0; i < alle.size(); ++i)
        if (!unfertig(alle[i]) && letzte[schluessel(alle[i])] == i) {
            l.push_back(std::move(alle[i]));
            l.back().neu.clear();
        }
    return l;
}

void ProtokollErgaenzen(const QString& kennung, const Paket& p, const QString& datei, const QString& neu) {
    std::vector<Protokolleintrag> alle = ProtokollzeilenLesen(kennung);
    Unfertig unfertig;
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::size_t> letzte;
    for (std::size_t i = 0; i < alle.size(); ++i)
        if (!unfertig(alle[i])) letzte[schluessel(alle[i])] = i;
    std::vector<Protokolleintrag> zeilen;
    zeilen.reserve(alle.size() + p.meldungen.size());
    for (std::size_t i = 0; i < alle.size(); ++i) {
        Protokolleintrag& e = alle[i];
        // two years back are enough to correct a month
        if (e.jahr < p.jahr - 2) continue;
        if (unfertig(e)) {
            // a file of another run not in place yet: that run or the start's repair settles it
            zeilen.push_back(std::move(e));
            continue;
        }
        // a report replaced by one whose file is in place
        if (letzte[schluessel(e)] != i) continue;
        e.neu.clear();
        zeilen.push_back(std::move(e));
    }
    for (const Meldung& m : p.meldungen)
        if (!m.storno()) zeilen.push_back({p.jahr, p.monat, m.persNr, m.vsnr, m.referenz, Summe(m), datei, neu});
    protokollSchreiben(kennung, zeilen);
}

void ProtokollZuruecknehmen(const QString& kennung, const QString& neu) {
    std::vector<Protokolleintrag> zeilen = ProtokollzeilenLesen(kennung);
    std::erase_if(zeilen, [&](const Protokolleintrag& e) { return e.neu == neu; });
    protokollSchreiben(kennung, zeilen);
}

void DateiSchreibenUndProtokollieren(const QString& kennung, const Monatsdaten& d, const QString& ziel,
                                     const std::function<void(int fd)>& fuellen) {
    const auto dateiFehler = [&](const EAFehler& f) {
        const int err = f.systemfehler() ? f.systemfehler() : EIO;
        return LohnFehler(QStringLiteral("Die mBGM-Datei \"%1\" konnte nicht geschrieben werden: %2 Es wurde keine "
                                         "mBGM-Datei erstellt.")
                              .arg(QDir::toNativeSeparators(ziel), SchreibfehlerText(err)));
    };
    NeueDatei::Art art;
    art.tempName = ziel + NeuEndung.toString();
    std::unique_ptr<NeueDatei> neu;
    try {
        neu = std::make_unique<NeueDatei>(ziel, art);
        fuellen(neu->fd());
        neu->sichern();
        // the temporary file lasts before the log names it
        OrdnerSichern(QFileInfo(ziel).path());
    } catch (const EAFehler& f) {
        throw dateiFehler(f);
    }
    const QString temp = QFile::decodeName(neu->tempPfad());
    try {
        ProtokollErgaenzen(kennung, d.paket, ziel, temp);
    } catch (const EAFehler& f) {
        throw LohnFehler(protokollFehler(kennung, f));
    }
    try {
        neu->abschliessen();
    } catch (const EAFehler& f) {
        // the lines go before the temporary file: while they are there, it must stay
        try {
            ProtokollZuruecknehmen(kennung, temp);
        } catch (const LohnFehler&) {
            neu->temporaerBehalten();
        }
        throw dateiFehler(f);
    }
}

void UnterbrocheneLaeufeAufraeumen() {
    const QString ordner = DateinameAufloesen(QStringLiteral("ELDA"));
    const auto verlassen = [](const QString& n) {
        const QStringList teile = n.split(u'~');
        if (teile.size() < 4 || !n.endsWith(NeuEndung)) return false;
        const QString stamm = teile.mid(0, teile.size() - 3).join(u'~');
        return stamm.endsWith(QStringLiteral(".MB")) && TempnameVerlassen(n, stamm + NeuEndung.toString());
    };
    // without a temporary file of an ended run there is nothing to settle (and no log to read)
    const QStringList neue = QDir(ordner).entryList({QStringLiteral("*.neu")}, QDir::Files | QDir::Hidden);
    if (std::none_of(neue.begin(), neue.end(), verlassen)) return;
    // every employer's log in the working folder
    bool unsicher = false;
    QSet<QString> genannt;
    const QStringList logs = QDir::current().entryList({QStringLiteral("*_mBGM.log")}, QDir::Files | QDir::Hidden);
    for (const QString& log : logs) {
        const QString kennung = log.chopped(ProtokollDateiname(QString()).size());
        if (ProtokollDateiname(kennung) != log) continue;
        try {
            std::vector<Protokolleintrag> zeilen = ProtokollzeilenLesen(kennung);
            Unfertig unfertig;
            QStringList weg;
            for (const Protokolleintrag& e : zeilen)
                if (unfertig(e) && TempnameVerlassen(QFileInfo(e.neu).fileName(), e.datei + NeuEndung.toString())
                    && !weg.contains(e.neu))
                    weg << e.neu;
            if (!weg.isEmpty()) {
                std::erase_if(zeilen, [&](const Protokolleintrag& e) { return weg.contains(e.neu); });
                // the log without them first: a temporary file the log names is never removed
                protokollSchreiben(kennung, zeilen);
                for (const QString& t : weg) {
                    SchreibpunktErreicht(Schreibpunkt::Entfernen, QFile::encodeName(t).constData());
                    ::unlink(QFile::encodeName(t).constData());
                }
            }
            for (const Protokolleintrag& e : zeilen)
                if (!e.neu.isEmpty()) genannt.insert(e.neu);
        } catch (const LohnFehler&) {
            // read or written at the next filing, which then says so
            unsicher = true;
        }
    }
    if (unsicher) return;
    // temporary files of runs stopped before the log named them
    TempDateienFegen(ordner, [&](const QString& n) { return !genannt.contains(ordner + u'/' + n) && verlassen(n); });
}

void StornosEinfuegen(Monatsdaten& d, const std::vector<Protokolleintrag>& frueher) {
    // the month's earlier reports of each employee, in the log's order
    QHash<std::int32_t, std::vector<const Protokolleintrag*>> jeDienstnehmer;
    for (const Protokolleintrag& f : frueher)
        if (f.jahr == d.paket.jahr && f.monat == d.paket.monat) jeDienstnehmer[f.persNr].push_back(&f);
    // each new report moved, after the cancellations of its employee's earlier ones (those of an
    // earlier call are made anew)
    std::vector<Meldung> neue = std::move(d.paket.meldungen);
    std::vector<Meldung> meldungen;
    meldungen.reserve(neue.size() + frueher.size());
    int n = 0;
    for (Meldung& m : neue) {
        if (m.storno()) continue;
        if (const auto it = jeDienstnehmer.constFind(m.persNr); it != jeDienstnehmer.cend())
            for (const Protokolleintrag* f : *it) {
                Meldung s;
                s.persNr = m.persNr;
                s.referenz = d.paket.referenz % u"-S" % QString::number(++n);
                s.vsnr = f->vsnr;
                s.storniert = f->referenz;
                s.stornoCent = f->cent;
                meldungen.push_back(std::move(s));
            }
        meldungen.push_back(std::move(m));
    }
    d.paket.meldungen = std::move(meldungen);
}

}  // namespace Mbgm

QString BeitragsgrundlagenmeldungFrage() {
    return QStringLiteral(
        "Kalmora hat ELDA-Daten erstellt (*.MB = monatliche Beitragsgrundlagenmeldung). Wollen Sie den Ordner jetzt "
        "öffnen um die Daten mit \"ELDA Software\" zu übermitteln?  Prüfen Sie dann bitte die Meldebestätigung "
        "von ELDA!");
}

bool BerichtBeitragsgrundlagenmeldung(const QString& kennung, const QString& endung, std::int32_t monat,
                                      std::int32_t jahr, std::int32_t persNr, const Berichtsoptionen& o,
                                      const std::function<bool()>& zeigen) {
    using namespace Mbgm;
    const QString jetzt = uhr().jetzt().toString(QStringLiteral("yyyyMMddHHmmss"));
    Monatsdaten d = MonatLesen(kennung, endung, monat, jahr, persNr, jetzt);
    OhneCodeAuslassen(d);
    BerichtSchreiben(d);
    const QString zeitraum = Listen::meldezeitraumText(monat, monat, jahr);
    bool angezeigt = false;
    std::vector<Protokolleintrag> gemeldet;

    EldaLauf l;
    l.befunde = d.dienstgeber;
    l.befunde.insert(l.befunde.end(), d.ausgelassen.begin(), d.ausgelassen.end());
    l.dienstgeberMelden = [](const std::vector<EldaBefund>& dienstgeber) {
        QStringList felder;
        for (const EldaBefund& a : dienstgeber) felder << a.feld;
        felder.removeDuplicates();
        dialoge().Nachricht(QStringLiteral("In den Dienstgeberdaten fehlt oder ist falsch: %1. Es wurde keine "
                                           "mBGM-Datei erstellt.")
                                .arg(felder.join(QStringLiteral(", "))));
    };
    // the reports filed before: a log that cannot be read stops the run before any question
    l.vorpruefen = [&] {
        gemeldet = ProtokollLesen(kennung);
        return true;
    };
    l.hinweis = [](qsizetype n) {
        return QStringLiteral("HINWEIS: %1 Dienstnehmer %2 nicht gemeldet werden (fehlende oder unzulässige Daten). "
                              "DETAILS ANZEIGEN ?")
            .arg(n)
            .arg(n == 1 ? QStringLiteral("kann") : QStringLiteral("können"));
    };
    l.zeigen = [&] { angezeigt = zeigen && zeigen(); };
    // the month's reports hold only the employees without findings
    l.weglassen = [&](const QSet<std::int32_t>&) { return qsizetype(d.paket.meldungen.size()); };
    l.nichtsUebrig = QStringLiteral("Für %1 kann kein Dienstnehmer gemeldet werden. Es wurde keine mBGM-Datei "
                                    "erstellt.")
                         .arg(zeitraum);
    l.ohne = [](qsizetype n) {
        return QStringLiteral("Soll die mBGM-Datei ohne %1 erstellt werden?")
            .arg(n == 1 ? QStringLiteral("diesen Dienstnehmer") : QStringLiteral("diese %1 Dienstnehmer").arg(n));
    };
    l.vorSchreiben = [&] {
        if (d.paket.meldungen.empty()) {
            dialoge().Nachricht(QStringLiteral("Für %1 gibt es keine Abrechnung%2. Es wurde keine mBGM-Datei erstellt.")
                                    .arg(zeitraum, persNr ? QStringLiteral(" von Personal Nr. %1").arg(persNr) : QString()));
            return false;
        }
        // a month filed before: its reports are cancelled when that file went to ELDA
        QSet<std::int32_t> jetztGemeldet;
        for (const Meldung& m : d.paket.meldungen) jetztGemeldet.insert(m.persNr);
        std::vector<Protokolleintrag> frueher;
        for (const Protokolleintrag& e : gemeldet)
            if (e.jahr == jahr && e.monat == monat && jetztGemeldet.contains(e.persNr)) frueher.push_back(e);
        // a file sent and moved away, or removed: the user knows whether it went to ELDA
        QStringList fehlen;
        QSet<QString> gesehen;  // each file asked once: a filing's lines share one
        for (const Protokolleintrag& e : frueher) {
            if (e.datei.isEmpty() || gesehen.contains(e.datei)) continue;
            gesehen.insert(e.datei);
            if (!QFileInfo::exists(e.datei)) fehlen << QDir::toNativeSeparators(e.datei);
        }
        if (!frueher.empty()
            && dialoge().Frage(QStringLiteral("Für %1 wurde schon eine mBGM-Datei mit %2 dieser Dienstnehmer erstellt.%3 "
                                              "Wurde sie an ELDA übermittelt? Bei Ja werden die damaligen Meldungen in "
                                              "der neuen Datei storniert und neu gemeldet, bei Nein ersetzt die neue "
                                              "Datei die nicht übermittelte.")
                                   .arg(zeitraum)
                                   .arg(frueher.size())
                                   .arg(fehlen.isEmpty() ? QString()
                                                         : QStringLiteral(" Diese Datei ist nicht vorhanden: %1 (sie "
                                                                          "wurde inzwischen verschoben oder gelöscht).")
                                                               .arg(fehlen.join(QStringLiteral(", "))))))
            StornosEinfuegen(d, frueher);
        return true;
    };
    l.dateiname = Dateiname(kennung, monat, jahr, persNr);
    l.schreiben = [&](const QString& ziel) {
        const EldaVorlauf vorlauf = EldaVorlaufDes(d.absender, o.ELDATestDatenCheckBox, QStringLiteral("MB"),
                                                   QString::fromLatin1(Parameter().Beitragsmeldung->Version));
        const EldaKopf& kopf = d.absender.kopf;
        try {
            // record by record into the temporary file, in one pass, never held whole
            DateiSchreibenUndProtokollieren(kennung, d, ziel, [&](int fd) {
                EldaDatei datei = EldaDatei::MitEigenenLaengen();
                EldaDateiFuellen(fd, datei, [&] { DateiFuellen(d.paket, kopf, vorlauf, datei); });
            });
        } catch (const EldaBetragZuGross& f) {
            dialoge().Nachricht(f.text() + QStringLiteral(" Es wurde keine mBGM-Datei erstellt."));
            return false;
        }
        return true;
    };
    l.ordnerFrage = BeitragsgrundlagenmeldungFrage();
    EldaEinreichen(l);
    return angezeigt;
}
