/*
 * Answers selection questions and runs row operations through a few templates that walk any table
 * whose rows carry a Selected byte; each exported function only picks the table. The SZ and DB
 * lists are reached through CurrentProgram and are skipped while it returns nullptr. The other
 * five tables are fixed arrays reached through the row accessors. During a drag, SelectRange marks
 * rows with bit 1, and Commit turns every non-zero byte into 1 at the end. DeleteSelected and
 * ResetSelected set ProjektGeaendert; the index-based delete and swap, the selections and the
 * clears do not.
 */
#include "rules/selections.h"

#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/tariff.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Bit 1 is kept apart from the committed value 1, so a drag can add to an earlier selection
// without losing it.
constexpr uint8_t RangeMark = 2;

// SZ and DB are vectors keyed by position, so their first row has key 0.
constexpr long FirstEntryKey = 0;

auto& FavRows() { return Data.Fav; }
auto& SoWiRows() { return Data.Setting.SoWiTab.Zeilen; }
auto& AstroRows() { return Data.AstroTab.T; }
auto& TarifProgRows() { return TarifDaten.Prog; }
auto& TarifPaketRows() { return TarifDaten.Paket; }

// Any non-zero byte counts, so a row carrying only the drag bit (2) already answers true.
template <typename Rows>
bool AnySelected(const Rows& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row.Selected != 0; });
}

template <typename Rows>
int CountSelected(const Rows& rows)
{
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.Selected != 0; }));
}

// Row keys of a RangeArray table run from its Low bound.
template <typename Rows>
int FirstSelected(const Rows& rows)
{
    // The key counts up alongside the rows: with Low 2008, the third SoWi row gives 2010. With
    // nothing selected the result is Low, so the result alone does not tell whether a row is
    // selected.
    long key = Rows::Low;
    for (const auto& row : rows) {
        if (row.Selected != 0)
            return static_cast<int>(key);
        ++key;
    }
    return static_cast<int>(Rows::Low);
}

template <typename Rows>
void ClearSelected(Rows& rows)
{
    for (auto& row : rows)
        row.Selected = 0;
}

template <typename Rows>
void ClearRangeMarks(Rows& rows)
{
    for (auto& row : rows)
        row.Selected = static_cast<uint8_t>(row.Selected & ~RangeMark);
}

template <typename Rows>
void Commit(Rows& rows)
{
    // Drag-marked rows (2) and earlier selections (1 or 3) all end as 1.
    for (auto& row : rows)
        if (row.Selected != 0)
            row.Selected = 1;
}

// Marks the rows whose key lies in from..to; the first row has key firstKey.
// Walking the rows, rather than indexing by key, keeps keys that lie outside
// the table from reaching any row.
template <typename Rows>
void MarkRange(Rows& rows, long firstKey, int from, int to, bool replace)
{
    // The ends may come in either order: a drag upwards from 7 to 3 marks keys 3..7.
    const long lo = std::min(from, to);
    const long hi = std::max(from, to);
    long key = firstKey;
    for (auto& row : rows) {
        if (key >= lo && key <= hi)
            row.Selected = replace ? uint8_t{1} : static_cast<uint8_t>(row.Selected | RangeMark);
        ++key;
    }
}

template <typename Rows>
void SelectRange(Rows& rows, long firstKey, int from, int to, bool replace)
{
    // Replace clears every table and the SZ graph marks, so only the new range stays selected
    // anywhere. Without replace, only this table's previous drag range is dropped, so shrinking a
    // drag unmarks the rows it left.
    if (replace)
        ClearAllSelections();
    else
        ClearRangeMarks(rows);
    MarkRange(rows, firstKey, from, to, replace);
}

template <typename Rows>
void SelectTableRange(Rows& rows, int from, int to, bool replace)
{
    // The table's Low bound is the first key; for example, Astro rows start at day 1.
    SelectRange(rows, Rows::Low, from, to, replace);
}

