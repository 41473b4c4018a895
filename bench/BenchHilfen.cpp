#include "bench/BenchHilfen.h"

#include "store/Globale.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdlib>

DienstgeberTexte MusterDienstgeber() {
    DienstgeberTexte t;
    t.Anrede = QStringLiteral("Firma");
    t.Name = QStringLiteral("Muster GmbH");
    t.Plz = QStringLiteral("1010");
    t.Ort = QStringLiteral("Wien");
    t.Strasse = QStringLiteral("Ring 1");
    t.Telefon3 = QStringLiteral("1234567");
    t.Fax1 = QStringLiteral("123/4567");
    t.Notiz = QStringLiteral("07");
    t.Bank = QStringLiteral("12345");
    t.Blz = QStringLiteral("90001");
    t.VersTraegerCode = QStringLiteral("11");
    return t;
}

Personaldatensatz MusterDienstnehmer(int i) {
    Personaldatensatz p;
    p.setPersNr(i);
    p.setText("SVNr", QStringLiteral("%1010180").arg(1000 + i % 9000));
    p.setText("Vorname", QStringLiteral("Vorname%1").arg(i));
    p.setText("FamName", QStringLiteral("Familienname%1").arg(i));
    p.setText("Strasse", QStringLiteral("Gasse %1").arg(i));
    p.setGanzzahl("PLZ", 1000 + i % 9000);
    p.setText("Ort", QStringLiteral("Wien"));
    p.setText("EintrittsDatum", QStringLiteral("01.01.2010"));
    p.setText("Beitragsgruppe", QStringLiteral("D1"));
    p.setText("SVtraeger", QStringLiteral("11"));
    p.setGanzzahl("gehoertZuStandort", 1 + i % 2);
    p.setZahl("PREI", 696);
    return p;
}

Abrechnungsdatensatz MusterAbrechnung() {
    Abrechnungsdatensatz a;
    a.setText("Bank", QStringLiteral("BKAUATWW"));
    a.setText("BankKtoNr", QStringLiteral("AT611904300234573201"));
    a.setText("Beitragsgruppe", QStringLiteral("D1"));
    a.setGanzzahl("SozialeStellung", 3);
    a.setGanzzahl("gehoertZuStandort", 1);
    for (const char* f : {"Gehalt", "Brutto", "SVBeitragsgrundlage"}) a.setZahl(f, 2500);
    a.setZahl("SV_DN_Gesamt", 452.5L);
    a.setZahl("SV_AbzGes", 452.5L);
    a.setZahl("GrundlageLST", 2047.5L);
    a.setZahl("LohnsteuerBetrag", 312.43L);
    a.setZahl("LstGesamt", 312.43L);
    a.setZahl("BMVGbetrag", 38.25L);
    a.setZahl("SachbezuegeAbre", 18.5L);
    a.setZahl("DbDzKommStFreierBetrag", 15);
    a.setZahl("Freibetr", 10.01L);
    a.setZahl("Krankensch", 15);
    a.setZahl("NormArbeitszeit", 58);
    a.setZahl("UrlaubsKontoTage", -1);
    a.setZahl("ZeitKontoStd", 1.5L);
    a.setText("Bemerkungen", QStringLiteral("Monatsbezug"));
    a.setLohnartenzeile(1, LohnartZeileBauen("1", "2", "Fahrtkosten", "150", true, true, true));
    for (int k = 2; k <= Abrechnungsdatensatz::AnzahlLohnartenzeilen; ++k)
        a.setLohnartenzeile(k, LohnartZeileBauen("0", "0", "", "0", false, false, false));
    return a;
}

void MusterMonat(Abrechnungsdatensatz& a, int monat) {
    const bool sz = monat == 6 || monat == 11;
    a.setZahl("Sonderzahlung", sz ? 2500 : 0);
    a.setZahl("SVBeitragsGrundlageSonderzahlung", sz ? 2500 : 0);
    a.setZahl("SV_DN_SZ_Gesamt", sz ? 428 : 0);
    a.setZahl("BruttoGesamt", sz ? 5000 : 2500);
    a.setZahl("NettoBetrag", sz ? 3735.07L - 428 : 1735.07L);
    a.setZahl("Auszahlungsbetrag", sz ? 3720.07L - 428 : 1720.07L);
    a.setZahl("ServiceEntgelt_eCard", monat == 11 ? 10.4L : 0);
}

