/*
 * Tests the selection state of the entry tables: switching and date entries of the current
 * program, favourites, the summer/winter and astro tables, and tariff programs and packages. The
 * fixture makes channel 3, program 2 current and gives it five switching entries with hours 0..4
 * and five date entries with Dd 0..4, so deletes and swaps show which rows remain.
 * ProjektGeaendert is cleared so tests can check that edits set it. A selection byte of 1 means
 * selected and 2 a mark from a drag. A commit turns marks into selections, and a select with
 * replace first clears every table.
 */
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "rules/selections.h"
#include "project/tariff.h"
#include "test_environment.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class SelectionsTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        NewProject();
        AktKanal = 3;
        AktProgramm = 2;
        for (int i = 0; i < 5; ++i) {
            TSchaltzeit sz = NewSZEntry();
            sz.Ze.Stunde = i;
            Program().SZ.push_back(sz);
            TDatumsBereich db = NewDBEntry();
            db.Dd = i;
            Program().DB.push_back(db);
        }
        ProjektGeaendert = 0;
    }
    void TearDown() override
    {
        AktKanal = 0;
        AktProgramm = 0;
        ProjektGeaendert = 0;
        NewProject();
        PlexaTest::TearDown();
    }

    // The tests change AktKanal and AktProgramm, but this always returns K[3].P[2].
    static TP& Program() { return Data.K[3].P[2]; }
};

// One table: a way to read every selection byte of a table, its select and
// commit routines, its first key and its row count.
struct Table {
    const char* name;
    std::function<void(int, int, bool)> select;
    std::function<void()> commit; // empty for the package, which has none
    std::function<std::vector<int>()> bytes;
    // any reports whether a row of the table is selected. firstKey is the key of row 0, because
    // select takes keys, not indices: years from 2008 in the summer/winter table, and numbers from
    // 1 for astro days and tariff rows.
    std::function<bool()> any;
    int firstKey;
};

// SZBytes and DBBytes read K[3].P[2] directly, not the current program, so they still see the rows
// while AktKanal points elsewhere.
std::vector<int> SZBytes()
{
    std::vector<int> b;
    for (const auto& e : Data.K[3].P[2].SZ)
        b.push_back(e.Selected);
    return b;
}
std::vector<int> DBBytes()
{
    std::vector<int> b;
    for (const auto& e : Data.K[3].P[2].DB)
        b.push_back(e.Selected);
    return b;
}
template <typename Rows>
std::vector<int> Bytes(const Rows& rows)
{
    std::vector<int> b;
    for (const auto& r : rows)
        b.push_back(r.Selected);
    return b;
}

std::vector<Table> Tables()
{
    return {
        {"SZ", SelectSZRange, CommitSZRange, SZBytes, AnySZSelected, 0},
        {"DB", SelectDBRange, CommitDBRange, DBBytes, AnyDBSelected, 0},
        {"Fav", SelectFavRange, CommitFavRange, [] { return Bytes(Data.Fav); }, AnyFavSelected, 0},
        {"SoWi", SelectSoWiRange, CommitSoWiRange, [] { return Bytes(Data.Setting.SoWiTab.Zeilen); },
            AnySoWiSelected, 2008},
        {"Astro", SelectAstroRange, CommitAstroRange, [] { return Bytes(Data.AstroTab.T); }, AnyAstroSelected, 1},
        {"TarifProg", SelectTarifProgRange, CommitTarifProgRange, [] { return Bytes(TarifDaten.Prog); },
            AnyTarifProgSelected, 1},
        {"TarifPaket", SelectTarifPaketRange, nullptr, [] { return Bytes(TarifDaten.Paket); },
            AnyTarifPaketSelected, 1},
    };
}

// Expected bytes: value v on the positions of keys lo..hi, 0 elsewhere.
std::vector<int> Expect(std::size_t size, int firstKey, int lo, int hi, int v)
{
    // Keys outside the table are skipped, so a range may reach beyond either end. For example,
    // Expect(5, 0, 3, 7, 1) gives {0, 0, 0, 1, 1}.
    std::vector<int> b(size, 0);
    for (int k = lo; k <= hi; ++k)
        if (k >= firstKey && k - firstKey < static_cast<int>(size))
            b[static_cast<std::size_t>(k - firstKey)] = v;
    return b;
}

