#pragma once

// Pasting the private clipboard formats into the project. Switching and date
// entries pass the same checks as an entry the user adds (TryAddSZEntry,
// TryAddDBEntry); rows and favourites fill the table from its first selected
// row. Only whole elements are read: a count larger than the data hold is cut
// to what they hold, and nothing is read after a damaged element.

#include "clipboard/clip_codec.h"
#include "clipboard/clipboard_port.h"

enum class ClipPasteResult {
    Pasted, // everything the target can take was stored
    Refused, // at least one element was left out because the target cannot hold it or its values are out of range; the rest is stored (the caller shows message 52)
    NoData, // no data of the format, or data of another kind or program version: nothing changed
};

// Entries into program p of channel ch. Entries for a channel or program the
// device does not have are left out silently.
ClipPasteResult ClipPasteSZ(const ClipboardPort& clipboard, int ch, int p);
ClipPasteResult ClipPasteDB(const ClipboardPort& clipboard, int ch, int p);
// The copy buffer's start from the data, then its entries into program p.
ClipPasteResult ClipPasteSZG(const ClipboardPort& clipboard, int ch, int p);
// The copy buffer replaced by the data, without adding anything to the project.
ClipPasteResult ClipPasteSZGToBuffer(const ClipboardPort& clipboard);

// Rows from the first selected row of the table (its first row when none is
// selected) up to its end; the data beyond the end are not read.
ClipPasteResult ClipPasteFav(const ClipboardPort& clipboard);
ClipPasteResult ClipPasteSoWi(const ClipboardPort& clipboard);
ClipPasteResult ClipPasteAstro(const ClipboardPort& clipboard);
ClipPasteResult ClipPasteTarifProg(const ClipboardPort& clipboard);
ClipPasteResult ClipPasteTarifPaket(const ClipboardPort& clipboard);

// Whole programs: channels 1..c of the data, programs 0..m-1 of the data
// into channel ch, or one program into program p of channel ch.
ClipPasteResult ClipPasteProgA(const ClipboardPort& clipboard);
ClipPasteResult ClipPasteProgK(const ClipboardPort& clipboard, int ch);
ClipPasteResult ClipPasteProgP(const ClipboardPort& clipboard, int ch, int p);
