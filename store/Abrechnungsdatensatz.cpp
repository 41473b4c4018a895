/*
 * Describes the payroll record's byte layout as a table of named, typed fields plus a list of
 * aliases. The table is built once into a Satzlayout, which every Abrechnungsdatensatz shares
 * through Layoutdatensatz. On top of the generic typed access, the class sets the four key fields
 * and reads, writes, tests and clears the numbered wage-type line slots. regelnAnwenden derives
 * the SV base values and the per-box bases from a set of inputs, and grundlagenAnzeige reads two
 * of them back for display. Compile-time checks keep the key offsets equal to the constants that
 * the file functions match on.
 */
#include "store/Abrechnungsdatensatz.h"

#include "store/Gleitzahl6.h"
#include "store/Routinen.h"
#include "store/Text1252.h"
#include <cstring>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

using A = Abrechnungsdatensatz;

// Named rows have the role Feld and take their offset from the class constants; unnamed rows give
// a literal offset and the role Reserviert, Fuellung, Null or Leer. The four rows with
// Anzeige::Schluessel are exactly the key fields Monat, Jahr, PersNr and Teilabrechnung. Only the
// two SV base rows that rule A in regelnAnwenden rewrites use Anzeige::RegelB, and the seven
// _Grundlage rows that rule C fills have no widget name.
constexpr Satzfeld Felder[] = {
    {"", Feldtyp::Int32, 0, 0, 1, Feldrolle::Reserviert, "", Anzeige::Nein},
    {"Monat", Feldtyp::Int32, A::OffMonat, 0, 1, Feldrolle::Feld, "MonatComboBox", Anzeige::Schluessel},
    {"Jahr", Feldtyp::Int32, A::OffJahr, 0, 1, Feldrolle::Feld, "JahrComboBox", Anzeige::Schluessel},
    {"PersNr", Feldtyp::Int32, A::OffPersNr, 0, 1, Feldrolle::Feld, "PersNrEdit", Anzeige::Schluessel},
    {"FamName", Feldtyp::Kurztext, A::OffFamName, 50, 1, Feldrolle::Feld, "FamNameEdit", Anzeige::Nein},
    {"Ort", Feldtyp::Kurztext, A::OffOrt, 50, 1, Feldrolle::Feld, "OrtEdit", Anzeige::Nein},
    {"Bank", Feldtyp::Kurztext, A::OffBank, 50, 1, Feldrolle::Feld, "BankEdit", Anzeige::Nein},
    {"BankKtoNr", Feldtyp::Kurztext, A::OffBankKtoNr, 50, 1, Feldrolle::Feld, "BankKtoNrEdit", Anzeige::Nein},
    {"Beitragsgruppe", Feldtyp::Kurztext, A::OffBeitragsgruppe, 50, 1, Feldrolle::Feld, "BeitragsgruppeComboBox", Anzeige::Nein},
    {"", Feldtyp::Bytes, 271, 1, 1, Feldrolle::Fuellung, "", Anzeige::Nein},
    {"Gehalt", Feldtyp::Gleitzahl6, A::OffGehalt, 0, 1, Feldrolle::Feld, "GehaltEdit", Anzeige::Nein},
    {"Stundenlohn", Feldtyp::Gleitzahl6, A::OffStundenlohn, 0, 1, Feldrolle::Feld, "StundenlohnEdit", Anzeige::Nein},
    {"Zulage", Feldtyp::Gleitzahl6, A::OffZulage, 0, 1, Feldrolle::Feld, "ZulageEdit", Anzeige::Nein},
    {"Normalstunden", Feldtyp::Gleitzahl6, A::OffNormalstunden, 0, 1, Feldrolle::Feld, "NormalstundenEdit", Anzeige::Ja},
    {"Mehrstunden", Feldtyp::Gleitzahl6, A::OffMehrstunden, 0, 1, Feldrolle::Feld, "MehrstundenEdit", Anzeige::Ja},
    {"Ueberstunden50", Feldtyp::Gleitzahl6, A::OffUeberstunden50, 0, 1, Feldrolle::Feld, "Ueberstunden50Edit", Anzeige::Ja},
    {"Ueberstunden100", Feldtyp::Gleitzahl6, A::OffUeberstunden100, 0, 1, Feldrolle::Feld, "Ueberstunden100Edit", Anzeige::Ja},
    {"Urlaubstunden", Feldtyp::Gleitzahl6, A::OffUrlaubstunden, 0, 1, Feldrolle::Feld, "UrlaubstundenEdit", Anzeige::Ja},
    {"Fehlstunden", Feldtyp::Gleitzahl6, A::OffFehlstunden, 0, 1, Feldrolle::Feld, "FehlstundenEdit", Anzeige::Ja},
    {"LohnNormalstunden", Feldtyp::Gleitzahl6, A::OffLohnNormalstunden, 0, 1, Feldrolle::Feld, "LohnNormalstundenEdit", Anzeige::Ja},
    {"LohnGehaltMehrstunden", Feldtyp::Gleitzahl6, A::OffLohnGehaltMehrstunden, 0, 1, Feldrolle::Feld, "LohnGehaltMehrstundenEdit", Anzeige::Ja},
    {"LohnGehaltUeberstunden50", Feldtyp::Gleitzahl6, A::OffLohnGehaltUeberstunden50, 0, 1, Feldrolle::Feld, "LohnGehaltUeberstunden50Edit", Anzeige::Ja},
    {"LohnGehaltUeberstunden100", Feldtyp::Gleitzahl6, A::OffLohnGehaltUeberstunden100, 0, 1, Feldrolle::Feld, "LohnGehaltUeberstunden100Edit", Anzeige::Ja},
    {"LohnUrlaubstunden", Feldtyp::Gleitzahl6, A::OffLohnUrlaubstunden, 0, 1, Feldrolle::Feld, "LohnUrlaubstundenEdit", Anzeige::Ja},
    {"LohnFehlstunden", Feldtyp::Gleitzahl6, A::OffLohnFehlstunden, 0, 1, Feldrolle::Feld, "LohnFehlstundenEdit", Anzeige::Ja},
    {"Brutto", Feldtyp::Gleitzahl6, A::OffBrutto, 0, 1, Feldrolle::Feld, "BruttoEdit", Anzeige::Ja},
    {"SVBeitragsgrundlage", Feldtyp::Gleitzahl6, A::OffSVBeitragsgrundlage, 0, 1, Feldrolle::Feld, "SVBeitragsgrundlageEdit", Anzeige::RegelB},
    {"BetragDNAnteil", Feldtyp::Gleitzahl6, A::OffBetragDNAnteil, 0, 1, Feldrolle::Feld, "BetragDNAnteilEdit", Anzeige::Ja},
    {"DN_KU", Feldtyp::Gleitzahl6, A::OffDN_KU, 0, 1, Feldrolle::Feld, "DN_KU_Edit", Anzeige::Ja},
    {"DN_WF", Feldtyp::Gleitzahl6, A::OffDN_WF, 0, 1, Feldrolle::Feld, "DN_WF_Edit", Anzeige::Ja},
    {"DN_LK", Feldtyp::Gleitzahl6, A::OffDN_LK, 0, 1, Feldrolle::Feld, "DN_LK_Edit", Anzeige::Ja},
    {"DN_SW", Feldtyp::Gleitzahl6, A::OffDN_SW, 0, 1, Feldrolle::Feld, "DN_SW_Edit", Anzeige::Ja},
    {"Sonderzahlung", Feldtyp::Gleitzahl6, A::OffSonderzahlung, 0, 1, Feldrolle::Feld, "SonderzahlungEdit", Anzeige::Ja},
    {"SonderZlg", Feldtyp::Kurztext, A::OffSonderZlg, 50, 1, Feldrolle::Feld, "SonderZlgComboBox", Anzeige::Ja},
    {"", Feldtyp::Bytes, 461, 1, 1, Feldrolle::Fuellung, "", Anzeige::Nein},
    {"SVBeitragsGrundlageSonderzahlung", Feldtyp::Gleitzahl6, A::OffSVBeitragsGrundlageSonderzahlung, 0, 1, Feldrolle::Feld, "SVBeitragsGrundlageSonderzahlungEdit", Anzeige::RegelB},
    {"BetragDNAnteilSonderZ", Feldtyp::Gleitzahl6, A::OffBetragDNAnteilSonderZ, 0, 1, Feldrolle::Feld, "BetragDNAnteilSonderZEdit", Anzeige::Ja},
    {"DN_LK_SZ", Feldtyp::Gleitzahl6, A::OffDN_LK_SZ, 0, 1, Feldrolle::Feld, "DN_LK_SZ_Edit", Anzeige::Ja},
    {"DN_SW_SZ", Feldtyp::Gleitzahl6, A::OffDN_SW_SZ, 0, 1, Feldrolle::Feld, "DN_SW_SZ_Edit", Anzeige::Ja},
    {"BruttoGesamt", Feldtyp::Gleitzahl6, A::OffBruttoGesamt, 0, 1, Feldrolle::Feld, "BruttoGesamtEdit", Anzeige::Ja},
    {"SV_AbzGes", Feldtyp::Gleitzahl6, A::OffSV_AbzGes, 0, 1, Feldrolle::Feld, "SV_AbzGesEdit", Anzeige::Ja},
    {"Freibetr", Feldtyp::Gleitzahl6, A::OffFreibetr, 0, 1, Feldrolle::Feld, "FreibetrEdit", Anzeige::Ja},
    {"Bemerkungen", Feldtyp::Kurztext, A::OffBemerkungen, 100, 1, Feldrolle::Feld, "BemerkungenEdit", Anzeige::Nein},
    {"", Feldtyp::Bytes, 605, 1, 1, Feldrolle::Fuellung, "", Anzeige::Nein},
    {"GrundlageLST", Feldtyp::Gleitzahl6, A::OffGrundlageLST, 0, 1, Feldrolle::Feld, "GrundlageLSTEdit", Anzeige::Ja},
    {"Alleinverdiener", Feldtyp::Schalter, A::OffAlleinverdiener, 0, 1, Feldrolle::Feld, "Alleinverdiener", Anzeige::Nein},
    {"", Feldtyp::Bytes, 613, 1, 1, Feldrolle::Fuellung, "", Anzeige::Nein},
    {"LohnsteuerBetrag", Feldtyp::Gleitzahl6, A::OffLohnsteuerBetrag, 0, 1, Feldrolle::Feld, "LohnsteuerBetragEdit", Anzeige::Ja},
    {"NettoBetrag", Feldtyp::Gleitzahl6, A::OffNettoBetrag, 0, 1, Feldrolle::Feld, "NettoBetragEdit", Anzeige::Ja},
    {"Spesenersatz", Feldtyp::Gleitzahl6, A::OffSpesenersatz, 0, 1, Feldrolle::Feld, "SpesenersatzEdit", Anzeige::Ja},
    {"Vorschuss", Feldtyp::Gleitzahl6, A::OffVorschuss, 0, 1, Feldrolle::Feld, "VorschussEdit", Anzeige::Ja},
    {"Auszahlungsbetrag", Feldtyp::Gleitzahl6, A::OffAuszahlungsbetrag, 0, 1, Feldrolle::Feld, "AuszahlungsbetragEdit", Anzeige::Ja},
    {"DGAnteil", Feldtyp::Gleitzahl6, A::OffDGAnteil, 0, 1, Feldrolle::Feld, "DGAnteilEdit", Anzeige::Nein},
    {"DNAnteil", Feldtyp::Gleitzahl6, A::OffDNAnteil, 0, 1, Feldrolle::Feld, "DNAnteilEdit", Anzeige::Nein},
    {"KU_Grundlage", Feldtyp::Gleitzahl6, A::OffKU_Grundlage, 0, 1, Feldrolle::Feld, "", Anzeige::Nein},
    {"WF_Grundlage", Feldtyp::Gleitzahl6, A::OffWF_Grundlage, 0, 1, Feldrolle::Feld, "", Anzeige::Nein},
    {"LK_Grundlage", Feldtyp::Gleitzahl6, A::OffLK_Grundlage, 0, 1, Feldrolle::Feld, "", Anzeige::Nein},
    {"SW_Grundlage", Feldtyp::Gleitzahl6, A::OffSW_Grundlage, 0, 1, Feldrolle::Feld, "", Anzeige::Nein},
    {"EF_Grundlage", Feldtyp::Gleitzahl6, A::OffEF_Grundlage, 0, 1, Feldrolle::Feld, "", Anzeige::Nein},
    {"IE_Grundlage", Feldtyp::Gleitzahl6, A::OffIE_Grundlage, 0, 1, Feldrolle::Feld, "", Anzeige::Nein},
    {"NB_Grundlage", Feldtyp::Gleitzahl6, A::OffNB_Grundlage, 0, 1, Feldrolle::Feld, "", Anzeige::Nein},
    {"", Feldtyp::Kurztext, 698, 50, 1, Feldrolle::Reserviert, "", Anzeige::Nein},
    {"", Feldtyp::Bytes, 749, 1, 1, Feldrolle::Fuellung, "", Anzeige::Nein},
    {"", Feldtyp::Gleitzahl6, 750, 0, 1, Feldrolle::Reserviert, "", Anzeige::Nein},
    {"Krankensch", Feldtyp::Gleitzahl6, A::OffKrankensch, 0, 1, Feldrolle::Feld, "KrankenschEdit", Anzeige::Ja},
    {"SachbezuegeAbre", Feldtyp::Gleitzahl6, A::OffSachbezuegeAbre, 0, 1, Feldrolle::Feld, "SachbezuegeAbreEdit", Anzeige::Ja},
    {"LstFreibetragSZ", Feldtyp::Gleitzahl6, A::OffLstFreibetragSZ, 0, 1, Feldrolle::Feld, "LstFreibetragSZ", Anzeige::Ja},
    {"SZSVfrei", Feldtyp::Gleitzahl6, A::OffSZSVfrei, 0, 1, Feldrolle::Feld, "SZSVfreiEdit", Anzeige::Ja},
    {"Sueberschreitung", Feldtyp::Gleitzahl6, A::OffSueberschreitung, 0, 1, Feldrolle::Feld, "SueberschreitungEdit", Anzeige::Ja},
    {"InnerhSechstel", Feldtyp::Gleitzahl6, A::OffInnerhSechstel, 0, 1, Feldrolle::Feld, "InnerhSechstelEdit", Anzeige::Ja},
    {"InnerhSechstelSVfrei", Feldtyp::Gleitzahl6, A::OffInnerhSechstelSVfrei, 0, 1, Feldrolle::Feld, "InnerhSechstelSVfreiEdit", Anzeige::Ja},
    {"SonstSZ", Feldtyp::Gleitzahl6, A::OffSonstSZ, 0, 1, Feldrolle::Feld, "SonstSZEdit", Anzeige::Ja},
    {"SonstSZSV", Feldtyp::Gleitzahl6, A::OffSonstSZSV, 0, 1, Feldrolle::Feld, "SonstSZSVEdit", Anzeige::Ja},
    {"SonstSZLST", Feldtyp::Gleitzahl6, A::OffSonstSZLST, 0, 1, Feldrolle::Feld, "SonstSZLSTEdit", Anzeige::Ja},
    {"SVFreibetrag", Feldtyp::Gleitzahl6, A::OffSVFreibetrag, 0, 1, Feldrolle::Feld, "SVFreibetragEdit", Anzeige::Ja},
    {"LstGesamt", Feldtyp::Gleitzahl6, A::OffLstGesamt, 0, 1, Feldrolle::Feld, "LstGesamt", Anzeige::Ja},
    {"LstSZ", Feldtyp::Gleitzahl6, A::OffLstSZ, 0, 1, Feldrolle::Feld, "LstSZ", Anzeige::Ja},
    {"GrundlLstSZ", Feldtyp::Gleitzahl6, A::OffGrundlLstSZ, 0, 1, Feldrolle::Feld, "GrundlLstSZ", Anzeige::Ja},
    {"SV_DN_Gesamt", Feldtyp::Gleitzahl6, A::OffSV_DN_Gesamt, 0, 1, Feldrolle::Feld, "SV_DN_GesamtEdit", Anzeige::Ja},
    {"SV_DN_SZ_Gesamt", Feldtyp::Gleitzahl6, A::OffSV_DN_SZ_Gesamt, 0, 1, Feldrolle::Feld, "SV_DN_SZ_GesamtEdit", Anzeige::Ja},
    {"FreibetrLtMitteilg", Feldtyp::Gleitzahl6, A::OffFreibetrLtMitteilg, 0, 1, Feldrolle::Feld, "FreibetrLtMitteilgEdit", Anzeige::Nein},
    {"NormArbeitszeit", Feldtyp::Gleitzahl6, A::OffNormArbeitszeit, 0, 1, Feldrolle::Feld, "NormArbeitszeitEdit", Anzeige::Nein},
    {"fiktiveBMG", Feldtyp::Gleitzahl6, A::OfffiktiveBMG, 0, 1, Feldrolle::Feld, "fiktiveBMGedit", Anzeige::Ja},
    {"", Feldtyp::Gleitzahl6, 870, 0, 1, Feldrolle::Null, "", Anzeige::Nein},
    {"GeschaeftsFuehrer", Feldtyp::Schalter, A::OffGeschaeftsFuehrer, 0, 1, Feldrolle::Feld, "GeschaeftsFuehrerCheckBox", Anzeige::Nein},
    {"ueberSechzig", Feldtyp::Schalter, A::OffueberSechzig, 0, 1, Feldrolle::Feld, "ueberSechzigCheckBox", Anzeige::Nein},
    {"ohneFreibSZ", Feldtyp::Schalter, A::OffohneFreibSZ, 0, 1, Feldrolle::Feld, "ohneFreibSZCheckBox", Anzeige::Ja},
    {"", Feldtyp::Schalter, 879, 0, 17, Feldrolle::Null, "", Anzeige::Nein},
    {"SZSVfreiText", Feldtyp::Kurztext, A::OffSZSVfreiText, 50, 1, Feldrolle::Feld, "SZSVfreiTextEdit", Anzeige::Ja},
    {"SonstSZText", Feldtyp::Kurztext, A::OffSonstSZText, 50, 1, Feldrolle::Feld, "SonstSZTextEdit", Anzeige::Ja},
    {"Vorname", Feldtyp::Kurztext, A::OffVorname, 50, 1, Feldrolle::Feld, "VornameEdit", Anzeige::Nein},
    {"Lohnartenzeile1", Feldtyp::Kurztext, A::OffLohnartenzeile(1), 50, 1, Feldrolle::Feld, "", Anzeige::Ja},
    {"Lohnartenzeile2", Feldtyp::Kurztext, A::OffLohnartenzeile(2), 50, 1, Feldrolle::Feld, "", Anzeige::Ja},
    {"Lohnartenzeile3", Feldtyp::Kurztext, A::OffLohnartenzeile(3), 50, 1, Feldrolle::Feld, "", Anzeige::Ja},
    {"Lohnartenzeile4", Feldtyp::Kurztext, A::OffLohnartenzeile(4), 50, 1, Feldrolle::Feld, "", Anzeige::Ja},
    {"Lohnartenzeile5", Feldtyp::Kurztext, A::OffLohnartenzeile(5), 50, 1, Feldrolle::Feld, "", Anzeige::Ja},
    {"Lohnartenzeile6", Feldtyp::Kurztext, A::OffLohnartenzeile(6), 50, 1, Feldrolle::Feld, "", Anzeige::Ja},
    {"Lohnartenzeile7", Feldtyp::Kurztext, A::OffLohnartenzeile(7), 50, 1, Feldrolle::Feld, "", Anzeige::Ja},
    {"Lohnartenzeile8", Feldtyp::Kurztext, A::OffLohnartenzeile(8), 50, 1, Feldrolle::Feld, "", Anzeige::Ja},
    {"Lohnartenzeile9", Feldtyp::Kurztext, A::OffLohnartenzeile(9), 50, 1, Feldrolle::Feld, "", Anzeige::Ja},
    {"Lohnartenzeile10", Feldtyp::Kurztext, A::OffLohnartenzeile(10), 50, 1, Feldrolle::Feld, "", Anzeige::Ja},
    {"AMPFG_RueckVerrGruppe", Feldtyp::Kurztext, A::OffAMPFG_RueckVerrGruppe, 50, 1, Feldrolle::Feld, "AMPFG_RueckVerrGruppeEdit", Anzeige::Ja},
    {"AMPFG_RueckVerrGruppe_SZ", Feldtyp::Kurztext, A::OffAMPFG_RueckVerrGruppe_SZ, 50, 1, Feldrolle::Feld, "AMPFG_RueckVerrGruppe_SZEdit", Anzeige::Ja},
    {"", Feldtyp::Kurztext, 1661, 50, 5, Feldrolle::Leer, "", Anzeige::Nein},
    {"Teilabrechnung", Feldtyp::Int32, A::OffTeilabrechnung, 0, 1, Feldrolle::Feld, "AbrechngComboBox", Anzeige::Schluessel},
    {"gehoertZuStandort", Feldtyp::Int32, A::OffgehoertZuStandort, 0, 1, Feldrolle::Feld, "gehoertZuStandortEdit", Anzeige::Nein},
    {"SozialeStellung", Feldtyp::Int32, A::OffSozialeStellung, 0, 1, Feldrolle::Feld, "SozialeStellungEdit", Anzeige::Nein},
    {"Kostenstelle", Feldtyp::Int32, A::OffKostenstelle, 0, 1, Feldrolle::Feld, "KostenstelleEdit", Anzeige::Nein},
    {"SV_Lohn_Tage", Feldtyp::Int32, A::OffSV_Lohn_Tage, 0, 1, Feldrolle::Feld, "SV_Lohn_TageEdit", Anzeige::Ja},
    {"", Feldtyp::Int32, 1936, 0, 15, Feldrolle::Null, "", Anzeige::Nein},
    {"ueberMaxSVBeitrGrdlSZUeberJSechstel_SV", Feldtyp::Gleitzahl6, A::OffueberMaxSVBeitrGrdlSZUeberJSechstel_SV, 0, 1, Feldrolle::Feld, "", Anzeige::Nein},
    {"BMVGbetrag", Feldtyp::Gleitzahl6, A::OffBMVGbetrag, 0, 1, Feldrolle::Feld, "BMVGbetragEdit", Anzeige::Ja},
    {"Ueberstunden200", Feldtyp::Gleitzahl6, A::OffUeberstunden200, 0, 1, Feldrolle::Feld, "Ueberstunden200Edit", Anzeige::Ja},
    {"LohnGehaltUeberstunden200", Feldtyp::Gleitzahl6, A::OffLohnGehaltUeberstunden200, 0, 1, Feldrolle::Feld, "LohnGehaltUeberstunden200Edit", Anzeige::Ja},
    {"davonNachtZuschl", Feldtyp::Gleitzahl6, A::OffdavonNachtZuschl, 0, 1, Feldrolle::Feld, "davonNachtZuschl", Anzeige::Ja},
    {"LandarbFrei", Feldtyp::Gleitzahl6, A::OffLandarbFrei, 0, 1, Feldrolle::Feld, "LandarbFreiEdit", Anzeige::Nein},
    {"SonstSteuerfr", Feldtyp::Gleitzahl6, A::OffSonstSteuerfr, 0, 1, Feldrolle::Feld, "SonstSteuerfrEdit", Anzeige::Nein},
    {"AuslandsTaet", Feldtyp::Gleitzahl6, A::OffAuslandsTaet, 0, 1, Feldrolle::Feld, "AuslandsTaetEdit", Anzeige::Nein},
    {"freiwillBeitr", Feldtyp::Gleitzahl6, A::OfffreiwillBeitr, 0, 1, Feldrolle::Feld, "freiwillBeitrEdit", Anzeige::Nein},
    {"Teilentgelt", Feldtyp::Gleitzahl6, A::OffTeilentgelt, 0, 1, Feldrolle::Feld, "TeilentgeltEdit", Anzeige::Nein},
    {"TageTeilentgelt", Feldtyp::Gleitzahl6, A::OffTageTeilentgelt, 0, 1, Feldrolle::Feld, "TageTeilentgeltEdit", Anzeige::Nein},
    {"DbDzKommStFreierBetrag", Feldtyp::Gleitzahl6, A::OffDbDzKommStFreierBetrag, 0, 1, Feldrolle::Feld, "DbDzKommStFreierBetragEdit", Anzeige::Nein},
    {"MVzuschlag", Feldtyp::Gleitzahl6, A::OffMVzuschlag, 0, 1, Feldrolle::Feld, "MVzuschlagEdit", Anzeige::Ja},
    {"ServiceEntgelt_eCard", Feldtyp::Gleitzahl6, A::OffServiceEntgelt_eCard, 0, 1, Feldrolle::Feld, "ServiceEntgelt_eCardEdit", Anzeige::Ja},
    {"Freibetrag", Feldtyp::Gleitzahl6, A::OffFreibetrag, 0, 1, Feldrolle::Feld, "FreibetragEdit", Anzeige::Nein},
    {"MehrstdSatz", Feldtyp::Gleitzahl6, A::OffMehrstdSatz, 0, 1, Feldrolle::Feld, "MehrstdSatzEdit", Anzeige::Nein},
    {"MehrstdZuschlag", Feldtyp::Gleitzahl6, A::OffMehrstdZuschlag, 0, 1, Feldrolle::Feld, "MehrstdZuschlagEdit", Anzeige::Nein},
    {"BMVGUebertragungsBetrag", Feldtyp::Gleitzahl6, A::OffBMVGUebertragungsBetrag, 0, 1, Feldrolle::Feld, "BMVGUebertragungsBetragEdit", Anzeige::Ja},
    {"Zukunftssicherung", Feldtyp::Gleitzahl6, A::OffZukunftssicherung, 0, 1, Feldrolle::Feld, "ZukunftssicherungEdit", Anzeige::Nein},
    {"Ueberstunden75", Feldtyp::Gleitzahl6, A::OffUeberstunden75, 0, 1, Feldrolle::Feld, "Ueberstunden75Edit", Anzeige::Ja},
    {"LohnGehaltUeberstunden75", Feldtyp::Gleitzahl6, A::OffLohnGehaltUeberstunden75, 0, 1, Feldrolle::Feld, "LohnGehaltUeberstunden75Edit", Anzeige::Ja},
    {"AuslPensDG", Feldtyp::Gleitzahl6, A::OffAuslPensDG, 0, 1, Feldrolle::Feld, "AuslPensDGEdit", Anzeige::Nein},
    {"AMPFG_RueckVerrBetrag", Feldtyp::Gleitzahl6, A::OffAMPFG_RueckVerrBetrag, 0, 1, Feldrolle::Feld, "AMPFG_RueckVerrBetragEdit", Anzeige::Ja},
    {"AMPFG_RueckVerrBetrag_SZ", Feldtyp::Gleitzahl6, A::OffAMPFG_RueckVerrBetrag_SZ, 0, 1, Feldrolle::Feld, "AMPFG_RueckVerrBetrag_SZEdit", Anzeige::Ja},
    {"AMPFG_SVGrundlage", Feldtyp::Gleitzahl6, A::OffAMPFG_SVGrundlage, 0, 1, Feldrolle::Feld, "AMPFG_SVGrundlageEdit", Anzeige::Ja},
    {"AMPFG_SVGrundlage_SZ", Feldtyp::Gleitzahl6, A::OffAMPFG_SVGrundlage_SZ, 0, 1, Feldrolle::Feld, "AMPFG_SVGrundlage_SZEdit", Anzeige::Ja},
    {"ZeitKontoStd", Feldtyp::Gleitzahl6, A::OffZeitKontoStd, 0, 1, Feldrolle::Feld, "ZeitKontoStdEdit", Anzeige::Ja},
    {"UrlaubsKontoTage", Feldtyp::Gleitzahl6, A::OffUrlaubsKontoTage, 0, 1, Feldrolle::Feld, "UrlaubsKontoTageEdit", Anzeige::Ja},
    {"Exekution", Feldtyp::Gleitzahl6, A::OffExekution, 0, 1, Feldrolle::Feld, "ExekutionEdit", Anzeige::Ja},
    {"Jahressechstel", Feldtyp::Gleitzahl6, A::OffJahressechstel, 0, 1, Feldrolle::Feld, "JahressechstelEdit", Anzeige::Ja},
    {"", Feldtyp::Gleitzahl6, 2176, 0, 10, Feldrolle::Null, "", Anzeige::Nein},
};

