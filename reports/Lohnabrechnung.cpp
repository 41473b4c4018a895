#include "reports/Lohnabrechnung.h"

#include "editions/Ausgabeparameter.h"
#include "output/Bericht.h"
#include "reports/Abrechnungsauszug.h"
#include "reports/Listenhilfen.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Gleitzahl6.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <QFile>
#include <QHash>
#include <array>
#include <cstring>
#include <tuple>
#include <vector>

namespace {

using A = Abrechnungsdatensatz;
using P = Personaldatensatz;

using Listen::rohInt32;
using Listen::rohZahl;

using Listen::rohText;
// a payroll record read where it lies
using Satz = Listen::Abrechnungssicht;

using Listen::addieren;
using Listen::fb;
using Listen::links;
using Listen::zahl;

struct Mitarbeiter {
    QString Vorname, FamName, Strasse, Ort, AdresseLand;
    std::int32_t PersNr = 0, PLZ = 0;
    bool weiblich = false;
};

using Konten = Abrechnungsauszug::Konto;

// the employee's expense or advance text as stored (up to a character 26); false when it
// cannot be opened
bool seitendateiLesen(const QString& name, QByteArray& inhalt) {
    try {
        inhalt = DateiLesen(DateinameAufloesen(name));
    } catch (const EAFehler&) {
        return false;
    }
    const qsizetype ende = inhalt.indexOf(char(26));
    if (ende >= 0)
        inhalt.truncate(ende);
    return true;
}

// the advance line: a negative advance prints only in an edition that shows it
bool vorschussZeigen(long double vorschuss) {
    return Parameter().LohnabrechnungVorschussAuchNegativ ? vorschuss != 0 : vorschuss > 0;
}

QString stellungText(std::int32_t s) {
    switch (s) {
    case 1: return QStringLiteral("Lehrling");
    case 2: return QStringLiteral("Arbeiter");
    case 3: return QStringLiteral("Angestellter");
    default: return {};
    }
}

QString laenderzeile(const Mitarbeiter& m) {
    QString z;
    if (m.AdresseLand.trimmed().isEmpty())
        z += QLatin1Char('A');
    z += m.AdresseLand + QLatin1Char('-');
    const bool deutschland = m.AdresseLand == QLatin1String("D") || m.AdresseLand == QLatin1String("D ")
                             || m.AdresseLand == QLatin1String("D-");
    if (deutschland && m.PLZ >= 1 && m.PLZ <= 9999)
        z += QLatin1Char('0');
    return z + zahl(m.PLZ) + QLatin1Char(' ') + m.Ort;
}

struct Ueberstundenart {
    const char* text;
    const char* csv;
    int stunden, betrag;
    long double faktor;
};
const Ueberstundenart Ueberstunden[] = {
    {"Überstd 50%", "Überstd 50% ;", A::OffUeberstunden50, A::OffLohnGehaltUeberstunden50, 0.5L},
    {"Überstd 75%", "Überstd 75% ;", A::OffUeberstunden75, A::OffLohnGehaltUeberstunden75, 0.75L},
    {"Übstd  100%", "Übstd  100% ;", A::OffUeberstunden100, A::OffLohnGehaltUeberstunden100, 1.0L},
    {"Übstd  200%", "Übstd  200% ;", A::OffUeberstunden200, A::OffLohnGehaltUeberstunden200, 2.0L},
};

struct Lohnart {
    QString text;
    std::int32_t code;
    long double anzahl, satz;
};
// the wage-type slots that print: not empty and Anzahl x Satz not 0. The save writes all ten
// slots; an unused one (0 x 0) is recognised by its bytes without taking it apart.
std::vector<Lohnart> lohnarten(const Satz& s) {
    std::vector<Lohnart> v;
    for (int k = 1; k <= A::AnzahlLohnartenzeilen; ++k) {
        if (Abrechnungsdatensatz::lohnartenzeileUnbenutzt(s.daten(), k))
            continue;
        const QString zeile = s.kurztext(A::OffLohnartenzeile(k), A::TextKapazitaet);
        if (zeile.isEmpty())
            continue;
        const Lohnartenzeile z = LohnartZeileZerlegen(zeile);
        const long double anzahl = TextZuZahl(z.Anzahl);
        const long double satz = TextZuZahl(z.Satz);
        if (anzahl * satz == 0)
            continue;
        v.push_back({z.Text, TextZuInt(z.Code), anzahl, satz});
    }
    return v;
}

class Lohnzettel {
public:
    Lohnzettel(const QString& kennung, int zeilen) : kennung_(kennung), n_(zeilen) {
        const DienstgeberTexte& d = Dienstgeberangaben;
        kopf1_ = d.Anrede.trimmed().isEmpty() ? d.Name : d.Anrede + QLatin1Char(' ') + d.Name;
        kopf2_ = d.Plz + QLatin1Char(' ') + d.Ort + QLatin1Char(' ') + d.Strasse;
    }

    // where the payslips go next
    void ausgabe(BerichtText& b) { b_ = &b; }

