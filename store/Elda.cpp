/*
 * Builds fixed-width ELDA records and writes them out as files. EldaSatzart describes a record
 * layout as a list of fields with 1-based positions, plus a name index. EldaSatz holds one record
 * as a blank-filled byte buffer of that length and fills its fields by kind: text converted into
 * the field's character set, digits, or amounts formatted by betragFeld. The head, opening and
 * closing layouts are built once per record length and cached. EldaDatei collects records
 * separated by CR LF and hands them to a file descriptor in portions; the file functions write
 * through a temporary file and finish a .BG/.LF pair in a fixed order.
 */
#include "store/Elda.h"

#include "editions/Ausgabeparameter.h"
#include "platform/Dialoge.h"
#include "platform/Shell.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// ---- amounts -------------------------------------------------------------------------------

namespace {

// Computes 10^n by repeated multiplication; any n of 0 or less gives 1.
long double zehnHoch(int n) {
    long double p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// |wert| x 10^dezimalen to the nearest integer, halfway to even (the default rounding mode). For a
// stored value and up to four decimals the product is exact, so the decision is taken on the value
// itself.
long double ganzeEinheiten(long double wert, int dezimalen) { return std::rint(std::fabs(wert) * zehnHoch(dezimalen)); }

// The field of an amount kind, breite characters: the absolute amount rounded by EldaRunden
// (with 0 decimals its whole part, truncated) in units of its last decimal, its digits
// "0"-filled on the left (one before the decimals at least: "005" for 0,05), the sign as the
// kind has it; empty when the amount does not fit (or is no number).
QByteArray betragFeld(EldaArt art, long double betrag, int dezimalen, int breite) {
    dezimalen = std::max(dezimalen, 0);
    // With no decimals the amount is truncated, not rounded, so 12.9 gives 12. With decimals it
    // rounds half to even, so 0.125 with 2 decimals gives 12 units.
    const long double einheiten =
        dezimalen == 0 ? std::trunc(std::fabs(betrag)) : ganzeEinheiten(betrag, dezimalen);
    const int platz = art == EldaArt::BetragMitZeichen ? breite - 1 : breite;
    // platz is the room for digits, one less when a sign byte leads, and at least dezimalen + 1
    // digits must fit. The 1e18 bound keeps the cast to uint64 in range and also rejects NaN,
    // because the comparison is false for it.
    if (!(einheiten < 1e18L) || platz < dezimalen + 1) return {};
    std::uint64_t rest = std::uint64_t(einheiten);
    // a value that is written as zero carries no sign
    const bool null = rest == 0;
    QByteArray feld(breite, '0');
    // Digits are written from the right. A digit that would land left of the room means the value
    // is too long: 123456 units in a Ziffern field of width 5 give empty.
    for (int i = breite - 1; rest != 0; --i, rest /= 10) {
        if (i < breite - platz) return {};
        feld[i] = char('0' + rest % 10);
    }
    switch (art) {
    case EldaArt::Ziffern:
        return feld;
    case EldaArt::ZiffernMitVorzeichen:
        if (betrag >= 0 || null) return feld;
        // The minus sign takes the leftmost position, so that position must still be '0'. For
        // example, -123.4 with 2 decimals in width 6 gives "-12340", while 12345 units in width 5
        // give empty.
        if (feld[0] != '0') return {};
        feld[0] = '-';
        return feld;
    case EldaArt::BetragMitZeichen:
        // Because platz kept index 0 free of digits, the sign always has its byte; zero gets a
        // blank.
        feld[0] = null ? ' ' : betrag > 0 ? '+' : '-';
        return feld;
    default:
        return {};
    }
}

}  // namespace

// Rounds |wert| through ganzeEinheiten, as betragFeld does for one or more decimals, and restores
// the sign. -0.125 with 2 decimals gives -0.12. Infinities and NaN are returned unchanged.
long double EldaRunden(long double wert, int dezimalen) {
    if (dezimalen < 0) dezimalen = 0;
    if (!std::isfinite(wert)) return wert;
    const long double g = ganzeEinheiten(wert, dezimalen) / zehnHoch(dezimalen);
    return wert < 0 ? -g : g;
}

std::int64_t EldaCent(long double wert) {
    // Values from 9e16 up are refused so that the product with 100 (at most 9e18) stays within the
    // int64 range of llrint.
    if (!std::isfinite(wert) || std::fabs(wert) >= 9e16L) throw KonvertierungsFehler::Fliesskomma(BetragText(wert));
    const std::int64_t c = std::llrint(std::fabs(wert) * 100);  // rounded as ganzeEinheiten rounds
    return wert < 0 ? -c : c;
}

QString ZiffernFeld(long double betrag, int dezimalen, int breite) {
    if (breite <= 0) return {};
    const QByteArray feld = betragFeld(EldaArt::Ziffern, betrag, dezimalen, breite);
    // A width of 0 or less gives an empty string. An amount that does not fit gives blanks of the
    // full width instead of digits.
    return feld.isEmpty() ? QString(breite, u' ') : QString::fromLatin1(feld);
}

QString ZiffernFeldMitVorzeichen(long double betrag, int dezimalen, int breite) {
    if (breite <= 0) return {};
    const QByteArray feld = betragFeld(EldaArt::ZiffernMitVorzeichen, betrag, dezimalen, breite);
    // Same blank fallback. A negative amount whose digits fill the whole width also ends as
    // blanks, because no position is left for the minus.
    return feld.isEmpty() ? QString(breite, u' ') : QString::fromLatin1(feld);
}

// ---- texts and dates -----------------------------------------------------------------------

namespace {
// what a record never holds: line ends, tabs and every other control or separator code
bool steuerzeichen(QChar c) {
    // Printable ASCII (0x20 to 0x7E) is accepted without a category lookup. Beyond that range,
    // only control codes and line or paragraph separators count.
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) return false;
    const auto k = c.category();
    return k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph;
}
}  // namespace

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool Schaltjahr(int jahr) { return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0; }

