#include "reports/Lohnkonto.h"

#include "editions/Ausgabeparameter.h"
#include "output/Bericht.h"
#include "reports/Betriebssummenblatt.h"
#include "reports/Listenhilfen.h"
#include "reports/Lohnkontosatz.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using A = Abrechnungsdatensatz;
using L = Lohnkontosatz;
using P = Personaldatensatz;

// how a column shows its value and what enters its sum
enum class Art {
    Betrag,        // an amount of width 9, summed
    CentBetrag,    // an amount of width 9, summed rounded to cents
    Standort,      // the location number, a whole number of width 9, not summed
    DbDzGrundlage, // the levy base; a month free of DB and DZ shows 0 and is not summed
};

struct Spalte {
    Art art;
    int feld = -1;  // a stored amount of the record, else wert
    long double (*wert)(const L&, const Ausgabeparameter&) = nullptr;
};

long double netto(const L& s, const Ausgabeparameter& p) { return LohnkontoNetto(s, p); }
long double svLaufend(const L& s, const Ausgabeparameter&) { return SVGrundlageLaufend(s); }
long double svSonderzahlung(const L& s, const Ausgabeparameter&) { return SVGrundlageSonderzahlung(s); }
long double mvGrundlage(const L& s, const Ausgabeparameter&) { return MVGrundlage(s[L::BMVGbetrag]); }
long double dbDz(const L& s, const Ausgabeparameter&) { return DbDzGrundlageKonto(s); }

struct Tabelle {
    const char* kopfSemikolon;
    const char* kopf1;
    const char* kopf2;
    std::vector<Spalte> spalten;
    bool bemerkungen;
    // whether the edition writes the table
    bool (*geschrieben)(const Ausgabeparameter&);
};

constexpr Art B = Art::Betrag;

const std::vector<Tabelle>& tabellen() {
    static const std::vector<Tabelle> t = {
        {"Monat;Btto;SZ;SZSVfrei;Sonst SZ;Btto Ges;Sachbez;SVfrei;SVgrd lfd;SV lfd;SVGrdl SZ;SV-SZ;Sonst SZ;SV-Ges;"
         "e-Card;Freib;LSTGrdl;LST;LSTfr SZ;LSTgrd SZ;LstSZ;LSTsSZ;LSTges;Netto",
         "Monat   Btto       SZ   SZSVfr    Sonst     Btto    Sachb     SVfr    SVgrd       SV   SVGrdl    SV-SZ    "
         "Sonst   SV-Ges   e-Card    Freib  LSTGrdl      LST    LSTfr   LSTgrd    LstSZ   LST      LSTges    Netto",
         "                                     SZ      Ges                        Lfd      Lfd       SZ            "
         "    SZ                                                    SZ       SZ            Absetzbetr.",
         {{B, L::Brutto},
          {B, L::Sonderzahlung},
          {B, L::SZSVfrei},
          {B, L::SonstSZ},
          {B, L::BruttoGesamt},
          {B, L::SachbezuegeAbre},
          {B, L::SVFreibetrag},
          {B, -1, svLaufend},
          {B, L::SV_DN_Gesamt},
          {B, -1, svSonderzahlung},
          {B, L::SV_DN_SZ_Gesamt},
          {B, L::SonstSZSV},
          {B, L::SV_AbzGes},
          {B, L::ServiceEntgelt_eCard},
          {B, L::Freibetr},
          {B, L::GrundlageLST},
          {B, L::LohnsteuerBetrag},
          {B, L::LstFreibetragSZ},
          {B, L::GrundlLstSZ},
          {B, L::LstSZ},
          {B, L::SonstSZLST},
          {B, L::LstGesamt},
          {B, -1, netto}},
         false,
         [](const Ausgabeparameter&) { return true; }},
        {"Monat;MV Grundlage;MV Beitrag;freiw Beiträge §16;Pendlerpauschale §16;Betriebsstätte;Grundlage DB DZ;"
         "Auslandstätigkeit §3;Diäten Km-Geld §26;Zukunftssich. §3;ausl.Pensionskassen §26 Z7;Bemerkungen",
         "Monat     MV       MV fw Beitr   Pausch Betriebs   Grundl Auslands   Diäten Zukunfts  a.PensK  Bemerkungen",
         "      Grundl    Beitr      §16      §16   stätte    DB DZ Tätig §3   km §26 sich. §3   §26 Z7",
         {{B, -1, mvGrundlage},
          {Art::CentBetrag, L::BMVGbetrag},
          {B, L::Krankensch},
          {B, L::NormArbeitszeit},
          {Art::Standort},
          {Art::DbDzGrundlage, -1, dbDz},
          {B, L::AuslandsTaet},
          {B, L::Spesenersatz},
          {B, L::Zukunftssicherung},
          {B, L::AuslPensDG}},
         true,
         [](const Ausgabeparameter&) { return true; }},
        {"Monat;+Spesenersatz;-Vorschuss;-Exekution;-einbeh. freiw. Beiträge § 16;=Auszahlungsbetrag",
         "Monat Spesen    - Vor    - Exe - fw.Btr   Auszlg   ",
         "      ersatz   schuss   kution     § 16   betrag   ",
         {{B, L::Spesenersatz},
          {B, L::Vorschuss},
          {B, L::Exekution},
          {B, L::Krankensch},
          {B, L::Auszahlungsbetrag}},
         false,
         [](const Ausgabeparameter& p) { return p.LohnkontoAuszahlungstabelle; }},
    };
    return t;
}

