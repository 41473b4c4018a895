// The logs that guard against paying or filing twice, and what they guard: a log that exists but
// cannot be read stops the run and stays as it is; the mBGM and its log, the SEPA file and its
// log, and the two files of the notification data stay in step after a kill or a power loss at
// each of their steps on the disk (support/Absturz); the start settles what such a stop left.
#include "editions/Ausgabeparameter.h"
#include "payroll/EldaPanel.h"
#include "platform/Dateizugriff.h"
#include "platform/Schreibpunkt.h"
#include "platform/Shell.h"
#include "reports/Beitragsgrundlagenmeldung.h"
#include "reports/Sepa.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dateien.h"
#include "store/Dateipaar.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/NeueDatei.h"
#include "store/Personaldatensatz.h"
#include "store/Schreibfehler.h"
#include "store/Schutzprotokoll.h"
#include "support/Absturz.h"
#include "support/Arbeitsordner.h"
#include "support/EldaDienstgeber.h"
#include "support/Firmendateien.h"
#include "support/StilleDialoge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <ostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace Mbgm;

QString T(const char* s) { return QString::fromUtf8(s); }

Personaldatensatz person(std::int32_t nr, const char* vorname, const char* name) {
    Personaldatensatz p;
    p.setPersNr(nr);
    p.setText("Vorname", T(vorname));
    p.setText("FamName", T(name));
    p.setText("SVNr", T("1237010180"));
    return p;
}

// a March of the 2026 edition as the calculation stores it (white-collar, B002)
Abrechnungsdatensatz maerz(std::int32_t nr, long double grundlage) {
    Abrechnungsdatensatz a;
    a.setSchluessel(nr, 2026, 3, 0);
    a.setText("Beitragsgruppe", T("B002"));
    a.setZahl("Brutto", grundlage);
    a.setZahl("BruttoGesamt", grundlage);
    a.setZahl("SVBeitragsgrundlage", grundlage);
    a.setZahl("DNAnteil", 17.07L);
    a.setZahl("DGAnteil", 20.38L);
    a.setZahl("KU_Grundlage", grundlage);
    a.setZahl("WF_Grundlage", grundlage);
    a.setZahl("IE_Grundlage", grundlage);
    a.setZahl("BMVGbetrag", std::round(grundlage * 1.53L) / 100);
    return a;
}

// answers every question with one answer
struct Antwort : StilleDialoge {
    explicit Antwort(bool ja) : ja(ja) {}
    bool Frage(const QString&) override { return ja; }
    bool ja;
};

const QString Mb = QStringLiteral("ELDA/FIRMA202603.MB");

class Schutzprotokolle : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        ParameterSetzen(Ausgabe2026);
        shellSetzen(&shellDouble);
        zeit.stellen(QDateTime(QDate(2026, 4, 10), QTime(9, 30, 0)));
        MbgmDienstgeberSetzen();
        FirmenpersonalSchreiben({person(1, "Anna", "Berger"), person(2, "Bernd", "Kraus")});
        FirmenabrechnungenSchreiben({maerz(1, 3000), maerz(2, 2800)});
    }
    void TearDown() override {
        SchreibhakenSetzen(nullptr);
        SchreibfehlerVorgeben(0);
        dialogeSetzen(&dlg);
        shellSetzen(nullptr);
        ParameterSetzen(Ausgabe2016);
        Dienstgeberangaben = DienstgeberTexte{};
        Arbeitsordner::TearDown();
    }

    // March filed (the user's answers scripted in dlg or given by a double)
    void melden() { BerichtBeitragsgrundlagenmeldung(T("FIRMA"), T("ABR"), 3, 2026, 0, {}, {}); }
    QString meldenFehler() {
        try {
            melden();
        } catch (const LohnFehler& e) {
            return e.text();
        }
        return {};
    }
    // the references of the reports (not the cancellations) the file in the ELDA folder holds
    QStringList meldungenInDerDatei() const {
        QStringList r;
        if (!existiert(Mb)) return r;
        for (const QByteArray& s : lesen(Mb).split('\n'))
            if (s.startsWith("G1")) r << QString::fromLatin1(s.mid(20, 40)).trimmed();
        r.sort();
        return r;
    }
    // the references of March's reports that stand in the log
    static QStringList meldungenImProtokoll() {
        QStringList r;
        for (const Protokolleintrag& e : ProtokollLesen(T("FIRMA")))
            if (e.jahr == 2026 && e.monat == 3) r << e.referenz;
        r.sort();
        return r;
    }
    QStringList dateienIn(const QString& ordner) const {
        return QDir(pfad(ordner)).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name);
    }
    QString absolut(const QString& name) const { return QDir::toNativeSeparators(pfad(name)); }

    ShellAufzeichnung shellDouble;
};

