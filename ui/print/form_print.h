#pragma once

// The print form: a page-by-page preview of a report in a modal window, the
// page count, and printing all pages or a range after the print dialog
// (which also prints to a PDF file). Pages are drawn by the page renderer
// from the start states of one count; the preview draws only the page shown.

#include "report/page_list.h"

#include "shell/dialog_result.h"
#include "shell/modal_dialog.h"

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class TPreviewPaintBox;

namespace Ui {
class TFormPrint;
}

class TFormPrint : public TModalDialog {
    Q_OBJECT
public:
    explicit TFormPrint(QWidget* parent = nullptr);
    ~TFormPrint() override;

    Ui::TFormPrint& Form() { return *ui; }
    TPreviewPaintBox* PaintBoxPreview() const { return paintBox_; }

    // The report: 0 project, 1 astro table, 2 evaluation.
    int32_t PrintKind = 0;
    bool TrueSize = true;

    // Fills the metrics and margins from the printer (or the defaults
    // without it).
    void SetPageMetrics(bool usePrinter);
    void ResetPages();
    void NextPageState();
    void PrevPageState();
    void CountPages();
    // Counts with the printer's metrics, asks with the print dialog, counts
    // again with the printer then chosen and prints. False when nothing was
    // printed: cancelled, or failed, which a message has then told the user.
    bool PrintPages();
    void LayoutPreview();
    // The platform's page set-up dialog for the printer the form prints on.
    void PrinterSetup();

    const TPageMetrics& Metrics() const { return metrics_; }
    const TPageList& Pages() const { return pages_; }
    int PageIndex() const { return pages_.PageIndex(); }
    int PageCount() const { return pages_.PageCount(); }
    QPrinter& Printer();

    // The print dialog; tests answer it. It gets the printer and the page
    // count and returns true to print; the printer then holds the choice
    // (printer or file, range).
    using TPrintDialogRunner = std::function<bool(QPrinter& printer, int pageCount)>;
    void SetPrintDialog(TPrintDialogRunner runner) { printDialog_ = std::move(runner); }
    using TPageSetupRunner = std::function<void(QPrinter& printer)>;
    void SetPageSetupDialog(TPageSetupRunner runner) { pageSetup_ = std::move(runner); }

    // The preview opens at page 1 with a fresh count and always ends with 1.
    int exec() override;

    // The text of the first status panel: " Page n/N".
    QString PageStatusText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void ShowPage();
    void TntButtonNextClick();
    void TntButtonPrevClick();
    void TntButtonZoomClick();
    void TntButtonPrintClick();
    TPrintKind Kind() const;

    std::unique_ptr<Ui::TFormPrint> ui;
    std::unique_ptr<QPrinter> printer_;
    TPreviewPaintBox* paintBox_ = nullptr;
    QLabel* statusPage_ = nullptr;
    QLabel* statusSecond_ = nullptr;
    TPageMetrics metrics_ = DefaultPageMetrics();
    TPageList pages_;
    TPrintDialogRunner printDialog_;
    TPageSetupRunner pageSetup_;
};
