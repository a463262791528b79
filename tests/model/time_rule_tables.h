/*
 * ReadReferenceTable loads the rows of a reference CSV file and ReferenceDate turns its date
 * fields into TDatum values. TimeRulesTest saves Data.Setting, DeviceInfo, FirstWeekdayOffset and
 * the Easter table in SetUp and writes them back in TearDown, so a test may change them. The
 * PrintTo overloads let gtest print dates, times and date-times in failure messages.
 */
#pragma once

// Reference tables of the time-rule tests (written by
// tools/make_time_rule_tables.py from independent sources) and a fixture that
// restores the globals the time rules read.

#include "devices/device_info.h"
#include "time/easter_cny.h"
#include "project/project_globals.h"
#include "test_environment.h"

#include <QByteArrayList>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

// Rows of a CSV file in tests/model/data, header dropped.
inline std::vector<QByteArrayList> ReadReferenceTable(const char* name)
{
    // PLEXA_SOURCE_DIR must expand to a string literal, because it is joined to the folder literal
    // at compile time.
    QFile f(QStringLiteral(PLEXA_SOURCE_DIR "/tests/model/data/") + QString::fromLatin1(name));
    std::vector<QByteArrayList> rows;
    // A missing file records a test failure and returns no rows, so a loop over the rows simply
    // runs zero times.
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing reference table " << name;
        return rows;
    }
    // The first line is the header and is discarded.
    f.readLine();
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        if (!line.isEmpty())
            rows.push_back(line.split(','));
    }
    return rows;
}

// "2021-03-28" -> {2021, 3, 28}
inline TDatum ReferenceDate(const QByteArray& text)
{
    const QByteArrayList p = text.split('-');
    // Anything other than three dash-separated parts records a failure and gives a default TDatum.
    if (p.size() != 3) {
        ADD_FAILURE() << "bad date " << text.constData();
        return {};
    }
    // toUShort returns 0 for a part that is not a number, so such a field gives 0 without a
    // failure.
    return TDatum{p[0].toUShort(), p[1].toUShort(), p[2].toUShort()};
}

class TimeRulesTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        savedSetting_ = Data.Setting;
        savedDevice_ = DeviceInfo;
        savedOffset_ = FirstWeekdayOffset;
        savedEaster_ = EasterTable;
    }
    void TearDown() override
    {
        Data.Setting = savedSetting_;
        DeviceInfo = savedDevice_;
        FirstWeekdayOffset = savedOffset_;
        EasterTable = savedEaster_;
        PlexaTest::TearDown();
    }

private:
    TSetting savedSetting_;
    TDeviceInfo savedDevice_;
    uint8_t savedOffset_ = 0;
    RangeArray<TDatum, ErstesFestJahr, LetztesFestJahr> savedEaster_{};
};

inline void PrintTo(const TDatum& d, std::ostream* os)
{
    *os << d.Jahr << '-' << d.Monat << '-' << d.Tag;
}
inline void PrintTo(const TZeit& t, std::ostream* os)
{
    *os << t.Stunde << ':' << t.Minute << ':' << t.Sekunde;
}
inline void PrintTo(const TDatumZeit& dz, std::ostream* os)
{
    PrintTo(dz.Datum, os);
    *os << ' ';
    PrintTo(dz.Zeit, os);
}
