#include "store/NeueDatei.h"

#include "store/Satzdatei.h"

#include "platform/Fehler.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

int EAFehlerAusErrno(int err, int sonst) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return EAFehler::DateiNichtGefunden;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case ELOOP:
        return EAFehler::ZugriffVerweigert;
    default:
        return sonst;
    }
}

namespace {

[[noreturn]] void fehler(int err) { throw EAFehler(EAFehlerAusErrno(err, EAFehler::SchreibFehler)); }

QByteArray ordnerVon(const QByteArray& pfad) {
    const qsizetype s = pfad.lastIndexOf('/');
    if (s < 0) return QByteArrayLiteral(".");
    return s == 0 ? QByteArrayLiteral("/") : pfad.left(s);
}

} // namespace

bool AllesSchreiben(int fd, const char* p, std::int64_t n) {
    while (n > 0) {
        const ssize_t k = ::write(fd, p, std::size_t(n));
        if (k < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (k == 0) {
            errno = EIO;
            return false;
        }
        p += k;
        n -= k;
    }
    return true;
}

const QString& TempHostKennung() {
    static const QString kennung = [] {
        QString h;
        for (const QChar c : QSysInfo::machineHostName()) {
            const char16_t u = c.unicode();
            if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-') h += c;
        }
        return h.left(24).isEmpty() ? QStringLiteral("host") : h.left(24);
    }();
    return kennung;
}

QString EigenerTempname(const QString& tempName) {
    // "DEMO.TMA" -> stem "DEMO", extension ".TMA"; a name without extension keeps it empty
    const qsizetype punkt = tempName.lastIndexOf(u'.');
    const qsizetype trenner = std::max(tempName.lastIndexOf(u'/'), tempName.lastIndexOf(u'\\'));
    const bool mitEndung = punkt > trenner + 1;
    const QString stamm = mitEndung ? tempName.left(punkt) : tempName;
    const QString endung = mitEndung ? tempName.mid(punkt) : QString();
    const quint32 zufall = QRandomGenerator::system()->generate();
    return stamm + u'~' + TempHostKennung() + u'~' + QString::number(::getpid()) + u'~' +
           QStringLiteral("%1").arg(zufall, 8, 16, QLatin1Char('0')) + endung;
}

NeueDatei::NeueDatei(const QString& name, const Art& art) : ziel_(QFile::encodeName(name)), art_(art) {
    if (name.isEmpty()) throw EAFehler(EAFehler::SchreibFehler);
    const QString muster = art.tempName.isEmpty() ? name + QStringLiteral(".tmp") : art.tempName;
    // exclusive creation: a fresh file of our own, never through a link; a name taken by
    // chance is drawn again
    for (int versuch = 0; fd_ < 0; ++versuch) {
        temp_ = QFile::encodeName(EigenerTempname(muster));
        fd_ = ::openat(art.ordner, temp_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                       art.rechte >= 0 ? 0600 : 0666);
        if (fd_ < 0 && (errno != EEXIST || versuch >= 8)) fehler(errno);
    }
    // the permissions are set before anything is written
    int rechte = art.rechte;
    struct stat st{};
    if (rechte < 0 && ::fstatat(art.ordner, ziel_.constData(), &st, 0) == 0 && S_ISREG(st.st_mode))
        rechte = int(st.st_mode & 07777);
    if (rechte >= 0 && ::fchmod(fd_, mode_t(rechte)) != 0) {
        const int err = errno;
        ::close(fd_);
        fd_ = -1;
        ::unlinkat(art.ordner, temp_.constData(), 0);
        fehler(err);
    }
}

NeueDatei::~NeueDatei() {
    if (fd_ >= 0) ::close(fd_);
    if (!fertig_ && !temp_.isEmpty()) ::unlinkat(art_.ordner, temp_.constData(), 0);
}

void NeueDatei::schreiben(const char* p, std::int64_t n) {
    if (n == 0) return;
    if (fd_ < 0 || !AllesSchreiben(fd_, p, n)) fehler(fd_ < 0 ? EBADF : errno);
}

void NeueDatei::sichern() {
    if (gesichert_) return;
    if (fd_ < 0) fehler(EBADF);
    if (art_.dauer == Dauer::Dauerhaft && ::fsync(fd_) != 0) fehler(errno);
    const int c = ::close(fd_);
    fd_ = -1;
    if (c != 0) fehler(errno);
    gesichert_ = true;
}

void NeueDatei::abschliessen(const std::function<void()>& pruefen) {
    if (fertig_) fehler(EBADF);
    sichern();
    if (pruefen) pruefen();
    const int o = art_.ordner;
    if (::renameat(o, temp_.constData(), o, ziel_.constData()) != 0) fehler(errno);
    fertig_ = true;
    if (art_.dauer == Dauer::Dauerhaft) {
        // the rename itself; a failure here no longer changes the outcome
        const int d = o == AT_FDCWD ? ::open(ordnerVon(ziel_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                    : ::dup(o);
        if (d >= 0) {
            ::fsync(d);
            ::close(d);
        }
    }
}

namespace {
OrdnerFlush ordnerFlush = ::fsync;

// opens the folder p and flushes its entries; EAFehler on failure
void ordnerFlushen(const QByteArray& p) {
    const int d = ::open(p.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) fehler(errno);
    const int r = ordnerFlush(d);
    const int err = errno;
    ::close(d);
    if (r != 0) fehler(err);
}
} // namespace

OrdnerFlush OrdnerFlushSetzen(OrdnerFlush f) { return std::exchange(ordnerFlush, f ? f : ::fsync); }

void OrdnerDauerhaftAnlegen(const QString& ordner) {
    QByteArray p = QFile::encodeName(ordner);
    while (p.size() > 1 && p.endsWith('/')) p.chop(1);
    if (p.isEmpty()) fehler(ENOENT);
    if (::mkdir(p.constData(), 0777) != 0) {
        const int err = errno;
        struct stat st{};
        if (err != EEXIST) fehler(err);
        if (::stat(p.constData(), &st) != 0) fehler(errno);
        if (!S_ISDIR(st.st_mode)) fehler(EACCES);
    }
    // Flushed even when it existed: a folder made by a run that died before its flush would be
    // lost with everything written into it since
    ordnerFlushen(p);
    ordnerFlushen(ordnerVon(p));
}

void NeueDateiSchreiben(const QString& name, const QByteArray& inhalt, const NeueDatei::Art& art) {
    NeueDatei d(name, art);
    d.schreiben(inhalt);
    d.abschliessen();
}
