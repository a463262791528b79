#pragma once

// A small project builder for the simulation tests: a device type, entries
// of the edited project, the week timelines and the simulated period.

#include "time/calendar.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "engine/astro_timeline.h"
#include "engine/period_timelines.h"
#include "engine/program_timelines.h"
#include "engine/simulation_run.h"
#include "time/summer_time.h"
#include "test_environment.h"
#include "rules/week_timeline.h"
#include "time/weekday_masks.h"

#include <cstdint>
#include <vector>

inline constexpr int64_t H = 3600;
inline constexpr int64_t T = 86400;
inline constexpr int64_t Wk = 604800;

class SimTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        Geraet(37);
    }

    static void Geraet(int type)
    {
        BuildDeviceInfo(type, DeviceInfo);
        Neu();
        UpdateChannelKinds();
    }

    // A new project without summer time.
    static void Neu()
    {
        NewProject();
        SoWiRegelSetzen(0);
    }

    // Selects the rule with this number from the device's rule list.
    static bool SoWiRegelSetzen(int rule)
    {
        for (int i = 0; i < SoWiListenLaenge; ++i)
            if (SoWiRuleOfIndex(i) == rule) {
                SetSoWiRule(Data.Setting.SoWi, i);
                return true;
            }
        return false;
    }

    static TZeit Zt(int h, int m = 0, int s = 0) { return TZeit{h, m, s}; }
    static uint8_t Tag(int d) { return WochentagBit(d); } // 1 Monday .. 7 Sunday

    static void Punkt(int k, int p, uint8_t days, TZeit t, int zu)
    {
        TSchaltzeit e = NewSZEntry();
        e.Ty = 0;
        e.Zu = static_cast<uint8_t>(zu);
        e.Ze = t;
        e.We = days;
        Data.K[k].P[p].SZ.push_back(e);
    }
    static void Impuls(int k, int p, uint8_t days, TZeit t, TZeit dauer, int zu = 1)
    {
        TSchaltzeit e = NewSZEntry();
        e.Ty = 1;
        e.Zu = static_cast<uint8_t>(zu);
        e.Ze = t;
        e.Im = dauer;
        e.We = days;
        Data.K[k].P[p].SZ.push_back(e);
    }
    // A cycle on one day; endDays 1 alone means endless.
    static void Zyklus(int k, int p, uint8_t days, TZeit t, TZeit ende, uint8_t endDays, TZeit puls, TZeit pause)
    {
        TSchaltzeit e = NewSZEntry();
        e.Ty = 2;
        e.Zu = 1;
        e.Ze = t;
        e.We = days;
        e.En = ende;
        e.Ed = endDays;
        e.Pu = puls;
        e.Pa = pause;
        Data.K[k].P[p].SZ.push_back(e);
    }
    // An on (zu 3) or off (zu 2) range of a program of ranges.
    static void Bereich(int k, int p, uint8_t days, TZeit von, TZeit bis, int zu)
    {
        TSchaltzeit e = NewSZEntry();
        e.Ty = 3;
        e.Zu = static_cast<uint8_t>(zu);
        e.Ze = von;
        e.Fe = bis;
        e.We = days;
        Data.K[k].P[p].SZ.push_back(e);
    }
    static void Datum(int k, int p, TDatum von, TDatum bis, uint8_t ty = 0)
    {
        TDatumsBereich e = NewDBEntry();
        e.Ty = ty;
        e.Sd = von;
        e.Ed = bis;
        e.Sd2016 = TDatum{2016, von.Monat, von.Tag};
        e.Ed2016 = TDatum{2016, bis.Monat, bis.Tag};
        e.St = TZeit{};
        e.Et = TZeit{};
        Data.K[k].P[p].DB.push_back(e);
    }

    static void Zeitraum(TDatum von, TDatum bis)
    {
        SimData.Start = TDatumZeit{von, TZeit{}};
        SimData.Ende = TDatumZeit{bis, TZeit{}};
    }

    static void Simulieren(TDatum von, TDatum bis)
    {
        BuildAllWeekTimelines();
        Zeitraum(von, bis);
        SimulationBerechnen();
    }

    // The channel's result cut from the lists of every program built over
    // the whole period, on the layering the run left: what the run, which
    // builds each program only around its segments, must give.
    static std::vector<TSimZeitraum> AusGanzenListen(int k)
    {
        TSimK& kanal = SimData.K[k];
        const int n = std::min<int>(DeviceInfo.Programme, MaxProgramm);
        const uint32_t art = DeviceInfo.KanalArt[k];
        kanal.Ergebnis.clear();
        kanal.AstroZeitraeume.clear();
        for (int p = 0; p <= n + 1; ++p) {
            kanal.P[p].Zeitraeume.clear();
            kanal.P[p].Ereignisse.clear();
            if (p <= n && (art & KindBits::Points))
                WochenprogrammEreignisse(k, p);
            else if (p == n + 1 || (art & KindBits::Periods))
                PeriodenEreignisse(k, p);
        }
        if (art & KindBits::AstroChannel)
            AstroEreignisse(k);
        for (std::size_t i = 0; i < kanal.Schichten.size(); ++i) {
            const int segment = static_cast<int>(i);
            if ((art & KindBits::Periods) || kanal.Schichten[i].Prog == n + 1)
                PeriodenZuschneiden(k, segment);
            else if (art & KindBits::Points)
                EreignisseZuschneiden(k, segment);
        }
        return kanal.Ergebnis;
    }

    static int64_t EinZeit(const std::vector<TSimZeitraum>& list)
    {
        int64_t sum = 0;
        for (const TSimZeitraum& z : list)
            if (SimZustand::IstEin(z.Zustand))
                sum += z.Ende - z.Start;
        return sum;
    }
};

inline constexpr TDatum D(int y, int m, int d)
{
    return TDatum{static_cast<uint16_t>(y), static_cast<uint16_t>(m), static_cast<uint16_t>(d)};
}
