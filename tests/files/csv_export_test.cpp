/*
 * Tests the CSV project export block by block and as a whole file. UseDevice builds the device
 * info, a new project and empty project info. Block runs one writer on a fresh context for a given
 * channel and program. Program runs the writers of one program in the order the channel loop uses.
 * Whole decodes the complete bytes of BuildCsvExport. Expected texts are CR LF rows built by
 * Lines. The later tests cover the separator taken from the locale, the code page, quoting and
 * formula guarding, translated captions, replacing the output file, and reading the file back with
 * Python's csv module.
 */
#include "csv/csv_blocks.h"
#include "csv/csv_context.h"
#include "csv/csv_export.h"
#include "project_file_fixture.h"

#include "devices/device_info.h"
#include "io/ansi_codec.h"
#include "project/project_defaults.h"
#include "projectfile/project_file_writer.h"
#include "report/captions.h"
#include "rules/memory_count.h"
#include "texts/translation.h"
#include "test_entries.h"

#include <QFile>
#include <QFileDevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using Writer = void (*)(CsvExportContext&);

// Lines of a CSV text, each ended by CR LF.
QString Lines(std::initializer_list<const char*> lines)
{
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}

// Weekday masks of the project data: bit 7 is Monday.
constexpr uint8_t Mon = 0x80, Tue = 0x40, Wed = 0x20, Thu = 0x10, Fri = 0x08, Sat = 0x04, Sun = 0x02;

class CsvExportTest : public ProjectFileTest {
protected:
    void SetUp() override
    {
        ProjectFileTest::SetUp();
        // A German desktop: ';' between cells, '.' between thousands.
        SetLocaleFacts(LocaleFacts{u',', u'.', u';', QStringLiteral("HH:mm:ss")});
    }

    void TearDown() override
    {
        // Drops the language loaded by RowTextsAndCaptionsFollowTheLanguage, so English row texts
        // hold for the next test.
        UseNoCatalog();
        ProjectFileTest::TearDown();
    }

    static void UseDevice(int type)
    {
        BuildDeviceInfo(type, DeviceInfo);
        NewProject();
        // Cleared project info leaves the header cells empty unless a test fills them.
        ClearProjektInfo(0);
    }

    static QString Block(Writer writer, int ch = 1, int p = 0)
    {
        // CsvSeparator follows the locale facts, which SetUp sets to ';'.
        CsvExportContext c(CsvSeparator());
        c.ch = ch;
        c.p = p;
        writer(c);
        return c.Text();
    }

    // The writers of one program, in the order of the channel loop.
    static QString Program(int ch, int p)
    {
        CsvExportContext c(CsvSeparator());
        c.ch = ch;
        c.p = p;
        // Each writer appends to the same context, so this order is the order of the rows in the
        // expected text.
        for (Writer w : {ExportCsvLight, ExportCsvChannelAstro, ExportCsvMeterPulse, ExportCsvProgramHead,
                 ExportCsvSwitchings, ExportCsvDateRanges})
            w(c);
        return c.Text();
    }

    static QString Whole()
    {
        // The export is built as code page bytes. Decoding it lets the tests compare QStrings.
        return AnsiCodec::Decode(BuildCsvExport(CsvKindProject));
    }
};

// ---- Device 68: one channel, program 1 of four fixed entries ------------------

