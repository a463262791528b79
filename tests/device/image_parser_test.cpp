// Reading images back: the decodings of single records and blocks, and
// damaged images, which must give a message number and never misread memory.

#include "image_fixture.h"

#include "devices/device_info.h"
#include "time/calendar.h"
#include "image/eeprom_layout.h"
#include "image/image_builder.h"
#include "image/image_parser.h"
#include "image/image_strings.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"

#include <functional>
#include <random>

namespace {

class ImageParserTest : public ImageTest {
protected:
    // A sound image of the device with the project as filled so far.
    void Build()
    {
        CompileWorkCopy();
        BuildImage(DeviceInfo);
    }
    // Byte address of a record slot: ProgStart plus RecordSize per slot, widened to 64 bits before
    // the multiply. For example, slot 3 lies 3 × RecordSize bytes past ProgStart.
    static int64_t Slot(int slot) { return EepromLayout.ProgStart + int64_t{RecordSize} * slot; }
    static void SetRecord(int slot, const QByteArray& hex)
    {
        // The hex text is copied before the spaces are removed, because replace changes its array
        // in place and the argument is const. For example, "ffff 0008" gives the bytes ff ff 00
        // 08.
        const QByteArray bytes = QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
        // Only as many bytes as the hex gives are written, starting at the slot's first byte; the
        // rest of the slot keeps what Build wrote.
        for (int i = 0; i < bytes.size(); ++i)
            SetEepromByte(Slot(slot) + i, static_cast<uint8_t>(bytes[i]));
    }
};

TEST_F(ImageParserTest, CombinationByteFour)
{
    UseDevice(68);
    Build();
    // Byte 5 past address 28 is set to 4 in an otherwise sound image; both settings must then read
    // back as 2.
    SetEepromByte(28 + 5, 4);
    EXPECT_EQ(ParseImage(), 0);
    EXPECT_EQ(Data.Setting.Kombi, 2);
    EXPECT_EQ(Data.Setting.UTag, 2);
}

TEST_F(ImageParserTest, SingleRecords)
{
    struct Case {
        const char* what;
        int type;
        const char* record; // at channel 1's first slot, program 0 unless byte 2 says otherwise
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"two-point on Sunday 23:00 for 120 minutes", 70, "ffff 0008 6405 0003 7800",
            [] {
                const TSchaltzeit& e = Data.K[1].P[0].SZ.at(0);
                EXPECT_EQ(e.Ty, 3);
                EXPECT_EQ(e.Zu, 3);
                EXPECT_EQ(e.Fe, (TZeit{1, 0, 0}));
                EXPECT_EQ(e.Fd, 0x80);
            }},
        {"several days past the week's end", 70, "ffff 0008 6405 0082 6027",
            [] {
                const TSchaltzeit& e = Data.K[1].P[0].SZ.at(0);
                EXPECT_EQ(e.We, 0x82);
                EXPECT_EQ(e.Fd, 0xC0); // each day one later
                EXPECT_EQ(e.Zu, 2);
            }},
        {"two-point without a weekday", 70, "ffff 0008 3c00 0000 1e00",
            [] {
                const TSchaltzeit& e = Data.K[1].P[0].SZ.at(0);
                EXPECT_EQ(e.We, 0);
                // No first day: the first point counts from the week's start.
                EXPECT_EQ(e.Fe, (TZeit{0, 30, 0}));
            }},
        {"range in program 2 of a light device is ignored", 72, "ffff 0208 6801 0081 3c00",
            [] {
                EXPECT_EQ(Data.K[1].P[2].SE, KeineZeit);
                EXPECT_TRUE(Data.K[1].P[2].SZ.empty());
            }},
        {"range in program 1 sets Light On", 72, "ffff 0108 6801 0081 3c00",
            [] {
                EXPECT_EQ(Data.K[1].P[1].SE, (TZeit{6, 0, 0}));
                EXPECT_EQ(Data.K[1].P[1].DE, (TZeit{7, 0, 0}));
            }},
        {"impossible dates take the defaults", 68, "ffff 010b ff01 e001 0612",
            [] {
                const TDatumsBereich& e = Data.K[1].P[1].DB.at(0);
                EXPECT_EQ(e.Ty, 0);
                EXPECT_EQ(e.Sd, NewDBEntry().Sd);
                EXPECT_EQ(e.Ed, NewDBEntry().Ed);
            }},
        {"series from an impossible date", 68, "ffff 010c 0000 07ff 0612",
            [] { EXPECT_EQ(Data.K[1].P[1].DB.at(0).Ty, 2); }},
        {"weekday rule without a weekday", 68, "ffff 010b 62cb 0000 0603",
            [] { EXPECT_EQ(Data.K[1].P[1].DB.at(0).Ww, 0); }},
    };
    // Each case gets its own device and a freshly built image, so no record written by an earlier
    // case survives into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseDevice(c.type);
        Build();
        // The case's record goes into slot 3 before slot 0 is overwritten; slot 0 gets the same
        // bytes in every case.
        SetRecord(3, QByteArray(c.record).replace(' ', ""));
        SetRecord(0, "0300 3f00 0000 0000 0000");
        EXPECT_EQ(ParseImage(), 0);
        c.check();
    }
    // The default year of the clock (2025) has no 29 February.
    UseDevice(68);
    Build();
    SetRecord(0, "0300 3f00 0000 0000 0000");
    SetRecord(3, "ffff 010b 5dc8 5dc8 0612");
    EXPECT_EQ(ParseImage(), 0);
    const TDatumsBereich& e = Data.K[1].P[1].DB.at(0);
    // 29 February is kept twice: clamped to 28 February in the clock's default year 2025, and
    // unchanged in leap year 2016.
    EXPECT_EQ(e.Ty, 100);
    EXPECT_EQ(e.Sd, (TDatum{2025, 2, 28}));
    EXPECT_EQ(e.Sd2016, (TDatum{2016, 2, 29}));
}

