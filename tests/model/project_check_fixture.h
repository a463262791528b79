#pragma once

// A fresh project, device record, tariff data and error position for each
// test of the date-entry rules and the project checks; the old ones are put
// back afterwards.

#include "devices/device_info.h"
#include "rules/project_check.h"
#include "project/project_globals.h"
#include "project/project_records.h"
#include "project/tariff.h"
#include "test_environment.h"

#include <array>
#include <cctype>
#include <memory>
#include <string>

namespace checktest {

inline TZeit Z(int h, int m = 0, int s = 0)
{
    return TZeit{h, m, s};
}

inline TDatum D(int y, int m, int d)
{
    return TDatum{static_cast<uint16_t>(y), static_cast<uint16_t>(m), static_cast<uint16_t>(d)};
}

// A date entry of kind 0 or 2 from begin to end.
inline TDatumsBereich Range(uint8_t kind, TDatum sd, TZeit st, TDatum ed, TZeit et, int32_t dw = 2)
{
    TDatumsBereich e;
    e.Ty = kind;
    e.Sd = sd;
    e.St = st;
    e.Ed = ed;
    e.Et = et;
    e.Dw = dw;
    return e;
}

// Name of a table row for the test list: its description with every other
// character than a letter or digit turned into '_'.
inline std::string CaseName(const char* description)
{
    std::string name(description);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

inline std::array<int32_t, 7> ErrorCells()
{
    return {FehlerKanal, FehlerProgramm, FehlerSZ, FehlerDB, FehlerEinstellung, FehlerAstroTab, FehlerTarif};
}

inline constexpr std::array<int32_t, 7> NoErrorCells{1, 0, -1, -1, -1, -1, 0};

} // namespace checktest

class ProjectCheckTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        savedData_ = std::make_unique<TData>(Data);
        savedTarif_ = std::make_unique<TTarif>(TarifDaten);
        savedDevice_ = DeviceInfo;
        savedKanal_ = AktKanal;
        savedProgramm_ = AktProgramm;
        savedCells_ = checktest::ErrorCells();
        Data = TData{};
        TarifDaten = TTarif{};
        DeviceInfo = TDeviceInfo{};
        DeviceInfo.Typ = 76; // eight main channels, no flags of its own
        DeviceInfo.Kanaele = 8;
        for (int k = 1; k <= 8; ++k)
            DeviceInfo.KanalArt[k] = 0x1F;
    }
    void TearDown() override
    {
        Data = *savedData_;
        TarifDaten = *savedTarif_;
        DeviceInfo = savedDevice_;
        AktKanal = savedKanal_;
        AktProgramm = savedProgramm_;
        FehlerKanal = savedCells_[0];
        FehlerProgramm = savedCells_[1];
        FehlerSZ = savedCells_[2];
        FehlerDB = savedCells_[3];
        FehlerEinstellung = savedCells_[4];
        FehlerAstroTab = savedCells_[5];
        FehlerTarif = savedCells_[6];
        PlexaTest::TearDown();
    }

private:
    std::unique_ptr<TData> savedData_;
    std::unique_ptr<TTarif> savedTarif_;
    TDeviceInfo savedDevice_;
    uint8_t savedKanal_ = 0;
    uint8_t savedProgramm_ = 0;
    std::array<int32_t, 7> savedCells_{};
};
