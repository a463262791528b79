#pragma once

// Copying parts of the project to the clipboard in the private formats. Copy
// never changes the project: the selection bytes and graph marks are 0 in
// the copy, not in the project.

#include "clipboard/clip_codec.h"
#include "clipboard/clipboard_port.h"

bool ClipHasFormat(const ClipboardPort& clipboard, ClipKind kind);

// The selected rows of a table, in table order.
void ClipCopySZ(ClipboardPort& clipboard); // switching entries of the current program
void ClipCopyDB(ClipboardPort& clipboard); // date entries of the current program
void ClipCopyFav(ClipboardPort& clipboard);
void ClipCopySoWi(ClipboardPort& clipboard);
void ClipCopyAstro(ClipboardPort& clipboard);
void ClipCopyTarifProg(ClipboardPort& clipboard);
void ClipCopyTarifPaket(ClipboardPort& clipboard);

// The week editor's copy buffer: the start of its range and its entries.
void ClipCopySZG(ClipboardPort& clipboard);

// Whole programs: every channel, one channel with programs 0..Programme, one
// program. False (and the clipboard untouched) for a channel or program
// outside the project.
void ClipCopyProgA(ClipboardPort& clipboard);
bool ClipCopyProgK(ClipboardPort& clipboard, int ch);
bool ClipCopyProgP(ClipboardPort& clipboard, int ch, int p);
