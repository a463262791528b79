// The week graph's logic without widgets: the cell under a mouse position,
// the slot arrays it paints from, the first-match cell style, and the range
// operations on the entries.

#include "graph/graph_geometry.h"
#include "graph/graph_labels.h"
#include "graph/graph_range.h"
#include "graph/graph_slots.h"
#include "graph/graph_style.h"
#include "test_environment.h"
#include "test_entries.h"

#include <algorithm>
#include <memory>

namespace {

// Weekday bits as the entries store them, Monday in the top bit and each later day one bit lower
// down to SoBit; the moves below treat the days as a ring of seven, so two days after Sunday is
// Tuesday.
constexpr uint8_t MoBit = 0x80, DiBit = 0x40, MiBit = 0x20, DoBit = 0x10, FrBit = 0x08, SoBit = 0x02;
// Thirty minutes per slot, 48 slots a day; most cases below are worked out at this raster.
constexpr int R30 = 30;

// Slot index of a time of day: minutes since midnight divided by the raster, rounded down. Slot(8,
// 30) is 510 / 30 = 17, and Slot(23, 30) is 47, the last slot of a 30-minute day.
int Slot(int stunde, int minute = 0, int raster = R30)
{
    return (stunde * 60 + minute) / raster;
}

// ---- Geometry ---------------------------------------------------------------------

TEST(GraphGeometry, PunktAusPixel)
{
    // Size step 2 with raster choice 0 gives the 30-minute raster, as RasterAndSizeSteps also
    // shows; the two assertions pin the pixel sizes that every case below is divided by.
    const TGraphMasse m = GraphMasse(2, 0, 673); // 48 slots of 14 pixels, rows of 22
    ASSERT_EQ(m.SlotBreite, 14);
    ASSERT_EQ(m.Zeilenhoehe, 22);
    // Each case holds a pixel x and y, two view figures passed on as they stand, and the expected
    // row, slot and edge flags, in that order.
    struct Case {
        int x, y, P, V;
        TGraphPunkt p;
    };
    // Worked: x 671 and y 153 give slot 671 / 14 = 47 and row 153 / 22 = 6. At y 154 the row would
    // be 7, so it is held at 6 and Unten is set. With view figures 140 and 300, x 100 lies below
    // 140, gets slot 140 / 14 = 10 and sets Links. x 440 reaches 140 + 300 and sets Rechts. x 900
    // would be slot 64 and is held at 47.
    const Case cases[] = {
        {0, 0, 0, 672, {0, 0, 0}},
        {13, 21, 0, 672, {0, 0, 0}},
        {14, 22, 0, 672, {1, 1, 0}},
        {671, 153, 0, 672, {6, 47, 0}},
        {20, -1, 0, 672, {0, 1, GraphRand::Oben}},
        {20, 154, 0, 672, {6, 1, GraphRand::Unten}},
        {100, 30, 140, 300, {1, 10, GraphRand::Links}},
        {440, 30, 140, 300, {1, 31, GraphRand::Rechts}},
        {-5, -5, 0, 300, {0, 0, GraphRand::Oben | GraphRand::Links}},
        // A visible part wider than the grid never names a slot past the day.
        {900, 30, 0, 1000, {1, 47, 0}},
        {1000, 30, 0, 1000, {1, 47, GraphRand::Rechts}},
    };
    // The trace names the pixel and view figures, so a failing case can be told apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " P=" << c.P << " V=" << c.V);
        EXPECT_EQ(PunktAusPixel(c.x, c.y, m, c.P, c.V), c.p);
    }
}

TEST(GraphGeometry, RasterAndSizeSteps)
{
    // Inputs are the size step, the raster choice and the width. The expected values are raster
    // minutes, slots per day, slot width, row height and the two symbol offsets.
    struct Case {
        int groesse, wahl, breite;
        int minuten, anzahl, slotBreite, zeile, symbolX, symbolY;
    };
    // Worked: choices 0, 1, 3 and 5 give 30, 15, 5 and 1 minutes, and 1440 divided by these gives
    // 48, 96, 288 and 1440 slots. At width 1000 the 30-minute slots are 20 pixels wide, while the
    // 1-minute ones stay at 14. Size 9 with choice −3 gives the figures of size 2 and choice 0.
    const Case cases[] = {
        {2, 0, 1000, 30, 48, 20, 22, 4, 6},
        {2, 5, 1000, 1, 1440, 14, 22, 1, 6},
        {0, 3, 100, 5, 288, 7, 14, 0, 2},
        {1, 1, 100, 15, 96, 14, 14, 1, 2},
        {9, -3, 0, 30, 48, 14, 22, 1, 6}, // out of range: the nearest step
    };
    for (const Case& c : cases) {
        const TGraphMasse m = GraphMasse(c.groesse, c.wahl, c.breite);
        EXPECT_EQ(m.RasterMinuten, c.minuten);
        EXPECT_EQ(m.SlotsProTag, c.anzahl);
        EXPECT_EQ(m.SlotBreite, c.slotBreite);
        EXPECT_EQ(m.Zeilenhoehe, c.zeile);
        EXPECT_EQ(m.SymbolX, c.symbolX);
        EXPECT_EQ(m.SymbolY, c.symbolY);
    }
}

// ---- Slot arrays --------------------------------------------------------------------

class GraphSlots : public PlexaTest {
protected:
    // Each test gets one fresh set of slot arrays on the heap. Start holds what begins in each
    // slot and Zustand holds what runs there, one row per day of the week.
    std::unique_ptr<TSlotMarken> m = std::make_unique<TSlotMarken>();
    // A and Z read one word. Day 1 is Monday and indexes row 0, and the slot is the raster index
    // from Slot. StartMarkenFuellen fills Start, and ZustandMarkenFuellen fills Zustand.
    uint32_t A(int tag, int slot) const { return m->Start[static_cast<size_t>(tag - 1)][static_cast<size_t>(slot)]; }
    uint32_t Z(int tag, int slot) const { return m->Zustand[static_cast<size_t>(tag - 1)][static_cast<size_t>(slot)]; }
};

