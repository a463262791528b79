/*
 * Holds the global EEPROM image and the per-class layout descriptors, and computes the checksums a
 * device verifies. A device type maps through DeviceMemLayout to a layout class 0..10.
 * EepromLayoutTables gives each class's addresses, and LayoutTraits gives which blocks it holds.
 * SetEepromLayout copies a class row into the shared EepromLayout and adds the type's channel,
 * slot and used-end values. The Check functions, the text-length readers and the text checksums
 * read that shared layout, so it has to be set first; ValidateImage does this for a read image
 * after the header check.
 */
#include "image/eeprom_layout.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"

#include <algorithm>

// Starts fully erased, so a fresh image reads 0xFF at every address, the same state ClearEeprom
// restores.
TEepromImage EepromImage = [] {
    TEepromImage image{};
    image.fill(EepromErased);
    return image;
}();

// The layout of the current device type: SetEepromLayout overwrites it, and the checks and text
// functions below read their addresses from it.
TEepromLayout EepromLayout;

uint8_t EepromByte(int64_t address)
{
    if (address < 0 || address >= EepromSize)
        return EepromErased;
    return EepromImage[static_cast<std::size_t>(address)];
}

void SetEepromByte(int64_t address, uint8_t value)
{
    if (address < 0 || address >= EepromSize)
        return;
    EepromImage[static_cast<std::size_t>(address)] = value;
}

// Rows are by chip type 1..11; the ChipType column of the layout table names types 7 and 9.
const RangeArray<TEepromType, 1, 11> EepromTypes = {{{
    {0x00FF, 8},
    {0x01FF, 16},
    {0x03FF, 16},
    {0x07FF, 16},
    {0x0FFF, 32},
    {0x1FFF, 32},
    {0x3FFF, 64},
    {0x7FFF, 64},
    {0xFFFF, 64},
    {0x1FFFF, 128},
    {0x1FFFF, 128},
}}};

int32_t EepromHighestAddress(int chipType)
{
    if (!EepromTypes.Contains(chipType))
        return -1;
    return EepromTypes[chipType].HighestAddress;
}

