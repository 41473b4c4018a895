#include "reports/LohnzettelELDA.h"

#include "editions/Ausgabeparameter.h"
#include "platform/Dialoge.h"
#include "reports/Listenhilfen.h"
#include "reports/LohnzettelPeriode.h"
#include "reports/Personaldurchgang.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Gleitzahl6.h"
#include "store/NeueDatei.h"
#include "store/Personaldatensatz.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"
#include "store/Zahlen.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <vector>

using namespace Lohnzettel;

namespace {

using A = Abrechnungsdatensatz;
using P = Personaldatensatz;
using E = EldaArt;

constexpr int LaengeSV = 450;
constexpr int LaengeFinanz = 1100;

// ---- record tables -------------------------------------------------------------------------

// an amount of the tax-office file: sign character and ten digits in cents
EldaFeld lf(const char* name, int pos) { return {name, pos, 11, E::BetragMitZeichen, "", 2}; }
EldaFeld lfNull(const char* name, int pos) { return {name, pos, 11, E::BetragMitZeichen, "0", 2}; }

// ---- reading -------------------------------------------------------------------------------

// r(x): the month's value in whole cents. Sums of cents are kept as whole numbers, so they are
// exact and an amount halfway between two units is recognised as such.
std::int64_t r(const char* satz, int off) {
    return EldaCent(Gleitzahl6Lesen(reinterpret_cast<const std::uint8_t*>(satz + off)));
}
long double ct(std::int64_t cent) { return cent / 100.0L; }

// the plain sums: Σx += r(x)
constexpr std::pair<Summe, int> EinfacheSummen[] = {
    {Brutto, A::OffBrutto},
    {SVBeitragsgrundlage, A::OffSVBeitragsgrundlage},
    {SVGrundlageSZ, A::OffSVBeitragsGrundlageSonderzahlung},
    {SZUeberMax, A::OffueberMaxSVBeitrGrdlSZUeberJSechstel_SV},
    {Freibetr, A::OffFreibetr},
    {MV, A::OffBMVGbetrag},
    {Sonderzahlung, A::OffSonderzahlung},
    {SV_AbzGes, A::OffSV_AbzGes},
    {Spesenersatz, A::OffSpesenersatz},
    {SachbezuegeAbre, A::OffSachbezuegeAbre},
    {SZSVfrei, A::OffSZSVfrei},
    {Sueberschreitung, A::OffSueberschreitung},
    {SonstSZ, A::OffSonstSZ},
    {SonstSZSV, A::OffSonstSZSV},
    {LstGesamt, A::OffLstGesamt},
    {SV_DN_Gesamt, A::OffSV_DN_Gesamt},
    {SV_DN_SZ_Gesamt, A::OffSV_DN_SZ_Gesamt},
    {FreibetrLtMitteilg, A::OffFreibetrLtMitteilg},
    {NormArbeitszeit, A::OffNormArbeitszeit},
    {fiktiveBMG, A::OfffiktiveBMG},
    {LandarbFrei, A::OffLandarbFrei},
    {SonstSteuerfr, A::OffSonstSteuerfr},
    {AuslandsTaet, A::OffAuslandsTaet},
    {freiwillBeitr, A::OfffreiwillBeitr},
    {Teilentgelt, A::OffTeilentgelt},
    {TageTeilentgelt, A::OffTageTeilentgelt},
    {BMVGUebertragungsBetrag, A::OffBMVGUebertragungsBetrag},
    {AuslPensDG, A::OffAuslPensDG},
    // what the month's commuter euro and Familienbonus Plus took off (0 in editions without them)
    {Pendlereuro, A::OffPendlereuro},
    {Familienbonus, A::OffFamilienbonus},
    // what the check of the sixth moved to the tariff (0 in editions without it)
    {KontrollUeberhang, A::OffKontrollUeberhang},
    {KontrollTarifgrundlage, A::OffKontrollTarifgrundlage},
};

void summieren(Zeitraum& z, const char* satz, int monat) {
    z.zaehlt = true;
    z.ersterMonat = std::min(z.ersterMonat, monat);
    z.letzterMonat = std::max(z.letzterMonat, monat);
    for (const auto& [summe, off] : EinfacheSummen) z.c[summe] += r(satz, off);
    if (Satzsicht(satz).gleitzahl(A::OffSonstSZLST) > 0) z.c[SonstSZLST] += r(satz, A::OffSonstSZLST);
    const long double mv = Satzsicht(satz).gleitzahl(A::OffBMVGbetrag);
    if (mv != 0) {
        z.mvUngerundet = Gleitzahl6Runden(z.mvUngerundet + mv);
        z.mvErster = std::min(z.mvErster, monat);
        z.mvLetzter = std::max(z.mvLetzter, monat);
    }
}

}  // namespace