int LetzterTagImMonat(int monat, int jahr) {
    switch (monat) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return Schaltjahr(jahr) ? 29 : 28;
    // An invalid month gives 0, which PeriodenStarttag takes as no limit.
    default: return 0;
    }
}

int PeriodenEndtag(int bisTag, int bisMonat, int letzterMonat, int jahr) {
    const int letzter = LetzterTagImMonat(letzterMonat, jahr);
    // The requested end day applies only in the period's last month and only before that month's
    // end. Day 15 of month 3 gives 15; day 31 in April gives 30.
    if (letzterMonat == bisMonat && bisTag < letzter) return bisTag;
    return letzter;
}

int PeriodenStarttag(int vonTag, int ersterMonat, int jahr) {
    const int letzter = LetzterTagImMonat(ersterMonat, jahr);
    // A start day past the month's end is moved back to it, so the 31st of February 2024 gives 29.
    // With an invalid month the day is kept.
    return letzter != 0 && vonTag > letzter ? letzter : vonTag;
}

// ---- record tables -------------------------------------------------------------------------

EldaSatzart::EldaSatzart(QString name, int laenge, std::vector<EldaFeld> felder, EldaKodierung kodierung)
    : name_(std::move(name)), laenge_(laenge), kodierung_(kodierung), felder_(std::move(felder)) {
    // Fields with an empty name (blank fillers) stay out of the index and cannot be looked up. For
    // a repeated name, insert overwrites, so the later field wins.
    for (int i = 0; i < int(felder_.size()); ++i)
        if (felder_[i].name[0] != '\0') index_.insert(QLatin1StringView(felder_[i].name), i);
}

const EldaFeld* EldaSatzart::finden(const char* name) const {
    const auto it = index_.constFind(QLatin1StringView(name));
    // The pointer points into felder_; the cached tables below are held by unique_ptr and never
    // rebuilt, so it stays valid.
    return it == index_.cend() ? nullptr : &felder_[std::size_t(*it)];
}

const EldaFeld& EldaSatzart::feld(const char* name) const {
    const EldaFeld* f = finden(name);
    if (!f) throw std::out_of_range(std::string("EldaSatzart: unbekanntes Feld ") + name);
    return *f;
}

QStringList EldaSatzart::pruefen() const {
    QStringList fehler;
    // naechste is the first position not yet covered. A field at 1 with width 2 moves it to 3, so
    // a next field at 4 is reported as a gap and one at 2 as an overlap. An empty result list
    // means the table is consistent.
    int naechste = 1;
    QHash<QString, int> namen;
    for (const EldaFeld& f : felder_) {
        const QString bez = f.name[0] ? QString::fromLatin1(f.name) : QStringLiteral("(leer)");
        const QString wo = QStringLiteral("%1 %2 (%3-%4)").arg(name_, bez).arg(f.position).arg(f.ende());
        if (f.breite <= 0) fehler << wo + QStringLiteral(": Breite nicht positiv");
        if (f.position > naechste) fehler << wo + QStringLiteral(": Lücke ab Stelle %1").arg(naechste);
        if (f.position < naechste) fehler << wo + QStringLiteral(": überlappt bis Stelle %1").arg(naechste - 1);
        naechste = f.position + f.breite;
        // Unnamed fields all share the key "(leer)" but are exempt from the duplicate test.
        if (f.name[0] && namen.contains(bez)) fehler << wo + QStringLiteral(": Name doppelt");
        namen.insert(bez, 1);
        const QString vorgabe = QString::fromLatin1(f.vorgabe);
        // A fixed field needs a non-empty value no wider than the field itself.
        if (f.art == EldaArt::Fest && (vorgabe.isEmpty() || vorgabe.size() > f.breite))
            fehler << wo + QStringLiteral(": Festwert passt nicht");
        if (f.art != EldaArt::Fest && !f.betrag() && !vorgabe.isEmpty())
            fehler << wo + QStringLiteral(": Vorgabe nur für Festwerte und Beträge");
        if (f.betrag() && (f.dezimalen < 0 || f.dezimalen > 4))
            fehler << wo + QStringLiteral(": Dezimalen");
        if (f.art != EldaArt::Leer && f.art != EldaArt::Fest && !f.name[0])
            fehler << wo + QStringLiteral(": Feld ohne Namen");
    }
    // The last field must end exactly at the record length. The opening table of length 300 ends
    // with a filler from 242 of width 59, reaching position 300.
    if (naechste - 1 != laenge_)
        fehler << QStringLiteral("%1: Felder enden bei Stelle %2 statt %3").arg(name_).arg(naechste - 1).arg(laenge_);
    return fehler;
}

