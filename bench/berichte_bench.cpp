// Every report of the dispatcher on generated employers of 1,000 and 5,000 employees with 3
// years of monthly payroll records, each run in a fresh process beside its physical limit.
//
// The parent starts this program again per report, size, kind, core setting and round
// ("zq_bench --einzelmessung <report> <folder> ok|schreiber <sizes> <one core>"). The child first
// takes the reference, before anything of the program is made: one plain read of the employee
// and payroll files, then each file the report wrote in a run before written anew and renamed
// over a flushed file of its size. Then it runs the report once. Kinds:
//   ok         what the options window's OK runs until the viewer holds the report (the options
//              window stands open)
//   schreiber  the same dispatcher call with no check and no viewer: the writer alone
// The summary gives the medians over the rounds, one row for every report the dispatcher has,
// and whether each is within its limit: after OK 5x the reference, the writer 4x. The wage
// accounts and the totals sheet hold the period's records until their end; the first touches of
// that much fresh memory are measured in their child and printed beside them, and their writer
// may be over by that. "--liste" prints the measured reports, "--liste-pruefen" fails when a
// report of the dispatcher has no row.
//
// The export to PDF of the wage accounts and of the payslips of the largest employer is measured
// the same way ("--einzelmessung PDF <folder> pdf <sizes> <one core>") beside one read of
// "KALM.TXT" and the PDF written anew, flushed and renamed over a flushed file of its size
// (limit 4x). The export holds the whole text; the first touches of that much fresh memory are
// printed beside it, and the limit is judged without them.
//
// With "--warm=N" each writer's child runs it N times more after its first run, each after the
// reference taken again; the summary gives the best of those runs over the best reference beside
// the first runs. "--berichte=a,b" measures only the rows whose name contains a or b.
//
// With "--ausgabe=2026" the children install ZQ2026 (their argument "2026") and measure its
// reports, the mBGM among them (once filing the month for the first time, once filing it again:
// the log of the run before then holds its reports, which the new file cancels, and the
// reference reads it too), the booking file of a month and of the year, on the employer of bench/Muster2026.cpp (the annual wage statements'
// reference reads its children file too), and "Berechnen"
// ("--einzelmessung Berechnen <folder> ok ..."): one employee's December with the read of his
// earlier months beside one plain read of the payroll file (limit 1,5x).
//
// The employers are generated once into "zq_bench_daten" beside this program (about 500 MB,
// the 2026 one about 410 MB more) and reused by later runs.
#include "bench/BenchHilfen.h"
#include "editions/Ausgabeparameter.h"
#include "output/Bericht.h"
#include "output/L16Formular.h"
#include "output/PdfExport.h"
#include "payroll/Abrechnung.h"
#include "payroll/Familienbonus.h"
#include "platform/Dialoge.h"
#include "platform/Shell.h"
#include "reports/Beitragsgrundlagenmeldung.h"
#include "reports/Druckdispatcher.h"
#include "reports/Lohnkontosatz.h"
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
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Monat = 6;
const char* const Kennung = "BENCH";
// raised when the generated files change, so an old cache is made anew
const char* const Datenstand = "Datenstand 1";
const char* const Datenstand2026 = "Datenstand 2026 2";

// the edition measured: 2016, or 2026 on its own generated employer
int ausgabe = 2016;
bool ab2019() { return ausgabe == 2026; }
int letztesJahr() { return ab2019() ? Muster2026LetztesJahr : MusterLetztesJahr; }

// "Berechnen" of one employee's December with the read of his earlier months, beside one plain
// read of the payroll file (limit 1,5x)
const QString Berechnen = QStringLiteral("Berechnen");
constexpr double GrenzeBerechnen = 1.5;

// ---- the reports as the launchers leave the options window ------------------------------------