TEST_F(ImageParserTest, DamagedImagesGiveANumberAndStop)
{
    struct Damage {
        const char* what;
        int type;
        std::function<void()> apply;
        int result;
    };
    // Same address rule as Slot, as a lambda the damage functions capture.
    const auto slot = [](int s) { return EepromLayout.ProgStart + int64_t{RecordSize} * s; };
    const std::vector<Damage> damages = {
        {"chain runs in a circle", 68, [&] { WriteImageWord(slot(4), 3); }, ImageDamaged},
        {"head links to itself", 68, [&] { WriteImageWord(slot(0), 0); }, ImageDamaged},
        {"link past the program area", 68, [&] { WriteImageWord(slot(3), 87); }, ImageDamaged},
        {"link far outside", 43, [&] { WriteImageWord(slot(9), 0xFFFE); }, ImageDamaged},
        // Checksums passed: a record of a program the device lacks is
        // skipped, a cycle without its second half keeps its defaults.
        {"program beyond the device's programs", 68, [&] { SetEepromByte(slot(3) + 2, 4); }, 0},
        {"cycle at the end of its chain", 69,
            [&] {
                // Find channel 1's cycle and cut the chain after it.
                for (int s = 3; s < 87; ++s)
                    if (EepromByte(slot(s) + 3) == 4) {
                        // A record's first word is its link, so 0xFFFF ends the chain right after
                        // the cycle's first half.
                        WriteImageWord(slot(s), 0xFFFF);
                        break;
                    }
            },
            0},
        {"cycle followed by something else", 69,
            [&] {
                // Every record whose byte 3 is 3 becomes 6, so no cycle keeps its second half.
                for (int s = 3; s < 87; ++s)
                    if (EepromByte(slot(s) + 3) == 3)
                        SetEepromByte(slot(s) + 3, 6);
            },
            0},
        {"list pointer before the lists", 37, [] { WriteImageWord(ListPointerAddr, 0); }, ImageDamaged},
        {"list pointer at the image's end", 37, [] { WriteImageWord(ListPointerAddr + 2, 0xFFFF); }, ImageDamaged},
        {"packed list without an end", 37,
            [&] {
                // Each of 400 slots links to the slot after it, so the walk finds no terminating
                // link.
                for (int s = 0; s < 400; ++s)
                    WriteImageWord(slot(s), static_cast<uint16_t>(s + 1));
            },
            ImageDamaged},
        {"erased key", 68, [] { ClearEeprom(); }, ImageNoDevice},
        {"device type without an image", 68, [] { SetEepromByte(8, 15); }, ImageForeignDevice},
        {"favourites count erased", 70, [] { SetEepromByte(82 + 2, 0xFF); }, 0},
        {"favourite name offset outside", 70, [] { WriteImageWord(82 + 8, 0xFFFF); }, 0},
        {"names without an end", 43,
            [] {
                // Every byte of this range becomes 'A', so no name in it has a closing byte.
                for (int a = 2833; a < 2937; ++a)
                    SetEepromByte(a, 'A');
            },
            0},
        {"summer/winter rule changed", 68, [] { SetEepromByte(61 + 2, 1); }, 3002},
    };
    // Each damage starts from a full project and a sound image, so only the damage applied decides
    // the result.
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        UseDevice(d.type);
        FillFullProject(d.type);
        Build();
        d.apply();
        EXPECT_EQ(ParseImage(), d.result);
        // For ImageNoDevice and ImageForeignDevice this compares AktKanal with itself. Only the
        // other results require the parser to leave channel 1 selected.
        EXPECT_EQ(AktKanal, d.result == ImageNoDevice || d.result == ImageForeignDevice ? AktKanal : 1);
    }
}

