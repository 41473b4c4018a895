#include "output/PdfExport.h"

#include "output/Druckplaner.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "platform/Shell.h"
#include "platform/Uhr.h"
#include "store/Einstellungen.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"

#include <algorithm>
#include <cmath>

namespace {

// a number of the PDF syntax: at most two decimals, no trailing zeros
QByteArray zahl(double v) {
    QByteArray b = QByteArray::number(v, 'f', 2);
    while (b.endsWith('0'))
        b.chop(1);
    if (b.endsWith('.'))
        b.chop(1);
    return b == "-0" ? QByteArray("0") : b;
}

// bytes of code page 1252 that WinAnsi leaves undefined, and the control characters
bool winAnsi(unsigned char c) {
    if (c < 0x20 || c == 0x7F)
        return false;
    return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

QByteArray ohneCr(QByteArray z) {
    if (z.endsWith('\r'))
        z.chop(1);
    return z;
}

// the lines of a collected body: a final line end adds no empty line
QList<QByteArray> bodyZeilen(const QByteArray& body) {
    QList<QByteArray> zeilen;
    if (body.isEmpty())
        return zeilen;
    qsizetype anfang = 0;
    for (;;) {
        const qsizetype lf = body.indexOf('\n', anfang);
        if (lf < 0) {
            if (anfang < body.size())
                zeilen << ohneCr(body.mid(anfang));
            break;
        }
        zeilen << ohneCr(body.mid(anfang, lf - anfang));
        anfang = lf + 1;
    }
    return zeilen;
}

} // namespace

QByteArray PdfZeichenkette(const QByteArray& text) {
    QByteArray b;
    b.reserve(text.size() + 2);
    b += '(';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\' || c == '(' || c == ')') {
            b += '\\';
            b += ch;
        } else {
            b += winAnsi(c) ? ch : '?';
        }
    }
    b += ')';
    return b;
}

void PdfSchreiber::PdfBeginnen() {
    seiten_.clear();
    inhalt_.clear();
}

void PdfSchreiber::PdfTextAusgeben(double x, double y, const QByteArray& text) {
    inhalt_ += "BT /F1 " + zahl(Schriftgroesse) + " Tf " + zahl(x) + ' ' + zahl(PageHeight - y) + " Td "
               + PdfZeichenkette(text) + " Tj ET\n";
}

void PdfSchreiber::PdfMemoAusgeben(double x, double y, const QList<QByteArray>& zeilen) {
    if (zeilen.isEmpty())
        return;
    inhalt_ += "BT /F1 " + zahl(Schriftgroesse) + " Tf " + zahl(Zeilenabstand) + " TL " + zahl(x) + ' '
               + zahl(PageHeight - y) + " Td\n";
    bool erste = true;
    for (const QByteArray& z : zeilen) {
        if (!erste)
            inhalt_ += "T*";
        if (!z.isEmpty()) {
            if (!erste)
                inhalt_ += ' ';
            inhalt_ += PdfZeichenkette(z) + " Tj";
        }
        inhalt_ += '\n';
        erste = false;
    }
    inhalt_ += "ET\n";
}

void PdfSchreiber::seiteBeenden() {
    seiten_ << inhalt_;
    inhalt_.clear();
}

void PdfSchreiber::NaechstePdfSeite() { seiteBeenden(); }

