#pragma once

// The device's memory image: one global byte array that mirrors the memory
// key's serial EEPROM, the layout descriptor of the current device type and
// the checksums a device verifies.
//
// Every access to the image goes through EepromByte / SetEepromByte, which
// treat an address outside the array as erased memory (reads give 0xFF,
// writes are dropped). Addresses taken from the image itself therefore can
// never reach outside it.

#include "project/range_array.h"

#include <array>
#include <cstdint>

inline constexpr int32_t EepromSize = 0x20000;
inline constexpr uint8_t EepromErased = 0xFF;

inline constexpr uint8_t ImageKindProgram = 0x82;
inline constexpr uint8_t ImageKindLanguage = 0x81;

// Header bytes of every image.
inline constexpr int32_t HeaderKindAddr = 5;
inline constexpr int32_t HeaderKindCopyAddr = 6;
inline constexpr int32_t HeaderVersionAddr = 7;
inline constexpr int32_t HeaderDeviceAddr = 8;
inline constexpr int32_t HeaderChecksumAddr = 9;
// A reader accepts no format version above this.
inline constexpr uint8_t MaxReadableVersion = 1;

using TEepromImage = std::array<uint8_t, EepromSize>;
extern TEepromImage EepromImage;

uint8_t EepromByte(int64_t address); // 0xFF outside the image
void SetEepromByte(int64_t address, uint8_t value); // ignored outside the image

struct TEepromType {
    int32_t HighestAddress = 0;
    int32_t PageSize = 0;
};
extern const RangeArray<TEepromType, 1, 11> EepromTypes;

// Highest address of a chip type; -1 for a value outside 1..11.
int32_t EepromHighestAddress(int chipType);

struct TEepromLayout {
    uint8_t ChipType = 0;
    uint8_t I2CAddress = 0;
    uint8_t MaxVersion = 0;
    int32_t ProgStart = 0;
    int32_t TextStart = 0;
    int32_t TotalSumAddr = 0;
    int32_t TextSumAddr = 0;
    int32_t PartSumAddr = 0;
    int32_t SettingsStart = 0;
    int32_t SettingsEnd = 0;
    int32_t ChanRecStart = 0;
    int32_t ChanRecEnd = 0;
    int32_t ChanRecTail = 0;
    int32_t ChanRecSize = 0;
    int32_t SoWiRuleAddr = 0;
    int32_t SoWiTabAddr = 0;
    int32_t AstroTabAddr = 0;
    int32_t LuxAddr = 0;
    int32_t LocationAddr = 0;
    int32_t FavAddr = 0;
    int32_t ChanWordStart = 0;
    int32_t ChanWordStride = 0;
    int32_t ChanNameAddr = 0;
    int32_t HeaderEnd = 0;
    int32_t UsedEnd = 0;
    int32_t MemChannels = 0;
    int32_t MemSlots = 0;
    int32_t TextLen1 = 0;
    int32_t TextLen2 = 0;
    int32_t TextLen3 = 0;
    bool operator==(const TEepromLayout&) const = default;
};
extern TEepromLayout EepromLayout;

inline constexpr int MaxLayoutClass = 10;
inline constexpr uint8_t LayoutI2CAddress = 0xA2;
inline constexpr int32_t LayoutLuxAddr = 66;

// The class columns of the layout table (column 0: no image). MemChannels,
// MemSlots, UsedEnd and the text lengths are not per class and stay 0 here.
extern const RangeArray<TEepromLayout, 0, MaxLayoutClass> EepromLayoutTables;

// Which blocks a class holds and in which form: the builder and the parser
// both walk this table, so a class differs from another only by its row.
enum class SettingsForm : uint8_t {
    Plain, // FZe FDa LCD EWo Osr, three zero bytes
    Combination, // the same with Kombi, UTag and UZeit in bytes 5 and 6
    Short, // FZe FDa LCD EWo only
};
enum class LocationForm : uint8_t {
    None,
    TwoChannels, // OM, OA, Mo of two channels
    TwoChannelsInterval, // the same with AZ, the interval mode and its time
    FivePerChannel, // five bytes per channel
};
struct TLayoutTraits {
    SettingsForm Settings = SettingsForm::Plain;
    bool ChannelRecords = false;
    bool VersionedHeader = false; // settings, records, rule, words only from format version 1
    int32_t ExternSwitchOffset = 4; // input mode of a switch button = FS + this
    bool LongSoWiRule = false; // 13-byte form instead of 7
    bool ServiceWords = false;
    bool Lux = false;
    LocationForm Location = LocationForm::None;
    bool AstroTable = false;
    bool Favourites = false;
    bool Tariff = false;
    bool ChannelNames = false;
    bool ChannelFlags = false;
    bool PackedLists = false; // one packed list per channel behind a pointer table
    bool HeaderPartSum = false; // checksum of the header part below the total
    bool ProgramPartSum = false; // separate checksum after the program area
    bool RangesAllPrograms = false; // time ranges read back in every special program
    bool RangesProgram1 = false; // time ranges read back in program 1 only
};
extern const RangeArray<TLayoutTraits, 0, MaxLayoutClass> LayoutTraits;

