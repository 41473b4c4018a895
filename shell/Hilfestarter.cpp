#include "shell/Hilfestarter.h"

#include "platform/Dialoge.h"
#include "platform/Ereignis.h"
#include "platform/Fensterhilfen.h"
#include "platform/Schulungsvideos.h"
#include "shell/TStartAssistentForm.h"
#include "shell/TVideosForm.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>

namespace {

QAction* aktion(QWidget* w, const char* name) {
    for (QAction* a : w->findChildren<QAction*>())
        if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
}

void beiAktion(QMainWindow* haupt, const char* name, std::function<void()> befehl) {
    if (QAction* a = aktion(haupt, name))
        QObject::connect(a, &QAction::triggered, haupt, [befehl] { Ausfuehren(befehl); });
}

void beiLink(QMainWindow* haupt, const char* name, std::function<void()> befehl) {
    if (auto* l = haupt->findChild<QLabel*>(QLatin1String(name))) KlickVerbinden(l, std::move(befehl));
}

void weissHinterlegen(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
}

void starterPanelAusblenden(QMainWindow* haupt) {
    if (auto* p = haupt->findChild<QWidget*>(QStringLiteral("StarterPanel"))) p->hide();
}

void eldaHilfe() {
    dialoge().Nachricht(QString::fromUtf8(EldaVideoHinweis));
    VideosZeigen();
}

}  // namespace

void AssistentUndVideosAnbinden(QMainWindow* haupt) {
    beiAktion(haupt, "StartAssistent1", [haupt] { StartAssistentZeigen(haupt, true); });
    beiAktion(haupt, "SchulungsVideos1", [] { VideosZeigen(); });
    beiAktion(haupt, "SchulungsVideos1Knopf", [] { VideosZeigen(); });
    beiAktion(haupt, "HilfezuElda1", [] { eldaHilfe(); });
    beiAktion(haupt, "HilfezurelektronischenbermittlungELDA1", [] { eldaHilfe(); });
    beiLink(haupt, "Label30", [] { VideosZeigen(); });
    if (auto* l = haupt->findChild<QLabel*>(QStringLiteral("Label35"))) {
        KlickVerbinden(l, [l] {
            weissHinterlegen(l);
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
            l->setPalette(p);
            VideosZeigen();
        });
    }
    // the welcome panel
    beiLink(haupt, "Label38", [haupt] {
        if (auto* b = haupt->findChild<QWidget*>(QStringLiteral("BerichteStarterPanel"))) {
            b->setGeometry(376, 0, 353, 169);
            weissHinterlegen(b);
            if (auto* f = qobject_cast<QFrame*>(b)) f->setFrameShape(QFrame::NoFrame);
            b->show();
            b->raise();
        }
        starterPanelAusblenden(haupt);
        StartAssistentZeigen(haupt, true);
    });
    beiLink(haupt, "Label39", [haupt] {
        starterPanelAusblenden(haupt);
        StartAssistentZeigen(haupt, false);
    });

    // the assistant's links back into the main window
    const QPointer<QMainWindow> fenster(haupt);
    TStartAssistentForm::personaldatenBefehl = [fenster] {
        if (QAction* a = fenster ? aktion(fenster, "Personaldaten1") : nullptr) a->trigger();
    };
    TStartAssistentForm::starterPanelAusblenden = [fenster] {
        if (fenster) starterPanelAusblenden(fenster);
    };
    SchulungsVideosHook = [] { VideosZeigen(); };
}