QByteArray PdfSchreiber::PdfAbschliessen() {
    seiteBeenden();
    // 1 catalog, 2 page tree, 3 font, 4 information, then each page and its content
    const int anzahl = 4 + 2 * int(seiten_.size());
    QList<qsizetype> lage(anzahl + 1, 0);
    QByteArray pdf;
    qsizetype groesse = 1024;
    for (const QByteArray& s : std::as_const(seiten_))
        groesse += s.size() + 220;
    pdf.reserve(groesse);
    pdf += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    auto objekt = [&](int nr, const QByteArray& rumpf) {
        lage[nr] = pdf.size();
        pdf += QByteArray::number(nr) + " 0 obj\n" + rumpf + "\nendobj\n";
    };
    objekt(1, "<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kinder;
    for (int i = 0; i < seiten_.size(); ++i) {
        if (i > 0)
            kinder += ' ';
        kinder += QByteArray::number(5 + 2 * i) + " 0 R";
    }
    objekt(2, "<< /Type /Pages /Kids [" + kinder + "] /Count " + QByteArray::number(seiten_.size()) + " >>");
    objekt(3, "<< /Type /Font /Subtype /Type1 /BaseFont /" + Schrift + " /Encoding /WinAnsiEncoding >>");
    QByteArray info = "<< /Title " + PdfZeichenkette(Titel) + " /Producer (Kalmora)";
    if (Erstellt.isValid())
        info += " /CreationDate (D:" + Erstellt.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ')';
    objekt(4, info + " >>");
    const QByteArray seite = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + zahl(PageWidth) + ' ' + zahl(PageHeight)
                             + "] /Resources << /Font << /F1 3 0 R >> /ProcSet [/PDF /Text] >> /Contents ";
    for (int i = 0; i < seiten_.size(); ++i) {
        const int nr = 5 + 2 * i;
        objekt(nr, seite + QByteArray::number(nr + 1) + " 0 R >>");
        lage[nr + 1] = pdf.size();
        pdf += QByteArray::number(nr + 1) + " 0 obj\n<< /Length " + QByteArray::number(seiten_[i].size())
               + " >>\nstream\n";
        pdf += seiten_[i];
        pdf += "\nendstream\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(anzahl + 1) + "\n0000000000 65535 f \n";
    for (int nr = 1; nr <= anzahl; ++nr)
        pdf += QByteArray::number(lage[nr]).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(anzahl + 1) + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    seiten_.clear();
    return pdf;
}

PdfFormat PdfFormatWaehlen(int n, int zeichen) {
    // Courier: every character 0.6 of the size wide; margins of 30 points on both sides
    PdfFormat f;
    f.n = n;
    auto passt = [&](double breite) { return 6.0 * zeichen * f.n <= (breite - 60) * 10; };
    if (passt(f.breite))
        return f;
    f.quer = true;
    std::swap(f.breite, f.hoehe);
    f.zeilenProSeite = int((f.hoehe - 179.5) / 12.5) + 1;
    f.fussY = f.hoehe - 42;
    if (!passt(f.breite))
        f.n = std::max(1.0, std::floor((f.breite - 60) * 100 / (6.0 * zeichen)) / 10);
    return f;
}

int PdfBreitesteZeile(const QByteArray& kalmTxt) {
    int breiteste = 0;
    qsizetype anfang = 0;
    bool erste = true;
    const qsizetype ende = kalmTxt.indexOf(char(26)) >= 0 ? kalmTxt.indexOf(char(26)) : kalmTxt.size();
    while (anfang < ende) {
        qsizetype lf = kalmTxt.indexOf('\n', anfang);
        if (lf < 0 || lf > ende)
            lf = ende;
        qsizetype a = anfang, e = lf;
        bool titel = erste;
        if (a < e && kalmTxt.at(a) == '\f') {
            titel = true;
            ++a;
        }
        while (e > a && (kalmTxt.at(e - 1) == '\r' || kalmTxt.at(e - 1) == ' '))
            --e;
        breiteste = std::max(breiteste, int(e - a) * (titel ? 2 : 1));
        erste = false;
        anfang = lf + 1;
    }
    return breiteste;
}

PdfErgebnis PdfAusBericht(const QByteArray& kalmTxt, int n, const QString& fusszeile, const QDateTime& erstellt,
                          const std::function<void(int)>& fortschritt) {
    PdfErgebnis e;
    e.format = PdfFormatWaehlen(n, PdfBreitesteZeile(kalmTxt));
    const PdfFormat& f = e.format;
    const QByteArray fuss = nach1252(fusszeile);

    PdfSchreiber w;
    w.Titel = nach1252(PdfDokumenttitel());
    w.PageWidth = f.breite;
    w.PageHeight = f.hoehe;
    w.Erstellt = erstellt;
    w.PdfBeginnen();
    w.Schriftgroesse = 2 * f.n;

    bool titelseite = true, imTitel = true, etwas = false;
    QByteArray titel, body;
    int zaehler = 0;
    e.seiten = 1;

    auto seiteSchreiben = [&] {
        if (titelseite) {
            w.Schriftgroesse = 2 * f.n;
            w.PdfTextAusgeben(30, 60, ohneCr(titel));
        }
        w.Schriftgroesse = f.n;
        w.PdfMemoAusgeben(30, 80, bodyZeilen(body));
        if (!fuss.isEmpty()) {
            w.Schriftgroesse = 5;
            w.PdfTextAusgeben(30, f.fussY, fuss);
        }
        w.Schriftgroesse = f.n;
    };
    auto seitenende = [&](bool vorschub) {
        seiteSchreiben();
        w.NaechstePdfSeite();
        ++e.seiten;
        titelseite = imTitel = vorschub;
        titel.clear();
        body.clear();
        zaehler = 0;
        etwas = false;
    };

    const qsizetype ende = kalmTxt.indexOf(char(26)) >= 0 ? kalmTxt.indexOf(char(26)) : kalmTxt.size();
    body.reserve(4096);
    for (qsizetype i = 0; i < ende; ++i) {
        char c = kalmTxt.at(i);
        if (c == '\n') {
            ++zaehler;
            ++e.zeilen;
            etwas = true;
            if (fortschritt)
                fortschritt(e.zeilen);
            const bool titelEnde = imTitel;
            imTitel = false;
            if (zaehler >= f.zeilenProSeite)
                seitenende(false);
            else if (!titelEnde)
                body += '\n';
        } else if (c == '\f') {
            seitenende(true);
        } else {
            etwas = true;
            if (c == '(')
                c = '[';
            else if (c == ')')
                c = ']';
            (imTitel ? titel : body) += c;
        }
    }
    // the last page keeps whatever it holds, a lone title too
    if (etwas)
        seiteSchreiben();
    e.pdf = w.PdfAbschliessen();
    return e;
}

QString PdfHinweisMarker() { return QStringLiteral("HinwPDFAngez.dat"); }
QByteArray PdfHinweisMarkerInhalt() { return QByteArrayLiteral("Hinweis: PDF Infos - wurde angezeigt."); }
QString PdfDokumenttitel() { return QStringLiteral("Kalmora Software"); }
QString PdfDateinameFehltMeldung() {
    return QStringLiteral("Geben Sie einen Dateinamen in das Eingabefeld \"Dateiname\" ein!");
}

QString PdfZieldatei(const QString& eingabe) {
    const QString name = NameAusPfad(eingabe);
    if (name.isEmpty())
        return {};
    return DateinameAufloesen(name + QStringLiteral(".PDF"));
}

void PdfExportAusfuehren(const QString& schriftgradText, PdfOberflaeche& ui) {
    if (!DateiExistiert(PdfHinweisMarker()))
        ui.HinweisZeigen();
    if (!DateiExistiert(BerichtDokument.isEmpty() ? QStringLiteral("KALM.DOC") : BerichtDokument))
        return;
    const QString eingabe = ui.DateinameErfragen();
    // the size is checked before any file is written
    const int n = DruckSchriftgrad(schriftgradText);
    if (eingabe.isEmpty())
        return;
    const QString ziel = PdfZieldatei(eingabe);
    if (ziel.isEmpty()) {
        dialoge().Nachricht(PdfDateinameFehltMeldung());
        return;
    }
    ui.Fortschritt(QStringLiteral(" "));
    const QByteArray text = DateiLesen(DateinameAufloesen(QStringLiteral("KALM.TXT")));
    const PdfErgebnis e = PdfAusBericht(text, n, ErstelltMitDrucken() ? ErstelltMitText() : QString(), uhr().jetzt(),
                                        [&](int z) { ui.Fortschritt(QString::number(z)); });
    ui.Fortschritt(QStringLiteral("fertigstellen ..."));
    // a failed write leaves no half file under the user's name
    DateiAtomarSchreiben(ziel, e.pdf);
    shell().Oeffnen(ziel);
    ui.FortschrittSchliessen();
}
