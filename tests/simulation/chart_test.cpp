/*
 * Tests of the chart: where a view may start and how zoom rounds it, how a width becomes seconds
 * and days to simulate, how steps and zooming move the start, how a run's result folds into pixel
 * columns, and what the axis marks, hints and row heights then show. Every view follows one order:
 * lay out the rows, fit the view to a width, take the day period from its start and seconds,
 * simulate that period, then build the pixel lists. The tests share the global Data and SimData,
 * and each run overwrites what the last one left there. The last test checks that streaming a view
 * gives the same pixel lists as folding a held result.
 */
#include "sim_fixture.h"

#include "chart/chart_state.h"
#include "chart/chart_texts.h"
#include "chart/chart_view.h"

#include "texts/texts.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Fixture with the chart's steps in their order. SichtZeitraum needs SichtSekunden, which
// SichtAnpassen sets, and the pixel lists need the run that SimulationBerechnen leaves in SimData.
class ChartTest : public SimTest {
protected:
    // A view of `breite` pixels at `zoom` from `start`, simulated as the
    // chart does it, with its pixel lists.
    static TChartSicht Sicht(TDatumZeit start, int zoom, int32_t breite = 720)
    {
        // Rebuilt on each call so that points a test sets just before it are part of the run.
        BuildAllWeekTimelines();
        TChartSicht s;
        s.Zoom = zoom;
        s.SichtStart = start;
        ZeilenAnordnen(s);
        SichtAnpassen(s, breite);
        const TSimZeitraumTage z = SichtZeitraum(s.SichtStart, s.SichtSekunden);
        Zeitraum(z.Start, z.Ende);
        SimulationBerechnen();
        PixelListeBilden(s);
        return s;
    }
    // The time labels of a view in axis order; marks with only a date or only a tick are skipped,
    // so indexes into this list count labels only.
    static QStringList Zeiten(const TChartSicht& s)
    {
        QStringList l;
        for (const TAchsenMarke& m : AchsenMarken(s))
            if (!m.Zeit.isEmpty())
                l << m.Zeit;
        return l;
    }
};

