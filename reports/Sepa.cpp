#include "reports/Sepa.h"

#include "platform/Fehler.h"
#include "platform/Uhr.h"
#include "reports/Listenhilfen.h"
#include "reports/Personaldurchgang.h"
#include "reports/Ueberweisungsliste.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dateien.h"
#include "store/Formate.h"
#include "store/NeueDatei.h"
#include "store/Personaldatensatz.h"
#include "store/Satzdatei.h"
#include "store/Schreibfehler.h"
#include "store/Schutzprotokoll.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamWriter>

#include <cerrno>

namespace {

using A = Abrechnungsdatensatz;
using P = Personaldatensatz;

// the largest amount a SEPA transfer carries, in cents
constexpr std::int64_t HoechstbetragCent = 99999999999;

// a payroll record of the selection as the file and the left-out list need it
struct Satz {
    std::int32_t teil = 0;
    QString famName, vorname, bank, bankKtoNr;
    long double auszahlung = 0;
};

// the payout as the transfer list prints it, in cents; nullopt when it has more than 11 digits
std::optional<std::int64_t> cent(long double betrag) {
    const QString text = FestBreite(betrag, 0, 2);
    std::int64_t c = 0;
    int ziffern = 0;
    for (const QChar z : text) {
        if (z == u'-' || z == u'.') continue;
        if (z < u'0' || z > u'9' || ++ziffern > 13) return std::nullopt;
        c = c * 10 + (z.unicode() - u'0');
    }
    return text.startsWith(u'-') ? -c : c;
}

QString punktBetrag(std::int64_t c) { return FestBreite(static_cast<long double>(c) / 100, 0, 2); }

// letters and digits of the employer's short name for the message ids
QString kennungFuerId(const QString& kennung) {
    QString id;
    for (const QChar c : SepaText(kennung))
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) id += c;
    return id.isEmpty() ? QStringLiteral("ZQ") : id.left(12);
}

QString schreibfehlerMeldung(const QString& ziel, int err) {
    return QStringLiteral("Die SEPA-Überweisungsdatei \"%1\" konnte nicht geschrieben werden: %2 Es wurde keine Datei "
                          "erstellt.")
        .arg(QDir::toNativeSeparators(ziel), SchreibfehlerText(err));
}

// the errno value behind an I/O error, or the nearest one its code names
int systemfehler(const EAFehler& e) {
    if (e.systemfehler() != 0) return e.systemfehler();
    return e.code() == EAFehler::DateiNichtGefunden ? ENOENT : e.code() == EAFehler::ZugriffVerweigert ? EACCES : EIO;
}

QByteArray zeilen1252(const QStringList& zeilen) {
    QByteArray b;
    for (const QString& z : zeilen) b += nach1252(z) + "\r\n";
    return b;
}

