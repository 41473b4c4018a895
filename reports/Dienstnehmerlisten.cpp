#include "reports/Dienstnehmerlisten.h"

#include "output/Bericht.h"
#include "platform/Dialoge.h"
#include "reports/Listenhilfen.h"
#include "reports/Personaldurchgang.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Satzdatei.h"

#include <functional>

using namespace Listen;

namespace {

using P = Personaldatensatz;

const QString Regel73(73, QLatin1Char('-'));
const QString Regel94(94, QLatin1Char('-'));

// the fields of an employee record read where it lies in the pass's block
QString t(const char* p, int off) { return Satzsicht(p).kurztext(off, P::TextKapazitaet); }
QString betrag(const char* p, int off) { return fb(Satzsicht(p).gleitzahl(off), 9); }
QString plz(const char* p) { return zahl(Satzsicht(p).int32(P::OffPLZ)).rightJustified(4); }
QString persNr(const char* p) { return zahl(Satzsicht(p).int32(P::OffPersNr)); }

QString stellung(const char* p) {
    const std::int32_t s = Satzsicht(p).int32(P::OffSozialeStellung);
    static const char* const texte[] = {"", "Lehrling", "Arbeiter", "Angestellter"};
    return zahl(s) + QStringLiteral(" = ") + QLatin1String(s >= 1 && s <= 3 ? texte[s] : "");
}

// one line up to 50 characters, else the first 50 and "-", then the rest under the text
void bemerkung(BerichtText& b, const char* p, const QString& label) {
    const QString text = Satzsicht(p).kurztext(P::OffBemerkungen, P::BemerkungenKapazitaet);
    if (text.size() <= 50) {
        b.zeile(label + text);
    } else {
        b.zeile(label + text.left(50) + QLatin1Char('-'));
        b.zeile(leer(22) + text.mid(50));
    }
}

// The common frame: the work file stays empty unless the whole list is written. teil writes
// one employee's part; erster tells whether it is the first.
void liste(const QString& kennung, const QString& endung,
           const std::function<void(BerichtText&, const char* satz, bool erster)>& teil,
           const std::function<void(BerichtText&)>& ende = {}) {
    BerichtText::leeren();
    const QString datei = kennung + QLatin1Char('.') + endung;
    if (!personaldateiZugreifbar(datei)) return;
    BerichtText b;
    bool erster = true;
    personalDurchlaufen(datei, 0, [&](const Satzsicht& satz, std::int32_t, std::int64_t) {
        teil(b, satz.daten(), erster);
        erster = false;
    });
    if (ende) ende(b);
    b.schreiben();
}

// a page of its own for every employee but the first: the form feed starts the page's first line
void seite(BerichtText& b, bool erster) {
    if (!erster) b.text(QStringLiteral("\f"));
}

}  // namespace

void ListeDienstnehmerDaten(const QString& kennung, const QString& endung) {
    liste(kennung, endung, [](BerichtText& b, const char* p, bool erster) {
        seite(b, erster);
        b.zeile(QStringLiteral("DIENSTNEHMER-DATEN von ") + Dienstgeberkennung);
        b.zeile(QStringLiteral("Personal-Nr:          ") + persNr(p));
        b.zeile(Regel73);
        b.zeile(QStringLiteral("Anschrift:            ") + t(p, P::OffFamName) + QLatin1Char(' ') + t(p, P::OffVorname));
        b.zeile(leer(22) + t(p, P::OffStrasse));
        b.zeile(leer(22) + plz(p) + QLatin1Char(' ') + t(p, P::OffOrt));
        b.zeile();
        b.zeile(QStringLiteral("Telefon:              ") + t(p, P::OffTelefon));
        b.zeile();
        b.zeile(QStringLiteral("Versicherungsdaten:"));
        b.zeile(QStringLiteral("      SV-Nr:          ") + t(p, P::OffSVNr));
        b.zeile(QStringLiteral("      BeitragsGr.:    ") + t(p, P::OffBeitragsgruppe));
        b.zeile();
        b.zeile(QStringLiteral("Soziale Stellung:     ") + stellung(p));
        b.zeile();
        b.zeile(QStringLiteral("Bezüge:"));
        b.zeile(QStringLiteral("      Gehalt:         ") + betrag(p, P::OffGehalt));
        b.zeile(QStringLiteral("      Stundenlohn:    ") + betrag(p, P::OffStundenlohn));
        b.zeile(QStringLiteral("      Sonst.Bezüge:   ") + betrag(p, P::OffZulage));
        b.zeile(QStringLiteral("      Sachbezüge:     ") + betrag(p, P::OffSachbezuege));
        bemerkung(b, p, QStringLiteral("      Bemerkung:      "));
        b.zeile();
        b.zeile(QStringLiteral("Sonstiges:"));
        b.zeile(QStringLiteral("      BIC (BLZ/Bank): ") + t(p, P::OffBank));
        b.zeile(QStringLiteral("      IBAN (Konto):   ") + t(p, P::OffBankKtoNr));
        b.zeile(QStringLiteral("      Familienstand:  ") + Satzsicht(p).kurztext(P::OffFamStand, P::FamStandKapazitaet));
        b.zeile(QStringLiteral("      Landeskennz.:   ") + t(p, P::OffStaat));
        b.zeile(QStringLiteral("      Beruf:          ") + t(p, P::OffBeruf));
        b.zeile(QStringLiteral("      Ein/Austritt:   ") + t(p, P::OffEintrittsDatum));
        b.zeile();
        b.zeile(QStringLiteral("Urlaubsanspruch:   ") + betrag(p, P::OffUrlaubsAnspruch) + QStringLiteral(" Tage"));
        b.zeile(Regel73);
    });
}