namespace {
QString feldBezeichnung(const EldaSatzart& art, const EldaFeld& feld) {
    return QStringLiteral("%1 (Stelle %2-%3, %4)")
        .arg(QString::fromLatin1(feld.name))
        .arg(feld.position)
        .arg(feld.ende())
        .arg(art.name());
}
}  // namespace

EldaBetragZuGross::EldaBetragZuGross(const QString& text, const QString& feld, long double wert)
    : LohnFehler(text), feldText(feld), betrag(wert) {}

EldaBetragZuGross::EldaBetragZuGross(const EldaSatzart& art, const EldaFeld& feld, long double wert)
    : EldaBetragZuGross(QStringLiteral("Der Betrag %1 passt nicht in das Feld %2.")
                            .arg(BetragText(wert), feldBezeichnung(art, feld)),
                        feldBezeichnung(art, feld), wert) {}

// Whole numbers get their own wording in the message but are kept in betrag as long double too.
EldaBetragZuGross EldaBetragZuGross::Zahl(const EldaSatzart& art, const EldaFeld& feld, std::int64_t zahl) {
    return EldaBetragZuGross(QStringLiteral("Die Zahl %1 passt nicht in das Feld %2.")
                                 .arg(QString::number(zahl), feldBezeichnung(art, feld)),
                             feldBezeichnung(art, feld), static_cast<long double>(zahl));
}

// ---- characters of text fields ---------------------------------------------------------------

Zeichensatz EldaZeichensatz(const EldaSatzart& art, const EldaFeld& feld) {
    // A Cp1252 table ignores the field's character kind; only the other tables tell name, address
    // and plain text apart.
    if (art.kodierung() == EldaKodierung::Cp1252) return Zeichensatz::Cp1252;
    switch (feld.zeichen) {
    case EldaZeichen::Name: return Zeichensatz::EldaName;
    case EldaZeichen::Adresse: return Zeichensatz::EldaAdresse;
    case EldaZeichen::Text: break;
    }
    return Zeichensatz::Iso885915;
}

Umschrift EldaFeldtext(const EldaSatzart& art, const EldaFeld& feld, QStringView wert) {
    QString t = wert.toString();
    for (QChar& c : t)
        if (steuerzeichen(c)) c = u' ';
    return Umschreiben(t, EldaZeichensatz(art, feld));
}

QString EldaZeichenGrund(const Umschrift& u) {
    if (!u.ohneLateinischeForm.isEmpty())
        return QStringLiteral("enthält Buchstaben ohne lateinische Schreibweise (%1)")
            .arg(u.ohneLateinischeForm.join(QStringLiteral(", ")));
    // Letters without a Latin form are reported first. Only when there are none are the characters
    // without a counterpart listed, in singular or plural wording.
    if (u.ohneEntsprechung.isEmpty()) return {};
    QStringList zeichen;
    for (const QString& z : u.ohneEntsprechung) zeichen << QStringLiteral("\"%1\"").arg(z);
    return zeichen.size() == 1
               ? QStringLiteral("enthält das Zeichen %1, das der Zeichensatz der ELDA-Datei in diesem Feld nicht kennt")
                     .arg(zeichen.front())
               : QStringLiteral("enthält die Zeichen %1, die der Zeichensatz der ELDA-Datei in diesem Feld nicht kennt")
                     .arg(zeichen.join(QStringLiteral(", ")));
}

EldaZeichenFehlt::EldaZeichenFehlt(const EldaSatzart& art, const EldaFeld& feld, const Umschrift& u)
    : LohnFehler(QStringLiteral("Das Feld %1 (Stelle %2-%3, %4) %5. Es wurden keine ELDA-Daten erstellt.")
                     .arg(QString::fromLatin1(feld.name))
                     .arg(feld.position)
                     .arg(feld.ende())
                     .arg(art.name(), EldaZeichenGrund(u))) {}

// The record starts as all blanks. Fixed fields then get their value, and amount fields with a
// default pass through the amount formatting, so a fresh record already holds both kinds.
EldaSatz::EldaSatz(const EldaSatzart& art) : art_(&art), bytes_(art.laenge(), ' ') {
    for (const EldaFeld& f : art.felder()) {
        if (f.art == EldaArt::Fest)
            ablegen(f, f.vorgabe, qsizetype(std::strlen(f.vorgabe)));
        else if (f.betrag() && f.vorgabe[0])
            betragSetzen(f, TextZuZahl(QString::fromLatin1(f.vorgabe)));
    }
}

