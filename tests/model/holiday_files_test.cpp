/*
 * Tests the reading, writing and listing of holiday set files. The fixture points SettingsDir at a
 * temporary folder for own sets and AppDir at the build tree for the predefined ones, then
 * restores them along with TemplateH and IndexH. ListHolidaySets fills HolidaySetNames from
 * Holiday0.ini upward and HolidayTemplateNames from the predefined files. LoadHolidaySet takes a
 * combined index with the own sets first and fills the global Feiertage, which HolidayAtDate
 * searches. Writing and ReadHolidaySetFile must round-trip byte for byte, and damaged or oversized
 * files must be refused without losing what was there.
 */
#include "time/easter_cny.h"
#include "holidays/holiday_files.h"
#include "io/ini_file.h"
#include "project/project_globals.h"
#include "io/settings.h"
#include "test_environment.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

class HolidayFilesTest : public PlexaTest {
protected:
    // Every test must start with no current set, so Feiertage is emptied here and again in
    // TearDown. The Easter table is filled before any set is used.
    void SetUp() override
    {
        PlexaTest::SetUp();
        oldAppDir_ = AppDir;
        oldSettingsDir_ = SettingsDir;
        oldTemplateH_ = TemplateH;
        oldIndexH_ = IndexH;
        // Own sets in the test folder; predefined sets of the build tree.
        SettingsDir = TempPath(QStringLiteral("settings/"));
        QDir().mkpath(SettingsDir);
        AppDir = QStringLiteral(PLEXA_PROGRAM_DIR "/");
        Data.Setting.Osr = 0;
        FillEasterTable();
        Feiertage = TFeiertage{};
    }
    void TearDown() override
    {
        AppDir = oldAppDir_;
        SettingsDir = oldSettingsDir_;
        TemplateH = oldTemplateH_;
        IndexH = oldIndexH_;
        Feiertage = TFeiertage{};
        HolidaySetNames.clear();
        HolidayTemplateNames.clear();
        PlexaTest::TearDown();
    }

    // Own set i lives in Holiday<i>.ini. As ListingStopsAtTheFirstMissingFile shows, listing ends
    // at the first missing number.
    QString Own(int i) const { return SettingsDir + QStringLiteral("Holiday%1.ini").arg(i); }
    void WriteOwn(int i, const QByteArray& content) const { WriteTestFile(Own(i), content); }

    QString oldAppDir_, oldSettingsDir_;
    bool oldTemplateH_ = true;
    int32_t oldIndexH_ = 0;
};

// Builds a header of the form the reader accepts: an Ident section with the Name line and a set
// name, each line ended by CRLF, with extra appended unchanged.
QByteArray SetFile(const QByteArray& name, const QByteArray& extra = {})
{
    return "[Ident]\r\nName=Holiday Plexa\r\nNameSet=" + name + "\r\n" + extra;
}

// Every day of a year on which the current set has a holiday, as "MM-DD ...".
QString HolidayDays(int year, bool covering)
{
    QStringList days;
    for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
        const TDatum t{static_cast<uint16_t>(d.year()), static_cast<uint16_t>(d.month()), static_cast<uint16_t>(d.day())};
        // A negative index from HolidayAtDate means there is no holiday on that day.
        if (HolidayAtDate(t, covering) >= 0)
            days << d.toString(QStringLiteral("MM-dd"));
    }
    return days.join(QLatin1Char(' '));
}

// Predefined sets in the order of the program's languages.
const char* const PredefinedSetNames[] = {
    "Catalunya", "Česko",  "Danmark", "Deutschland", "England and Wales", "España",  "France",
    "Italia",    "Nederland", "Norge", "Polska",      "Portugal",          "Sverige", "Suomi",
};

// set indexes PredefinedSetNames; days is the expected output of HolidayDays.
struct YearCase {
    int set;
    int year;
    const char* days;
};

