/*
 * Sends each step of the project report to the routine of the section named in the frame's state,
 * and supplies that report's page-full rule. The frame asks ProjectPageFull after every step. It
 * ends a page early when too little room is left below Y for a channel head. With either
 * special-table flag, it also does so for the first step of sections 7 and 8. A section number
 * outside 1 to 16 ends the report.
 */
#include "report/project_report.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "report/page_renderer.h"

namespace {

// Room below Y that a channel head and its first lines need. With a bottom margin of 2800 and Y at
// 2500, 2500 + 336 = 2836 exceeds 2800, so the page ends and section 3 starts the next one.
constexpr int ChannelHeadReserve = 336;
constexpr int TableHeadReserve = 200;

} // namespace

void ProjectReportStep(TReportFrame& f)
{
    switch (f.S.Section) {
    case 1:
        ReportProjectTexts(f);
        return;
    case 2:
        ReportChannelsStart(f);
        return;
    case 3:
        ReportChannelHead(f);
        return;
    case 4:
        ReportProgramLoop(f);
        return;
    case 5:
        ReportProgramHead(f);
        return;
    case 6:
        ReportProgramContent(f);
        return;
    case 7:
        ReportSwitchings(f);
        return;
    case 8:
        ReportDateRanges(f);
        return;
    case 9:
        ReportNextProgram(f);
        return;
    case 10:
        ReportSettings(f);
        return;
    case 11:
        ReportLux(f);
        return;
    case 12:
        ReportDelays(f);
        return;
    case 13:
        ReportLocation(f);
        return;
    case 14:
        ReportChannelAstro(f);
        return;
    case 15:
        ReportMeterPulse(f);
        return;
    case 16:
        ReportTariffs(f);
        return;
    default:
        // A state from nowhere ends the report rather than repeating forever.
        f.FinishReport();
        return;
    }
}

bool ProjectPageFull(const TReportFrame& frame)
{
    const int bottom = frame.Metrics().MarginBottom;
    if (frame.S.Section == 3 && frame.Y + ChannelHeadReserve > bottom) {
        return true;
    }
    // The table rule holds only when either special flag is set. It applies only while the next
    // step is step 1 of section 7 or 8, and it keeps 200 units below Y.
    const bool specialTables = (DeviceInfo.FlagsB & (FlagB::SpecialUpToNMinus2 | FlagB::SpecialUpToN)) != 0;
    return specialTables && frame.S.Step == 1 && (frame.S.Section == 7 || frame.S.Section == 8)
        && frame.Y + TableHeadReserve > bottom;
}