namespace {

// The layout table as the device documentation lays it out: one row per
// field, one column per class 1..10.
using ClassRow = std::array<int32_t, MaxLayoutClass>;
// Index i of each row holds class i + 1, so class 7 is the seventh entry in every row, for example
// ChipType 9 and ProgStart 6036.
struct LayoutColumns {
    ClassRow ChipType{7, 7, 7, 7, 7, 7, 9, 7, 7, 7};
    ClassRow MaxVersion{1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    ClassRow SettingsStart{28, 28, 27, 27, 27, 27, 31, 10, 28, 27};
    ClassRow SettingsEnd{31, 35, 32, 34, 32, 34, 0, 0, 31, 32};
    ClassRow ChanRecStart{37, 37, 35, 35, 35, 35, 0, 2452, 37, 33};
    ClassRow ChanRecEnd{67, 67, 145, 145, 379, 379, 0, 0, 642, 952};
    ClassRow ChanRecTail{0, 0, 0, 0, 0, 0, 0, 1, 1, 1};
    ClassRow ChanRecSize{12, 12, 12, 12, 12, 12, 0, 13, 13, 13};
    ClassRow SoWiRuleAddr{61, 61, 59, 59, 59, 59, 87, 16, 63, 75};
    ClassRow SoWiTabAddr{0, 0, 0, 0, 0, 0, 0, 29, 76, 88};
    ClassRow AstroTabAddr{0, 0, 0, 0, 0, 0, 0, 642, 0, 0};
    ClassRow LocationAddr{0, 0, 0, 0, 66, 66, 0, 596, 0, 59};
    ClassRow FavAddr{0, 0, 0, 0, 82, 82, 0, 2122, 0, 655};
    ClassRow ChanWordStart{168, 168, 244, 244, 418, 418, 0, 2420, 739, 991};
    ClassRow ChanWordStride{14, 14, 14, 14, 14, 14, 0, 4, 14, 14};
    ClassRow ProgStart{408, 408, 664, 664, 774, 774, 6036, 2937, 1432, 1200};
    ClassRow TextStart{408, 408, 664, 664, 774, 774, 666, 17, 1432, 1200};
    ClassRow HeaderEnd{0, 0, 0, 0, 0, 0, 484, 2814, 0, 0};
    ClassRow ChanNameAddr{0, 0, 0, 0, 0, 0, 3736, 2833, 0, 0};
    ClassRow TotalSumAddr{407, 407, 663, 663, 773, 773, 665, 2815, 1431, 1199};
    ClassRow TextSumAddr{407, 407, 663, 663, 773, 773, 665, 16, 1431, 1199};
    ClassRow PartSumAddr{0, 0, 0, 0, 0, 0, 5936, 11071, 0, 0};
};

// Row 0 keeps only the I2C and lux addresses, with every other field 0; LayoutClass falls back to
// this row for a type without an image. Each row k copies column k - 1 and adds the two constants
// that all classes share.
RangeArray<TEepromLayout, 0, MaxLayoutClass> MakeLayoutTables()
{
    const LayoutColumns c;
    RangeArray<TEepromLayout, 0, MaxLayoutClass> tables{};
    tables[0].I2CAddress = LayoutI2CAddress;
    tables[0].LuxAddr = LayoutLuxAddr;
    for (int k = 1; k <= MaxLayoutClass; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        TEepromLayout& l = tables[k];
        l.ChipType = static_cast<uint8_t>(c.ChipType[i]);
        l.I2CAddress = LayoutI2CAddress;
        l.MaxVersion = static_cast<uint8_t>(c.MaxVersion[i]);
        l.ProgStart = c.ProgStart[i];
        l.TextStart = c.TextStart[i];
        l.TotalSumAddr = c.TotalSumAddr[i];
        l.TextSumAddr = c.TextSumAddr[i];
        l.PartSumAddr = c.PartSumAddr[i];
        l.SettingsStart = c.SettingsStart[i];
        l.SettingsEnd = c.SettingsEnd[i];
        l.ChanRecStart = c.ChanRecStart[i];
        l.ChanRecEnd = c.ChanRecEnd[i];
        l.ChanRecTail = c.ChanRecTail[i];
        l.ChanRecSize = c.ChanRecSize[i];
        l.SoWiRuleAddr = c.SoWiRuleAddr[i];
        l.SoWiTabAddr = c.SoWiTabAddr[i];
        l.AstroTabAddr = c.AstroTabAddr[i];
        l.LuxAddr = LayoutLuxAddr;
        l.LocationAddr = c.LocationAddr[i];
        l.FavAddr = c.FavAddr[i];
        l.ChanWordStart = c.ChanWordStart[i];
        l.ChanWordStride = c.ChanWordStride[i];
        l.ChanNameAddr = c.ChanNameAddr[i];
        l.HeaderEnd = c.HeaderEnd[i];
    }
    return tables;
}

// Class 0 keeps the default traits. headerClass turns on channel records and service words, and
// class 7 is the only class that sets Settings without it, so class 7 has neither.
// ExternSwitchOffset stays 4 except in classes 1, 2 and 9.
RangeArray<TLayoutTraits, 0, MaxLayoutClass> MakeLayoutTraits()
{
    RangeArray<TLayoutTraits, 0, MaxLayoutClass> t{};
    const auto headerClass = [](TLayoutTraits& c, SettingsForm form) {
        c.Settings = form;
        c.ChannelRecords = true;
        c.ServiceWords = true;
    };
    // Classes 1 and 2: header part checksum, switch-button modes from 3.
    for (int k : {1, 2}) {
        headerClass(t[k], k == 1 ? SettingsForm::Plain : SettingsForm::Combination);
        t[k].ExternSwitchOffset = 3;
        t[k].HeaderPartSum = true;
    }
    t[1].VersionedHeader = true;
    // Classes 3 and 4: light sensor.
    for (int k : {3, 4}) {
        headerClass(t[k], k == 3 ? SettingsForm::Plain : SettingsForm::Combination);
        t[k].Lux = true;
    }
    t[3].RangesAllPrograms = true;
    t[4].RangesProgram1 = true;
    // Classes 5 and 6: astro with location and favourites.
    for (int k : {5, 6}) {
        headerClass(t[k], k == 5 ? SettingsForm::Plain : SettingsForm::Combination);
        t[k].Location = k == 5 ? LocationForm::TwoChannels : LocationForm::TwoChannelsInterval;
        t[k].Favourites = true;
        t[k].RangesProgram1 = true;
    }
    // Class 7: tariff device with packed lists.
    t[7].Settings = SettingsForm::Plain;
    t[7].Tariff = true;
    t[7].ChannelNames = true;
    t[7].PackedLists = true;
    // Class 8: multi-channel astro device.
    headerClass(t[8], SettingsForm::Plain);
    t[8].LongSoWiRule = true;
    t[8].Location = LocationForm::FivePerChannel;
    t[8].AstroTable = true;
    t[8].Favourites = true;
    t[8].ChannelNames = true;
    t[8].ChannelFlags = true;
    t[8].ProgramPartSum = true;
    // Class 9.
    headerClass(t[9], SettingsForm::Short);
    t[9].ExternSwitchOffset = 3;
    t[9].LongSoWiRule = true;
    // Class 10.
    headerClass(t[10], SettingsForm::Plain);
    t[10].LongSoWiRule = true;
    t[10].Location = LocationForm::TwoChannels;
    t[10].Favourites = true;
    return t;
}

// Classes 7, 8 and 0 are excluded: 7 and 8 take their own branches in the size, end and sum
// functions, and 0 gives zero.
bool ProgramAreaClass(int k)
{
    return (k >= 1 && k <= 6) || k == 9 || k == 10;
}

} // namespace

const RangeArray<TEepromLayout, 0, MaxLayoutClass> EepromLayoutTables = MakeLayoutTables();
const RangeArray<TLayoutTraits, 0, MaxLayoutClass> LayoutTraits = MakeLayoutTraits();

int ChannelNameField(uint32_t flagsA)
{
    constexpr int Short = 13;
    constexpr int Long = 22;
    return (flagsA & FlagA::Tariff) != 0 ? Long : Short;
}

// A DeviceMemLayout value outside 0..10 falls back to class 0, so later table lookups by class
// stay inside the tables.
int LayoutClass(int deviceType)
{
    const int k = DeviceMemLayout(deviceType);
    return EepromLayoutTables.Contains(k) ? k : 0;
}

const TLayoutTraits& TraitsOfType(int deviceType)
{
    return LayoutTraits[LayoutClass(deviceType)];
}

void ClearEeprom()
{
    EepromImage.fill(EepromErased);
}

// Keeps the three text lengths across the change, because the class rows hold them as 0; every
// other field comes from the class row or the device tables.
void SetEepromLayout(int deviceType)
{
    const int32_t len1 = EepromLayout.TextLen1;
    const int32_t len2 = EepromLayout.TextLen2;
    const int32_t len3 = EepromLayout.TextLen3;
    EepromLayout = EepromLayoutTables[LayoutClass(deviceType)];
    EepromLayout.MemChannels = DeviceMemChannels(deviceType);
    EepromLayout.MemSlots = DeviceMemSlots(deviceType);
    EepromLayout.UsedEnd = UsedMemoryEnd(deviceType);
    EepromLayout.TextLen1 = len1;
    EepromLayout.TextLen2 = len2;
    EepromLayout.TextLen3 = len3;
}

// One record per slot, one per channel and one more, each RecordSize bytes. For example, 40 slots
// and 4 channels give (40 + 4 + 1) * 10 = 450 bytes.
int32_t ProgramAreaSize(int deviceType)
{
    if (!ProgramAreaClass(LayoutClass(deviceType)))
        return 0;
    return (int32_t{DeviceMemSlots(deviceType)} + DeviceMemChannels(deviceType) + 1) * RecordSize;
}

// Program-area classes end just past the program area. Class 8 ends one byte after its program-sum
// range, class 7 one byte before its ProgStart (6035), and class 0 gives 0.
int32_t UsedMemoryEnd(int deviceType)
{
    const int k = LayoutClass(deviceType);
    const TEepromLayout& l = EepromLayoutTables[k];
    if (ProgramAreaClass(k))
        return l.ProgStart + ProgramAreaSize(deviceType);
    if (k == 8)
        return Class8ProgramSumEnd + 1;
    if (k == 7)
        return l.ProgStart - 1;
    return 0;
}

// Little-endian: the byte at address is the low half and the next byte is the high half.
uint16_t EepromWord(int64_t address)
{
    return static_cast<uint16_t>(EepromByte(address) | (EepromByte(address + 1) << 8));
}

// The range is clamped to the image and includes both ends, so an empty or reversed range sums to
// 0. The sum wraps modulo 256; for example, 0xFF + 0x02 gives 0x01.
uint8_t EepromByteSum(int64_t from, int64_t to)
{
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, EepromSize - 1);
    unsigned sum = 0;
    for (int64_t a = from; a <= to; ++a)
        sum += EepromImage[static_cast<std::size_t>(a)];
    return static_cast<uint8_t>(sum);
}

