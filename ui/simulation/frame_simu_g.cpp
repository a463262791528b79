/*
 * Runs and shows the simulation chart: it lays out the tool bar, the step buttons, the label, bar
 * and axis boxes and the vertical scroll bar, and keeps the view state `sicht_` that every action
 * changes. Tool buttons, the zoom list, the "show all" box, the step buttons, keys, chart clicks,
 * hand drags and the date editor each change the start or the zoom of `sicht_` and then call
 * `Berechnen`. `Berechnen` arranges the rows, lays out the boxes, fits the view to the chart width
 * and, when asked to compute, streams a run into the pixel lists and calls `Pixelliste` to refresh
 * the start text, the axis marks and the paint. The three boxes paint from `sicht_` and `marken_`
 * through their callbacks, and during a hand drag `ziehDx_` shifts that paint without a new run
 * until the button is released. A held step button repeats through `takt_`: the first repeat comes
 * after 600 ms and each later one after 200 ms, until release or loss of focus.
 */
#include "simulation/frame_simu_g.h"

#include "rules/field_code_table.h"
#include "ui_frame_simu_g.h"

#include "drawing/cursors.h"
#include "editors/frame_date.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "simulation/chart_accessible.h"
#include "simulation/chart_glyphs.h"
#include "simulation/chart_renderer.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/calendar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

using namespace FieldCodes::SimuChart;
// Width of the label column left of the chart. The chart width is the frame width minus this, and
// minus the scroll bar while that shows.
constexpr int PanelLegendeBreite = 115;
// Height of the axis strip under the chart. `Anordnen` and `GanzeHoehe` both count it in the
// height the chart needs.
constexpr int AchsenHoehe = 34;
constexpr int ErstesIntervall = 600; // ms until a held step button repeats
// The gap between repeats after the first one, in ms.
constexpr int WeiteresIntervall = 200;

// The hourglass while the chart is computed and painted: a long period
// takes a moment.
class TSanduhr {
public:
    // The override cursor is pushed here and popped in the destructor, so every way out of the
    // scope restores it. Copying is deleted so one push is never popped twice.
    TSanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TSanduhr() { QApplication::restoreOverrideCursor(); }
    TSanduhr(const TSanduhr&) = delete;
    TSanduhr& operator=(const TSanduhr&) = delete;
};

} // namespace

