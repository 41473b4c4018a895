#include "support/Listenordner.h"

#include "editions/Ausgabeparameter.h"
#include "output/Bericht.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "support/Firmendateien.h"
#include "support/Golden.h"

#include <QFile>

void Listenordner::SetUp() {
    Arbeitsordner::SetUp();
    MusterfirmaEinrichten();
    Dienstgeberangaben.Telefon3 = QStringLiteral("123456789");
    Dienstgeberangaben.Fax2 = QStringLiteral("Wiener Gebietskrankenkasse");
}

void Listenordner::TearDown() {
    Arbeitsordner::TearDown();
    Dienstgeberangaben = DienstgeberTexte{};
    ParameterSetzen(Ausgabe2016);
}

void Listenordner::personal(const QList<Personaldatensatz>& ps) {
    FirmenpersonalSchreiben(ps);
}

void Listenordner::abrechnungen(const QList<Abrechnungsdatensatz>& as) {
    FirmenabrechnungenSchreiben(as);
}

QStringList Listenordner::zeilen() const {
    return aus1252(lesen(QStringLiteral("kalm.doc"))).split(QStringLiteral("\r\n"));
}

void Listenordner::goldenVergleichen(const QString& name) {
    GoldenVergleichen(lesen(QStringLiteral("kalm.doc")), name);
}

void Listenordner::blockieren(const QString& name) {
    QFile::remove(pfad(name));
    ASSERT_TRUE(QDir().mkdir(pfad(name)));
}