// One read of each file. The sums of an employee run over its records in file order.
Daten Lohnzettel::lesen(const Satzdurchgang& per, const QString& abrDatei, std::int32_t vonMonat,
                        std::int32_t bisMonat, std::int32_t jahr, std::int32_t persNr, bool ausland) {
    Daten d;
    // the taken employee records by personnel number; a personnel number given twice shares
    // one period
    std::vector<std::pair<std::int32_t, std::int32_t>> genommene;  // personnel number, record
    genommene.reserve(std::size_t(per.anzahl()));
    // only employees not deregistered
    Listen::personalDurchlaufen(per, persNr, [&](const Satzsicht& satz, std::int32_t nr, std::int64_t i) {
        if (!satz.boolean(P::OffDNabgemeldet)) genommene.emplace_back(nr, std::int32_t(i));
    });
    std::sort(genommene.begin(), genommene.end());
    std::vector<std::int32_t> nummern;  // of the periods, ascending
    nummern.reserve(genommene.size());
    d.platz.assign(std::size_t(per.anzahl()), -1);
    for (const auto& [nr, i] : genommene) {
        if (nummern.empty() || nummern.back() != nr) nummern.push_back(nr);
        d.platz[std::size_t(i)] = std::int32_t(nummern.size() - 1);
    }
    d.zeitraeume.resize(nummern.size());

    Satzdurchgang abr(abrDatei, A::Groesse);
    abr.durchlaufen([&](const char* satz, std::int64_t) {
        const Satzsicht sicht(satz);
        const std::int32_t monat = sicht.int32(A::OffMonat);
        if (sicht.int32(A::OffJahr) != jahr || monat < vonMonat || monat > bisMonat) return;
        const std::int32_t nr = sicht.int32(A::OffPersNr);
        const auto it = std::lower_bound(nummern.cbegin(), nummern.cend(), nr);
        if (it == nummern.cend() || *it != nr) return;
        Zeitraum& z = d.zeitraeume[std::size_t(it - nummern.cbegin())];
        z.abgerechnet = true;
        const bool auslandMonat = sicht.gleitzahl(A::OffAuslandsTaet) != 0;
        if (auslandMonat == ausland) summieren(z, satz, monat);
    });

    for (const auto& [nr, i] : genommene) {
        const Zeitraum& z = d.zeitraeume[std::size_t(d.platz[std::size_t(i)])];
        if (z.abgerechnet) ++d.abgerechnete;
        d.zaehlt = d.zaehlt || z.zaehlt;
    }
    return d;
}

namespace {

// ---- records -------------------------------------------------------------------------------

QString ja(bool b) { return b ? QStringLiteral("J") : QStringLiteral(" "); }
QString jaNein(bool b) { return b ? QStringLiteral("J") : QStringLiteral("N"); }

QString beschaeftigungsart(const Personalsicht& p) {
    if (p.boolean(P::OfffreierDN)) return QStringLiteral("9");
    const bool arbeiter = p.boolean(P::OffArbeiterNeu);
    if (p.boolean(P::OffGeringf)) return arbeiter ? QStringLiteral("7") : QStringLiteral("8");
    return arbeiter ? QStringLiteral("1") : QStringLiteral("5");
}

void finanzNummern(EldaSatz& s, const Lauf& l, const char* fa, const char* st, const char* dvr) {
    s.setzen(fa, l.faNr);
    s.setzen(st, l.stNr);
    s.setzen(dvr, l.kopfFinanz.dvr);
}

// The records of a run are filled in place, one of each kind: what every statement of the run
// shares is set once, and per employee only its own fields, which are looked up once. Each of
// those is written over its full width, so nothing of the previous employee stays.
class SVSatz {
public:
    explicit SVSatz(const Lauf& l) {
        EldaKopfSetzen(s, l.art == Lohnzettelart::Storno ? QStringLiteral("42") : QStringLiteral("40"), 0, l.kopfSV);
        s.setzen("Beitragskonto", l.absender.beitragskonto);
        s.setzen("DienstgeberName", l.absender.name);
        s.setzen("VonMonat", l.vonMonat);
        s.setzen("BisMonat", l.bisMonat);
        s.setzen("Jahr", l.jahr);
        s.setzen("Telefon", l.absender.telefon);
        s.setzen("Programm", l.programm);
    }