// the names under which the report writers know these fields
constexpr Feldalias Aliase[] = {
    {"Abrechng", "Teilabrechnung"},
    {"GrundlageKU", "KU_Grundlage"},
    {"GrundlageWF", "WF_Grundlage"},
    {"GrundlageLK", "LK_Grundlage"},
    {"GrundlageSW", "SW_Grundlage"},
    {"GrundlageEF", "EF_Grundlage"},
    {"GrundlageIE", "IE_Grundlage"},
    {"GrundlageNB", "NB_Grundlage"},
    {"SZueberHBGL", "ueberMaxSVBeitrGrdlSZUeberJSechstel_SV"},
};

// Valid slots run from 1 to AnzahlLohnartenzeilen. For k = 0 this throws out_of_range with the
// text Lohnartenzeile 0 gibt es nicht, before any offset is computed from k.
void slotPruefen(int k) {
    if (k < 1 || k > Abrechnungsdatensatz::AnzahlLohnartenzeilen)
        throw std::out_of_range("Lohnartenzeile " + std::to_string(k) + " gibt es nicht");
}

}  // namespace

// These tie the class offsets to the constants that Abrechnungsdatei compares on raw bytes. Moving
// a key field in the class without changing its constant stops the build instead of making file
// lookups compare the wrong bytes.
static_assert(Abrechnungsdatensatz::OffMonat == AbrechnungMonatOffset);
static_assert(Abrechnungsdatensatz::OffJahr == AbrechnungJahrOffset);
static_assert(Abrechnungsdatensatz::OffPersNr == AbrechnungPersNrOffset);
static_assert(Abrechnungsdatensatz::OffTeilabrechnung == AbrechnungTeilabrechnungOffset);

