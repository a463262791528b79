#pragma once

// The one table of active-field codes (AktEingabe without its part bits),
// by the window that owns the field. A window names its codes through
// `using namespace FieldCodes::<owner>;`, the store routines of
// rules/field_codes and the editing protocol through the same names, so a
// number is written here and nowhere else.
//
// The popup editor a code gets follows from its range (Popup below): a new
// owner takes codes outside those ranges unless it wants that editor.

#include <cstdint>

namespace FieldCodes {

// The ranges of the shared popup editors, bounds included.
namespace Popup {
inline constexpr uint32_t LuxErster = 100;
inline constexpr uint32_t LuxLetzter = 102;
inline constexpr uint32_t DatumErster = 110;
inline constexpr uint32_t DatumLetzter = 132;
inline constexpr uint32_t IntErster = 160;
inline constexpr uint32_t IntLetzter = 172;
inline constexpr uint32_t ZeitErster = 200;
inline constexpr uint32_t ZeitLetzter = 236;
} // namespace Popup

// The switching-time table: in-place columns and modes, then the times of
// entry AktZeile (Ze, Im, Pu, Pa, En and Fe in this order).
namespace SZTab {
inline constexpr uint32_t FeldNeuStatus = 1;
inline constexpr uint32_t FeldNeuArt = 2;
inline constexpr uint32_t FeldStatus = 3;
inline constexpr uint32_t FeldArt = 4;
inline constexpr uint32_t FeldZyklusTag = 40;
inline constexpr uint32_t FeldEndTag = 41;
inline constexpr uint32_t FeldZwischenablage = 92;
inline constexpr uint32_t FeldZeit = 200;
inline constexpr uint32_t FeldImpuls = 201;
inline constexpr uint32_t FeldPuls = 202;
inline constexpr uint32_t FeldPause = 203;
inline constexpr uint32_t FeldEnde = 204;
inline constexpr uint32_t FeldZweiteZeit = 205;
} // namespace SZTab

// The tariff program table: the name edit and the tariff list, in place.
namespace TarifProg {
inline constexpr uint32_t FeldTarifName = 50;
inline constexpr uint32_t FeldTarifKanal = 51;
} // namespace TarifProg

// The week graph's tools and modes.
namespace Graph {
inline constexpr uint32_t Auswahl = 0;
inline constexpr uint32_t Ein = 60;
inline constexpr uint32_t Aus = 61;
inline constexpr uint32_t EinAus = 62;
inline constexpr uint32_t AusEin = 63;
inline constexpr uint32_t ImpulsEin = 64;
inline constexpr uint32_t ImpulsAus = 65;
inline constexpr uint32_t ZyklusEnde = 66; // a cycle waits for its end
inline constexpr uint32_t ZyklusEndeGesetzt = 67;
inline constexpr uint32_t Zyklus = 68;
inline constexpr uint32_t PeriodeEin = 69;
inline constexpr uint32_t PeriodeEinEnde = 70;
inline constexpr uint32_t PeriodeEinEndeGesetzt = 71;
inline constexpr uint32_t PeriodeAus = 72;
inline constexpr uint32_t PeriodeAusEnde = 73;
inline constexpr uint32_t PeriodeAusEndeGesetzt = 74;
inline constexpr uint32_t T3 = 75; // "T3".."T8": 72 + n
inline constexpr uint32_t T8 = 80;
inline constexpr uint32_t Bereich = 90;
inline constexpr uint32_t BereichZiehen = 91;
} // namespace Graph

// The date-range table: in-place columns, then the dates (Sd, Sd2016, Ed,
// Ed2016), repetitions (Dd, Dw) and times (St, Et) of entry AktZeile.
namespace DBTab {
inline constexpr uint32_t FeldZwischenablage = 93;
inline constexpr uint32_t FeldSd = 112;
inline constexpr uint32_t FeldSd2016 = 113;
inline constexpr uint32_t FeldEd = 114;
inline constexpr uint32_t FeldEd2016 = 115;
inline constexpr uint32_t FeldRegel = 140;
inline constexpr uint32_t FeldDd = 167;
inline constexpr uint32_t FeldDw = 168;
inline constexpr uint32_t FeldArt = 180;
inline constexpr uint32_t FeldNeuArt = 181;
inline constexpr uint32_t FeldSo = 190;
inline constexpr uint32_t FeldEo = 191;
inline constexpr uint32_t FeldSc = 195;
inline constexpr uint32_t FeldEc = 196;
inline constexpr uint32_t FeldSt = 214;
inline constexpr uint32_t FeldEt = 215;
} // namespace DBTab

// The light page: the lux grid in place, a lux value (L), the delays VE, VA.
namespace Light {
inline constexpr uint32_t FeldLuxZelle = 95;
inline constexpr uint32_t FeldLuxZeile = 96;
inline constexpr uint32_t FeldLuxZiehen = 97;
inline constexpr uint32_t FeldLux = 100;
inline constexpr uint32_t FeldVerzEin = 206;
inline constexpr uint32_t FeldVerzAus = 207;
} // namespace Light

// The light-sensor special program: LA and LE of the current program.
namespace NoctaSonder {
inline constexpr uint32_t FeldLuxAus = 101;
inline constexpr uint32_t FeldLuxEin = 102;
} // namespace NoctaSonder

// The on/off panels: SE, DE, SA and DA of the current program.
namespace EinAus {
inline constexpr uint32_t FeldStartEin = 208;
inline constexpr uint32_t FeldDauerEin = 209;
inline constexpr uint32_t FeldStartAus = 210;
inline constexpr uint32_t FeldDauerAus = 211;
} // namespace EinAus

// The periodic on/off panel: its times are 233 + n, n = 0..3; the first is
// Ze of the edited switching entry.
namespace EinAusTPerf {
inline constexpr uint32_t FeldPerfZeit = 233;
} // namespace EinAusTPerf

// The device settings page: the holiday periods, the summer/winter dates,
// the external input's times and the changeover time.
namespace Settings {
inline constexpr uint32_t FeldFerienBeginnDatum = 110;
inline constexpr uint32_t FeldFerienEndeDatum = 111;
inline constexpr uint32_t FeldSoWiDatum = 116;
inline constexpr uint32_t FeldWiSoDatum = 117;
inline constexpr uint32_t FeldFerienBeginnStunde = 212;
inline constexpr uint32_t FeldFerienEndeStunde = 213;
inline constexpr uint32_t FeldTimerZeit = 216;
inline constexpr uint32_t FeldTreppenZeit = 217;
inline constexpr uint32_t FeldUmschaltZeit = 232;
} // namespace Settings

// The analysis view: the evaluation period and the high-tariff window.
namespace Auswertung {
inline constexpr uint32_t FeldStart = 119;
inline constexpr uint32_t FeldEnde = 120;
inline constexpr uint32_t FeldZS = 218;
inline constexpr uint32_t FeldZE = 219;
} // namespace Auswertung

// The simulation chart: the first day shown.
namespace SimuChart {
inline constexpr uint32_t FeldSichtStart = 121;
} // namespace SimuChart

// The holiday editor's dates, counts and times.
namespace FeiertagNeu {
inline constexpr uint32_t FeldFestStartDatum = 122;
inline constexpr uint32_t FeldFestEndeDatum = 123;
inline constexpr uint32_t FeldFreiStartDatum = 124;
inline constexpr uint32_t FeldDatumStartDatum = 125;
inline constexpr uint32_t FeldDatumEndeDatum = 126;
inline constexpr uint32_t FeldDauerStunden = 169;
inline constexpr uint32_t FeldDauerTage = 170;
inline constexpr uint32_t FeldFestStartZeit = 223;
inline constexpr uint32_t FeldFestEndeZeit = 224;
inline constexpr uint32_t FeldFreiStartZeit = 225;
inline constexpr uint32_t FeldOsternStartZeit = 226;
inline constexpr uint32_t FeldOsternEndeZeit = 227;
inline constexpr uint32_t FeldCNYStartZeit = 228;
inline constexpr uint32_t FeldCNYEndeZeit = 229;
inline constexpr uint32_t FeldDatumStartZeit = 230;
inline constexpr uint32_t FeldDatumEndeZeit = 231;
} // namespace FeiertagNeu

// The own summer/winter table: WD and SD of year AktZeile, the hour columns
// in place.
namespace SoWiTab {
inline constexpr uint32_t FeldSoWiWD = 127;
inline constexpr uint32_t FeldSoWiSD = 128;
inline constexpr uint32_t FeldSoWiWSt = 152;
inline constexpr uint32_t FeldSoWiSSt = 153;
} // namespace SoWiTab

// The summer/winter fill dialog's two dates.
namespace SoWiFill {
inline constexpr uint32_t FeldSoWiFillWiSo = 129;
inline constexpr uint32_t FeldSoWiFillSoWi = 130;
} // namespace SoWiFill

// The automatic fill of the own astro table: the end date and the offsets.
namespace AstroEditFill {
inline constexpr uint32_t FeldEnde = 131;
inline constexpr uint32_t FeldOffsetMorgens = 171;
inline constexpr uint32_t FeldOffsetAbends = 172;
} // namespace AstroEditFill

// The own astro table: sunrise A and sunset U of day AktZeile.
namespace AstroEditTab {
inline constexpr uint32_t FeldAufgang = 221;
inline constexpr uint32_t FeldUntergang = 222;
} // namespace AstroEditTab

// The favourites: name and location in place, Br and La of favourite AktZeile.
namespace Favorit {
inline constexpr uint32_t FeldName = 150;
inline constexpr uint32_t FeldZone = 151;
inline constexpr uint32_t FeldBreite = 165;
inline constexpr uint32_t FeldLaenge = 166;
} // namespace Favorit

// The astro page: OM and OA of channel AktZeile, Br and La of the project
// location, IZ of the current channel.
namespace Astro {
inline constexpr uint32_t FeldOffsetMorgens = 160;
inline constexpr uint32_t FeldOffsetAbends = 161;
inline constexpr uint32_t FeldBreite = 163;
inline constexpr uint32_t FeldLaenge = 164;
inline constexpr uint32_t FeldImpulsZeit = 220;
} // namespace Astro

} // namespace FieldCodes

// The graph's codes under the name the graph code has always used.
namespace GraphCode = FieldCodes::Graph;
