#pragma once

// What the date-range table's files share: the field codes of its cells,
// where a cell's text starts, and the tests on codes and kinds that the
// layout, the painting, the mouse and the storing all ask.

#include "project/project_records.h"
#include "tables/entry_grid.h"

#include <cstdint>

// Field codes of this table's cells.
constexpr uint32_t FeldZwischenablage = 93;
constexpr uint32_t FeldSd = 112;
constexpr uint32_t FeldSd2016 = 113;
constexpr uint32_t FeldEd = 114;
constexpr uint32_t FeldEd2016 = 115;
constexpr uint32_t FeldRegel = 140;
constexpr uint32_t FeldDd = 167;
constexpr uint32_t FeldDw = 168;
constexpr uint32_t FeldArt = 180;
constexpr uint32_t FeldNeuArt = 181;
constexpr uint32_t FeldSo = 190;
constexpr uint32_t FeldEo = 191;
constexpr uint32_t FeldSc = 195;
constexpr uint32_t FeldEc = 196;
constexpr uint32_t FeldSt = 214;
constexpr uint32_t FeldEt = 215;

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
