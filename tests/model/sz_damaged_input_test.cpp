// Switching and date entries as a damaged or foreign file may deliver them:
// kinds, states, masks and times out of range. The rules must stay inside
// their lists and records, and their results must still hold together.

#include "rules/sz_rules.h"
#include "sz_test_entries.h"

#include "time/time_of_day.h"
#include "time/weekday_masks.h"

#include <algorithm>
#include <iterator>
#include <random>

using namespace sztest;

namespace {

// Deterministic source of damaged values. Every field is drawn from a short list of edge values
// (negatives, 24, 60, 99, 0, 0xFF), and std::mt19937 with a fixed seed makes each failing round
// repeat the same way.
class Damaged {
public:
    explicit Damaged(uint32_t seed) : rng_(seed) {}

    // Hours run from -5 to 99, and minutes and seconds from -1 to 99, so hour 24 and minute 60 are
    // among the values drawn.
    TZeit Time()
    {
        static const int hours[] = {-5, 0, 1, 12, 23, 24, 25, 99};
        static const int parts[] = {-1, 0, 1, 30, 59, 60, 99};
        return TZeit{Pick(hours), Pick(parts), Pick(parts)};
    }
    uint8_t Byte()
    {
        static const uint8_t bytes[] = {0, 1, 2, 3, 4, 9, 20, 81, 100, 0x7F, 0x80, 0xC0, 0xFE, 0xFF};
        return Pick(bytes);
    }
    int Int()
    {
        static const int ints[] = {-1, 0, 1, 2, 5, 6, 12, 13, 1000};
        return Pick(ints);
    }
    // Years 0 and 65535, months 0 and 13, and days 0 and 32 give dates that cannot exist.
    TDatum Date()
    {
        static const uint16_t years[] = {0, 2016, 2025, 65535};
        static const uint16_t months[] = {0, 1, 2, 12, 13};
        static const uint16_t days[] = {0, 1, 29, 30, 31, 32};
        return TDatum{Pick(years), Pick(months), Pick(days)};
    }
    // Gives a value from 0 to n-1.
    size_t Count(size_t n) { return rng_() % n; }

    // The kind and state are usually 0 to 3, but when the first drawn byte is divisible by 5 (for
    // the state, by 3), any listed byte is used instead. Every other field is drawn without regard
    // to the kind.
    TSchaltzeit SZ()
    {
        TSchaltzeit e;
        e.Ty = Byte() % 5 == 0 ? Byte() : uint8_t(rng_() % 4);
        e.Zu = Byte() % 3 == 0 ? Byte() : uint8_t(rng_() % 4);
        e.Ze = Time();
        e.We = Byte();
        e.Im = Time();
        e.Pu = Time();
        e.Pa = Time();
        e.En = Time();
        e.Ed = Byte();
        e.Fe = Time();
        e.Fd = Byte();
        e.Code = Byte();
        return e;
    }
    // A date entry of a listed kind, including kinds 7 and 255. Every field is filled whatever the
    // kind uses.
    TDatumsBereich DB()
    {
        static const uint8_t kinds[] = {0, 1, 2, 3, 4, 100, 7, 255};
        TDatumsBereich e;
        e.Ty = Pick(kinds);
        e.Sd = Date();
        e.St = Time();
        e.Sd2016 = Date();
        e.So = Byte();
        e.Sc = Byte();
        e.Ed = Date();
        e.Et = Time();
        e.Ed2016 = Date();
        e.Eo = Byte();
        e.Ec = Byte();
        e.Dd = Int();
        e.Dw = Int();
        e.Wt = Int();
        e.Ww = Int();
        e.Wm = Int();
        return e;
    }

private:
    // N is deduced from the array, so each list needs no separate count.
    template <typename T, size_t N>
    T Pick(const T (&values)[N])
    {
        return values[rng_() % N];
    }
    std::mt19937 rng_;
};

// The only codes the check may hand out: 0, the hint 5, and the errors 128 to 135.
bool KnownCode(uint8_t code)
{
    return code == 0 || code == 5 || (code >= 128 && code <= 135);
}

// Each of 400 rounds varies the device flags and the kind mask of channel 1, then builds a random
// program. Each round requires the following: every code CheckSZEntries gives is known and matches
// SZFehler; OptimizeProgram never adds entries, removes hour 24, sorts by kind, and changes
// nothing on a second pass; and a merge returns a valid index whose entry covers all days of the
// added one.
TEST_F(SZRulesTest, DamagedEntriesStayInBoundsAndGiveConsistentResults)
{
    Damaged d(20250615);
    const uint32_t flagWords[] = {0, 0x2, 0x400000, 0x8000006};
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        DeviceInfo.FlagsA = flagWords[round % 4];
        DeviceInfo.FlagsB = round % 3 == 0 ? 0x20 : 0;
        DeviceInfo.KanalArt[1] = d.Byte();
        TP p;
        for (size_t i = d.Count(10); i > 0; --i)
            p.SZ.push_back(d.SZ());
        for (size_t i = d.Count(8); i > 0; --i)
            p.DB.push_back(d.DB());

        // Runs only to walk the damaged entries; the outputs are not checked.
        for (const auto& e : p.SZ) {
            int32_t minutes = 0;
            uint8_t mask = 0;
            SZEntryEnd(e, minutes, mask);
        }

        CheckSZEntries(p);
        bool error = false;
        for (const auto& e : p.SZ) {
            EXPECT_TRUE(KnownCode(e.Code)) << int(e.Code);
            error = error || e.Code >= 128;
        }
        EXPECT_EQ(p.SZFehler, error ? 255 : 0);

        const size_t before = p.SZ.size();
        OptimizeProgram(p);
        EXPECT_LE(p.SZ.size(), before);
        // Hour 24 marks an entry without a time, and OptimizeProgram drops such entries.
        for (const auto& e : p.SZ)
            EXPECT_NE(e.Ze.Stunde, 24);
        for (size_t i = 1; i < p.SZ.size(); ++i)
            EXPECT_LE(p.SZ[i - 1].Ty, p.SZ[i].Ty);
        TP again = p;
        OptimizeProgram(again);
        EXPECT_TRUE(again == p) << "a second pass changed the program";

        // Channel 1, program 0 is valid, so the merge must give an index inside the list whatever
        // the entry holds.
        Data.K[1].P[0].SZ = p.SZ;
        const TSchaltzeit added = d.SZ();
        const int index = AddOrMergeSZEntry(added, 1, 0);
        ASSERT_GE(index, 0);
        ASSERT_LT(size_t(index), Data.K[1].P[0].SZ.size());
        EXPECT_EQ(Data.K[1].P[0].SZ[size_t(index)].We & added.We, added.We);
        // The result is ignored; the add only has to stay inside the project data.
        TryAddSZEntry(d.SZ(), 1, 0);
    }
}