// Each kind sets its own start bit. Two entries in one cell add Mehrere, and a selected entry adds
// Markiert at its start and at its end.
TEST_F(GraphSlots, StartWordsOfKindsSharedSlotsAndSelection)
{
    TP p;
    // A pulse on Tuesday at 08:00. Because it is selected, its end cell is marked as well.
    TSchaltzeit impuls = SZEntry(SZKindPulse, 1, {8, 0, 0}, DiBit);
    impuls.Im = {0, 45, 0}; // ends 08:45, in the slot 08:30
    impuls.Selected = 1;
    TSchaltzeit zyklus = SZEntry(SZKindCycle, 0, {10, 0, 0}, MiBit);
    // An Ed of 1 makes the cycle endless, so its start cell shows ZyklusEndlos instead of Zyklus.
    zyklus.Ed = 1;
    TSchaltzeit periode = SZEntry(SZKindPeriod, 2, {20, 0, 0}, DoBit);
    TSchaltzeit t5 = SZEntry(SZKindPoint, 6, {6, 0, 0}, MoBit);
    p.SZ = {SZEntry(SZKindPoint, 1, {12, 0, 0}, MoBit | FrBit), SZEntry(SZKindPoint, 0, {12, 10, 0}, MoBit), impuls,
        zyklus, periode, t5, SZEntry(SZKindPoint, 3, {7, 0, 0}, MoBit)};
    // Only the start words are filled here; Zustand is left untouched.
    StartMarkenFuellen(p, R30, m->Start);

    // Monday's on point at 12:00 and off point at 12:10 share slot 24 (720 / 30 and 730 / 30), so
    // that cell gets both bits plus Mehrere. Friday holds only the on point.
    EXPECT_EQ(A(1, Slot(12)), StartBit::Ein | StartBit::Aus | StartBit::Mehrere);
    EXPECT_EQ(A(5, Slot(12)), StartBit::Ein);
    EXPECT_EQ(A(2, Slot(8)), StartBit::ImpulsEin | StartBit::Markiert);
    EXPECT_EQ(A(2, Slot(8, 30)), StartBit::Markiert); // the end of a selected pulse
    EXPECT_EQ(A(3, Slot(10)), StartBit::ZyklusEndlos);
    EXPECT_EQ(A(4, Slot(20)), StartBit::PeriodeAus);
    EXPECT_EQ(A(1, Slot(6)), StartBit::T3 << 2);
    EXPECT_EQ(A(1, Slot(7)), 0u); // a point with a period state shows nothing
    // Tuesday noon is empty, because each entry marks only the days in its own day bits.
    EXPECT_EQ(A(2, Slot(12)), 0u);
}

// Stored times outside the day map to slot indexes past the day's last slot. Filling must skip
// them instead of writing past slot 47.
TEST_F(GraphSlots, StoredTimesOutsideTheDayWriteNothing)
{
    // Sentinels beyond the day of the raster: a slot index from a damaged
    // time must not reach them.
    for (auto& tag : m->Start)
        tag.fill(0xDEADBEEF);
    TP p;
    TSchaltzeit impuls = SZEntry(SZKindPulse, 1, {23, 50, 0}, SoBit);
    impuls.Im = {59, 59, 0}; // its end lies days away
    TSchaltzeit zyklus = SZEntry(SZKindCycle, 0, {1, 0, 0}, MoBit);
    zyklus.En = {99, 0, 0};
    zyklus.Ed = MoBit;
    zyklus.Selected = 1;
    // Three points whose times no slot can hold: KeineZeit, 250 hours and minus 3 hours. They must
    // leave every cell alone.
    p.SZ = {SZEntry(SZKindPoint, 1, KeineZeit, 0xFE), SZEntry(SZKindPoint, 1, {250, 0, 0}, 0xFE),
        SZEntry(SZKindPoint, 1, {-3, 0, 0}, 0xFE), impuls, zyklus};
    StartMarkenFuellen(p, R30, m->Start);
    // Slot 48 is the first index past a 30-minute day, and GraphSlotKapazitaet − 1 is the highest
    // index. Both must keep the sentinel on every day.
    for (int tag = 1; tag <= 7; ++tag) {
        EXPECT_EQ(A(tag, 48), 0xDEADBEEFu);
        EXPECT_EQ(A(tag, GraphSlotKapazitaet - 1), 0xDEADBEEFu);
    }
    // The pulse still marks its start cell, Sunday slot 47, although its end is out of range.
    EXPECT_EQ(A(7, Slot(23, 30)), StartBit::ImpulsEin);
    // The selected cycle still marks its Monday 01:00 start with Zyklus and Markiert, although its
    // end at 99:00 lies outside the day.
    EXPECT_EQ(A(1, Slot(1)), StartBit::Zyklus | StartBit::Markiert);
}

TEST_F(GraphSlots, RunningStatesPulsesCyclesAndPeriods)
{
    // TWS holds the week in absolute seconds from Monday 00:00. Punkte carry a state, and Impulse,
    // Zyklen and Perioden carry a start and an end.
    TWS w;
    // On Monday 08:00, off Monday 17:00: the week starts in the state of the
    // last point.
    w.Punkte = {{8 * 3600, 1}, {17 * 3600, 0}};
    // A pulse on Tuesday at 09:00 lasting ten seconds, so its start and end both fall in Tuesday's
    // slot 18.
    w.Impulse = {{TagesSekunden + 9 * 3600, TagesSekunden + 9 * 3600 + 10, 1}};
    // A cycle on Wednesday from 01:00 to 03:00; the two figures 60 and 60 are passed as they
    // stand.
    w.Zyklen = {{2 * TagesSekunden + 3600, 2 * TagesSekunden + 3 * 3600, 60, 60}};
    // An on period from Sunday 22:00 into Monday 02:00.
    w.Perioden = {{6 * TagesSekunden + 22 * 3600, WochenSekunden + 2 * 3600, 3}};
    ZustandMarkenFuellen(w, R30, TAstroBand{}, m->Zustand);

    // Worked: Slot(7, 30) starts at 27000 s, before the first point at 28800 s. The state is
    // therefore still the one left by the week's last point, off from 17:00.
    EXPECT_EQ(Z(1, Slot(7, 30)) & 0xFF, ZustandBit::Aus);
    // A point at the start of a slot colours that slot; its state runs from
    // the next one.
    EXPECT_EQ(Z(1, Slot(8)) & 0xFF, ZustandBit::Aus);
    // The point at 28800 s lies on the start of slot 16, which stays off, because only points
    // strictly before a slot's start count. Slot 17, from 30600 s, shows on.
    EXPECT_EQ(Z(1, Slot(8, 30)) & 0xFF, ZustandBit::Ein);
    // Points are not repeated per day, so Wednesday noon is still off from Monday's 17:00 point.
    EXPECT_EQ(Z(3, Slot(12)) & 0xFF, ZustandBit::Aus);
    // A pulse within one slot: running and ending there.
    EXPECT_EQ(Z(2, Slot(9)) & 0xF00, ZustandBit::Impuls | ZustandBit::ImpulsEnde);
    EXPECT_EQ(Z(2, Slot(9, 30)) & 0xF00, 0u);
    // The cells from 01:00 up to the 02:30 slot run. The 03:00 slot holds the end second, 3 h
    // after Wednesday's start, and gets ZyklusEnde alone.
    EXPECT_EQ(Z(3, Slot(1)) & 0xF00, ZustandBit::Zyklus);
    EXPECT_EQ(Z(3, Slot(2, 30)) & 0xF00, ZustandBit::Zyklus);
    EXPECT_EQ(Z(3, Slot(3)) & 0xF00, ZustandBit::ZyklusEnde);
    // The period wraps into Monday and ends there.
    EXPECT_EQ(Z(7, Slot(22)) & 0xF000, ZustandBit::PeriodeEin);
    // Monday's slots lie before the period's start in the week, so they are compared one week
    // later. Slot 0 becomes W, which lies inside Sunday 22:00 to W + 2 h.
    EXPECT_EQ(Z(1, Slot(0)) & 0xF000, ZustandBit::PeriodeEin);
    EXPECT_EQ(Z(1, Slot(1, 30)) & 0xF000, ZustandBit::PeriodeEin);
    // The 02:00 slot holds the end second W + 7200 and gets the end bit instead of the run bit.
    // The 02:30 slot gets neither.
    EXPECT_EQ(Z(1, Slot(2)) & 0xF000, ZustandBit::PeriodeEinEnde);
    EXPECT_EQ(Z(1, Slot(2, 30)) & 0xF000, 0u);

    // An endless cycle runs in every slot.
    TWS endlos;
    // A cycle from Wednesday with no end, filled at a 1-minute raster, which gives 1440 slots per
    // day.
    endlos.Zyklen = {{3 * TagesSekunden, ZyklusEndlos, 60, 60}};
    ZustandMarkenFuellen(endlos, 1, TAstroBand{}, m->Zustand);
    for (int tag = 1; tag <= 7; ++tag)
        for (int s = 0; s < 1440; ++s)
            ASSERT_NE(Z(tag, s) & ZustandBit::Zyklus, 0u) << tag << " " << s;
}

