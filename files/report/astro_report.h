#pragma once
// The yearly astro table of the channel and year the astro table dialog
// shows: section 1 the location (or the own table's switch), the location's
// and the channel's earliest and latest times; section 20 the days of January
// to June, then on a new page July to December.
class TReportFrame;

void AstroReportStep(TReportFrame& frame);