TEST_F(CsvExportTest, Device68Header)
{
    UseDevice(68);
    ProjektInfo.Na = "Halle 3";
    ProjektInfo.Be = {QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")};
    ProjektInfo.Ku = QStringLiteral("Kunde");
    ProjektInfo.Er = QStringLiteral("Errichter");
    ProjektInfo.ErAd = {QStringLiteral("Weg 2")};
    // Further description lines go under an empty first cell. An address list with no entries
    // leaves a bare "Address;" row.
    EXPECT_EQ(Block(ExportCsvHeader), Lines({
        "Project;",
        "Title;Halle 3;",
        "Description;Zeile 1;",
        ";Zeile 2;",
        "Device;QLM+ 1C - VIRTA  /  QLM DCF - VIRTA;",
        "File Name;;",
        "Last Change;;",
        "",
        "Customer;",
        "Name;Kunde;",
        "Address;",
        "",
        "Creator;",
        "Name;Errichter;",
        "Address;Weg 2;",
    }));

    // With a saved project: its name without the folder and when it changed,
    // in the locale's long time format.
    const QString path = WriteTestFile(TempPath(QStringLiteral("Anlage.PXA")), "x");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A fixed modification time keeps the "Last Change" cell predictable. Its time part follows
    // the "hh.mm.ss" format set two lines below.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)), QFileDevice::FileModificationTime));
    file.close();
    SetProjectFileName(QFile::encodeName(path));
    SetLocaleFacts(LocaleFacts{u',', u'.', u';', QStringLiteral("hh.mm.ss")});
    const QString header = Block(ExportCsvHeader);
    EXPECT_TRUE(header.contains(Lines({"File Name;Anlage.PXA;", "Last Change;04.03.2025     05.06.07;"})))
        << header.toStdString();
    // A saved name whose file is gone has no change time.
    QFile::remove(path);
    // The name comes from the saved path; the time needs the file itself.
    EXPECT_TRUE(Block(ExportCsvHeader).contains(Lines({"File Name;Anlage.PXA;", "Last Change;;"})));
}

TEST_F(CsvExportTest, Device68WeeklyTable)
{
    UseDevice(68);
    TP& p0 = Data.K[1].P[0];
    // Judged by the expected rows, the first argument picks the row type: 0 for Switch, 1 for
    // Pulse, 2 for Cycle.
    p0.SZ.push_back(NewSZEntryWith(0, 1, TZeit{6, 30, 0}, Mon | Tue | Wed | Thu | Fri));
    TSchaltzeit pulse = NewSZEntryWith(1, 1, TZeit{12, 0, 0}, Sat);
    pulse.Im = TZeit{0, 0, 5};
    p0.SZ.push_back(pulse);
    TSchaltzeit cycle = NewSZEntryWith(2, 1, TZeit{8, 0, 0}, Sun);
    cycle.Pu = TZeit{0, 1, 0};
    cycle.Pa = TZeit{0, 2, 30};
    cycle.En = TZeit{18, 0, 0};
    cycle.Ed = Wed;
    p0.SZ.push_back(cycle);
    TSchaltzeit endless = cycle;
    endless.We = Thu;
    // The copy differs only in its day and in Ed. With Ed at 1 the last cell reads "Endless"
    // instead of a weekday.
    endless.Ed = 1;
    p0.SZ.push_back(endless);
    // No lux, astro or meter pulse on this device; no "Switchings" heading.
    EXPECT_EQ(Program(1, 0), Lines({
        "",
        "Standard Program;Function:  Switching Program;",
        "Type;Status;Time;Mon;Tue;Wed;Thu;Fri;Sat;Sun;Pulse Duration;Cycle Pulse ;Cycle Pause;Cycle End;Cycle End;",
        "Switch;On;06:30:00;x;x;x;x;x;;;;;;;",
        "Pulse;On;12:00:00;;;;;;x;;00:00:05;;;;",
        "Cycle;;08:00:00;;;;;;;x;;00:01:00;00:02:30;18:00:00;Wednesday;",
        "Cycle;;08:00:00;;;;x;;;;;00:01:00;00:02:30;;Endless;",
    }));

    // Shown from Sunday, a Monday entry has its mark in the second column.
    FirstWeekdayOffset = 6;
    p0.SZ = {NewSZEntryWith(0, 0, TZeit{7, 0, 0}, Mon)};
    EXPECT_EQ(Block(ExportCsvSwitchings), Lines({
        "Type;Status;Time;Sun;Mon;Tue;Wed;Thu;Fri;Sat;Pulse Duration;Cycle Pulse ;Cycle Pause;Cycle End;Cycle End;",
        "Switch;Off;07:00:00;;x;;;;;;;;;;",
    }));
    p0.SZ.clear();
    // An empty list writes "Empty" with no separator after it.
    EXPECT_EQ(Block(ExportCsvSwitchings), QStringLiteral("Empty\r\n"));
}

TEST_F(CsvExportTest, Device68SpecialPrograms)
{
    UseDevice(68);
    TK& k = Data.K[1];
    // On this device the four entries of a special program are written as two On/Off pairs, taken
    // in list order: 06:00/08:00 and 17:00/22:15.
    k.P[1].SZ = {NewSZEntryWith(0, 1, TZeit{6, 0, 0}, 0xFE), NewSZEntryWith(0, 0, TZeit{8, 0, 0}, 0xFE),
        NewSZEntryWith(0, 1, TZeit{17, 0, 0}, 0xFE), NewSZEntryWith(0, 0, TZeit{22, 15, 0}, 0xFE)};
    k.P[1].DB = {FixedRange(TDatum{2025, 1, 1}, TZeit{0, 0, 0}, TDatum{2025, 1, 2}, TZeit{0, 0, 0})};
    EXPECT_EQ(Program(1, 1), Lines({
        "",
        "Extra Program 1;Function:  Switching Program;",
        ";On;Off;",
        "1.;06:00;08:00;",
        "2.;17:00;22:15;",
        "",
        "",
        "Date Range;",
        "Type;Start;;End;;Duration;",
        "Fix Date;01.01.2025  ;00:00;02.01.2025  ;00:00;1d 00h;",
    }));

    // A damaged program 1 with two entries: the missing times stay empty.
    k.P[1].SZ.resize(2);
    EXPECT_EQ(Block(ExportCsvProgramHead, 1, 1), Lines({
        "",
        "Extra Program 1;Function:  Switching Program;",
        ";On;Off;",
        "1.;06:00;08:00;",
        "2.;;;",
        "",
    }));
    k.P[1].SZ.clear();
    // With no entries, both pairs are written empty.
    EXPECT_TRUE(Block(ExportCsvProgramHead, 1, 1).endsWith(Lines({"1.;;;", "2.;;;", ""})));

    // Without date entries: "Empty" without a separator, then the empty
    // date table with one.
    EXPECT_EQ(Program(1, 2), Lines({
        "",
        "Extra Program 2;Function:  On;",
        "Empty",
        "",
        "Date Range;",
        "Empty;",
    }));
}

TEST_F(CsvExportTest, Device68Settings)
{
    UseDevice(68);
    TSetting& s = Data.Setting;
    s.SoWi.SRe = 6; // IRAN in this device's list
    s.Ferien[1].Fu = 0;
    s.Se[1] = 0;
    // The timer row shows the first time, {1, 2, 3}, as "1 h  2 min" without its seconds.
    s.Extern[1] = TExtern{1, 0, 1, 1, 0, TZeit{1, 2, 3}, TZeit{0, 1, 0}};
    EXPECT_EQ(Block(ExportCsvSettings), Lines({
        "",
        "Device Settings;",
        "Time/Date;",
        "Time Format;24h;",
        "Date Format;31.12.00;",
        "First day of the week;Monday;",
        "Easter Rule;Standard;",
        "Summer/Winter Rule;IRAN;1. Farwardin   -   30. Shahriwar",
        "",
        "Holiday;",
        ";;Begin;;End;",
        "C 1;Not active;",
        "Options;",
        "Service Interval;",
        "C 1;0h;",
        "External Input;",
        "C 1;Push Button;Timer Short Term Circuit;Timer On;1 h  2 min;",
        "LCD Illumination;Off after 1 Minute;",
    }));

    // Staircase light and the switch button.
    s.Extern[1] = TExtern{1, 0, 2, 0, 1, TZeit{0, 1, 0}, TZeit{0, 3, 0}};
    EXPECT_TRUE(Block(ExportCsvSettings).contains(Lines({"C 1;Push Button;Staircase Light;Resettable;0 h  3 min;"})));
    s.Extern[1] = TExtern{2, 0, 0, 0, 0, TZeit{0, 1, 0}, TZeit{0, 1, 0}};
    EXPECT_TRUE(Block(ExportCsvSettings).contains(Lines({"C 1;Switch Button;Permanent On;"})));

    // Rule by fixed date.
    s.SoWi = TSoWiRegel{8, 0, TDatum{0, 3, 30}, TZeit{2, 0, 0}, 0, 0, TDatum{0, 10, 26}, TZeit{3, 0, 0}, 0};
    EXPECT_TRUE(Block(ExportCsvSettings)
                    .contains(Lines({
                        "Summer/Winter Rule;Fix Date;Date;Hour;",
                        ";Winter  >  Summer;30.03;2h > 3h;",
                        ";Summer  >  Winter;26.10;4h > 3h;",
                    })));
}

// ---- Device 43: eight channels, own astro table, optional special programs ------

TEST_F(CsvExportTest, Device43LocationNeedsAnAstroChannel)
{
    UseDevice(43);
    Data.Ort.Br = 48;
    Data.Ort.La = -12;
    Data.Ort.Zz = 13;
    Data.AstroTab.En = 1;
    Data.AstroTab.Na = "Tabelle A";
    // With no astro channel, the location block is not written at all.
    EXPECT_EQ(Block(ExportCsvLocation), QString());

    // Kf alone is not enough; UpdateChannelKinds must run before the location block appears.
    Data.K[2].Kf = 1;
    UpdateChannelKinds();
    // A negative longitude keeps its sign and reads "West". While the own table is active, the
    // location is marked "Not active".
    EXPECT_EQ(Block(ExportCsvLocation), Lines({
        ";",
        ";",
        "Location;Not active;",
        "Latitude;48° North;",
        "Longitude;-12° West;",
        "Timezone;UTC +1h;",
        "Country;;",
        "City;;",
        "",
        "Favourites;",
        "Empty;",
        "Own Astro Table;Active;",
        "Name;Tabelle A;",
    }));

    Data.AstroTab.En = 0;
    Data.AstroTab.Na.clear();
    Data.Fav[0].Name = QStringLiteral("Köln");
    Data.Fav[0].Br = 50;
    Data.Fav[0].La = 7;
    Data.Fav[0].Zz = 12;
    // Favourites are numbered from 1, and the own table row now reads "Not active".
    EXPECT_TRUE(Block(ExportCsvLocation)
                    .endsWith(Lines({"Favourites;", "1.;Köln;50° North;7° East;UTC ;", "Own Astro Table;Not active;"})));
}

TEST_F(CsvExportTest, Device43AstroChannelAndSwitchingsOfSpecialPrograms)
{
    UseDevice(43);
    TK& k = Data.K[2];
    k.Kf = 1;
    UpdateChannelKinds();
    k.OM = -15;
    k.OA = 20;
    k.Mo = 2; // this device pulses in astro mode 2
    k.IM = 1;
    k.IZ = TZeit{0, 1, 30};
    // Offsets keep their sign, and the pulse time is written as minutes and seconds.
    EXPECT_EQ(Block(ExportCsvChannelAstro, 2), Lines({
        "",
        "Offset;",
        "Sunrise;-15 min;",
        "Sunset;20 min;",
        "",
        "Astromode;",
        "Astro Pulse;Morning;1 min  30 s;",
    }));
    // A channel without the astro program writes nothing.
    EXPECT_EQ(Block(ExportCsvChannelAstro, 1), QString());
    // Once the astro page has shown a channel, its labels carry the offset.
    {
        // The source answers only for one label and returns nullopt for the others, so "Sunset"
        // keeps its default caption. It is removed when this block ends.
        const TScopedCaptionSource astro("FrameAstro", [](std::string_view label) -> std::optional<QString> {
            if (label == "TntLabelMorgens")
                return QStringLiteral("Offset  Sunrise");
            return std::nullopt;
        });
        EXPECT_TRUE(Block(ExportCsvChannelAstro, 2).contains(Lines({"Offset  Sunrise;-15 min;", "Sunset;20 min;"})));
    }

    // Special programs have their own switching table under a heading.
    Data.K[1].P[1].SZ = {NewSZEntryWith(0, 1, TZeit{7, 1, 0}, 0xFE)};
    // Unlike device 68's On/Off pairs, a special program here gets a "Switchings" heading and the
    // full week table.
    EXPECT_EQ(Program(1, 1), Lines({
        "",
        "Extra Program 1;Function:  Switching Program;",
        "",
        "Switchings;",
        "Type;Status;Time;Mon;Tue;Wed;Thu;Fri;Sat;Sun;Pulse Duration;Cycle Pulse ;Cycle Pause;Cycle End;Cycle End;",
        "Switch;On;07:01:00;x;x;x;x;x;x;x;;;;;",
        "",
        "Date Range;",
        "Empty;",
    }));
}

TEST_F(CsvExportTest, Device43ChannelLoopLeavesOutUnusedSpecialPrograms)
{
    UseDevice(43);
    ProjektInfo.Kanalname[1] = QStringLiteral("Flur");
    // Only program 16 has data, so it is the only special program the loop writes for channel 1.
    Data.K[1].P[16].DB = {FixedRange(TDatum{2025, 5, 1}, TZeit{0, 0, 0}, TDatum{2025, 5, 2}, TZeit{0, 0, 0})};
    const QString csv = Whole();
    // Each channel title follows two blank rows and has its name after two spaces. Channel 2 has
    // no name, so its title ends in those spaces.
    EXPECT_TRUE(csv.contains(Lines({
        "",
        "",
        "Channel  1  Flur;",
        "",
        "Standard Program;Function:  Switching Program;",
        "",
        "Switchings;",
        "Empty",
        "",
        "Extra Program 16;Function:  Off;",
        "",
        "Switchings;",
        "Empty",
        "",
        "Date Range;",
        "Type;Start;;End;;Duration;",
        "Fix Date;01.05.2025  ;00:00;02.05.2025  ;00:00;1d 00h;",
        "",
        "",
        "Channel  2  ;",
    }))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QStringLiteral("Extra Program 1;")));
}

