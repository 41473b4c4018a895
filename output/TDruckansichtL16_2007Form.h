#pragma once
// The L16 preview: the two pages of one employee's annual wage statement as drawn by the
// writer, page 1 or 2 at full size or both side by side fitted to the window (zoomable), and
// printing either page. A new window for every employee record the writer reads.
#include "output/L16Formular.h"

#include <QDialog>
#include <QImage>
#include <QLabel>

class QPushButton;
class QScrollArea;
class QToolButton;

// a form page in its scroll box: the picture drawn at its own size or stretched to the control
class L16Bildflaeche : public QLabel {
public:
    explicit L16Bildflaeche(QWidget* parent = nullptr);
    QImage bild;
    bool gestreckt = false;
    std::function<void(int x, int y)> mausGedrueckt;
protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
};

class TDruckansichtL16_2007Form : public QDialog {
public:
    explicit TDruckansichtL16_2007Form(QWidget* parent = nullptr);

    // the form pictures from the working folder (missing ones reported, blank pages instead)
    void BilderLaden();
    // the writer's texts onto the pictures
    void TexteZeichnen(const QList<L16Text>& texte);

    QScrollArea* ScrollBox1 = nullptr;
    QScrollArea* ScrollBox2 = nullptr;
    L16Bildflaeche* Image1 = nullptr;
    L16Bildflaeche* Image2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // zoom in
    QToolButton* SpeedButton2 = nullptr;  // zoom out
    QPushButton* Button4 = nullptr;       // developer aid

    // handlers (named as the window's controls and events)
    void ResizeScrollboxes();
    void SpeedButton12Click();
    void SpeedButton13Click();
    void SpeedButton5Click();
    void ZeigeBeideSeiten();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton3Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton4Click();
    void Label1Click();
    void Label3Click();
    void Button4Click();
    void ImageMouseDown(L16Bildflaeche* bild, int x, int y);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void zoomKnoepfe(bool an);
    void bildGroesse(L16Bildflaeche* b, int breite, int hoehe, bool gestreckt);
};

// the newest preview; nullptr before the first
extern TDruckansichtL16_2007Form* DruckansichtL16_2007Form;

// "developmentToos.cfg": while it exists the developer aid is offered
QString L16EntwicklerMarke();
