#include "store/Satzlayout.h"

#include <stdexcept>
#include <string>

namespace {

const char* typName(Feldtyp t) {
    switch (t) {
    case Feldtyp::Int32: return "int32";
    case Feldtyp::Int16: return "int16";
    case Feldtyp::Schalter: return "Schalter";
    case Feldtyp::Gleitzahl6: return "Gleitzahl6";
    case Feldtyp::Kurztext: return "Kurztext";
    case Feldtyp::Bytes: return "Bytes";
    }
    return "?";
}

int ausrichtung(Feldtyp t) {
    switch (t) {
    case Feldtyp::Int32: return 4;
    case Feldtyp::Int16:
    case Feldtyp::Gleitzahl6: return 2;
    default: return 1;
    }
}

[[noreturn]] void falscherTyp(const Satzfeld& f, Feldtyp gewollt) {
    throw std::invalid_argument(std::string("Feld ") + f.bezeichnung().toStdString() + " ist "
                                + typName(f.typ) + ", nicht " + typName(gewollt));
}

void typPruefen(const Satzfeld& f, Feldtyp gewollt) {
    if (f.typ != gewollt) falscherTyp(f, gewollt);
}

}  // namespace

QString Satzfeld::bezeichnung() const {
    if (benannt()) return QString::fromLatin1(name);
    return QStringLiteral("@%1").arg(offset);
}

Satzlayout::Satzlayout(const char* satzname, int groesse, std::span<const Satzfeld> felder,
                       std::span<const Feldalias> aliase)
    : satzname_(satzname), groesse_(groesse), felder_(felder), aliase_(aliase) {
    for (int i = 0; i < int(felder_.size()); ++i)
        if (felder_[i].benannt()) index_.insert(QString::fromLatin1(felder_[i].name), i);
    for (const Feldalias& a : aliase_) {
        const auto it = index_.constFind(QString::fromLatin1(a.name));
        if (it == index_.constEnd()) continue;
        // copy the row first: the insert may grow the table and free what `it` points to
        const int zeile = it.value();
        index_.insert(QString::fromLatin1(a.alias), zeile);
    }
}

const Satzfeld* Satzlayout::finden(QAnyStringView name) const {
    const auto it = index_.constFind(name.toString());
    return it == index_.constEnd() ? nullptr : &felder_[it.value()];
}

const Satzfeld& Satzlayout::feld(QAnyStringView name) const {
    if (const Satzfeld* f = finden(name)) return *f;
    throw std::out_of_range(std::string(satzname_) + ": kein Feld " + name.toString().toStdString());
}

QStringList Satzlayout::pruefen() const {
    QStringList fehler;
    int naechstes = 0;
    QHash<QString, int> namen;
    for (const Satzfeld& f : felder_) {
        const QString b = f.bezeichnung();
        if (f.offset != naechstes)
            fehler << QStringLiteral("%1 beginnt bei %2, erwartet %3").arg(b).arg(f.offset).arg(naechstes);
        if (f.anzahl < 1 || f.elementGroesse() < 1)
            fehler << QStringLiteral("%1 hat keine Größe").arg(b);
        if (f.offset % ausrichtung(f.typ) != 0)
            fehler << QStringLiteral("%1 (%2) bei %3 ist nicht ausgerichtet").arg(b, QLatin1String(typName(f.typ))).arg(f.offset);
        if (f.typ == Feldtyp::Kurztext && (f.kapazitaet < 1 || f.kapazitaet > 255))
            fehler << QStringLiteral("%1 hat die Kapazität %2").arg(b).arg(f.kapazitaet);
        if (f.typ != Feldtyp::Kurztext && f.typ != Feldtyp::Bytes && f.kapazitaet != 0)
            fehler << QStringLiteral("%1 hat eine Kapazität, aber keinen Text").arg(b);
        const bool benannteRolle = f.rolle == Feldrolle::Feld;
        if (benannteRolle != f.benannt())
            fehler << QStringLiteral("%1: Name und Rolle passen nicht zusammen").arg(b);
        if (benannteRolle && (f.anzahl != 1 || f.typ == Feldtyp::Bytes))
            fehler << QStringLiteral("%1 ist kein einzelnes typisiertes Feld").arg(b);
        if (f.rolle == Feldrolle::Leer && f.typ != Feldtyp::Kurztext)
            fehler << QStringLiteral("%1 ist leer zu schreiben, aber kein Text").arg(b);
        if (f.rolle == Feldrolle::Fuellung && f.typ != Feldtyp::Bytes)
            fehler << QStringLiteral("%1: Füllbytes ohne Typ erwartet").arg(b);
        if (f.benannt()) {
            if (namen.contains(b)) fehler << QStringLiteral("%1 ist doppelt benannt").arg(b);
            namen.insert(b, f.offset);
        }
        if (f.ende() > groesse_)
            fehler << QStringLiteral("%1 reicht bis %2, über %3 Bytes hinaus").arg(b).arg(f.ende()).arg(groesse_);
        naechstes = f.ende();
    }
    if (naechstes != groesse_)
        fehler << QStringLiteral("Die Felder enden bei %1, der Satz hat %2 Bytes").arg(naechstes).arg(groesse_);
    for (const Feldalias& a : aliase_) {
        if (!namen.contains(QString::fromLatin1(a.name)))
            fehler << QStringLiteral("Alias %1 verweist auf kein Feld").arg(QLatin1String(a.alias));
        if (namen.contains(QString::fromLatin1(a.alias)))
            fehler << QStringLiteral("Alias %1 verdeckt ein Feld").arg(QLatin1String(a.alias));
    }
    return fehler;
}

