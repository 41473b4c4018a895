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
#include <QFileInfo>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

// ---- amounts -------------------------------------------------------------------------------

namespace {

long double zehnHoch(int n) {
    long double p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// |wert| x 10^dezimalen to the nearest integer, halfway to even. For a stored value and up to
// four decimals the product is exact, so the decision is taken on the value itself.
long double ganzeEinheiten(long double wert, int dezimalen) {
    const long double y = std::fabs(wert) * zehnHoch(dezimalen);
    const long double f = std::floor(y);
    const long double rest = y - f;  // exact
    if (rest > 0.5L) return f + 1;
    if (rest < 0.5L) return f;
    return std::fmod(f, 2.0L) == 0 ? f : f + 1;
}

// the digits of a non-negative integer value; empty when it has more than 18
QString ganzzahlText(long double ganz) {
    if (!(ganz < 1e18L)) return {};
    return QString::number(static_cast<unsigned long long>(ganz));
}

bool nurNullen(const QString& s) {
    for (const QChar c : s)
        if (c != u'0') return false;
    return true;
}

}  // namespace

long double EldaRunden(long double wert, int dezimalen) {
    if (dezimalen < 0) dezimalen = 0;
    if (!std::isfinite(wert)) return wert;
    const long double g = ganzeEinheiten(wert, dezimalen) / zehnHoch(dezimalen);
    return wert < 0 ? -g : g;
}

QString ZiffernFeld(long double betrag, int dezimalen, int breite) {
    if (breite <= 0) return {};
    QString ziffern;
    if (std::isfinite(betrag)) {
        ziffern = dezimalen > 0 ? ganzzahlText(ganzeEinheiten(betrag, dezimalen))
                                : ganzzahlText(std::trunc(std::fabs(betrag)));
        // with decimals the text always shows a whole part ("0,50" -> 050)
        if (dezimalen > 0 && !ziffern.isEmpty() && ziffern.size() < dezimalen + 1)
            ziffern = QString(dezimalen + 1 - ziffern.size(), u'0') + ziffern;
    }
    if (ziffern.isEmpty() || ziffern.size() > breite) return QString(breite, u' ');
    return QString(breite - ziffern.size(), u'0') + ziffern;
}

QString ZiffernFeldMitVorzeichen(long double betrag, int dezimalen, int breite) {
    QString feld = ZiffernFeld(betrag, dezimalen, breite);
    // a value that is written as zero carries no sign
    if (betrag < 0 && !feld.isEmpty() && !nurNullen(feld.trimmed())) {
        if (feld[0] == u'0') feld[0] = u'-';
        else feld = QString(breite, u' ');
    }
    return feld;
}

QString BetragMitVorzeichenzeichen(long double betrag, int dezimalen, int breite) {
    if (breite <= 0) return {};
    const QString ziffern = ZiffernFeld(betrag, dezimalen, breite - 1);
    if (breite > 1 && ziffern[0] == u' ') return QString(breite, u' ');
    QChar zeichen = u' ';
    if (!nurNullen(ziffern)) zeichen = betrag > 0 ? u'+' : u'-';
    return zeichen + ziffern;
}

// ---- texts and dates -----------------------------------------------------------------------

QString EldaTextBereinigen(const QString& text) {
    QString s = text;
    for (QChar& c : s) {
        const auto k = c.category();
        if (k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph)
            c = u' ';
    }
    return s;
}

bool Schaltjahr(int jahr) { return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0; }

int LetzterTagImMonat(int monat, int jahr) {
    switch (monat) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return Schaltjahr(jahr) ? 29 : 28;
    default: return 0;
    }
}

int PeriodenEndtag(int bisTag, int bisMonat, int letzterMonat, int jahr) {
    const int letzter = LetzterTagImMonat(letzterMonat, jahr);
    if (letzterMonat == bisMonat && bisTag < letzter) return bisTag;
    return letzter;
}

int PeriodenStarttag(int vonTag, int ersterMonat, int jahr) {
    const int letzter = LetzterTagImMonat(ersterMonat, jahr);
    return letzter != 0 && vonTag > letzter ? letzter : vonTag;
}

// ---- record tables -------------------------------------------------------------------------

EldaSatzart::EldaSatzart(QString name, int laenge, std::vector<EldaFeld> felder)
    : name_(std::move(name)), laenge_(laenge), felder_(std::move(felder)) {
    for (int i = 0; i < int(felder_.size()); ++i)
        if (felder_[i].name[0] != '\0') index_.insert(QString::fromLatin1(felder_[i].name), i);
}

const EldaFeld* EldaSatzart::finden(QAnyStringView name) const {
    const auto it = index_.constFind(name.toString());
    return it == index_.cend() ? nullptr : &felder_[std::size_t(*it)];
}