// a small file of ours read with its bound; nothing when missing, too large or unreadable
QStringList zeilenLesen(const QString& name) {
    try {
        const QString datei = DateinameAufloesen(name);
        if (!DateiExistiert(datei)) return {};
        return aus1252(DateiLesen(datei, OptionsdateiHoechstens)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

std::int64_t SepaListe::summeCent() const {
    std::int64_t s = 0;
    for (const SepaUeberweisung& u : ueberweisungen) s += u.cent;
    return s;
}

SepaListe SepaListeLesen(const SepaAuswahl& w) {
    const QString perDatei = w.kennung + QStringLiteral(".PER");
    const QString abrDatei = w.kennung + QStringLiteral(".ABR");
    if (!DateiZugreifbar(perDatei)) throw LohnFehler(QStringLiteral("Personaldatei wird gerade verwendet"));
    if (!DateiZugreifbar(abrDatei)) throw LohnFehler(QStringLiteral("Abrechnungsdatei wird gerade verwendet"));

    // the records the transfer list takes, in its order; an employee listed twice is paid once
    const UeberweisungSaetze gewaehlt(perDatei, abrDatei, w.persNr, w.monat, w.monat, w.jahr, w.kostenstelle);
    SepaListe liste;
    for (std::size_t i = 0; i < gewaehlt.anzahl(); ++i) {
        if (gewaehlt.wiederholt(i)) continue;
        const std::int32_t nr = gewaehlt.persNr(i);
        std::vector<Satz> eigene;
        for (const QByteArray& roh : gewaehlt.saetze(i)) {
            const Abrechnungssicht s(roh.constData());
            const auto t = [&](int off) { return s.kurztext(off, A::TextKapazitaet); };
            eigene.push_back({s.Teilabrechnung(), t(A::OffFamName), t(A::OffVorname), t(A::OffBank),
                              t(A::OffBankKtoNr), s.gleitzahl(A::OffAuszahlungsbetrag)});
        }
        for (std::size_t k = 0; k < eigene.size(); ++k) {
            const Satz& s = eigene[k];
            const auto auslassen = [&](const QString& grund) {
                liste.ausgelassen.push_back(
                    {nr, s.teil, OhneBlanks(s.famName + QLatin1Char(' ') + s.vorname), s.bankKtoNr, grund});
            };
            bool spaeter = false;
            for (std::size_t j = k + 1; j < eigene.size(); ++j) spaeter = spaeter || eigene[j].teil == s.teil;
            const std::optional<std::int64_t> c = cent(s.auszahlung);
            const IBANBefund befund = IBANPruefen(s.bankKtoNr);
            const QString name = SepaText(s.vorname + QLatin1Char(' ') + s.famName);
            if (spaeter) auslassen(QStringLiteral("ersetzt durch einen späteren Abrechnungssatz"));
            else if (c && *c <= 0) auslassen(QStringLiteral("Auszahlungsbetrag 0,00 oder kleiner"));
            else if (!c || *c > HoechstbetragCent) auslassen(QStringLiteral("Auszahlungsbetrag zu groß"));
            else if (befund != IBANBefund::Gueltig) auslassen(IBANBefundText(befund));
            else if (name.isEmpty()) auslassen(QStringLiteral("kein Empfängername"));
            else {
                const QString bic = IBANNormalisiert(s.bank);
                liste.ueberweisungen.push_back(
                    {nr, s.teil, name, IBANNormalisiert(s.bankKtoNr), BICGueltig(bic) ? bic : QString(), *c});
            }
        }
    }
    return liste;
}

SepaKontoBefund SepaKontoFehler(const SepaKonto& konto) {
    if (SepaText(konto.inhaber).isEmpty())
        return {SepaKontoFeld::Inhaber, QStringLiteral("Geben Sie bitte den Kontoinhaber des Auftraggeberkontos ein!")};
    const IBANBefund befund = IBANPruefen(konto.iban);
    if (befund != IBANBefund::Gueltig)
        return {SepaKontoFeld::IBAN,
                QStringLiteral("Die IBAN des Auftraggeberkontos ist nicht gültig (%1). Bitte korrigieren Sie die IBAN!")
                    .arg(IBANBefundText(befund))};
    if (!konto.bic.trimmed().isEmpty() && !BICGueltig(IBANNormalisiert(konto.bic)))
        return {SepaKontoFeld::BIC,
                QStringLiteral("Der BIC des Auftraggeberkontos ist nicht gültig (8 oder 11 Zeichen, z.B. "
                               "GIBAATWWXXX). Lassen Sie das Feld leer, wenn Sie ihn nicht kennen.")};
    return {};
}

QString SepaVerwendungszweck(std::int32_t monat, std::int32_t jahr) {
    return QStringLiteral("Lohn/Gehalt %1/%2").arg(monat, 2, 10, QLatin1Char('0')).arg(jahr);
}

QByteArray SepaXML(const SepaListe& liste, const SepaAuswahl& auswahl, const SepaKonto& konto,
                   const QDate& ausfuehrung, const QDateTime& jetzt) {
    const QString stempel = kennungFuerId(auswahl.kennung) + jetzt.toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    const QString anzahl = QString::number(liste.ueberweisungen.size());
    const QString summe = punktBetrag(liste.summeCent());
    const QString inhaber = SepaText(konto.inhaber);
    const QString zweck = SepaVerwendungszweck(auswahl.monat, auswahl.jahr);
    const QString bic = IBANNormalisiert(konto.bic);

    QByteArray bytes;
    QXmlStreamWriter x(&bytes);
    x.setAutoFormatting(true);
    x.setAutoFormattingIndent(1);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("Document"));
    x.writeDefaultNamespace(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.001.03"));
    x.writeStartElement(QStringLiteral("CstmrCdtTrfInitn"));

    x.writeStartElement(QStringLiteral("GrpHdr"));
    x.writeTextElement(QStringLiteral("MsgId"), QLatin1Char('M') + stempel);
    x.writeTextElement(QStringLiteral("CreDtTm"), jetzt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    x.writeTextElement(QStringLiteral("NbOfTxs"), anzahl);
    x.writeTextElement(QStringLiteral("CtrlSum"), summe);
    x.writeStartElement(QStringLiteral("InitgPty"));
    x.writeTextElement(QStringLiteral("Nm"), inhaber);
    x.writeEndElement();
    x.writeEndElement();

    x.writeStartElement(QStringLiteral("PmtInf"));
    x.writeTextElement(QStringLiteral("PmtInfId"), QLatin1Char('P') + stempel);
    x.writeTextElement(QStringLiteral("PmtMtd"), QStringLiteral("TRF"));
    x.writeTextElement(QStringLiteral("BtchBookg"), QStringLiteral("true"));
    x.writeTextElement(QStringLiteral("NbOfTxs"), anzahl);
    x.writeTextElement(QStringLiteral("CtrlSum"), summe);
    x.writeStartElement(QStringLiteral("PmtTpInf"));
    x.writeStartElement(QStringLiteral("SvcLvl"));
    x.writeTextElement(QStringLiteral("Cd"), QStringLiteral("SEPA"));
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("CtgyPurp"));
    x.writeTextElement(QStringLiteral("Cd"), QStringLiteral("SALA"));
    x.writeEndElement();
    x.writeEndElement();
    x.writeTextElement(QStringLiteral("ReqdExctnDt"), ausfuehrung.toString(QStringLiteral("yyyy-MM-dd")));
    x.writeStartElement(QStringLiteral("Dbtr"));
    x.writeTextElement(QStringLiteral("Nm"), inhaber);
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("DbtrAcct"));
    x.writeStartElement(QStringLiteral("Id"));
    x.writeTextElement(QStringLiteral("IBAN"), IBANNormalisiert(konto.iban));
    x.writeEndElement();
    x.writeEndElement();
    // without a BIC the bank finds itself by the IBAN
    x.writeStartElement(QStringLiteral("DbtrAgt"));
    x.writeStartElement(QStringLiteral("FinInstnId"));
    if (!bic.isEmpty()) {
        x.writeTextElement(QStringLiteral("BIC"), bic);
    } else {
        x.writeStartElement(QStringLiteral("Othr"));
        x.writeTextElement(QStringLiteral("Id"), QStringLiteral("NOTPROVIDED"));
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeTextElement(QStringLiteral("ChrgBr"), QStringLiteral("SLEV"));

    const QString periode = QStringLiteral("LOHN-%1%2-").arg(auswahl.jahr).arg(auswahl.monat, 2, 10, QLatin1Char('0'));
    for (const SepaUeberweisung& u : liste.ueberweisungen) {
        x.writeStartElement(QStringLiteral("CdtTrfTxInf"));
        x.writeStartElement(QStringLiteral("PmtId"));
        x.writeTextElement(QStringLiteral("EndToEndId"),
                           periode + QString::number(u.persNr) + QLatin1Char('-') + QString::number(u.teilabrechnung));
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("Amt"));
        x.writeStartElement(QStringLiteral("InstdAmt"));
        x.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
        x.writeCharacters(punktBetrag(u.cent));
        x.writeEndElement();
        x.writeEndElement();
        if (!u.bic.isEmpty()) {
            x.writeStartElement(QStringLiteral("CdtrAgt"));
            x.writeStartElement(QStringLiteral("FinInstnId"));
            x.writeTextElement(QStringLiteral("BIC"), u.bic);
            x.writeEndElement();
            x.writeEndElement();
        }
        x.writeStartElement(QStringLiteral("Cdtr"));
        x.writeTextElement(QStringLiteral("Nm"), u.name);
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("CdtrAcct"));
        x.writeStartElement(QStringLiteral("Id"));
        x.writeTextElement(QStringLiteral("IBAN"), u.iban);
        x.writeEndElement();
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("RmtInf"));
        x.writeTextElement(QStringLiteral("Ustrd"), zweck);
        x.writeEndElement();
        x.writeEndElement();
    }
    x.writeEndElement();  // PmtInf
    x.writeEndElement();  // CstmrCdtTrfInitn
    x.writeEndElement();  // Document
    x.writeEndDocument();
    return bytes;
}

