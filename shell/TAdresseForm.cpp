#include "shell/TAdresseForm.h"

#include "platform/Fensterhilfen.h"
#include "platform/Dialoge.h"
#include "platform/Ereignis.h"
#include "platform/Fehler.h"
#include "platform/Shell.h"
#include "shell/THilfeForm.h"
#include "store/Dienstgeber.h"
#include "store/Globale.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"

#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TAdresseForm> AdresseForm;
QString GemeindekennzifferAdresse = QStringLiteral("https://www.statistik.at/");

namespace {

constexpr int Laenge = Dienstgeberdatensatz::FormularTextLaenge;

const QString Hinweis = QStringLiteral("Hinweis: ");

}  // namespace

TAdresseForm::TAdresseForm(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("AdresseForm"));
    setWindowTitle(QStringLiteral("Dienstgeber-Daten bearbeiten"));
    setFixedSize(598, 469);

    auto feld = [this](const char* name, const QString& hinweis) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(Laenge);
        if (!hinweis.isEmpty())
            e->setToolTip(hinweis);
        e->setProperty("hinweis", hinweis);
        e->installEventFilter(this);
        return e;
    };
    AnredeComboBox = new QComboBox(this);
    AnredeComboBox->setObjectName(QStringLiteral("AnredeComboBox"));
    AnredeComboBox->setEditable(true);
    AnredeComboBox->setInsertPolicy(QComboBox::NoInsert);
    AnredeComboBox->lineEdit()->setMaxLength(Laenge);
    AnredeComboBox->installEventFilter(this);
    AnredeComboBox->lineEdit()->installEventFilter(this);
    NameEdit = feld("NameEdit", {});
    StrasseEdit = feld("StrasseEdit", {});
    LandEdit = feld("LandEdit", QStringLiteral("Landeskennung für Lohnzettel FA"));
    PlzEdit = feld("PlzEdit", {});
    OrtEdit = feld("OrtEdit", {});
    Telefon1Edit = feld("Telefon1Edit", {});
    Telefon2Edit = feld("Telefon2Edit", {});
    Telefon3Edit = feld("Telefon3Edit", QStringLiteral("ohne Leerzeichen und ohne Sonderzeichen"));
    Fax1Edit = feld("Fax1Edit", QStringLiteral("7 Stellen Steuernummer (ohne FA-Nr.)"));
    Fax2Edit = feld("Fax2Edit", QStringLiteral("SV-Träger-Bezeichnung für Beitragsnachweisung"));
    VersTraegerCodeEdit = feld("VersTraegerCodeEdit", QStringLiteral("Versicherungsträger-Code (s. Tabelle [...])"));
    BankEdit = feld("BankEdit", QStringLiteral("DVR-Nummer des Dienstgebers oder ELDA-Seriennummer"));
    BlzEdit = feld("BlzEdit", QStringLiteral("Gemeindekennziffer für die Kommunalsteuererklärung"));
    BankKontoEdit = feld("BankKontoEdit", QStringLiteral("FA + StNr. des Übermittlers, Steuerberater, Buchführungsbüro"));
    NotizEdit = feld("NotizEdit", QStringLiteral("2 Stellen, Finanzamt-Nr für Jahreslohnzettel und el. Übermittlung"));

    Button1 = new QPushButton(QStringLiteral("&Speichern"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("&Abbrechen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("..."), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setToolTip(QStringLiteral("Codes anzeigen"));
    Button3->setAutoDefault(false);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("?"));
    SpeedButton1->setToolTip(QStringLiteral("Handbuch"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("X"));
    SpeedButton2->setToolTip(QStringLiteral("Abbrechen"));
    SpeedButton3 = new QToolButton(this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("Standorte   "));
    SpeedButton3->setToolTip(QStringLiteral("Standort-Daten bearbeiten"));
    Label7 = new QLabel(GemeindekennzifferAdresse, this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setToolTip(QStringLiteral("Abfrage der Gemeindekennziffer"));
    KlickVerbinden(Label7, [this] { Label7Click(); });
    Label18 = new QLabel(QStringLiteral("Adresse der Arbeitsstätte:"), this);
    Label18->setObjectName(QStringLiteral("Label18"));
    Label18->setToolTip(QStringLiteral("Erstellen Sie Standorte und ordnen diese den Dienstnehmern zu"));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* raster = new QGridLayout;
    int zeile = 0;
    auto reihe = [&](const QString& text, QWidget* w, QWidget* zweit = nullptr) {
        auto* l = new QLabel(text, this);
        l->setBuddy(w);
        // a long caption wraps rather than squeezing the fields beside it
        l->setWordWrap(text.size() > 40);
        raster->addWidget(l, zeile, 0);
        if (zweit) {
            raster->addWidget(w, zeile, 1);
            raster->addWidget(zweit, zeile, 2);
        } else {
            raster->addWidget(w, zeile, 1, 1, 2);
        }
        ++zeile;
    };
    reihe(QStringLiteral("Anrede, Titel"), AnredeComboBox);
    reihe(QStringLiteral("Name"), NameEdit);
    raster->addWidget(Label18, zeile++, 0, 1, 3);
    reihe(QStringLiteral("Strasse"), StrasseEdit);
    reihe(QStringLiteral("Landeskennung"), LandEdit);
    reihe(QStringLiteral("PLZ, Ort"), PlzEdit, OrtEdit);
    reihe(QStringLiteral("Tel./Fax"), Telefon1Edit);
    reihe(QStringLiteral("e-Mail"), Telefon2Edit);
    reihe(QStringLiteral("SV-Beitrags-Kontonummer"), Telefon3Edit);
    reihe(QStringLiteral("Steuernummer (7-stellig)"), Fax1Edit);
    reihe(QStringLiteral("Finanzamt Nr."), NotizEdit);
    reihe(QStringLiteral("Versicherungsträger"), Fax2Edit);
    reihe(QStringLiteral("Versicherungsträger Code (ELDA)"), VersTraegerCodeEdit, Button3);
    reihe(QStringLiteral("DVR-Nr."), BankEdit);
    reihe(QStringLiteral("Gemeindekennziffer"), BlzEdit, Label7);
    reihe(QStringLiteral("Finanzamt- und Steuernummer des Übermittlers der KommStErkl. XML"), BankKontoEdit,
          new QLabel(QStringLiteral("2+7 = 9 Stellen"), this));
    raster->setColumnStretch(1, 1);
    // the short number fields show all their digits
    for (const auto& [feld, ziffern] : {std::pair{PlzEdit, 5}, std::pair{BlzEdit, 5}, std::pair{BankKontoEdit, 9}})
        feld->setMinimumWidth(feld->fontMetrics().horizontalAdvance(QString(ziffern + 1, QLatin1Char('0'))) + 12);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(SpeedButton3);
    kopf->addStretch();
    kopf->addWidget(SpeedButton1);
    kopf->addWidget(SpeedButton2);
    auto* fuss = new QHBoxLayout;
    fuss->addStretch();
    fuss->addWidget(Button1);
    fuss->addWidget(Button2);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(kopf);
    haupt->addLayout(raster);
    haupt->addStretch();
    haupt->addLayout(fuss);
    haupt->addWidget(StatusBar1);

    connect(Button1, &QPushButton::clicked, this, &TAdresseForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TAdresseForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TAdresseForm::Button3Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TAdresseForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TAdresseForm::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TAdresseForm::SpeedButton3Click);
    // the user's typing only; the values the program shows run nothing
    connect(PlzEdit, &QLineEdit::textEdited, this, &TAdresseForm::PlzEditChange);

    FormCreate();
}

void TAdresseForm::FormCreate() {
    satz_ = DienstgeberSatzLeeren();
    satz_.setName(DienstgeberNameVorgabe.left(50).left(Laenge));
    AnredeComboBox->clear();
    AnredeComboBox->addItems({QStringLiteral("Frau"), QStringLiteral("Herr"), QStringLiteral("Dr."),
                              QStringLiteral("Mag."), QStringLiteral("DI."), QStringLiteral("Ing."),
                              QStringLiteral("Firma")});
    bool geladen = false;
    Ausfuehren([&] {
        Dienstgeberdatensatz gelesen;
        if (DienstgeberSatzLesen(Dienstgeberkennung, gelesen)) {
            satz_ = gelesen;
            geladen = true;
        }
    });
    felderZeigen();
    if (!geladen)
        AnredeComboBox->setCurrentText(QStringLiteral("Firma"));
}

void TAdresseForm::felderZeigen() {
    const Dienstgeberdatensatz& s = satz_;
    AnredeComboBox->setCurrentText(s.Anrede().left(Laenge));
    NameEdit->setText(s.Name());
    StrasseEdit->setText(s.Strasse());
    LandEdit->setText(s.Land());
    PlzEdit->setText(QString::number(s.Plz()));
    OrtEdit->setText(s.Ort());
    Telefon1Edit->setText(s.Telefon1());
    Telefon2Edit->setText(s.Telefon2());
    Telefon3Edit->setText(s.Telefon3());
    Fax1Edit->setText(s.Fax1());
    Fax2Edit->setText(s.Fax2());
    VersTraegerCodeEdit->setText(s.VersTraegerCode());
    BankEdit->setText(s.Bank());
    BlzEdit->setText(s.Blz());
    BankKontoEdit->setText(s.BankKonto());
    NotizEdit->setText(s.Notiz());
}

Dienstgeberdatensatz TAdresseForm::SatzAusFeldern() const {
    Dienstgeberdatensatz s = satz_;
    s.setNummer(Dienstgeberdatensatz::NummerDienstgeber);
    s.setAnrede(AnredeComboBox->currentText().left(Laenge));
    s.setName(NameEdit->text().left(Laenge));
    s.setStrasse(StrasseEdit->text().left(Laenge));
    s.setLand(LandEdit->text().left(Laenge));
    s.setOrt(OrtEdit->text().left(Laenge));
    s.setTelefon1(Telefon1Edit->text().left(Laenge));
    s.setTelefon2(Telefon2Edit->text().left(Laenge));
    s.setTelefon3(Telefon3Edit->text().left(Laenge));
    s.setFax1(Fax1Edit->text().left(Laenge));
    s.setFax2(Fax2Edit->text().left(Laenge));
    s.setVersTraegerCode(VersTraegerCodeEdit->text().left(Laenge));
    s.setBank(BankEdit->text().left(Laenge));
    s.setBlz(BlzEdit->text().left(Laenge));
    s.setBankKonto(BankKontoEdit->text().left(Laenge));
    s.setNotiz(NotizEdit->text().left(Laenge));
    const QString plz = PlzEdit->text();
    bool ok = !plz.isEmpty();
    for (QChar c : plz)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const qint64 wert = ok && plz.size() <= 10 ? plz.toLongLong(&ok) : 0;
    if (!ok || plz.size() > 10 || wert > 2147483647LL)
        throw KonvertierungsFehler::Integer(plz);
    s.setPlz(static_cast<std::int32_t>(wert));
    return s;
}

void TAdresseForm::Button1Click() {
    Ausfuehren([this] {
        const Dienstgeberdatensatz s = SatzAusFeldern();
        // a refused or impossible save keeps the window open with what was typed
        if (DienstgeberSpeichern(s)) {
            satz_ = s;
            close();
        }
    });
}

void TAdresseForm::Button2Click() {
    Ausfuehren([this] {
        close();
        DienstgeberdatenLaden();
    });
}

void TAdresseForm::Button3Click() {
    Ausfuehren([] {
        HilfeZeigen(QStringLiteral("VersicherungsTraeger.txt"), QStringLiteral("INFO: Versicherungsträger"));
    });
}

void TAdresseForm::SpeedButton1Click() {
    Ausfuehren([] { shell().Oeffnen(QStringLiteral("ZQ_Handbuch.pdf")); });
}

void TAdresseForm::SpeedButton2Click() {
    Button2Click();
}

void TAdresseForm::SpeedButton3Click() {
    Ausfuehren([] {
        // the short name is the companion program's only argument: never anything else
        if (!KennungGueltig(Dienstgeberkennung))
            throw LohnFehler(DienstgeberMeldung::Punkt);
        shell().Starten(QStringLiteral("Tovalin.exe"), {Dienstgeberkennung});
    });
}

void TAdresseForm::Label7Click() {
    Ausfuehren([] { shell().Oeffnen(GemeindekennzifferAdresse); });
}

void TAdresseForm::PlzEditChange() {
    Ausfuehren([this] {
        const QString alt = PlzEdit->text();
        const QString neu = NurZiffern(alt);
        if (neu == alt)
            return;
        int cursor = PlzEdit->cursorPosition();
        cursor -= int(alt.left(cursor).size() - NurZiffernOderLeer(alt.left(cursor)).size());
        PlzEdit->setText(neu);
        PlzEdit->setCursorPosition(qBound(0, cursor, int(neu.size())));
    });
}

void TAdresseForm::NotizEditExit() {
    if (NotizEdit->text().size() != 2)
        dialoge().Nachricht(QStringLiteral("Achtung: Die Finanzamt Nr. muss 2-stellig sein!"));
}

void TAdresseForm::Fax1EditExit() {
    if (Fax1Edit->text().size() != 7)
        dialoge().Nachricht(QStringLiteral(
            "Achtung: Die Steuernummer muss 7-stellig sein. Ohne die zweistellige Finanzamt Nr.!"));
}

void TAdresseForm::BankKontoEditExit() {
    if (BankKontoEdit->text().size() != 9)
        dialoge().Nachricht(QStringLiteral("Achtung: Die FA-Nr 2 Stellen + Steuernummer 7 Stellen des "
                                           "Übermittlers muss insgesamt 9-stellig sein!"));
}

void TAdresseForm::BankEditExit() {
    StatusBar1->showMessage(QStringLiteral(" "));
}

void TAdresseForm::FeldEnter(QWidget* feld) {
    const QString hinweis = feld->property("hinweis").toString();
    StatusBar1->showMessage(hinweis.isEmpty() ? QStringLiteral(" ") : Hinweis + hinweis);
}

bool TAdresseForm::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        QWidget* w = o == AnredeComboBox->lineEdit() ? AnredeComboBox : qobject_cast<QWidget*>(o);
        if (w)
            Ausfuehren([&] { FeldEnter(w); });
    } else if (e->type() == QEvent::FocusOut) {
        // focus taken by a message box or a popup is no leaving of the field
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
        if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason)
            return QDialog::eventFilter(o, e);
        if (o == NotizEdit)
            Ausfuehren([this] { NotizEditExit(); });
        else if (o == Fax1Edit)
            Ausfuehren([this] { Fax1EditExit(); });
        else if (o == BankKontoEdit)
            Ausfuehren([this] { BankKontoEditExit(); });
        else if (o == BankEdit)
            Ausfuehren([this] { BankEditExit(); });
    }
    return QDialog::eventFilter(o, e);
}

void DienstgeberDatenZeigen(QWidget* eltern) {
    DienstgeberNameVorgabe = Dienstgeberkennung.left(50);
    auto* form = new TAdresseForm(eltern);
    form->setAttribute(Qt::WA_DeleteOnClose);
    AdresseForm = form;
    form->exec();
}