struct Messung {
    QString schluessel;                     // DruckErgebnis
    QHash<QString, QString> texte;          // besides the period
    QStringList angehakt;
    bool monatlich = false;                 // one month, else the whole year
    // holds the period's records until its end: the first touches of their memory are measured
    bool haeltSaetze = false;
    // the row's name when a report has two rows (else the report's)
    QString zeile = {};
    // the mBGM of a month filed before: the log holds its reports, which the new file cancels
    bool erneut = false;
    QString name() const { return zeile.isEmpty() ? schluessel : zeile; }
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
        {BS::Lohnkonten, {}, {}, false, true},
        {BS::Betriebssummenblatt, {{QStringLiteral("DBedit"), QStringLiteral("4,5")}, {QStringLiteral("DZedit"), QStringLiteral("0,42")}}, {}, false, true},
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

// the 2026 edition: its default rates, the monthly contribution report instead of the two
// statements that it replaced
const QList<Messung>& messungen2026() {
    namespace BS = Berichtsschluessel;
    static const QList<Messung> liste = [] {
        QList<Messung> l;
        const Ausgabeparameter& p = Ausgabe2026;
        for (Messung m : messungen()) {
            if (m.schluessel == BS::Beitragsnachweisung || m.schluessel == BS::Beitragsgrundlagennachweis) continue;
            for (const auto& [feld, wert] : {std::pair{"DBedit", p.DBVorgabe}, std::pair{"DZedit", p.DZVorgabe},
                                             std::pair{"KommunalstEdit", p.KommStVorgabe}})
                if (m.texte.contains(QLatin1String(feld))) m.texte[QLatin1String(feld)] = QString::fromLatin1(wert);
            l << m;
        }
        l << Messung{BS::Beitragsgrundlagenmeldung, {}, {}, true};
        l << Messung{BS::Beitragsgrundlagenmeldung, {}, {}, true, false, QStringLiteral("mBGM eines schon gemeldeten Monats"), true};
        // the booking file of a month and of the whole year, with the year's levy rates
        const QHash<QString, QString> saetze = {{QStringLiteral("DBedit"), QString::fromLatin1(p.DBVorgabe)},
                                                {QStringLiteral("DZedit"), QString::fromLatin1(p.DZVorgabe)},
                                                {QStringLiteral("KommunalstEdit"), QString::fromLatin1(p.KommStVorgabe)}};
        l << Messung{BS::Buchungsdatei, saetze, {}, true};
        l << Messung{BS::Buchungsdatei, saetze, {}, false, false, QStringLiteral("Buchungsdatei eines Jahres")};
        return l;
    }();
    return liste;
}

const QList<Messung>& gemesseneBerichte() { return ab2019() ? messungen2026() : messungen(); }

// the reports of the edition's menu in the dispatcher's order
QStringList berichteDerAusgabe() {
    QStringList l;
    for (const QString& k : Berichtsschluessel::alle())
        if (!ab2019() || (k != Berichtsschluessel::Beitragsnachweisung && k != Berichtsschluessel::Beitragsgrundlagennachweis))
            l << k;
    if (ab2019()) l << Berichtsschluessel::Beitragsgrundlagenmeldung << Berichtsschluessel::Buchungsdatei;
    return l;
}

const Messung* messungZu(const QString& schluessel) {
    for (const Messung& m : gemesseneBerichte())
        if (m.schluessel == schluessel) return &m;
    return nullptr;
}

// the rows of a report (the mBGM has two: a month filed for the first time and again)
QList<const Messung*> zeilenZu(const QString& schluessel) {
    QList<const Messung*> l;
    for (const Messung& m : gemesseneBerichte())
        if (m.schluessel == schluessel) l << &m;
    return l;
}

const Messung* messungNamens(const QString& name) {
    for (const Messung& m : gemesseneBerichte())
        if (m.name() == name) return &m;
    return nullptr;
}

// the rows measured: those whose name contains one of these texts (empty: all)
QStringList nurBerichte;
bool gewaehlt(const Messung& m) {
    if (nurBerichte.isEmpty()) return true;
    for (const QString& t : nurBerichte)
        if (m.name().contains(t, Qt::CaseInsensitive)) return true;
    return false;
}

// ---- the generated employer ------------------------------------------------------------------

void dienstgeberSetzen() {
    Dienstgeberkennung = QString::fromLatin1(Kennung);
    BerichtDatei = QStringLiteral("kalm.doc");
    Dienstgeberangaben = MusterDienstgeber();
    // the annual wage statement of today checks the tax number's check digit and files the
    // employer's country (without it the run lists the employer's data and writes no file)
    if (ab2019()) {
        Dienstgeberangaben.Fax1 = QStringLiteral("123/4561");
        Dienstgeberangaben.Land = QStringLiteral("A");
    }
}

void ausgabeSetzen(int jahr) {
    ausgabe = jahr == 2026 ? 2026 : 2016;
    ParameterSetzen(ab2019() ? Ausgabe2026 : Ausgabe2016);
}

// the files of `personen` employees, then the mark that they are complete
void erzeugen(const QString& ordner, int personen) {
    QDir().mkpath(ordner);
    const QString vorher = QDir::currentPath();
    if (!QDir::setCurrent(ordner)) std::abort();
    // the calculation's dialogs need the application object, as in the program
    static int ac = 1;
    static char name[] = "zq_bench";
    static char* av[] = {name, nullptr};
    if (ab2019() && !QApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(ac, av);
    }
    if (ab2019()) Musterdaten2026Erzeugen(QString::fromLatin1(Kennung), personen);
    else MusterdatenErzeugen({.kennung = QString::fromLatin1(Kennung), .personen = personen});
    QFile stand(QStringLiteral("erzeugt.txt"));
    if (!stand.open(QIODevice::WriteOnly) || stand.write(ab2019() ? Datenstand2026 : Datenstand) < 0) std::abort();
    QDir::setCurrent(vorher);
}

QString datenordner(int personen) {
    const QString basis = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/zq_bench_daten/");
    const QString ordner = basis + (ab2019() ? QStringLiteral("2026-") : QString()) + QString::number(personen);
    QFile stand(ordner + QStringLiteral("/erzeugt.txt"));
    if (!stand.open(QIODevice::ReadOnly) || stand.readAll() != (ab2019() ? Datenstand2026 : Datenstand)) {
        std::fprintf(stderr, "erzeuge %d Dienstnehmer in %s ...\n", personen, qPrintable(ordner));
        erzeugen(ordner, personen);
    }
    return ordner;
}

// ---- the child: one measurement in a fresh process ----------------------------------------------

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The physical limit of a report: one plain read of the files it reads, then each file it writes
// written as any program replacing the previous report must: to a new temporary file renamed over
// the previous file of that size, which was written and flushed to the disk beforehand (as the
// previous report's files are when a user starts the next), so the rename pays what replacing a
// written-back file costs on this machine. Taken first thing in the child, before the application
// object, the options window or anything of the program is made, so nothing of the program can
// touch it.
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

// n bytes into a new file in 1 MiB blocks, flushed to the disk when durabel
void dateiSchreiben(const char* name, qint64 n, bool durabel) {
    const std::vector<char> b(Block, 'x');
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) std::abort();
    for (qint64 rest = n; rest > 0;) {
        const auto teil = std::min<qint64>(rest, qint64(b.size()));
        if (::write(fd, b.data(), std::size_t(teil)) != teil) std::abort();
        rest -= teil;
    }
    if (durabel && ::fsync(fd) != 0) std::abort();
    ::close(fd);
}