// What runs in each slot, worked out slot by slot over every item: the
// rule the sweep of the graph must give bit for bit.
void ZustandProSlot(const TWS& timeline, int raster, const TAstroBand& astro, TSlotArray& zustand)
{
    // Half-open interval: von is included and bis is excluded.
    const auto in = [](int64_t x, int64_t von, int64_t bis) { return x >= von && x < bis; };
    // Slots per day, held within 1..GraphSlotKapazitaet. Raster 7 gives 205 slots, and raster 1440
    // gives one slot a day.
    const int anzahl = std::clamp(1440 / raster, 1, GraphSlotKapazitaet);
    // R is a slot's length in seconds, 1800 at 30 minutes; W is one week in seconds.
    const int64_t R = int64_t{raster} * 60;
    const int64_t W = WochenSekunden;
    // Before the week's first point, the state is the one the week's last point left. With no
    // points it is off.
    uint32_t zu = timeline.Punkte.empty() ? ZustandBit::Aus : ZustandsBit(timeline.Punkte.back().Zu);
    // n walks Punkte only once over the whole week, because slot starts only grow. This needs
    // Punkte sorted by t.
    size_t n = 0;
    for (int w = 1; w <= GraphTage; ++w) {
        const int64_t D = int64_t{w - 1} * TagesSekunden;
        for (int s = 0; s < anzahl; ++s) {
            const int64_t t = D + s * R;
            const int64_t e = t + R;
            // Only points strictly before the slot's start apply. A point exactly on a slot's
            // start therefore changes the state from the next slot on.
            for (; n < timeline.Punkte.size() && timeline.Punkte[n].t < t; ++n)
                zu = ZustandsBit(timeline.Punkte[n].Zu);
            // The item bits are ORed onto the running state.
            uint32_t z = zu;
            for (const TWSImpuls& i : timeline.Impulse) {
                // A pulse runs in a slot if it starts inside the slot, or if the slot's start lies
                // within the pulse.
                if (in(i.Start, t, e) || in(t, i.Start, i.Ende))
                    z |= ZustandBit::Impuls;
                if (in(i.Ende, t, e))
                    z |= ZustandBit::ImpulsEnde;
            }
            for (const TWSZyklus& c : timeline.Zyklen) {
                // An endless cycle marks every slot, with no start or end test.
                if (c.Ende == ZyklusEndlos) {
                    z |= ZustandBit::Zyklus;
                    continue;
                }
                // A slot before the cycle's start is compared one week later. This way a cycle
                // whose end passes Sunday midnight (Ende beyond W) is found in Monday's slots.
                const int64_t tw = t < c.Start ? t + W : t;
                // The end test comes first. A slot holding the end second gets ZyklusEnde and not
                // Zyklus, even if the cycle also starts there.
                if (in(c.Ende, tw, tw + R))
                    z |= ZustandBit::ZyklusEnde;
                else if (in(c.Start, t, e) || in(tw, c.Start, c.Ende))
                    z |= ZustandBit::Zyklus;
            }
            // Periods use the same wrap and the same end-first order.
            for (const TWSPeriode& p : timeline.Perioden) {
                const int64_t tw = t < p.Start ? t + W : t;
                // Art 3 ends with PeriodeEinEnde and every other kind with PeriodeAusEnde. For the
                // run, Art 3 gives PeriodeEin, Art 2 gives PeriodeAus, and other kinds mark no
                // run.
                if (in(p.Ende, tw, tw + R))
                    z |= p.Art == 3 ? ZustandBit::PeriodeEinEnde : ZustandBit::PeriodeAusEnde;
                else if (in(p.Start, t, e) || in(tw, p.Start, p.Ende))
                    z |= p.Art == 3 ? ZustandBit::PeriodeEin : p.Art == 2 ? ZustandBit::PeriodeAus : 0;
            }
            // The astro bits are worked out here for mode 0 only, with each day's bounds offset by
            // D.
            if (astro.Aktiv && astro.Modus == 0) {
                // Worked with the band below: the 04:30 slot begins before the earliest sunrise at
                // 05:00 and is AstroSicher. The 07:30 slot starts before the latest sunrise at
                // 08:00 and is AstroBand. The 12:00 slot lies between 08:00 and 16:00 and gets
                // neither.
                if (t < astro.FruehAufgang + D || astro.SpaetUntergang + D < e)
                    z |= ZustandBit::AstroSicher;
                else if (!(t >= astro.SpaetAufgang + D && astro.FruehUntergang + D >= e))
                    z |= ZustandBit::AstroBand;
            }
            zustand[static_cast<size_t>(w - 1)][static_cast<size_t>(s)] = z;
        }
    }
}