// The public holidays of 2025 and 2026 as published for each country.
const YearCase PublishedYears[] = {
    {0, 2025, "01-01 01-06 04-18 04-21 05-01 06-24 08-15 09-11 10-12 11-01 12-06 12-08 12-25 12-26"},
    {0, 2026, "01-01 01-06 04-03 04-06 05-01 06-24 08-15 09-11 10-12 11-01 12-06 12-08 12-25 12-26"},
    {1, 2025, "01-01 04-18 04-21 05-01 05-08 07-05 07-06 09-28 10-28 11-17 12-24 12-25 12-26"},
    {1, 2026, "01-01 04-03 04-06 05-01 05-08 07-05 07-06 09-28 10-28 11-17 12-24 12-25 12-26"},
    {2, 2025, "01-01 04-17 04-18 04-20 04-21 05-29 06-08 06-09 12-25 12-26"},
    {2, 2026, "01-01 04-02 04-03 04-05 04-06 05-14 05-24 05-25 12-25 12-26"},
    {3, 2025, "01-01 04-18 04-21 05-01 05-29 06-09 10-03 12-25 12-26"},
    {3, 2026, "01-01 04-03 04-06 05-01 05-14 05-25 10-03 12-25 12-26"},
    {4, 2025, "01-01 04-18 04-21 05-05 05-26 08-25 12-25 12-26"},
    {4, 2026, "01-01 04-03 04-06 05-04 05-25 08-31 12-25 12-26 12-28"},
    // Substitute days are single dates, listed up to the program's last year.
    {4, 2094, "01-01 04-02 04-05 05-03 05-31 08-30 12-25 12-26 12-27 12-28"},
    {5, 2025, "01-01 01-06 04-18 05-01 08-15 10-12 11-01 12-06 12-08 12-25"},
    {5, 2026, "01-01 01-06 04-03 05-01 08-15 10-12 11-01 12-06 12-08 12-25"},
    {6, 2025, "01-01 04-21 05-01 05-08 05-29 06-09 07-14 08-15 11-01 11-11 12-25"},
    {6, 2026, "01-01 04-06 05-01 05-08 05-14 05-25 07-14 08-15 11-01 11-11 12-25"},
    // Italy: 4 October is a national holiday again from 2026 on.
    {7, 2026, "01-01 01-06 04-05 04-06 04-25 05-01 06-02 08-15 10-04 11-01 12-08 12-25 12-26"},
    {8, 2025, "01-01 04-18 04-20 04-21 04-26 05-05 05-29 06-08 06-09 12-25 12-26"},
    {8, 2026, "01-01 04-03 04-05 04-06 04-27 05-05 05-14 05-24 05-25 12-25 12-26"},
    {8, 2042, "01-01 04-04 04-06 04-07 04-26 05-05 05-15 05-25 05-26 12-25 12-26"}, // King's Day avoids Sunday
    {9, 2025, "01-01 04-17 04-18 04-20 04-21 05-01 05-17 05-29 06-08 06-09 12-25 12-26"},
    {9, 2026, "01-01 04-02 04-03 04-05 04-06 05-01 05-14 05-17 05-24 05-25 12-25 12-26"},
    {10, 2025, "01-01 01-06 04-20 04-21 05-01 05-03 06-08 06-19 08-15 11-01 11-11 12-24 12-25 12-26"},
    {10, 2026, "01-01 01-06 04-05 04-06 05-01 05-03 05-24 06-04 08-15 11-01 11-11 12-24 12-25 12-26"},
    {11, 2025, "01-01 04-18 04-20 04-25 05-01 06-10 06-19 08-15 10-05 11-01 12-01 12-08 12-25"},
    {11, 2026, "01-01 04-03 04-05 04-25 05-01 06-04 06-10 08-15 10-05 11-01 12-01 12-08 12-25"},
    {12, 2025, "01-01 01-06 04-18 04-20 04-21 05-01 05-29 06-06 06-08 06-20 06-21 11-01 12-24 12-25 12-26 12-31"},
    {12, 2026, "01-01 01-06 04-03 04-05 04-06 05-01 05-14 05-24 06-06 06-19 06-20 10-31 12-24 12-25 12-26 12-31"},
    {13, 2025, "01-01 01-06 04-18 04-20 04-21 05-01 05-29 06-08 06-20 06-21 11-01 12-06 12-24 12-25 12-26"},
    {13, 2026, "01-01 01-06 04-03 04-05 04-06 05-01 05-14 05-24 06-19 06-20 10-31 12-06 12-24 12-25 12-26"},
};