    void fuellen(int nummer, const Personalsicht& p, const Zeitraum& z) {
        const auto& v = z.c;
        s.setzen(fNummer, nummer);
        s.setzen(fReferenzNr, p.ReferenzNr);
        s.setzen(fSVNr, p.SVNr);
        s.betragCent(fGrundlage, svGrundlage(v) + v[fiktiveBMG] - v[Teilentgelt]);
        s.betragCent(fSZGrundlage, szGrundlage(v));
        s.betragCent(fTageTeilentgelt, v[TageTeilentgelt]);
        s.betragCent(fTeilentgelt, v[Teilentgelt]);
        s.setzen(fBeschaeftigungsart, beschaeftigungsart(p));
        s.setzen(fFamName, p.FamName);
        s.setzen(fVorname, p.Vorname);
        s.setzen(fSZAnspruch, jaNein(p.boolean(P::OffSZanspruch)));
        s.setzen(fMVErster, z.mvLetzter == 0 ? 0 : z.mvErster);
        s.setzen(fMVLetzter, z.mvLetzter);
        s.betrag(fMVGrundlage, z.mvUngerundet * 100 * 0.6535947712418301L);
        s.betragCent(fMVBeitrag, v[MV]);
    }
    const EldaSatz& satz() const { return s; }

private:
    EldaSatz s{LohnzettelSVSatzart()};
    const EldaSatzart& a = s.art();
    const EldaFeld &fNummer = a.feld("Satznummer"), &fReferenzNr = a.feld("ReferenzNr"), &fSVNr = a.feld("SVNr"),
                   &fGrundlage = a.feld("Beitragsgrundlage"), &fSZGrundlage = a.feld("SZGrundlage"),
                   &fTageTeilentgelt = a.feld("TageTeilentgelt"), &fTeilentgelt = a.feld("Teilentgelt"),
                   &fBeschaeftigungsart = a.feld("Beschaeftigungsart"), &fFamName = a.feld("FamName"),
                   &fVorname = a.feld("Vorname"), &fSZAnspruch = a.feld("SZAnspruch"),
                   &fMVErster = a.feld("MVErsterMonat"), &fMVLetzter = a.feld("MVLetzterMonat"),
                   &fMVGrundlage = a.feld("MVGrundlage"), &fMVBeitrag = a.feld("MVBeitrag");
};

// the amounts of "L1" that are one period sum each
constexpr std::pair<const char*, Summe> L1Einzelsummen[] = {
    {"SVAbzuege", SV_AbzGes},       {"SVDNSonderzahlung", SV_DN_SZ_Gesamt},
    {"SonstSZSV", SonstSZSV},       {"SVDN", SV_DN_Gesamt},
    {"LandarbFrei", LandarbFrei},   {"AuslandsTaet", AuslandsTaet},
    {"NormArbeitszeit", NormArbeitszeit}, {"freiwillBeitr", freiwillBeitr},
    {"SonstSZ", SonstSZ},           {"SonstSteuerfr", SonstSteuerfr},
    {"LstGesamt", LstGesamt},       {"SonstSZLST", SonstSZLST},
    {"Sueberschreitung", Sueberschreitung}, {"FreibetrLtMitteilg", FreibetrLtMitteilg},
    {"Spesenersatz", Spesenersatz}, {"BMVGUebertragung", BMVGUebertragungsBetrag},
    {"AuslPensDG", AuslPensDG},
};

class L1Satz {
public:
    explicit L1Satz(const Lauf& l) : l_(l), inCent_(Parameter().L1BetraegeInCent) {
        EldaKopfSetzen(s, QStringLiteral("L1"), 0, l.kopfFinanz);
        finanzNummern(s, l, "FANr", "StNr", "DVRNr");
        s.setzen("Datum", l.datumJJJJMMTT);
        s.setzen("Zeit", l.zeit);
        s.setzen("Fehlerindikator", jaNein(l.art == Lohnzettelart::Fehlerindikator));
        s.setzen("Jahr", l.jahr);
        finanzNummern(s, l, "FANr2", "StNr2", "DVRNr2");
        s.setzen("Korrektur", l.art == Lohnzettelart::Storno ? QStringLiteral("K") : QStringLiteral(" "));
        s.setzen("Programm", l.programm);
        for (std::size_t i = 0; i < std::size(L1Einzelsummen); ++i)
            einzeln_[i] = {&a.feld(L1Einzelsummen[i].first), L1Einzelsummen[i].second};
    }