TFrameSimuG::TFrameSimuG(QWidget* parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::TFrameSimuG>())
    , takt_(QtWiederholTakt(this))
{
    // Before the boxes exist: an assistive technology may ask for them as
    // soon as they are built.
    InstallChartAccessibility();
    ui->setupUi(this);
    setObjectName(QStringLiteral("FrameSimuG"));
    // The view starts at midnight of today's date until the user moves it.
    sicht_.SichtStart = TDatumZeit{DatumAusQDate(QDate::currentDate()), TZeit{}};
    // The timer is single shot, so each tick stops it, steps by the stored `schritt_`/`einheit_`
    // and re-arms it. A held button thus steps at 0, 600, 800, 1000 ms and so on until the release
    // stops it.
    takt_->OnTick = [this] {
        takt_->Stoppen();
        Verschieben();
        takt_->Starten(WeiteresIntervall);
    };
    ui->TntSpeedButtonPfeil->setIcon(ChartGlyph(TChartGlyph::Zeiger));
    ui->TntSpeedButtonHandMove->setIcon(ChartGlyph(TChartGlyph::Hand));
    ui->TntSpeedButtonZoomPlus->setIcon(ChartGlyph(TChartGlyph::ZoomPlus));
    ui->TntSpeedButtonZoomMinus->setIcon(ChartGlyph(TChartGlyph::ZoomMinus));
    ui->TntBitBtnMinusMinus->setIcon(ChartGlyph(TChartGlyph::ZurueckGross));
    ui->TntBitBtnMinus->setIcon(ChartGlyph(TChartGlyph::Zurueck));
    ui->TntBitBtnPlus->setIcon(ChartGlyph(TChartGlyph::Vor));
    ui->TntBitBtnPlusPlus->setIcon(ChartGlyph(TChartGlyph::VorGross));

    // The labels scroll with the bars because both boxes keep the full chart height and `Scrollen`
    // moves them together.
    ui->TntPaintBoxY->OnPaint = [this](QPainter& p, const QRect& r) {
        LabelsMalen(p, ui->TntPaintBoxY->width(), r, sicht_);
    };
    ui->TntPaintBoxX->OnPaint = [this](QPainter& p, const QRect& r) {
        p.fillRect(r, palette().window());
        // During a hand drag the axis is drawn shifted by `ziehDx_`, so it follows the mouse
        // before the run that comes on release.
        p.translate(ziehDx_, 0);
        // Labels are kept whole inside the part of the box that shows.
        AchseMalen(p, sicht_, marken_, ui->TntPaintBoxX->width() - ziehDx_);
    };
    ui->TntPaintBoxG->OnPaint = [this](QPainter& p, const QRect& r) {
        // The hourglass shows for the length of each bar paint.
        const TSanduhr sanduhr;
        p.translate(ziehDx_, 0);
        // The painter is already shifted by `ziehDx_`, so the dirty rectangle is shifted back into
        // chart coordinates. With `ziehDx_` 30, a repaint of x 0..100 asks the chart for x
        // -30..70.
        ChartMalen(p, ui->TntPaintBoxG->width(), r.translated(-ziehDx_, 0), sicht_, marken_);
    };
    ui->TntPaintBoxG->OnMouseDown = [this](QMouseEvent* e) { ChartMausDown(e); };
    ui->TntPaintBoxG->OnMouseMove = [this](QMouseEvent* e) { ChartMausMove(e); };
    ui->TntPaintBoxG->OnMouseUp = [this](QMouseEvent* e) { ChartMausUp(e); };
    ui->TntPaintBoxG->setFocusPolicy(Qt::StrongFocus);
    // A click on the axis or the labels only ends any open edit and redoes the layout. It starts
    // no run.
    ui->TntPaintBoxX->OnMouseDown = [this](QMouseEvent*) { Klick(); };
    ui->TntPaintBoxY->OnMouseDown = [this](QMouseEvent*) { Klick(); };

    // Changing the tool needs no run, because the period is unchanged. `Berechnen(false)` still
    // calls `Werkzeug`, which sets the matching cursor.
    for (QToolButton* b : {ui->TntSpeedButtonPfeil, ui->TntSpeedButtonHandMove, ui->TntSpeedButtonZoomPlus,
             ui->TntSpeedButtonZoomMinus})
        connect(b, &QToolButton::clicked, this, [this] {
            EingabeSetzen(0);
            Berechnen(false);
        });
    // The list index is the zoom level, and a new level shows a new period, so a run follows.
    connect(ui->TntComboBoxZoom, &QComboBox::activated, this, [this](int index) {
        EingabeSetzen(0);
        sicht_.Zoom = index;
        Berechnen(true);
    });
    // "Show all" changes which channel rows show, and with them the chart height, so it reruns.
    connect(ui->CheckBoxSonderProg, &QCheckBox::clicked, this, [this] {
        EingabeSetzen(0);
        Berechnen(true);
    });
    connect(ui->ScrollBarVert, &QScrollBar::valueChanged, this, [this](int pos) { Scrollen(pos); });
    connect(ui->TntButtonLegende, &QPushButton::clicked, this, [this] {
        if (OnLegende)
            OnLegende();
    });
    connect(ui->ButtonDebug, &QPushButton::clicked, this, [this] {
        if (OnDebug)
            OnDebug();
    });
    // Presses on the step buttons go through `eventFilter`, which repeats them while held. Their
    // `clicked` signal is not used.
    for (QPushButton* b : {ui->TntBitBtnMinusMinus, ui->TntBitBtnMinus, ui->TntBitBtnPlus, ui->TntBitBtnPlusPlus})
        b->installEventFilter(this);
    // The start date field opens the date editor on a click or a key, through `eventFilter`.
    ui->EditVerlaufStart->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
}

TFrameSimuG::~TFrameSimuG() = default;

void TFrameSimuG::SetTakt(std::unique_ptr<TWiederholTakt> takt)
{
    // A new time base replaces the one from the constructor. It gets the same tick handler,
    // because without it its ticks would do nothing.
    takt_ = std::move(takt);
    takt_->OnTick = [this] {
        takt_->Stoppen();
        Verschieben();
        takt_->Starten(WeiteresIntervall);
    };
}

