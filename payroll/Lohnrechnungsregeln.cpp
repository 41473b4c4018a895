#include "payroll/Lohnrechnungsregeln.h"

#include "editions/Beitragssatztabelle.h"
#include "editions/Lohnrechnungswerte.h"
#include "store/Dezimalwert.h"
#include "store/Formate.h"

#include <QDate>
#include <cmath>

#include <algorithm>

long double SteuerfreierUeberstundenzuschlag(const Lohnrechnungswerte& w, long double h50, long double h75,
                                             long double h100, long double h200, long double satz) {
    const long double frei = w.UeberstundenFrei;
    h50 = std::max(h50, 0.0L);
    h75 = std::max(h75, 0.0L);
    h100 = std::max(h100, 0.0L);
    h200 = std::max(h200, 0.0L);
    if (h50 >= frei) {
        h50 = frei;
        h75 = h100 = h200 = 0;
    } else if (h50 + h75 >= frei) {
        h75 = frei - h50;
        h100 = h200 = 0;
    } else if (h50 + h75 + h100 >= frei) {
        h100 = frei - h50 - h75;
        h200 = 0;
    } else if (h50 + h75 + h100 + h200 > frei) {
        h200 = frei - h50 - h75 - h100;
    }
    const long double f = w.UeberstundenZuschlagFaktor;
    if (w.CentGenau) {
        // 15 h x 14,41 x 0,5 = 108,075 is 108,08
        const Dezimalwert stunden = Dezimalwert::aus(h50 + h75 + h100 + h200, 4);
        const long double zuschlag =
            (stunden * Dezimalwert::aus(satz, 4) * Dezimalwert::aus(f, 4)).gerundet(2);
        return std::clamp(zuschlag, 0.0L, w.UeberstundenZuschlagHoechstens);
    }
    const long double zuschlag = h50 * satz * f + h75 * satz * f + h100 * satz * f + h200 * satz * f;
    return std::clamp(zuschlag, 0.0L, w.UeberstundenZuschlagHoechstens);
}

namespace {

// The postal areas ("Leitgebiete", the first two digits) by province: the first digit is the
// zone (1 Wien, 2 and 3 Lower Austria, 4 Upper Austria, 5 Salzburg, 6 Tyrol and Vorarlberg,
// 7 Burgenland, 8 Styria, 9 Carinthia), but some areas at the borders reach into the next
// province and are left Unbekannt: 24 (northern Burgenland: Kittsee 2421, Nickelsdorf 2425,
// Bruckneudorf 2460), 33 (Upper Austria: Gaflenz 3334, Weyer 3335), 43 and 44 (Lower Austria:
// St. Valentin 4300, Haidershofen 4431, Ennsdorf 4482), 51 to 53 (Upper Austria: St. Pantaleon
// 5120, Mattighofen 5230, Mondsee 5310), 83 (southern Burgenland: Jennersdorf 8380), 97 (East
// Tyrol: Nikolsdorf 9782). 99 is East Tyrol, 67 to 69 Vorarlberg. Vienna is 1010 to 1239 (the
// district in the middle digits); the rest of zone 1 are special postcodes (1300 the airport
// in Lower Austria, 1400 the UN in Vienna): Unbekannt.
// Sources: austria-forum.org AEIOU "Postleitzahlen", de.wikipedia "Postleitzahl (Österreich)"
// (zones, "Ausnahmen": Weyer 3335, 1300, 1400), plz-at.com (2xxx with northern Burgenland, 4xxx
// with parts of western Lower Austria, 5xxx with western Upper Austria, 8xxx with southern
// Burgenland, 9xxx with East Tyrol).
using B = Bundesland;
constexpr Bundesland Leitgebiete[90] = {
    // 10 - 19
    B::Unbekannt, B::Unbekannt, B::Unbekannt, B::Unbekannt, B::Unbekannt,
    B::Unbekannt, B::Unbekannt, B::Unbekannt, B::Unbekannt, B::Unbekannt,
    // 20 - 29
    B::Niederoesterreich, B::Niederoesterreich, B::Niederoesterreich, B::Niederoesterreich, B::Unbekannt,
    B::Niederoesterreich, B::Niederoesterreich, B::Niederoesterreich, B::Niederoesterreich, B::Niederoesterreich,
    // 30 - 39
    B::Niederoesterreich, B::Niederoesterreich, B::Niederoesterreich, B::Unbekannt, B::Niederoesterreich,
    B::Niederoesterreich, B::Niederoesterreich, B::Niederoesterreich, B::Niederoesterreich, B::Niederoesterreich,
    // 40 - 49
    B::Oberoesterreich, B::Oberoesterreich, B::Oberoesterreich, B::Unbekannt, B::Unbekannt,
    B::Oberoesterreich, B::Oberoesterreich, B::Oberoesterreich, B::Oberoesterreich, B::Oberoesterreich,
    // 50 - 59
    B::Salzburg, B::Unbekannt, B::Unbekannt, B::Unbekannt, B::Salzburg,
    B::Salzburg, B::Salzburg, B::Salzburg, B::Salzburg, B::Salzburg,
    // 60 - 69
    B::Tirol, B::Tirol, B::Tirol, B::Tirol, B::Tirol,
    B::Tirol, B::Tirol, B::Vorarlberg, B::Vorarlberg, B::Vorarlberg,
    // 70 - 79
    B::Burgenland, B::Burgenland, B::Burgenland, B::Burgenland, B::Burgenland,
    B::Burgenland, B::Burgenland, B::Burgenland, B::Burgenland, B::Burgenland,
    // 80 - 89
    B::Steiermark, B::Steiermark, B::Steiermark, B::Unbekannt, B::Steiermark,
    B::Steiermark, B::Steiermark, B::Steiermark, B::Steiermark, B::Steiermark,
    // 90 - 99
    B::Kaernten, B::Kaernten, B::Kaernten, B::Kaernten, B::Kaernten,
    B::Kaernten, B::Kaernten, B::Unbekannt, B::Kaernten, B::Tirol,
};

}  // namespace