const EldaFeld& EldaSatzart::feld(QAnyStringView name) const {
    const EldaFeld* f = finden(name);
    if (!f) throw std::out_of_range("EldaSatzart: unbekanntes Feld " + name.toString().toStdString());
    return *f;
}

QStringList EldaSatzart::pruefen() const {
    QStringList fehler;
    int naechste = 1;
    QHash<QString, int> namen;
    for (const EldaFeld& f : felder_) {
        const QString bez = f.name[0] ? QString::fromLatin1(f.name) : QStringLiteral("(leer)");
        const QString wo = QStringLiteral("%1 %2 (%3-%4)").arg(name_, bez).arg(f.position).arg(f.ende());
        if (f.breite <= 0) fehler << wo + QStringLiteral(": Breite nicht positiv");
        if (f.position > naechste) fehler << wo + QStringLiteral(": Lücke ab Stelle %1").arg(naechste);
        if (f.position < naechste) fehler << wo + QStringLiteral(": überlappt bis Stelle %1").arg(naechste - 1);
        naechste = f.position + f.breite;
        if (f.name[0] && namen.contains(bez)) fehler << wo + QStringLiteral(": Name doppelt");
        namen.insert(bez, 1);
        const QString vorgabe = QString::fromLatin1(f.vorgabe);
        if (f.art == EldaArt::Fest && (vorgabe.isEmpty() || vorgabe.size() > f.breite))
            fehler << wo + QStringLiteral(": Festwert passt nicht");
        if (f.art != EldaArt::Fest && !f.betrag() && !vorgabe.isEmpty())
            fehler << wo + QStringLiteral(": Vorgabe nur für Festwerte und Beträge");
        if (f.betrag() && (f.dezimalen < 0 || f.dezimalen > 4))
            fehler << wo + QStringLiteral(": Dezimalen");
        if (f.art != EldaArt::Leer && f.art != EldaArt::Fest && !f.name[0])
            fehler << wo + QStringLiteral(": Feld ohne Namen");
    }
    if (naechste - 1 != laenge_)
        fehler << QStringLiteral("%1: Felder enden bei Stelle %2 statt %3").arg(name_).arg(naechste - 1).arg(laenge_);
    return fehler;
}

EldaBetragZuGross::EldaBetragZuGross(const EldaSatzart& art, const EldaFeld& feld, long double wert)
    : LohnFehler(QStringLiteral("Der Betrag %1 passt nicht in das Feld %2 (Stelle %3-%4, %5).")
                     .arg(BetragText(wert), QString::fromLatin1(feld.name))
                     .arg(feld.position)
                     .arg(feld.ende())
                     .arg(art.name())),
      feldText(QStringLiteral("%1 (Stelle %2-%3, %4)")
                   .arg(QString::fromLatin1(feld.name))
                   .arg(feld.position)
                   .arg(feld.ende())
                   .arg(art.name())),
      betrag(wert) {}

EldaSatz::EldaSatz(const EldaSatzart& art) : art_(&art), text_(art.laenge(), u' ') {
    for (const EldaFeld& f : art.felder()) {
        if (f.art == EldaArt::Fest)
            platzieren(f, TextAufLaenge(QString::fromLatin1(f.vorgabe), f.breite, true, u' '));
        else if (f.betrag() && f.vorgabe[0])
            betragSetzen(f, TextZuZahl(QString::fromLatin1(f.vorgabe)));
    }
}

void EldaSatz::platzieren(const EldaFeld& f, const QString& zeichen) {
    text_.replace(f.position - 1, f.breite, zeichen);
}

void EldaSatz::setzen(QAnyStringView name, const QString& roh) {
    const EldaFeld& f = art_->feld(name);
    const QString wert = EldaTextBereinigen(roh);
    switch (f.art) {
    case EldaArt::Text: platzieren(f, TextAufLaenge(wert, f.breite, true, u' ')); break;
    // a number field holds digits only ("1234 010180" is the number 1234010180)
    case EldaArt::Zahl: platzieren(f, TextAufLaenge(NurZiffernOderLeer(wert), f.breite, false, u'0')); break;
    case EldaArt::ZahlLinks: platzieren(f, TextAufLaenge(NurZiffernOderLeer(wert), f.breite, true, u'0')); break;
    default: throw std::logic_error("EldaSatz::setzen: Feld nimmt keinen Text");
    }
}

void EldaSatz::betrag(QAnyStringView name, long double wert) { betragSetzen(art_->feld(name), wert); }

void EldaSatz::betragSetzen(const EldaFeld& f, long double wert) {
    QString zeichen;
    switch (f.art) {
    case EldaArt::Ziffern: zeichen = ZiffernFeld(wert, f.dezimalen, f.breite); break;
    case EldaArt::ZiffernMitVorzeichen: zeichen = ZiffernFeldMitVorzeichen(wert, f.dezimalen, f.breite); break;
    case EldaArt::BetragMitZeichen: zeichen = BetragMitVorzeichenzeichen(wert, f.dezimalen, f.breite); break;
    default: throw std::logic_error("EldaSatz::betrag: kein Betragsfeld");
    }
    // a filed amount never vanishes into blanks
    if (zeichen.trimmed().isEmpty()) throw EldaBetragZuGross(*art_, f, wert);
    platzieren(f, zeichen);
}