// ---- a log that cannot be read ---------------------------------------------------------------

// What stands in a guard log's place: each stops the mBGM and the SEPA file with a message that
// names the log with its folder and says what to do; the log stays as it is, no file is made.
TEST_F(Schutzprotokolle, UnlesbaresProtokollHaeltDenLaufAn) {
    const QString zeile = T(" Ohne dieses Protokoll ist nicht zu erkennen, was schon erstellt wurde; es wird deshalb "
                            "weder übergangen noch überschrieben. ");
    const QString keineDatei = T("Unter diesem Namen steht keine gewöhnliche Datei (ein Ordner, eine Verknüpfung oder "
                                 "eine Pipe).") + zeile
                               + T("Entfernen Sie bitte, was unter diesem Namen steht, und stellen Sie die Datei aus "
                                   "einer Datensicherung wieder her.");
    const QString sicherung = T("Stellen Sie die Datei bitte aus einer Datensicherung wieder her.");
    struct Fall {
        const char* was;
        std::function<void(const QString& log, qint64 grenze)> anlegen;
        QString grund;
    };
    const auto sepaZeile = QByteArray("01.03.2026 10:00:00;2;100,00;3;2026;0;0;SEPA/FIRMA_Lohn_2026-03.xml\r\n");
    const auto mbgmZeile = QByteArray("202603;1;1237010180;FIRMA-202603-1-1;100\r\n");
    std::vector<Fall> faelle = {
        {"Ordner", [&](const QString& log, qint64) { ASSERT_TRUE(QDir().mkdir(pfad(log))); }, keineDatei},
        {"Pipe", [&](const QString& log, qint64) { ASSERT_EQ(::mkfifo(QFile::encodeName(pfad(log)).constData(), 0600), 0); },
         keineDatei},
        {"Verknüpfung ins Leere",
         [&](const QString& log, qint64) {
             ASSERT_EQ(::symlink("weg.log", QFile::encodeName(pfad(log)).constData()), 0);
         },
         keineDatei},
        {"zu groß", [&](const QString& log, qint64 grenze) { schreiben(log, QByteArray(grenze + 1, 'x')); },
         T("Die Datei ist größer als %1 KB und damit beschädigt.") + zeile + sicherung},
        {"beschädigte Zeile",
         [&](const QString& log, qint64) {
             schreiben(log, (log.contains(T("SEPA")) ? sepaZeile : mbgmZeile) + "Unsinn;;\r\n");
         },
         T("Die Zeile 2 ist beschädigt.") + zeile + sicherung},
    };
    if (::geteuid() != 0)
        faelle.push_back({"keine Berechtigung",
                          [&](const QString& log, qint64) {
                              schreiben(log, {});
                              ASSERT_EQ(::chmod(QFile::encodeName(pfad(log)).constData(), 0), 0);
                          },
                          T("Sie haben keine Berechtigung, diese Datei zu lesen.") + zeile
                              + T("Geben Sie sich bitte das Recht, die Datei zu lesen und zu schreiben, und versuchen "
                                  "Sie es dann noch einmal.")});
    Antwort ja(true);
    dialogeSetzen(&ja);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString mbgmLog = T("FIRMA_mBGM.log"), sepaLog = T("FIRMA_SEPA.log");
        f.anlegen(mbgmLog, TextdateiHoechstens);
        f.anlegen(sepaLog, OptionsdateiHoechstens);
        const QByteArray mbgmVorher = QFileInfo(pfad(mbgmLog)).isFile() ? lesen(mbgmLog) : QByteArray();

        // the bound in the message is the log's own
        const auto grund = [&](qint64 grenze) {
            return f.grund.contains(T("%1")) ? f.grund.arg(grenze / 1024) : f.grund;
        };
        EXPECT_EQ(meldenFehler(), T("Das Protokoll \"%1\" kann nicht gelesen werden: ").arg(absolut(mbgmLog))
                                      + grund(TextdateiHoechstens) + T(" Es wird keine mBGM-Datei erstellt."));
        EXPECT_FALSE(existiert(Mb));

        const SepaAuswahl auswahl{T("FIRMA"), 2026, 3, 0, 0};
        QString text;
        try {
            SepaFruehererLauf(auswahl);
        } catch (const LohnFehler& e) {
            text = e.text();
        }
        EXPECT_EQ(text, T("Das Protokoll \"%1\" kann nicht gelesen werden: ").arg(absolut(sepaLog))
                            + grund(OptionsdateiHoechstens) + T(" Es wird keine SEPA-Überweisungsdatei erstellt."));
        // nor does the writer take it as empty
        SepaListe liste;
        liste.ueberweisungen.push_back({1, 0, T("Anna Berger"), T("AT611904300234573201"), {}, 100000});
        EXPECT_THROW(SepaSchreibenUndProtokollieren(liste, auswahl, {T("Muster"), T("AT611904300234573201"), {}},
                                                    QDate(2026, 4, 13), T("FIRMA.xml")),
                     LohnFehler);
        EXPECT_FALSE(existiert(T("FIRMA.xml")));

        if (QFileInfo(pfad(mbgmLog)).isFile()) {
            EXPECT_EQ(lesen(mbgmLog), mbgmVorher);
        }
        for (const QString& log : {mbgmLog, sepaLog}) {
            ::chmod(QFile::encodeName(pfad(log)).constData(), 0600);
            if (QFileInfo(pfad(log)).isDir()) QDir(pfad(log)).removeRecursively();
            else QFile::remove(pfad(log));
        }
        EXPECT_EQ(dateienIn(T(".")).filter(T("~")), QStringList());
    }
}

