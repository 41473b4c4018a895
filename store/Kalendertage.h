#pragma once
// Days of the calendar for the annual wage statements: how long a month is and the last day of
// a statement period.
#include <cstdint>

// leap years by the Gregorian calendar
bool IstSchaltjahr(std::int32_t jahr);
// 31, 30, 28 or 29; 0 for a month outside 1 to 12
int TageImMonat(std::int32_t monat, std::int32_t jahr);
// The last day of a period whose last paid month is letzterMonat: the entered last day when
// that month is the period's last month, else the month's last day; never a day the month does
// not have (last day 31 with June gives 30).
int ZeitraumEndtag(std::int32_t bisTag, std::int32_t bisMonat, std::int32_t letzterMonat, std::int32_t jahr);
