// The annual wage statements from the report options window: the ELDA launcher, OK, the
// dispatcher and the writer with the window's kind, test-data box and personnel filter, then
// the folder question opening the folder through the shell.
#include "platform/Shell.h"
#include "reports/BerichtStart.h"
#include "reports/Berichtsstarter.h"
#include "reports/LohnzettelELDA.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Personaldatensatz.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "support/DruOptOrdner.h"

#include <QComboBox>
#include <QDir>

namespace {

class LohnzettelFensterTest : public DruOptOrdner {
protected:
    void SetUp() override {
        DruOptOrdner::SetUp();
        shellSetzen(&shellDouble);
        Dienstgeberangaben = DienstgeberTexte{};
        Dienstgeberangaben.Name = QStringLiteral("Muster Bau GmbH");
        Dienstgeberangaben.Fax1 = QStringLiteral("123/4567");
        Dienstgeberangaben.Bank = QStringLiteral("12345");
        Dienstgeberangaben.VersTraegerCode = QStringLiteral("11");
        Personaldatensatz p;
        p.setPersNr(1);
        p.setText("FamName", QStringLiteral("Berger"));
        p.setText("SVNr", QStringLiteral("1234150575"));
        Satzdatei(QStringLiteral("FIRMA1.PER"), Personaldatensatz::Groesse).schreiben({p}, QStringLiteral("FIRMA1.TMP"));
        QList<Datensatz> abr;
        for (int m = 1; m <= 6; ++m) {
            Abrechnungsdatensatz a;
            a.setSchluessel(1, 2016, m, 0);
            a.setZahl("Brutto", 2000);
            abr << a;
        }
        Satzdatei(QStringLiteral("FIRMA1.ABR"), Abrechnungsdatensatz::Groesse).schreiben(abr, QStringLiteral("FIRMA1.TMA"));
    }
    void TearDown() override {
        shellSetzen(nullptr);
        Dienstgeberangaben = DienstgeberTexte{};
        DruOptOrdner::TearDown();
    }
    void starten() {
        const Berichtsstarter& s = BerichtsstarterZu(Berichtsart::LohnzettelELDA);
        if (!s.meldungVorher.isEmpty()) dlg.nachricht(s.meldungVorher);
        if (!s.meldungNachher.isEmpty()) dlg.nachricht(s.meldungNachher);
        BerichtVorbereiten(Berichtsart::LohnzettelELDA, form.get());
    }
    ShellAufzeichnung shellDouble;
};

TEST_F(LohnzettelFensterTest, OKSchreibtDieDateienUndOeffnetDenOrdner) {
    starten();
    form->setzeText("AbfrageJahrEdit", QStringLiteral("2016"));
    form->setzeText("nurEinePersNrEdit", QStringLiteral("1"));
    form->setzeAngehakt("ELDATestDatenCheckBox", true);
    static_cast<QComboBox*>(form->steuer("LohnzettelSatzartComboBox"))->setCurrentIndex(Lohnzettelart::Storno);
    dlg.frage(LohnzettelELDAFrage(), true);
    form->druckOKClick();

    const QString name = QStringLiteral("ELDA/FIRMA1_DN1") + form->text("AbfrageJahrEdit")
                         + QStringLiteral("0112_STO");
    const QStringList bg = aus1252(lesen(name + QStringLiteral(".BG"))).split(QStringLiteral("\r\n"));
    ASSERT_EQ(bg.size(), 3);
    EXPECT_EQ(bg[0].mid(20, 4), QStringLiteral("TMBG"));
    EXPECT_EQ(bg[1].left(2), QStringLiteral("42"));
    const QStringList lf = aus1252(lesen(name + QStringLiteral(".LF"))).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lf.size(), 4);
    // January to June paid, reported with the proposed days 1 and 31
    EXPECT_EQ(lf[2].mid(119, 8), QStringLiteral("01013006"));
    EXPECT_EQ(lf[2].mid(655, 1), QStringLiteral("K"));
    ASSERT_EQ(shellDouble.aufrufe.size(), 1);
    EXPECT_EQ(shellDouble.aufrufe[0].ziel, QStringLiteral("explorer.exe"));
    EXPECT_EQ(shellDouble.aufrufe[0].argumente, QStringList{QDir::currentPath() + QStringLiteral("/ELDA")});
}

}  // namespace