// One's complement of the byte sum over header bytes 5..8 (kind, kind copy, version, device),
// which is the value stored at byte 9.
uint8_t HeaderChecksum()
{
    return static_cast<uint8_t>(~EepromByteSum(HeaderKindAddr, HeaderDeviceAddr));
}

// The checksum byte is written last because it sums the four bytes written before it. The version
// comes from the current layout, so SetEepromLayout must run first. The device byte stores type -
// 1, which ImageDeviceType undoes.
void WriteEepromHeader(uint8_t kind, int deviceType)
{
    SetEepromByte(HeaderKindAddr, kind);
    SetEepromByte(HeaderKindCopyAddr, kind);
    SetEepromByte(HeaderVersionAddr, EepromLayout.MaxVersion);
    SetEepromByte(HeaderDeviceAddr, static_cast<uint8_t>(deviceType - 1));
    SetEepromByte(HeaderChecksumAddr, HeaderChecksum());
}

// Program-area classes sum start .. start + size - 1. Class 8 sums from its extension byte through
// Class8ProgramSumEnd, and other classes give 0.
uint8_t ProgramAreaSum(int deviceType)
{
    const int k = LayoutClass(deviceType);
    if (ProgramAreaClass(k)) {
        const int32_t start = EepromLayoutTables[k].ProgStart;
        return EepromByteSum(start, int64_t{start} + ProgramAreaSize(deviceType) - 1);
    }
    if (k == 8)
        return EepromByteSum(ExtensionByteAddr, Class8ProgramSumEnd);
    return 0;
}

