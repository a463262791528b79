/*
 * Derives what the current device offers from its type and answers channel and program questions
 * against the global DeviceInfo and the project Data. BuildDeviceInfo fills a TDeviceInfo from the
 * device tables; nearly every other function reads DeviceInfo, so it must describe the current
 * type before they are called. Channels are indexed with the A block first, then the C block, then
 * the B extension block; shown numbers skip the C block, and B channels count only while
 * Data.Setting.Erw is set. The option lists for external functions and holidays are chosen by
 * masked bits of FlagsC.
 */
#include "devices/device_info.h"

#include "devices/device_tables.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"

#include <algorithm>
#include <array>

TDeviceInfo DeviceInfo;

namespace {

// Device types per tab of the device-choice dialog, in the order shown.
constexpr std::array<int, 21> KelvaraDevices{38, 39, 1, 2, 3, 4, 41, 42, 33, 7, 34, 8, 35, 9, 43, 37, 45, 53, 54, 56, 57};
constexpr std::array<int, 9> NoctaDevices{10, 11, 74, 75, 12, 13, 14, 63, 64};
constexpr std::array<int, 7> VordanaDevices{23, 24, 25, 51, 40, 58, 59};
constexpr std::array<int, 4> QlmDevices{68, 69, 46, 47};
constexpr std::array<int, 2> VnxLDevices{72, 73};
constexpr std::array<int, 2> VnxADevices{70, 71};
constexpr std::array<int, 1> OsKnxDevices{43};
constexpr std::array<int, 1> OemDevices{43};
constexpr std::array<int, 1> PwxDevices{61};

constexpr int OemDeviceType = 43;

// Function values offered by the device, indexed by the list position that
// the project stores.
constexpr std::array<int, 3> Extern100{0, 1, 2};
constexpr std::array<int, 6> Extern200{0, 1, 2, 3, 4, 5};
constexpr std::array<int, 4> Extern400{0, 1, 6, 7};
constexpr std::array<int, 2> Extern800{0, 1};
constexpr std::array<int, 3> Extern1000{0, 1, 3};
constexpr std::array<int, 3> Extern2000{0, 1, 6};
constexpr std::array<int, 16> Extern4000{0, 1, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
constexpr std::array<int, 3> Extern8000{0, 1, 4};
constexpr std::array<int, 4> Extern10000{0, 1, 3, 4};

constexpr std::array<int, 4> Ferien10{0, 1, 2, 3};
constexpr std::array<int, 3> Ferien20{0, 1, 2};
constexpr std::array<int, 5> Ferien40{0, 1, 2, 4, 5};

// The lists are chosen by equality with the masked word: a device is
// expected to set exactly one of the bits, and any other combination
// offers no list at all.
std::span<const int> ExternList()
{
    switch (DeviceInfo.FlagsC & FlagC::ExternListMask) {
    case 0x100: return Extern100;
    case 0x200: return Extern200;
    case 0x400: return Extern400;
    case 0x800: return Extern800;
    case 0x1000: return Extern1000;
    case 0x2000: return Extern2000;
    case 0x4000: return Extern4000;
    case 0x8000: return Extern8000;
    case 0x10000: return Extern10000;
    default: return {};
    }
}

std::span<const int> FerienList()
{
    switch (DeviceInfo.FlagsC & FlagC::HolidayListMask) {
    case FlagC::HolidayList0123: return Ferien10;
    case FlagC::HolidayList012: return Ferien20;
    case FlagC::HolidayList01245: return Ferien40;
    default: return {};
    }
}

int ListMax(std::span<const int> list)
{
    // Highest valid position, which is 0 both for an empty list and for a one-entry list.
    return list.empty() ? 0 : static_cast<int>(list.size()) - 1;
}

int ListValue(std::span<const int> list, int i)
{
    // A position outside the list reads as 0, which is also the first value of every list here.
    if (i < 0 || static_cast<std::size_t>(i) >= list.size())
        return 0;
    return list[static_cast<std::size_t>(i)];
}

int Position(std::span<const int> list, int type)
{
    const auto it = std::find(list.begin(), list.end(), type);
    // 1-based position, 0 when absent; e.g. type 46 in the list 68, 69, 46, 47 gives 3.
    return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
}

int ChannelsA() { return DeviceChannels(DeviceInfo.Typ); }
int ChannelsC() { return DeviceChannelsC(DeviceInfo.Typ); }
int ChannelsB() { return DeviceChannelsB(DeviceInfo.Typ); }

bool IsAstroChannel(int k)
{
    // A device without per-channel functions treats every valid channel as astro; otherwise only
    // channels with Kf 1 are.
    if (!KanalGueltig(k))
        return false;
    return !(DeviceInfo.FlagsA & FlagA::ChannelFunction) || Data.K[k].Kf == 1;
}

} // namespace

void BuildDeviceInfo(int type, TDeviceInfo& info)
{
    // An unknown type gets Typ 0 but still takes its counts and flags from the tables for the type
    // as given.
    const bool known = type >= FirstDeviceType && type <= LastDeviceType;
    info = TDeviceInfo{};
    info.Typ = known ? static_cast<uint8_t>(type) : 0;
    // Kanaele counts all three blocks, while KanalArt is filled only up to MaxKanal.
    info.Kanaele = static_cast<uint8_t>(DeviceChannels(type) + DeviceChannelsC(type) + DeviceChannelsB(type));
    info.Programme = DeviceExtraPrograms(type);
    info.Speicher = DeviceProgCapacity(type);
    info.FlagsA = DeviceFlags(type);
    info.FlagsB = DeviceFlags2(type);
    info.FlagsC = DeviceOptions(type);
    const uint32_t kind = DeviceChannelKind(type);
    for (int k = 1; k <= std::min<int>(info.Kanaele, MaxKanal); ++k)
        info.KanalArt[k] = kind;
}

void UpdateChannelKinds()
{
    // Only with per-channel functions does the kind vary per channel; otherwise the single kind
    // from BuildDeviceInfo stays.
    if (!(DeviceInfo.FlagsA & FlagA::ChannelFunction))
        return;
    const uint32_t kind = DeviceChannelKind(DeviceInfo.Typ);
    const uint32_t astroKind = DeviceChannelKind2(DeviceInfo.Typ);
    for (int k = 1; k <= LetzterKanal(); ++k)
        DeviceInfo.KanalArt[k] = Data.K[k].Kf == 1 ? astroKind : kind;
}

QString GetDeviceName(int type)
{
    if (type == OemDeviceType)
        return QStringLiteral("QAB-N/4/600");
    return DeviceName(type);
}

bool IsKnownDevice(int type)
{
    // True when the type appears in one of these four lists.
    return DevicePosQLM(type) > 0 || DevicePosVNXL(type) > 0 || DevicePosVNXA(type) > 0 || DevicePosOSKNX(type) > 0;
}

int DefaultDeviceType()
{
    return QlmDevices.front();
}

std::span<const int> ManufactDevices(int manufact)
{
    switch (manufact) {
    case 2: return NoctaDevices;
    case 3: return VordanaDevices;
    case 4: return QlmDevices;
    case 5: return VnxLDevices;
    case 6: return VnxADevices;
    case 7: return OsKnxDevices;
    case 8: return OemDevices;
    case 9: return PwxDevices;
    default: return KelvaraDevices; // 0, 1 and anything outside 2..9
    }
}

int DevicePosQLM(int type) { return Position(QlmDevices, type); }
int DevicePosVNXL(int type) { return Position(VnxLDevices, type); }
int DevicePosVNXA(int type) { return Position(VnxADevices, type); }
int DevicePosOSKNX(int type) { return Position(OsKnxDevices, type); }
int DevicePosKelvara(int) { return 0; }
int DevicePosNocta(int) { return 0; }
int DevicePosVordana(int) { return 0; }
int DevicePosPWX(int) { return 0; }
int DevicePosOEM(int) { return 0; }

bool KanalGueltig(int k)
{
    // k must lie in 1..MaxKanal, then in the A block, or in the B block after the C block with Erw
    // set; the C block is never valid here. With 4 A, 2 C and 4 B channels, 1..4 are valid, 5..6
    // are not, and 7..10 only with Erw set.
    if (!RangeArray<int, 1, MaxKanal>::Contains(k))
        return false;
    const int a = ChannelsA();
    const int firstExtension = a + ChannelsC() + 1;
    if (k <= a)
        return true;
    if (k < firstExtension)
        return false;
    return k < firstExtension + ChannelsB() && Data.Setting.Erw != 0;
}

int KanalIndex(int shown)
{
    // Shown numbers skip the C block; e.g. with 4 A and 2 C channels, shown number 5 is index 7.
    return shown <= ChannelsA() ? shown : shown + ChannelsC();
}

int KanalAnzeigeNr(int k)
{
    return k <= ChannelsA() ? k : k - ChannelsC();
}

int LetzterKanal()
{
    return std::min<int>(DeviceInfo.Kanaele, MaxKanal);
}

int KanalAnzahl()
{
    // C channels are not counted.
    return ChannelsA() + (Data.Setting.Erw != 0 ? ChannelsB() : 0);
}

bool KanalIstSignalZiel(int k)
{
    // Needs the device's signal-target option; then k is a target when any valid channel names it
    // in Data.Setting.Sk.
    if (!(DeviceInfo.FlagsC & FlagC::SignalTargets) || !RangeArray<int, 1, MaxKanal>::Contains(k))
        return false;
    for (int j = 1; j <= MaxKanal; ++j)
        if (KanalGueltig(j) && Data.Setting.Sk[j] == k)
            return true;
    return false;
}

int AstroKanalNr(int n)
{
    // n counts astro channels from 1; when there is no n-th one, channel 1 is returned.
    int count = 0;
    for (int k = 1; k <= MaxKanal; ++k)
        if (IsAstroChannel(k) && ++count == n)
            return k;
    return 1;
}

int AstroKanalIndex(int k)
{
    // Inverse of AstroKanalNr: the 1-based position of k among the astro channels, 0 when k is not
    // one.
    if (!IsAstroChannel(k))
        return 0;
    int count = 0;
    for (int j = 1; j <= k; ++j)
        if (IsAstroChannel(j))
            ++count;
    return count;
}

int EffectiveChannel(int k)
{
    // With FlagA::SettingsOfCurrentChannel set, the current channel AktKanal answers for any k.
    return (DeviceInfo.FlagsA & FlagA::SettingsOfCurrentChannel) ? AktKanal : k;
}

int UsedExtraPrograms(int k)
{
    if (!RangeArray<int, 1, MaxKanal>::Contains(k))
        return 0;
    const TK& channel = Data.K[k];
    int used = 0;
    // Programs past MaxProgramm are ignored; a program counts as used when its SZ or DB list is
    // non-empty.
    for (int p = 1; p <= std::min<int>(DeviceInfo.Programme, MaxProgramm); ++p)
        if (!channel.P[p].SZ.empty() || !channel.P[p].DB.empty())
            ++used;
    return used;
}

bool ExtChannelsHaveData()
{
    // Scans from the first B channel to MaxKanal; true when any has a positive Speicher in Data2.
    for (int k = ChannelsA() + ChannelsC() + 1; k <= MaxKanal; ++k)
        if (Data2.K[k].Speicher > 0)
            return true;
    return false;
}

bool ProgrammSZGueltig(int p)
{
    // p must lie in 0..MaxProgramm; after that the rules are ORed, so one matching rule admits p,
    // and WeeklyEntries without SpecialDateEntries admits every p in range.
    if (p < 0 || p > MaxProgramm)
        return false;
    const uint32_t b = DeviceInfo.FlagsB;
    const int n = DeviceInfo.Programme;
    return ((b & FlagB::TwoRangesP1P2) && p == 0)
        || ((b & FlagB::TwoRangesP1) && p == 0)
        || ((b & FlagB::PerfProgram) && p == 0)
        || ((b & FlagB::SpecialUpToNMinus2) && p <= n - 2)
        || ((b & FlagB::SpecialUpToN) && p <= n)
        || (!(b & FlagB::SpecialDateEntries) && (b & FlagB::WeeklyEntries))
        || ((b & FlagB::WeeklyEntries) && p == 0)
        || ((b & FlagB::Program1Entries) && p == 1)
        || ((b & FlagB::PermanentPrograms) && p <= n - 2);
}

bool ProgrammDBGueltig(int p)
{
    // Date entries exist only on programs 1..MaxProgramm, never on program 0, and only when the
    // device has SpecialDateEntries.
    return p > 0 && p <= MaxProgramm && (DeviceInfo.FlagsB & FlagB::SpecialDateEntries) != 0;
}

bool ProgrammHatZeitbereiche(int p)
{
    const uint32_t b = DeviceInfo.FlagsB;
    return ((b & FlagB::TwoRangesP1P2) && (p == 1 || p == 2)) || ((b & FlagB::TwoRangesP1) && p == 1);
}

int ExternListMax() { return ListMax(ExternList()); }
int ExternListValue(int i) { return ListValue(ExternList(), i); }
int FerienListMax() { return ListMax(FerienList()); }
int FerienListValue(int i) { return ListValue(FerienList(), i); }

void NormalizePerfProgram()
{
    // Only for devices with FlagB::PerfProgram: program 1 of each channel is rebuilt into exactly
    // four SZ slots.
    if (!(DeviceInfo.FlagsB & FlagB::PerfProgram))
        return;
    for (int k = 1; k <= LetzterKanal(); ++k) {
        std::vector<TSchaltzeit>& entries = Data.K[k].P[1].SZ;
        // A copy is needed because the next line overwrites the entries it is read from.
        const std::vector<TSchaltzeit> kept = entries;
        entries.assign(4, NewSZEntry());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i].Ze = KeineZeit;
            entries[i].We = 0xFE;
            // Unfilled slots keep KeineZeit, with Zu alternating 1, 0, 1, 0 to match the slot
            // roles.
            entries[i].Zu = (i % 2 == 0) ? 1 : 0;
        }
        // On-entries fill slots 0 and 2, every other entry slots 1 and 3.
        std::size_t nextOn = 0;
        std::size_t nextOff = 1;
        for (const TSchaltzeit& e : kept) {
            std::size_t& slot = e.Zu == 1 ? nextOn : nextOff;
            // Entries past two of a kind are dropped; e.g. three on-entries keep the first two, in
            // slots 0 and 2.
            if (slot < entries.size()) {
                entries[slot] = e;
                slot += 2;
            }
        }
    }
}