// the header texts of an employee's account, in this order
constexpr int KopfTexte[] = {P::OffSVNr, P::OffVorname, P::OffFamName, P::OffOrt, P::OffEintrittsDatum,
                             P::OffBeitragsgruppe, P::OffSVtraeger};
enum { SVNr, Vorname, FamName, Ort, EintrittsDatum, Beitragsgruppe, SVtraeger, AnzahlKopfTexte };
// each is copied as a whole field of its capacity from the employee record
static_assert([] {
    for (const int off : KopfTexte)
        if (off + 1 + P::TextKapazitaet > P::Groesse)
            return false;
    return true;
}());

struct Mitarbeiter {
    std::int32_t PersNr = 0;
    std::int32_t platz = 0;  // its number's records; employees of the same number share them
    // its header texts as the record stores them, a length byte and the 1252 bytes, so every
    // byte reaches the report as it is (only for the accounts)
    char kopf[AnzahlKopfTexte][1 + P::TextKapazitaet];
};

// a record of the period as its account lines need it
struct Monatszeile {
    explicit Monatszeile(const char* roh) : satz(L::aus(roh)) {}
    L satz;
    std::int32_t bemerkung = 0;  // start of its remark in the remarks' bytes
    std::uint8_t bemerkungLaenge = 0;
    std::int32_t naechster = -1;  // the next record of the same number in file order, -1: none
};

// the records of one account, in file order
using Kontozeilen = std::vector<const Monatszeile*>;

// the accounts' fixed texts in code page 1252
struct Kontotexte {
    QByteArray anfang, fuss, strich, doppelstrich;
    std::vector<QByteArray> tabellenkoepfe;  // each table's heading with its rules

    Kontotexte(bool semikolon, std::int32_t von, std::int32_t bis, std::int32_t jahr) {
        anfang = nach1252(QStringLiteral("LOHN / GEHALTS-KONTO\r\n") + LohnkontoDienstgeber() + QStringLiteral("\r\n")
                          + LohnkontoDienstgeberOrt() + QStringLiteral("\r\n\r\n") + LohnkontoZeitraum(von, bis, jahr)
                          + QStringLiteral("\r\n"));
        fuss = nach1252(QStringLiteral("*) Teilabrechnung\r\n"
                                       "Zahltag soweit nicht anders vermerkt: laut gesetzlicher Fälligkeit "
                                       "(Angestellte: der Letzte des lfd Monats, Arbeiter: kollektivvertragliche "
                                       "Fälligkeit)\r\n"
                                       "Betriebsstätten lt Bericht \"STANDORT-DATEN\"\r\n"));
        strich = nach1252(LohnkontoStrich()) + "\r\n";
        doppelstrich = nach1252(LohnkontoDoppelstrich()) + "\r\n";
        for (const Tabelle& t : tabellen()) {
            const QString kopf = semikolon ? QString::fromUtf8(t.kopfSemikolon) + QStringLiteral("\r\n")
                                           : QString::fromUtf8(t.kopf1) + QStringLiteral("\r\n")
                                                 + QString::fromUtf8(t.kopf2) + QStringLiteral("\r\n");
            tabellenkoepfe.push_back(strich + nach1252(kopf) + strich);
        }
    }
};

// a whole number right-aligned in breite
void ganzzahl(BerichtText& b, std::int64_t n, int breite) {
    b.text(QString::number(n).rightJustified(breite, QLatin1Char(' ')));
}

