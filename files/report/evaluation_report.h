#pragma once
// The printout of the evaluation: the period, the tariffs and, per valid
// channel, the texts of the analysis window's channel column.
class TReportFrame;

void EvaluationReportStep(TReportFrame& frame);
