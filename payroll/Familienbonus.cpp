#include "payroll/Familienbonus.h"

#include "editions/Ausgabeparameter.h"
#include "editions/Familienwerte.h"
#include "platform/Dialoge.h"
#include "platform/Uhr.h"
#include "payroll/Lohnrechnungsregeln.h"
#include "store/Gleitzahl6.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Routinen.h"
#include "store/Globale.h"
#include "store/Zahlen.h"
#include "store/Kinderdatei.h"

#include <algorithm>

namespace {

const Familienwerte& werte() { return *Parameter().Familie; }
// the edition keeps children or a distance at all
bool aktiv(const Familienwerte& w) { return w.Familienbonus || w.PendlereuroJeKm > 0; }
bool aktiv() { return aktiv(werte()); }

int jahrMonat(const QDate& d) { return d.year() * 100 + d.month(); }

// an amount to the cent, as a field of the employee window holds it
long double cent(long double x) { return FestkommaGerundet(x, 10, 2); }

}  // namespace

long double FamilienbonusKind(const Familienwerte& w, const Kind& k, int jahr, int monat) {
    if (!w.Familienbonus || !k.geburtsdatum.isValid()) return 0;
    const int jm = jahr * 100 + monat;
    if (jm < jahrMonat(k.geburtsdatum)) return 0;
    if (k.abMonat != 0 && jm < k.abMonat) return 0;
    if (k.bisMonat != 0 && jm > k.bisMonat) return 0;
    const bool jung = jm <= jahrMonat(k.geburtsdatum.addYears(w.Volljaehrigkeit));
    switch (k.anteil) {
    case Kind::Anteil::Halb: return jung ? w.BonusBis18Halb : w.BonusAb18Halb;
    case Kind::Anteil::DreiViertel: return jung ? w.BonusBis18DreiViertel : w.BonusAb18DreiViertel;
    case Kind::Anteil::Viertel: return jung ? w.BonusBis18Viertel : w.BonusAb18Viertel;
    case Kind::Anteil::Ganz: break;
    }
    return jung ? w.BonusBis18 : w.BonusAb18;
}

std::vector<Kind::Anteil> ErlaubteAnteile(const Familienwerte& w, const Kind& k, int jahr) {
    std::vector<Kind::Anteil> a{Kind::Anteil::Ganz, Kind::Anteil::Halb};
    if (w.ViertelAbJahr == 0 || jahr < w.ViertelAbJahr || !k.geburtsdatum.isValid()) return a;
    if (k.geburtsdatum.addYears(w.ViertelAbAlter) <= QDate(jahr, 1, 1)) {
        a.push_back(Kind::Anteil::DreiViertel);
        a.push_back(Kind::Anteil::Viertel);
    }
    return a;
}

QString AnteilPruefen(const Familienwerte& w, const Kind& k, int jahr) {
    const auto a = ErlaubteAnteile(w, k, jahr);
    if (std::find(a.begin(), a.end(), k.anteil) != a.end()) return {};
    if (w.ViertelAbJahr == 0 || jahr < w.ViertelAbJahr)
        return QStringLiteral("Der Familienbonus Plus kann %1 nur ganz oder je zur Hälfte geteilt werden.").arg(jahr);
    return QStringLiteral("Eine Teilung 75:25 ist erst für ein Kind möglich, das am 1.1.%1 das %2. Lebensjahr "
                          "vollendet hat; wählen Sie bitte ganz oder halb.")
        .arg(jahr)
        .arg(w.ViertelAbAlter);
}

long double FamilienbonusMonat(const Familienwerte& w, const Familiendaten& d, int jahr, int monat) {
    long double summe = 0;
    for (const Kind& k : d.kinder) summe += FamilienbonusKind(w, k, jahr, monat);
    return summe;
}

Bonusmonate FamilienbonusMonateImJahr(const Familienwerte& w, const Kind& k, int jahr) {
    Bonusmonate b;
    for (int monat = 1; monat <= 12; ++monat) {
        if (FamilienbonusKind(w, k, jahr, monat) <= 0) continue;
        if (b.von == 0) b.von = monat;
        b.bis = monat;
    }
    return b;
}