// Decodes the whole record with the table's encoding.
QString EldaSatz::text() const { return aus(bytes_.constData(), bytes_.size()); }

QString EldaSatz::aus(const char* b, qsizetype n) const {
    return art_->kodierung() == EldaKodierung::Iso885915 ? ausIso885915(b, n) : aus1252(b, int(n));
}

char EldaSatz::byteVon(QChar c) const {
    // every text was placed within the record's set; a blank, never a "?" it was not given
    if (art_->kodierung() == EldaKodierung::Iso885915) {
        const char b = zeichenNachIso885915(c);
        return b ? b : ' ';
    }
    // ASCII maps to itself. zeichenNach1252 reports an unknown character as '?', which also
    // becomes a blank.
    if (c.unicode() < 0x80) return char(c.unicode());
    const char b = zeichenNach1252(c);
    return b == '?' ? ' ' : b;
}

// Into the field as its kind aligns: a number right-aligned and "0"-filled, a left-aligned
// number "0"-filled, everything else left-aligned and blank-filled. Longer: the first ones stay.
void EldaSatz::ablegen(const EldaFeld& f, const char* b, qsizetype n) {
    n = std::min<qsizetype>(n, f.breite);
    char* ziel = bytes_.data() + (f.position - 1);
    const char fuell = f.ziffern() ? '0' : ' ';
    // Only Zahl is right-aligned, so 42 in a Zahl field of width 7 gives "0000042". Text "AB" in a
    // text field of width 4 gives "AB  ".
    if (f.art == EldaArt::Zahl) {
        std::fill(ziel, ziel + (f.breite - n), fuell);
        std::copy(b, b + n, ziel + (f.breite - n));
    } else {
        std::copy(b, b + n, ziel);
        std::fill(ziel + n, ziel + f.breite, fuell);
    }
}

void EldaSatz::setzen(const char* name, const QString& wert) { setzen(art_->feld(name), wert); }

void EldaSatz::setzen(const EldaFeld& f, QStringView wert) {
    const bool ziffern = f.ziffern();
    // Amount and blank kinds refuse text; only digit kinds and Text accept it.
    if (!ziffern && f.art != EldaArt::Text) throw std::logic_error("EldaSatz::setzen: Feld nimmt keinen Text");
    // a text within the field's character set (a value that fits as it is stays as it is)
    QString text;
    if (!ziffern) {
        Umschrift u = EldaFeldtext(*art_, f, wert);
        // A character the field's set cannot express stops the record with EldaZeichenFehlt
        // instead of being replaced.
        if (!u.passt()) throw EldaZeichenFehlt(*art_, f, u);
        text = std::move(u.text);
        wert = text;
    }
    // a number field holds digits only ("1234 010180" is the number 1234010180)
    QVarLengthArray<char, 128> b;
    // Copying stops at the field width. In digit fields non-digits are skipped, so the width
    // counts digits only.
    for (qsizetype i = 0; i < wert.size() && b.size() < f.breite; ++i) {
        if (!ziffern) b.append(byteVon(wert[i]));
        else if (wert[i] >= u'0' && wert[i] <= u'9') b.append(char(wert[i].unicode()));
    }
    ablegen(f, b.data(), b.size());
}

void EldaSatz::setzen(const char* name, std::int64_t zahl) { setzen(art_->feld(name), zahl); }

void EldaSatz::setzen(const EldaFeld& f, std::int64_t zahl) {
    if (!f.ziffern() && f.art != EldaArt::Text) throw std::logic_error("EldaSatz::setzen: Feld nimmt keinen Text");
    char z[24];
    // to_chars writes the decimal form, with a leading '-' for negatives, into 24 bytes; any int64
    // needs at most 20.
    const qsizetype n = std::to_chars(z, z + sizeof z, zahl).ptr - z;
    // a number field holds digits only: a "-" would vanish and leave another number
    if ((f.ziffern() && zahl < 0) || n > f.breite) throw EldaBetragZuGross::Zahl(*art_, f, zahl);
    ablegen(f, z, n);
}

void EldaSatz::betrag(const char* name, long double wert) { betragSetzen(art_->feld(name), wert); }

void EldaSatz::betragCent(const char* name, std::int64_t cent) { betragCent(art_->feld(name), cent); }

// Cents become an amount before formatting, so 12345 cents give 123.45 and then 12345 units with 2
// decimals.
void EldaSatz::betragCent(const EldaFeld& f, std::int64_t cent) { betragSetzen(f, cent / 100.0L); }

void EldaSatz::betragSetzen(const EldaFeld& f, long double wert) {
    if (!f.betrag()) throw std::logic_error("EldaSatz::betrag: kein Betragsfeld");
    const QByteArray feld = betragFeld(f.art, wert, f.dezimalen, f.breite);
    // a filed amount never vanishes into blanks
    if (feld.isEmpty()) throw EldaBetragZuGross(*art_, f, wert);
    ablegen(f, feld.constData(), feld.size());
}

