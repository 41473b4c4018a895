#include "reports/Beitragsgrundlagen.h"

#include "output/Bericht.h"
#include "platform/Dialoge.h"
#include "reports/Listenhilfen.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"

#include <QHash>
#include <algorithm>
#include <vector>

using namespace Listen;

namespace {

using A = Abrechnungsdatensatz;
using P = Personaldatensatz;

struct Grundlagen {
    long double laufend = 0, sonderzahlung = 0;
    std::int32_t ersterMonat = 12, letzterMonat = 0;
};

struct Mitarbeiter {
    std::int32_t PersNr;
    QString FamName, Vorname, SVNr, Beitragsgruppe;
};

const QString Regel_(113, QLatin1Char('_'));

}  // namespace

void BerichtBeitragsgrundlagen(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                               std::int32_t bisMonat, std::int32_t jahr) {
    // the work file stays empty unless the whole report is written: zero totals would look
    // like a complete report
    BerichtText::leeren();
    const QString abrDatei = kennung + QLatin1Char('.') + endung;
    const QString perDatei = Dienstgeberkennung + QStringLiteral(".PER");
    if (!Listen::dateienZugreifbar(abrDatei, perDatei)) return;

    // an employee given twice shares the sums of its first place
    std::vector<Mitarbeiter> mitarbeiter;
    QHash<std::int32_t, std::int32_t> platzVon;
    {
        Satzdurchgang per(perDatei, P::Groesse);
        mitarbeiter.reserve(std::size_t(per.anzahl()));
        per.durchlaufen([&](const char* satz, std::int64_t) {
            auto t = [&](int off) { return rohText(satz, off, P::TextKapazitaet); };
            const std::int32_t nr = rohInt32(satz, P::OffPersNr);
            if (!platzVon.contains(nr)) platzVon.insert(nr, std::int32_t(mitarbeiter.size()));
            mitarbeiter.push_back({nr, t(P::OffFamName), t(P::OffVorname), t(P::OffSVNr), t(P::OffBeitragsgruppe)});
        });
    }
    std::vector<Grundlagen> grundlagen(mitarbeiter.size());
    {
        Satzdurchgang abr(abrDatei, A::Groesse);
        abr.durchlaufen([&](const char* satz, std::int64_t) {
            const std::int32_t monat = rohInt32(satz, A::OffMonat);
            if (monat < vonMonat || monat > bisMonat || rohInt32(satz, A::OffJahr) != jahr) return;
            const auto platz = platzVon.constFind(rohInt32(satz, A::OffPersNr));
            if (platz == platzVon.constEnd()) return;
            Grundlagen& g = grundlagen[std::size_t(*platz)];
            addieren(g.laufend, rohZahl(satz, A::OffSVBeitragsgrundlage));
            addieren(g.sonderzahlung, rohZahl(satz, A::OffSVBeitragsGrundlageSonderzahlung));
            g.ersterMonat = std::min(g.ersterMonat, monat);
            g.letzterMonat = std::max(g.letzterMonat, monat);
        });
    }

    const DienstgeberTexte& d = Dienstgeberangaben;
    BerichtText b;
    b.zeile(QStringLiteral("BEITRAGSGRUNDLAGENNACHWEIS"));
    b.zeile(Regel_);
    b.zeile(d.Fax2);
    b.zeile(Regel_);
    b.zeile(QStringLiteral("Dienstgeber: ") + d.Anrede + QLatin1Char(' ') + d.Name);
    b.zeile((ohneRandBlanks(d.Anrede).isEmpty() ? QStringLiteral(" ") : QString()) + leer(13) + d.Plz
            + QLatin1Char(' ') + d.Ort + QStringLiteral(", ") + d.Strasse);
    b.zeile(QStringLiteral("DG-Kontonummer: ") + d.Telefon3);
    b.zeile();
    b.zeile(QStringLiteral("Beitragsgrundlagennachweis für den Zeitraum: ") + zahl(vonMonat) + QStringLiteral(" bis ")
            + zahl(bisMonat) + QLatin1Char('/') + zahl(jahr));
    b.zeile(Regel_);
    b.zeile(QStringLiteral("Zu- und Vorname                             Vers.Nummer         Arb/Ang Beitr.Zeit lfd.Nr "
                           "Allg.Beitr-   SonderZlg"));
    b.zeile(QStringLiteral("                                                                        von - bis         "
                           "grundlage     Grundlage"));
    b.zeile(Regel_);

    long double gesamtLaufend = 0, gesamtSonderzahlung = 0;
    for (const Mitarbeiter& m : mitarbeiter) {
        const Grundlagen& g = grundlagen[std::size_t(platzVon.value(m.PersNr))];
        if (g.laufend + g.sonderzahlung != 0) {
            b.zeile(m.FamName.rightJustified(20) + m.Vorname.rightJustified(20) + m.SVNr.rightJustified(15)
                    + QLatin1Char(' ') + m.Beitragsgruppe.rightJustified(15) + zahl(g.ersterMonat).rightJustified(3)
                    + QLatin1Char('-') + zahl(g.letzterMonat).rightJustified(2) + QLatin1Char('/')
                    + zahl(jahr).rightJustified(4) + zahl(m.PersNr).rightJustified(7) + fb(g.laufend, 12)
                    + fb(g.sonderzahlung, 12));
            b.zeile(QString(113, QLatin1Char('-')));
        }
        addieren(gesamtLaufend, g.laufend);
        addieren(gesamtSonderzahlung, g.sonderzahlung);
    }
    b.zeile(Regel_);
    b.zeile(QStringLiteral("Gesamtsummen:") + leer(76) + fb(gesamtLaufend, 12) + fb(gesamtSonderzahlung, 12));
    b.zeile(Regel_);
    b.schreiben();
}
