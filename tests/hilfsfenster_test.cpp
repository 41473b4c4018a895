// The text viewer, the calendar and the data-folder window, offscreen.
#include "platform/Fehler.h"
#include "platform/Hilfsfenster.h"
#include "shell/Hilfe.h"
#include "shell/Kalender.h"
#include "shell/TDatenForm.h"
#include "shell/THilfeForm.h"
#include "shell/TKalenderForm.h"
#include "shell/TVideosForm.h"
#include "support/Arbeitsordner.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace {

class Hilfsfenster : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        zqTestApp();
    }
    void TearDown() override {
        THilfeForm::druckdialog = nullptr;
        Arbeitsordner::TearDown();
    }
    static QStringList listenzeilen(const QListWidget* l) {
        QStringList z;
        for (int i = 0; i < l->count(); ++i) z << l->item(i)->text();
        return z;
    }
};

TEST_F(Hilfsfenster, WagenruecklaufBeendetZeileZeilenvorschubFaelltWeg) {
    const struct {
        const char* inhalt;
        QStringList zeilen;
    } faelle[] = {
        {"Code 1\r\n\r\nCode 2\r\n", {"Code 1", "", "Code 2"}},
        {"nur CR\rzweite\r", {"nur CR", "zweite"}},
        {"LF\nallein\r\n", {"LFallein"}},
        {"offen\r\nletzte ohne Ende", {"offen", "letzte ohne Ende"}},
        {"", {}},
    };
    for (const auto& f : faelle) {
        schreiben("t.txt", f.inhalt);
        EXPECT_EQ(HilfeZeilenLesen(QStringLiteral("T.TXT")), f.zeilen) << f.inhalt;
    }
}

TEST_F(Hilfsfenster, TextbetrachterZeigtDieDateiInFesterSchrift) {
    schreiben("VersicherungsTraeger.txt", "11 Wien\r\n12 Nieder\xF6sterreich\r\n");
    HilfeZeigen(QStringLiteral("versicherungstraeger.TXT"), QStringLiteral("INFO: Versicherungsträger"));
    ASSERT_TRUE(HilfeForm);
    THilfeForm& f = *HilfeForm;
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("INFO: Versicherungsträger"));
    EXPECT_EQ(f.pos(), QPoint(5, 5));
    EXPECT_EQ(HilfeTextDatei, QStringLiteral("versicherungstraeger.TXT"));
    EXPECT_EQ(listenzeilen(f.HilfeListBox), QStringList({"11 Wien", "12 Niederösterreich"}));
    EXPECT_EQ(f.HilfeListBox->font().family(), QStringLiteral("Lucida Console"));
    EXPECT_TRUE(f.HilfeListBox->font().fixedPitch());
    EXPECT_EQ(f.SpeedButton1->toolTip(), QStringLiteral("an den Drucker senden"));

    // a second viewer: the first keeps its own file
    schreiben("Lohnarten.TXT", "100 Lohn\r\n");
    HilfeZeigen(QStringLiteral("Lohnarten.TXT"), QStringLiteral("INFO: Lohnarten"));
    EXPECT_NE(HilfeForm.data(), &f);
    EXPECT_EQ(f.datei(), QStringLiteral("versicherungstraeger.TXT"));

    f.SpeedButton2->click();
    EXPECT_FALSE(f.isVisible());
    HilfeForm->close();
}

TEST_F(Hilfsfenster, FehlendeTextdateiGibtDenEAFehlerUndKeinFenster) {
    HilfeForm = nullptr;
    EXPECT_THROW(HilfeZeigen(QStringLiteral("fehlt.txt"), QStringLiteral("INFO")), EAFehler);
    EXPECT_FALSE(HilfeForm);
}

TEST_F(Hilfsfenster, DruckenNurNachBestaetigungDesDialogs) {
    schreiben("Liste.txt", "Zeile 1\r\nZeile 2\r\n");
    HilfeTextDatei = QStringLiteral("Liste.txt");
    THilfeForm f;
    int gefragt = 0;
    THilfeForm::druckdialog = [&gefragt](QPrinter&) {
        ++gefragt;
        return false;
    };
    f.SpeedButton1->click();
    EXPECT_EQ(gefragt, 1);
    EXPECT_FALSE(existiert("druck.pdf"));

    const QString ziel = pfad("druck.pdf");
    THilfeForm::druckdialog = [&ziel](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(ziel);
        return true;
    };
    f.SpeedButton1->click();
    EXPECT_TRUE(lesen("druck.pdf").startsWith("%PDF"));
}

TEST(KalenderSchritt, TagZuerstAufDenErsten) {
    const struct {
        QDate von;
        int richtung;
        QDate nach;
    } faelle[] = {
        {{2016, 1, 31}, 1, {2016, 2, 1}},
        {{2016, 12, 15}, 1, {2017, 1, 1}},
        {{2016, 1, 10}, -1, {2015, 12, 1}},
        {{2016, 3, 31}, -1, {2016, 2, 1}},
    };
    for (const auto& f : faelle) EXPECT_EQ(KalenderMonatSchritt(f.von, f.richtung), f.nach) << f.von.toString().toStdString();
}

