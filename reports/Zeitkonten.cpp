#include "reports/Zeitkonten.h"

#include "output/Bericht.h"
#include "platform/Dialoge.h"
#include "reports/Listenhilfen.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <vector>

using namespace Listen;

namespace {

using A = Abrechnungsdatensatz;
using P = Personaldatensatz;

struct Mitarbeiter {
    std::int32_t PersNr;
    QString FamName, Vorname, Ort, SVNr, Beitragsgruppe;
};

using Listen::dateienZugreifbar;

// the employees in file order, only persNr when it is not 0
std::vector<Mitarbeiter> mitarbeiterLesen(const QString& perDatei, std::int32_t persNr) {
    std::vector<Mitarbeiter> v;
    Satzdurchgang per(perDatei, P::Groesse);
    v.reserve(std::size_t(per.anzahl()));
    per.durchlaufen([&](const char* satz, std::int64_t) {
        const std::int32_t nr = rohInt32(satz, P::OffPersNr);
        if (persNr != 0 && nr != persNr) return;
        auto t = [&](int off) { return rohText(satz, off, P::TextKapazitaet); };
        v.push_back({nr, t(P::OffFamName), t(P::OffVorname), t(P::OffOrt), t(P::OffSVNr), t(P::OffBeitragsgruppe)});
    });
    return v;
}

// the mark of a month line: "*" for a partial payroll
char marke(const char* satz) { return rohInt32(satz, A::OffTeilabrechnung) > 0 ? '*' : ' '; }

// the month right-aligned in four places and its mark
void monatSchreiben(BerichtText& b, std::int32_t monat, char marke) {
    char ziffern[12];
    const auto ende = std::to_chars(ziffern, ziffern + sizeof ziffern, monat).ptr;
    const int n = int(ende - ziffern);
    if (n < 4) b.zeichen(' ', 4 - n);
    for (const char* c = ziffern; c != ende; ++c) b.zeichen(*c);
    b.zeichen(marke);
}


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
};

std::vector<std::int32_t> nummern(const std::vector<Mitarbeiter>& mitarbeiter) {
    std::vector<std::int32_t> v;
    v.reserve(mitarbeiter.size());
    for (const Mitarbeiter& m : mitarbeiter) v.push_back(m.PersNr);
    return v;
}

}  // namespace

void BerichtDienstnehmerZeiten(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                               std::int32_t bisMonat, std::int32_t jahr) {
    // the work file stays empty unless the whole report is written
    BerichtText::leeren();
    const QString abrDatei = kennung + QLatin1Char('.') + endung;
    const QString perDatei = Dienstgeberkennung + QStringLiteral(".PER");
    if (!dateienZugreifbar(abrDatei, perDatei)) return;

    const std::vector<Mitarbeiter> mitarbeiter = mitarbeiterLesen(perDatei, 0);
    // an employee given twice has its lines once, under its first place
    const Nummernindex index(nummern(mitarbeiter));
    Satzdurchgang abr(abrDatei, A::Groesse);
    // the file's ranges read at once, each employee's lines chained per range
    const int teile = Satzdurchgang::teileHoechstens();
    std::vector<std::unique_ptr<Wertketten<Stundenspalten>>> bereiche;
    for (int t = 0; t < teile; ++t)
        bereiche.push_back(std::make_unique<Wertketten<Stundenspalten>>(mitarbeiter.size(), abr.anzahl()));
    const auto imZeitraum = [&](const char* satz) {
        const std::int32_t monat = rohInt32(satz, A::OffMonat);
        return monat >= vonMonat && monat <= bisMonat && rohInt32(satz, A::OffJahr) == jahr;
    };
    abr.durchlaufenInTeilen(
        teile,
        [&](int t, const char* satz, std::int64_t) {
            if (!imZeitraum(satz)) return;
            const std::int32_t platz = index[rohInt32(satz, A::OffPersNr)];
            if (platz < 0) return;
            bereiche[std::size_t(t)]->anhaengen(platz, rohInt32(satz, A::OffMonat), marke(satz), satz, StundenOffsets);
        },
        imZeitraum);

    const QString regel(101, QLatin1Char('-'));
    std::vector<Festbreiten> fbs(std::size_t(BerichtText::eintragsplaetze()));
    BerichtText b;
    // a page per employee, made side by side; the sums over its lines in file order
    b.eintraege(mitarbeiter.size(), [&](std::size_t j, int nr, BerichtText& teil) {
        Festbreiten& fb = fbs[std::size_t(nr)];
        const Mitarbeiter& m = mitarbeiter[j];
        if (j > 0) teil.text(QStringLiteral("\f"));
        teil.zeile(QStringLiteral("DIENSTNEHMER-ZEITEN von ") + Dienstgeberkennung);
        teil.zeile(QStringLiteral("DN: ") + m.FamName + QLatin1Char(' ') + m.Vorname + QStringLiteral(", ") + m.Ort);
        teil.zeile(QStringLiteral("SV-Nr: ") + m.SVNr + QStringLiteral(" BeitragsGruppe: ") + m.Beitragsgruppe);
        teil.zeile(QStringLiteral("Für den Zeitraum von: ") + zahl(vonMonat).rightJustified(2) + QStringLiteral(" bis ")
                   + zahl(bisMonat).rightJustified(2) + QLatin1Char(' ') + zahl(jahr).rightJustified(4));
        teil.zeile(regel);
        teil.zeile(QStringLiteral("Monat   Normalstd     MehrStd  UeberStd50  UeberStd75 UeberStd100 UeberStd200   "
                                  "UrlaubStd     FehlStd"));
        teil.zeile(regel);
        std::array<long double, Stundenspalten> summen{};
        for (const auto& zeilen : bereiche)
            zeilen->fuerJede(index[m.PersNr], [&](std::int32_t monat, char mk, const long double* werte) {
                monatSchreiben(teil, monat, mk);
                for (int i = 0; i < Stundenspalten; ++i) {
                    teil.roh(fb.bytes(werte[i], 12));
                    addieren(summen[std::size_t(i)], werte[i]);
                }
                teil.zeilenende();
            });
        teil.zeile(regel);
        QString s = leer(5);
        for (long double w : summen) s += fb(w, 12);
        teil.zeile(s);
        teil.zeile(QString(101, QLatin1Char('=')));
        teil.zeile(QStringLiteral("*) Teilabrechnung"));
    });
    b.schreiben();
}

