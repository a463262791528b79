#pragma once

#include "project/project_records.h"

// Inline: the astro year and its timeline convert two times a day for every
// channel.
inline int32_t ZeitZuSekunden(const TZeit& t)
{
    return static_cast<int32_t>(int64_t{t.Stunde} * 3600 + int64_t{t.Minute} * 60 + t.Sekunde);
}
int32_t ZeitZuMinuten(const TZeit& t);
inline TZeit MinutenZuZeit(int32_t minutes)
{
    return TZeit{minutes / 60, minutes % 60, 0};
}
TZeit SekundenZuZeit(int32_t seconds);
TZeit TagesSekundeZuZeit(int64_t seconds);
int32_t WochenSekunde(const TZeit& t, int day);
void ZeitPlusMinuten(TZeit& t, int32_t minutes);
bool ZeitAufsteigend(const TZeit& a, const TZeit& b);
bool IstKeineZeit(const TZeit& t); // 24:00:00
