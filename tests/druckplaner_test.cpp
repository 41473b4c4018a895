// The print layout as a table: which line lands in which slot of which page, titles, repeated
// table header, page numbers and footer.
#include "output/Druckplaner.h"
#include "platform/Fehler.h"
#include "store/Installation.h"
#include "store/Text1252.h"

#include <QPoint>

#include <gtest/gtest.h>

namespace {

// a page as short codes: L logo, S page number, K<slot> header, T title, Z<slot> line, F footer
QList<QStringList> kurz(const Druckplan& plan) {
    // Each element's text is trimmed. So the padding blanks that short lines carry (see "ab     "
    // below) do not show in the expected tables.
    QList<QStringList> seiten;
    for (const Druckseite& s : plan.seiten) {
        QStringList z;
        for (const Druckelement& e : s.elemente) {
            const QString t = e.text.trimmed();
            switch (e.art) {
            case Druckelement::Art::Logo: z << QStringLiteral("L"); break;
            case Druckelement::Art::Seitenzahl: z << QStringLiteral("S:") + t; break;
            // Only header and line codes carry a slot number, so the tables can check which slot a
            // repeated header or a resumed line lands in.
            case Druckelement::Art::Kopf: z << QStringLiteral("K%1:").arg(e.slot) + t; break;
            case Druckelement::Art::Titel: z << QStringLiteral("T:") + t; break;
            case Druckelement::Art::Zeile: z << QStringLiteral("Z%1:").arg(e.slot) + t; break;
            // The footer shows only as "F" because its text is always the footer string. The
            // tables check only where it appears.
            case Druckelement::Art::Fuss: z << QStringLiteral("F"); break;
            }
        }
        seiten << z;
    }
    return seiten;
}

// Lines are joined with CRLF, a final CRLF is added, and the result is converted to Windows-1252
// like a report file. Since DruckZeilen yields no empty line for a final break, the list maps one
// to one onto lines.
QByteArray text(const QStringList& zeilen) { return nach1252(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

TEST(Druckgeometrie, DokumentierteWerte) {
    // P, h, abstand and b mirror the Druckgeometrie fields. In every case here, abstand is h plus
    // 3, and b is 200 with the logo and 0 without.
    struct Fall { int n; bool logo; int P, h, abstand, b; };
    // For example, size 8 with the logo gives 83 slots, and without it 90. The 200 units freed by
    // the logo make room for 7 more slots of 27 units each.
    for (const Fall& f : {Fall{8, true, 83, 24, 27, 200}, Fall{8, false, 90, 24, 27, 0}, Fall{10, true, 68, 30, 33, 200},
                          Fall{10, false, 74, 30, 33, 0}, Fall{7, true, 93, 21, 24, 200}}) {
        const Druckgeometrie g = Druckgeometrie::berechnen(f.n, f.logo);
        EXPECT_EQ(g.P, f.P) << f.n << f.logo;
        EXPECT_EQ(g.h, f.h);
        EXPECT_EQ(g.abstand, f.abstand);
        EXPECT_EQ(g.b, f.b);
        // On the default page the footer stays at 2750 whatever the size or logo.
        EXPECT_EQ(g.fussY, 2750);
    }
    // across an A4 page: the footer moves up by the lost height, the slots below it are dropped
    const Druckgeometrie q = Druckgeometrie::berechnen(7, true, 2100);
    // With 2100 passed, the footer moves from 2750 to 1880, which is 870 units up. At size 7 the
    // slots are 24 units apart, and 37 of them are dropped. The next check makes sure the last
    // kept slot still ends above the footer.
    EXPECT_EQ(q.fussY, 1880);
    EXPECT_EQ(q.P, 93 - 37);
    EXPECT_LT(q.slotY(q.P - 1) + q.h, q.fussY);
}

TEST(Druckplan, SeitenTabelle) {
    // n = 600 with logo: P = 10, nine slots a page; without logo n = 650: P = 11
    struct Fall {
        const char* name;
        int n;
        bool logo;
        QStringList zeilen;
        QList<QStringList> seiten;
    };
    QStringList zwanzig;
    for (int i = 1; i <= 20; ++i) zwanzig << QStringLiteral("Z%1").arg(i);
    QStringList mitKopf{"Titel", "_____a", "Name", "_____b"};
    for (int i = 1; i <= 8; ++i) mitKopf << QStringLiteral("z%1").arg(i);
    // Each inner list is one printed page in order. Page 1's title takes slot 1, so its lines
    // start at Z2. With P = 11 a page has slots 1 to 10, and a repeated header pushes the resumed
    // lines to the slots after it.
    const QList<Fall> faelle = {
        {"ohne Kopf", 600, true, zwanzig,
         {{"L", "T:Z1", "Z2:Z2", "Z3:Z3", "Z4:Z4", "Z5:Z5", "Z6:Z6", "Z7:Z7", "Z8:Z8", "Z9:Z9"},
          {"L", "S:Seite: 2", "Z1:Z10", "Z2:Z11", "Z3:Z12", "Z4:Z13", "Z5:Z14", "Z6:Z15", "Z7:Z16", "Z8:Z17", "Z9:Z18"},
          {"L", "S:Seite: 3", "Z1:Z19", "Z2:Z20", "F"}}},
        {"Kopf wiederholt", 650, false, mitKopf,
         {{"T:Titel", "Z2:_____a", "Z3:Name", "Z4:_____b", "Z5:z1", "Z6:z2", "Z7:z3", "Z8:z4", "Z9:z5", "Z10:z6"},
          {"S:Seite: 2", "K1:_____a", "K2:Name", "K3:_____b", "Z4:z7", "Z5:z8", "F"}}},
        {"Kopf mit zwei Zeilen", 650, false,
         {"T", "_____a", "_____b", "1", "2", "3", "4", "5", "6", "7", "8"},
         {{"T:T", "Z2:_____a", "Z3:_____b", "Z4:1", "Z5:2", "Z6:3", "Z7:4", "Z8:5", "Z9:6", "Z10:7"},
          {"S:Seite: 2", "K1:_____a", "K2:_____b", "Z3:8", "F"}}},
        {"Kopf ohne Abschluss: vier Zeilen und eine leere", 650, false,
         {"T", "_____a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
         {{"T:T", "Z2:_____a", "Z3:b", "Z4:c", "Z5:d", "Z6:e", "Z7:f", "Z8:g", "Z9:h", "Z10:i"},
          {"S:Seite: 2", "K1:_____a", "K2:b", "K3:c", "K4:d", "K5:", "Z6:j", "F"}}},
        {"Seitenvorschub: Titel, keine Seitenzahlen mehr, kein Kopf", 600, true,
         {"Erster", "_____", "x", "_____", "a", "\fZweiter", "b", "c", "d", "e", "f", "g", "h", "i", "j", "\f"},
         {{"L", "T:Erster", "Z2:_____", "Z3:x", "Z4:_____", "Z5:a", "F"},
          {"L", "T:Zweiter", "Z2:b", "Z3:c", "Z4:d", "Z5:e", "Z6:f", "Z7:g", "Z8:h", "Z9:i"},
          {"L", "K1:_____", "K2:x", "K3:_____", "Z4:j", "F"},
          {"L", "T:", "F"}}},
        {"erste Regel erst auf Seite 2: kein Kopf", 650, false,
         {"T", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "_____", "k", "_____"},
         {{"T:T", "Z2:1", "Z3:2", "Z4:3", "Z5:4", "Z6:5", "Z7:6", "Z8:7", "Z9:8", "Z10:9"},
          {"S:Seite: 2", "Z1:10", "Z2:_____", "Z3:k", "Z4:_____", "F"}}},
    };
    // Every case uses the same footer text, so a trailing "F" marks the pages where the plan
    // placed a footer. The case name is printed when a table differs.
    for (const Fall& f : faelle) {
        Druckvorgaben v;
        v.n = f.n;
        v.logo = f.logo;
        v.fusszeile = QStringLiteral("Fuss");
        EXPECT_EQ(kurz(DruckplanErstellen(text(f.zeilen), v)), f.seiten) << f.name;
    }
}

TEST(Druckplan, PositionenSchriftUndFusszeile) {
    QStringList zeilen{"Lohnliste", "ab"};
    for (int i = 3; i <= 200; ++i) zeilen << QStringLiteral("Zeile %1").arg(i);
    Druckvorgaben v;
    v.n = 8;
    v.logo = true;
    v.fusszeile = QStringLiteral("Erstellt mit x von y");
    const Druckplan p = DruckplanErstellen(text(zeilen), v);
    ASSERT_EQ(p.seiten.size(), 3);
    // page 1: the logo, the title and 81 lines in slots 2 to 82
    const QList<Druckelement>& s1 = p.seiten[0].elemente;
    ASSERT_EQ(s1.size(), 1 + 82);
    EXPECT_EQ(s1[0].art, Druckelement::Art::Logo);
    EXPECT_EQ(QPoint(s1[0].x, s1[0].y), QPoint(100, 100));
    const Druckelement& titel = s1[1];
    EXPECT_EQ(titel.art, Druckelement::Art::Titel);
    EXPECT_TRUE(titel.fett);
    EXPECT_EQ(titel.hoehe, 48);
    // With the logo band b = 200 and h = 24, the title sits at 100 + 200 + 24 - 35 = 289.
    EXPECT_EQ(QPoint(titel.x, titel.y), QPoint(100, 100 + 200 + 24 - 35));
    EXPECT_EQ(s1[2].text, QStringLiteral("ab     "));  // short lines get five blanks
    EXPECT_FALSE(s1[2].fett);
    // A line's y is 100 plus b plus abstand times its slot. Slot 2 therefore lies at 300 + 54 =
    // 354.
    EXPECT_EQ(s1[2].y, 300 + 27 * 2);
    EXPECT_EQ(s1.last().slot, 82);
    EXPECT_EQ(s1.last().text, QStringLiteral("Zeile 82"));
    // page 2: the number above the band's lower edge, line 83 in slot 1; the full page had no footer
    const QList<Druckelement>& s2 = p.seiten[1].elemente;
    EXPECT_EQ(s2[1].text, QStringLiteral("Seite: 2"));
    EXPECT_EQ(QPoint(s2[1].x, s2[1].y), QPoint(100, 285));
    EXPECT_EQ(s2[2].text, QStringLiteral("Zeile 83"));
    EXPECT_EQ(s2[2].slot, 1);
    // the footer only after the last line, at half height
    const Druckelement& fuss = p.seiten[2].elemente.last();
    EXPECT_EQ(fuss.art, Druckelement::Art::Fuss);
    EXPECT_EQ(QPoint(fuss.x, fuss.y), QPoint(100, 2750));
    EXPECT_EQ(fuss.hoehe, 12);
    EXPECT_EQ(fuss.text, v.fusszeile);

    // without the logo every slot moves 200 units up and a page holds more lines
    v.logo = false;
    const Druckplan o = DruckplanErstellen(text(zeilen), v);
    // Without the logo P is 90. Page 1 then holds the title plus lines in slots 2 to 89, which
    // makes 89 elements.
    EXPECT_EQ(o.seiten[0].elemente.size(), 89u);
    // With b = 0, slot 2 lies at 100 + 54 = 154.
    EXPECT_EQ(o.seiten[0].elemente[1].y, 100 + 27 * 2);
    // without footer text (the marker file) no footer anywhere
    v.fusszeile.clear();
    // An empty footer text suppresses the footer element on every page, including the last.
    for (const Druckseite& s : DruckplanErstellen(text(zeilen), v).seiten)
        for (const Druckelement& e : s.elemente) EXPECT_NE(e.art, Druckelement::Art::Fuss);
}

TEST(Druckplan, ZeilenWieEinTextleser) {
    // CRLF, a bare LF and a bare CR each end a line.
    EXPECT_EQ(DruckZeilen("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    // A final break adds no extra line, but an empty line between breaks is kept.
    EXPECT_EQ(DruckZeilen("a\r\n\r\n"), (QStringList{"a", ""}));
    // The byte 0x1A ends the text, so everything after it is dropped.
    EXPECT_EQ(DruckZeilen("a\r\nb\x1a" "c\r\n"), (QStringList{"a", "b"}));
    // Bytes are decoded as Windows-1252.
    EXPECT_EQ(DruckZeilen("M\xe4rz"), (QStringList{QStringLiteral("März")}));
    // Trailing blanks are not counted in the widest line. The title after the form feed competes
    // with the first line's title.
    const Druckbreiten b = BreitesteZeilen("Titel\r\nlange Zeile   \r\n\fzweiter Titel\r\nkurz\r\n");
    EXPECT_EQ(b.zeile, QStringLiteral("lange Zeile"));
    EXPECT_EQ(b.titel, QStringLiteral("zweiter Titel"));
}

TEST(Druckplan, SchriftgradUndFusszeile) {
    EXPECT_EQ(DruckSchriftgrad(QStringLiteral("8")), 8);
    // Text that is not a whole number, the empty string and a negative number all raise
    // KonvertierungsFehler, with the value quoted in the message.
    for (const char* t : {"x", "8,5", "", "-3"}) {
        try {
            DruckSchriftgrad(QString::fromLatin1(t));
            ADD_FAILURE() << t;
        } catch (const KonvertierungsFehler& e) {
            EXPECT_EQ(e.text(), QStringLiteral("'%1' ist kein gültiger Integerwert").arg(QString::fromLatin1(t)));
        }
    }
    // Zero passes the conversion but is rejected separately with LohnFehler.
    try {
        DruckSchriftgrad(QStringLiteral("0"));
        ADD_FAILURE();
    } catch (const LohnFehler& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Division durch Null"));
    }
    // Both globals are saved here and restored after the check. The comparison is an EXPECT, so a
    // failure does not skip the restore.
    const QString web = HerstellerWebadresse, inhaber = Programminhaber;
    HerstellerWebadresse = QStringLiteral("https://w.example");
    Programminhaber = QStringLiteral("Muster GmbH");
    EXPECT_EQ(ErstelltMitText(), QStringLiteral("Erstellt mit https://w.example von Muster GmbH"));
    HerstellerWebadresse = web;
    Programminhaber = inhaber;
}

} // namespace
