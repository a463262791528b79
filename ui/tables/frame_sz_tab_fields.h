#pragma once

// What the switching-time table's files share: the field codes of its
// cells, the places of its day boxes, and the tests on codes, columns and
// days that the painting, the mouse and the storing all ask.

#include "drawing/check_boxes.h"
#include "rules/field_code_table.h"
#include "tables/entry_grid.h"
#include "tables/frame_sz_tab.h"
#include "time/weekday_masks.h"

#include <QPoint>

#include <algorithm>
#include <cstdint>

// Field codes of this table's cells.
using namespace FieldCodes::SZTab;

constexpr uint8_t EndlosMaske = 0x01;
constexpr int EndlosItem = 7;

// Room of one day box in the day cells and their heading.
constexpr int TagSlot = 24;

inline bool KomboFeld(uint32_t code)
{
    return (code >= FeldNeuStatus && code <= FeldArt) || code == FeldZyklusTag || code == FeldEndTag;
}

inline bool ZeitSpalte(int col)
{
    return col == SZColZeit || col == SZColImpuls || col == SZColPuls || col == SZColPause || col == SZColZyklusEnde
        || col == SZColZweiteZeit;
}

// The shown day (1..7) of the check box under a point of a day cell, 0 when
// the point lies beside the boxes.
inline int BoxUnterMaus(const QPoint& inCell)
{
    const int x = inCell.x();
    const int y = inCell.y();
    if (y <= EintragTextOben || y >= EintragTextOben + CheckBildGroesse)
        return 0;
    for (int i = 0; i < 7; ++i)
        if (TagSlot * i + EintragTextLinks < x && x < TagSlot * i + EintragTextLinks + CheckBildGroesse)
            return i + 1;
    return 0;
}

// The stored day's bit of a shown day.
inline uint8_t BitDesAngezeigtenTags(int shownDay)
{
    return WochentagBit(WochentagVerschieben(shownDay));
}

// Position of a stored day in the shown order (0..6).
inline int AngezeigtePosition(int storedDay)
{
    return std::max(0, ErsterWochentag(WochentagMaskeDrehen(WochentagBit(storedDay))) - 1);
}

