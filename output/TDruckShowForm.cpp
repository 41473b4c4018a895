/*
 * The report viewer window: it shows the report lines in a list in a fixed-pitch font and has a
 * toolbar for printing, opening the report's copies in Word, Excel, a text editor or a browser,
 * PDF export, font and size choice, logo, and helpers. ZeigeBericht writes the copies, creates a
 * new non-modal viewer and records it in DruckShowForm, which the destructor clears again. The
 * list's font family comes from "BerichtFont.dat": it is read on creation and again on every show
 * and resize, when ResizeListbox1 rebuilds the font box. It is written back when the window
 * closes. Handlers run through Ausfuehren; the calendar is reached only through kalenderHook, set
 * by an upper layer.
 */
#include "output/TDruckShowForm.h"
#include "output/Dokumente.h"

#include "output/Drucken.h"
#include "output/TBuchgBelegForm.h"
#include "output/TPDFvorbereitenForm.h"

#include "platform/Fensterhilfen.h"
#include "platform/Dialoge.h"
#include "platform/Ereignis.h"
#include "platform/Fehler.h"
#include "platform/Shell.h"
#include "store/Einstellungen.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <sys/stat.h>
#include <type_traits>

// The most recent viewer; a newer one replaces it, and the destructor clears it only while it
// still points to that window.
TDruckShowForm* DruckShowForm = nullptr;

// Empty until an upper layer sets it; SpeedButton7Click then shows the "not available" message
// instead.
std::function<void()> TDruckShowForm::kalenderHook;

namespace {

const QString StandardSchrift = QStringLiteral("Lucida Console");
const QString ZeigeAlle = QStringLiteral("Zeige alle ...");
const QString StandardEintrag = QStringLiteral("... Standard-Schrift");
const QString FontDatei = QStringLiteral("BerichtFont.dat");

// a report's columns line up only in a font of fixed pitch
bool festeSchriftVorhanden(const QString& familie) {
    // The empty name is tested first; a family that exists but is proportional counts as missing,
    // since the columns would not line up.
    return !familie.isEmpty() && QFontDatabase::hasFamily(familie) && QFontDatabase::isFixedPitch(familie);
}

// the family itself when this system has it with fixed pitch, otherwise the system's fixed font
QString festeSchrift(const QString& familie) {
    if (festeSchriftVorhanden(familie))
        return familie;
    // QFontInfo resolves the family that the system's fixed font actually maps to.
    return QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
}

QStringList festeSchriften(const QStringList& familien) {
    QStringList feste;
    for (const QString& f : familien)
        if (festeSchriftVorhanden(f))
            feste << f;
    return feste;
}

QString nichtVerfuegbar(const QString& was) {
    return was + QStringLiteral(" ist in dieser Version noch nicht verfügbar.");
}

// runs what an upper layer hooked in; without it, says that `was` is not available
template <typename... Args>
void hookOderHinweis(const std::function<void(Args...)>& hook, const QString& was,
                     std::type_identity_t<Args>... args) {
    // The extra arguments use std::type_identity_t, so Args is deduced from the hook alone and the
    // arguments convert to its parameter types.
    if (hook)
        hook(args...);
    else
        dialoge().Nachricht(nichtVerfuegbar(was));
}

// a link label: a click runs the handler
class Verweis : public QLabel {
public:
    Verweis(const QString& text, std::function<void()> klick, QWidget* parent) : QLabel(text, parent) {
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
        KlickVerbinden(this, std::move(klick));
    }
};

// nothing under the name, or a plain file (through a link too): the viewer may read and replace it
bool schriftdateiGewoehnlich(const QString& name) {
    // stat follows links. A failing call, such as nothing under the name, counts as ordinary, so a
    // first write can create the file; a folder or pipe gives false.
    struct stat st{};
    return ::stat(QFile::encodeName(name).constData(), &st) != 0 || S_ISREG(st.st_mode);
}

} // namespace