void SepaDateiSchreiben(const QString& ziel, const QByteArray& inhalt, const std::function<void()>& vorDemUmbenennen) {
    try {
        DateiAtomarFuellen(
            ziel, {},
            [&](int fd) {
                if (!AllesSchreiben(fd, inhalt.constData(), inhalt.size()))
                    throw EAFehler(EAFehler::SchreibFehler, errno);
            },
            vorDemUmbenennen);
    } catch (const EAFehler& e) {
        throw LohnFehler(schreibfehlerMeldung(ziel, systemfehler(e)));
    }
}

QString SepaOrdner() { return QStringLiteral("SEPA"); }

void SepaOrdnerAnlegen(const QString& datei) {
    const QString ordner = QDir::cleanPath(QFileInfo(datei).path());
    if (ordner.compare(SepaOrdner(), Qt::CaseInsensitive) != 0 || QFileInfo::exists(ordner)) return;
    try {
        OrdnerDauerhaftAnlegen(SepaOrdner());
    } catch (const EAFehler& e) {
        throw LohnFehler(schreibfehlerMeldung(datei, systemfehler(e)));
    }
}

QString SepaVorschlagDatei(const SepaAuswahl& w) {
    // a file of one employee or cost centre never takes the place of the whole month's
    QString filter;
    if (w.persNr != 0) filter += QStringLiteral("_PNr%1").arg(w.persNr);
    if (w.kostenstelle != 0) filter += QStringLiteral("_KSt%1").arg(w.kostenstelle);
    return SepaOrdner() + QLatin1Char('/') + w.kennung
           + QStringLiteral("_Lohn_%1-%2").arg(w.jahr).arg(w.monat, 2, 10, QLatin1Char('0')) + filter
           + QStringLiteral(".xml");
}

