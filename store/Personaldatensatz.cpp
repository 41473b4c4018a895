#include "store/Personaldatensatz.h"

namespace {

using P = Personaldatensatz;

constexpr Satzfeld Felder[] = {
    {"PersNr", Feldtyp::Int32, P::OffPersNr, 0, 1, Feldrolle::Feld, "PersNrEdit", Anzeige::Schluessel},
    {"SVNr", Feldtyp::Kurztext, P::OffSVNr, 50, 1, Feldrolle::Feld, "SVNrEdit", Anzeige::Ja},
    {"", Feldtyp::Bytes, P::OffReserviert55, P::ReserviertLaenge, 1, Feldrolle::Reserviert, "", Anzeige::Nein},
    {"Vorname", Feldtyp::Kurztext, P::OffVorname, 50, 1, Feldrolle::Feld, "VornameEdit", Anzeige::Ja},
    {"FamName", Feldtyp::Kurztext, P::OffFamName, 50, 1, Feldrolle::Feld, "FamNameEdit", Anzeige::Ja},
    {"Strasse", Feldtyp::Kurztext, P::OffStrasse, 50, 1, Feldrolle::Feld, "StrasseEdit", Anzeige::Ja},
    {"", Feldtyp::Bytes, 219, 1, 1, Feldrolle::Fuellung, "", Anzeige::Nein},
    {"PLZ", Feldtyp::Int32, P::OffPLZ, 0, 1, Feldrolle::Feld, "PLZEdit", Anzeige::Ja},
    {"Ort", Feldtyp::Kurztext, P::OffOrt, 50, 1, Feldrolle::Feld, "OrtEdit", Anzeige::Ja},
    {"Telefon", Feldtyp::Kurztext, P::OffTelefon, 50, 1, Feldrolle::Feld, "TelefonEdit", Anzeige::Ja},
    {"Bank", Feldtyp::Kurztext, P::OffBank, 50, 1, Feldrolle::Feld, "BankEdit", Anzeige::Ja},
    {"BankKtoNr", Feldtyp::Kurztext, P::OffBankKtoNr, 50, 1, Feldrolle::Feld, "BankKtoNrEdit", Anzeige::Ja},
    {"Geburtsdaten", Feldtyp::Kurztext, P::OffGeburtsdaten, 50, 1, Feldrolle::Feld, "GeburtsdatenEdit", Anzeige::Ja},
    {"FamStand", Feldtyp::Kurztext, P::OffFamStand, 10, 1, Feldrolle::Feld, "FamStandEdit", Anzeige::Ja},
    {"", Feldtyp::Bytes, 490, 2, 1, Feldrolle::Fuellung, "", Anzeige::Nein},
    {"SozialeStellung", Feldtyp::Int32, P::OffSozialeStellung, 0, 1, Feldrolle::Feld, "SozialeStellungEdit", Anzeige::Ja},
    {"Staat", Feldtyp::Kurztext, P::OffStaat, 50, 1, Feldrolle::Feld, "StaatEdit", Anzeige::Ja},
    {"Beruf", Feldtyp::Kurztext, P::OffBeruf, 50, 1, Feldrolle::Feld, "BerufEdit", Anzeige::Ja},
    {"Exekution", Feldtyp::Schalter, P::OffExekution, 0, 1, Feldrolle::Feld, "ExekutionCheckBox", Anzeige::Ja},
    {"EintrittsDatum", Feldtyp::Kurztext, P::OffEintrittsDatum, 50, 1, Feldrolle::Feld, "EintrittsDatumEdit", Anzeige::Ja},
    {"AustrittsDatum", Feldtyp::Kurztext, P::OffAustrittsDatum, 50, 1, Feldrolle::Feld, "AustrittsDatumEdit", Anzeige::Ja},
    {"Angestellter", Feldtyp::Schalter, P::OffAngestellter, 0, 1, Feldrolle::Feld, "AngestellterCheckBox", Anzeige::Ja},
    {"Arbeiter", Feldtyp::Schalter, P::OffArbeiter, 0, 1, Feldrolle::Feld, "ArbeiterCheckBox", Anzeige::Ja},
    {"", Feldtyp::Schalter, 703, 0, 1, Feldrolle::Null, "", Anzeige::Nein},
    {"Gehalt", Feldtyp::Gleitzahl6, P::OffGehalt, 0, 1, Feldrolle::Feld, "GehaltEdit", Anzeige::Ja},
    {"Stundenlohn", Feldtyp::Gleitzahl6, P::OffStundenlohn, 0, 1, Feldrolle::Feld, "StundenlohnEdit", Anzeige::Ja},
    {"Beitragsgruppe", Feldtyp::Kurztext, P::OffBeitragsgruppe, 50, 1, Feldrolle::Feld, "BeitragsgruppeComboBox", Anzeige::Ja},
    {"KU", Feldtyp::Schalter, P::OffKU, 0, 1, Feldrolle::Feld, "KU", Anzeige::Ja},
    {"WF", Feldtyp::Schalter, P::OffWF, 0, 1, Feldrolle::Feld, "WF", Anzeige::Ja},
    {"LK", Feldtyp::Schalter, P::OffLK, 0, 1, Feldrolle::Feld, "LK", Anzeige::Ja},
    {"SW", Feldtyp::Schalter, P::OffSW, 0, 1, Feldrolle::Feld, "SW", Anzeige::Ja},
    {"EF", Feldtyp::Schalter, P::OffEF, 0, 1, Feldrolle::Feld, "EF", Anzeige::Ja},
    {"IE", Feldtyp::Schalter, P::OffIE, 0, 1, Feldrolle::Feld, "IE", Anzeige::Ja},
    {"NB", Feldtyp::Schalter, P::OffNB, 0, 1, Feldrolle::Feld, "NB", Anzeige::Ja},
    {"NormArbeitszeit", Feldtyp::Gleitzahl6, P::OffNormArbeitszeit, 0, 1, Feldrolle::Feld, "NormArbeitszeitEdit", Anzeige::Ja},
    {"UrlaubsAnspruch", Feldtyp::Gleitzahl6, P::OffUrlaubsAnspruch, 0, 1, Feldrolle::Feld, "UrlaubsAnspruchEdit", Anzeige::Ja},
    {"RestUrlaub", Feldtyp::Gleitzahl6, P::OffRestUrlaub, 0, 1, Feldrolle::Feld, "RestUrlaubEdit", Anzeige::Ja},
    {"ZeitKonto", Feldtyp::Gleitzahl6, P::OffZeitKonto, 0, 1, Feldrolle::Feld, "ZeitKontoEdit", Anzeige::Ja},
    {"Bemerkungen", Feldtyp::Kurztext, P::OffBemerkungen, 100, 1, Feldrolle::Feld, "BemerkungenEdit", Anzeige::Ja},
    {"UeberwiegNachtarbeit", Feldtyp::Schalter, P::OffUeberwiegNachtarbeit, 0, 1, Feldrolle::Feld, "UeberwiegNachtarbeitCheckBox", Anzeige::Ja},
    {"grPendlPausch", Feldtyp::Schalter, P::OffgrPendlPausch, 0, 1, Feldrolle::Feld, "grPendlPausch", Anzeige::Ja},
    {"Alleinverdiener", Feldtyp::Schalter, P::OffAlleinverdiener, 0, 1, Feldrolle::Feld, "Alleinverdiener", Anzeige::Ja},
    {"Kaernten", Feldtyp::Schalter, P::OffKaernten, 0, 1, Feldrolle::Feld, "KaerntenCheckBox", Anzeige::Ja},
    {"", Feldtyp::Bytes, 903, 1, 1, Feldrolle::Fuellung, "", Anzeige::Nein},
    {"Zulage", Feldtyp::Gleitzahl6, P::OffZulage, 0, 1, Feldrolle::Feld, "ZulageEdit", Anzeige::Ja},
    {"Freibetrag", Feldtyp::Gleitzahl6, P::OffFreibetrag, 0, 1, Feldrolle::Feld, "FreibetragEdit", Anzeige::Ja},
    {"SVFreibetr", Feldtyp::Gleitzahl6, P::OffSVFreibetr, 0, 1, Feldrolle::Feld, "SVFreibetrEdit", Anzeige::Ja},
    {"Sachbezuege", Feldtyp::Gleitzahl6, P::OffSachbezuege, 0, 1, Feldrolle::Feld, "SachbezuegeEdit", Anzeige::Ja},
    {"FreibetrLtMitteilg", Feldtyp::Gleitzahl6, P::OffFreibetrLtMitteilg, 0, 1, Feldrolle::Feld, "FreibetrLtMitteilgEdit", Anzeige::Ja},
    {"", Feldtyp::Kurztext, 934, 50, 1, Feldrolle::Leer, "", Anzeige::Nein},
    {"AdresseLand", Feldtyp::Kurztext, P::OffAdresseLand, 50, 1, Feldrolle::Feld, "AdresseLandEdit", Anzeige::Ja},
    {"", Feldtyp::Kurztext, 1036, 50, 1, Feldrolle::Leer, "", Anzeige::Nein},
    {"", Feldtyp::Kurztext, 1087, 50, 1, Feldrolle::Leer, "", Anzeige::Nein},
    {"", Feldtyp::Kurztext, 1138, 50, 1, Feldrolle::Leer, "", Anzeige::Nein},
    {"", Feldtyp::Bytes, 1189, 3, 1, Feldrolle::Fuellung, "", Anzeige::Nein},
    {"AnzahlKinder", Feldtyp::Int32, P::OffAnzahlKinder, 0, 1, Feldrolle::Feld, "AnzahlKinderEdit", Anzeige::Ja},
    {"gehoertZuStandort", Feldtyp::Int32, P::OffgehoertZuStandort, 0, 1, Feldrolle::Feld, "gehoertZuStandortEdit", Anzeige::Ja},
    {"Kostenstelle", Feldtyp::Int32, P::OffKostenstelle, 0, 1, Feldrolle::Feld, "KostenstelleEdit", Anzeige::Ja},
    {"ArtDesLohnzettels", Feldtyp::Int32, P::OffArtDesLohnzettels, 0, 1, Feldrolle::Feld, "ArtDesLohnzettelsEdit", Anzeige::Ja},
    {"", Feldtyp::Int32, 1208, 0, 1, Feldrolle::Null, "", Anzeige::Nein},
    {"WERK", Feldtyp::Int32, P::OffWERK, 0, 1, Feldrolle::Feld, "WERK_Edit", Anzeige::Ja},
    {"UEBMO", Feldtyp::Int32, P::OffUEBMO, 0, 1, Feldrolle::Feld, "UEBMO_Edit", Anzeige::Ja},
    {"", Feldtyp::Int32, 1220, 0, 18, Feldrolle::Null, "", Anzeige::Nein},
    {"beitrGrundlVorAltZeilz", Feldtyp::Gleitzahl6, P::OffbeitrGrundlVorAltZeilz, 0, 1, Feldrolle::Feld, "beitrGrundlVorAltZeilzEdit", Anzeige::Ja},
    {"LandarbFrei", Feldtyp::Gleitzahl6, P::OffLandarbFrei, 0, 1, Feldrolle::Feld, "LandarbFreiEdit", Anzeige::Ja},
    {"SonstSteuerfr", Feldtyp::Gleitzahl6, P::OffSonstSteuerfr, 0, 1, Feldrolle::Feld, "SonstSteuerfrEdit", Anzeige::Ja},
    {"AuslandsTaet", Feldtyp::Gleitzahl6, P::OffAuslandsTaet, 0, 1, Feldrolle::Feld, "AuslandsTaetEdit", Anzeige::Ja},
    {"freiwillBeitr", Feldtyp::Gleitzahl6, P::OfffreiwillBeitr, 0, 1, Feldrolle::Feld, "freiwillBeitrEdit", Anzeige::Ja},
    {"Aufrollung", Feldtyp::Gleitzahl6, P::OffAufrollung, 0, 1, Feldrolle::Feld, "AufrollungEdit", Anzeige::Ja},
    {"Teilentgelt", Feldtyp::Gleitzahl6, P::OffTeilentgelt, 0, 1, Feldrolle::Feld, "TeilentgeltEdit", Anzeige::Ja},
    {"TageTeilentgelt", Feldtyp::Gleitzahl6, P::OffTageTeilentgelt, 0, 1, Feldrolle::Feld, "TageTeilentgeltEdit", Anzeige::Ja},
    {"DbDzKommStFreierBetrag", Feldtyp::Gleitzahl6, P::OffDbDzKommStFreierBetrag, 0, 1, Feldrolle::Feld, "DbDzKommStFreierBetragEdit", Anzeige::Ja},
    {"MehrstdSatz", Feldtyp::Gleitzahl6, P::OffMehrstdSatz, 0, 1, Feldrolle::Feld, "MehrstdSatzEdit", Anzeige::Ja},
    {"MehrstdZuschlag", Feldtyp::Gleitzahl6, P::OffMehrstdZuschlag, 0, 1, Feldrolle::Feld, "MehrstdZuschlagEdit", Anzeige::Ja},
    {"Zukunftssicherung", Feldtyp::Gleitzahl6, P::OffZukunftssicherung, 0, 1, Feldrolle::Feld, "ZukunftssicherungEdit", Anzeige::Ja},
    {"AuslPensDG", Feldtyp::Gleitzahl6, P::OffAuslPensDG, 0, 1, Feldrolle::Feld, "AuslPensDGEdit", Anzeige::Ja},
    {"ENTW", Feldtyp::Gleitzahl6, P::OffENTW, 0, 1, Feldrolle::Feld, "ENTW_Edit", Anzeige::Ja},
    {"PREI", Feldtyp::Gleitzahl6, P::OffPREI, 0, 1, Feldrolle::Feld, "PREI_Edit", Anzeige::Ja},
    {"", Feldtyp::Gleitzahl6, 1382, 0, 1, Feldrolle::Null, "", Anzeige::Nein},
    {"BPEND", Feldtyp::Gleitzahl6, P::OffBPEND, 0, 1, Feldrolle::Feld, "BPEND_Edit", Anzeige::Ja},
    {"", Feldtyp::Gleitzahl6, 1394, 0, 1, Feldrolle::Null, "", Anzeige::Nein},
    {"BSROL", Feldtyp::Gleitzahl6, P::OffBSROL, 0, 1, Feldrolle::Feld, "BSROL_Edit", Anzeige::Ja},
    {"", Feldtyp::Gleitzahl6, 1406, 0, 21, Feldrolle::Null, "", Anzeige::Nein},
    {"BMVG", Feldtyp::Schalter, P::OffBMVG, 0, 1, Feldrolle::Feld, "BMVGcheckBox", Anzeige::Ja},
    {"ArbeiterNeu", Feldtyp::Schalter, P::OffArbeiterNeu, 0, 1, Feldrolle::Feld, "ArbeiterCheckBoxNeu", Anzeige::Ja},
    {"weiblich", Feldtyp::Schalter, P::Offweiblich, 0, 1, Feldrolle::Feld, "weiblichCheckBox", Anzeige::Ja},
    {"Teilzeit", Feldtyp::Schalter, P::OffTeilzeit, 0, 1, Feldrolle::Feld, "TeilzeitCheckBox", Anzeige::Ja},
    {"freierDN", Feldtyp::Schalter, P::OfffreierDN, 0, 1, Feldrolle::Feld, "freierDNcheckBox", Anzeige::Ja},
    {"Geringf", Feldtyp::Schalter, P::OffGeringf, 0, 1, Feldrolle::Feld, "GeringfCheckBox", Anzeige::Ja},
    {"SZanspruch", Feldtyp::Schalter, P::OffSZanspruch, 0, 1, Feldrolle::Feld, "SZanspruchCheckBox", Anzeige::Ja},
    {"SZohneAllgBeitr", Feldtyp::Schalter, P::OffSZohneAllgBeitr, 0, 1, Feldrolle::Feld, "SZohneAllgBeitrCheckBox", Anzeige::Ja},
    {"ueberSechzig", Feldtyp::Schalter, P::OffueberSechzig, 0, 1, Feldrolle::Feld, "ueberSechzigCheckBox", Anzeige::Ja},
    {"GeschaeftsFuehrer", Feldtyp::Schalter, P::OffGeschaeftsFuehrer, 0, 1, Feldrolle::Feld, "GeschaeftsFuehrerCheckBox", Anzeige::Ja},
    {"DNabgemeldet", Feldtyp::Schalter, P::OffDNabgemeldet, 0, 1, Feldrolle::Feld, "DNabgemeldetCheckBox", Anzeige::Ja},
    {"EPAB", Feldtyp::Schalter, P::OffEPAB, 0, 1, Feldrolle::Feld, "EPAB_CB", Anzeige::Ja},
    {"JSmanuell", Feldtyp::Schalter, P::OffJSmanuell, 0, 1, Feldrolle::Feld, "JSmanuellCB", Anzeige::Ja},
    {"", Feldtyp::Schalter, 1545, 0, 7, Feldrolle::Null, "", Anzeige::Nein},
    {"SVtraeger", Feldtyp::Kurztext, P::OffSVtraeger, 50, 1, Feldrolle::Feld, "SVtraegerEdit", Anzeige::Ja},
    {"", Feldtyp::Kurztext, 1603, 50, 16, Feldrolle::Leer, "", Anzeige::Nein},
    {"", Feldtyp::Bytes, 2419, 1, 1, Feldrolle::Fuellung, "", Anzeige::Nein},
};

}  // namespace

static_assert(Personaldatensatz::OffPersNr == PersonalNrOffset);
static_assert(Personaldatensatz::OffArbeiterNeu == ArbeiterKennzeichenOffset);

const Satzlayout& Personaldatensatz::Layout() {
    static const Satzlayout layout("Personaldatensatz", Groesse, Felder);
    return layout;
}

Personaldatensatz::Personaldatensatz() : Layoutdatensatz(Layout()) {}

Personaldatensatz::Personaldatensatz(const Datensatz& satz) : Layoutdatensatz(Layout(), satz) {}

QString Personaldatensatz::GeburtsdatenText(const QString& eingabe, std::int32_t persNr) {
    if (eingabe.isEmpty() || eingabe == QLatin1String("0")) return QString::number(persNr);
    return eingabe;
}
