#include "time/time_of_day.h"

// Computed wide: a damaged file may hold any field value, and a sum that
// overflows must not be undefined behaviour.
int32_t ZeitZuMinuten(const TZeit& t)
{
    return static_cast<int32_t>(int64_t{t.Stunde} * 60 + t.Minute);
}

// No wrap at 24 h: sums of times may pass midnight and are shown as such.
TZeit SekundenZuZeit(int32_t seconds)
{
    TZeit t = MinutenZuZeit(seconds / 60);
    t.Sekunde = seconds % 60;
    return t;
}

TZeit TagesSekundeZuZeit(int64_t seconds)
{
    return SekundenZuZeit(static_cast<int32_t>(seconds % 86400));
}

int32_t WochenSekunde(const TZeit& t, int day)
{
    if (day == 0)
        return 0;
    return static_cast<int32_t>(int64_t{ZeitZuSekunden(t)} + (int64_t{day} - 1) * 86400);
}

void ZeitPlusMinuten(TZeit& t, int32_t minutes)
{
    int64_t s = int64_t{ZeitZuSekunden(t)} + int64_t{60} * minutes;
    if (s < 0)
        s += 86400;
    else if (s >= 86400)
        s -= 86400;
    t = SekundenZuZeit(static_cast<int32_t>(s));
}

bool ZeitAufsteigend(const TZeit& a, const TZeit& b)
{
    return ZeitZuMinuten(b) >= ZeitZuMinuten(a);
}

bool IstKeineZeit(const TZeit& t)
{
    return t == KeineZeit;
}
