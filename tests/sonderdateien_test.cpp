// A named pipe (or any other special file) in place of a record or data file: every reader and
// writer refuses it at once with its usual message instead of waiting for ever for the pipe's
// other end. A watchdog opens that other end after a few seconds, so a reader that blocks makes
// the test fail rather than hang.
#include "output/Bericht.h"
#include "output/Drucken.h"
#include "output/TDruckShowForm.h"
#include "payroll/Dienstnehmer.h"
#include "platform/Fehler.h"
#include "reports/Zeitkonten.h"
#include "store/AutoBackup.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"
#include "support/Listenordner.h"

#include <QElapsedTimer>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

// Named pipes under the given names, removed again at the end. Should anything still be blocked on one after the grace
// time, the watchdog opens and closes it for reading and writing again and again, which
// releases any open waiting for a partner.
class Rohre {
public:
    Rohre(const QStringList& namen, std::chrono::milliseconds frist = std::chrono::seconds(3)) {
        for (const QString& n : namen) {
            pfade_ << QFile::encodeName(n);
            EXPECT_EQ(::mkfifo(pfade_.back().constData(), 0666), 0) << n.toStdString();
        }
        waechter_ = std::thread([this, frist] {
            std::unique_lock<std::mutex> l(m_);
            if (cv_.wait_for(l, frist, [this] { return fertig_; })) return;
            while (!fertig_) {
                ausgeloest_ = true;
                for (const QByteArray& p : pfade_) {
                    const int fd = ::open(p.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) ::close(fd);
                }
                cv_.wait_for(l, std::chrono::milliseconds(50), [this] { return fertig_; });
            }
        });
    }
    ~Rohre() {
        {
            const std::lock_guard<std::mutex> l(m_);
            fertig_ = true;
        }
        cv_.notify_all();
        waechter_.join();
        for (const QByteArray& p : pfade_) ::unlink(p.constData());
    }
    bool ausgeloest() {
        const std::lock_guard<std::mutex> l(m_);
        return ausgeloest_;
    }

private:
    QList<QByteArray> pfade_;
    std::thread waechter_;
    std::mutex m_;
    std::condition_variable cv_;
    bool fertig_ = false, ausgeloest_ = false;
};

class Sonderdateien : public Listenordner {
protected:
    void SetUp() override {
        Listenordner::SetUp();
        // a writer released by the watchdog gets an error, not the end of the test program
        vorher_ = std::signal(SIGPIPE, SIG_IGN);
    }
    void TearDown() override {
        std::signal(SIGPIPE, vorher_);
        Listenordner::TearDown();
    }

    // runs the operation with pipes under those names and checks that it returned at once
    void mitRohren(const QStringList& namen, const std::function<void()>& op, const char* fall) {
        Rohre rohre(namen);
        QElapsedTimer uhr;
        uhr.start();
        op();
        EXPECT_LT(uhr.elapsed(), 2000) << fall;
        EXPECT_FALSE(rohre.ausgeloest()) << fall << ": blockiert";
    }
    static int eaCode(const std::function<void()>& op) {
        try {
            op();
        } catch (const EAFehler& e) {
            return e.code();
        }
        return 0;
    }

    void (*vorher_)(int) = SIG_DFL;
};

TEST_F(Sonderdateien, LeserUndSchreiberLehnenSofortAb) {
    personal({});
    abrechnungen({});
    const QString per = QStringLiteral("FIRMA.PER"), abr = QStringLiteral("FIRMA.ABR");

    // the employee list: the standard I/O error of a file that is no plain file
    QFile::remove(per);
    mitRohren({per}, [&] { EXPECT_EQ(eaCode([] { PersonalListe(QStringLiteral("FIRMA")); }), 5); }, "Personalliste");

    // the report writers: their in-use messages, an empty work file
    dlg.nachricht(T("Personaldatei wird gerade verwendet"));
    mitRohren({per}, [] { BerichtUrlaubsZeitkonto(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 1, 12, 2016, 0); },
              "Bericht, Personaldatei");
    personal({});
    QFile::remove(abr);
    dlg.nachricht(T("Abrechnungsdatei wird gerade verwendet"));
    mitRohren({abr}, [] { BerichtUrlaubsZeitkonto(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 1, 12, 2016, 0); },
              "Bericht, Abrechnungsdatei");
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray());

    // appending a record and reading a whole data file: the I/O error
    mitRohren({abr}, [&] {
        EXPECT_EQ(eaCode([&] { Satzdatei(abr, AbrechnungsdatensatzGroesse).anhaengen(Abrechnungsdatensatz()); }), 5);
        EXPECT_EQ(eaCode([&] { DateiLesen(abr); }), 5);
    }, "Anhaengen und Lesen");

    // the backup: its failure message, the command goes on
    QFile::remove(per);
    dlg.nachricht(T("Autobackup konnte keine Sicherungskopien erstellen! Prüfen Sie bitte die Verfügbarkeit des "
                    "Datenträgers AutoBackup"));
    mitRohren({per, abr}, [] { AutoBackupErstellen(QStringLiteral("FIRMA")); }, "Autobackup");

    // the viewer's files and the report logo
    QFile::remove(QStringLiteral("kalm.doc"));
    dlg.nachricht(BerichtDateienBelegtMeldung());
    mitRohren({QStringLiteral("kalm.doc"), QStringLiteral("BerichtFont.dat"), QStringLiteral("LOGO.bmp")}, [] {
        QStringList zeilen;
        EXPECT_FALSE(BerichtKopienSchreiben(false, zeilen));
        EXPECT_EQ(eaCode([] { BerichtFontLesen(); }), 5);
        EXPECT_TRUE(BilddateiLaden(QStringLiteral("LOGO.bmp")).isNull());
    }, "Berichtsdateien");
}

}  // namespace
