#include "store/AutoBackup.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "platform/Uhr.h"
#include "store/Dienstgeber.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString PfadDatei = QStringLiteral("AutoBackupPfad.cfg");
const QString StopDatei = QStringLiteral("stopAutoBackup.cfg");

QString zweistellig(int n) { return TextAufLaenge(QString::number(n), 2, false, QLatin1Char('0')); }

// control characters and line ends must never become part of a folder name
bool hatSteuerzeichen(const QString& s) {
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) return true;
    }
    return false;
}

// "X:\..." names a drive, which this system does not have
bool hatLaufwerksbuchstaben(const QString& s) {
    return s.size() >= 2 && s[1] == QLatin1Char(':') && s[0].unicode() < 128 && s[0].isLetter();
}

struct Misslungen {};

void ordnerAnlegen(const QString& pfad) {
    const QFileInfo fi(pfad);
    if (fi.isDir()) return;
    if (fi.exists() || !QDir().mkdir(pfad)) throw Misslungen{};
}

void kopieren(const QString& quelle, const QString& ziel) {
    QFile ein(quelle), aus(ziel);
    if (!ein.open(QIODevice::ReadOnly)) throw Misslungen{};
    if (!aus.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw Misslungen{};
    char puffer[8192];
    for (;;) {
        const qint64 n = ein.read(puffer, sizeof puffer);
        if (n < 0) throw Misslungen{};
        if (n == 0) break;
        if (aus.write(puffer, n) != n) throw Misslungen{};
    }
    if (!aus.flush()) throw Misslungen{};
    aus.close();
    if (aus.error() != QFileDevice::NoError) throw Misslungen{};
}
}  // namespace

QString AutoBackupWurzel() {
    if (!DateiExistiert(PfadDatei)) return {};
    const QString text = aus1252(DateiLesen(PfadDatei));
    // each segment up to a ";" or the end replaces the root; line ends are ordinary characters
    QString wurzel;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype ende = text.indexOf(QLatin1Char(';'), pos);
        if (ende < 0) ende = text.size();
        wurzel = text.mid(pos, ende - pos);
        pos = ende + 1;
    }
    return wurzel;
}

QString AutoBackupOrdnerName(const QString& dienstgeber, const QDateTime& zeitpunkt) {
    const QDate d = zeitpunkt.date();
    const QTime t = zeitpunkt.time();
    return QStringLiteral("AutoBackup/ZQ-") + dienstgeber + QLatin1Char('-') + QString::number(d.year()) +
           zweistellig(d.month()) + zweistellig(d.day()) + QLatin1Char('-') + zweistellig(t.hour()) +
           zweistellig(t.minute()) + QLatin1Char('-') + zweistellig(t.second()) +
           TextAufLaenge(QString::number(t.msec()), 2, false, QLatin1Char('0'));
}

void AutoBackupErstellen(const QString& dienstgeber) {
    const QString wurzel = AutoBackupWurzel();  // an unreadable file is the caller's error
    try {
        if (AutoBackupAusgeschaltet()) return;
        if (hatSteuerzeichen(wurzel) || hatLaufwerksbuchstaben(wurzel) || !KennungGueltig(dienstgeber))
            throw Misslungen{};
        QString basis = wurzel;
        basis.replace(QLatin1Char('\\'), QLatin1Char('/'));  // the file is written with Windows separators
        const QString ordner = basis + AutoBackupOrdnerName(dienstgeber, uhr().jetzt());
        ordnerAnlegen(basis + QStringLiteral("AutoBackup"));
        ordnerAnlegen(ordner);
        QStringList namen;
        for (const char* e : {".PER", ".ABR", ".ADR", ".STO", ".KOR"}) namen << dienstgeber + QLatin1String(e);
        namen << QStringLiteral("Lohnver.LOA");
        for (const QString& name : namen) {
            const QString quelle = DateinameAufloesen(name);
            if (!QFileInfo::exists(quelle)) continue;
            kopieren(quelle, ordner + QLatin1Char('/') + QFileInfo(quelle).fileName());
        }
    } catch (...) {
        // a failed backup never stops the command that asked for it
        dialoge().Nachricht(QStringLiteral("Autobackup konnte keine Sicherungskopien erstellen! Prüfen Sie "
                                           "bitte die Verfügbarkeit des Datenträgers ") +
                            wurzel + QStringLiteral("AutoBackup"));
    }
}

bool AutoBackupAusgeschaltet() { return DateiExistiert(StopDatei); }

QString AutoBackupMenuText() {
    return AutoBackupAusgeschaltet() ? QStringLiteral("Autobackup einschalten") : QStringLiteral("Autobackup ausschalten");
}

QString AutoBackupUmschalten() {
    if (AutoBackupAusgeschaltet()) {
        if (!QFile::remove(DateinameAufloesen(StopDatei))) throw EAFehler(EAFehler::ZugriffVerweigert);
        dialoge().Nachricht(QStringLiteral("Autobackup eingeschaltet!"));
        return QStringLiteral("Autobackup ausschalten");
    }
    if (dialoge().Frage(QStringLiteral(
            "Autobackup erhöht die Sicherheit Ihrer Daten. Wollen Sie Autobackup wirklich ausschalten?"))) {
        DateiAtomarSchreiben(StopDatei, nach1252(QStringLiteral("Autobackup ausgeschaltet!")));
        dialoge().Nachricht(QStringLiteral("Autobackup wurde ausgeschaltet!"));
        return QStringLiteral("Autobackup einschalten");
    }
    return QStringLiteral("Autobackup ausschalten");
}
