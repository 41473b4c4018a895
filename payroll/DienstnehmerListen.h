#pragma once
// The selection lists of the employee window and the window values that differ by edition.
// Headless: the window fills its combo boxes from these lists.
#include <QString>
#include <QStringList>

// Window values of one edition (captions, hints, switches of the employee window that the
// parameter set does not carry). Chosen by the installed parameter set's program name.
struct PersFormAusgabewerte {
    bool LandarbeiterFreibetrag;        // on: LandarbFrei stored as entered; off: always 0, marked
    bool DienstnehmerNotizen;           // the notes and folder links of an employee
    bool BeitragsgruppeBreiteAnpassen;  // the group box widens on entering
    int Aufloesungsabgabe;
    bool JahrVorbelegen;                // the year box shows the edition year after creation
    const char* LandarbFreiBeschriftung;
    const char* LandarbFreiHinweis;     // hint of the label
    const char* LandarbFreiEditHinweis;
    const char* Label82Beschriftung;    // label of SonstSteuerfrEdit
    const char* SpeedButton30Hinweis;
    const char* SVLohnTageHinweis;
    const char* Label111Hinweis;
    const char* ServiceEntgeltHinweis;
};

extern const PersFormAusgabewerte PersFormWerte2016;
extern const PersFormAusgabewerte PersFormWerte2015;
// the values of the installed edition
const PersFormAusgabewerte& PersFormWerte();

QStringList MonatListe();            // "1" .. "12"
QStringList JahrListe();             // the edition year only
QStringList TeilabrechnungListe();   // "0", "1"
QStringList SonderzahlungListe();    // names of the special payment
QStringList BeitragsgruppenListe();  // the items of BeitragsgruppeComboBox, headings included

// the ELDA lists of the notification panel
QStringList MeldungsartListe();           // ComboBox1
QStringList GesetzlicheGrundlageListe();  // ComboBox2
QStringList VerwandtschaftListe();        // ComboBox3
QStringList ZugehoerigkeitListe();        // ComboBox4
QStringList AbmeldegrundListe();          // ComboBox5

// The text of the commuter-euro memo: five paragraphs, each followed by an empty line.
QString PendlerEuroText();