void TFrameSimuG::Initialisieren()
{
    {
        // The zoom list's signals are blocked while it is refilled and its index is set.
        const QSignalBlocker block(ui->TntComboBoxZoom);
        ui->TntComboBoxZoom->clear();
        for (int i = 0; i < ZoomStufen; ++i)
            ui->TntComboBoxZoom->addItem(SimuZeitbereichText(i));
        // After the refill the list shows the current zoom level, not the first entry.
        ui->TntComboBoxZoom->setCurrentIndex(sicht_.Zoom);
    }
    ui->TntSpeedButtonPfeil->setChecked(true);
    ui->ScrollBarVert->setValue(0);
    // `Scrollen(0)` is called directly because `setValue(0)` emits nothing when the bar is already
    // at 0, and the boxes must still go back to the top.
    Scrollen(0);
    Berechnen(true);
}

int TFrameSimuG::GanzeHoehe() const
{
    // A fresh view is built here, with only the "show all" state copied, so the rows can be
    // counted without touching `sicht_`.
    TChartSicht s;
    s.Alle = ui->CheckBoxSonderProg->isChecked();
    ZeilenAnordnen(s);
    // One pixel more than the need: at the need itself the chart scrolls.
    return ui->PanelTool->height() + ui->PanelButton->height() + ChartHoehe(s) + AchsenHoehe + 4 + 1;
}

void TFrameSimuG::Anordnen()
{
    // The chart height comes from the rows `ZeilenAnordnen` set in `sicht_`, so `Berechnen` calls
    // it before this.
    const int chartHoehe = ChartHoehe(sicht_);
    QWidget* mitte = ui->PanelMitte;
    const int w = width();
    ui->PanelTool->setGeometry(0, 0, w, ui->PanelTool->height());
    mitte->setGeometry(0, ui->PanelTool->height(), w, std::max(height() - ui->PanelTool->height(), 0));
    const int knopf = ui->PanelButton->height();
    ui->PanelButton->setGeometry(0, 0, w, knopf);
    const int scrollBreite = ui->ScrollBarVert->sizeHint().width();
    const int bedarf = chartHoehe + AchsenHoehe + 4;
    // The chart scrolls when the middle panel is not taller than the button strip plus the need.
    // With a chart of 300, `bedarf` is 338, and with `knopf` at 30 a middle of 368 scrolls while
    // 369 does not. This is why `GanzeHoehe` adds one pixel.
    const bool scrollen = mitte->height() <= knopf + bedarf;
    const int simuHoehe = scrollen ? mitte->height() - knopf : bedarf;
    ui->PanelSimu->setGeometry(0, knopf, w, simuHoehe);
    // Without scrolling, the 4 spare pixels are kept below the axis. With scrolling, all but the
    // axis goes to the bars.
    const int gHoehe = std::max(simuHoehe - AchsenHoehe - (scrollen ? 0 : 4), 0);
    const int gBreite = std::max(w - PanelLegendeBreite - (scrollen ? scrollBreite : 0), 0);
    ui->PanelLegende->setGeometry(0, 0, PanelLegendeBreite, gHoehe);
    ui->PanelY->setGeometry(0, 0, PanelLegendeBreite, gHoehe);
    ui->PanelG->setGeometry(PanelLegendeBreite, 0, gBreite, gHoehe);
    ui->PanelX->setGeometry(PanelLegendeBreite, gHoehe, gBreite, AchsenHoehe);
    // The paint boxes keep the full chart height inside shorter panels. The panel clips them and
    // `Scrollen` moves them up.
    ui->TntPaintBoxG->resize(gBreite, chartHoehe);
    ui->TntPaintBoxX->resize(gBreite, AchsenHoehe);
    ui->TntPaintBoxY->resize(PanelLegendeBreite, chartHoehe);
    ui->ScrollBarVert->setVisible(scrollen);
    if (scrollen) {
        ui->ScrollBarVert->setGeometry(w - scrollBreite, 0, scrollBreite, gHoehe);
        // The range is the hidden part of the chart: a chart of 500 in a panel of 300 scrolls from
        // 0 to 200.
        ui->ScrollBarVert->setMaximum(std::max(chartHoehe - gHoehe, 0));
        ui->ScrollBarVert->setPageStep(std::max(gHoehe, 1));
        // One arrow click moves an eighth of the visible height, and at least one pixel.
        ui->ScrollBarVert->setSingleStep(std::max(gHoehe / 8, 1));
    } else {
        // Without a scroll bar the chart must sit at the top. The value change moves the boxes
        // back through `Scrollen`.
        ui->ScrollBarVert->setValue(0);
    }
    const int bw = ui->TntBitBtnPlusPlus->width();
    ui->TntBitBtnPlusPlus->move(w - bw, ui->TntBitBtnPlusPlus->y());
    // "+" sits left of "++", one button width plus 12 pixels from the right edge, using the width
    // of "++" for both.
    ui->TntBitBtnPlus->move(w - 2 * bw - 12, ui->TntBitBtnPlus->y());
}

