#pragma once

// Drop-down lists name themselves to a screen reader by the caption set with
// setAccessibleName (the text a sighted user reads beside the list), else
// by their buddy label or their tool tip, and
// give their current entry as their value. Qt's own interface on Linux
// reports the current entry as the name as well, so a list of hours would
// be heard as "02:00" with nothing to say what it sets.

// Installs the interface for every QComboBox; once, before the first window
// is made (an interface already asked for stays as it was).
void InstallComboAccessibility();