template <typename Rows, typename Row>
void ResetSelected(Rows& rows, const Row& defaultRow)
{
    // Rows in an uncommitted drag count too. The whole row, Selected included, is overwritten with
    // defaultRow.
    for (auto& row : rows)
        if (row.Selected != 0)
            row = defaultRow;
    // This flag is set even when no row was selected.
    ProjektGeaendert = 1;
}

template <typename Entries>
void DeleteSelected(Entries TP::*entries)
{
    // With no current program, nothing is deleted and ProjektGeaendert stays as it was.
    TP* const program = CurrentProgram();
    if (program == nullptr)
        return;
    // The remaining entries keep their order and move down, so the keys of later rows shift.
    std::erase_if(program->*entries, [](const auto& entry) { return entry.Selected != 0; });
    ProjektGeaendert = 1;
}

template <typename Entries>
void DeleteEntry(Entries& entries, int i)
{
    // A list of size 3 accepts indices 0..2 only.
    if (i < 0 || static_cast<std::size_t>(i) >= entries.size())
        return;
    entries.erase(entries.begin() + i);
}

template <typename Entries>
void SwapEntries(Entries& entries, int i)
{
    // Converting to size_t before adding 1 keeps an index at the int maximum from overflowing; a
    // list of size 3 accepts i 0 or 1.
    if (i < 0 || static_cast<std::size_t>(i) + 1 >= entries.size())
        return;
    std::swap(entries[static_cast<std::size_t>(i)], entries[static_cast<std::size_t>(i) + 1]);
}

} // namespace

TP* CurrentProgram()
{
    // Contains tests each index against the bounds of its RangeArray type, so an out-of-range
    // AktKanal or AktProgramm gives nullptr instead of an access outside the arrays.
    if (!decltype(Data.K)::Contains(AktKanal) || !decltype(TK::P)::Contains(AktProgramm))
        return nullptr;
    return &Data.K[AktKanal].P[AktProgramm];
}

bool AnySZSelected()
{
    const TP* const program = CurrentProgram();
    return program != nullptr && AnySelected(program->SZ);
}

bool AnyDBSelected()
{
    const TP* const program = CurrentProgram();
    return program != nullptr && AnySelected(program->DB);
}

bool AnyFavSelected() { return AnySelected(FavRows()); }
bool AnySoWiSelected() { return AnySelected(SoWiRows()); }
bool AnyAstroSelected() { return AnySelected(AstroRows()); }
bool AnyTarifProgSelected() { return AnySelected(TarifProgRows()); }
bool AnyTarifPaketSelected() { return AnySelected(TarifPaketRows()); }

bool AnySZMarked()
{
    const TP* const program = CurrentProgram();
    // Only GraphMark is looked at here; GraphMark2 is not.
    return program != nullptr
        && std::any_of(program->SZ.begin(), program->SZ.end(), [](const TSchaltzeit& e) { return e.GraphMark != 0; });
}

int CountFavSelected() { return CountSelected(FavRows()); }
int CountSoWiSelected() { return CountSelected(SoWiRows()); }
int CountAstroSelected() { return CountSelected(AstroRows()); }
int CountTarifProgSelected() { return CountSelected(TarifProgRows()); }
int CountTarifPaketSelected() { return CountSelected(TarifPaketRows()); }

int FirstFavSelected() { return FirstSelected(FavRows()); }
int FirstSoWiSelected() { return FirstSelected(SoWiRows()); }
int FirstAstroSelected() { return FirstSelected(AstroRows()); }
int FirstTarifProgSelected() { return FirstSelected(TarifProgRows()); }
int FirstTarifPaketSelected() { return FirstSelected(TarifPaketRows()); }

// Two or more selected favourites give -1, even though FirstFavSelected would still name one.
int SelectedFavIndex() { return CountFavSelected() == 1 ? FirstFavSelected() : -1; }

