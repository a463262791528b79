/*
 * Runs the print preview and the print job for one report. The constructor builds the preview box
 * and the status labels; the box's page source reads the current page of pages_. exec takes the
 * printer's metrics, counts the pages and shows page 1, and drops the count when the dialog
 * closes. The buttons step through pages_, switch true size and print, and every page change ends
 * in ShowPage. LayoutPreview places the page in the scroll area after each viewport resize and
 * scroll. PrintPages counts again with the printer chosen in the dialog and paints the chosen
 * range through PrintPagesTo.
 */
#include "print/form_print.h"

#include "ui_form_print.h"

#include "print/preview_paint_box.h"
#include "print/print_output.h"
#include "report/page_renderer.h"
#include "texts/translation.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Printer pixels of a length in points.
int32_t PointsToPixels(double points, int dpi)
{
    // Points are 1/72 inch, so 36 points at 600 dpi give 36 * 600 / 72 = 300 pixels, rounded to
    // the nearest.
    return static_cast<int32_t>(std::lround(points * dpi / 72.0));
}

// The page metrics are worked out from this geometry: the whole paper in printer pixels, not just
// the printable area, with the unprintable top-left margin as the physical offset. Both axes use
// the printer's one resolution.
TPrinterGeometry GeometryOf(const QPrinter& printer)
{
    TPrinterGeometry g;
    const int dpi = printer.resolution();
    QPageLayout layout = printer.pageLayout();
    // Setting the units converts the layout's margins to points, the unit PointsToPixels expects.
    layout.setUnits(QPageLayout::Point);
    const QRect paper = layout.fullRectPixels(dpi);
    const QMarginsF unprintable = layout.minimumMargins();
    g.DpiX = dpi;
    g.DpiY = dpi;
    g.PhysWidth = paper.width();
    g.PhysHeight = paper.height();
    g.PhysOffsetX = PointsToPixels(unprintable.left(), dpi);
    g.PhysOffsetY = PointsToPixels(unprintable.top(), dpi);
    return g;
}

// Offers pages 1 to pageCount, preset to all of them. Returns true only when the user accepts, and
// the printer then holds the chosen range.
bool RunPrintDialog(QWidget* parent, QPrinter& printer, int pageCount)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, pageCount);
    dialog.setFromTo(1, pageCount);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

TFormPrint::TFormPrint(QWidget* parent)
    : TModalDialog(parent, DialogResult::Ok, DialogResult::Ok, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
              | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TFormPrint>())
{
    ui->setupUi(this);

    // The black panel frames the page: the box sits 1 pixel in, and LayoutPreview makes the panel
    // 4 pixels wider and taller than the page.
    QPalette black = ui->PanelPreview->palette();
    black.setColor(QPalette::Window, Qt::black);
    ui->PanelPreview->setPalette(black);
    paintBox_ = new TPreviewPaintBox(ui->PanelPreview);
    paintBox_->move(1, 1);
    // The box asks for the current page on every paint, so after pages_ changes an update() is
    // enough to show the new page.
    paintBox_->SetPageSource([this] { return pages_.Current(); });

    statusPage_ = new QLabel(ui->TntStatusBar);
    statusPage_->setObjectName(QStringLiteral("StatusPanelPage"));
    statusPage_->setFixedWidth(100);
    statusSecond_ = new QLabel(ui->TntStatusBar);
    statusSecond_->setFixedWidth(50);
    ui->TntStatusBar->addWidget(statusPage_);
    ui->TntStatusBar->addWidget(statusSecond_);

    // These are the default dialogs. SetPrintDialog and SetPageSetupDialog replace them, and
    // PrintPages and PrinterSetup reach a dialog only through these members.
    printDialog_ = [this](QPrinter& printer, int pageCount) { return RunPrintDialog(this, printer, pageCount); };
    pageSetup_ = [this](QPrinter& printer) {
        QPageSetupDialog dialog(&printer, this);
        dialog.exec();
    };

    connect(ui->TntButtonNext, &QPushButton::clicked, this, &TFormPrint::TntButtonNextClick);
    connect(ui->TntButtonPrev, &QPushButton::clicked, this, &TFormPrint::TntButtonPrevClick);
    connect(ui->TntButtonZoom, &QPushButton::clicked, this, &TFormPrint::TntButtonZoomClick);
    connect(ui->TntButtonPrint, &QPushButton::clicked, this, &TFormPrint::TntButtonPrintClick);
    // Closing ends the dialog with 1, the same value exec returns.
    connect(ui->TntButtonClose, &QPushButton::clicked, this, [this] { done(1); });
    // The visible part of the box changes when a scroll bar comes or goes.
    ui->ScrollBoxPreview->viewport()->installEventFilter(this);
    // Scrolling moves the content widget, so the page is placed again on every scroll value.
    for (QScrollBar* bar : {ui->ScrollBoxPreview->horizontalScrollBar(), ui->ScrollBoxPreview->verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, [this] { LayoutPreview(); });
    }
    FormCreate();
}

