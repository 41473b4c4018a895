/*
 * Holds the fixed list of links for the training videos window, the group headings and the call
 * that runs a link. The list is built on the first call and kept as a function-local static. Each
 * entry carries either a video or a document; VideoLinkOeffnen starts the video when one is set
 * and otherwise passes the document to shell().Oeffnen.
 */
#include "shell/Videos.h"

#include "platform/Shell.h"

const QList<VideoLink>& VideoLinks() {
    using V = Schulungsvideo;
    // The order matters: TVideosForm starts a new heading whenever gruppe changes, so the entries
    // of a group must stay together. Two entries share the same video.
    static const QList<VideoLink> links = {
        {"DienstgeberAnlegenLabel", QStringLiteral("Neuen Dienstgeber anlegen"), 1, V::DienstgeberAnlegen, {}},
        {"DienstnehmerAnlegenLabel", QStringLiteral("Neuen Dienstnehmer anlegen"), 1, V::DienstnehmerAnlegen, {}},
        {"AbrechnungLabel", QStringLiteral("Lohn-Gehaltsabrechnung erstellen"), 1, V::AbrechnungErstellen, {}},
        {"AnAbmeldungLabel", QStringLiteral("An- Abmeldung von Dienstnehmern [PDF]"), 2, std::nullopt,
         VersichertenMeldungDatei},
        {"UeberweisungslisteLabel", QStringLiteral("Überweisungs- und Buchungsliste (monatlich)"), 2,
         V::Ueberweisungsliste, {}},
        {"BeitragsnachweisungLabel", QStringLiteral("Beitragsnachweisung (monatlich)"), 2, V::Beitragsnachweisung, {}},
        {"UebermittlungBNLabel", QStringLiteral(">> elektronische Übermittlung BN"), 2, V::EldaUebermittlung, {}},
        {"LohnsteuerLabel", QStringLiteral("Lohnsteuer DB DZ Kommunalsteuer (monatlich)"), 2, V::LohnsteuerDBDZ, {}},
        {"LohnzettelPapierLabel", QStringLiteral("Jahreslohnzettel auf Papier "), 2, V::JahreslohnzettelPapier, {}},
        {"LohnzettelElektronischLabel", QStringLiteral("Jahreslohnzettel elektronisch"), 2,
         V::JahreslohnzettelElektronisch, {}},
        {"UebermittlungLFBGLabel", QStringLiteral(">> elektronische Übermittlung LF, BG"), 2, V::EldaUebermittlung, {}},
        {"KommunalsteuerLabel", QStringLiteral("Kommunalsteuererklärung (jährlich)"), 2, V::Kommunalsteuererklaerung,
         {}},
        {"HandbuchLabel", QStringLiteral("Handbuch öffnen"), 2, std::nullopt, HandbuchDatei},
    };
    return links;
}

// Any number other than 1 gets the second heading.
QString VideoGruppe(int gruppe) {
    return gruppe == 1 ? QStringLiteral("Grundlagen und Abrechnung")
                       : QStringLiteral("Berichte an Sozialversicherung und Finanzamt");
}

void VideoLinkOeffnen(const VideoLink& link) {
    // An entry with a video ignores its dokument; only entries without a video reach the shell.
    if (link.video)
        SchulungsvideoStarten(*link.video);
    else
        shell().Oeffnen(link.dokument);
}
