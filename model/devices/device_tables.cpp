/*
 * Holds one constant row of device data per device type and reads single fields from it. The row's
 * position in DeviceTable is its type number minus FirstDeviceType, so the trailing number
 * comments only mirror that position. DeviceTypeRow is the only place that indexes the table. It
 * bounds-checks the type and falls back to EmptyRow, so every accessor below reads one field of
 * that row and gets zeros for a type outside the range instead of reading past the array. The
 * array is constexpr with DeviceTypeCount as its size, so listing more rows than that fails to
 * compile.
 */
#include "devices/device_tables.h"

#include <array>

namespace {

// Rows 15, 16, 21, 22, 36 and 44 are accessories: they carry a name (the
// extension module's name is shown beside the channels) but nothing else.
// Rows without a name are unused device numbers.
constexpr std::array<TDeviceTypeRow, DeviceTypeCount> DeviceTable{{
    // name, stem, A, C, B, programs, capacity, locations shown, external inputs, sensor,
    // flags A, flags B, flags C, kind, kind 2, memory class, memory channels, memory slots, image flags
    {"", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 0
    {"ZRQ 420/430-1 kora/kora3", "ZRQ420korakora3", 1, 0, 0, 0, 56, 56, 0, 0, 0x4001, 0x400, 0x44820023, 0x1, 0x0, 1, 2, 84, 0}, // 1
    {"ZRQ 421 kora (RC)", "ZRQ421kora", 1, 0, 0, 0, 84, 84, 1, 8, 0x4001, 0x400, 0x44820843, 0x1D, 0x0, 1, 2, 84, 0}, // 2
    {"ZRQ 424/430-2 kora/kora3", "ZRQ424korakora3", 2, 0, 0, 0, 56, 56, 0, 0, 0x4001, 0x400, 0x44820023, 0x1, 0x0, 1, 2, 84, 0}, // 3
    {"ZRQ 432 kora", "ZRQ432kora", 2, 0, 0, 0, 84, 84, 2, 0, 0x4001, 0x400, 0x44820843, 0x1D, 0x0, 1, 2, 84, 0}, // 4
    {"ZRQ 440 kora", "ZRQ440kora", 1, 0, 0, 0, 0, 0, 0, 0, 0x1, 0x400, 0x0, 0x1D, 0x0, 8, 2, 0, 0}, // 5
    {"ZRQ 441 kora", "ZRQ441kora", 2, 0, 0, 0, 0, 0, 0, 0, 0x1, 0x400, 0x0, 0x1D, 0x0, 8, 2, 0, 0}, // 6
    {"ZRQ 450 kora RC", "ZRQ450koraRC", 1, 3, 4, 16, 800, 800, 1, 4, 0x97D08, 0x630, 0xFC440AF, 0x1D, 0x22, 8, 8, 800, 0}, // 7
    {"ZRQ 451 kora RC", "ZRQ451koraRC", 2, 2, 4, 16, 800, 800, 2, 4, 0x97D08, 0x630, 0xFC440AF, 0x1D, 0x22, 8, 8, 800, 0}, // 8
    {"ZRQ 453 kora RC", "ZRQ453koraRC", 4, 0, 4, 16, 800, 800, 4, 4, 0x97D08, 0x630, 0xFC440AF, 0x1D, 0x22, 8, 8, 800, 0}, // 9
    {"NOCTA 210 kora", "NOCTA210kora", 1, 0, 0, 0, 0, 0, 1, 2, 0x40, 0x2, 0x800181, 0x0, 0x0, 3, 2, 84, 0}, // 10
    {"NOCTA 211 kora", "NOCTA211kora", 2, 0, 0, 0, 0, 0, 2, 2, 0x40, 0x2, 0x800181, 0x0, 0x0, 3, 2, 84, 0}, // 11
    {"NOCTA 215 kora", "NOCTA215kora", 1, 0, 0, 0, 56, 56, 0, 1, 0x2, 0x402, 0x4820013, 0x2, 0x0, 3, 2, 84, 0}, // 12
    {"NOCTA 216 kora RC", "NOCTA216kora", 1, 0, 0, 2, 84, 84, 1, 6, 0x22, 0x403, 0x4820297, 0x2, 0x0, 3, 2, 84, 0}, // 13
    {"NOCTA 217 kora RC", "NOCTA217kora", 2, 0, 0, 2, 84, 84, 2, 6, 0x822, 0x403, 0x4820297, 0x2, 0x0, 3, 2, 84, 0}, // 14
    {"LICHTSENSOR", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 15
    {"DCFMODUL", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 16
    {"", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 17
    {"QLM+ 1C", "QLM1C", 1, 0, 0, 0, 84, 84, 1, 0, 0x1, 0x400, 0x0, 0x15, 0x0, 1, 2, 84, 0}, // 18
    {"", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 19
    {"QLM+ 2C", "QLM2C", 2, 0, 0, 0, 84, 84, 2, 0, 0x1, 0x400, 0x0, 0x15, 0x0, 1, 2, 84, 0}, // 20
    {"GPSMODUL", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 21
    {"KVB 4", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 22
    {"VORDANA 530 kora/kora3", "VORDANA530korakora3", 1, 0, 0, 0, 56, 56, 0, 32, 0x4004, 0x408, 0x482002B, 0x22, 0x0, 5, 2, 84, 0}, // 23
    {"VORDANA 531 kora RC", "VORDANA531kora", 1, 0, 0, 3, 84, 84, 1, 36, 0x4004, 0x60C, 0x48204AF, 0x22, 0x0, 5, 2, 84, 0}, // 24
    {"VORDANA 532 kora", "VORDANA532kora", 2, 0, 0, 3, 84, 84, 2, 32, 0x4804, 0x60C, 0x48204AF, 0x22, 0x0, 5, 2, 84, 0}, // 25
    {"VORDANA 533 kora", "VORDANA533kora", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 5, 0, 0, 0}, // 26
    {"VNX 50s+ 1C", "VNX50s1C", 1, 0, 0, 0, 84, 84, 1, 2, 0x40, 0x2, 0x881, 0x2, 0x0, 3, 2, 84, 0}, // 27
    {"VNX 50s+ 2C", "VNX50s2C", 2, 0, 0, 0, 84, 84, 2, 2, 0x40, 0x2, 0x881, 0x2, 0x0, 3, 2, 84, 0}, // 28
    {"VNX 50sp+ 1C", "VNX50sp1C", 1, 0, 0, 0, 84, 84, 1, 2, 0x22, 0x402, 0x4081093, 0x2, 0x0, 3, 2, 84, 0}, // 29
    {"VNX 50sp+ 2C", "VNX50sp2C", 2, 0, 0, 0, 84, 84, 2, 2, 0x22, 0x402, 0x4081093, 0x2, 0x0, 3, 2, 84, 0}, // 30
    {"VNX Astro 1C", "VNXAstro1C", 1, 0, 0, 0, 84, 84, 1, 32, 0x4004, 0x408, 0x40820A3, 0x22, 0x0, 5, 2, 84, 0}, // 31
    {"VNX Astro 2C", "VNXAstro2C", 2, 0, 0, 0, 84, 84, 2, 32, 0x4004, 0x408, 0x40820A3, 0x22, 0x0, 5, 2, 84, 0}, // 32
    {"ZRQ 450 kora", "ZRQ450kora", 1, 0, 0, 16, 800, 800, 1, 0, 0x17D08, 0x630, 0xFC440AF, 0x1D, 0x22, 8, 8, 800, 0}, // 33
    {"ZRQ 451 kora", "ZRQ451kora", 2, 0, 0, 16, 800, 800, 2, 0, 0x17D08, 0x630, 0xFC440AF, 0x1D, 0x22, 8, 8, 800, 0}, // 34
    {"ZRQ 453 kora", "ZRQ453kora", 4, 0, 0, 16, 800, 800, 4, 0, 0x17D08, 0x630, 0xFC440AF, 0x1D, 0x22, 8, 8, 800, 0}, // 35
    {"LANMODUL", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 36
    {"ZRQ 460/462 kora", "ZRQ460kora", 100, 0, 0, 5, 5800, 1000, 0, 0, 0x2A800, 0x440, 0x20100005, 0x1, 0x0, 7, 100, 200, 0}, // 37
    {"ZRQ 470 kora", "ZRQ470kora", 1, 0, 0, 0, 56, 56, 0, 0, 0x4001, 0x400, 0xE00023, 0x1, 0x0, 9, 2, 84, 0}, // 38
    {"ZRQ 471 kora", "ZRQ471kora", 1, 0, 0, 0, 84, 84, 1, 0, 0x4001, 0x400, 0x2E00843, 0x1D, 0x0, 9, 2, 84, 0}, // 39
    {"VORDANA 535 kora", "VORDANA535kora", 1, 0, 0, 0, 56, 56, 1, 32, 0x4004, 0x408, 0x2E020AB, 0x22, 0x0, 10, 2, 84, 0}, // 40
    {"ZRQ 474 kora", "ZRQ474kora", 1, 0, 0, 0, 84, 84, 0, 0, 0x4001, 0x400, 0x4820043, 0x1D, 0x0, 1, 2, 84, 0}, // 41
    {"ZRQ 475 kora", "ZRQ475kora", 2, 0, 0, 0, 84, 84, 0, 0, 0x4001, 0x400, 0x4820043, 0x1D, 0x0, 1, 2, 84, 0}, // 42
    {"ZRQ 480 kora KNX", "ZRQ480kora", 8, 0, 0, 16, 800, 800, 0, 16, 0x317D08, 0x630, 0xC44002F, 0x1D, 0x22, 8, 8, 800, 0}, // 43
    {"NOCTA 220", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 44
    {"ZRQ 482 kora", "ZRQ482kora", 100, 0, 0, 5, 5800, 1000, 0, 0, 0x6A000, 0x440, 0x100005, 0x1, 0x0, 7, 100, 200, 3}, // 45
    {"QLM 1C 18mm", "QLM1C18mm", 1, 0, 0, 0, 56, 56, 0, 0, 0x4001, 0x400, 0xE00023, 0x1, 0x0, 9, 2, 84, 0}, // 46
    {"QLM+ 1C 18mm", "QLM+1C18mm", 1, 0, 0, 0, 84, 84, 1, 0, 0x4001, 0x400, 0x2E00843, 0x1D, 0x0, 9, 2, 84, 0}, // 47
    {"", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 48
    {"QLM+ DCF 1C", "QLM+DCF1C", 1, 0, 0, 0, 84, 84, 1, 16, 0x4001, 0x400, 0x4820843, 0x1D, 0x0, 1, 2, 84, 0}, // 49
    {"", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 50
    {"VORDANA 534 kora3", "VORDANA534kora3", 2, 0, 0, 0, 56, 56, 0, 32, 0x4804, 0x408, 0x482002B, 0x22, 0x0, 5, 2, 84, 0}, // 51
    {"", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 52
    {"ZRQ 421 kora3 (RC)", "ZRQ421kora3", 1, 0, 0, 3, 84, 84, 1, 8, 0x4001, 0x680, 0x4828047, 0x1D, 0x0, 2, 2, 84, 0}, // 53
    {"ZRQ 432 kora3", "ZRQ432kora3", 2, 0, 0, 3, 84, 84, 2, 0, 0x4801, 0x680, 0x14828047, 0x1D, 0x0, 2, 2, 84, 0}, // 54
    {"", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 55
    {"ZRQ 474 kora3", "ZRQ474kora3", 1, 0, 0, 0, 84, 84, 0, 0, 0x4001, 0x680, 0x4820047, 0x1D, 0x0, 2, 2, 84, 0}, // 56
    {"ZRQ 475 kora3", "ZRQ475kora3", 2, 0, 0, 0, 84, 84, 0, 0, 0x4801, 0x680, 0x14820047, 0x1D, 0x0, 2, 2, 84, 0}, // 57
    {"VORDANA 531 kora3 RC", "VORDANA531kora3", 1, 0, 0, 3, 84, 84, 1, 36, 0x2004204, 0x60C, 0x48204AF, 0x22, 0x0, 6, 2, 84, 0}, // 58
    {"VORDANA 532 kora3", "VORDANA532kora3", 2, 0, 0, 3, 84, 84, 2, 32, 0x2004A04, 0x60C, 0x148204AF, 0x22, 0x0, 6, 2, 84, 0}, // 59
    {"PWX 910alt", "PWX910alt", 4, 0, 0, 3, 800, 800, 0, 0, 0x4901, 0x700, 0x0, 0x1, 0x0, 0, 0, 0, 0}, // 60
    {"PWX 910", "PWX910", 4, 0, 0, 3, 800, 800, 0, 0, 0xC005901, 0x710, 0x8020009, 0x15, 0x22, 0, 0, 0, 0}, // 61
    {"", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 62
    {"NOCTA 216 kora3 RC", "NOCTA216kora3RC", 1, 0, 0, 3, 84, 84, 1, 6, 0x22, 0x603, 0x4830097, 0x2, 0x0, 4, 2, 84, 0}, // 63
    {"NOCTA 217 kora3 RC", "NOCTA217kora3RC", 2, 0, 0, 3, 84, 84, 0, 6, 0x822, 0x603, 0x14820097, 0x2, 0x0, 4, 2, 84, 0}, // 64
    {"", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 65
    {"", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 66
    {"", "", 0, 0, 0, 0, 0, 0, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 0, 0, 0}, // 67
    {"QLM+ 1C - VIRTA  /  QLM DCF - VIRTA", "QLM1C-VIRTA", 1, 0, 0, 3, 84, 84, 1, 8, 0x4001, 0x680, 0x4828047, 0x1D, 0x0, 2, 2, 84, 0}, // 68
    {"QLM+ 2C - VIRTA", "QLM2C-VIRTA", 2, 0, 0, 3, 84, 84, 2, 0, 0x4801, 0x680, 0x14828047, 0x1D, 0x0, 2, 2, 84, 0}, // 69
    {"VNX Astro 1C - VIRTA", "VNXAstro1C-VIRTA", 1, 0, 0, 0, 84, 84, 1, 32, 0x4004, 0x408, 0x48220AB, 0x22, 0x0, 5, 2, 84, 0}, // 70
    {"VNX Astro 2C - VIRTA", "VNXAstro2C-VIRTA", 2, 0, 0, 3, 84, 84, 2, 32, 0x2004A04, 0x60C, 0x148204AF, 0x22, 0x0, 6, 2, 84, 0}, // 71
    {"VNX50sp+ 1C - VIRTA", "VNX50sp1C-VIRTA", 1, 0, 0, 3, 84, 84, 1, 6, 0x22, 0x603, 0x4830097, 0x2, 0x0, 4, 2, 84, 0}, // 72
    {"VNX50sp+ 2C - VIRTA", "VNX50sp2C-VIRTA", 2, 0, 0, 3, 84, 84, 0, 6, 0x822, 0x603, 0x14820017, 0x2, 0x0, 4, 2, 84, 0}, // 73
    {"NOCTA 210 kora3", "NOCTA210kora3", 1, 0, 0, 0, 0, 0, 1, 2, 0x40, 0x2, 0x4800881, 0x0, 0x0, 3, 2, 84, 0}, // 74
    {"NOCTA 211 kora3", "NOCTA211kora3", 2, 0, 0, 0, 0, 0, 0, 2, 0x40, 0x2, 0x4800001, 0x0, 0x0, 3, 2, 84, 0}, // 75
    {"test", "test", 8, 0, 0, 0, 1000, 1000, 0, 0, 0x0, 0x0, 0x0, 0x0, 0x0, 0, 8, 0, 0}, // 76
}};

// The all-zero row returned for out-of-range types; its field order must match TDeviceTypeRow
// exactly, the same as the columns of DeviceTable. It has static storage, so the reference
// DeviceTypeRow returns stays valid for the whole run.
constexpr TDeviceTypeRow EmptyRow{"", "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

} // namespace

// Returns a reference into constant storage, never a copy, so callers may keep it. Example: type
// 37 gives DeviceTable[37], while type 77 or -1 gives EmptyRow.
const TDeviceTypeRow& DeviceTypeRow(int type)
{
    // Both ends are checked before the subtraction and cast below, so a negative type never turns
    // into a huge unsigned index.
    if (type < FirstDeviceType || type > LastDeviceType)
        return EmptyRow;
    // Subtracting FirstDeviceType makes the index zero-based even if the first type number were
    // not 0; the cast to size_t is only reached with a non-negative value.
    return DeviceTable[static_cast<std::size_t>(type - FirstDeviceType)];
}

// The names are plain char literals, so their bytes are converted as Latin-1 into a QString on
// each call.
QString DeviceName(int type) { return QString::fromLatin1(DeviceTypeRow(type).Name); }
// Same conversion as DeviceName, applied to the file stem column.
QString DeviceFileStem(int type) { return QString::fromLatin1(DeviceTypeRow(type).FileStem); }
// Column A of the row; an out-of-range type yields 0 channels, as do rows that carry only a name.
uint8_t DeviceChannels(int type) { return DeviceTypeRow(type).Channels; }
// Column C of the row, read the same way as column A.
uint8_t DeviceChannelsC(int type) { return DeviceTypeRow(type).ChannelsC; }
// Column B of the row, zero for most rows in the table.
uint8_t DeviceChannelsB(int type) { return DeviceTypeRow(type).ChannelsB; }
// Number of special programs from the row; 0 for many rows, 16 for rows 7 to 9 and 33 to 35 in the
// table above.
uint8_t DeviceExtraPrograms(int type) { return DeviceTypeRow(type).ExtraPrograms; }
// Capacity and the count shown in the device choice are separate columns and may differ: type 37
// gives 5800 here but 1000 from DeviceMemLocations.
uint16_t DeviceProgCapacity(int type) { return DeviceTypeRow(type).ProgCapacity; }
// Shown count only; callers that need the real capacity must use DeviceProgCapacity.
uint16_t DeviceMemLocations(int type) { return DeviceTypeRow(type).MemLocations; }
uint16_t DeviceExtInputs(int type) { return DeviceTypeRow(type).ExtInputs; }
// Raw bit word; callers test it against the SensorBits constants rather than comparing whole
// values.
uint32_t DeviceSensorFlags(int type) { return DeviceTypeRow(type).SensorFlags; }
// Flag word A is returned unmasked; tests against FlagA constants that combine several bits, such
// as CoincidentPeriodError, are true when any of those bits is set.
uint32_t DeviceFlags(int type) { return DeviceTypeRow(type).Flags; }
// Flag word B, tested against the FlagB constants the same way.
uint32_t DeviceFlags2(int type) { return DeviceTypeRow(type).Flags2; }
// Flag word C, tested against the FlagC constants and their masks.
uint32_t DeviceOptions(int type) { return DeviceTypeRow(type).Options; }
// The kind word used for every channel of the type; DeviceChannelKind2 gives the separate word for
// an astro-function channel.
uint32_t DeviceChannelKind(int type) { return DeviceTypeRow(type).ChannelKind; }
uint32_t DeviceChannelKind2(int type) { return DeviceTypeRow(type).ChannelKind2; }
// Layout class number from the row; EmptyRow and unused rows give 0.
uint16_t DeviceMemLayout(int type) { return DeviceTypeRow(type).MemLayout; }
// Channel block count of the device memory, read from the row unchanged.
uint8_t DeviceMemChannels(int type) { return DeviceTypeRow(type).MemChannels; }
// Slot count per channel in the device memory, read from the row unchanged.
uint16_t DeviceMemSlots(int type) { return DeviceTypeRow(type).MemSlots; }
// Last column of the row; in the table above only type 45 has a non-zero value.
uint32_t DeviceImageFlags(int type) { return DeviceTypeRow(type).ImageFlags; }