TEST_F(ImageParserTest, FavouritesAndNamesAreBounded)
{
    UseDevice(70);
    FillFullProject(70);
    Build();
    // Same damage as the "favourites count erased" case, checked here for the names it leaves.
    SetEepromByte(82 + 2, 0xFF);
    EXPECT_EQ(ParseImage(), 0);
    EXPECT_TRUE(Data.Fav[0].Name.isEmpty());

    // A name without its closing byte ends at its field's width.
    UseDevice(43);
    Build();
    for (int a = 2833; a < 2937; ++a)
        SetEepromByte(a, 'A');
    EXPECT_EQ(ParseImage(), 0);
    // The first name's field is 13 characters wide, so the run of 'A's is cut to 13.
    EXPECT_EQ(ProjektInfo.KanalGeraet[1], QString(13, QLatin1Char('A')));

    // A text at the image's very end stops there.
    ClearEeprom();
    SetEepromByte(EepromSize - 2, 'x');
    SetEepromByte(EepromSize - 1, 'y');
    // The read stops at EepromSize without a closing byte: only the last two bytes come back.
    EXPECT_EQ(ReadEepromString(EepromSize - 2), QByteArray("xy"));
}

// Every reader of the favourites takes the first named ones: a nameless
// entry in an image leaves no gap in front of the named ones.
TEST_F(ImageParserTest, AFavouriteWithoutNameLeavesNoGap)
{
    UseDevice(70);
    FillFullProject(70);
    ASSERT_EQ(Data.Fav[1].Name, QStringLiteral("Cabin"));
    Build();
    const int64_t f = EepromLayout.FavAddr;
    // The first favourite's name starts at FavAddr plus the word stored at FavAddr + 8; writing
    // 0xFF there leaves that name empty.
    SetEepromByte(f + EepromWord(f + 8), 0xFF); // the first favourite's name ends at once
    EXPECT_EQ(ParseImage(), 0);
    // The second favourite moves up to index 0 with its other fields, its La among them.
    EXPECT_EQ(Data.Fav[0].Name, QStringLiteral("Cabin"));
    EXPECT_EQ(Data.Fav[0].La, -50);
    // The slot it left reads back as a fresh favourite.
    EXPECT_EQ(Data.Fav[1], NewFavorit());
}

TEST_F(ImageParserTest, ReadsBackWhatNamesBecame)
{
    UseDevice(70);
    Data.Fav[0].Name = QStringLiteral("Büro");
    Build();
    EXPECT_EQ(ParseImage(), 0);
    // The ü is stored as the 7-bit letter u and reads back that way.
    EXPECT_EQ(Data.Fav[0].Name, QStringLiteral("Buro"));
}

TEST_F(ImageParserTest, DecodingRoutines)
{
    EXPECT_EQ(DecodeDateCode(0xC998), (TDatum{2100, 12, 24}));
    // Decoding does no validity check: 0xFFFF yields month 15, day 31.
    EXPECT_EQ(DecodeDateCode(0xFFFF), (TDatum{2127, 15, 31}));
    TDatum d{2024, 2, 29};
    FixFeb29(d);
    EXPECT_EQ(d.Tag, 29);
    d.Jahr = 2100;
    FixFeb29(d);
    // 2100 is divisible by 100 but not by 400, so it is not a leap year and the day drops to 28.
    EXPECT_EQ(d.Tag, 28);
    EXPECT_EQ(LuxFromByte(100), 100);
    EXPECT_EQ(LuxFromByte(190), 1000);
    EXPECT_EQ(LuxFromByte(280), 10000);
    EXPECT_EQ(LuxFromByte(290), 20000);
}