    void fuellen(int nummer, const Personalsicht& p, const Zeitraum& z) {
        const Lauf& l = l_;
        s.setzen(fNummer, nummer);
        s.setzen(fReferenzNr, p.ReferenzNr);
        const std::int32_t artLZ = p.int32(P::OffArtDesLohnzettels);
        s.setzen(fArtDesLohnzettels, artLZ == 0 ? 1 : artLZ);
        s.setzen(fVonTag, PeriodenStarttag(l.vonTag, z.ersterMonat, l.jahr));
        s.setzen(fErsterMonat, z.ersterMonat);
        s.setzen(fEndTag, PeriodenEndtag(l.bisTag, l.bisMonat, z.letzterMonat, l.jahr));
        s.setzen(fLetzterMonat, z.letzterMonat);
        s.setzen(fSozialeStellung, NurZiffernOderLeer(QString::number(p.int32(P::OffSozialeStellung))).left(1));
        s.setzen(fSVNr, p.SVNr);
        s.setzen(fName, p.FamName + u' ' + p.Vorname);
        s.setzen(fStrasse, p.kurztext(P::OffStrasse));
        s.setzen(fStaat, p.kurztext(P::OffStaat));
        s.setzen(fPLZ, p.int32(P::OffPLZ));
        s.setzen(fOrt, p.kurztext(P::OffOrt));
        const bool weiblich = p.boolean(P::Offweiblich);
        const bool teilzeit = p.boolean(P::OffTeilzeit);
        s.setzen(fWeiblich, ja(weiblich));
        s.setzen(fMaennlich, ja(!weiblich));
        s.setzen(fVollzeit, ja(!teilzeit));
        s.setzen(fTeilzeit, ja(teilzeit));
        s.setzen(fAlleinverdiener, ja(p.boolean(P::OffAlleinverdiener)));
        s.setzen(fPartnerSVNr, p.kurztext(P::OffAustrittsDatum));
        s.setzen(fAlleinerzieher, ja(p.boolean(P::OffgrPendlPausch)));

        const auto& v = z.c;
        const long double prei = p.gleitzahl(P::OffPREI);
        s.betrag(fBruttobezuege, l.art == Lohnzettelart::Storno
                                     ? 0.0L
                                     : runden(ct(v[Brutto] + v[Sonderzahlung] + v[SZSVfrei] + v[SonstSZ]
                                                 + v[SachbezuegeAbre])));
        s.betrag(fFreibetraege, runden(ct(freibetraege(v))));
        s.betrag(fSonstigeBezuege, runden(ct(v[Sonderzahlung] + v[SZSVfrei] - v[Sueberschreitung])));
        for (const auto& [feld, summe] : einzeln_) s.betragCent(*feld, v[summe]);
        s.betrag(fSteuerfreiGesamt, ct(v[SonstSZ] + v[NormArbeitszeit] + v[AuslandsTaet] + v[freiwillBeitr]
                                       + v[SonstSteuerfr]) + prei);
        s.betrag(fBemessungsgrundlage, ct(v[Brutto] + v[SachbezuegeAbre] - freibetraege(v) - v[SV_AbzGes]
                                          + v[SV_DN_SZ_Gesamt] + v[SonstSZSV] + v[Sueberschreitung]
                                          - v[NormArbeitszeit] - v[AuslandsTaet] - v[freiwillBeitr]
                                          - v[SonstSteuerfr] - v[LandarbFrei]) - prei);
        s.betragCent(fLstLaufend, v[LstGesamt] - v[SonstSZLST]);
        s.betrag(fAufrollung, p.gleitzahl(P::OffAufrollung));
        s.setzen(fAnzahlKinder, p.int32(P::OffAnzahlKinder));
        s.setzen(fEPAB, jaNein(p.boolean(P::OffEPAB)));
        s.betrag(fENTW, p.gleitzahl(P::OffENTW));
        s.betrag(fPREI, prei);
        s.setzen(fWERK, p.int32(P::OffWERK));
        s.betrag(fBPEND, p.gleitzahl(P::OffBPEND));
        s.setzen(fUEBMO, p.int32(P::OffUEBMO));
        s.betrag(fBSROL, p.gleitzahl(P::OffBSROL));
    }
    const EldaSatz& satz() const { return s; }

private:
    long double runden(long double wert) const { return Gleitzahl6Runden(EldaRunden(wert, inCent_ ? 2 : 0)); }

    const Lauf& l_;
    const bool inCent_;
    EldaSatz s{LohnzettelFinanzL1Satzart()};
    const EldaSatzart& a = s.art();
    std::array<std::pair<const EldaFeld*, Summe>, std::size(L1Einzelsummen)> einzeln_;
    const EldaFeld &fNummer = a.feld("Satznummer"), &fReferenzNr = a.feld("ReferenzNr"),
                   &fArtDesLohnzettels = a.feld("ArtDesLohnzettels"), &fVonTag = a.feld("VonTag"),
                   &fErsterMonat = a.feld("ErsterMonat"), &fEndTag = a.feld("EndTag"),
                   &fLetzterMonat = a.feld("LetzterMonat"), &fSozialeStellung = a.feld("SozialeStellung"),
                   &fSVNr = a.feld("SVNr"), &fName = a.feld("Name"), &fStrasse = a.feld("Strasse"),
                   &fStaat = a.feld("Staat"), &fPLZ = a.feld("PLZ"), &fOrt = a.feld("Ort"),
                   &fWeiblich = a.feld("Weiblich"), &fMaennlich = a.feld("Maennlich"),
                   &fVollzeit = a.feld("Vollzeit"), &fTeilzeit = a.feld("Teilzeit"),
                   &fAlleinverdiener = a.feld("Alleinverdiener"), &fPartnerSVNr = a.feld("PartnerSVNr"),
                   &fAlleinerzieher = a.feld("Alleinerzieher"), &fBruttobezuege = a.feld("Bruttobezuege"),
                   &fFreibetraege = a.feld("Freibetraege"), &fSonstigeBezuege = a.feld("SonstigeBezuege"),
                   &fSteuerfreiGesamt = a.feld("SteuerfreiGesamt"),
                   &fBemessungsgrundlage = a.feld("Bemessungsgrundlage"), &fLstLaufend = a.feld("LstLaufend"),
                   &fAufrollung = a.feld("Aufrollung"), &fAnzahlKinder = a.feld("AnzahlKinder"),
                   &fEPAB = a.feld("EPAB"), &fENTW = a.feld("ENTW"), &fPREI = a.feld("PREI"),
                   &fWERK = a.feld("WERK"), &fBPEND = a.feld("BPEND"), &fUEBMO = a.feld("UEBMO"),
                   &fBSROL = a.feld("BSROL");
};

EldaSatz satzI1(const Lauf& l, std::int32_t anzahl) {
    EldaSatz s(LohnzettelFinanzI1Satzart());
    EldaKopfSetzen(s, QStringLiteral("I1"), 2, l.kopfFinanz);
    finanzNummern(s, l, "FANr", "StNr", "DVRNr");
    finanzNummern(s, l, "FANr2", "StNr2", "DVRNr2");
    s.setzen("Datum", l.datumJJJJMMTT);
    s.setzen("Zeit", l.zeit);
    s.setzen("Name", l.absender.name);
    s.setzen("Anrede", l.absender.titel);
    s.setzen("Strasse", l.absender.strasse);
    s.setzen("Land", l.absender.staat);
    s.setzen("PLZ", l.absender.plz);
    s.setzen("Ort", l.absender.ort);
    s.setzen("Jahr", l.jahr);
    s.setzen("Anzahl", anzahl);
    s.setzen("Anzahl2", anzahl);
    return s;
}

QString zweistellig(const QString& t) { return TextAufLaenge(t, 2, false, u'0'); }

// the tax number is filed only in the tax office's file
bool ohneSteuernummer(const EldaAbsender& a) { return NurZiffernOderLeer(a.steuernummer).isEmpty(); }
bool ohneDVR(const EldaAbsender& a) { return NurZiffernOderLeer(a.kopf.dvr).isEmpty(); }

}  // namespace

