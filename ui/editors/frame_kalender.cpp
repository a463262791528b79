/*
 * Draws and drives the drop-down month calendar. A 7-column TDrawGrid paints, labels and selects
 * its cells through callbacks that all work from one day number, start_, and four title panels
 * step the month, with a timer repeating the step while a panel is held. SetDatum fixes the date,
 * the shown month and start_, and ZellDatum maps any cell back to a date from start_. SetModus
 * changes only the layout, so SetDatum must follow it to recompute start_ and the title. A chosen
 * day or a month step sets geaendert_, and Verlassen(true) turns that into one OnChange call.
 */
#include "editors/frame_kalender.h"

#include "ui_frame_kalender.h"

#include "drawing/system_colors.h"
#include "grid/draw_grid.h"
#include "holidays/holidays.h"
#include "texts/texts.h"
#include "time/calendar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

namespace {

constexpr int TitleHeight = 17;
// 7 columns of 24 pixels give 168; the title panels are placed against this width.
constexpr int GridWidth = TFrameKalender::Cols * TFrameKalender::ColWidth;
constexpr int NavWidth = 20;
// A held panel steps at once, again after 500 ms, then every 100 ms.
constexpr int FirstDelayMs = 500;
constexpr int RepeatMs = 100;
constexpr uint32_t TitleColour = 0xEFD3C6; // light blue
constexpr uint32_t HolidayBack = 0xD0D0FF;
constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t Grey = 0x808080;

TDatum Monatserster(const TDatum& d)
{
    return {d.Jahr, d.Monat, 1};
}

// QDate::addMonths keeps the day where the target month has it and otherwise falls back to that
// month's last day, so 31 January plus one month gives the last day of February.
TDatum MonateSpaeter(const TDatum& d, int months)
{
    const QDate q = QDateAusDatum(DatumBegrenzt(d));
    return DatumAusQDate(q.addMonths(months));
}

int64_t Tag(const TDatum& d)
{
    return TagAusDatum(d);
}

} // namespace

// ---- Title panels ------------------------------------------------------------

TKalenderKnopf::TKalenderKnopf(QWidget* parent)
    : QLabel(parent)
{
}

// Only the left button counts, and each callback is optional.
void TKalenderKnopf::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && OnMouseDown)
        OnMouseDown();
}

void TKalenderKnopf::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && OnMouseUp)
        OnMouseUp();
}

// ---- Day grid ----------------------------------------------------------------------

TDrawGrid* TFrameKalender::Grid() const
{
    return ui->TntDrawGridKalender;
}

// Row 0 is the weekday header and rows 1 and up are days. Later rules win: the selected day's
// background replaces the holiday one, and a day outside the shown month is drawn white with grey
// text even when it is a holiday or the selected day.
void TFrameKalender::DrawCell(QPainter& p, int c, int r, const QRect& cell)
{
    const bool mondayFirst = ErsterWochentag == 0;
    QFont normal = font();
    normal.setBold(false);
    const QRect text = cell.adjusted(0, 1, 0, 0);
    if (r == 0) {
        p.fillRect(cell, Qt::white);
        p.setPen(Qt::black);
        p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
        p.setFont(normal);
        // With Monday first, column 6 is Sunday and is drawn red.
        p.setPen(mondayFirst && c == 6 ? WinColor(Red) : QColor(Qt::black));
        p.drawText(cell, Qt::AlignCenter, CellText(c, r));
        return;
    }
    const TDatum d = ZellDatum(c, r);
    const bool shownMonth = d.Monat == erster_.Monat && d.Jahr == erster_.Jahr;
    QColor back = Qt::white;
    QColor fore = Qt::black;
    bool bold = false;
    // Full dates mark holidays on their exact date; the day-and-month modes ask IsFreeHolidayDate
    // instead.
    if (modus_ == 0) {
        fore = shownMonth ? (mondayFirst && c == 6 ? WinColor(Red) : QColor(Qt::black)) : WinColor(Grey);
        if (IsHolidayDate(d)) {
            bold = true;
            fore = WinColor(Red);
            back = WinColor(HolidayBack);
        }
    } else if (IsFreeHolidayDate(d)) {
        bold = true;
        fore = WinColor(Red);
        back = WinColor(HolidayBack);
    }
    if (d == datum_)
        back = WinColor(TitleColour);
    if (!shownMonth) {
        back = Qt::white;
        fore = WinColor(Grey);
    }
    p.fillRect(cell, back);
    const QString day = CellText(c, r);
    // Day-and-month modes leave other months' cells blank, so only the background is drawn there.
    if (day.isEmpty())
        return;
    QFont f = normal;
    f.setBold(bold);
    p.setFont(f);
    p.setPen(fore);
    p.drawText(text, Qt::AlignHCenter | Qt::AlignTop, day);
}