// A log's lines end at CR LF only (a lone CR or LF stays in its line); empty lines are left out
// but counted; the code page's letters come back as written.
TEST_F(Schutzprotokolle, ZeilenEndenNurAnCrLf) {
    const QString log = T("X_SEPA.log");
    const auto alle = [&](const QString& name) {
        QStringList l;
        SchutzprotokollLesen(name, 100, [&](QStringView z) {
            l << z.toString();
            return true;
        });
        return l;
    };
    const std::vector<std::pair<QByteArray, QStringList>> faelle = {
        {"", {}},
        {"a\r\nb\r\n", {T("a"), T("b")}},
        {"a\r\n\r\nb", {T("a"), T("b")}},
        {"a\nb\r\n\nc\r", {T("a\nb"), T("\nc\r")}},
        {"\r\r\n", {T("\r")}},
        {"M\xfcller\r\n", {T("Müller")}},
    };
    for (const auto& [inhalt, zeilen] : faelle) {
        schreiben(log, inhalt);
        EXPECT_EQ(alle(log), zeilen) << inhalt.toStdString();
    }
    schreiben(log, "gut\r\n\r\nschlecht\r\n");
    try {
        SchutzprotokollLesen(log, 100, [](QStringView z) { return z == T("gut"); });
        ADD_FAILURE();
    } catch (const SchutzprotokollUnlesbar& e) {
        EXPECT_TRUE(e.text().contains(T("Die Zeile 3 ist beschädigt."))) << e.text().toStdString();
    }
}

// A letter of the mBGM log's line without a byte in the code page: the line as the
// transliteration writes it, read back alike; the other lines as they are.
TEST_F(Schutzprotokolle, MbgmProtokollzeileUmgeschrieben) {
    const QByteArray februar = "202602;1;1237010180;FIRMA-202602-1;100\r\n";
    schreiben(T("FIRMA_mBGM.log"), februar);
    Paket p;
    p.jahr = 2026;
    p.monat = 3;
    Meldung m;
    m.persNr = 2;
    m.vsnr = T("1237010180");
    m.referenz = T("FIRMA-202603-Ł");
    p.meldungen.push_back(m);
    ProtokollErgaenzen(T("FIRMA"), p, T("ELDA/Łódź.MB"), T("ELDA/Łódź.MB~h~1~x.neu"));
    EXPECT_EQ(QString::fromLatin1(lesen(T("FIRMA_mBGM.log"))),
              QString::fromLatin1(februar + "202603;2;1237010180;FIRMA-202603-L;0;ELDA/L\xf3" "dz.MB;"
                                            "ELDA/L\xf3" "dz.MB~h~1~x.neu\r\n"));
    const std::vector<Protokolleintrag> zeilen = ProtokollzeilenLesen(T("FIRMA"));
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[1].referenz, T("FIRMA-202603-L"));
    EXPECT_EQ(zeilen[1].neu, T("ELDA/Lódz.MB~h~1~x.neu"));
}

