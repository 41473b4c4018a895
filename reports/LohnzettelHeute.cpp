#include "reports/LohnzettelHeute.h"

#include "editions/Ausgabeparameter.h"
#include "editions/Beitragsmeldewerte.h"
#include "output/BerichtText.h"
#include "payroll/Familienbonus.h"
#include "platform/Dialoge.h"
#include "reports/Druckdispatcher.h"
#include "reports/Listenhilfen.h"
#include "reports/LohnzettelELDA.h"
#include "reports/LohnzettelFinanz.h"
#include "reports/LohnzettelPeriode.h"
#include "reports/Umschreibungen.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/EldaLauf.h"
#include "store/Kinderdatei.h"
#include "store/Personaldatensatz.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"
#include "store/Zahlen.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <vector>

using namespace Lohnzettel;

namespace {

using P = Personaldatensatz;

std::int64_t cent(const Personalsicht& p, int off) { return EldaCent(p.gleitzahl(off)); }

// the children's blocks: the children with bonus months within the employee's months
std::vector<L16Kind> kinderBloecke(const QHash<std::int32_t, Kinderdatensatz>& kinder, std::int32_t persNr,
                                  const Zeitraum& z, int jahr) {
    std::vector<L16Kind> bloecke;
    const auto satz = kinder.constFind(persNr);
    if (!Parameter().Familie || satz == kinder.cend()) return bloecke;
    for (const Kind& k : FamilieAusSatz(*satz).kinder) {
        const Bonusmonate m = FamilienbonusMonateImJahr(*Parameter().Familie, k, jahr);
        const int von = std::max(m.von, z.ersterMonat), bis = std::min(m.bis, z.letzterMonat);
        if (m.von == 0 || von > bis) continue;
        L16Kind b;
        b.familienname = k.familienname;
        b.vorname = k.vorname;
        b.wohnsitzstaat = k.wohnsitzstaat;
        b.svnr = k.svnr;
        b.geburtsdatum = k.geburtsdatum;
        b.rolle = int(k.rolle);
        // the wage statement knows whole and half; where it names the shares of a 75:25 split is
        // not known yet: they stand with the half
        const bool ganz = k.anteil == Kind::Anteil::Ganz;
        (ganz ? b.ganzVon : b.halbVon) = von;
        (ganz ? b.ganzBis : b.halbBis) = bis;
        bloecke.push_back(b);
    }
    return bloecke;
}

L16Lohnzettel lohnzettelHeute(const Lauf& l, const QHash<std::int32_t, Kinderdatensatz>& kinder, const Personalsicht& p,
                              const Zeitraum& z) {
    const auto& v = z.c;
    L16Lohnzettel lz;
    lz.persNr = p.PersNr();
    // the employee's ELDA reference, else the personnel number: unique within the employer
    lz.referenz = p.ReferenzNr.trimmed().isEmpty() ? QString::number(p.PersNr()) : p.ReferenzNr.trimmed();
    const std::int32_t art = p.int32(P::OffArtDesLohnzettels);
    lz.art = art == 0 ? 1 : art;
    lz.fehlerindikator = l.art == Lohnzettelart::Fehlerindikator;
    lz.korrektur = l.art == Lohnzettelart::Storno;
    lz.vonTag = PeriodenStarttag(l.vonTag, z.ersterMonat, l.jahr);
    lz.vonMonat = z.ersterMonat;
    lz.bisTag = PeriodenEndtag(l.bisTag, l.bisMonat, z.letzterMonat, l.jahr);
    lz.bisMonat = z.letzterMonat;
    lz.sozialeStellung = p.int32(P::OffSozialeStellung);
    lz.svnr = NurZiffernOderLeer(p.SVNr);
    lz.familienname = p.FamName;
    lz.vorname = p.Vorname;
    lz.strasse = p.kurztext(P::OffStrasse);
    lz.staat = p.kurztext(P::OffStaat);
    lz.plz = QString::number(p.int32(P::OffPLZ));
    lz.ort = p.kurztext(P::OffOrt);
    lz.geschlecht = p.boolean(P::Offweiblich) ? L16Lohnzettel::Geschlecht::Weiblich
                                               : L16Lohnzettel::Geschlecht::Maennlich;
    lz.teilzeit = p.boolean(P::OffTeilzeit);
    lz.alleinverdiener = p.boolean(P::OffAlleinverdiener);
    lz.alleinerzieher = p.boolean(P::OffgrPendlPausch);
    lz.partnerSVNr = NurZiffernOderLeer(p.kurztext(P::OffAustrittsDatum));
    lz.anzahlKinder = p.int32(P::OffAnzahlKinder);
    lz.erhoehterPAB = p.boolean(P::OffEPAB);

    const std::int64_t prei = cent(p, P::OffPREI);
    // what the check of the sixth moved to the tariff leaves the special payments within the
    // sixth with its employee SV, which then counts with the regular pay's
    const std::int64_t ueberSechstel = v[Sueberschreitung] + v[KontrollUeberhang];
    const std::int64_t kontrollSV = v[KontrollUeberhang] - v[KontrollTarifgrundlage];
    lz.kz210 = v[Brutto] + v[Sonderzahlung] + v[SZSVfrei] + v[SonstSZ] + v[SachbezuegeAbre];
    lz.kz215 = freibetraege(v);
    lz.kz220 = v[Sonderzahlung] + v[SZSVfrei] - ueberSechstel;
    lz.svGesamt = v[SV_AbzGes];
    lz.kz225 = v[SV_DN_SZ_Gesamt] - kontrollSV;
    lz.kz226 = v[SonstSZSV];
    lz.kz230 = v[SV_DN_Gesamt] + kontrollSV;
    lz.auslandstaetigkeit = v[AuslandsTaet];
    lz.pendlerpauschale = v[NormArbeitszeit];
    lz.freiwilligeBeitraege = v[freiwillBeitr];
    lz.festeSaetze = v[SonstSZ];
    lz.sonstSteuerfrei = v[SonstSteuerfr];
    lz.kz243 = v[SonstSZ] + prei + v[NormArbeitszeit] + v[AuslandsTaet] + v[freiwillBeitr] + v[SonstSteuerfr];
    lz.kz245 = v[Brutto] - prei + v[SachbezuegeAbre] - freibetraege(v) - v[SV_AbzGes] + lz.kz225
               + v[SonstSZSV] + ueberSechstel - v[NormArbeitszeit] - v[AuslandsTaet] - v[freiwillBeitr]
               - v[SonstSteuerfr] - v[LandarbFrei];
    lz.lohnsteuer = v[LstGesamt];
    lz.lohnsteuerFest = v[SonstSZLST];
    lz.kz260 = v[LstGesamt] - v[SonstSZLST];
    lz.sonstTarif = ueberSechstel;
    lz.freibetrag63 = v[FreibetrLtMitteilg];
    lz.aufrollung = cent(p, P::OffAufrollung);
    lz.steuerfrei26 = v[Spesenersatz];
    lz.mvUebertragung = v[BMVGUebertragungsBetrag];
    lz.auslPensionskasse = v[AuslPensDG];
    lz.entwicklungshelfer = cent(p, P::OffENTW);
    lz.sportler = prei;
    lz.werkverkehrMonate = p.int32(P::OffWERK);
    lz.pendlereuro = v[Pendlereuro];
    lz.kfzMonate = p.int32(P::OffUEBMO);
    lz.familienbonus = v[Familienbonus];
    lz.kinder = kinderBloecke(kinder, p.PersNr(), z, l.jahr);
    return lz;
}

// the sender and every employee's statement of the period, in the employee file's order
L16Uebermittlung uebermittlungHeute(const Lauf& l, const QString& kennung, const Satzdurchgang& per,
                                    const Daten& d, bool testdaten) {
    L16Uebermittlung u;
    const EldaAbsender& a = l.absender;
    u.kopf = l.kopfFinanz;
    u.faNr = a.faNr;
    u.steuernummer = a.steuernummer;
    u.name = a.name;
    u.titel = a.titel;
    u.strasse = a.strasse;
    u.staat = a.staat;
    u.plz = a.plz;
    u.ort = a.ort;
    u.telefon = a.telefon;
    u.mail = a.mail.trimmed();
    u.jahr = l.jahr;
    u.erstellt = QDateTime::fromString(l.datumJJJJMMTT + l.zeit, QStringLiteral("yyyyMMddHHmmss"));
    u.testdaten = testdaten;
    u.programm = l.programm;
    if (const Beitragsmeldewerte* w = Parameter().Beitragsmeldung) u.version = QString::fromLatin1(w->VersionLohnzettel);
    const QHash<std::int32_t, Kinderdatensatz> kinder = KinderdatensaetzeLesen(kennung);
    u.lohnzettel.reserve(d.zeitraeume.size());
    per.durchlaufen([&](const char* satz, std::int64_t i) {
        const std::int32_t platz = d.platz[std::size_t(i)];
        if (platz < 0 || !d.zeitraeume[std::size_t(platz)].zaehlt) return;
        u.lohnzettel.push_back(lohnzettelHeute(l, kinder, Personalsicht(satz), d.zeitraeume[std::size_t(platz)]));
    });
    return u;
}

bool berichtZeigen() {
    auto& s = berichtsschreiber();
    return s.Anzeigen && s.Anzeigen(10, QStringLiteral("10"));
}

}  // namespace

