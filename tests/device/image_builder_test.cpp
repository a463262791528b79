// Record and block encodings of the image builder, worked out by hand.

#include "image_fixture.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_defaults.h"
#include "image/eeprom_layout.h"
#include "image/image_builder.h"
#include "image/image_strings.h"
#include "project/project_globals.h"

#include <functional>

namespace {

class ImageBuilderTest : public ImageTest {
protected:
    // The program area's first record after the heads of two channels and
    // the free chain's head: the first record of channel 1.
    static QByteArray FirstRecords(int count)
    {
        // Skips three records (two channel heads and the free chain's head) and gives hex with
        // spaces, in the form of the expected strings.
        return ImageBytes(EepromLayout.ProgStart + 3 * RecordSize, count * RecordSize).toHex(' ');
    }
    // Copies the edited Data into the work copy before building, so the image shows the entries a
    // case has just added.
    void Build()
    {
        CompileWorkCopy();
        BuildImage(DeviceInfo);
    }
};

TEST_F(ImageBuilderTest, EntryRecords)
{
    struct Case {
        const char* what;
        int type;
        std::function<void(TK&)> fill;
        // Space-separated hex bytes of one or more whole records.
        const char* records; // hex of the first records of channel 1
    };
    const std::vector<Case> cases = {
        {"pulse at 06:30:15", 68,
            [](TK& k) {
                TSchaltzeit e = NewSZEntry();
                e.Ty = 1;
                e.Zu = 1;
                e.Ze = TZeit{6, 30, 15};
                e.We = 0x04;
                // Im is the pulse length, here 1 minute 5 seconds.
                e.Im = TZeit{0, 1, 5};
                k.P[0].SZ.push_back(e);
            },
            "ff ff 00 05 86 01 0f 05 41 00"},
        {"endless cycle: type 4 then type 3", 68,
            [](TK& k) {
                TSchaltzeit e = NewSZEntry();
                e.Ty = 2;
                e.Ze = TZeit{8, 0, 0};
                e.We = 0x02;
                e.Pu = TZeit{0, 5, 0};
                e.Pa = TZeit{0, 10, 0};
                e.En = TZeit{12, 0, 0};
                // With Ed 1 the cycle is endless, and per the case name it is stored as two
                // records, a type 4 and then a type 3.
                e.Ed = 1;
                k.P[0].SZ.push_back(e);
            },
            "04 00 00 04 e0 01 00 02 2c 01 ff ff 00 03 d0 02 00 00 58 02"},
        {"point on, state bit", 68, [](TK& k) { k.P[0].SZ.push_back(Point(1, 23, 59, 0xFE)); },
            "ff ff 00 06 9f 05 00 ff 00 00"},
        {"tariff state code in byte 8", 45, [](TK& k) { k.P[0].SZ.push_back(Point(5, 0, 1, 0x80)); },
            "ff ff 00 06 01 00 00 81 04 00"},
        {"every year 24.12. to 26.12.", 68,
            [](TK& k) {
                TDatumsBereich e = DateEntry(100);
                e.St = TZeit{6, 0, 0};
                e.Et = TZeit{18, 0, 0};
                k.P[1].DB.push_back(e);
            },
            "ff ff 01 0b 98 c9 9a c9 06 12"},
        {"weekday rule on Sunday", 68,
            [](TK& k) {
                TDatumsBereich e = DateEntry(3);
                e.Ww = 7;
                k.P[1].DB.push_back(e);
            },
            "ff ff 01 0b 62 cb 00 02 06 03"},
        {"series of 14 days", 68, [](TK& k) { k.P[1].DB.push_back(DateEntry(2)); },
            "ff ff 01 0c a1 34 07 0e 06 14"},
        {"two-point on Sunday 23:00 to Monday 01:00", 70,
            [](TK& k) {
                TSchaltzeit e = NewSZEntry();
                e.Ty = 3;
                e.Zu = 3;
                e.Ze = TZeit{23, 0, 0};
                e.We = 0x02;
                e.Fe = TZeit{1, 0, 0};
                e.Fd = 0x80;
                k.P[0].SZ.push_back(e);
            },
            "ff ff 00 08 64 05 00 03 78 00"},
        {"time ranges 22:00-06:00 after 06:00-06:00", 72,
            [](TK& k) {
                k.P[1].SE = TZeit{22, 0, 0};
                k.P[1].DE = TZeit{6, 0, 0};
                k.P[1].SA = TZeit{6, 0, 0};
                k.P[1].DA = TZeit{6, 0, 0};
            },
            "04 00 01 08 68 01 00 80 a0 05 ff ff 01 08 28 05 00 81 e0 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseDevice(c.type);
        // Every case writes into channel 1, whose records FirstRecords reads.
        c.fill(Data.K[1]);
        Build();
        // The byte count is spaces + 1, and the record count is that divided by RecordSize. A
        // 20-byte string therefore gives twice the count of a 10-byte one.
        const int count = static_cast<int>(QByteArray(c.records).count(' ') + 1) / RecordSize;
        // In class 7 each channel's list is packed after its own head at ChannelListAddress, not
        // after the shared heads at ProgStart.
        if (DeviceMemLayout(c.type) == 7) {
            // Packed list: the head, then the records.
            EXPECT_EQ(ImageBytes(static_cast<int>(ChannelListAddress(1)) + RecordSize, count * RecordSize).toHex(' '),
                QByteArray(c.records));
        } else {
            EXPECT_EQ(FirstRecords(count), QByteArray(c.records));
        }
    }
}

TEST_F(ImageBuilderTest, SamePointPeriodIsZeroOrAWeek)
{
    TSchaltzeit e = NewSZEntry();
    e.Ty = 3;
    e.Ze = TZeit{7, 0, 0};
    e.We = 0x20;
    e.Fe = TZeit{7, 0, 0};
    e.Fd = 0x20;
    // Two identical points give a period of 0 by default, or a full week (7 × 24 × 60 = 10080
    // minutes) with the 0x8 argument.
    EXPECT_EQ(PeriodMinutes(e, 0), 0);
    EXPECT_EQ(PeriodMinutes(e, 0x8), 10080);
    e.We = 0xFE; // several days: the second point on the same day
    e.Fe = TZeit{6, 0, 0}; // earlier: the next day
    // 7:00 to 6:00 on the next day is 23 × 60 = 1380 minutes.
    EXPECT_EQ(PeriodMinutes(e, 0), 23 * 60);
}

TEST_F(ImageBuilderTest, LuxCodes)
{
    // In these pairs 101 and 1001 give the same codes as 100 and 1000, and each tenfold step of
    // lux adds 90 to the code.
    const std::pair<int, int> cases[] = {{100, 100}, {101, 100}, {1000, 190}, {1001, 190}, {10000, 280}, {10001, 280},
        {99000, 369}};
    for (const auto& [lux, code] : cases)
        EXPECT_EQ(LuxToByte(lux), code) << lux;
}

TEST_F(ImageBuilderTest, ClassNineDayOfMonthRule)
{
    UseDevice(46);
    Data.Setting.SoWi.SWS.Tag = 22;
    Build();
    // In class 9 the day-of-month rule is stored from byte 63 + 4 of the settings.
    EXPECT_EQ(EepromByte(63 + 4), 22);
    EXPECT_EQ(EepromByte(63 + 5), 5);
}

TEST_F(ImageBuilderTest, CombinationSettingsByte)
{
    UseDevice(68);
    Data.Setting.Kombi = 2;
    Data.Setting.UTag = 2;
    Data.Setting.UZeit = TZeit{9, 0, 0};
    Build();
    // Byte 33 holds the code for the combination settings, and byte 34 the hour of UZeit.
    EXPECT_EQ(EepromByte(28 + 5), 4);
    EXPECT_EQ(EepromByte(28 + 6), 9);
}

TEST_F(ImageBuilderTest, NamesLoseOnlyTheirAccents)
{
    EXPECT_EQ(ImageAscii(QStringLiteral("Büro")), QByteArray("Buro"));
    // Accents are dropped. Characters with no plain base letter, such as Ø and €, become one '?'
    // each.
    EXPECT_EQ(ImageAscii(QStringLiteral("Café Señor Ørsted €")), QByteArray("Cafe Senor ?rsted ?"));
    EXPECT_EQ(ImageAscii(QStringLiteral("Jiří Dvořák")), QByteArray("Jiri Dvorak"));
    // The emoji is a single code point made of two UTF-16 units, and it yields a single '?'.
    EXPECT_EQ(ImageAscii(QString::fromUtf16(u"a\U0001F600b")), QByteArray("a?b"));
    // The literal is split so that the escape \xFC ends before "che", which would otherwise be
    // read as more hex digits. The byte is taken as Latin-1 ü.
    EXPECT_EQ(ImageAscii8(QByteArray("K\xFC"
                                     "che")),
        QByteArray("Kuche"));

    UseDevice(43);
    ProjektInfo.KanalGeraet[1] = QStringLiteral("Büro");
    ProjektInfo.KanalGeraet[2] = QStringLiteral("A very long device name");
    Build();
    // In type 43 the channel names are stored from 2833 in fields of 13 bytes each.
    EXPECT_EQ(ReadEepromString(2833), QByteArray("Buro"));
    // Cut at its 13-byte field: the next channel's name stays intact.
    EXPECT_EQ(ReadEepromString(2833 + 13), QByteArray("A very long d"));
    // The field after the second name is untouched and stays erased.
    EXPECT_EQ(EepromByte(2833 + 26), 0xFF);
}

TEST_F(ImageBuilderTest, EmptyTextWritesNothing)
{
    ClearEeprom();
    // An empty text writes nothing and returns the start address.
    EXPECT_EQ(WriteEepromString(50, QByteArray()), 50);
    EXPECT_EQ(EepromByte(50), 0xFF);
    EXPECT_EQ(ReadEepromString(50), QByteArray());
    EXPECT_EQ(WriteEepromString(50, "ab"), 52);
    // The last character is marked with the high bit instead of a terminator byte, so "ab" ends at
    // 52.
    EXPECT_EQ(EepromByte(51), 'b' | 0x80);
}

} // namespace