// ---- the mBGM: the log before the file ---------------------------------------------------------

// A log that cannot be written (the disk full as its bytes go out): no file, its German message,
// the earlier file and log as they were, no temporary file left.
TEST_F(Schutzprotokolle, MbgmOhneProtokollKeineDatei) {
    dlg.frage(EldaGeschriebenFrage(T("ELDA/FIRMA202603.MB"), BeitragsgrundlagenmeldungFrage()), false);
    melden();
    const QByteArray datei = lesen(Mb), log = lesen(T("FIRMA_mBGM.log"));
    FirmenabrechnungenSchreiben({maerz(1, 3100), maerz(2, 2800)});
    zeit.stellen(QDateTime(QDate(2026, 4, 11), QTime(8, 0, 0)));
    // the log's temporary file made: its bytes fail
    SchreibhakenSetzen([](Schreibpunkt p, const char* datei, const char*) {
        if (p == Schreibpunkt::Anlegen && QByteArray(datei).startsWith("FIRMA_mBGM.log")) SchreibfehlerVorgeben(ENOSPC);
    });
    Antwort ja(true);
    dialogeSetzen(&ja);
    EXPECT_EQ(meldenFehler(), T("Das Protokoll der mBGM-Dateien \"%1\" konnte nicht geschrieben werden: Der "
                                "Datenträger ist voll. Ohne den Eintrag im Protokoll wird keine mBGM-Datei erstellt.")
                                  .arg(absolut(T("FIRMA_mBGM.log"))));
    SchreibhakenSetzen(nullptr);
    SchreibfehlerVorgeben(0);
    EXPECT_EQ(lesen(Mb), datei);
    EXPECT_EQ(lesen(T("FIRMA_mBGM.log")), log);
    EXPECT_EQ(dateienIn(T("ELDA")), QStringList{T("FIRMA202603.MB")});
    EXPECT_EQ(dateienIn(T(".")).filter(T("~")), QStringList());
}

// An amount too large for its field, found while the file is written record by record: the
// message names the field, and the earlier file and log stay as they were, no temporary file left.
TEST_F(Schutzprotokolle, MbgmBetragZuGrossLaesstDateiUndProtokoll) {
    dlg.frage(EldaGeschriebenFrage(T("ELDA/FIRMA202603.MB"), BeitragsgrundlagenmeldungFrage()), false);
    melden();
    const QByteArray datei = lesen(Mb), log = lesen(T("FIRMA_mBGM.log"));
    // the pension fund's base (the gross pay) has no ceiling: 2 billion do not fit its 11 places
    Abrechnungsdatensatz gross = maerz(2, 2800);
    gross.setZahl("BruttoGesamt", 2e9L);
    FirmenabrechnungenSchreiben({maerz(1, 3100), gross});
    zeit.stellen(QDateTime(QDate(2026, 4, 11), QTime(8, 0, 0)));
    struct Gemeldet : StilleDialoge {
        void Nachricht(const QString& t) override { texte << t; }
        QStringList texte;
    } gemeldet;
    dialogeSetzen(&gemeldet);
    EXPECT_EQ(meldenFehler(), QString());
    ASSERT_EQ(gemeldet.texte.size(), 1);
    EXPECT_TRUE(gemeldet.texte[0].startsWith(T("Der Betrag ")) && gemeldet.texte[0].contains(T(" passt nicht in das Feld "))
                && gemeldet.texte[0].endsWith(T(". Es wurde keine mBGM-Datei erstellt.")))
        << gemeldet.texte[0].toStdString();
    EXPECT_EQ(lesen(Mb), datei);
    EXPECT_EQ(lesen(T("FIRMA_mBGM.log")), log);
    EXPECT_EQ(dateienIn(T("ELDA")), QStringList{T("FIRMA202603.MB")});
    EXPECT_EQ(dateienIn(T(".")).filter(T("~")), QStringList());
}

