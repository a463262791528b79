/*
 * Sends a number of pages to a printer or a PDF file, and returns a translated reason for the
 * first failure, or an empty text on success. PaintAll checks the start of the device, each new
 * page and the end. PrintPagesTo paints straight onto the printer unless the printer is set to a
 * named PDF file. In that case the pages go to a PDF writer in memory, and the bytes are then
 * saved with SaveFileAtomically.
 */
#include "print/print_output.h"

#include "io/ini_file.h"
#include "texts/translation.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

QString PaintAll(QPagedPaintDevice& device, int count, const TPagePainter& paintPage)
{
    QPainter painter;
    if (!painter.begin(&device))
        return tr_("The printer could not be started.");
    for (int page = 0; page < count; ++page) {
        // Begin opens the first page; each later page needs newPage. On failure the painter is
        // ended before the reason is returned.
        if (page > 0 && !device.newPage()) {
            painter.end();
            return tr_("The printer did not take the next page.");
        }
        paintPage(painter, page);
    }
    if (!painter.end())
        return tr_("The printer did not finish the print job.");
    return {};
}

} // namespace

QString PrintPagesTo(QPrinter& printer, int count, const TPagePainter& paintPage)
{
    const QString file = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || file.isEmpty())
        return PaintAll(printer, count, paintPage);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        // The writer takes the printer's resolution, so pixel sizes taken from the printer fit the
        // PDF page in the same way.
        pdf.setResolution(printer.resolution());
        pdf.setCreator(printer.creator());
        pdf.setTitle(printer.docName());
        // The pages are laid out on the whole paper, as on the printer,
        // which prints on its full page.
        QPageLayout layout = printer.pageLayout();
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(QMarginsF());
        pdf.setPageLayout(layout);
        // Returns before anything is saved, so a painting failure leaves the file unwritten.
        if (const QString error = PaintAll(pdf, count, paintPage); !error.isEmpty())
            return error;
    }
    QString reason;
    // The writer was destroyed at the end of the block, before the buffer is read.
    if (!SaveFileAtomically(file, buffer.data(), &reason))
        return tr_("The file %1 cannot be written: %2").arg(file, reason);
    return {};
}