// Class 7: tariff and list blocks.
inline constexpr int32_t TarifChanAddr = 185;
inline constexpr int32_t TarifProgAddr = 936;
inline constexpr int32_t TarifProgSize = 26;
inline constexpr int32_t ListPointerAddr = 3536;
inline constexpr int32_t ListAreaStart = 666;
inline constexpr int32_t ListAreaEnd = 3735;
inline constexpr int32_t WideHeaderEnd = 584; // image flag bit 1
inline constexpr int32_t MaxListRecords = 201;
// Class 8: the extension byte and the channel function/signalling bytes.
inline constexpr int32_t ExtensionByteAddr = 2816;
inline constexpr int32_t ChannelFlagsAddr = 2817;
inline constexpr int32_t Class8ProgramSumEnd = 11070;

// Name fields. The image's strings are 7-bit (image/image_strings), and each
// name is cut to its field so that it never runs into the next one; the
// favourites' names follow one another, each cut to the longest a name holds.
inline constexpr int SoWiNameField = 13;
inline constexpr int AstroNameField = 14;
inline constexpr int TarifNameField = 22;
inline constexpr int FavouriteNameField = 22;
// A channel's device name: 22 bytes on tariff devices, else 13.
int ChannelNameField(uint32_t flagsA);

inline constexpr int32_t RecordSize = 10;
inline constexpr uint16_t EndLink = 0xFFFF;

namespace ImageFlagBits {
inline constexpr uint32_t StateCodes = 0x1; // switching points carry a state code in byte 8
inline constexpr uint32_t FixedTarifChannels = 0x2; // 4 fixed bytes per tariff channel
} // namespace ImageFlagBits

// Layout class of a device type, 0 for a type without an image or outside 0..76.
int LayoutClass(int deviceType);
const TLayoutTraits& TraitsOfType(int deviceType);

void ClearEeprom();
void SetEepromLayout(int deviceType);
int32_t ProgramAreaSize(int deviceType);
int32_t UsedMemoryEnd(int deviceType);
uint16_t EepromWord(int64_t address);
uint8_t EepromByteSum(int64_t from, int64_t to);
uint8_t HeaderChecksum();
void WriteEepromHeader(uint8_t kind, int deviceType);

uint8_t ProgramAreaSum(int deviceType);
uint8_t HeaderAreaSum(int deviceType);
uint8_t ListAreaSum(int deviceType);
uint8_t TotalChecksum(int deviceType);
uint8_t ProgramAreaChecksum(int deviceType);
uint8_t HeaderAreaChecksum(int deviceType);

int64_t ChannelListAddress(int channel);
int32_t ListRecordCount(int64_t listAddress);
uint8_t ChannelChecksum(int channel);

// Checks of a read image for the device type of its header byte 8.
bool CheckTotalChecksum();
bool CheckPartChecksums();
bool CheckChannelChecksums();
bool CheckFormatVersion();
bool ValidateImage();
// Why a read image cannot be taken, by its header (the first ten bytes): the
// message number, or -1 for a program image of a known device type.
int ImageHeaderFault(const TEepromImage& image);
// End of the packed lists of class 7 in an image: the last channel's list
// start plus room for a full list and its end mark.
int64_t PackedListsEnd(const TEepromImage& image, int deviceType);

// Device type named by header byte 8.
int ImageDeviceType();

void GetTextLen1();
void GetTextLen2();
void GetTextLen3();
uint8_t TextChecksum1();
uint8_t TextChecksum2();
uint8_t TextChecksum3();

uint16_t EepromCrc16(int64_t start, int64_t length);
