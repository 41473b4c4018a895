#include "output/Bericht.h"

#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"

#include <QFile>

bool ExportFuerExcel = false;

void BerichtText::zeile(const QString& t) {
    text(t);
    daten_ += "\r\n";
}

void BerichtText::text(const QString& t) {
    // most report text is ASCII: byte for byte, the rest through the code page table
    const qsizetype alt = daten_.size();
    daten_.resize(alt + t.size());
    char* ziel = daten_.data() + alt;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.unicode() < 0x80) {
            ziel[i] = char(c.unicode());
        } else if (c.isSurrogate()) {
            daten_.truncate(alt);
            daten_ += nach1252(t);
            return;
        } else {
            ziel[i] = zeichenNach1252(c);
        }
    }
}

void BerichtText::roh(const QByteArray& bytes) { daten_ += bytes; }

void BerichtText::leerzeilen(int n) {
    for (int i = 0; i < n; ++i)
        daten_ += "\r\n";
}

void BerichtText::schreiben(const QString& datei) const {
    DateiAtomarSchreiben(datei.isEmpty() ? BerichtDateiName() : datei, daten_);
}

void BerichtText::leeren(const QString& datei) {
    DateiAtomarSchreiben(datei.isEmpty() ? BerichtDateiName() : datei, QByteArray());
}

QString BerichtDateiName() {
    return BerichtDatei.isEmpty() ? QStringLiteral("kalm.doc") : BerichtDatei;
}

QByteArray BerichtDateiLesen() {
    QFile f(DateinameAufloesen(BerichtDateiName()));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray b = f.readAll();
    const qsizetype ende = b.indexOf(char(26));
    if (ende >= 0)
        b.truncate(ende);
    return b;
}

QString MaxZeilenHinweis() {
    return QStringLiteral("Max 10.000 Zeilen darstellbar - Klicken Sie auf \"mit Textverarbeitung öffnen\" um alle Zeilen zu sehen!");
}

QString BerichtDateienBelegtMeldung() {
    return QStringLiteral("Eine der Dateien \"Kalmora.csv\", \"kalm.txt\" oder \"kalm.htm\" wird gerade von einem anderen "
                          "Programm (z.B. Excel) oder von einem anderen Kalmora-Benutzer im Netzwerk verwendet. "
                          "Versuchen Sie es bitte nochmals oder beenden Sie das andere Programm!");
}

Berichtsumwandlung ZeigeBerichtUmwandeln(const QByteArray& werkdatei, bool exportFuerExcel) {
    Berichtsumwandlung u;
    u.mitCsv = exportFuerExcel;
    QByteArray daten = werkdatei;
    const qsizetype ende = daten.indexOf(char(26));
    if (ende >= 0)
        daten.truncate(ende);

    u.txt = daten;
    u.htm.reserve(daten.size() * 3 + 40);
    u.htm += "<FONT FACE=\"Courier New\"><FONT SIZE=1>";
    if (exportFuerExcel)
        u.csv.reserve(daten.size());
    for (const char c : std::as_const(daten)) {
        switch (c) {
        case ' ': u.htm += "&nbsp;"; break;
        case '\f': u.htm += "\f<br><br><br>\f"; break;
        case '\r': u.htm += "\r<BR>"; break;
        case '&': u.htm += "&amp;"; break;
        case '<': u.htm += "&lt;"; break;
        case '>': u.htm += "&gt;"; break;
        default: u.htm += c;
        }
        if (exportFuerExcel) {
            if (c == '.')
                u.csv += ',';
            else if (c != '_' && c != '=')
                u.csv += c;
        }
    }

    // the viewer's lines: text after the last CR is not shown; page breaks add three blank
    // lines that do not count
    int n = 0;
    QByteArray aktuell;
    for (qsizetype i = 0; i < daten.size() && n <= 10000; ++i) {
        const char c = daten[i];
        if (c == '\r') {
            if (n == 10000)
                u.zeilen << MaxZeilenHinweis();
            else
                u.zeilen << aus1252(aktuell);
            aktuell.clear();
            ++n;
        } else if (c == '\n') {
        } else if (c == '\f') {
            u.zeilen << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ");
        } else {
            aktuell += c;
        }
    }
    return u;
}

bool BerichtDateienSchreiben(const Berichtsumwandlung& u) {
    try {
        DateiAtomarSchreiben(DateinameAufloesen(QStringLiteral("KALM.TXT")), u.txt);
        DateiAtomarSchreiben(DateinameAufloesen(QStringLiteral("KALM.HTM")), u.htm);
        if (u.mitCsv)
            DateiAtomarSchreiben(DateinameAufloesen(QStringLiteral("Kalmora.csv")), u.csv);
    } catch (const LohnFehler&) {
        dialoge().Nachricht(BerichtDateienBelegtMeldung());
        return false;
    }
    return true;
}