const EldaSatzart& LohnzettelSVSatzart() {
    static const EldaSatzart art(QStringLiteral("Lohnzettel SV (40/42)"), LaengeSV, EldaFelderMitKopf({
        {"Beitragskonto", 21, 10, E::Text, "", 0},
        {"DienstgeberName", 31, 70, E::Text, "", 0},
        {"ReferenzNr", 101, 12, E::Text, "", 0},
        {"SVNr", 113, 10, E::Zahl, "", 0},
        {"VonMonat", 123, 2, E::Zahl, "", 0},
        {"BisMonat", 125, 2, E::Zahl, "", 0},
        {"Jahr", 127, 4, E::Zahl, "", 0},
        {"Beitragsgrundlage", 131, 7, E::ZiffernMitVorzeichen, "", 2},
        {"SZGrundlage", 138, 7, E::ZiffernMitVorzeichen, "", 2},
        {"TageTeilentgelt", 145, 3, E::ZiffernMitVorzeichen, "", 0},
        {"Teilentgelt", 148, 7, E::ZiffernMitVorzeichen, "", 2},
        {"", 155, 4, E::Leer, "", 0},
        {"Beschaeftigungsart", 159, 1, E::Text, "", 0},
        {"FamName", 160, 70, E::Text, "", 0},
        {"Vorname", 230, 70, E::Text, "", 0},
        {"", 300, 1, E::Leer, "", 0},
        {"SZAnspruch", 301, 1, E::Text, "", 0},
        {"Telefon", 302, 50, E::Text, "", 0},
        {"", 352, 15, E::Leer, "", 0},
        {"MVErsterMonat", 367, 2, E::Zahl, "", 0},
        {"MVLetzterMonat", 369, 2, E::Zahl, "", 0},
        {"MVGrundlage", 371, 10, E::ZiffernMitVorzeichen, "", 2},
        {"MVBeitrag", 381, 10, E::ZiffernMitVorzeichen, "", 2},
        {"", 391, 9, E::Leer, "", 0},
        {"Nullen", 400, 8, E::Fest, "00000000", 0},
        {"Programm", 408, 30, E::Text, "", 0},
        {"", 438, 13, E::Leer, "", 0},
    }));
    return art;
}

const EldaSatzart& LohnzettelFinanzI1Satzart() {
    static const EldaSatzart art(QStringLiteral("Lohnzettel Finanz I1"), LaengeFinanz, EldaFelderMitKopf({
        {"I", 21, 1, E::Fest, "I", 0},
        {"", 22, 13, E::Leer, "", 0},
        {"FANr", 35, 2, E::Zahl, "", 0},
        {"StNr", 37, 7, E::Zahl, "", 0},
        {"DVRNr", 44, 7, E::Zahl, "", 0},
        {"FANr2", 51, 2, E::Zahl, "", 0},
        {"StNr2", 53, 7, E::Zahl, "", 0},
        {"DVRNr2", 60, 7, E::Zahl, "", 0},
        {"LZ", 67, 2, E::Fest, "LZ", 0},
        {"Datum", 69, 8, E::Zahl, "", 0},
        {"Zeit", 77, 6, E::Zahl, "", 0},
        {"Format", 83, 2, E::Fest, "07", 0},
        {"Name", 85, 37, E::Text, "", 0},
        {"Anrede", 122, 20, E::Text, "", 0},
        {"Strasse", 142, 37, E::Text, "", 0},
        {"Land", 179, 3, E::Text, "", 0},
        {"PLZ", 182, 10, E::Text, "", 0},
        {"Ort", 192, 30, E::Text, "", 0},
        {"", 222, 11, E::Leer, "", 0},
        {"Jahr", 233, 4, E::Zahl, "", 0},
        {"Anzahl", 237, 7, E::Zahl, "", 0},
        {"Anzahl2", 244, 7, E::Zahl, "", 0},
        {"", 251, 850, E::Leer, "", 0},
    }));
    return art;
}

