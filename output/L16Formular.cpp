#include "output/L16Formular.h"

#include "output/Drucken.h"
#include "output/TsendenAnDruckerForm.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "store/Satzdatei.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPrinter>

QString L16BildDatei(int seite) {
    return QStringLiteral("L16_Seite%1_2013.bmp").arg(seite);
}

QString L16BildFehltMeldung(int seite) {
    return QStringLiteral("Bilddatei: ") + L16BildDatei(seite) + QStringLiteral(" nicht gefunden!");
}

QString L16BildUnlesbarMeldung(int seite) {
    return QStringLiteral("Bilddatei: ") + L16BildDatei(seite) + QStringLiteral(" kann nicht gelesen werden!");
}

QImage L16BildLaden(int seite) {
    const QString datei = DateinameAufloesen(L16BildDatei(seite));
    const bool vorhanden = DateiExistiert(datei);
    QImage bild;
    try {
        if (vorhanden)
            bild = BilddateiLaden(datei, "BMP");
    } catch (const DateiZuGross&) {
        // far larger than any picture of the form: not read, as one that cannot be read
    }
    if (!bild.isNull())
        return bild.convertToFormat(QImage::Format_RGB32);
    dialoge().Nachricht(vorhanden ? L16BildUnlesbarMeldung(seite) : L16BildFehltMeldung(seite));
    QImage leer(L16SeitenBreite, L16SeitenHoehe, QImage::Format_RGB32);
    leer.fill(Qt::white);
    return leer;
}

QFont L16Schrift() {
    QFont f(QStringLiteral("Lucida console"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setBold(true);
    // 12 points on a page of 96 pixels per inch
    f.setPixelSize(16);
    if (!QFontInfo(f).fixedPitch())
        f.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    return f;
}

QColor L16Farbe() { return QColor(Qt::blue); }

void L16TexteZeichnen(QImage& bild, const QList<L16Text>& texte, int seite, const QFont& schrift,
                      const QColor& farbe) {
    QPainter p(&bild);
    p.setFont(schrift);
    p.setPen(farbe);
    p.setBackground(Qt::white);
    p.setBackgroundMode(Qt::OpaqueMode);
    for (const L16Text& t : texte) {
        if (t.seite != seite || t.text.isEmpty()) continue;
        p.drawText(QRect(t.x, t.y, 4000, 200), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t.text);
    }
}

QPrinter& L16Drucker() {
    // lives as long as the program; never freed after the application object
    static QPrinter* drucker = new QPrinter(QPrinter::HighResolution);
    return *drucker;
}

void L16SeiteDrucken(const QImage& bild, int seite) {
    QPrinter& drucker = L16Drucker();
    drucker.setCopyCount(1);
    if (!DruckdialogZeigen(drucker) || drucker.copyCount() < 1)
        return;
    TsendenAnDruckerForm& fenster = SendenAnDruckerForm();
    fenster.show();
    fenster.anzeigen(QStringLiteral("sende Seite 1"));
    drucker.setDocName(QStringLiteral("Kalmora ZQ S%1").arg(seite));
    QPainter p;
    if (!p.begin(&drucker)) {
        fenster.close();
        throw LohnFehler(QStringLiteral("Der Drucker ist nicht verfügbar."));
    }
    const QRect flaeche(QPoint(0, 0), drucker.pageLayout().paintRectPixels(drucker.resolution()).size());
    p.drawImage(flaeche, bild);
    const bool ok = p.end();
    fenster.close();
    if (!ok)
        throw LohnFehler(QStringLiteral("Der Drucker ist nicht verfügbar."));
}
