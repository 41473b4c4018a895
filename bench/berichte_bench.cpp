// Every report of the dispatcher on generated employers of 1,000 and 5,000 employees with 3
// years of monthly payroll records, each run in a fresh process beside the reference read.
//
// The parent starts this program again per report, size, kind and round
// ("zq_bench --einzelmessung <report> <folder> ok|schreiber"). The child reads the employee and
// the payroll file once in 1 MiB blocks (BeideDateienEinmalLesen), runs the report once and
// reads the files once more; its reference is the mean of the two reads. Kinds:
//   ok         what the options window's OK runs until the viewer holds the report: the work
//              file emptied, the dispatcher with the missing-record check, the writer, the
//              viewer's conversion and its copies ("KALM.TXT", "KALM.HTM") and the new viewer
//              window with its lines (asked to show; its first paint is the display's); that
//              window is made ahead before the measurement, as the options window does while it
//              waits for the user
//   schreiber  the same dispatcher call with no check and no viewer: the writer alone
// The summary gives the medians over the rounds, one row for every report the dispatcher has;
// a report without a measurement gets a row that says so. "--liste" prints the measured
// reports, "--liste-pruefen" fails when a report of the dispatcher has no row here.
//
// The export of the payslips of 5,000 employees to PDF is measured the same way
// ("--einzelmessung PDF <folder>") beside one read of "KALM.TXT" and one write of as many
// bytes as the PDF has, forced to the disk.
//
// The employers are generated once into "zq_bench_daten" beside this program (about 500 MB)
// and reused by later runs.
#include "bench/BenchHilfen.h"
#include "output/Bericht.h"
#include "output/L16Formular.h"
#include "output/PdfExport.h"
#include "platform/Dialoge.h"
#include "platform/Shell.h"
#include "reports/Druckdispatcher.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QPushButton>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Monat = 6;
const char* const Kennung = "BENCH";
// raised when the generated files change, so an old cache is made anew
const char* const Datenstand = "Datenstand 1";

// ---- the reports as the launchers leave the options window ------------------------------------

struct Messung {
    QString schluessel;                     // DruckErgebnis
    QHash<QString, QString> texte;          // besides the period
    QStringList angehakt;
    bool monatlich = false;                 // one month, else the whole year
};

const QList<Messung>& messungen() {
    namespace BS = Berichtsschluessel;
    const QString s6 = QStringLiteral("6");
    static const QList<Messung> liste = {
        {BS::Lohnabrechnung, {{QStringLiteral("ZeilenEdit"), s6}}, {}, true},
        {BS::Ueberweisungsliste, {}, {}, true},
        {BS::Arbeitsbestaetigung, {{QStringLiteral("nurEinePersNrEdit"), QStringLiteral("1")}}, {}, true},
        {BS::LohnzettelL16, {{QStringLiteral("vonTagEdit"), QStringLiteral("1")}, {QStringLiteral("bisTagEdit"), QStringLiteral("31")}}, {}, false},
        {BS::LohnzettelELDA, {{QStringLiteral("vonTagEdit"), QStringLiteral("1")}, {QStringLiteral("bisTagEdit"), QStringLiteral("31")}}, {}, false},
        {BS::Lohnkonten, {}, {}, false},
        {BS::Betriebssummenblatt, {{QStringLiteral("DBedit"), QStringLiteral("4,5")}, {QStringLiteral("DZedit"), QStringLiteral("0,42")}}, {}, false},
        {BS::DienstnehmerZeiten, {}, {}, false},
        {BS::UrlaubsZeitkonten, {}, {}, false},
        {BS::DienstnehmerDaten, {}, {}, false},
        {BS::LohnGehaltsliste, {}, {}, false},
        {BS::DienstnehmerAdressen, {}, {}, false},
        {BS::DienstnehmerGeburtsdaten, {}, {}, false},
        {BS::Beitragsnachweisung,
         {{QStringLiteral("MalusAngEdit"), QStringLiteral("0")}, {QStringLiteral("MalusArbEdit"), QStringLiteral("0")},
          {QStringLiteral("AnzMalusAngEdit"), QStringLiteral("0")}, {QStringLiteral("AnzMalusArbEdit"), QStringLiteral("0")},
          {QStringLiteral("unbezUrlEdit"), QStringLiteral("0")}, {QStringLiteral("AufloesAbgEdit"), QStringLiteral("0")}},
         {QStringLiteral("ELDADateiCheckBox"), QStringLiteral("KontierungCheckBox"), QStringLiteral("LohnartenDetailCheckBox")},
         true},
        {BS::LohnsteuerDBDZ,
         {{QStringLiteral("DBedit"), QStringLiteral("4,5")}, {QStringLiteral("DZedit"), QStringLiteral("0,42")},
          {QStringLiteral("KommunalstEdit"), QStringLiteral("3")}, {QStringLiteral("Wochen"), QStringLiteral("0")},
          {QStringLiteral("DGAAnzMitarbCBox"), QStringLiteral("0")}, {QStringLiteral("DGABeitrag"), QStringLiteral("0")},
          {QStringLiteral("DGAabzugEdit"), QStringLiteral("0")}},
         {},
         true},
        {BS::Kommunalsteuererklaerung, {{QStringLiteral("KommunalstEdit"), QStringLiteral("3")}}, {QStringLiteral("ELDADateiCheckBox")}, false},
        {BS::Beitragsgrundlagennachweis, {}, {}, false},
    };
    return liste;
}

