/*
 * Builds the modal "Dokumente" dialog and its handlers for opening scanned documents. The
 * constructor lays out four rows, the file list and an open button, then calls FormCreate, which
 * fills the folder field, the type box and the list. A document can be opened by typed number plus
 * preferred type through BelegOeffnen, or by choosing a list entry through DokumentOeffnen. The
 * banner and the "Ordner" button open the folder, and "Aktualisieren" rebuilds the list.
 * DokumenteFensterZeigen keeps the dialog on its stack for the time of exec.
 */
#include "output/TBuchgBelegForm.h"

#include "output/Dokumente.h"
#include "platform/Dialoge.h"
#include "platform/Ereignis.h"
#include "platform/Fensterhilfen.h"
#include "platform/Shell.h"

#include <QComboBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TBuchgBelegForm::TBuchgBelegForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BuchgBelegForm"));
    setWindowTitle(QStringLiteral("Dokumente"));
    // The dialog lives on the stack in DokumenteFensterZeigen, so closing must not delete it; exec
    // returning and the scope ending free it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* haupt = new QVBoxLayout(this);

    // Builds a tool button whose click calls the member function h on this form; the click lambda
    // captures only this and h, so it stays valid after the constructor returns.
    auto knopf = [this](const char* name, const QString& text, const QString& hinweis, void (TBuchgBelegForm::*h)()) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hinweis);
        // The handler runs inside Ausfuehren, the wrapper every handler of this form goes through.
        connect(b, &QToolButton::clicked, this, [this, h] { Ausfuehren([&] { (this->*h)(); }); });
        return b;
    };

    // the banner: a click opens the folder
    auto* bild = new QLabel(this);
    KlickVerbinden(bild, [this] { SpeedButton1Click(); });
    bild->setObjectName(QStringLiteral("Image1"));
    bild->setToolTip(QStringLiteral("Ordner öffnen ..."));
    bild->setText(QStringLiteral("<b>Gescannte Dokumente</b>"));
    haupt->addWidget(bild);

    auto* zeile1 = new QHBoxLayout;
    zeile1->addWidget(knopf("SpeedButton1", QStringLiteral("Ordner"), QStringLiteral("Ordner öffnen ..."),
                            &TBuchgBelegForm::SpeedButton1Click));
    PfadEdit = new QLineEdit(this);
    PfadEdit->setObjectName(QStringLiteral("PfadEdit"));
    PfadEdit->setToolTip(QStringLiteral("Adresse des Ordners"));
    PfadEdit->setReadOnly(true);
    // The grey base marks the path field as display only; it is read-only and set once in
    // FormCreate.
    QPalette pal = PfadEdit->palette();
    pal.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    PfadEdit->setPalette(pal);
    zeile1->addWidget(PfadEdit, 1);
    haupt->addLayout(zeile1);

    auto* zeile2 = new QHBoxLayout;
    auto* label5 = new QLabel(QStringLiteral("Wählen Sie als Dokumentnamen die Personalnummern"), this);
    label5->setObjectName(QStringLiteral("Label5"));
    zeile2->addWidget(label5, 1);
    zeile2->addWidget(knopf("SpeedButton2", QStringLiteral("Handbuch"), QStringLiteral("Handbuch"),
                            &TBuchgBelegForm::SpeedButton2Click));
    auto* schliessen = new QToolButton(this);
    schliessen->setObjectName(QStringLiteral("SpeedButton4"));
    schliessen->setText(QStringLiteral("Schließen"));
    schliessen->setToolTip(QStringLiteral("Schließen"));
    connect(schliessen, &QToolButton::clicked, this, [this] { close(); });
    zeile2->addWidget(schliessen);
    haupt->addLayout(zeile2);

    auto* zeile3 = new QHBoxLayout;
    auto* label4 = new QLabel(QStringLiteral("Dokument öffnen mit Personalnummer:"), this);
    label4->setObjectName(QStringLiteral("Label4"));
    zeile3->addWidget(label4);
    BuchungNrEdit = new QLineEdit(QStringLiteral("1"), this);
    BuchungNrEdit->setObjectName(QStringLiteral("BuchungNrEdit"));
    BuchungNrEdit->setToolTip(QStringLiteral("Buchungsnummer"));
    zeile3->addWidget(BuchungNrEdit);
    DateiTypCombobox = new QComboBox(this);
    DateiTypCombobox->setObjectName(QStringLiteral("DateiTypCombobox"));
    // The box is editable, so a type that is not in the list can be typed; BelegOeffnen receives
    // currentText, whether it was typed or chosen.
    DateiTypCombobox->setEditable(true);
    DateiTypCombobox->setToolTip(QStringLiteral("bevorzugter Dateityp"));
    zeile3->addWidget(DateiTypCombobox);
    auto* anzeigen = new QPushButton(QStringLiteral("Dokument öffnen"), this);
    anzeigen->setObjectName(QStringLiteral("AnzeigenButton"));
    // As default button it receives Enter pressed in the number field, so a number can be typed
    // and opened without the mouse.
    anzeigen->setDefault(true);
    anzeigen->setAutoDefault(true);
    connect(anzeigen, &QPushButton::clicked, this, [this] { Ausfuehren([&] { AnzeigenButtonClick(); }); });
    zeile3->addWidget(anzeigen);
    haupt->addLayout(zeile3);

    auto* zeile4 = new QHBoxLayout;
    auto* verzeichnis = new QLabel(QStringLiteral("alle Dokumente:"), this);
    verzeichnis->setObjectName(QStringLiteral("BelegVerzeichnisLabel"));
    zeile4->addWidget(verzeichnis, 1);
    zeile4->addWidget(knopf("SpeedButton3", QStringLiteral("Aktualisieren"), QStringLiteral("Ordnerinhalt aktualisieren"),
                            &TBuchgBelegForm::SpeedButton3Click));
    haupt->addLayout(zeile4);

    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setToolTip(QStringLiteral("Beleg öffnen mit Doppelklick"));
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem*) { Ausfuehren([&] { OeffnenButtonClick(); }); });
    haupt->addWidget(FileListBox1, 1);

    auto* oeffnen = new QPushButton(QStringLiteral("markiertes Dokument öffnen"), this);
    oeffnen->setObjectName(QStringLiteral("OeffnenButton"));
    // With auto-default off, focusing this button does not take Enter away from AnzeigenButton.
    oeffnen->setAutoDefault(false);
    connect(oeffnen, &QPushButton::clicked, this, [this] { Ausfuehren([&] { OeffnenButtonClick(); }); });
    haupt->addWidget(oeffnen);

    resize(520, 480);
    // This must run last, because FormCreate uses PfadEdit, DateiTypCombobox and FileListBox1.
    FormCreate();
}