// Random weeks of every item kind, at every raster the graph offers and odd
// ones: the slot arrays equal the slot-by-slot rule.
TEST_F(GraphSlots, RunningStatesEqualTheSlotBySlotRule)
{
    // A fixed seed, so every run draws the same 300 weeks and a failing round repeats.
    uint64_t x = 0x2545F4914F6CDD1DULL;
    // An xorshift step with shifts 13, 7 and 17. bis(n) returns a value in [0, n), so n must be
    // positive.
    const auto bis = [&x](int64_t n) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return static_cast<int64_t>(x % static_cast<uint64_t>(n));
    };
    const int64_t W = WochenSekunden;
    // The reference array lives on the heap, like the fixture's arrays.
    auto referenz = std::make_unique<TSlotArray>();
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        TWS w;
        // Up to five points with states 0 to 9, sorted by time as the reference's running index
        // needs.
        for (int64_t i = bis(6); i > 0; --i)
            w.Punkte.push_back({static_cast<int32_t>(bis(W)), static_cast<uint8_t>(bis(10))});
        std::sort(w.Punkte.begin(), w.Punkte.end(), [](const TWSPunkt& a, const TWSPunkt& b) { return a.t < b.t; });
        // Short and long, some past Sunday midnight (stored wrapped), some
        // on a slot's edge.
        const auto zeit = [&] { return bis(3) == 0 ? bis(W / 60) * 60 : bis(W); };
        // One length in three is under two minutes. Of the rest, one in three is up to a week and
        // the others up to four hours. The two bis(3) draws are separate, so the odds are 1/3, 2/9
        // and 4/9.
        const auto dauer = [&] { return bis(3) == 0 ? bis(120) : bis(3) == 0 ? bis(W) : bis(4 * 3600); };
        for (int64_t i = bis(30); i > 0; --i) {
            const int64_t s = zeit();
            const int64_t e = s + dauer();
            // A pulse end past the week's end is stored wrapped, with W subtracted.
            w.Impulse.push_back({static_cast<int32_t>(s), static_cast<int32_t>(e >= W ? e - W : e), 1});
        }
        for (int64_t i = bis(5); i > 0; --i) {
            const int64_t s = zeit();
            // One cycle in eight is endless. The other ends are stored unwrapped and may pass W.
            w.Zyklen.push_back({static_cast<int32_t>(s),
                bis(8) == 0 ? ZyklusEndlos : static_cast<int32_t>(s + dauer()), 60, 60});
        }
        for (int64_t i = bis(5); i > 0; --i) {
            const int64_t s = zeit();
            // Period kinds 0 to 3; their ends are stored unwrapped.
            w.Perioden.push_back({static_cast<int32_t>(s), static_cast<int32_t>(s + dauer()), static_cast<uint8_t>(bis(4))});
        }
        TAstroBand band;
        // The band is active in about half the rounds, with fixed bounds at 05:00, 08:00, 16:00
        // and 21:00.
        band.Aktiv = bis(2) == 0;
        band.FruehAufgang = 5 * 3600;
        band.SpaetAufgang = 8 * 3600;
        band.FruehUntergang = 16 * 3600;
        band.SpaetUntergang = 21 * 3600;
        // The rasters the graph offers, plus 7, whose 205 slots do not fill the day, and 1440,
        // which gives one slot a day.
        for (const int raster : {1, 5, 15, 30, 60, 7, 1440}) {
            SCOPED_TRACE(raster);
            ZustandMarkenFuellen(w, raster, band, m->Zustand);
            ZustandProSlot(w, raster, band, *referenz);
            // Only the slots within the day's count are compared.
            const int anzahl = std::clamp(1440 / raster, 1, GraphSlotKapazitaet);
            for (int tag = 1; tag <= 7; ++tag)
                for (int slot = 0; slot < anzahl; ++slot)
                    ASSERT_EQ(Z(tag, slot), (*referenz)[static_cast<size_t>(tag - 1)][static_cast<size_t>(slot)])
                        << "day " << tag << " slot " << slot;
        }
    }
}

TEST_F(GraphSlots, AstroBandPerMode)
{
    // Sunrise falls between 06:00 and 08:00 and sunset between 16:00 and 21:00. The pulse modes
    // use a pulse length of one hour.
    TAstroBand band;
    band.Aktiv = true;
    band.FruehAufgang = 6 * 3600;
    band.SpaetAufgang = 8 * 3600;
    band.FruehUntergang = 16 * 3600;
    band.SpaetUntergang = 21 * 3600;
    band.Impulsdauer = 3600;
    constexpr uint32_t Astro = ZustandBit::AstroSicher | ZustandBit::AstroBand;
    struct Case {
        int modus;
        bool morgens, abends;
        uint32_t nacht, morgen, mittag, abend, spaet;
    };
    // There are five probes per day: 03:00, 07:00, 12:00, 18:00 and 21:30. Mode 0 marks night and
    // late as sure and both bands as band. Mode 1 turns this round, with noon as sure. Mode 3
    // marks only the chosen pulse's band, and the evening one reaches 21:30.
    const Case cases[] = {
        // on from sunset to sunrise
        {0, false, false, ZustandBit::AstroSicher, ZustandBit::AstroBand, 0, ZustandBit::AstroBand,
            ZustandBit::AstroSicher},
        // on from sunrise to sunset
        {1, false, false, 0, ZustandBit::AstroBand, ZustandBit::AstroSicher, ZustandBit::AstroBand, 0},
        // astro pulses: the bands of the pulses only
        {3, true, false, 0, ZustandBit::AstroBand, 0, 0, 0},
        {3, false, true, 0, 0, 0, ZustandBit::AstroBand, ZustandBit::AstroBand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modus);
        band.Modus = c.modus;
        band.ImpulsMorgens = c.morgens;
        band.ImpulsAbends = c.abends;
        ZustandMarkenFuellen(TWS{}, R30, band, m->Zustand);
        // Every day gets the same band; Monday, Thursday and Sunday are sampled.
        for (int tag : {1, 4, 7}) {
            EXPECT_EQ(Z(tag, Slot(3)) & Astro, c.nacht);
            EXPECT_EQ(Z(tag, Slot(7)) & Astro, c.morgen);
            EXPECT_EQ(Z(tag, Slot(12)) & Astro, c.mittag);
            EXPECT_EQ(Z(tag, Slot(18)) & Astro, c.abend);
            EXPECT_EQ(Z(tag, Slot(21, 30)) & Astro, c.spaet);
        }
    }
    // No band without an astro function.
    ZustandMarkenFuellen(TWS{}, R30, TAstroBand{}, m->Zustand);
    EXPECT_EQ(Z(1, Slot(3)) & Astro, 0u);
}