Bundesland BundeslandAusPLZ(const QString& plz) {
    bool ok = false;
    const int n = plz.trimmed().toInt(&ok);
    if (!ok || n < 1000 || n > 9999) return Bundesland::Unbekannt;
    if (n >= 1010 && n <= 1239) return Bundesland::Wien;
    return Leitgebiete[n / 100 - 10];
}

long double BeitragsteileRunden(std::span<const Beitragsteil> teile, std::span<long double> betraege) {
    Dezimalwert summe, gezeigt;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const Dezimalwert genau =
            (Dezimalwert::aus(teile[i].grundlage) * Dezimalwert::aus(teile[i].satz, 4)).prozent();
        summe = summe + genau;
        if (i + 1 < teile.size()) {
            betraege[i] = genau.gerundet(2);
            gezeigt = gezeigt + Dezimalwert::aus(betraege[i]);
        }
    }
    const long double gesamt = summe.gerundet(2);
    if (!teile.empty()) betraege[teile.size() - 1] = (Dezimalwert::aus(gesamt) - gezeigt).gerundet(2);
    return gesamt;
}

long double SVAnteilInnerhalbSechstel(long double sv, long double innerhalb, long double zahlung) {
    if (!(zahlung > 0) || !(innerhalb < zahlung)) return sv;
    if (!(innerhalb > 0)) return 0;
    return (Dezimalwert::aus(sv) * Dezimalwert::aus(innerhalb)).geteilt(Dezimalwert::aus(zahlung));
}

bool DienstgeberInWien(const QString& plz) { return BundeslandAusPLZ(plz) == Bundesland::Wien; }

long double BVBeitragsanteil(const Lohnrechnungswerte& w, const QString& einAustritt, int jahr, int monat) {
    if (!w.BVErsterMonatFrei) return 1;
    return BVBeitragsanteil(w, EintrittsdatumAusText(einAustritt), AustrittsdatumAusText(einAustritt), jahr, monat);
}

long double BVBeitragsanteil(const Lohnrechnungswerte& w, const QDate& ein, const QDate& aus, int jahr, int monat) {
    if (!w.BVErsterMonatFrei || !ein.isValid()) return 1;
    // the first day after the first month: that day of the next month, or the 1st of the month
    // after when the next month is too short for it
    QDate beginn = ein.addMonths(1);
    if (beginn.day() != ein.day()) beginn = beginn.addDays(1);
    const QDate erster(jahr, monat, 1);
    if (!erster.isValid()) return 1;
    const QDate letzter = erster.addDays(erster.daysInMonth() - 1);
    const QDate bis = aus.isValid() && aus < letzter ? aus : letzter;
    const QDate von = std::max(erster, ein);
    if (bis < von) return 1;  // not employed in the month by these dates: the pay decides
    if (beginn <= von) return 1;
    if (beginn > bis) return 0;
    return static_cast<long double>(beginn.daysTo(bis) + 1) / (von.daysTo(bis) + 1);
}