QString TFrameKalender::CellText(int c, int r) const
{
    if (r == 0)
        return WochentagKurz((c + ErsterWochentag) % 7 + 1);
    const TDatum d = ZellDatum(c, r);
    // Day and month only: the days of other months are left blank.
    if (modus_ != 0 && (d.Monat != erster_.Monat || d.Jahr != erster_.Jahr))
        return {};
    return QString::number(d.Tag);
}

void TFrameKalender::GridMouseDown(const TGridMouse& m)
{
    if (m.Button == Qt::LeftButton && m.Cell.IsValid())
        ZelleWaehlen(m.Cell.Col, m.Cell.Row);
}

void TFrameKalender::GridMouseMove(const TGridMouse& m)
{
    const QString hint = m.Cell.IsValid() ? ZellHinweis(m.Cell.Col, m.Cell.Row) : QString();
    Grid()->setToolTip(hint);
    // At once, not after the usual delay.
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(Grid()->viewport()->mapToGlobal(m.Pos), hint, Grid());
}

// ---- Calendar --------------------------------------------------------------------------

TFrameKalender::TFrameKalender(QWidget* parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::TFrameKalender>())
    , timer_(new QTimer(this))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FrameKalender"));
    timer_->setObjectName(QStringLiteral("TimerKalender"));
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    QPalette title = ui->PanelTop->palette();
    title.setColor(QPalette::Window, WinColor(TitleColour));
    ui->PanelTop->setPalette(title);
    TDrawGrid* grid = Grid();
    grid->setFrameStyle(QFrame::NoFrame);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->SetScrollBars({});
    grid->SetOptions({});
    grid->SetColor(Qt::white);
    grid->SetColCount(Cols);
    grid->SetRowCount(Rows);
    grid->SetFixedCols(0);
    grid->SetFixedRows(0);
    grid->SetDefaultColWidth(ColWidth);
    grid->SetDefaultRowHeight(RowHeight);
    // The eighth row lies below the grid's height.
    grid->SetRowHeight(7, -1);
    // The grid holds no data of its own; every cell is painted, labelled and judged selected
    // through these callbacks from start_ and datum_.
    grid->OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rect, GridDrawStates) { DrawCell(p, c, r, rect); };
    grid->OnMouseDown = [this](const TGridMouse& m) { GridMouseDown(m); };
    grid->OnMouseMove = [this](const TGridMouse& m) { GridMouseMove(m); };
    grid->CellText = [this](int c, int r) { return CellText(c, r); };
    grid->CellSelected = [this](int c, int r) { return r >= 1 && ZellDatum(c, r) == datum_; };
    // Each panel steps by its month count; a year step is 12 months, so it also goes through
    // MonateSpaeter.
    const std::pair<TKalenderKnopf*, int> nav[] = {{ui->TntPanelPrevYear, -12}, {ui->TntPanelPrevMonth, -1},
        {ui->TntPanelNextMonth, 1}, {ui->TntPanelNextYear, 12}};
    for (const auto& knopf : nav) {
        const int months = knopf.second;
        knopf.first->OnMouseDown = [this, months] { NavDown(months); };
        knopf.first->OnMouseUp = [this] { NavUp(); };
    }
    connect(timer_, &QTimer::timeout, this, &TFrameKalender::TimerKalenderTimer);
    setFocusPolicy(Qt::NoFocus);
    // SetModus lays out the panels first, because SetDatum reads modus_ and the panel positions to
    // set start_ and the title.
    SetModus(0);
    SetDatum(datum_);
    hide();
}

TFrameKalender::~TFrameKalender() = default;

void TFrameKalender::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The title is rebuilt so the month name follows the new language.
        TitelSetzen();
    }
    QFrame::changeEvent(event);
}

bool TFrameKalender::RowShown(int r) const
{
    return r >= 0 && r < Rows && !Grid()->IsRowHidden(r);
}

void TFrameKalender::SetModus(int mode)
{
    modus_ = mode;
    const bool full = mode == 0;
    // Full dates need the header plus six week rows, 7 × 15 = 105 pixels: at most 6 leading days
    // plus 31 days make 37 cells, which fit in six rows. The other modes start the grid on the
    // 1st, so five rows (35 days) hold any month, and the header and row 6 are dropped.
    const int gridHeight = full ? 7 * RowHeight : 5 * RowHeight;
    Grid()->SetRowHeight(0, full ? RowHeight : -1);
    Grid()->SetRowHeight(6, full ? RowHeight : -1);
    ui->TntPanelPrevYear->setVisible(full);
    ui->TntPanelNextYear->setVisible(full);
    ui->TntPanelPrevMonth->move(full ? NavWidth : 0, 0);
    // In full mode the month panels sit inside the year panels: next month at 168 − 40 = 128,
    // otherwise at 148.
    ui->TntPanelNextMonth->move(GridWidth - (full ? 2 : 1) * NavWidth, 0);
    ui->TntDrawGridKalender->setGeometry(1, 1 + TitleHeight, GridWidth, gridHeight);
    // The frame's height follows the grid: 105 + 17 + 2 = 124 in full mode, 94 otherwise.
    resize(width(), gridHeight + TitleHeight + 2);
    ui->PanelBack->setGeometry(0, 0, width(), height());
    // A mode switch is not a user change, so nothing is reported for it.
    geaendert_ = false;
    Grid()->viewport()->update();
}

