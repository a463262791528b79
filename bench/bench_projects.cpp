/*
 * Builds the shared benchmark inputs: LargestDevice picks the device with the highest entry limit,
 * LargestFile writes a project file text filling one program to that limit, and
 * HundertKanaeleProjekt fills the global project data directly. A fixed-seed generator makes every
 * run build the same project.
 */
#include "bench_projects.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "projectfile/project_file_reader.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "rules/week_timeline.h"
#include "time/calendar.h"
#include "time/summer_time.h"
#include "time/weekday_masks.h"

namespace {

// Linear congruential generator with a fixed seed, so every process draws the same sequence.
struct Zufall {
    uint64_t x = 12345;
    int Bis(int n)
    {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        // Uses the high bits, which vary more than the low ones; n must be positive.
        return static_cast<int>((x >> 33) % static_cast<uint64_t>(n));
    }
};

TDatum PlusTage(const TDatum& d, int64_t n) { return DatumAusTag(TagAusDatum(d) + n); }

TSchaltzeit Eintrag(uint8_t zu, TZeit t, uint8_t days)
{
    TSchaltzeit e = NewSZEntry();
    e.Ty = 0;
    e.Zu = zu;
    e.Ze = t;
    e.We = days;
    return e;
}

} // namespace

// Strict comparison keeps the lowest type among equal limits; if no known device has a positive
// limit, the default type is returned.
int LargestDevice()
{
    int best = DefaultDeviceType();
    qint64 most = 0;
    for (int type = FirstDeviceType; type <= LastDeviceType; ++type) {
        if (!IsKnownDevice(type))
            continue;
        TDeviceInfo d;
        BuildDeviceInfo(type, d);
        if (ProjectEntryLimit(d) > most) {
            most = ProjectEntryLimit(d);
            best = type;
        }
    }
    return best;
}

QByteArray LargestFile(int type, TGroessteArt kind, qint64& entries)
{
    TDeviceInfo d;
    BuildDeviceInfo(type, d);
    entries = ProjectEntryLimit(d);
    QByteArray out = "[Ident]\r\nName=Plexa\r\nCompany=Orvane Systems\r\nDevice=" + QByteArray::number(type) + "\r\n";
    out += "[Data1S0SZ]\r\nLen=" + QByteArray::number(entries) + "\r\n";
    for (qint64 i = 0; i < entries; ++i) {
        // Mixed cycles kinds 0..3 by index; otherwise the enum value itself is the kind.
        const int k = kind == TGroessteArt::Mixed ? static_cast<int>(i % 4) : static_cast<int>(kind);
        // Spreads start times over the day, e.g. i=100 gives minute 700, written as 11:40:0.
        const qint64 minute = (i * 7) % 1440;
        out += "[Data1S0SZ" + QByteArray::number(i) + "]\r\nTy=" + QByteArray::number(k) + "\r\nZu="
            + QByteArray::number(i % 2) + "\r\nZe=" + QByteArray::number(minute / 60) + ":"
            + QByteArray::number(minute % 60) + ":0\r\nWe=254\r\nIm=0:2:0\r\nPu=0:1:0\r\nPa=0:1:0\r\nEn=23:0:0\r\nEd="
            + QByteArray::number(i % 3 == 0 ? 1 : 64) + "\r\nFe=" + QByteArray::number((minute / 60 + 2) % 24)
            + ":0:0\r\nFd=0\r\n";
    }
    return out;
}

void HundertKanaeleProjekt()
{
    BuildDeviceInfo(37, DeviceInfo);
    NewProject();
    // Selects the first rule index whose rule is 1.
    for (int i = 0; i < SoWiListenLaenge; ++i)
        if (SoWiRuleOfIndex(i) == 1) {
            SetSoWiRule(Data.Setting.SoWi, i);
            break;
        }
    Zufall z;
    const TDatum s{2024, 1, 1};
    for (int k = 1; k <= DeviceInfo.Kanaele; ++k) {
        for (int i = 0; i < 25; ++i) {
            // Gives an even mask from 2 to 254: bit 0 stays clear and at least one other bit is
            // set.
            const uint8_t days = static_cast<uint8_t>((z.Bis(127) + 1) << 1);
            Data.K[k].P[z.Bis(DeviceInfo.Programme + 1)].SZ.push_back(
                Eintrag(1, TZeit{z.Bis(24), z.Bis(60), 0}, days));
            Data.K[k].P[z.Bis(DeviceInfo.Programme + 1)].SZ.push_back(Eintrag(0, TZeit{z.Bis(24), 0, 0}, days));
        }
        for (int i = 0; i < 6; ++i) {
            TDatumsBereich e = NewDBEntry();
            e.Ty = i % 2 == 0 ? 0 : 100;
            e.Sd = PlusTage(s, z.Bis(1100));
            e.Ed = PlusTage(e.Sd, 1 + z.Bis(30));
            // Year 2016 is a leap year, so a 29 February start still forms a valid date.
            e.Sd2016 = TDatum{2016, e.Sd.Monat, e.Sd.Tag};
            e.Ed2016 = TDatum{2016, e.Ed.Monat, e.Ed.Tag};
            // Date entries never go to program 0, unlike the switch points above.
            Data.K[k].P[1 + z.Bis(DeviceInfo.Programme)].DB.push_back(e);
        }
        if (k % 5 == 0) {
            TFerien& f = Data.Setting.Ferien[k];
            f.Fu = 1;
            f.SD = PlusTage(s, z.Bis(900));
            f.ED = PlusTage(f.SD, 14);
        }
    }
    // Must follow the filling so timelines and channel kinds see the final lists.
    BuildAllWeekTimelines();
    UpdateChannelKinds();
}
