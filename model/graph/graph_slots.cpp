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

namespace {

// The slots of the week: slot s of weekday w (0-based) covers
// [w * day + s * R, w * day + (s + 1) * R). Items mark the slots they touch,
// so a rebuild costs the items and the slots, not their product.
class TSlotRaster {
public:
    TSlotRaster(TSlotArray& zustand, int anzahl, int64_t R)
        : zustand_(zustand)
        , anzahl_(anzahl)
        , R_(R)
    {
    }

    // Every slot whose start lies in [a, b).
    template <typename Mark>
    void StartsIn(int64_t a, int64_t b, Mark mark) const
    {
        if (b <= a)
            return;
        for (int w = 0; w < GraphTage; ++w) {
            const int64_t D = int64_t{w} * TagesSekunden;
            const int64_t von = std::max<int64_t>(Hoch(a - D), 0);
            const int64_t bis = std::min<int64_t>(Hoch(b - D), anzahl_);
            for (int64_t s = von; s < bis; ++s)
                mark(w, static_cast<int>(s));
        }
    }
    // Every slot that holds the moment x.
    template <typename Mark>
    void Holding(int64_t x, Mark mark) const
    {
        for (int w = 0; w < GraphTage; ++w) {
            const int64_t d = x - int64_t{w} * TagesSekunden;
            if (d >= 0 && d / R_ < anzahl_)
                mark(w, static_cast<int>(d / R_));
        }
    }
    void Set(int w, int s, uint32_t bit) { zustand_[static_cast<size_t>(w)][static_cast<size_t>(s)] |= bit; }
    int64_t R() const { return R_; }

private:
    // The first slot index whose start is not below x (x from a day's start).
    int64_t Hoch(int64_t x) const { return x <= 0 ? 0 : (x + R_ - 1) / R_; }

    TSlotArray& zustand_;
    int anzahl_;
    int64_t R_;
};

// A cycle or period of the week marks its end in the slot that holds it (for
// a slot before the item's start, its end a week earlier) and its running in
// the slots that hold its start or start while it runs (a slot before its
// start: while its run of the week before). A slot with its end shows only
// the end.
void LaufMarken(TSlotRaster& raster, int64_t start, int64_t ende, uint32_t laeuft, uint32_t endet)
{
    constexpr int64_t W = WochenSekunden;
    const int64_t R = raster.R();
    int endSlots[2 * GraphTage][2] {};
    int enden = 0;
    const auto endMarke = [&](int w, int s) {
        raster.Set(w, s, endet);
        if (enden < 2 * GraphTage) {
            endSlots[enden][0] = w;
            endSlots[enden][1] = s;
            ++enden;
        }
    };
    // Slot starts t >= start with t <= ende < t + R; and t < start with
    // t + W <= ende < t + W + R.
    raster.StartsIn(std::max(start, ende - R + 1), ende + 1, endMarke);
    raster.StartsIn(ende - W - R + 1, std::min(start, ende - W + 1), endMarke);
    if (laeuft == 0)
        return;
    const auto laufMarke = [&](int w, int s) {
        for (int i = 0; i < enden; ++i)
            if (endSlots[i][0] == w && endSlots[i][1] == s)
                return;
        raster.Set(w, s, laeuft);
    };
    raster.Holding(start, laufMarke);
    raster.StartsIn(start, ende, laufMarke);
    raster.StartsIn(start - W, std::min(ende - W, start), laufMarke);
}

} // namespace

void ZustandMarkenFuellen(const TWS& timeline, int rasterMinuten, const TAstroBand& astro, TSlotArray& zustand)
{
    const int anzahl = SlotsProTag(rasterMinuten);
    const int64_t R = int64_t{std::max(rasterMinuten, 1)} * 60;
    for (auto& tag : zustand)
        std::fill_n(tag.begin(), anzahl, 0u);

    // The switching state and the astro band, slot by slot.
    uint32_t zustandsBit = timeline.Punkte.empty() ? ZustandBit::Aus : ZustandsBit(timeline.Punkte.back().Zu);
    size_t naechsterPunkt = 0;
    const int64_t ER = astro.FruehAufgang;
    const int64_t ES = astro.FruehUntergang;
    const int64_t LR = astro.SpaetAufgang;
    const int64_t LS = astro.SpaetUntergang;
    const int64_t IZ = astro.Impulsdauer;
    const bool endlos = std::any_of(
        timeline.Zyklen.begin(), timeline.Zyklen.end(), [](const TWSZyklus& c) { return c.Ende == ZyklusEndlos; });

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
            if (endlos)
                z |= ZustandBit::Zyklus;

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

    // Pulses, cycles and periods, each marking the slots it touches.
    TSlotRaster raster(zustand, anzahl, R);
    for (const TWSImpuls& i : timeline.Impulse) {
        const auto impuls = [&](int w, int s) { raster.Set(w, s, ZustandBit::Impuls); };
        raster.Holding(i.Start, impuls);
        raster.StartsIn(i.Start, i.Ende, impuls);
        raster.Holding(i.Ende, [&](int w, int s) { raster.Set(w, s, ZustandBit::ImpulsEnde); });
    }
    for (const TWSZyklus& c : timeline.Zyklen)
        if (c.Ende != ZyklusEndlos)
            LaufMarken(raster, c.Start, c.Ende, ZustandBit::Zyklus, ZustandBit::ZyklusEnde);
    for (const TWSPeriode& p : timeline.Perioden)
        LaufMarken(raster, p.Start, p.Ende,
            p.Art == 3       ? ZustandBit::PeriodeEin
                : p.Art == 2 ? ZustandBit::PeriodeAus
                             : 0,
            p.Art == 3 ? ZustandBit::PeriodeEinEnde : ZustandBit::PeriodeAusEnde);
}
