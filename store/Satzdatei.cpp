#include "store/Satzdatei.h"

#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "store/NeueDatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

QByteArray pfad(const QString& name) { return QFile::encodeName(name); }

// a name the resolver leaves alone: it names something outside the working folder or is no
// plain file name at all
bool nichtAufloesbar(const QString& name) {
    if (name.isEmpty()) return true;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    }
    return false;
}

[[noreturn]] void fehler(int err, int sonst) { throw EAFehler(EAFehlerAusErrno(err, sonst)); }

// reads exactly n bytes at off; false on an error or a premature end
bool allesLesen(int fd, char* p, std::int64_t n, std::int64_t off) {
    while (n > 0) {
        const ssize_t k = ::pread(fd, p, std::size_t(n), off);
        if (k < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (k == 0) {
            errno = 0;
            return false;
        }
        p += k;
        n -= k;
        off += k;
    }
    return true;
}

// The records of a file of `bytes` bytes that count: whole ones, without the records of nothing
// but zero bytes at the end (an append whose size reached the disk but not its data). The first
// record always counts: some files begin with a blank one. Read from the end backwards, block by
// block, only as far as those records go.
std::int64_t zaehlendeSaetze(int fd, std::int64_t bytes, int groesse) {
    std::int64_t n = bytes / groesse;
    const std::int64_t jeBlock = std::max<std::int64_t>(1, (std::int64_t(64) << 10) / groesse);
    std::vector<char> puffer;
    while (n > 1) {
        const std::int64_t k = std::min(jeBlock, n - 1);
        puffer.resize(std::size_t(k * groesse));
        if (!allesLesen(fd, puffer.data(), k * groesse, (n - k) * groesse))
            throw EAFehler(errno ? EAFehlerAusErrno(errno, EAFehler::LesenHinterDateiende) : EAFehler::LesenHinterDateiende);
        // the last byte that is not zero ends the last record that counts
        std::int64_t i = k * groesse;
        while (i > 0 && puffer[std::size_t(i - 1)] == 0) --i;
        if (i > 0) return n - k + (i + groesse - 1) / groesse;
        n -= k;
    }
    return n;
}

// copies n bytes from quelle at off to the current position of ziel, in the kernel when it can
void bereichKopieren(int quelle, std::int64_t off, std::int64_t n, int ziel) {
    loff_t von = off;
    bool kernel = true;
    while (n > 0 && kernel) {
        const ssize_t k = ::copy_file_range(quelle, &von, ziel, nullptr, std::size_t(n), 0);
        if (k < 0) {
            if (errno == EINTR) continue;
            if (errno == ENOSYS || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF) {
                kernel = false;  // not offered here: copy through a buffer below
                break;
            }
            fehler(errno, EAFehler::SchreibFehler);
        }
        if (k == 0) throw EAFehler(EAFehler::LesenHinterDateiende);
        n -= k;
    }
    if (n <= 0) return;
    const std::int64_t block = 1 << 20;
    std::unique_ptr<char[]> puffer(new char[block]);
    while (n > 0) {
        const std::int64_t m = std::min(n, block);
        if (!allesLesen(quelle, puffer.get(), m, von))
            throw EAFehler(errno ? EAFehlerAusErrno(errno, EAFehler::LesenHinterDateiende) : EAFehler::LesenHinterDateiende);
        if (!AllesSchreiben(ziel, puffer.get(), m)) fehler(errno, EAFehler::SchreibFehler);
        von += m;
        n -= m;
    }
}

// A rewrite's temporary file is its writer's own: stem + "~" + host + "~" + process id + "~" +
// random + extension, created exclusively next to the target. Two writers that meet (the other
// edition, another workstation) therefore never write into or rename each other's files.
constexpr char TempTrenner = '~';
// a temporary file whose writer cannot be asked counts as abandoned only after this long
constexpr std::int64_t TempVerlassenNachSekunden = 24 * 60 * 60;

// "DEMO.TMA" -> stem "DEMO", extension ".TMA"; a name without extension keeps it empty
struct TempMuster {
    QString stamm, endung;
    static TempMuster aus(const QString& tempName) {
        const qsizetype punkt = tempName.lastIndexOf(u'.');
        const qsizetype trenner = std::max(tempName.lastIndexOf(u'/'), tempName.lastIndexOf(u'\\'));
        if (punkt > trenner + 1) return {tempName.left(punkt), tempName.mid(punkt)};
        return {tempName, {}};
    }
};

bool langeUnveraendert(const struct stat& st) {
    return std::int64_t(::time(nullptr)) - std::int64_t(st.st_mtime) > TempVerlassenNachSekunden;
}

} // namespace