const Messung* messungZu(const QString& schluessel) {
    for (const Messung& m : messungen())
        if (m.schluessel == schluessel) return &m;
    return nullptr;
}

// ---- the generated employer ------------------------------------------------------------------

void dienstgeberSetzen() {
    Dienstgeberkennung = QString::fromLatin1(Kennung);
    BerichtDatei = QStringLiteral("kalm.doc");
    Dienstgeberangaben = MusterDienstgeber();
}

// the files of `personen` employees, then the mark that they are complete
void erzeugen(const QString& ordner, int personen) {
    QDir().mkpath(ordner);
    const QString vorher = QDir::currentPath();
    if (!QDir::setCurrent(ordner)) std::abort();
    MusterdatenErzeugen({.kennung = QString::fromLatin1(Kennung), .personen = personen});
    QFile stand(QStringLiteral("erzeugt.txt"));
    if (!stand.open(QIODevice::WriteOnly) || stand.write(Datenstand) < 0) std::abort();
    QDir::setCurrent(vorher);
}

QString datenordner(int personen) {
    const QString basis = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/zq_bench_daten/");
    const QString ordner = basis + QString::number(personen);
    QFile stand(ordner + QStringLiteral("/erzeugt.txt"));
    if (!stand.open(QIODevice::ReadOnly) || stand.readAll() != Datenstand) {
        std::fprintf(stderr, "erzeuge %d Dienstnehmer in %s ...\n", personen, qPrintable(ordner));
        erzeugen(ordner, personen);
    }
    return ordner;
}

// ---- the child: one measurement in a fresh process ----------------------------------------------

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

double referenzLesen() {
    QElapsedTimer t;
    t.start();
    BeideDateienEinmalLesen(QString::fromLatin1(Kennung));
    return ms(t);
}

// a file of n bytes written and forced to the disk
double durablesSchreiben(qsizetype n) {
    const QByteArray b(n, 'x');
    QElapsedTimer t;
    t.start();
    const int fd = ::open("REFERENZ.TMP", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, b.constData(), std::size_t(n)) != n || ::fsync(fd) != 0) std::abort();
    ::close(fd);
    const double d = ms(t);
    ::unlink("REFERENZ.TMP");
    return d;
}

class StillePdfOberflaeche : public PdfOberflaeche {
public:
    void HinweisZeigen() override {}
    QString DateinameErfragen() override { return QStringLiteral("Lohnzettel"); }
    void Fortschritt(const QString&) override {}
    void FortschrittSchliessen() override {}
};