// For program-area classes, the header part is the settings bytes, the channel records and four
// bytes at each channel's word, with channel i at ChanWordStart + i * ChanWordStride. Classes 7
// and 8 sum from SettingsStart to HeaderEnd.
uint8_t HeaderAreaSum(int deviceType)
{
    const int k = LayoutClass(deviceType);
    const TEepromLayout& l = EepromLayoutTables[k];
    if (ProgramAreaClass(k)) {
        unsigned sum = EepromByteSum(l.SettingsStart, l.SettingsEnd);
        sum += EepromByteSum(l.ChanRecStart, l.ChanRecEnd);
        for (int i = 0; i < DeviceMemChannels(deviceType); ++i) {
            const int64_t a = l.ChanWordStart + int64_t{i} * l.ChanWordStride;
            sum += EepromByteSum(a, a + 3);
        }
        return static_cast<uint8_t>(sum);
    }
    if (k == 7 || k == 8) {
        int32_t end = l.HeaderEnd;
        // A class-7 type with fixed tariff channels widens the range to WideHeaderEnd. It also
        // writes that end into the shared EepromLayout, so calling this changes the current
        // layout.
        if (k == 7 && (DeviceImageFlags(deviceType) & ImageFlagBits::FixedTarifChannels) != 0) {
            end = WideHeaderEnd;
            EepromLayout.HeaderEnd = WideHeaderEnd;
        }
        return EepromByteSum(l.SettingsStart, end);
    }
    return 0;
}

// Only class 7 has the list area; every other class contributes 0.
uint8_t ListAreaSum(int deviceType)
{
    if (LayoutClass(deviceType) != 7)
        return 0;
    return EepromByteSum(ListAreaStart, ListAreaEnd);
}

