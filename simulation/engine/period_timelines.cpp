#include "engine/period_timelines.h"

#include "devices/device_info.h"
#include "engine/program_timelines.h"
#include "engine/summer_phases.h"
#include "engine/week_walk.h"
#include "project/project_globals.h"
#include "rules/week_timeline.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int64_t W = WochenSekunden;

// On and off periods of one program: equal states merged where they overlap
// or touch, then an off period cuts the on periods it overlaps.
void ZustaendeVerschmelzen(std::vector<TSimZeitraum>& list)
{
    const auto nachStart = [](const TSimZeitraum& a, const TSimZeitraum& b) { return a.Start < b.Start; };
    if (!std::is_sorted(list.begin(), list.end(), nachStart))
        std::stable_sort(list.begin(), list.end(), nachStart);
    std::vector<std::pair<TSimZustand, std::size_t>> offen; // per state: the period that absorbs
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TSimZeitraum z = list[i];
        auto it = std::find_if(offen.begin(), offen.end(), [&](const auto& o) { return o.first == z.Zustand; });
        if (it != offen.end() && z.Start <= list[it->second].Ende) {
            list[it->second].Ende = std::max(list[it->second].Ende, z.Ende);
            continue;
        }
        list[out] = z;
        if (it != offen.end())
            it->second = out;
        else
            offen.emplace_back(z.Zustand, out);
        ++out;
    }
    list.resize(out);
}

void AusSchlaegtEin(std::vector<TSimZeitraum>& list, int32_t p)
{
    if (list.size() < 2)
        return;
    // Element i is done.back(), element i+1 is rest.back(): removing i+1,
    // inserting at i+2 and moving on are all O(1).
    std::vector<TSimZeitraum> rest(list.rbegin(), list.rend() - 1);
    std::vector<TSimZeitraum> done;
    done.reserve(list.size());
    done.push_back(list.front());
    while (!rest.empty()) {
        TSimZeitraum& i = done.back();
        TSimZeitraum& j = rest.back();
        const bool innen = i.Start <= j.Start && j.Start < i.Ende;
        if (innen && i.Zustand == SimZustand::FestAus && j.Zustand == SimZustand::FestEin) {
            if (i.Ende < j.Ende)
                j.Start = i.Ende;
            else
                rest.pop_back();
        } else if (innen && i.Zustand == SimZustand::FestEin && j.Zustand == SimZustand::FestAus) {
            if (i.Ende < j.Ende) {
                i.Ende = j.Start;
            } else {
                const TSimZeitraum tail{j.Ende, i.Ende, SimZustand::FestEin, p};
                const TSimZeitraum aus = j;
                i.Ende = j.Start;
                rest.pop_back();
                rest.push_back(tail);
                rest.push_back(aus);
            }
        } else {
            done.push_back(j);
            rest.pop_back();
        }
    }
    list.swap(done);
}

} // namespace

void PeriodenEreignisse(int k, int p)
{
    const int n = std::min<int>(DeviceInfo.Programme, MaxProgramm);
    if (!ProgrammImKanal(k, p))
        return;
    std::vector<TSimZeitraum>& list = SimData.K[k].P[p].Zeitraeume;
    const int64_t d = SimData.Dauer;
    const int64_t ws = SimData.StartWochenSekunde;

    if (p == n + 1) {
        const int v = FerienListValue(Data.Setting.Ferien[k].Fu);
        TSimZustand z = 0;
        if (v == 1)
            z = SimZustand::FestAus;
        else if (v == 2)
            z = SimZustand::FestEin;
        else if (v == 4 || v == 5)
            z = SimZustand::Zufall;
        if (z != 0)
            list.push_back({0, d, z, p});
        SommerzeitKorrekturPerioden(k, p);
        return;
    }
    if (DauerProgramm(p)) {
        list.push_back({0, d, p == n - 1 ? SimZustand::FestEin : SimZustand::FestAus, p});
        SommerzeitKorrekturPerioden(k, p);
        return;
    }

    const std::vector<TWSPeriode>& ranges = WData[k][p].Perioden;
    const auto hinzu = [&](const TWSPeriode& r, int64_t s, int64_t e) {
        const TSimZustand z = r.Art == 3 ? SimZustand::FestEin : SimZustand::FestAus;
        list.push_back({std::max<int64_t>(s, 0), std::min(e, d), z, p});
    };
    for (const TWSPeriode& r : ranges)
        if (r.Ende - W > ws)
            hinzu(r, r.Start - W - ws, r.Ende - W - ws);
    for (const TWSPeriode& r : ranges)
        if (r.Start <= ws && ws < r.Ende)
            hinzu(r, r.Start - ws, r.Ende - ws);
    if (!ranges.empty()) {
        const auto first
            = std::find_if(ranges.begin(), ranges.end(), [ws](const TWSPeriode& r) { return r.Start >= ws; });
        const std::size_t index = first == ranges.end() ? 0 : static_cast<std::size_t>(first - ranges.begin());
        WochenLauf(
            ranges, index, first == ranges.end() ? 1 : 0, d, [](const TWSPeriode& r) { return r.Start; },
            [&](const TWSPeriode& r, int64_t offset) {
                const int64_t s = r.Start + offset;
                if (s < d)
                    hinzu(r, s, r.Ende + offset);
                return true;
            });
    }
    ZustaendeVerschmelzen(list);
    AusSchlaegtEin(list, p);
    SommerzeitKorrekturPerioden(k, p);
}