// Chooses the chart cursor from the checked tool. A zoom tool that cannot go further (in at level
// 0, out at the last level) gets the plain cursor, and its button is disabled.
void TFrameSimuG::Werkzeug()
{
    const int z = sicht_.Zoom;
    QCursor cursor;
    if (ui->TntSpeedButtonZoomPlus->isChecked())
        cursor = z == 0 ? QCursor() : ProgramCursor(CrLupePlus);
    else if (ui->TntSpeedButtonZoomMinus->isChecked())
        cursor = z == ZoomStufen - 1 ? QCursor() : ProgramCursor(CrLupeMinus);
    else if (ui->TntSpeedButtonHandMove->isChecked())
        cursor = ProgramCursor(CrHandMove);
    ui->TntPaintBoxG->setCursor(cursor);
    ui->TntSpeedButtonZoomPlus->setEnabled(z != 0);
    ui->TntSpeedButtonZoomMinus->setEnabled(z != ZoomStufen - 1);
}

// The order matters. The rows come first because the layout needs the chart height. The layout
// comes before `SichtAnpassen` because that reads the width the layout set. Only with `rechnen`
// set does a run, a count and a repaint follow.
void TFrameSimuG::Berechnen(bool rechnen)
{
    sicht_.Alle = ui->CheckBoxSonderProg->isChecked();
    ZeilenAnordnen(sicht_);
    Anordnen();
    const TZoomStufe& z = ZoomStufe(sicht_.Zoom);
    ui->TntBitBtnMinus->setToolTip(ZeitVersatzText(-z.KleinSchritt, z.KleinEinheit));
    ui->TntBitBtnMinusMinus->setToolTip(ZeitVersatzText(-z.GrossSchritt, z.GrossEinheit));
    ui->TntBitBtnPlus->setToolTip(ZeitVersatzText(z.KleinSchritt, z.KleinEinheit));
    ui->TntBitBtnPlusPlus->setToolTip(ZeitVersatzText(z.GrossSchritt, z.GrossEinheit));
    for (QPushButton* b : {ui->TntBitBtnMinusMinus, ui->TntBitBtnMinus, ui->TntBitBtnPlus, ui->TntBitBtnPlusPlus})
        b->setAccessibleName(b->toolTip());
    Werkzeug();
    SichtAnpassen(sicht_, ui->TntPaintBoxG->width());
    if (!rechnen)
        return;
    const TSanduhr sanduhr;
    // The run is folded into the pixel lists as it goes: a chart holds no
    // result, so every view runs its own period.
    PixelListeStreamen(sicht_);
    // Only real runs are counted; layout-only calls return above.
    ++laeufe_;
    ui->TntPaintBoxY->update();
    Pixelliste();
}

// Refreshes the start text, the axis marks and the repaint of the axis and bars from the state the
// last run left in `sicht_`.
void TFrameSimuG::Pixelliste()
{
    ui->EditVerlaufStart->setText(DatumText(sicht_.SichtStart.Datum));
    marken_ = AchsenMarken(sicht_);
    ui->TntPaintBoxX->update();
    ui->TntPaintBoxG->update();
    // The accessible chart is reset because the channel states it reports have changed.
    ChartAccessibleReset(ui->TntPaintBoxG);
}

void TFrameSimuG::ErgebnisHalten()
{
    ::ErgebnisHalten(sicht_);
}