void kopfSchreiben(BerichtText& b, const Kontotexte& texte, const Mitarbeiter& m) {
    const auto text = [&](int k) {
        b.roh(m.kopf[k] + 1, std::min<int>(static_cast<unsigned char>(m.kopf[k][0]), P::TextKapazitaet));
    };
    b.roh(texte.anfang);
    b.roh("Personal Nr: ", 13);
    ganzzahl(b, m.PersNr, 0);
    b.zeilenende();
    b.roh("Name: ", 6);
    text(FamName);
    b.zeichen(' ');
    text(Vorname);
    b.roh(", ", 2);
    text(Ort);
    b.zeilenende();
    b.zeile(QStringLiteral("Sozialversicherungsträger: ")
            + VersTraegerText(Listen::rohText(m.kopf[SVtraeger], 0, P::TextKapazitaet)));
    b.roh("Versicherungs-Nr: ", 18);
    text(SVNr);
    b.roh(" BeitragsGruppe: ", 17);
    text(Beitragsgruppe);
    b.zeilenende();
    b.roh("Ein-/Austrittsdatum: ", 21);
    text(EintrittsDatum);
    b.zeilenende();
}

// a table of the account: a line per record in file order, then the sums, each kept as a
// stored 6-byte value and added in the order of the records (adding 0 leaves a sum as it is)
void tabelleSchreiben(BerichtText& b, const Kontotexte& texte, std::size_t nr, const Kontozeilen& zeilen,
                      const QByteArray& bemerkungen, bool semi) {
    const Tabelle& t = tabellen()[nr];
    const Ausgabeparameter& p = Parameter();
    b.roh(texte.tabellenkoepfe[nr]);
    long double summen[L::AnzahlFelder] = {};
    for (const Monatszeile* zp : zeilen) {
        const Monatszeile& z = *zp;
        const L& s = z.satz;
        ganzzahl(b, s.Monat, 2);
        b.zeichen(s.Abrechng > 0 ? '*' : ' ');
        if (semi)
            b.zeichen(';');
        for (std::size_t i = 0; i < t.spalten.size(); ++i) {
            if (i > 0 && semi)
                b.zeichen(';');
            const Spalte& sp = t.spalten[i];
            if (sp.art == Art::Standort) {
                ganzzahl(b, s.gehoertZuStandort, 9);
                continue;
            }
            if (sp.art == Art::DbDzGrundlage && s.ueberSechzig) {
                b.roh("        0", 9);
                continue;
            }
            if (sp.feld >= 0) {
                // a stored zero leaves its sum as it is
                const std::uint8_t* gespeichert = s.gespeichert[sp.feld];
                b.betrag(Gleitzahl6Lesen(gespeichert), 9);
                if (gespeichert[0] != 0) {
                    const long double w = Gleitzahl6Lesen(gespeichert);
                    Listen::addieren(summen[i], sp.art == Art::CentBetrag ? AufCentGerundet(w) : w);
                }
                continue;
            }
            const long double w = sp.wert(s, p);
            b.betrag(w, 9);
            Listen::addieren(summen[i], w);
        }
        if (t.bemerkungen) {
            if (semi)
                b.zeichen(';');
            else
                b.zeichen(' ', 2);
            b.roh(bemerkungen.constData() + z.bemerkung, z.bemerkungLaenge);
        }
        b.zeilenende();
    }

    b.roh(texte.strich);
    if (semi)
        b.zeichen(';');
    for (std::size_t i = 0; i < t.spalten.size(); ++i) {
        if (i > 0 && semi)
            b.zeichen(';');
        if (t.spalten[i].art == Art::Standort)
            b.zeichen(' ', 9);
        else
            b.betrag(summen[i], i == 0 ? 12 : 9);
    }
    b.zeilenende();
    b.roh(texte.doppelstrich);
}

// erster: the report's first account, the only one without a form feed before it
void kontoSchreiben(BerichtText& b, const Kontotexte& texte, const Mitarbeiter& m,
                    const Kontozeilen& zeilen, const QByteArray& bemerkungen, bool semi, bool erster) {
    if (!erster)
        b.zeichen('\f');
    if (semi)
        b.zeilenende();
    kopfSchreiben(b, texte, m);
    const Ausgabeparameter& p = Parameter();
    for (std::size_t nr = 0; nr < tabellen().size(); ++nr)
        if (tabellen()[nr].geschrieben(p))
            tabelleSchreiben(b, texte, nr, zeilen, bemerkungen, semi);
    b.roh(texte.fuss);
}

} // namespace