TEST_F(ImageParserTest, RecordsOfMissingProgramsAreSkippedAndCyclesWithoutPartnerKeepTheirDefaults)
{
    const auto slot = [](int s) { return EepromLayout.ProgStart + int64_t{RecordSize} * s; };
    UseDevice(69);
    FillFullProject(69);
    Build();
    int cycle = -1;
    // The search stops at the first record from slot 3 whose byte 3 is 4, channel 1's cycle.
    for (int s = 3; s < 87 && cycle < 0; ++s)
        if (EepromByte(slot(s) + 3) == 4)
            cycle = s;
    ASSERT_GE(cycle, 0);
    const int program = EepromByte(slot(cycle) + 2);
    // A record's first word is the slot it links to, so this is the cycle's second half.
    const int partner = EepromWord(slot(cycle));
    ASSERT_EQ(EepromByte(slot(partner) + 3), 3);
    // Changing byte 3 from 3 to 6 turns the second half into a switching point.
    SetEepromByte(slot(partner) + 3, 6); // the second half is a switching point now
    EXPECT_EQ(ParseImage(), 0);
    const TSchaltzeit defaults = NewSZEntry();
    bool found = false;
    for (const TSchaltzeit& e : Data.K[1].P[program].SZ)
        if (e.Ty == 2) {
            found = true;
            EXPECT_EQ(e.En, defaults.En);
            EXPECT_EQ(e.Ed, defaults.Ed);
            EXPECT_EQ(e.Pa, defaults.Pa);
        }
    EXPECT_TRUE(found);

    UseDevice(68);
    FillFullProject(68);
    Build();
    const int p = EepromByte(slot(3) + 2);
    ASSERT_LE(p, MaxProgramm);
    const size_t before = Data.K[1].P[p].SZ.size() + Data.K[1].P[p].DB.size();
    // Programme + 1 is one past the device's last program, so the record in slot 3 is skipped and
    // the count drops by exactly one.
    SetEepromByte(slot(3) + 2, static_cast<uint8_t>(DeviceInfo.Programme + 1));
    EXPECT_EQ(ParseImage(), 0);
    EXPECT_EQ(Data.K[1].P[p].SZ.size() + Data.K[1].P[p].DB.size(), before - 1);
}

// Every date the project file stores, with where it is.
QStringList ImpossibleDates()
{
    // Each field failing DatumGueltig adds its label, so one label can appear several times.
    QStringList found;
    const auto check = [&](const TDatum& d, const QString& where) {
        if (!DatumGueltig(d))
            found << where;
    };
    for (int k = 1; k <= MaxKanal; ++k) {
        for (int p = 0; p <= MaxProgramm; ++p)
            for (const TDatumsBereich& e : Data.K[k].P[p].DB) {
                check(e.Sd, QStringLiteral("Sd"));
                check(e.Ed, QStringLiteral("Ed"));
            }
        check(Data.Setting.Ferien[k].SD, QStringLiteral("holiday SD"));
        check(Data.Setting.Ferien[k].ED, QStringLiteral("holiday ED"));
    }
    check(Data.Setting.SoWi.SWS, QStringLiteral("SWS"));
    check(Data.Setting.SoWi.SSW, QStringLiteral("SSW"));
    for (const TSoWiZeile& z : Data.Setting.SoWiTab.Zeilen) {
        check(z.WD, QStringLiteral("table WD"));
        check(z.SD, QStringLiteral("table SD"));
    }
    return found;
}

// Raw day and month bytes of a foreign or damaged image: every impossible
// date takes its field's default, so that the project can be saved.
TEST_F(ImageParserTest, ImpossibleDatesTakeTheirDefaults)
{
    // A fixed seed makes every run damage the same bytes, so a failure can be repeated.
    std::mt19937 rng(1414);
    for (int type : {7, 37, 43, 46, 68, 70, 71, 72, 73}) {
        // Types whose layout class is 0 are skipped.
        if (LayoutClass(type) == 0)
            continue;
        for (int round = 0; round < 40; ++round) {
            SCOPED_TRACE(testing::Message() << "device " << type << " round " << round);
            UseDevice(type);
            FillFullProject(type);
            Build();
            // Damage the bytes before the program area, and some records.
            const int64_t end = EepromLayout.ProgStart + 40 * RecordSize;
            for (int n = 0; n < 60; ++n) {
                // Addresses start at 9, so bytes 0 to 8 stay intact; byte 8 holds the device type,
                // as the "device type without an image" case shows.
                const int64_t a = 9 + int64_t(rng() % uint32_t(end - 9));
                // One value in three is 0xFF; the others lie in 13 to 52.
                SetEepromByte(a, static_cast<uint8_t>(rng() % 3 == 0 ? 0xFF : 13 + rng() % 40));
            }
            // The parse result is not checked; only the dates it leaves behind are.
            ParseImage();
            const QStringList bad = ImpossibleDates();
            EXPECT_TRUE(bad.isEmpty()) << bad.join(u',').toStdString();
        }
    }
}

} // namespace