void BerichtUrlaubsZeitkonto(const QString& kennung, const QString& endung, std::int32_t, std::int32_t,
                             std::int32_t jahr, std::int32_t persNr) {
    BerichtText::leeren();
    const QString abrDatei = kennung + QLatin1Char('.') + endung;
    const QString perDatei = Dienstgeberkennung + QStringLiteral(".PER");
    if (!dateienZugreifbar(abrDatei, perDatei)) return;

    const std::vector<Mitarbeiter> mitarbeiter = mitarbeiterLesen(perDatei, persNr);
    const Nummernindex index(nummern(mitarbeiter));
    std::vector<Konto> konten(mitarbeiter.size());
    Satzdurchgang abr(abrDatei, A::Groesse);
    // The file's ranges read at once: each range chains its month lines and keeps the amounts
    // it adds to the balances, which are added range after range, so in file order.
    struct Posten {
        std::int32_t platz;
        bool vorjahr;
        long double urlaub, zeit;
    };
    struct Bereich {
        std::unique_ptr<Wertketten<2>> zeilen;
        std::vector<Posten> posten;
    };
    const int teile = Satzdurchgang::teileHoechstens();
    std::vector<Bereich> bereiche(static_cast<std::size_t>(teile));
    for (Bereich& b : bereiche) b.zeilen = std::make_unique<Wertketten<2>>(mitarbeiter.size(), abr.anzahl());
    abr.durchlaufenInTeilen(teile, [&](int t, const char* satz, std::int64_t) {
        const std::int32_t j = rohInt32(satz, A::OffJahr);
        if (j > jahr) return;
        const std::int32_t platz = index[rohInt32(satz, A::OffPersNr)];
        if (platz < 0) return;
        Bereich& b = bereiche[std::size_t(t)];
        const long double urlaub = rohZahl(satz, A::OffUrlaubsKontoTage);
        const long double zeit = rohZahl(satz, A::OffZeitKontoStd);
        // adding 0 leaves a stored sum as it is
        if (urlaub != 0 || zeit != 0) b.posten.push_back({platz, j < jahr, urlaub, zeit});
        if (j < jahr) return;
        const std::int32_t monat = rohInt32(satz, A::OffMonat);
        if (monat >= 1 && monat <= 12) b.zeilen->anhaengen(platz, monat, marke(satz), satz, KontoOffsets);
    });
    for (const Bereich& b : bereiche)
        for (const Posten& x : b.posten) {
            Konto& k = konten[std::size_t(x.platz)];
            addieren(k.urlaubGesamt, x.urlaub);
            addieren(k.zeitGesamt, x.zeit);
            if (x.vorjahr) {
                addieren(k.urlaubAnfang, x.urlaub);
                addieren(k.zeitAnfang, x.zeit);
            }
        }

    const QString regel(55, QLatin1Char('-'));
    std::vector<Festbreiten> fbs(std::size_t(BerichtText::eintragsplaetze()));
    BerichtText b;
    // a page per employee, made side by side
    b.eintraege(mitarbeiter.size(), [&](std::size_t i, int nr, BerichtText& teil) {
        Festbreiten& fb = fbs[std::size_t(nr)];
        const Mitarbeiter& m = mitarbeiter[i];
        if (i > 0) teil.text(QStringLiteral("\f"));
        const std::int32_t platz = index[m.PersNr];
        const Konto& k = konten[std::size_t(platz)];
        teil.zeile(QStringLiteral("URLAUBS- UND ZEITKONTO von ") + Dienstgeberkennung);
        teil.zeile(QStringLiteral("DN: ") + m.FamName + QLatin1Char(' ') + m.Vorname);
        teil.zeile(leer(4) + m.Ort);
        teil.zeile(QStringLiteral("SV-Nr: ") + m.SVNr + QStringLiteral(" BeitragsGruppe: ") + m.Beitragsgruppe);
        // the month lines and the balances follow the report year
        teil.zeile(QStringLiteral("Für den Zeitraum von: 1 bis 12 ") + zahl(jahr).rightJustified(4));
        teil.zeile(regel);
        teil.zeile(QStringLiteral("Monat                  Urlaub               Zeitkonto"));
        teil.zeile(regel);
        teil.zeile(QStringLiteral("    Anfangsstand:") + fb(k.urlaubAnfang, 12) + fb(k.zeitAnfang, 24));
        teil.zeile(regel);
        for (const Bereich& bereich : bereiche)
            bereich.zeilen->fuerJede(platz, [&](std::int32_t monat, char mk, const long double* werte) {
                monatSchreiben(teil, monat, mk);
                teil.roh(fb.bytes(werte[0], 24));
                teil.roh(fb.bytes(werte[1], 24));
                teil.zeilenende();
            });
        teil.zeile(regel);
        teil.zeile(QStringLiteral("    Gesamt:      ") + fb(k.urlaubGesamt, 12) + fb(k.zeitGesamt, 24));
        teil.zeile(QString(56, QLatin1Char('=')));
        teil.zeile(QStringLiteral("*) Teilabrechnung"));
    });
    b.schreiben();
}
