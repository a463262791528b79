#pragma once

// What the date-range table's files share: the field codes of its cells,
// where a cell's text starts, and the tests on codes and kinds that the
// layout, the painting, the mouse and the storing all ask.

#include "project/project_records.h"
#include "rules/field_code_table.h"
#include "tables/entry_grid.h"

#include <cstdint>

// Field codes of this table's cells.
using namespace FieldCodes::DBTab;

constexpr int TextLinks = EintragTextLinks;
constexpr int TextOben = EintragTextOben;

// The fields edited over this table's cells.
inline bool EigenesFeld(uint32_t code)
{
    return (code >= FeldSd && code <= FeldEd2016) || code == FeldRegel || code == FeldDd || code == FeldDw
        || code == FeldArt || code == FeldNeuArt || code == FeldSo || code == FeldEo || code == FeldSc
        || code == FeldEc || code == FeldSt || code == FeldEt;
}

inline bool DatumsArt(uint8_t ty)
{
    return ty == DBKindFixed || ty == DBKindSeries;
}
