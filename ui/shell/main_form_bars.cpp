// The main window's bars: the tool bar with the device name (a click on it
// chooses another device), the tabs' highlight, and the status bar panels.

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_main_form.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/system_colors.h"
#include "project/project_globals.h"
#include "shell/forms.h"
#include "shell/status_bar.h"

#include "pages/frame_sonder_w.h"
#include "pages/frame_tj_sonder.h"

#include <QPainter>
#include <QTabBar>

#include <algorithm>

void TMainForm::TabsHervorheben()
{
    // Colours each tab's text in the system highlight colour if it is the current tab and in the
    // window text colour otherwise; ToolbarAktualisieren calls this, so the highlight follows
    // every page change.
    QTabWidget* pages = ui->TntPageControl;
    for (int i = 0; i < pages->count(); ++i)
        pages->tabBar()->setTabTextColor(
            i, i == pages->currentIndex() ? SysColor(SystemColor::Highlight) : SysColor(SystemColor::WindowText));
}

// Refreshes the tab highlight and the status bar, then decides whether Sort is offered; the tool
// button and the menu item always get the same value.
void TMainForm::ToolbarAktualisieren()
{
    TabsHervorheben();
    StatusBarAktualisieren();
    const QWidget* sheet = ui->TntPageControl->currentWidget();
    const uint32_t b = DeviceInfo.FlagsB;
    // True only when the frame's inner tab widget exists, has a current page, and that page is the
    // frame's switching-times tab.
    const auto showsSwitchingTimes = [](const auto* frame) {
        const QTabWidget* tabs = frame->PageControlTab();
        return tabs != nullptr && tabs->currentWidget() != nullptr && tabs->currentWidget() == frame->TabSheetSZTab();
    };
    bool sort = false;
    // While the current channel is a signal target, Sort stays off on every page; otherwise the
    // week sheet always allows it, and Sonder1 allows it only for the matching device flag and
    // frame showing its switching-times tab.
    if (!KanalIstSignalZiel(AktKanal)) {
        sort = sheet == ui->TntTabSheetWeek
            || ((b & (FlagB::SpecialUpToNMinus2 | FlagB::SpecialUpToN)) && sheet == ui->TntTabSheetSonder1 && showsSwitchingTimes(FrameTJSonder))
            || ((b & FlagB::Program1Entries) && sheet == ui->TntTabSheetSonder1 && showsSwitchingTimes(FrameSonderW));
    }
    ui->TntToolButtonSort->setEnabled(sort);
    ui->MenuSort->setEnabled(sort);
}

void TMainForm::StatusBarAktualisieren()
{
    const QWidget* sheet = ui->TntPageControl->currentWidget();
    // Panel 1 holds plain text; the argument is false on the settings and astro sheets and true on
    // all others. update() repaints panels 0 and 2, whose content is built at draw time.
    statusBar_->SetPanelText(1, ChannelPanelText(sheet != ui->TntTabSheetSettings && sheet != ui->TntTabSheetAstro));
    statusBar_->update();
}

void TMainForm::TntStatusBarDrawPanel(QPainter& painter, int panel, const QRect& rect)
{
    // Only panels 0 and 2 are drawn here, as memory and error content; the error content depends
    // on whether the week sheet is current. Any other panel number is left alone.
    if (panel == 0)
        DrawStatusPanel(painter, rect, statusBar_->font(), MemoryPanelContent());
    else if (panel == 2)
        DrawStatusPanel(painter, rect, statusBar_->font(),
            ErrorPanelContent(ui->TntPageControl->currentWidget() == ui->TntTabSheetWeek));
}

void TMainForm::BarAnordnen()
{
    QWidget* bar = ui->PanelBar;
    QWidget* right = ui->PanelBarRight;
    // The right panel is pinned to the bar's right edge first, because the label's limit below is
    // computed from its x.
    right->move(bar->width() - right->width(), 0);
    QLabel* label = ui->LabelDevice;
    label->adjustSize();
    // Centred, but never over the last tool button or the logo: on a narrow
    // screen a long device name moves right of the buttons and is cut at the
    // logo rather than covering either.
    constexpr int Gap = 8;
    const int left = ui->TntToolButtonOptimize->geometry().right() + 1 + Gap;
    const int limit = right->x() - Gap - ui->BevelDevice->width() - 10;
    // Example: bar 800 wide, optimize button ending at 300, right panel at 700, bevel 20 wide
    // gives left 309 and limit 662; a 200-wide name keeps 200, and its centre position 300 is
    // clamped up to 309. If limit is below left, width becomes 0.
    const int width = std::max(0, std::min(label->width(), limit - left));
    label->resize(width, 21);
    // The upper bound max(left, limit - width) keeps the clamp range valid (low never above high)
    // even when the name fills all the room; the fixed height 21 is centred vertically.
    label->move(std::clamp((bar->width() - width) / 2, left, std::max(left, limit - width)), (bar->height() - 21) / 2);
    // The bevel sits 10 pixels right of the label, the same 10 reserved in limit.
    ui->BevelDevice->move(label->x() + label->width() + 10, label->y());
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    BarAnordnen();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // A resize of the bar itself also re-lays it out, apart from the window's resizeEvent.
    if (watched == ui->PanelBar && event->type() == QEvent::Resize)
        BarAnordnen();
    // The device label acts as a button: hover recolours its Window palette entry, and a release
    // of any mouse button opens the device choice.
    if (watched == ui->LabelDevice) {
        QPalette pal = ui->LabelDevice->palette();
        switch (event->type()) {
        case QEvent::Enter:
            pal.setColor(QPalette::Window, WinColor(0xEFD3C6));
            ui->LabelDevice->setPalette(pal);
            break;
        case QEvent::Leave:
            pal.setColor(QPalette::Window, SysColor(SystemColor::BtnFace));
            ui->LabelDevice->setPalette(pal);
            break;
        case QEvent::MouseButtonRelease:
            NeuesProjektDialog();
            // The release is consumed here, so the base filter never sees it; Enter and Leave
            // still go on to it.
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