// Starts before 1 January 2008 move up to its midnight; starts after 1 October 2099 00:00 move
// back to it. Zoom 0 and 1 then round down to the minute, 2 and 3 to ten minutes, and 4 and above
// to the hour: 10:17:33 becomes 10:17, 10:10 or 10:00.
TEST_F(ChartTest, StartIsClampedAndRoundedByZoom)
{
    struct Fall {
        TDatumZeit von;
        int zoom;
        TDatumZeit erwartet;
    };
    const Fall faelle[] = {
        {{D(2007, 12, 31), Zt(23, 59, 59)}, 3, {D(2008, 1, 1), Zt(0)}},
        {{D(2099, 10, 1), Zt(0, 0, 1)}, 0, {D(2099, 10, 1), Zt(0)}},
        {{D(2099, 12, 31), Zt(12)}, 6, {D(2099, 10, 1), Zt(0)}},
        {{D(2024, 3, 5), Zt(10, 17, 33)}, 0, {D(2024, 3, 5), Zt(10, 17)}},
        {{D(2024, 3, 5), Zt(10, 17, 33)}, 1, {D(2024, 3, 5), Zt(10, 17)}},
        {{D(2024, 3, 5), Zt(10, 17, 33)}, 2, {D(2024, 3, 5), Zt(10, 10)}},
        {{D(2024, 3, 5), Zt(10, 17, 33)}, 3, {D(2024, 3, 5), Zt(10, 10)}},
        {{D(2024, 3, 5), Zt(10, 17, 33)}, 4, {D(2024, 3, 5), Zt(10)}},
        {{D(2024, 3, 5), Zt(10, 17, 33)}, 6, {D(2024, 3, 5), Zt(10)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zoom);
        EXPECT_EQ(SichtStartBegrenzt(f.von, f.zoom), f.erwartet);
    }
}

TEST_F(ChartTest, ViewWidthGivesSecondsAndSimulatedDays)
{
    TChartSicht s;
    s.Zoom = 3;
    s.SichtStart = {D(2024, 5, 6), Zt(13, 10)};
    SichtAnpassen(s, 720);
    // At zoom 3 each pixel is 120 s, so 720 px span 86400 s, from 13:10 on 6 May to 13:10 on 7
    // May; the days simulated run from 6 to 9 May.
    EXPECT_EQ(s.SekProPixel, 120);
    EXPECT_EQ(s.SichtSekunden, 86400);
    EXPECT_EQ(s.BreitePixel, 720);
    EXPECT_EQ(SichtZeitraum(s.SichtStart, s.SichtSekunden), (TSimZeitraumTage{D(2024, 5, 6), D(2024, 5, 9)}));
    // The widest view near the upper clamp would end after 2099: a period
    // the check refuses.
    s.Zoom = 6;
    s.SichtStart = {D(2099, 12, 1), Zt(0)};
    SichtAnpassen(s, 1900);
    EXPECT_GT(SichtZeitraum(s.SichtStart, s.SichtSekunden).Ende.Jahr, 2099);
}

// Minute and hour steps carry over midnight and keep the minutes. Day steps drop the minutes:
// 10:40 becomes 10:00, and 1 March 2024 minus 7 days is 23 February because of 29 February. Month
// steps reset the time to 00:00 and clamp the day: 31 January plus one month is 29 February in
// 2024 and 28 February in 2023.
TEST_F(ChartTest, StepsCarryOverDaysAndClampTheDayOfMonth)
{
    struct Fall {
        TDatumZeit von;
        int schritt;
        int einheit;
        TDatumZeit erwartet;
    };
    using namespace SchrittEinheit;
    const Fall faelle[] = {
        {{D(2024, 3, 5), Zt(23, 58)}, 2, Minuten, {D(2024, 3, 6), Zt(0)}},
        {{D(2024, 3, 5), Zt(0, 5)}, -10, Minuten, {D(2024, 3, 4), Zt(23, 55)}},
        {{D(2024, 1, 1), Zt(0, 30)}, -1, Stunden, {D(2023, 12, 31), Zt(23, 30)}},
        {{D(2024, 3, 5), Zt(22, 0)}, 3, Stunden, {D(2024, 3, 6), Zt(1, 0)}},
        {{D(2024, 3, 5), Zt(10, 40)}, 1, Tage, {D(2024, 3, 6), Zt(10, 0)}},
        {{D(2024, 3, 1), Zt(10, 40)}, -7, Tage, {D(2024, 2, 23), Zt(10, 0)}},
        {{D(2024, 1, 31), Zt(10, 40)}, 1, Monate, {D(2024, 2, 29), Zt(0)}},
        {{D(2023, 1, 31), Zt(0)}, 1, Monate, {D(2023, 2, 28), Zt(0)}},
        {{D(2025, 3, 15), Zt(6)}, -12, Monate, {D(2024, 3, 15), Zt(0)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.schritt << " " << f.einheit);
        EXPECT_EQ(SichtVerschoben(f.von, f.schritt, f.einheit), f.erwartet);
    }
    EXPECT_EQ(ZoomStufe(1).KleinSchritt, 1);
    EXPECT_EQ(ZoomStufe(6).GrossSchritt, 12);
    EXPECT_EQ(ZoomStufe(6).GrossEinheit, Monate);
}

// The moment under pixel x is start plus x times the zoom's seconds per pixel. The new start is
// rounded down, so that moment may move back by less than one rounding step but never forward.
TEST_F(ChartTest, ZoomKeepsTheMomentUnderTheMouse)
{
    const TDatumZeit start{D(2024, 5, 6), Zt(6)};
    for (const int x : {0, 360, 719}) {
        for (const auto& [alt, neu] : {std::pair{3, 2}, std::pair{3, 4}, std::pair{0, 1}}) {
            SCOPED_TRACE(testing::Message() << x << " " << alt << "->" << neu);
            const TDatumZeit z = SichtStartBegrenzt(ZoomStart(start, x, alt, neu), neu);
            const int64_t vorher = SekundenSeit2000(start) + int64_t{x} * ZoomStufe(alt).SekProPixel;
            const int64_t nachher = SekundenSeit2000(z) + int64_t{x} * ZoomStufe(neu).SekProPixel;
            // Within the rounding of the new start (10 minutes, or an hour).
            EXPECT_GE(vorher, nachher);
            EXPECT_LT(vorher - nachher, neu >= 4 ? 3600 : 600);
        }
    }
}

TEST_F(ChartTest, PixelListTruncatesStopsPastTheWidthAndFoldsColumns)
{
    // Shorthand for a result entry with program 0.
    const auto Z = [](int64_t a, int64_t b, TSimZustand z) { return TSimZeitraum{a, b, z, 0}; };
    using namespace SimZustand;
    struct Fall {
        const char* name;
        std::vector<TSimZeitraum> ergebnis;
        int64_t versatz;
        int32_t spp;
        int64_t breite;
        std::vector<TSimZeitraum> pixel;
        int64_t sichtbar;
    };
    // Each case names a result, an offset in seconds, seconds per pixel, a width in columns, the
    // expected columns, and the count returned. That count covers the entries that reach into the
    // view, folded ones included (5 in the third case). In the first case the entry from 100 to
    // 250 s, less the offset of 150, at 10 s per pixel gives columns -5 to 10, and the entry
    // ending at 1000 ends at column 85. In the sixth case the off entry from 37200 to 37230 s lies
    // inside column 10 at 3600 s per pixel. An entry that begins or ends inside a shared column
    // and is on paints that column on; one that ends exactly on 100 s does not reach column 1.
    const Fall faelle[] = {
        {"before the view is left out, negative start truncates towards zero",
            {Z(0, 100, SchaltAus), Z(100, 250, SchaltEin), Z(250, 1000, SchaltAus)}, 150, 10, 100,
            {Z(-5, 10, SchaltEin), Z(10, 85, SchaltAus)}, 2},
        {"stops after the first entry right of the width",
            {Z(0, 100, SchaltAus), Z(100, 200, SchaltEin), Z(200, 300, SchaltAus), Z(300, 400, SchaltEin)}, 0, 10,
            12, {Z(0, 10, SchaltAus), Z(10, 20, SchaltEin), Z(20, 30, SchaltAus)}, 3},
        {"entries within one column fold into one, on winning",
            {Z(0, 100, SchaltAus), Z(100, 101, TaktImpuls), Z(101, 102, TaktPause), Z(102, 103, TaktImpuls),
                Z(103, 200, SchaltAus)},
            0, 100, 10, {Z(0, 1, SchaltAus), Z(1, 2, TaktImpuls)}, 5},
        {"an entry that begins in a folded column starts after it",
            {Z(0, 100, SchaltAus), Z(100, 101, ImpulsEin), Z(101, 450, SchaltAus)}, 0, 100, 10,
            {Z(0, 1, SchaltAus), Z(1, 2, ImpulsEin), Z(2, 4, SchaltAus)}, 3},
        {"a view past every entry is empty", {Z(0, 100, SchaltAus)}, 100, 10, 10, {}, 0},
        {"on, a 30 s off, then on: the column stays on, the entries before and after share it",
            {Z(0, 37200, SchaltEin), Z(37200, 37230, SchaltAus), Z(37230, 54000, SchaltEin)}, 0, 3600, 20,
            {Z(0, 10, SchaltEin), Z(10, 11, SchaltEin), Z(11, 15, SchaltEin)}, 3},
        {"an on entry that begins in a folded column wins it",
            {Z(0, 150, SchaltAus), Z(150, 160, ImpulsAus), Z(160, 450, SchaltEin)}, 0, 100, 10,
            {Z(0, 1, SchaltAus), Z(1, 2, SchaltEin), Z(2, 4, SchaltEin)}, 3},
        {"an on entry that ends in a folded column wins it",
            {Z(0, 150, SchaltEin), Z(150, 160, SchaltAus), Z(160, 450, SchaltAus)}, 0, 100, 10,
            {Z(0, 1, SchaltEin), Z(1, 2, SchaltEin), Z(2, 4, SchaltAus)}, 3},
        {"an entry that ends on the column's edge does not share it",
            {Z(0, 100, SchaltEin), Z(100, 110, SchaltAus), Z(110, 450, SchaltAus)}, 0, 100, 10,
            {Z(0, 1, SchaltEin), Z(1, 2, SchaltAus), Z(2, 4, SchaltAus)}, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<TSimZeitraum> pixel;
        EXPECT_EQ(ErgebnisPixelBilden(f.ergebnis, f.versatz, f.spp, f.breite, pixel), f.sichtbar);
        EXPECT_EQ(pixel, f.pixel);
    }
    std::vector<TSimPeriode> perioden;
    // The first period ends before the offset of 3 h and is dropped. The expected numbers fit
    // periods counted in hours: (5·3600 − 10800) / 60 = 120 and (30·3600 − 10800) / 60 = 1620. The
    // end is not cut to the width of 100.
    PeriodenPixelBilden({{0, 2, 1}, {5, 30, 2}}, 3 * H, 60, 100, perioden);
    EXPECT_EQ(perioden, (std::vector<TSimPeriode>{{120, 1620, 2}}));
}

TEST_F(ChartTest, AxisLabelsAndTicksByZoom)
{
    Punkt(1, 0, 0xFE, Zt(8), 1);
    struct Fall {
        int zoom;
        int32_t breite;
        QStringList ersteZeiten;
        int strichErster;
        bool datumErster;
    };
    // Labels come every minute at zoom 0, every ten minutes at zoom 1, hourly at zoom 2, every two
    // hours at zoom 3 and every twelve hours at zoom 4. At every zoom the first mark stands at the
    // chart's edge with a 10 px double tick and a date.
    const Fall faelle[] = {
        {0, 300, {"00:00", "00:01", "00:02"}, 10, true},
        {1, 300, {"00:00", "00:10", "00:20"}, 10, true},
        {2, 300, {"00:00", "01:00", "02:00"}, 10, true},
        {3, 300, {"00:00", "02:00", "04:00"}, 10, true},
        {4, 300, {"00:00", "12:00", "00:00"}, 10, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zoom);
        const TChartSicht s = Sicht({D(2024, 5, 6), Zt(0)}, f.zoom, f.breite);
        const std::vector<TAchsenMarke> m = AchsenMarken(s);
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(m.front().X, ChartRand);
        EXPECT_EQ(m.front().Strich, f.strichErster);
        EXPECT_TRUE(m.front().Doppel);
        EXPECT_EQ(!m.front().Datum.isEmpty(), f.datumErster);
        EXPECT_EQ(Zeiten(s).mid(0, 3), f.ersteZeiten);
    }
    // Zoom 3: a tick every 10 minutes (6 px), half hours 10 px, labels every
    // two hours.
    const TChartSicht s = Sicht({D(2024, 5, 6), Zt(0)}, 3, 100);
    const std::vector<TAchsenMarke> m = AchsenMarken(s);
    ASSERT_GE(m.size(), 4u);
    // Ten minutes at 120 s per pixel is 5 px; the fourth mark is the half hour.
    EXPECT_EQ(m[1].X, ChartRand + 5);
    EXPECT_EQ(m[1].Strich, 6);
    EXPECT_EQ(m[3].Strich, 10);
    EXPECT_FALSE(m[3].Doppel);
}

TEST_F(ChartTest, SummerTimeMarksOnTheAxisInBothHemispheres)
{
    ASSERT_TRUE(SoWiRegelSetzen(1));
    // Europe 2024: summer time begins 31 March at 02:00, ends 27 October at 03:00.
    EXPECT_EQ(Zeiten(Sicht({D(2024, 3, 31), Zt(1)}, 1, 720)).mid(6, 3),
        (QStringList{"02:00/03:00", "03:10", "03:20"}));
    const QStringList herbst = Zeiten(Sicht({D(2024, 10, 27), Zt(1, 30)}, 1, 1000));
    EXPECT_EQ(herbst.mid(3, 2), (QStringList{"02:00a", "02:10a"}));
    EXPECT_EQ(herbst.mid(9, 2), (QStringList{"02:00b", "02:10b"}));
    EXPECT_EQ(herbst.mid(15, 1), (QStringList{"03:00"}));

    // The southern hemisphere: summer time at the year's start, its end in
    // April and its begin in September take the same marks.
    Geraet(7);
    ASSERT_TRUE(SoWiRegelSetzen(10));
    BuildAllWeekTimelines();
    Zeitraum(D(2024, 1, 1), D(2025, 1, 1));
    SimulationBerechnen();
    ASSERT_GE(SimData.SommerSek.size(), 2u);
    const int64_t s0 = SimData.StartSekunden;
    // The summer intervals are in axis seconds counted from StartSekunden. The views start three
    // hours before the end of the first interval and one hour before the begin of the second.
    const TDatumZeit ende = SekundenZuDatumZeit(s0 + SimData.SommerSek[0].Ende - 3 * H);
    const TDatumZeit beginn = SekundenZuDatumZeit(s0 + SimData.SommerSek[1].Beginn - H);
    EXPECT_EQ(ende.Datum.Monat, 4);
    EXPECT_EQ(beginn.Datum.Monat, 9);
    const QStringList april = Zeiten(Sicht(ende, 1, 1400));
    EXPECT_TRUE(april.filter(QStringLiteral("a")).size() == 6 && april.filter(QStringLiteral("b")).size() == 6)
        << april.join(u' ').toStdString();
    EXPECT_LT(april.indexOf(QRegularExpression(".*a")), april.indexOf(QRegularExpression(".*b")));
    EXPECT_EQ(Zeiten(Sicht(beginn, 1, 400)).filter(QStringLiteral("/")).size(), 1);
}

TEST_F(ChartTest, HintNamesMomentThenChannelProgramAndState)
{
    Punkt(1, 0, 0xFE, Zt(8), 1);
    Punkt(1, 0, 0xFE, Zt(18), 0);
    TChartSicht s = Sicht({D(2024, 5, 6), Zt(0)}, 3, 720);
    // 9 hours at 120 s per pixel is 270 px, so 09:00 lies at the edge plus 270 px.
    const int32_t band = s.ZeilenY[1] - 20; // inside the bar band of row 1
    const int32_t x9 = ChartRand + 9 * 30; // 09:00 at 120 s/px
    EXPECT_EQ(ChartHinweis(s, ChartRand - 1, band, true), QString());
    const QString moment = WochentagDatumText(D(2024, 5, 6)) + QStringLiteral("  09:00");
    EXPECT_EQ(ChartHinweis(s, x9, s.ZeilenY[1] - 50, true), moment); // on a program line
    EXPECT_EQ(ChartHinweis(s, x9, band, false), moment); // the hand or a zoom tool
    // The point at 08:00 is on at 09:00. The hint's parts are separated by carriage returns.
    EXPECT_EQ(ChartHinweis(s, x9, band, true),
        moment + u'\r' + KanalName(1) + u'\r' + ProgrammText(0) + u'\r' + SimuSchaltText(SimZustand::SchaltEin));
    s.Sichtbar[1] = 40001;
    EXPECT_EQ(ChartHinweis(s, x9, band, true), moment);
    // What a screen reader reads of the channel.
    s.Sichtbar[1] = 3;
    // Column 0 is 00:00, before the point switches on, so the channel reads off.
    EXPECT_EQ(KanalZustandText(s, 1, 0), ProgrammText(0) + QStringLiteral(", ") + SimuSchaltText(SimZustand::SchaltAus));
    EXPECT_TRUE(SichtbarerZeitraumText(s).contains(QStringLiteral("00:00")));
}

TEST_F(ChartTest, RowsGrowByProgramLinesOnlyWithShowAll)
{
    Datum(2, 1, D(2024, 5, 1), D(2024, 5, 3));
    Data.Setting.Ferien[2].Fu = 1;
    TChartSicht s;
    ZeilenAnordnen(s);
    ASSERT_GE(s.ZeilenHoehe.size(), 3u);
    // Row 2 grows by two 14 px program lines from the special program date and the holiday
    // setting. ZeilenY[2] sums the heights of rows 1 and 2, so ZeilenY[k] is the bottom of row k,
    // which the bands above are measured from.
    EXPECT_EQ(s.ZeilenHoehe[1], 62);
    EXPECT_EQ(s.ZeilenHoehe[2], 62 + 14 + 14);
    EXPECT_EQ(s.ZeilenY[2], 62 + 90);
    s.Alle = false;
    ZeilenAnordnen(s);
    EXPECT_EQ(s.ZeilenHoehe[2], 40);
}

TEST_F(ChartTest, FailedRunLeavesNoStaleBars)
{
    Punkt(1, 0, 0xFE, Zt(8), 1);
    TChartSicht s = Sicht({D(2024, 5, 6), Zt(0)}, 3);
    ASSERT_FALSE(SimData.K[1].ErgebnisPixel.empty());
    // A zoom 6 view from 1 October 2099 at 1900 px needs days past 2099. The run fails with
    // JahrAusserhalb, and the bars from the earlier run must not remain.
    s.Zoom = 6;
    s.SichtStart = {D(2099, 10, 1), Zt(0)};
    SichtAnpassen(s, 1900);
    const TSimZeitraumTage z = SichtZeitraum(s.SichtStart, s.SichtSekunden);
    Zeitraum(z.Start, z.Ende);
    SimulationBerechnen();
    PixelListeBilden(s);
    EXPECT_EQ(s.Status, SimStatus::JahrAusserhalb);
    EXPECT_TRUE(SimData.K[1].ErgebnisPixel.empty());
    // No carriage return means the hint has no channel part.
    EXPECT_EQ(ChartHinweis(s, 100, s.ZeilenY[1] - 20, true).count(u'\r'), 0);
}

TEST_F(ChartTest, HintOfAFoldedColumnNamesTheStateItShows)
{
    Punkt(1, 0, 0xFE, Zt(8), 1);
    TChartSicht s = Sicht({D(2024, 5, 6), Zt(0)}, 5, 720);
    // On until 10:20, off for 30 s, on again: column 10 is painted on and
    // its hint says so.
    SimData.K[1].Ergebnis = {{0, 37200, SimZustand::SchaltEin, 0}, {37200, 37230, SimZustand::SchaltAus, 0},
        {37230, 54000, SimZustand::SchaltEin, 0}};
    PixelListeBilden(s);
    const int32_t band = s.ZeilenY[1] - 20;
    EXPECT_TRUE(ChartHinweis(s, ChartRand + 10, band, true).endsWith(SimuSchaltText(SimZustand::SchaltEin)));
}

TEST_F(ChartTest, AxisCountsFromTheViewsFirstDayWhateverTheRunCovers)
{
    Punkt(1, 0, 0xFE, Zt(8), 1);
    BuildAllWeekTimelines();
    struct Fall {
        int zoom;
        int32_t breite;
        TDatum lauf; // where a run that covers the view starts
        QStringList ersteDaten;
    };
    const QString d15 = WochentagDatumText(D(2026, 12, 15));
    const QString d22 = WochentagDatumText(D(2026, 12, 22));
    const QString d29 = WochentagDatumText(D(2026, 12, 29));
    // Whether the run starts 3 days, 0 days or 44 days before the view, the dates count from 15
    // December: weekly at zoom 5, and at zoom 6 the next one is 56 days later, on 9 February 2027.
    const Fall faelle[] = {
        {5, 720, D(2026, 12, 12), {d15, d22, d29}},
        {5, 720, D(2026, 12, 15), {d15, d22, d29}},
        {6, 1200, D(2026, 11, 1), {d15, WochentagDatumText(D(2027, 2, 9))}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zoom);
        TChartSicht s;
        s.Zoom = f.zoom;
        s.SichtStart = {D(2026, 12, 15), Zt(0)};
        ZeilenAnordnen(s);
        SichtAnpassen(s, f.breite);
        const TSimZeitraumTage z = SichtZeitraum(s.SichtStart, s.SichtSekunden);
        Zeitraum(f.lauf, z.Ende);
        SimulationBerechnen();
        ASSERT_EQ(SimData.Status, SimStatus::Gueltig);
        PixelListeBilden(s);
        QStringList daten;
        std::vector<int32_t> gitter;
        for (const TAchsenMarke& m : AchsenMarken(s)) {
            if (!m.Datum.isEmpty())
                daten << m.Datum;
            if (m.Gitter)
                gitter.push_back(m.X);
        }
        EXPECT_EQ(daten.mid(0, static_cast<int>(f.ersteDaten.size())), f.ersteDaten);
        ASSERT_FALSE(gitter.empty());
        EXPECT_EQ(gitter.front(), ChartRand);
    }
}

TEST_F(ChartTest, StreamedPixelListsEqualTheOnesFoldedFromAHeldResult)
{
    // A fixed 64-bit linear congruential generator, so each seed gives the same programs and
    // views. Bis takes the high bits and returns 0 to n − 1.
    struct Zufall {
        uint64_t x;
        int Bis(int n)
        {
            x = x * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<int>((x >> 33) % static_cast<uint64_t>(n));
        }
    };
    // An even byte from 2 to 254, so bit 0 is always clear and the value is never 0.
    const auto tage = [](Zufall& z) { return static_cast<uint8_t>((z.Bis(127) + 1) << 1); };
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        Zufall z{seed};
        // Seeds alternate between devices 37 and 43, and at most four channels are programmed.
        Geraet(seed % 2 == 0 ? 37 : 43);
        ASSERT_TRUE(SoWiRegelSetzen(1));
        const int kanaele = std::min<int>(DeviceInfo.Kanaele, 4);
        for (int k = 1; k <= kanaele; ++k) {
            for (int i = z.Bis(10); i > 0; --i)
                Punkt(k, 0, tage(z), Zt(z.Bis(24), z.Bis(60), z.Bis(4) * 15), z.Bis(2));
            for (int i = z.Bis(4); i > 0; --i)
                Impuls(k, 0, tage(z), Zt(z.Bis(24), z.Bis(60)), Zt(0, z.Bis(3), 1 + z.Bis(50)), z.Bis(2));
            if (z.Bis(3) == 0)
                Zyklus(k, 0, Tag(1 + z.Bis(7)), Zt(z.Bis(24)), Zt(z.Bis(24)), Tag(1 + z.Bis(7)), Zt(0, 1 + z.Bis(5)),
                    Zt(0, 1 + z.Bis(5), z.Bis(60)));
            if (DeviceInfo.Programme > 0 && z.Bis(2) == 0) {
                const TDatum von = DatumAusTag(TagAusDatum(D(2024, 1, 1)) + z.Bis(700));
                Datum(k, 1, von, DatumAusTag(TagAusDatum(von) + z.Bis(40)));
                Punkt(k, 1, 0xFE, Zt(z.Bis(24)), 1);
            }
        }
        BuildAllWeekTimelines();
        UpdateChannelKinds();
        for (int sicht = 0; sicht < 4; ++sicht) {
            TChartSicht s;
            s.Zoom = z.Bis(ZoomStufen);
            // Any zoom, a start within 730 days of 1 January 2024, and a width from 100 to 1899
            // px.
            s.SichtStart = {DatumAusTag(TagAusDatum(D(2024, 1, 1)) + z.Bis(730)), Zt(z.Bis(24), z.Bis(60))};
            SCOPED_TRACE(s.Zoom);
            ZeilenAnordnen(s);
            SichtAnpassen(s, 100 + z.Bis(1800));
            // The reference: a held result folded into pixels. s is then copied, because streaming
            // overwrites its fields and the SimData lists.
            ErgebnisHalten(s);
            PixelListeBilden(s);
            const TChartSicht gehalten = s;
            std::vector<std::vector<TSimZeitraum>> pixel;
            std::vector<std::vector<TSimPeriode>> programme;
            for (int k = 1; k <= DeviceInfo.Kanaele; ++k) {
                pixel.push_back(SimData.K[k].ErgebnisPixel);
                for (int q = 0; q <= DeviceInfo.Programme + 1; ++q)
                    programme.push_back(SimData.K[k].P[q].Pixel);
            }
            // Streaming must give the same status, Sichtbar, axis offset and pixel lists as the
            // held result, and it must leave no result held behind.
            PixelListeStreamen(s);
            ASSERT_EQ(s.Status, gehalten.Status);
            EXPECT_EQ(s.Sichtbar, gehalten.Sichtbar);
            EXPECT_EQ(s.VersatzAchse, gehalten.VersatzAchse);
            std::size_t j = 0;
            for (int k = 1; k <= DeviceInfo.Kanaele; ++k) {
                EXPECT_EQ(SimData.K[k].ErgebnisPixel, pixel[static_cast<std::size_t>(k - 1)]) << k;
                EXPECT_TRUE(SimData.K[k].Ergebnis.empty()) << k; // nothing held
                for (int q = 0; q <= DeviceInfo.Programme + 1; ++q)
                    EXPECT_EQ(SimData.K[k].P[q].Pixel, programme[j++]) << k << " " << q;
            }
        }
    }
}

} // namespace