TFormPrint::~TFormPrint() = default;

// Before the form is shown it uses the default metrics, so creating it does not build the printer.
// The window then fills the available area of the primary screen.
void TFormPrint::FormCreate()
{
    ui->retranslateUi(this);
    SetPageMetrics(false);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(screen->availableGeometry());
    }
    TrueSize = true;
    ResetPages();
    LayoutPreview();
}

void TFormPrint::changeEvent(QEvent* event)
{
    // retranslateUi resets the designer texts; ShowPage then writes the page status again in the
    // new language.
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ShowPage();
    }
    QDialog::changeEvent(event);
}

TPrintKind TFormPrint::Kind() const
{
    // The int in PrintKind is taken as the report kind as it stands.
    return static_cast<TPrintKind>(PrintKind);
}

// Built when first needed: asking the print system for its printers takes
// its time, and a user who never prints should not wait for it at start.
// Kept from then on, with what the page set-up and print dialogs chose.
QPrinter& TFormPrint::Printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setFullPage(true);
    }
    return *printer_;
}

void TFormPrint::SetPageMetrics(bool usePrinter)
{
    // With usePrinter false, Printer() is never called, so no printer gets built.
    metrics_ = usePrinter ? PageMetricsOf(GeometryOf(Printer())) : DefaultPageMetrics();
}

void TFormPrint::ResetPages()
{
    pages_.Reset();
    ShowPage();
}

void TFormPrint::NextPageState()
{
    pages_.Next();
    ShowPage();
}

void TFormPrint::PrevPageState()
{
    pages_.Prev();
    ShowPage();
}

// The count uses the current metrics_. The callers set the metrics first, as FormShow and
// PrintPages do.
void TFormPrint::CountPages()
{
    pages_.Count(Kind(), metrics_, ReportFileName());
    ShowPage();
}

QString TFormPrint::PageStatusText() const
{
    // PageIndex is 0-based, so the third page of 12 reads " Page 3/12".
    return QLatin1Char(' ') + tr_("Page") + QLatin1Char(' ') + QString::number(PageIndex() + 1) + QLatin1Char('/')
        + QString::number(PageCount());
}

void TFormPrint::ShowPage()
{
    // On the first or last page the matching button is disabled, so the buttons never step past
    // either end.
    ui->TntButtonNext->setEnabled(!pages_.AtLast());
    ui->TntButtonPrev->setEnabled(!pages_.AtFirst());
    statusPage_->setText(PageStatusText());
    paintBox_->setAccessibleName(PageStatusText().trimmed());
    paintBox_->update();
}

