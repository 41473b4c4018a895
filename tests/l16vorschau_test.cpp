// The L16 preview offscreen: the form pictures (missing ones reported, blank pages of the
// form's size), texts rendered where the form wants them, the views and zoom steps, the
// developer aid, printing one page to a PDF file, and the whole report through the real window.
#include "output/Drucken.h"
#include "output/TDruckansichtL16_2007Form.h"
#include "output/TsendenAnDruckerForm.h"
#include "reports/Druckdispatcher.h"
#include "reports/LohnzettelL16.h"
#include "support/Lohnkontoordner.h"
#include "support/PdfWerkzeuge.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

namespace {

// pixels of a colour inside a rectangle of a picture
int anzahl(const QImage& b, const QRect& r, const std::function<bool(QColor)>& passt) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (passt(b.pixelColor(x, y))) ++n;
    return n;
}
bool blau(QColor c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; }

class L16VorschauTest : public Lohnkontoordner {
protected:
    void SetUp() override {
        Lohnkontoordner::SetUp();
        zqTestApp();
    }
    void TearDown() override {
        druckdialogSetzen({});
        l16Vorschau() = L16VorschauStandard();
        berichtsschreiber() = StandardBerichtsschreiber();
        Lohnkontoordner::TearDown();
    }
    // a grey picture of the form's size as the page's file
    void bild(int seite, const QSize& groesse = {L16SeitenBreite, L16SeitenHoehe}) {
        QImage b(groesse, QImage::Format_RGB32);
        b.fill(QColor(200, 200, 200));
        ASSERT_TRUE(b.save(pfad(L16BildDatei(seite)), "BMP"));
    }
};

TEST_F(L16VorschauTest, FehlendeBilderGemeldetUndLeereSeitenInFormulargroesse) {
    bild(1);
    dlg.nachricht(L16BildFehltMeldung(2));
    TDruckansichtL16_2007Form w;
    w.BilderLaden();
    EXPECT_EQ(w.Image1->bild.pixelColor(10, 10), QColor(200, 200, 200));
    EXPECT_EQ(w.Image2->bild.size(), QSize(L16SeitenBreite, L16SeitenHoehe));
    EXPECT_EQ(w.Image2->bild.pixelColor(900, 1400), QColor(Qt::white));

    // a damaged picture, or a folder under the name, is there but cannot be read: a blank page too
    schreiben(L16BildDatei(1), "kein Bild");
    ASSERT_TRUE(QDir().mkdir(pfad(L16BildDatei(2))));
    dlg.nachricht(L16BildUnlesbarMeldung(1)).nachricht(L16BildUnlesbarMeldung(2));
    w.BilderLaden();
    EXPECT_EQ(w.Image1->bild.size(), QSize(L16SeitenBreite, L16SeitenHoehe));
    EXPECT_EQ(w.Image2->bild.size(), QSize(L16SeitenBreite, L16SeitenHoehe));
    EXPECT_EQ(L16BildFehltMeldung(1), QStringLiteral("Bilddatei: L16_Seite1_2013.bmp nicht gefunden!"));
    EXPECT_EQ(L16BildUnlesbarMeldung(2), QStringLiteral("Bilddatei: L16_Seite2_2013.bmp kann nicht gelesen werden!"));
}

TEST_F(L16VorschauTest, TexteStehenDortWoDasFormularSieVerlangt) {
    bild(1);
    bild(2);
    TDruckansichtL16_2007Form w;
    w.BilderLaden();
    w.TexteZeichnen({{1, 665, 275, BetragText15(4000)}, {2, 81, 975, QStringLiteral("01/555 12 34")},
                     {1, 810, 1400, QStringLiteral("ganz unten")}});
    const QImage& s1 = w.Image1->bild;
    const QImage& s2 = w.Image2->bild;
    // blue digits right in the amount field, on a white background; grey form around it
    EXPECT_GT(anzahl(s1, QRect(665 + 90, 275, 75, 16), blau), 20);
    EXPECT_GT(anzahl(s1, QRect(665 + 90, 275, 75, 16), [](QColor c) { return c == Qt::white; }), 20);
    EXPECT_EQ(anzahl(s1, QRect(665, 275, 70, 16), blau), 0);  // the leading blanks
    EXPECT_EQ(anzahl(s1, QRect(600, 250, 60, 20), blau), 0);
    EXPECT_EQ(s1.pixelColor(660, 270), QColor(200, 200, 200));
    EXPECT_GT(anzahl(s2, QRect(81, 975, 120, 16), blau), 20);
    EXPECT_EQ(anzahl(s2, QRect(665, 275, 160, 16), blau), 0);  // page 1's text is not on page 2
    // a text near the page's bottom edge is still on the page
    EXPECT_GT(anzahl(s1, QRect(810, 1400, 100, 16), blau), 20);
}

