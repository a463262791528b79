#pragma once

// Tells the allocator, once at program start, to keep memory the program has
// freed: a window opened for the first time (the simulation window's pixel
// buffer, its pixel lists) then takes pages already touched, instead of
// fresh ones the system has to fault in page by page.
void FreienSpeicherBehalten();
