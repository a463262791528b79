#pragma once

// Row selections of the seven selectable tables and the row operations that
// work on them. The selection lives in each row's Selected byte: 0 not
// selected, 1 selected, bit 1 (value 2) inside a range being dragged.
//
// Tables and their row keys:
//   SZ     switching entries of the current program   0..n-1
//   DB     date entries of the current program        0..n-1
//   Fav    favourites                                 0..9
//   SoWi   own summer/winter table, by year           2008..2099
//   Astro  own astro table, by day                    1..366
//   TarifProg  tariff programs                        1..100
//   TarifPaket tariff package                         1
//
// The current program is Data.K[AktKanal].P[AktProgramm]. While AktKanal or
// AktProgramm is outside the project, the switching and date entry tables
// have no rows: questions answer "none" and operations change nothing.

#include "project/project_records.h"

// The current program, or nullptr while the editing state names none.
TP* CurrentProgram();

bool AnySZSelected();
bool AnyDBSelected();
bool AnyFavSelected();
bool AnySoWiSelected();
bool AnyAstroSelected();
bool AnyTarifProgSelected();
bool AnyTarifPaketSelected();

bool AnySZMarked(); // some switching entry has GraphMark set

int CountFavSelected();
int CountSoWiSelected();
int CountAstroSelected();
int CountTarifProgSelected();
int CountTarifPaketSelected();

// Key of the first selected row; the table's first key when none is.
int FirstFavSelected();
int FirstSoWiSelected();
int FirstAstroSelected();
int FirstTarifProgSelected();
int FirstTarifPaketSelected();

int SelectedFavIndex(); // the one selected favourite, -1 unless exactly one

// Clears the selection of all seven tables and both week-graph marks of the
// switching entries.
void ClearAllSelections();
void ClearSZMarks(); // GraphMark and GraphMark2

// Clear bit 1 (the range being dragged) of every row.
void ClearSZRangeMarks();
void ClearDBRangeMarks();
void ClearFavRangeMarks();
void ClearSoWiRangeMarks();
void ClearAstroRangeMarks();
void ClearTarifProgRangeMarks();
void ClearTarifPaketRangeMarks();

// End of a drag: every non-zero byte becomes 1.
void CommitSZRange();
void CommitDBRange();
void CommitFavRange();
void CommitSoWiRange();
void CommitAstroRange();
void CommitTarifProgRange();

// Selects the rows from..to (in either order). With replace every selection
// of every table is cleared first and the rows become selected; without it
// the table's range marks are cleared and the rows get bit 1. Keys outside
// the table are skipped: only the existing rows of the range are touched.
void SelectSZRange(int from, int to, bool replace);
void SelectDBRange(int from, int to, bool replace);
void SelectFavRange(int from, int to, bool replace);
void SelectSoWiRange(int from, int to, bool replace);
void SelectAstroRange(int from, int to, bool replace);
void SelectTarifProgRange(int from, int to, bool replace);
void SelectTarifPaketRange(int from, int to, bool replace);

// Delete every selected entry of the current program; mark the project as
// modified.
void DeleteSelectedSZ();
void DeleteSelectedDB();

// Replace every selected row by the row's default; mark the project as
// modified.
void ResetSelectedFav();
void ResetSelectedSoWi();
void ResetSelectedAstro();
void ResetSelectedTarifProg();
void ResetSelectedTarifPaket();

// Entry i leaves the list, the later ones move down; nothing for an index
// outside the list.
void DeleteSZEntry(TP& program, int i);
void DeleteDBEntry(TP& program, int i);
// Entry i changes place with entry i+1; nothing unless both exist.
void SwapSZEntries(TP& program, int i);
void SwapDBEntries(TP& program, int i);
