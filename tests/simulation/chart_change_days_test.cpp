// The chart on the days the clocks change: a view starts at 00:00 of its day
// by that day's own clock and shows what a run computes there. The
// reference is a held run that begins days earlier, so nothing of it depends
// on where the view's own run starts.

#include "sim_fixture.h"

#include "chart/chart_state.h"
#include "chart/chart_texts.h"
#include "chart/chart_view.h"

#include "texts/texts.h"

#include <QRegularExpression>

static void PrintTo(const TSimZeitraum& z, std::ostream* os)
{
    *os << "{" << z.Start << ", " << z.Ende << ", " << z.Zustand << ", " << z.Prog << "}";
}
static void PrintTo(const TSimPeriode& p, std::ostream* os)
{
    *os << "{" << p.Start << ", " << p.Ende << ", " << p.Prog << "}";
}

namespace {

constexpr int VorTage = 3; // the reference run starts this many days before the view

class ChartChangeDayTest : public SimTest {
protected:
    // Switches around midnight and in the hours the clocks change (00:00 to
    // 03:00 and 23:00): switching points and a pulse, or on and off ranges;
    // and a special program in force on `tag`.
    static void Programm(int k, TDatum tag)
    {
        for (int p = 0; p <= 1; ++p) {
            Data.K[k].P[p].SZ.clear();
            Data.K[k].P[p].DB.clear();
        }
        if ((DeviceInfo.KanalArt[k] & KindBits::Points) != 0) {
            for (const auto& [zeit, zu] : {std::pair{Zt(23), 1}, std::pair{Zt(0, 20), 0}, std::pair{Zt(0, 40), 1},
                     std::pair{Zt(2, 20), 0}, std::pair{Zt(2, 40), 1}, std::pair{Zt(6), 0}, std::pair{Zt(23, 30), 0}})
                Punkt(k, 0, 0xFE, zeit, zu);
            Impuls(k, 0, 0xFE, Zt(1, 10), Zt(0, 10));
        } else {
            Bereich(k, 0, 0xFE, Zt(22, 30), Zt(0, 20), 3);
            Bereich(k, 0, 0xFE, Zt(0, 40), Zt(2, 20), 3);
            Bereich(k, 0, 0xFE, Zt(2, 40), Zt(3, 20), 2);
            Bereich(k, 0, 0xFE, Zt(23, 10), Zt(23, 50), 3);
        }
        if (DeviceInfo.Programme >= 1) {
            Datum(k, 1, tag, tag);
            Punkt(k, 1, 0xFE, Zt(3, 30), 1);
            Punkt(k, 1, 0xFE, Zt(5), 0);
        }
    }

    // An own table whose changes fall on different hours from year to year,
    // midnight and the last hour of the day included: in 2096 summer begins
    // on 21 March at 00:00 and ends at 23:00, in 2025 it begins at 23:00 and
    // ends at 00:00.
    static void EigeneTabelle()
    {
        constexpr int Stunden[] = {0, 1, 2, 3, 23};
        Data.Setting.SoWiTab.Na = "OWN TABLE";
        for (int y = ErstesJahr; y <= LetztesJahr; ++y) {
            TSoWiZeile& z = Data.Setting.SoWiTab.Zeilen[y];
            z.A = 1;
            z.WD = D(2016, 3, 21);
            z.WSt = Stunden[(y + 4) % 5];
            z.SD = D(2016, 10, 20 + y % 7);
            z.SSt = Stunden[(y / 5) % 5];
        }
        ASSERT_EQ(Data.Setting.SoWiTab.Zeilen[2096].WSt, 0);
        ASSERT_EQ(Data.Setting.SoWiTab.Zeilen[2025].SSt, 0);
    }

    // The days on which the clocks change in the years of the period, by
    // the summer time of a run over each year.
    static std::vector<TDatum> Wechseltage(int von, int bis)
    {
        std::vector<TDatum> tage;
        for (int y = von; y <= bis; ++y) {
            Zeitraum(D(y, 1, 1), D(y, 12, 31));
            SimulationBerechnen();
            const int64_t s0 = SimData.StartSekunden;
            for (const TSommerIntervall& i : SimData.SommerSek) {
                // The begin's wall-clock day; the end's is that of its
                // repeated hour.
                for (const int64_t t : {i.Beginn, i.Ende - H})
                    if (t >= 0 && t < SimData.Dauer)
                        tage.push_back(SekundenZuDatumZeit(s0 + t).Datum);
            }
        }
        return tage;
    }

