#pragma once

// Constant per-device-type tables. Everything that differs between the 77
// device types lives here; the rest of the program asks the current device
// record (device_info.h) instead of reading these directly.

#include <QString>

#include <cstdint>

inline constexpr int FirstDeviceType = 0;
inline constexpr int LastDeviceType = 76;
inline constexpr int DeviceTypeCount = LastDeviceType - FirstDeviceType + 1;

// One row of the device tables. A type without a row (or outside 0..76)
// reads as the all-zero row with empty names.
struct TDeviceTypeRow {
    const char* Name; // display name
    const char* FileStem; // picture "Picture/<stem>.bmp", language-file match
    uint8_t Channels; // A: main channels
    uint8_t ChannelsC; // C: channel numbers left empty before the extension channels
    uint8_t ChannelsB; // B: extension-module channels
    uint8_t ExtraPrograms; // special programs 1..n
    uint16_t ProgCapacity; // memory capacity in locations
    uint16_t MemLocations; // locations shown in the device choice
    uint16_t ExtInputs; // external inputs shown in the device choice
    uint32_t SensorFlags; // see SensorBits
    uint32_t Flags; // flag word A, see FlagA
    uint32_t Flags2; // flag word B, see FlagB
    uint32_t Options; // flag word C, see FlagC
    uint32_t ChannelKind; // entry kinds of every channel, see KindBits
    uint32_t ChannelKind2; // entry kinds of an astro-function channel
    uint16_t MemLayout; // memory layout class 1..10, 0 = none
    uint8_t MemChannels; // channel blocks in the device memory
    uint16_t MemSlots; // switching-entry slots per channel in the device memory
    uint32_t ImageFlags; // variants of the image format
};

const TDeviceTypeRow& DeviceTypeRow(int type);

QString DeviceName(int type);
QString DeviceFileStem(int type);
uint8_t DeviceChannels(int type);
uint8_t DeviceChannelsC(int type);
uint8_t DeviceChannelsB(int type);
uint8_t DeviceExtraPrograms(int type);
uint16_t DeviceProgCapacity(int type);
uint16_t DeviceMemLocations(int type);
uint16_t DeviceExtInputs(int type);
uint32_t DeviceSensorFlags(int type);
uint32_t DeviceFlags(int type);
uint32_t DeviceFlags2(int type);
uint32_t DeviceOptions(int type);
uint32_t DeviceChannelKind(int type);
uint32_t DeviceChannelKind2(int type);
uint16_t DeviceMemLayout(int type);
uint8_t DeviceMemChannels(int type);
uint16_t DeviceMemSlots(int type);
uint32_t DeviceImageFlags(int type);

// Sensor features shown in the device choice.
namespace SensorBits {
inline constexpr uint32_t AnalogLight = 0x1; // "1-2.000 lx"
inline constexpr uint32_t DigitalLight = 0x2; // "1-99.000 lx"
inline constexpr uint32_t RadioClockA = 0x4; // optional radio-controlled clock
inline constexpr uint32_t RadioClockB = 0x8; // optional radio-controlled clock
inline constexpr uint32_t RadioTime = 0x10; // optional radio-controlled time
} // namespace SensorBits

// Flag word A: features.
namespace FlagA {
inline constexpr uint32_t WeeklyClass = 0x1; // class weekly program; weekly on-time in the status bar
inline constexpr uint32_t TwilightIntegrated = 0x2; // twilight switch with integrated time switch
inline constexpr uint32_t AstroClass = 0x4; // astro-device class
inline constexpr uint32_t YearlyAstroClass = 0x8; // class yearly and astro program
inline constexpr uint32_t LuxPerWeekday = 0x20; // one lux pair per weekday in the program
inline constexpr uint32_t LuxAllDays = 0x40; // one lux pair for all days
inline constexpr uint32_t AstroMode2IsPulse = 0x100; // astro mode 2 shown and stored as 3
inline constexpr uint32_t AstroPulseOffered = 0x200; // astro mode list has "Astro Pulse"
inline constexpr uint32_t AstroTableNeedsName = 0x400;
inline constexpr uint32_t SettingsOfCurrentChannel = 0x800; // see EffectiveChannel
inline constexpr uint32_t ChannelFunction = 0x1000; // selectable Kf per channel
inline constexpr uint32_t ChannelDeviceNames = 0x2000;
inline constexpr uint32_t Simulation = 0x4000; // simulation and evaluation
inline constexpr uint32_t SimulationOnly = 0x8000;
inline constexpr uint32_t DateKindsSeriesRule = 0x10000; // date entries of kinds 2 and 3
inline constexpr uint32_t Tariff = 0x20000;
inline constexpr uint32_t TariffStates = 0x40000; // "T1 // " and "T2 // " prefixes
inline constexpr uint32_t LanModule = 0x80000;
inline constexpr uint32_t Knx = 0x100000;
inline constexpr uint32_t ExtensionByteFixed = 0x200000; // image extension byte always 1
inline constexpr uint32_t PointPeriodStates = 0x400000;
inline constexpr uint32_t TariffGridColumnsA = 0x800000;
inline constexpr uint32_t TariffGridColumnsB = 0x1000000;
inline constexpr uint32_t TwilightSunFormula = 0x2000000;
inline constexpr uint32_t AstroOnlySimulation = 0x4000000; // "Only for the Simulation"
inline constexpr uint32_t CoincidentPeriodError = 0x8000006; // any of these bits
} // namespace FlagA

