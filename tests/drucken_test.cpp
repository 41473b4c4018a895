// A print run rendered to a PDF file through the printer (offscreen) and read back with
// pdftotext: titles, page breaks, page numbers and the repeated header where the plan puts them.
#include "output/Drucken.h"
#include "output/TDruckShowForm.h"
#include "output/TsendenAnDruckerForm.h"
#include "platform/Ereignis.h"
#include "store/Einstellungen.h"
#include "store/Globale.h"
#include "store/Installation.h"
#include "store/Text1252.h"
#include "support/Arbeitsordner.h"
#include "support/PdfWerkzeuge.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QToolButton>

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

class DruckTest : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        zqTestApp();
        BerichtDokument = QStringLiteral("KALM.DOC");
        druckdialogSetzen([this](QPrinter& p) {
            ++dialoge;
            vorgewaehlt = p.pageLayout().orientation();
            if (abbrechen) return false;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pfad("druck.pdf"));
            p.setPageSize(QPageSize(QPageSize::A4));
            p.setPageOrientation(vorgewaehlt);
            return true;
        });
    }
    void TearDown() override {
        druckdialogSetzen({});
        Arbeitsordner::TearDown();
    }
    void bericht(const QByteArray& text) {
        schreiben(QStringLiteral("kalm.doc"), text);
        schreiben(QStringLiteral("KALM.TXT"), text);
    }
    Druckauftrag auftrag(const char* groesse = "8", bool logo = false) {
        return {QFont(QStringLiteral("DejaVu Sans Mono")), QString::fromLatin1(groesse), logo};
    }
    static QString ersteZeile(const QString& seite) {
        for (const QString& z : seite.split(QLatin1Char('\n')))
            if (!z.trimmed().isEmpty()) return z.trimmed();
        return {};
    }

    // every text of each planned page is on that printed page, in the planned order
    static void wiePlan(const Druckplan& plan, const QStringList& seiten) {
        ASSERT_EQ(plan.seiten.size(), seiten.size());
        for (qsizetype i = 0; i < seiten.size(); ++i) {
            const QStringList gedruckt = seiten[i].split(QLatin1Char('\n'));
            qsizetype z = 0;
            for (const Druckelement& e : plan.seiten[i].elemente) {
                const QString t = e.text.simplified();
                if (t.isEmpty()) continue;
                while (z < gedruckt.size() && !gedruckt[z].simplified().contains(t)) ++z;
                EXPECT_LT(z, gedruckt.size()) << "Seite " << i + 1 << ": " << t.toStdString();
                if (z == gedruckt.size()) break;
            }
        }
    }

    int dialoge = 0;
    bool abbrechen = false;
    QPageLayout::Orientation vorgewaehlt = QPageLayout::Portrait;
};

QByteArray lohnliste() {
    QString t = T("Lohnliste März 2016\r\n_____________________\r\nName          Betrag\r\n_____________________\r\n");
    for (int i = 1; i <= 120; ++i) t += QStringLiteral("Zeile %1 Müller\r\n").arg(i, 3, 10, QLatin1Char('0'));
    t += T("\fAbschnitt Zwei\r\neins\r\nzwei\r\n");
    return nach1252(t);
}

TEST_F(DruckTest, SeitenWieGeplant) {
    bericht(lohnliste());
    BerichtDrucken(auftrag());
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(vorgewaehlt, QPageLayout::Portrait);
    EXPECT_FALSE(SendenAnDruckerForm().isVisible());
    EXPECT_EQ(SendenAnDruckerForm().InfoLabel->text(), QStringLiteral("sende Seite 3"));

    const QStringList s = pdfSeiten(pfad("druck.pdf"));
    ASSERT_EQ(s.size(), 3);
    // page 1: the title, the header and lines up to slot 89
    EXPECT_EQ(ersteZeile(s[0]), T("Lohnliste März 2016"));
    EXPECT_TRUE(s[0].contains(T("Zeile 085 Müller")));
    EXPECT_FALSE(s[0].contains(QStringLiteral("Zeile 086")));
    EXPECT_FALSE(s[0].contains(QStringLiteral("Erstellt mit")));  // a full page has no footer
    // page 2: its number, the header again, then the next line
    const QStringList z2 = s[1].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(z2.size(), 5);
    EXPECT_EQ(z2[0].trimmed(), QStringLiteral("Seite: 2"));
    EXPECT_EQ(z2[1].trimmed(), QStringLiteral("_____________________"));
    EXPECT_EQ(z2[2].simplified(), QStringLiteral("Name Betrag"));
    EXPECT_EQ(z2[4].simplified(), T("Zeile 086 Müller"));
    EXPECT_TRUE(s[1].contains(ErstelltMitText()));
    // page 3: the section's title, no number
    EXPECT_EQ(ersteZeile(s[2]), QStringLiteral("Abschnitt Zwei"));
    EXPECT_FALSE(s[2].contains(QStringLiteral("Seite:")));
    EXPECT_TRUE(s[2].contains(ErstelltMitText()));

    wiePlan(DruckplanErstellen(lohnliste(), {8, false, DruckNormalhoehe, ErstelltMitText()}), s);
}