const EldaSatzart& LohnzettelFinanzL1Satzart() {
    static const EldaSatzart art(QStringLiteral("Lohnzettel Finanz L1"), LaengeFinanz, EldaFelderMitKopf({
        {"L", 21, 1, E::Fest, "L", 0},
        {"", 22, 13, E::Leer, "", 0},
        {"FANr", 35, 2, E::Zahl, "", 0},
        {"StNr", 37, 7, E::Zahl, "", 0},
        {"DVRNr", 44, 7, E::Zahl, "", 0},
        {"", 51, 1, E::Leer, "", 0},
        {"Datum", 52, 8, E::Zahl, "", 0},
        {"Zeit", 60, 6, E::Zahl, "", 0},
        {"ReferenzNr", 66, 30, E::Text, "", 0},
        {"ArtDesLohnzettels", 96, 2, E::Zahl, "", 0},
        {"", 98, 21, E::Leer, "", 0},
        {"Fehlerindikator", 119, 1, E::Text, "", 0},
        {"VonTag", 120, 2, E::Zahl, "", 0},
        {"ErsterMonat", 122, 2, E::Zahl, "", 0},
        {"EndTag", 124, 2, E::Zahl, "", 0},
        {"LetzterMonat", 126, 2, E::Zahl, "", 0},
        {"Jahr", 128, 4, E::Zahl, "", 0},
        {"SozialeStellung", 132, 1, E::Text, "", 0},
        {"SVNr", 133, 10, E::ZahlLinks, "", 0},
        {"Name", 143, 37, E::Text, "", 0},
        {"", 180, 20, E::Leer, "", 0},
        {"Strasse", 200, 37, E::Text, "", 0},
        {"Staat", 237, 3, E::Text, "", 0},
        {"PLZ", 240, 10, E::Text, "", 0},
        {"Ort", 250, 30, E::Text, "", 0},
        {"Weiblich", 280, 1, E::Text, "", 0},
        {"Maennlich", 281, 1, E::Text, "", 0},
        {"Vollzeit", 282, 1, E::Text, "", 0},
        {"Teilzeit", 283, 1, E::Text, "", 0},
        {"Alleinverdiener", 284, 1, E::Text, "", 0},
        {"PartnerSVNr", 285, 10, E::Zahl, "", 0},
        {"Alleinerzieher", 295, 1, E::Text, "", 0},
        lf("Bruttobezuege", 296),
        lf("Freibetraege", 307),
        lf("SonstigeBezuege", 318),
        lf("SVAbzuege", 329),
        lf("SVDNSonderzahlung", 340),
        lf("SonstSZSV", 351),
        lf("SVDN", 362),
        lf("LandarbFrei", 373),
        lf("AuslandsTaet", 384),
        lf("NormArbeitszeit", 395),
        lf("freiwillBeitr", 406),
        lf("SonstSZ", 417),
        lf("SonstSteuerfr", 428),
        lf("SteuerfreiGesamt", 439),
        lf("Bemessungsgrundlage", 450),
        lf("LstGesamt", 461),
        lf("SonstSZLST", 472),
        lf("LstLaufend", 483),
        lf("Sueberschreitung", 494),
        lfNull("Null505", 505),
        {"", 516, 11, E::Leer, "", 0},
        lf("FreibetrLtMitteilg", 527),
        lf("Aufrollung", 538),
        lfNull("Null549", 549),
        lfNull("Null560", 560),
        {"Nullen571", 571, 4, E::Fest, "0000", 0},
        lfNull("Null575", 575),
        lf("Spesenersatz", 586),
        lfNull("Null597", 597),
        lfNull("Null608", 608),
        lfNull("Null619", 619),
        {"", 630, 1, E::Leer, "", 0},
        {"Nullen631", 631, 8, E::Fest, "00000000", 0},
        {"FANr2", 639, 2, E::Zahl, "", 0},
        {"StNr2", 641, 7, E::Zahl, "", 0},
        {"DVRNr2", 648, 7, E::Zahl, "", 0},
        {"", 655, 1, E::Leer, "", 0},
        {"Korrektur", 656, 1, E::Text, "", 0},
        lf("BMVGUebertragung", 657),
        {"", 668, 38, E::Leer, "", 0},
        {"AnzahlKinder", 706, 2, E::Zahl, "", 0},
        {"", 708, 12, E::Leer, "", 0},
        lf("AuslPensDG", 720),
        {"EPAB", 731, 1, E::Text, "", 0},
        lf("ENTW", 732),
        lf("PREI", 743),
        {"WERK", 754, 2, E::Zahl, "", 0},
        lf("BPEND", 756),
        {"UEBMO", 767, 2, E::Zahl, "", 0},
        lf("BSROL", 769),
        {"", 780, 221, E::Leer, "", 0},
        {"Programm", 1001, 30, E::Text, "", 0},
        {"", 1031, 70, E::Leer, "", 0},
    }));
    return art;
}

QString LohnzettelELDAFrage() {
    if (!Parameter().SVNachweise)
        return QStringLiteral(
            "Kalmora hat ELDA-Daten erstellt (*.LF = Lohnzettel Finanz). Wollen Sie den Ordner jetzt öffnen um die "
            "Daten mit \"ELDA Software\" zu übermitteln?  Prüfen Sie dann bitte die Meldebestätigung von ELDA!");
    return QStringLiteral(
        "Kalmora hat ELDA-Daten erstellt (*.BG = Lohnzettel SV, *.LF = Lohnzettel Finanz). Wollen Sie den Ordner "
        "jetzt öffnen um die Daten mit \"ELDA Software\" zu übermitteln?  Prüfen Sie dann bitte die "
        "Meldebestätigung von ELDA!");
}

