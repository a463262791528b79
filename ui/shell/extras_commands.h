#pragma once

class TMainForm;

// The commands of the Extras and Help menus that open the sort, copy-program,
// options and about dialogs, and the optimization of every program. Each ends
// the open field edit first.

// Sorts the current program's switching entries; a choice that cannot be
// sorted by shows message 53.
void SortierenDialog(TMainForm& form);
// After message 1003 is answered Yes: every program optimized.
void Optimieren(TMainForm& form);
// Copy (true) or paste (false) whole programs through the clipboard; a paste
// refreshes the whole project.
void ProgrammKopierenDialog(TMainForm& form, bool kopieren);
// The options dialog as project options (false) or program settings (true).
void OptionenDialog(TMainForm& form, bool programmEinstellungen);
void InfoDialog(TMainForm& form);
