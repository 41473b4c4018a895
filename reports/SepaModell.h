#pragma once
// The SEPA window's values and its OK without the window: the employer's account, the
// execution date and the target file, the questions and messages through Dialoge.
#include "platform/Feldmodell.h"
#include "reports/Sepa.h"

#include <QHash>
#include <QString>
#include <functional>

class SepaModell : public Feldmodell {
public:
    // the fields by control name
    static const QString Auswahl, Kontoinhaber, IBAN, BIC, Ausfuehrung, Datei;

    // told after a field's text changed by the program
    std::function<void(const QString& name)> geaendert;
    // shows the report work file in a new viewer; false when none opens
    std::function<bool()> listeZeigen;

    // a new run: the selection, the employer's saved account, the next bank working day after
    // today and the default file
    void oeffnen(const SepaAuswahl& auswahl);
    const SepaAuswahl& auswahl() const { return auswahl_; }

    QString text(const QString& name) const { return felder_.value(name); }
    void setzeText(const QString& name, const QString& text);

    // OK. Returns true when the window's work is done (file written, or nothing to write);
    // false keeps the window open, with fokus naming the field to correct (empty: none).
    bool ok(QString& fokus);

    // the file chosen in a save dialog; ".xml" added when it has no extension
    void dateiGewaehlt(const QString& datei);

    // ---- Feldmodell ----
    bool feldVorhanden(const QString& name) const override { return felder_.contains(name); }
    QString feldText(const QString& name) const override { return text(name); }
    bool feldAngehakt(const QString&) const override { return false; }
    void eingegeben(const QString& name, const QString& text) override {
        if (felder_.contains(name)) felder_[name] = text;
    }
    void geklickt(const QString&, bool) override {}

private:
    SepaAuswahl auswahl_;
    QHash<QString, QString> felder_{{Auswahl, {}}, {Kontoinhaber, {}}, {IBAN, {}},
                                    {BIC, {}},     {Ausfuehrung, {}},  {Datei, {}}};
};

// the left-out list written into the report work file
void SepaAuslassungenSchreiben(const SepaListe& liste, const SepaAuswahl& auswahl);

// the dispatcher's message for a transfer list of several months: a SEPA file pays one month
inline QString SepaEinMonatMeldung() {
    return QStringLiteral("Die SEPA-Überweisungsdatei wird für einen Abrechnungsmonat erstellt. Wählen Sie bitte "
                          "für \"von\" und \"bis\" denselben Monat!");
}

// the window the dispatcher opens after the transfer list when its check box is ticked (set by
// the window when it is created)
inline std::function<void(const SepaAuswahl&)> SepaFensterOeffnen;