// ---- Cell styles --------------------------------------------------------------------

TEST(GraphStyle, FirstMatchingRuleDecides)
{
    using namespace StartBit;
    namespace Z = ZustandBit;
    // Each case carries bits that a later rule would also match, and the rule number shows that
    // the earlier rule won. Every case asks for row 3, slot 10.
    TGraphEditor ruhig; // no tool, mouse away
    TGraphEditor tarif = ruhig;
    // With PunktPeriodenZustaende set, a plain off cell gets a red dash under rule 27 instead of
    // the fallback rule 30.
    tarif.PunktPeriodenZustaende = true;
    TGraphEditor daemmerung = ruhig;
    // With Daemmerung set, an empty cell is tinted AstroBand, still under rule 30.
    daemmerung.Daemmerung = true;
    struct Case {
        const char* name;
        TGraphEditor ed;
        uint32_t a, z;
        int regel;
        GraphFarbe fuellung, strich;
        GraphSymbol symbol;
    };
    // Rule 30 is the fallback for plain off and empty cells. The astro rules 28 and 29 match
    // before it, so an off cell with astro bits takes them.
    const Case cases[] = {
        {"two entries beat their kinds", ruhig, Mehrere | Ein | Zyklus, Z::Zyklus, 7, GraphFarbe::Schwarz,
            GraphFarbe::Keine, GraphSymbol::Keins},
        {"on point in a cycle", ruhig, Ein, Z::Zyklus | Z::Impuls, 8, GraphFarbe::Gruen, GraphFarbe::Blau,
            GraphSymbol::Keins},
        {"on point in a pulse", ruhig, Ein, Z::Impuls, 8, GraphFarbe::Gruen, GraphFarbe::Orange, GraphSymbol::Keins},
        {"on before tariff states", ruhig, Ein | (T3 << 1), 0, 8, GraphFarbe::Gruen, GraphFarbe::Keine,
            GraphSymbol::Keins},
        {"lowest tariff state", ruhig, (T3 << 3) | (T3 << 1) | Aus, 0, 9, GraphFarbe::T4, GraphFarbe::Keine,
            GraphSymbol::Keins},
        {"off point", ruhig, Aus | ImpulsEin, 0, 10, GraphFarbe::Rot, GraphFarbe::Keine, GraphSymbol::Keins},
        {"pulse on", ruhig, ImpulsEin, Z::ImpulsEnde, 11, GraphFarbe::Orange, GraphFarbe::Keine,
            GraphSymbol::ImpulsEin},
        {"pulse off in a cycle", ruhig, ImpulsAus, Z::Zyklus, 12, GraphFarbe::Orange, GraphFarbe::Blau,
            GraphSymbol::Keins},
        {"on period inside an off period", ruhig, PeriodeEin, Z::PeriodeAus, 13, GraphFarbe::Gruen, GraphFarbe::Rot,
            GraphSymbol::Keins},
        {"off period", ruhig, PeriodeAus | Zyklus, 0, 14, GraphFarbe::Rot, GraphFarbe::Keine, GraphSymbol::FixStart},
        {"cycle", ruhig, Zyklus | StartBit::ZyklusEndlos, 0, 15, GraphFarbe::Blau, GraphFarbe::Keine, GraphSymbol::ZyklusStart},
        {"endless cycle", ruhig, StartBit::ZyklusEndlos, 0, 16, GraphFarbe::Blau, GraphFarbe::Keine,
            GraphSymbol::ZyklusOhneEnde},
        {"cycle end before running cycle", ruhig, Markiert, Z::ZyklusEnde | Z::Zyklus | Z::ImpulsEnde, 17,
            GraphFarbe::Blau, GraphFarbe::Keine, GraphSymbol::ZyklusEnde},
        {"pulse end in a cycle", ruhig, 0, Z::ImpulsEnde | Z::Zyklus, 18, GraphFarbe::Orange, GraphFarbe::Blau,
            GraphSymbol::Keins},
        {"cycle before pulse", ruhig, 0, Z::Zyklus | Z::Impuls | Z::Ein, 19, GraphFarbe::Weiss, GraphFarbe::Blau,
            GraphSymbol::Keins},
        {"pulse", ruhig, 0, Z::Impuls | Z::PeriodeAusEnde, 20, GraphFarbe::Weiss, GraphFarbe::Orange,
            GraphSymbol::Keins},
        {"off period end", ruhig, 0, Z::PeriodeAusEnde | Z::PeriodeEinEnde, 21, GraphFarbe::Rot, GraphFarbe::Keine,
            GraphSymbol::ImpulsEnde},
        {"on period end inside an off period", ruhig, 0, Z::PeriodeEinEnde | Z::PeriodeAus, 22, GraphFarbe::Gruen,
            GraphFarbe::Rot, GraphSymbol::Keins},
        {"off period before on period", ruhig, 0, Z::PeriodeAus | Z::PeriodeEin, 23, GraphFarbe::Weiss,
            GraphFarbe::Rot, GraphSymbol::Keins},
        {"on period", ruhig, 0, Z::PeriodeEin | Z::Ein, 24, GraphFarbe::Weiss, GraphFarbe::Gruen,
            GraphSymbol::Keins},
        {"tariff state", ruhig, 0, (Z::T3 << 4) | (Z::T3 << 2) | Z::Ein, 25, GraphFarbe::Weiss, GraphFarbe::T5,
            GraphSymbol::Keins},
        {"state on", ruhig, 0, Z::Ein | Z::AstroSicher, 26, GraphFarbe::Weiss, GraphFarbe::Gruen, GraphSymbol::Keins},
        {"state off shown with tariff states", tarif, 0, Z::Aus, 27, GraphFarbe::Weiss, GraphFarbe::Rot,
            GraphSymbol::Keins},
        {"state off is plain otherwise", ruhig, 0, Z::Aus, 30, GraphFarbe::Weiss, GraphFarbe::Keine,
            GraphSymbol::Keins},
        {"astro surely on", ruhig, 0, Z::Aus | Z::AstroSicher | Z::AstroBand, 28, GraphFarbe::AstroSicher,
            GraphFarbe::Keine, GraphSymbol::Keins},
        {"astro band", ruhig, 0, Z::AstroBand, 29, GraphFarbe::AstroBand, GraphFarbe::Keine, GraphSymbol::Keins},
        {"twilight device tints empty cells", daemmerung, 0, 0, 30, GraphFarbe::AstroBand, GraphFarbe::Keine,
            GraphSymbol::Keins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 3, slot 10, with the case's start word a and state word z.
        const TZellStil s = ZellStil(c.ed, 3, 10, c.a, c.z);
        EXPECT_EQ(s.Regel, c.regel);
        EXPECT_EQ(s.Fuellung, c.fuellung);
        EXPECT_EQ(s.Strich, c.strich);
        EXPECT_EQ(s.Symbol, c.symbol);
    }
}

TEST(GraphStyle, ToolPreviewsComeFirst)
{
    TGraphEditor ed;
    // Tool Ein with the mouse on cell 3, 10. Its preview is rule 1, green and raised, and it beats
    // the black Mehrere cell of rule 7.
    ed.Code = GraphCode::Ein;
    ed.Maus = {3, 10, 0};
    // The mouse cell of a tool wins over a black cell.
    TZellStil s = ZellStil(ed, 3, 10, StartBit::Mehrere | StartBit::Aus, 0);
    EXPECT_EQ(s.Regel, 1);
    EXPECT_EQ(s.Fuellung, GraphFarbe::Gruen);
    EXPECT_EQ(s.Rahmen, GraphRahmen::Erhaben);
    // Outside the visible grid there is no preview.
    ed.Maus.Rand = GraphRand::Rechts;
    EXPECT_EQ(ZellStil(ed, 3, 10, 0, 0).Regel, 30);

    // Dragging the on-and-off tool: the start column on the range's rows,
    // and the off preview at the mouse column.
    ed.Code = GraphCode::EinAus;
    ed.Ziehen = true;
    // The chained assignments leave Start at row 1, slot 4, and Ende and Maus at row 3, slot 9.
    ed.Start = ed.Ende = {1, 4, 0};
    ed.Ende = ed.Maus = {3, 9, 0};
    // Rows 1 to 3 at the start slot take rule 2; row 4 lies outside the range.
    EXPECT_EQ(ZellStil(ed, 2, 4, 0, 0).Regel, 2);
    EXPECT_EQ(ZellStil(ed, 4, 4, 0, 0).Regel, 30);
    s = ZellStil(ed, 2, 9, 0, 0);
    // Cell 2, 9, on a range row at the mouse slot, takes the red, sunken off preview of rule 3.
    EXPECT_EQ(s.Regel, 3);
    EXPECT_EQ(s.Fuellung, GraphFarbe::Rot);
    EXPECT_EQ(s.Rahmen, GraphRahmen::Versenkt);

    // A cycle shows its start and its end cell only.
    ed.Code = GraphCode::Zyklus;
    // Only the start cell 1, 4 and the end cell 3, 9 carry symbols; cell 2, 4 between them stays
    // plain.
    EXPECT_EQ(ZellStil(ed, 1, 4, 0, 0).Symbol, GraphSymbol::ZyklusStart);
    EXPECT_EQ(ZellStil(ed, 3, 9, 0, 0).Symbol, GraphSymbol::ZyklusEnde);
    EXPECT_EQ(ZellStil(ed, 2, 4, 0, 0).Regel, 30);

    // A period dragged backwards ends on the next day's rows.
    ed.Code = GraphCode::PeriodeEin;
    ed.Start = {5, 40, 0};
    // Slot 3 lies before slot 40, so the period is dragged backwards. Its ends fall on the day
    // after each range row: row 6 for row 5 and, wrapping the week, row 0 for row 6.
    ed.Ende = ed.Maus = {6, 3, 0};
    EXPECT_EQ(ZellStil(ed, 6, 3, 0, 0).Regel, 6);
    EXPECT_EQ(ZellStil(ed, 0, 3, 0, 0).Regel, 6); // Sunday's end falls on Monday
    // Row 5 itself shows nothing at slot 3.
    EXPECT_EQ(ZellStil(ed, 5, 3, 0, 0).Regel, 30);

    // A selected range: the selection shade and no dash; a marked entry
    // keeps its dash.
    TGraphEditor bereich;
    // The range covers rows 1 and 2 and slots 1 to 5, so cell 2, 3 lies inside it.
    bereich.Code = GraphCode::Bereich;
    bereich.Start = {1, 1, 0};
    bereich.Ende = {2, 5, 0};
    s = ZellStil(bereich, 2, 3, 0, ZustandBit::Ein);
    EXPECT_TRUE(s.Auswahl);
    // Inside the range, the on state's green dash is dropped.
    EXPECT_EQ(s.Strich, GraphFarbe::Keine);
    // Outside any range, a Markiert start bit alone gives the selection shade, and the pulse keeps
    // its orange dash.
    s = ZellStil(TGraphEditor{}, 2, 3, StartBit::Ein | StartBit::Markiert, ZustandBit::Impuls);
    EXPECT_TRUE(s.Auswahl);
    EXPECT_EQ(s.Strich, GraphFarbe::Orange);
}

// ---- Range operations -----------------------------------------------------------------

class GraphRange : public PlexaTest {};

TEST_F(GraphRange, DeleteTakesTheRangesDaysOnly)
{
    TP p;
    // Monday to Friday.
    const uint8_t moFr = MoBit | DiBit | MiBit | DoBit | FrBit;
    TSchaltzeit periode = SZEntry(SZKindPeriod, 3, {8, 10, 0}, DiBit | MiBit);
    // The period's second point at 02:00 falls on the next day.
    periode.Fe = {2, 0, 0}; // ends the next day
    p.SZ = {SZEntry(SZKindPoint, 1, {8, 0, 0}, moFr), SZEntry(SZKindPoint, 0, {8, 20, 0}, DiBit), periode,
        SZEntry(SZKindPoint, 0, {9, 0, 0}, DiBit), SZEntry(SZKindPoint, 0, {8, 0, 0}, 0)};
    // Tuesday, 08:00 to 08:30.
    const TGraphBereich b{1, 1, Slot(8), Slot(8)};
    // The range is row 1 (Tuesday), slot 16 (08:00 to 08:30). Only entries that start there on
    // Tuesday are touched.
    MarkierungLoeschen(p, b, R30);
    // Five entries leave three. The Tuesday 08:20 point loses its only day, the dayless 08:00
    // point goes as well, and the 09:00 point lies outside the slot.
    ASSERT_EQ(p.SZ.size(), 3u);
    EXPECT_EQ(p.SZ[0].We, moFr & ~DiBit);
    // The period keeps Wednesday alone and its second point the day after.
    EXPECT_EQ(p.SZ[1].We, MiBit);
    // Fd follows the day that is kept, Thursday for a Wednesday start.
    EXPECT_EQ(p.SZ[1].Fd, DoBit);
    EXPECT_EQ(p.SZ[2].Ze, (TZeit{9, 0, 0}));
    // Deleting marks the project as modified.
    EXPECT_EQ(ProjektGeaendert, 1);
}

TEST_F(GraphRange, CopyKeepsTheRangesDaysAndStart)
{
    TP p;
    TSchaltzeit periode = SZEntry(SZKindPeriod, 2, {22, 0, 0}, MoBit | DiBit);
    // The second point at 06:00 falls on the next day.
    periode.Fe = {6, 0, 0};
    periode.Selected = 1;
    p.SZ = {SZEntry(SZKindPoint, 1, {21, 0, 0}, MoBit | FrBit), periode, SZEntry(SZKindPoint, 1, {23, 30, 0}, DiBit)};
    TDatenCopy buffer;
    // The range is row 0 only (Monday), slots 42 to 47, which covers 21:00 to 23:59.
    MarkierungKopieren(p, TGraphBereich{0, 0, Slot(21), Slot(23, 30)}, R30, buffer);
    // StartMinute is the range's first slot times the raster, 42 × 30 = 1260. StartTag counts
    // Monday as 1, one above the row.
    EXPECT_EQ(buffer.StartMinute, 21 * 60);
    EXPECT_EQ(buffer.StartTag, 1);
    ASSERT_EQ(buffer.Programm.SZ.size(), 2u);
    // The Monday-and-Friday point keeps Monday only. The Tuesday 23:30 point lies on no range day
    // and is left out.
    EXPECT_EQ(buffer.Programm.SZ[0].We, MoBit);
    EXPECT_EQ(buffer.Programm.SZ[1].We, MoBit);
    // The copied period keeps Monday, with its second point on Tuesday, and its selection is
    // cleared.
    EXPECT_EQ(buffer.Programm.SZ[1].Fd, DiBit);
    EXPECT_EQ(buffer.Programm.SZ[1].Selected, 0);
}

TEST_F(GraphRange, MovesCarryTheDayPastMidnight)
{
    struct Case {
        const char* name;
        TSchaltzeit e;
        // The offset is given as minutes first, then days.
        TGraphVersatz v;
        TSchaltzeit erwartet;
    };
    TSchaltzeit zyklus = SZEntry(SZKindCycle, 0, {23, 0, 0}, SoBit);
    // The cycle runs Sunday 23:00 to 23:50 with its end day on Sunday. One hour later, both ends
    // land on Monday.
    zyklus.En = {23, 50, 0};
    zyklus.Ed = SoBit;
    TSchaltzeit zyklusNach = SZEntry(SZKindCycle, 0, {0, 0, 0}, MoBit);
    zyklusNach.En = {0, 50, 0};
    zyklusNach.Ed = MoBit;
    TSchaltzeit endlos = zyklus;
    endlos.Ed = 1;
    TSchaltzeit endlosNach = zyklusNach;
    // For the endless cycle only the start moves; En stays 23:50 and Ed stays 1.
    endlosNach.En = endlos.En;
    endlosNach.Ed = 1;
    TSchaltzeit periode = SZEntry(SZKindPeriod, 3, {22, 0, 0}, MoBit);
    periode.Fe = {23, 30, 0};
    periode.Fd = MoBit;
    TSchaltzeit periodeNach = SZEntry(SZKindPeriod, 3, {0, 0, 0}, MiBit);
    // Moved by two hours and one day: 22:00 crosses midnight to 00:00, which together with the
    // extra day takes Monday to Wednesday. The second point at 01:30 follows the same way.
    periodeNach.Fe = {1, 30, 0};
    periodeNach.Fd = MiBit;
    // A period over Monday and Tuesday has no Fd. Moved by one hour, its times become 23:00 and
    // 00:30, while its days and Fd stay as they were, since the start does not cross midnight.
    TSchaltzeit mehrtaegig = SZEntry(SZKindPeriod, 3, {22, 0, 0}, MoBit | DiBit);
    mehrtaegig.Fe = {23, 30, 0};
    TSchaltzeit mehrtaegigNach = SZEntry(SZKindPeriod, 3, {23, 0, 0}, MoBit | DiBit);
    mehrtaegigNach.Fe = {0, 30, 0};
    // Worked: 23:30 plus 60 minutes becomes 00:30 on the next day, so Monday becomes Tuesday.
    // 00:30 minus 60 minutes becomes 23:30 on the day before, so Monday and Wednesday become
    // Sunday and Tuesday.
    const Case cases[] = {
        {"later past midnight", SZEntry(SZKindPoint, 1, {23, 30, 0}, MoBit), {60, 0},
            SZEntry(SZKindPoint, 1, {0, 30, 0}, DiBit)},
        {"earlier past midnight", SZEntry(SZKindPoint, 1, {0, 30, 0}, MoBit | MiBit), {-60, 0},
            SZEntry(SZKindPoint, 1, {23, 30, 0}, SoBit | DiBit)},
        {"days wrap past the week", SZEntry(SZKindPoint, 0, {10, 0, 0}, SoBit), {0, 2},
            SZEntry(SZKindPoint, 0, {10, 0, 0}, DiBit)},
        {"cycle with its end", zyklus, {60, 0}, zyklusNach},
        {"endless cycle keeps its mark", endlos, {60, 0}, endlosNach},
        {"one-day period with its second day", periode, {120, 1}, periodeNach},
        {"several days keep no second day", mehrtaegig, {60, 0}, mehrtaegigNach},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EintragVerschoben(c.e, c.v), c.erwartet);
    }
}