TEST_F(CsvExportTest, Device43OwnRuleAndOwnSummerWinterTable)
{
    UseDevice(43);
    TSetting& s = Data.Setting;
    // Own rule: to summer time by date, to winter time by week.
    s.SoWi = TSoWiRegel{7, 1, TDatum{0, 3, 29}, TZeit{2, 0, 0}, 0, 0, TDatum{0, 10, 5}, TZeit{3, 0, 0}, 6};
    s.SoWiTab.Na = "Eigen";
    // Only 2009 has a row. Every other year from 2008 to 2099 is written as its number alone.
    s.SoWiTab.Zeilen[2009] = TSoWiZeile{0, 1, TDatum{2009, 3, 29}, 2, TDatum{2009, 10, 25}, 3};
    const QString settings = Block(ExportCsvSettings);
    EXPECT_TRUE(settings.contains(Lines({
        "Summer/Winter Rule;Own Rule;",
        ";Winter  >  Summer;;Date;;Hour;",
        ";;Fix Date;29.03;;2h > 3h;",
        ";Summer  >  Winter;;Week;Month;Hour;Weekday;",
        ";;Free Rule;Last;10;4h > 3h;Sunday;",
        "",
    }))) << settings.toStdString();
    EXPECT_TRUE(settings.contains(Lines({
        "Options;",
        "LCD Illumination;Off after 1 Minute;",
        "Summer/Winter Table;",
        "Name;Eigen;",
        "Year;> Summer;;> Winter;",
        "2008;",
        "2009;29.03;2h > 3h;25.10;4h > 3h;",
        "2010;",
    }))) << settings.toStdString();
    EXPECT_TRUE(settings.endsWith(Lines({"2098;", "2099;"})));
    // A table without a name is not written.
    s.SoWiTab.Na.clear();
    EXPECT_FALSE(Block(ExportCsvSettings).contains(QStringLiteral("Summer/Winter Table")));
}

