/*
 * Checks that switching entries are sorted by a list of up to several key levels, and that a
 * chosen set of keys is either turned into those levels or refused. Program builds five point
 * entries and stores each one's letter in the seconds of its pulse time, so Order can read the
 * sorted result back as a string such as "BDACE". Each sorting case sets the global
 * FirstWeekdayOffset before it builds a new program, under a ProjectGlobalsGuard. The validation
 * cases compare the returned code with the keys written out, one level at a time.
 */
#include "rules/sz_sort.h"

#include "project/project_globals.h"
#include "project_globals_guard.h"
#include "test_entries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Five entries, each named by a letter kept in its pulse-time seconds.
TP Program()
{
    // One test entry: its letter, its on/off state, its hour, and its weekday bits (0x80 Monday,
    // 0x40 Tuesday, 0 no day).
    struct Row {
        char name;
        uint8_t zu;
        int hour;
        uint8_t we;
    };
    const Row rows[] = {
        {'A', 1, 8, 0x40}, // Tuesday 08:00 on
        {'B', 0, 6, 0x80}, // Monday 06:00 off
        {'C', 1, 8, 0x80}, // Monday 08:00 on
        {'D', 1, 6, 0x00}, // no day, 06:00 on
        {'E', 0, 8, 0x40}, // Tuesday 08:00 off
    };
    TP p;
    for (const Row& r : rows) {
        TSchaltzeit e = SZEntry(SZKindPoint, r.zu, TZeit {r.hour, 0, 0}, r.we);
        // Sorting never reads the pulse time of a point entry, so its seconds can carry the letter
        // that Order reads back.
        e.Im.Sekunde = r.name;
        p.SZ.push_back(e);
    }
    return p;
}

std::string Order(const TP& p)
{
    std::string s;
    for (const TSchaltzeit& e : p.SZ)
        s += static_cast<char>(e.Im.Sekunde);
    return s;
}

TEST(SzSort, OrdersByLevelsAndKeepsEqualEntriesInTheirOrder)
{
    const ProjectGlobalsGuard guard;
    using K = TSortLevel;
    struct Case {
        const char* what;
        TSortKeys keys;
        uint8_t firstWeekday;
        const char* order;
    };
    // Equal entries keep their input order in every case. For "time ascending", B and D (06:00)
    // come before A, C and E (08:00), and each group keeps its input order. In the Tuesday-first
    // case, D has no day and comes first, then Tuesday (A, E), then Monday (B, C). For "time,
    // status, weekday", 06:00 gives B (off) then D (on), and 08:00 gives E (off) then C (Monday)
    // before A (Tuesday). The last case shows that a Time level placed after None has no effect.
    const Case cases[] = {
        {"time ascending", {K {SortKey::Time, true}}, 0, "BDACE"},
        {"time descending", {K {SortKey::Time, false}}, 0, "ACEBD"},
        {"weekday, then time: no day first", {K {SortKey::Weekday, true}, K {SortKey::Time, true}}, 0, "DBCAE"},
        {"weekday from Tuesday, then time", {K {SortKey::Weekday, true}, K {SortKey::Time, true}}, 1, "DAEBC"},
        {"status descending, then time", {K {SortKey::Status, false}, K {SortKey::Time, true}}, 0, "DACBE"},
        {"time, status, weekday", {K {SortKey::Time, true}, K {SortKey::Status, true}, K {SortKey::Weekday, true}}, 0,
            "BDECA"},
        {"equal kinds: nothing moves", {K {SortKey::Type, true}, K {SortKey::None, true}, K {SortKey::Time, true}}, 0,
            "ABCDE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirstWeekdayOffset = c.firstWeekday;
        TP p = Program();
        SortSZEntries(p, c.keys);
        EXPECT_EQ(Order(p), c.order);
    }
    // A program with no entries comes back empty and does not fail.
    TP empty;
    SortSZEntries(empty, {K {SortKey::Time, true}});
    EXPECT_TRUE(empty.SZ.empty());
}

// A choice is valid only if the first key is set, there are no gaps before later keys, and no key
// appears twice. When it is refused, every level stays None.
TEST(SzSort, ChoiceValidation)
{
    constexpr bool Up = true;
    struct Case {
        std::array<int, SortLevels> chosen;
        int result;
        int levels; // keys set when valid
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, MessageWrongSelection, 0}, // no first key
        {{1, 0, 0, 3}, MessageWrongSelection, 0}, // gap before the fourth
        {{1, 0, 2, 0}, MessageWrongSelection, 0}, // gap before the third
        {{3, 3, 0, 0}, MessageWrongSelection, 0}, // the same key twice
        {{1, 2, 3, 1}, MessageWrongSelection, 0}, // the fourth repeats the first
        {{2, 0, 0, 0}, 0, 1},
        {{1, 2, 0, 0}, 0, 2},
        {{4, 1, 2, 3}, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.chosen));
        TSortKeys keys;
        EXPECT_EQ(SortKeysFromChoice(c.chosen, {Up, false, Up, false}, keys), c.result);
        for (int i = 0; i < SortLevels; ++i) {
            // The chosen number is compared directly with the key stored at that level. Levels
            // past the valid count must be None.
            EXPECT_EQ(keys[i].Key, i < c.levels ? c.chosen[i] : SortKey::None);
            if (i < c.levels) {
                EXPECT_EQ(keys[i].Ascending, i % 2 == 0);
            }
        }
    }
}

} // namespace