QString LohnzettelKeineAbrechnungMeldung(std::int32_t vonMonat, std::int32_t bisMonat, std::int32_t jahr,
                                        std::int32_t persNr, bool auslandstaetigkeit) {
    QString was = QStringLiteral("keine Abrechnung");
    if (auslandstaetigkeit) was += QStringLiteral(" mit Auslandstätigkeit");
    if (persNr != 0) was += QStringLiteral(" von Personal Nr. ") + QString::number(persNr);
    return QStringLiteral("Für den Zeitraum ") + Listen::meldezeitraumText(vonMonat, bisMonat, jahr)
           + QStringLiteral(" gibt es ") + was + QStringLiteral(". Es wurden keine ELDA-Daten erstellt.");
}

QString LohnzettelOhneSteuernummerMeldung(const QString& name) {
    return QStringLiteral("In den Dienstgeberdaten fehlt: Steuernummer. Die Datei ELDA\\") + name
           + QStringLiteral(".BG (Lohnzettel SV) wurde erstellt, die Datei ") + name
           + QStringLiteral(".LF (Lohnzettel Finanz) nicht.");
}

QString LohnzettelDateiname(const QString& kennung, const Berichtsoptionen& o, bool auslandstaetigkeit) {
    // the texts as entered, of which a file name takes the digits only (never a path)
    const auto ziffern = [](const QString& t) { return NurZiffernOderLeer(t); };
    QString zeitraum = ziffern(o.AbfrageJahrEdit) + zweistellig(ziffern(o.AbfrageMonatVonEdit))
                       + zweistellig(ziffern(o.AbfrageMonatBisEdit));
    if (auslandstaetigkeit) zeitraum += QStringLiteral("Ausland");
    QString name = kennung;
    if (!o.nurEinePersNrEdit.isEmpty() && o.nurEinePersNrEdit != QLatin1String("0"))
        name += QStringLiteral("_DN") + ziffern(o.nurEinePersNrEdit);
    name += zeitraum;
    if (o.LohnzettelSatzartComboBox == Lohnzettelart::Storno) name += QStringLiteral("_STO");
    else if (o.LohnzettelSatzartComboBox == Lohnzettelart::Fehlerindikator) name += QStringLiteral("_FI");
    return name;
}

std::int32_t ZaehleDNmitAbrechnung(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                                   std::int32_t bisMonat, std::int32_t jahr, std::int32_t persNr) {
    const QString perDatei = kennung + QStringLiteral(".PER");
    const QString abrDatei = kennung + QLatin1Char('.') + endung;
    if (!Listen::dateienZugreifbar(abrDatei, perDatei)) return 0;
    const Satzdurchgang per(perDatei, P::Groesse);
    return lesen(per, abrDatei, vonMonat, bisMonat, jahr, persNr, false).abgerechnete;
}