// A file the log names that is no longer in the folder (sent and moved away, removed): the
// question still comes, says so, and the answer decides.
TEST_F(Schutzprotokolle, MbgmFrageNenntDieFehlendeDatei) {
    dlg.frage(EldaGeschriebenFrage(T("ELDA/FIRMA202603.MB"), BeitragsgrundlagenmeldungFrage()), false);
    melden();
    ASSERT_TRUE(QFile::remove(pfad(Mb)));
    zeit.stellen(QDateTime(QDate(2026, 4, 11), QTime(8, 0, 0)));
    dlg.frage(T("Für 03/2026 wurde schon eine mBGM-Datei mit 2 dieser Dienstnehmer erstellt. Diese Datei ist nicht "
                "vorhanden: ELDA/FIRMA202603.MB (sie wurde inzwischen verschoben oder gelöscht). Wurde sie an ELDA "
                "übermittelt? Bei Ja werden die damaligen Meldungen in der neuen Datei storniert und neu gemeldet, bei "
                "Nein ersetzt die neue Datei die nicht übermittelte."),
              true)
        .frage(EldaGeschriebenFrage(T("ELDA/FIRMA202603.MB"), BeitragsgrundlagenmeldungFrage()), false);
    melden();
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(T(" | ")).toStdString();
    EXPECT_EQ(lesen(Mb).count("\r\nR1"), 2);
}

// A kill or a power loss at each step of filing March again: the reports that stand in the log
// are always those of the file in the folder, before the start's repair and after it, so the
// next filing cancels exactly what was filed; the repair leaves no temporary file. Both answers
// to "sent?": with cancellations, and the file replaced.
TEST_F(Schutzprotokolle, MbgmUndProtokollBleibenImSchritt) {
    for (const bool gesendet : {true, false}) {
        SCOPED_TRACE(gesendet ? "übermittelt" : "nicht übermittelt");
        Antwort nein(false);
        dialogeSetzen(&nein);
        for (const QString& d : dateienIn(T("ELDA"))) QFile::remove(pfad(T("ELDA/") + d));
        QFile::remove(pfad(T("FIRMA_mBGM.log")));
        FirmenabrechnungenSchreiben({maerz(1, 3000), maerz(2, 2800)});
        zeit.stellen(QDateTime(QDate(2026, 4, 10), QTime(9, 30, 0)));
        melden();
        const QStringList erste = meldungenInDerDatei();
        ASSERT_EQ(erste.size(), 2);
        FirmenabrechnungenSchreiben({maerz(1, 3100), maerz(2, 2800)});
        zeit.stellen(QDateTime(QDate(2026, 4, 11), QTime(8, 0, 0)));
        const Ordnerstand vorher = Ordnerstand::aufnehmen();

        // the question about the earlier file answered, the folder left closed
        struct Lauf : StilleDialoge {
            bool gesendet;
            bool Frage(const QString& f) override { return f.startsWith(T("Für 03/2026")) && gesendet; }
        } lauf;
        lauf.gesendet = gesendet;
        dialogeSetzen(&lauf);
        const auto pruefen = [&](const QString& zustand) {
            SCOPED_TRACE(zustand.toStdString());
            const QStringList inDatei = meldungenInDerDatei();
            EXPECT_EQ(meldungenImProtokoll(), inDatei);
            EXPECT_TRUE(inDatei == erste || inDatei.size() == 2);
            // the start
            UnterbrocheneLaeufeAufraeumen();
            VerlasseneTempDateienAufraeumen(T("ELDA"), false);
            EXPECT_EQ(meldungenImProtokoll(), inDatei);
            EXPECT_EQ(dateienIn(T("ELDA")), QStringList{T("FIRMA202603.MB")});
        };
        Absturz a;
        int n = 0, neu = 0;
        for (; n < 200; ++n) {
            vorher.herstellen();
            const bool abgebrochen = a.laufen(n, [&] { melden(); });
            a.stromausfaelle(pruefen);
            neu += meldungenInDerDatei() != erste;
            pruefen(QStringLiteral("Abbruch vor Schritt %1").arg(n));
            if (!abgebrochen) break;
        }
        // every step was a kill point once, and the run did end
        EXPECT_LT(n, 200);
        EXPECT_GT(neu, 0);
        vorher.herstellen();
    }
}

// ---- the SEPA file ----------------------------------------------------------------------------

