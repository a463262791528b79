#pragma once

// The current device record and the channel and program rules that every
// other part asks instead of the device-type tables.

#include "project/range_array.h"

#include <QString>

#include <cstdint>
#include <span>

struct TDeviceInfo {
    uint8_t Typ = 0;
    uint8_t Kanaele = 0; // highest channel index = A + C + B
    uint8_t Programme = 0; // special programs 1..n
    uint16_t Speicher = 0;
    uint32_t FlagsA = 0;
    uint32_t FlagsB = 0;
    uint32_t FlagsC = 0;
    RangeArray<uint32_t, 1, 100> KanalArt{};
    bool operator==(const TDeviceInfo&) const = default;
};

extern TDeviceInfo DeviceInfo;

void BuildDeviceInfo(int type, TDeviceInfo& info);
void UpdateChannelKinds();
QString GetDeviceName(int type);
bool IsKnownDevice(int type);
int DefaultDeviceType();

// The device types of one tab of the device-choice dialog, in the order shown.
std::span<const int> ManufactDevices(int manufact);

int DevicePosQLM(int type);
int DevicePosVNXL(int type);
int DevicePosVNXA(int type);
int DevicePosOSKNX(int type);
int DevicePosKelvara(int type);
int DevicePosNocta(int type);
int DevicePosVordana(int type);
int DevicePosPWX(int type);
int DevicePosOEM(int type);

bool KanalGueltig(int k);
int KanalIndex(int shown);
int KanalAnzeigeNr(int k);
int KanalAnzahl();
// Channels 1..Kanaele of the current device, never beyond the project.
int LetzterKanal();
bool KanalIstSignalZiel(int k);
int AstroKanalNr(int n);
int AstroKanalIndex(int k);
int EffectiveChannel(int k);
int UsedExtraPrograms(int k);
bool ExtChannelsHaveData();

bool ProgrammSZGueltig(int p);
bool ProgrammDBGueltig(int p);
bool ProgrammHatZeitbereiche(int p);

int ExternListMax();
int ExternListValue(int i);
int FerienListMax();
int FerienListValue(int i);

void NormalizePerfProgram();
