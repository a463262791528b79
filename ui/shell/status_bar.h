#pragma once

// The main window's status bar: memory use, current channel, and the error
// state or the weekly on-time of the current channel.

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QPainter;

// What a drawn panel shows: a regular text and right after it a bold one,
// on a fill colour.
struct TStatusPanelContent {
    QString Text;
    QString BoldText;
    QColor Fill;
    QColor TextColor;
    QColor BoldColor;
};

// Panel 0 from Data2's memory count, the device capacity and FreeMemory.
TStatusPanelContent MemoryPanelContent();
// Panel 2; weeklyPage: the weekly-program page is the active page.
TStatusPanelContent ErrorPanelContent(bool weeklyPage);
// Panel 1; channelPage: the active page is neither the device settings nor
// the astro page.
QString ChannelPanelText(bool channelPage);

// Draws a panel's content into rect (text from its left + 2 and its top).
void DrawStatusPanel(QPainter& painter, const QRect& rect, const QFont& font, const TStatusPanelContent& content);

class TStatusBar : public QWidget {
    Q_OBJECT
public:
    static constexpr std::array<int, 4> PanelWidths = {150, 150, 240, 50};

    explicit TStatusBar(QWidget* parent = nullptr);

    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;
    QRect PanelRect(int panel) const;

    // Draws the owner-drawn panels 0 and 2.
    std::function<void(QPainter& painter, int panel, const QRect& rect)> OnDrawPanel;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<QString, 4> texts_;
};
