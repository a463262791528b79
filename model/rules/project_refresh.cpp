/*
 * Rebuilds the derived data in a fixed order: Data is copied into the work copy Data2, which is
 * optimized before the counts, checks and timelines run.
 */
#include "rules/project_refresh.h"

#include "astro/locations.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "rules/memory_count.h"
#include "rules/project_check.h"
#include "rules/sz_rules.h"
#include "rules/week_timeline.h"
#include "time/easter_cny.h"

void RefreshProjectData()
{
    FillEasterTable();
    LocationsFromProject();
    MatchLocation();
    CopyAllPrograms(Data, Data2);
    // Only Data2 is optimized here; Data is left as edited.
    OptimizeAll(Data2);
    AllMemoryCounts();
    CheckAll();
    BuildAllWeekTimelines();
    AllWeeklyOnTimes();
}
