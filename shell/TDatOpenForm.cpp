#include "shell/TDatOpenForm.h"

#include "platform/Dialoge.h"
#include "platform/Ereignis.h"
#include "platform/Shell.h"
#include "shell/TAdresseForm.h"
#include "shell/THauptmenue.h"
#include "store/Dienstgeber.h"
#include "store/Globale.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TDatOpenForm> DatOpenForm;

namespace {

void hinweis(QWidget* w, const QString& text) {
    w->setToolTip(text);
    w->setStatusTip(text);
}

}  // namespace

TDatOpenForm::TDatOpenForm(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("DatOpenForm"));
    setWindowTitle(QStringLiteral("  Dienstgeber auswählen"));
    setFixedSize(609, 422);

    Label3 = new QLabel(QStringLiteral("derzeit ausgewählter Dienstgeber:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(Dienstgeberkennung, this);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont fett = Label4->font();
    fett.setBold(true);
    Label4->setFont(fett);

    GroupBox1 = new QGroupBox(QStringLiteral("bestehende Dienstgeber:"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    FileListBox1 = new QListWidget(GroupBox1);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    hinweis(FileListBox1, QStringLiteral("selektieren Sie einen Dienstgeber"));
    Button3 = new QPushButton(QStringLiteral("A&uswählen"), GroupBox1);
    Button3->setObjectName(QStringLiteral("Button3"));
    hinweis(Button3, QStringLiteral("auswählen und bearbeiten des selektierten Dienstgebers"));
    Button4 = new QPushButton(QStringLiteral("&Löschen"), GroupBox1);
    Button4->setObjectName(QStringLiteral("Button4"));
    hinweis(Button4, QStringLiteral("löschen des selektierten Dienstgebers mit allen Daten"));
    auto* liste = new QHBoxLayout(GroupBox1);
    liste->addWidget(FileListBox1, 1);
    auto* listeKnoepfe = new QVBoxLayout;
    listeKnoepfe->addWidget(Button3);
    listeKnoepfe->addWidget(Button4);
    listeKnoepfe->addStretch();
    liste->addLayout(listeKnoepfe);

    GroupBox2 = new QGroupBox(QStringLiteral("neuen Dienstgeber anlegen:"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Label1 = new QLabel(QStringLiteral("Kurzbezeichnung:"), GroupBox2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(GroupBox2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    hinweis(Edit1, QStringLiteral("Kurzbezeichnung - max 8 Zeichen ohne Sonderzeichen"));
    Label1->setBuddy(Edit1);
    Button1 = new QPushButton(QStringLiteral("&Anlegen"), GroupBox2);
    Button1->setObjectName(QStringLiteral("Button1"));
    hinweis(Button1, QStringLiteral("einen neuen Dienstgeber anlegen"));
    auto* neu = new QHBoxLayout(GroupBox2);
    neu->addWidget(Label1);
    neu->addWidget(Edit1, 1);
    neu->addWidget(Button1);

    Button2 = new QPushButton(QStringLiteral("&Abbrechen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("X"));
    hinweis(SpeedButton1, QStringLiteral("Abbrechen"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("?"));
    hinweis(SpeedButton2, QStringLiteral("Handbuch"));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(Label3);
    kopf->addWidget(Label4, 1);
    kopf->addWidget(SpeedButton2);
    kopf->addWidget(SpeedButton1);
    auto* fuss = new QHBoxLayout;
    fuss->addStretch();
    fuss->addWidget(Button2);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(kopf);
    haupt->addWidget(GroupBox1, 1);
    haupt->addWidget(GroupBox2);
    haupt->addLayout(fuss);
    haupt->addWidget(StatusBar1);

    // user actions only: text the program sets runs no handler
    connect(Button1, &QPushButton::clicked, this, &TDatOpenForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TDatOpenForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TDatOpenForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TDatOpenForm::Button4Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TDatOpenForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TDatOpenForm::SpeedButton2Click);
    connect(Edit1, &QLineEdit::textEdited, this, &TDatOpenForm::Edit1Change);
    connect(FileListBox1, &QListWidget::itemClicked, this, &TDatOpenForm::FileListBox1Click);
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, &TDatOpenForm::FileListBox1DblClick);
    connect(FileListBox1, &QListWidget::currentRowChanged, this, [this](int zeile) {
        // moving through the list with the keyboard counts as a click
        if (zeile >= 0 && FileListBox1->hasFocus())
            FileListBox1Click();
    });
    Edit1->installEventFilter(this);

    grundzustand();
}

void TDatOpenForm::grundzustand() {
    Ausfuehren([this] { ListeEinlesen(); });
    Button1->setEnabled(false);
    Button3->setEnabled(false);
    Button4->setEnabled(false);
    Button3->setDefault(true);
    Button1->setDefault(false);
    Label4->setText(Dienstgeberkennung);
}

void TDatOpenForm::ListeEinlesen() {
    FileListBox1->clear();
    FileListBox1->addItems(DienstgeberListe());
}

void TDatOpenForm::NeuenNamenAnbieten() {
    QPalette p = Edit1->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xB7));
    Edit1->setPalette(p);
    Edit1->setFocus();
}

QString TDatOpenForm::Auswahl() const {
    const QList<QListWidgetItem*> gewaehlt = FileListBox1->selectedItems();
    return gewaehlt.isEmpty() ? QString() : gewaehlt.first()->text();
}

bool TDatOpenForm::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        StatusBar1->showMessage(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QDialog::event(e);
}

bool TDatOpenForm::eventFilter(QObject* o, QEvent* e) {
    if (o == Edit1 && e->type() == QEvent::MouseButtonPress)
        Edit1Click();
    return QDialog::eventFilter(o, e);
}

void TDatOpenForm::kennungAnzeigen() {
    Label4->setText(Dienstgeberkennung);
    DienstgeberLabelAktualisieren();
}

void TDatOpenForm::Button1Click() {
    Ausfuehren([this] {
        DienstgeberOberflaeche ui;
        ui.kennungAnzeigen = [this] { kennungAnzeigen(); };
        ui.datenBearbeiten = [this] { DienstgeberDatenZeigen(this); };
        ui.schliessen = [this] { close(); };
        // still open: an employer created but not selected is offered in the list
        if (!DienstgeberAnlegenBefehl(Edit1->text(), ui)) ListeEinlesen();
    });
}

void TDatOpenForm::Button2Click() {
    Ausfuehren([this] { close(); });
}

void TDatOpenForm::Button3Click() {
    Ausfuehren([this] {
        DienstgeberOberflaeche ui;
        ui.kennungAnzeigen = [this] { kennungAnzeigen(); };
        ui.schliessen = [this] { close(); };
        DienstgeberAuswaehlenBefehl(Auswahl(), ui);
    });
}

void TDatOpenForm::Button4Click() {
    Ausfuehren([this] {
        if (DienstgeberLoeschenBefehl(Auswahl())) {
            // the dialog as newly opened: the list read afresh, the buttons as at creation
            Edit1->clear();
            grundzustand();
        }
    });
}

void TDatOpenForm::Edit1Change() {
    Ausfuehren([this] {
        Button3->setEnabled(false);
        Button4->setEnabled(false);
        Button1->setEnabled(true);
        Button3->setDefault(false);
        Button1->setDefault(true);
        if (KennungEingabeWarnen(Edit1->text()))
            dialoge().Nachricht(DienstgeberMeldung::PunktBeimTippen);
    });
}

void TDatOpenForm::Edit1Click() {
    Edit1Change();
}

void TDatOpenForm::FileListBox1Click() {
    Ausfuehren([this] {
        Button1->setEnabled(false);
        Button1->setDefault(false);
        Button3->setEnabled(true);
        Button4->setEnabled(true);
        Button3->setDefault(true);
    });
}

void TDatOpenForm::FileListBox1DblClick() {
    if (Button3->isEnabled())
        Button3Click();
}

void TDatOpenForm::SpeedButton1Click() {
    Ausfuehren([this] { close(); });
}

void TDatOpenForm::SpeedButton2Click() {
    Ausfuehren([] { shell().Oeffnen(QStringLiteral("ZQ_Handbuch.pdf")); });
}

void DienstgeberLabelAktualisieren() {
    if (Hauptmenue) {
        Hauptmenue->DienstgeberAnzeigen();
        return;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QWidget* label = w->objectName() == QLatin1String("DienstgeberLabel")
                             ? w
                             : w->findChild<QWidget*>(QStringLiteral("DienstgeberLabel"));
        if (label)
            label->setProperty("text", Dienstgeberkennung);
    }
}

void DienstgeberAuswahlZeigen(QWidget* eltern, bool neu) {
    auto* form = new TDatOpenForm(eltern);
    form->setAttribute(Qt::WA_DeleteOnClose);
    DatOpenForm = form;
    form->Label4->setText(Dienstgeberkennung);
    if (neu)
        form->NeuenNamenAnbieten();
    form->exec();
}

void DienstgeberMenueFuellen(THauptmenue* hauptmenue) {
    QMenu* dienstgeber = hauptmenue->DienstgeberMenue();
    QAction* erster = dienstgeber->actions().isEmpty() ? nullptr : dienstgeber->actions().first();
    auto* neu = new QAction(QStringLiteral("neu"), dienstgeber);
    neu->setObjectName(QStringLiteral("neu1"));
    auto* auswaehlen = new QAction(QStringLiteral("&Dienstgeber auswählen"), dienstgeber);
    auswaehlen->setObjectName(QStringLiteral("Dienstgeberauswhlen1"));
    auswaehlen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    dienstgeber->insertAction(erster, neu);
    dienstgeber->insertAction(erster, auswaehlen);
    QObject::connect(neu, &QAction::triggered, hauptmenue, [hauptmenue] { DienstgeberAuswahlZeigen(hauptmenue, true); });
    QObject::connect(auswaehlen, &QAction::triggered, hauptmenue,
                     [hauptmenue] { DienstgeberAuswahlZeigen(hauptmenue, false); });

    QMenu* bearbeiten = hauptmenue->findChild<QMenu*>(QStringLiteral("Bearbeiten1"));
    if (!bearbeiten) {
        bearbeiten = new QMenu(QStringLiteral("&Bearbeiten"), hauptmenue);
        bearbeiten->setObjectName(QStringLiteral("Bearbeiten1"));
        const QList<QAction*> menues = hauptmenue->menuBar()->actions();
        const int nach = int(menues.indexOf(dienstgeber->menuAction()));
        QAction* davor = nach >= 0 && nach + 1 < menues.size() ? menues.at(nach + 1) : nullptr;
        hauptmenue->menuBar()->insertMenu(davor, bearbeiten);
    }
    // behind "Dienstnehmer und &Abrechnung" when that heads the menu, else at the top
    const QList<QAction*> punkte = bearbeiten->actions();
    QAction* bearbeitenErster = punkte.isEmpty() ? nullptr : punkte.first();
    if (bearbeitenErster && bearbeitenErster->text().startsWith(QStringLiteral("Dienstnehmer")))
        bearbeitenErster = punkte.size() > 1 ? punkte.at(1) : nullptr;
    auto* daten = new QAction(QStringLiteral("&Dienstgeber-Daten bearbeiten"), bearbeiten);
    daten->setObjectName(QStringLiteral("DienstgeberDatenbearbeiten1"));
    daten->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    bearbeiten->insertAction(bearbeitenErster, daten);
    QObject::connect(daten, &QAction::triggered, hauptmenue, [hauptmenue] { DienstgeberDatenZeigen(hauptmenue); });
}
