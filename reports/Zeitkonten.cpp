#include "reports/Zeitkonten.h"

#include "output/Bericht.h"
#include "platform/Dialoge.h"
#include "reports/Listenhilfen.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <vector>

using namespace Listen;

namespace {

using A = Abrechnungsdatensatz;
using P = Personaldatensatz;

// the texts of an employee that the reports print, in this order
enum Feldname { FamName, Vorname, Ort, SVNr, Beitragsgruppe, AnzahlFelder };
const int FeldOffsets[AnzahlFelder] = {P::OffFamName, P::OffVorname, P::OffOrt, P::OffSVNr, P::OffBeitragsgruppe};

struct Mitarbeiter {
    std::int32_t PersNr;
    std::uint32_t anfang;                // its texts in Personal::texte
    std::uint8_t laenge[AnzahlFelder];
};

// The employees in file order and their texts one after the other, as the code page 1252
// bytes stand in the record (the report text is code page 1252 as well, so they are written
// as they are).
struct Personal {
    std::vector<Mitarbeiter> mitarbeiter;
    std::vector<char> texte;
    void schreiben(BerichtText& b, const Mitarbeiter& m, Feldname f) const {
        std::uint32_t von = m.anfang;
        for (int i = 0; i < f; ++i) von += m.laenge[i];
        b.roh(texte.data() + von, m.laenge[f]);
    }
    // "SV-Nr: ... BeitragsGruppe: ..." and the line end, as both reports head an employee
    void svZeile(BerichtText& b, const Mitarbeiter& m) const {
        b.text(QStringLiteral("SV-Nr: "));
        schreiben(b, m, SVNr);
        b.text(QStringLiteral(" BeitragsGruppe: "));
        schreiben(b, m, Beitragsgruppe);
        b.zeilenende();
    }
};

using Listen::dateienZugreifbar;

// the employees in file order, only persNr when it is not 0
Personal mitarbeiterLesen(const QString& perDatei, std::int32_t persNr) {
    Personal p;
    Satzdurchgang per(perDatei, P::Groesse);
    p.mitarbeiter.reserve(std::size_t(per.anzahl()));
    // room for the longest texts; only what is used is touched
    p.texte.reserve(std::size_t(per.anzahl()) * AnzahlFelder * P::TextKapazitaet);
    per.durchlaufen([&](const char* satz, std::int64_t) {
        const std::int32_t nr = rohInt32(satz, P::OffPersNr);
        if (persNr != 0 && nr != persNr) return;
        Mitarbeiter& m = p.mitarbeiter.emplace_back();
        m.PersNr = nr;
        m.anfang = std::uint32_t(p.texte.size());
        for (int f = 0; f < AnzahlFelder; ++f) {
            // a Kurztext: its length byte clamped to the capacity
            const char* t = satz + FeldOffsets[f];
            m.laenge[f] = std::uint8_t(std::min<int>(static_cast<unsigned char>(*t), P::TextKapazitaet));
            p.texte.insert(p.texte.end(), t + 1, t + 1 + m.laenge[f]);
        }
    });
    return p;
}

// the mark of a month line: "*" for a partial payroll
char teilMarke(const char* satz) { return rohInt32(satz, A::OffTeilabrechnung) > 0 ? '*' : ' '; }

// the month right-aligned in four places and its mark
void monatSchreiben(BerichtText& b, std::int32_t monat, char marke) {
    char ziffern[12];
    const auto ende = std::to_chars(ziffern, ziffern + sizeof ziffern, monat).ptr;
    const int n = int(ende - ziffern);
    if (n < 4) b.zeichen(' ', 4 - n);
    for (const char* c = ziffern; c != ende; ++c) b.zeichen(*c);
    b.zeichen(marke);
}


// an employee given twice has its lines under its first place
QHash<std::int32_t, std::int32_t> plaetze(const std::vector<Mitarbeiter>& mitarbeiter) {
    QHash<std::int32_t, std::int32_t> index;
    for (std::size_t i = 0; i < mitarbeiter.size(); ++i)
        if (!index.contains(mitarbeiter[i].PersNr)) index.insert(mitarbeiter[i].PersNr, std::int32_t(i));
    return index;
}

// a month line: the month, its mark and n stored amounts as the record holds them (decoded
// when the line is written)
template <int N>
struct Monatszeile {
    std::int32_t monat;
    char marke;
    char betraege[6 * N];
    Monatszeile(const char* satz, std::int32_t m, const int* offsets) : monat(m), marke(teilMarke(satz)) {
        for (int i = 0; i < N; ++i) std::memcpy(betraege + 6 * i, satz + offsets[i], 6);
    }
    long double betrag(int i) const { return rohZahl(betraege, 6 * i); }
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

