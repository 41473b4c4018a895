#pragma once
// The links of the training videos window: each starts a video of "S-Videos" or opens a
// document of the working folder.
#include "platform/Schulungsvideos.h"

#include <QList>
#include <QString>
#include <optional>

struct VideoLink {
    const char* name;     // objectName of the link label
    QString text;         // its caption
    int gruppe;           // 1 "Grundlagen und Abrechnung", 2 "Berichte an Sozialversicherung und Finanzamt"
    std::optional<Schulungsvideo> video;  // the video, or
    QString dokument;                     // the document it opens
};

// the links from top to bottom; "Handbuch öffnen" last (it stands beside the second group)
const QList<VideoLink>& VideoLinks();
// the group headings, by group number
QString VideoGruppe(int gruppe);
// runs a link: the video or document through the shell
void VideoLinkOeffnen(const VideoLink& link);
