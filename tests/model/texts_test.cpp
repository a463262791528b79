/*
 * Checks the text formatters against fixed English strings: message and product texts, times and
 * durations, rounded and grouped numbers under the locale facts, zones and coordinates, dates in
 * each date format, weekday and month rules, words chosen by device flags, channel names, table
 * headings and holiday texts. TextsTest saves DeviceInfo, DatumFormat, FirstWeekdayOffset and
 * Data.Setting.Erw, and starts each test with format and offset 0. It restores the saved values
 * and empties the holiday list Feiertage in TearDown. Tests that change these globals rely on that
 * restore.
 */
#include "devices/device_info.h"
#include "holidays/holidays.h"
#include "texts/messages.h"
#include "project/project_globals.h"
#include "test_environment.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

namespace {

class TextsTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        savedDevice_ = DeviceInfo;
        savedFormat_ = DatumFormat;
        savedOffset_ = FirstWeekdayOffset;
        savedErw_ = Data.Setting.Erw;
        DatumFormat = 0;
        FirstWeekdayOffset = 0;
    }
    void TearDown() override
    {
        DeviceInfo = savedDevice_;
        DatumFormat = savedFormat_;
        FirstWeekdayOffset = savedOffset_;
        Data.Setting.Erw = savedErw_;
        Feiertage = {};
        PlexaTest::TearDown();
    }
    TDeviceInfo savedDevice_;
    int32_t savedFormat_ = 0;
    uint8_t savedOffset_ = 0;
    uint8_t savedErw_ = 0;
};

// Builds a time with the seconds defaulting to 0.
TZeit T(int h, int m, int s = 0)
{
    return {h, m, s};
}