    bool erster = true;
    bool teilsummen = false;
    long double brutto = 0, sv = 0, lst = 0, netto = 0, auszahlung = 0;

    void neuerMitarbeiter() {
        teilsummen = false;
        brutto = sv = lst = netto = auszahlung = 0;
    }

    void summieren(const Satz& s) {
        addieren(brutto, z(s, A::OffBruttoGesamt));
        addieren(sv, z(s, A::OffSV_AbzGes));
        addieren(lst, z(s, A::OffLohnsteuerBetrag) + z(s, A::OffLstSZ) + z(s, A::OffSonstSZLST));
        addieren(netto, z(s, A::OffNettoBetrag));
        addieren(auszahlung, z(s, A::OffAuszahlungsbetrag));
    }

    void text(const Mitarbeiter& m, const Konten& k, const Satz& s);
    void csv(const Mitarbeiter& m, const Konten& k, const Satz& s);

private:
    static long double z(const Satz& s, int off) { return s.gleitzahl(off); }
    static QString t(const Satz& s, int off, int cap = A::TextKapazitaet) { return s.kurztext(off, cap); }
    // label and amount(s) appended in place
    void L(const QString& l, int breite, long double w) {
        b_->links(l, breite);
        b_->betrag(w, 12);
        b_->zeilenende();
    }
    void E(const QString& l, long double w) { L(l, 31, w); }
    void G(const QString& l, long double w) { L(l, 44, w); }
    void D(const QString& l, long double w) {
        b_->links(l, 43);
        b_->zeichen('-');
        b_->betrag(w, 12);
        b_->zeilenende();
    }
    void H(const QString& l, long double q, long double r, long double w) {
        b_->links(l, 12);
        b_->betrag(q, 12);
        b_->betrag(r, 9);
        b_->betrag(w, 10);
        b_->zeilenende();
    }
    void B(const QString& l, long double w) {
        b_->links(l, 37);
        b_->betrag(w, 6);
        b_->zeilenende();
    }
    const QString& dienstgeber1() const { return kopf1_; }
    QString seitendatei(const Satz& s, const char* art) const {
        return kennung_ + QLatin1Char('_') + zahl(s.PersNr()) + QLatin1String(art);
    }