TEST_F(GraphRange, PasteOffsetsStayInTheWeek)
{
    TDatenCopy buffer;
    // 10:00 on day 6, which is Saturday when Monday is 1.
    buffer.StartMinute = 600;
    buffer.StartTag = 6;
    // The target is row 1 (Tuesday), slot 16 at 480 minutes. That gives 480 − 600 = −120 minutes,
    // and from day 6 forward round the week to day 2, 2 − 6 + 7 = 3 days.
    TGraphVersatz v = VersatzEinfuegen(TGraphBereich{1, 1, Slot(8), Slot(8)}, buffer, R30);
    EXPECT_EQ(v.Minuten, -120);
    EXPECT_EQ(v.Tage, 3); // Saturday to Tuesday
    // A buffer from another program's clipboard may name any day or minute.
    buffer.StartTag = 200;
    buffer.StartMinute = 100000;
    // Out-of-range figures still give a day shift of 0 to 6 and a minute shift within one day in
    // either direction.
    v = VersatzEinfuegen(TGraphBereich{0, 0, 0, 0}, buffer, R30);
    EXPECT_GE(v.Tage, 0);
    EXPECT_LT(v.Tage, 7);
    EXPECT_GT(v.Minuten, -1440);
    EXPECT_LT(v.Minuten, 1440);
    // Dragged from row 5, slot 10 to row 1, slot 4: (4 − 10) × 30 = −180 minutes, and 1 − 5 + 7 =
    // 3 days.
    v = VersatzZiehen({5, 10, 0}, {1, 4, 0}, R30);
    EXPECT_EQ(v.Minuten, -180);
    EXPECT_EQ(v.Tage, 3);
}

