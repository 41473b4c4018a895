// Controls neither cover nor cut each other: the main window after the window manager maximised
// it, the report options window for every report, the DZ dialog and the employer data window.
#include "reports/Berichtsstarter.h"
#include "reports/TDZForm.h"
#include "reports/TDruOptForm.h"
#include "shell/TAdresseForm.h"
#include "shell/THauptmenue.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Einstellungen.h"
#include "store/Globale.h"
#include "support/Arbeitsordner.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>

namespace {

// every message is answered; the layout is what these tests look at
class StilleDialoge : public Dialoge {
public:
    void Nachricht(const QString&) override {}
    void Fehler(const QString&) override {}
    bool Frage(const QString&) override { return true; }
    bool Eingabe(const QString&, const QString&, QString& wert, bool) override {
        wert.clear();
        return false;
    }
};

bool geprueft(const QWidget* w) {
    return !w->isWindow() && w->isVisible() && !w->objectName().isEmpty()
           && !w->objectName().startsWith(QLatin1String("qt_"));
}

// the controls of a window that lie outside their parent, overlap a visible sibling, or whose
// caption does not fit
QStringList Maengel(QWidget* fenster) {
    QStringList m;
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!geprueft(w) || w->window() != fenster) continue;
        QWidget* eltern = w->parentWidget();
        // scroll areas and status bars place their content themselves
        if (qobject_cast<QAbstractScrollArea*>(eltern) || (eltern && qobject_cast<QAbstractScrollArea*>(eltern->parentWidget()))
            || qobject_cast<QStatusBar*>(eltern))
            continue;
        if (!eltern->rect().contains(w->geometry()))
            m << QStringLiteral("%1 liegt außerhalb von %2").arg(w->objectName(), eltern->objectName());
        for (QObject* o : eltern->children()) {
            auto* b = qobject_cast<QWidget*>(o);
            if (!b || b == w || !geprueft(b) || w->objectName() >= b->objectName()) continue;
            if (w->geometry().intersects(b->geometry()))
                m << QStringLiteral("%1 und %2 überdecken sich").arg(w->objectName(), b->objectName());
        }
        const auto* l = qobject_cast<QLabel*>(w);
        // pictures show a word in their place when the picture file is missing
        const bool bild = w->objectName().contains(QLatin1String("image"), Qt::CaseInsensitive);
        const bool text = (l && !bild && !l->wordWrap() && l->pixmap().isNull() && !l->text().isEmpty())
                          || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        if (text && w->width() < w->sizeHint().width())
            m << QStringLiteral("%1 ist abgeschnitten (%2 von %3 Punkten)")
                     .arg(w->objectName())
                     .arg(w->width())
                     .arg(w->sizeHint().width());
    }
    return m;
}

std::string text(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

class Fensterlayout : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        zqTestApp();
        dialogeSetzen(&still);
        leereFirmaEinrichten();
    }
    StilleDialoge still;
};

// the welcome panel of the first start neither covers a link nor leaves the client area, also when
// the window manager maximises the window after it was shown
TEST_F(Fensterlayout, HauptfensterNachDemMaximieren) {
    THauptmenue w;
    w.resize(800, 560);
    w.show();
    for (const QSize groesse : {QSize(1366, 700), QSize(1024, 740)}) {
        SCOPED_TRACE(groesse.width());
        w.resize(groesse);
        QWidget* flaeche = w.centralWidget();
        QWidget* starter = w.findChild<QWidget*>(QStringLiteral("StarterPanel"));
        QWidget* wegweiser = w.findChild<QWidget*>(QStringLiteral("WegweiserImage"));
        ASSERT_TRUE(starter->isVisible());
        ASSERT_TRUE(wegweiser->isVisible());
        // the picture is placed from the outer window's size
        const QRect aussen = w.frameGeometry();
        EXPECT_EQ(wegweiser->mapToGlobal(QPoint(0, 0)), aussen.topLeft() + QPoint(aussen.width() - 720, aussen.height() - 162));
        // every link is visible where it is: nothing lies over its corners or its middle
        QStringList verdeckt;
        QList<QLabel*> links;
        for (QLabel* l : flaeche->findChildren<QLabel*>())
            if (l->isVisible() && (l->cursor().shape() == Qt::PointingHandCursor || l->objectName().startsWith(QLatin1String("Label"))))
                links << l;
        ASSERT_GE(links.size(), 25);
        for (QLabel* l : links) {
            const QRect r = l->rect().adjusted(1, 1, -1, -1);
            for (const QPoint p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()}) {
                QWidget* oben = flaeche->childAt(l->mapTo(flaeche, p));
                if (oben != l && !l->isAncestorOf(oben)) {
                    verdeckt << QStringLiteral("%1 (%2) unter %3").arg(l->objectName(), l->text(), oben ? oben->objectName() : QStringLiteral("-"));
                    break;
                }
            }
        }
        EXPECT_TRUE(verdeckt.isEmpty()) << text(verdeckt);
        QStringList aussenliegend;
        for (QWidget* c : {starter, wegweiser, w.findChild<QWidget*>(QStringLiteral("StarterMenuePanel"))})
            if (!c->parentWidget()->rect().contains(c->geometry())) aussenliegend << c->objectName();
        EXPECT_TRUE(aussenliegend.isEmpty()) << text(aussenliegend);
    }
}

// the options window as each report shows it
TEST_F(Fensterlayout, OptionenfensterJeBericht) {
    TDruOptForm optionen;
    for (const Berichtsstarter& s : Berichtsstartertabelle()) {
        SCOPED_TRACE(s.schluessel.toStdString());
        BerichtVorbereiten(s.art, &optionen);
        const QStringList m = Maengel(&optionen);
        EXPECT_TRUE(m.isEmpty()) << text(m);
    }
    TDZForm dz(optionen);
    dz.show();
    EXPECT_TRUE(Maengel(&dz).isEmpty()) << text(Maengel(&dz));
}

// the short number fields show all their digits
TEST_F(Fensterlayout, DienstgeberfensterZeigtAlleZiffern) {
    TAdresseForm f;
    f.show();
    const struct {
        const char* feld;
        int ziffern;
    } felder[] = {{"PlzEdit", 4}, {"BlzEdit", 5}, {"BankKontoEdit", 9}};
    for (const auto& [feld, ziffern] : felder) {
        auto* e = f.findChild<QLineEdit*>(QLatin1String(feld));
        ASSERT_NE(e, nullptr) << feld;
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(QString(ziffern, QLatin1Char('0'))) + 8) << feld;
    }
    EXPECT_TRUE(Maengel(&f).isEmpty()) << text(Maengel(&f));
}

}  // namespace