QString EldaSatz::feldText(QAnyStringView name) const {
    const EldaFeld& f = art_->feld(name);
    return text_.mid(f.position - 1, f.breite);
}

// ---- head, opening and closing records -----------------------------------------------------

EldaKopf EldaKopfDesDienstgebers() {
    return {Parameter().EldaKennung, Dienstgeberangaben.Bank, Dienstgeberangaben.VersTraegerCode};
}

void EldaKopfSetzen(EldaSatz& satz, const QString& satzart, int nummer, const EldaKopf& kopf) {
    satz.setzen("Satzart", satzart);
    satz.setzen("Satznummer", nummer);
    satz.setzen("Kennung", kopf.kennung);
    satz.setzen("DVR", kopf.dvr);
    satz.setzen("Traeger", kopf.traeger);
}

EldaVorlauf EldaVorlaufDesDienstgebers(bool testdaten, const QString& dateiart, const QString& kennziffer) {
    EldaVorlauf v;
    v.testdaten = testdaten;
    v.dateiart = dateiart;
    v.kennziffer = kennziffer;
    v.datum = DatumTTMMJJJJ();
    v.zeit = ZeitHHMMSS();
    v.name = Dienstgeberangaben.Name;
    v.plz = Dienstgeberangaben.Plz;
    v.ort = Dienstgeberangaben.Ort;
    v.strasse = Dienstgeberangaben.Strasse;
    v.telefon = Dienstgeberangaben.Telefon1;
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
    return std::make_unique<EldaSatzart>(QStringLiteral("ELDA-Satz 00 (%1)").arg(laenge), laenge, std::move(f));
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
    if (laenge < 242) throw std::invalid_argument("ELDA-Satzlänge zu klein");
    auto& t = m[laenge];
    if (!t) t = bauen(laenge);
    return *t;
}

}  // namespace

const EldaSatzart& EldaVorlaufSatzart(int laenge) {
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
    EldaKopfSetzen(s, QStringLiteral("99"), nummer, kopf);
    s.setzen("Anzahl", anzahl);
    return s;
}

// ---- files ---------------------------------------------------------------------------------

void EldaDatei::anhaengen(const EldaSatz& satz) {
    if (satz.text().size() != laenge_) throw std::logic_error("EldaDatei: falsche Satzlänge");
    if (anzahl_ > 0) text_ += QStringLiteral("\r\n");
    text_ += satz.text();
    ++anzahl_;
}

QByteArray EldaDatei::bytes() const { return nach1252(text_); }

QString EldaNichtSchreibbarMeldung(const QString& name) {
    return QStringLiteral("Die Datei ") + name
           + QStringLiteral(" kann nicht geschrieben werden. Prüfen Sie bitte, ob der Ordner ELDA beschreibbar ist "
                            "und die Datei nicht von einem anderen Programm verwendet wird. Es wurden keine "
                            "ELDA-Daten erstellt.");
}

QString EldaOrdnerBereitstellen() {
    const QString ordner = DateinameAufloesen(QStringLiteral("ELDA"));
    const QFileInfo info(ordner);
    if (!info.exists() && !QDir().mkdir(ordner)) {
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

QString EldaZielPruefen(const QString& ordner, const QString& dateiname) {
    QString name = dateiname;
    const QStringList vorhanden = QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& e : vorhanden)
        if (e.compare(dateiname, Qt::CaseInsensitive) == 0) {
            name = e;
            break;
        }
    const QString pfad = ordner + u'/' + name;
    const QFileInfo info(pfad);
    if (info.exists() && (!info.isFile() || !info.isWritable())) {
        dialoge().Nachricht(EldaNichtSchreibbarMeldung(ordner + u'\\' + dateiname));
        return {};
    }
    return pfad;
}

void EldaDateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    DateiAtomarSchreiben(pfad, inhalt, pfad + QStringLiteral(".tmp"));
}

QString EldaOrdnerPfad() {
    return QDir::currentPath() + u'/' + DateinameAufloesen(QStringLiteral("ELDA"));
}

void EldaOrdnerFragen(const QString& frage) {
    if (!dialoge().Frage(frage)) return;
    const QString pfad = EldaOrdnerPfad();
    if (pfad.size() > 79) {
        dialoge().Nachricht(QStringLiteral("Der Verzeichnis-Pfad ist zu lang, öffnen Sie das Verzeichnis manuell: ")
                            + pfad);
        return;
    }
    shell().Starten(QStringLiteral("explorer.exe"), {pfad});
}
