#include "store/Kalendertage.h"

bool IstSchaltjahr(std::int32_t jahr) {
    return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
}

int TageImMonat(std::int32_t monat, std::int32_t jahr) {
    switch (monat) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return IstSchaltjahr(jahr) ? 29 : 28;
    default:
        return 0;
    }
}

int ZeitraumEndtag(std::int32_t bisTag, std::int32_t bisMonat, std::int32_t letzterMonat, std::int32_t jahr) {
    const int letzter = TageImMonat(letzterMonat, jahr);
    if (letzterMonat == bisMonat && bisTag < letzter) return bisTag;
    return letzter;
}