    const Personal personal = mitarbeiterLesen(perDatei, 0);
    const std::vector<Mitarbeiter>& mitarbeiter = personal.mitarbeiter;
    const QHash<std::int32_t, std::int32_t> index = plaetze(mitarbeiter);
    // one pass: each employee's month lines in file order
    std::vector<std::vector<Monatszeile<Stundenspalten>>> zeilen(mitarbeiter.size());
    // room for a line per month of the period up front: one allocation per employee
    const std::size_t monate = std::size_t(std::clamp(bisMonat - vonMonat + 1, 0, 12));
    for (auto& z : zeilen) z.reserve(monate);
    Satzdurchgang abr(abrDatei, A::Groesse);
    abr.durchlaufen([&](const char* satz, std::int64_t) {
        const std::int32_t monat = rohInt32(satz, A::OffMonat);
        if (monat < vonMonat || monat > bisMonat || rohInt32(satz, A::OffJahr) != jahr) return;
        const std::int32_t platz = index.value(rohInt32(satz, A::OffPersNr), -1);
        if (platz < 0) return;
        zeilen[std::size_t(platz)].emplace_back(satz, monat, StundenOffsets);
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
        b.text(QStringLiteral("DN: "));
        personal.schreiben(b, m, FamName);
        b.zeichen(' ');
        personal.schreiben(b, m, Vorname);
        b.text(QStringLiteral(", "));
        personal.schreiben(b, m, Ort);
        b.zeilenende();
        personal.svZeile(b, m);
        b.zeile(zeitraum);
        b.zeile(regel);
        b.zeile(QStringLiteral("Monat   Normalstd     MehrStd  UeberStd50  UeberStd75 UeberStd100 UeberStd200   "
                               "UrlaubStd     FehlStd"));
        b.zeile(regel);
        std::array<long double, Stundenspalten> summen{};
        for (const Monatszeile<Stundenspalten>& z : zeilen[std::size_t(index.value(m.PersNr))]) {
            monatSchreiben(b, z.monat, z.marke);
            for (int i = 0; i < Stundenspalten; ++i) {
                const long double w = z.betrag(i);
                b.betrag(w, 12);
                addieren(summen[std::size_t(i)], w);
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

    const Personal personal = mitarbeiterLesen(perDatei, persNr);
    const std::vector<Mitarbeiter>& mitarbeiter = personal.mitarbeiter;
    const QHash<std::int32_t, std::int32_t> index = plaetze(mitarbeiter);
    // one pass: the balances added in file order and the report year's month lines
    std::vector<Konto> konten(mitarbeiter.size());
    Satzdurchgang abr(abrDatei, A::Groesse);
    abr.durchlaufen([&](const char* satz, std::int64_t) {
        const std::int32_t j = rohInt32(satz, A::OffJahr);
        if (j > jahr) return;
        const std::int32_t platz = index.value(rohInt32(satz, A::OffPersNr), -1);
        if (platz < 0) return;
        Konto& k = konten[std::size_t(platz)];
        const long double urlaub = rohZahl(satz, A::OffUrlaubsKontoTage);
        const long double zeit = rohZahl(satz, A::OffZeitKontoStd);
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
        const std::int32_t monat = rohInt32(satz, A::OffMonat);
        if (monat >= 1 && monat <= 12) k.zeilen.emplace_back(satz, monat, KontoOffsets);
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
        b.text(QStringLiteral("DN: "));
        personal.schreiben(b, m, FamName);
        b.zeichen(' ');
        personal.schreiben(b, m, Vorname);
        b.zeilenende();
        b.zeichen(' ', 4);
        personal.schreiben(b, m, Ort);
        b.zeilenende();
        personal.svZeile(b, m);
        // the month lines and the balances follow the report year
        b.zeile(zeitraum);
        b.zeile(regel);
        b.zeile(QStringLiteral("Monat                  Urlaub               Zeitkonto"));
        b.zeile(regel);
        stand(QStringLiteral("    Anfangsstand:"), k.urlaubAnfang, k.zeitAnfang);
        b.zeile(regel);
        for (const Monatszeile<2>& z : k.zeilen) {
            monatSchreiben(b, z.monat, z.marke);
            b.betrag(z.betrag(0), 24);
            b.betrag(z.betrag(1), 24);
            b.zeilenende();
        }
        b.zeile(regel);
        stand(QStringLiteral("    Gesamt:      "), k.urlaubGesamt, k.zeitGesamt);
        b.zeile(doppelt);
        b.zeile(QStringLiteral("*) Teilabrechnung"));
    }
    b.schreiben();
}
