// The window binding offscreen, on a small model: the user's typing, choice and click write the
// model before the change handlers run; the program's changes reach the controls without
// running a handler; leaving a control runs its rules, a failing rule keeps the focus, a
// refusing one takes it back with the text selected, and a message box taking the activation
// runs nothing.
#include "platform/Feldbindung.h"
#include "platform/SkriptDialoge.h"
#include "store/Routinen.h"
#include "store/Zahlen.h"
#include "support/Arbeitsordner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// texts and check states by name; every user input is logged
class Testmodell : public Feldmodell {
public:
    QHash<QString, QString> texte{{"Betrag", "0"}, {"Liste", ""}, {"Eingabe", ""}, {"Anzeige", "A"}};
    QHash<QString, bool> haken{{"Haken", false}};
    QStringList protokoll;
    std::function<void(const QString&)> geaendert;

    void setText(const QString& n, const QString& t) {
        texte[n] = t;
        if (geaendert) geaendert(n);
    }

    bool feldVorhanden(const QString& n) const override { return texte.contains(n) || haken.contains(n); }
    QString feldText(const QString& n) const override { return texte.value(n); }
    bool feldAngehakt(const QString& n) const override { return haken.value(n); }
    void eingegeben(const QString& n, const QString& t) override {
        protokoll << n + QStringLiteral(" getippt ") + t;
        texte[n] = t;
    }
    void geklickt(const QString& n, bool an) override {
        protokoll << n + (an ? QStringLiteral(" an") : QStringLiteral(" aus"));
        haken[n] = an;
    }
    void gewaehlt(const QString& n, const QString& e) override {
        protokoll << n + QStringLiteral(" gewählt ") + e;
        texte[n] = e.left(2);
    }
};

class FeldbindungTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialogeSetzen(&dlg);
        auto* l = new QVBoxLayout(&fenster);
        auto neu = [&](QWidget* w, const char* name) {
            w->setObjectName(QString::fromLatin1(name));
            l->addWidget(w);
            return w;
        };
        betrag = static_cast<QLineEdit*>(neu(new QLineEdit, "Betrag"));
        liste = static_cast<QComboBox*>(neu(new QComboBox, "Liste"));
        liste->addItems({"", "03 Anmeldung", "04 Abmeldung"});
        eingabe = static_cast<QComboBox*>(neu(new QComboBox, "Eingabe"));
        eingabe->setEditable(true);
        haken = static_cast<QCheckBox*>(neu(new QCheckBox, "Haken"));
        anzeige = static_cast<QLabel*>(neu(new QLabel, "Anzeige"));
        fremd = static_cast<QLineEdit*>(neu(new QLineEdit, "Fremd"));
        bindung = new Feldbindung(m, &fenster);
        for (QWidget* w : std::initializer_list<QWidget*>{betrag, liste, eingabe, haken, anzeige})
            EXPECT_TRUE(bindung->binden(w)) << w->objectName().toStdString();
        EXPECT_FALSE(bindung->binden(fremd));
        m.geaendert = [this](const QString& n) { bindung->zeigen(n); };
        for (const char* n : {"Betrag", "Liste", "Eingabe", "Haken"})
            bindung->beiAenderung(QString::fromLatin1(n), [this, n] { m.protokoll << QString::fromLatin1(n) + " Regel"; });
        fenster.show();
    }
    void TearDown() override {
        EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
        dialogeSetzen(nullptr);
    }
    static void tippen(QWidget* w, const QString& text) {
        for (QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &druck);
        }
    }
    static void verlassen(QWidget* w, Qt::FocusReason grund = Qt::TabFocusReason) {
        QFocusEvent e(QEvent::FocusOut, grund);
        QCoreApplication::sendEvent(w, &e);
    }

    SkriptDialoge dlg;
    bool app_ = (zqTestApp(), true);  // before the first widget
    QWidget fenster;
    Testmodell m;
    Feldbindung* bindung = nullptr;
    QLineEdit *betrag = nullptr, *fremd = nullptr;
    QComboBox *liste = nullptr, *eingabe = nullptr;
    QCheckBox* haken = nullptr;
    QLabel* anzeige = nullptr;
};