// ---- Device 71: astro device with two time ranges in program 1 -----------------

TEST_F(CsvExportTest, Device71AstroBlockAndTimeRanges)
{
    UseDevice(71);
    TK& k = Data.K[1];
    k.AZ = 1;
    k.OM = 5;
    k.OA = -10;
    k.Mo = 0;
    // With Mo at 0 the mode row is "On at sunset + Off at sunrise", which also appears in the
    // program head below.
    EXPECT_EQ(Block(ExportCsvChannelAstro), Lines({
        "",
        "Astrotime;Twilight;",
        "",
        "Offset;",
        "Sunrise;5 min;",
        "Sunset;-10 min;",
        "",
        "Astromode;",
        "On at sunset + Off at sunrise;",
    }));

    TP& p1 = k.P[1];
    p1.DB = {FixedRange(TDatum{2025, 12, 24}, TZeit{0, 0, 0}, TDatum{2025, 12, 26}, TZeit{12, 0, 0})};
    p1.SA = TZeit{23, 0, 0};
    p1.DA = TZeit{0, 10, 0};
    p1.SE = KeineZeit; // no start: no end cell
    // The night break shows both times; the light-on row shows only the empty-time text.
    EXPECT_EQ(Block(ExportCsvProgramHead, 1, 1), Lines({
        "",
        "Extra Program 1;Function:  Astro      On at sunset + Off at sunrise;",
        ";Start Time;Duration Until;",
        "Night Break;23:00;00:10;",
        "Light On;-- :-- ;",
    }));
    // Program 2 with dates shows no ranges; without dates "Empty".
    k.P[2].DB = p1.DB;
    // Program 2 has no time ranges. Its date entries only decide between nothing and "Empty".
    EXPECT_EQ(Block(ExportCsvProgramHead, 1, 2), Lines({"", "Extra Program 2;Function:  On;"}));
    k.P[2].DB.clear();
    EXPECT_EQ(Block(ExportCsvProgramHead, 1, 2), Lines({"", "Extra Program 2;Function:  On;", "Empty"}));
}

