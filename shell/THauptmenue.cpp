#include "shell/THauptmenue.h"

#include "editions/Ausgabeparameter.h"
#include "output/TBuchgBelegForm.h"
#include "platform/Dialoge.h"
#include "payroll/PersFormSeiten.h"
#include "payroll/TPersForm.h"
#include "platform/Ereignis.h"
#include "reports/Berichtsstarter.h"
#include "reports/FehlendeAbrechnungen.h"
#include "shell/TAdresseForm.h"
#include "shell/Hilfestarter.h"
#include "shell/TDatOpenForm.h"
#include "store/AutoBackup.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Einstellungen.h"
#include "store/Globale.h"
#include "store/Sperrdatei.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

THauptmenue* Hauptmenue = nullptr;

namespace {
const QString DatenVerbindungWeg = QStringLiteral("Daten-Verbindung ist nicht mehr verfügbar!");
const QString SicherungErinnerung = QStringLiteral(
    "Führen Sie bitte regelmässig eine Datensicherung durch! Sehen Sie dazu die Hinweise im "
    "Handbuch unter Hilfe.");
const QString KennwortFrage = QStringLiteral("Wollen Sie Ihr Kennwort wirklich ändern?");

QAction* menuepunkt(QMenu* menue, const QString& name, const QString& text) {
    QAction* a = menue->addAction(text);
    a->setObjectName(name);
    return a;
}
}  // namespace

THauptmenue::THauptmenue(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Hauptmenue"));
    oberflaecheAufbauen();
    berichteAufbauen();
    // scanned documents: the toolbar's button and the employee window's
    QAction* dokumente = findChild<QToolBar*>(QStringLiteral("BerichteToolBar"))->addAction(QStringLiteral("Dokumente"));
    dokumente->setObjectName(QStringLiteral("DokumenteKnopf"));
    dokumente->setToolTip(QStringLiteral("gescannte Dokumente anzeigen"));
    connect(dokumente, &QAction::triggered, this, [] { DokumenteFensterZeigen(); });
    TPersForm::Dokumentebefehl() = [] { DokumenteFensterZeigen(); };
    DienstgeberMenueFuellen(this);
    AssistentUndVideosAnbinden(this);
    FormCreate();
}

THauptmenue::~THauptmenue() {
    BerichtStarten = nullptr;
    TPersForm::Berichtsbefehl() = nullptr;
    PersFormTextdateiZeigen = nullptr;
}

void THauptmenue::oberflaecheAufbauen() {
    setWindowTitle(QStringLiteral("Kalmora Lohnverrechnung"));
    resize(1085, 556);

    Dienstgeber1 = menuBar()->addMenu(QStringLiteral("&Dienstgeber"));
    Dienstgeber1->setObjectName(QStringLiteral("Dienstgeber1"));
    Kennwortndern1 = menuepunkt(Dienstgeber1, QStringLiteral("Kennwortndern1"), QStringLiteral("&Kennwort ändern"));
    Dienstgeber1->addSeparator();
    Beenden1 = menuepunkt(Dienstgeber1, QStringLiteral("Beenden1"), QStringLiteral("B&eenden"));

    Bearbeiten1 = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    Bearbeiten1->setObjectName(QStringLiteral("Bearbeiten1"));
    QAction* personaldaten =
        menuepunkt(Bearbeiten1, QStringLiteral("Personaldaten1"), QStringLiteral("Dienstnehmer und &Abrechnung"));
    personaldaten->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(personaldaten, &QAction::triggered, this, [this] { Personaldaten1Click(); });

    Extras1 = menuBar()->addMenu(QStringLiteral("E&xtras"));
    Extras1->setObjectName(QStringLiteral("Extras1"));
    Lohndatenfreigeben1 = menuepunkt(Extras1, QStringLiteral("Lohndatenfreigeben1"), QStringLiteral("Lohndaten &freigeben"));
    Autobackupausschalten1 = menuepunkt(Extras1, QStringLiteral("Autobackupausschalten1"), QStringLiteral("Autobackup ausschalten"));

    connect(Kennwortndern1, &QAction::triggered, this, [this] { Kennwortndern1Click(); });
    connect(Beenden1, &QAction::triggered, this, [this] { Beenden1Click(); });
    connect(Lohndatenfreigeben1, &QAction::triggered, this, [this] { Lohndatenfreigeben1Click(); });
    connect(Autobackupausschalten1, &QAction::triggered, this, [this] { Autobackupausschalten1Click(); });

    auto* flaeche = new QWidget(this);
    flaeche->setObjectName(QStringLiteral("Hauptflaeche"));
    flaeche->setAutoFillBackground(true);
    QPalette pal = flaeche->palette();
    pal.setColor(QPalette::Window, Qt::white);
    flaeche->setPalette(pal);

    auto* box = new QFrame(flaeche);
    box->setObjectName(QStringLiteral("DienstgeberBox"));
    box->setFrameShape(QFrame::StyledPanel);
    auto* boxLayout = new QHBoxLayout(box);
    auto* titel = new QLabel(QStringLiteral("Dienstgeber:"), box);
    DienstgeberLabel = new QLabel(box);
    DienstgeberLabel->setObjectName(QStringLiteral("DienstgeberLabel"));
    QFont f = DienstgeberLabel->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    DienstgeberLabel->setFont(f);
    boxLayout->addWidget(titel);
    boxLayout->addWidget(DienstgeberLabel);
    boxLayout->addStretch();

    auto* layout = new QVBoxLayout(flaeche);
    layout->addWidget(box);
    layout->addStretch();
    setCentralWidget(flaeche);
}