void TFrameKalender::SetDatum(const TDatum& d)
{
    const TDatum valid = DatumBegrenzt(d);
    if (modus_ == 1 || modus_ == 2) {
        // A fixed common or leap year decides whether 29 February has a cell; Titel never shows
        // the year in these modes.
        const uint16_t year = modus_ == 1 ? 2017 : 2016;
        datum_ = DatumBegrenzt(TDatum{year, valid.Monat, valid.Tag});
    } else {
        datum_ = valid;
        // Compared as day numbers, and only in full mode, so MinDate and MaxDate bound only full
        // dates.
        if (Tag(datum_) < Tag(MinDate))
            datum_ = MinDate;
        else if (Tag(datum_) > Tag(MaxDate))
            datum_ = MaxDate;
    }
    erster_ = Monatserster(datum_);
    TitelSetzen();
    // Days before the 1st fill the first row: a 1st whose IsoWochentag is 3 with ErsterWochentag 0
    // gives (3 − 0 + 6) % 7 = 2, so the grid starts two days earlier; a 1st whose IsoWochentag is
    // 1 gives 0.
    const int offset = modus_ == 0 ? (IsoWochentag(Tag(erster_)) - ErsterWochentag + 6) % 7 : 0;
    start_ = Tag(erster_) - offset;
    Grid()->viewport()->update();
}

QString TFrameKalender::Titel() const
{
    QString title = MonatName(erster_.Monat);
    if (modus_ == 0)
        title += QStringLiteral(" ") + QString::number(erster_.Jahr);
    return title;
}

void TFrameKalender::TitelSetzen()
{
    ui->TntLabelMonatJahr->setText(Titel());
    // The label fills the gap between the two month panels, so it depends on the positions
    // SetModus gave them.
    const int left = ui->TntPanelPrevMonth->geometry().right() + 1;
    const int right = ui->TntPanelNextMonth->x();
    ui->TntLabelMonatJahr->setGeometry(left, 0, right - left, TitleHeight);
}

TDatum TFrameKalender::GridStart() const
{
    return DatumAusTag(start_);
}

TDatum TFrameKalender::ZellDatum(int c, int r) const
{
    // Row 1 is the first week: cell (3, 2) is start_ + 10.
    return DatumAusTag(start_ + (r - 1) * 7 + c);
}

void TFrameKalender::ZelleWaehlen(int c, int r)
{
    // The header row and hidden rows hold no day.
    if (r < 1 || !RowShown(r))
        return;
    const TDatum d = ZellDatum(c, r);
    // In the day-and-month modes the blank cells of other months can't be chosen; in full mode
    // such a click moves to that month.
    if (modus_ != 0 && (d.Monat != erster_.Monat || d.Jahr != erster_.Jahr))
        return;
    // SetDatum may clamp to MinDate or MaxDate; the change is flagged and reported at once,
    // because Verlassen(true) follows.
    SetDatum(d);
    geaendert_ = true;
    Verlassen(true);
}

QString TFrameKalender::ZellHinweis(int c, int r) const
{
    if (r < 1 || !RowShown(r))
        return {};
    const TDatum d = ZellDatum(c, r);
    return modus_ == 0 ? FeiertagNameAmDatum(d) : FeiertagNameJaehrlich(d);
}

void TFrameKalender::Schritt(int months)
{
    // Steps from the chosen day rather than the 1st, so the day is kept wherever the target month
    // has it.
    SetDatum(MonateSpaeter(datum_, months));
}

void TFrameKalender::NavDown(int months)
{
    Schritt(months);
    // Kept for the timer's repeats.
    step_ = months;
    geaendert_ = true;
    // start resets the delay to the first one, even after an earlier run left the interval at 100
    // ms.
    timer_->start(FirstDelayMs);
}

void TFrameKalender::NavUp()
{
    timer_->stop();
}

void TFrameKalender::TimerKalenderTimer()
{
    Schritt(step_);
    // After the first tick the timer repeats at the faster rate until NavUp or Verlassen stops it.
    timer_->setInterval(RepeatMs);
}

void TFrameKalender::Verlassen(bool apply)
{
    hide();
    timer_->stop();
    QToolTip::hideText();
    // The flag is cleared before the callback, so a later Verlassen reports nothing new; leaving
    // without apply keeps it set.
    if (apply && geaendert_) {
        geaendert_ = false;
        if (OnChange)
            OnChange();
    }
}
