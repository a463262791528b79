#pragma once

// The simulation result and the evaluation settings and results. They live in
// the model because the evaluation settings belong to the project: the project
// file stores them and a new project resets them.
//
// Every second on the simulation axis counts from 00:00:00 of the first
// simulated day in the device's standard time and is 64-bit.

#include "project/project_records.h"
#include "project/range_array.h"

#include <cstdint>
#include <vector>

using TSimZustand = uint32_t;

// State codes; bit 0 set means the output is on.
namespace SimZustand {
inline constexpr TSimZustand TaktPause = 16;
inline constexpr TSimZustand TaktImpuls = 17;
inline constexpr TSimZustand ImpulsAus = 32;
inline constexpr TSimZustand ImpulsEin = 33;
inline constexpr TSimZustand SchaltAus = 64;
inline constexpr TSimZustand SchaltEin = 65;
inline constexpr TSimZustand FestAus = 128;
inline constexpr TSimZustand FestEin = 129;
inline constexpr TSimZustand AstroAus = 256;
inline constexpr TSimZustand AstroEin = 257;
inline constexpr TSimZustand Zufall = 513;
inline constexpr TSimZustand AstroImpuls = 1025;
inline constexpr TSimZustand AstroInaktiv = 4096;
inline constexpr TSimZustand TarifT3 = 0x10001; // T3; T4..T8 move the group bit up, bit 0 stays

inline constexpr TSimZustand MaskeTakt = 0x10;
inline constexpr TSimZustand MaskeImpuls = 0x20;
inline constexpr TSimZustand MaskeSchalt = 0x40;
inline constexpr TSimZustand MaskeTarif = 0x3F0000;

constexpr bool IstEin(TSimZustand z) { return (z & 1u) != 0; }
constexpr bool IstZustandsEreignis(TSimZustand z) { return (z & (MaskeSchalt | MaskeTarif)) != 0; }
// State of a switching entry's state 4..9 (T3..T8): one bit of the group
// 0x3F0000 and the on bit. Shifting the whole code would move the on bit
// into other groups (0x20002 is off, 0x100010 a cycle).
constexpr TSimZustand TarifZustand(int zu) { return ((TarifT3 & MaskeTarif) << (zu - 4)) | 1u; }
} // namespace SimZustand

struct TSommerIntervall {
    int64_t Beginn = 0;
    int64_t Ende = 0; // half-open [Beginn, Ende)
    bool operator==(const TSommerIntervall&) const = default;
};

struct TSimPeriode {
    int64_t Start = 0; // hours on the axis, or pixels
    int64_t Ende = 0;
    int32_t Prog = 0;
    bool operator==(const TSimPeriode&) const = default;
};

// Kept trivial (no member defaults): the run copies millions of these,
// and only a trivial record is copied as a block. Value-initialise ({}).
struct TSimZeitraum {
    int64_t Start; // seconds on the axis, or pixels
    int64_t Ende;
    TSimZustand Zustand;
    int32_t Prog;
    bool operator==(const TSimZeitraum&) const = default;
};

struct TSimEreignis {
    int64_t Start = 0;
    int64_t Ende = 0; // not read for state events
    TSimZustand Zustand = 0;
    int32_t Prog = 0;
    int64_t Impuls = 0; // cycle pulse length in seconds
    int64_t Pause = 0; // cycle pause length in seconds
    int64_t Ursprung = 0; // cycle start before clipping
    bool operator==(const TSimEreignis&) const = default;
};

struct TSimP {
    std::vector<TSimPeriode> Perioden;
    std::vector<TSimZeitraum> Zeitraeume;
    std::vector<TSimEreignis> Ereignisse;
    std::vector<TSimPeriode> Pixel;
};

struct TSimK {
    RangeArray<TSimP, 0, 17> P{}; // 0 weekly, 1..n special programs, n+1 holiday period
    std::vector<TSimZeitraum> AstroZeitraeume;
    std::vector<TSimPeriode> Schichten;
    std::vector<TSimZeitraum> Ergebnis;
    std::vector<TSimZeitraum> ErgebnisPixel;
};

// Results of the period check.
namespace SimStatus {
inline constexpr int32_t Gueltig = 0;
inline constexpr int32_t ZuLang = 1;
inline constexpr int32_t EndeNichtNachStart = 2;
inline constexpr int32_t JahrAusserhalb = 3;
// The results of all channels together could exceed MaxSimEintraege: the
// run was refused before it began and left every channel empty.
inline constexpr int32_t ZuVieleEintraege = 4;
} // namespace SimStatus

// Result entries one run that keeps every channel's result may hold (24
// bytes each, about 770 MB). Every project a device can hold fits over the
// longest period with room to spare unless it runs cycles of a few seconds
// for hours on end; a run that hands the results on channel by channel (the
// evaluation) has no such limit.
inline constexpr int64_t MaxSimEintraege = 32'000'000;

inline constexpr int64_t MaxSimDauer = 100'000'000; // seconds, exclusive

struct TSimData {
    TDatumZeit Start;
    TDatumZeit Ende; // exclusive
    int64_t Dauer = 0;
    int64_t StartWochenSekunde = 0;
    int64_t StartSekunden = 0;
    int32_t Status = 0;
    std::vector<TSommerIntervall> SommerSek;
    std::vector<TSommerIntervall> SommerStd;
    RangeArray<TSimK, 1, MaxKanal> K{};
};

struct TTarifIntervall {
    int64_t Start = 0;
    int64_t Ende = 0;
    int32_t Art = 0; // 0 high tariff, 1 low tariff
    int32_t Frei = 0;
    bool operator==(const TTarifIntervall&) const = default;
};

struct TAuswKanal {
    double Po = 0; // connected load in watts
    int32_t Schaltungen = 0;
    int64_t SekHT = 0;
    double kWhHT = 0;
    double KostenHT = 0;
    int64_t SekNT = 0;
    double kWhNT = 0;
    double KostenNT = 0;
    bool operator==(const TAuswKanal&) const = default;
};

struct TAuswData {
    double PH = 0;
    double PN = 0;
    TZeit ZS;
    TZeit ZE;
    int64_t Gesamt = 0;
    std::vector<TTarifIntervall> Intervalle;
    RangeArray<TAuswKanal, 1, MaxKanal> Kanal{};
};

extern TSimData SimData;
extern TAuswData SimuWerte;

int32_t SimZeitraumPruefen();
void AuswertungReset();