TEST_F(CsvExportTest, Device71PeriodTable)
{
    UseDevice(71);
    // Monday and Wednesday 22:00 to 02:00: the period ends on the next day.
    TSchaltzeit night = NewSZEntryWith(3, 3, TZeit{22, 0, 0}, Mon | Wed);
    night.Fe = TZeit{2, 0, 0};
    // For several days, the end day of each start day follows from the times: 22:00 to 02:00 ends
    // the next day, so Mon and Wed end on Tue and Thu whatever Fd holds.
    night.Fd = Sun;
    // One day: the stored end day counts.
    TSchaltzeit single = NewSZEntryWith(3, 2, TZeit{22, 0, 0}, Fri);
    single.Fe = TZeit{2, 0, 0};
    // With a single day, the stored end day counts: Fri ends on Sat.
    single.Fd = Sat;
    Data.K[1].P[0].SZ = {night, single};
    EXPECT_EQ(Block(ExportCsvSwitchings), Lines({
        "Type;Status;Start Time;Mon;Tue;Wed;Thu;Fri;Sat;Sun;Duration Until;Mon;Tue;Wed;Thu;Fri;Sat;Sun;",
        "Switch;On Period;22:00:00;x;;x;;;;;02:00:00;;x;;x;;;;",
        "Switch;Off Period;22:00:00;;;;;x;;;02:00:00;;;;;;x;;",
    }));
}

TEST_F(CsvExportTest, Device71Settings)
{
    UseDevice(71);
    TSetting& s = Data.Setting;
    s.SoWi = TSoWiRegel{1, 0, TDatum{0, 3, 5}, TZeit{2, 0, 0}, 6, 0, TDatum{0, 10, 5}, TZeit{3, 0, 0}, 6};
    s.Kombi = 2;
    s.UTag = 7;
    s.UZeit = TZeit{13, 30, 0};
    s.Se[1] = 500;
    s.Sk[1] = 2;
    s.Ferien[2].Fu = 2;
    s.Ferien[2].SD = TDatum{2025, 7, 1};
    s.Ferien[2].SZ = TZeit{8, 0, 0};
    s.Ferien[2].ED = TDatum{2025, 8, 15};
    s.Ferien[2].EZ = TZeit{17, 0, 0};
    // The one channel with a service interval names its signalling target; a channel with 0h shows
    // "-". Only channel 2's holiday is on.
    EXPECT_EQ(Block(ExportCsvSettings), Lines({
        "",
        "Device Settings;",
        "Time/Date;",
        "Time Format;24h;",
        "Date Format;31.12.00;",
        "First day of the week;Monday;",
        "Easter Rule;Standard;",
        "Summer/Winter Rule;Europe;Week;Month;Hour;Weekday;",
        ";Winter  >  Summer;Last;3;2h > 3h;Sunday;",
        ";Summer  >  Winter;Last;10;4h > 3h;Sunday;",
        "",
        "Holiday;",
        ";;Begin;;End;",
        "C 1;Not active;",
        "C 2;On;01.07.2025;08:00;15.08.2025;17:00;",
        "Options;",
        "Channel Combination;Program Changeover;Every Day;13:30;",
        "Service Interval;",
        "C 1;500h;Signalling To;Channel  2;",
        "C 2;0h;Signalling To;-;",
        "External Input;",
        "C 1;Not active;",
        "C 2;Not active;",
        "LCD Illumination;Off after 1 Minute;",
    }));
}

// ---- A class the program does not offer ----------------------------------------

TEST_F(CsvExportTest, UnofferedDeviceClassWritesTheHeaderOnly)
{
    UseDevice(17);
    // For a device the program does not offer, only the header block and its closing blank row are
    // written.
    ASSERT_FALSE(IsKnownDevice(17));
    EXPECT_EQ(Whole(), Lines({
        "Project;",
        "Title;;",
        "Description;",
        "Device;;",
        "File Name;;",
        "Last Change;;",
        "",
        "Customer;",
        "Name;;",
        "Address;",
        "",
        "Creator;",
        "Name;;",
        "Address;",
        "",
    }));
}

// ---- Channel loop ----------------------------------------------------------------

TEST_F(CsvExportTest, SignallingTargetEndsItsChannelAfterTheTitle)
{
    UseDevice(35);
    Data.Setting.Sk[1] = 3;
    const QString csv = Whole();
    // Channel 3 is the signalling target of channel 1, so its section is only the title,
    // "Signalling;" and a blank row.
    EXPECT_TRUE(csv.contains(Lines({"", "Channel  3  ;", "Signalling;", "", "Channel  4  ;"}))) << csv.toStdString();
}

TEST_F(CsvExportTest, ApplicationsAreShownByMemoryOrMeterPulse)
{
    UseDevice(37);
    Data.K[2].P[0].SZ = {NewSZEntryWith(0, 1, TZeit{6, 0, 0}, 0xFE)};
    TarifDaten.Impuls[5] = TTarifImpuls{1, 1, 15, 9};
    // Data2 is filled and the memory counts are computed before the export, which decides from
    // them which applications to write.
    Data2 = Data;
    AllMemoryCounts();
    const QString csv = Whole();
    EXPECT_FALSE(csv.contains(QStringLiteral("Application  1  ;")));
    EXPECT_TRUE(csv.contains(QStringLiteral("\r\nApplication  2  ;\r\n")));
    // Applications 1 and 3 have neither an entry nor a meter pulse.
    EXPECT_FALSE(csv.contains(QStringLiteral("Application  3  ;")));
    // A meter pulse alone shows the application, with the pulse's values.
    EXPECT_TRUE(csv.contains(Lines({
        "Application  5  ;",
        "",
        "Meter Pulse;",
        "Begin of the period;On;Period 15min;Length of the pulse 9s;",
        "",
    }))) << csv.toStdString();
}