TEST_F(TextsTest, MessageTextAndProductText)
{
    // Numbers with no text fall back to "Unknown error". This includes 0, negative numbers,
    // numbers past the table, and gaps such as 128 and 136 that lie between known numbers.
    const std::pair<int, const char*> cases[] = {
        {0, "Unknown error"},
        {9999, "Unknown error"},
        {128, "Unknown error"},
        {136, "Unknown error"},
        {-1, "Unknown error"},
        {51, "Memory is full"},
        {52, "This device does not support all data.\n\rSome data were not carried over."},
        {102, "Plexa V2 not connected or damaged"},
        {126, "Wrong data in Plexa V2"},
        {134, "Error reading file"},
        {150, "Error KNX: Server"},
        {152, "Error KNX: Falcon"},
        {154, "Error KNX: Read"},
        {155, "Error KNX"},
        {1002, "Overwrite existing data in Plexa V2 ?"},
        {2103, "Do you really want to delete the data ?"},
        {3004, "Free rule is applied"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(MessageText(n), QString::fromUtf8(text)) << n;

    // Only the first uppercase occurrence of the name is replaced, and the match is case
    // sensitive, so the mixed-case text and the null string come back unchanged.
    EXPECT_EQ(ProductText(QStringLiteral("KESTROM kora and KESTROM kora")), QStringLiteral("Plexa V2 and KESTROM kora"));
    EXPECT_EQ(ProductText(QStringLiteral("Kestrom kora")), QStringLiteral("Kestrom kora"));
    EXPECT_EQ(ProductText(QString()), QString());
}

TEST_F(TextsTest, TimeAndDurationFormatters)
{
    // TwoDigits pads to two digits but never cuts wider numbers, and "-5" is not padded. KeineZeit
    // shows as the dashed placeholder, except in ZeitTextHMS, where it becomes 24:00:00. In
    // SekundenDauerText, 3661 s is 1 h 01 min 01 s. 90000 s is one day plus one hour, and once
    // days are shown the seconds are dropped. SekundenStundenText(7199) truncates 1 h 59 min 59 s
    // to "1 h". In StundenDauerText, 8784 hours (366 × 24) is the largest value still shown as
    // days.
    const std::pair<QString, const char*> cases[] = {
        {TwoDigits(7), "07"},
        {TwoDigits(0), "00"},
        {TwoDigits(12), "12"},
        {TwoDigits(123), "123"},
        {TwoDigits(-5), "-5"},
        {ZeitText(T(7, 5)), "07:05"},
        {ZeitText(KeineZeit), "-- :-- "},
        {MinSecText(T(0, 3, 9)), "03:09"},
        {MinSecText(KeineZeit), "-- :-- "},
        {ZeitTextHMS(T(23, 59, 58)), "23:59:58"},
        {ZeitTextHMS(KeineZeit), "24:00:00"},
        {ZeitTextAuto(T(1, 2, 3), 1), "01:02:03"},
        {ZeitTextAuto(T(1, 2, 3), 0), "01:02"},
        {ZeitTextLeer(T(24, 1), false), ""},
        {ZeitTextLeer(T(24, 1), true), "-- :-- "},
        {ZeitTextLeer(T(23, 1), false), "23:01"},
        {DauerText(T(1, 2, 3)), "1 h  2 min  3 s"},
        {DauerTextHM(T(10, 0)), "10 h  0 min"},
        {DauerTextMS(T(0, 5, 30)), "5 min  30 s"},
        {MinutenText(45), "45 min"},
        {SekundenDauerText(3661), "1 h  01 min  01 s"},
        {SekundenDauerText(90000), "1 d  1 h  00 min"},
        {SekundenDauerText(0), "0 h  00 min"},
        {SekundenStundenText(90000), "1 d  1 h"},
        {SekundenStundenText(7199), "1 h"},
        {StundenDauerText(8784), "366d 00h"},
        {StundenDauerText(8785), "> 1 Year"},
        {StundenDauerText(25), "1d 01h"},
        {StundenDauerText(-1), "< 0"},
        {StundeVorText(2), "2h > 3h"},
        {StundeZurueckText(2), "3h > 2h"},
        {WiederholungText(7), "R   7d"},
    };
    for (const auto& [got, want] : cases)
        EXPECT_EQ(got, QString::fromUtf8(want));
}

TEST_F(TextsTest, RoundedNumbersUseHalvesAwayFromZeroAndTheLocaleFacts)
{
    // StundenText divides the seconds by 3600 and rounds to hundredths, halves away from zero. 18
    // s is exactly 0.005 h and rounds to 0.01, while 17 s (about 0.0047 h) gives 0.00. -17 s also
    // gives "0.00" with no minus sign. Ten years in seconds needs the 64-bit argument.
    const std::pair<int64_t, const char*> hours[] = {
        {3600, "1.00 h"},
        {17, "0.00 h"},
        {18, "0.01 h"}, // exactly half a hundredth
        {162, "0.05 h"}, // 0.045 h: the C library's binary rounding says 0.04
        {-18, "-0.01 h"},
        {-17, "0.00 h"},
        {359999, "100.00 h"},
        {int64_t{10} * 365 * 86400, "87600.00 h"},
    };
    for (const auto& [seconds, want] : hours)
        EXPECT_EQ(StundenText(seconds), QString::fromUtf8(want)) << seconds;

    // Without locale facts, groups of three digits are separated by commas, also after a minus
    // sign.
    EXPECT_EQ(ZahlText(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(ZahlText(999), QStringLiteral("999"));
    EXPECT_EQ(ZahlText(-1000), QStringLiteral("-1,000"));
    EXPECT_EQ(ZahlText(0), QStringLiteral("0"));
    LocaleFacts german;
    german.DecimalSeparator = u',';
    german.ThousandSeparator = u'.';
    // The locale facts reach both formatters. 5400 s is 1.5 h and shows as "1,50 h" with the comma
    // as the decimal sign.
    SetLocaleFacts(german);
    EXPECT_EQ(ZahlText(12000), QStringLiteral("12.000"));
    EXPECT_EQ(StundenText(5400), QStringLiteral("1,50 h"));
}

TEST_F(TextsTest, PlacesAndZones)
{
    // Zone indexes 0 to 31 give a text and anything outside gives the null string. Index 12 shows
    // no offset at all.
    EXPECT_EQ(UTCText(12), QStringLiteral("UTC "));
    EXPECT_EQ(UTCText(16), QStringLiteral("UTC +3,5h"));
    EXPECT_EQ(UTCText(0), QStringLiteral("UTC -11h"));
    EXPECT_EQ(UTCText(32), QString());
    EXPECT_EQ(UTCText(-1), QString());
    // A negative longitude is West and a positive one is East. A latitude of 0 gets no direction,
    // while a negative one is South.
    EXPECT_EQ(LaengeText(-5), QStringLiteral("-5\u00b0 West"));
    EXPECT_EQ(LaengeText(7), QStringLiteral("7\u00b0 East"));
    EXPECT_EQ(BreiteText(0), QStringLiteral("0\u00b0 "));
    EXPECT_EQ(BreiteText(-30), QStringLiteral("-30\u00b0 South"));
    EXPECT_EQ(NordSuedText(50), QStringLiteral("\u00b0 North"));

    // Hour 24 with minute 1 or 2 gives empty times and an up or down arrow in the third text
    // instead of "-".
    EXPECT_EQ(AstroZeilenText(T(6, 5), T(20, 30)), (TAstroZeilenTexte{"06:05", "20:30", "-"}));
    EXPECT_EQ(AstroZeilenText(T(24, 1), T(24, 1)), (TAstroZeilenTexte{"", "", QStringLiteral("\u2191")}));
    EXPECT_EQ(AstroZeilenText(T(24, 2), T(24, 2)), (TAstroZeilenTexte{"", "", QStringLiteral("\u2193")}));
    // Language numbers past the list give the null string.
    EXPECT_EQ(LanguageName(2), QStringLiteral("Ce\u0161tina"));
    EXPECT_EQ(LanguageCountry(14), QStringLiteral("FIN"));
    EXPECT_EQ(LanguageName(15), QString());
}

TEST_F(TextsTest, DatesFollowTheDateFormat)
{
    const TDatum d{2001, 12, 31}; // a Monday
    const char* const longTexts[] = {"31.12.2001", "12/31/2001", "2001-12-31"};
    const char* const shortTexts[] = {"31.12", "12/31", "12-31"};
    // Format 0 is day.month.year, 1 is month/day/year and 2 is year-month-day, each with a long
    // and a short form.
    for (int f = 0; f < 3; ++f) {
        DatumFormat = f;
        EXPECT_EQ(DatumText(d), QString::fromLatin1(longTexts[f]));
        EXPECT_EQ(DatumKurzText(d), QString::fromLatin1(shortTexts[f]));
    }
    DatumFormat = 0;
    EXPECT_EQ(WochentagDatumText(d), QStringLiteral("Mon 31.12.2001"));
    // An unknown format number falls back to the output of format 0.
    DatumFormat = 7; // from a damaged settings file
    EXPECT_EQ(DatumText(d), QStringLiteral("31.12.2001"));

    // With DatumFormat 2 and DateFormatSetzen(0), the pattern is year-month-day. Parsing accepts
    // 29 February only in a leap year, so 2016 passes and 2017 fails.
    DatumFormat = 2;
    DateFormatSetzen(0);
    EXPECT_EQ(DatumMusterText(d), QStringLiteral("2001-12-31"));
    TDatum parsed;
    EXPECT_TRUE(DatumAusMusterText(QStringLiteral("2016-02-29"), parsed));
    EXPECT_EQ(parsed, (TDatum{2016, 2, 29}));
    EXPECT_FALSE(DatumAusMusterText(QStringLiteral("2017-02-29"), parsed));
    DatumFormat = 0;
    // DateFormatSetzen(1) switches DatumMusterText to the short day.month form.
    DateFormatSetzen(1);
    EXPECT_EQ(DatumMusterText(d), QStringLiteral("31.12"));
    DateFormatSetzen(0);
    // A one-digit day and month are accepted, and the two-digit year 17 becomes 2017. Non-digits
    // and a separator that does not belong to the format are refused.
    EXPECT_TRUE(DatumAusMusterText(QStringLiteral("1.3.17"), parsed));
    EXPECT_EQ(parsed, (TDatum{2017, 3, 1}));
    EXPECT_FALSE(DatumAusMusterText(QStringLiteral("x.3.2017"), parsed));
    EXPECT_FALSE(DatumAusMusterText(QStringLiteral("1/3/2017"), parsed));

    // The example for format 1 uses a two-digit year. Format 3 has no example.
    EXPECT_EQ(DatumFormatBeispiel(1), QStringLiteral("12/31/00"));
    EXPECT_EQ(DatumFormatBeispiel(3), QString());
    EXPECT_EQ(ZeitFormatText(1), QStringLiteral("12h"));
}

TEST_F(TextsTest, WeekdayAndMonthRules)
{
    // WochentagKurz and WochentagName count from 1 for Monday, so 0 and 8 give empty text.
    // UmschalttagText counts from 0 for Monday, and 7 is "Every Day". In WocheText and
    // WocheImMonatText, week 5 is "Last". In WochentagRegelText, month 0 means every month. In
    // WochentagVorNachText, a negative number means "before" and 0 means "after".
    const std::pair<QString, const char*> cases[] = {
        {WochentagKurz(1), "Mon"},
        {WochentagKurz(8), ""},
        {WochentagName(7), "Sunday"},
        {WochentagName(0), ""},
        {MonatName(12), "December"},
        {MonatName(13), ""},
        {UmschalttagText(0), "Monday"},
        {UmschalttagText(7), "Every Day"},
        {UmschalttagText(8), ""},
        {WocheText(5), "Last"},
        {WocheText(2), "2."},
        {WocheImMonatText(1), "First "},
        {WocheImMonatText(5), "Last "},
        {WocheImMonatText(6), ""},
        {WochentagRegelText(1, 1, 1), "First Monday in January"},
        {WochentagRegelText(5, 7, 0), "Last Sunday Every Month"},
        {WochentagVorNachText(-1), "Monday before the"},
        {WochentagVorNachText(0), "Monday after the"},
        {WochentagBezugText(6, TDatum{2016, 5, 1}), "Sunday after the 01.05"},
    };
    for (const auto& [got, want] : cases)
        EXPECT_EQ(got, QString::fromUtf8(want));
    // The second argument decides whether the offset applies. With offset 6, the first day shown
    // becomes Sunday, while false keeps Monday.
    FirstWeekdayOffset = 6; // the week shown from Sunday
    EXPECT_EQ(WochentagKurz(1, true), QStringLiteral("Sun"));
    EXPECT_EQ(WochentagKurz(1, false), QStringLiteral("Mon"));
}

TEST_F(TextsTest, DeviceFlagsChooseTheWords)
{
    // With four programs and no flags, program number 5 is the holiday program and 6 has no text.
    DeviceInfo = {};
    DeviceInfo.Programme = 4;
    EXPECT_EQ(SZStatusText(0), QStringLiteral("Off"));
    EXPECT_EQ(EinPlusAusText(), QStringLiteral("On+Off"));
    EXPECT_EQ(StandardProgrammText(), QStringLiteral("Program"));
    EXPECT_EQ(KanalName(3), QStringLiteral("Channel  3"));
    EXPECT_EQ(ProgrammText(4), QStringLiteral("Extra Program 4"));
    EXPECT_EQ(ProgrammText(5), QStringLiteral("Holiday"));
    EXPECT_EQ(ProgrammText(6), QString());

    // With these flag bits, the state words become tariff names. States 0 and 1 pair T1 and T2
    // with Off and On, 4 to 9 give T3 to T8, and 10 gives nothing. Program, channel and tariff
    // column words change as well.
    DeviceInfo.FlagsA = 0x40000;
    DeviceInfo.FlagsB = 0x40 | 0x1;
    EXPECT_EQ(SZStatusText(0), QStringLiteral("T1 // Off"));
    EXPECT_EQ(SZStatusText(1), QStringLiteral("T2 // On"));
    EXPECT_EQ(SZStatusText(4), QStringLiteral("T3"));
    EXPECT_EQ(SZStatusText(9), QStringLiteral("T8"));
    EXPECT_EQ(SZStatusText(10), QString());
    EXPECT_EQ(EinPlusAusText(), QStringLiteral("T2 // On + T1 // Off"));
    EXPECT_EQ(StandardProgrammText(), QStringLiteral("Standard Program"));
    EXPECT_EQ(KanalName(3), QStringLiteral("Application  3"));
    EXPECT_EQ(TarifSpalteText(2), QStringLiteral("1.8.x"));
    EXPECT_EQ(TarifGridSpalteText(4), QStringLiteral("2.8.x"));
    EXPECT_EQ(TarifGridSpalteText(10), QStringLiteral("Meter"));
    EXPECT_EQ(ProgrammFunktionText(2, 1), QStringLiteral("Function:  On"));
    EXPECT_EQ(LoeschenEintragText(), QStringLiteral("< Clear >"));
}

TEST_F(TextsTest, OptionalChannelNameNeedsTwoChannels)
{
    // Searches the device types 0 to 76 for the first known device with one channel and the first
    // with two or more. Erw is 0 so that the channel count comes from the device alone.
    int oneChannel = -1, manyChannels = -1;
    Data.Setting.Erw = 0;
    for (int type = 0; type <= 76 && (oneChannel < 0 || manyChannels < 0); ++type) {
        if (!IsKnownDevice(type))
            continue;
        BuildDeviceInfo(type, DeviceInfo);
        if (KanalAnzahl() == 1 && oneChannel < 0)
            oneChannel = type;
        if (KanalAnzahl() >= 2 && manyChannels < 0)
            manyChannels = type;
    }
    ASSERT_GE(oneChannel, 0);
    ASSERT_GE(manyChannels, 0);
    BuildDeviceInfo(oneChannel, DeviceInfo);
    // A device with a single channel gets no optional channel name. With two or more channels, the
    // optional name equals the full channel name.
    EXPECT_EQ(KanalNameOptional(1), QString());
    BuildDeviceInfo(manyChannels, DeviceInfo);
    EXPECT_EQ(KanalNameOptional(1), KanalName(1));
}

TEST_F(TextsTest, TablesAndChecks)
{
    // In OsterTagText, 81 is Easter Sunday itself and other numbers count days from it: 79 is two
    // days before and 130 is 49 days after. In ChinaNeujahrTagText, 21 is one day after the new
    // year. In ZeitVersatzText, the unit number 9 has no word, so only the signed amount remains.
    // Numbers past each table give empty text.
    const std::pair<QString, const char*> cases[] = {
        {SZTabSpalteText(12), "Hint / Error"},
        {SZTabSpalteText(6), ""},
        {SZTabSpalteText(13), ""},
        {SZTabSpalte2Text(6), "Pulse "},
        {SZTabFormatText(9), "Weekday"},
        {SZTabFormatDruckText(10), ""},
        {CheckText(1), "24h Night Break"},
        {CheckText(4), "24h Night On "},
        {CheckText(143), "Edit Name"},
        {CheckText(144), ""},
        {DBTabFormatText(7), "... Days"},
        {DBArtText(10), "Apply Public Holidays ..."},
        {DBArtText(100), "Fix Date Every Year"},
        {DBArtText(5), ""},
        {OsterTagText(81), "Easter Sunday"},
        {OsterTagText(79), "2 day(s) before Easter Sunday"},
        {OsterTagText(130), "49 day(s) after Easter Sunday"},
        {ChinaNeujahrTagText(21), "1 day(s) after Chinese NY"},
        {SoWiRegelText(5), "USA"},
        {SoWiRegelText(15), ""},
        {SommerWinterText(), "Summer  \u25ba  Winter"},
        {WinterSommerExportText(), "Winter  >  Summer"},
        {SoWiPeriodeText(2), ""},
        {AbendMorgenText(0), "Evening + Morning"},
        {SimuZeitbereichText(1), "  1 Hour"},
        {ZeitVersatzText(2, 2), "+2 Hours"},
        {ZeitVersatzText(0, 1), "0 Minutes"},
        {ZeitVersatzText(-3, 9), "-3 "},
        {SimuSchaltText(17), "Cycle: On"},
        {SimuSchaltText(128), "Switch: Off"},
        {SimuSchaltText(1025), "Astro Pulse: On"},
        {SimuSchaltText(0x200001), "T8"},
        {SimuSchaltText(2), ""},
        {LegendeText(9), "Holiday:"},
        {LegendeText(3), ""},
        {LegendeZustandText(5), "On / Off"},
        {TarifText(3), "Tariff 3"},
    };
    for (const auto& [got, want] : cases)
        EXPECT_EQ(got, QString::fromUtf8(want)) << want;
}

TEST_F(TextsTest, HolidayTexts)
{
    // An Easter holiday starting one day and ending two days after Easter Sunday, both at 00:00,
    // and the only entry in the holiday list.
    TFeiertag easter;
    easter.Ty = HolidayEaster;
    easter.Na = QStringLiteral("Easter Monday");
    easter.SO = 1;
    easter.EO = 2;
    easter.SS = T(0, 0);
    easter.ES = T(0, 0);
    Feiertage.Liste = {easter};
    EXPECT_EQ(FeiertagName(0), QStringLiteral("Easter Monday"));
    // An index past the list gives the null string.
    EXPECT_EQ(FeiertagName(1), QString());
    // The flag chooses between the name "Easter Monday" and the plain offset wording for the same
    // day, 82.
    EXPECT_EQ(OsterTagText(82, true), QStringLiteral("Easter Monday"));
    EXPECT_EQ(OsterTagText(82, false), QStringLiteral("1 day(s) after Easter Sunday"));
    EXPECT_EQ(FeiertagVonText(easter), QStringLiteral("From:  1 day(s) after Easter Sunday  00:00"));
    EXPECT_EQ(FeiertagBisText(easter), QStringLiteral("Until:  2 day(s) after Easter Sunday  00:00"));

    // A weekday rule anchored on 1 May 2016. SO -1 gives "Monday before the", and the end is shown
    // as a duration of EO days and ES hours: "3d   5h".
    TFeiertag rule;
    rule.Ty = HolidayWeekdayRule;
    rule.SJ = 2016;
    rule.SM = 5;
    rule.ST = 1;
    rule.SO = -1;
    rule.SS = T(8, 0);
    rule.EO = 3;
    rule.ES = T(5, 0);
    EXPECT_EQ(FeiertagVonText(rule), QStringLiteral("From:  Monday before the 01.05  08:00"));
    EXPECT_EQ(FeiertagBisText(rule), QStringLiteral("Duration:  3d   5h"));
    // An unknown holiday kind keeps the start time but leaves the reference text empty.
    TFeiertag strange = rule;
    strange.Ty = 9;
    EXPECT_EQ(FeiertagVonText(strange), QStringLiteral("From:    08:00"));
    EXPECT_EQ(FeiertagArtText(3), QStringLiteral("Relativ To CNY"));
}

} // namespace
