#include "reports/Lohnkontosatz.h"

#include "editions/Ausgabeparameter.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Gleitzahl6.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using A = Abrechnungsdatensatz;
using L = Lohnkontosatz;

// record offset of each amount, in the order of Lohnkontosatz::Feld
constexpr int Offsets[L::AnzahlFelder] = {
    A::OffBrutto, A::OffSonderzahlung, A::OffSZSVfrei, A::OffSonstSZ, A::OffBruttoGesamt, A::OffSachbezuegeAbre,
    A::OffSVFreibetrag, A::OffSVBeitragsgrundlage, A::OffueberMaxSVBeitrGrdlSZUeberJSechstel_SV,
    A::OffSueberschreitung, A::OffSV_DN_Gesamt, A::OffSVBeitragsGrundlageSonderzahlung, A::OffSV_DN_SZ_Gesamt,
    A::OffSonstSZSV, A::OffSV_AbzGes, A::OffServiceEntgelt_eCard, A::OffFreibetr, A::OffGrundlageLST,
    A::OffLohnsteuerBetrag, A::OffLstFreibetragSZ, A::OffGrundlLstSZ, A::OffLstSZ, A::OffSonstSZLST,
    A::OffLstGesamt, A::OffNettoBetrag, A::OffBMVGbetrag, A::OffKrankensch, A::OffNormArbeitszeit,
    A::OffDbDzKommStFreierBetrag, A::OffAuslandsTaet, A::OffSpesenersatz, A::OffZukunftssicherung,
    A::OffAuslPensDG, A::OffVorschuss, A::OffExekution, A::OffAuszahlungsbetrag,
};
static_assert(std::size(Offsets) == L::AnzahlFelder);

std::int32_t int32(const char* satz, int off) {
    std::int32_t v;
    std::memcpy(&v, satz + off, 4);
    return v;
}

QString kurztext(const char* satz, int off, int cap) {
    const int laenge = std::min<int>(static_cast<unsigned char>(satz[off]), cap);
    return aus1252(satz + off + 1, laenge);
}

} // namespace

std::int32_t Lohnkontosatz::PersNrAus(const char* satz) { return int32(satz, A::OffPersNr); }
std::int32_t Lohnkontosatz::JahrAus(const char* satz) { return int32(satz, A::OffJahr); }
std::int32_t Lohnkontosatz::MonatAus(const char* satz) { return int32(satz, A::OffMonat); }

namespace {
// the layout of a raw copy: the five whole numbers, the flag, then the amounts' six bytes each
constexpr int RohGanzzahlen[] = {A::OffMonat, A::OffJahr, A::OffPersNr, A::OffAbrechng, A::OffgehoertZuStandort};
constexpr int RohFlag = L::RohFlagOffset;
constexpr int RohWerte = L::RohWerteOffset;
static_assert(RohFlag == 4 * int(std::size(RohGanzzahlen)) && RohWerte == RohFlag + 1);
static_assert(RohWerte + 6 * L::AnzahlFelder <= L::RohGroesse);
} // namespace

void Lohnkontosatz::rohKopieren(const char* satz, char* roh) {
    for (std::size_t i = 0; i < std::size(RohGanzzahlen); ++i)
        std::memcpy(roh + 4 * i, satz + RohGanzzahlen[i], 4);
    roh[RohFlag] = satz[A::OffueberSechzig];
    for (int f = 0; f < AnzahlFelder; ++f)
        std::memcpy(roh + RohWerte + 6 * f, satz + Offsets[f], 6);
}

void Lohnkontosatz::ausRoh(const char* roh, Lohnkontosatz& s) {
    s.Monat = int32(roh, 0);
    s.Jahr = int32(roh, 4);
    s.PersNr = int32(roh, 8);
    s.Abrechng = int32(roh, 12);
    s.gehoertZuStandort = int32(roh, 16);
    s.ueberSechzig = roh[RohFlag] != 0;
    for (int f = 0; f < AnzahlFelder; ++f)
        s.w[f] = Gleitzahl6Lesen(reinterpret_cast<const std::uint8_t*>(roh + RohWerte + 6 * f));
}