TEST_F(HolidayFilesTest, PredefinedSetsGiveThePublishedHolidays)
{
    ListHolidaySets();
    // No own files exist yet, so only predefined names are listed, in order, and combined index
    // c.set loads predefined set c.set.
    ASSERT_EQ(HolidayTemplateNames.size(), std::size(PredefinedSetNames));
    for (size_t i = 0; i < std::size(PredefinedSetNames); ++i)
        EXPECT_EQ(HolidayTemplateNames[static_cast<qsizetype>(i)], QString::fromUtf8(PredefinedSetNames[i]));
    EXPECT_TRUE(HolidaySetNames.isEmpty());

    for (const YearCase& c : PublishedYears) {
        SCOPED_TRACE(testing::Message() << PredefinedSetNames[c.set] << " " << c.year);
        LoadHolidaySet(c.set);
        EXPECT_EQ(Feiertage.NameSet, QString::fromUtf8(PredefinedSetNames[c.set]));
        // Both values of the covering flag must give the same days for these sets.
        EXPECT_EQ(HolidayDays(c.year, false), QString::fromLatin1(c.days));
        EXPECT_EQ(HolidayDays(c.year, true), QString::fromLatin1(c.days));
    }
}

struct NamedCase {
    int set;
    TDatum date;
    const char* name;
};

TEST_F(HolidayFilesTest, PredefinedHolidaysCarryTheirNames)
{
    const NamedCase cases[] = {
        {3, {2025, 4, 18}, "Karfreitag"},
        {3, {2026, 4, 3}, "Karfreitag"},
        {3, {2025, 6, 9}, "Pfingstmontag"},
        {3, {2026, 5, 25}, "Pfingstmontag"},
        {3, {2026, 10, 3}, "Tag der Deutschen Einheit"},
        {4, {2025, 5, 5}, "Early May bank holiday"},
        {4, {2026, 5, 25}, "Spring bank holiday"},
        {4, {2025, 8, 25}, "Summer bank holiday"},
        {4, {2026, 12, 28}, "Boxing Day (substitute day)"},
        {4, {2027, 12, 27}, "Christmas Day (substitute day)"},
        {4, {2028, 1, 3}, "New Year's Day (substitute day)"},
        {8, {2025, 4, 26}, "Koningsdag"},
        {12, {2025, 6, 20}, "Midsommarafton"},
        {12, {2026, 6, 19}, "Midsommarafton"},
        {13, {2025, 11, 1}, "Pyhäinpäivä"},
        {13, {2026, 10, 31}, "Pyhäinpäivä"},
        {0, {2025, 9, 11}, "Diada Nacional de Catalunya"},
        {10, {2025, 6, 19}, "Boże Ciało"},
    };
    ListHolidaySets();
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadHolidaySet(c.set);
        // The returned index points into Feiertage.Liste, so its Na gives the name of the matched
        // holiday.
        const int i = HolidayAtDate(c.date, false);
        ASSERT_GE(i, 0);
        EXPECT_EQ(Feiertage.Liste[static_cast<size_t>(i)].Na, QString::fromUtf8(c.name));
    }
}

TEST_F(HolidayFilesTest, PredefinedFilesAreWhatTheProgramWrites)
{
    // Loading and writing a predefined set again gives the same bytes, so an
    // own copy of it is the same file under another name.
    for (int i = 0; QFile::exists(PredefinedHolidaySetPath(i)); ++i) {
        SCOPED_TRACE(i);
        TFeiertage set;
        // The loop stops at the first index without a file, so every predefined set is checked.
        ASSERT_TRUE(ReadHolidaySetFile(PredefinedHolidaySetPath(i), set));
        // The written content must match the predefined file exactly, including key order and CRLF
        // line ends.
        EXPECT_EQ(HolidaySetFileContent(set), ReadTestFile(PredefinedHolidaySetPath(i)));
    }
}