void MusterdatenErzeugen(const Musterdaten& d) {
    if (d.mitPersonal) {
        QList<Datensatz> per;
        per.reserve(d.personen);
        for (int i = 1; i <= d.personen; ++i) {
            Personaldatensatz p = MusterDienstnehmer(i);
            if (d.dienstnehmer) d.dienstnehmer(p, i);
            per << p;
        }
        Satzdatei(d.kennung + QStringLiteral(".PER"), Personaldatensatz::Groesse)
            .schreiben(per, d.kennung + QStringLiteral(".TMP"));
    }

    Abrechnungsdatensatz a = d.abrechnung;
    QFile abr(d.kennung + QStringLiteral(".ABR"));
    if (!abr.open(QIODevice::WriteOnly)) std::abort();
    QByteArray monat;
    monat.reserve(qsizetype(d.personen) * Abrechnungsdatensatz::Groesse);
    for (int j = 0; j < d.jahre; ++j)
        for (int m = 1; m <= 12; ++m) {
            if (d.monat) d.monat(a, m);
            monat.clear();
            for (int i = 1; i <= d.personen; ++i) {
                a.setSchluessel(i, d.erstesJahr + j, m, 0);
                if (d.satz) d.satz(a, i, m);
                monat += a.bytes();
            }
            if (abr.write(monat) != monat.size()) std::abort();
        }
    if (!abr.flush()) std::abort();
}

Firmenordner::Firmenordner(const Musterdaten& daten, bool antwort) : dlg(antwort), kennung(daten.kennung) {
    if (!dir.isValid()) std::abort();
    const ImFirmenordner im(*this);
    MusterdatenErzeugen(daten);
}

ImFirmenordner::ImFirmenordner(Firmenordner& f)
    : vorher_(QDir::currentPath()), dialogeVorher_(&dialoge()), kennungVorher_(Dienstgeberkennung),
      berichtDateiVorher_(BerichtDatei), angabenVorher_(Dienstgeberangaben) {
    if (!QDir::setCurrent(f.dir.path())) std::abort();
    dialogeSetzen(&f.dlg);
    Dienstgeberkennung = f.kennung;
    BerichtDatei = QStringLiteral("kalm.doc");
    Dienstgeberangaben = f.angaben;
}

ImFirmenordner::~ImFirmenordner() {
    Dienstgeberangaben = angabenVorher_;
    BerichtDatei = berichtDateiVorher_;
    Dienstgeberkennung = kennungVorher_;
    dialogeSetzen(dialogeVorher_);
    QDir::setCurrent(vorher_);
}

Optionenattrappe::Optionenattrappe(const QString& bericht, int vonMonat, int bisMonat, int jahr,
                                   QHash<QString, QString> texte, const QStringList& angehakt)
    : texte_(std::move(texte)), angehakt_(angehakt.begin(), angehakt.end()) {
    texte_[QStringLiteral("DruckErgebnis")] = bericht;
    texte_[QStringLiteral("AbfrageMonatVonEdit")] = QString::number(vonMonat);
    texte_[QStringLiteral("AbfrageMonatBisEdit")] = QString::number(bisMonat);
    texte_[QStringLiteral("AbfrageJahrEdit")] = QString::number(jahr);
}

void Optionenattrappe::setzeAngehakt(const QString& name, bool an) {
    if (an) angehakt_.insert(name);
    else angehakt_.remove(name);
}

void SatzdateiEinmalLesen(const QString& name, int satzgroesse, std::int64_t& summe) {
    Satzdurchgang d(name, satzgroesse);
    d.durchlaufen([&](const char* satz, std::int64_t) { summe += satz[12]; });
}

void BeideDateienEinmalLesen(const QString& kennung) {
    std::int64_t summe = 0;
    SatzdateiEinmalLesen(kennung + QStringLiteral(".PER"), Personaldatensatz::Groesse, summe);
    SatzdateiEinmalLesen(kennung + QStringLiteral(".ABR"), Abrechnungsdatensatz::Groesse, summe);
    benchmark::DoNotOptimize(summe);
}

void DateienEinmalLesenMessen(benchmark::State& state, Firmenordner& f) {
    const ImFirmenordner im(f);
    for (auto _ : state) BeideDateienEinmalLesen(f.kennung);
}
