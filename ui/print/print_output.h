#pragma once

// Pages onto the printer, checked at every step: a print that did not happen
// is never reported as printed. A PDF file is drawn into memory first and
// then written through the checked file save, since the printer's own PDF
// output reports success even when the file could not be written.

#include <QString>

#include <functional>

class QPainter;
class QPrinter;

// Paints page i (0-based) of count.
using TPagePainter = std::function<void(QPainter& painter, int page)>;

// Empty when every page reached the printer or the file; else why not (a
// translated text).
QString PrintPagesTo(QPrinter& printer, int count, const TPagePainter& paintPage);