TEST_F(Hilfsfenster, KalenderZeigtHeuteUndBlaettertMonatsweise) {
    zeit.stellen(QDateTime(QDate(2016, 1, 31), QTime(9, 0)));
    KalenderZeigen();
    ASSERT_TRUE(KalenderForm);
    TKalenderForm& k = *KalenderForm;
    EXPECT_TRUE(k.isVisible());
    EXPECT_EQ(k.windowTitle(), QStringLiteral("Kalender"));
    EXPECT_TRUE(k.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(k.Calendar1->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(k.Calendar1->selectedDate(), QDate(2016, 1, 31));
    EXPECT_EQ(k.Monat->text(), QStringLiteral("1"));
    EXPECT_EQ(k.Jahr->text(), QStringLiteral("2016"));

    k.Button2->click();
    EXPECT_EQ(k.Calendar1->selectedDate(), QDate(2016, 2, 1));
    EXPECT_EQ(k.Monat->text(), QStringLiteral("2"));
    k.Button1->click();
    k.Button1->click();
    EXPECT_EQ(k.Calendar1->selectedDate(), QDate(2015, 12, 1));
    EXPECT_EQ(k.Monat->text(), QStringLiteral("12"));
    EXPECT_EQ(k.Jahr->text(), QStringLiteral("2015"));
    EXPECT_EQ(k.Calendar1->monthShown(), 12);
    // a day chosen in the calendar updates the labels too
    k.Calendar1->setSelectedDate(QDate(2016, 7, 4));
    EXPECT_EQ(k.Monat->text(), QStringLiteral("7"));
    EXPECT_EQ(k.Button1->toolTip(), QStringLiteral("1 Monat zurück"));
    EXPECT_EQ(k.Button2->toolTip(), QStringLiteral("1 Monat nach vor"));

    // each opener gets a new window
    KalenderZeigen();
    EXPECT_NE(KalenderForm.data(), &k);
    KalenderForm->close();
    k.close();
}

// opened while a modal window is in front (the employee window), they become its children
// and so take input
TEST_F(Hilfsfenster, VorEinemModalenFensterNehmenSieEingaben) {
    schreiben("Liste.txt", "Zeile\r\n");
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    KalenderZeigen();
    HilfeZeigen(QStringLiteral("Liste.txt"), QStringLiteral("INFO"));
    EXPECT_EQ(KalenderForm->parentWidget(), &modal);
    EXPECT_EQ(HilfeForm->parentWidget(), &modal);
    EXPECT_TRUE(KalenderForm->isWindow());
    EXPECT_TRUE(HilfeForm->isWindow());
    // the videos window too, and the window manager keeps it over that window (a dialog of it)
    VideosZeigen();
    ASSERT_NE(VideosForm, nullptr);
    EXPECT_EQ(VideosForm->parentWidget(), &modal);
    EXPECT_EQ(VideosForm->windowType(), Qt::Dialog);
    EXPECT_TRUE(VideosForm->isVisible());
    modal.close();
    // without a modal window it is a plain window of its own again
    VideosZeigen();
    EXPECT_EQ(VideosForm->parentWidget(), nullptr);
    EXPECT_EQ(VideosForm->windowType(), Qt::Window);
    EXPECT_TRUE(VideosForm->isVisible());
    delete VideosForm;
}

// Esc closes the videos window as its close box does; the modal window it was opened over stays,
// and the next opening shows the window again
TEST_F(Hilfsfenster, VideosfensterSchliesstMitEsc) {
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    VideosZeigen();
    ASSERT_NE(VideosForm, nullptr);
    ASSERT_TRUE(VideosForm->isVisible());
    QWidget* ziel = VideosForm->focusWidget() ? VideosForm->focusWidget() : VideosForm;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(ziel, &esc);
    EXPECT_FALSE(VideosForm->isVisible());
    EXPECT_TRUE(modal.isVisible());
    VideosZeigen();
    EXPECT_TRUE(VideosForm->isVisible());
    delete VideosForm;
    modal.close();
}

// opened from a window near the bottom of the screen, the calendar and the videos window still
// lie whole, frame included, on the screen's free area: the videos window over the window it
// belongs to, the calendar at its right edge (the window leaves no room beside it)
TEST_F(Hilfsfenster, KalenderUndVideosGanzAufDemBildschirm) {
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog unten;
    unten.setWindowModality(Qt::ApplicationModal);
    unten.setGeometry(frei.left() + 40, frei.bottom() - 120, frei.width() - 80, 100);
    unten.show();
    KalenderZeigen();
    VideosZeigen();
    for (QWidget* w : {static_cast<QWidget*>(KalenderForm.data()), static_cast<QWidget*>(VideosForm)}) {
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->isVisible());
        const QRect aussen = w->frameGeometry();
        EXPECT_TRUE(frei.contains(aussen)) << aussen.top() << "+" << aussen.height() << " in " << frei.height();
        const int soll = w == VideosForm ? unten.frameGeometry().center().x() : unten.frameGeometry().right();
        EXPECT_NEAR(w == VideosForm ? aussen.center().x() : aussen.right(), soll, 20);
    }
    KalenderForm->close();
    delete VideosForm;
    unten.close();
}

TEST_F(Hilfsfenster, DatenordnerIstDerArbeitsordnerOhneTrennerAmEnde) {
    const QString erwartet = QDir::toNativeSeparators(QDir::currentPath());
    TDatenForm d;
    EXPECT_EQ(d.Directory(), erwartet);
    EXPECT_FALSE(d.isVisible());
    DatenForm = &d;
    EXPECT_EQ(Datenordner(), erwartet);
    DatenForm = nullptr;
    EXPECT_EQ(Datenordner(), erwartet);
}

TEST_F(Hilfsfenster, HakenOhneFensterMeldenSich) {
    KalenderHook = nullptr;
    HilfeTextHook = nullptr;
    dlg.nachricht("Der Kalender ist hier nicht verfügbar.")
        .nachricht("Die Datei Lohnarten.TXT kann hier nicht angezeigt werden.");
    KalenderOeffnen();
    HilfeTextOeffnen(QStringLiteral("Lohnarten.TXT"), QStringLiteral("INFO: Lohnarten"));
}

}  // namespace