    BerichtText* b_ = nullptr;
    QString kennung_;
    int n_;
    QString kopf1_, kopf2_;  // the employer's two lines
};

const QString Strich56(56, QLatin1Char('-'));
const QString Doppel56(56, QLatin1Char('='));
const QString Doppel13 = QString(43, QLatin1Char(' ')) + QString(13, QLatin1Char('='));

void Lohnzettel::text(const Mitarbeiter& m, const Konten& k, const Satz& s) {
    const std::int32_t teil = s.Teilabrechnung();
    const std::int32_t stellung = s.int32(A::OffSozialeStellung);
    if (teil == 0) {
        if (erster)
            b_->zeile();
        else
            b_->seitenwechsel();
        b_->zeile(kopf1_);
        b_->zeile(kopf2_);
        b_->leerzeilen(std::max(1, n_));
        b_->zeichen(' ', 5);
        b_->zeile(m.weiblich ? QStringLiteral("Frau") : QStringLiteral("Herrn"));
        b_->zeichen(' ', 5);
        b_->text(m.Vorname);
        b_->zeichen(' ');
        b_->zeile(m.FamName);
        b_->zeichen(' ', 5);
        b_->zeile(m.Strasse);
        b_->zeichen(' ', 5);
        b_->zeile(laenderzeile(m));
        b_->leerzeilen(std::max(1, n_));
        b_->zeile(QStringLiteral("L O H N - / G E H A L T S A B R E C H N U N G"));
    } else {
        b_->zeile();
        b_->zeile(QStringLiteral("A B R E C H N U N G - T E I L : ") + zahl(teil + 1));
        teilsummen = true;
    }
    b_->zeile(QStringLiteral("Abrechnungsmonat: ") + zahl(s.Monat()) + QStringLiteral(" / ") + zahl(s.Jahr()));
    b_->zeile(QStringLiteral("PersonalNr: ") + zahl(s.PersNr()));
    b_->zeile(QStringLiteral("BIC (BLZ/Bank): ") + t(s, A::OffBank));
    b_->zeile(links(QStringLiteral("IBAN (Konto):"), 16) + t(s, A::OffBankKtoNr));
    b_->zeile(QStringLiteral("BeitragsGruppe: ") + t(s, A::OffBeitragsgruppe));
    b_->zeile(QStringLiteral("Soziale Stellung: ") + zahl(stellung) + QStringLiteral(" = ") + stellungText(stellung));
    for (const auto& [label, monat, gesamt] : {std::tuple{"Urlaub   :", k.urlaubMonat, k.urlaubGesamt},
                                               std::tuple{"Zeitkonto:", k.zeitMonat, k.zeitGesamt}}) {
        b_->text(QLatin1String(label));
        b_->betrag(monat, 12);
        b_->text(QStringLiteral(" Gesamt: "));
        b_->betrag(gesamt, 12);
        b_->zeilenende();
    }
    const std::int32_t svTage = s.int32(A::OffSV_Lohn_Tage);
    if (svTage > 0)
        b_->zeile(links(QStringLiteral("SV/Lst. Tage:"), 18) + zahl(svTage));
    b_->zeile(Strich56);
    b_->zeile(QStringLiteral("Lohnart           Anzahl     Satz       EUR   Gesamt EUR"));
    b_->zeile(Strich56);

    const long double gehalt = z(s, A::OffGehalt);
    const long double stundenlohn = z(s, A::OffStundenlohn);
    if (gehalt != 0) {
        static const char* const bez[] = {"Bezüge:", "Lehrlingsentschädigung:", "Lohn:", "Gehalt:"};
        E(QString::fromUtf8(bez[(stellung >= 1 && stellung <= 3) ? stellung : 0]), gehalt);
    }
    if (z(s, A::OffLohnNormalstunden) > 0)
        H(QStringLiteral("Normalstd:"), z(s, A::OffNormalstunden), gehalt, z(s, A::OffLohnNormalstunden));
    if (z(s, A::OffZulage) > 0)
        E(QStringLiteral("Sonstige Bezüge:"), z(s, A::OffZulage));
    const QString bem = t(s, A::OffBemerkungen, A::BemerkungenKapazitaet);
    if (!bem.isEmpty()) {
        if (bem.size() <= 50) {
            b_->zeile(QLatin1Char('(') + bem + QLatin1Char(')'));
        } else {
            b_->zeile(QLatin1Char('(') + bem.left(50) + QLatin1Char('-'));
            b_->zeile(QLatin1Char(' ') + bem.mid(50) + QLatin1Char(')'));
        }
    }
    if (z(s, A::OffLohnGehaltMehrstunden) > 0)
        H(QStringLiteral("Mehrstd:"), z(s, A::OffMehrstunden), z(s, A::OffMehrstdSatz), z(s, A::OffLohnGehaltMehrstunden));
    if (z(s, A::OffMehrstdZuschlag) != 0)
        b_->zeile(links(QStringLiteral("(mit Mehrstunden-Zuschlag:"), 28) + fb(z(s, A::OffMehrstdZuschlag), 5)
                 + QStringLiteral(" %)"));
    for (const Ueberstundenart& u : Ueberstunden) {
        const long double betrag = z(s, u.betrag);
        if (betrag > 0) {
            const long double std_ = z(s, u.stunden);
            H(QString::fromUtf8(u.text), std_, stundenlohn, betrag);
            b_->text(QStringLiteral("  (Grundbetrag:"));
            b_->betrag(stundenlohn * std_, 9);
            b_->text(QStringLiteral(" Zuschlag: "));
            b_->betrag(stundenlohn * std_ * u.faktor, 8);
            b_->zeile(QStringLiteral(")"));
        }
    }
    if (z(s, A::OffdavonNachtZuschl) > 0) {
        b_->zeile(QStringLiteral("(davon Zuschlag Nachtarbeit § 68:") + fb(stundenlohn * z(s, A::OffUeberstunden100), 10)
                 + QLatin1Char(')'));
        b_->zeile(QStringLiteral("(steuerfrei für Nachtarbeit § 68:") + fb(z(s, A::OffdavonNachtZuschl), 10) + QLatin1Char(')'));
    }
    if (z(s, A::OffLohnUrlaubstunden) > 0)
        H(QStringLiteral("UrlaubStd:"), z(s, A::OffUrlaubstunden), gehalt, z(s, A::OffLohnUrlaubstunden));
    if (z(s, A::OffLohnFehlstunden) > 0)
        H(QStringLiteral("FehlStd:"), z(s, A::OffFehlstunden), gehalt, z(s, A::OffLohnFehlstunden));
    for (const Lohnart& l : lohnarten(s)) {
        b_->zeile(l.text);
        b_->text(QStringLiteral(" Code: ") + zahl(l.code).rightJustified(3) + QStringLiteral("  "));
        b_->betrag(l.anzahl, 12);
        b_->zeichen(' ');
        b_->betrag(l.satz, 8);
        b_->zeichen(' ');
        b_->betrag(l.anzahl * l.satz, 9);
        b_->zeilenende();
    }
    b_->zeile(Strich56);
    G(QStringLiteral("Brutto lfd. Bezüge:"), z(s, A::OffBrutto));
    if (z(s, A::OffSonderzahlung) != 0)
        b_->zeile(TextAufLaenge(t(s, A::OffSonderZlg), 44, true, QLatin1Char(' ')) + fb(z(s, A::OffSonderzahlung), 12));
    if (z(s, A::OffSZSVfrei) != 0)
        b_->zeile(TextAufLaenge(t(s, A::OffSZSVfreiText), 44, true, QLatin1Char(' ')) + fb(z(s, A::OffSZSVfrei), 12));
    if (z(s, A::OffSonstSZ) != 0)
        b_->zeile(TextAufLaenge(t(s, A::OffSonstSZText), 44, true, QLatin1Char(' ')) + fb(z(s, A::OffSonstSZ), 12));
    G(QStringLiteral("Brutto gesamt:"), z(s, A::OffBruttoGesamt));
    b_->zeile(Doppel13);
    if (z(s, A::OffSachbezuegeAbre) > 0)
        E(QStringLiteral("Sachbezüge:"), z(s, A::OffSachbezuegeAbre));
    b_->zeile();
    if (z(s, A::OffSVFreibetrag) > 0)
        E(QStringLiteral("SV-Freibeträge:"), z(s, A::OffSVFreibetrag));
    // where the calculation put the fee: inside the contribution total, or after the net
    const bool eCardNachNetto = Parameter().LohnabrechnungECardNachNetto;
    if (!eCardNachNetto && z(s, A::OffServiceEntgelt_eCard) != 0)
        D(QStringLiteral("Service-Entgelt e-Card:"), z(s, A::OffServiceEntgelt_eCard));
    G(QStringLiteral("SV-Beitragsgrundlage lfd:"), z(s, A::OffSVBeitragsgrundlage));
    if (z(s, A::OffSVBeitragsGrundlageSonderzahlung) != 0)
        G(QStringLiteral("SV-Beitragsgrundlage SZ:"), z(s, A::OffSVBeitragsGrundlageSonderzahlung));
    D(QStringLiteral("SV-Abzüge gesamt"), z(s, A::OffSV_AbzGes));
    const long double pendler = z(s, A::OffNormArbeitszeit);
    const long double freibetr = z(s, A::OffFreibetr);
    if (pendler > 0) {
        if (freibetr > 0)
            E(QStringLiteral("LST-Freibeträge:"), freibetr - pendler);
        E(QStringLiteral("Pendlerpauschale:"), pendler);
    } else if (freibetr > 0) {
        E(QStringLiteral("LST-Freibeträge:"), freibetr);
    }
    E(QStringLiteral("LST-Grundlage lfd:"), z(s, A::OffGrundlageLST));
    if (s.boolean(A::OffAlleinverdiener))
        b_->zeile(QStringLiteral("Alleinverdiener"));
    E(QStringLiteral("Lohnsteuerbetrag lfd:"), z(s, A::OffLohnsteuerBetrag));
    if (z(s, A::OffGrundlLstSZ) != 0)
        E(QStringLiteral("LST-Grundlage Sonderzahlungen:"), z(s, A::OffGrundlLstSZ));
    if (z(s, A::OffLstSZ) != 0)
        E(QStringLiteral("Lohnsteuerbetrag Sonderzahlg.:"), z(s, A::OffLstSZ));
    const long double sonstLst = z(s, A::OffSonstSZLST);
    if (sonstLst > 0)
        E(QStringLiteral("Lohnsteuer sonst. Sonderzahlg.:"), sonstLst);
    if (sonstLst < 0)
        E(QStringLiteral("Absetzbetrag Lohnsteuer:"), sonstLst);
    b_->zeile(Strich56);
    D(QStringLiteral("Lohnsteuer:"), z(s, A::OffLstGesamt));
    G(QStringLiteral("NettoBetrag:"), z(s, A::OffNettoBetrag));
    b_->zeile(Doppel13);
    if (eCardNachNetto && z(s, A::OffServiceEntgelt_eCard) != 0)
        D(QStringLiteral("Service-Entgelt e-Card:"), z(s, A::OffServiceEntgelt_eCard));
    const long double spesen = z(s, A::OffSpesenersatz);
    if (spesen > 0) {
        QByteArray inhalt;
        if (seitendateiLesen(seitendatei(s, "_Spesen.TXT"), inhalt)) {
            b_->roh(inhalt);
            b_->zeile();
            b_->zeile(QString(44, QLatin1Char(' ')) + fb(spesen, 12));
        } else {
            G(QStringLiteral("Spesenersatz:"), spesen);
        }
    }
    const long double vorschuss = z(s, A::OffVorschuss);
    if (vorschussZeigen(vorschuss)) {
        QByteArray inhalt;
        if (seitendateiLesen(seitendatei(s, "_Vorschuss.TXT"), inhalt)) {
            b_->roh(inhalt);
            b_->zeile();
            b_->zeile(QString(43, QLatin1Char(' ')) + QLatin1Char('-') + fb(vorschuss, 12));
        } else {
            D(QStringLiteral("Vorschuss:"), vorschuss);
        }
    }
    if (z(s, A::OffExekution) != 0)
        D(QStringLiteral("Exekution:"), z(s, A::OffExekution));
    if (z(s, A::OffKrankensch) > 0)
        D(QStringLiteral("Einbehaltene freiwillige Beiträge:"), z(s, A::OffKrankensch));
    G(QStringLiteral("Auszahlungsbetrag:"), z(s, A::OffAuszahlungsbetrag));
    b_->zeile(Doppel56);
    B(QStringLiteral("BMVG-Beitrag:"), z(s, A::OffBMVGbetrag));
    if (z(s, A::OffZukunftssicherung) != 0)
        B(QStringLiteral("Zukunftssicherung gem § 3:"), z(s, A::OffZukunftssicherung));
    if (z(s, A::OffAuslPensDG) != 0) {
        b_->zeile(QStringLiteral("Arbeitgeberbeiträge an ausländische"));
        B(QStringLiteral("   Pensionskassen (§ 26 Z 7):"), z(s, A::OffAuslPensDG));
    }
    if (teilsummen) {
        b_->zeile();
        b_->zeile(QStringLiteral("S U M M E N - bis Abrechnung-Teil ") + zahl(teil + 1));
        b_->zeile(Strich56);
        G(QStringLiteral("Brutto Gesamtbetrag:"), brutto);
        G(QStringLiteral("Sozialversicherung Gesamtbetrag:"), sv);
        G(QStringLiteral("Lohnsteuer Gesamtbetrag:"), lst);
        G(QStringLiteral("Netto Gesamtbetrag:"), netto);
        G(QStringLiteral("Auszahlungsbetrag gesamt:"), auszahlung);
        b_->zeile(Doppel56);
    }
}

void Lohnzettel::csv(const Mitarbeiter& m, const Konten& k, const Satz& s) {
    const std::int32_t teil = s.Teilabrechnung();
    const std::int32_t stellung = s.int32(A::OffSozialeStellung);
    const DienstgeberTexte& d = Dienstgeberangaben;
    const QString blank = QStringLiteral(" ");
    const QString monat = QStringLiteral("Abrechnungsmonat ;") + zahl(s.Monat()) + QStringLiteral(" / ") + zahl(s.Jahr());
    if (teil == 0) {
        if (!erster)
            b_->seitenwechsel();
        b_->zeile(dienstgeber1());
        b_->zeile(d.Plz + QLatin1Char(' ') + d.Ort + QLatin1Char(' ') + d.Strasse);
        b_->leerzeilen(4);
        b_->zeile(m.weiblich ? QStringLiteral("Frau") : QStringLiteral("Herrn"));
        b_->zeile(m.Vorname + QLatin1Char(' ') + m.FamName);
        b_->zeile(m.Strasse);
        b_->zeile(laenderzeile(m));
        b_->leerzeilen(6);
        b_->zeile(QStringLiteral("L O H N - / G E H A L T S A B R E C H N U N G"));
        b_->zeile(QStringLiteral("Dienstgeber ;") + d.Anrede + QLatin1Char(' ') + d.Name);
        b_->zeile(QStringLiteral(" ;") + d.Plz + QLatin1Char(' ') + d.Ort + QStringLiteral(", ") + d.Strasse);
        b_->zeile();
        b_->zeile(monat);
    } else {
        b_->zeile();
        b_->zeile(QStringLiteral("A B R E C H N U N G - T E I L  ;") + zahl(teil + 1));
        b_->zeile(monat);
        teilsummen = true;
    }
    b_->zeile(QStringLiteral("PersonalNr ;") + zahl(s.PersNr()));
    b_->zeile(QStringLiteral("BIC (BLZ/Bank) ;") + t(s, A::OffBank));
    b_->zeile(QStringLiteral("IBAN (Konto) ;") + t(s, A::OffBankKtoNr));
    b_->zeile(QStringLiteral("BeitragsGruppe ;") + t(s, A::OffBeitragsgruppe));
    b_->zeile(QStringLiteral("Soziale Stellung: ;") + zahl(stellung) + QStringLiteral(" = ") + stellungText(stellung));
    b_->zeile(QStringLiteral("Urlaub:    ;") + fb(k.urlaubMonat, 12) + QStringLiteral(";Summe: ;") + fb(k.urlaubGesamt, 12));
    b_->zeile(QStringLiteral("Zeitkonto: ;") + fb(k.zeitMonat, 12) + QStringLiteral(";Summe: ;") + fb(k.zeitGesamt, 12));
    const std::int32_t svTage = s.int32(A::OffSV_Lohn_Tage);
    if (svTage > 0)
        b_->zeile(QStringLiteral("SV/Lst. Tage:;") + zahl(svTage));
    b_->zeile(blank);
    b_->zeile(QStringLiteral("Lohnart;Anzahl;Satz;EUR;Gesamt EUR"));

    const long double gehalt = z(s, A::OffGehalt);
    const long double stundenlohn = z(s, A::OffStundenlohn);
    auto stunden = [&](const QString& l, long double q, long double r, long double w) {
        b_->zeile(l + fb(q, 12) + QLatin1Char(';') + fb(r, 9) + QLatin1Char(';') + fb(w, 10));
    };
    if (gehalt != 0) {
        static const char* const bez[] = {"Bezüge", "Lehrlingsentschädigung", "Lohn", "Gehalt"};
        b_->zeile(links(QString::fromUtf8(bez[(stellung >= 1 && stellung <= 3) ? stellung : 0]), 23)
                 + QStringLiteral(";;;") + fb(gehalt, 12));
    }
    if (z(s, A::OffLohnNormalstunden) > 0)
        stunden(QStringLiteral("Normalstd  ;"), z(s, A::OffNormalstunden), gehalt, z(s, A::OffLohnNormalstunden));
    if (z(s, A::OffZulage) > 0)
        b_->zeile(QStringLiteral("Sonstige Bezüge;;;") + fb(z(s, A::OffZulage), 12));
    const QString bem = t(s, A::OffBemerkungen, A::BemerkungenKapazitaet);
    if (!bem.isEmpty()) {
        if (bem.size() <= 50) {
            b_->zeile(QLatin1Char('(') + bem + QLatin1Char(')'));
        } else {
            b_->zeile(QLatin1Char('(') + bem.left(50) + QLatin1Char('-'));
            b_->zeile(bem.mid(50) + QLatin1Char(')'));
        }
    }
    if (z(s, A::OffLohnGehaltMehrstunden) > 0)
        stunden(QStringLiteral("Mehrstd    ;"), z(s, A::OffMehrstunden), z(s, A::OffMehrstdSatz),
                z(s, A::OffLohnGehaltMehrstunden));
    if (z(s, A::OffMehrstdZuschlag) != 0)
        b_->zeile(QStringLiteral("mit Mehrstunden-Zuschlag %:;;") + fb(z(s, A::OffMehrstdZuschlag), 5));
    for (const Ueberstundenart& u : Ueberstunden) {
        const long double betrag = z(s, u.betrag);
        if (betrag > 0) {
            const long double std_ = z(s, u.stunden);
            stunden(QString::fromUtf8(u.csv), std_, stundenlohn, betrag);
            b_->zeile(QStringLiteral("  (Grundbetrag:;") + fb(stundenlohn * std_, 10) + QStringLiteral(";Zuschlag: ;")
                     + fb(stundenlohn * std_ * u.faktor, 12) + QLatin1Char(')'));
        }
    }
    if (z(s, A::OffdavonNachtZuschl) > 0)
        b_->zeile(QStringLiteral("davon Zuschläge für Nachtarbeit:;;;") + fb(z(s, A::OffdavonNachtZuschl), 12));
    if (z(s, A::OffLohnUrlaubstunden) > 0)
        stunden(QStringLiteral("UrlaubStd  ;"), z(s, A::OffUrlaubstunden), gehalt, z(s, A::OffLohnUrlaubstunden));
    if (z(s, A::OffLohnFehlstunden) > 0)
        stunden(QStringLiteral("FehlStd    ;"), z(s, A::OffFehlstunden), gehalt, z(s, A::OffLohnFehlstunden));
    if (z(s, A::OffSVFreibetrag) > 0)
        b_->zeile(QStringLiteral("davon sozialversicherungsfrei:;;;") + fb(z(s, A::OffSVFreibetrag), 12));
    for (const Lohnart& l : lohnarten(s)) {
        b_->zeile(l.text);
        b_->zeile(QStringLiteral(" Code: ") + zahl(l.code).rightJustified(3) + QStringLiteral("; ") + fb(l.anzahl, 12)
                 + QStringLiteral("; ") + fb(l.satz, 8) + QLatin1Char(';') + fb(l.anzahl * l.satz, 9));
    }
    b_->zeile(blank);
    b_->zeile(QStringLiteral("Brutto lfd. Bezüge; ;;;") + fb(z(s, A::OffBrutto), 12));
    if (z(s, A::OffSonderzahlung) != 0)
        b_->zeile(t(s, A::OffSonderZlg) + QStringLiteral(";;;;") + fb(z(s, A::OffSonderzahlung), 12));
    if (z(s, A::OffSZSVfrei) != 0)
        b_->zeile(t(s, A::OffSZSVfreiText) + QStringLiteral(";;;;") + fb(z(s, A::OffSZSVfrei), 12));
    if (z(s, A::OffSonstSZ) != 0)
        b_->zeile(t(s, A::OffSonstSZText) + QStringLiteral(";;;;") + fb(z(s, A::OffSonstSZ), 12));
    b_->zeile(QStringLiteral("Brutto gesamt; ;;;") + fb(z(s, A::OffBruttoGesamt), 12));
    b_->zeile(blank);
    if (z(s, A::OffSachbezuegeAbre) > 0)
        b_->zeile(QStringLiteral("Sachbezüge;;;") + fb(z(s, A::OffSachbezuegeAbre), 12));
    b_->zeile();
    if (z(s, A::OffSVFreibetrag) > 0)
        b_->zeile(QStringLiteral("SV-Freibeträge;;;") + fb(z(s, A::OffSVFreibetrag), 12));
    if (z(s, A::OffServiceEntgelt_eCard) != 0)
        b_->zeile(QStringLiteral("Service-Entgelt e-Card ;;;;-") + fb(z(s, A::OffServiceEntgelt_eCard), 12));
    b_->zeile(QStringLiteral("SV-Abzüge gesamt;;;;-") + fb(z(s, A::OffSV_AbzGes), 12));
    const long double pendler = z(s, A::OffNormArbeitszeit);
    const long double freibetr = z(s, A::OffFreibetr);
    if (pendler > 0) {
        if (freibetr > 0)
            b_->zeile(QStringLiteral("LST-Freibeträge ;;;") + fb(freibetr - pendler, 12));
        b_->zeile(QStringLiteral("Pendlerpauschale ;;;") + fb(pendler, 12));
    } else if (freibetr > 0) {
        b_->zeile(QStringLiteral("LST-Freibeträge ;;;") + fb(freibetr, 12));
    }
    b_->zeile(QStringLiteral("LST-Grundlage lfd ;;;") + fb(z(s, A::OffGrundlageLST), 12));
    if (s.boolean(A::OffAlleinverdiener))
        b_->zeile(QStringLiteral("Alleinverdiener"));
    b_->zeile(QStringLiteral("Lohnsteuerbetrag lfd ;;;") + fb(z(s, A::OffLohnsteuerBetrag), 12));
    if (z(s, A::OffGrundlLstSZ) != 0)
        b_->zeile(QStringLiteral("LST-Grundlage Sonderzahlungen ;;;") + fb(z(s, A::OffGrundlLstSZ), 12));
    if (z(s, A::OffLstSZ) != 0)
        b_->zeile(QStringLiteral("Lohnsteuerbetrag Sonderzahlg. ;;;") + fb(z(s, A::OffLstSZ), 12));
    const long double sonstLst = z(s, A::OffSonstSZLST);
    if (sonstLst > 0)
        b_->zeile(QStringLiteral("Lohnsteuer sonst. Sonderzahlg. ;;;") + fb(sonstLst, 12));
    if (sonstLst < 0)
        b_->zeile(QStringLiteral("Absetzbetrag Lohnsteuer ;;;") + fb(sonstLst, 12));
    b_->zeile(blank);
    b_->zeile(QStringLiteral("Lohnsteuer ;;;; -")
             + fb(z(s, A::OffLohnsteuerBetrag) + z(s, A::OffLstSZ) + sonstLst, 12));
    b_->zeile(QStringLiteral("NettoBetrag ;;;;") + fb(z(s, A::OffNettoBetrag), 12));
    b_->zeile(blank);
    const long double spesen = z(s, A::OffSpesenersatz);
    if (spesen > 0) {
        QByteArray inhalt;
        if (seitendateiLesen(seitendatei(s, "_Spesen.TXT"), inhalt)) {
            b_->roh(inhalt);
            b_->zeile(QStringLiteral(" ;;;;") + fb(spesen, 12));
        } else {
            b_->zeile(QStringLiteral("Spesenersatz"));
            b_->zeile(QStringLiteral(" ;;;;") + fb(spesen, 12));
        }
    }
    const long double vorschuss = z(s, A::OffVorschuss);
    if (vorschussZeigen(vorschuss)) {
        QByteArray inhalt;
        if (seitendateiLesen(seitendatei(s, "_Vorschuss.TXT"), inhalt)) {
            b_->roh(inhalt);
            b_->zeile(QStringLiteral(";;;; -") + fb(vorschuss, 12));
        } else {
            b_->zeile(QStringLiteral("Vorschuss ;;;; -") + fb(vorschuss, 12));
        }
    }
    if (z(s, A::OffExekution) > 0)
        b_->zeile(QStringLiteral("Exekution ;;;; -") + fb(z(s, A::OffExekution), 12));
    if (z(s, A::OffKrankensch) > 0)
        b_->zeile(QStringLiteral("Einbehaltene freiwillige Beiträge ;;;;-") + fb(z(s, A::OffKrankensch), 12));
    b_->zeile(QStringLiteral("Auszahlungsbetrag ;;;;") + fb(z(s, A::OffAuszahlungsbetrag), 12));
    b_->zeile(blank);
    b_->zeile(QStringLiteral("BMVG-Beitrag ; ") + fb(z(s, A::OffBMVGbetrag), 12));
    if (teilsummen) {
        b_->zeile();
        b_->zeile(QStringLiteral("S U M M E N - bis Abrechnung-Teil ; ;") + zahl(teil + 1));
        b_->zeile(blank);
        b_->zeile(QStringLiteral("Brutto Gesamtbetrag ;;;;") + fb(brutto, 12));
        b_->zeile(QStringLiteral("Sozialversicherung Gesamtbetrag ;;;;") + fb(sv, 12));
        b_->zeile(QStringLiteral("Lohnsteuer Gesamtbetrag ;;;;") + fb(lst, 12));
        b_->zeile(QStringLiteral("Netto Gesamtbetrag ;;;;") + fb(netto, 12));
        b_->zeile(QStringLiteral("Auszahlungsbetrag gesamt ;;;;") + fb(auszahlung, 12));
        b_->zeile(blank);
    }
}

// "Zeilen vor/nach Adresse": 0 to 99, else the conversion error
int zeilenVorNachAdresse(const QString& text) {
    const std::int32_t n = TextZuInt(text);
    if (n < 0 || n > 99)
        throw KonvertierungsFehler::Integer(text);
    return n;
}

void lohnzettelSchreiben(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                         std::int32_t bisMonat, std::int32_t jahr, std::int32_t persNr,
                         const Berichtsoptionen& optionen) {
    const int zeilen = optionen.ExportFuerExcel ? 0 : zeilenVorNachAdresse(optionen.ZeilenEdit);

    const QString perDatei = Dienstgeberkennung + QStringLiteral(".PER");
    const QString abrDatei = kennung + QLatin1Char('.') + endung;
    if (!Listen::personaldateiZugreifbar(perDatei) || !Listen::abrechnungsdateiZugreifbar(abrDatei)) {
        BerichtText::leeren();
        return;
    }

    // employees in file order
    std::vector<Mitarbeiter> mitarbeiter;
    std::vector<std::int32_t> nummern;
    {
        Satzdurchgang per(perDatei, P::Groesse);
        mitarbeiter.reserve(std::size_t(per.anzahl()));
        nummern.reserve(std::size_t(per.anzahl()));
        per.durchlaufen([&](const char* satz, std::int64_t) {
            const std::int32_t nr = rohInt32(satz, P::OffPersNr);
            if (persNr != 0 && nr != persNr)
                return;
            Mitarbeiter m;
            m.PersNr = nr;
            m.Vorname = rohText(satz, P::OffVorname, P::TextKapazitaet);
            m.FamName = rohText(satz, P::OffFamName, P::TextKapazitaet);
            m.Strasse = rohText(satz, P::OffStrasse, P::TextKapazitaet);
            m.PLZ = rohInt32(satz, P::OffPLZ);
            m.Ort = rohText(satz, P::OffOrt, P::TextKapazitaet);
            m.AdresseLand = rohText(satz, P::OffAdresseLand, P::TextKapazitaet);
            m.weiblich = satz[P::Offweiblich] != 0;
            mitarbeiter.push_back(std::move(m));
            nummern.push_back(nr);
        });
    }

    // the payroll file's extract (its pass also serves the missing-record check before the
    // report): the account sums in file order and the month's records
    const auto auszug = AbrechnungsauszugLesen(abrDatei, vonMonat, bisMonat, jahr, &nummern);
    // the month's records grouped by employee, each group in file order
    Listen::Satzstellen saetze;
    for (std::int64_t i = 0; i < auszug->anzahlSaetze(); ++i)
        saetze.merken(auszug->periode[std::size_t(i)].platz, i);
    saetze.ordnen(auszug->nummern.size());

    // the report's first payslip: that of the first employee with a record of the month
    std::size_t erster = 0;
    while (erster < mitarbeiter.size() && saetze.anzahl(auszug->index[mitarbeiter[erster].PersNr]) == 0)
        ++erster;

    // blocks of employees formatted side by side, each helper with its own payslip state and its
    // own window on the records, which are read again where the extract found them
    struct Helfer {
        Lohnzettel zettel;
        Satzfenster fenster;
    };
    std::vector<std::unique_ptr<Helfer>> helfer;
    for (int i = 0; i < BerichtText::eintragsplaetze(); ++i)
        helfer.push_back(std::unique_ptr<Helfer>(new Helfer{Lohnzettel(kennung, zeilen), Satzfenster(*auszug->datei)}));
    BerichtText b;
    b.eintraege(mitarbeiter.size(), [&](std::size_t j, int nr, BerichtText& teil) {
        Helfer& h = *helfer[std::size_t(nr)];
        h.zettel.ausgabe(teil);
        const Mitarbeiter& m = mitarbeiter[j];
        const std::int32_t platz = auszug->index[m.PersNr];
        const Abrechnungsauszug::Konto& k = auszug->konten[std::size_t(platz)];
        h.zettel.neuerMitarbeiter();
        h.zettel.erster = j == erster;
        saetze.fuerJede(platz, [&](std::int64_t i) {
            const Satz s(h.fenster.satz(auszug->periode[std::size_t(i)].index));
            h.zettel.summieren(s);
            if (optionen.ExportFuerExcel)
                h.zettel.csv(m, k, s);
            else
                h.zettel.text(m, k, s);
            h.zettel.erster = false;
        });
    });
    b.schreiben();
}

} // namespace

void BerichtLohnabrechnung(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                           std::int32_t bisMonat, std::int32_t jahr, std::int32_t persNr,
                           const Berichtsoptionen& optionen) {
    if (vonMonat != bisMonat) {
        dialoge().Nachricht(QStringLiteral("Monats-Lohnzettel werden jeweils nur für einen Abrechnungsmonat erstellt!"));
        bisMonat = vonMonat;
    }
    // the work file stays empty unless the whole report is written; it is written once
    try {
        lohnzettelSchreiben(kennung, endung, vonMonat, bisMonat, jahr, persNr, optionen);
    } catch (...) {
        try {
            BerichtText::leeren();
        } catch (const std::exception&) {
            // the report's own error is the one to show
        }
        throw;
    }
}