QString EldaSatz::feldText(const char* name) const {
    const EldaFeld& f = art_->feld(name);
    // Decodes only the field's bytes, from its 1-based position over its width.
    return aus(bytes_.constData() + (f.position - 1), f.breite);
}

// ---- head, opening and closing records -----------------------------------------------------

void EldaKopfSetzen(EldaSatz& satz, const QString& satzart, int nummer, const EldaKopf& kopf) {
    // Every record begins with the same five head fields at positions 1 to 20. Satznummer is
    // right-aligned in 7 digits, so 1 becomes "0000001".
    satz.setzen("Satzart", satzart);
    satz.setzen("Satznummer", nummer);
    satz.setzen("Kennung", kopf.kennung);
    satz.setzen("DVR", kopf.dvr);
    satz.setzen("Traeger", kopf.traeger);
}

EldaAbsender EldaAbsenderAus(const DienstgeberTexte& dg) {
    EldaAbsender a;
    // The head takes the ELDA id from the parameters, the DVR slot from Bank and the carrier code
    // from VersTraegerCode.
    a.kopf = {Parameter().EldaKennung, dg.Bank, dg.VersTraegerCode};
    a.beitragskonto = dg.Telefon3;
    a.name = dg.Name;
    a.titel = dg.Anrede;
    a.strasse = dg.Strasse;
    a.staat = dg.Land;
    a.plz = dg.Plz;
    a.ort = dg.Ort;
    a.telefon = dg.Telefon1;
    a.mail = dg.Telefon2;
    a.faNr = dg.Notiz;
    a.steuernummer = dg.Fax1;
    return a;
}

EldaVorlauf EldaVorlaufDes(const EldaAbsender& a, bool testdaten, const QString& dateiart, const QString& kennziffer) {
    EldaVorlauf v;
    v.testdaten = testdaten;
    v.dateiart = dateiart;
    v.kennziffer = kennziffer;
    v.datum = DatumTTMMJJJJ();
    v.zeit = ZeitHHMMSS();
    v.name = a.name;
    v.plz = a.plz;
    v.ort = a.ort;
    v.strasse = a.strasse;
    v.telefon = a.telefon;
    // Only the mail address is trimmed; the other texts are passed on as they are.
    v.mail = a.mail.trimmed();
    return v;
}

