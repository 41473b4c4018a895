#include "output/TDruckansichtL16_2007Form.h"

#include "output/TBuchgBelegForm.h"
#include "output/TDruckShowForm.h"
#include "platform/Dialoge.h"
#include "platform/Ereignis.h"
#include "platform/Fensterhilfen.h"
#include "platform/Shell.h"
#include "store/Satzdatei.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

TDruckansichtL16_2007Form* DruckansichtL16_2007Form = nullptr;

namespace {

// a link label: a click runs the handler
QLabel* verweis(const QString& text, std::function<void()> klick, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    KlickVerbinden(l, std::move(klick));
    return l;
}

}  // namespace

QString L16EntwicklerMarke() { return QStringLiteral("developmentToos.cfg"); }

L16Bildflaeche::L16Bildflaeche(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void L16Bildflaeche::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (gestreckt)
        p.drawImage(rect(), bild);
    else
        p.drawImage(QPoint(0, 0), bild);
}

void L16Bildflaeche::mousePressEvent(QMouseEvent* e) {
    if (mausGedrueckt) mausGedrueckt(qRound(e->position().x()), qRound(e->position().y()));
}

TDruckansichtL16_2007Form::TDruckansichtL16_2007Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DruckansichtL16_2007Form"));
    setWindowTitle(QStringLiteral("Jahreslohnzettel mit Formular L16"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* leiste = new QHBoxLayout;
    auto knopf = [&](const char* name, const QString& text, const QString& hinweis,
                     void (TDruckansichtL16_2007Form::*h)()) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hinweis);
        connect(b, &QToolButton::clicked, this, [this, h] { Ausfuehren([&] { (this->*h)(); }); });
        leiste->addWidget(b);
        return b;
    };
    using F = TDruckansichtL16_2007Form;
    knopf("SpeedButton10", QStringLiteral("Drucken S1"), QStringLiteral("druckt die Seite 1 des Formulars L16"),
          &F::SpeedButton10Click);
    knopf("SpeedButton11", QStringLiteral("Drucken S2"), QStringLiteral("druckt die Seite 2 des Formulars L16"),
          &F::SpeedButton11Click);
    knopf("SpeedButton3", QStringLiteral("Drucker"), QStringLiteral("Drucker einrichten"), &F::SpeedButton3Click);
    knopf("SpeedButton12", QStringLiteral("Seite 1"), QStringLiteral("Vorschau Seite 1"), &F::SpeedButton12Click);
    knopf("SpeedButton13", QStringLiteral("Seite 2"), QStringLiteral("Vorschau Seite 2"), &F::SpeedButton13Click);
    knopf("SpeedButton5", QStringLiteral("Ganze Seite"), QStringLiteral("Vorschau auf ganze Seite anpassen"),
          &F::SpeedButton5Click);
    SpeedButton1 = knopf("SpeedButton1", QStringLiteral("+"), QStringLiteral("vergrössert die Vorschau"),
                         &F::SpeedButton1Click);
    SpeedButton2 = knopf("SpeedButton2", QStringLiteral("-"), QStringLiteral("verkleinert die Vorschau"),
                         &F::SpeedButton2Click);
    knopf("SpeedButton6", QStringLiteral("Kalender"), QStringLiteral("Kalender"), &F::SpeedButton6Click);
    knopf("SpeedButton7", QStringLiteral("Rechner"), QStringLiteral("Rechner"), &F::SpeedButton7Click);
    knopf("SpeedButton8", QStringLiteral("Dokumente"), QStringLiteral("gescannte Dokumente anzeigen"),
          &F::SpeedButton8Click);
    knopf("SpeedButton9", QStringLiteral("Handbuch"), QStringLiteral("Handbuch"), &F::SpeedButton9Click);
    knopf("SpeedButton4", QStringLiteral("Schließen"), QStringLiteral("Bericht schließen"), &F::SpeedButton4Click);
    auto* label1 = verweis(QStringLiteral("ELDA"), [this] { Label1Click(); }, this);
    label1->setObjectName(QStringLiteral("Label1"));
    leiste->addWidget(label1);
    auto* label3 = verweis(QStringLiteral("Notizen"), [this] { Label3Click(); }, this);
    label3->setObjectName(QStringLiteral("Label3"));
    leiste->addWidget(label3);
    Button4 = new QPushButton(QStringLiteral("Test XY Positionen"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setVisible(false);
    connect(Button4, &QPushButton::clicked, this, [this] { Ausfuehren([&] { Button4Click(); }); });
    leiste->addWidget(Button4);
    leiste->addStretch(1);

    // the scroll boxes are placed by hand, as the views set their sizes
    auto* flaeche = new QWidget(this);
    flaeche->setObjectName(QStringLiteral("Seitenflaeche"));
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->addLayout(leiste);
    haupt->addWidget(flaeche, 1);
    auto box = [&](const char* name, const char* bildname, L16Bildflaeche*& bild) {
        auto* s = new QScrollArea(flaeche);
        s->setObjectName(QString::fromLatin1(name));
        s->setWidgetResizable(false);
        bild = new L16Bildflaeche;
        bild->setObjectName(QString::fromLatin1(bildname));
        L16Bildflaeche* b = bild;
        bild->mausGedrueckt = [this, b](int x, int y) { Ausfuehren([&] { ImageMouseDown(b, x, y); }); };
        s->setWidget(bild);
        return s;
    };
    ScrollBox1 = box("ScrollBox1", "Image1", Image1);
    ScrollBox2 = box("ScrollBox2", "Image2", Image2);
    for (L16Bildflaeche* b : {Image1, Image2}) {
        b->bild = QImage(L16SeitenBreite, L16SeitenHoehe, QImage::Format_RGB32);
        b->bild.fill(Qt::white);
    }
    resize(1200, 700);
}

void TDruckansichtL16_2007Form::BilderLaden() {
    Image1->bild = L16BildLaden(1);
    Image2->bild = L16BildLaden(2);
    Image1->update();
    Image2->update();
}

void TDruckansichtL16_2007Form::TexteZeichnen(const QList<L16Text>& texte) {
    const QFont schrift = L16Schrift();
    L16TexteZeichnen(Image1->bild, texte, 1, schrift);
    L16TexteZeichnen(Image2->bild, texte, 2, schrift);
    Image1->update();
    Image2->update();
}

void TDruckansichtL16_2007Form::zoomKnoepfe(bool an) {
    SpeedButton1->setEnabled(an);
    SpeedButton2->setEnabled(an);
    SpeedButton1->setToolTip(an ? QStringLiteral("vergrössert die Vorschau") : QString());
    SpeedButton2->setToolTip(an ? QStringLiteral("verkleinert die Vorschau") : QString());
}

void TDruckansichtL16_2007Form::bildGroesse(L16Bildflaeche* b, int breite, int hoehe, bool gestreckt) {
    b->gestreckt = gestreckt;
    b->resize(std::max(1, breite), std::max(1, hoehe));
    b->update();
}

void TDruckansichtL16_2007Form::ResizeScrollboxes() {
    if (DateiExistiert(L16EntwicklerMarke())) Button4->setVisible(true);
    SpeedButton12Click();
}

void TDruckansichtL16_2007Form::SpeedButton12Click() {
    const int W = width(), H = height();
    ScrollBox1->setGeometry(2, 0, std::max(1, W - 30), std::max(1, H - 105));
    ScrollBox1->setVisible(true);
    ScrollBox2->setVisible(false);
    bildGroesse(Image1, L16SeitenBreite, L16SeitenHoehe, false);
    zoomKnoepfe(false);
}

void TDruckansichtL16_2007Form::SpeedButton13Click() {
    const int W = width(), H = height();
    ScrollBox2->setGeometry(2, 0, std::max(1, W - 30), std::max(1, H - 105));
    ScrollBox2->setVisible(true);
    ScrollBox1->setVisible(false);
    bildGroesse(Image2, L16SeitenBreite, L16SeitenHoehe, false);
    zoomKnoepfe(false);
}

void TDruckansichtL16_2007Form::ZeigeBeideSeiten() {
    const int W = width(), H = height();
    ScrollBox1->setGeometry(2, 0, std::max(1, W / 2 - 15), std::max(1, H - 105));
    ScrollBox2->setGeometry(W / 2 - 5, 0, std::max(1, W / 2 - 15), std::max(1, H - 105));
    ScrollBox1->setVisible(true);
    ScrollBox2->setVisible(true);
}

void TDruckansichtL16_2007Form::SpeedButton5Click() {
    ZeigeBeideSeiten();
    zoomKnoepfe(true);
    for (auto [box, bild] : {std::pair{ScrollBox1, Image1}, std::pair{ScrollBox2, Image2}}) {
        const int breite = box->width();
        bildGroesse(bild, breite, breite * 14 / 10, true);
    }
}

void TDruckansichtL16_2007Form::SpeedButton1Click() {
    if (Image1->height() * 11 / 10 >= 3200) return;
    for (L16Bildflaeche* b : {Image1, Image2}) bildGroesse(b, b->width() * 11 / 10, b->height() * 11 / 10, true);
}

void TDruckansichtL16_2007Form::SpeedButton2Click() {
    if (Image1->height() * 9 / 10 <= 400) return;
    for (L16Bildflaeche* b : {Image1, Image2}) bildGroesse(b, b->width() * 9 / 10, b->height() * 9 / 10, true);
}

void TDruckansichtL16_2007Form::SpeedButton10Click() { L16SeiteDrucken(Image1->bild, 1); }
void TDruckansichtL16_2007Form::SpeedButton11Click() { L16SeiteDrucken(Image2->bild, 2); }

void TDruckansichtL16_2007Form::SpeedButton3Click() {
    QPageSetupDialog d(&L16Drucker(), this);
    d.setWindowTitle(QStringLiteral("Drucker einrichten"));
    d.exec();
}

void TDruckansichtL16_2007Form::SpeedButton6Click() {
    if (TDruckShowForm::kalenderHook)
        TDruckShowForm::kalenderHook();
    else
        dialoge().Nachricht(QStringLiteral("Der Kalender ist in dieser Version noch nicht verfügbar."));
}

void TDruckansichtL16_2007Form::SpeedButton7Click() { shell().Starten(QStringLiteral("calc")); }
void TDruckansichtL16_2007Form::SpeedButton8Click() { DokumenteFensterZeigen(this); }
void TDruckansichtL16_2007Form::SpeedButton9Click() { shell().Oeffnen(QStringLiteral("ZQ_Handbuch.pdf")); }
void TDruckansichtL16_2007Form::SpeedButton4Click() { close(); }
void TDruckansichtL16_2007Form::Label1Click() { shell().Oeffnen(QStringLiteral("HTML\\InfoELDA.htm")); }
void TDruckansichtL16_2007Form::Label3Click() { shell().Oeffnen(QStringLiteral("ElUeNoti.TXT")); }

void TDruckansichtL16_2007Form::Button4Click() {
    QFont f = L16Schrift();
    f.setPixelSize(11);  // 8 points
    QList<L16Text> texte;
    for (int i = 1; i <= 50; ++i)
        texte.append({0, i * 25, i * 40, QString::number(i * 25) + QLatin1Char(':') + QString::number(i * 40)});
    for (auto [seite, b] : {std::pair{1, Image1}, std::pair{2, Image2}}) {
        QList<L16Text> t = texte;
        for (L16Text& e : t) e.seite = seite;
        L16TexteZeichnen(b->bild, t, seite, f);
        b->update();
    }
}

void TDruckansichtL16_2007Form::ImageMouseDown(L16Bildflaeche* bild, int x, int y) {
    if (!Button4->isVisible()) return;
    QFont f = L16Schrift();
    f.setPixelSize(11);
    const int seite = bild == Image1 ? 1 : 2;
    L16TexteZeichnen(bild->bild, {{seite, x, y, QString::number(x) + QLatin1Char(':') + QString::number(y)}}, seite, f,
                     QColor(128, 0, 128));
    bild->update();
}

void TDruckansichtL16_2007Form::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    ResizeScrollboxes();
}

void TDruckansichtL16_2007Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ResizeScrollboxes();
}

// ---- the writer's preview ----------------------------------------------------------------------

L16Vorschau L16VorschauStandard() {
    L16Vorschau v;
    v.neu = [] {
        delete DruckansichtL16_2007Form;
        DruckansichtL16_2007Form = new TDruckansichtL16_2007Form;
        DruckansichtL16_2007Form->BilderLaden();
    };
    v.zeigen = [](const QList<L16Text>& texte) {
        if (!DruckansichtL16_2007Form) return;
        DruckansichtL16_2007Form->TexteZeichnen(texte);
        DruckansichtL16_2007Form->setWindowState(Qt::WindowMaximized);
        DruckansichtL16_2007Form->exec();
    };
    return v;
}

L16Vorschau& l16Vorschau() {
    static L16Vorschau v = L16VorschauStandard();
    return v;
}
