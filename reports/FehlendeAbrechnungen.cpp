#include "reports/FehlendeAbrechnungen.h"

#include "output/Bericht.h"
#include "reports/Listenhilfen.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Globale.h"
#include "store/NeueDatei.h"
#include "store/Personaldatensatz.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {


// a Kurztext 50 of the employee record, read in place
QString rohText(const char* satz, int off) { return Satzsicht(satz).kurztext(off, Personaldatensatz::TextKapazitaet); }

} // namespace

QString ZeitraumText(std::int32_t vonMonat, std::int32_t bisMonat, std::int32_t jahr) {
    if (vonMonat == bisMonat)
        return QString::number(bisMonat) + QLatin1Char('/') + QString::number(jahr);
    return QString::number(vonMonat) + QLatin1Char('-') + QString::number(bisMonat) + QLatin1Char('/')
           + QString::number(jahr);
}

namespace {

using P = Personaldatensatz;
using A = Abrechnungsdatensatz;

struct Pruefung {
    QString abrDatei;
    std::int32_t vonMonat, bisMonat, jahr, persNr;
};

// the personnel numbers with a record in the period: only the keys are taken, no record kept
void erfasstEintragen(QSet<std::int32_t>& erfasst, const Pruefung& p, const char* satz) {
    const std::int32_t m = Satzsicht(satz).int32(A::OffMonat);
    if (Satzsicht(satz).int32(A::OffJahr) == p.jahr && m >= p.vonMonat && m <= p.bisMonat)
        erfasst.insert(Satzsicht(satz).int32(A::OffPersNr));
}

QSet<std::int32_t> erfasstLesen(const Pruefung& p) {
    QSet<std::int32_t> erfasst;
    Satzdurchgang abr(p.abrDatei, A::Groesse);
    abr.durchlaufen([&](const char* satz, std::int64_t) { erfasstEintragen(erfasst, p, satz); });
    return erfasst;
}

// The report's work file is put aside while the check's list takes its place and comes back
// afterwards (an empty one is simply emptied again).
class BerichtBeiseite {
public:
    BerichtBeiseite() : name_(DateinameAufloesen(BerichtDateiName())) {
        struct stat st{};
        if (::lstat(QFile::encodeName(name_).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
            return;
        beiseite_ = EigenerTempname(name_);
        if (::rename(QFile::encodeName(name_).constData(), QFile::encodeName(beiseite_).constData()) != 0)
            throw EAFehler(EAFehlerAusErrno(errno, EAFehler::SchreibFehler));
    }
    ~BerichtBeiseite() {
        // left by an exception: the report comes back all the same
        if (!beiseite_.isEmpty())
            ::rename(QFile::encodeName(beiseite_).constData(), QFile::encodeName(name_).constData());
    }
    void zurueck() {
        if (beiseite_.isEmpty()) {
            BerichtText::leeren();
            return;
        }
        if (::rename(QFile::encodeName(beiseite_).constData(), QFile::encodeName(name_).constData()) != 0)
            throw EAFehler(EAFehlerAusErrno(errno, EAFehler::SchreibFehler));
        beiseite_.clear();
    }

private:
    QString name_, beiseite_;
};

// The list of employees without a record and the question. aufgeschoben: the check runs
// inside the report's run, after the report began; its list is written only to be shown, and
// the work file is given back as the report left it.
void listeUndFrage(const Pruefung& p, const QSet<std::int32_t>& erfasst, std::int32_t aufruf, bool aufgeschoben) {
    const QString zeitraum = ZeitraumText(p.vonMonat, p.bisMonat, p.jahr);
    BerichtText b;
    b.zeile(QStringLiteral("Für folgende nicht abgemeldete Dienstnehmer wurde im Zeitraum ") + zeitraum
            + QStringLiteral(" keine Abrechnung erfasst!"));
    b.zeile();
    b.zeile(QStringLiteral("Personal-Nr. Name                           Ein-/Austrittsdatum"));
    b.zeile(QString(94, QLatin1Char('-')));
    QString frage = aufruf == 1 ? QStringLiteral("Für die Dienstnehmer mit Personal Nr.: ")
                                : QStringLiteral("HINWEIS: Für die Dienstnehmer mit Personal Nr.: ");
    bool fehlt = false;
    {
        Satzdurchgang per(Dienstgeberkennung + QStringLiteral(".PER"), P::Groesse);
        per.durchlaufen([&](const char* satz, std::int64_t) {
            const std::int32_t nr = Satzsicht(satz).int32(P::OffPersNr);
            const bool pruefen = p.persNr != 0 ? nr == p.persNr : satz[P::OffDNabgemeldet] == 0;
            if (!pruefen || erfasst.contains(nr))
                return;
            fehlt = true;
            frage += QString::number(nr) + QStringLiteral(", ");
            b.text(QString::number(nr).rightJustified(12));
            b.zeichen(' ');
            b.links(rohText(satz, P::OffFamName), 30);
            b.zeichen(' ');
            b.zeile(rohText(satz, P::OffEintrittsDatum));
        });
    }
    frage += QStringLiteral(" wurde im Zeitraum ") + zeitraum + QStringLiteral(" keine Abrechnung erfasst!");

    if (aufgeschoben) {
        if (fehlt && dialoge().Frage(frage + QStringLiteral(" DETAILS ANZEIGEN ?"))) {
            BerichtBeiseite beiseite;
            b.schreiben();
            if (TDruckShowForm* f = ZeigeBericht(10, QStringLiteral("10"))) {
                dialoge().Nachricht(QStringLiteral("    Liste schließen und weiter zum Bericht ...   "));
                BerichtAnzeigeSchliessen(f);
            }
            beiseite.zurueck();
        }
        return;
    }
    // Before a report with nobody missing the list is never shown and the report rewrites the
    // work file next: it is only emptied (nothing to do after OK emptied it). The employee
    // window's check leaves its list in the work file.
    if (fehlt || aufruf == 1)
        b.schreiben();
    else
        BerichtText::leeren();

    if (fehlt) {
        if (dialoge().Frage(frage + QStringLiteral(" DETAILS ANZEIGEN ?"))) {
            TDruckShowForm* f = ZeigeBericht(10, QStringLiteral("10"));
            if (f && aufruf != 1) {
                dialoge().Nachricht(QStringLiteral("    Liste schließen und weiter zum Bericht ...   "));
                BerichtAnzeigeSchliessen(f);
            }
        }
    } else if (aufruf == 1) {
        dialoge().Nachricht(QStringLiteral("Im ausgewählten Zeitraum wurden für alle Dienstnehmer Abrechnungen erfasst."));
    }
}

// The check that waits within a report's run: it watches the passes over the record files for
// the report's own pass over the payroll file, and stands in front of the message boxes so
// that it still comes before the report's first box.
class Aufschub final : public Satzbeobachter, public Dialoge {
public:
    bool aktiv = false;

    void anmelden(const Pruefung& p) {
        abmelden();
        offen_ = p;
        abrName_ = DateinameAufloesen(p.abrDatei);
        innen_ = &dialoge();
        dialogeSetzen(this);
        SatzbeobachterSetzen(this);
    }
    void abmelden() {
        offen_.reset();
        erfasst_.clear();
        SatzbeobachterSetzen(nullptr);
        if (innen_) dialogeSetzen(std::exchange(innen_, nullptr));
    }
    // the waiting check now, with the numbers gathered from a whole pass or with a pass of its own
    void ausfuehren(bool gesammelt) {
        if (!offen_) return;
        const Pruefung p = *offen_;
        QSet<std::int32_t> erfasst = std::move(erfasst_);
        abmelden();
        if (!gesammelt) erfasst = erfasstLesen(p);
        listeUndFrage(p, erfasst, 0, true);
    }

    bool beginnt(const QString& name, int satzgroesse) override {
        if (!offen_ || satzgroesse != A::Groesse || name != abrName_) return false;
        erfasst_.clear();
        return true;
    }
    void saetze(const char* block, std::int64_t anzahl) override {
        if (!offen_) return;
        for (std::int64_t i = 0; i < anzahl; ++i) erfasstEintragen(erfasst_, *offen_, block + i * A::Groesse);
    }
    void ende(bool vollstaendig) override {
        if (vollstaendig) ausfuehren(true);
        else erfasst_.clear();
    }

    void Nachricht(const QString& text) override { vorher().Nachricht(text); }
    void Fehler(const QString& text) override { vorher().Fehler(text); }
    bool Frage(const QString& text) override { return vorher().Frage(text); }
    bool Eingabe(const QString& titel, const QString& aufforderung, QString& wert, bool maskiert) override {
        return vorher().Eingabe(titel, aufforderung, wert, maskiert);
    }

private:
    // the boxes the check stands in front of, after the check
    Dialoge& vorher() {
        Dialoge* d = innen_;
        ausfuehren(false);
        return d ? *d : dialoge();
    }
    std::optional<Pruefung> offen_;
    QString abrName_;
    QSet<std::int32_t> erfasst_;
    Dialoge* innen_ = nullptr;
};

Aufschub& aufschub() {
    static Aufschub a;
    return a;
}

} // namespace

bool PruefeFehlendeAbrechnungen(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                                std::int32_t bisMonat, std::int32_t jahr, std::int32_t persNr,
                                std::int32_t aufruf) {
    const Pruefung p{kennung + QLatin1Char('.') + endung, vonMonat, bisMonat, jahr, persNr};
    // A file that cannot be opened must not look like "every month recorded"; the work file
    // stays empty unless the whole list is written
    if (!Listen::personaldateiZugreifbar(Dienstgeberkennung + QStringLiteral(".PER"))
        || !Listen::abrechnungsdateiZugreifbar(p.abrDatei)) {
        BerichtText::leeren();
        return false;
    }
    // before a report within the dispatcher's run: the report's own pass gives the numbers
    if (aufruf != 1 && aufschub().aktiv) {
        aufschub().anmelden(p);
        return true;
    }
    listeUndFrage(p, erfasstLesen(p), aufruf, false);
    return true;
}

Pruefungsaufschub::Pruefungsaufschub() : eigen_(!aufschub().aktiv) { aufschub().aktiv = true; }

Pruefungsaufschub::~Pruefungsaufschub() {
    if (!eigen_) return;
    // a run left by an exception drops a check that did not come
    aufschub().abmelden();
    aufschub().aktiv = false;
}

void Pruefungsaufschub::nachholen() { aufschub().ausfuehren(false); }

void FehlendeAbrechnungenImMonatPruefen(const QString& monatText, const QString& jahrText) {
    if (monatText.trimmed().isEmpty() || jahrText.trimmed().isEmpty()) {
        dialoge().Nachricht(QStringLiteral("Wählen Sie bitte vorher einen Abrechnungszeitraum aus!"));
        return;
    }
    const std::int32_t monat = TextZuInt(monatText);
    const std::int32_t jahr = TextZuInt(jahrText);
    PruefeFehlendeAbrechnungen(Dienstgeberkennung, QStringLiteral("ABR"), monat, monat, jahr, 0, 1);
}
