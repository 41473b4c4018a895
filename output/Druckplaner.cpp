#include "output/Druckplaner.h"

#include "platform/Fehler.h"
#include "store/Installation.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <algorithm>

namespace {

const QString Regel = QStringLiteral("_____");

qsizetype sichtbareLaenge(const QString& z) {
    qsizetype n = z.size();
    while (n > 0 && z.at(n - 1) == QLatin1Char(' '))
        --n;
    return n;
}

} // namespace

QString ErstelltMitText() {
    return QStringLiteral("Erstellt mit ") + HerstellerWebadresse + QStringLiteral(" von ") + Programminhaber;
}

bool ErstelltMitDrucken() { return !DateiExistiert(QStringLiteral("DruckOhneErstelltMit.cfg")); }

QString DivisionDurchNullText() { return QStringLiteral("Division durch Null"); }

int DruckSchriftgrad(const QString& text) {
    const int n = TextZuInt(text);
    if (n == 0)
        throw LohnFehler(DivisionDurchNullText());
    // a negative height would turn the page upside down
    if (n < 0)
        throw KonvertierungsFehler::Integer(text);
    return n;
}

Druckgeometrie Druckgeometrie::berechnen(int n, bool logo, int seitenhoehe) {
    Druckgeometrie g;
    g.n = n;
    g.b = logo ? 200 : 0;
    g.h = 3 * n;
    g.abstand = g.h + 3;
    g.P = logo ? 600 / n + 9 - 10 / n : 650 / n + 10 - 10 / n;
    const int weniger = std::max(0, DruckNormalhoehe - seitenhoehe);
    g.fussY = 2750 - weniger;
    g.P -= (weniger + g.abstand - 1) / g.abstand;
    g.P = std::max(g.P, 2);
    return g;
}

QStringList DruckZeilen(const QByteArray& text1252) {
    QByteArray b = text1252;
    const qsizetype ende = b.indexOf(char(26));
    if (ende >= 0)
        b.truncate(ende);
    QStringList zeilen;
    zeilen.reserve(b.count('\n') + 1);
    qsizetype anfang = 0;
    const qsizetype n = b.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = b.at(i);
        if (c != '\r' && c != '\n')
            continue;
        zeilen << aus1252(b.constData() + anfang, int(i - anfang));
        if (c == '\r' && i + 1 < n && b.at(i + 1) == '\n')
            ++i;
        anfang = i + 1;
    }
    if (anfang < n)
        zeilen << aus1252(b.constData() + anfang, int(n - anfang));
    return zeilen;
}

Druckplan DruckplanErstellen(const QByteArray& kalmTxt, const Druckvorgaben& v) {
    Druckplan plan;
    plan.g = Druckgeometrie::berechnen(v.n, v.logo, v.seitenhoehe);
    const Druckgeometrie& g = plan.g;
    const QStringList zeilen = DruckZeilen(kalmTxt);

    QStringList kopf;              // H1 .. Hk
    bool imKopf = false, kopfFertig = false;
    bool nachSeitenvorschub = false, ohneSeitenzahlen = false;
    int seite = 1;
    int s = 0;
    const qsizetype proSeite = g.P + 8;
    plan.seiten.append(Druckseite{});
    plan.seiten.last().elemente.reserve(proSeite);

    auto element = [&](Druckelement::Art art, int slot, int x, int y, int hoehe, bool fett, const QString& text) {
        plan.seiten.last().elemente.append(Druckelement{art, slot, x, y, hoehe, fett, text});
    };
    auto fuss = [&] {
        if (!v.fusszeile.isEmpty())
            element(Druckelement::Art::Fuss, 0, g.fussX, g.fussY, g.h / 2, false, v.fusszeile);
    };
    auto neueSeite = [&] {
        plan.seiten.append(Druckseite{});
        plan.seiten.last().elemente.reserve(proSeite);
        ++seite;
    };

    const QString fuenfBlanks = QStringLiteral("     ");
    for (QString z : zeilen) {
        ++s;
        if (z.isEmpty())
            z = fuenfBlanks;
        else if (z.size() < 5)
            z += fuenfBlanks;

        // the table header: from the first rule on page 1 to the next rule, at most four lines
        if (!kopfFertig) {
            if (imKopf) {
                kopf << z;
                if (z.startsWith(Regel)) {
                    kopfFertig = true;
                } else if (kopf.size() == 4) {
                    kopf << QString();
                    kopfFertig = true;
                }
            } else if (seite == 1 && z.startsWith(Regel)) {
                imKopf = true;
                kopf << z;
            }
        }

        if (z.startsWith(QLatin1Char('\f'))) {
            fuss();
            s = 1;
            neueSeite();
            nachSeitenvorschub = ohneSeitenzahlen = true;
            z = z.mid(1) + QLatin1Char(' ');
        }
        // a full page goes on without a footer; ">=" keeps a header longer than the page from
        // running past it
        if (s >= g.P) {
            s = 1;
            neueSeite();
        }
        if (s == 1) {
            if (v.logo)
                element(Druckelement::Art::Logo, 0, 100, 100, 0, false, {});
            if (seite > 1 && !ohneSeitenzahlen)
                element(Druckelement::Art::Seitenzahl, 0, 100, g.seitenzahlY(), g.h, false,
                        QStringLiteral("Seite: ") + QString::number(seite));
            if (!kopf.isEmpty() && !nachSeitenvorschub)
                for (const QString& k : std::as_const(kopf)) {
                    element(Druckelement::Art::Kopf, s, g.x0, g.slotY(s), g.h, false, k);
                    ++s;
                }
        }
        if (s == 1 && (seite == 1 || nachSeitenvorschub))
            element(Druckelement::Art::Titel, 1, g.x0, g.titelY(), 2 * g.h, true, z);
        else
            element(Druckelement::Art::Zeile, s, g.x0, g.slotY(s), g.h, false, z);
        nachSeitenvorschub = false;
    }
    fuss();
    return plan;
}

Druckbreiten BreitesteZeilen(const QByteArray& kalmTxt) {
    Druckbreiten b;
    qsizetype zeile = 0, titel = 0;
    const QStringList zeilen = DruckZeilen(kalmTxt);
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString& z = zeilen.at(i);
        const bool istTitel = i == 0 || z.startsWith(QLatin1Char('\f'));
        const QString t = z.startsWith(QLatin1Char('\f')) ? z.mid(1) : z;
        const qsizetype n = sichtbareLaenge(t);
        if (istTitel && n > titel) {
            titel = n;
            b.titel = t.left(n);
        } else if (!istTitel && n > zeile) {
            zeile = n;
            b.zeile = t.left(n);
        }
    }
    return b;
}