// Moves the start by the step that `Schritt` stored last. This is why the repeat ticks can call it
// again without knowing which button is held.
void TFrameSimuG::Verschieben()
{
    sicht_.SichtStart = SichtVerschoben(sicht_.SichtStart, schritt_, einheit_);
    Berechnen(true);
}

void TFrameSimuG::ZoomUm(int32_t x, bool hinaus)
{
    // `hinaus` goes one level up (out) and otherwise one level down (in), clamped to the valid
    // levels. At a limit the level stays the same, but the new start is still computed and a run
    // still follows.
    const int neu = std::clamp(sicht_.Zoom + (hinaus ? 1 : -1), 0, ZoomStufen - 1);
    // The start is computed from the old level before `Zoom` is overwritten, because `ZoomStart`
    // needs both the old and the new level.
    sicht_.SichtStart = ZoomStart(sicht_.SichtStart, x, sicht_.Zoom, neu);
    sicht_.Zoom = neu;
    Berechnen(true);
}

void TFrameSimuG::Schritt(int vorzeichen, bool gross)
{
    const TZoomStufe& z = ZoomStufe(sicht_.Zoom);
    // The step is signed and in the unit of the zoom level. For example, "--" gives minus the
    // level's large step in its large unit.
    schritt_ = vorzeichen * (gross ? z.GrossSchritt : z.KleinSchritt);
    einheit_ = gross ? z.GrossEinheit : z.KleinEinheit;
    Verschieben();
}

void TFrameSimuG::SchrittStarten(QPushButton* knopf)
{
    EingabeSetzen(0);
    // "--" and "++" take the large step, and "--" and "-" go back in time.
    const bool gross = knopf == ui->TntBitBtnMinusMinus || knopf == ui->TntBitBtnPlusPlus;
    const int vorzeichen = knopf == ui->TntBitBtnMinusMinus || knopf == ui->TntBitBtnMinus ? -1 : 1;
    Schritt(vorzeichen, gross);
    // One step is taken at once. The timer then waits 600 ms before the first repeat.
    takt_->Starten(ErstesIntervall);
}

