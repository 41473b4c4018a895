#include "payroll/Abrechnung.h"

#include "editions/Ausgabeparameter.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "store/Abrechnungsdatei.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Gleitzahl6.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"

#include <QtEndian>
#include <algorithm>
#include <map>

long double LohnartenSumme = 0;
long double LohnartenLstFrei = 0;
long double LohnartenSVFrei = 0;
long double LohnartenDBKommFrei = 0;
long double SonderzahlungenBisher = 0;
long double SZUeberHBGLGesamt = 0;
long double ueberMaxSVBeitrGrdlSZUeberJSechstel_SV = 0;
long double SZUeberHBGLDifferenz = 0;

namespace {

// a working value as it is after being stored between steps
long double G6(long double x) { return Gleitzahl6Runden(x); }

// the first 10 overtime hours of the month and the caps of the tax-free surcharges
constexpr long double UeberstundenFrei = 10.0L;
constexpr long double UeberstundenZuschlagFaktor = 0.5L;
constexpr long double UeberstundenZuschlagHoechstens = 86.0L;
constexpr long double NachtZuschlagHoechstens = 360.0L;
constexpr long double NachtZuschlagUeberwiegend = 540.0L;
constexpr long double MVSatz = 1.53L;  // employee-provision contribution in per cent
constexpr long double Prozent = 0.01L;

const QString NullBetrag = QStringLiteral("0,00");

const QString StundenlohnMeldung = QStringLiteral(
    "ACHTUNG: Ab Version 2004 muss für Arbeiter der Stundenlohn im Feld \"Gehalt/Std-Lohn\" erfasst werden. "
    "Der Stundenlohn wurde aus dem Feld \"Überstd-Satz\" übernommen. Bitte überprüfen Sie den Wert und "
    "speichern Sie die Daten des Dienstnehmers!");

bool sechstelVonHand(const PersFormModell& m) {
    return Parameter().JahressechstelManuell && m.angehakt(PF::JSmanuellCB);
}

std::int32_t int32An(const char* satz, int off) { return qFromLittleEndian<std::int32_t>(satz + off); }
long double gleitzahlAn(const char* satz, int off) {
    return Gleitzahl6Lesen(reinterpret_cast<const std::uint8_t*>(satz + off));
}

// the records in the order the months are summed: latest month first, partial payroll 0 before 1
std::vector<FruehereAbrechnung> inSummenfolge(std::vector<FruehereAbrechnung> v) {
    std::sort(v.begin(), v.end(), [](const FruehereAbrechnung& a, const FruehereAbrechnung& b) {
        return a.monat != b.monat ? a.monat > b.monat : a.abrechng < b.abrechng;
    });
    return v;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// the earlier months from the payroll file

std::vector<FruehereAbrechnung> AbrechnungsdateiQuelle::lesen(std::int32_t persNr, std::int32_t jahr,
                                                              std::int32_t vorMonat) {
    std::vector<FruehereAbrechnung> ergebnis;
    if (vorMonat <= 1) return ergebnis;
    const QString name = basis_ + u'.' + endung_;
    if (!DateiZugreifbar(name)) throw EAFehler(EAFehler::DateiNichtOffen);

    // one pass; a later record with the same key takes the place of an earlier one
    std::map<std::pair<std::int32_t, std::int32_t>, FruehereAbrechnung> letzte;
    const Satzdurchgang d(name, AbrechnungsdatensatzGroesse);
    d.durchlaufen([&](const char* p, std::int64_t) {
        if (int32An(p, AbrechnungPersNrOffset) != persNr || int32An(p, AbrechnungJahrOffset) != jahr) return;
        const std::int32_t monat = int32An(p, AbrechnungMonatOffset);
        const std::int32_t abrechng = int32An(p, AbrechnungTeilabrechnungOffset);
        if (monat < 1 || monat >= vorMonat || (abrechng != 0 && abrechng != 1)) return;
        FruehereAbrechnung& a = letzte[{monat, abrechng}];
        a.monat = monat;
        a.abrechng = abrechng;
        a.brutto = gleitzahlAn(p, Abrechnungsdatensatz::OffBrutto);
        a.sachbezuegeAbre = gleitzahlAn(p, Abrechnungsdatensatz::OffSachbezuegeAbre);
        a.lstFreibetragSZ = gleitzahlAn(p, Abrechnungsdatensatz::OffLstFreibetragSZ);
        a.sonderzahlung = gleitzahlAn(p, Abrechnungsdatensatz::OffSonderzahlung);
        a.szsvfrei = gleitzahlAn(p, Abrechnungsdatensatz::OffSZSVfrei);
    });
    ergebnis.reserve(letzte.size());
    for (const auto& [schluessel, a] : letzte) ergebnis.push_back(a);
    return inSummenfolge(std::move(ergebnis));
}

// ---------------------------------------------------------------------------------------------
// preparation routines

void LeereFelderNullen(PersFormModell& m) {
    struct Vorgabe {
        PF feld;
        const char* text;
    };
    static const Vorgabe felder[] = {
        {PF::SonderzahlungEdit, "0,00"},      {PF::PersNrEdit, "0"},
        {PF::SZSVfreiEdit, "0,00"},           {PF::StundenlohnEdit, "0,00"},
        {PF::MehrstdSatzEdit, "0,00"},        {PF::MehrstdZuschlagEdit, "0,00"},
        {PF::NormalstundenEdit, "0,00"},      {PF::ZeitKontoStdEdit, "0,00"},
        {PF::UrlaubsKontoTageEdit, "0,00"},   {PF::MehrstundenEdit, "0,00"},
        {PF::Ueberstunden50Edit, "0,00"},     {PF::Ueberstunden75Edit, "0,00"},
        {PF::Ueberstunden100Edit, "0,00"},    {PF::Ueberstunden200Edit, "0,00"},
        {PF::UrlaubstundenEdit, "0,00"},      {PF::FehlstundenEdit, "0,00"},
        {PF::GehaltEdit, "0,00"},             {PF::LohnNormalstundenEdit, "0,00"},
        {PF::LohnGehaltMehrstundenEdit, "0,00"},
        {PF::LohnGehaltUeberstunden50Edit, "0,00"},
        {PF::LohnGehaltUeberstunden75Edit, "0,00"},
        {PF::LohnGehaltUeberstunden100Edit, "0,00"},
        {PF::LohnGehaltUeberstunden200Edit, "0,00"},
        {PF::davonNachtZuschl, "0,00"},       {PF::LohnUrlaubstundenEdit, "0,00"},
        {PF::LohnFehlstundenEdit, "0,00"},    {PF::ZulageEdit, "0,00"},
        {PF::SonstSZEdit, "0,00"},            {PF::SonstSZSVEdit, "0,00"},
        {PF::SonstSZLSTEdit, "0,00"},         {PF::LohnsteuerBetragEdit, "0,00"},
        {PF::SpesenersatzEdit, "0,00"},       {PF::VorschussEdit, "0,00"},
        {PF::SV_Lohn_TageEdit, "0"},          {PF::ExekutionEdit, "0,00"},
        {PF::JahressechstelEdit, "0,00"},     {PF::KrankenschEdit, "0,00"},
        {PF::FreibetragEdit, "0,00"},         {PF::SVFreibetrEdit, "0,00"},
        {PF::SachbezuegeEdit, "0,00"},        {PF::PLZEdit, "0"},
        {PF::SozialeStellungEdit, "0"},       {PF::AnzahlKinderEdit, "0"},
        {PF::KostenstelleEdit, "0"},          {PF::ArtDesLohnzettelsEdit, "01"},
        {PF::UrlaubsAnspruchEdit, "0,00"},    {PF::NormArbeitszeitEdit, "0,00"},
        {PF::RestUrlaubEdit, "0,00"},         {PF::ZeitKontoEdit, "0,00"},
        {PF::FreibetrLtMitteilgEdit, "0,00"}, {PF::BMVGbetragEdit, "0,00"},
        {PF::MVzuschlagEdit, "0,00"},         {PF::BMVGUebertragungsBetragEdit, "0,00"},
        {PF::ServiceEntgelt_eCardEdit, "0,00"},
        {PF::LandarbFreiEdit, "0,00"},        {PF::SonstSteuerfrEdit, "0,00"},
        {PF::AuslandsTaetEdit, "0,00"},       {PF::freiwillBeitrEdit, "0,00"},
        {PF::AufrollungEdit, "0,00"},         {PF::gehoertZuStandortEdit, "0"},
        {PF::TeilentgeltEdit, "0,00"},        {PF::TageTeilentgeltEdit, "0,00"},
        {PF::DbDzKommStFreierBetragEdit, "0,00"},
        {PF::ZukunftssicherungEdit, "0,00"},  {PF::AuslPensDGEdit, "0,00"},
        {PF::ENTW_Edit, "0,00"},              {PF::PREI_Edit, "0,00"},
        {PF::BPEND_Edit, "0,00"},             {PF::BSROL_Edit, "0,00"},
        {PF::WERK_Edit, "0"},                 {PF::UEBMO_Edit, "0"},
    };
    static_assert(std::size(felder) == 71);
    const bool mitSechstel = Parameter().JahressechstelManuell;
    for (const Vorgabe& v : felder) {
        if (v.feld == PF::JahressechstelEdit && !mitSechstel) continue;
        if (m.leer(v.feld)) m.setText(v.feld, QString::fromLatin1(v.text));
    }
}

void ErgebnisfelderLeeren(PersFormModell& m) {
    static const PF felder[] = {
        PF::InnerhSechstelEdit,
        PF::SueberschreitungEdit,
        PF::InnerhSechstelSVfreiEdit,
        PF::JahressechstelEdit,
        PF::LstFreibetragSZ,
        PF::LstSZ,
        PF::LstGesamt,
        PF::GrundlLstSZ,
        PF::LohnNormalstundenEdit,
        PF::LohnGehaltMehrstundenEdit,
        PF::LohnGehaltUeberstunden50Edit,
        PF::LohnGehaltUeberstunden75Edit,
        PF::LohnGehaltUeberstunden100Edit,
        PF::LohnGehaltUeberstunden200Edit,
        PF::LohnUrlaubstundenEdit,
        PF::LohnFehlstundenEdit,
        PF::fiktiveBMGedit,
    };
    const bool sechstelBleibt = sechstelVonHand(m);
    for (PF f : felder) {
        if (f == PF::JahressechstelEdit && sechstelBleibt) continue;
        m.setText(f, NullBetrag);
    }
}

// ---------------------------------------------------------------------------------------------
// the steps

void Abrechnung::berechnen() {
    vorbereiten();
    bruttobezuege();
    jahressechstelBerechnen();
    sonderzahlungenAufteilen();
    bruttoGesamtUndBMVG();
}

void Abrechnung::vorbereiten() {
    // 1
    KUWFbasisSzUeberSechstel = 0;
    SteuerfreieZuschlaege = 0;
    // 2
    LeereFelderNullen(m_);
    // 3: the pay kind is read from the two boxes where it matters
    // 4
    ErgebnisfelderLeeren(m_);
    Gehaltsanteil = 0;
    Nachtbetrag = 0;
    // 5
    m_.setText(PF::SachbezuegeAbreEdit, m_.text(PF::SachbezuegeEdit));
}

void Abrechnung::bruttobezuege() {
    // 6: hourly workers
    if (m_.angehakt(PF::ArbeiterCheckBox)) {
        if (m_.zahl(PF::GehaltEdit) == 0) {
            m_.setText(PF::GehaltEdit, m_.text(PF::StundenlohnEdit));
            dialoge().Nachricht(StundenlohnMeldung);
        }
        m_.setZahl(PF::LohnNormalstundenEdit, m_.zahl(PF::NormalstundenEdit) * m_.zahl(PF::GehaltEdit));
    }

    // 7: additional hours and overtime
    {
        const long double stunden = m_.zahl(PF::MehrstundenEdit);
        const long double satz = m_.zahl(PF::MehrstdSatzEdit);
        const long double zuschlag = m_.zahl(PF::MehrstdZuschlagEdit);
        m_.setZahl(PF::LohnGehaltMehrstundenEdit, stunden * satz * (zuschlag * Prozent + 1.0L));
    }
    struct Ueberstunden {
        PF stunden, lohn;
        long double faktor;
    };
    static const Ueberstunden arten[] = {
        {PF::Ueberstunden50Edit, PF::LohnGehaltUeberstunden50Edit, 1.5L},
        {PF::Ueberstunden75Edit, PF::LohnGehaltUeberstunden75Edit, 1.75L},
        {PF::Ueberstunden100Edit, PF::LohnGehaltUeberstunden100Edit, 2.0L},
        {PF::Ueberstunden200Edit, PF::LohnGehaltUeberstunden200Edit, 3.0L},
    };
    for (const Ueberstunden& a : arten)
        m_.setZahl(a.lohn, m_.zahl(a.stunden) * m_.zahl(PF::StundenlohnEdit) * a.faktor);

    // 8: tax-free overtime surcharge of the first 10 hours, taken from 50 % upwards
    {
        long double h50 = std::max(m_.zahl(PF::Ueberstunden50Edit), 0.0L);
        long double h75 = std::max(m_.zahl(PF::Ueberstunden75Edit), 0.0L);
        long double h100 = std::max(m_.zahl(PF::Ueberstunden100Edit), 0.0L);
        long double h200 = std::max(m_.zahl(PF::Ueberstunden200Edit), 0.0L);
        if (h50 >= UeberstundenFrei) {
            h50 = UeberstundenFrei;
            h75 = h100 = h200 = 0;
        } else if (h50 + h75 >= UeberstundenFrei) {
            h75 = UeberstundenFrei - h50;
            h100 = h200 = 0;
        } else if (h50 + h75 + h100 >= UeberstundenFrei) {
            h100 = UeberstundenFrei - h50 - h75;
            h200 = 0;
        } else if (h50 + h75 + h100 + h200 > UeberstundenFrei) {
            h200 = UeberstundenFrei - h50 - h75 - h100;
        }
        const long double satz = m_.zahl(PF::StundenlohnEdit);
        long double zuschlag = h50 * satz * UeberstundenZuschlagFaktor + h75 * satz * UeberstundenZuschlagFaktor
                               + h100 * satz * UeberstundenZuschlagFaktor + h200 * satz * UeberstundenZuschlagFaktor;
        zuschlag = std::clamp(zuschlag, 0.0L, UeberstundenZuschlagHoechstens);
        SteuerfreieZuschlaege = G6(SteuerfreieZuschlaege + zuschlag);
    }

    // 9: tax-free night surcharge
    {
        long double nacht = std::max(m_.zahl(PF::davonNachtZuschl), 0.0L);
        const long double grenze =
            m_.angehakt(PF::UeberwiegNachtarbeitCheckBox) ? NachtZuschlagUeberwiegend : NachtZuschlagHoechstens;
        Nachtbetrag = G6(std::min(nacht, grenze));
        SteuerfreieZuschlaege = G6(SteuerfreieZuschlaege + Nachtbetrag);
    }

    // 10: holiday and absence pay of hourly workers
    if (m_.angehakt(PF::ArbeiterCheckBox)) {
        m_.setZahl(PF::LohnUrlaubstundenEdit, m_.zahl(PF::UrlaubstundenEdit) * m_.zahl(PF::GehaltEdit));
        m_.setZahl(PF::LohnFehlstundenEdit, m_.zahl(PF::FehlstundenEdit) * m_.zahl(PF::GehaltEdit));
    }

    // 11: salary part and gross pay
    if (m_.angehakt(PF::AngestellterCheckBox)) Gehaltsanteil = G6(m_.zahl(PF::GehaltEdit));
    static const PF bezuege[] = {
        PF::LohnNormalstundenEdit,         PF::LohnGehaltMehrstundenEdit,     PF::LohnGehaltUeberstunden50Edit,
        PF::LohnGehaltUeberstunden75Edit,  PF::LohnGehaltUeberstunden100Edit, PF::LohnGehaltUeberstunden200Edit,
        PF::LohnUrlaubstundenEdit,         PF::LohnFehlstundenEdit,           PF::ZulageEdit,
    };
    long double brutto = Gehaltsanteil;
    for (PF f : bezuege) brutto += m_.zahl(f);
    brutto += LohnartenSumme;
    m_.setZahl(PF::BruttoEdit, brutto);
}

void Abrechnung::jahressechstelBerechnen() {
    SonderzahlungenBisher = 0;
    long double sechstelSumme = 0, freibetragSumme = 0, sonderzahlungSumme = 0;
    const std::int32_t monat = m_.ganzzahl(PF::MonatComboBox);
    const std::int32_t jahr = m_.ganzzahl(PF::JahrComboBox);
    const std::int32_t persNr = m_.ganzzahl(PF::PersNrEdit);
    const long double brutto = m_.zahl(PF::BruttoEdit);
    const long double sachbezuege = m_.zahl(PF::SachbezuegeAbreEdit);

    long double sechstel;
    if (monat <= 1) {
        sechstel = G6((brutto + sachbezuege) * 2.0L);
    } else {
        std::int32_t erster = monat;
        for (const FruehereAbrechnung& a : inSummenfolge(quelle_.lesen(persNr, jahr, monat))) {
            erster = std::min(erster, a.monat);
            sechstelSumme = G6(sechstelSumme + a.brutto + a.sachbezuegeAbre);
            freibetragSumme = G6(freibetragSumme + a.lstFreibetragSZ);
            sonderzahlungSumme = G6(sonderzahlungSumme + a.sonderzahlung + a.szsvfrei);
            SonderzahlungenBisher = G6(SonderzahlungenBisher + a.sonderzahlung);
        }
        sechstel = G6((sechstelSumme + brutto + sachbezuege) * 2.0L / (monat - erster + 1));
    }

    if (!sechstelVonHand(m_)) m_.setZahl(PF::JahressechstelEdit, sechstel);
    m_.setZahl(PF::SummeLstFreibetrSZEdit, freibetragSumme);
    m_.setZahl(PF::SummeSonderZlgEdit, sonderzahlungSumme);
}

void Abrechnung::sonderzahlungenAufteilen() {
    const long double j = m_.zahl(PF::JahressechstelEdit);
    long double s = m_.zahl(PF::SummeSonderZlgEdit);
    const long double v = m_.zahl(PF::SZSVfreiEdit);
    const long double z = m_.zahl(PF::SonderzahlungEdit);
    long double innerhalbV = 0, innerhalbZ = 0, darueber = 0;

    // the SV-free payment is measured first
    if (j >= s + v) {
        innerhalbV = G6(v);
    } else if (v > 0) {
        innerhalbV = s >= j ? 0.0L : G6(j - s);
        darueber = G6(v - innerhalbV);
    }
    s = G6(s + v);
    if (j >= s + z) {
        innerhalbZ = G6(z);
    } else if (z > 0) {
        innerhalbZ = s >= j ? 0.0L : G6(j - s);
        darueber = G6(darueber + z - innerhalbZ);
    }

    m_.setZahl(PF::InnerhSechstelSVfreiEdit, innerhalbV);
    m_.setZahl(PF::InnerhSechstelEdit, innerhalbZ);
    m_.setZahl(PF::SueberschreitungEdit, darueber);
    m_.setZahl(PF::SummeSonderZlgEdit, s);
}

void Abrechnung::bruttoGesamtUndBMVG() {
    m_.setZahl(PF::BruttoGesamtEdit, m_.zahl(PF::BruttoEdit) + m_.zahl(PF::SonderzahlungEdit)
                                         + m_.zahl(PF::SZSVfreiEdit) + m_.zahl(PF::SonstSZEdit));
    if (!m_.angehakt(PF::BMVGcheckBox)) {
        m_.setText(PF::BMVGbetragEdit, NullBetrag);
    } else if (m_.angehakt(PF::BMVGberechnenCheckBox)) {
        m_.setZahl(PF::BMVGbetragEdit,
                   (m_.zahl(PF::BruttoGesamtEdit) + m_.zahl(PF::SachbezuegeEdit)) * MVSatz * Prozent);
    }
    // only BMVGcheckBox ticked: the entered amount stays
}

long double Abrechnung::bruttoBisher() {
    const std::int32_t monat = m_.ganzzahl(PF::MonatComboBox);
    const std::int32_t jahr = m_.ganzzahl(PF::JahrComboBox);
    const std::int32_t persNr = m_.ganzzahl(PF::PersNrEdit);
    long double summe = 0;
    if (monat > 1)
        for (const FruehereAbrechnung& a : inSummenfolge(quelle_.lesen(persNr, jahr, monat)))
            summe = G6(summe + a.brutto + a.sachbezuegeAbre);
    return summe + m_.zahl(PF::BruttoEdit) + m_.zahl(PF::SachbezuegeAbreEdit);
}

// ---------------------------------------------------------------------------------------------

void AbrechnungBerechnen(PersFormModell& m, FruehereAbrechnungen& quelle) { Abrechnung(m, quelle).berechnen(); }

void AbrechnungBerechnen(PersFormModell& m) {
    AbrechnungsdateiQuelle quelle(Dienstgeberkennung);
    AbrechnungBerechnen(m, quelle);
}

void JahressechstelBerechnen(PersFormModell& m, FruehereAbrechnungen& quelle) {
    Abrechnung(m, quelle).jahressechstelBerechnen();
}

long double BruttoBisherBerechnen(PersFormModell& m, FruehereAbrechnungen& quelle) {
    return Abrechnung(m, quelle).bruttoBisher();
}