int KinderMitFamilienbeihilfe(const Familiendaten& d, int jahr, int monat) {
    const int jm = jahr * 100 + monat;
    int n = 0;
    for (const Kind& k : d.kinder) {
        if (k.rolle == Kind::Rolle::Unterhalt || !k.geburtsdatum.isValid()) continue;
        if (jm < jahrMonat(k.geburtsdatum) || (k.abMonat != 0 && jm < k.abMonat) || (k.bisMonat != 0 && jm > k.bisMonat))
            continue;
        ++n;
    }
    return n;
}

QString KinderzahlHinweis(const PersFormModell& m, const Familiendaten& d) {
    if (!aktiv() || d.kinder.empty()) return {};
    if (!m.angehakt(PF::Alleinverdiener) && !m.angehakt(PF::grPendlPausch)) return {};
    const int liste = KinderMitFamilienbeihilfe(d, m.ganzzahl(PF::JahrComboBox), m.ganzzahl(PF::MonatComboBox));
    const int feld = m.leer(PF::AnzahlKinderEdit) ? 0 : m.ganzzahl(PF::AnzahlKinderEdit);
    if (liste == feld) return {};
    return QStringLiteral("Hinweis: Im Feld \"Anzahl Kinder\" steht %1, in der Kinderliste stehen für diesen Monat "
                          "%2 Kinder mit Familienbeihilfe. Der Alleinverdiener- bzw. Alleinerzieherabsetzbetrag "
                          "richtet sich nach \"Anzahl Kinder\". Prüfen Sie bitte die Angaben!")
        .arg(feld)
        .arg(liste);
}

bool KinderzahlVorschlagen(PersFormModell& m, const Familiendaten& d, int jahr, int monat) {
    if (!aktiv() || d.kinder.empty()) return false;
    const int liste = KinderMitFamilienbeihilfe(d, jahr, monat);
    const int feld = m.leer(PF::AnzahlKinderEdit) ? 0 : m.ganzzahl(PF::AnzahlKinderEdit);
    if (liste == feld) return false;
    const QString frage =
        QStringLiteral("Im Feld \"Anzahl Kinder\" steht %1, in der Kinderliste stehen für %2/%3 %4 Kinder mit "
                       "Familienbeihilfe. Der Alleinverdiener- bzw. Alleinerzieherabsetzbetrag richtet sich nach "
                       "\"Anzahl Kinder\". Soll \"Anzahl Kinder\" auf %4 gesetzt werden?")
            .arg(feld)
            .arg(monat)
            .arg(jahr)
            .arg(liste);
    if (dialoge().Frage(frage))
        m.setText(PF::AnzahlKinderEdit, QString::number(liste), Aenderungsquelle::Benutzer);
    return true;
}

bool KinderfensterFuerDienstnehmer(const PersFormModell& m) {
    if (!Parameter().Vorgaben.KinderNurMitDienstnehmer || !m.text(PF::FamNameEdit).trimmed().isEmpty()) return true;
    dialoge().Nachricht(QStringLiteral("Die Kinder gehören zum angezeigten Dienstnehmer: Wählen Sie bitte vorher einen "
                                       "Dienstnehmer aus oder geben Sie den Familiennamen des neuen Dienstnehmers ein!"));
    return false;
}

QString KinderfensterTitel(const PersFormModell& m) {
    const QString titel = QStringLiteral("Kinder und Pendlereuro");
    if (!Parameter().Vorgaben.KinderNurMitDienstnehmer) return titel;
    const QString name = (m.text(PF::FamNameEdit).trimmed() + u' ' + m.text(PF::VornameEdit).trimmed()).trimmed();
    return titel + QStringLiteral(" - ") + name + QStringLiteral(", Nr. ") + m.text(PF::PersNrEdit);
}

