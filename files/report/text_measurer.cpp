#include "report/text_measurer.h"

#include <QFontMetricsF>

#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace {

// A cell height covers ascent and descent of the font; for Arial the em is
// 2048 of (1854 + 434) font units of that height.
constexpr double EmPerCellHeight = 2048.0 / 2288.0;

struct TFontEntry {
    QFont Font;
    std::unique_ptr<QFontMetricsF> Metrics;
};

// Fonts and metrics are built once per kind: the report asks for widths on
// every line of every page.
const TFontEntry& Entry(const TTextKind& kind)
{
    static std::map<std::pair<int, bool>, TFontEntry> cache;
    const auto key = std::make_pair(kind.Height, kind.Bold);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(kind.Height * EmPerCellHeight))));
        font.setBold(kind.Bold);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::ForceOutline);
        TFontEntry entry{font, std::make_unique<QFontMetricsF>(font)};
        it = cache.emplace(key, std::move(entry)).first;
    }
    return it->second;
}

} // namespace

QFont ReportFont(const TTextKind& kind)
{
    return Entry(kind).Font;
}

int ReportTextWidth(const TTextKind& kind, const QString& text)
{
    return static_cast<int>(std::lround(Entry(kind).Metrics->horizontalAdvance(text)));
}

double ReportTextAscent(const TTextKind& kind)
{
    return Entry(kind).Metrics->ascent();
}

QString ReportTextCut(const TTextKind& kind, const QString& text, int width)
{
    if (ReportTextWidth(kind, text) <= width)
        return text;
    // Widths grow with the length: the longest fitting beginning is found
    // by halving, so that a name of any length costs a few measurements.
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype mid = fits + (tooLong - fits) / 2;
        if (ReportTextWidth(kind, text.left(mid)) <= width)
            fits = mid;
        else
            tooLong = mid;
    }
    if (fits > 0 && text.at(fits - 1).isHighSurrogate())
        --fits;
    return text.left(fits);
}