// The total covers the program area for classes 1 and 2, the header part plus the lists for class
// 7, and only the header part for class 8, whose program area has its own part sum. Class 0 gives
// a fixed 0xFF, and the remaining classes cover the header part plus the program area. Sums are
// added as ints before the complement, so only their low byte counts.
uint8_t TotalChecksum(int deviceType)
{
    switch (LayoutClass(deviceType)) {
    case 1:
    case 2:
        return static_cast<uint8_t>(~ProgramAreaSum(deviceType));
    case 7:
        return static_cast<uint8_t>(~(HeaderAreaSum(deviceType) + ListAreaSum(deviceType)));
    case 8:
        return static_cast<uint8_t>(~HeaderAreaSum(deviceType));
    case 0:
        return 0xFF;
    default:
        return static_cast<uint8_t>(~(HeaderAreaSum(deviceType) + ProgramAreaSum(deviceType)));
    }
}

uint8_t ProgramAreaChecksum(int deviceType)
{
    return static_cast<uint8_t>(~ProgramAreaSum(deviceType));
}

uint8_t HeaderAreaChecksum(int deviceType)
{
    return static_cast<uint8_t>(~HeaderAreaSum(deviceType));
}

// The pointer table holds one word per channel, starting at channel 1, counted in 2-byte units.
// For example, a stored 700 means address 1400.
int64_t ChannelListAddress(int channel)
{
    return int64_t{EepromWord(ListPointerAddr + 2 * (int64_t{channel} - 1))} * 2;
}

// The count includes the record that holds EndLink and stops at MaxListRecords. An end mark in the
// third record gives 3, and a list with no end mark counts 201.
int32_t ListRecordCount(int64_t listAddress)
{
    // The lists lie packed: the records of one list follow one another.
    int32_t count = 0;
    for (int64_t a = listAddress; count < MaxListRecords; a += RecordSize) {
        ++count;
        if (EepromWord(a) == EndLink)
            break;
    }
    return count;
}

// Adds the channel's list records and its 22-byte name, at ChanNameAddr + 22 * (n - 1) of class
// 7's table, then complements the sum. Addresses come from class 7's row, not from the current
// EepromLayout.
uint8_t ChannelChecksum(int channel)
{
    const int64_t a = ChannelListAddress(channel);
    const int32_t c = ListRecordCount(a);
    const int64_t name = EepromLayoutTables[7].ChanNameAddr + 22 * (int64_t{channel} - 1);
    const unsigned sum = unsigned{EepromByteSum(a, a + int64_t{RecordSize} * c - 1)} + EepromByteSum(name, name + 21);
    return static_cast<uint8_t>(~sum);
}

int ImageDeviceType()
{
    return EepromByte(HeaderDeviceAddr) + 1;
}

// The stored byte is read at the current layout's TotalSumAddr, so the layout for the image's type
// must already be set, as ValidateImage does.
bool CheckTotalChecksum()
{
    return EepromByte(EepromLayout.TotalSumAddr) == TotalChecksum(ImageDeviceType());
}

// Class 8 keeps its program-area checksum at PartSumAddr. Class 2, and class 1 from format version
// 1, keep the header-part checksum in the byte just below the total. Other classes have no part
// sum to compare.
bool CheckPartChecksums()
{
    const int t = ImageDeviceType();
    const int k = LayoutClass(t);
    if (k == 8)
        return EepromByte(EepromLayout.PartSumAddr) == ProgramAreaChecksum(t);
    if (k == 2 || (k == 1 && EepromByte(HeaderVersionAddr) != 0))
        return EepromByte(EepromLayout.TotalSumAddr - 1) == HeaderAreaChecksum(t);
    return true;
}

// Channel n's checksum sits at class 7's PartSumAddr + n - 1. The loop stops at the first
// mismatch, and MemChannels 0 passes.
bool CheckChannelChecksums()
{
    for (int n = 1; n <= EepromLayout.MemChannels; ++n)
        if (EepromByte(EepromLayoutTables[7].PartSumAddr + n - 1) != ChannelChecksum(n))
            return false;
    return true;
}

bool CheckFormatVersion()
{
    return EepromByte(HeaderVersionAddr) <= EepromLayout.MaxVersion;
}