void KinderzahlNachKinderliste(PersFormModell& m, const Familiendaten& d) {
    if (!Parameter().Vorgaben.KinderzahlVorschlagen) return;
    const QDate heute = uhr().jetzt().date();
    bool jahrOk = false, monatOk = false;
    const int jahr = NurZiffern(m.text(PF::JahrComboBox)).toInt(&jahrOk);
    const int monat = NurZiffern(m.text(PF::MonatComboBox)).toInt(&monatOk);
    if (jahrOk && monatOk && monat >= 1 && monat <= 12) KinderzahlVorschlagen(m, d, jahr, monat);
    else KinderzahlVorschlagen(m, d, heute.year(), heute.month());
}

long double PendlereuroJahr(const Familienwerte& w, const Familiendaten& d) {
    if (d.pendlerKm <= 0) return 0;
    const int drittel = std::clamp(d.pendlerDrittel, 0, 3);
    return w.PendlereuroJeKm * d.pendlerKm * drittel / 3;
}

Familienabzuege FamilienAbsetzbetraege(const Familienwerte& w, const Steuertarif& tarif, const Familiendaten& d,
                                       const Familienmonat& a) {
    Familienabzuege r;
    r.lohnsteuer = a.lohnsteuer;
    if (!aktiv(w) || !a.lohnsteuerBerechnet || a.teilabrechnung) return r;
    r.genommen = true;

    long double steuer = a.lohnsteuer;
    const long double pendlereuro = PendlereuroJahr(w, d);
    if (pendlereuro > 0 && a.pendlereuroMonatlich && a.tarif.pendler) {
        // one more credit off the annual tax, with the same base and credits as the tariff
        // step (the raised traffic credit too), before its twelfth is rounded: the month's tax
        // is that tariff tax, the commuter euro what it saves
        const long double mit = std::clamp(cent(TariflohnsteuerDesMonats(tarif, a.tarif, pendlereuro)), 0.0L, steuer);
        r.pendlereuro = cent(steuer - mit);
        steuer = cent(mit);
        r.lohnsteuer = steuer;
    }

    long double bonus = FamilienbonusMonat(w, d, a.jahr, a.monat);
    // a month of entry or leaving: the calendar days' share, as the tariff takes the credits
    if (const int tage = a.tarif.teilmonatsTage; tage > 0) bonus = Gleitzahl6Runden(bonus * tage / 30);
    if (bonus <= 0) return r;
    const long double abzug = std::min(bonus, steuer);
    r.familienbonus = cent(abzug);
    r.lohnsteuer = cent(steuer - abzug);
    return r;
}

void FamilienbetraegeSpeichern(const PersFormModell& m, Abrechnungsdatensatz& satz) {
    if (!aktiv()) return;
    satz.setGleitzahl(Abrechnungsdatensatz::OffPendlereuro, m.zahl(PF::PendlereuroEdit));
    satz.setGleitzahl(Abrechnungsdatensatz::OffFamilienbonus, m.zahl(PF::FamilienbonusEdit));
}

void FamilienbetraegeLaden(const Abrechnungsdatensatz& satz, PersFormModell& m) {
    if (!aktiv()) return;
    // shown as the loaded amounts are
    m.setText(PF::PendlereuroEdit, FestkommaText(satz.gleitzahl(Abrechnungsdatensatz::OffPendlereuro), 10, 2));
    m.setText(PF::FamilienbonusEdit, FestkommaText(satz.gleitzahl(Abrechnungsdatensatz::OffFamilienbonus), 10, 2));
}