namespace {

using A = EldaArt;

std::vector<EldaFeld> kopfFelder() {
    return {
        {"Satzart", 1, 2, A::Text, "", 0},
        {"Satznummer", 3, 7, A::Zahl, "", 0},
        {"Kennung", 10, 2, A::Text, "", 0},
        {"DVR", 12, 7, A::Zahl, "", 0},
        {"Traeger", 19, 2, A::Text, "", 0},
    };
}

// Head, sender data up to 241, then a blank filler of width laenge - 241 up to the end. That width
// must be positive, hence the minimum length of 242.
std::unique_ptr<EldaSatzart> vorlaufTabelle(int laenge) {
    std::vector<EldaFeld> f = kopfFelder();
    f.insert(f.end(), {
        {"Testdaten", 21, 2, A::Text, "", 0},
        {"Dateiart", 23, 2, A::Text, "", 0},
        {"", 25, 6, A::Leer, "", 0},
        {"Datum", 31, 8, A::Zahl, "", 0},
        {"Zeit", 39, 6, A::Zahl, "", 0},
        {"Name", 45, 45, A::Text, "", 0},
        {"Land", 90, 3, A::Fest, "A", 0},
        {"PLZ", 93, 7, A::Text, "", 0},
        {"Ort", 100, 20, A::Text, "", 0},
        {"Strasse", 120, 30, A::Text, "", 0},
        {"Kennziffer", 150, 2, A::Text, "", 0},
        {"Telefon", 152, 20, A::Text, "", 0},
        {"Eins", 172, 70, A::Fest, "1", 0},
        {"", 242, laenge - 241, A::Leer, "", 0},
    });
    // The length is part of the table name, so messages from pruefen and the errors tell layouts
    // of different lengths apart.
    return std::make_unique<EldaSatzart>(QStringLiteral("ELDA-Satz 00 (%1)").arg(laenge), laenge, std::move(f));
}

// today's files: the file number, the version of the records behind "00", the software id and
// the answer-file version (both optional, left empty); "99" with the ELDA serial number (the
// insurers' own, zeros) and the sender's mail address
std::unique_ptr<EldaSatzart> bestandVorlaufTabelle(int laenge) {
    std::vector<EldaFeld> f = kopfFelder();
    f.insert(f.end(), {
        {"Testdaten", 21, 2, A::Text, "", 0},
        {"Dateiart", 23, 2, A::Text, "", 0},
        {"Datentraeger", 25, 6, A::Fest, "000001", 0},
        {"Datum", 31, 8, A::Zahl, "", 0},
        {"Zeit", 39, 6, A::Zahl, "", 0},
        {"Name", 45, 45, A::Text, "", 0, EldaZeichen::Adresse},
        {"Land", 90, 3, A::Fest, "A", 0},
        {"PLZ", 93, 7, A::Text, "", 0},
        {"Ort", 100, 20, A::Text, "", 0, EldaZeichen::Adresse},
        {"Strasse", 120, 30, A::Text, "", 0, EldaZeichen::Adresse},
        {"Kennziffer", 150, 2, A::Zahl, "", 0},
        {"Telefon", 152, 20, A::Text, "", 0, EldaZeichen::Adresse},
        {"", 172, laenge - 171, A::Leer, "", 0},
    });
    return std::make_unique<EldaSatzart>(QStringLiteral("Vorlaufsatz 00 (%1)").arg(laenge), laenge, std::move(f),
                                         EldaKodierung::Iso885915);
}

std::unique_ptr<EldaSatzart> bestandSchlussTabelle(int laenge) {
    std::vector<EldaFeld> f = kopfFelder();
    f.insert(f.end(), {
        {"Anzahl", 21, 6, A::Zahl, "", 0},
        {"Seriennummer", 27, 6, A::Fest, "000000", 0},
        {"EMail", 33, 60, A::Text, "", 0, EldaZeichen::Adresse},
        {"", 93, laenge - 92, A::Leer, "", 0},
    });
    return std::make_unique<EldaSatzart>(QStringLiteral("Schlusssatz 99 (%1)").arg(laenge), laenge, std::move(f),
                                         EldaKodierung::Iso885915);
}

std::unique_ptr<EldaSatzart> abschlussTabelle(int laenge) {
    std::vector<EldaFeld> f = kopfFelder();
    f.insert(f.end(), {
        {"Anzahl", 21, 6, A::Zahl, "", 0},
        {"", 27, laenge - 26, A::Leer, "", 0},
    });
    return std::make_unique<EldaSatzart>(QStringLiteral("ELDA-Satz 99 (%1)").arg(laenge), laenge, std::move(f));
}

const EldaSatzart& zwischengespeichert(std::map<int, std::unique_ptr<EldaSatzart>>& m, int laenge,
                                       std::unique_ptr<EldaSatzart> (*bauen)(int)) {
    // One minimum serves all four layouts: 242 is the smallest length for which the older opening
    // table's last filler has a positive width.
    if (laenge < 242) throw std::invalid_argument("ELDA-Satzlänge zu klein");
    // operator[] creates an empty slot on first use. The table is built once per length and
    // reused, and std::map keeps earlier references valid. If bauen throws, the empty slot is
    // filled on the next call.
    auto& t = m[laenge];
    if (!t) t = bauen(laenge);
    return *t;
}

}  // namespace

const EldaSatzart& EldaVorlaufSatzart(int laenge) {
    // Each layout has its own function-local cache, keyed by record length.
    static std::map<int, std::unique_ptr<EldaSatzart>> tabellen;
    return zwischengespeichert(tabellen, laenge, vorlaufTabelle);
}

const EldaSatzart& EldaAbschlussSatzart(int laenge) {
    static std::map<int, std::unique_ptr<EldaSatzart>> tabellen;
    return zwischengespeichert(tabellen, laenge, abschlussTabelle);
}

EldaSatz EldaVorlaufSatz(int laenge, const EldaKopf& kopf, const EldaVorlauf& v) {
    EldaSatz s(EldaVorlaufSatzart(laenge));
    EldaKopfSetzen(s, QStringLiteral("00"), 1, kopf);
    s.setzen("Testdaten", v.testdaten ? QStringLiteral("TM") : QStringLiteral("DM"));
    s.setzen("Dateiart", v.dateiart);
    s.setzen("Datum", v.datum);
    s.setzen("Zeit", v.zeit);
    s.setzen("Name", v.name);
    s.setzen("PLZ", v.plz);
    s.setzen("Ort", v.ort);
    s.setzen("Strasse", v.strasse);
    s.setzen("Kennziffer", v.kennziffer);
    s.setzen("Telefon", v.telefon);
    return s;
}

EldaSatz EldaAbschlussSatz(int laenge, const EldaKopf& kopf, int nummer, int anzahl) {
    EldaSatz s(EldaAbschlussSatzart(laenge));
    // The record number comes from nummer, and the count of records goes into Anzahl.
    EldaKopfSetzen(s, QStringLiteral("99"), nummer, kopf);
    s.setzen("Anzahl", anzahl);
    return s;
}

const EldaSatzart& EldaBestandVorlaufSatzart(int laenge) {
    static std::map<int, std::unique_ptr<EldaSatzart>> tabellen;
    return zwischengespeichert(tabellen, laenge, bestandVorlaufTabelle);
}

const EldaSatzart& EldaBestandSchlussSatzart(int laenge) {
    static std::map<int, std::unique_ptr<EldaSatzart>> tabellen;
    return zwischengespeichert(tabellen, laenge, bestandSchlussTabelle);
}