TEST_F(HolidayFilesTest, SaveWritesTheFileAndLoadsBack)
{
    TFeiertage set;
    // A non-ASCII name, so the expected bytes below show the set name written as UTF-8.
    set.NameSet = QString::fromUtf8("Bürozeiten ČR");
    TFeiertag easter = NewHoliday();
    easter.Ty = HolidayEaster;
    easter.Na = QString::fromUtf8("Velikonoční pondělí");
    easter.SO = 1;
    easter.EO = 2;
    easter.SS = TZeit{6, 0, 0};
    TFeiertag rule = NewHoliday();
    rule.Ty = HolidayWeekdayRule;
    rule.Na = QStringLiteral("Rule");
    rule.SM = 6;
    rule.ST = 18;
    rule.SO = -7;
    rule.ES = TZeit{23, 0, 0};
    set.Liste = {easter, rule};
    ASSERT_TRUE(SaveHolidaySet(set, 0));

    // The writer adds Version and Company lines, plus LenHoliday, the number of HolidayN sections
    // that follow.
    EXPECT_TRUE(ReadTestFile(Own(0)).startsWith("[Ident]\r\nName=Holiday Plexa\r\nVersion=0\r\nCompany=Orvane Systems\r\n"
                                                "NameSet=B\xC3\xBCrozeiten \xC4\x8CR\r\n"
                                                "LenHoliday=2\r\n\r\n[Holiday0]\r\n"));
    // Each holiday writes every key in a fixed order, defaults included. The rule sets only SM,
    // ST, SO and ES, so SJ=2016, EO=1, ET=2, EM=1 and EJ=2016 come from NewHoliday. A whole-hour
    // time appears as the bare hour, as in ES=23.
    EXPECT_TRUE(ReadTestFile(Own(0)).contains("[Holiday1]\r\nNa=Rule\r\nTy=1\r\nSO=-7\r\nST=18\r\nSM=6\r\nSJ=2016\r\nSS=0\r\nEO=1\r\n"
                                              "ET=2\r\nEM=1\r\nEJ=2016\r\nES=23\r\n"));

    ListHolidaySets();
    ASSERT_EQ(HolidaySetNames, QStringList{set.NameSet});
    // Index is set first to show that LoadHolidaySet replaces the name and the list but leaves
    // Index as it was.
    Feiertage.Index = 1;
    LoadHolidaySet(0);
    EXPECT_EQ(Feiertage.NameSet, set.NameSet);
    EXPECT_EQ(Feiertage.Liste, set.Liste);
    EXPECT_EQ(Feiertage.Index, 1);
}

TEST_F(HolidayFilesTest, TextsStayOnOneLine)
{
    TFeiertage set;
    // A line break inside a text would start a new key when the file is read. Each CR or LF
    // becomes a space, so a CRLF pair turns into two spaces and the Ty=3 stays part of the name.
    set.NameSet = QStringLiteral("A\r\nLenHoliday=99");
    TFeiertag h = NewHoliday();
    h.Na = QStringLiteral("x\nTy=3");
    set.Liste = {h};
    ASSERT_TRUE(SaveHolidaySet(set, 0));
    TFeiertage back;
    ASSERT_TRUE(ReadHolidaySetFile(Own(0), back));
    ASSERT_EQ(back.Liste.size(), 1U);
    EXPECT_EQ(back.NameSet, QStringLiteral("A  LenHoliday=99"));
    EXPECT_EQ(back.Liste[0].Na, QStringLiteral("x Ty=3"));
    // Ty keeps NewHoliday's default, the fixed yearly kind, instead of taking 3 from the name.
    EXPECT_EQ(back.Liste[0].Ty, HolidayFixedYearly);
}