TEST_F(GraphRange, MarksOfARange)
{
    TP p;
    TSchaltzeit impuls = SZEntry(SZKindPulse, 1, {8, 0, 0}, MoBit | DiBit | MiBit);
    // Forty minutes, so the pulse ends at 08:40, in the next slot.
    impuls.Im = {0, 40, 0};
    TSchaltzeit zyklus = SZEntry(SZKindCycle, 0, {8, 10, 0}, DiBit);
    zyklus.En = {12, 0, 0};
    // The cycle starts on Tuesday and ends on Thursday at 12:00.
    zyklus.Ed = DoBit;
    TSchaltzeit periode = SZEntry(SZKindPeriod, 3, {20, 0, 0}, MoBit | DiBit);
    periode.Fe = {6, 0, 0};
    p.SZ = {impuls, zyklus, periode};
    // Rows 0 and 1 (Monday and Tuesday) at slot 16.
    const TGraphBereich b{0, 1, Slot(8), Slot(8)};
    TagMarkenSetzen(p, b, R30);
    EndMarkenSetzen(p, b, R30);
    // GraphMark takes the start days inside the range. GraphMark2 takes the end days of those same
    // entries: Thursday for the cycle, and Monday and Tuesday for the pulse, even though its 08:40
    // end lies in the next slot.
    EXPECT_EQ(p.SZ[0].GraphMark, MoBit | DiBit);
    EXPECT_EQ(p.SZ[0].GraphMark2, MoBit | DiBit);
    EXPECT_EQ(p.SZ[1].GraphMark, DiBit);
    EXPECT_EQ(p.SZ[1].GraphMark2, DoBit);
    // The period starts at 20:00, outside the range, and gets no mark.
    EXPECT_EQ(p.SZ[2].GraphMark, 0);
    // One cell holding a period's end: the end is marked on its day.
    const TGraphBereich ende{1, 1, Slot(6), Slot(6)};
    // A second EndMarkenSetzen sets the end marks afresh, so the pulse's marks from the first
    // range are cleared.
    EndMarkenSetzen(p, ende, R30);
    EXPECT_EQ(p.SZ[2].GraphMark2, DiBit | MiBit);
    EXPECT_EQ(p.SZ[0].GraphMark2, 0);
}

