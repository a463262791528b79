// The private clipboard formats: the bytes other running copies expect, and
// pasting them back with the device's checks, into the right rows, from
// damaged or foreign data too.

#include "test_environment.h"

#include "clipboard/clip_codec.h"
#include "clipboard/clip_copy.h"
#include "clipboard/clip_paste.h"
#include "clipboard/clipboard_port.h"
#include "devices/device_info.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "project/undo_ring.h"
#include "rules/selections.h"
#include "test_entries.h"

#include <QtEndian>

#include <functional>
#include <ostream>

namespace {

// Expected bytes, built from the documented offsets and independent of the
// codec's own tables.
QByteArray Header(uint8_t kind)
{
    // Builds the 21-byte header every expected payload starts with: the fixed signature bytes, a
    // zero byte, then the kind byte. The kind must agree with the format name; the
    // KindUnderAnotherName case puts kind 3 under the SZ name and expects nothing pasted.
    return QByteArray("\x11" "DornahKESTROMkora\x01", 19) + QByteArray(1, '\0') + QByteArray(1, static_cast<char>(kind));
}

// Four little-endian bytes of v, the width of the 32-bit counts and integer fields in the
// payloads.
QByteArray LE32(int32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

// A string as a 32-bit character count followed by each UTF-16 code unit, low byte first. Zürich
// therefore takes 4 + 6 * 2 = 16 bytes, with the ü as FC 00; an empty string is the four count
// bytes alone.
QByteArray Wide(const QString& s)
{
    QByteArray out = LE32(static_cast<int32_t>(s.size()));
    for (const QChar c : s) {
        out += static_cast<char>(c.unicode() & 0xFF);
        out += static_cast<char>(c.unicode() >> 8);
    }
    return out;
}

// A zero-filled record of fixed size. Each setter writes at a byte offset and returns *this, so a
// record is built in one chained expression. Fields left unset stay zero, and the expected
// payloads rely on that for every byte they do not name.
struct Rec {
    explicit Rec(int size)
        : b(size, '\0')
    {
    }
    Rec& U8(int at, uint8_t v)
    {
        b[at] = static_cast<char>(v);
        return *this;
    }
    Rec& U16(int at, uint16_t v)
    {
        qToLittleEndian(v, b.data() + at);
        return *this;
    }
    Rec& I32(int at, int32_t v)
    {
        qToLittleEndian(v, b.data() + at);
        return *this;
    }
    // A time is three consecutive 32-bit fields (hours, minutes, seconds), 12 bytes in all, so
    // Time(4, ...) fills bytes 4 to 15.
    Rec& Time(int at, int h, int m, int s) { return I32(at, h).I32(at + 4, m).I32(at + 8, s); }
    // A date is three 16-bit fields (year, month, day), 6 bytes in all.
    Rec& Date(int at, int y, int m, int d)
    {
        return U16(at, static_cast<uint16_t>(y)).U16(at + 2, static_cast<uint16_t>(m)).U16(at + 4, static_cast<uint16_t>(d));
    }
    QByteArray b;
};

// State 1 and Im of 0:00:30, which PulseRecord expects at offset 20.
TSchaltzeit Pulse(TZeit ze, uint8_t we)
{
    TSchaltzeit e = SZEntry(SZKindPulse, 1, ze, we);
    e.Im = TZeit {0, 0, 30};
    return e;
}

TSchaltzeit Point(TZeit ze, uint8_t we, uint8_t zu = 1)
{
    return SZEntry(SZKindPoint, zu, ze, we);
}

// Pu, Pa, En and Ed are all non-zero, so each shows at its own offset in the expected record (32,
// 44, 56 and 68).
TSchaltzeit Cycle()
{
    TSchaltzeit e = SZEntry(SZKindCycle, 1, TZeit {8, 0, 0}, 0x40);
    e.Pu = TZeit {0, 1, 0};
    e.Pa = TZeit {0, 2, 30};
    e.En = TZeit {18, 0, 0};
    e.Ed = 1;
    return e;
}

// State 3 with Fe at 23:00:00; used where a program with time ranges must refuse periods.
TSchaltzeit Period(TZeit ze, uint8_t we)
{
    TSchaltzeit e = SZEntry(SZKindPeriod, 3, ze, we);
    e.Fe = TZeit {23, 0, 0};
    return e;
}

// The record of Pulse({6, 30, 15}, 0xFE) with its code 5.
QByteArray PulseRecord()
{
    // A 92-byte switching record: kind at byte 0, the state at byte 1, the time at 4, the We byte
    // at 16, Im from 20 and the code at 85.
    return Rec(92).U8(0, 1).U8(1, 1).Time(4, 6, 30, 15).U8(16, 0xFE).Time(20, 0, 0, 30).U8(85, 5).b;
}

// Rebuilds the global DeviceInfo for the type, starts a new project and points at channel 1,
// program 0 with ProjektGeaendert cleared. Later checks of ProjektGeaendert therefore see only
// what the paste did.
void UseDevice(int type)
{
    BuildDeviceInfo(type, DeviceInfo);
    NewProject();
    AktKanal = 1;
    AktProgramm = 0;
    ProjektGeaendert = 0;
}

// Names each parameterised instance after the case's name field.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& c)
{
    return c.param.name;
}

class ClipboardTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        // CopyBuffer is global and several tests fill it, so it is saved here and restored in
        // TearDown.
        savedCopyBuffer_ = CopyBuffer;
        // Device type 43 is the starting device; tests that need other capabilities call UseDevice
        // again.
        UseDevice(43);
    }
    void TearDown() override
    {
        CopyBuffer = savedCopyBuffer_;
        PlexaTest::TearDown();
    }
    // The fake clipboard keys its payloads by format name, so reading and offering both go through
    // ClipFormatName.
    QByteArray Payload(ClipKind kind) const { return clipboard_.Get(ClipFormatName(kind)); }
    void Offer(ClipKind kind, const QByteArray& payload) { clipboard_.Put(ClipFormatName(kind), payload); }

