#include "editions/Beitragsgruppentabelle.h"

#include <algorithm>
#include <cstring>

namespace {

using K = Personenkategorie;
constexpr Gruppenauswertung B = Gruppenauswertung::Beitragsgruppe;
constexpr Gruppenauswertung Z = Gruppenauswertung::Zusatzgruppe;

const Beitragsgruppentabelle& tabelle2016() {
    static const Beitragsgruppentabelle t = {
        {"A1", B, 20.63L, 17.12L, K::Arbeiter},
        {"A1a", B, 20.65L, 17.20L, K::Arbeiter},
        {"D1", B, 20.63L, 17.12L, K::Angestellter},
        {"N14", B, 1.30L, 0.00L, K::GeringfArb},
        {"N24", B, 1.30L, 0.00L, K::GeringfAng},
        {"A3lu", B, 19.33L, 17.12L, K::Arbeiter},
        {"N23a", B, 6.78L, 6.87L, K::Keine},
        {"D2x", B, 17.63L, 14.12L, K::Angestellter},
        {"D4xu", B, 16.33L, 14.12L, K::Angestellter},
        {"H1", B, 19.15L, 17.20L, K::Arbeiter},
        {"H1a", B, 19.15L, 17.20L, K::Arbeiter},
        {"J1", B, 17.65L, 17.20L, K::Arbeiter},
        {"J1a", B, 17.65L, 17.20L, K::Arbeiter},
        {"A2", B, 17.63L, 14.12L, K::Arbeiter},
        {"A13", B, 7.65L, 0.00L, K::Arbeiter},
        {"L2r", B, 17.63L, 14.12L, K::Arbeiter},
        {"A1l", B, 20.63L, 17.12L, K::Arbeiter},
        {"H1l", B, 19.30L, 17.05L, K::Arbeiter},
        {"J1l", B, 17.73L, 17.12L, K::Arbeiter},
        {"A2l", B, 17.63L, 14.12L, K::Arbeiter},
        {"A13l", B, 7.85L, 0.00L, K::Arbeiter},
        {"X1", B, 19.28L, 17.07L, K::Angestellter},
        {"Y1", B, 17.78L, 17.07L, K::Angestellter},
        {"D1e", B, 20.63L, 17.12L, K::Angestellter},
        {"X1e", B, 19.075L, 17.275L, K::Angestellter},
        {"Y1e", B, 17.65L, 17.20L, K::Angestellter},
        {"D1p", B, 20.63L, 17.12L, K::Angestellter},
        {"D3pu", B, 19.33L, 17.12L, K::Angestellter},
        {"X1p", B, 19.225L, 17.125L, K::Angestellter},
        {"Y1p", B, 17.73L, 17.12L, K::Angestellter},
        {"NKand", B, 0.00L, 14.00L, K::Angestellter},
        {"D2", B, 17.63L, 14.12L, K::Angestellter},
        {"D2p", B, 17.63L, 14.12L, K::Angestellter},
        {"M2r", B, 17.63L, 14.12L, K::Angestellter},
        {"N21r", B, 8.08L, 6.87L, K::Angestellter},
        {"R21r", B, 6.60L, 6.80L, K::Angestellter},
        {"S21r", B, 5.23L, 6.82L, K::Angestellter},
        {"L14", B, 1.30L, 0.00L, K::GeringfArb},
        {"M24", B, 1.30L, 0.00L, K::GeringfAng},
        {"A8y", B, 15.55L, 13.25L, K::ArbLehrling},
        {"A7y", B, 12.55L, 10.25L, K::ArbLehrling},
        {"A4y", B, 16.25L, 14.20L, K::ArbLehrling},
        {"A3y", B, 19.25L, 17.20L, K::ArbLehrling},
        {"A8v", B, 15.55L, 13.25L, K::ArbLehrling},
        {"A7v", B, 12.55L, 10.25L, K::ArbLehrling},
        {"A4v", B, 16.33L, 14.12L, K::ArbLehrling},
        {"A3v", B, 19.33L, 17.12L, K::ArbLehrling},
        {"D8b", B, 15.55L, 13.25L, K::AngLehrling},
        {"D7b", B, 12.55L, 10.25L, K::AngLehrling},
        {"D4b", B, 16.25L, 14.20L, K::AngLehrling},
        {"D3b", B, 19.25L, 17.20L, K::AngLehrling},
        {"D7w", B, 12.55L, 10.25L, K::AngLehrling},
        {"D8w", B, 15.55L, 13.25L, K::AngLehrling},
        {"D8l", B, 15.55L, 13.25L, K::AngLehrling},
        {"D7l", B, 12.55L, 10.25L, K::AngLehrling},
        {"D4l", B, 16.25L, 14.20L, K::AngLehrling},
        {"D3l", B, 19.25L, 17.20L, K::AngLehrling},
        {"D3w", B, 19.28L, 17.07L, K::AngLehrling},
        {"A2u", B, 17.63L, 14.12L, K::Arbeiter},
        {"J3u", B, 16.25L, 17.20L, K::Arbeiter},
        {"A4u", B, 16.33L, 14.12L, K::Arbeiter},
        {"A3u", B, 19.33L, 17.12L, K::Arbeiter},
        {"L4ru", B, 16.33L, 14.12L, K::Arbeiter},
        {"A2lu", B, 17.63L, 14.12L, K::Arbeiter},
        {"A4lu", B, 16.33L, 14.12L, K::Arbeiter},
        {"D2u", B, 17.63L, 14.12L, K::Angestellter},
        {"D4u", B, 16.33L, 14.12L, K::Angestellter},
        {"D2eu", B, 17.65L, 14.20L, K::Angestellter},
        {"D4eu", B, 16.25L, 14.20L, K::Angestellter},
        {"D2pu", B, 17.63L, 14.12L, K::Angestellter},
        {"D4pu", B, 16.33L, 14.12L, K::Angestellter},
        {"M4ru", B, 16.33L, 14.12L, K::Angestellter},
        {"N22r", B, 5.08L, 3.87L, K::Angestellter},
        {"N22u", B, 5.08L, 3.87L, K::Angestellter},
        {"N23u", B, 3.78L, 3.87L, K::Angestellter},
        {"N14u", B, 0.00L, 0.00L, K::GeringfArb},
        {"N24u", B, 0.00L, 0.00L, K::GeringfAng},
        {"N72", B, 17.70L, 0.00L, K::GeringfArb},
        {"N74", B, 16.40L, 0.00L, K::GeringfAng},
        {"L14u", B, 0.00L, 0.00L, K::GeringfArb},
        {"M24u", B, 0.00L, 0.00L, K::GeringfAng},
        {"N12o", B, 8.85L, 0.00L, K::Keine},
        {"N13o", B, 7.55L, 0.00L, K::Keine},
        {"K22", B, 0.00L, 8.95L, K::Keine},
        {"K23u", B, 0.00L, 7.55L, K::Keine},
        {"G22p", B, 0.00L, 9.05L, K::Keine},
        {"G23u", B, 0.00L, 7.65L, K::Keine},
        {"A11", B, 8.10L, 6.95L, K::Arbeiter},
        {"A12u", B, 5.10L, 3.95L, K::Arbeiter},
        {"A12", B, 5.10L, 3.95L, K::Arbeiter},
        {"A13u", B, 3.70L, 3.95L, K::Arbeiter},
        {"A11l", B, 8.18L, 6.87L, K::Arbeiter},
        {"A22u", B, 5.18L, 3.87L, K::Arbeiter},
        {"A12l", B, 5.18L, 3.87L, K::Arbeiter},
        {"A23u", B, 3.78L, 3.87L, K::Arbeiter},
        {"M1r", B, 20.63L, 17.12L, K::Angestellter},
        {"Y1r", B, 17.73L, 17.12L, K::Angestellter},
        {"M2ru", B, 17.63L, 14.12L, K::Angestellter},
        {"L1r", B, 20.63L, 17.12L, K::Arbeiter},
        {"J1r", B, 17.73L, 17.12L, K::Arbeiter},
        {"L2ru", B, 17.63L, 14.12L, K::Arbeiter},
        {"A2au", B, 17.65L, 14.20L, K::Arbeiter},
        {"A2a", B, 17.65L, 14.20L, K::Arbeiter},
        {"A4au", B, 16.25L, 14.20L, K::Arbeiter},
        {"A1p", B, 20.73L, 17.12L, K::Arbeiter},
        {"J1p", B, 17.73L, 17.12L, K::Arbeiter},
        {"A2pu", B, 16.25L, 14.20L, K::Arbeiter},
        {"A2p", B, 17.73L, 14.12L, K::Arbeiter},
        {"A4pu", B, 16.33L, 14.12L, K::Arbeiter},
        {"A1t", B, 17.20L, 20.65L, K::Arbeiter},
        {"J1t", B, 17.65L, 17.20L, K::Arbeiter},
        {"A2tu", B, 17.65L, 14.20L, K::Arbeiter},
        {"A2t", B, 17.65L, 14.20L, K::Arbeiter},
        {"A4tu", B, 16.25L, 14.20L, K::Arbeiter},
        {"A2o", B, 31.50L, 0.00L, K::Arbeiter},
        {"A4z", B, 16.25L, 14.20L, K::Arbeiter},
        {"A6p", B, 13.95L, 10.25L, K::Arbeiter},
        {"A7pu", B, 12.55L, 10.25L, K::Arbeiter},
        {"Q15", B, 3.00L, 3.00L, K::Arbeiter},
        {"Q15u", B, 0.00L, 0.00L, K::Arbeiter},
        {"D1t", B, 20.65L, 17.20L, K::Angestellter},
        {"Y1t", B, 17.65L, 17.20L, K::Angestellter},
        {"D2tu", B, 17.65L, 14.20L, K::Angestellter},
        {"D2t", B, 17.65L, 14.20L, K::Angestellter},
        {"D4tu", B, 16.25L, 14.20L, K::Angestellter},
        {"D2k", B, 17.78L, 13.97L, K::Angestellter},
        {"D2o", B, 31.75L, 0.00L, K::Angestellter},
        {"D3c", B, 36.25L, 0.00L, K::Angestellter},
        {"D3u", B, 19.33L, 17.12L, K::Angestellter},
        {"D4z", B, 12.55L, 10.25L, K::Angestellter},
        {"D6", B, 13.95L, 10.25L, K::Angestellter},
        {"D7u", B, 12.55L, 10.25L, K::Angestellter},
        {"D7", B, 12.55L, 10.25L, K::Angestellter},
        {"Q25", B, 3.00L, 3.00L, K::Angestellter},
        {"Q25u", B, 0.00L, 0.00L, K::Angestellter},
        {"G12p", B, 0.00L, 9.05L, K::Angestellter},
        {"G13u", B, 0.00L, 7.65L, K::Angestellter},
        {"N13x", B, 9.10L, 0.00L, K::Angestellter},
        {"N22p", B, 0.00L, 9.05L, K::Angestellter},
        {"N13u", B, 0.00L, 7.65L, K::Angestellter},
        {"N23c", B, 7.45L, 0.00L, K::Angestellter},
        {"P11p", B, 0.00L, 15.05L, K::Angestellter},
        {"P12u", B, 0.00L, 9.05L, K::Angestellter},
        {"P12p", B, 0.00L, 9.05L, K::Angestellter},
        {"P13u", B, 0.00L, 7.65L, K::Angestellter},
        {"T22", B, 0.00L, 8.95L, K::Angestellter},
        {"T23u", B, 0.00L, 7.55L, K::Angestellter},
        {"Z22", B, 0.00L, 8.95L, K::Angestellter},
        {"Z23u", B, 0.00L, 7.55L, K::Angestellter},
        {"A3z", B, 15.43L, 13.12L, K::Keine},
        {"A3x", B, 15.43L, 13.12L, K::Keine},
        {"D3z", B, 15.43L, 13.12L, K::Keine},
        {"D3x", B, 15.43L, 13.12L, K::Keine},
        {"D3j", B, 15.43L, 13.12L, K::Keine},
        {"N25a", Z, 0.00L, 3.00L, K::Keine},
        {"N25b", Z, 0.00L, 2.00L, K::Keine},
        {"N25c", Z, 0.00L, 1.00L, K::Keine},
        {"N25d", Z, 0.00L, 1.20L, K::Keine},
        {"N25e", Z, 0.00L, 0.20L, K::Keine},
        {"N25i", Z, 1.20L, 1.20L, K::Keine},
    };
    return t;
}

// the 2015 table: the apprentice groups of 2016 and three refund groups are missing, sixteen
// rows have other rates; everything else and the order are the same
Beitragsgruppentabelle tabelle2015() {
    static const char* const fehlend[] = {"A3z", "A3x", "D3z", "D3x", "D3j", "N25d", "N25e", "N25i"};
    struct Satz {
        const char* gruppe;
        long double dg, dn;
    };
    static const Satz andere[] = {
        {"A1", 20.55L, 17.20L},  {"D1", 20.68L, 17.07L},  {"N23a", 6.83L, 6.82L}, {"A2", 17.55L, 14.20L},
        {"D1e", 20.65L, 17.20L}, {"D2", 17.68L, 14.07L},  {"N21r", 8.13L, 6.82L}, {"A2u", 17.55L, 14.20L},
        {"A4u", 16.25L, 14.20L}, {"A3u", 19.25L, 17.20L}, {"D2u", 17.68L, 14.07L}, {"D4u", 16.38L, 14.07L},
        {"N22r", 5.13L, 3.82L},  {"N22u", 5.13L, 3.82L},  {"N23u", 3.83L, 3.82L}, {"D3u", 19.38L, 17.07L},
    };
    Beitragsgruppentabelle t;
    for (Beitragsgruppenzeile z : tabelle2016()) {
        if (std::any_of(std::begin(fehlend), std::end(fehlend),
                        [&](const char* f) { return std::strcmp(f, z.Gruppe) == 0; }))
            continue;
        for (const Satz& s : andere)
            if (std::strcmp(s.gruppe, z.Gruppe) == 0) {
                z.Dienstgeber = s.dg;
                z.Dienstnehmer = s.dn;
            }
        t.push_back(z);
    }
    return t;
}

}  // namespace

const Beitragsgruppentabelle Beitragsgruppentabelle2016 = tabelle2016();
const Beitragsgruppentabelle Beitragsgruppentabelle2015 = tabelle2015();

QString Beitragsgruppenzeile::Bezeichnung() const { return gruppe().leftJustified(12, QLatin1Char(' ')); }

QString Beitragsgruppenzeile::Kurzcode() const {
    const QString g = gruppe();
    if (g == QLatin1String("N72") || g == QLatin1String("N74")) return QLatin1Char(' ') + g;
    if (g == QLatin1String("NKand")) return QStringLiteral(" NKnd");
    return (QLatin1Char(' ') + g).leftJustified(5, QLatin1Char(' '));
}

Personenkategorie KategorieDerGruppe(const Beitragsgruppentabelle& t, const QString& gruppe) {
    for (const Beitragsgruppenzeile& z : t)
        if (z.Auswertung == B && gruppe == QLatin1String(z.Gruppe)) return z.Kategorie;
    return K::Keine;
}