EldaSatz EldaBestandVorlaufSatz(int laenge, const EldaKopf& kopf, const EldaVorlauf& v) {
    EldaSatz s(EldaBestandVorlaufSatzart(laenge));
    EldaKopfSetzen(s, QStringLiteral("00"), 1, kopf);
    s.setzen("Testdaten", v.testdaten ? QStringLiteral("TM") : QStringLiteral("DM"));
    s.setzen("Dateiart", v.dateiart);
    s.setzen("Datum", v.datum);
    s.setzen("Zeit", v.zeit);
    s.setzen("Name", v.name);
    s.setzen("PLZ", v.plz);
    s.setzen("Ort", v.ort);
    s.setzen("Strasse", v.strasse);
    s.setzen("Kennziffer", v.kennziffer);
    s.setzen("Telefon", v.telefon);
    return s;
}

EldaSatz EldaBestandSchlussSatz(int laenge, const EldaKopf& kopf, int anzahl, const QString& mail) {
    EldaSatz s(EldaBestandSchlussSatzart(laenge));
    // Here the record number and the Anzahl field both take anzahl.
    EldaKopfSetzen(s, QStringLiteral("99"), anzahl, kopf);
    s.setzen("Anzahl", anzahl);
    s.setzen("EMail", mail);
    return s;
}

// ---- files ---------------------------------------------------------------------------------

void EldaDatei::anhaengen(const EldaSatz& satz) {
    const int laenge = int(satz.bytes().size());
    // A laenge_ of 0 accepts records of any length; otherwise every record must match it.
    if (laenge_ != 0 && laenge != laenge_) throw std::logic_error("EldaDatei: falsche Satzlänge");
    // a record holds its bytes in its table's set, which must be the file's
    if (iso885915_ != (satz.art().kodierung() == EldaKodierung::Iso885915))
        throw std::logic_error("EldaDatei: Satz in anderem Zeichensatz");
    // CR LF goes between records, never after the last one.
    if (anzahl_ > 0) bytes_.append("\r\n");
    bytes_.append(satz.bytes());
    ++anzahl_;
    // in portions, as the report texts go: a write per record would be a system call each
    weitergeben(std::int64_t(1) << 20);
}

void EldaDatei::weitergeben(std::int64_t abMenge) {
    // Without a descriptor the bytes stay in memory. With one, they are written once at least
    // abMenge bytes are buffered: 1 MiB while appending, and 0 for the final flush, which writes
    // whatever is left.
    if (fd_ < 0 || bytes_.size() < abMenge) return;
    // A failed write throws an error built from errno, and bytes_ keeps its content.
    if (!AllesSchreiben(fd_, bytes_.constData(), bytes_.size()))
        throw EAFehler(EAFehlerAusErrno(errno, EAFehler::SchreibFehler));
    // emptied, its memory kept for the next portion
    bytes_.resize(0);
}

QString EldaNichtSchreibbarMeldung(const QString& name) {
    return QStringLiteral("Die Datei ") + name
           + QStringLiteral(" kann nicht geschrieben werden. Prüfen Sie bitte, ob der Ordner ELDA beschreibbar ist "
                            "und die Datei nicht von einem anderen Programm verwendet wird. Es wurden keine "
                            "ELDA-Daten erstellt.");
}

QString EldaOrdnerBereitstellen() {
    const QString ordner = DateinameAufloesen(QStringLiteral("ELDA"));
    try {
        // A failed creation and a path that is not a writable folder get the same message; an
        // empty return tells the caller to stop.
        OrdnerDauerhaftAnlegen(ordner);
    } catch (const EAFehler&) {
        dialoge().Nachricht(EldaNichtSchreibbarMeldung(ordner));
        return {};
    }
    const QFileInfo neu(ordner);
    if (!neu.isDir() || !neu.isWritable()) {
        dialoge().Nachricht(EldaNichtSchreibbarMeldung(ordner));
        return {};
    }
    return ordner;
}

