#pragma once

// A window's name, for a screen reader, is its title. Several windows take
// another title while the program runs (the copy dialog that pastes, the
// message dialog of another kind, the holiday editor that changes, the main
// window with another project file), mostly while hidden, and are shown
// again. Qt reads the new title when asked but tells no reader that it
// changed, so a reader that keeps what it has read (as screen readers do)
// went on naming the window by its old title. The filter installed here
// tells the reader of every window's new title, while accessibility is on.

// Installs the filter on the application, once per application; before the
// first window is made, so that no title change goes untold.
void InstallWindowTitleAccessibility();