bool AMPFGNeueStaffel(const Lohnrechnungswerte& w, const QString& einAustritt) {
    if (w.AMPFGNeu.Ab == 0) return false;
    const QDate ein = EintrittsdatumAusText(einAustritt);
    if (!ein.isValid()) return false;
    return ein.year() * 10000 + ein.month() * 100 + ein.day() >= w.AMPFGNeu.Ab;
}

QString AMPFGStaffelText(const Lohnrechnungswerte& w, const QString& einAustritt) {
    if (w.AMPFGNeu.Ab == 0) return {};
    const int ab = w.AMPFGNeu.Ab;
    const QString datum = QStringLiteral("%1.%2.%3")
                              .arg(ab % 100, 2, 10, QLatin1Char('0'))
                              .arg(ab / 100 % 100, 2, 10, QLatin1Char('0'))
                              .arg(ab / 10000);
    if (AMPFGNeueStaffel(w, einAustritt)) return QStringLiteral("Staffel: Eintritt ab ") + datum;
    if (!EintrittsdatumAusText(einAustritt).isValid())
        return QStringLiteral("Staffel: bestehendes DV (kein Eintrittsdatum)");
    return QStringLiteral("Staffel: DV vor dem ") + datum;
}

AMPFGStufe AMPFGStufeDerGrundlage(const std::array<long double, 3>& grenzen, const std::array<long double, 3>& saetze,
                                  const std::array<const char*, 3>& codes, long double grundlage) {
    AMPFGStufe s;
    if (grundlage <= 0) return s;
    for (int i = 0; i < 3; ++i) {
        if (grundlage > grenzen[i]) continue;
        if (codes[i] == nullptr) {
            s.code = QString::fromLatin1(AMPFGCodeOffen);
        } else {
            s.code = QString::fromLatin1(codes[i]);
            if (s.code.isEmpty()) return s;
        }
        s.mindert = true;
        s.satz = saetze[i];
        return s;
    }
    return s;
}

AMPFGStufe AMPFGStufeFuer(const Lohnrechnungswerte& w, const std::array<long double, 3>& grenzen, bool neu, bool lehrling,
                          long double grundlage) {
    if (neu) {
        const AMPFGStaffel& n = w.AMPFGNeu;
        return lehrling ? AMPFGStufeDerGrundlage(n.Grenzen, n.SaetzeLehrlinge, n.CodesLehrlinge, grundlage)
                        : AMPFGStufeDerGrundlage(n.Grenzen, n.Saetze, n.Codes, grundlage);
    }
    return lehrling ? AMPFGStufeDerGrundlage(grenzen, w.AMPFGSaetzeLehrlinge, w.AMPFGCodesLehrlinge, grundlage)
                    : AMPFGStufeDerGrundlage(grenzen, w.AMPFGSaetze, w.AMPFGCodes, grundlage);
}

long double WFSatz(const Lohnrechnungswerte& w, const QString& plz) {
    return w.SatzWFWien > 0 && DienstgeberInWien(plz) ? w.SatzWFWien : w.SatzWF;
}

bool GeringfuegigeGruppe(const Lohnrechnungswerte& w, const QString& gruppe) {
    return std::any_of(w.Geringfuegiggruppen.begin(), w.Geringfuegiggruppen.end(),
                       [&gruppe](const char* c) { return gruppe == QLatin1StringView(c); });
}

namespace {
QString gruppenListe(const Lohnrechnungswerte& w) {
    QStringList l;
    for (const Beschaeftigtengruppe& g : w.Gruppen)
        l << QString::fromLatin1(g.Code) + u' ' + QString::fromUtf8(g.Bezeichnung);
    return l.join(QStringLiteral(", "));
}
}  // namespace

bool DienstgeberabgabeImMonat(const Lohnrechnungswerte& w, long double summeLaufendeGrundlagen) {
    // decided on the cent amounts, whatever the binary rest of the sum
    return w.DAGSchwelle > 0 && std::llround(double(summeLaufendeGrundlagen * 100)) > std::llround(double(w.DAGSchwelle * 100));
}

