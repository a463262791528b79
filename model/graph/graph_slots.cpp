#include "graph/graph_slots.h"

#include "astro/astro.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_globals.h"
#include "rules/sz_rules.h"
#include "time/time_of_day.h"
#include "time/weekday_masks.h"

#include <algorithm>

namespace {

int SlotsProTag(int rasterMinuten)
{
    return std::clamp(1440 / std::max(rasterMinuten, 1), 1, GraphSlotKapazitaet);
}

// The start bit of an entry's kind and state; 0 for combinations the graph
// does not show.
uint32_t StartBitVon(const TSchaltzeit& e)
{
    switch (e.Ty) {
    case SZKindPoint:
        if (e.Zu == 1)
            return StartBit::Ein;
        if (e.Zu == 0)
            return StartBit::Aus;
        if (e.Zu >= 4 && e.Zu <= 9)
            return StartBit::T3 << (e.Zu - 4);
        return 0;
    case SZKindPulse:
        return e.Zu == 1 ? StartBit::ImpulsEin : e.Zu == 0 ? StartBit::ImpulsAus : 0;
    case SZKindCycle:
        return e.Ed == 1 ? StartBit::ZyklusEndlos : StartBit::Zyklus;
    case SZKindPeriod:
        return e.Zu == 3 ? StartBit::PeriodeEin : e.Zu == 2 ? StartBit::PeriodeAus : 0;
    default:
        return 0;
    }
}

bool InSpanne(int64_t x, int64_t von, int64_t bis)
{
    return x >= von && x < bis;
}

} // namespace

uint32_t ZustandsBit(uint8_t zustand)
{
    switch (zustand) {
    case 0:
        return ZustandBit::Aus;
    case 1:
        return ZustandBit::Ein;
    case 2:
        return ZustandBit::PeriodeAus;
    case 3:
        return ZustandBit::PeriodeEin;
    default:
        return zustand <= 9 ? ZustandBit::T3 << (zustand - 4) : 0;
    }
}

TAstroBand AstroBandVonKanal(int k)
{
    TAstroBand band;
    if (!DeviceInfo.KanalArt.Contains(k) || (DeviceInfo.KanalArt[k] & KindBits::AstroChannel) == 0)
        return band;
    const TAstroJahr& jahr = YearData.K[k];
    if (jahr.Polar != 0)
        return band;
    band.Aktiv = true;
    band.Modus = AstroModus(k);
    band.FruehAufgang = ZeitZuSekunden(jahr.FruehAufgang);
    band.FruehUntergang = ZeitZuSekunden(jahr.FruehUntergang);
    band.SpaetAufgang = ZeitZuSekunden(jahr.SpaetAufgang);
    band.SpaetUntergang = ZeitZuSekunden(jahr.SpaetUntergang);
    band.Impulsdauer = ZeitZuSekunden(Data.K[k].IZ);
    band.ImpulsMorgens = AstroPulseMorning(k);
    band.ImpulsAbends = AstroPulseEvening(k);
    return band;
}

void StartMarkenFuellen(const TP& program, int rasterMinuten, TSlotArray& start)
{
    const int anzahl = SlotsProTag(rasterMinuten);
    for (auto& tag : start)
        std::fill_n(tag.begin(), anzahl, 0u);
    for (const TSchaltzeit& e : program.SZ) {
        const int32_t minuten = ZeitZuMinuten(e.Ze);
        int32_t endMinuten = 0;
        uint8_t endMaske = 0;
        SZEntryEnd(e, endMinuten, endMaske);
        // Slots come from stored times; a time a file or a hand edit put
        // outside the day has no slot.
        const bool startGueltig = minuten >= 0 && minuten / rasterMinuten < anzahl;
        const bool endeGueltig = endMinuten >= 0 && endMinuten / rasterMinuten < anzahl;
        const int s = startGueltig ? minuten / rasterMinuten : 0;
        const int t = endeGueltig ? endMinuten / rasterMinuten : 0;
        for (int w = 1; w <= GraphTage; ++w) {
            const uint8_t bit = WochentagBit(w);
            auto& tag = start[static_cast<size_t>(w - 1)];
            if (startGueltig && (e.We & bit) != 0) {
                uint32_t& wort = tag[static_cast<size_t>(s)];
                if ((wort & StartBit::Arten) != 0)
                    wort |= StartBit::Mehrere;
                wort |= StartBitVon(e);
                if (e.Selected != 0)
                    wort |= StartBit::Markiert;
            }
            if (endeGueltig && (endMaske & bit) != 0 && ((e.GraphMark2 & bit) != 0 || e.Selected != 0))
                tag[static_cast<size_t>(t)] |= StartBit::Markiert;
        }
    }
}