QString BerichtFontLesen(bool* vorhanden) {
    const QString name = DateinameAufloesen(FontDatei);
    // a folder or pipe under the name holds no font name: passed over like a missing file
    if (!QFile::exists(name) || !schriftdateiGewoehnlich(name)) {
        if (vorhanden) *vorhanden = false;
        return {};
    }
    QString text;
    try {
        // DateiLesen refuses files over OptionsdateiHoechstens by throwing DateiZuGross; that case
        // is caught below, while other errors go to the caller.
        text = aus1252(DateiLesen(name, OptionsdateiHoechstens));
    } catch (const DateiZuGross&) {
        // no font name is that long: the viewer opens with the default font, and its close
        // writes the file anew
        if (vorhanden) *vorhanden = false;
        return {};
    }
    if (vorhanden) *vorhanden = true;
    // Only the last ';'-separated field is the family. Example: "A;B;Courier New;" loses its final
    // ';', the last ';' is at 3, and mid(4) gives "Courier New"; text without ';' is returned
    // whole.
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    const qsizetype p = text.lastIndexOf(QLatin1Char(';'));
    return p >= 0 ? text.mid(p + 1) : text;
}

// a viewer opened while a modal window is open belongs to it, so that it takes input
TDruckShowForm::TDruckShowForm(QWidget* parent) : QWidget(parent ? parent : Besitzerfenster(), Qt::Window) {
    setObjectName(QStringLiteral("DruckShowForm"));
    setWindowTitle(QStringLiteral("Bericht"));
    // Closing only hides the window; the object stays, and closeEvent saves the font.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    haupt->addLayout(leiste);

    // The builder captures by reference because leiste exists only during the constructor.
    auto knopf = [&](const char* name, const QString& text, const QString& hinweis, void (TDruckShowForm::*h)()) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hinweis);
        b->setStatusTip(hinweis);
        connect(b, &QToolButton::clicked, this, [this, h] { Ausfuehren([&] { (this->*h)(); }); });
        leiste->addWidget(b);
        return b;
    };
    knopf("SpeedButton13", QStringLiteral("Drucken"), QStringLiteral("Bericht an den Drucker senden"),
          &TDruckShowForm::SpeedButton13Click);
    knopf("SpeedButton3", QStringLiteral("Word"),
          QStringLiteral("Bericht mit Word öffnen, beliebige Formatierungen und Änderungen durchführen"),
          &TDruckShowForm::SpeedButton3Click);
    // Kept so that ZeigeBericht can hide the Excel button when no CSV export is made.
    SpeedButton6 = knopf("SpeedButton6", QStringLiteral("Excel"),
                         QStringLiteral("Bericht mit Excel öffnen, beliebige Berechnungen und Formatierungen durchführen"),
                         &TDruckShowForm::SpeedButton6Click);
    knopf("SpeedButton12", QStringLiteral("TXT"), QStringLiteral("Bericht mit Text-Editor (TXT) öffnen"),
          &TDruckShowForm::SpeedButton12Click);
    knopf("SpeedButton4", QStringLiteral("HTML"), QStringLiteral("Bericht mit Web-Browser (HTML) öffnen"),
          &TDruckShowForm::SpeedButton4Click);
    knopf("SpeedButton11", QStringLiteral("PDF"),
          QStringLiteral("Bericht als PDF speichern, mit Acrobat Reader öffnen und drucken"),
          &TDruckShowForm::SpeedButton11Click);

    auto* label1 = new QLabel(QStringLiteral("Schrift"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    leiste->addWidget(label1);
    FontCombobox = new QComboBox(this);
    FontCombobox->setObjectName(QStringLiteral("FontCombobox"));
    FontCombobox->setEditable(true);
    // A typed family name is inserted in alphabetical order into the sorted list.
    FontCombobox->setInsertPolicy(QComboBox::InsertAlphabetically);
    FontCombobox->setToolTip(QStringLiteral("Schriftart (Standard-Drucker)"));
    FontCombobox->setMinimumWidth(180);
    leiste->addWidget(FontCombobox);
    // activated fires only on a user's choice, so the clear and setEditText calls in
    // ResizeListbox1 do not call FontComboboxChange.
    connect(FontCombobox, &QComboBox::activated, this, [this](int) { Ausfuehren([&] { FontComboboxChange(); }); });

    SchriftgradComboBox = new QComboBox(this);
    SchriftgradComboBox->setObjectName(QStringLiteral("SchriftgradComboBox"));
    SchriftgradComboBox->setEditable(true);
    SchriftgradComboBox->setToolTip(QStringLiteral("Schriftgröße (Standard-Drucker)"));
    // The preset survives FormCreate, which saves the edit text before filling the list of sizes.
    SchriftgradComboBox->setEditText(QStringLiteral("8"));
    leiste->addWidget(SchriftgradComboBox);
    connect(SchriftgradComboBox, &QComboBox::activated, this,
            [this](int) { Ausfuehren([&] { SchriftgradComboBoxChange(); }); });
    connect(SchriftgradComboBox, &QComboBox::editTextChanged, this, [this](const QString&) {
        // editTextChanged also fires on setEditText from FormCreate and schriftgradSetzen; the
        // focus test limits the reaction to the user typing.
        if (SchriftgradComboBox->lineEdit() && SchriftgradComboBox->lineEdit()->hasFocus())
            Ausfuehren([&] { SchriftgradComboBoxChange(); });
    });

    printLogoCheckBox = new QCheckBox(QStringLiteral("Logo drucken"), this);
    printLogoCheckBox->setObjectName(QStringLiteral("printLogoCheckBox"));
    printLogoCheckBox->setToolTip(QStringLiteral("Bericht mit Ihrem Firmen-LOGO auf dem Standard-Drucker drucken"));
    leiste->addWidget(printLogoCheckBox);
    connect(printLogoCheckBox, &QCheckBox::clicked, this, [this] { Ausfuehren([&] { printLogoCheckBoxClick(); }); });

    auto* label2 = new Verweis(QStringLiteral("Logo bearbeiten"), [this] { Label2Click(); }, this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setToolTip(QStringLiteral("Datei \"LOGO.bmp\" mit Ihrem Bild-Editor bearbeiten"));
    leiste->addWidget(label2);

    knopf("SpeedButton7", QStringLiteral("Kalender"), QStringLiteral("Kalender öffnen"), &TDruckShowForm::SpeedButton7Click);
    knopf("SpeedButton8", QStringLiteral("Rechner"), QStringLiteral("Rechner öffnen"), &TDruckShowForm::SpeedButton8Click);
    knopf("SpeedButton10", QStringLiteral("Belege"), QStringLiteral("gescannte Buchungsbelege anzeigen"),
          &TDruckShowForm::SpeedButton10Click);
    knopf("SpeedButton9", QStringLiteral("Handbuch"), QStringLiteral("Handbuch öffnen"), &TDruckShowForm::SpeedButton9Click);
    auto* schliessen = new QToolButton(this);
    schliessen->setObjectName(QStringLiteral("SpeedButton5"));
    schliessen->setText(QStringLiteral("Schließen"));
    schliessen->setToolTip(QStringLiteral("Bericht schließen"));
    connect(schliessen, &QToolButton::clicked, this, [this] { close(); });
    leiste->addWidget(schliessen);

    auto* label3 = new Verweis(QStringLiteral("ELDA"), [this] { Label3Click(); }, this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setToolTip(QStringLiteral("Elektronischer Datenaustausch mit den Österreichischen Sozialversicherungsträgern "));
    leiste->addWidget(label3);
    auto* label5 = new Verweis(QStringLiteral("Notizen"), [this] { Label5Click(); }, this);
    label5->setObjectName(QStringLiteral("Label5"));
    leiste->addWidget(label5);
    leiste->addStretch(1);

    ListBox1 = new QListView(this);
    // The list view owns the model, and zeilenSetzen casts the model back to QStringListModel, so
    // this must stay the model.
    ListBox1->setModel(new QStringListModel(ListBox1));
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setToolTip(QStringLiteral("Klicken Sie hier um zu scrollen ..."));
    // Uniform row heights let the view skip measuring every line of long reports.
    ListBox1->setUniformItemSizes(true);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    haupt->addWidget(ListBox1, 1);
    connect(ListBox1, &QListView::clicked, this, [this] { SetzeListenBreite(); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    haupt->addWidget(StatusBar1);

    FormCreate();
}

void TDruckShowForm::FormCreate() {
    // clear() on an editable box also empties its edit text, so the text is saved first and put
    // back after the sizes 6 to 18 are added.
    const QString text = SchriftgradComboBox->currentText();
    SchriftgradComboBox->clear();
    for (int i = 6; i <= 18; ++i)
        SchriftgradComboBox->addItem(QString::number(i));
    SchriftgradComboBox->setEditText(text);
    SetzeListenBreite();
    printLogoCheckBox->setChecked(LogoDrucken);
    QFont f = ListBox1->font();
    // With the preset "8" the list starts at 8 point.
    f.setPointSize(TextZuInt(SchriftgradComboBox->currentText()));
    ListBox1->setFont(f);
    // Reading the font file can throw, so it runs through Ausfuehren like the handlers.
    Ausfuehren([&] { LadeBerichtFont(); });
}

void TDruckShowForm::zeilenSetzen(const QStringList& zeilen) {
    auto* modell = static_cast<QStringListModel*>(ListBox1->model());
    modell->setStringList(zeilen);
    // The first line becomes current; an empty report leaves no current row.
    if (modell->rowCount() > 0)
        ListBox1->setCurrentIndex(modell->index(0));
}

void TDruckShowForm::schriftgradSetzen(int listenSchriftgrad, const QString& schriftgradText) {
    QFont f = ListBox1->font();
    // A size of zero or less leaves the list's size as it is, but the box still shows
    // schriftgradText.
    if (listenSchriftgrad > 0)
        f.setPointSize(listenSchriftgrad);
    ListBox1->setFont(f);
    SchriftgradComboBox->setEditText(schriftgradText);
}

void TDruckShowForm::SetzeListenBreite() {
    // long lines can be scrolled to
    ListBox1->setMinimumWidth(0);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TDruckShowForm::LadeBerichtFont() {
    bool vorhanden = false;
    const QString name = BerichtFontLesen(&vorhanden);
    // A file that exists but is empty gives vorhanden true and an empty name: the system's fixed
    // font is shown and the kept name is left unchanged.
    listenSchriftSetzen(vorhanden ? name : StandardSchrift);
}

void TDruckShowForm::listenSchriftSetzen(const QString& familie) {
    // the name is kept for saving even when this system shows another font for it
    if (!familie.isEmpty())
        schriftName_ = familie;
    // Example: a saved "Courier New" missing on this system shows the system fixed font, and the
    // box shows that family, while schriftName_ keeps "Courier New".
    const QString fest = festeSchrift(familie);
    QFont f = ListBox1->font();
    f.setFamily(fest);
    f.setFixedPitch(true);
    ListBox1->setFont(f);
    FontCombobox->setEditText(fest);
}

// Runs on every show and resize: the box offers the fixed families plus the two special entries.
// The edit text is restored, and the saved family is loaded again from the file.
void TDruckShowForm::ResizeListbox1() {
    const QString text = FontCombobox->currentText();
    FontCombobox->clear();
    QStringList eintraege = festeSchriften(QFontDatabase::families());
    eintraege << ZeigeAlle << StandardEintrag;
    // The case-insensitive sort puts "Zeige alle ..." and "... Standard-Schrift" among the
    // families by their letters.
    eintraege.sort(Qt::CaseInsensitive);
    FontCombobox->addItems(eintraege);
    FontCombobox->setEditText(text);
    Ausfuehren([&] { LadeBerichtFont(); });
}

void TDruckShowForm::SchriftgradComboBoxChange() {
    const int groesse = TextZuInt(SchriftgradComboBox->currentText());
    // Sizes outside 1 to 400 raise a conversion error for the typed text; the list's font stays
    // unchanged.
    if (groesse < 1 || groesse > 400)
        throw KonvertierungsFehler::Integer(SchriftgradComboBox->currentText());
    QFont f = ListBox1->font();
    f.setPointSize(groesse);
    ListBox1->setFont(f);
    SetzeListenBreite();
}

void TDruckShowForm::FontComboboxChange() {
    const QString text = FontCombobox->currentText();
    // "Zeige alle ..." replaces the entries with the printer's fixed fonts plus the standard entry
    // and leaves the list's font unchanged.
    if (text == ZeigeAlle) {
        // every font of the printer that keeps a report's columns
        QStringList alle = festeSchriften(DruckerSchriften());
        alle << StandardEintrag;
        alle.sort(Qt::CaseInsensitive);
        FontCombobox->clear();
        FontCombobox->addItems(alle);
        return;
    }
    if (text == StandardEintrag) {
        listenSchriftSetzen(StandardSchrift);
    } else {
        const int i = FontCombobox->currentIndex();
        // The item at the current index is used, not the edit text; index -1 gives an empty
        // family, which shows the system fixed font and keeps the saved name.
        listenSchriftSetzen(i >= 0 ? FontCombobox->itemText(i) : QString());
    }
}

// LogoDrucken is the setting FormCreate reads into the checkbox of each new viewer.
void TDruckShowForm::printLogoCheckBoxClick() { LogoDrucken = printLogoCheckBox->isChecked(); }

void TDruckShowForm::SpeedButton3Click() {
    dialoge().Nachricht(QStringLiteral(
        "Kalmora versucht den Bericht mit Word zu öffnen. HINWEIS: Beachten Sie bitte die Hinweise im Handbuch zur "
        "korrekten Formatierung des Berichtes in Word! Beenden Sie Word bitte bevor Sie mit Kalmora einen neuen "
        "Bericht erstellen!"));
    shell().Oeffnen(DateinameAufloesen(QStringLiteral("KALM.DOC")));
}

void TDruckShowForm::SpeedButton6Click() {
    // ExportFuerExcel is also what ZeigeBericht passes to BerichtKopienSchreiben and what shows
    // this button.
    if (!ExportFuerExcel) {
        dialoge().Nachricht(QStringLiteral(
            "Wählen Sie bitte in den Optionen für den Bericht: <<Export-Datei \"Kalmora.csv\" für EXCEL erstellen>> "
            "um den Bericht in Excel zu öffnen!"));
        return;
    }
    dialoge().Nachricht(QStringLiteral(
        "Kalmora versucht den Bericht mit Excel zu öffnen. HINWEIS: Beachten Sie bitte die Hinweise im Handbuch zur "
        "korrekten Formatierung des Berichtes in Excel! BEENDEN Sie Excel bitte bevor Sie mit Kalmora einen neuen "
        "Bericht erstellen!"));
    shell().Oeffnen(DateinameAufloesen(QStringLiteral("Kalmora.csv")));
}

void TDruckShowForm::SpeedButton12Click() { shell().Oeffnen(DateinameAufloesen(QStringLiteral("kalm.txt"))); }
void TDruckShowForm::SpeedButton4Click() { shell().Oeffnen(DateinameAufloesen(QStringLiteral("kalm.htm"))); }

// the print and PDF dialogs are separate windows; the viewer comes back to the front after them
void TDruckShowForm::SpeedButton13Click() {
    const FensterZurueckholen zurueck;
    // Printing takes the list's current font, the size text in the box and the checkbox itself,
    // not the stored LogoDrucken.
    BerichtDrucken({ListBox1->font(), SchriftgradComboBox->currentText(), printLogoCheckBox->isChecked()});
}

void TDruckShowForm::SpeedButton11Click() {
    const FensterZurueckholen zurueck;
    // The size text is passed as typed; PdfExportAusfuehren works on it and uses the windows that
    // pdfOberflaeche() supplies.
    PdfExportAusfuehren(SchriftgradComboBox->currentText(), pdfOberflaeche());
}

void TDruckShowForm::Label2Click() { LogoBearbeiten(); }

// Without a hook the message reads "Der Kalender ist in dieser Version noch nicht verfügbar."
void TDruckShowForm::SpeedButton7Click() { hookOderHinweis(kalenderHook, QStringLiteral("Der Kalender")); }

void TDruckShowForm::SpeedButton8Click() { shell().Starten(QStringLiteral("calc")); }

void TDruckShowForm::SpeedButton10Click() { DokumenteFensterZeigen(this); }

void TDruckShowForm::SpeedButton9Click() { shell().Oeffnen(QStringLiteral("ZQ_Handbuch.pdf")); }
void TDruckShowForm::Label3Click() { shell().Oeffnen(QStringLiteral("HTML\\InfoELDA.htm")); }
void TDruckShowForm::Label5Click() { shell().Oeffnen(QStringLiteral("ElUeNoti.TXT")); }

void TDruckShowForm::FormClose() {
    // the family saved or chosen, never the stand-in shown for it; a folder or pipe under the
    // name is left alone
    const QString name = DateinameAufloesen(FontDatei);
    // The family is written bare in code page 1252, without ';', and BerichtFontLesen returns text
    // without ';' whole. An empty name writes nothing.
    if (!schriftName_.isEmpty() && schriftdateiGewoehnlich(name))
        DateiAtomarSchreiben(name, nach1252(schriftName_));
}

void TDruckShowForm::resizeEvent(QResizeEvent* e) {
    // Every resize rebuilds the font box and reloads the saved family through ResizeListbox1.
    QWidget::resizeEvent(e);
    ResizeListbox1();
}

void TDruckShowForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    ResizeListbox1();
}

void TDruckShowForm::keyPressEvent(QKeyEvent* e) {
    // Esc closes as "Schließen" and the close box do
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TDruckShowForm::closeEvent(QCloseEvent* e) {
    // The close is accepted even when saving the font fails inside Ausfuehren, so a write error
    // does not keep the window open.
    Ausfuehren([&] { FormClose(); });
    e->accept();
}

TDruckShowForm::~TDruckShowForm() {
    if (DruckShowForm == this) DruckShowForm = nullptr;
}

TDruckShowForm* ZeigeBericht() {
    QStringList zeilen;
    // When the copies cannot be written, no window is made and callers get nullptr.
    if (!BerichtKopienSchreiben(ExportFuerExcel, zeilen))
        return nullptr;
    auto* f = new TDruckShowForm;
    DruckShowForm = f;
    // Without the CSV export the Excel button is hidden.
    f->SpeedButton6->setVisible(ExportFuerExcel);
    f->zeilenSetzen(zeilen);
    f->setWindowState(Qt::WindowMaximized);
    // The window opens maximized and is brought to the front by Vorholen.
    Vorholen(f);
    return f;
}

TDruckShowForm* ZeigeBericht(int listenSchriftgrad, const QString& schriftgradText) {
    TDruckShowForm* f = ZeigeBericht();
    // The size is applied only when a window was made; otherwise nullptr is passed on.
    if (f)
        f->schriftgradSetzen(listenSchriftgrad, schriftgradText);
    return f;
}

// Example: ZeigeBericht(10) sets the list to 10 point and the box text to "10".
TDruckShowForm* ZeigeBericht(int schriftgrad) { return ZeigeBericht(schriftgrad, QString::number(schriftgrad)); }

void BerichtAnzeigeSchliessen(TDruckShowForm* f) {
    // A null pointer is ignored; close hides the window and saves its font family through
    // closeEvent.
    if (f)
        f->close();
}