// A kill or a power loss at each step of writing the file: a file in place always has its entry
// in the log (an entry may stand without its file: the next run asks and says so).
TEST_F(Schutzprotokolle, SepaDateiNieOhneProtokoll) {
    const SepaAuswahl auswahl{T("FIRMA"), 2026, 3, 0, 0};
    SepaListe liste;
    liste.ueberweisungen.push_back({1, 0, T("Anna Berger"), T("AT611904300234573201"), {}, 100000});
    const QString ziel = T("SEPA/FIRMA_Lohn_2026-03.xml");
    const auto schreibenUndProtokollieren = [&] {
        SepaSchreibenUndProtokollieren(liste, auswahl, {T("Muster"), T("AT611904300234573201"), {}}, QDate(2026, 4, 13),
                                       ziel);
    };
    ASSERT_TRUE(QDir().mkdir(pfad(T("SEPA"))));
    const Ordnerstand vorher = Ordnerstand::aufnehmen();
    // the file of a whole run (the clock stands: each run writes the same bytes)
    schreibenUndProtokollieren();
    const QByteArray ganz = lesen(ziel);
    ASSERT_TRUE(ganz.contains("</Document>"));
    const auto pruefen = [&](const QString& zustand) {
        SCOPED_TRACE(zustand.toStdString());
        if (existiert(ziel)) {
            EXPECT_EQ(lesen(ziel), ganz);
            EXPECT_TRUE(SepaFruehererLauf(auswahl).has_value());
        }
    };
    Absturz a;
    int n = 0;
    for (; n < 100; ++n) {
        vorher.herstellen();
        const bool abgebrochen = a.laufen(n, schreibenUndProtokollieren);
        a.stromausfaelle(pruefen);
        pruefen(QStringLiteral("Abbruch vor Schritt %1").arg(n));
        if (!abgebrochen) break;
    }
    EXPECT_LT(n, 100);
    EXPECT_EQ(lesen(ziel), ganz);
}

// ---- the notification data pair ---------------------------------------------------------------

// The two files of an employee's notification data: after a kill or a power loss at each step
// of the save and the start's repair, both old or both new, and nothing of the save left over.
TEST_F(Schutzprotokolle, VersichertendatenPaarBleibtGanz) {
    const QString vm = T("FIRMA_EldaVM_7.DAT"), vr = T("FIRMA_EldaVR_7.DAT");
    EldaPanelModell m;
    m.setText(T("FNA1"), T("Alt"));
    m.setText(T("REFW"), T("ALT-1"));
    EldaPanelSpeichern(m, T("FIRMA"), T("7"));
    const QByteArray altVM = lesen(vm), altVR = lesen(vr);
    ASSERT_TRUE(altVM.contains("Alt") && altVR.contains("ALT-1"));
    m.setText(T("FNA1"), T("Neu"));
    m.setText(T("REFW"), T("NEU-2"));
    const Ordnerstand vorher = Ordnerstand::aufnehmen();
    int neu = 0;
    const auto pruefen = [&](const QString& zustand) {
        SCOPED_TRACE(zustand.toStdString());
        // the start
        DateipaareVollenden(T("."));
        VerlasseneTempDateienAufraeumen(T("."), true);
        const QByteArray a = lesen(vm), b = lesen(vr);
        const bool alt = a == altVM && b == altVR;
        EXPECT_TRUE(alt || (a.contains("Neu") && b.contains("NEU-2"))) << a.toStdString() << " | " << b.toStdString();
        neu += !alt;
        EXPECT_EQ(dateien().filter(T("FIRMA_Elda")), (QStringList{vm, vr}));
    };
    Absturz a;
    Antwort still(true);
    dialogeSetzen(&still);
    int n = 0;
    for (; n < 100; ++n) {
        vorher.herstellen();
        const bool abgebrochen = a.laufen(n, [&] { EldaPanelSpeichern(m, T("FIRMA"), T("7")); });
        a.stromausfaelle(pruefen);
        pruefen(QStringLiteral("Abbruch vor Schritt %1").arg(n));
        if (!abgebrochen) break;
    }
    EXPECT_LT(n, 100);
    EXPECT_GT(neu, 0);
}