TEST_F(SelectionsTest, RangeSelectionMarksCommitsAndReplacesInEveryTable)
{
    for (const Table& t : Tables()) {
        SCOPED_TRACE(t.name);
        ClearAllSelections();
        const std::size_t size = t.bytes().size();
        const int k = t.firstKey;
        const int last = k + static_cast<int>(size) - 1;
        EXPECT_FALSE(t.any());

        // A table of one row cannot run the steps below. For it the test only checks that a drag
        // marks 2 and a replace selects 1.
        if (size == 1) {
            t.select(k, k, false);
            EXPECT_EQ(t.bytes(), std::vector<int>{2});
            t.select(k, k, true);
            EXPECT_EQ(t.bytes(), std::vector<int>{1});
            EXPECT_TRUE(t.any());
            continue;
        }

        // Replace, keys in reverse order.
        t.select(k + 2, k, true);
        EXPECT_EQ(t.bytes(), Expect(size, k, k, k + 2, 1));
        EXPECT_TRUE(t.any());

        // A drag without replace keeps the selection and marks bit 1; a
        // second drag moves the mark; the commit makes plain selections.
        t.select(k + 4, k + 3, false);
        t.select(k + 3, k + 3, false);
        std::vector<int> marked = Expect(size, k, k, k + 2, 1);
        // Index 3 is key k+3, the row the second drag left marked. The first drag's mark on k+4 is
        // gone.
        marked[3] = 2;
        EXPECT_EQ(t.bytes(), marked);
        t.commit();
        EXPECT_EQ(t.bytes(), Expect(size, k, k, k + 3, 1));

        // Keys beyond the table touch only the rows that exist.
        t.select(last - 1, last + 50, true);
        EXPECT_EQ(t.bytes(), Expect(size, k, last - 1, last, 1));
        // Of k-7..k only row k exists, so after the replace it alone is selected.
        t.select(k - 7, k, true);
        EXPECT_EQ(t.bytes(), Expect(size, k, k, k, 1));
    }
}

TEST_F(SelectionsTest, ReplaceClearsEveryOtherTable)
{
    // Graph marks (GraphMark and GraphMark2) are cleared by a replacing select in another table,
    // together with the switching and astro selections.
    SelectSZRange(0, 1, true);
    SelectAstroRange(10, 20, false);
    Program().SZ[4].GraphMark = 1;
    Program().SZ[4].GraphMark2 = 1;

    SelectFavRange(2, 2, true);
    EXPECT_FALSE(AnySZSelected());
    EXPECT_FALSE(AnySZMarked());
    EXPECT_EQ(Program().SZ[4].GraphMark2, 0);
    EXPECT_FALSE(AnyAstroSelected());
    EXPECT_EQ(SelectedFavIndex(), 2);

    // Without replace the other tables keep theirs.
    SelectAstroRange(20, 10, false);
    EXPECT_EQ(SelectedFavIndex(), 2);
    // The drag from 20 back to 10 marks 11 days with 2, and CountAstroSelected counts these marks
    // like selections.
    EXPECT_EQ(CountAstroSelected(), 11);
    EXPECT_EQ(Data.AstroTab.T[10].Selected, 2);

    ClearAllSelections();
    for (const Table& t : Tables())
        EXPECT_FALSE(t.any()) << t.name;
}

TEST_F(SelectionsTest, AstroDragKeepsEarlierDaysAndCommitsAll)
{
    // Day 100 stays selected while the drag marks 10..20. ClearAstroRangeMarks drops only the
    // marks. After a new drag and a commit, 11 days plus day 100 make 12.
    SelectAstroRange(100, 100, true);
    SelectAstroRange(20, 10, false);
    EXPECT_EQ(Data.AstroTab.T[100].Selected, 1);
    EXPECT_EQ(Data.AstroTab.T[15].Selected, 2);
    EXPECT_EQ(Data.AstroTab.T[9].Selected, 0);
    ClearAstroRangeMarks();
    EXPECT_EQ(CountAstroSelected(), 1);
    SelectAstroRange(20, 10, false);
    CommitAstroRange();
    EXPECT_EQ(CountAstroSelected(), 12);
    EXPECT_EQ(Data.AstroTab.T[10].Selected, 1);
    // FirstAstroSelected returns the lowest selected day.
    EXPECT_EQ(FirstAstroSelected(), 10);
}