void TFormPrint::LayoutPreview()
{
    QScrollArea* box = ui->ScrollBoxPreview;
    const QSize client = box->viewport()->size();
    const int scrollX = box->horizontalScrollBar()->value();
    const int scrollY = box->verticalScrollBar()->value();
    // A widget that reports no logical dpi is treated as 96 dpi.
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const TPreviewPlacement p
        = PlacePreview(metrics_, TrueSize, dpi, client.width(), client.height(), scrollX, scrollY);
    // The placement is relative to the visible part of the box; the content
    // widget scrolls, so it is placed in content coordinates.
    QWidget* content = ui->ScrollBoxContent;
    const int left = p.Left + scrollX;
    const int top = p.Top + scrollY;
    // At true size a small edge stays below and right of the page; a fitted
    // page never needs a scroll bar.
    const int edge = TrueSize ? 4 : 0;
    // The panel is the page plus 4 pixels of frame. A 600x800 page placed at 10,10 at true size
    // needs content of at least 10 + 600 + 4 + 4 = 618 by 818. The content is never smaller than
    // the viewport.
    const QSize needed(std::max(client.width(), left + p.Width + 4 + edge),
        std::max(client.height(), top + p.Height + 4 + edge));
    if (content->size() != needed) {
        content->resize(needed);
    }
    ui->PanelPreview->setGeometry(left, top, p.Width + 4, p.Height + 4);
    paintBox_->setGeometry(1, 1, p.Width, p.Height);
}

bool TFormPrint::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the viewport are handled, and the event is still passed on.
    if (watched == ui->ScrollBoxPreview->viewport() && event->type() == QEvent::Resize) {
        LayoutPreview();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormPrint::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayoutPreview();
    paintBox_->update();
}

void TFormPrint::FormShow()
{
    // The preview and the count use the printer's paper, so they show the pages that would be
    // printed.
    SetPageMetrics(true);
    LayoutPreview();
    CountPages();
    ResetPages();
}

int TFormPrint::exec()
{
    // The result of the base exec is dropped: exec returns 1 however the dialog ended.
    FormShow();
    QDialog::exec();
    // FormClose: the count is dropped; the next showing counts afresh.
    pages_ = TPageList{};
    return 1;
}

void TFormPrint::TntButtonNextClick()
{
    NextPageState();
}

void TFormPrint::TntButtonPrevClick()
{
    PrevPageState();
}

void TFormPrint::TntButtonZoomClick()
{
    TrueSize = !TrueSize;
    // The old scroll position belongs to the other scale, so both bars go back to 0 before the
    // layout.
    ui->ScrollBoxPreview->horizontalScrollBar()->setValue(0);
    ui->ScrollBoxPreview->verticalScrollBar()->setValue(0);
    LayoutPreview();
    paintBox_->update();
}

void TFormPrint::TntButtonPrintClick()
{
    // The form closes whether the pages were printed, cancelled or failed; a failure has already
    // been shown by PrintPages.
    PrintPages();
    done(1);
}

void TFormPrint::PrinterSetup()
{
    pageSetup_(Printer());
}

bool TFormPrint::PrintPages()
{
    // The count offered in the dialog is made with the printer's paper, not
    // with whatever the last preview used.
    SetPageMetrics(true);
    CountPages();
    QPrinter& printer = Printer();
    if (!printDialog_(printer, PageCount())) {
        return false;
    }
    // The dialog may have chosen another printer or paper: count again, so
    // that the foot's page total matches the pages printed.
    SetPageMetrics(true);
    CountPages();
    // Without a page range every counted page is printed. With a range, both ends are clamped:
    // 5..99 with 12 pages prints 5..12, and a to-page of 0 means up to the last page.
    int first = 1;
    int last = PageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage(), 1, PageCount());
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() : PageCount(), first, PageCount());
    }
    // Each page is mapped onto the whole paper in printer pixels, since the printer prints on its
    // full page.
    const QRect paper(0, 0, metrics_.PhysWidth, metrics_.PhysHeight);
    const QString error = PrintPagesTo(printer, last - first + 1, [&](QPainter& painter, int page) {
        // page is 0-based within the range, and Request takes a 0-based index: page 0 of range
        // 5..12 asks for index 4.
        PaintReportPage(painter, paper, pages_.Request(first - 1 + page));
    });
    // The preview goes back to the first page of the new count, whether the print succeeded or
    // not.
    ResetPages();
    if (!error.isEmpty()) {
        // The warning belongs to the form only while the form is visible, otherwise to its parent
        // widget.
        QMessageBox::warning(isVisible() ? this : parentWidget(), tr_("Error"),
            tr_("Nothing was printed.") + u'\n' + error);
        return false;
    }
    return true;
}
