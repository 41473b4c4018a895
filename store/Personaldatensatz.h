#pragma once
// The employee record of {DG}.PER (2420 bytes, key the personnel number at 0): one layout
// table of every field, reserved area, padding and constant area. Field names follow the
// employee window's controls without their kind suffix (FamName from FamNameEdit).
//
// Access by name:      satz.text("FamName"), satz.setZahl("Gehalt", 1234.5L),
//                      satz.ganzzahl("PLZ"), satz.setSchalter("KU", true), satz.wert(name)
// Access by constant:  satz.kurztext(Personaldatensatz::OffFamName, Personaldatensatz::TextKapazitaet),
//                      satz.gleitzahl(Personaldatensatz::OffGehalt)
// The table (Personaldatensatz::Layout().felder()) also names each field's window control.
#include "store/Personaldatei.h"
#include "store/Satzlayout.h"

#include <QString>
#include <cstdint>

class Personaldatensatz : public Layoutdatensatz {
public:
    static constexpr int Groesse = PersonaldatensatzGroesse;
    static constexpr int TextKapazitaet = 50;       // most texts are Kurztext 50
    static constexpr int FamStandKapazitaet = 10;
    static constexpr int BemerkungenKapazitaet = 100;

    // fields
    static constexpr int OffPersNr = 0;
    static constexpr int OffSVNr = 4;
    static constexpr int OffVorname = 66;
    static constexpr int OffFamName = 117;
    static constexpr int OffStrasse = 168;
    static constexpr int OffPLZ = 220;
    static constexpr int OffOrt = 224;
    static constexpr int OffTelefon = 275;
    static constexpr int OffBank = 326;
    static constexpr int OffBankKtoNr = 377;
    static constexpr int OffGeburtsdaten = 428;
    static constexpr int OffFamStand = 479;
    static constexpr int OffSozialeStellung = 492;
    static constexpr int OffStaat = 496;
    static constexpr int OffBeruf = 547;
    static constexpr int OffExekution = 598;
    static constexpr int OffEintrittsDatum = 599;
    static constexpr int OffAustrittsDatum = 650;
    static constexpr int OffAngestellter = 701;
    static constexpr int OffArbeiter = 702;
    static constexpr int OffGehalt = 704;
    static constexpr int OffStundenlohn = 710;
    static constexpr int OffBeitragsgruppe = 716;
    static constexpr int OffKU = 767;
    static constexpr int OffWF = 768;
    static constexpr int OffLK = 769;
    static constexpr int OffSW = 770;
    static constexpr int OffEF = 771;
    static constexpr int OffIE = 772;
    static constexpr int OffNB = 773;
    static constexpr int OffNormArbeitszeit = 774;
    static constexpr int OffUrlaubsAnspruch = 780;
    static constexpr int OffRestUrlaub = 786;
    static constexpr int OffZeitKonto = 792;
    static constexpr int OffBemerkungen = 798;
    static constexpr int OffUeberwiegNachtarbeit = 899;
    static constexpr int OffgrPendlPausch = 900;
    static constexpr int OffAlleinverdiener = 901;
    static constexpr int OffKaernten = 902;
    static constexpr int OffZulage = 904;
    static constexpr int OffFreibetrag = 910;
    static constexpr int OffSVFreibetr = 916;
    static constexpr int OffSachbezuege = 922;
    static constexpr int OffFreibetrLtMitteilg = 928;
    static constexpr int OffAdresseLand = 985;
    static constexpr int OffAnzahlKinder = 1192;
    static constexpr int OffgehoertZuStandort = 1196;
    static constexpr int OffKostenstelle = 1200;
    static constexpr int OffArtDesLohnzettels = 1204;
    static constexpr int OffWERK = 1212;
    static constexpr int OffUEBMO = 1216;
    static constexpr int OffbeitrGrundlVorAltZeilz = 1292;
    static constexpr int OffLandarbFrei = 1298;
    static constexpr int OffSonstSteuerfr = 1304;
    static constexpr int OffAuslandsTaet = 1310;
    static constexpr int OfffreiwillBeitr = 1316;
    static constexpr int OffAufrollung = 1322;
    static constexpr int OffTeilentgelt = 1328;
    static constexpr int OffTageTeilentgelt = 1334;
    static constexpr int OffDbDzKommStFreierBetrag = 1340;
    static constexpr int OffMehrstdSatz = 1346;
    static constexpr int OffMehrstdZuschlag = 1352;
    static constexpr int OffZukunftssicherung = 1358;
    static constexpr int OffAuslPensDG = 1364;
    static constexpr int OffENTW = 1370;
    static constexpr int OffPREI = 1376;
    static constexpr int OffBPEND = 1388;
    static constexpr int OffBSROL = 1400;
    static constexpr int OffBMVG = 1532;
    static constexpr int OffArbeiterNeu = 1533;
    static constexpr int Offweiblich = 1534;
    static constexpr int OffTeilzeit = 1535;
    static constexpr int OfffreierDN = 1536;
    static constexpr int OffGeringf = 1537;
    static constexpr int OffSZanspruch = 1538;
    static constexpr int OffSZohneAllgBeitr = 1539;
    static constexpr int OffueberSechzig = 1540;
    static constexpr int OffGeschaeftsFuehrer = 1541;
    static constexpr int OffDNabgemeldet = 1542;
    static constexpr int OffEPAB = 1543;
    static constexpr int OffJSmanuell = 1544;
    static constexpr int OffSVtraeger = 1552;

    // areas without a field
    static constexpr int OffReserviert55 = 55;        // 11 bytes, kept as read
    static constexpr int ReserviertLaenge = 11;

    static const Satzlayout& Layout();

    // a record of zero bytes
    Personaldatensatz();
    // a record as read; a buffer of another size is a programming error (std::invalid_argument)
    explicit Personaldatensatz(const Datensatz& satz);

    std::int32_t PersNr() const { return int32(OffPersNr); }
    void setPersNr(std::int32_t v) { setInt32(OffPersNr, v); }

    // The ELDA reference number stored for the window text: an empty text or exactly "0"
    // becomes the personnel number as decimal text; anything else ("00" too) stays.
    static QString GeburtsdatenText(const QString& eingabe, std::int32_t persNr);
};