// Month 13 and 30 February give no moment. Such entries go first in their input order, and the
// valid dates follow in date order.
TEST_F(SZRulesTest, DateEntriesWithImpossibleDatesStillSortAndStay)
{
    auto fixed = [](TDatum sd, int hour) {
        TDatumsBereich e;
        e.Ty = 0;
        e.Sd = sd;
        e.St = Z(hour, 0);
        return e;
    };
    TP p;
    p.DB = {fixed(TDatum{2025, 5, 1}, 8), fixed(TDatum{2025, 13, 1}, 8), fixed(TDatum{2025, 2, 30}, 9),
            fixed(TDatum{2025, 1, 1}, 8)};
    OptimizeProgram(p);
    // Impossible dates have no moment: they go first, in their order.
    ExpectEntries(p.DB, {fixed(TDatum{2025, 13, 1}, 8), fixed(TDatum{2025, 2, 30}, 9), fixed(TDatum{2025, 1, 1}, 8),
                         fixed(TDatum{2025, 5, 1}, 8)});
}

// Every pair of pulses compared the plain way: one starts within the other's
// span on a common day. The check that sorts instead must mark the same ones.
TEST_F(SZRulesTest, PulseOverlapsMatchThePairwiseComparison)
{
    // Damaged supplies whole random entries and the counts. A separate generator draws the pulse
    // fields, days and kinds.
    Damaged d(7031);
    std::mt19937 rng(99);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        TP p;
        const size_t n = 2 + d.Count(40);
        for (size_t i = 0; i < n; ++i) {
            // One entry in three is fully random. The rest are pulses starting between 00:00:00
            // and 02:59:59 and lasting up to 89 min 2 s, with their days set below.
            TSchaltzeit e = rng() % 3 == 0 ? d.SZ() : Pulse(Z(int(rng() % 3), int(rng() % 60), int(rng() % 60)), 0, Z(0, int(rng() % 90), int(rng() % 3)));
            // The kind is forced to pulse (1) or point (0), so fully random entries also take part
            // as pulses.
            e.Ty = rng() % 5 == 0 ? 0 : 1;
            // One time in four the mask is a random byte. Otherwise it is Mon shifted right by 0
            // to 2 bits, sometimes with Sun added.
            e.We = static_cast<uint8_t>(rng() % 4 == 0 ? d.Byte() : (Mon >> (rng() % 3)) | (rng() % 2 ? Sun : 0));
            p.SZ.push_back(e);
        }
        std::vector<bool> expected(n, false);
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                // Only two pulses that share a day are compared, and the 0xFE mask leaves bit 0
                // out of the day test.
                if (p.SZ[i].Ty != 1 || p.SZ[j].Ty != 1 || (p.SZ[i].We & p.SZ[j].We & 0xFE) == 0)
                    continue;
                const int64_t zi = ZeitZuSekunden(p.SZ[i].Ze), di = ZeitZuSekunden(p.SZ[i].Im);
                const int64_t zj = ZeitZuSekunden(p.SZ[j].Ze), dj = ZeitZuSekunden(p.SZ[j].Im);
                // A pair overlaps when one starts at or after the other's start and before its
                // end. Touching does not count: a 60 s pulse at 10:00 ends at 36060, and a pulse
                // starting at 36060 fails the > test.
                if ((zj >= zi && zi + di > zj) || (zi >= zj && zj + dj > zi))
                    expected[i] = expected[j] = true;
            }
        CheckSZEntries(p);
        for (size_t i = 0; i < n; ++i) {
            if (p.SZ[i].Ty != 1)
                continue;
            const int64_t ze = ZeitZuSekunden(p.SZ[i].Ze), im = ZeitZuSekunden(p.SZ[i].Im);
            // Each later test overrides the one before. A missing day (128) beats a zero duration
            // (129), which beats running past midnight (130), which beats the overlap (134). A
            // pulse ending exactly at 86400 seconds is not past midnight.
            uint8_t code = expected[i] ? 134 : 0;
            if (ze + im > 86400)
                code = 130;
            if (im == 0)
                code = 129;
            if (p.SZ[i].We == 0)
                code = 128;
            EXPECT_EQ(p.SZ[i].Code, code) << i;
        }
    }
}

} // namespace
