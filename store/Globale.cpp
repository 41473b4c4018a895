#include "store/Globale.h"

QString Dienstgeberkennung;
