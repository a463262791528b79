#pragma once

// Everything the program derives from the edited project Data, rebuilt in
// one go after a load, a read from the key or any change that may touch every
// channel.

// The Easter table, the favourites in the location list and the project's
// location in it, the compiled and optimized work copy Data2, the memory
// counts, the checks, the week timelines and the weekly on-times. The
// location list itself is not reloaded: that reads a file and is the
// caller's choice.
void RefreshProjectData();