namespace {

// removes the file when there is one; EAFehler when it stays
void entfernen(const QString& pfad) {
    struct stat st{};
    const QByteArray p = QFile::encodeName(pfad);
    // lstat rather than stat, so a symbolic link is removed itself and a dangling link still
    // counts as present. No entry at all is not an error.
    if (::lstat(p.constData(), &st) != 0) return;
    // ENOENT after a successful lstat means the entry vanished in between, which counts as
    // removed.
    if (::unlink(p.constData()) != 0 && errno != ENOENT)
        throw EAFehler(EAFehlerAusErrno(errno, EAFehler::SchreibFehler));
}

// the file of the folder with that name without regard to case, else the name as given
QString imOrdner(const QString& ordner, const QString& name) {
    // A case-insensitive match finds an existing "x.lf" for "X.LF"; the first match in listing
    // order wins.
    for (const QString& e : QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (e.compare(name, Qt::CaseInsensitive) == 0) return ordner + u'/' + e;
    return ordner + u'/' + name;
}

}  // namespace

void EldaPaarAbschliessen(const EldaNeueDatei& bg, const EldaNeueDatei* lf, const std::function<void(int)>& nachSchritt) {
    const auto schritt = [&](int k) {
        if (nachSchritt) nachSchritt(k);
    };
    const QString ordner = QFileInfo(bg.ziel).path();
    NeueDatei bgDatei(bg.ziel, NeueDatei::Art{});
    std::unique_ptr<NeueDatei> lfDatei;
    if (lf) lfDatei = std::make_unique<NeueDatei>(lf->ziel, NeueDatei::Art{});
    // Both new files are filled and passed through sichern before any existing file is touched;
    // nachSchritt then learns of step 1.
    bgDatei.schreiben(bg.inhalt);
    if (lf) lfDatei->schreiben(lf->inhalt);
    bgDatei.sichern();
    if (lf) lfDatei->sichern();
    schritt(1);
    // the old ".BG" first: from here until step 4 no ".BG" stands beside an ".LF" of another run
    entfernen(bg.ziel);
    // The folder is secured after each removal or placement, so the order of the steps also holds
    // on disk.
    OrdnerSichern(ordner);
    schritt(2);
    if (lf) {
        lfDatei->abschliessen();
        VerlasseneTempDateienEntfernen(lf->ziel);
    } else {
        // Without a new .LF, a leftover .LF with the same base name is removed, matched
        // case-insensitively, so the new .BG is not paired with an older .LF.
        entfernen(imOrdner(ordner, QFileInfo(bg.ziel).completeBaseName() + QStringLiteral(".LF")));
    }
    OrdnerSichern(ordner);
    schritt(3);
    // The new .BG is put in place last, so a .BG in the folder only appears once its .LF, or the
    // lack of one, is settled.
    bgDatei.abschliessen();
    VerlasseneTempDateienEntfernen(bg.ziel);
    OrdnerSichern(ordner);
    schritt(4);
}

QString EldaZielPruefen(const QString& ordner, const QString& dateiname) {
    QString name = dateiname;
    const QStringList vorhanden = QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // An existing file matching the name case-insensitively is used with its own spelling, so the
    // write replaces it instead of adding a second name.
    for (const QString& e : vorhanden)
        if (e.compare(dateiname, Qt::CaseInsensitive) == 0) {
            name = e;
            break;
        }
    const QString pfad = ordner + u'/' + name;
    const QFileInfo info(pfad);
    // A missing file is accepted. An existing entry that is not a regular file, or is not
    // writable, is refused with the message.
    if (info.exists() && (!info.isFile() || !info.isWritable())) {
        dialoge().Nachricht(EldaNichtSchreibbarMeldung(ordner + u'\\' + dateiname));
        return {};
    }
    return pfad;
}

void EldaDateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    // The temporary file is the target path with ".tmp" appended.
    DateiAtomarSchreiben(pfad, inhalt, pfad + QStringLiteral(".tmp"));
}

void EldaDateiSchreiben(const QString& pfad, EldaDatei& datei, const std::function<void()>& fuellen) {
    DateiAtomarFuellen(pfad, pfad + QStringLiteral(".tmp"), [&](int fd) { EldaDateiFuellen(fd, datei, fuellen); });
}

void EldaDateiFuellen(int fd, EldaDatei& datei, const std::function<void()>& fuellen) {
    // The descriptor is lent to the EldaDatei only for the fill. It is reset to -1 on every exit,
    // so records appended later are buffered in memory instead of being written to it.
    datei.fd_ = fd;
    try {
        fuellen();
        // The threshold 0 writes everything still buffered before DateiAtomarFuellen finishes the
        // file.
        datei.weitergeben(0);
    } catch (...) {
        datei.fd_ = -1;
        throw;
    }
    datei.fd_ = -1;
}

QString EldaOrdnerPfad() {
    return QDir::currentPath() + u'/' + DateinameAufloesen(QStringLiteral("ELDA"));
}

void EldaOrdnerFragen(const QString& frage) {
    if (!dialoge().Frage(frage)) return;
    const QString pfad = EldaOrdnerPfad();
    // Paths longer than 79 characters are not passed to explorer.exe; the user gets the path to
    // open by hand.
    if (pfad.size() > 79) {
        dialoge().Nachricht(QStringLiteral("Der Verzeichnis-Pfad ist zu lang, öffnen Sie das Verzeichnis manuell: ")
                            + pfad);
        return;
    }
    shell().Starten(QStringLiteral("explorer.exe"), {pfad});
}

// ---- record head of the tables ---------------------------------------------------------------

std::vector<EldaFeld> EldaFelderMitKopf(const std::vector<EldaFeld>& rest) {
    // Tables built from this share the five head fields at 1 to 20, so rest must start at position
    // 21 for pruefen to report no gap.
    std::vector<EldaFeld> f = kopfFelder();
    f.insert(f.end(), rest.begin(), rest.end());
    return f;
}