// the payslips of two employees as the payslip writer wrote them (its golden work file)
TEST_F(DruckTest, LohnabrechnungWieGeplant) {
    QFile golden(QStringLiteral(ZQ_GOLDEN_ORDNER "/lohnabrechnung_text.doc"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray text = golden.readAll();
    BerichtDatei = QStringLiteral("kalm.doc");
    schreiben(QStringLiteral("kalm.doc"), text);
    TDruckShowForm* f = ZeigeBericht(10, QStringLiteral("10"));
    ASSERT_NE(f, nullptr);
    f->printLogoCheckBox->setChecked(false);
    f->SpeedButton13Click();
    f->close();
    const Druckplan plan = DruckplanErstellen(text, {10, false, DruckNormalhoehe, ErstelltMitText()});
    ASSERT_GE(plan.seiten.size(), 3);  // a long first payslip runs onto a numbered page
    const QStringList s = pdfSeiten(pfad("druck.pdf"));
    EXPECT_TRUE(s[1].contains(QStringLiteral("Seite: 2")));
    wiePlan(plan, s);
}

TEST_F(DruckTest, AbbruchFehlerUndLogo) {
    // no work file, a size of 0 or no number: nothing printed, not even the dialog
    BerichtDrucken(auftrag());
    bericht(lohnliste());
    dlg.fehler(QStringLiteral("Division durch Null"));
    Ausfuehren([&] { BerichtDrucken(auftrag("0")); });
    dlg.fehler(QStringLiteral("'8,5' ist kein gültiger Integerwert"));
    Ausfuehren([&] { BerichtDrucken(auftrag("8,5")); });
    EXPECT_EQ(dialoge, 0);
    // the text copy missing beside the work file: the I/O error box, nothing printed
    QFile::remove(pfad("KALM.TXT"));
    dlg.fehler(QStringLiteral("I/O-Fehler 2"));
    Ausfuehren([&] { BerichtDrucken(auftrag()); });
    EXPECT_EQ(dialoge, 0);
    bericht(lohnliste());
    // cancelled dialog: nothing, not even the logo's message
    abbrechen = true;
    BerichtDrucken(auftrag("8", true));
    EXPECT_EQ(dialoge, 1);
    EXPECT_FALSE(existiert(QStringLiteral("druck.pdf")));
    abbrechen = false;
    // the logo missing: the message, then printing without it
    dlg.nachricht(LogoFehltMeldung());
    BerichtDrucken(auftrag("10", true));
    EXPECT_TRUE(pdfText(pfad("druck.pdf")).contains(T("Lohnliste März 2016")));
    // the logo present: no message
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(pfad("LOGO.bmp"), "BMP"));
    QFile::remove(pfad("druck.pdf"));
    BerichtDrucken(auftrag("10", true));
    EXPECT_TRUE(existiert(QStringLiteral("druck.pdf")));
}

TEST_F(DruckTest, BreiterBerichtQuer) {
    // the wage accounts: 210 characters at size 7 do not fit across the portrait page
    QByteArray t = "Lohnkonten 2016\r\n";
    for (int i = 0; i < 10; ++i) t += QByteArray(200, 'x').replace(0, 4, QByteArray::number(1000 + i)) + "     ENDE\r\n";
    bericht(t);
    BerichtDrucken(auftrag("7"));
    EXPECT_EQ(vorgewaehlt, QPageLayout::Landscape);
    const Werkzeugergebnis info = werkzeug(QStringLiteral("pdfinfo"), {pfad("druck.pdf")});
    EXPECT_TRUE(info.ausgabe.contains(QStringLiteral("842 x 595"))) << info.ausgabe.toStdString();
    EXPECT_EQ(pdfText(pfad("druck.pdf")).count(QStringLiteral("ENDE")), 10);
    EXPECT_LE(pdfRechtesterRand(pfad("druck.pdf")), 841.89);
    // a narrow report stays upright
    bericht("Liste\r\nkurz\r\n");
    BerichtDrucken(auftrag("7"));
    EXPECT_EQ(vorgewaehlt, QPageLayout::Portrait);
}

TEST_F(DruckTest, DruckknopfDesBerichtsfensters) {
    BerichtDatei = QStringLiteral("kalm.doc");
    schreiben(QStringLiteral("kalm.doc"), lohnliste());
    TDruckShowForm* f = ZeigeBericht(10, QStringLiteral("10"));
    ASSERT_NE(f, nullptr);
    f->printLogoCheckBox->setChecked(false);
    f->findChild<QToolButton*>(QStringLiteral("SpeedButton13"))->click();
    EXPECT_EQ(dialoge, 1);
    // size 10 without logo: 73 slots on page 1
    const QStringList s = pdfSeiten(pfad("druck.pdf"));
    ASSERT_GE(s.size(), 2);
    EXPECT_TRUE(s[0].contains(QStringLiteral("Zeile 069")));
    EXPECT_FALSE(s[0].contains(QStringLiteral("Zeile 070")));
    f->close();
}

} // namespace
