#pragma once
// The viewer's lines of a report.
#include <QString>

// the viewer shows this many lines of a report; the line after them is MaxZeilenHinweis
constexpr qsizetype MaxZeilen = 10000;
// the line that replaces line 10001 of the viewer
QString MaxZeilenHinweis();
