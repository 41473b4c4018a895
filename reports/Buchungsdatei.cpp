#include "reports/Buchungsdatei.h"

#include "editions/Ausgabeparameter.h"
#include "platform/Fehler.h"
#include "reports/Beitragsgrundlagenmeldung.h"
#include "reports/Betriebssummenblatt.h"
#include "reports/DGAdaten.h"
#include "reports/Listenhilfen.h"
#include "reports/Lohnkontosatz.h"
#include "reports/Lohnsteuermeldung.h"
#include "reports/Personaldurchgang.h"
#include "reports/Ueberweisungsliste.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dateien.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"
#include "store/Schreibfehler.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <QFileInfo>
#include <QHash>

#include <cstdlib>
#include <map>
#include <optional>

namespace {

using A = Abrechnungsdatensatz;
using B = Buchungsart;

struct Art {
    const char* schluessel;
    const char* text;
    const char* konto;
    const char* gegenkonto;
};

// The default accounts: personnel expenses in class 6 (wages 6000, salaries 6200, the provision
// fund 6410, the employer's social insurance 6560, DB 6660, DZ 6670), liabilities in class 3 (tax
// office 3540, health insurance fund 3600); the other accounts are ours within the same groups
// (the README names the source and which are which).
const Art Arten[BuchungsartAnzahl] = {
    {"LoehneArbeiter", "Löhne Arbeiter", "6000", "3850"},
    {"LoehneLehrlinge", "Lehrlingsentschädigungen", "6000", "3850"},
    {"GehaelterAngestellte", "Gehälter Angestellte", "6200", "3850"},
    {"BezuegeOhneStellung", "Bezüge ohne soziale Stellung", "6200", "3850"},
    {"Spesenersatz", "Spesenersatz (Diäten, Kilometergeld)", "7370", "3850"},
    {"Lohnsteuer", "Lohnsteuer", "3850", "3540"},
    {"SVDienstnehmer", "Sozialversicherung Dienstnehmeranteil", "3850", "3600"},
    {"ServiceEntgelt", "Service-Entgelt e-card", "3850", "3600"},
    {"Vorschuss", "Vorschüsse einbehalten", "3850", "2400"},
    {"Exekution", "Exekution einbehalten", "3850", "3630"},
    {"FreiwilligeBeitraege", "Freiwillige Beiträge einbehalten", "3850", "3640"},
    {"Auszahlung", "Auszahlung Nettobezüge", "3850", "3860"},
    {"SVDienstgeber", "Sozialversicherung Dienstgeberanteil", "6560", "3600"},
    {"BV", "Betriebliche Vorsorge (BV)", "6410", "3600"},
    {"DB", "Dienstgeberbeitrag (DB)", "6660", "3540"},
    {"DZ", "Zuschlag zum Dienstgeberbeitrag (DZ)", "6670", "3540"},
    {"Kommunalsteuer", "Kommunalsteuer", "6680", "3610"},
    {"DGAWien", "Dienstgeberabgabe Wien", "6690", "3610"},
};

const Art& art(B a) { return Arten[int(a)]; }

const QString Kopfzeile = QStringLiteral("Buchungsart;Konto;Gegenkonto");

// the amount in cents as the reports print it (rounded from the exact decimals, half away from zero)
std::int64_t centVon(long double betrag) {
    QString t = BetragText(betrag, 2);
    t.remove(QLatin1Char(','));
    bool ok = false;
    const std::int64_t c = t.toLongLong(&ok);
    if (!ok) throw KonvertierungsFehler::Fliesskomma(t);
    return c;
}

QString betragText(std::int64_t cent) {
    const std::int64_t a = std::llabs(cent);
    return QStringLiteral("%1,%2").arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString feld(const QString& t) {
    if (!t.contains(QLatin1Char(';')) && !t.contains(QLatin1Char('"')) && !t.contains(QLatin1Char('\r'))
        && !t.contains(QLatin1Char('\n')))
        return t;
    return QLatin1Char('"') + QString(t).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString monatJahr(std::int32_t monat, std::int32_t jahr) {
    return QStringLiteral("%1/%2").arg(monat, 2, 10, QLatin1Char('0')).arg(jahr);
}

// what one cost centre of a month adds up
struct Block {
    Buchungslistenwerte liste;
    Betriebssummen summen;
    std::int64_t svGesamtCent = 0;  // the contributions the monthly report files for its employees
};

}  // namespace

QString BuchungsartText(Buchungsart a) { return QString::fromUtf8(art(a).text); }
QString BuchungsartSchluessel(Buchungsart a) { return QString::fromLatin1(art(a).schluessel); }

Buchungskonten BuchungskontenVorgabe() {
    Buchungskonten k;
    for (int i = 0; i < BuchungsartAnzahl; ++i)
        k[std::size_t(i)] = {QString::fromLatin1(Arten[i].konto), QString::fromLatin1(Arten[i].gegenkonto)};
    return k;
}

QString BuchungskontenDateiname(const QString& kennung) { return kennung + QStringLiteral("_Buchungskonten.csv"); }

QString BuchungskontoFehler(Buchungsart a, bool gegenkonto, const QString& konto) {
    bool gut = !konto.isEmpty() && konto.size() <= 10;
    for (const QChar c : konto) gut = gut && c >= u'0' && c <= u'9';
    if (gut) return {};
    return QStringLiteral("Das %1 für \"%2\" muss aus 1 bis 10 Ziffern bestehen (eingegeben: \"%3\").")
        .arg(gegenkonto ? QStringLiteral("Gegenkonto") : QStringLiteral("Konto"), BuchungsartText(a), konto);
}

Buchungskonten BuchungskontenLesen(const QString& kennung) {
    Buchungskonten k = BuchungskontenVorgabe();
    const QString name = DateinameAufloesen(BuchungskontenDateiname(kennung));
    if (!DateiExistiert(name)) return k;
    QByteArray inhalt;
    try {
        inhalt = DateiLesen(name, OptionsdateiHoechstens);
    } catch (const DateiZuGross& e) {
        throw LohnFehler(e.text() + QStringLiteral(" Es gelten keine Konten daraus."));
    } catch (const EAFehler& e) {
        throw LohnFehler(QStringLiteral("Die Kontenzuordnung \"%1\" kann nicht gelesen werden (%2).").arg(name, e.text()));
    }
    const QStringList zeilen = aus1252(inhalt).split(QStringLiteral("\r\n"));
    for (int n = 0; n < zeilen.size(); ++n) {
        const QString& z = zeilen[n];
        if (z.isEmpty() || (n == 0 && z == Kopfzeile)) continue;
        const auto fehler = [&](const QString& grund) {
            return LohnFehler(QStringLiteral("Die Kontenzuordnung \"%1\" ist in Zeile %2 fehlerhaft: %3 Bitte im Fenster "
                                             "\"Konten der Buchungsdatei\" neu speichern.")
                                  .arg(name)
                                  .arg(n + 1)
                                  .arg(grund));
        };
        const QStringList teile = z.split(QLatin1Char(';'));
        if (teile.size() != 3) throw fehler(QStringLiteral("erwartet sind Buchungsart;Konto;Gegenkonto."));
        int i = 0;
        while (i < BuchungsartAnzahl && teile[0] != QLatin1String(Arten[i].schluessel)) ++i;
        if (i == BuchungsartAnzahl) throw fehler(QStringLiteral("die Buchungsart \"%1\" gibt es nicht.").arg(teile[0]));
        for (int s = 1; s <= 2; ++s)
            if (const QString f = BuchungskontoFehler(B(i), s == 2, teile[s]); !f.isEmpty()) throw fehler(f);
        k[std::size_t(i)] = {teile[1], teile[2]};
    }
    return k;
}

void BuchungskontenSpeichern(const QString& kennung, const Buchungskonten& konten) {
    QString text = Kopfzeile + QStringLiteral("\r\n");
    for (int i = 0; i < BuchungsartAnzahl; ++i) {
        const Buchungskonto& k = konten[std::size_t(i)];
        for (int s = 0; s < 2; ++s)
            if (const QString f = BuchungskontoFehler(B(i), s == 1, s == 0 ? k.konto : k.gegenkonto); !f.isEmpty())
                throw LohnFehler(f);
        text += QLatin1String(Arten[i].schluessel) + QLatin1Char(';') + k.konto + QLatin1Char(';') + k.gegenkonto
                + QStringLiteral("\r\n");
    }
    const QString name = DateinameAufloesen(BuchungskontenDateiname(kennung));
    try {
        DateiAtomarSchreiben(name, nach1252(text));
    } catch (const EAFehler& e) {
        throw LohnFehler(QStringLiteral("Die Kontenzuordnung \"%1\" konnte nicht gespeichert werden: %2")
                             .arg(name, SchreibfehlerText(e.systemfehler())));
    }
}

std::vector<Buchung> BuchungenBilden(const QString& kennung, const QString& endung, const Buchungsauswahl& w,
                                     const Buchungskonten& konten) {
    const QString perDatei = Dienstgeberkennung + QStringLiteral(".PER");
    const QString abrDatei = kennung + QLatin1Char('.') + endung;
    if (!DateiZugreifbar(abrDatei)) throw LohnFehler(QStringLiteral("Abrechnungsdatei wird gerade verwendet"));
    if (!DateiZugreifbar(perDatei)) throw LohnFehler(QStringLiteral("Personaldatei wird gerade verwendet"));
    const Ausgabeparameter& p = Parameter();

    // Every source is taken from one pass over the payroll file for the whole range (a year
    // read month by month, each source apart, took 2.6 s at 5,000 employees on one core): the
    // booking list's records, the month's mBGM and the levy report's sums of each cost centre.
    std::vector<std::int32_t> nummern;
    Listen::personalDurchlaufen(perDatei, 0, [&](const Satzsicht&, std::int32_t nr, std::int64_t) { nummern.push_back(nr); });
    const QHash<std::int32_t, std::int32_t> platz = Listen::erstePlaetze(nummern);
    // the booking list's records of each employee, in file order (an employee given twice has
    // them at each of his places); the sums are taken in the list's order, which their rounding needs
    struct Satz {
        std::int32_t monat = 0, kostenstelle = 0, teil = 0;
        Buchungslistensatz liste;
        Lohnkontosatz konto;  // what the totals sheet sums
    };
    std::vector<std::vector<Satz>> saetze(nummern.size());
    Mbgm::Monatsleser mbgm(kennung, w.vonMonat, w.bisMonat, w.jahr, 0);
    LohnsteuerDBDZJeMonat abgaben(perDatei, w.vonMonat, w.bisMonat, w.jahr);
    Satzdurchgang(abrDatei, A::Groesse).durchlaufen([&](const char* roh, std::int64_t) {
        mbgm.satz(roh);
        abgaben.satz(roh);
        const Abrechnungssicht s(roh);
        if (!UeberweisungSatzGewaehlt(s, w.vonMonat, w.bisMonat, w.jahr, w.kostenstelle)) return;
        const std::int32_t i = platz.value(s.PersNr(), -1);
        if (i < 0) return;
        saetze[std::size_t(i)].push_back({s.Monat(), s.int32(A::OffKostenstelle), s.Teilabrechnung(),
                                          Buchungslistensatz::aus(s), Lohnkontosatz::aus(s)});
    });

    std::vector<Buchung> buchungen;
    for (std::int32_t monat = w.vonMonat; monat <= w.bisMonat; ++monat) {
        // the booking list's records in its order, by cost centre; each employee's cost centre is
        // that of his main payroll of the month (else his first record)
        std::map<std::int32_t, Block> bloecke;
        QHash<std::int32_t, std::int32_t> kostenstelleVon;
        for (std::size_t i = 0; i < nummern.size(); ++i) {
            const std::int32_t erster = platz.value(nummern[i]);
            for (const Satz& s : saetze[std::size_t(erster)]) {
                if (s.monat != monat) continue;
                const std::int32_t k = s.kostenstelle;
                Block& b = bloecke[k];
                b.liste.addieren(s.liste);
                b.summen.addieren(s.konto);
                if (erster == std::int32_t(i) && (!kostenstelleVon.contains(nummern[i]) || s.teil == 0))
                    kostenstelleVon.insert(nummern[i], k);
            }
        }
        if (bloecke.empty()) continue;

        // the social insurance the monthly contribution report files (without the provision fund
        // and the e-card fee, which have postings of their own)
        const Mbgm::Monatsdaten mbgmMonat = mbgm.monat(monat, QStringLiteral("0"));
        for (const Mbgm::Auslassung& a : mbgmMonat.ausgelassen)
            if (kostenstelleVon.contains(a.persNr))
                throw LohnFehler(QStringLiteral("Der Dienstgeberanteil zur Sozialversicherung von %1 (Personalnummer %2) "
                                                "kann für %3 nicht ermittelt werden: %4 %5. Es wird keine Buchungsdatei "
                                                "erstellt.")
                                     .arg(a.name)
                                     .arg(a.persNr)
                                     .arg(monatJahr(monat, w.jahr), a.feld, a.grund));
        for (const Mbgm::Meldung& m : mbgmMonat.paket.meldungen) {
            const auto k = kostenstelleVon.constFind(m.persNr);
            if (k == kostenstelleVon.constEnd()) continue;
            for (const Mbgm::Tarifblock& t : m.bloecke)
                for (const Mbgm::Basis& b : t.basen)
                    if (b.typ == u"AB" || b.typ == u"SZ")
                        for (const Mbgm::Position& pos : b.positionen)
                            bloecke[*k].svGesamtCent += Mbgm::Beitrag(b.cent, pos.tausendstel);
        }

        const QDate datum = QDate(w.jahr, monat, 1).addMonths(1).addDays(-1);
        const QString beleg = QStringLiteral("LV%1%2").arg(w.jahr).arg(monat, 2, 10, QLatin1Char('0'));
        const auto buchen = [&](B a, std::int64_t cent, const QString& kostenstelle) {
            if (cent == 0) return;
            const Buchungskonto& k = konten[std::size_t(a)];
            buchungen.push_back({datum, a, k.konto, k.gegenkonto, cent,
                                 BuchungsartText(a) + QLatin1Char(' ') + monatJahr(monat, w.jahr), beleg, kostenstelle});
        };
        // one block of all records when none names a cost centre: the levy report of all, with its allowance
        const bool ganz = w.kostenstelle == 0 && bloecke.size() == 1 && bloecke.begin()->first == 0;
        for (const auto& [kostenstelle, b] : bloecke) {
            const QString kst = ganz ? QString() : QString::number(kostenstelle);
            const Buchungslistensummen& g = b.liste.gesamt;
            const B brutto[4] = {B::LoehneLehrlinge, B::LoehneArbeiter, B::GehaelterAngestellte, B::BezuegeOhneStellung};
            for (int i = 0; i < 4; ++i) buchen(brutto[i], centVon(b.liste.gruppen[std::size_t(i)].brutto), kst);
            buchen(B::Spesenersatz, centVon(g.spesen), kst);
            buchen(B::Lohnsteuer, centVon(g.lst), kst);
            buchen(B::SVDienstnehmer, centVon(g.sv), kst);
            // where the fee is not part of the employee's contributions the payout has it taken off
            if (!p.ECardImSVGesamt) buchen(B::ServiceEntgelt, centVon(b.summen.summe(Betriebssummen::ECard, monat)), kst);
            buchen(B::Vorschuss, centVon(g.vorschuss), kst);
            buchen(B::Exekution, centVon(g.exekution), kst);
            buchen(B::FreiwilligeBeitraege, centVon(g.krankensch), kst);
            buchen(B::Auszahlung, centVon(g.auszahlung), kst);
            buchen(B::SVDienstgeber, b.svGesamtCent - centVon(g.sv), kst);
            buchen(B::BV, centVon(b.summen.summe(Betriebssummen::MVBeitrag, monat)), kst);
            const LohnsteuerDBDZWerte a = abgaben.werte(monat, ganz ? std::nullopt : std::optional<std::int32_t>(kostenstelle),
                                                        w.dbSatz, w.dzSatz, w.kommSatz);
            buchen(B::DB, centVon(a.db), kst);
            buchen(B::DZ, centVon(a.dz), kst);
            buchen(B::Kommunalsteuer, centVon(a.kommunalsteuer), kst);
        }
        // the levy is the employer's, by the grid of the month: posted once
        if (w.dga)
            buchen(B::DGAWien, centVon(DGAMonatsabgabe(w.dgaWerte, monat)),
                   w.kostenstelle != 0 ? QString::number(w.kostenstelle) : QString());
    }
    return buchungen;
}

QByteArray BuchungsdateiInhalt(const std::vector<Buchung>& buchungen) {
    QString t = QStringLiteral("Datum;Konto;Gegenkonto;Betrag;Soll/Haben;Buchungstext;Belegnummer;Kostenstelle\r\n");
    for (const Buchung& b : buchungen) {
        const QStringList felder = {b.datum.toString(QStringLiteral("dd.MM.yyyy")),
                                    b.konto,
                                    b.gegenkonto,
                                    betragText(b.cent),
                                    b.cent < 0 ? QStringLiteral("H") : QStringLiteral("S"),
                                    b.text,
                                    b.beleg,
                                    b.kostenstelle};
        QStringList f;
        for (const QString& x : felder) f << feld(x);
        t += f.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + t.toUtf8();
}

QString BuchungsdateiName(const QString& kennung, const Buchungsauswahl& w) {
    QString n = QStringLiteral("Buchhaltung/%1_Buchungen_%2-%3")
                    .arg(kennung)
                    .arg(w.jahr)
                    .arg(w.vonMonat, 2, 10, QLatin1Char('0'));
    if (w.bisMonat != w.vonMonat) n += QStringLiteral("_bis_%1").arg(w.bisMonat, 2, 10, QLatin1Char('0'));
    if (w.kostenstelle != 0) n += QStringLiteral("_KSt%1").arg(w.kostenstelle);
    return n + QStringLiteral(".csv");
}

QString BuchungsdateiSchreiben(const QString& kennung, const QString& endung, const Buchungsauswahl& w) {
    const Buchungskonten konten = BuchungskontenLesen(kennung);
    const std::vector<Buchung> buchungen = BuchungenBilden(kennung, endung, w, konten);
    QString zeitraum = monatJahr(w.vonMonat, w.jahr);
    if (w.bisMonat != w.vonMonat) zeitraum += QStringLiteral(" bis ") + monatJahr(w.bisMonat, w.jahr);
    if (buchungen.empty())
        throw LohnFehler(QStringLiteral("Für %1%2 gibt es keine Abrechnung. Es wurde keine Buchungsdatei erstellt.")
                             .arg(zeitraum,
                                  w.kostenstelle != 0 ? QStringLiteral(" der Kostenstelle %1").arg(w.kostenstelle)
                                                      : QString()));
    const QString ordner = DateinameAufloesen(QStringLiteral("Buchhaltung"));
    const QString name = ordner + QLatin1Char('/') + QFileInfo(BuchungsdateiName(kennung, w)).fileName();
    try {
        if (!QFileInfo::exists(ordner)) OrdnerDauerhaftAnlegen(ordner);
        DateiAtomarSchreiben(name, BuchungsdateiInhalt(buchungen));
    } catch (const EAFehler& e) {
        throw LohnFehler(QStringLiteral("Die Buchungsdatei \"%1\" konnte nicht geschrieben werden: %2")
                             .arg(name, SchreibfehlerText(e.systemfehler())));
    }
    return name;
}