// Flag word B: program kinds.
namespace FlagB {
inline constexpr uint32_t TwoRangesP1P2 = 0x1; // programs 1 and 2 carry time ranges and lux values
inline constexpr uint32_t LightSensor = 0x2; // VE, VA, lux per weekday
inline constexpr uint32_t TwoRangesP1 = 0x4; // program 1 carries the two time ranges
inline constexpr uint32_t Astro = 0x8; // astro block, location and favourites stored
inline constexpr uint32_t OwnAstroTable = 0x10; // own astro table, second location file
inline constexpr uint32_t SpecialUpToNMinus2 = 0x20; // also Chinese New Year date entries
inline constexpr uint32_t SpecialUpToN = 0x40; // channels are called "Application"
inline constexpr uint32_t PerfProgram = 0x80; // program 1 has four fixed entries
inline constexpr uint32_t Program1Entries = 0x100;
inline constexpr uint32_t PermanentPrograms = 0x200; // programs n-1 and n: permanently on / off
inline constexpr uint32_t WeeklyEntries = 0x400;
inline constexpr uint32_t SpecialDateEntries = 0x1E5; // any: special programs take date entries
} // namespace FlagB

// Flag word C: settings and options.
namespace FlagC {
inline constexpr uint32_t Settings = 0x1;
inline constexpr uint32_t FormatsAndWeekday = 0x2;
inline constexpr uint32_t FormatsWeekdayEaster = 0x4;
inline constexpr uint32_t ShowTimeZone = 0x8;
inline constexpr uint32_t HolidayListMask = 0x70;
inline constexpr uint32_t HolidayList0123 = 0x10;
inline constexpr uint32_t HolidayList012 = 0x20;
inline constexpr uint32_t HolidayList01245 = 0x40;
inline constexpr uint32_t StaircaseLight = 0x80;
inline constexpr uint32_t ExternListMask = 0x1FF00;
inline constexpr uint32_t AustraliaRule = 0x20000;
inline constexpr uint32_t RuleGroup2 = 0x40000;
inline constexpr uint32_t RuleGroup3 = 0x80000;
inline constexpr uint32_t RuleGroup4 = 0x100000;
inline constexpr uint32_t RuleGroup5 = 0x200000;
inline constexpr uint32_t SummerToWinterStored = 0x240000; // any
inline constexpr uint32_t RuleChosen = 0x3E0000; // any
inline constexpr uint32_t OwnSummerTable = 0x400000;
inline constexpr uint32_t ServiceAndSignal = 0x800000;
inline constexpr uint32_t SignalTargets = 0x1000000;
inline constexpr uint32_t ExternTimerSeconds = 0x2000000;
inline constexpr uint32_t DisplayLight = 0x4000000;
inline constexpr uint32_t ChannelFunctionSetting = 0x8000000;
inline constexpr uint32_t ChannelCombination = 0x10000000;
inline constexpr uint32_t MeterPulse = 0x20000000;
inline constexpr uint32_t SoftwareVersionNotice = 0x40000000;
} // namespace FlagC

// Entry kinds allowed on a channel (KanalArt, DeviceChannelKind, DeviceChannelKind2).
namespace KindBits {
inline constexpr uint32_t Points = 0x1;
inline constexpr uint32_t Periods = 0x2;
inline constexpr uint32_t Pulses = 0x4;
inline constexpr uint32_t Cycles = 0x8;
inline constexpr uint32_t TypeColumn = 0x10;
inline constexpr uint32_t AstroChannel = 0x20;
} // namespace KindBits
