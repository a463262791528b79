#pragma once

#include "project/project_records.h"

int32_t ZeitZuSekunden(const TZeit& t);
int32_t ZeitZuMinuten(const TZeit& t);
// Inline: the astro year converts two times a day for every channel.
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