void ListeLohnGehalt(const QString& kennung, const QString& endung) {
    liste(kennung, endung, [](BerichtText& b, const char* p, bool erster) {
        if (erster) b.zeile(QStringLiteral("LOHN-GEHALTSLISTE von ") + Dienstgeberkennung);
        b.zeile(Regel73);
        b.zeile(QStringLiteral("Personal-Nr:          ") + persNr(p));
        b.zeile(QStringLiteral("Dienstnehmer:         ") + t(p, P::OffFamName) + QLatin1Char(' ') + t(p, P::OffVorname));
        b.zeile(QStringLiteral("Soziale Stellung:     ") + stellung(p));
        b.zeile((p[P::OffArbeiter] != 0 ? QStringLiteral("   Std-Lohn:          ") : QStringLiteral("   Gehalt:            "))
                + betrag(p, P::OffGehalt));
        b.zeile(QStringLiteral("   Überstd-Satz       ") + betrag(p, P::OffStundenlohn));
        b.zeile(QStringLiteral("   Sonst.Bezüge:      ") + betrag(p, P::OffZulage));
        b.zeile(QStringLiteral("   Sachbezüge:        ") + betrag(p, P::OffSachbezuege));
        bemerkung(b, p, QStringLiteral("   Bemerkung:         "));
        b.zeile();
    });
}

void ListeDienstnehmerAdressen(const QString& kennung, const QString& endung) {
    liste(kennung, endung, [](BerichtText& b, const char* p, bool erster) {
        seite(b, erster);
        b.leerzeilen(9);
        b.zeile(QStringLiteral("   ") + t(p, P::OffVorname) + QLatin1Char(' ') + t(p, P::OffFamName));
        b.zeile(QStringLiteral("   ") + t(p, P::OffStrasse));
        b.zeile(QStringLiteral("   ") + plz(p) + QLatin1Char(' ') + t(p, P::OffOrt));
    });
}

void ListeDienstnehmerGeburtsdaten(const QString& kennung, const QString& endung) {
    liste(
        kennung, endung,
        [](BerichtText& b, const char* p, bool erster) {
            if (erster) b.zeile(QStringLiteral("DIENSTNEHMER-GEBURTSDATEN von ") + Dienstgeberkennung);
            b.zeile(Regel94);
            b.zeile(QStringLiteral("Personal-Nr:         ") + persNr(p));
            b.zeile(QStringLiteral("Dienstnehmer:        ") + t(p, P::OffFamName) + QLatin1Char(' ') + t(p, P::OffVorname));
            // a shorter number leaves blanks at the date's places
            const QString sv = t(p, P::OffSVNr).leftJustified(10);
            b.zeile(QStringLiteral("SV-Nr / Geburtsdatum ") + sv.left(4) + QStringLiteral(" / ") + sv.mid(4, 2)
                    + QLatin1Char('.') + sv.mid(6, 2) + QLatin1Char('.') + sv.mid(8, 2) + QLatin1Char(' ') + sv.mid(10));
        },
        [](BerichtText& b) { b.zeile(); });
}