TEST_F(SelectionsTest, CountFirstAndSingleFavourite)
{
    struct Case {
        const char* name;
        std::function<int()> count;
        std::function<int()> first;
        std::function<void(int, int, bool)> select;
        int firstKey, from, to;
    };
    // Each row selects from `from` to `to` with replace. The count is the span with both ends, and
    // first is the lower key; for example 2099 down to 2050 gives 50 rows and first 2050. With
    // nothing selected, first returns the table's first key.
    const Case cases[] = {
        {"Fav", CountFavSelected, FirstFavSelected, SelectFavRange, 0, 7, 9},
        {"SoWi", CountSoWiSelected, FirstSoWiSelected, SelectSoWiRange, 2008, 2099, 2050},
        {"Astro", CountAstroSelected, FirstAstroSelected, SelectAstroRange, 1, 366, 1},
        {"TarifProg", CountTarifProgSelected, FirstTarifProgSelected, SelectTarifProgRange, 1, 40, 42},
        {"TarifPaket", CountTarifPaketSelected, FirstTarifPaketSelected, SelectTarifPaketRange, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAllSelections();
        EXPECT_EQ(c.count(), 0);
        EXPECT_EQ(c.first(), c.firstKey);
        c.select(c.from, c.to, true);
        EXPECT_EQ(c.count(), std::abs(c.to - c.from) + 1);
        EXPECT_EQ(c.first(), std::min(c.from, c.to));
    }

    ClearAllSelections();
    // SelectedFavIndex names a favourite only while exactly one is selected, and returns -1 for
    // none or several.
    EXPECT_EQ(SelectedFavIndex(), -1);
    SelectFavRange(9, 9, true);
    EXPECT_EQ(SelectedFavIndex(), 9);
    SelectFavRange(3, 4, true);
    EXPECT_EQ(SelectedFavIndex(), -1);
}

TEST_F(SelectionsTest, DeleteSelectedEntriesOfTheCurrentProgram)
{
    struct Case {
        std::vector<int> selected;
        std::vector<int> remaining; // Ze.Stunde / Dd of the entries left
    };
    const Case cases[] = {
        {{}, {0, 1, 2, 3, 4}},
        {{0, 1}, {2, 3, 4}}, // adjacent ones: the index stays after a delete
        {{1, 3, 4}, {0, 2}},
        {{0, 1, 2, 3, 4}, {}},
    };
    for (const Case& c : cases) {
        // Each case saves the fixture's rows and puts them back with CopyProgram, so one case's
        // selections and deletes do not carry over.
        TP saved;
        CopyProgram(Program(), saved);
        for (int i : c.selected) {
            Program().SZ[static_cast<std::size_t>(i)].Selected = 1;
            Program().DB[static_cast<std::size_t>(i)].Selected = 1;
        }
        ProjektGeaendert = 0;
        DeleteSelectedSZ();
        // Deleting sets ProjektGeaendert even in the case with no selected entry.
        EXPECT_EQ(ProjektGeaendert, 1);
        DeleteSelectedDB();
        std::vector<int> sz, db;
        for (const auto& e : Program().SZ)
            sz.push_back(e.Ze.Stunde);
        for (const auto& e : Program().DB)
            db.push_back(e.Dd);
        EXPECT_EQ(sz, c.remaining);
        // Both tables lose the same rows, because the same indices were selected in each.
        EXPECT_EQ(db, c.remaining);
        CopyProgram(saved, Program());
    }
}

TEST_F(SelectionsTest, ResetSelectedRowsToTheirDefaults)
{
    Data.Fav[1].Name = QStringLiteral("A");
    Data.Fav[2].Name = QStringLiteral("B");
    Data.Setting.SoWiTab.Zeilen[2030].A = 1;
    Data.Setting.SoWiTab.Zeilen[2031].A = 1;
    Data.AstroTab.T[60].A = TZeit{6, 0, 0};
    Data.AstroTab.T[61].A = TZeit{6, 0, 0};
    TarifDaten.Prog[4].Ka1 = 7;
    TarifDaten.Prog[5].Ka1 = 8;
    TarifDaten.Paket[1].Sp3 = 5;

    struct Case {
        const char* name;
        std::function<void()> select, reset;
        std::function<bool()> resetRowIsDefault, otherRowKept;
    };
    // Each row selects one entry, resets it to its maker's default and checks that a neighbour
    // keeps its edit. The package row has no neighbour to check.
    const Case cases[] = {
        {"Fav", [] { SelectFavRange(2, 2, true); }, ResetSelectedFav,
            [] { return Data.Fav[2] == NewFavorit(); }, [] { return Data.Fav[1].Name == "A"; }},
        {"SoWi", [] { SelectSoWiRange(2031, 2031, true); }, ResetSelectedSoWi,
            [] { return Data.Setting.SoWiTab.Zeilen[2031] == NewSoWiRow(); },
            [] { return Data.Setting.SoWiTab.Zeilen[2030].A == 1; }},
        {"Astro", [] { SelectAstroRange(61, 61, true); }, ResetSelectedAstro,
            [] { return Data.AstroTab.T[61] == NewAstroRow(); },
            [] { return Data.AstroTab.T[60].A == TZeit{6, 0, 0}; }},
        {"TarifProg", [] { SelectTarifProgRange(5, 5, true); }, ResetSelectedTarifProg,
            [] { return TarifDaten.Prog[5] == DefaultTarifProg(); }, [] { return TarifDaten.Prog[4].Ka1 == 7; }},
        {"TarifPaket", [] { SelectTarifPaketRange(1, 1, true); }, ResetSelectedTarifPaket,
            [] { return TarifDaten.Paket[1] == DefaultTarifPaket(); }, [] { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.select();
        ProjektGeaendert = 0;
        c.reset();
        EXPECT_EQ(ProjektGeaendert, 1);
        EXPECT_TRUE(c.resetRowIsDefault());
        EXPECT_TRUE(c.otherRowKept());
    }
}

TEST_F(SelectionsTest, DeleteAndSwapSingleEntries)
{
    struct Case {
        void (*op)(TP&, int);
        int i;
        std::vector<int> after;
    };
    // Deleting past the last entry or at -1 leaves the list as it was. SwapSZEntries(i) swaps i
    // and i+1, so index 4 and -1 change nothing.
    const Case cases[] = {
        {DeleteSZEntry, 0, {1, 2, 3, 4}},
        {DeleteSZEntry, 4, {0, 1, 2, 3}},
        {DeleteSZEntry, 5, {0, 1, 2, 3, 4}},
        {DeleteSZEntry, -1, {0, 1, 2, 3, 4}},
        {SwapSZEntries, 0, {1, 0, 2, 3, 4}},
        {SwapSZEntries, 3, {0, 1, 2, 4, 3}},
        {SwapSZEntries, 4, {0, 1, 2, 3, 4}},
        {SwapSZEntries, -1, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        TP p;
        CopyProgram(Program(), p);
        c.op(p, c.i);
        std::vector<int> got;
        for (const auto& e : p.SZ)
            got.push_back(e.Ze.Stunde);
        EXPECT_EQ(got, c.after) << "index " << c.i;
    }

    TP p;
    CopyProgram(Program(), p);
    // Swapping 2 and 3 gives Dd 0, 1, 3, 2, 4, and deleting entry 0 then leaves 1, 3, 2, 4.
    SwapDBEntries(p, 2);
    DeleteDBEntry(p, 0);
    std::vector<int> got;
    for (const auto& e : p.DB)
        got.push_back(e.Dd);
    EXPECT_EQ(got, (std::vector<int>{1, 3, 2, 4}));
}

TEST_F(SelectionsTest, NoCurrentProgramMeansNoEntryRows)
{
    SelectSZRange(0, 4, true);
    SelectDBRange(0, 4, false);
    Program().SZ[0].GraphMark = 1;
    // Channels 0, 101 and 255 and program 17 give no current program. Every query then reports
    // nothing, and every select, commit, clear and delete does nothing, so ProjektGeaendert stays
    // 0.
    for (const auto& [kanal, programm] : {std::pair{0, 0}, std::pair{101, 0}, std::pair{255, 2}, std::pair{3, 17}}) {
        AktKanal = static_cast<uint8_t>(kanal);
        AktProgramm = static_cast<uint8_t>(programm);
        EXPECT_FALSE(AnySZSelected());
        EXPECT_FALSE(AnyDBSelected());
        EXPECT_FALSE(AnySZMarked());
        SelectSZRange(0, 4, true);
        CommitDBRange();
        ClearAllSelections();
        ProjektGeaendert = 0;
        DeleteSelectedSZ();
        DeleteSelectedDB();
        EXPECT_EQ(ProjektGeaendert, 0);
    }
    // After the loop K[3].P[2] still holds the selections, the drag marks and the graph mark made
    // before it.
    EXPECT_EQ(SZBytes(), std::vector<int>(5, 1));
    EXPECT_EQ(DBBytes(), std::vector<int>(5, 2));
    EXPECT_EQ(Program().SZ[0].GraphMark, 1);
}

} // namespace