// Being a function-local static, the layout is built on the first call only, with thread-safe
// initialisation, and both constructors hand the same instance to Layoutdatensatz together with
// Felder and Aliase.
const Satzlayout& Abrechnungsdatensatz::Layout() {
    static const Satzlayout layout("Abrechnungsdatensatz", Groesse, Felder, Aliase);
    return layout;
}

Abrechnungsdatensatz::Abrechnungsdatensatz() : Layoutdatensatz(Layout()) {}

// Wraps an existing record, for example one filled by AbrechnungsdatensatzLesen, with the same
// shared layout.
Abrechnungsdatensatz::Abrechnungsdatensatz(const Datensatz& satz) : Layoutdatensatz(Layout(), satz) {}

// Takes the year before the month, the reverse of the persNr, monat, jahr order of the file
// functions, so swapped arguments would store a month in the year field. The four offsets are
// distinct, so the order of the writes does not matter.
void Abrechnungsdatensatz::setSchluessel(std::int32_t persNr, std::int32_t jahr, std::int32_t monat,
                                         std::int32_t teilabrechnung) {
    setInt32(OffPersNr, persNr);
    setInt32(OffJahr, jahr);
    setInt32(OffMonat, monat);
    setInt32(OffTeilabrechnung, teilabrechnung);
}