// durabel: each new file flushed before its rename and the rename flushed in its folder
Referenz referenzMessen(const QStringList& lesen, const QList<qint64>& ausgaben, bool durabel) {
    const auto alt = [](int i) { return QByteArray("REFERENZ") + QByteArray::number(i) + ".ALT"; };
    const auto neu = [](int i) { return QByteArray("REFERENZ") + QByteArray::number(i) + ".TMP"; };
    for (int i = 0; i < ausgaben.size(); ++i) dateiSchreiben(alt(i).constData(), ausgaben[i], true);

    Referenz ref;
    ref.lesen = dateienLesen(lesen, ref.gelesen);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < ausgaben.size(); ++i) {
        dateiSchreiben(neu(i).constData(), ausgaben[i], durabel);
        if (::rename(neu(i).constData(), alt(i).constData()) != 0) std::abort();
        if (durabel) {
            const int ordner = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (ordner < 0 || ::fsync(ordner) != 0) std::abort();
            ::close(ordner);
        }
    }
    ref.schreiben = ms(t);
    for (int i = 0; i < ausgaben.size(); ++i) ::unlink(alt(i).constData());
    return ref;
}

// The first touch of fresh memory of `bytes`, one write per page of 4 KiB: what holding that many
// bytes costs on this machine before anything is done with them.
double ersteBeruehrungen(qint64 bytes) {
    if (bytes <= 0) return 0;
    void* p = ::mmap(nullptr, std::size_t(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) std::abort();
    auto* b = static_cast<volatile char*>(p);
    QElapsedTimer t;
    t.start();
    for (qint64 i = 0; i < bytes; i += 4096) b[i] = 1;
    const double d = ms(t);
    ::munmap(p, std::size_t(bytes));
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

// the sizes of the files that are new or changed since vorher, as a list for the next child's
// reference ("-": none)
QByteArray geschrieben(const QHash<QString, QPair<qint64, qint64>>& vorher) {
    QList<QByteArray> groessen;
    const auto nachher = dateistand();
    for (auto it = nachher.begin(); it != nachher.end(); ++it)
        if (vorher.value(it.key(), {-1, -1}) != it.value()) groessen << QByteArray::number(it.value().first);
    return groessen.isEmpty() ? QByteArray("-") : groessen.join(',');
}

QList<qint64> groessenListe(const QString& text) {
    QList<qint64> groessen;
    if (text != QStringLiteral("-"))
        for (const QString& g : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) groessen << g.toLongLong();
    return groessen;
}

// the resident memory now and the peak so far, in bytes
qint64 speicherJetzt() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> w = f.readAll().split(' ');
    return w.size() > 1 ? w[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}
// this process's own high-water mark: getrusage's maximum also holds what the parent had when it
// forked, so a parent that generated the data first would count as the report's peak
qint64 speicherSpitze() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:")) return zeile.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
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

// argumente: <report|PDF> <folder> ok|schreiber|pdf <sizes of the files written last time> [1: one core]
// prints: reference read ms, reference write ms, report ms, bytes read, sizes written, peak bytes,
// first touches ms of the period's records (0 where the report does not hold them)
int einzelmessung(const QStringList& a) {
    const QString schluessel = a.value(0), ordner = a.value(1), art = a.value(2);
    if (a.value(4) == QStringLiteral("1")) einKern();
    ausgabeSetzen(a.value(5).toInt());
    if (!QDir::setCurrent(ordner)) return 2;
    const bool pdf = schluessel == QStringLiteral("PDF");
    const bool berechnen = schluessel == Berechnen;
    const QString basis = QString::fromLatin1(Kennung);
    const Messung* m = pdf || berechnen ? nullptr : messungNamens(schluessel);
    // the mBGM files the month for the first time (no reports of it to cancel), or again: then
    // the log of the run before holds them, and it is read as well
    const bool mbgm = m && m->schluessel == Berichtsschluessel::Beitragsgrundlagenmeldung;
    const QString protokoll = Mbgm::ProtokollDateiname(basis);
    if (mbgm && !m->erneut) QFile::remove(protokoll);
    QStringList lesen = pdf         ? QStringList{QStringLiteral("KALM.TXT")}
                        : berechnen ? QStringList{basis + QStringLiteral(".ABR")}
                                    : QStringList{basis + QStringLiteral(".PER"), basis + QStringLiteral(".ABR")};
    if (mbgm && m->erneut && QFile::exists(protokoll)) lesen << protokoll;
    // the annual wage statements of today read the children too
    const QString kinder = basis + QStringLiteral(".KIN");
    if (m && (m->schluessel == Berichtsschluessel::LohnzettelELDA || m->schluessel == Berichtsschluessel::LohnzettelL16)
        && QFile::exists(kinder))
        lesen << kinder;
    const Referenz ref = referenzMessen(lesen, groessenListe(a.value(3)), pdf);
    // warm: the report run again that many times in this process, each after the reference
    // taken again
    const int warm = std::max(0, a.value(6).toInt());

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
        const auto stand = dateistand();
        const qint64 vorher = speicherJetzt();
        QElapsedTimer t;
        t.start();
        PdfExportAusfuehren(QStringLiteral("10"), ui);
        const double export_ = ms(t);
        const qint64 spitze = speicherSpitze() - vorher;
        // the export holds the whole text: what first touches of that much memory cost here
        const double beruehrungen = ersteBeruehrungen(ref.gelesen);
        std::printf("%.3f %.3f %.3f %lld %s %lld %.3f\n", ref.lesen, ref.schreiben, export_, qint64(ref.gelesen),
                    geschrieben(stand).constData(), spitze, beruehrungen);
        return QFileInfo(QStringLiteral("Lohnzettel.PDF")).size() > 0 ? 0 : 4;
    }

    if (berechnen) {
        // December of an employee near the file's end (two children, a commute, above the
        // ceiling) as the window holds it when "Berechnen" is clicked
        const int personen = int(QFileInfo(basis + QStringLiteral(".PER")).size() / Personaldatensatz::Groesse);
        const std::int32_t nr = personen - 3;
        PersFormModell m;
        Muster2026MonatFuellen(m, nr, letztesJahr(), 12);
        const auto stand = dateistand();
        const qint64 vorher = speicherJetzt();
        QElapsedTimer t;
        t.start();
        AbrechnungsdateiQuelle quelle(basis);
        AbrechnungBerechnen(m, quelle);
        const double zeit = ms(t);
        const qint64 spitze = speicherSpitze() - vorher;
        std::printf("%.3f %.3f %.3f %lld %s %lld %.3f\n", ref.lesen, ref.schreiben, zeit, qint64(ref.gelesen),
                    geschrieben(stand).constData(), spitze, 0.0);
        return m.text(PF::NettoBetragEdit).isEmpty() ? 6 : 0;
    }

    if (!m) return 5;
    Berichtsschreiber& s = berichtsschreiber();
    if (art != QStringLiteral("ok")) {
        s.FehlendeAbrechnungen = {};
        s.Anzeigen = {};
    }
    std::int64_t formulare = 0;
    l16Vorschau().neu = [] {};
    l16Vorschau().zeigen = [&](const QList<L16Text>&) { ++formulare; };
    // the options window is open when OK is clicked
    QWidget optionenfenster;
    if (art == QStringLiteral("ok")) {
        auto* knopf = new QPushButton(QStringLiteral("OK"), &optionenfenster);
        knopf->setFocus();
        optionenfenster.show();
        QApplication::processEvents();
    }
    const auto lauf = [&] {
        Optionenattrappe f(m->schluessel, m->monatlich ? Monat : 1, m->monatlich ? Monat : 12, letztesJahr(), m->texte,
                           m->angehakt);
        QElapsedTimer t;
        t.start();
        if (art == QStringLiteral("ok")) BerichtText::leeren();
        druckOptionOK(f);
        return ms(t);
    };
    const auto stand = dateistand();
    const qint64 vorher = speicherJetzt();
    const double bericht = lauf();
    const qint64 spitze = speicherSpitze() - vorher;
    const QByteArray ausgaben = geschrieben(stand);
    // the period's records the report holds until its end: one per employee and month in the
    // generated data, each as the report keeps it
    const qint64 saetze = QFileInfo(basis + QStringLiteral(".PER")).size() / Personaldatensatz::Groesse * (m->monatlich ? 1 : 12);
    const double beruehrungen = m->haeltSaetze ? ersteBeruehrungen(saetze * qint64(sizeof(Lohnkontosatz))) : 0;
    // the best of the warm runs and of their references
    double warmReferenz = 0, warmBericht = 0;
    for (int w = 0; w < warm; ++w) {
        if (mbgm && !m->erneut) QFile::remove(protokoll);
        const Referenz r = referenzMessen(lesen, groessenListe(QString::fromLatin1(ausgaben)), false);
        const double zeit = lauf();
        warmReferenz = w == 0 ? r.lesen + r.schreiben : std::min(warmReferenz, r.lesen + r.schreiben);
        warmBericht = w == 0 ? zeit : std::min(warmBericht, zeit);
    }
    std::printf("%.3f %.3f %.3f %lld %s %lld %.3f %.3f %.3f\n", ref.lesen, ref.schreiben, bericht, qint64(ref.gelesen),
                ausgaben.constData(), spitze, beruehrungen, warmReferenz, warmBericht);
    return 0;
}

// ---- the parent: rounds and summary ---------------------------------------------------------

// the limits, each a multiple of the reference (read + replacing write)
constexpr double GrenzeNachOK = 5, GrenzeSchreiber = 4, GrenzePdf = 4;

struct Ergebnis {
    // per child: the reference's read and write, the time, its multiple of the reference, the
    // first touches of the period's records and the multiple without them
    std::vector<double> lesen, schreiben, zeit, x, beruehrungen, xOhneBeruehrungen;
    // per child: the best of its warm runs and of their references (none without them)
    std::vector<double> warmReferenz, warmZeit;
    qint64 gelesen = 0, spitze = 0;
    QString ausgaben = QStringLiteral("-");  // the sizes of the files written
    QString fehler;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// one child; mitzaehlen: false for the run that only finds out which files the report writes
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
    if (w.size() < 7) {
        e.fehler = QStringLiteral("keine Ausgabe");
        return;
    }
    e.gelesen = w[3].toLongLong();
    e.ausgaben = QString::fromLatin1(w[4]);
    if (!mitzaehlen) return;
    const double lesen = w[0].toDouble(), schreiben = w[1].toDouble(), zeit = w[2].toDouble(), ersteBer = w[6].toDouble();
    const double referenz = lesen + schreiben;
    e.lesen.push_back(lesen);
    e.schreiben.push_back(schreiben);
    e.zeit.push_back(zeit);
    e.x.push_back(referenz > 0 ? zeit / referenz : 0);
    e.beruehrungen.push_back(ersteBer);
    e.xOhneBeruehrungen.push_back(referenz > 0 ? (zeit - ersteBer) / referenz : 0);
    e.spitze = std::max(e.spitze, w[5].toLongLong());
    if (w.size() >= 9 && w[8].toDouble() > 0) {
        e.warmReferenz.push_back(w[7].toDouble());
        e.warmZeit.push_back(w[8].toDouble());
    }
}

// a run that finds the files written, then the rounds, each told their sizes for its reference
// and how many warm runs follow its first
Ergebnis messen(const QString& programm, const QStringList& argumente, int runden, bool einKern, int warm = 0) {
    Ergebnis e;
    const QString kern = einKern ? QStringLiteral("1") : QStringLiteral("0");
    const QString aus = QString::number(ausgabe);
    kind(programm, QStringList(argumente) << QStringLiteral("-") << kern << aus << QStringLiteral("0"), e, false);
    for (int r = 0; r < runden && e.fehler.isEmpty(); ++r)
        kind(programm, QStringList(argumente) << e.ausgaben << kern << aus << QString::number(warm), e);
    return e;
}

// the warm runs: the best of every round and of their references
double bester(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

bool gemessen(const Ergebnis& e) { return e.fehler.isEmpty() && !e.zeit.empty(); }

// time, multiple of the reference and whether it is within the limit; with ohneBeruehrungen the
// first touches of the period's records are allowed on top of the limit
QString zelle(const Ergebnis& e, double grenze, bool ohneBeruehrungen = false) {
    if (!gemessen(e)) return QStringLiteral("%1").arg(QStringLiteral("-"), 22);
    const double x = median(ohneBeruehrungen ? e.xOhneBeruehrungen : e.x);
    return QStringLiteral("%1 %2x %3")
        .arg(median(e.zeit), 9, 'f', 1)
        .arg(median(e.x), 5, 'f', 1)
        .arg(x <= grenze ? QStringLiteral("yes") : QStringLiteral("NO"), 5);
}

const char* kernText(bool einKern) { return einKern ? "1" : "all"; }

// "Berechnen" in fresh processes beside one plain read of the payroll file
void berechnenMessen(const QString& programm, int runden, const QString& ordner, int n, bool einKern) {
    const Ergebnis e = messen(programm, {QStringLiteral("--einzelmessung"), Berechnen, ordner, QStringLiteral("ok")},
                              runden, einKern);
    if (!gemessen(e)) {
        std::printf("%-44s %5d %4s keine Messung: %s\n", qPrintable(Berechnen), n, kernText(einKern), qPrintable(e.fehler));
        return;
    }
    std::printf("%-44s %5d %4s %8.1f %8s %9.1f %5.1fx %5s  (one employee's December with the read of his earlier "
                "months, beside one plain read of ABR; limit %.1fx)\n",
                qPrintable(Berechnen), n, kernText(einKern), median(e.lesen), "-", median(e.zeit), median(e.x),
                median(e.x) <= GrenzeBerechnen ? "yes" : "NO", GrenzeBerechnen);
    std::fflush(stdout);
}

void berichteMessen(const QString& programm, int runden, const QList<int>& groessen, const QList<bool>& kerne,
                    int warm) {
    std::printf("\nEach report in fresh processes: after OK until the viewer holds it and the writer alone, in ms\n"
                "and as multiples of the reference: one plain read of PER + ABR and each file the report writes\n"
                "written anew and renamed over a flushed file of its size (medians of %d rounds). Beside the\n"
                "reports that hold the period's records: the first touches of that much fresh memory, which\n"
                "their writer may take beyond its limit\n",
                runden);
    if (warm > 0)
        std::printf("Beside the writer: the best of %d warm runs in each of its processes after the first, over the\n"
                    "best of the reference taken again before each\n",
                    warm);
    const auto kopf = [](const char* was, double grenze) {
        return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(was), 9).arg(QStringLiteral("x ref"), 6)
            .arg(QStringLiteral("<=%1x").arg(grenze), 5);
    };
    std::printf("%-44s %5s %4s %8s %8s %22s %22s %8s\n", "report", "staff", "core", "read ms", "write ms",
                qPrintable(kopf("after OK", GrenzeNachOK)), qPrintable(kopf("writer", GrenzeSchreiber)), "peak/in");
    for (const int n : groessen) {
        const QString ordner = datenordner(n);
        for (const bool einKern : kerne)
            for (const QString& k : berichteDerAusgabe()) {
                if (zeilenZu(k).isEmpty()) {
                    std::printf("%-44s %5d   keine Messung: der Bericht fehlt in der Tabelle des Benchmarks\n",
                                qPrintable(k), n);
                    continue;
                }
                for (const Messung* m : zeilenZu(k)) {
                    if (!gewaehlt(*m)) continue;
                    const QStringList arg = {QStringLiteral("--einzelmessung"), m->name(), ordner};
                    const Ergebnis ok = messen(programm, QStringList(arg) << QStringLiteral("ok"), runden, einKern);
                    const Ergebnis allein =
                        messen(programm, QStringList(arg) << QStringLiteral("schreiber"), runden, einKern, warm);
                    const double spitze =
                        ok.gelesen > 0 ? double(std::max(ok.spitze, allein.spitze)) / double(ok.gelesen) : 0;
                    QString zeile = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                                        .arg(m->name(), -44)
                                        .arg(n, 5)
                                        .arg(QString::fromLatin1(kernText(einKern)), 4)
                                        .arg(median(ok.lesen), 8, 'f', 1)
                                        .arg(median(ok.schreiben), 8, 'f', 1)
                                        .arg(zelle(ok, GrenzeNachOK), 22)
                                        .arg(zelle(allein, GrenzeSchreiber, m->haeltSaetze), 22)
                                        .arg(spitze, 8, 'f', 2);
                    if (m->haeltSaetze && gemessen(allein))
                        zeile += QStringLiteral("  first touches %1 ms, writer without them %2x")
                                     .arg(median(allein.beruehrungen), 0, 'f', 1)
                                     .arg(median(allein.xOhneBeruehrungen), 0, 'f', 1);
                    if (!allein.warmZeit.empty())
                        zeile += QStringLiteral("  warm: writer %1 ms, reference %2 ms, %3x %4")
                                     .arg(bester(allein.warmZeit), 0, 'f', 1)
                                     .arg(bester(allein.warmReferenz), 0, 'f', 1)
                                     .arg(bester(allein.warmZeit) / bester(allein.warmReferenz), 0, 'f', 1)
                                     .arg(bester(allein.warmZeit) <= GrenzeSchreiber * bester(allein.warmReferenz)
                                              ? QStringLiteral("yes")
                                              : QStringLiteral("NO"));
                    for (const Ergebnis* e : {&ok, &allein})
                        if (!e->fehler.isEmpty())
                            zeile += QStringLiteral("\n    keine Messung (%1): %2")
                                         .arg(e == &ok ? QStringLiteral("nach OK") : QStringLiteral("Schreiber"),
                                              e->fehler);
                    std::printf("%s\n", qPrintable(zeile));
                    std::fflush(stdout);
                }
            }
        if (ab2019() && nurBerichte.isEmpty())
            for (const bool einKern : kerne) berechnenMessen(programm, runden, ordner, n, einKern);
    }
}

// the PDF export of the largest report text of the largest employer (the wage accounts) and of
// the payslips, each made again first so that "KALM.TXT" holds it
void pdfMessen(const QString& programm, int runden, const QList<int>& groessen, const QList<bool>& kerne) {
    const int n = groessen.isEmpty() ? 0 : *std::max_element(groessen.begin(), groessen.end());
    if (n == 0) return;
    const QString ordner = datenordner(n);
    std::printf("\nPDF export of a report's text (limit %.0fx) beside one plain read of KALM.TXT and the PDF's bytes\n"
                "written anew, flushed and renamed over a flushed file of its size, the rename flushed\n",
                GrenzePdf);
    for (const QString& k : {Berichtsschluessel::Lohnkonten, Berichtsschluessel::Lohnabrechnung})
        for (const bool einKern : kerne) {
            Ergebnis vorbereitung;
            kind(programm, {QStringLiteral("--einzelmessung"), k, ordner, QStringLiteral("ok"), QStringLiteral("-"),
                                  einKern ? QStringLiteral("1") : QStringLiteral("0"), QString::number(ausgabe)},
                 vorbereitung, false);
            const Ergebnis pdf = vorbereitung.fehler.isEmpty()
                                     ? messen(programm, {QStringLiteral("--einzelmessung"), QStringLiteral("PDF"), ordner,
                                                         QStringLiteral("pdf")},
                                              runden, einKern)
                                     : vorbereitung;
            if (!gemessen(pdf)) {
                std::printf("%-44s %5d %4s keine Messung: %s\n", qPrintable(k), n, kernText(einKern),
                            qPrintable(pdf.fehler));
                continue;
            }
            const double ohne = median(pdf.xOhneBeruehrungen);
            std::printf("%-44s %5d %4s KALM.TXT %.1f MB: read %.1f ms + write %.1f ms, export %.1f ms: %.2fx, "
                        "first touches of the text %.1f ms, without them %.2fx %s, peak %.2f of the text\n",
                        qPrintable(k), n, kernText(einKern), double(pdf.gelesen) / 1e6, median(pdf.lesen),
                        median(pdf.schreiben), median(pdf.zeit), median(pdf.x), median(pdf.beruehrungen), ohne,
                        ohne <= GrenzePdf ? "within" : "OVER", double(pdf.spitze) / double(std::max<qint64>(1, pdf.gelesen)));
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
            std::fprintf(stderr, "--einzelmessung <Bericht|PDF|Berechnen> <Ordner> ok|schreiber|pdf <Größen|-> <1: ein "
                                 "Kern> [2026] [warme Läufe]\n");
            return 2;
        }
        QStringList argumente;
        for (int i = 2; i < argc; ++i) argumente << QString::fromLocal8Bit(argv[i]);
        return einzelmessung(argumente);
    }
    erledigt = false;
    return 0;
}

void BerichtsmessungZusammenfassung(int runden, const QList<int>& groessen, bool nurPdf, const QList<bool>& kerne,
                                    int ausgabeJahr, const QStringList& nur, int warm) {
    nurBerichte = nur;
    ausgabeSetzen(ausgabeJahr);
    if (ab2019()) std::printf("\nEdition ZQ2026, payroll year %d\n", letztesJahr());
    const QString programm = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!nurPdf) berichteMessen(programm, runden, groessen, kerne, warm);
    if (nurBerichte.isEmpty()) pdfMessen(programm, runden, groessen, kerne);
}