void THauptmenue::berichteAufbauen() {
    Berichte1 = new QMenu(QStringLiteral("Be&richte"), this);
    Berichte1->setObjectName(QStringLiteral("Berichte1"));
    menuBar()->insertMenu(Extras1->menuAction(), Berichte1);

    struct Punkt {
        const char* name;
        const char* text;
        void (THauptmenue::*handler)();
        QKeySequence kurz;
    };
    using H = THauptmenue;
    const Punkt punkte[] = {
        {"Lohnzettel1", "&Lohn- Gehaltszettel", &H::Lohnzettel1Click, QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"berweisungslisteLohnzettel1", "Über&weisungs- und Buchungsliste Lohn / Gehaltszettel",
         &H::berweisungslisteLohnzettel1Click, {}},
        {"Beitragsnachweisung1", "Be&itragsnachweisung", &H::Beitragsnachweisung1Click, {}},
        {"D1", "Lohnsteuer &DB DZ Kommunalsteuer", &H::D1Click, {}},
        {"JahreslohnzettelmitFormularL16ab20071", "Jahreslohnzettel mit &Formular L16",
         &H::JahreslohnzettelmitFormularL16ab20071Click, {}},
        {"Lohnzettel2", "Jahreslohnzettel &ELDA-Datenträger", &H::Lohnzettel2Click, {}},
        {"KommunalsteuerJahresbericht1", "Ko&mmunalsteuererklärung (jährlich)", &H::KommunalsteuerJahresbericht1Click,
         {}},
        {"Lohnkonten1", "Lohn&konten", &H::Lohnkonten1Click, QKeySequence(Qt::CTRL | Qt::Key_K)},
        {"Betriebssummenblatt1", "&Betriebssummenblatt", &H::Betriebssummenblatt1Click, {}},
        {"ArbeitsundLohnbestaetigung1", "Arbeit&s- und Lohnbestätigung", &H::ArbeitsundLohnbestaetigung1Click, {}},
        {"MitarbeiterLohnGehaltsliste1", "Lohn- Ge&haltsliste", &H::MitarbeiterLohnGehaltsliste1Click, {}},
        {"UrlaubsundZeitkonto1", "Urlaubs- und Zeitkonten", &H::UrlaubsundZeitkonto1Click, {}},
        {"MitarbeiterZeiten1", "Dienstnehmer-&Zeiten", &H::MitarbeiterZeiten1Click, {}},
        {"MitarbeiterAdressen1", "Dienstnehmer-&Adressen", &H::MitarbeiterAdressen1Click, {}},
        {"MitarbeiterGeburtstagsliste1", "Dienstnehmer-&Geburtsdaten", &H::MitarbeiterGeburtstagsliste1Click, {}},
        {"PersonalListe1", "Dienstnehmer-Da&ten gesamt", &H::PersonalListe1Click, {}},
    };
    for (const Punkt& p : punkte) {
        QAction* a = menuepunkt(Berichte1, QLatin1String(p.name), QString::fromUtf8(p.text));
        if (!p.kurz.isEmpty()) a->setShortcut(p.kurz);
        const auto handler = p.handler;
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }

    // the report buttons of the toolbar run the menu commands of the same name
    auto* leiste = addToolBar(QStringLiteral("Berichte"));
    leiste->setObjectName(QStringLiteral("BerichteToolBar"));
    const std::pair<const char*, const char*> knoepfe[] = {
        {"Lohnzettel1", "Bericht Lohn / Gehaltszettel"},
        {"berweisungslisteLohnzettel1", "Überweisungs- und Buchungsliste Lohn / Gehaltszettel"},
        {"Beitragsnachweisung1", "Bericht Beitragsnachweisung"},
        {"D1", "Bericht Lohnsteuer DB DZ Kommunalsteuer"},
        {"JahreslohnzettelmitFormularL16ab20071", "Jahreslohnzettel mit Formular L16 drucken"},
        {"Lohnzettel2", "Jahreslohnzettel ELDA-Datenträger erstellen"},
        {"KommunalsteuerJahresbericht1", "Bericht Kommunalsteuererklärung (jährlich)"},
        {"Lohnkonten1", "Bericht Lohnkonten"},
    };
    for (const auto& [menuename, hinweis] : knoepfe) {
        QAction* menuepunktAktion = Berichte1->findChild<QAction*>(QLatin1String(menuename));
        if (!menuepunktAktion) {
            for (QAction* a : Berichte1->actions())
                if (a->objectName() == QLatin1String(menuename)) menuepunktAktion = a;
        }
        QAction* k = leiste->addAction(QString::fromUtf8(hinweis));
        k->setObjectName(QLatin1String(menuename) + QStringLiteral("Knopf"));
        k->setToolTip(QString::fromUtf8(hinweis));
        connect(k, &QAction::triggered, menuepunktAktion, &QAction::trigger);
    }

    // a report button that is never shown
    QAction* grundlagen = leiste->addAction(QStringLiteral("Beitragsgrundlagennachweis"));
    grundlagen->setObjectName(QStringLiteral("SpeedButton7"));
    grundlagen->setToolTip(QStringLiteral("fällt mit 2003 weg - Beitragsgrundlagennachweis"));
    grundlagen->setVisible(false);
    connect(grundlagen, &QAction::triggered, this, [this] { SpeedButton7Click(); });

    // the employee window's report buttons run these commands too
    BerichtStarten = [this](Berichtsart art) { BerichtClick(art); };
    PersFormTextdateiZeigen = [](const QString& datei, const QString& titel) { TextdateiZeigen(datei, titel); };
    TPersForm::Berichtsbefehl() = [this](const QString& knopf) {
        static const QHash<QString, Berichtsart> knoepfe = {
            {QStringLiteral("SpeedButton8"), Berichtsart::Lohnabrechnung},
            {QStringLiteral("SpeedButton14"), Berichtsart::Ueberweisungsliste},
            {QStringLiteral("SpeedButton10"), Berichtsart::Beitragsnachweisung},
            {QStringLiteral("SpeedButton11"), Berichtsart::LohnsteuerDBDZ},
            {QStringLiteral("SpeedButton9"), Berichtsart::LohnzettelL16},
            {QStringLiteral("SpeedButton27"), Berichtsart::LohnzettelELDA},
            {QStringLiteral("SpeedButton12"), Berichtsart::Kommunalsteuererklaerung},
            {QStringLiteral("SpeedButton13"), Berichtsart::Lohnkonten},
            {QStringLiteral("SpeedButton32"), Berichtsart::UrlaubsZeitkonten},
        };
        // the employee window's "Prüfen" and its employer data button (not this window's SpeedButton7)
        if (knopf == u"SpeedButton19" && PersForm) {
            FehlendeAbrechnungenImMonatPruefen(PersForm->modell().text(PF::MonatComboBox),
                                               PersForm->modell().text(PF::JahrComboBox));
            return;
        }
        if (knopf == u"SpeedButton7") {
            DienstgeberDatenZeigen(PersForm);
            return;
        }
        const auto it = knoepfe.constFind(knopf);
        if (it == knoepfe.constEnd()) return;
        BerichtClick(*it);
        // the account button proposes the employee shown in the employee window
        if (knopf == u"SpeedButton32" && PersForm && BerichtPersonalnummerVorgeben) {
            if (auto* nr = qobject_cast<QLineEdit*>(PersForm->steuerelement(QStringLiteral("PersNrEdit"))))
                BerichtPersonalnummerVorgeben(nr->text());
        }
    };
}

