// A period-type program is built only around the segments in which it is in
// force: cut there, it must give what its list over the whole period gives,
// also where its ranges chain through the whole week (no moment parts them)
// and where a summer-time change falls into a build.

#include "devices/device_tables.h"
#include "engine/astro_timeline.h"
#include "engine/period_timelines.h"
#include "sim_fixture.h"

namespace {

class PeriodWindowsTest : public SimTest {
protected:
    static TDatum PlusTage(const TDatum& d, int64_t n) { return DatumAusTag(TagAusDatum(d) + n); }
};

TEST_F(PeriodWindowsTest, SegmentsCutFromBuildsAroundThemMatchTheWholePeriodList)
{
    struct Fall {
        const char* name;
        bool kette; // ranges that chain through the whole week
    };
    for (const Fall fall : {Fall{"chained", true}, Fall{"parted", false}})
        for (const TDatum von : {D(2024, 1, 1), D(2024, 3, 20), D(2024, 10, 15), D(2025, 6, 30)}) {
            SCOPED_TRACE(fall.name);
            SCOPED_TRACE(von.Monat);
            Geraet(43);
            SoWiRegelSetzen(1);
            for (int k = 1; k <= 2; ++k) {
                Data.K[k].Kf = 1;
                Data.K[k].Mo = k - 1;
                for (int p = 0; p <= 3; ++p) {
                    if (fall.kette) { // on all day, every day, in two touching halves
                        Bereich(k, p, 0xFE, Zt(6 + p), Zt(18 + p), 3);
                        Bereich(k, p, 0xFE, Zt(18 + p), Zt(6 + p), 3);
                    } else {
                        Bereich(k, p, 0xFE, Zt(6 + p, 15), Zt(9 + p), 3);
                    }
                    Bereich(k, p, Tag(1 + p) | Tag(3), Zt(8), Zt(2, 30), 2); // across midnight
                    Bereich(k, p, Tag(7), Zt(23), Zt(1), 3); // into the next week
                    if (p == 0)
                        continue;
                    Datum(k, p, PlusTage(von, 3 * p), PlusTage(von, 3 * p + 2 + 20 * p));
                    Data.K[k].P[p].DB.back().St = Zt(2 + p);
                    Data.K[k].P[p].DB.back().Et = Zt(1 + p);
                }
            }
            UpdateChannelKinds();
            Simulieren(von, PlusTage(von, 400));
            ASSERT_EQ(SimData.Status, 0);
            // The chained ranges take the whole-period list.
            EXPECT_EQ(TPeriodenFenster(1, 0).Moeglich(), !fall.kette);
            for (int k = 1; k <= 2; ++k) {
                const std::vector<TSimZeitraum> lauf = SimData.K[k].Ergebnis;
                EXPECT_FALSE(lauf.empty()) << k;
                EXPECT_EQ(AusGanzenListen(k), lauf) << k;
            }
        }
}

} // namespace
