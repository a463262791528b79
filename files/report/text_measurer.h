#pragma once
// The one place where report texts are measured. Fonts are sized in logical
// units (1/256 inch) from the cell heights of the report's text kinds, with
// hinting off, so a text is equally wide in the preview, in a PDF and on
// paper, and page breaks never depend on the output device.
#include <QFont>
#include <QString>

struct TTextKind {
    int Height = 40; // cell height in logical units
    bool Bold = false;
    bool operator==(const TTextKind&) const = default;
};

// The report's font of a text kind: "Arial" (Liberation Sans where Arial is
// not installed, with the same metrics), pixel size in logical units.
QFont ReportFont(const TTextKind& kind);

// Width of a text in logical units, rounded to whole units.
int ReportTextWidth(const TTextKind& kind, const QString& text);

// Ascent of the font in logical units: the baseline lies this far below the
// top of a text line.
double ReportTextAscent(const TTextKind& kind);

// The longest beginning of a text that is at most width units wide (a
// character is never split from its second half).
QString ReportTextCut(const TTextKind& kind, const QString& text, int width);