void LohnzettelELDA(const QString& kennung, const QString& endung, std::int32_t vonTag, std::int32_t vonMonat,
                    std::int32_t bisTag, std::int32_t bisMonat, std::int32_t jahr, std::int32_t persNr,
                    bool auslandstaetigkeit, const Berichtsoptionen& o) {
    if (vonTag < 1 || vonTag > 31 || bisTag < 1 || bisTag > 31) {
        dialoge().Nachricht(QStringLiteral(
            "Die Felder \"von Tag\" und \"bis Tag\" müssen einen Tag von 1 bis 31 enthalten! Es wurden keine "
            "ELDA-Daten erstellt."));
        return;
    }
    const EldaAbsender absender = EldaAbsenderAus(Dienstgeberangaben);
    // both files carry the DVR number; only the ".LF" carries the tax number
    if (ohneDVR(absender)) {
        QStringList fehlt;
        if (ohneSteuernummer(absender)) fehlt << QStringLiteral("Steuernummer");
        fehlt << QStringLiteral("DVR-Nummer bzw. ELDA-Seriennummer");
        dialoge().Nachricht(QStringLiteral("In den Dienstgeberdaten fehlt: ") + fehlt.join(QStringLiteral(", "))
                            + QStringLiteral(". Es wurden keine ELDA-Daten erstellt."));
        return;
    }
    // the SV statement (".BG") went with the mBGM; such an edition files the tax office's alone
    const bool mitBG = Parameter().SVNachweise.has_value();
    if (!mitBG && ohneSteuernummer(absender)) {
        dialoge().Nachricht(
            QStringLiteral("In den Dienstgeberdaten fehlt: Steuernummer. Es wurden keine ELDA-Daten erstellt."));
        return;
    }
    const bool mitLF = !ohneSteuernummer(absender);
    const QString perDatei = kennung + QStringLiteral(".PER");
    const QString abrDatei = kennung + QLatin1Char('.') + endung;
    if (!Listen::dateienZugreifbar(abrDatei, perDatei)) return;

    // the employee file stays open for the second pass: both passes read the same file
    const Satzdurchgang per(perDatei, P::Groesse);
    Daten d = lesen(per, abrDatei, vonMonat, bisMonat, jahr, persNr, auslandstaetigkeit);
    // a file without a single statement would be filed as if the period had been stated
    if (!d.zaehlt) {
        dialoge().Nachricht(LohnzettelKeineAbrechnungMeldung(vonMonat, bisMonat, jahr, persNr, auslandstaetigkeit));
        return;
    }

    Lauf l;
    l.absender = absender;
    l.kopfSV = absender.kopf;
    l.kopfFinanz = l.kopfSV;
    l.kopfFinanz.traeger = QStringLiteral("94");
    l.art = o.LohnzettelSatzartComboBox;
    l.datumJJJJMMTT = DatumJJJJMMTT();
    l.zeit = ZeitHHMMSS();
    l.programm = QStringLiteral("Kalmora Vers. ") + Parameter().Versionstext;
    l.faNr = absender.faNr;
    l.stNr = NurZiffernOderLeer(absender.steuernummer);
    l.vonTag = vonTag;
    l.vonMonat = vonMonat;
    l.bisTag = bisTag;
    l.bisMonat = bisMonat;
    l.jahr = jahr;

    if (!mitBG) {
        heuteSchreiben(l, kennung, per, d, o, auslandstaetigkeit);
        return;
    }

    EldaVorlauf vorlauf = EldaVorlaufDes(absender, o.ELDATestDatenCheckBox, QStringLiteral("BG"), QStringLiteral("09"));
    EldaDatei bg(LaengeSV), lfDatei(LaengeFinanz);
    bg.anhaengen(EldaVorlaufSatz(LaengeSV, l.kopfSV, vorlauf));
    vorlauf.dateiart = QStringLiteral("LF");
    vorlauf.kennziffer = Parameter().LFKopfJahr;
    lfDatei.anhaengen(EldaVorlaufSatz(LaengeFinanz, l.kopfFinanz, vorlauf));
    lfDatei.anhaengen(satzI1(l, d.abgerechnete));

    // The statements go in file order, each employee's two records together. The first amount
    // that does not fit stops the run: its message, and neither file takes its place.
    SVSatz sv(l);
    L1Satz l1(l);
    bool abgebrochen = false;
    per.durchlaufen([&](const char* satz, std::int64_t i) {
        const std::int32_t platz = d.platz[std::size_t(i)];
        if (abgebrochen || platz < 0 || !d.zeitraeume[std::size_t(platz)].zaehlt) return;
        const Zeitraum& z = d.zeitraeume[std::size_t(platz)];
        const Personalsicht p(satz);
        try {
            if (mitLF) l1.fuellen(lfDatei.anzahl() + 1, p, z);
            if (mitBG) sv.fuellen(bg.anzahl() + 1, p, z);
        } catch (const EldaBetragZuGross& f) {
            dialoge().Nachricht(QStringLiteral("Lohnzettel von Personal Nr. %1 (%2 %3): %4 Es wurden keine "
                                               "ELDA-Daten erstellt.")
                                    .arg(p.PersNr())
                                    .arg(p.FamName, p.Vorname, f.text()));
            abgebrochen = true;
            return;
        }
        if (mitLF) lfDatei.anhaengen(l1.satz());
        if (mitBG) bg.anhaengen(sv.satz());
    });
    if (abgebrochen) return;
    bg.anhaengen(EldaAbschlussSatz(LaengeSV, l.kopfSV, bg.anzahl() + 1, bg.anzahl() + 1));
    lfDatei.anhaengen(EldaAbschlussSatz(LaengeFinanz, l.kopfFinanz, lfDatei.anzahl() + 1, lfDatei.anzahl() + 1));

    // the folder and both targets are checked once the files are whole; a run refused here
    // leaves no trace
    const QString name = LohnzettelDateiname(kennung, o, auslandstaetigkeit);
    const QString ordner = EldaOrdnerBereitstellen();
    if (ordner.isEmpty()) return;
    const QString zielBG = mitBG ? EldaZielPruefen(ordner, name + QStringLiteral(".BG")) : QString();
    if (mitBG && zielBG.isEmpty()) return;
    const QString zielLF = mitLF ? EldaZielPruefen(ordner, name + QStringLiteral(".LF")) : QString();
    if (mitLF && zielLF.isEmpty()) return;
    if (mitBG) {
        // the pair takes its place so that a ".BG" never stands beside an ".LF" of another run
        const EldaNeueDatei neuBG{zielBG, bg.bytes()}, neuLF{zielLF, lfDatei.bytes()};
        EldaPaarAbschliessen(neuBG, mitLF ? &neuLF : nullptr);
    } else {
        EldaDateiSchreiben(zielLF, lfDatei.bytes());
    }
    // the employer's statement file is left empty, as the program always left it
    const QString elz = DateinameAufloesen(kennung + QStringLiteral(".ELZ"));
    if (!QFileInfo(elz).isFile() || QFileInfo(elz).size() != 0) DateiAtomarSchreiben(elz, {});

    if (!mitLF) dialoge().Nachricht(LohnzettelOhneSteuernummerMeldung(name));
    EldaOrdnerFragen(LohnzettelELDAFrage());
}
