// The login password: digest form, login and password change.
#include "shell/TPasswordDlg.h"
#include "store/Einstellungen.h"
#include "store/Kennwort.h"
#include "support/Arbeitsordner.h"
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

namespace {
const QString Falsch = QStringLiteral("Das von Ihnen eingegebene Kennwort ist falsch!");
const QString Hinweis = QStringLiteral("Geben Sie bitte in der nun folgenden Eingabemaske Ihr aktuelles Kennwort ein "
                                       "und anschließend Ihr neues Kennwort!");
const QString Aktuell = QStringLiteral("Bitte geben Sie Ihr aktuelles Kennwort ein:");
const QString Neu = QStringLiteral("Bitte geben Sie Ihr neues Kennwort ein:");
const QString Registriert = QStringLiteral("Ihr neues Kennwort wurde registriert!");
const QString NichtGeaendert = QStringLiteral("Ihr Kennwort konnte nicht geändert werden!");

// a settings file whose password field holds wert, every other byte set
QByteArray einstellungenMit(const QByteArray& wert) {
    QByteArray b(416, '\0');
    for (int i = 0; i < b.size(); ++i) b[i] = char(0x41 + i % 26);
    b[0] = 4;
    b[108] = 1;
    for (int i = 109; i < 160; ++i) b[i] = '\0';
    b[109] = char(wert.size());
    b.replace(110, wert.size(), wert);
    return b;
}

QByteArray kennwortFeld(const QByteArray& datei) {
    return datei.mid(110, static_cast<unsigned char>(datei[109]));
}

class Kennwort : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        KennwortIterationenSetzen(1000);
    }
    void TearDown() override {
        KennwortIterationenSetzen(200000);
        Arbeitsordner::TearDown();
    }
    void laden(const QByteArray& wert) {
        schreiben("Lohnver.LOA", einstellungenMit(wert));
        EinstellungenLaden();
    }
    // a login dialog that must be shown exactly once
    KennwortAbfrage einmal(std::optional<QString> antwort) {
        return [this, antwort] {
            ++abfragen;
            return antwort;
        };
    }
    int abfragen = 0;
};

// records the title and masking of every input box
class EingabePruefer : public SkriptDialoge {
public:
    bool Eingabe(const QString& titel, const QString& aufforderung, QString& wert, bool maskiert) override {
        titel_ << titel;
        alleMaskiert = alleMaskiert && maskiert;
        return SkriptDialoge::Eingabe(titel, aufforderung, wert, maskiert);
    }
    QStringList titel_;
    bool alleMaskiert = true;
};
}  // namespace

TEST(KennwortDigest, FormPasstInsFeldUndIstNieKalm) {
    KennwortIterationenSetzen(200000);
    const QString d = KennwortDigest("geheim");
    EXPECT_LE(d.size(), 50);
    EXPECT_TRUE(d.startsWith("$p2$200000$"));
    EXPECT_NE(d, "kalm");
    EXPECT_TRUE(IstKennwortDigest(d));
    EXPECT_FALSE(d.contains("geheim"));
    EXPECT_TRUE(QRegularExpression("^[\\x21-\\x7E]+$").match(d).hasMatch()) << d.toStdString();
    EXPECT_TRUE(KennwortPruefen("geheim", d));
    // the largest count still fits
    KennwortIterationenSetzen(5000000);
    EXPECT_EQ(KennwortIterationen(), 999999);
    KennwortIterationenSetzen(1000);
    // a digest made with another count still verifies
    EXPECT_TRUE(KennwortPruefen("geheim", d));
}

