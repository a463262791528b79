/*
 * Bit constants for weekdays (Monday 0x80, then one bit lower for each day up to Sunday 0x02) and
 * builders that set the kind Ty to 0 for a point, 1 for a pulse, 2 for a cycle and 3 for a period,
 * with any other fields left at their defaults. The Describe overloads print every field of a
 * time, a date, a switching entry or a date range. ExpectEntries uses them to show both lists in
 * full when the lists are not equal. SZRulesTest copies the globals Data, DeviceInfo, AktKanal and
 * AktProgramm in SetUp, gives each test a fresh project and device, and puts the copies back in
 * TearDown.
 */
#pragma once

// Builders for small switching and date entries and a fixture that gives each
// test a fresh project and device record and puts the old ones back after.

#include "devices/device_info.h"
#include "project/project_globals.h"
#include "project/project_records.h"
#include "test_environment.h"

#include <memory>
#include <cstdio>
#include <string>
#include <vector>

namespace sztest {

inline constexpr uint8_t Mon = 0x80;
inline constexpr uint8_t Tue = 0x40;
inline constexpr uint8_t Wed = 0x20;
inline constexpr uint8_t Thu = 0x10;
inline constexpr uint8_t Fri = 0x08;
inline constexpr uint8_t Sat = 0x04;
inline constexpr uint8_t Sun = 0x02;

// The seconds default to 0, so Z(8, 30) is 08:30:00.
inline TZeit Z(int h, int m, int s = 0)
{
    return TZeit{h, m, s};
}

inline TSchaltzeit Point(TZeit ze, uint8_t zu, uint8_t we)
{
    TSchaltzeit e;
    e.Ty = 0;
    e.Zu = zu;
    e.Ze = ze;
    e.We = we;
    return e;
}

// A pulse always gets Zu 1. Im is set from the third argument.
inline TSchaltzeit Pulse(TZeit ze, uint8_t we, TZeit im)
{
    TSchaltzeit e;
    e.Ty = 1;
    e.Zu = 1;
    e.Ze = ze;
    e.We = we;
    e.Im = im;
    return e;
}

// Unless given, Pu is 0:01 and Pa is 0:02.
inline TSchaltzeit Cycle(TZeit ze, uint8_t we, TZeit en, uint8_t ed, TZeit pu = Z(0, 1), TZeit pa = Z(0, 2))
{
    TSchaltzeit e;
    e.Ty = 2;
    e.Zu = 1;
    e.Ze = ze;
    e.We = we;
    e.En = en;
    e.Ed = ed;
    e.Pu = pu;
    e.Pa = pa;
    return e;
}

// zu 2: off period (night break), 3: on period.
inline TSchaltzeit Period(uint8_t zu, TZeit ze, uint8_t we, TZeit fe, uint8_t fd)
{
    TSchaltzeit e;
    e.Ty = 3;
    e.Zu = zu;
    e.Ze = ze;
    e.We = we;
    e.Fe = fe;
    e.Fd = fd;
    return e;
}

inline std::string Describe(const TZeit& t)
{
    return std::to_string(t.Stunde) + ':' + std::to_string(t.Minute) + ':' + std::to_string(t.Sekunde);
}

inline std::string Hex(int v)
{
    // The buffer holds "0x" plus the hex digits of any int value, so the text always fits.
    char buf[16];
    // At least two uppercase digits: 0x8 prints as "0x08" and 0x1F as "0x1F".
    std::snprintf(buf, sizeof buf, "0x%02X", v);
    return buf;
}

inline std::string Describe(const TSchaltzeit& e)
{
    // Every field is printed, including fields the entry's kind does not use, so a difference in
    // any of them shows up in a failure.
    return "{Ty " + std::to_string(e.Ty) + " Zu " + std::to_string(e.Zu) + " Ze " + Describe(e.Ze) + " We " + Hex(e.We)
        + " Im " + Describe(e.Im) + " En " + Describe(e.En) + " Ed " + Hex(e.Ed) + " Fe " + Describe(e.Fe) + " Fd "
        + Hex(e.Fd) + " Code " + std::to_string(e.Code) + "}";
}

inline std::string Describe(const TDatum& d)
{
    return std::to_string(d.Jahr) + '-' + std::to_string(d.Monat) + '-' + std::to_string(d.Tag);
}

inline std::string Describe(const TDatumsBereich& e)
{
    return "{Ty " + std::to_string(e.Ty) + " Sd " + Describe(e.Sd) + ' ' + Describe(e.St) + " Ed " + Describe(e.Ed) + ' '
        + Describe(e.Et) + " Sd2016 " + Describe(e.Sd2016) + " So " + std::to_string(e.So) + " Sc "
        + std::to_string(e.Sc) + " Wt " + std::to_string(e.Wt) + " Wm " + std::to_string(e.Wm) + "}";
}

// Compares two entry lists record by record and names the records that differ.
template <typename Entry>
void ExpectEntries(const std::vector<Entry>& actual, const std::vector<Entry>& expected)
{
    std::string got;
    for (const auto& e : actual)
        got += "\n  " + Describe(e);
    std::string want;
    for (const auto& e : expected)
        want += "\n  " + Describe(e);
    // The lists are compared as a whole with operator==, and the two texts are printed only when
    // that comparison fails.
    EXPECT_TRUE(actual == expected) << "got:" << got << "\nwanted:" << want;
}

} // namespace sztest

// Fresh Data and DeviceInfo (one channel that takes every kind) for each test.
class SZRulesTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        // The whole project record is copied here and brought back in TearDown, so a test can
        // change Data freely.
        savedData_ = std::make_unique<TData>(Data);
        savedDevice_ = DeviceInfo;
        savedKanal_ = AktKanal;
        savedProgramm_ = AktProgramm;
        Data = TData{};
        DeviceInfo = TDeviceInfo{};
        DeviceInfo.Kanaele = 1;
        // Channels are counted from 1 here, so index 1 is the only channel the device has.
        DeviceInfo.KanalArt[1] = 0x1F;
    }
    void TearDown() override
    {
        // The values are put back in the same order they were saved, before the base class tears
        // down.
        Data = *savedData_;
        DeviceInfo = savedDevice_;
        AktKanal = savedKanal_;
        AktProgramm = savedProgramm_;
        PlexaTest::TearDown();
    }

private:
    std::unique_ptr<TData> savedData_;
    TDeviceInfo savedDevice_;
    uint8_t savedKanal_ = 0;
    uint8_t savedProgramm_ = 0;
};