void THauptmenue::BerichtClick(Berichtsart art) {
    Ausfuehren([art] { BerichtVorbereiten(art); });
}

void THauptmenue::SpeedButton7Click() {
    Ausfuehren([] { BeitragsgrundlagennachweisVorbereiten(); });
}

void THauptmenue::Beitragsgrundlagennachweis1Click() { SpeedButton7Click(); }

void THauptmenue::Personaldaten1Click() {
    const bool bereit = Ausfuehren([this] {
        if (Dienstgeberkennung == QLatin1String("DEMO"))
            dialoge().Nachricht(QStringLiteral(
                "Tipp: Für Ihre Lohndaten legen Sie bitte einen neuen Dienstgeber an (im Hauptmenü: Datei / "
                "Dienstgeber auswählen). Derzeit ist der DEMO-Dienstgeber geöffnet."));
        if (!PersForm) PersForm = new TPersForm(this);
        PersForm->verwaltung().PersonalListeFuellen();
        PersForm->verwaltung().NeuerDienstnehmer();
        PersForm->modell().setText(PF::DG_Label, Dienstgeberkennung);
    });
    if (!bereit) return;
    PersForm->exec();
    Ausfuehren([] {
        if (PersForm->verwaltung().abrechnungsfelderLeeren) PersForm->verwaltung().abrechnungsfelderLeeren();
    });
}