void TBuchgBelegForm::FormCreate() {
    PfadEdit->setText(QDir::toNativeSeparators(DokumentenordnerPfad()));
    DateiTypCombobox->addItems(DokumentTypen());
    // On an editable box this sets the edit text even when "GIF" is not among the types from
    // DokumentTypen.
    DateiTypCombobox->setCurrentText(QStringLiteral("GIF"));
    // The list is filled on opening by the same code as the "Aktualisieren" button.
    SpeedButton3Click();
}

void TBuchgBelegForm::AnzeigenButtonClick() { oeffneBeleg(BuchungNrEdit->text()); }

void TBuchgBelegForm::oeffneBeleg(const QString& nummer) { BelegOeffnen(nummer, DateiTypCombobox->currentText()); }

void TBuchgBelegForm::OeffnenButtonClick() {
    QListWidgetItem* eintrag = FileListBox1->currentItem();
    // An item can be current without being selected, for example after a Ctrl-click removes the
    // selection; in that case only the message is shown.
    if (!eintrag || !eintrag->isSelected()) {
        dialoge().Nachricht(DokumentWaehlenMeldung());
        return;
    }
    DokumentOeffnen(DateiNameOhnePfad(eintrag->text()));
}

void TBuchgBelegForm::SpeedButton1Click() { DokumentenordnerOeffnen(); }

void TBuchgBelegForm::SpeedButton2Click() { shell().Oeffnen(QStringLiteral("ZQ_Handbuch.pdf")); }

void TBuchgBelegForm::SpeedButton3Click() {
    FileListBox1->clear();
    // Icons come from the full path in the documents folder, while the list shows the bare names
    // from DokumentListe.
    const QDir d(DokumentenordnerPfad());
    QFileIconProvider symbole;
    for (const QString& name : DokumentListe())
        FileListBox1->addItem(new QListWidgetItem(symbole.icon(QFileInfo(d.filePath(name))), name));
}

void DokumenteFensterZeigen(QWidget* eltern) {
    // Without a parent the dialog belongs to Besitzerfenster(), so that it stays over the window
    // that currently owns input.
    if (!eltern) eltern = Besitzerfenster();
    TBuchgBelegForm f(eltern);
    f.exec();
}