QDate SepaNaechsterBankarbeitstag(const QDate& heute) {
    QDate d = heute.addDays(1);
    while (d.dayOfWeek() > 5) d = d.addDays(1);
    return d;
}

void SepaSchreibenUndProtokollieren(const SepaListe& liste, const SepaAuswahl& auswahl, const SepaKonto& konto,
                                    const QDate& ausfuehrung, const QString& ziel) {
    const QDateTime jetzt = uhr().jetzt();
    SepaProtokolleintrag e;
    e.zeit = jetzt;
    e.datei = ziel;
    e.anzahl = int(liste.ueberweisungen.size());
    e.summeCent = liste.summeCent();
    e.monat = auswahl.monat;
    e.jahr = auswahl.jahr;
    e.persNr = auswahl.persNr;
    e.kostenstelle = auswahl.kostenstelle;
    // The entry is on the disk before the file takes its name: a run that dies in between leaves
    // an entry without its file (the next run still asks), never a file the log does not know.
    SepaDateiSchreiben(ziel, SepaXML(liste, auswahl, konto, ausfuehrung, jetzt), [&] {
        try {
            SepaProtokollErgaenzen(auswahl.kennung, e);
        } catch (const EAFehler& f) {
            throw LohnFehler(QStringLiteral("Das Protokoll der SEPA-Dateien \"%1\" konnte nicht geschrieben werden: %2 "
                                            "Ohne den Eintrag im Protokoll wird keine SEPA-Überweisungsdatei erstellt.")
                                 .arg(SepaProtokollDateiname(auswahl.kennung), SchreibfehlerText(systemfehler(f))));
        }
    });
}

// ---- settings and log ---------------------------------------------------------------------

QString SepaEinstellungenDateiname(const QString& kennung) { return kennung + QStringLiteral("_SEPA.dat"); }
QString SepaProtokollDateiname(const QString& kennung) { return kennung + QStringLiteral("_SEPA.log"); }

namespace {
const QString Inhaber = QStringLiteral("Kontoinhaber=");
const QString Iban = QStringLiteral("IBAN=");
const QString Bic = QStringLiteral("BIC=");
const QString Haken = QStringLiteral("Datei erstellen=");
}  // namespace

SepaEinstellungen SepaEinstellungenLesen(const QString& kennung) {
    SepaEinstellungen e;
    for (const QString& z : zeilenLesen(SepaEinstellungenDateiname(kennung))) {
        if (z.startsWith(Inhaber)) e.konto.inhaber = z.mid(Inhaber.size());
        else if (z.startsWith(Iban)) e.konto.iban = z.mid(Iban.size());
        else if (z.startsWith(Bic)) e.konto.bic = z.mid(Bic.size());
        else if (z.startsWith(Haken)) e.dateiErstellen = z.mid(Haken.size()) == u"1";
    }
    return e;
}

