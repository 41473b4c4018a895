#include "store/Kinderdatei.h"

#include "store/Dateien.h"
#include "store/Satzdatei.h"

#include <QByteArray>
#include <QList>
#include <vector>

namespace {

using Stueck = Satzdurchgang::Stueck;

QString dateiname(const QString& basis) { return basis + QStringLiteral(".KIN"); }
QString tempName(const QString& basis) { return basis + QStringLiteral(".TMK"); }

std::int32_t schluessel(const char* satz) { return Satzsicht(satz).int32(0); }

// the child fields, each with its place in the child's block
struct Kindfeld {
    const char* name;
    Feldtyp typ;
    int offset;
    int kapazitaet;
};
constexpr Kindfeld Kindfelder[] = {
    {"Familienname", Feldtyp::Kurztext, 0, 50}, {"Vorname", Feldtyp::Kurztext, 51, 50},
    {"Wohnsitzstaat", Feldtyp::Kurztext, 102, 3}, {"SVNr", Feldtyp::Kurztext, 106, 10},
    {"Halb", Feldtyp::Schalter, 117, 0},        {"Rolle", Feldtyp::Int16, 118, 0},
    {"Geburtsdatum", Feldtyp::Int32, 120, 0},   {"AbMonat", Feldtyp::Int32, 124, 0},
    {"BisMonat", Feldtyp::Int32, 128, 0},
};

}  // namespace

QString Kinderdatensatz::kindfeld(const char* name, int k) { return QString::fromLatin1(name) + QString::number(k); }

const Satzlayout& Kinderdatensatz::Layout() {
    // the names live as long as the layout
    static const std::vector<QByteArray> namen = [] {
        std::vector<QByteArray> n;
        for (int k = 1; k <= KinderHoechstens; ++k)
            for (const Kindfeld& f : Kindfelder) n.push_back(kindfeld(f.name, k).toLatin1());
        return n;
    }();
    static const std::vector<Satzfeld> felder = [] {
        std::vector<Satzfeld> v = {
            {"PersNr", Feldtyp::Int32, 0, 0, 1, Feldrolle::Feld, "", Anzeige::Nein},
            {"PendlerKm", Feldtyp::Int32, 4, 0, 1, Feldrolle::Feld, "", Anzeige::Nein},
            {"PendlerDrittel", Feldtyp::Int32, 8, 0, 1, Feldrolle::Feld, "", Anzeige::Nein},
            {"AnzahlKinder", Feldtyp::Int32, 12, 0, 1, Feldrolle::Feld, "", Anzeige::Nein},
            {"", Feldtyp::Bytes, 16, 16, 1, Feldrolle::Null, "", Anzeige::Nein},
        };
        std::size_t i = 0;
        for (int k = 0; k < KinderHoechstens; ++k)
            for (const Kindfeld& f : Kindfelder)
                v.push_back({namen[i++].constData(), f.typ, KopfGroesse + k * KindGroesse + f.offset, f.kapazitaet, 1,
                             Feldrolle::Feld, "", Anzeige::Nein});
        return v;
    }();
    static const Satzlayout layout("Kinderdatensatz", Groesse, felder);
    return layout;
}

bool KinderdatensatzLesen(const QString& basis, std::int32_t persNr, Kinderdatensatz& satz) {
    const QString name = DateinameAufloesen(dateiname(basis));
    if (!DateiExistiert(name)) return false;
    DateiZugreifbarSonstFehler(name);
    QByteArray letzter;  // the last record with the key wins
    Satzdurchgang(name, Kinderdatensatz::Groesse).durchlaufen([&](const char* p, std::int64_t) {
        if (schluessel(p) == persNr) letzter = QByteArray(p, Kinderdatensatz::Groesse);
    });
    if (letzter.isEmpty()) return false;
    satz = Kinderdatensatz(Datensatz(letzter));
    return true;
}

QHash<std::int32_t, Kinderdatensatz> KinderdatensaetzeLesen(const QString& basis) {
    QHash<std::int32_t, Kinderdatensatz> alle;
    const QString name = DateinameAufloesen(dateiname(basis));
    if (!DateiExistiert(name)) return alle;
    DateiZugreifbarSonstFehler(name);
    Satzdurchgang(name, Kinderdatensatz::Groesse).durchlaufen([&](const char* p, std::int64_t) {
        alle.insert(schluessel(p), Kinderdatensatz(Datensatz(QByteArray(p, Kinderdatensatz::Groesse))));
    });
    return alle;
}

bool KinderdatensatzSchreiben(const QString& basis, const Kinderdatensatz& satz) {
    const QString name = DateinameAufloesen(dateiname(basis));
    if (!DateiExistiert(name)) {
        Satzdatei(name, Kinderdatensatz::Groesse).schreiben({satz}, tempName(basis));
        return true;
    }
    if (!DateiZugreifbarSonstMelden(name)) return false;
    const std::int32_t k = satz.int32(0);
    const Satzdurchgang d(name, Kinderdatensatz::Groesse);
    // every record of the employee goes; the new one takes the place of the last of them
    std::vector<std::int64_t> treffer;
    d.durchlaufen([&](const char* p, std::int64_t i) {
        if (schluessel(p) == k) treffer.push_back(i);
    });
    QList<Stueck> neu;
    std::int64_t start = 0;
    for (std::int64_t i : treffer) {
        if (i > start) neu.append(Stueck::alt(start, i));
        if (i == treffer.back()) neu.append(Stueck::neuer(satz.bytes()));
        start = i + 1;
    }
    if (start < d.anzahl()) neu.append(Stueck::alt(start, d.anzahl()));
    if (treffer.empty()) neu.append(Stueck::neuer(satz.bytes()));
    d.umschreiben(neu, tempName(basis));
    return true;
}

int KinderdatensaetzeLoeschen(const QString& basis, std::int32_t persNr) {
    const QString name = DateinameAufloesen(dateiname(basis));
    if (!DateiExistiert(name)) return 0;
    if (!DateiZugreifbarSonstMelden(name)) return 0;
    const Satzdurchgang d(name, Kinderdatensatz::Groesse);
    QList<Stueck> bleiben;
    std::int64_t start = 0;
    int anzahl = 0;
    d.durchlaufen([&](const char* p, std::int64_t i) {
        if (schluessel(p) != persNr) return;
        ++anzahl;
        if (i > start) bleiben.append(Stueck::alt(start, i));
        start = i + 1;
    });
    if (anzahl == 0) return 0;
    if (start < d.anzahl()) bleiben.append(Stueck::alt(start, d.anzahl()));
    d.umschreiben(bleiben, tempName(basis));
    return anzahl;
}