TEST_F(HolidayFilesTest, FailedSaveKeepsTheOldFile)
{
    TFeiertage set;
    set.NameSet = QStringLiteral("New");
    const QByteArray old = SetFile("Old", "LenHoliday=0\r\n");
    WriteOwn(0, old);
    // A read-only file makes the write fail, and its old bytes must still be there afterwards.
    ASSERT_EQ(::chmod(QFile::encodeName(Own(0)).constData(), 0444), 0);
    EXPECT_FALSE(SaveHolidaySet(set, 0));
    EXPECT_EQ(ReadTestFile(Own(0)), old);
    // A negative file number is refused.
    EXPECT_FALSE(SaveHolidaySet(set, -1));

    // A set the reader would refuse is not written.
    set.Liste.resize(1001);
    // A set may hold at most 1000 holidays; with 1001 the save fails before any file is created.
    EXPECT_FALSE(SaveHolidaySet(set, 1));
    EXPECT_FALSE(QFile::exists(Own(1)));
    set.Liste.resize(1000);
    EXPECT_TRUE(SaveHolidaySet(set, 1));
    EXPECT_TRUE(ReadHolidaySetFile(Own(1), set));
    EXPECT_EQ(set.Liste.size(), 1000U);
    // So is a set whose file would be too large for the reader; the old file stays.
    TFeiertage wordy;
    wordy.NameSet = QStringLiteral("Wordy");
    TFeiertag longName = NewHoliday();
    longName.Na = QString(1000, QLatin1Char('x'));
    wordy.Liste.assign(300, longName);
    WriteOwn(3, old);
    EXPECT_FALSE(SaveHolidaySet(wordy, 3));
    EXPECT_EQ(ReadTestFile(Own(3)), old);
    wordy.Liste.resize(200);
    EXPECT_TRUE(SaveHolidaySet(wordy, 3));
    EXPECT_TRUE(ReadHolidaySetFile(Own(3), wordy));
    EXPECT_EQ(wordy.Liste.size(), 200U);

    const QString own2 = Own(2);
    // With an empty SettingsDir, nothing may be written to a path relative to the working folder.
    SettingsDir.clear();
    EXPECT_FALSE(SaveHolidaySet(set, 2));
    EXPECT_FALSE(QFile::exists(own2));
    EXPECT_FALSE(QFile::exists(QStringLiteral("Holiday2.ini")));
}