void ZustandMarkenFuellen(const TWS& timeline, int rasterMinuten, const TAstroBand& astro, TSlotArray& zustand)
{
    const int anzahl = SlotsProTag(rasterMinuten);
    const int64_t R = int64_t{rasterMinuten} * 60;
    for (auto& tag : zustand)
        std::fill_n(tag.begin(), anzahl, 0u);

    uint32_t zustandsBit = timeline.Punkte.empty() ? ZustandBit::Aus : ZustandsBit(timeline.Punkte.back().Zu);
    size_t naechsterPunkt = 0;
    const int64_t ER = astro.FruehAufgang;
    const int64_t ES = astro.FruehUntergang;
    const int64_t LR = astro.SpaetAufgang;
    const int64_t LS = astro.SpaetUntergang;
    const int64_t IZ = astro.Impulsdauer;

    for (int w = 1; w <= GraphTage; ++w) {
        auto& tag = zustand[static_cast<size_t>(w - 1)];
        const int64_t D = int64_t{w - 1} * TagesSekunden;
        for (int s = 0; s < anzahl; ++s) {
            const int64_t t = D + s * R;
            const int64_t e = t + R;
            uint32_t z = 0;

            while (naechsterPunkt < timeline.Punkte.size() && timeline.Punkte[naechsterPunkt].t < t) {
                zustandsBit = ZustandsBit(timeline.Punkte[naechsterPunkt].Zu);
                ++naechsterPunkt;
            }
            z |= zustandsBit;

            for (const TWSImpuls& i : timeline.Impulse) {
                if (InSpanne(i.Start, t, e) || InSpanne(t, i.Start, i.Ende))
                    z |= ZustandBit::Impuls;
                if (InSpanne(i.Ende, t, e))
                    z |= ZustandBit::ImpulsEnde;
            }
            for (const TWSZyklus& c : timeline.Zyklen) {
                if (c.Ende == ZyklusEndlos) {
                    z |= ZustandBit::Zyklus;
                    continue;
                }
                // A cycle that started before this moment started last week.
                const int64_t tw = t < c.Start ? t + WochenSekunden : t;
                if (InSpanne(c.Ende, tw, tw + R))
                    z |= ZustandBit::ZyklusEnde;
                else if (InSpanne(c.Start, t, e) || InSpanne(tw, c.Start, c.Ende))
                    z |= ZustandBit::Zyklus;
            }
            for (const TWSPeriode& p : timeline.Perioden) {
                const int64_t tw = t < p.Start ? t + WochenSekunden : t;
                if (InSpanne(p.Ende, tw, tw + R))
                    z |= p.Art == 3 ? ZustandBit::PeriodeEinEnde : ZustandBit::PeriodeAusEnde;
                else if (InSpanne(p.Start, t, e) || InSpanne(tw, p.Start, p.Ende))
                    z |= p.Art == 3 ? ZustandBit::PeriodeEin : p.Art == 2 ? ZustandBit::PeriodeAus : 0;
            }

            if (astro.Aktiv) {
                if (astro.Modus == 0) {
                    if (t < ER + D || LS + D < e)
                        z |= ZustandBit::AstroSicher;
                    else if (!(t >= LR + D && ES + D >= e))
                        z |= ZustandBit::AstroBand;
                } else if (astro.Modus == 1) {
                    if (LR + D < e && t < ES + D)
                        z |= ZustandBit::AstroSicher;
                    else if (ER + D < e && t < LS + D)
                        z |= ZustandBit::AstroBand;
                } else {
                    if (astro.ImpulsMorgens && t < LR + IZ + D && ER + D < e)
                        z |= ZustandBit::AstroBand;
                    if (astro.ImpulsAbends) {
                        if (t < LS + IZ + D && ES + D < e)
                            z |= ZustandBit::AstroBand;
                        if (LS + IZ > TagesSekunden && t < LS + IZ + int64_t{w - 2} * TagesSekunden)
                            z |= ZustandBit::AstroBand;
                    }
                }
            }
            tag[static_cast<size_t>(s)] = z;
        }
    }
}