TEST_F(GraphRange, DraggingAnEndMarkerChangesThatEnd)
{
    TSchaltzeit zyklus = SZEntry(SZKindCycle, 0, {8, 0, 0}, MoBit);
    zyklus.En = {12, 0, 0};
    zyklus.Ed = MiBit;
    TSchaltzeit impuls = SZEntry(SZKindPulse, 1, {6, 0, 0}, DiBit);
    impuls.Im = {0, 50, 0};
    TSchaltzeit periode = SZEntry(SZKindPeriod, 3, {22, 0, 0}, DoBit);
    periode.Fe = {23, 0, 0};
    periode.Fd = DoBit;
    TP p;
    p.SZ = {zyklus, impuls, periode};

    // The cycle's end: two slots later and one row down.
    ASSERT_TRUE(EndeVerschieben(p, {2, Slot(12), 0}, 2, 1, R30));
    EXPECT_EQ(p.SZ[0].En, (TZeit{13, 0, 0}));
    EXPECT_EQ(p.SZ[0].Ed, DoBit);
    // The pulse changes along its row only, and not beyond 59:59.
    EXPECT_FALSE(EndeVerschieben(p, {1, Slot(6, 30), 0}, 1, 0, R30));
    EXPECT_FALSE(EndeVerschieben(p, {1, Slot(6, 30), 0}, 0, 1, R30));
    EXPECT_EQ(p.SZ[1].Im, (TZeit{0, 50, 0}));
    // One slot less: 50 − 30 = 20 minutes.
    ASSERT_TRUE(EndeVerschieben(p, {1, Slot(6, 30), 0}, -1, 0, R30));
    EXPECT_EQ(p.SZ[1].Im, (TZeit{0, 20, 0}));
    // The period's second point moves past midnight into the next day.
    ASSERT_TRUE(EndeVerschieben(p, {3, Slot(23), 0}, 3, 0, R30));
    EXPECT_EQ(p.SZ[2].Fe, (TZeit{0, 30, 0}));
    EXPECT_EQ(p.SZ[2].Fd, FrBit);
    // A cell where something starts is no end marker.
    EXPECT_FALSE(EndeVerschieben(p, {0, Slot(8), 0}, 1, 0, R30));
}

TEST(GraphLabels, EntriesUnderTheMouse)
{
    TP p;
    TSchaltzeit zyklus = SZEntry(SZKindCycle, 0, {8, 0, 0}, MiBit);
    zyklus.En = {9, 30, 0};
    zyklus.Ed = MiBit;
    // The pulse of 1:30 and the pause of 2:00 show as hh:mm:ss lines.
    zyklus.Pu = {0, 1, 30};
    zyklus.Pa = {0, 2, 0};
    p.SZ = {zyklus};
    // Eleven points on Thursday from 12:00 to 12:10, off for even i and on for odd i, all in slot
    // 24.
    for (int i = 0; i < 11; ++i)
        p.SZ.push_back(SZEntry(SZKindPoint, static_cast<uint8_t>(i % 2), {12, i, 0}, DoBit));
    // Row 2 is Wednesday here, counting Monday as row 0.
    EXPECT_EQ(EintragsHinweis(p, 2, Slot(8), StartBit::Zyklus, R30),
        (QStringList{"Cycle:", "Wed 08:00 Begin", "Wed 09:30 End", "00:01:30 Pulse ", "00:02:00 Pause"}));
    const QStringList elf = EintragsHinweis(p, 3, Slot(12), StartBit::Ein | StartBit::Aus | StartBit::Mehrere, R30);
    // Eleven entries in the cell give eight lines and one ellipsis line; 12:00 comes first and
    // 12:07 is the eighth.
    ASSERT_EQ(elf.size(), 9);
    EXPECT_EQ(elf[0], QStringLiteral("Thu 12:00 Switch Off"));
    EXPECT_EQ(elf[7], QStringLiteral("Thu 12:07 Switch On"));
    EXPECT_EQ(elf[8], QStringLiteral("     ..."));
    // Row 4, Friday, holds nothing at noon, so there are no lines.
    EXPECT_TRUE(EintragsHinweis(p, 4, Slot(12), 0, R30).isEmpty());
}

} // namespace
