#pragma once
// The project report: numbered sections and steps, one step per call.
// Sections in order: 1 project texts, 13 location and favourites, 16 tariff
// programs, 2 start of the channels, per channel 3 head, 15 meter pulse,
// 11 lux values, 12 delay times, 14 astro settings, 4 program loop (5 program
// head, 6 program content, 7 switching entries, 8 date entries, 9 next
// program), and last 10 device settings.
class TPageFrame;

void ProjectReportStep(TPageFrame& frame);

// The sections, one routine each.
void ReportProjectTexts(TPageFrame& f); // 1
void ReportLocation(TPageFrame& f); // 13
void ReportTariffs(TPageFrame& f); // 16
void ReportChannelsStart(TPageFrame& f); // 2
void ReportChannelHead(TPageFrame& f); // 3
void ReportMeterPulse(TPageFrame& f); // 15
void ReportLux(TPageFrame& f); // 11
void ReportDelays(TPageFrame& f); // 12
void ReportChannelAstro(TPageFrame& f); // 14
void ReportProgramLoop(TPageFrame& f); // 4
void ReportProgramHead(TPageFrame& f); // 5
void ReportProgramContent(TPageFrame& f); // 6
void ReportSwitchings(TPageFrame& f); // 7
void ReportDateRanges(TPageFrame& f); // 8
void ReportNextProgram(TPageFrame& f); // 9
void ReportSettings(TPageFrame& f); // 10

// After the last channel: the device settings on a new page, or the end.
void ReportChannelsEnd(TPageFrame& f);