// The checks first: the statements the receiving side would refuse are listed in the viewer,
// and the user decides whether the file goes without them. Then the file, whole or not at all.
void Lohnzettel::heuteSchreiben(const Lauf& l, const QString& kennung, const Satzdurchgang& per, const Daten& d,
                    const Berichtsoptionen& o, bool auslandstaetigkeit) {
    L16Uebermittlung u = uebermittlungHeute(l, kennung, per, d, o.ELDATestDatenCheckBox);
    std::vector<EldaUmschreibung> umgeschrieben;
    const std::vector<L16Befund> befunde = L16Pruefen(u, &umgeschrieben);
    if (befunde.empty() && !umgeschrieben.empty()) {
        BerichtText b;
        UmschreibungenSchreiben(b, umgeschrieben);
        b.schreiben();
        if (dialoge().Frage(QStringLiteral("HINWEIS: Namen oder Adressen werden im Zeichensatz der ELDA-Datei "
                                           "geschrieben (ohne Akzente, die er nicht kennt). DETAILS ANZEIGEN ?")))
            berichtZeigen();
    }
    if (!befunde.empty()) {
        BerichtText b;
        L16BefundeSchreiben(b, befunde);
        if (!umgeschrieben.empty()) b.zeile();
        UmschreibungenSchreiben(b, umgeschrieben);
        b.schreiben();
    }
    const auto hinweis = [](const QString& was, bool mehrere) {
        return QStringLiteral("HINWEIS: %1 würde%2 bei der Übermittlung abgewiesen. DETAILS ANZEIGEN ?")
            .arg(was, mehrere ? QStringLiteral("n") : QString());
    };
    EldaLauf lauf;
    lauf.befunde = befunde;
    lauf.dienstgeberMelden = [&](const std::vector<EldaBefund>&) {
        if (dialoge().Frage(hinweis(QStringLiteral("Die Dienstgeberdaten"), true))) berichtZeigen();
        dialoge().Nachricht(QStringLiteral("Es wurden keine ELDA-Daten erstellt."));
    };
    lauf.hinweis = [&](qsizetype n) {
        return hinweis(n == 1 ? QStringLiteral("1 Lohnzettel") : QStringLiteral("%1 Lohnzettel").arg(n), n > 1);
    };
    lauf.zeigen = [] { berichtZeigen(); };
    lauf.weglassen = [&](const QSet<std::int32_t>& weg) {
        std::erase_if(u.lohnzettel, [&](const L16Lohnzettel& lz) { return weg.contains(lz.persNr); });
        return qsizetype(u.lohnzettel.size());
    };
    lauf.nichtsUebrig = QStringLiteral("Es wurden keine ELDA-Daten erstellt.");
    lauf.ohne = [](qsizetype n) {
        return QStringLiteral("Soll die ELDA-Datei ohne %1 erstellt werden?")
            .arg(n == 1 ? QStringLiteral("diesen Lohnzettel") : QStringLiteral("diese %1 Lohnzettel").arg(n));
    };
    lauf.dateiname = LohnzettelDateiname(kennung, o, auslandstaetigkeit) + QStringLiteral(".LF");
    // each statement goes to the file as it is made; an amount that does not fit leaves the
    // previous file
    lauf.schreiben = [&](const QString& ziel) {
        EldaDatei datei = EldaDatei::MitEigenenLaengen();
        try {
            EldaDateiSchreiben(ziel, datei, [&] { L16Schreiben(u, datei); });
        } catch (const EldaBetragZuGross& f) {
            dialoge().Nachricht(QStringLiteral("Lohnzettel: ") + f.text()
                                + QStringLiteral(" Es wurden keine ELDA-Daten erstellt."));
            return false;
        }
        return true;
    };
    lauf.ordnerFrage = LohnzettelELDAFrage();
    EldaEinreichen(lauf);
}