TEST_F(HolidayFilesTest, ListingStopsAtTheFirstMissingFile)
{
    // Holiday2.ini is missing, so listing ends before it and D in Holiday3.ini is never listed.
    WriteOwn(0, SetFile("A"));
    WriteOwn(1, SetFile("B"));
    WriteOwn(3, SetFile("D"));
    ListHolidaySets();
    EXPECT_EQ(HolidaySetNames, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(HolidayTemplateNames.size(), std::size(PredefinedSetNames));

    // Combined index 3 with two own sets is predefined set 1.
    LoadHolidaySet(3);
    EXPECT_EQ(Feiertage.NameSet, QString::fromUtf8(PredefinedSetNames[1]));
    LoadHolidaySet(1);
    EXPECT_EQ(Feiertage.NameSet, QStringLiteral("B"));
    // Index -1 loads no set and leaves the name empty.
    LoadHolidaySet(-1);
    EXPECT_TRUE(Feiertage.NameSet.isEmpty());

    // An Ident name without the space, or an empty set name, makes Holiday1.ini invalid, and only
    // A is listed.
    WriteOwn(1, "[Ident]\r\nName=HolidayPlexa\r\nNameSet=B\r\n");
    ListHolidaySets();
    EXPECT_EQ(HolidaySetNames, QStringList{QStringLiteral("A")});
    WriteOwn(1, SetFile(""));
    ListHolidaySets();
    EXPECT_EQ(HolidaySetNames, QStringList{QStringLiteral("A")});

    // Without a settings folder there are no own sets.
    SettingsDir.clear();
    ListHolidaySets();
    EXPECT_TRUE(HolidaySetNames.isEmpty());
    // With no own sets, combined index 0 is the first predefined set.
    LoadHolidaySet(0);
    EXPECT_EQ(Feiertage.NameSet, QString::fromUtf8(PredefinedSetNames[0]));
}

TEST_F(HolidayFilesTest, AnInvalidFileHidesNoLaterSet)
{
    // Files 1, 3 and 5 are refused, for a blank name, a wrong Ident name and a folder in place of
    // a file, yet the scan goes on up to file 6.
    WriteOwn(0, SetFile("A"));
    WriteOwn(1, SetFile("   "));
    WriteOwn(2, SetFile("C"));
    WriteOwn(3, "[Ident]\r\nName=Location Plexa\r\nNameSet=X\r\n");
    WriteOwn(4, SetFile("E"));
    QDir().mkpath(Own(5)); // no regular file
    WriteOwn(6, SetFile("G"));
    ListHolidaySets();
    EXPECT_EQ(HolidaySetNames, (QStringList{"A", "C", "E", "G"}));
    // Each listed set loads from its own file; the predefined ones follow.
    const char* const loaded[] = {"A", "C", "E", "G"};
    // Listed index i maps to the file it came from, so index 1 loads C from Holiday2.ini, past the
    // refused file.
    for (int i = 0; i < 4; ++i) {
        LoadHolidaySet(i);
        EXPECT_EQ(Feiertage.NameSet, QString::fromLatin1(loaded[i])) << i;
    }
    // Four own sets are listed, so combined index 4 is the first predefined set.
    LoadHolidaySet(4);
    EXPECT_EQ(Feiertage.NameSet, QString::fromUtf8(PredefinedSetNames[0]));
}

TEST_F(HolidayFilesTest, ASetNameBlankAfterTrimmingIsNeitherWrittenNorRead)
{
    struct Case {
        const char* what;
        QString name;
        QString stored; // empty: refused
    };
    // Trimming counts tab, no-break space, ideographic space and line breaks as blanks. A name
    // that remains is stored trimmed, as the Werk 2 case shows.
    const Case cases[] = {
        {"empty", QString(), QString()},
        {"blanks", QStringLiteral("   "), QString()},
        {"tab, no-break and ideographic spaces", QString::fromUtf8("\t\u00a0\u3000"), QString()},
        {"line breaks", QStringLiteral("\r\n"), QString()},
        {"a name", QStringLiteral("A"), QStringLiteral("A")},
        {"a name between blanks", QString::fromUtf8(" \u00a0Werk 2 "), QStringLiteral("Werk 2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed first, so that a refused save cannot leave the previous case's file
        // to be listed.
        QFile::remove(Own(0));
        EXPECT_EQ(IsValidHolidaySetName(c.name), !c.stored.isEmpty());
        TFeiertage set;
        set.NameSet = c.name;
        EXPECT_EQ(SaveHolidaySet(set, 0), !c.stored.isEmpty());
        EXPECT_EQ(QFile::exists(Own(0)), !c.stored.isEmpty());
        ListHolidaySets();
        EXPECT_EQ(HolidaySetNames, c.stored.isEmpty() ? QStringList() : QStringList{c.stored});
        // The reader takes the same rule for a file written by hand.
        WriteOwn(0, SetFile(c.name.toUtf8()));
        ListHolidaySets();
        EXPECT_EQ(HolidaySetNames, c.stored.isEmpty() ? QStringList() : QStringList{c.stored});
    }
}

struct DamagedCase {
    const char* what;
    QByteArray content;
    bool accepted;
    std::vector<int32_t> kinds; // of the holidays that were loaded
};

TEST_F(HolidayFilesTest, DamagedFiles)
{
    // Two valid holidays of kinds 2 and 1, shared by the cases that vary only the header.
    const QByteArray holidays = "[Holiday0]\r\nTy=2\r\nSO=-2\r\nEO=-1\r\n\r\n[Holiday1]\r\nTy=1\r\nSO=5\r\n";
    // A refused file returns false. An accepted file may still drop single holidays, seen as
    // missing kinds: the unreadable count reads none, kinds 5 and -1 and weekday codes 7 and -8
    // are dropped, and of the two CNY holidays only the one with SO=-20 and EO=20 is kept.
    const DamagedCase cases[] = {
        {"intact", SetFile("S", "LenHoliday=2\r\n" + holidays), true, {2, 1}},
        {"absurd count", SetFile("S", "LenHoliday=2000000000\r\n" + holidays), false, {}},
        {"count beyond the file", SetFile("S", "LenHoliday=100\r\n" + holidays), false, {}},
        {"more holidays than a set may hold", SetFile("S", "LenHoliday=1001\r\n;" + QByteArray(20000, 'x') + "\r\n"), false, {}},
        {"file too large", SetFile("S", "LenHoliday=0\r\n;" + QByteArray(300 * 1024, 'x') + "\r\n"), false, {}},
        {"negative count", SetFile("S", "LenHoliday=-1\r\n" + holidays), false, {}},
        {"unreadable count", SetFile("S", "LenHoliday=many\r\n" + holidays), true, {}},
        {"bad kind", SetFile("S", "LenHoliday=2\r\n[Holiday0]\r\nTy=5\r\n[Holiday1]\r\nTy=-1\r\n"), true, {}},
        {"bad weekday code", SetFile("S", "LenHoliday=2\r\n[Holiday0]\r\nTy=1\r\nSO=7\r\n[Holiday1]\r\nTy=1\r\nSO=-8\r\n"), true, {}},
        {"Easter offset beyond the day codes", SetFile("S", "LenHoliday=2\r\n[Holiday0]\r\nTy=2\r\nSO=-82\r\n[Holiday1]\r\nTy=2\r\nEO=175\r\n"), true, {}},
        {"CNY offset beyond the day codes", SetFile("S", "LenHoliday=2\r\n[Holiday0]\r\nTy=3\r\nSO=21\r\n[Holiday1]\r\nTy=3\r\nSO=-20\r\nEO=20\r\n"), true, {3}},
        {"no set name", SetFile("", "LenHoliday=2\r\n" + holidays), false, {}},
        {"not a holiday file", "[Ident]\r\nName=Location Plexa\r\nNameSet=S\r\n", false, {}},
        {"binary", QByteArray("\0\xff\x01[", 4), false, {}},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteOwn(0, c.content);
        // The set starts with a name and one holiday, so the checks show that a refused read
        // empties both and an accepted read replaces them.
        TFeiertage set;
        set.NameSet = QStringLiteral("before");
        set.Liste = {NewHoliday()};
        EXPECT_EQ(ReadHolidaySetFile(Own(0), set), c.accepted);
        EXPECT_EQ(set.NameSet.isEmpty(), !c.accepted);
        std::vector<int32_t> kinds;
        for (const TFeiertag& h : set.Liste)
            kinds.push_back(h.Ty);
        EXPECT_EQ(kinds, c.kinds);
    }
    // A missing path and a folder are refused, just like damaged files.
    EXPECT_FALSE(ReadHolidaySetFile(TempPath(QStringLiteral("missing.ini")), Feiertage));
    EXPECT_FALSE(ReadHolidaySetFile(SettingsDir, Feiertage)); // a folder
}

TEST_F(HolidayFilesTest, MissingAndMalformedKeysTakeTheDefaults)
{
    // Holiday0 has only a name. Holiday1 mixes out-of-range values (SJ=70000, SS=25, ES=-1) and a
    // malformed one (SM=x) with a valid kind and a hexadecimal day.
    WriteOwn(0, SetFile("S", "LenHoliday=2\r\n[Holiday0]\r\nNa=only a name\r\n\r\n"
                             "[Holiday1]\r\nTy=4\r\nSJ=70000\r\nSM=x\r\nSS=25\r\nES=-1\r\nST=$1F\r\n"));
    TFeiertage set;
    ASSERT_TRUE(ReadHolidaySetFile(Own(0), set));
    ASSERT_EQ(set.Liste.size(), 2U);
    // Each bad value falls back to NewHoliday's default, and the holiday is kept rather than
    // refused. Ty=4 gives HolidayFixedOnce, and ST=$1F is read as hexadecimal, giving 31.
    TFeiertag expected = NewHoliday();
    expected.Na = QStringLiteral("only a name");
    EXPECT_EQ(set.Liste[0], expected);
    expected = NewHoliday();
    expected.Ty = HolidayFixedOnce;
    expected.ST = 31;
    EXPECT_EQ(set.Liste[1], expected);
}

} // namespace