void Satzlayout::konstanteFelderSchreiben(Datensatz& satz) const {
    for (const Satzfeld& f : felder_) {
        if (f.rolle == Feldrolle::Null) {
            for (int i = f.offset; i < f.ende(); ++i)
                satz.setByte(i, 0);
        } else if (f.rolle == Feldrolle::Leer) {
            for (int k = 0; k < f.anzahl; ++k)
                satz.setByte(f.offset + k * f.elementGroesse(), 0);
        }
    }
}

std::int32_t FeldInt32(const Datensatz& satz, const Satzfeld& f) {
    typPruefen(f, Feldtyp::Int32);
    return satz.int32(f.offset);
}

void FeldInt32Setzen(Datensatz& satz, const Satzfeld& f, std::int32_t wert) {
    typPruefen(f, Feldtyp::Int32);
    satz.setInt32(f.offset, wert);
}

bool FeldSchalter(const Datensatz& satz, const Satzfeld& f) {
    typPruefen(f, Feldtyp::Schalter);
    return satz.boolean(f.offset);
}

void FeldSchalterSetzen(Datensatz& satz, const Satzfeld& f, bool wert) {
    typPruefen(f, Feldtyp::Schalter);
    satz.setBoolean(f.offset, wert);
}

long double FeldZahl(const Datensatz& satz, const Satzfeld& f) {
    typPruefen(f, Feldtyp::Gleitzahl6);
    return satz.gleitzahl(f.offset);
}

void FeldZahlSetzen(Datensatz& satz, const Satzfeld& f, long double wert) {
    typPruefen(f, Feldtyp::Gleitzahl6);
    satz.setGleitzahl(f.offset, wert);
}

QString FeldText(const Datensatz& satz, const Satzfeld& f) {
    typPruefen(f, Feldtyp::Kurztext);
    return satz.kurztext(f.offset, f.kapazitaet);
}

void FeldTextSetzen(Datensatz& satz, const Satzfeld& f, const QString& wert) {
    typPruefen(f, Feldtyp::Kurztext);
    satz.setKurztext(f.offset, f.kapazitaet, wert);
}

Feldwert FeldWert(const Datensatz& satz, const Satzfeld& f) {
    switch (f.typ) {
    case Feldtyp::Int32: return FeldInt32(satz, f);
    case Feldtyp::Schalter: return FeldSchalter(satz, f);
    case Feldtyp::Gleitzahl6: return FeldZahl(satz, f);
    case Feldtyp::Kurztext: return FeldText(satz, f);
    case Feldtyp::Int16: return std::int32_t(satz.int16(f.offset));
    case Feldtyp::Bytes: break;
    }
    throw std::invalid_argument(std::string("Feld ") + f.bezeichnung().toStdString() + " hat keinen Wert");
}

void FeldWertSetzen(Datensatz& satz, const Satzfeld& f, const Feldwert& wert) {
    switch (f.typ) {
    case Feldtyp::Int32:
        if (const auto* v = std::get_if<std::int32_t>(&wert)) return FeldInt32Setzen(satz, f, *v);
        break;
    case Feldtyp::Schalter:
        if (const auto* v = std::get_if<bool>(&wert)) return FeldSchalterSetzen(satz, f, *v);
        break;
    case Feldtyp::Gleitzahl6:
        if (const auto* v = std::get_if<long double>(&wert)) return FeldZahlSetzen(satz, f, *v);
        break;
    case Feldtyp::Kurztext:
        if (const auto* v = std::get_if<QString>(&wert)) return FeldTextSetzen(satz, f, *v);
        break;
    case Feldtyp::Int16:
        if (const auto* v = std::get_if<std::int32_t>(&wert)) {
            if (*v < INT16_MIN || *v > INT16_MAX)
                throw std::invalid_argument(std::string("Feld ") + f.bezeichnung().toStdString() + ": Wert zu groß");
            return satz.setInt16(f.offset, std::int16_t(*v));
        }
        break;
    case Feldtyp::Bytes: break;
    }
    throw std::invalid_argument(std::string("Feld ") + f.bezeichnung().toStdString()
                                + ": Wert passt nicht zum Typ " + typName(f.typ));
}

Layoutdatensatz::Layoutdatensatz(const Satzlayout& layout) : Datensatz(layout.groesse()), layout_(&layout) {}

Layoutdatensatz::Layoutdatensatz(const Satzlayout& layout, const Datensatz& satz) : Datensatz(satz), layout_(&layout) {
    if (satz.groesse() != layout.groesse())
        throw std::invalid_argument(std::string(layout.satzname()) + ": falsche Satzgröße "
                                    + std::to_string(satz.groesse()));
}
