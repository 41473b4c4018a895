// Every report of the dispatcher on generated employers of 1,000 and 5,000 employees with 3
// years of monthly payroll records, each run in a fresh process beside its physical limit.
//
// The parent starts this program again per report, size, kind, core setting and round
// ("zq_bench --einzelmessung <report> <folder> ok|schreiber <bytes> <one core>"). The child first
// reads the employee and payroll files once with plain reads and writes as many bytes as the
// report wrote in a run before (the reference, taken before anything of the program is made),
// then runs the report once. Kinds:
//   ok         what the options window's OK runs until the viewer holds the report (the options
//              window stands open and made the viewer window ahead while it waited)
//   schreiber  the same dispatcher call with no check and no viewer: the writer alone
// The summary gives the medians over the rounds, one row for every report the dispatcher has,
// on one core and on all; a report without a measurement gets a row that says so. "--liste"
// prints the measured reports, "--liste-pruefen" fails when a report of the dispatcher has no row.
//
// The export to PDF of the wage accounts and of the payslips of the largest employer is measured
// the same way ("--einzelmessung PDF <folder> pdf <bytes> <one core>") beside one read of
// "KALM.TXT" and one write of as many bytes as the PDF has, forced to the disk.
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
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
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
#include <sched.h>
#include <sys/resource.h>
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

// The physical limit of a report: one plain read of the files it reads and one plain write of as
// many bytes as it writes. Taken first thing in the child, before the application object, the
// options window or anything of the program is made, so nothing of the program can touch it.
struct Referenz {
    double lesen = 0, schreiben = 0;
    qint64 gelesen = 0;
};

constexpr std::size_t Block = std::size_t(1) << 20;

double dateienLesen(const QStringList& namen, qint64& gelesen) {
    std::vector<char> puffer(Block);
    QElapsedTimer t;
    t.start();
    unsigned summe = 0;
    for (const QString& name : namen) {
        const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) std::abort();
        for (ssize_t n; (n = ::read(fd, puffer.data(), puffer.size())) > 0;) {
            gelesen += n;
            summe += static_cast<unsigned char>(puffer[std::size_t(n - 1)]);
        }
        ::close(fd);
    }
    benchmark::DoNotOptimize(summe);
    return ms(t);
}

// n bytes written in 1 MiB blocks, forced to the disk when durabel
double schreiben(qint64 n, bool durabel) {
    const std::vector<char> b(Block, 'x');
    QElapsedTimer t;
    t.start();
    const int fd = ::open("REFERENZ.TMP", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) std::abort();
    for (qint64 rest = n; rest > 0;) {
        const auto teil = std::min<qint64>(rest, qint64(b.size()));
        if (::write(fd, b.data(), std::size_t(teil)) != teil) std::abort();
        rest -= teil;
    }
    if (durabel && ::fsync(fd) != 0) std::abort();
    ::close(fd);
    const double d = ms(t);
    ::unlink("REFERENZ.TMP");
    return d;
}

// size and change time of every file below the working folder
QHash<QString, QPair<qint64, qint64>> dateistand() {
    QHash<QString, QPair<qint64, qint64>> stand;
    QDirIterator it(QStringLiteral("."), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo i = it.fileInfo();
        stand.insert(i.filePath(), {i.size(), i.lastModified().toMSecsSinceEpoch()});
    }
    return stand;
}

// the bytes of the files that are new or changed since vorher
qint64 geschrieben(const QHash<QString, QPair<qint64, qint64>>& vorher) {
    qint64 n = 0;
    const auto nachher = dateistand();
    for (auto it = nachher.begin(); it != nachher.end(); ++it)
        if (vorher.value(it.key(), {-1, -1}) != it.value()) n += it.value().first;
    return n;
}

// the resident memory now and the peak so far, in bytes
qint64 speicherJetzt() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> w = f.readAll().split(' ');
    return w.size() > 1 ? w[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}
qint64 speicherSpitze() {
    struct rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return qint64(r.ru_maxrss) * 1024;
}

// this process on the first processor it may use, like "taskset -c 0"
void einKern() {
    cpu_set_t erlaubt;
    if (::sched_getaffinity(0, sizeof erlaubt, &erlaubt) != 0) return;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &erlaubt)) {
            cpu_set_t einer;
            CPU_ZERO(&einer);
            CPU_SET(c, &einer);
            ::sched_setaffinity(0, sizeof einer, &einer);
            return;
        }
}

class StillePdfOberflaeche : public PdfOberflaeche {
public:
    void HinweisZeigen() override {}
    QString DateinameErfragen() override { return QStringLiteral("Lohnzettel"); }
    void Fortschritt(const QString&) override {}
    void ZeilenFortschritt(int) override {}
    void FortschrittSchliessen() override {}
};

