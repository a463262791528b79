#include "sim_fixture.h"

#include "chart/chart_cache.h"
#include "chart/chart_state.h"
#include "chart/chart_texts.h"
#include "chart/chart_view.h"

#include "texts/texts.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

class ChartTest : public SimTest {
protected:
    // A view of `breite` pixels at `zoom` from `start`, simulated as the
    // chart does it, with its pixel lists.
    static TChartSicht Sicht(TDatumZeit start, int zoom, int32_t breite = 720)
    {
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
    static QStringList Zeiten(const TChartSicht& s)
    {
        QStringList l;
        for (const TAchsenMarke& m : AchsenMarken(s))
            if (!m.Zeit.isEmpty())
                l << m.Zeit;
        return l;
    }
};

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
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<TSimZeitraum> pixel;
        EXPECT_EQ(ErgebnisPixelBilden(f.ergebnis, f.versatz, f.spp, f.breite, pixel), f.sichtbar);
        EXPECT_EQ(pixel, f.pixel);
    }
    std::vector<TSimPeriode> perioden;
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
    const int32_t band = s.ZeilenY[1] - 20; // inside the bar band of row 1
    const int32_t x9 = ChartRand + 9 * 30; // 09:00 at 120 s/px
    EXPECT_EQ(ChartHinweis(s, ChartRand - 1, band, true), QString());
    const QString moment = WochentagDatumText(D(2024, 5, 6)) + QStringLiteral("  09:00");
    EXPECT_EQ(ChartHinweis(s, x9, s.ZeilenY[1] - 50, true), moment); // on a program line
    EXPECT_EQ(ChartHinweis(s, x9, band, false), moment); // the hand or a zoom tool
    EXPECT_EQ(ChartHinweis(s, x9, band, true),
        moment + u'\r' + KanalName(1) + u'\r' + ProgrammText(0) + u'\r' + SimuSchaltText(SimZustand::SchaltEin));
    s.Sichtbar[1] = 40001;
    EXPECT_EQ(ChartHinweis(s, x9, band, true), moment);
    // What a screen reader reads of the channel.
    s.Sichtbar[1] = 3;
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
    s.Zoom = 6;
    s.SichtStart = {D(2099, 10, 1), Zt(0)};
    SichtAnpassen(s, 1900);
    const TSimZeitraumTage z = SichtZeitraum(s.SichtStart, s.SichtSekunden);
    Zeitraum(z.Start, z.Ende);
    SimulationBerechnen();
    PixelListeBilden(s);
    EXPECT_EQ(s.Status, SimStatus::JahrAusserhalb);
    EXPECT_TRUE(SimData.K[1].ErgebnisPixel.empty());
    EXPECT_EQ(ChartHinweis(s, 100, s.ZeilenY[1] - 20, true).count(u'\r'), 0);
}

TEST_F(ChartTest, CacheRunsOnlyWhenTheViewLeavesTheRunOrTheProjectChanged)
{
    Punkt(1, 0, 0xFE, Zt(8), 1);
    BuildAllWeekTimelines();
    TSimulationsCache cache;
    const TSimZeitraumTage tag{D(2024, 5, 6), D(2024, 5, 9)};
    const TSimZeitraumTage weiter = WeitererZeitraum(tag);
    EXPECT_EQ(weiter, (TSimZeitraumTage{D(2024, 5, 3), D(2024, 5, 12)}));
    EXPECT_TRUE(cache.Sicherstellen(1, tag, weiter));
    EXPECT_EQ(SimData.Start.Datum, D(2024, 5, 3));
    EXPECT_FALSE(cache.Sicherstellen(1, {D(2024, 5, 7), D(2024, 5, 10)}, weiter));
    EXPECT_TRUE(cache.Sicherstellen(2, {D(2024, 5, 7), D(2024, 5, 10)}, weiter));
    EXPECT_TRUE(cache.Sicherstellen(2, {D(2024, 5, 11), D(2024, 5, 14)}, WeitererZeitraum({D(2024, 5, 11), D(2024, 5, 14)})));
    // The wider period would end past 2099: the needed one runs alone.
    const TSimZeitraumTage spaet{D(2099, 12, 28), D(2099, 12, 31)};
    EXPECT_TRUE(cache.Sicherstellen(2, spaet, {D(2099, 12, 25), D(2100, 1, 3)}));
    EXPECT_EQ(SimData.Status, SimStatus::Gueltig);
    EXPECT_EQ(SimData.Start.Datum, spaet.Start);
    // The longest run stays within the period check.
    const TSimZeitraumTage lang = WeitererZeitraum({D(2024, 1, 1), D(2026, 8, 1)});
    EXPECT_LT(TageZwischen(lang.Start, lang.Ende), 1158);
}

} // namespace