TEST_F(L16VorschauTest, AnsichtenUndZoom) {
    dlg.nachricht(L16BildFehltMeldung(1)).nachricht(L16BildFehltMeldung(2));
    TDruckansichtL16_2007Form w;
    w.BilderLaden();
    w.resize(1200, 800);
    w.show();
    // page 1 alone at full size, zoom off
    EXPECT_TRUE(w.ScrollBox1->isVisible());
    EXPECT_FALSE(w.ScrollBox2->isVisible());
    EXPECT_EQ(w.Image1->size(), QSize(1010, 1450));
    EXPECT_FALSE(w.SpeedButton1->isEnabled());
    EXPECT_FALSE(w.SpeedButton2->isEnabled());
    EXPECT_TRUE(w.SpeedButton1->toolTip().isEmpty());

    w.SpeedButton13Click();
    EXPECT_FALSE(w.ScrollBox1->isVisible());
    EXPECT_TRUE(w.ScrollBox2->isVisible());
    EXPECT_EQ(w.ScrollBox2->x(), 2);

    // both pages, fitted: as wide as their boxes, 14/10 high
    w.SpeedButton5Click();
    const int W = w.width(), H = w.height();
    EXPECT_EQ(w.ScrollBox1->width(), W / 2 - 15);
    EXPECT_EQ(w.ScrollBox2->x(), W / 2 - 5);
    EXPECT_EQ(w.ScrollBox1->height(), H - 105);
    EXPECT_EQ(w.Image1->width(), W / 2 - 15);
    EXPECT_EQ(w.Image1->height(), (W / 2 - 15) * 14 / 10);
    EXPECT_TRUE(w.SpeedButton1->isEnabled());
    EXPECT_EQ(w.SpeedButton1->toolTip(), QStringLiteral("vergrössert die Vorschau"));

    // zoom in: x 11/10 each step, until the next step would reach 3200
    int h = w.Image1->height(), b2 = w.Image2->width();
    for (int i = 0; i < 40; ++i) {
        w.SpeedButton1->click();
        if (h * 11 / 10 >= 3200) {
            EXPECT_EQ(w.Image1->height(), h);
            break;
        }
        h = h * 11 / 10;
        b2 = b2 * 11 / 10;
        EXPECT_EQ(w.Image1->height(), h);
        EXPECT_EQ(w.Image2->width(), b2);
    }
    EXPECT_LT(w.Image1->height(), 3200);
    EXPECT_GE(w.Image1->height() * 11 / 10, 3200);
    // zoom out stops before 400
    for (int i = 0; i < 60; ++i) w.SpeedButton2->click();
    EXPECT_GT(w.Image1->height(), 400);
    EXPECT_LE(w.Image1->height() * 9 / 10, 400);

    // a resize ends the side-by-side view
    w.resize(1100, 700);
    EXPECT_FALSE(w.SpeedButton1->isEnabled());
    EXPECT_FALSE(w.ScrollBox2->isVisible());
    EXPECT_EQ(w.Image1->size(), QSize(1010, 1450));
    EXPECT_TRUE(dlg.vollstaendig());
}

TEST_F(L16VorschauTest, EntwicklerhilfeNurMitMarkierung) {
    bild(1);
    bild(2);
    TDruckansichtL16_2007Form w;
    w.BilderLaden();
    w.show();
    EXPECT_FALSE(w.Button4->isVisible());
    const QImage vorher = w.Image1->bild;
    w.ImageMouseDown(w.Image1, 300, 300);
    EXPECT_EQ(w.Image1->bild, vorher);

    schreiben(L16EntwicklerMarke(), {});
    TDruckansichtL16_2007Form m;
    m.BilderLaden();
    m.show();
    EXPECT_TRUE(m.Button4->isVisible());
    m.ImageMouseDown(m.Image2, 300, 300);
    EXPECT_GT(anzahl(m.Image2->bild, QRect(300, 300, 60, 14),
                     [](QColor c) { return c.red() > 100 && c.blue() > 100 && c.green() < 60; }),
              10);
    m.Button4->click();
    EXPECT_GT(anzahl(m.Image1->bild, QRect(250, 400, 50, 12), blau), 5);  // "250:400"
}

