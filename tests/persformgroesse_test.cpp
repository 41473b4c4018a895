// The employee window on a 1366 x 768 screen: it fits, its command row can be reached, its
// fields show their usual content and every label is shown whole.
#include "payroll/TPersForm.h"
#include "support/PersFormOrdner.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>

namespace {

// the offscreen screen of this test program: 1366 x 768, set before the application starts
const bool bildschirmGesetzt = [] {
    // one file per process: ctest runs the cases of this program side by side, and a shared file
    // could be read while another process truncates it
    const QString datei =
        QDir::tempPath() + QStringLiteral("/zq_bildschirm_1366x768_%1.json").arg(QCoreApplication::applicationPid());
    QFile f(datei);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(R"({"screens":[{"name":"Bildschirm","x":0,"y":0,"width":1366,"height":768,)"
                R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + datei).toLocal8Bit().constData(), 1);
    return true;
}();

class PersFormGroesse : public PersFormOrdner {};

TEST_F(PersFormGroesse, PasstAufDenBildschirmMitErreichbarerBefehlszeile) {
    ASSERT_TRUE(bildschirmGesetzt);
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(bildschirm.size(), QSize(1366, 768));
    form->show();
    QCoreApplication::processEvents();
    const QByteArray ziel = qgetenv("ZQ_PERSFORM_BILD");
    if (!ziel.isEmpty()) form->grab().save(QString::fromLocal8Bit(ziel) + QStringLiteral("_1366.png"));

    EXPECT_TRUE(bildschirm.contains(form->frameGeometry())) << form->frameGeometry().width() << "x"
                                                            << form->frameGeometry().height();
    for (const char* name : {"Button1", "Button2", "Button5", "BitBtn1", "BerechnenButon", "Button6", "Button3",
                             "SpeedButton5"}) {
        auto* b = el(name);
        ASSERT_NE(b, nullptr);
        const QRect aufDemSchirm(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_TRUE(b->isVisible() && bildschirm.contains(aufDemSchirm))
            << name << " at " << aufDemSchirm.x() << "," << aufDemSchirm.y();
        // not hidden behind the scrolled columns: the button lies in the window itself
        EXPECT_TRUE(form->rect().contains(QRect(b->mapTo(form.get(), QPoint(0, 0)), b->size()))) << name;
    }
}

TEST_F(PersFormGroesse, FelderZeigenIhrenInhaltUndJedeBeschriftungGanz) {
    form->show();
    QCoreApplication::processEvents();
    const struct {
        const char* feld;
        const char* inhalt;
    } faelle[] = {
        {"OrtEdit", "Klosterneuburg"}, {"PLZEdit", "3400"}, {"AdresseLandEdit", "A"},
        {"FamNameEdit", "Musterfrau-Berger"}, {"StrasseEdit", "Hauptstraße 12a"}, {"SVNrEdit", "1234010180"},
        {"EintrittsDatumEdit", "01.03.2016"}, {"GehaltEdit", "12345,67"}, {"NettoBetragEdit", "-1234,56"},
    };
    for (const auto& f : faelle) {
        auto* e = el<QLineEdit>(f.feld);
        ASSERT_NE(e, nullptr);
        const int platz = e->width() - 8;  // frame and text margins
        EXPECT_GE(platz, e->fontMetrics().horizontalAdvance(QString::fromUtf8(f.inhalt))) << f.feld;
    }
    for (QLabel* l : form->findChildren<QLabel*>()) {
        if (!l->objectName().endsWith(QLatin1String("Beschriftung")) || !l->isVisibleTo(form.get())) continue;
        EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->objectName().toStdString();
        EXPECT_NE(l->buddy(), nullptr) << l->objectName().toStdString();
    }
}

}  // namespace