void THauptmenue::DienstgeberAnzeigen() { DienstgeberLabel->setText(Dienstgeberkennung); }

void THauptmenue::FormCreate() {
    Ausfuehren([] {
        BerichtDatei = QStringLiteral("kalm.doc");
        DienstgeberdatenLaden();
    });
    // the employer is shown even when its record could not be loaded
    DienstgeberAnzeigen();
}

void THauptmenue::FormShow() {
    Ausfuehren([this] {
        setWindowTitle(QStringLiteral("Kalmora Lohnverrechnung - Version ")
                       + QString::number(Parameter().ABRECHNUNGSjAHRconst));
        Autobackupausschalten1->setText(AutoBackupMenuText());
    });
}

void THauptmenue::FormClose() {
    try {
        AutoBackupErstellen(Dienstgeberkennung);
    } catch (const std::exception&) {
        // the backup root could not be read: the program still ends
        dialoge().Fehler(DatenVerbindungWeg);
    }
    Ausfuehren([] {
        if (AutoBackupAusgeschaltet()) dialoge().Nachricht(SicherungErinnerung);
    });
}

void THauptmenue::Beenden1Click() {
    Ausfuehren([this] {
        EinstellungenSpeichern();
        close();
    });
}

void THauptmenue::Kennwortndern1Click() {
    Ausfuehren([] {
        if (!dialoge().Frage(KennwortFrage)) return;
        KennwortAendern();
        EinstellungenSpeichern();
    });
}

void THauptmenue::Lohndatenfreigeben1Click() {
    Ausfuehren([] { LohndatenFreigeben(Dienstgeberkennung); });
}

void THauptmenue::Autobackupausschalten1Click() {
    Ausfuehren([this] { Autobackupausschalten1->setText(AutoBackupUmschalten()); });
}

void THauptmenue::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // only when the program shows the window, not when the window system restores it
    if (!e->spontaneous()) FormShow();
}

void THauptmenue::closeEvent(QCloseEvent* e) {
    FormClose();
    e->accept();
    emit geschlossen();
}
