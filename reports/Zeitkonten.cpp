#include "reports/Zeitkonten.h"

#include "output/Bericht.h"
#include "platform/Dialoge.h"
#include "reports/Listenhilfen.h"
#include "reports/Personaldurchgang.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

using namespace Listen;

namespace {

using A = Abrechnungsdatensatz;
using P = Personaldatensatz;

struct Mitarbeiter {
    std::int32_t PersNr;
    QString FamName, Vorname, Ort, SVNr, Beitragsgruppe;
};

// "SV-Nr: ... BeitragsGruppe: ..." and the line end, as both reports head an employee
void svZeile(BerichtText& b, const Mitarbeiter& m) {
    b.zeile(QStringLiteral("SV-Nr: ") + m.SVNr + QStringLiteral(" BeitragsGruppe: ") + m.Beitragsgruppe);
}

using Listen::dateienZugreifbar;

// the employees in file order, only persNr when it is not 0
std::vector<Mitarbeiter> mitarbeiterLesen(const QString& perDatei, std::int32_t persNr) {
    std::vector<Mitarbeiter> mitarbeiter;
    Listen::personalDurchlaufen(perDatei, persNr, [&](const Satzsicht& p, std::int32_t nr, std::int64_t) {
        const auto text = [&](int off) { return p.kurztext(off, P::TextKapazitaet); };
        mitarbeiter.push_back({nr, text(P::OffFamName), text(P::OffVorname), text(P::OffOrt), text(P::OffSVNr),
                               text(P::OffBeitragsgruppe)});
    });
    return mitarbeiter;
}

// the month right-aligned in four places and its mark: "*" for a partial payroll
void monatSchreiben(BerichtText& b, std::int32_t monat, bool teil) {
    b.text(zahl(monat).rightJustified(4));
    b.zeichen(teil ? '*' : ' ');
}

// a month line: the month, whether it is a partial payroll, and n amounts of the record
template <int N>
struct Monatszeile {
    std::int32_t monat;
    bool teil;
    std::array<long double, N> betraege;
    Monatszeile(const Abrechnungssicht& satz, const int* offsets)
        : monat(satz.Monat()), teil(satz.Teilabrechnung() > 0) {
        for (int i = 0; i < N; ++i) betraege[std::size_t(i)] = satz.gleitzahl(offsets[i]);
    }
};

// ---- hours ---------------------------------------------------------------------------------

constexpr int Stundenspalten = 8;
const int StundenOffsets[Stundenspalten] = {
    A::OffNormalstunden,   A::OffMehrstunden,      A::OffUeberstunden50, A::OffUeberstunden75,
    A::OffUeberstunden100, A::OffUeberstunden200, A::OffUrlaubstunden,  A::OffFehlstunden,
};

// ---- accounts -----------------------------------------------------------------------------

const int KontoOffsets[2] = {A::OffUrlaubsKontoTage, A::OffZeitKontoStd};

struct Konto {
    long double urlaubAnfang = 0, zeitAnfang = 0, urlaubGesamt = 0, zeitGesamt = 0;
    std::vector<Monatszeile<2>> zeilen;  // the report year's, in file order
};

}  // namespace

void BerichtDienstnehmerZeiten(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                               std::int32_t bisMonat, std::int32_t jahr) {
    // the work file stays empty unless the whole report is written
    BerichtText::leeren();
    const QString abrDatei = kennung + QLatin1Char('.') + endung;
    const QString perDatei = Dienstgeberkennung + QStringLiteral(".PER");
    if (!dateienZugreifbar(abrDatei, perDatei)) return;

    const std::vector<Mitarbeiter> mitarbeiter = mitarbeiterLesen(perDatei, 0);
    // an employee given twice has its lines under its first place
    const QHash<std::int32_t, std::int32_t> index = erstePlaetze(mitarbeiter);
    // one pass: each employee's month lines in file order
    std::vector<std::vector<Monatszeile<Stundenspalten>>> zeilen(mitarbeiter.size());
    Satzdurchgang abr(abrDatei, A::Groesse);
    abr.durchlaufen([&](const char* roh, std::int64_t) {
        const Abrechnungssicht satz(roh);
        const std::int32_t monat = satz.Monat();
        if (monat < vonMonat || monat > bisMonat || satz.Jahr() != jahr) return;
        const std::int32_t platz = index.value(satz.PersNr(), -1);
        if (platz < 0) return;
        zeilen[std::size_t(platz)].emplace_back(satz, StundenOffsets);
    });

    const QString regel(101, QLatin1Char('-'));
    const QString doppelt(101, QLatin1Char('='));
    const QString kopf = QStringLiteral("DIENSTNEHMER-ZEITEN von ") + Dienstgeberkennung;
    const QString zeitraum = QStringLiteral("Für den Zeitraum von: ") + zahl(vonMonat).rightJustified(2)
                             + QStringLiteral(" bis ") + zahl(bisMonat).rightJustified(2) + QLatin1Char(' ')
                             + zahl(jahr).rightJustified(4);
    BerichtText b;
    // a page per employee; the sums over its lines in file order
    for (std::size_t j = 0; j < mitarbeiter.size(); ++j) {
        const Mitarbeiter& m = mitarbeiter[j];
        if (j > 0) b.text(QStringLiteral("\f"));
        b.zeile(kopf);
        b.zeile(QStringLiteral("DN: ") + m.FamName + QLatin1Char(' ') + m.Vorname + QStringLiteral(", ") + m.Ort);
        svZeile(b, m);
        b.zeile(zeitraum);
        b.zeile(regel);
        b.zeile(QStringLiteral("Monat   Normalstd     MehrStd  UeberStd50  UeberStd75 UeberStd100 UeberStd200   "
                               "UrlaubStd     FehlStd"));
        b.zeile(regel);
        std::array<long double, Stundenspalten> summen{};
        for (const Monatszeile<Stundenspalten>& z : zeilen[std::size_t(index.value(m.PersNr))]) {
            monatSchreiben(b, z.monat, z.teil);
            for (std::size_t i = 0; i < summen.size(); ++i) {
                b.betrag(z.betraege[i], 12);
                addieren(summen[i], z.betraege[i]);
            }
            b.zeilenende();
        }
        b.zeile(regel);
        b.zeichen(' ', 5);
        for (long double w : summen) b.betrag(w, 12);
        b.zeilenende();
        b.zeile(doppelt);
        b.zeile(QStringLiteral("*) Teilabrechnung"));
    }
    b.schreiben();
}