int einzelmessung(const QString& schluessel, const QString& ordner, const QString& art) {
    // some writers and dialogs need the application object, as in the program
    static int ac = 1;
    static char name[] = "zq_bench";
    static char* av[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(ac, av);
    if (!QDir::setCurrent(ordner)) return 2;
    StilleDialoge stumm{true};
    dialogeSetzen(&stumm);
    ShellAufzeichnung shell;
    shellSetzen(&shell);
    dienstgeberSetzen();

    if (schluessel == QStringLiteral("PDF")) {
        // the payslips' text, as the viewer leaves it
        if (!QFile::exists(QStringLiteral("KALM.TXT"))) return 3;
        StillePdfOberflaeche ui;
        QElapsedTimer t;
        t.start();
        PdfExportAusfuehren(QStringLiteral("10"), ui);
        const double export_ = ms(t);
        const qsizetype groesse = QFileInfo(QStringLiteral("Lohnzettel.PDF")).size();
        t.restart();
        benchmark::DoNotOptimize(DateiLesen(QStringLiteral("KALM.TXT")));
        const double lesen = ms(t);
        const double schreiben = durablesSchreiben(groesse);
        std::printf("%.3f %.3f %.3f %lld\n", lesen + schreiben, export_, lesen, static_cast<long long>(groesse));
        return groesse > 0 ? 0 : 4;
    }

    const Messung* m = messungZu(schluessel);
    if (!m) return 5;
    Berichtsschreiber& s = berichtsschreiber();
    if (art != QStringLiteral("ok")) {
        s.FehlendeAbrechnungen = {};
        s.Anzeigen = {};
    }
    std::int64_t formulare = 0;
    l16Vorschau().neu = [] {};
    l16Vorschau().zeigen = [&](const QList<L16Text>&) { ++formulare; };
    Optionenattrappe f(m->schluessel, m->monatlich ? Monat : 1, m->monatlich ? Monat : 12, MusterLetztesJahr, m->texte,
                       m->angehakt);

    // the options window is open when OK is clicked: widgets, style and the standard font are
    // loaded before the measurement, and the viewer window and the report's buffers were made
    // ahead while it waited
    QWidget optionenfenster;
    if (art == QStringLiteral("ok")) {
        auto* knopf = new QPushButton(QStringLiteral("OK"), &optionenfenster);
        knopf->setFocus();
        optionenfenster.show();
        QApplication::processEvents();
        BerichtsanzeigeVorbereiten();
        QApplication::processEvents();
    } else {
        // the options window readies the buffers the writer goes through in any case
        BerichtspufferVorbereiten();
    }
    // the program has read its files before any report (the employee list): the passes' kept
    // read buffer is there, for the reference reads and the report alike
    referenzLesen();
    const double vorher = referenzLesen();
    QElapsedTimer t;
    t.start();
    if (art == QStringLiteral("ok")) BerichtText::leeren();
    druckOptionOK(f);
    const double bericht = ms(t);
    const double nachher = referenzLesen();
    std::printf("%.3f %.3f %.3f %.3f\n", (vorher + nachher) / 2, bericht, vorher, nachher);
    return 0;
}

// ---- the parent: rounds and summary ---------------------------------------------------------

struct Ergebnis {
    std::vector<double> lesen, zeit, verhaeltnis;
    QString fehler;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void kind(const QString& programm, const QStringList& argumente, Ergebnis& e) {
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(umgebung);
    p.start(programm, argumente);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // the last line the child wrote on stderr says most (an uncaught error's text)
        const QStringList fehler = QString::fromLocal8Bit(p.readAllStandardError()).trimmed().split(QLatin1Char('\n'));
        e.fehler = QStringLiteral("Kind endete mit %1: %2").arg(p.exitCode()).arg(fehler.last().simplified().left(100));
        p.kill();
        p.waitForFinished();
        return;
    }
    const QList<QByteArray> w = p.readAllStandardOutput().trimmed().split(' ');
    if (w.size() < 2) {
        e.fehler = QStringLiteral("keine Ausgabe");
        return;
    }
    const double lesen = w[0].toDouble(), zeit = w[1].toDouble();
    e.lesen.push_back(lesen);
    e.zeit.push_back(zeit);
    e.verhaeltnis.push_back(lesen > 0 ? zeit / lesen : 0);
}

QString zelle(const Ergebnis& e) {
    if (!e.fehler.isEmpty() || e.zeit.empty()) return QString();
    return QStringLiteral("%1 %2x").arg(median(e.zeit), 9, 'f', 1).arg(median(e.verhaeltnis), 7, 'f', 1);
}

void berichteMessen(const QString& programm, int runden, const QList<int>& groessen) {
    std::printf("\nReports after OK and writer alone, each run first in a fresh process beside one read of "
                "PER + ABR in 1 MiB blocks (medians of %d rounds; ms and multiple of the read)\n",
                runden);
    std::printf("%-44s %6s %9s %18s %18s\n", "report", "staff", "read ms", "after OK", "writer alone");
    for (const int n : groessen) {
        const QString ordner = datenordner(n);
        std::vector<double> alleLesen;
        for (const QString& k : Berichtsschluessel::alle()) {
            const Messung* m = messungZu(k);
            if (!m) {
                std::printf("%-44s %6d   keine Messung: der Bericht fehlt in der Tabelle des Benchmarks\n",
                            qPrintable(k), n);
                continue;
            }
            Ergebnis ok, schreiber;
            for (int r = 0; r < runden; ++r) {
                kind(programm, {QStringLiteral("--einzelmessung"), k, ordner, QStringLiteral("ok")}, ok);
                kind(programm, {QStringLiteral("--einzelmessung"), k, ordner, QStringLiteral("schreiber")}, schreiber);
            }
            std::vector<double> lesen = ok.lesen;
            lesen.insert(lesen.end(), schreiber.lesen.begin(), schreiber.lesen.end());
            alleLesen.insert(alleLesen.end(), lesen.begin(), lesen.end());
            QString zeile = QStringLiteral("%1 %2 %3 %4 %5")
                                .arg(k, -44)
                                .arg(n, 6)
                                .arg(median(lesen), 9, 'f', 1)
                                .arg(zelle(ok), 18)
                                .arg(zelle(schreiber), 18);
            for (const Ergebnis* e : {&ok, &schreiber})
                if (!e->fehler.isEmpty())
                    zeile += QStringLiteral("\n    keine Messung (%1): %2")
                                 .arg(e == &ok ? QStringLiteral("nach OK") : QStringLiteral("Schreiber"), e->fehler);
            std::printf("%s\n", qPrintable(zeile));
            std::fflush(stdout);
        }
        // the read's speed says the state of the system's file cache, which every ratio follows
        const QString basis = ordner + QLatin1Char('/') + QString::fromLatin1(Kennung);
        const double mb = double(QFileInfo(basis + QStringLiteral(".PER")).size()
                                 + QFileInfo(basis + QStringLiteral(".ABR")).size()) / 1e6;
        const double ms = median(alleLesen);
        if (ms > 0)
            std::printf("%-44s %6d   PER + ABR %.0f MB read in %.1f ms: %.1f GB/s\n", "reference read", n, mb, ms,
                        mb / ms);
    }
}

// the PDF of the largest payslip run: the payslips are made again first, so "KALM.TXT" holds them
void pdfMessen(const QString& programm, int runden, const QList<int>& groessen) {
    const int n = groessen.isEmpty() ? 0 : *std::max_element(groessen.begin(), groessen.end());
    if (n == 0) return;
    const QString ordner = datenordner(n);
    Ergebnis vorbereitung, pdf;
    kind(programm, {QStringLiteral("--einzelmessung"), Berichtsschluessel::Lohnabrechnung, ordner, QStringLiteral("ok")},
         vorbereitung);
    for (int r = 0; r < runden && vorbereitung.fehler.isEmpty(); ++r)
        kind(programm, {QStringLiteral("--einzelmessung"), QStringLiteral("PDF"), ordner}, pdf);
    if (!vorbereitung.fehler.isEmpty() || !pdf.fehler.isEmpty() || pdf.zeit.empty())
        std::printf("PDF export of %d payslips: keine Messung: %s\n", n,
                    qPrintable(vorbereitung.fehler.isEmpty() ? pdf.fehler : vorbereitung.fehler));
    else
        std::printf("PDF export of %d payslips: %.1f ms, read of KALM.TXT + durable write of the PDF's bytes "
                    "%.1f ms: %.2fx\n",
                    n, median(pdf.zeit), median(pdf.lesen), median(pdf.verhaeltnis));
}

} // namespace

