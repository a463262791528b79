/*
 * Maps a switching entry's kind and state to a fixed colour: points take one colour per state,
 * pulses and cycles one colour whatever their state, periods red when off and green otherwise.
 */
#include "drawing/kind_colors.h"

namespace {

constexpr uint8_t KindPoint = 0;
constexpr uint8_t KindPulse = 1;
constexpr uint8_t KindCycle = 2;
constexpr uint8_t KindPeriod = 3;
constexpr uint8_t StateOff = 0;
constexpr uint8_t StateOffPeriod = 2;

const QColor OffRed(0xFF, 0x33, 0x33);
const QColor OnGreen(0x00, 0xFF, 0x00);

} // namespace

QColor SZArtFarbe(uint8_t kind, uint8_t state)
{
    switch (kind) {
    case KindPoint:
        switch (state) {
        case StateOff: return OffRed;
        case 4: return {0x00, 0xFF, 0xFF}; // T3
        case 5: return {0xFF, 0xFF, 0x00}; // T4
        case 6: return {0xFF, 0x00, 0xFF}; // T5
        case 7: return {0x00, 0x00, 0x80}; // T6
        case 8: return {0x80, 0x00, 0x00}; // T7
        case 9: return {0x00, 0x80, 0x00}; // T8
        default: return OnGreen; // on, and the period states a point may carry
        }
    case KindPulse: return {0xFF, 0xCC, 0x00};
    case KindCycle: return {0x00, 0x00, 0xFF};
    case KindPeriod: return state == StateOffPeriod ? OffRed : OnGreen;
    // A kind above 3 gets the on colour, the same as an entry that is switched on.
    default: return OnGreen;
    }
}
