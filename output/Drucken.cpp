#include "output/Drucken.h"

#include "output/TsendenAnDruckerForm.h"
#include "platform/Dialoge.h"
#include "platform/Fensterhilfen.h"
#include "platform/Fehler.h"
#include "store/Einstellungen.h"
#include "store/Satzdatei.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

Druckdialog& dialogFunktion() {
    static Druckdialog d;
    return d;
}

bool systemDialog(QPrinter& drucker) {
    const FensterZurueckholen zurueck;
    QPrintDialog d(&drucker, zurueck.fenster());
    d.setWindowTitle(QStringLiteral("Drucken"));
    return d.exec() == QDialog::Accepted;
}

// The font at a given cell height (ascent and descent together), as the printer's font height
// is meant; a missing family falls back to a fixed-pitch one.
QFont schriftMitHoehe(const QFont& basis, int hoehe, bool fett = false) {
    QFont f = basis;
    f.setStyleHint(QFont::TypeWriter);
    f.setBold(fett);
    f.setPixelSize(1000);
    const double zelle = QFontMetricsF(f).height();
    f.setPixelSize(std::max(1, qRound(hoehe * 1000.0 / (zelle > 0 ? zelle : 1000.0))));
    return f;
}

double textbreite(const QFont& basis, int hoehe, const QString& text) {
    QFont f = basis;
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(1000);
    const QFontMetricsF m(f);
    const double zelle = m.height() > 0 ? m.height() : 1000.0;
    return m.horizontalAdvance(text) * hoehe / zelle;
}

} // namespace

QStringList DruckerSchriften() {
    QStringList l;
    for (const QString& f : QFontDatabase::families())
        if (QFontDatabase::isScalable(f))
            l << f;
    return l;
}

void druckdialogSetzen(Druckdialog d) { dialogFunktion() = std::move(d); }

bool DruckdialogZeigen(QPrinter& drucker) {
    const Druckdialog& d = dialogFunktion();
    return d ? d(drucker) : systemDialog(drucker);
}

QImage BilddateiLaden(const QString& name, const char* format) {
    QByteArray inhalt;
    try {
        inhalt = DateiLesen(DateinameAufloesen(name), TextdateiHoechstens);
    } catch (const EAFehler&) {
        return {};
    }
    return QImage::fromData(inhalt, format);
}

QString LogoFehltMeldung() {
    return QStringLiteral("HINWEIS: Datei LOGO.bmp existiert nicht! Bericht wird daher ohne Logo gedruckt.");
}

bool DruckPasstInBreite(const QByteArray& kalmTxt, const QFont& schrift, int n, int seitenbreite) {
    const Druckbreiten b = BreitesteZeilen(kalmTxt);
    const int h = 3 * n;
    const double breite = std::max(textbreite(schrift, h, b.zeile), textbreite(schrift, 2 * h, b.titel));
    return 100 + breite <= seitenbreite - 100;
}

void DruckplanZeichnen(QPrinter& drucker, const Druckplan& plan, const QFont& schrift, const QImage& logo,
                       const std::function<void(int)>& seite) {
    QPainter p;
    if (!p.begin(&drucker))
        throw LohnFehler(QStringLiteral("Der Drucker ist nicht verfügbar."));
    const Druckgeometrie& g = plan.g;
    const QFont normal = schriftMitHoehe(schrift, g.h);
    const QFont titel = schriftMitHoehe(schrift, 2 * g.h, true);
    const QFont fuss = schriftMitHoehe(schrift, g.h / 2);
    // 0.1 mm per unit, y downward from the top left corner of the printable area
    const double massstab = drucker.resolution() / 254.0;

    for (qsizetype i = 0; i < plan.seiten.size(); ++i) {
        if (i > 0 && !drucker.newPage())
            throw LohnFehler(QStringLiteral("Der Drucker ist nicht verfügbar."));
        if (seite)
            seite(int(i) + 1);
        p.resetTransform();
        p.scale(massstab, massstab);
        p.setPen(Qt::black);
        p.setBackground(Qt::white);
        p.setBackgroundMode(Qt::OpaqueMode);
        for (const Druckelement& e : plan.seiten.at(i).elemente) {
            switch (e.art) {
            case Druckelement::Art::Logo:
                if (!logo.isNull())
                    p.drawImage(QPointF(e.x, e.y), logo);
                continue;
            case Druckelement::Art::Titel:
                p.setFont(titel);
                break;
            case Druckelement::Art::Fuss:
                p.setFont(fuss);
                break;
            default:
                p.setFont(normal);
                break;
            }
            p.drawText(QRectF(e.x, e.y, 1e6, 4.0 * e.hoehe), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, e.text);
        }
    }
    if (!p.end())
        throw LohnFehler(QStringLiteral("Der Drucker ist nicht verfügbar."));
}

void BerichtDrucken(const Druckauftrag& auftrag) {
    // the size is checked before the dialog, as the page's orientation depends on it
    const int n = DruckSchriftgrad(auftrag.schriftgradText);
    if (!DateiExistiert(BerichtDokument.isEmpty() ? QStringLiteral("KALM.DOC") : BerichtDokument))
        return;
    const QByteArray text = DateiLesen(DateinameAufloesen(QStringLiteral("KALM.TXT")), BerichtHoechstens);

    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(QStringLiteral("Kalmora ZQ"));
    drucker.setCopyCount(1);
    drucker.setPageOrientation(QPageLayout::Portrait);
    const int breite = qRound(drucker.pageLayout().paintRect(QPageLayout::Millimeter).width() * 10);
    // a report wider than the portrait page is proposed across the page
    if (!DruckPasstInBreite(text, auftrag.schrift, n, breite))
        drucker.setPageOrientation(QPageLayout::Landscape);
    if (!DruckdialogZeigen(drucker))
        return;

    QImage logo;
    if (auftrag.logo) {
        if (DateiExistiert(QStringLiteral("LOGO.bmp")))
            logo = BilddateiLaden(QStringLiteral("LOGO.bmp"));
        else
            dialoge().Nachricht(LogoFehltMeldung());
    }

    Druckvorgaben v;
    v.n = n;
    v.logo = auftrag.logo;
    v.seitenhoehe = qRound(drucker.pageLayout().fullRect(QPageLayout::Millimeter).height() * 10);
    if (ErstelltMitDrucken())
        v.fusszeile = ErstelltMitText();
    const Druckplan plan = DruckplanErstellen(text, v);

    // the progress window takes the focus; the window that printed gets it back afterwards
    const FensterZurueckholen zurueck;
    TsendenAnDruckerForm& fenster = SendenAnDruckerForm();
    fenster.show();
    fenster.anzeigen(QStringLiteral("sende Seite 1"));
    DruckplanZeichnen(drucker, plan, auftrag.schrift, logo,
                      [&](int s) { fenster.anzeigen(QStringLiteral("sende Seite ") + QString::number(s)); });
    fenster.close();
}