bool TempVerlassen(const QString& kennung, const struct stat& st) {
    if (langeUnveraendert(st)) return true;
    const QStringList teile = kennung.split(QLatin1Char(TempTrenner));
    bool zahl = false;
    const qint64 pid = teile.size() == 3 ? teile[1].toLongLong(&zahl) : 0;
    return zahl && pid > 0 && teile[0] == TempHostKennung() && pid != ::getpid() && ::kill(pid_t(pid), 0) != 0
           && errno == ESRCH;
}

namespace {

// a temporary file of another writer of this kind is removed only when it is clearly abandoned:
// its process on this host has ended, or (another host, an older name) it has not changed for a day
void verlasseneTempDateienEntfernen(const TempMuster& muster, const QString& alterName) {
    const QFileInfo stammInfo(muster.stamm);
    const QString ordner = stammInfo.path();
    const QString praefix = stammInfo.fileName() + QLatin1Char(TempTrenner);
    DIR* d = ::opendir(pfad(ordner).constData());
    if (!d) return;
    QStringList weg;
    while (const dirent* e = ::readdir(d)) {
        const QString n = QFile::decodeName(e->d_name);
        const bool alt = !alterName.isEmpty() && n.compare(QFileInfo(alterName).fileName(), Qt::CaseInsensitive) == 0;
        if (!alt && (!n.startsWith(praefix, Qt::CaseInsensitive) || !n.endsWith(muster.endung, Qt::CaseInsensitive)))
            continue;
        const QString p = ordner == u'.' ? n : ordner + u'/' + n;
        struct stat st{};
        if (::lstat(pfad(p).constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const bool verlassen =
            alt ? langeUnveraendert(st)
                : TempVerlassen(n.mid(praefix.size(), n.size() - praefix.size() - muster.endung.size()), st);
        if (verlassen) weg << p;
    }
    ::closedir(d);
    for (const QString& p : weg) ::unlink(pfad(p).constData());
}

// Writes a new file under a temporary name of this writer's own, flushed to the disk, and
// renames it over the target; pruefen (when set) runs just before the rename and may still
// refuse. On any failure the temporary file is removed and the target is left as it was.
void atomarSchreiben(const QString& name, const QString& tempName, const std::function<void(int)>& fuellen,
                     const std::function<void()>& pruefen = {}) {
    const QString ziel = DateinameAufloesen(name);
    const QString alterName = DateinameAufloesen(tempName.isEmpty() ? ziel + u'~' : tempName);
    const QString muster = tempName.isEmpty() ? ziel + QStringLiteral(".tmp") : tempName;
    if (ziel.isEmpty() || pfad(alterName) == pfad(ziel)) throw EAFehler(EAFehler::SchreibFehler);
    NeueDatei::Art art;
    art.tempName = muster;
    NeueDatei neu(ziel, art);
    fuellen(neu.fd());
    neu.abschliessen(pruefen);
    VerlasseneTempDateienEntfernen(ziel, tempName);
}

// a plain file, opened and checked; closed again when it goes out of scope. Anything but a
// plain file is refused with ZugriffVerweigert. The open never waits: a named pipe or device
// in the file's place would otherwise block it until some other program opens its other end.
class OffeneDatei {
public:
    OffeneDatei(const QString& name, int flags) {
        fd = ::open(pfad(DateinameAufloesen(name)).constData(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
        if (fd < 0) fehler(errno == ENXIO ? EACCES : errno, EAFehler::DateiNichtOffen);
        int code = 0;
        if (::fstat(fd, &st) != 0)
            code = EAFehlerAusErrno(errno, EAFehler::DateiNichtOffen);
        else if (!S_ISREG(st.st_mode))
            code = EAFehler::ZugriffVerweigert;
        else if (const int f = ::fcntl(fd, F_GETFL); f < 0 || ::fcntl(fd, F_SETFL, f & ~O_NONBLOCK) != 0)
            code = EAFehlerAusErrno(errno, EAFehler::DateiNichtOffen);
        if (code) {
            ::close(fd);
            throw EAFehler(code);
        }
    }
    ~OffeneDatei() {
        if (fd >= 0) ::close(fd);
    }
    // hands the descriptor over to the caller, who closes it
    int freigeben() { return std::exchange(fd, -1); }
    OffeneDatei(const OffeneDatei&) = delete;
    OffeneDatei& operator=(const OffeneDatei&) = delete;

    int fd;
    struct stat st{};
};

QString InBenutzung() { return QStringLiteral("Datei wird von einer anderen Anwendung verwendet"); }

// The writers' lock on an open record file (flock): held by an append for its write and by a
// rewrite for its last check and rename, only ever for moments, so waiting is short; after
// about two seconds the file counts as in use. A file system without such locks gets none.
class Schreibsperre {
public:
    explicit Schreibsperre(int fd) : fd_(fd) {
        if (fd_ < 0) return;
        switch (DateiSperren(fd_, 2000)) {
        case Dateisperre::Genommen:
            return;
        case Dateisperre::NichtAngeboten:
            fd_ = -1;
            return;
        case Dateisperre::Belegt:
            fd_ = -1;
            throw LohnFehler(InBenutzung());
        }
    }
    ~Schreibsperre() { loesen(); }
    Schreibsperre& operator=(Schreibsperre&& o) noexcept {
        loesen();
        fd_ = std::exchange(o.fd_, -1);
        return *this;
    }
    Schreibsperre(const Schreibsperre&) = delete;
    // the lock stays with the descriptor (released when it is closed)
    void behalten() { fd_ = -1; }

private:
    void loesen() {
        if (fd_ >= 0) ::flock(fd_, LOCK_UN);
        fd_ = -1;
    }
    int fd_;
};

} // namespace

Dateisperre DateiSperren(int fd, int wartenMs) {
    for (int gewartet = 0;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Dateisperre::Genommen;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return Dateisperre::NichtAngeboten;
        if (gewartet >= wartenMs) return Dateisperre::Belegt;
        ::usleep(10000);
        gewartet += 10;
    }
}

QString DateinameAufloesen(const QString& name) {
    if (nichtAufloesbar(name)) return name;
    struct stat st{};
    if (::lstat(pfad(name).constData(), &st) == 0) return name;
    const QStringList eintraege = QDir::current().entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& e : eintraege) {
        if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
    }
    return name;
}

bool DateiExistiert(const QString& name) {
    if (name.isEmpty()) return false;
    struct stat st{};
    return ::stat(pfad(DateinameAufloesen(name)).constData(), &st) == 0;
}

bool DateiZugreifbar(const QString& name) {
    if (name.isEmpty()) return false;
    // no O_CREAT: a missing file stays missing; a directory fails with EISDIR
    const int fd = ::open(pfad(DateinameAufloesen(name)).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st{};
    const bool datei = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return datei;
}

bool DateiZugreifbarSonstMelden(const QString& name) {
    if (DateiZugreifbar(name)) return true;
    dialoge().Nachricht(QStringLiteral("Datei wird von einer anderen Anwendung verwendet"));
    return false;
}

void DateiZugreifbarSonstFehler(const QString& name) {
    if (!DateiZugreifbar(name)) throw EAFehler(EAFehler::DateiNichtOffen);
}

void VerlasseneTempDateienEntfernen(const QString& name, const QString& tempName) {
    const QString ziel = DateinameAufloesen(name);
    const QString alterName = DateinameAufloesen(tempName.isEmpty() ? ziel + u'~' : tempName);
    verlasseneTempDateienEntfernen(TempMuster::aus(tempName.isEmpty() ? ziel + QStringLiteral(".tmp") : tempName),
                                   alterName);
}

void DateiAtomarSchreiben(const QString& name, const QByteArray& inhalt, const QString& tempName) {
    atomarSchreiben(name, tempName, [&](int fd) {
        if (!AllesSchreiben(fd, inhalt.constData(), inhalt.size())) fehler(errno, EAFehler::SchreibFehler);
    });
}

int LesedateiOeffnen(const QString& name, struct stat* st) {
    OffeneDatei d(name, O_RDONLY);
    if (st) *st = d.st;
    return d.freigeben();
}

namespace {
// at most hoechstens bytes of fd from its start; true when the file ended within them
bool hoechstensLesen(int fd, qint64 hoechstens, QByteArray& inhalt) {
    qsizetype gelesen = 0;
    for (;;) {
        if (gelesen == inhalt.size()) {
            if (gelesen >= hoechstens) break;
            inhalt.resize(qsizetype(std::min<qint64>(hoechstens, qint64(gelesen) + 65536)));
        }
        const ssize_t k = ::read(fd, inhalt.data() + gelesen, std::size_t(inhalt.size() - gelesen));
        if (k < 0) {
            if (errno == EINTR) continue;
            fehler(errno, EAFehler::LesenHinterDateiende);
        }
        if (k == 0) {
            inhalt.resize(gelesen);
            return true;
        }
        gelesen += k;
    }
    // one byte more tells whether the end was reached
    char mehr;
    for (;;) {
        const ssize_t k = ::read(fd, &mehr, 1);
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) fehler(errno, EAFehler::LesenHinterDateiende);
        return k == 0;
    }
}
} // namespace

DateiZuGross::DateiZuGross(const QString& name, qint64 hoechstens)
    : LohnFehler(QStringLiteral("Die Datei '%1' ist zu groß (mehr als %2 KB) und wird nicht gelesen.")
                     .arg(name)
                     .arg(hoechstens / 1024)) {}

QByteArray DateiLesen(const QString& name) {
    const OffeneDatei d(name, O_RDONLY);
    // the size when opened: a file that grows meanwhile is not followed
    QByteArray inhalt;
    inhalt.reserve(qsizetype(d.st.st_size));
    hoechstensLesen(d.fd, d.st.st_size, inhalt);
    return inhalt;
}

QByteArray DateiLesen(const QString& name, qint64 hoechstens) {
    const OffeneDatei d(name, O_RDONLY);
    if (d.st.st_size > hoechstens) throw DateiZuGross(name, hoechstens);
    QByteArray inhalt;
    inhalt.reserve(qsizetype(d.st.st_size));
    if (!hoechstensLesen(d.fd, hoechstens, inhalt)) throw DateiZuGross(name, hoechstens);
    return inhalt;
}

// --- Satzdatei ---------------------------------------------------------------------------

QList<Datensatz> Satzdatei::lesen() const {
    Satzdurchgang d(name_, groesse_);
    QList<Datensatz> saetze;
    saetze.reserve(qsizetype(d.anzahl()));
    d.durchlaufen([&](const char* p, std::int64_t) { saetze.append(Datensatz(QByteArray(p, groesse_))); });
    return saetze;
}

void Satzdatei::schreiben(const QList<Datensatz>& saetze, const QString& tempName) const {
    QByteArray inhalt;
    inhalt.reserve(saetze.size() * groesse_);
    for (const Datensatz& s : saetze) {
        if (s.groesse() != groesse_) throw std::invalid_argument("Satzdatei: falsche Satzgroesse");
        inhalt.append(s.bytes());
    }
    DateiAtomarSchreiben(name_, inhalt, tempName);
}

void Satzdatei::anhaengen(const Datensatz& satz) const {
    if (satz.groesse() != groesse_) throw std::invalid_argument("Satzdatei: falsche Satzgroesse");
    // the file under the name, held under the writers' lock; a rewrite that renamed a new file
    // over the name meanwhile sends us to that one, so no record lands in a replaced file
    std::unique_ptr<OffeneDatei> d;
    for (int versuch = 0; !d; ++versuch) {
        auto offen = std::make_unique<OffeneDatei>(name_, O_RDWR | O_APPEND | O_CREAT);
        Schreibsperre sperre(offen->fd);
        struct stat jetzt{};
        if (::fstat(offen->fd, &offen->st) != 0) fehler(errno, EAFehler::SchreibFehler);
        if (::stat(pfad(DateinameAufloesen(name_)).constData(), &jetzt) == 0 && jetzt.st_dev == offen->st.st_dev &&
            jetzt.st_ino == offen->st.st_ino) {
            d = std::move(offen);
            sperre.behalten();
        } else if (versuch >= 8) {
            throw LohnFehler(InBenutzung());
        }
    }
    const int fd = d->fd;
    // the tail of an append that was cut off (a kill, a power loss) is no record, nor are zero
    // records at the end: readers ignore them, and the writer, holding the lock, cuts them off
    // so that the new record lands right behind the last real one
    const off_t ganz = off_t(zaehlendeSaetze(fd, d->st.st_size, groesse_) * groesse_);
    if (ganz != d->st.st_size && ::ftruncate(fd, ganz) != 0) fehler(errno, EAFehler::SchreibFehler);
    if (!AllesSchreiben(fd, satz.bytes().constData(), groesse_)) {
        const int err = errno;
        if (::ftruncate(fd, ganz) != 0) { /* nothing more we can do */ }
        fehler(err, EAFehler::SchreibFehler);
    }
    if (::fsync(fd) != 0) fehler(errno, EAFehler::SchreibFehler);
    // the lock goes with the descriptor
}

// --- Satzdurchgang -----------------------------------------------------------------------

Satzdurchgang::Satzdurchgang(const QString& name, int satzgroesse)
    : name_(DateinameAufloesen(name)), groesse_(satzgroesse) {
    if (groesse_ <= 0) throw std::invalid_argument("Satzdurchgang: Satzgroesse");
    OffeneDatei d(name_, O_RDONLY);
    // only whole records count: a partial tail is an append cut off or still under way, and
    // zero records at the end are appends whose data never reached the disk
    anzahl_ = zaehlendeSaetze(d.fd, d.st.st_size, groesse_);
    stand_ = d.st;
    fd_ = d.freigeben();
}

Satzdurchgang::~Satzdurchgang() {
    if (fd_ >= 0) ::close(fd_);
}

std::int64_t Satzdurchgang::ersterTreffer(const std::function<bool(const char*)>& passt) const {
    // record by record: nothing behind the first match is read
    std::unique_ptr<char[]> puffer(new char[std::size_t(groesse_)]);
    for (std::int64_t i = 0; i < anzahl_; ++i) {
        if (!allesLesen(fd_, puffer.get(), groesse_, i * groesse_))
            throw EAFehler(errno ? EAFehlerAusErrno(errno, EAFehler::LesenHinterDateiende) : EAFehler::LesenHinterDateiende);
        if (passt(puffer.get())) return i;
    }
    return -1;
}

std::int64_t Satzdurchgang::letzterTreffer(const std::function<bool(const char*)>& passt) const {
    std::int64_t letzter = -1;
    durchlaufen([&](const char* p, std::int64_t i) {
        if (passt(p)) letzter = i;
    });
    return letzter;
}

namespace {
Satzbeobachter* beobachter = nullptr;
bool beobachtet = false;  // a pass is being shown to it

// the observer of one pass; a pass left by an exception tells it so
class Beobachtung {
public:
    Beobachtung(const QString& name, int groesse) {
        if (beobachter && !beobachtet && beobachter->beginnt(name, groesse)) {
            b_ = beobachter;
            beobachtet = true;
        }
    }
    ~Beobachtung() {
        if (b_) ende(false);
    }
    // an observer taken away during the pass (it ran meanwhile) sees no more of it
    void saetze(const char* p, std::int64_t n) {
        if (b_ && beobachter == b_) b_->saetze(p, n);
    }
    void ende(bool vollstaendig) {
        Satzbeobachter* b = std::exchange(b_, nullptr);
        if (!b) return;
        beobachtet = false;
        if (beobachter == b) b->ende(vollstaendig);
    }

private:
    Satzbeobachter* b_ = nullptr;
};
} // namespace

void SatzbeobachterSetzen(Satzbeobachter* b) { beobachter = b; }


void Satzdurchgang::durchlaufen(const std::function<void(const char*, std::int64_t)>& f) const {
    Beobachtung beobachtung(name_, groesse_);
    // one block buffer of about 256 KiB of whole records, not cleared: the reads fill it
    const std::int64_t n = std::max<std::int64_t>(1, (std::int64_t(256) << 10) / groesse_);
    const std::unique_ptr<char[]> puffer(new char[std::size_t(std::min(n, std::max<std::int64_t>(anzahl_, 1)) * groesse_)]);
    for (std::int64_t i = 0; i < anzahl_; i += n) {
        const std::int64_t k = std::min(n, anzahl_ - i);
        saetzeLesen(i, k, puffer.get());
        beobachtung.saetze(puffer.get(), k);
        for (std::int64_t j = 0; j < k; ++j) f(puffer.get() + j * groesse_, i + j);
    }
    beobachtung.ende(true);
}

void Satzdurchgang::saetzeLesen(std::int64_t von, std::int64_t n, char* ziel) const {
    if (von < 0 || n < 1 || von > anzahl_ - n) throw std::out_of_range("Satzdurchgang: Index");
    if (!allesLesen(fd_, ziel, n * groesse_, von * groesse_))
        throw EAFehler(errno ? EAFehlerAusErrno(errno, EAFehler::LesenHinterDateiende) : EAFehler::LesenHinterDateiende);
}

void Satzdurchgang::umschreiben(const QList<Stueck>& stuecke, const QString& tempName) const {
    // Another writer changed the file since it was read (markers released, another program):
    // its result is kept and ours refused, rather than one silently replacing the other. The
    // check and the rename run under the writers' lock on the file as read, which appenders
    // and other rewriters take too.
    Schreibsperre sperre(-1);
    const auto unveraendert = [&] {
        sperre = Schreibsperre(fd_);
        struct stat jetzt{};
        const bool gleich = ::stat(pfad(name_).constData(), &jetzt) == 0 && DateistandGleich(jetzt, stand_);
        if (!gleich) throw LohnFehler(InBenutzung());
    };
    atomarSchreiben(
        name_, tempName,
        [&](int ziel) {
            for (const Stueck& s : stuecke) {
                if (!s.neu.isEmpty()) {
                    if (!AllesSchreiben(ziel, s.neu.constData(), s.neu.size()))
                        fehler(errno, EAFehler::SchreibFehler);
                } else if (s.bis > s.von) {
                    if (s.von < 0 || s.bis > anzahl_) throw std::out_of_range("Satzdurchgang: Bereich");
                    bereichKopieren(fd_, s.von * groesse_, (s.bis - s.von) * groesse_, ziel);
                }
            }
        },
        unveraendert);
}
