/*
 * Builds what the status bar's panels show from the project globals, and paints the bar as four
 * sunken panels side by side. MemoryPanelContent, ErrorPanelContent and ChannelPanelText compute
 * the content of panels 0, 2 and 1. DrawStatusPanel draws such a content as regular text followed
 * by bold text. TStatusBar stores a plain text per panel. For panels 0 and 2 it hands painting to
 * OnDrawPanel when that is set, so the owner can draw them with DrawStatusPanel.
 */
#include "shell/status_bar.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "rules/memory_count.h"
#include "project/project_globals.h"
#include "drawing/system_colors.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

const QColor ErrorFill = WinColor(0x3333FF);
const QColor Red = WinColor(0x0000FF);

TStatusPanelContent ErrorContent()
{
    // Used both for a project-wide error and for a channel error; it has no bold part.
    return {QStringLiteral("   ") + ProgrammFehlerText(), QString(), ErrorFill, Qt::black, Qt::black};
}

int TextPanelHeight()
{
    // The bar is the default font's line height plus 6 pixels; for example, a 16-pixel line gives
    // a 22-pixel bar.
    return QFontMetrics(QFont()).height() + 6;
}

} // namespace

TStatusPanelContent MemoryPanelContent()
{
    TStatusPanelContent c;
    c.Text = QStringLiteral("  ") + tr_("Memory") + QStringLiteral(" ");
    // Shows used/capacity, for example 1200/1000 when the project needs more than the device
    // holds.
    c.BoldText = QString::number(Data2.SpeicherGesamt) + QStringLiteral("/") + QString::number(DeviceInfo.Speicher);
    c.Fill = SysColor(SystemColor::BtnFace);
    c.TextColor = Qt::black;
    // The count turns red only when FreeMemory is negative, the same test that refuses the
    // simulation window.
    c.BoldColor = FreeMemory() < 0 ? Red : QColor(Qt::black);
    return c;
}

TStatusPanelContent ErrorPanelContent(bool weeklyPage)
{
    // A project-wide error takes precedence on every page.
    if (Data.Fehler != 0)
        return ErrorContent();
    TStatusPanelContent c;
    c.Fill = SysColor(SystemColor::BtnFace);
    c.TextColor = c.BoldColor = Qt::black;
    // Off the weekly page, or without a valid current channel, the panel is empty but still
    // filled.
    if (!weeklyPage || !KanalGueltig(AktKanal))
        return c;
    if (Data.K[AktKanal].Fehler != 0)
        return ErrorContent();
    // Only devices with the weekly flag show the on-time; on other devices the panel stays empty.
    if (DeviceInfo.FlagsA & FlagA::WeeklyClass) {
        c.Text = QStringLiteral("  C") + QString::number(AktKanal) + QStringLiteral(" ") + tr_("On") + QStringLiteral("/")
            + tr_("Week") + QStringLiteral(":  ");
        // The on-time in seconds is split into hours, minutes and seconds. For example, 93784 s
        // gives hours 26, minutes 3 and seconds 4; the hours are not wrapped at 24 here.
        const int32_t s = Data2.K[AktKanal].Einschaltzeit;
        c.BoldText = DauerText(TZeit{s / 3600, (s / 60) % 60, s % 60});
    }
    return c;
}

QString ChannelPanelText(bool channelPage)
{
    // The panel stays empty on pages without a channel and when the device has only one channel.
    if (!channelPage || KanalAnzahl() == 1)
        return QString();
    return QStringLiteral("  ") + KanalName(AktKanal);
}

void DrawStatusPanel(QPainter& painter, const QRect& rect, const QFont& font, const TStatusPanelContent& content)
{
    // A filled rectangle leaves out its right and bottom edge.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1), content.Fill);
    QFont regular = font;
    regular.setBold(false);
    painter.setFont(regular);
    painter.setPen(content.TextColor);
    const QFontMetrics fm(regular);
    const int x = rect.left() + 2;
    painter.drawText(QPoint(x, rect.top() + fm.ascent()), content.Text);
    // With no bold text, the second font change is skipped.
    if (content.BoldText.isEmpty())
        return;
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(content.BoldColor);
    // The bold text starts at the regular text's advance, measured in the regular font. Each part
    // sits on its own font's ascent below the top.
    painter.drawText(QPoint(x + fm.horizontalAdvance(content.Text), rect.top() + QFontMetrics(bold).ascent()),
        content.BoldText);
}

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TntStatusBar"));
    setFixedHeight(TextPanelHeight());
}

void TStatusBar::SetPanelText(int panel, const QString& text)
{
    // Panel numbers out of range are ignored.
    if (panel < 0 || panel >= static_cast<int>(texts_.size()))
        return;
    texts_[static_cast<size_t>(panel)] = text;
    update();
}

QString TStatusBar::PanelText(int panel) const
{
    if (panel < 0 || panel >= static_cast<int>(texts_.size()))
        return QString();
    return texts_[static_cast<size_t>(panel)];
}

QRect TStatusBar::PanelRect(int panel) const
{
    // Each earlier panel adds its width plus a 2-pixel gap. For example, panel 2 starts at
    // 150+2+150+2 = 304 and is returned from x 305 with width 238.
    int left = 0;
    for (int i = 0; i < panel && i < static_cast<int>(PanelWidths.size()); ++i)
        left += PanelWidths[static_cast<size_t>(i)] + 2;
    // The last panel takes the rest of the bar's width, so PanelWidths[3] is not used here.
    const int w = panel < 3 ? PanelWidths[static_cast<size_t>(panel)] : width() - left;
    // The rect is inset by one pixel on each side and starts at y 2, so the border drawn just
    // outside it stays in the bar.
    return QRect(left + 1, 2, w - 2, height() - 3);
}

QSize TStatusBar::sizeHint() const
{
    return QSize(600, TextPanelHeight());
}

void TStatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), SysColor(SystemColor::BtnFace));
    for (int i = 0; i < 4; ++i) {
        const QRect r = PanelRect(i);
        // Sunken panel border.
        p.setPen(SysColor(SystemColor::BtnShadow));
        p.drawLine(r.left() - 1, r.top() - 1, r.right() + 1, r.top() - 1);
        p.drawLine(r.left() - 1, r.top() - 1, r.left() - 1, r.bottom() + 1);
        p.setPen(SysColor(SystemColor::BtnHighlight));
        p.drawLine(r.left() - 1, r.bottom() + 1, r.right() + 1, r.bottom() + 1);
        p.drawLine(r.right() + 1, r.top() - 1, r.right() + 1, r.bottom() + 1);
        if ((i == 0 || i == 2) && OnDrawPanel) {
            // The save/restore pair and the clip keep the callback's drawing and state changes
            // inside its own panel.
            p.save();
            p.setClipRect(r);
            OnDrawPanel(p, i, r);
            p.restore();
        } else {
            // Panels 1 and 3 show their stored text, and so do panels 0 and 2 when no callback is
            // set.
            p.setPen(Qt::black);
            p.setFont(font());
            p.drawText(QPoint(r.left() + 2, r.top() + QFontMetrics(font()).ascent()),
                texts_[static_cast<size_t>(i)]);
        }
    }
}