TEST(KennwortDigest, Vergleiche) {
    KennwortIterationenSetzen(1000);
    const QString lang = QString(50, 'a');
    const QString d = KennwortDigest("Geheim1");
    EXPECT_NE(d, KennwortDigest("Geheim1"));  // fresh salt every time
    struct Fall {
        QString eingabe, gespeichert;
        bool gleich;
    } faelle[] = {
        {"Geheim1", d, true},
        {"geheim1", d, false},     // case counts
        {"Geheim", d, false},
        {"", d, false},
        {"äöüß€", KennwortDigest("äöüß€"), true},
        {lang + "xyz", KennwortDigest(lang), true},  // the entry is cut to 50 characters
        {"geheim", "geheim", true},                  // legacy clear text, exact
        {"Geheim", "geheim", false},
        {"", "", false},           // an empty entry never logs in
        {"kalm", "kalm", false},   // "kalm" means no password
        {"x", "$p2$1000$kaputt$kaputt", false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(KennwortPruefen(f.eingabe, f.gespeichert), f.gleich)
            << f.eingabe.toStdString() << " / " << f.gespeichert.toStdString();
    EXPECT_FALSE(IstKennwortDigest("kalm"));
    EXPECT_FALSE(IstKennwortDigest("$p2$1000$abc$def"));
}

TEST_F(Kennwort, OhneKennwortKeinDialog) {
    laden("kalm");
    EXPECT_TRUE(Anmelden(einmal(QString("egal"))));
    EXPECT_EQ(abfragen, 0);
}

TEST_F(Kennwort, AnmeldenMitDigest) {
    laden(KennwortDigest("Geheim1").toLatin1());
    EXPECT_TRUE(Anmelden(einmal(QString("Geheim1"))));
    dlg.nachricht(Falsch).nachricht(Falsch).nachricht(Falsch);
    EXPECT_FALSE(Anmelden(einmal(QString("geheim1"))));
    EXPECT_FALSE(Anmelden(einmal(std::nullopt)));  // cancelled
    EXPECT_FALSE(Anmelden(einmal(QString())));
    EXPECT_EQ(abfragen, 4);
}

TEST_F(Kennwort, KlartextWirdNachErfolgreicherAnmeldungErsetzt) {
    const QByteArray vorher = einstellungenMit("geheim");
    schreiben("Lohnver.LOA", vorher);
    EinstellungenLaden();
    dlg.nachricht(Falsch);
    EXPECT_FALSE(Anmelden(einmal(QString("Geheim"))));
    EXPECT_EQ(lesen("Lohnver.LOA"), vorher);  // a failed login writes nothing

    EXPECT_TRUE(Anmelden(einmal(QString("geheim"))));
    const QByteArray nachher = lesen("Lohnver.LOA");
    const QString digest = QString::fromLatin1(kennwortFeld(nachher));
    EXPECT_TRUE(IstKennwortDigest(digest)) << digest.toStdString();
    EXPECT_EQ(Anmeldekennwort, digest);
    EXPECT_EQ(nachher.left(109), vorher.left(109));
    EXPECT_EQ(nachher.mid(160), vorher.mid(160));
    EXPECT_FALSE(nachher.contains("geheim"));

    // from now on only the digest is compared
    EinstellungenLaden();
    EXPECT_TRUE(Anmelden(einmal(QString("geheim"))));
    EXPECT_EQ(lesen("Lohnver.LOA"), nachher);
}

TEST_F(Kennwort, LeererKlartextLaesstNiemandenHinein) {
    laden("");
    dlg.nachricht(Falsch).nachricht(Falsch);
    EXPECT_FALSE(Anmelden(einmal(QString())));
    EXPECT_FALSE(Anmelden(einmal(std::nullopt)));
}

TEST_F(Kennwort, AendernOhneBisherigesKennwort) {
    EingabePruefer pruefer;
    dialogeSetzen(&pruefer);
    laden("kalm");
    pruefer.eingabe(Neu, "x").nachricht(NichtGeaendert);
    EXPECT_FALSE(KennwortAendern());
    EXPECT_EQ(Anmeldekennwort, "kalm");
    pruefer.eingabe(Neu, "", false).nachricht(NichtGeaendert);
    EXPECT_FALSE(KennwortAendern());
    pruefer.eingabe(Neu, "xy").nachricht(Registriert);
    EXPECT_TRUE(KennwortAendern());
    EXPECT_TRUE(pruefer.vollstaendig()) << pruefer.abweichungen().join('\n').toStdString();
    EXPECT_EQ(pruefer.titel_, QStringList(3, "Kennwort ändern"));
    EXPECT_TRUE(pruefer.alleMaskiert);
    dialogeSetzen(&dlg);

    EinstellungenSpeichern();
    EXPECT_TRUE(IstKennwortDigest(QString::fromLatin1(kennwortFeld(lesen("Lohnver.LOA")))));
    EinstellungenLaden();
    EXPECT_TRUE(KennwortGesetzt());
    EXPECT_TRUE(Anmelden(einmal(QString("xy"))));
}

TEST_F(Kennwort, AendernMitBisherigemKennwort) {
    laden(KennwortDigest("alt").toLatin1());
    const QString alt = Anmeldekennwort;

    dlg.nachricht(Hinweis).eingabe(Aktuell, "falsch").nachricht(Falsch).nachricht(NichtGeaendert);
    EXPECT_FALSE(KennwortAendern());
    dlg.nachricht(Hinweis).eingabe(Aktuell, "", false).nachricht(Falsch).nachricht(NichtGeaendert);
    EXPECT_FALSE(KennwortAendern());
    dlg.nachricht(Hinweis).eingabe(Aktuell, "alt").eingabe(Neu, "", false).nachricht(NichtGeaendert);
    EXPECT_FALSE(KennwortAendern());
    EXPECT_EQ(Anmeldekennwort, alt);

    dlg.nachricht(Hinweis).eingabe(Aktuell, "alt").eingabe(Neu, "kalm").nachricht(Registriert);
    EXPECT_TRUE(KennwortAendern());
    // "kalm" as a password is stored as a digest like any other
    EXPECT_TRUE(KennwortGesetzt());
    EXPECT_TRUE(Anmelden(einmal(QString("kalm"))));
}

TEST_F(Kennwort, AendernErsetztKlartext) {
    const QString alt = "alt" + QString(47, 'Q');
    laden(alt.toLatin1());
    dlg.nachricht(Hinweis).eingabe(Aktuell, alt).eingabe(Neu, "neu").nachricht(Registriert);
    EXPECT_TRUE(KennwortAendern());
    EinstellungenSpeichern();
    const QByteArray feld = lesen("Lohnver.LOA").mid(109, 51);
    const int n = static_cast<unsigned char>(feld[0]);
    EXPECT_TRUE(IstKennwortDigest(QString::fromLatin1(feld.mid(1, n))));
    // nothing of the old password stays behind the shorter digest
    EXPECT_EQ(feld.mid(1 + n), QByteArray(50 - n, '\0'));
}

// the login dialog is wide enough for its whole caption in the title bar ("Anmelden bei ..."),
// and never wider than the screen
TEST_F(Kennwort, AnmeldedialogZeigtSeinenTitelGanz) {
    zqTestApp();
    TPasswordDlg d;
    d.adjustSize();
    QFont fett = d.font();
    fett.setBold(true);
    EXPECT_GE(d.width(), QFontMetrics(fett).horizontalAdvance(d.windowTitle()) + 80) << d.width();
    const int frei = QGuiApplication::primaryScreen()->availableGeometry().width();
    EXPECT_LE(TitelBreite(QString(300, u'W'), d.font()), frei);
}