bool LohnzettelHeuteText(const QString& kennung, const QString& endung, std::int32_t vonTag, std::int32_t vonMonat,
                         std::int32_t bisTag, std::int32_t bisMonat, std::int32_t jahr, std::int32_t persNr,
                         bool auslandstaetigkeit) {
    const QString perDatei = kennung + QStringLiteral(".PER");
    const QString abrDatei = kennung + QLatin1Char('.') + endung;
    if (!Listen::dateienZugreifbar(abrDatei, perDatei)) return false;
    const Satzdurchgang per(perDatei, P::Groesse);
    const Daten d = lesen(per, abrDatei, vonMonat, bisMonat, jahr, persNr, auslandstaetigkeit);
    if (!d.zaehlt) {
        dialoge().Nachricht(LohnzettelKeineAbrechnungMeldung(vonMonat, bisMonat, jahr, persNr, auslandstaetigkeit)
                                .replace(QStringLiteral("ELDA-Daten"), QStringLiteral("Lohnzettel")));
        return false;
    }
    Lauf l;
    l.absender = EldaAbsenderAus(Dienstgeberangaben);
    l.kopfFinanz = l.absender.kopf;
    l.datumJJJJMMTT = DatumJJJJMMTT();
    l.zeit = ZeitHHMMSS();
    l.vonTag = std::clamp(vonTag, 1, 31);
    l.vonMonat = vonMonat;
    l.bisTag = std::clamp(bisTag, 1, 31);
    l.bisMonat = bisMonat;
    l.jahr = jahr;
    const L16Uebermittlung u = uebermittlungHeute(l, kennung, per, d, false);
    BerichtText::leeren();
    BerichtText b;
    L16TextSchreiben(b, u);
    const std::vector<L16Befund> befunde = L16Pruefen(u);
    if (!befunde.empty()) {
        b.seitenwechsel();
        L16BefundeSchreiben(b, befunde);
    }
    b.schreiben();
    return true;
}