void ClearAllSelections()
{
    // Only the current program's entries are cleared; SZ and DB rows of other programs keep their
    // Selected bytes.
    if (TP* const program = CurrentProgram()) {
        ClearSelected(program->SZ);
        ClearSelected(program->DB);
    }
    ClearSZMarks();
    ClearSelected(FavRows());
    ClearSelected(SoWiRows());
    ClearSelected(AstroRows());
    ClearSelected(TarifProgRows());
    ClearSelected(TarifPaketRows());
}

void ClearSZMarks()
{
    if (TP* const program = CurrentProgram()) {
        for (TSchaltzeit& e : program->SZ) {
            e.GraphMark = 0;
            e.GraphMark2 = 0;
        }
    }
}

void ClearSZRangeMarks()
{
    if (TP* const program = CurrentProgram())
        ClearRangeMarks(program->SZ);
}

void ClearDBRangeMarks()
{
    if (TP* const program = CurrentProgram())
        ClearRangeMarks(program->DB);
}

void ClearFavRangeMarks() { ClearRangeMarks(FavRows()); }
void ClearSoWiRangeMarks() { ClearRangeMarks(SoWiRows()); }
void ClearAstroRangeMarks() { ClearRangeMarks(AstroRows()); }
void ClearTarifProgRangeMarks() { ClearRangeMarks(TarifProgRows()); }
void ClearTarifPaketRangeMarks() { ClearRangeMarks(TarifPaketRows()); }

void CommitSZRange()
{
    if (TP* const program = CurrentProgram())
        Commit(program->SZ);
}

void CommitDBRange()
{
    if (TP* const program = CurrentProgram())
        Commit(program->DB);
}

void CommitFavRange() { Commit(FavRows()); }
void CommitSoWiRange() { Commit(SoWiRows()); }
void CommitAstroRange() { Commit(AstroRows()); }
void CommitTarifProgRange() { Commit(TarifProgRows()); }

void SelectSZRange(int from, int to, bool replace)
{
    if (TP* const program = CurrentProgram())
        SelectRange(program->SZ, FirstEntryKey, from, to, replace);
}

void SelectDBRange(int from, int to, bool replace)
{
    if (TP* const program = CurrentProgram())
        SelectRange(program->DB, FirstEntryKey, from, to, replace);
}

void SelectFavRange(int from, int to, bool replace) { SelectTableRange(FavRows(), from, to, replace); }
void SelectSoWiRange(int from, int to, bool replace) { SelectTableRange(SoWiRows(), from, to, replace); }
void SelectAstroRange(int from, int to, bool replace) { SelectTableRange(AstroRows(), from, to, replace); }
void SelectTarifProgRange(int from, int to, bool replace) { SelectTableRange(TarifProgRows(), from, to, replace); }
void SelectTarifPaketRange(int from, int to, bool replace) { SelectTableRange(TarifPaketRows(), from, to, replace); }

// The member pointer lets one template delete from either list of the current program.
void DeleteSelectedSZ() { DeleteSelected(&TP::SZ); }
void DeleteSelectedDB() { DeleteSelected(&TP::DB); }

void ResetSelectedFav() { ResetSelected(FavRows(), NewFavorit()); }
void ResetSelectedSoWi() { ResetSelected(SoWiRows(), NewSoWiRow()); }
void ResetSelectedAstro() { ResetSelected(AstroRows(), NewAstroRow()); }
void ResetSelectedTarifProg() { ResetSelected(TarifProgRows(), DefaultTarifProg()); }
void ResetSelectedTarifPaket() { ResetSelected(TarifPaketRows(), DefaultTarifPaket()); }

// These work on the program passed in rather than the current one, and they leave ProjektGeaendert
// unchanged.
void DeleteSZEntry(TP& program, int i) { DeleteEntry(program.SZ, i); }
void DeleteDBEntry(TP& program, int i) { DeleteEntry(program.DB, i); }
void SwapSZEntries(TP& program, int i) { SwapEntries(program.SZ, i); }
void SwapDBEntries(TP& program, int i) { SwapEntries(program.DB, i); }