QByteArrayView Lohnkontosatz::BemerkungenAus(const char* satz) {
    const int laenge = std::min<int>(static_cast<unsigned char>(satz[A::OffBemerkungen]), A::BemerkungenKapazitaet);
    return QByteArrayView(satz + A::OffBemerkungen + 1, laenge);
}

Lohnkontosatz Lohnkontosatz::lesen(const char* satz) {
    Lohnkontosatz s;
    s.Monat = int32(satz, A::OffMonat);
    s.Jahr = int32(satz, A::OffJahr);
    s.PersNr = int32(satz, A::OffPersNr);
    s.Abrechng = int32(satz, A::OffAbrechng);
    s.gehoertZuStandort = int32(satz, A::OffgehoertZuStandort);
    s.ueberSechzig = satz[A::OffueberSechzig] != 0;
    s.Bemerkungen = kurztext(satz, A::OffBemerkungen, A::BemerkungenKapazitaet);
    for (int f = 0; f < AnzahlFelder; ++f)
        s.w[f] = Gleitzahl6Lesen(reinterpret_cast<const std::uint8_t*>(satz + Offsets[f]));
    return s;
}

long double SVGrundlageLaufend(const Lohnkontosatz& s) {
    return s[L::SVBeitragsgrundlage] + s[L::SZueberHBGL] - s[L::Sueberschreitung];
}

long double SVGrundlageSonderzahlung(const Lohnkontosatz& s) {
    return s[L::SVBeitragsGrundlageSonderzahlung] + s[L::Sueberschreitung] - s[L::SZueberHBGL];
}

long double LohnkontoNetto(const Lohnkontosatz& s, const Ausgabeparameter& p) {
    return p.LohnkontoNettoOhneECard ? s[L::NettoBetrag] - s[L::ServiceEntgelt_eCard] : s[L::NettoBetrag];
}

long double DbDzGrundlageKonto(const Lohnkontosatz& s) {
    return s[L::BruttoGesamt] + s[L::SachbezuegeAbre] - s[L::DbDzKommStFreierBetrag];
}

long double MVGrundlage(long double mvBeitrag) {
    static const long double faktor = 1.0L / 1.53L;
    return mvBeitrag * faktor * 100.0L;
}

QString LohnkontoBetrag(long double wert, int breite) {
    if (wert == 0) {
        static const QString null9 = FestBreite(0, 9, 2), null14 = FestBreite(0, 14, 2);
        if (breite == 9) return null9;
        if (breite == 14) return null14;
    }
    return FestBreite(wert, breite, 2);
}

QString LohnkontoZeitraum(std::int32_t vonMonat, std::int32_t bisMonat, std::int32_t jahr) {
    const auto b = [](std::int32_t n, int breite) { return QString::number(n).rightJustified(breite); };
    if (bisMonat == 12)
        return QStringLiteral("Für den Zeitraum von: 1.") + b(vonMonat, 2) + QStringLiteral(". bis 31.")
               + b(bisMonat, 2) + QLatin1Char('.') + b(jahr, 4);
    return QStringLiteral("Für den Zeitraum von: ") + b(vonMonat, 2) + QStringLiteral(" bis ") + b(bisMonat, 2)
           + QLatin1Char('/') + b(jahr, 4);
}

QString LohnkontoDienstgeber() {
    return QStringLiteral("Dienstgeber: ") + Dienstgeberangaben.Anrede + QLatin1Char(' ') + Dienstgeberangaben.Name;
}

QString LohnkontoDienstgeberOrt() {
    return Dienstgeberangaben.Plz + QLatin1Char(' ') + Dienstgeberangaben.Ort + QStringLiteral(", ")
           + Dienstgeberangaben.Strasse;
}

const QString& LohnkontoStrich() {
    static const QString s(210, QLatin1Char('_'));
    return s;
}

const QString& LohnkontoDoppelstrich() {
    static const QString s(210, QLatin1Char('='));
    return s;
}
