#include "shell/TVideosForm.h"

#include "platform/Fensterhilfen.h"
#include "shell/Videos.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

TVideosForm* VideosForm = nullptr;

namespace {
const QColor Navy(0x00, 0x00, 0x80);

QLabel* beschriftung(const QString& text, QWidget* eltern, int punkte, bool fett) {
    auto* l = new QLabel(text, eltern);
    QFont f = l->font();
    if (punkte) f.setPointSize(punkte);
    f.setBold(fett);
    l->setFont(f);
    return l;
}
}  // namespace

TVideosForm::TVideosForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("VideosForm"));
    setWindowTitle(QStringLiteral("Schulungsvideos ansehen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    auto* kopf = beschriftung(QStringLiteral("Schulungs-Videos"), this, 18, true);
    kopf->setObjectName(QStringLiteral("KopfLabel"));
    layout->addWidget(kopf);
    layout->addWidget(beschriftung(QStringLiteral("Starten Sie die Videos per Klick auf folgende Links:"), this, 0, false));

    auto* raster = new QGridLayout;
    layout->addLayout(raster);
    int zeile = 0;
    int gruppe = 0;
    int gruppenKopf = 0;  // row of the current group's heading
    for (const VideoLink& link : VideoLinks()) {
        auto* l = new QLabel(link.text, this);
        l->setObjectName(QLatin1String(link.name));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Navy);
        l->setPalette(p);
        KlickVerbinden(l, [&link] { VideoLinkOeffnen(link); });
        if (link.dokument == HandbuchDatei) {
            // beside the second group
            raster->addWidget(l, gruppenKopf + 1, 1, Qt::AlignTop);
            continue;
        }
        if (link.gruppe != gruppe) {
            gruppe = link.gruppe;
            if (zeile) raster->setRowMinimumHeight(zeile++, 12);
            gruppenKopf = zeile;
            raster->addWidget(beschriftung(VideoGruppe(gruppe), this, 0, true), zeile++, 0);
        }
        raster->addWidget(l, zeile++, 0);
    }
    raster->setColumnMinimumWidth(1, 160);
    layout->addStretch();
    // of fixed size: the window manager draws no resize handle along its bottom edge
    setFixedSize(QSize(560, 460).expandedTo(minimumSizeHint()));
}

TVideosForm::~TVideosForm() {
    if (VideosForm == this) VideosForm = nullptr;
}

void TVideosForm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void VideosZeigen() {
    if (!VideosForm) VideosForm = new TVideosForm;
    TVideosForm* v = VideosForm;
    // without a modal window in front it is a window of its own again (its former owner is closed)
    if (!Besitzerfenster() && v->parentWidget()) v->setParent(nullptr, v->windowFlags());
    AnModalesFensterBinden(v);
    // Under a modal window it is a companion window of that window for the window manager too:
    // a click into the modal window raises the main window with it, which would otherwise bury
    // the videos window; kept over its owner it stays in reach and comes forward on a click.
    const Qt::WindowType art = v->parentWidget() ? Qt::Dialog : Qt::Window;
    if (v->windowType() != art) {
        const bool sichtbar = v->isVisible();
        v->setWindowFlags((v->windowFlags() & ~Qt::WindowType_Mask) | art);
        if (sichtbar) v->show();
    }
    if (!v->isVisible()) AufBildschirmEinpassen(v);
    Vorholen(v);
}