void BerichtLohnkonten(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                       std::int32_t bisMonat, std::int32_t jahr, std::int32_t persNr, std::int32_t modus,
                       const Berichtsoptionen& optionen) {
    // the work file stays empty unless the whole report is written
    BerichtText::leeren();
    const QString abrDatei = kennung + QLatin1Char('.') + endung;
    const QString perDatei = Dienstgeberkennung + QStringLiteral(".PER");
    if (!Listen::dateienZugreifbar(abrDatei, perDatei)) return;
    const bool summenblatt = modus == 1;

    Satzdurchgang abr(abrDatei, A::Groesse);

    // the selected employees in file order
    std::vector<Mitarbeiter> mitarbeiter;
    QHash<std::int32_t, std::int32_t> platzDerNummer;
    {
        Satzdurchgang per(perDatei, P::Groesse);
        mitarbeiter.reserve(std::size_t(persNr != 0 ? 1 : per.anzahl()));
        per.durchlaufen([&](const char* satz, std::int64_t) {
            const std::int32_t nr = Listen::rohInt32(satz, P::OffPersNr);
            if (persNr != 0 && nr != persNr)
                return;
            Mitarbeiter& m = mitarbeiter.emplace_back();
            m.PersNr = nr;
            if (!summenblatt)
                for (int k = 0; k < AnzahlKopfTexte; ++k)
                    std::memcpy(m.kopf[k], satz + KopfTexte[k], sizeof m.kopf[k]);
            const auto it = platzDerNummer.constFind(nr);
            m.platz = it != platzDerNummer.cend() ? *it : std::int32_t(platzDerNummer.size());
            if (it == platzDerNummer.cend())
                platzDerNummer.insert(nr, m.platz);
        });
    }

    // one pass over the payroll file: the records of the period in file order, partial payrolls
    // included, each number's records chained from its first to its last
    std::vector<Monatszeile> saetze;
    saetze.reserve(std::size_t(abr.anzahl()));  // room for every record; only what is kept is touched
    std::vector<std::int32_t> erster(std::size_t(platzDerNummer.size()), -1);
    std::vector<std::int32_t> letzter(std::size_t(platzDerNummer.size()), -1);
    QByteArray bemerkungen;
    abr.durchlaufen([&](const char* satz, std::int64_t) {
        const std::int32_t monat = Listen::rohInt32(satz, A::OffMonat);
        if (Listen::rohInt32(satz, A::OffJahr) != jahr || monat < vonMonat || monat > bisMonat)
            return;
        const auto it = platzDerNummer.constFind(Listen::rohInt32(satz, A::OffPersNr));
        if (it == platzDerNummer.cend())
            return;
        const std::int32_t index = std::int32_t(saetze.size());
        const std::size_t platz = std::size_t(*it);
        if (letzter[platz] < 0)
            erster[platz] = index;
        else
            saetze[std::size_t(letzter[platz])].naechster = index;
        letzter[platz] = index;
        Monatszeile& z = saetze.emplace_back(satz);
        if (!summenblatt) {
            const int laenge = std::min<int>(static_cast<unsigned char>(satz[A::OffBemerkungen]), A::BemerkungenKapazitaet);
            z.bemerkung = std::int32_t(bemerkungen.size());
            z.bemerkungLaenge = std::uint8_t(laenge);
            bemerkungen.append(satz + A::OffBemerkungen + 1, laenge);
        }
    });

    BerichtText b;
    if (summenblatt) {
        // employee after employee, each one's records in file order
        Betriebssummen summen;
        for (const Mitarbeiter& m : mitarbeiter)
            for (std::int32_t i = erster[std::size_t(m.platz)]; i >= 0; i = saetze[std::size_t(i)].naechster)
                summen.addieren(saetze[std::size_t(i)].satz);
        summen.schreiben(b, vonMonat, bisMonat, jahr, optionen.DBedit, optionen.DZedit, optionen.ExportFuerExcel);
    } else {
        const Kontotexte texte(optionen.ExportFuerExcel, vonMonat, bisMonat, jahr);
        Kontozeilen zeilen;  // used again for every account
        for (std::size_t m = 0; m < mitarbeiter.size(); ++m) {
            zeilen.clear();
            for (std::int32_t i = erster[std::size_t(mitarbeiter[m].platz)]; i >= 0; i = saetze[std::size_t(i)].naechster)
                zeilen.push_back(&saetze[std::size_t(i)]);
            kontoSchreiben(b, texte, mitarbeiter[m], zeilen, bemerkungen, optionen.ExportFuerExcel, m == 0);
        }
    }
    b.schreiben();
}
