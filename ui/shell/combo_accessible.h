#pragma once

// Drop-down lists named for a screen reader by the caption beside them.
// Qt on Linux names a combo box by its current text and leaves the
// accessible name unread, so a reader would say only "Deutschland" where a
// sighted user reads "Set: Deutschland". With this in place a list that has
// an accessible name (or a buddy label) is named by it, and its current text
// is its value; a list without either keeps its text as its name.

// Installs it once; every window with such lists calls it when created,
// before its lists exist: an interface Qt has made for a widget stays.
void InstallComboAccessibility();
