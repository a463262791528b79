#pragma once

// Tariff programs, the tariff package and the meter-pulse settings of tariff
// devices: one global record beside the project.

#include "project/range_array.h"

#include <QString>

#include <cstdint>

struct TTarifProg {
    uint8_t Selected = 0;
    QString Na;
    int32_t Speicher = 0;
    uint8_t Code = 0; // 0, 140 channels but no name, 141 over 200 locations, 142 no program has a channel
    int32_t Ka1 = 0;
    int32_t Ka2 = 0;
    int32_t Ka3 = 0;
    int32_t Ka4 = 0;
    bool operator==(const TTarifProg&) const = default;
};

struct TTarifPaket {
    uint8_t Selected = 0;
    QString Na;
    int32_t Sp1 = 0;
    int32_t Sp2 = 0;
    int32_t Sp3 = 0;
    int32_t Sp4 = 0;
    int32_t Sp5 = 0;
    bool operator==(const TTarifPaket&) const = default;
};

struct TTarifImpuls {
    uint8_t Ty = 0; // 0 none, 1 begin of the period, 2 end of the period
    uint8_t Ea = 1;
    int32_t Pe = 15; // minutes, one of TarifIntervals
    int32_t La = 9; // seconds
    bool operator==(const TTarifImpuls&) const = default;
};

inline constexpr int MaxTarifProg = 100;

struct TTarif {
    RangeArray<TTarifProg, 1, MaxTarifProg> Prog{};
    RangeArray<TTarifPaket, 1, 1> Paket{};
    RangeArray<TTarifImpuls, 1, 100> Impuls{};
    bool operator==(const TTarif&) const = default;
};

extern TTarif TarifDaten;

inline constexpr int TarifIntervals[12] = {1, 2, 3, 4, 5, 6, 10, 12, 15, 20, 30, 60};

TTarifProg DefaultTarifProg();
TTarifPaket DefaultTarifPaket();
TTarifImpuls DefaultTarifImpuls();
void InitTarif();
void SumTarifProgs();
int TarifIntervalIndex(int minutes);
int TarifInterval(int position);
void CheckTarif();