// Reads the text at slot k's offset with capacity TextKapazitaet; an invalid k throws before the
// record is read.
QString Abrechnungsdatensatz::lohnartenzeile(int k) const {
    slotPruefen(k);
    return kurztext(OffLohnartenzeile(k), TextKapazitaet);
}

// Checks k before writing, so an out-of-range slot throws and leaves the record unchanged.
void Abrechnungsdatensatz::setLohnartenzeile(int k, const QString& zeile) {
    slotPruefen(k);
    setKurztext(OffLohnartenzeile(k), TextKapazitaet, zeile);
}

// Works on a raw record pointer, so a file scan can test a slot without building an object. A slot
// counts as unused when its bytes start with a reference line: one size byte, followed by the
// nach1252 bytes of LohnartZeileBauen called with 0, 0, an empty text, 0 and three false flags.
// Bytes after that prefix are not compared.
bool Abrechnungsdatensatz::lohnartenzeileUnbenutzt(const char* satz, int k) {
    slotPruefen(k);
    // Built once on first use and then reused for every slot and every record.
    static const QByteArray unbenutzt = [] {
        const QByteArray zeile = nach1252(LohnartZeileBauen(QStringLiteral("0"), QStringLiteral("0"), QString(),
                                                            QStringLiteral("0"), false, false, false));
        // The size goes in front as a single char, so the comparison covers that leading byte as
        // well as the text.
        return char(zeile.size()) + zeile;
    }();
    return std::memcmp(satz + OffLohnartenzeile(k), unbenutzt.constData(), std::size_t(unbenutzt.size())) == 0;
}