TEST_F(L16VorschauTest, DrucktDieGewaehlteSeiteAlsGanzeSeite) {
    dlg.nachricht(L16BildFehltMeldung(1)).nachricht(L16BildFehltMeldung(2));
    TDruckansichtL16_2007Form w;
    w.BilderLaden();
    // page 2 gets a black block in its top left quarter
    for (int y = 0; y < L16SeitenHoehe / 2; ++y)
        for (int x = 0; x < L16SeitenBreite / 2; ++x) w.Image2->bild.setPixelColor(x, y, Qt::black);
    int dialoge = 0;
    bool abbrechen = true;
    druckdialogSetzen([&](QPrinter& p) {
        ++dialoge;
        if (abbrechen) return false;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pfad(QStringLiteral("l16.pdf")));
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setFullPage(false);
        return true;
    });
    // cancelled: nothing printed
    w.findChild<QToolButton*>(QStringLiteral("SpeedButton11"))->click();
    EXPECT_EQ(dialoge, 1);
    EXPECT_FALSE(existiert(QStringLiteral("l16.pdf")));

    abbrechen = false;
    w.SpeedButton12Click();  // page 1 shown: the view does not matter
    w.findChild<QToolButton*>(QStringLiteral("SpeedButton11"))->click();
    ASSERT_TRUE(existiert(QStringLiteral("l16.pdf")));
    EXPECT_FALSE(SendenAnDruckerForm().isVisible());
    const Werkzeugergebnis info = werkzeug(QStringLiteral("pdfinfo"), {pfad(QStringLiteral("l16.pdf"))});
    EXPECT_TRUE(info.ausgabe.contains(QStringLiteral("Kalmora ZQ S2"))) << info.ausgabe.toStdString();
    EXPECT_TRUE(info.ausgabe.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    // the picture fills the printable area: black in its top left quarter only
    const Werkzeugergebnis r = werkzeug(QStringLiteral("pdftoppm"),
                                        {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
                                         pfad(QStringLiteral("l16.pdf")), pfad(QStringLiteral("seite"))});
    ASSERT_EQ(r.code, 0) << r.fehler.toStdString();
    QImage seite(pfad(QStringLiteral("seite-1.png")));
    ASSERT_FALSE(seite.isNull());
    const int sw = seite.width(), sh = seite.height();
    EXPECT_LT(seite.pixelColor(sw / 4, sh / 4).lightness(), 60);
    EXPECT_GT(seite.pixelColor(sw * 3 / 4, sh / 4).lightness(), 200);
    EXPECT_GT(seite.pixelColor(sw / 4, sh * 3 / 4).lightness(), 200);
    // the margins of the printer stay white; the block reaches close to them
    EXPECT_GT(seite.pixelColor(1, 1).lightness(), 200);
    EXPECT_LT(seite.pixelColor(sw / 10, sh / 10).lightness(), 60);
    EXPECT_TRUE(dlg.vollstaendig());
}

// the report with the program's own preview: each employee's form drawn on a new window
TEST_F(L16VorschauTest, BerichtMitDerVorschau) {
    fixtur(2016);
    bild(1);
    bild(2);
    QList<QImage> gesehen;
    QTimer bediener;
    QObject::connect(&bediener, &QTimer::timeout, [&] {
        auto* w = dynamic_cast<TDruckansichtL16_2007Form*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        EXPECT_EQ(w, DruckansichtL16_2007Form);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Jahreslohnzettel mit Formular L16"));
        gesehen << w->Image1->bild;
        w->findChild<QToolButton*>(QStringLiteral("SpeedButton4"))->click();
    });
    bediener.start(10);
    LohnzettelL16(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 1, 12, 2016, true, 3, 1, 31, false,
                  Berichtsoptionen{});
    bediener.stop();
    ASSERT_EQ(gesehen.size(), 1);
    // Clara's gross amount and name are drawn on page 1
    EXPECT_GT(anzahl(gesehen[0], QRect(665 + 70, 275, 95, 16), blau), 20);
    EXPECT_GT(anzahl(gesehen[0], QRect(70, 130, 40, 16), blau), 10);
    EXPECT_EQ(anzahl(gesehen[0], QRect(70, 300, 40, 16), blau), 0);
    EXPECT_TRUE(dlg.vollstaendig());

    // without the pictures: both messages for every employee record read up to Clara's, and
    // her form on blank pages of the form's size
    QFile::remove(pfad(L16BildDatei(1)));
    QFile::remove(pfad(L16BildDatei(2)));
    for (int i = 0; i < 3; ++i) dlg.nachricht(L16BildFehltMeldung(1)).nachricht(L16BildFehltMeldung(2));
    gesehen.clear();
    bediener.start(10);
    LohnzettelL16(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 1, 12, 2016, true, 3, 1, 31, false,
                  Berichtsoptionen{});
    bediener.stop();
    ASSERT_EQ(gesehen.size(), 1);
    EXPECT_EQ(gesehen[0].size(), QSize(L16SeitenBreite, L16SeitenHoehe));
    EXPECT_GT(anzahl(gesehen[0], QRect(665 + 70, 275, 95, 16), blau), 20);
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join('\n').toStdString();
}

}  // namespace