// The simulation finds the fault of the two files written one after the other, as the pair was
// written before: some kill points and power losses leave the new one beside the old other.
TEST_F(Schutzprotokolle, ZweiEinzelneSchreibvorgaengeWerdenErkannt) {
    schreiben(T("A.DAT"), "alt");
    schreiben(T("B.DAT"), "alt");
    const Ordnerstand vorher = Ordnerstand::aufnehmen();
    int zustaende = 0, gemischt = 0;
    const auto pruefen = [&](const QString&) {
        ++zustaende;
        gemischt += lesen(T("A.DAT")) != lesen(T("B.DAT"));
    };
    Absturz a;
    for (int n = 0; n < 100; ++n) {
        vorher.herstellen();
        const bool abgebrochen = a.laufen(n, [] {
            DateiAtomarSchreiben(T("A.DAT"), "neu");
            DateiAtomarSchreiben(T("B.DAT"), "neu");
        });
        a.stromausfaelle(pruefen);
        pruefen({});
        if (!abgebrochen) break;
    }
    EXPECT_GT(gemischt, 0);
    EXPECT_LT(gemischt, zustaende);
}

// The repair takes only what the pair's writer makes: a marker of a run still going, of another
// computer, or one that names files of another pattern stays with its files.
TEST_F(Schutzprotokolle, PaarreparaturNimmtNurEigenes) {
    const QString host = TempHostKennung();
    const QString tot = QString::number(BeendeterProzess());
    const QString lebt = QString::number(::getppid());
    const auto tmp = [&](const QString& name, const QString& pid, const char* rechner = nullptr) {
        return name + u'~' + (rechner ? T(rechner) : host) + u'~' + pid + T("~0badcafe");
    };
    // a run stopped after its marker: finished
    schreiben(T("A_EldaVM_1.DAT"), "alt");
    schreiben(T("A_EldaVR_1.DAT"), "alt");
    schreiben(tmp(T("A_EldaVM_1.DAT"), tot) + T(".neu"), "neu");
    schreiben(tmp(T("A_EldaVR_1.DAT"), tot) + T(".neu"), "neu");
    schreiben(tmp(T("A_EldaVM_1.DAT"), tot) + T(".paar"),
              (tmp(T("A_EldaVM_1.DAT"), tot) + T(".neu\r\n") + tmp(T("A_EldaVR_1.DAT"), tot) + T(".neu\r\n")).toUtf8());
    // a run still going, one of another computer, a marker naming a file outside the folder
    schreiben(tmp(T("B_EldaVM_2.DAT"), lebt) + T(".paar"),
              (tmp(T("B_EldaVM_2.DAT"), lebt) + T(".neu\r\n") + tmp(T("B_EldaVR_2.DAT"), lebt) + T(".neu\r\n")).toUtf8());
    schreiben(tmp(T("B_EldaVM_2.DAT"), lebt) + T(".neu"), "neu");
    schreiben(tmp(T("C_EldaVM_3.DAT"), tot, "anderer") + T(".paar"), "x");
    schreiben(tmp(T("C_EldaVM_3.DAT"), tot, "anderer") + T(".neu"), "neu");
    schreiben(tmp(T("D_EldaVM_4.DAT"), tot) + T(".paar"),
              (tmp(T("D_EldaVM_4.DAT"), tot) + T(".neu\r\n../") + tmp(T("D_EldaVR_4.DAT"), tot) + T(".neu\r\n")).toUtf8());
    schreiben(tmp(T("D_EldaVM_4.DAT"), tot) + T(".neu"), "neu");
    // a run stopped before its marker: its files go; a user's file alike in name stays
    schreiben(tmp(T("E_EldaVM_5.DAT"), tot) + T(".neu"), "neu");
    schreiben(T("E_EldaVM_5.DAT.neu"), "eigen");
    DateipaareVollenden(T("."));
    EXPECT_EQ(lesen(T("A_EldaVM_1.DAT")), "neu");
    EXPECT_EQ(lesen(T("A_EldaVR_1.DAT")), "neu");
    QStringList da = dateien();
    da.sort();
    QStringList erwartet{T("A_EldaVM_1.DAT"), T("A_EldaVR_1.DAT"), tmp(T("B_EldaVM_2.DAT"), lebt) + T(".neu"),
                           tmp(T("B_EldaVM_2.DAT"), lebt) + T(".paar"), tmp(T("C_EldaVM_3.DAT"), tot, "anderer") + T(".neu"),
                           tmp(T("C_EldaVM_3.DAT"), tot, "anderer") + T(".paar"), tmp(T("D_EldaVM_4.DAT"), tot) + T(".neu"),
                           tmp(T("D_EldaVM_4.DAT"), tot) + T(".paar"), T("E_EldaVM_5.DAT.neu"), T("FIRMA.ABR"),
                           T("FIRMA.PER")};
    erwartet.sort();
    EXPECT_EQ(da, erwartet);
}

}  // namespace