TEST_F(FeldbindungTest, BenutzerSchreibtDasModellDannLaufenDieRegeln) {
    // the controls show the model once bound
    EXPECT_EQ(betrag->text(), QStringLiteral("0"));
    EXPECT_EQ(anzeige->text(), QStringLiteral("A"));
    EXPECT_EQ(bindung->steuerelement(QStringLiteral("Haken")), haken);
    EXPECT_EQ(bindung->steuerelement(QStringLiteral("Fremd")), nullptr);

    betrag->selectAll();
    tippen(betrag, QStringLiteral("12"));
    tippen(eingabe->lineEdit(), QStringLiteral("x"));
    liste->setCurrentIndex(2);
    emit liste->activated(2);
    haken->click();
    EXPECT_EQ(m.protokoll, (QStringList{"Betrag getippt 1", "Betrag Regel", "Betrag getippt 12", "Betrag Regel",
                                        "Eingabe getippt x", "Eingabe Regel", "Liste gewählt 04 Abmeldung",
                                        "Liste Regel", "Haken an", "Haken Regel"}));
}

TEST_F(FeldbindungTest, ProgrammAenderungZeigtOhneRegel) {
    haken->setFocus();
    const QString lang = QStringLiteral("ein Text, der länger ist als das Feld breit und ganz vorn gezeigt wird");
    m.setText(QStringLiteral("Betrag"), lang);
    m.setText(QStringLiteral("Eingabe"), QStringLiteral("B2"));
    m.setText(QStringLiteral("Liste"), QStringLiteral("03 Anmeldung"));
    m.setText(QStringLiteral("Anzeige"), QStringLiteral("neu"));
    m.haken[QStringLiteral("Haken")] = true;
    bindung->zeigen(QStringLiteral("Haken"));
    EXPECT_EQ(betrag->text(), lang);
    EXPECT_EQ(betrag->cursorPosition(), 0);  // the beginning is in view
    EXPECT_EQ(eingabe->currentText(), QStringLiteral("B2"));
    EXPECT_EQ(liste->currentIndex(), 1);
    EXPECT_EQ(anzeige->text(), QStringLiteral("neu"));
    EXPECT_TRUE(haken->isChecked());
    EXPECT_TRUE(m.protokoll.isEmpty());  // no handler ran, nothing written back

    // without anfangZeigen the cursor stays where setting the text puts it
    m.texte[QStringLiteral("Betrag")] = QStringLiteral("12345");
    bindung->zeigen(QStringLiteral("Betrag"), false);
    EXPECT_EQ(betrag->cursorPosition(), 5);
    // a list text without its item shows no item
    m.setText(QStringLiteral("Liste"), QStringLiteral("99"));
    EXPECT_EQ(liste->currentIndex(), -1);
}

TEST_F(FeldbindungTest, VerlassenRegelnUndFokus) {
    const QString kein = QStringLiteral("'%1' ist kein gültiger Fließkommawert");
    // a number rule that raises: the box, the text stays, the field keeps the focus
    bindung->beimVerlassen(betrag, [this] {
        m.setText(QStringLiteral("Betrag"), NurZahlzeichen(m.texte.value(QStringLiteral("Betrag"))));
        (void)TextZuZahl(m.texte.value(QStringLiteral("Betrag")));
    });

    const struct {
        const char* getippt;
        Qt::FocusReason grund;
        const char* danach;
        bool fehler, fokus;
    } faelle[] = {
        {"12,5x", Qt::TabFocusReason, "12,5", false, false},
        {"1.234,50", Qt::TabFocusReason, "1.234,50", true, true},
        {"1.234,50", Qt::MouseFocusReason, "1.234,50", true, true},
        {"abc", Qt::ActiveWindowFocusReason, "abc", false, false},  // a message box took the activation
        {"abc", Qt::PopupFocusReason, "abc", false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.getippt);
        m.setText(QStringLiteral("Betrag"), QStringLiteral("0"));  // a valid text before the focus moves on
        haken->setFocus();
        betrag->clear();
        tippen(betrag, QString::fromLatin1(f.getippt));
        if (f.fehler) dlg.fehler(kein.arg(QString::fromLatin1(f.getippt)));
        verlassen(betrag, f.grund);
        EXPECT_EQ(betrag->text(), QString::fromLatin1(f.danach));
        EXPECT_EQ(fenster.focusWidget() == betrag, f.fokus);
        EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
    }

    // a rule that refuses: the focus comes back with the text selected
    bool annehmen = false;
    bindung->beimVerlassen(fremd, [&annehmen] { return annehmen; });
    m.setText(QStringLiteral("Betrag"), QStringLiteral("0"));
    betrag->setFocus();
    fremd->setText(QStringLiteral("N25x"));
    verlassen(fremd);
    QCoreApplication::processEvents();
    EXPECT_EQ(fenster.focusWidget(), fremd);
    EXPECT_EQ(fremd->selectedText(), QStringLiteral("N25x"));
    annehmen = true;
    betrag->setFocus();
    verlassen(fremd);
    EXPECT_EQ(fenster.focusWidget(), betrag);
}

}  // namespace
