#pragma once

// Text placed as the old drawing calls placed it: by the top-left corner of
// the text line, not by its baseline; and the fonts the frames set, given in
// pixels so that fixed layouts fit whatever the screen's resolution.

#include <QFont>
#include <QString>

class QPainter;

// Draws text with its line's top-left corner at (x, y), in the painter's
// font and pen.
void TextOut(QPainter& painter, int x, int y, const QString& text);
// The text's width in the painter's font.
int TextWidth(const QPainter& painter, const QString& text);

// "Arial" (Liberation Sans on Linux) at a size in pixels.
QFont ArialPixel(int pixels, bool bold = false);