    MemoryClipboard clipboard_;
    TDatenCopy savedCopyBuffer_;
};

// One byte-exact copy check. fill builds the project and its selection, copy runs on the fake
// clipboard, and expected builds the bytes without using the codec.
struct PayloadCase {
    const char* name;
    ClipKind kind;
    std::function<void()> fill; // sets up the project and selects the rows
    std::function<void(ClipboardPort&)> copy;
    std::function<QByteArray()> expected;
};

// Lets gtest print a case by its name instead of trying to dump the std::function members.
void PrintTo(const PayloadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClipboardPayload : public ClipboardTest, public ::testing::WithParamInterface<PayloadCase> { };

TEST_P(ClipboardPayload, IsByteExact)
{
    const PayloadCase& c = GetParam();
    c.fill();
    // Snapshots taken before the copy, to show that copying never writes to the project or the
    // tariffs.
    const TData before = Data;
    const TTarif tarifBefore = TarifDaten;
    // A leftover text entry reveals whether the copy clears the clipboard before writing its own
    // format.
    clipboard_.Add(QStringLiteral("text/plain"), "left over");
    c.copy(clipboard_);
    // Comparing hex strings makes a mismatch print the differing bytes.
    EXPECT_EQ(Payload(c.kind).toHex(' '), c.expected().toHex(' '));
    EXPECT_FALSE(clipboard_.Has(QStringLiteral("text/plain"))) << "a copy empties the clipboard first";
    EXPECT_TRUE(Data == before) << "a copy never changes the project";
    EXPECT_TRUE(TarifDaten == tarifBefore);
}

const PayloadCase PayloadCases[] = {
    {"SwitchingEntries", ClipKind::SZ,
        [] {
            TSchaltzeit a = Pulse(TZeit {6, 30, 15}, 0xFE);
            a.Code = 5;
            // Selection and both graph marks are set, yet the expected pulse record is zero at
            // every byte it does not name. This shows none of them is copied.
            a.Selected = 1;
            a.GraphMark = 1;
            a.GraphMark2 = 1;
            TSchaltzeit b = Cycle();
            // Fe and Fd are set on a cycle to show that every field is written whatever the kind:
            // at offsets 72 and 84.
            b.Selected = 2; // inside a range being dragged counts as selected
            b.Fe = TZeit {1, 2, 3};
            b.Fd = 0x10;
            // The middle point is unselected, so only a and b are copied and the count is 2.
            Data.K[1].P[0].SZ = {a, Point(TZeit {7, 0, 0}, 0x80), b};
        },
        ClipCopySZ,
        [] {
            const QByteArray cycle = Rec(92)
                                         .U8(0, 2)
                                         .U8(1, 1)
                                         .Time(4, 8, 0, 0)
                                         .U8(16, 0x40)
                                         .Time(32, 0, 1, 0)
                                         .Time(44, 0, 2, 30)
                                         .Time(56, 18, 0, 0)
                                         .U8(68, 1)
                                         .Time(72, 1, 2, 3)
                                         .U8(84, 0x10)
                                         .b;
            // Header kind 1, the 32-bit count of selected entries, then their records in program
            // order.
            return Header(1) + LE32(2) + PulseRecord() + cycle;
        }},
    {"CopyBuffer", ClipKind::SZG,
        [] {
            // The SZG payload carries the buffer's start minute (390 = 6 * 60 + 30) and its start
            // day before the entries. The buffer's entry is copied although it is not marked
            // selected.
            CopyBuffer.StartMinute = 390;
            CopyBuffer.StartTag = 3;
            TSchaltzeit a = Pulse(TZeit {6, 30, 15}, 0xFE);
            a.Code = 5;
            CopyBuffer.Programm.SZ = {a};
        },
        ClipCopySZG, [] { return Header(2) + LE32(390) + QByteArray(1, '\x03') + LE32(1) + PulseRecord(); }},
    {"DateEntries", ClipKind::DB,
        [] {
            // Makes program 2 of channel 1 the source of the date copy.
            AktProgramm = 2;
            TDatumsBereich e;
            e.Ty = 2;
            e.Sd = TDatum {2025, 3, 1};
            e.St = TZeit {6, 0, 0};
            e.Sd2016 = TDatum {2016, 3, 1};
            e.So = 79;
            e.Sc = 18;
            e.Ed = TDatum {2025, 3, 31};
            e.Et = TZeit {18, 0, 0};
            e.Ed2016 = TDatum {2016, 3, 31};
            e.Eo = 83;
            e.Ec = 25;
            e.Dd = 48;
            e.Dw = 7;
            e.Wt = 5;
            e.Ww = 6;
            e.Wm = 11;
            e.Code = 138;
            e.Selected = 1;
            // other equals e except for selection, so a count of 1 shows that only selected date
            // entries are copied.
            TDatumsBereich other = e;
            other.Selected = 0;
            Data.K[1].P[2].DB = {other, e};
        },
        ClipCopyDB,
        [] {
            // An 84-byte date record. It holds the kind at 0, the start date at 4, the start time
            // at 12, Sd2016 at 24, and So and Sc at 30 and 31. The end uses the same layout from
            // 32. Dd, Dw, Wt, Ww and Wm follow as 32-bit values from 60, and the code sits at 80.
            const QByteArray e = Rec(84)
                                     .U8(0, 2)
                                     .Date(4, 2025, 3, 1)
                                     .Time(12, 6, 0, 0)
                                     .Date(24, 2016, 3, 1)
                                     .U8(30, 79)
                                     .U8(31, 18)
                                     .Date(32, 2025, 3, 31)
                                     .Time(40, 18, 0, 0)
                                     .Date(52, 2016, 3, 31)
                                     .U8(58, 83)
                                     .U8(59, 25)
                                     .I32(60, 48)
                                     .I32(64, 7)
                                     .I32(68, 5)
                                     .I32(72, 6)
                                     .I32(76, 11)
                                     .U8(80, 138)
                                     .b;
            return Header(3) + LE32(1) + e;
        }},
    {"Favourites", ClipKind::Fav,
        [] {
            // Rows 2 and 5 are filled. The payload holds a one-byte row count, then per row the
            // name, three 32-bit values and two bytes; -10 and -60 appear in two's complement. The
            // last initializer of each row is not written.
            Data.Fav[2] = TFavorit {QStringLiteral("Zürich"), 8, 47, 14, 3, 7, 1};
            Data.Fav[5] = TFavorit {QStringLiteral("Oslo"), -10, -60, 12, 255, 255, 1};
        },
        ClipCopyFav,
        [] {
            return Header(4) + QByteArray(1, '\x02') + Wide(QStringLiteral("Zürich")) + LE32(8) + LE32(47) + LE32(14)
                + QByteArray("\x03\x07", 2) + Wide(QStringLiteral("Oslo")) + LE32(-10) + LE32(-60) + LE32(12)
                + QByteArray("\xFF\xFF", 2);
        }},
    {"SummerWinterRows", ClipKind::SoWi,
        [] {
            // Year 2010 gives a 28-byte record: 1 at byte 1, dates at 4 and 16, and the 32-bit
            // values 2 and 3 at 12 and 24. The first initializer is not written.
            Data.Setting.SoWiTab.Zeilen[2010] = TSoWiZeile {1, 1, TDatum {2010, 3, 28}, 2, TDatum {2010, 10, 31}, 3};
        },
        ClipCopySoWi,
        [] {
            return Header(5) + QByteArray(1, '\x01')
                + Rec(28).U8(1, 1).Date(4, 2010, 3, 28).I32(12, 2).Date(16, 2010, 10, 31).I32(24, 3).b;
        }},
    {"AstroRows", ClipKind::Astro,
        [] {
            // Astro row 60 gives a 28-byte record with its two times at offsets 4 and 16. The
            // first initializer stays out of the record.
            Data.AstroTab.T[60] = TAstroZeile {1, TZeit {6, 1, 2}, TZeit {19, 59, 0}};
        },
        ClipCopyAstro,
        [] { return Header(6) + QByteArray(1, '\x01') + Rec(28).Time(4, 6, 1, 2).Time(16, 19, 59, 0).b; }},
    {"AllChannels", ClipKind::ProgA,
        [] {
            UseDevice(3); // two channels, the weekly program only
            Data.K[2].P[0].SZ = {Pulse(TZeit {6, 30, 15}, 0xFE)};
            Data.K[2].P[0].SZ[0].Code = 5;
        },
        ClipCopyProgA,
        [] {
            // Per program: a range flag byte, the 48 range bytes only when the flag is 1, a 32-bit
            // switching-entry count with its records, then a 32-bit date-entry count.
            const QByteArray empty = QByteArray(1, '\0') + LE32(0) + LE32(0);
            // A one-byte channel count of 2, and per channel a one-byte program count of 1.
            // Channel 1 is empty and channel 2 holds the pulse.
            return Header(7) + QByteArray(1, '\x02') + QByteArray(1, '\x01') + empty + QByteArray(1, '\x01')
                + QByteArray(1, '\0') + LE32(1) + PulseRecord() + LE32(0);
        }},
    {"OneChannel", ClipKind::ProgK,
        [] {
            UseDevice(72); // programs 0..3, the first two special programs with time ranges
            Data.K[1].P[1].SE = TZeit {5, 0, 0};
            Data.K[1].P[1].DE = TZeit {0, 5, 0};
            Data.K[1].P[1].SA = TZeit {23, 0, 0};
            Data.K[1].P[1].DA = TZeit {0, 10, 0};
        },
        [](ClipboardPort& c) { ClipCopyProgK(c, 1); },
        [] {
            // ranges2 holds program 2's range values as NewProject left them, as the expected
            // payload states them.
            const QByteArray none = LE32(0) + LE32(0);
            const QByteArray ranges1 = Rec(48).Time(0, 5, 0, 0).Time(12, 0, 5, 0).Time(24, 23, 0, 0).Time(36, 0, 10, 0).b;
            const QByteArray ranges2 = Rec(48).Time(0, 24, 0, 0).Time(12, 0, 1, 0).Time(24, 24, 0, 0).Time(36, 0, 1, 0).b;
            // Four programs: 0 and 3 have flag 0 and no range bytes, while 1 and 2 have flag 1 and
            // their 48 range bytes.
            return Header(8) + QByteArray(1, '\x04') + QByteArray(1, '\0') + none + QByteArray(1, '\x01') + ranges1
                + none + QByteArray(1, '\x01') + ranges2 + none + QByteArray(1, '\0') + none;
        }},
    {"OneProgram", ClipKind::ProgP,
        [] {
            // Only Ty, Sc and Ec are set. The expected record still holds 81 and 82 at offsets 30
            // and 58 and 1, 2, 1, 1 from offset 60, so the test also pins those values for a Ty 4
            // entry.
            TDatumsBereich e;
            e.Ty = 4;
            e.Sc = 18;
            e.Ec = 25;
            Data.K[3].P[5].DB = {e};
        },
        [](ClipboardPort& c) { ClipCopyProgP(c, 3, 5); },
        [] {
            // No count byte for channels or programs: one program in the ProgK layout, with flag
            // 0, no switching entries and one date record.
            return Header(9) + QByteArray(1, '\0') + LE32(0) + LE32(1)
                + Rec(84)
                      .U8(0, 4)
                      .U8(30, 81)
                      .U8(31, 18)
                      .U8(58, 82)
                      .U8(59, 25)
                      .I32(60, 1)
                      .I32(64, 2)
                      .I32(68, 1)
                      .I32(72, 1)
                      .b;
        }},
    {"TariffPrograms", ClipKind::TarifProg,
        [] {
            // The payload holds a row count, then per row the name and four 32-bit values. The
            // first, third and fourth initializers are left out; an empty name is written as a
            // zero count.
            TarifDaten.Prog[2] = TTarifProg {1, QStringLiteral("Nacht"), 77, 140, 1, 2, 0, -1};
            TarifDaten.Prog[5] = TTarifProg {1, QString(), 0, 0, 3, 0, 0, 0};
        },
        ClipCopyTarifProg,
        [] {
            return Header(10) + QByteArray(1, '\x02') + Wide(QStringLiteral("Nacht")) + LE32(1) + LE32(2) + LE32(0)
                + LE32(-1) + Wide(QString()) + LE32(3) + LE32(0) + LE32(0) + LE32(0);
        }},
    {"TariffPackage", ClipKind::TarifPaket,
        [] {
            // A one-byte count, the name and five 32-bit values; the first initializer is not
            // written.
            TarifDaten.Paket[1] = TTarifPaket {1, QStringLiteral("Paket"), 1, 2, 3, 4, 5};
        },
        ClipCopyTarifPaket,
        [] {
            return Header(11) + QByteArray(1, '\x01') + Wide(QStringLiteral("Paket")) + LE32(1) + LE32(2) + LE32(3)
                + LE32(4) + LE32(5);
        }},
};

INSTANTIATE_TEST_SUITE_P(Files, ClipboardPayload, ::testing::ValuesIn(PayloadCases),
    CaseName<PayloadCase>);

TEST_F(ClipboardTest, FormatNamesAreTheRegisteredOnes)
{
    QStringList names;
    for (const ClipKind kind : AllClipKinds)
        names << ClipFormatName(kind);
    // The order of AllClipKinds matches the header kind numbers 1 to 11 used by the payload cases
    // above.
    EXPECT_EQ(names.join(' '),
        QStringLiteral("DornahKESTROMkoraSZ DornahKESTROMkoraSZG DornahKESTROMkoraDB DornahKESTROMkoraFav "
                       "DornahKESTROMkoraSoWi DornahKESTROMkoraAstro DornahKESTROMkoraProgA DornahKESTROMkoraProgK "
                       "DornahKESTROMkoraProgP DornahKESTROMkoraTarifProg DornahKESTROMkoraTarifPaket"));
}

TEST_F(ClipboardTest, CopiedEntriesPasteIntoAnotherProgramAndMergeWithEqualOnes)
{
    TSchaltzeit monday = Point(TZeit {6, 0, 0}, 0x80);
    monday.Selected = 1;
    TSchaltzeit cycle = Cycle();
    cycle.Selected = 1;
    Data.K[1].P[0].SZ = {monday, cycle};
    ClipCopySZ(clipboard_);

    // Channel 2, program 3 already holds a 06:00 point for another weekday and an equal cycle.
    Data.K[2].P[3].SZ = {Point(TZeit {6, 0, 0}, 0x40), Cycle()};
    EXPECT_EQ(ClipPasteSZ(clipboard_, 2, 3), ClipPasteResult::Pasted);
    const auto& sz = Data.K[2].P[3].SZ;
    ASSERT_EQ(sz.size(), 3U) << "equal points merge, cycles never";
    // The two 06:00 points merged into one carrying both weekday bits: 0x80 | 0x40 = 0xC0.
    EXPECT_EQ(sz[0].We, 0xC0);
    // The pasted cycle is appended as the third entry and arrives unselected.
    EXPECT_EQ(sz[2].Selected, 0);
    EXPECT_EQ(ProjektGeaendert, 1);
    EXPECT_EQ(Data.K[1].P[0].SZ[0].Selected, 1) << "the source stays selected";
}

TEST_F(ClipboardTest, EntriesTheDeviceCannotHoldAreRefusedAndTheRestStored)
{
    Data.K[1].P[0].SZ = {Point(TZeit {6, 0, 0}, 0x80), Cycle(), Pulse(TZeit {7, 0, 0}, 0x80)};
    SelectSZRange(0, 2, true);
    ClipCopySZ(clipboard_);
    UseDevice(1); // points only
    // On device 1 the cycle and the pulse are refused. The point is still stored and the project
    // marked changed, yet the result is Refused.
    EXPECT_EQ(ClipPasteSZ(clipboard_, 1, 0), ClipPasteResult::Refused);
    ASSERT_EQ(Data.K[1].P[0].SZ.size(), 1U);
    EXPECT_EQ(Data.K[1].P[0].SZ[0].Ty, 0);
    EXPECT_EQ(ProjektGeaendert, 1);
}

TEST_F(ClipboardTest, DateEntriesPassTheDeviceCheck)
{
    TDatumsBereich fixed = NewDBEntry();
    TDatumsBereich cny = NewDBEntry();
    cny.Ty = 4;
    Data.K[1].P[1].DB = {fixed, cny, fixed};
    AktProgramm = 1;
    SelectDBRange(0, 2, true);
    ClipCopyDB(clipboard_);
    // Of the three copied entries two are equal, so program 4 ends with two.
    EXPECT_EQ(ClipPasteDB(clipboard_, 2, 4), ClipPasteResult::Pasted);
    EXPECT_EQ(Data.K[2].P[4].DB.size(), 2U) << "an equal date entry is not added twice";
    EXPECT_EQ(ClipPasteDB(clipboard_, 2, 0), ClipPasteResult::Pasted) << "the weekly program takes none: left out";
    EXPECT_TRUE(Data.K[2].P[0].DB.empty());

    UseDevice(13); // date kinds without Chinese New Year
    // Device 13 refuses the Ty 4 entry. The other entry is stored once into program 1, which the
    // new project had emptied.
    EXPECT_EQ(ClipPasteDB(clipboard_, 1, 1), ClipPasteResult::Refused);
    EXPECT_EQ(Data.K[1].P[1].DB.size(), 1U);
}

TEST_F(ClipboardTest, PeriodsNeverTakeTheRangeSlotOfAProgramWithTimeRanges)
{
    // Each of these device types gives program 1 time ranges. A period copied from program 0 must
    // be refused there, must leave SE unchanged, and must still paste back into program 0.
    for (const int type : {72, 73, 71}) {
        SCOPED_TRACE(type);
        UseDevice(type);
        TSchaltzeit period = Period(TZeit {20, 0, 0}, 0x80);
        period.Selected = 1;
        Data.K[1].P[0].SZ = {period};
        ClipCopyProgP(clipboard_, 1, 0);
        const TZeit se = Data.K[1].P[1].SE;
        EXPECT_EQ(ClipPasteProgP(clipboard_, 1, 1), ClipPasteResult::Refused);
        EXPECT_TRUE(Data.K[1].P[1].SZ.empty());
        EXPECT_EQ(Data.K[1].P[1].SE, se);
        EXPECT_EQ(ClipPasteProgP(clipboard_, 1, 0), ClipPasteResult::Pasted) << "the weekly program takes it";
    }
}

TEST_F(ClipboardTest, ChannelsAndProgramsTheTargetLacksAreDroppedSilently)
{
    // Programs 0 to 16 each get one point at 6:p:00.
    for (int p = 0; p <= 16; ++p)
        Data.K[1].P[p].SZ = {Point(TZeit {6, p, 0}, 0x80)};
    ClipCopyProgK(clipboard_, 1);
    UseDevice(53); // switching entries in programs 0 and 1 only
    // On device 53 only programs 0 and 1 keep their point; the others are skipped and the result
    // is still Pasted.
    EXPECT_EQ(ClipPasteProgK(clipboard_, 1), ClipPasteResult::Pasted);
    for (int p = 0; p <= 16; ++p)
        EXPECT_EQ(Data.K[1].P[p].SZ.size(), p <= 1 ? 1U : 0U) << p;

    UseDevice(35); // four channels
    for (int ch = 1; ch <= 4; ++ch)
        Data.K[ch].P[0].SZ = {Point(TZeit {6, ch, 0}, 0x80)};
    ClipCopyProgA(clipboard_);
    UseDevice(34); // two channels
    // Four copied channels pasted into a two-channel device: channels 3 and 4 stay empty and the
    // paste is not refused.
    EXPECT_EQ(ClipPasteProgA(clipboard_), ClipPasteResult::Pasted);
    for (int ch = 1; ch <= 4; ++ch)
        EXPECT_EQ(Data.K[ch].P[0].SZ.size(), ch <= 2 ? 1U : 0U) << ch;
}

TEST_F(ClipboardTest, AWholeProjectComesBackEqual)
{
    // Round trip on a device with time ranges: copy everything, start a new project, paste, and
    // channel 1 must come back equal, range fields included.
    UseDevice(72);
    for (int p : {0, 1}) {
        Data.K[1].P[p].SZ = {Period(TZeit {6, 0, 0}, 0xFE), Period(TZeit {20, 0, 0}, 0x06)};
    }
    Data.K[1].P[1].SZ.clear(); // program 1 keeps only its ranges
    Data.K[1].P[1].SE = TZeit {5, 0, 0};
    Data.K[1].P[2].SA = TZeit {22, 30, 0};
    const TData before = Data;
    ClipCopyProgA(clipboard_);
    NewProject();
    EXPECT_EQ(ClipPasteProgA(clipboard_), ClipPasteResult::Pasted);
    EXPECT_TRUE(Data.K[1] == before.K[1]);
}

TEST_F(ClipboardTest, RowsFillFromTheFirstSelectedRow)
{
    UseDevice(43);
    Data.Fav[0].Name = QStringLiteral("A");
    Data.Fav[1].Name = QStringLiteral("B");
    SelectFavRange(0, 1, true);
    ClipCopyFav(clipboard_);

    SelectFavRange(8, 8, true);
    // Pasting starts at the first selected row: A and B go to rows 8 and 9, and the pasted rows
    // are left unselected.
    EXPECT_EQ(ClipPasteFav(clipboard_), ClipPasteResult::Pasted);
    EXPECT_EQ(Data.Fav[8].Name, QStringLiteral("A"));
    EXPECT_EQ(Data.Fav[9].Name, QStringLiteral("B"));
    EXPECT_EQ(Data.Fav[8].Selected, 0);
    SelectFavRange(9, 9, true);
    Data.Fav[8].Name = QStringLiteral("kept");
    // With row 9 selected the paste starts there, so row 8 keeps its new name.
    EXPECT_EQ(ClipPasteFav(clipboard_), ClipPasteResult::Pasted);
    EXPECT_EQ(Data.Fav[8].Name, QStringLiteral("kept"));
    EXPECT_EQ(Data.Fav[9].Name, QStringLiteral("A"));

    for (int y = 2030; y < 2035; ++y)
        Data.Setting.SoWiTab.Zeilen[y] = TSoWiZeile {0, 1, TDatum {static_cast<uint16_t>(y), 3, 30}, 1, TDatum {2030, 10, 1}, 2};
    SelectSoWiRange(2030, 2034, true);
    ClipCopySoWi(clipboard_);
    ClearAllSelections();
    // With nothing selected the SoWi paste starts at year 2008. The rows copied from 2030 to 2034
    // therefore land in 2008 to 2012, and row y holds year y + 22.
    EXPECT_EQ(ClipPasteSoWi(clipboard_), ClipPasteResult::Pasted);
    for (int y = 2008; y < 2013; ++y)
        EXPECT_EQ(Data.Setting.SoWiTab.Zeilen[y].WD.Jahr, y + 22) << y;
    SelectSoWiRange(2098, 2098, true);
    // Starting at 2098, the first two copied rows fill 2098 and 2099.
    EXPECT_EQ(ClipPasteSoWi(clipboard_), ClipPasteResult::Pasted);
    EXPECT_EQ(Data.Setting.SoWiTab.Zeilen[2098].WD.Jahr, 2030);
    EXPECT_EQ(Data.Setting.SoWiTab.Zeilen[2099].WD.Jahr, 2031);

    Data.AstroTab.T[1].A = TZeit {5, 5, 5};
    SelectAstroRange(1, 1, true);
    ClipCopyAstro(clipboard_);
    SelectAstroRange(366, 366, true);
    // One copied row pasted at row 366, the last row the range selection in the next test covers.
    EXPECT_EQ(ClipPasteAstro(clipboard_), ClipPasteResult::Pasted);
    EXPECT_EQ(Data.AstroTab.T[366].A, (TZeit {5, 5, 5}));

    TarifDaten.Prog[1].Na = QStringLiteral("eins");
    TarifDaten.Prog[1].Ka1 = 1;
    TarifDaten.Prog[2].Na = QStringLiteral("zwei");
    SelectTarifProgRange(1, 2, true);
    ClipCopyTarifProg(clipboard_);
    TarifDaten.Prog[99].Na = QStringLiteral("kept");
    SelectTarifProgRange(100, 100, true);
    // Rows 1 and 2 paste into 100 and 101; row 99 lies before the first selected row and is kept.
    EXPECT_EQ(ClipPasteTarifProg(clipboard_), ClipPasteResult::Pasted);
    EXPECT_EQ(TarifDaten.Prog[100].Na, QStringLiteral("eins"));
    EXPECT_EQ(TarifDaten.Prog[100].Ka1, 1);
    EXPECT_EQ(TarifDaten.Prog[99].Na, QStringLiteral("kept"));

    // Two packages in the data: the one package takes the first.
    Offer(ClipKind::TarifPaket,
        Header(11) + QByteArray(1, '\x02') + Wide(QStringLiteral("P1")) + LE32(1) + LE32(2) + LE32(3) + LE32(4)
            + LE32(5) + Wide(QStringLiteral("P2")) + LE32(0) + LE32(0) + LE32(0) + LE32(0) + LE32(0));
    ClearAllSelections();
    EXPECT_EQ(ClipPasteTarifPaket(clipboard_), ClipPasteResult::Pasted);
    // The first field is not in the payload, so the stored package has it as 0.
    EXPECT_EQ(TarifDaten.Paket[1], (TTarifPaket {0, QStringLiteral("P1"), 1, 2, 3, 4, 5}));
}

TEST_F(ClipboardTest, MoreSelectedRowsThanAByteCountsCopyTheFirst255)
{
    // 366 selected rows exceed what the one-byte count can hold. Only 255 are copied: 21 header
    // bytes, the count at offset 21, then 255 * 28 rows, 7162 bytes in all.
    SelectAstroRange(1, 366, true);
    ClipCopyAstro(clipboard_);
    const QByteArray payload = Payload(ClipKind::Astro);
    ASSERT_EQ(payload.size(), 21 + 1 + 255 * 28) << "count and rows agree";
    EXPECT_EQ(static_cast<uint8_t>(payload[21]), 255);
}

TEST_F(ClipboardTest, CopyBufferPastesIntoTheBufferUnchanged)
{
    CopyBuffer.StartMinute = 600;
    CopyBuffer.StartTag = 2;
    CopyBuffer.Programm.SZ = {Cycle(), Cycle()};
    ClipCopySZG(clipboard_);
    ClearCopyBuffer();
    CopyBuffer.StartMinute = 0;
    // Into the buffer the start minute, the day and both equal cycles come back with no merging or
    // device check, and the project is not marked changed.
    EXPECT_EQ(ClipPasteSZGToBuffer(clipboard_), ClipPasteResult::Pasted);
    EXPECT_EQ(CopyBuffer.StartMinute, 600);
    EXPECT_EQ(CopyBuffer.StartTag, 2);
    EXPECT_EQ(CopyBuffer.Programm.SZ.size(), 2U) << "no merging and no checks into the buffer";
    EXPECT_EQ(ProjektGeaendert, 0);

    UseDevice(1); // no cycles
    CopyBuffer.StartMinute = 0;
    // Device 1 refuses the cycles and nothing reaches the program. The paste still sets
    // CopyBuffer's start minute back to the payload's 600.
    EXPECT_EQ(ClipPasteSZG(clipboard_, 1, 0), ClipPasteResult::Refused);
    EXPECT_EQ(CopyBuffer.StartMinute, 600);
    EXPECT_TRUE(Data.K[1].P[0].SZ.empty());
}

struct ForeignCase {
    const char* name;
    QString format;
    QByteArray payload;
};

void PrintTo(const ForeignCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClipboardForeign : public ClipboardTest, public ::testing::WithParamInterface<ForeignCase> { };

TEST_P(ClipboardForeign, PastesNothingAndLeavesTheProjectUnmodified)
{
    const ForeignCase& c = GetParam();
    // The Empty case offers nothing at all.
    if (!c.format.isEmpty())
        clipboard_.Put(c.format, c.payload);
    // A selected favourite row gives the Fav paste a target, so a NoData result cannot come from a
    // missing selection.
    Data.Fav[0].Selected = 1;
    const TData before = Data;
    const TTarif tarifBefore = TarifDaten;
    const TDatenCopy bufferBefore = CopyBuffer;
    const std::pair<const char*, std::function<ClipPasteResult()>> pastes[] = {
        {"SZ", [&] { return ClipPasteSZ(clipboard_, 1, 0); }},
        {"SZG", [&] { return ClipPasteSZG(clipboard_, 1, 0); }},
        {"SZGToBuffer", [&] { return ClipPasteSZGToBuffer(clipboard_); }},
        {"DB", [&] { return ClipPasteDB(clipboard_, 1, 1); }},
        {"Fav", [&] { return ClipPasteFav(clipboard_); }},
        {"SoWi", [&] { return ClipPasteSoWi(clipboard_); }},
        {"Astro", [&] { return ClipPasteAstro(clipboard_); }},
        {"TarifProg", [&] { return ClipPasteTarifProg(clipboard_); }},
        {"TarifPaket", [&] { return ClipPasteTarifPaket(clipboard_); }},
        {"ProgA", [&] { return ClipPasteProgA(clipboard_); }},
        {"ProgK", [&] { return ClipPasteProgK(clipboard_, 1); }},
        {"ProgP", [&] { return ClipPasteProgP(clipboard_, 1, 0); }},
    };
    for (const auto& [name, paste] : pastes)
        EXPECT_EQ(paste(), ClipPasteResult::NoData) << name;
    EXPECT_EQ(ProjektGeaendert, 0);
    EXPECT_TRUE(Data == before);
    EXPECT_TRUE(TarifDaten == tarifBefore);
    EXPECT_TRUE(CopyBuffer == bufferBefore);
}

QByteArray WithHeaderBytes(const char* header, int size)
{
    // The given header bytes followed by one valid pulse entry, so only the header decides whether
    // the payload is taken.
    return QByteArray(header, size) + LE32(1) + PulseRecord();
}

INSTANTIATE_TEST_SUITE_P(Files, ClipboardForeign,
    ::testing::Values(ForeignCase {"Empty", {}, {}}, ForeignCase {"Text", QStringLiteral("text/plain"), "06:00 on"},
        ForeignCase {"OtherVersion", QStringLiteral("DornahKESTROMkoraSZ"),
            WithHeaderBytes("\x11" "DornahKESTROMkora\x02\x00\x01", 21)},
        ForeignCase {"OtherSignature", QStringLiteral("DornahKESTROMkoraSZ"),
            WithHeaderBytes("\x11" "DornahKESTROMkorb\x01\x00\x01", 21)},
        ForeignCase {"ShortSignature", QStringLiteral("DornahKESTROMkoraSZ"),
            WithHeaderBytes("\x10" "DornahKESTROMkor\x01\x00\x01", 20)},
        ForeignCase {"KindUnderAnotherName", QStringLiteral("DornahKESTROMkoraSZ"),
            WithHeaderBytes("\x11" "DornahKESTROMkora\x01\x00\x03", 21)},
        ForeignCase {"TruncatedHeader", QStringLiteral("DornahKESTROMkoraFav"), QByteArray("\x11" "Dornah", 7)}),
    CaseName<ForeignCase>);

TEST_F(ClipboardTest, DamagedPayloadsStoreOnlyWholeValidElements)
{
    const QByteArray pulse = PulseRecord();
    // A valid point with state 1 at 09:00 and We 0x80.
    const QByteArray second = Rec(92).U8(0, 0).U8(1, 1).Time(4, 9, 0, 0).U8(16, 0x80).b;
    struct Case {
        const char* name;
        QByteArray payload;
        std::size_t stored;
        ClipPasteResult result;
    };
    const Case cases[] = {
        {"count above the bytes", Header(1) + LE32(3) + pulse + second + second.left(50), 2,
            ClipPasteResult::Pasted},
        {"huge count", Header(1) + LE32(0x7FFFFFFF) + pulse, 1, ClipPasteResult::Pasted},
        {"negative count", Header(1) + LE32(-5) + pulse, 0, ClipPasteResult::Pasted},
        {"no count", Header(1) + QByteArray("\x01\x00", 2), 0, ClipPasteResult::Pasted},
        {"minute 60", Header(1) + LE32(2) + Rec(92).U8(0, 0).U8(1, 1).Time(4, 9, 60, 0).U8(16, 0x80).b + second, 1,
            ClipPasteResult::Refused},
        {"hour 25", Header(1) + LE32(1) + Rec(92).U8(1, 1).Time(4, 25, 0, 0).b, 0, ClipPasteResult::Refused},
        {"negative pulse", Header(1) + LE32(1) + Rec(92).U8(0, 1).U8(1, 1).Time(4, 6, 0, 0).Time(20, 0, -1, 0).b, 0,
            ClipPasteResult::Refused},
        {"kind 7", Header(1) + LE32(1) + Rec(92).U8(0, 7).b, 0, ClipPasteResult::Refused},
        {"state 10", Header(1) + LE32(1) + Rec(92).U8(0, 0).U8(1, 10).U8(16, 0x80).b, 0, ClipPasteResult::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty program and a cleared changed flag.
        Data.K[1].P[0].SZ.clear();
        ProjektGeaendert = 0;
        Offer(ClipKind::SZ, c.payload);
        EXPECT_EQ(ClipPasteSZ(clipboard_, 1, 0), c.result);
        EXPECT_EQ(Data.K[1].P[0].SZ.size(), c.stored);
        // ProjektGeaendert is set exactly when something was stored.
        EXPECT_EQ(ProjektGeaendert, c.stored > 0 ? 1 : 0);
    }
}

TEST_F(ClipboardTest, CraftedIndexesNeverReachBeyondTheProject)
{
    UseDevice(1); // every program takes entries
    // One program in the ProgK layout: flag 0, one valid point, no date entries.
    const QByteArray program = QByteArray(1, '\0') + LE32(1) + Rec(92).U8(1, 1).Time(4, 6, 0, 0).U8(16, 0x80).b + LE32(0);
    // A channel claiming 255 programs. Only programs 0 to 16 exist; each gets one point, and the
    // rest are read without being stored.
    QByteArray channel(1, '\xFF');
    for (int p = 0; p < 255; ++p)
        channel += program;
    Offer(ClipKind::ProgK, Header(8) + channel);
    EXPECT_EQ(ClipPasteProgK(clipboard_, 1), ClipPasteResult::Pasted);
    for (int p = 0; p <= 16; ++p)
        EXPECT_EQ(Data.K[1].P[p].SZ.size(), 1U) << p;

    // 255 channels of one program each; device 1 has one channel, so channel 2 stays empty.
    QByteArray all(1, '\xFF');
    for (int ch = 0; ch < 255; ++ch)
        all += QByteArray(1, '\x01') + program;
    Offer(ClipKind::ProgA, Header(7) + all);
    EXPECT_EQ(ClipPasteProgA(clipboard_), ClipPasteResult::Pasted);
    EXPECT_TRUE(Data.K[2].P[0].SZ.empty()) << "device 1 has one channel";

    // With no ProgP payload offered, any target, valid or not, gives NoData.
    for (const auto& [ch, p] : {std::pair {0, 0}, {101, 0}, {1, 17}, {-1, -1}, {1000, 1000}})
        EXPECT_EQ(ClipPasteProgP(clipboard_, ch, p), ClipPasteResult::NoData);
    Offer(ClipKind::ProgP, Header(9) + program);
    // Once a payload is offered, channel and program numbers outside the project still report
    // Pasted. The test's point is that nothing beyond the project is written.
    for (const auto& [ch, p] : {std::pair {0, 0}, {101, 0}, {1, 17}, {-1, -1}, {1000, 1000}})
        EXPECT_EQ(ClipPasteProgP(clipboard_, ch, p), ClipPasteResult::Pasted) << ch << " " << p;
    // Copying from program 17 or channel 101 is refused with false.
    EXPECT_FALSE(ClipCopyProgP(clipboard_, 1, 17));
    EXPECT_FALSE(ClipCopyProgK(clipboard_, 101));

    // A range flag other than 0 or 1 ends the read: nothing after it is
    // taken from a wrong offset.
    Data.K[1].P[0].SZ.clear();
    // The same program with its range flag byte replaced by 2.
    Offer(ClipKind::ProgP, Header(9) + QByteArray(1, '\x02') + program.mid(1));
    EXPECT_EQ(ClipPasteProgP(clipboard_, 1, 0), ClipPasteResult::Pasted);
    EXPECT_TRUE(Data.K[1].P[0].SZ.empty());
}

TEST_F(ClipboardTest, CraftedRowsAreRefusedOrCut)
{
    // A valid favourite row: name, three 32-bit values, two zero bytes.
    const QByteArray goodFav = Wide(QStringLiteral("ok")) + LE32(1) + LE32(2) + LE32(13) + QByteArray(2, '\0');
    // Four rows claimed: a longitude of 500, a valid row, then a name length of 0x40000000
    // followed by only 8 bytes.
    Offer(ClipKind::Fav,
        Header(4) + QByteArray(1, '\x04') + Wide(QStringLiteral("far")) + LE32(500) + LE32(0) + LE32(13)
            + QByteArray(2, '\0') + goodFav + LE32(0x40000000) + QByteArray(8, 'x'));
    EXPECT_EQ(ClipPasteFav(clipboard_), ClipPasteResult::Refused);
    EXPECT_EQ(Data.Fav[0], NewFavorit()) << "a longitude of 500 is refused";
    EXPECT_EQ(Data.Fav[1].Name, QStringLiteral("ok"));
    EXPECT_EQ(Data.Fav[2], NewFavorit()) << "a name longer than the data ends the read";
    EXPECT_EQ(ProjektGeaendert, 1);

    // Two rows: one with 23 where the copied rows held 2, one dated 30 February. Both are refused,
    // so rows 2008 and 2009 stay as NewSoWiRow gives them.
    Offer(ClipKind::SoWi,
        Header(5) + QByteArray(1, '\x02') + Rec(28).U8(1, 1).Date(4, 2010, 3, 28).I32(12, 23).Date(16, 2010, 10, 31).b
            + Rec(28).U8(1, 1).Date(4, 2010, 2, 30).Date(16, 2010, 10, 31).b);
    EXPECT_EQ(ClipPasteSoWi(clipboard_), ClipPasteResult::Refused);
    EXPECT_EQ(Data.Setting.SoWiTab.Zeilen[2008], NewSoWiRow());
    EXPECT_EQ(Data.Setting.SoWiTab.Zeilen[2009], NewSoWiRow());

    // An astro row whose first time is 24:00:00 is refused and row 1 keeps its new value.
    Offer(ClipKind::Astro, Header(6) + QByteArray(1, '\x01') + Rec(28).Time(4, 24, 0, 0).Time(16, 18, 0, 0).b);
    EXPECT_EQ(ClipPasteAstro(clipboard_), ClipPasteResult::Refused);
    EXPECT_EQ(Data.AstroTab.T[1], NewAstroRow());

    // A tariff program whose first 32-bit value is 101 is refused, and row 1 stays as it was.
    Offer(ClipKind::TarifProg,
        Header(10) + QByteArray(1, '\x01') + Wide(QStringLiteral("x")) + LE32(101) + LE32(0) + LE32(0) + LE32(0));
    const TTarifProg first = TarifDaten.Prog[1];
    EXPECT_EQ(ClipPasteTarifProg(clipboard_), ClipPasteResult::Refused);
    EXPECT_EQ(TarifDaten.Prog[1], first);

    // Minute -1 or 1440, or day 0 or 8, makes the whole SZG payload count as no data, even for the
    // buffer paste that skips the device checks.
    for (const auto& [minute, day] : {std::pair {-1, 1}, {1440, 1}, {0, 0}, {0, 8}}) {
        Offer(ClipKind::SZG, Header(2) + LE32(minute) + QByteArray(1, static_cast<char>(day)) + LE32(0));
        EXPECT_EQ(ClipPasteSZGToBuffer(clipboard_), ClipPasteResult::NoData) << minute << " " << day;
    }
}

} // namespace
