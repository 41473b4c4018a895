#pragma once
// Program-wide values of the shell that every part of the program reads.
#include <QString>

// the current employer's short name: prefix of all its file names
extern QString Dienstgeberkennung;