// Reads the given image, not the global one. The checks run in order and the first failure
// decides: header checksum, readable version, kind copy, program kind, known device. An erased
// device byte gives 125 instead of 120 or 126.
int ImageHeaderFault(const TEepromImage& image)
{
    const uint8_t kind = image[HeaderKindAddr];
    const uint8_t device = image[HeaderDeviceAddr];
    const auto sum = static_cast<uint8_t>(~(kind + image[HeaderKindCopyAddr] + image[HeaderVersionAddr] + device));
    if (sum != image[HeaderChecksumAddr])
        return device == EepromErased ? 125 : 120;
    if (image[HeaderVersionAddr] > MaxReadableVersion)
        return 121;
    if (kind != image[HeaderKindCopyAddr])
        return 127;
    if (kind != ImageKindProgram)
        return 122;
    if (!IsKnownDevice(device + 1))
        return device == EepromErased ? 125 : 126;
    return -1;
}

// Reads the last channel's pointer word directly from the given image; a type with 0 channels uses
// the first pointer. Example: pointer 3000 with 10 slots gives 6000 + (10 + 1) * 10 = 6110.
int64_t PackedListsEnd(const TEepromImage& image, int deviceType)
{
    const int channels = DeviceMemChannels(deviceType);
    const int64_t pointer = ListPointerAddr + 2 * int64_t{std::max(channels, 1) - 1};
    const int64_t lastList = 2 * int64_t{image[std::size_t(pointer)] | (image[std::size_t(pointer + 1)] << 8)};
    return lastList + (int64_t{DeviceMemSlots(deviceType)} + 1) * RecordSize;
}

// The header must pass before its device byte chooses the layout, and the layout must be set
// before the checksum checks read their addresses from it.
bool ValidateImage()
{
    if (ImageHeaderFault(EepromImage) != -1)
        return false;
    const int t = ImageDeviceType();
    SetEepromLayout(t);
    return CheckTotalChecksum() && CheckPartChecksums() && CheckFormatVersion();
}

// Each text block starts with a 16-bit length word, and its size is that value plus 2 for the word
// itself; the next block follows directly. For example, 40 at TextStart gives TextLen1 = 42, and
// block 2 starts at TextStart + 42, so the three readers must run in order 1, 2, 3.
void GetTextLen1()
{
    EepromLayout.TextLen1 = EepromWord(EepromLayout.TextStart) + 2;
}

void GetTextLen2()
{
    EepromLayout.TextLen2 = EepromWord(int64_t{EepromLayout.TextStart} + EepromLayout.TextLen1) + 2;
}

void GetTextLen3()
{
    EepromLayout.TextLen3
        = EepromWord(int64_t{EepromLayout.TextStart} + EepromLayout.TextLen1 + EepromLayout.TextLen2) + 2;
}

namespace {
// Complement of the byte sum over start .. start + length - 1; a length of 0 gives an empty range
// and therefore 0xFF.
uint8_t TextBlockChecksum(int64_t start, int32_t length)
{
    return static_cast<uint8_t>(~EepromByteSum(start, start + length - 1));
}
} // namespace

uint8_t TextChecksum1()
{
    return TextBlockChecksum(EepromLayout.TextStart, EepromLayout.TextLen1);
}

uint8_t TextChecksum2()
{
    return TextBlockChecksum(int64_t{EepromLayout.TextStart} + EepromLayout.TextLen1, EepromLayout.TextLen2);
}

uint8_t TextChecksum3()
{
    return TextBlockChecksum(int64_t{EepromLayout.TextStart} + EepromLayout.TextLen1 + EepromLayout.TextLen2,
        EepromLayout.TextLen3);
}

// Bytes are shifted in low bit first, and addresses outside the image read as 0xFF. The final
// 0xFFFF - reg equals the bitwise complement of the 16-bit register. A length below 1 returns 0
// before the loop runs.
uint16_t EepromCrc16(int64_t start, int64_t length)
{
    if (length < 1)
        return 0;
    unsigned reg = 0xFFFF;
    for (int64_t a = start; a < start + length; ++a) {
        unsigned byte = EepromByte(a);
        for (int bit = 0; bit < 8; ++bit) {
            if (((reg ^ byte) & 1u) != 0)
                reg = (reg >> 1) ^ 0x8408u;
            else
                reg >>= 1;
            byte >>= 1;
        }
    }
    return static_cast<uint16_t>(0xFFFFu - reg);
}