void Abrechnungsdatensatz::lohnartenzeilenLeeren() {
    // Only the first byte of each slot is zeroed, the byte that lohnartenzeileUnbenutzt compares
    // as the size; the text bytes after it stay in the record.
    for (int k = 1; k <= AnzahlLohnartenzeilen; ++k)
        setByte(OffLohnartenzeile(k), 0);
}

long double Abrechnungsdatensatz::RegelAZuschlag(long double szSVfrei, long double innerhSechstelSVfrei,
                                                 long double szUeberHBGLGesamt) {
    // Rounds the difference with Gleitzahl6Runden first, so the clamp below tests the rounded
    // value. For example, 1000 - 300 - 200 gives 500, while 100 - 300 - 0 gives -200 and so
    // returns 0.
    const long double x = Gleitzahl6Runden(szSVfrei - innerhSechstelSVfrei - szUeberHBGLGesamt);
    return x < 0 ? 0.0L : x;
}

// Every value comes from w; the only value read back from the record is the LK base that rule C
// has just written. svbg and svbgSZ hold the inputs as given, not the values rule A stores, so the
// later rules see the unshifted bases. Rule D copies its input unchanged, and rule E stores the
// sum of DbDzKommStFreierBetrag and LohnartenDBKommFrei.
void Abrechnungsdatensatz::regelnAnwenden(const Abrechnungsregelwerte& w) {
    const long double x = RegelAZuschlag(w.SZSVfrei, w.InnerhSechstelSVfrei, w.SZUeberHBGLGesamt);
    const long double svbg = w.SVBeitragsgrundlage;
    const long double svbgSZ = w.SVBeitragsGrundlageSonderzahlung;
    const long double s = w.Sueberschreitung;

    // rule A
    setGleitzahl(OffSVBeitragsgrundlage, svbg + x);
    // Rule A moves x from the special-payment base into the running base and keeps their sum. For
    // example, svbg 3000, svbgSZ 1500 and x 500 store 3500 and 1000. When x exceeds svbgSZ the
    // second value goes negative, and grundlagenAnzeige folds it back.
    setGleitzahl(OffSVBeitragsGrundlageSonderzahlung, svbgSZ - x);

    // rule C: a base only for a ticked contribution box
    const auto basis = [&](int off, bool angehakt, long double wert) { setGleitzahl(off, angehakt ? wert : 0.0L); };
    // KU and WF get the running base plus SZUeberHBGLGesamt, minus Sueberschreitung and
    // SZUeberHBGLDifferenz, plus x. With svbg 3000, SZUeberHBGLGesamt 200, s 100, a difference of
    // 50 and x 500, this gives 3550.
    const long double kuWf = svbg + w.SZUeberHBGLGesamt - s - w.SZUeberHBGLDifferenz + x;
    // The same sum without x and SZUeberHBGLDifferenz, shared by LK, EF and NB; with the numbers
    // above it is 3100.
    const long double ohneSechstel = svbg + w.SZUeberHBGLGesamt - s;
    // The sum of the inputs equals the sum of the two bases rule A stored, because rule A only
    // moves x between them; with the numbers above it is 4500, used for SW and IE.
    const long double mitSZ = svbg + svbgSZ;
    // basis writes 0 for an unticked box, so a base left from an earlier calculation is cleared
    // rather than kept.
    basis(OffKU_Grundlage, w.KU, kuWf);
    basis(OffWF_Grundlage, w.WF, kuWf);
    basis(OffLK_Grundlage, w.LK, ohneSechstel);
    // the calculation fills DN_LK_SZ only for a ticked LK box; the addition does not ask again
    if (w.DN_LK_SZ > 0) setGleitzahl(OffLK_Grundlage, gleitzahl(OffLK_Grundlage) + svbgSZ);
    basis(OffSW_Grundlage, w.SW, mitSZ);
    basis(OffEF_Grundlage, w.EF, ohneSechstel);
    basis(OffIE_Grundlage, w.IE, mitSZ);
    basis(OffNB_Grundlage, w.NB, ohneSechstel);

    // rule D
    setGleitzahl(OffueberMaxSVBeitrGrdlSZUeberJSechstel_SV, w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV);

    // rule E
    setGleitzahl(OffDbDzKommStFreierBetrag, w.DbDzKommStFreierBetrag + w.LohnartenDBKommFrei);
}

// Reads the two bases back as a running and a special-payment amount for display. A negative
// special-payment base, which rule A leaves when x exceeds svbgSZ, is shown as 0 and subtracted
// from the running base. For example, 3500 and -200 show as 3300 and 0, so the total stays the
// same.
Beitragsgrundlagenanzeige Abrechnungsdatensatz::grundlagenAnzeige() const {
    const long double lfd = gleitzahl(OffSVBeitragsgrundlage);
    const long double sz = gleitzahl(OffSVBeitragsGrundlageSonderzahlung);
    if (sz < 0) return {lfd + sz, 0.0L};
    return {lfd, sz};
}