TEST_F(CsvExportTest, PacketsListNamedTariffPrograms)
{
    UseDevice(37);
    ProjektInfo.KanalGeraet[5] = QStringLiteral("Pumpe");
    TarifDaten.Prog[1].Na = QStringLiteral("Nacht");
    TarifDaten.Prog[1].Ka1 = 5;
    TarifDaten.Prog[3].Na = QStringLiteral("Tag");
    TarifDaten.Prog[3].Ka2 = 6;
    // Only the named programs 1 and 3 are listed. A channel without a device name is written as
    // "Application" and its number.
    EXPECT_EQ(Block(ExportCsvPackets), Lines({
        ";",
        ";",
        "Packet;",
        ";Name;Channel 1;Channel 2;Channel 3;Channel 4;;",
        "1;Nacht;Pumpe;;;;;",
        "3;Tag;;Application  6;;;;",
    }));
}

TEST_F(CsvExportTest, LuxPerWeekdayFollowsTheFirstWeekday)
{
    UseDevice(13); // lux per weekday, light sensor, lux and ranges in special programs
    TK& k = Data.K[1];
    for (long d = 1; d <= 7; ++d) {
        // Day index d gets 1000·d and d. With the offset 6, Sunday comes first and shows 7.000 lx,
        // so index 7 is Sunday.
        k.L[0][d] = static_cast<int32_t>(1000 * d);
        k.L[1][d] = static_cast<int32_t>(d);
    }
    k.VE = TZeit{0, 1, 5};
    FirstWeekdayOffset = 6;
    // The off delay was not set and keeps its default of one minute.
    EXPECT_EQ(Block(ExportCsvLight), Lines({
        "",
        "Lux Values;",
        ";On;Off;",
        "Sun;7.000 lx;7 lx;",
        "Mon;1.000 lx;1 lx;",
        "Tue;2.000 lx;2 lx;",
        "Wed;3.000 lx;3 lx;",
        "Thu;4.000 lx;4 lx;",
        "Fri;5.000 lx;5 lx;",
        "Sat;6.000 lx;6 lx;",
        "",
        "Delay Time;",
        ";On;Off;",
        ";1 min  5 s;1 min  0 s;",
    }));
    TP& p2 = k.P[2];
    p2.DB = {FixedRange(TDatum{2025, 1, 1}, TZeit{0, 0, 0}, TDatum{2025, 1, 2}, TZeit{0, 0, 0})};
    p2.LE = 1500;
    p2.LA = 20;
    p2.SA = TZeit{23, 0, 0};
    p2.SE = TZeit{5, 0, 0};
    // The two 00:01 durations are the project defaults, since only the start times were set.
    EXPECT_EQ(Block(ExportCsvProgramHead, 1, 2), Lines({
        "",
        "Extra Program 2;Function:  On;",
        "Lux Values;",
        ";On;Off;",
        ";1.500 lx;20 lx;",
        ";Start Time;Duration Until;",
        "Night Break;23:00;00:01;",
        "Light On;05:00;00:01;",
    }));
}

// ---- Date entries and the clock -----------------------------------------------------

TEST_F(CsvExportTest, DateEntryDurationsFollowTheYearOfTheClock)
{
    UseDevice(43);
    TDatumsBereich leap;
    // Type 100 uses the 2016 dates and is written as a date every year, without a year.
    leap.Ty = 100;
    leap.Sd2016 = TDatum{2016, 2, 29};
    leap.St = TZeit{0, 0, 0};
    leap.Ed2016 = TDatum{2016, 3, 2};
    leap.Et = TZeit{0, 0, 0};
    TDatumsBereich series = FixedRange(TDatum{2025, 3, 1}, TZeit{6, 0, 0}, TDatum{2025, 3, 31}, TZeit{7, 0, 0});
    series.Ty = 2;
    series.Dw = 7;
    TDatumsBereich rule;
    rule.Ty = 3;
    rule.Wt = 5;
    rule.Ww = 7;
    rule.Wm = 11;
    rule.St = TZeit{18, 0, 0};
    rule.Dd = 48;
    TDatumsBereich easter;
    easter.Ty = 1;
    easter.So = 79;
    // 83 − 79 = 4, which matches the duration "4d 00h".
    easter.Eo = 83;
    easter.St = TZeit{0, 0, 0};
    easter.Et = TZeit{0, 0, 0};
    Data.K[1].P[1].DB = {leap, series, rule, easter};

    // The duration follows the year of the clock. 2024 is a leap year, so 29.02 to 02.03 is two
    // days.
    SetToday(QDate(2024, 6, 1));
    EXPECT_EQ(Block(ExportCsvDateRanges, 1, 1), Lines({
        "",
        "Date Range;",
        "Type;Start;;End;;Duration;",
        "Fix Date Every Year;29.02  ;00:00;02.03  ;00:00;2d 00h;",
        "Series Of Days;01.03.2025  ;06:00;31.03.2025  ;07:00;R   7d;",
        "Rule For Weekdays;Last Sunday in November;;18:00;48h;",
        "Easter Rule;2 day(s) before Easter Sunday;00:00;2 day(s) after Easter Sunday;00:00;4d 00h;",
    }));
    // In a common year 29 February is 1 March.
    SetToday(QDate(2025, 6, 1));
    // In 2025, 29 February becomes 1 March, so the same range lasts one day.
    EXPECT_TRUE(Block(ExportCsvDateRanges, 1, 1)
                    .contains(Lines({"Fix Date Every Year;29.02  ;00:00;02.03  ;00:00;1d 00h;"})));
}

// ---- Separator, code page, quoting and formulas -------------------------------------

TEST_F(CsvExportTest, SeparatorComesFromTheLocale)
{
    UseDevice(17);
    struct Case {
        QChar List;
        const char* Row;
    };
    // A null list separator falls back to ';', and a tab is used as it is.
    for (const Case& c : {Case{u',', "Device,,\r\n"}, Case{u';', "Device;;\r\n"}, Case{QChar(), "Device;;\r\n"},
             Case{u'\t', "Device\t\t\r\n"}}) {
        // Decimal and thousands marks are swapped here, to show that only the list separator sets
        // the cell separator.
        SetLocaleFacts(LocaleFacts{u'.', u',', c.List, QStringLiteral("HH:mm:ss")});
        EXPECT_TRUE(Whole().contains(QString::fromUtf8(c.Row))) << c.Row;
    }
}

