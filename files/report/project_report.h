#pragma once
// The project report: numbered sections and steps, one step per call.
// Sections in order: 1 project texts, 13 location and favourites, 16 tariff
// programs, 2 start of the channels, per channel 3 head, 15 meter pulse,
// 11 lux values, 12 delay times, 14 astro settings, 4 program loop (5 program
// head, 6 program content, 7 switching entries, 8 date entries, 9 next
// program), and last 10 device settings.
class TReportFrame;

void ProjectReportStep(TReportFrame& frame);
// The page ends early to keep a channel head, or the header of a special
// program's table, together with what follows it.
bool ProjectPageFull(const TReportFrame& frame);

// The sections, one routine each.
void ReportProjectTexts(TReportFrame& f); // 1
void ReportLocation(TReportFrame& f); // 13
void ReportTariffs(TReportFrame& f); // 16
void ReportChannelsStart(TReportFrame& f); // 2
void ReportChannelHead(TReportFrame& f); // 3
void ReportMeterPulse(TReportFrame& f); // 15
void ReportLux(TReportFrame& f); // 11
void ReportDelays(TReportFrame& f); // 12
void ReportChannelAstro(TReportFrame& f); // 14
void ReportProgramLoop(TReportFrame& f); // 4
void ReportProgramHead(TReportFrame& f); // 5
void ReportProgramContent(TReportFrame& f); // 6
void ReportSwitchings(TReportFrame& f); // 7
void ReportDateRanges(TReportFrame& f); // 8
void ReportNextProgram(TReportFrame& f); // 9
void ReportSettings(TReportFrame& f); // 10

// After the last channel: the device settings on a new page, or the end.
void ReportChannelsEnd(TReportFrame& f);