bool TFrameSimuG::eventFilter(QObject* watched, QEvent* event)
{
    auto* knopf = qobject_cast<QPushButton*>(watched);
    // Only push buttons other than the legend and debug buttons count as step buttons.
    const bool schrittKnopf = knopf != nullptr && knopf != ui->TntButtonLegende && knopf != ui->ButtonDebug;
    if (schrittKnopf) {
        switch (event->type()) {
        // The second press of a quick pair comes as a double click: it is a
        // step like every other press.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(event);
            // Only a left press without the right button held steps.
            if (m->button() == Qt::LeftButton && (m->buttons() & Qt::RightButton) == 0) {
                knopf->setFocus();
                // The press is swallowed, so the button never presses itself. It is shown pressed
                // here by hand and released on the button release.
                knopf->setDown(true);
                SchrittStarten(knopf);
            }
            // Every press on a step button is consumed, including ones that do not step, so the
            // button's own click handling never runs.
            return true;
        }
        case QEvent::MouseButtonRelease:
            knopf->setDown(false);
            // Releasing the mouse ends the repeat.
            takt_->Stoppen();
            return true;
        // Losing the focus while held (for example, to another window) also ends the repeat, so no
        // tick runs on with the mouse gone. The event still goes on to the base class.
        case QEvent::FocusOut: takt_->Stoppen(); break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                // A key makes exactly one step. The timer that `SchrittStarten` started is stopped
                // at once, so keys never repeat through it.
                SchrittStarten(knopf);
                takt_->Stoppen();
                return true;
            }
            break;
        }
        default: break;
        }
    }
    if (watched == ui->EditVerlaufStart) {
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // A left click on the start field opens the date editor in place of the text field's
            // own handling.
            StartEditAuf();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_F4 || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                StartEditAuf();
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TFrameSimuG::StartEditAuf()
{
    TakeEditors(this);
    // The start field is marked as the active input, so `DatumGewaehlt` takes the chosen date into
    // the view.
    EingabeSetzen(FeldSichtStart);
    FrameDate->OnChange = [this] { DatumGewaehlt(); };
    FrameDate->DrawStyle = 0;
    // The calendar allows only dates between `SichtFruehestens` and `SichtSpaetestens`.
    FrameDate->MinDate = DatumZuDateTime(SichtFruehestens.Datum);
    FrameDate->MaxDate = DatumZuDateTime(SichtSpaetestens.Datum);
    const QRect r = PlatzUeber(ui->EditVerlaufStart, this);
    // The editor is placed over the start field and is at least 110 pixels wide.
    FrameDate->Platzieren(r.x(), r.y(), std::max(r.width(), 110), r.height(), 4, 8);
    FrameDate->Zeigen(DatumZuDateTime(sicht_.SichtStart.Datum));
}

void TFrameSimuG::DatumGewaehlt()
{
    // The edit-part bits are masked off, so any part of the start field counts. If another input
    // is active, the date is ignored and only the rerun happens.
    if ((AktEingabe & ~EditPartBits) == FeldSichtStart)
        sicht_.SichtStart = TDatumZeit{DatumAusDateTime(FrameDate->Date()), TZeit{}};
    Berechnen(true);
}

void TFrameSimuG::ChartMausDown(QMouseEvent* e)
{
    EingabeSetzen(0);
    if (e->button() == Qt::LeftButton && (e->buttons() & Qt::RightButton) == 0) {
        ui->TntPaintBoxG->setFocus();
        // The zoom tools zoom around the clicked column, with the chart margin `ChartRand` taken
        // off so the position is in chart coordinates.
        const int x = static_cast<int>(e->position().x());
        if (ui->TntSpeedButtonZoomPlus->isChecked()) {
            if (sicht_.Zoom > 0)
                ZoomUm(x - ChartRand, false);
        } else if (ui->TntSpeedButtonZoomMinus->isChecked()) {
            if (sicht_.Zoom < ZoomStufen - 1)
                ZoomUm(x - ChartRand, true);
        } else {
            // The screen x is remembered, so the drag distance is measured in screen pixels no
            // matter how the box is repainted. Only the hand tool starts a drag.
            mausX_ = static_cast<int>(e->globalPosition().x());
            ziehen_ = ui->TntSpeedButtonHandMove->isChecked();
        }
        // The zoom list follows a zoom made with the mouse without firing its own handler.
        const QSignalBlocker block(ui->TntComboBoxZoom);
        ui->TntComboBoxZoom->setCurrentIndex(sicht_.Zoom);
    }
    // This runs after a click zoom too, so the layout and the cursor match the new level.
    Berechnen(false);
}

void TFrameSimuG::ChartMausMove(QMouseEvent* e)
{
    const int x = static_cast<int>(e->position().x());
    const int y = static_cast<int>(e->position().y());
    const bool zeiger = ui->TntSpeedButtonPfeil->isChecked();
    // While the left button is held there is no hint. A drag only updates `ziehDx_` and repaints
    // shifted, and the run waits for the release.
    if ((e->buttons() & Qt::LeftButton) != 0) {
        if (!zeiger) {
            hinweis_.clear();
            QToolTip::hideText();
        }
        if (ziehen_) {
            ziehDx_ = static_cast<int>(e->globalPosition().x()) - mausX_;
            ui->TntPaintBoxX->update();
            ui->TntPaintBoxG->update();
        }
        return;
    }
    // A move to the same pixel as last time does nothing, so the tooltip is not shown again.
    if (x == hinweisX_ && y == hinweisY_)
        return;
    hinweisX_ = x;
    hinweisY_ = y;
    // The cursor column that the screen reader reports changes only right of the margin and only
    // when the column differs.
    if (x >= ChartRand && x - ChartRand != cursorX_) {
        cursorX_ = x - ChartRand;
        ChartAccessibleReset(ui->TntPaintBoxG);
    }
    hinweis_ = ChartHinweis(sicht_, x, y, zeiger);
    QString zeigen = hinweis_;
    // The hint uses `\r` between lines and the tooltip needs `\n`.
    zeigen.replace(u'\r', u'\n');
    ui->TntPaintBoxG->setToolTip(zeigen);
    if (zeigen.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(e->globalPosition().toPoint(), zeigen, ui->TntPaintBoxG);
}

void TFrameSimuG::ChartMausUp(QMouseEvent* e)
{
    if (!ziehen_ || e->button() != Qt::LeftButton)
        return;
    ziehen_ = false;
    EingabeSetzen(0);
    const int dx = static_cast<int>(e->globalPosition().x()) - mausX_;
    // The shift is cleared before the run, so the new chart is not painted shifted again.
    ziehDx_ = 0;
    // Dragging right shows earlier time. With `dx` = 40 and `SekProPixel` = 90, the start moves
    // 3600 s back. The product is taken in 64 bits.
    sicht_.SichtStart = SekundenZuDatumZeit(SekundenSeit2000(sicht_.SichtStart) - int64_t{dx} * sicht_.SekProPixel);
    Berechnen(true);
}

void TFrameSimuG::Scrollen(int pos)
{
    // The boxes move up by the scroll position inside their panels, which clip them.
    ui->TntPaintBoxG->move(0, -pos);
    ui->TntPaintBoxY->move(0, -pos);
}

void TFrameSimuG::Klick()
{
    setFocus();
    EingabeSetzen(0);
    Berechnen(false);
}

void TFrameSimuG::mousePressEvent(QMouseEvent* event)
{
    Klick();
    QFrame::mousePressEvent(event);
}

void TFrameSimuG::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // A hidden frame skips the layout and the run; `Initialisieren` does both when the window is
    // activated.
    if (!isVisible())
        return;
    // A resize goes back to the top, because the old scroll range may no longer fit.
    ui->ScrollBarVert->setValue(0);
    Scrollen(0);
    Berechnen(true);
}

// The chart's keys: arrows step like - and +, Page Up and Down like -- and
// ++, plus and minus zoom around the middle of the view.
void TFrameSimuG::keyPressEvent(QKeyEvent* event)
{
    // A key the open date editor leaves alone (Page Up, "+") comes here as
    // well: it is not meant for the chart and must not end the edit.
    if (FrameDate != nullptr && FrameDate->isAncestorOf(QApplication::focusWidget())) {
        event->ignore();
        return;
    }
    // The middle of the bar box, in the same chart coordinates the mouse zoom uses.
    const int mitte = ui->TntPaintBoxG->width() / 2 - ChartRand;
    switch (event->key()) {
    case Qt::Key_Left: EingabeSetzen(0); Schritt(-1, false); break;
    case Qt::Key_Right: EingabeSetzen(0); Schritt(1, false); break;
    case Qt::Key_PageUp: EingabeSetzen(0); Schritt(-1, true); break;
    case Qt::Key_PageDown: EingabeSetzen(0); Schritt(1, true); break;
    case Qt::Key_Plus:
        if (sicht_.Zoom > 0)
            ZoomUm(mitte, false);
        break;
    case Qt::Key_Minus:
        if (sicht_.Zoom < ZoomStufen - 1)
            ZoomUm(mitte, true);
        break;
    // Other keys go to the base class. The early return skips the zoom list update below.
    default: QFrame::keyPressEvent(event); return;
    }
    // After a step or a zoom by key, the zoom list shows the current level without firing its
    // handler.
    const QSignalBlocker block(ui->TntComboBoxZoom);
    ui->TntComboBoxZoom->setCurrentIndex(sicht_.Zoom);
}

void TFrameSimuG::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        const QSignalBlocker block(ui->TntComboBoxZoom);
        for (int i = 0; i < ui->TntComboBoxZoom->count(); ++i)
            ui->TntComboBoxZoom->setItemText(i, SimuZeitbereichText(i));
        if (isVisible())
            Berechnen(true);
    }
    QFrame::changeEvent(event);
}

QString TFrameSimuG::ZeitraumText() const
{
    return SichtbarerZeitraumText(sicht_);
}

QString TFrameSimuG::KanalText(int zeile) const
{
    // A row outside the shown channels gives an empty text.
    if (zeile < 0 || zeile >= KanalZeilen())
        return {};
    const int k = sicht_.Kanaele[static_cast<std::size_t>(zeile)];
    // The channel state at the cursor column is read only when the run is valid. Otherwise each
    // row reads the run's status text.
    const QString zustand = sicht_.Status == SimStatus::Gueltig ? KanalZustandText(sicht_, k, cursorX_)
                                                                 : ChartStatusText(sicht_.Status);
    return KanalName(k) + QStringLiteral(": ") + zustand;
}