int EinAustrittsTage(const QString& einAustritt, int jahr, int monat) {
    const QDate erster(jahr, monat, 1);
    if (!erster.isValid()) return 0;
    const QDate letzter = erster.addMonths(1).addDays(-1);
    const qsizetype strich = einAustritt.indexOf(u'-');
    const QString einText = strich < 0 ? einAustritt : einAustritt.left(strich);
    const QString ausText = strich < 0 ? QString() : einAustritt.mid(strich + 1);
    const auto datum = [](const QString& t, QDate& d) {
        if (t.trimmed().isEmpty()) return true;
        d = DatumLesen(t);
        return d.isValid();
    };
    QDate ein, aus;
    if (!datum(einText, ein) || !datum(ausText, aus)) return 0;
    const bool eintritt = ein.isValid() && ein >= erster && ein <= letzter;
    const bool austritt = aus.isValid() && aus >= erster && aus <= letzter;
    if (!eintritt && !austritt) return 0;
    const QDate von = eintritt ? ein : erster, bis = austritt ? aus : letzter;
    // entering on the 1st or leaving on the last day leaves the month whole
    if (bis < von || (von == erster && bis == letzter)) return 0;
    return int(von.daysTo(bis)) + 1;
}

QString Nachfolgegruppe(const Lohnrechnungswerte& w, const QString& alt) {
    if (w.Gruppen.empty()) return alt;
    for (const Gruppenumstellung& g : w.Umstellungen)
        if (alt == QLatin1StringView(g.Alt)) return QString::fromLatin1(g.Neu);
    return {};
}

Gruppenwechsel BeitragsgruppeWechsel(const Lohnrechnungswerte& w, const Beitragssatztabelle& saetze,
                                     const QString& alt) {
    Gruppenwechsel g;
    // "-": no social insurance, in every edition
    if (w.Gruppen.empty() || alt == QLatin1String("-") || saetze.Enthaelt(alt)) return g;
    g.noetig = true;
    g.neu = Nachfolgegruppe(w, alt);
    if (g.neu.isEmpty()) {
        g.text = QStringLiteral("Die Beitragsgruppe \"") + alt +
                 QStringLiteral("\" gibt es seit 2019 nicht mehr und sie hat keine eindeutige "
                                "Beschäftigtengruppe als Nachfolger. Wählen Sie bitte eine der "
                                "Beschäftigtengruppen: ") +
                 gruppenListe(w) + QStringLiteral(".");
        return g;
    }
    QString name;
    for (const Beschaeftigtengruppe& b : w.Gruppen)
        if (g.neu == QLatin1StringView(b.Code)) name = QString::fromUtf8(b.Bezeichnung);
    g.text = QStringLiteral("Die Beitragsgruppe \"") + alt +
             QStringLiteral("\" gibt es seit 2019 nicht mehr. An ihre Stelle tritt die Beschäftigtengruppe \"") +
             g.neu + QStringLiteral("\" (") + name +
             QStringLiteral("). Soll sie für diesen Dienstnehmer übernommen werden?");
    return g;
}

bool GruppeAndererJahre(const Lohnrechnungswerte& w, const QString& gruppe) {
    const QString g = gruppe.trimmed();
    return std::any_of(w.GruppenAndererJahre.begin(), w.GruppenAndererJahre.end(),
                       [&g](const char* c) { return g == QLatin1StringView(c); });
}

QString GruppeDesMonats(const Lohnrechnungswerte& w, const QString& dienstnehmer, const QString& monat,
                        bool vorhanden) {
    return GruppeAndererJahre(w, dienstnehmer) && vorhanden ? monat.trimmed() : dienstnehmer;
}

QString GruppeFuerPersonalsatz(const Lohnrechnungswerte& w, const QString& bisher, const QString& fenster) {
    return GruppeAndererJahre(w, bisher) && !GruppeAndererJahre(w, fenster) ? bisher : fenster;
}

QString AlleinverdienerHinweis(const Lohnrechnungswerte& w) {
    if (!(w.AVABPartnerGrenze > 0)) return {};
    QString betrag = QString::number(double(w.AVABPartnerGrenze), 'f', 0);
    if (betrag.size() > 3) betrag.insert(betrag.size() - 3, u'.');
    return QStringLiteral("Alleinverdiener: nur mit Kind und wenn die Einkünfte des (Ehe-)Partners höchstens ") +
           betrag +
           QStringLiteral(" € im Jahr betragen (Erklärung des Dienstnehmers, Formular E 30)");
}
