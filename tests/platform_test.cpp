#include "platform/Ereignis.h"
#include "platform/Fehler.h"
#include "platform/SkriptDialoge.h"
#include "platform/Uhr.h"
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

TEST(Fehler, DeutscheTexte) {
    EXPECT_EQ(EAFehler(103).text(), QStringLiteral("I/O-Fehler 103"));
    EXPECT_EQ(KonvertierungsFehler::Fliesskomma("1,2,3").text(),
              QStringLiteral("'1,2,3' ist kein gültiger Fließkommawert"));
    EXPECT_EQ(KonvertierungsFehler::Integer("x").text(), QStringLiteral("'x' ist kein gültiger Integerwert"));
}

// a handler's error ends only the command, with a German text in the error box: the
// program's own errors bring theirs, a lack of memory and any other error get one
TEST(Ausfuehren, JederFehlerMitDeutschemText) {
    const struct {
        const char* fall;
        std::function<void()> handler;
        QString text;
    } faelle[] = {
        {"eigener Fehler", [] { throw EAFehler(EAFehler::SchreibFehler); }, QStringLiteral("I/O-Fehler 101")},
        {"kein Speicher", [] { throw std::bad_alloc(); },
         QStringLiteral("Nicht genug Arbeitsspeicher: der Vorgang wurde abgebrochen.")},
        {"zu große Anforderung", [] { throw std::bad_array_new_length(); },
         QStringLiteral("Nicht genug Arbeitsspeicher: der Vorgang wurde abgebrochen.")},
        {"Bibliotheksfehler", [] { (void)std::vector<int>{}.at(3); },
         QStringLiteral("Interner Programmfehler: der Vorgang wurde abgebrochen.")},
        {"kein std::exception", [] { throw 42; },
         QStringLiteral("Interner Programmfehler: der Vorgang wurde abgebrochen.")},
    };
    for (const auto& f : faelle) {
        SkriptDialoge dlg;
        dlg.fehler(f.text);
        dialogeSetzen(&dlg);
        EXPECT_FALSE(Ausfuehren(f.handler)) << f.fall;
        dialogeSetzen(nullptr);
        EXPECT_TRUE(dlg.vollstaendig()) << f.fall << ": " << dlg.abweichungen().join('|').toStdString();
    }
    // a handler that ends normally shows nothing
    SkriptDialoge still;
    dialogeSetzen(&still);
    EXPECT_TRUE(Ausfuehren([] {}));
    dialogeSetzen(nullptr);
    EXPECT_TRUE(still.vollstaendig());
}

TEST(SkriptDialoge, SpieltAntwortenInReihenfolgeAb) {
    SkriptDialoge d;
    d.nachricht("a").frage("b?", false).eingabe("Kennwort:", "geheim");
    d.Nachricht("a");
    EXPECT_FALSE(d.Frage("b?"));
    QString w;
    EXPECT_TRUE(d.Eingabe("T", "Kennwort:", w, true));
    EXPECT_EQ(w, QStringLiteral("geheim"));
    EXPECT_TRUE(d.vollstaendig());
}

TEST(SkriptDialoge, MeldetUnerwartetesUndFalscheReihenfolge) {
    SkriptDialoge d;
    d.nachricht("a");
    d.Fehler("b");
    d.Nachricht("c");
    EXPECT_EQ(d.abweichungen().size(), 2);
    EXPECT_FALSE(d.vollstaendig());
    // a cancelled entry leaves the value empty
    QString w = "x";
    SkriptDialoge e;
    e.eingabe("p", "egal", false);
    EXPECT_FALSE(e.Eingabe("T", "p", w, false));
    EXPECT_TRUE(w.isEmpty());
}

TEST(Uhr, FesteUhrUndSystemUhr) {
    FesteUhr f(QDateTime(QDate(2016, 3, 5), QTime(7, 4, 9)));
    uhrSetzen(&f);
    EXPECT_EQ(uhr().jetzt().date(), QDate(2016, 3, 5));
    uhrSetzen(nullptr);
    EXPECT_GE(uhr().jetzt().date().year(), 2024);
}

