#pragma once

// Drop-down lists name themselves to a screen reader by the caption set with
// setAccessibleName (the text a sighted user reads beside the list), else
// by their buddy label or their tool tip, and give their current entry as
// their value and as read-only text. Qt's own interface on Linux reports
// the current entry as the name, so a list of hours would be heard as
// "02:00" with nothing to say what it sets. Over the desktop's accessibility
// bus (AT-SPI) a reader also finds the entry as the one selected entry of
// the list's child, kept so whether the list was ever opened or not, while
// the list is closed; an open list's selection is its highlight, which only
// the user's keys and pointer move.

// Installs the interface for every QComboBox, which keeps its list's
// selection on its current entry; once, before the first window is made (an
// interface already asked for stays as it was).
void InstallComboAccessibility();
