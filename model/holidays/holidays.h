#pragma once

// The current holiday set and the date rules of its holidays: which holiday,
// if any, falls on or covers a given date.

#include "project/project_records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// One public holiday. The field names are the keys of the holiday-set file.
struct TFeiertag {
    int32_t Ty = 0; // 0 fixed yearly, 1 weekday rule, 2 Easter, 3 Chinese New Year, 4 fixed once
    QString Na;
    uint16_t SJ = 2016;
    uint16_t SM = 1;
    uint16_t ST = 1;
    TZeit SS; // only the hour is stored in files
    int32_t SO = 0; // kind 2: days from Easter; kind 3: days from CNY; kind 1: weekday code
    uint16_t EJ = 2016;
    uint16_t EM = 1;
    uint16_t ET = 2;
    TZeit ES; // kind 1: duration hours
    int32_t EO = 1; // kinds 2, 3: end offset in days; kind 1: duration in days
    bool operator==(const TFeiertag&) const = default;
};

inline constexpr int32_t HolidayFixedYearly = 0;
inline constexpr int32_t HolidayWeekdayRule = 1;
inline constexpr int32_t HolidayEaster = 2;
inline constexpr int32_t HolidayChineseNewYear = 3;
inline constexpr int32_t HolidayFixedOnce = 4;

// Weekday codes of kind 1: 0..6 the first Monday..Sunday strictly after the
// holiday's date, -1..-7 the last Monday..Sunday strictly before it.
inline constexpr bool IsHolidayKind(int32_t kind) { return kind >= 0 && kind <= 4; }
inline constexpr bool IsWeekdayRuleCode(int32_t code) { return code >= -7 && code <= 6; }

struct TFeiertage {
    QString NameSet;
    int32_t Index = 0; // selected holiday
    std::vector<TFeiertag> Liste;
    bool operator==(const TFeiertage&) const = default;
};

extern TFeiertage Feiertage; // the current set
extern QStringList HolidaySetNames; // own sets, in file order
extern QStringList HolidayTemplateNames; // predefined sets, in file order
// The file number of each listed set: a file that cannot be read is not
// listed, so a set's position need not be its number.
extern QList<int> HolidaySetFiles;
extern QList<int> HolidayTemplateFiles;
// What each listed file held when the sets were listed (a digest of its
// bytes). Another copy of the program may change, delete or renumber the
// files at any time; a set is written, renamed or deleted only while its
// file still holds what was listed.
extern QList<QByteArray> HolidaySetStamps;
extern QList<QByteArray> HolidayTemplateStamps;

// Date of a weekday-rule holiday in a year; an empty TDatum when the holiday
// is no weekday rule, its code is out of range or its date does not exist in
// that year (29 February).
TDatum WeekdayRuleDate(const TFeiertag& h, int year);

// Index into Feiertage.Liste, -1 when none.
int YearlyHolidayAtDate(const TDatum& d, bool covering);
int HolidayAtDate(const TDatum& d, bool covering);
bool IsHolidayDate(const TDatum& d);
bool IsFreeHolidayDate(const TDatum& d);
int EasterHolidayIndex(int dayCode); // day code: Easter offset + 81
int CNYHolidayIndex(int dayCode); // day code: Chinese New Year offset + 20

TFeiertag NewHoliday();
void ClampHolidayIndex();
void ClampHolidaySetIndex();

// Positions of the weekday codes -7..6 in the holiday editor's list.
inline constexpr int RuleIndexFromOffset(int code) { return code + 7; }
inline constexpr int RuleOffsetFromIndex(int index) { return index - 7; }