void BerichtUrlaubsZeitkonto(const QString& kennung, const QString& endung, std::int32_t, std::int32_t,
                             std::int32_t jahr, std::int32_t persNr) {
    BerichtText::leeren();
    const QString abrDatei = kennung + QLatin1Char('.') + endung;
    const QString perDatei = Dienstgeberkennung + QStringLiteral(".PER");
    if (!dateienZugreifbar(abrDatei, perDatei)) return;

    const std::vector<Mitarbeiter> mitarbeiter = mitarbeiterLesen(perDatei, persNr);
    // an employee given twice has its lines under its first place
    const QHash<std::int32_t, std::int32_t> index = erstePlaetze(mitarbeiter);
    // one pass: the balances added in file order and the report year's month lines
    std::vector<Konto> konten(mitarbeiter.size());
    Satzdurchgang abr(abrDatei, A::Groesse);
    abr.durchlaufen([&](const char* roh, std::int64_t) {
        const Abrechnungssicht satz(roh);
        const std::int32_t j = satz.Jahr();
        if (j > jahr) return;
        const std::int32_t platz = index.value(satz.PersNr(), -1);
        if (platz < 0) return;
        Konto& k = konten[std::size_t(platz)];
        const long double urlaub = satz.gleitzahl(A::OffUrlaubsKontoTage);
        const long double zeit = satz.gleitzahl(A::OffZeitKontoStd);
        // adding 0 leaves a stored sum as it is
        if (urlaub != 0 || zeit != 0) {
            addieren(k.urlaubGesamt, urlaub);
            addieren(k.zeitGesamt, zeit);
            if (j < jahr) {
                addieren(k.urlaubAnfang, urlaub);
                addieren(k.zeitAnfang, zeit);
            }
        }
        if (j < jahr) return;
        const std::int32_t monat = satz.Monat();
        if (monat >= 1 && monat <= 12) k.zeilen.emplace_back(satz, KontoOffsets);
    });

    const QString regel(55, QLatin1Char('-'));
    const QString doppelt(56, QLatin1Char('='));
    const QString kopf = QStringLiteral("URLAUBS- UND ZEITKONTO von ") + Dienstgeberkennung;
    const QString zeitraum = QStringLiteral("Für den Zeitraum von: 1 bis 12 ") + zahl(jahr).rightJustified(4);
    BerichtText b;
    // a balance line: its label, the leave days and the hours
    const auto stand = [&b](const QString& text, long double urlaub, long double zeit) {
        b.text(text);
        b.betrag(urlaub, 12);
        b.betrag(zeit, 24);
        b.zeilenende();
    };
    // a page per employee
    for (std::size_t i = 0; i < mitarbeiter.size(); ++i) {
        const Mitarbeiter& m = mitarbeiter[i];
        if (i > 0) b.text(QStringLiteral("\f"));
        const Konto& k = konten[std::size_t(index.value(m.PersNr))];
        b.zeile(kopf);
        b.zeile(QStringLiteral("DN: ") + m.FamName + QLatin1Char(' ') + m.Vorname);
        b.zeile(QStringLiteral("    ") + m.Ort);
        svZeile(b, m);
        // the month lines and the balances follow the report year
        b.zeile(zeitraum);
        b.zeile(regel);
        b.zeile(QStringLiteral("Monat                  Urlaub               Zeitkonto"));
        b.zeile(regel);
        stand(QStringLiteral("    Anfangsstand:"), k.urlaubAnfang, k.zeitAnfang);
        b.zeile(regel);
        for (const Monatszeile<2>& z : k.zeilen) {
            monatSchreiben(b, z.monat, z.teil);
            b.betrag(z.betraege[0], 24);
            b.betrag(z.betraege[1], 24);
            b.zeilenende();
        }
        b.zeile(regel);
        stand(QStringLiteral("    Gesamt:      "), k.urlaubGesamt, k.zeitGesamt);
        b.zeile(doppelt);
        b.zeile(QStringLiteral("*) Teilabrechnung"));
    }
    b.schreiben();
}