int BerichtsmessungModus(int argc, char** argv, bool& erledigt) {
    erledigt = true;
    const QString modus = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (modus == QStringLiteral("--liste")) {
        for (const Messung& m : messungen()) std::printf("%s\n", qPrintable(m.schluessel));
        return 0;
    }
    if (modus == QStringLiteral("--liste-pruefen")) {
        int fehlend = 0;
        for (const QString& k : Berichtsschluessel::alle())
            if (!messungZu(k)) {
                std::printf("ohne Messung: %s\n", qPrintable(k));
                ++fehlend;
            }
        for (const Messung& m : messungen())
            if (!Berichtsschluessel::alle().contains(m.schluessel)) {
                std::printf("kein Bericht des Dispatchers: %s\n", qPrintable(m.schluessel));
                ++fehlend;
            }
        return fehlend == 0 ? 0 : 1;
    }
    if (modus == QStringLiteral("--einzelmessung") && argc >= 4)
        return einzelmessung(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                             argc >= 5 ? QString::fromLocal8Bit(argv[4]) : QStringLiteral("ok"));
    erledigt = false;
    return 0;
}

void BerichtsmessungZusammenfassung(int runden, const QList<int>& groessen, bool nurPdf) {
    const QString programm = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!nurPdf) berichteMessen(programm, runden, groessen);
    pdfMessen(programm, runden, groessen);
}