    // The view of `tag` at `zoom`, streamed as the chart shows it, against a
    // held run that starts VorTage earlier: the view starts at the first
    // moment of the run's axis whose wall clock reads `tag`, and its bars and
    // program lines are that run's, column by column.
    static void PruefenAm(TDatum tag, int zoom, int32_t breite)
    {
        SCOPED_TRACE(testing::Message() << DatumText(tag).toStdString() << " zoom " << zoom);
        TChartSicht s;
        s.Zoom = zoom;
        s.SichtStart = {tag, Zt(0)};
        ZeilenAnordnen(s);
        SichtAnpassen(s, breite);
        const TSimZeitraumTage z = SichtZeitraum(s.SichtStart, s.SichtSekunden);
        // No view starts after 1 October 2099, and the widest ones near it
        // need a period the check refuses.
        if (s.SichtStart.Datum != tag || z.Ende.Jahr > LetztesJahr)
            return;
        PixelListeStreamen(s);
        ASSERT_EQ(s.Status, SimStatus::Gueltig);
        // Midnight, or the moment summer time begins at it ("23:00/00:00").
        const QRegularExpression anfang(
            QStringLiteral("^%1 (00:00|23:00/00:00)").arg(QRegularExpression::escape(WochentagDatumText(tag))));
        EXPECT_TRUE(anfang.match(SichtbarerZeitraumText(s)).hasMatch()) << SichtbarerZeitraumText(s).toStdString();

        std::vector<std::vector<TSimZeitraum>> balken;
        std::vector<std::vector<TSimPeriode>> linien;
        for (int k = 1; k <= DeviceInfo.Kanaele; ++k) {
            balken.push_back(SimData.K[k].ErgebnisPixel);
            for (int q = 0; q <= DeviceInfo.Programme + 1; ++q)
                linien.push_back(SimData.K[k].P[q].Pixel);
        }

        const TDatum von = DatumAusTag(TagAusDatum(tag) - VorTage);
        const TDatum bis = std::min(DatumAusTag(TagAusDatum(z.Ende) + VorTage), D(LetztesJahr, 12, 31),
            [](const TDatum& a, const TDatum& b) { return TagAusDatum(a) < TagAusDatum(b); });
        Zeitraum(von, bis);
        SimulationBerechnen();
        ASSERT_EQ(SimData.Status, SimStatus::Gueltig);
        // The axis runs in standard time; the clocks show an hour more from
        // the begin of summer time to the moment they go back, an hour
        // before its interval's end.
        const auto wandzeit = [](int64_t t) {
            for (const TSommerIntervall& i : SimData.SommerSek)
                if (i.Beginn <= t && t < i.Ende - H)
                    return SimData.StartSekunden + t + H;
            return SimData.StartSekunden + t;
        };
        const int64_t mitternacht = SekundenSeit2000(TDatumZeit{tag, Zt(0)});
        int64_t erster = VorTage * T - 2 * H;
        while (wandzeit(erster) < mitternacht)
            erster += 60;
        EXPECT_EQ(s.VersatzAchse, erster - VorTage * T);

        // The run that starts earlier has entries left of the view: both
        // lists start at the view's edge.
        const auto abRand = [](auto list) {
            while (!list.empty() && list.front().Ende <= 0)
                list.erase(list.begin());
            if (!list.empty() && list.front().Start < 0)
                list.front().Start = 0;
            return list;
        };
        std::size_t j = 0;
        for (int k = 1; k <= DeviceInfo.Kanaele; ++k) {
            std::vector<TSimZeitraum> pixel;
            ErgebnisPixelBilden(SimData.K[k].Ergebnis, erster, s.SekProPixel, s.BreitePixel, pixel);
            EXPECT_EQ(abRand(balken[static_cast<std::size_t>(k - 1)]), abRand(pixel)) << "channel " << k;
            for (int q = 0; q <= DeviceInfo.Programme + 1; ++q) {
                std::vector<TSimPeriode> perioden;
                PeriodenPixelBilden(SimData.K[k].P[q].Perioden, erster, s.SekProPixel, s.BreitePixel, perioden);
                EXPECT_EQ(abRand(linien[j++]), abRand(perioden)) << "channel " << k << " program " << q;
            }
        }
    }

    // The day of a change and the one after it (a change at 23:00 moves the
    // next day's midnight; the first hour of the day after summer time begins
    // lies before that day's 00:00 on the axis).
    static void Pruefen(TDatum tag, int zoom, int32_t breite)
    {
        PruefenAm(tag, zoom, breite);
        PruefenAm(DatumAusTag(TagAusDatum(tag) + 1), zoom, breite);
    }
};

TEST_F(ChartChangeDayTest, OwnTableDayStartsAtItsOwnMidnightInEveryYear)
{
    // Switching points, and on/off ranges over an astro program in each of
    // its modes.
    for (const int geraet : {7, 40}) {
        SCOPED_TRACE(testing::Message() << "device " << geraet);
        Geraet(geraet);
        ASSERT_TRUE(SoWiRegelSetzen(SoWiTabelle));
        EigeneTabelle();
        const std::vector<TDatum> tage = Wechseltage(ErstesJahr, LetztesJahr);
        ASSERT_EQ(tage.size(), 2u * (LetztesJahr - ErstesJahr + 1));
        for (const TDatum& tag : tage) {
            Data.K[1].Mo = tag.Jahr % 4;
            Programm(1, tag);
            BuildAllWeekTimelines();
            Pruefen(tag, ZoomAnfang, 720);
        }
    }
}

TEST_F(ChartChangeDayTest, EveryZoomOnChangeDaysOfStandardRulesAndTheOwnTable)
{
    struct Fall {
        int geraet;
        int regel;
        int jahr;
    };
    // Europe, USA and New Zealand (summer over the new year); the own table
    // with changes at midnight and at 23:00.
    const Fall faelle[] = {{7, 1, 2008}, {7, 5, 2031}, {7, 10, 2057}, {7, SoWiTabelle, 2096},
        {7, SoWiTabelle, 2025}, {40, SoWiTabelle, 2096}, {40, SoWiTabelle, 2025}, {40, 1, 2024}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "device " << f.geraet << " rule " << f.regel);
        Geraet(f.geraet);
        ASSERT_TRUE(SoWiRegelSetzen(f.regel));
        EigeneTabelle();
        for (const TDatum& tag : Wechseltage(f.jahr, f.jahr)) {
            for (int k = 1; k <= DeviceInfo.Kanaele; ++k)
                Programm(k, tag);
            BuildAllWeekTimelines();
            for (int zoom = 0; zoom < ZoomStufen; ++zoom)
                Pruefen(tag, zoom, zoom < 4 ? 720 : 300);
        }
    }
}

} // namespace