TEST_F(CsvExportTest, TextsAreWrittenInTheCodePage)
{
    UseDevice(17);
    ProjektInfo.Ku = QStringLiteral("Müller € Жуков");
    const QByteArray bytes = BuildCsvExport(CsvKindProject);
    // The cell is written as single-byte code page values. A character with no such value becomes
    // '?'.
    EXPECT_TRUE(bytes.contains("Name;M\xfcller \x80 ?????;\r\n"));
    // No UTF-8 byte order mark comes before the first row.
    EXPECT_FALSE(bytes.startsWith("\xef\xbb\xbf"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));

    // A letter outside the code page loses its accents where that gives one
    // inside, as on the device; else it is the default character.
    const struct {
        const char16_t* text;
        const char* cell;
    } folded[] = {
        {u"Jiří Dvořák", "Jir\xed Dvor\xe1k"},
        {u"Łódź", "?\xf3" "dz"},
        {u"a\U0001F600b", "a?b"},
    };
    // A character outside the basic plane is one character here and becomes a single '?', not one
    // for each UTF-16 unit.
    for (const auto& f : folded) {
        ProjektInfo.Ku = QString::fromUtf16(f.text);
        EXPECT_TRUE(BuildCsvExport(CsvKindProject).contains(QByteArray("Name;") + f.cell + ";\r\n")) << f.cell;
    }
}

TEST_F(CsvExportTest, UserTextsKeepTheirCellAndNeverActAsFormulas)
{
    UseDevice(68);
    // A text with a leading '=' gets an apostrophe. Because it also holds the separator and
    // quotes, the whole cell is then quoted with its inner quotes doubled.
    ProjektInfo.Na = "=HYPERLINK(\"http://x\";\"y\")";
    ProjektInfo.Be = {QStringLiteral("+1"), QStringLiteral("-2"), QStringLiteral("@SUM(A1)"), QStringLiteral("a;b"),
        QStringLiteral("zwei\r\nZeilen"), QStringLiteral("1 - 2")};
    ProjektInfo.Ku = QStringLiteral("\tTab");
    const QString header = Block(ExportCsvHeader);
    EXPECT_TRUE(header.contains(Lines({
        "Title;\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\";",
        "Description;'+1;",
        ";'-2;",
        ";'@SUM(A1);",
        ";\"a;b\";",
        ";\"zwei\r\nZeilen\";",
        ";1 - 2;",
    }))) << header.toStdString();
    EXPECT_TRUE(header.contains(Lines({"Name;'\tTab;"})));
    // Program texts that begin with a minus stay as they are.
    Data.K[1].OM = -15;
    // Only the device info changes, without NewProject, so the offset set just above stays.
    BuildDeviceInfo(71, DeviceInfo);
    EXPECT_TRUE(Block(ExportCsvChannelAstro).contains(Lines({"Sunrise;-15 min;"})));
}

TEST_F(CsvExportTest, RowTextsAndCaptionsFollowTheLanguage)
{
    UseDevice(68);
    // Loads the German catalog from the program folder. TearDown drops it again.
    ASSERT_EQ(UseLanguageIn(QStringLiteral(PLEXA_PROGRAM_DIR), "de").Status, CatalogStatus::Loaded);
    const QByteArray bytes = BuildCsvExport(CsvKindProject);
    const QString csv = AnsiCodec::Decode(bytes);
    EXPECT_TRUE(csv.startsWith(Lines({"Projekt;", "Titel;;"}))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(Lines({"Letzte Änderung;;"})));
    // The raw bytes hold the translated row in the code page, not in UTF-8.
    EXPECT_TRUE(bytes.contains("Letzte \xc4nderung;;\r\n"));
    EXPECT_TRUE(csv.contains(Lines({"Optionen;"})));
}

// ---- The file ----------------------------------------------------------------------------

TEST_F(CsvExportTest, ExportReplacesTheFileOrKeepsTheOldOne)
{
    UseDevice(68);
    ProjektInfo.Ku = QStringLiteral("Kunde");
    const QString path = WriteTestFile(TempPath(QStringLiteral("Export.csv")), "old");
    // The export returns 0 on success, and the old content is replaced, not appended to.
    EXPECT_EQ(ExportCsvFile(QFile::encodeName(path), CsvKindProject), 0);
    EXPECT_EQ(ReadTestFile(path), BuildCsvExport(CsvKindProject));
    EXPECT_EQ(GetExportFileName(), QFile::encodeName(path));

    // A read-only file stays as it was (also for root), and the name of the
    // failed attempt is kept for the next dialog.
    WriteTestFile(path, "old");
    // Owner and group may only read, so the export must fail. It returns 140.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QString other = TempPath(QStringLiteral("Other.csv"));
    // A different name is set first, to show that the failed path replaces it.
    SetExportFileName(QFile::encodeName(other));
    EXPECT_EQ(ExportCsvFile(QFile::encodeName(path), CsvKindProject), 140);
    EXPECT_EQ(ReadTestFile(path), QByteArray("old"));
    EXPECT_EQ(GetExportFileName(), QFile::encodeName(path));

    // A folder that does not exist: nothing is created.
    const QString missing = TempPath(QStringLiteral("no/such/Export.csv"));
    EXPECT_EQ(ExportCsvFile(QFile::encodeName(missing), CsvKindProject), 140);
    EXPECT_FALSE(QFile::exists(missing));

    // A kind without blocks gives an empty file.
    const QString empty = TempPath(QStringLiteral("Empty.csv"));
    // Kind 7 writes no blocks, but the file is still created, with no content.
    EXPECT_EQ(ExportCsvFile(QFile::encodeName(empty), 7), 0);
    EXPECT_TRUE(QFile::exists(empty));
    EXPECT_EQ(ReadTestFile(empty), QByteArray());
}

