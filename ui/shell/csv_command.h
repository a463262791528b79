#pragma once

class TMainForm;

// The CSV export command of the main window (kind 0 from the File menu; the
// astro table dialog and the analysis window pass their own kinds): proposes
// the last export name in a save dialog, adds ".csv" to a name without an
// extension, asks before replacing an existing file and reports a failure.
void ExportCSV(TMainForm& form, int kind);