void SepaEinstellungenSchreiben(const QString& kennung, const SepaEinstellungen& e) {
    // a line end typed into a field would start a line of its own
    const auto einzeilig = [](QString t) { return t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')); };
    try {
        DateiAtomarSchreiben(DateinameAufloesen(SepaEinstellungenDateiname(kennung)),
                             zeilen1252({Inhaber + einzeilig(e.konto.inhaber), Iban + einzeilig(e.konto.iban),
                                         Bic + einzeilig(e.konto.bic), Haken + (e.dateiErstellen ? u'1' : u'0')}));
    } catch (const EAFehler& f) {
        throw LohnFehler(QStringLiteral("Die SEPA-Einstellungen \"%1\" konnten nicht gespeichert werden: %2")
                             .arg(SepaEinstellungenDateiname(kennung), SchreibfehlerText(systemfehler(f))));
    }
}

namespace {
const QString ZeitFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

QString protokollzeile(const SepaProtokolleintrag& e) {
    return QStringList{e.zeit.toString(ZeitFormat), QString::number(e.anzahl), BetragText(static_cast<long double>(e.summeCent) / 100),
                       QString::number(e.monat), QString::number(e.jahr), QString::number(e.persNr),
                       QString::number(e.kostenstelle), e.datei}
        .join(QLatin1Char(';'));
}

std::optional<SepaProtokolleintrag> protokollzeileLesen(const QString& z) {
    const QStringList t = z.split(QLatin1Char(';'));
    if (t.size() < 8) return std::nullopt;
    SepaProtokolleintrag e;
    e.zeit = QDateTime::fromString(t[0], ZeitFormat);
    try {
        e.anzahl = TextZuInt(t[1]);
        const std::optional<std::int64_t> c = cent(TextZuZahl(t[2]));
        if (!c) return std::nullopt;
        e.summeCent = *c;
        e.monat = TextZuInt(t[3]);
        e.jahr = TextZuInt(t[4]);
        e.persNr = TextZuInt(t[5]);
        e.kostenstelle = TextZuInt(t[6]);
    } catch (const LohnFehler&) {
        return std::nullopt;
    }
    e.datei = t.mid(7).join(QLatin1Char(';'));
    if (!e.zeit.isValid()) return std::nullopt;
    return e;
}
}  // namespace

std::vector<SepaProtokolleintrag> SepaProtokollLesen(const QString& kennung) {
    std::vector<SepaProtokolleintrag> eintraege;
    try {
        // the log keeps at most SepaProtokollHoechstens short lines, far below the bound
        SchutzprotokollLesen(SepaProtokollDateiname(kennung), OptionsdateiHoechstens, [&](QStringView z) {
            std::optional<SepaProtokolleintrag> e = protokollzeileLesen(z.toString());
            if (e) eintraege.push_back(std::move(*e));
            return e.has_value();
        });
    } catch (const SchutzprotokollUnlesbar& f) {
        throw SchutzprotokollUnlesbar(f.text() + QStringLiteral(" Es wird keine SEPA-Überweisungsdatei erstellt."));
    }
    return eintraege;
}

void SepaProtokollErgaenzen(const QString& kennung, const SepaProtokolleintrag& eintrag) {
    QStringList zeilen;
    for (const SepaProtokolleintrag& e : SepaProtokollLesen(kennung)) zeilen << protokollzeile(e);
    zeilen << protokollzeile(eintrag);
    // a short log: the newest entries, far below the bound of its reader
    while (zeilen.size() > SepaProtokollHoechstens) zeilen.removeFirst();
    DateiAtomarSchreiben(DateinameAufloesen(SepaProtokollDateiname(kennung)), zeilen1252(zeilen));
}

std::optional<SepaProtokolleintrag> SepaFruehererLauf(const SepaAuswahl& w) {
    std::optional<SepaProtokolleintrag> letzter;
    for (const SepaProtokolleintrag& e : SepaProtokollLesen(w.kennung))
        if (e.monat == w.monat && e.jahr == w.jahr && e.persNr == w.persNr && e.kostenstelle == w.kostenstelle)
            letzter = e;
    return letzter;
}

QString SepaBetragText(std::int64_t c) { return BetragMitTausenderpunkten(static_cast<long double>(c) / 100); }

QString SepaAuswahlText(const SepaAuswahl& w) {
    QString t = QStringLiteral("Abrechnungsmonat %1/%2").arg(w.monat, 2, 10, QLatin1Char('0')).arg(w.jahr);
    t += w.persNr == 0 ? QStringLiteral(", alle Dienstnehmer") : QStringLiteral(", Personal-Nr. %1").arg(w.persNr);
    t += w.kostenstelle == 0 ? QStringLiteral(", alle Kostenstellen")
                             : QStringLiteral(", Kostenstelle %1").arg(w.kostenstelle);
    return t;
}