// ---- A rich project read by a real CSV reader ------------------------------------------

// Python's csv module reads the file with the separator; the rows come back as JSON.
QJsonArray ReadWithPython(const QString& path, QChar separator)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // Returns an empty array when Python is not found, fails, or takes longer than 30 seconds. The
    // caller treats that as a failed read.
    if (python.isEmpty())
        return {};
    // newline='' lets the csv module keep a quoted line break inside one cell. The file is decoded
    // as cp1252.
    const QString script = QStringLiteral(
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
        "    rows = list(csv.reader(f, delimiter=sys.argv[2]))\n"
        "sys.stdout.write(json.dumps(rows))\n");
    QProcess process;
    process.start(python, {QStringLiteral("-c"), script, path, QString(separator)});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(process.readAllStandardOutput()).array();
}

QStringList Row(const QJsonArray& rows, qsizetype i)
{
    // A row past the end gives an empty list. That also ends the loop over the switching rows
    // below.
    QStringList cells;
    if (i < rows.size())
        for (const QJsonValue& v : rows[i].toArray())
            cells << v.toString();
    return cells;
}

qsizetype FindRow(const QJsonArray& rows, const QStringList& cells, qsizetype from = 0)
{
    for (qsizetype i = from; i < rows.size(); ++i)
        if (Row(rows, i) == cells)
            return i;
    // -1 when no row matches, which the ASSERT_GT checks of the callers catch.
    return -1;
}

TEST_F(CsvExportTest, RichProjectReadBackBySpreadsheetReader)
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 not installed";
    FillProject(43);
    UpdateChannelKinds();
    // The separator and the quotes in the title must come back as one cell.
    ProjektInfo.Na = "M\xfcller; \"Halle\" 3";
    // The line break stays inside one cell, and the leading '=' of the second line gets an
    // apostrophe.
    ProjektInfo.KuAd = {QStringLiteral("Straße 1\nHinterhaus"), QStringLiteral("=2+3")};
    Data2 = Data;
    AllMemoryCounts();
    const QString path = TempPath(QStringLiteral("Rich.csv"));
    ASSERT_EQ(ExportCsvFile(QFile::encodeName(path), CsvKindProject), 0);

    const QJsonArray rows = ReadWithPython(path, u';');
    ASSERT_FALSE(rows.isEmpty());
    // Every row ends with the separator, so the reader sees one empty cell
    // at its end; blank rows come back as empty rows.
    EXPECT_EQ(Row(rows, 0), QStringList({"Project", ""}));
    EXPECT_EQ(Row(rows, 1), QStringList({"Title", "Müller; \"Halle\" 3", ""}));
    EXPECT_EQ(Row(rows, 2), QStringList({"Description", "Erste Zeile", ""}));
    EXPECT_EQ(Row(rows, 4), QStringList({"", "Dritte = Zeile", ""}));
    const qsizetype address = FindRow(rows, {"Address", "Straße 1\nHinterhaus", ""});
    ASSERT_GT(address, 0);
    EXPECT_EQ(Row(rows, address + 1), QStringList({"", "'=2+3", ""}));
    // The address block is followed by an empty row.
    EXPECT_EQ(Row(rows, address + 2), QStringList());

    // Channel 2 runs the astro program: its title, the astro block and a
    // switching table whose rows carry at least the heading's columns.
    const qsizetype channel2 = FindRow(rows, {"Channel  2  Kanal 2", ""});
    ASSERT_GT(channel2, 0);
    EXPECT_EQ(Row(rows, channel2 + 2), QStringList({"Offset", ""}));
    // The search starts at channel 2, so it finds that channel's table. If there is none, -1 + 1 =
    // 0 fails the next assert.
    const qsizetype heading = FindRow(rows, {"Switchings", ""}, channel2) + 1;
    ASSERT_GT(heading, channel2);
    const QStringList head = Row(rows, heading);
    EXPECT_EQ(head.mid(0, 3), QStringList({"Type", "Status", "Start Time"}));
    // 3 + 7 + 1 + 7 + 1 = 19 cells: type, status and start, seven start days, the duration, seven
    // end days, and the empty cell after the last separator.
    EXPECT_EQ(head.size(), 3 + 7 + 1 + 7 + 1);
    for (qsizetype i = heading + 1; !Row(rows, i).isEmpty(); ++i)
        EXPECT_GE(Row(rows, i).size(), 3 + 7 + 1) << i;

    // The settings end with the own summer/winter table, one row per year.
    const qsizetype table = FindRow(rows, {"Summer/Winter Table", ""});
    ASSERT_GT(table, 0);
    EXPECT_EQ(Row(rows, table + 1), QStringList({"Name", "TABELLE-1", ""}));
    EXPECT_EQ(Row(rows, table + 3), QStringList({"2008", "01.03", "2h > 3h", "01.10", "3h > 2h", ""}));
    EXPECT_EQ(Row(rows, table + 4), QStringList({"2009", ""}));
    // The first year row is at table + 3, and one row follows for each year up to LetztesJahr, so
    // the table ends the file.
    EXPECT_EQ(rows.size(), table + 3 + (LetztesJahr - ErstesJahr + 1));
}

} // namespace