// argumente: <report|PDF> <folder> ok|schreiber <bytes written last time> [1: one core]
// prints: reference read ms, reference write ms, report ms, bytes read, bytes written, peak bytes
int einzelmessung(const QStringList& a) {
    const QString schluessel = a.value(0), ordner = a.value(1), art = a.value(2);
    const qint64 bytes = a.value(3).toLongLong();
    if (a.value(4) == QStringLiteral("1")) einKern();
    if (!QDir::setCurrent(ordner)) return 2;
    const bool pdf = schluessel == QStringLiteral("PDF");
    const QString basis = QString::fromLatin1(Kennung);
    Referenz ref;
    ref.lesen = pdf ? dateienLesen({QStringLiteral("KALM.TXT")}, ref.gelesen)
                    : dateienLesen({basis + QStringLiteral(".PER"), basis + QStringLiteral(".ABR")}, ref.gelesen);
    ref.schreiben = schreiben(bytes, pdf);

    // some writers and dialogs need the application object, as in the program
    static int ac = 1;
    static char name[] = "zq_bench";
    static char* av[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(ac, av);
    StilleDialoge stumm{true};
    dialogeSetzen(&stumm);
    ShellAufzeichnung shell;
    shellSetzen(&shell);
    dienstgeberSetzen();

    if (pdf) {
        if (!QFile::exists(QStringLiteral("KALM.TXT"))) return 3;
        StillePdfOberflaeche ui;
        const qint64 vorher = speicherJetzt();
        QElapsedTimer t;
        t.start();
        PdfExportAusfuehren(QStringLiteral("10"), ui);
        const double export_ = ms(t);
        const qint64 groesse = QFileInfo(QStringLiteral("Lohnzettel.PDF")).size();
        std::printf("%.3f %.3f %.3f %lld %lld %lld\n", ref.lesen, ref.schreiben, export_, qint64(ref.gelesen),
                    qint64(groesse), speicherSpitze() - vorher);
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

    // the options window is open when OK is clicked, and it made the viewer window ahead while
    // it waited for the user
    QWidget optionenfenster;
    if (art == QStringLiteral("ok")) {
        auto* knopf = new QPushButton(QStringLiteral("OK"), &optionenfenster);
        knopf->setFocus();
        optionenfenster.show();
        QApplication::processEvents();
        BerichtsanzeigeVorbereiten();
        QApplication::processEvents();
    }
    const auto stand = dateistand();
    const qint64 vorher = speicherJetzt();
    QElapsedTimer t;
    t.start();
    if (art == QStringLiteral("ok")) BerichtText::leeren();
    druckOptionOK(f);
    const double bericht = ms(t);
    const qint64 spitze = speicherSpitze() - vorher;
    std::printf("%.3f %.3f %.3f %lld %lld %lld\n", ref.lesen, ref.schreiben, bericht, qint64(ref.gelesen),
                geschrieben(stand), spitze);
    return 0;
}

// ---- the parent: rounds and summary ---------------------------------------------------------

struct Ergebnis {
    std::vector<double> lesen, schreiben, zeit, xLesen, xLesenSchreiben;
    qint64 gelesen = 0, ausgabe = 0, spitze = 0;
    QString fehler;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// one child; mitzaehlen: false for the run that only finds out how many bytes the report writes
void kind(const QString& programm, const QStringList& argumente, Ergebnis& e, bool mitzaehlen = true) {
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(umgebung);
    // what the last child wrote is on the disk first, as the last report's files are when a user
    // starts the next one; its writing back does not fall into this child's figures
    ::sync();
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
    if (w.size() < 6) {
        e.fehler = QStringLiteral("keine Ausgabe");
        return;
    }
    e.gelesen = w[3].toLongLong();
    e.ausgabe = w[4].toLongLong();
    if (!mitzaehlen) return;
    const double lesen = w[0].toDouble(), schreiben = w[1].toDouble(), zeit = w[2].toDouble();
    e.lesen.push_back(lesen);
    e.schreiben.push_back(schreiben);
    e.zeit.push_back(zeit);
    e.xLesen.push_back(lesen > 0 ? zeit / lesen : 0);
    e.xLesenSchreiben.push_back(lesen + schreiben > 0 ? zeit / (lesen + schreiben) : 0);
    e.spitze = std::max(e.spitze, w[5].toLongLong());
}

// a run that finds the bytes written, then the rounds, each told that many bytes for its reference write
Ergebnis messen(const QString& programm, const QStringList& argumente, int runden, bool einKern) {
    Ergebnis e;
    const QString kern = einKern ? QStringLiteral("1") : QStringLiteral("0");
    kind(programm, QStringList(argumente) << QStringLiteral("0") << kern, e, false);
    for (int r = 0; r < runden && e.fehler.isEmpty(); ++r)
        kind(programm, QStringList(argumente) << QString::number(e.ausgabe) << kern, e);
    return e;
}

QString zelle(const Ergebnis& e) {
    if (!e.fehler.isEmpty() || e.zeit.empty()) return QStringLiteral("%1").arg(QStringLiteral("-"), 25);
    return QStringLiteral("%1 %2x %3x")
        .arg(median(e.zeit), 9, 'f', 1)
        .arg(median(e.xLesen), 6, 'f', 1)
        .arg(median(e.xLesenSchreiben), 6, 'f', 1);
}

const char* kernText(bool einKern) { return einKern ? "1" : "all"; }

void berichteMessen(const QString& programm, int runden, const QList<int>& groessen, const QList<bool>& kerne) {
    std::printf("\nEach report in fresh processes: after OK until the viewer holds it, and the writer alone, beside one\n"
                "plain read of PER + ABR and one plain write of the bytes it wrote (medians of %d rounds)\n",
                runden);
    std::printf("%-44s %5s %4s %8s %8s %25s %25s %8s\n", "report", "staff", "core", "read ms", "write ms",
                "after OK ms  x read  x r+w", "writer ms  x read  x r+w", "peak/in");
    for (const int n : groessen) {
        const QString ordner = datenordner(n);
        for (const bool einKern : kerne)
            for (const QString& k : Berichtsschluessel::alle()) {
                const Messung* m = messungZu(k);
                if (!m) {
                    std::printf("%-44s %5d   keine Messung: der Bericht fehlt in der Tabelle des Benchmarks\n",
                                qPrintable(k), n);
                    continue;
                }
                const QStringList arg = {QStringLiteral("--einzelmessung"), k, ordner};
                const Ergebnis ok = messen(programm, QStringList(arg) << QStringLiteral("ok"), runden, einKern);
                const Ergebnis allein = messen(programm, QStringList(arg) << QStringLiteral("schreiber"), runden, einKern);
                const double spitze = ok.gelesen > 0 ? double(std::max(ok.spitze, allein.spitze)) / double(ok.gelesen) : 0;
                QString zeile = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                                    .arg(k, -44)
                                    .arg(n, 5)
                                    .arg(QString::fromLatin1(kernText(einKern)), 4)
                                    .arg(median(ok.lesen), 8, 'f', 1)
                                    .arg(median(ok.schreiben), 8, 'f', 1)
                                    .arg(zelle(ok), 25)
                                    .arg(zelle(allein), 25)
                                    .arg(spitze, 8, 'f', 2);
                for (const Ergebnis* e : {&ok, &allein})
                    if (!e->fehler.isEmpty())
                        zeile += QStringLiteral("\n    keine Messung (%1): %2")
                                     .arg(e == &ok ? QStringLiteral("nach OK") : QStringLiteral("Schreiber"), e->fehler);
                std::printf("%s\n", qPrintable(zeile));
                std::fflush(stdout);
            }
    }
}

// the PDF export of the largest report text of the largest employer (the wage accounts) and of
// the payslips, each made again first so that "KALM.TXT" holds it
void pdfMessen(const QString& programm, int runden, const QList<int>& groessen, const QList<bool>& kerne) {
    const int n = groessen.isEmpty() ? 0 : *std::max_element(groessen.begin(), groessen.end());
    if (n == 0) return;
    const QString ordner = datenordner(n);
    std::printf("\nPDF export of a report's text beside one plain read of KALM.TXT and one write of the PDF's bytes "
                "forced to the disk\n");
    for (const QString& k : {Berichtsschluessel::Lohnkonten, Berichtsschluessel::Lohnabrechnung})
        for (const bool einKern : kerne) {
            Ergebnis vorbereitung;
            kind(programm, {QStringLiteral("--einzelmessung"), k, ordner, QStringLiteral("ok"), QStringLiteral("0"),
                                  einKern ? QStringLiteral("1") : QStringLiteral("0")},
                 vorbereitung, false);
            const Ergebnis pdf = vorbereitung.fehler.isEmpty()
                                     ? messen(programm, {QStringLiteral("--einzelmessung"), QStringLiteral("PDF"), ordner,
                                                         QStringLiteral("pdf")},
                                              runden, einKern)
                                     : vorbereitung;
            if (!pdf.fehler.isEmpty() || pdf.zeit.empty()) {
                std::printf("%-44s %5d %4s keine Messung: %s\n", qPrintable(k), n, kernText(einKern),
                            qPrintable(pdf.fehler));
                continue;
            }
            std::printf("%-44s %5d %4s KALM.TXT %.1f MB: read %.1f ms + write %.1f ms, export %.1f ms: %.2fx, "
                        "peak %.2f of the text\n",
                        qPrintable(k), n, kernText(einKern), double(pdf.gelesen) / 1e6, median(pdf.lesen),
                        median(pdf.schreiben), median(pdf.zeit), median(pdf.xLesenSchreiben),
                        double(pdf.spitze) / double(std::max<qint64>(1, pdf.gelesen)));
        }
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
    if (modus == QStringLiteral("--einzelmessung")) {
        if (argc < 7) {
            std::fprintf(stderr, "--einzelmessung <Bericht|PDF> <Ordner> ok|schreiber|pdf <Bytes> <1: ein Kern>\n");
            return 2;
        }
        QStringList argumente;
        for (int i = 2; i < argc; ++i) argumente << QString::fromLocal8Bit(argv[i]);
        return einzelmessung(argumente);
    }
    erledigt = false;
    return 0;
}

void BerichtsmessungZusammenfassung(int runden, const QList<int>& groessen, bool nurPdf, const QList<bool>& kerne) {
    const QString programm = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!nurPdf) berichteMessen(programm, runden, groessen, kerne);
    pdfMessen(programm, runden, groessen, kerne);
}
