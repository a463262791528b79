#pragma once

class QWidget;

// Tells the allocator, once at program start, to keep memory the program has
// freed: a window opened for the first time (the simulation window's pixel
// buffer, its pixel lists) then takes pages already touched, instead of
// fresh ones the system has to fault in page by page.
//
// Called first in main, before anything large is allocated: it also lays
// out room at the heap's top in large pages and has the pages of that room
// and of the program's global records made in the background while the
// program starts.
void FreienSpeicherBehalten();

// Keeps the helper threads that Qt paints with once they are started (once
// the application object exists).
void MalHelferBehalten();

// Makes the pages of the pixels of the widget's window in one go, before a
// paint that fills them all: a first paint of a large window otherwise
// waits on one fault per 4 KB (thousands for a full screen). Only time
// changes: a window not on the screen yet is left alone.
void FensterPixelVorbelegen(const QWidget& widget);