Kinderdatensatz FamilienSatz(std::int32_t persNr, const Familiendaten& d) {
    Kinderdatensatz s;
    s.setGanzzahl("PersNr", persNr);
    s.setGanzzahl("PendlerKm", d.pendlerKm);
    s.setGanzzahl("PendlerDrittel", d.pendlerDrittel);
    const int n = std::min(int(d.kinder.size()), Kinderdatensatz::KinderHoechstens);
    s.setGanzzahl("AnzahlKinder", n);
    for (int i = 0; i < n; ++i) {
        const Kind& k = d.kinder[std::size_t(i)];
        auto f = [i](const char* name) { return Kinderdatensatz::kindfeld(name, i + 1); };
        s.setText(f("Familienname"), k.familienname);
        s.setText(f("Vorname"), k.vorname);
        s.setText(f("Wohnsitzstaat"), k.wohnsitzstaat);
        s.setText(f("SVNr"), k.svnr);
        // the share in the byte that held "half" (0/1): 2 and 3 are the 75 and the 25 of a 75:25 split
        s.setByte(s.feld(f("Halb")).offset, std::uint8_t(k.anteil));
        s.setInt16(s.feld(f("Rolle")).offset, std::int16_t(k.rolle));
        const QDate& g = k.geburtsdatum;
        s.setGanzzahl(f("Geburtsdatum"), g.isValid() ? g.year() * 10000 + g.month() * 100 + g.day() : 0);
        s.setGanzzahl(f("AbMonat"), k.abMonat);
        s.setGanzzahl(f("BisMonat"), k.bisMonat);
    }
    return s;
}

Familiendaten FamilieAusSatz(const Kinderdatensatz& s) {
    Familiendaten d;
    d.pendlerKm = std::max(0, s.ganzzahl("PendlerKm"));
    d.pendlerDrittel = std::clamp(s.ganzzahl("PendlerDrittel"), 1, 3);
    // a count the file cannot hold is cut to what it can
    const int n = std::clamp(s.ganzzahl("AnzahlKinder"), 0, int(Kinderdatensatz::KinderHoechstens));
    for (int i = 0; i < n; ++i) {
        auto f = [i](const char* name) { return Kinderdatensatz::kindfeld(name, i + 1); };
        Kind k;
        k.familienname = s.text(f("Familienname"));
        k.vorname = s.text(f("Vorname"));
        k.wohnsitzstaat = s.text(f("Wohnsitzstaat"));
        k.svnr = s.text(f("SVNr"));
        const std::uint8_t anteil = s.byte(s.feld(f("Halb")).offset);
        k.anteil = anteil <= 3 ? Kind::Anteil(anteil) : Kind::Anteil::Halb;
        const std::int16_t rolle = s.int16(s.feld(f("Rolle")).offset);
        k.rolle = rolle == 2 ? Kind::Rolle::Partner : rolle == 3 ? Kind::Rolle::Unterhalt : Kind::Rolle::Familienbeihilfe;
        const std::int32_t g = s.ganzzahl(f("Geburtsdatum"));
        k.geburtsdatum = QDate(g / 10000, g / 100 % 100, g % 100);
        k.abMonat = s.ganzzahl(f("AbMonat"));
        k.bisMonat = s.ganzzahl(f("BisMonat"));
        d.kinder.push_back(k);
    }
    return d;
}

Familiendaten& Familie() {
    static Familiendaten d;
    return d;
}

void FamilieLaden(std::int32_t persNr) {
    Familie() = {};
    if (!aktiv()) return;
    Kinderdatensatz s;
    if (KinderdatensatzLesen(Dienstgeberkennung, persNr, s)) Familie() = FamilieAusSatz(s);
}

bool FamilieSpeichern(std::int32_t persNr) {
    if (!aktiv()) return true;
    if (Familie().leer()) {
        KinderdatensaetzeLoeschen(Dienstgeberkennung, persNr);
        return true;
    }
    return KinderdatensatzSchreiben(Dienstgeberkennung, FamilienSatz(persNr, Familie()));
}

void FamilieLoeschen(std::int32_t persNr) { KinderdatensaetzeLoeschen(Dienstgeberkennung, persNr); }

void PendlereuroAnzeigen(PersFormModell& m) {
    if (werte().PendlereuroJeKm <= 0) return;
    m.setZahl(PF::BPEND_Edit, PendlereuroJahr(werte(), Familie()));
}
