/*
 * Exposes the week graph to assistive technology as a list with one item per display row. A
 * factory, installed at most once, recognises the graph's paint box by its object name and an
 * enclosing TFrameSZG, and wraps it in TGraphAccessible. That interface registers one
 * TGraphTagAccessible per row and deletes them when it is destroyed. Each item reads the current
 * program and the frame's slot marks only when it is queried, so it keeps no copy of the week.
 * GraphAccessibleReset sends a NameChanged event so that a reader asks again.
 */
#include "graph/graph_accessible.h"

#include "graph/frame_szg.h"
#include "graph/graph_labels.h"
#include "graph/graph_geometry.h"
#include "project/project_records.h"
#include "rules/selections.h"
#include "time/time_of_day.h"
#include "time/weekday_masks.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Walks the parent chain starting at the widget itself, so the frame is found however deep the
// paint box sits. When no ancestor is a TFrameSZG the result is null, which makes the items
// invalid and the factory decline.
const TFrameSZG* FrameVon(const QObject* gitter)
{
    for (const QObject* o = gitter; o != nullptr; o = o->parent())
        if (const auto* f = dynamic_cast<const TFrameSZG*>(o))
            return f;
    return nullptr;
}

// What starts on the day of a display row, slot by slot.
QString TagBeschreibung(const TFrameSZG& frame, int zeile)
{
    const TP* program = CurrentProgram();
    if (program == nullptr)
        return {};
    const TGraphMasse& m = frame.Masse();
    // Slot marks are indexed by the stored day, hence GespeicherterTag and the minus one; `start`
    // holds one word per slot of that day.
    const auto& start = frame.Marken().Start[static_cast<size_t>(GespeicherterTag(zeile) - 1)];
    QStringList teile;
    // Only slots whose start word has a StartBit::Arten bit set contribute. Each slot's hint lines
    // are joined by spaces and the slots by semicolons, so a day on which nothing starts gives an
    // empty string.
    for (int s = 0; s < m.SlotsProTag; ++s)
        if ((start[static_cast<size_t>(s)] & StartBit::Arten) != 0)
            teile << EintragsHinweis(*program, zeile, s, start[static_cast<size_t>(s)], m.RasterMinuten).join(u' ');
    return teile.join(QStringLiteral("; "));
}

// One entry as a screen reader reads it: "On 06:00", "Pulse On 12:00:15
// 00:05", "Cycle 08:00 (Pulse 00:01:00 Pause 00:01:00)", "On Period 22:00 -
// 02:00".
QString EintragText(const TSchaltzeit& e)
{
    switch (e.Ty) {
    case SZKindPulse:
        return SZArtText(e.Ty) + u' ' + SZStatusText(e.Zu) + u' ' + ZeitTextHMS(e.Ze) + u' ' + MinSecText(e.Im);
    case SZKindCycle:
        return SZArtText(e.Ty) + u' ' + ZeitText(e.Ze) + QStringLiteral(" (") + SZTabSpalte2Text(6).trimmed() + u' '
            + ZeitTextHMS(e.Pu) + u' ' + SZTabSpalte2Text(7).trimmed() + u' ' + ZeitTextHMS(e.Pa) + u')';
    case SZKindPeriod:
        return SZStatusText(e.Zu) + u' ' + ZeitText(e.Ze) + QStringLiteral(" - ") + ZeitText(e.Fe);
    default:
        return SZStatusText(e.Zu) + u' ' + ZeitText(e.Ze);
    }
}

// The day of a display row with every entry that starts on it, in time
// order: "Monday: On 06:00, Off 22:00".
QString TagName(int zeile)
{
    // The spoken name uses the display row plus one, while the entries below are chosen by the
    // weekday bit of the stored day.
    const QString tag = WochentagName(zeile + 1, true);
    const TP* program = CurrentProgram();
    if (program == nullptr)
        return tag;
    const uint8_t bit = WochentagBit(GespeicherterTag(zeile));
    std::vector<const TSchaltzeit*> eintraege;
    for (const TSchaltzeit& e : program->SZ)
        if ((e.We & bit) != 0)
            eintraege.push_back(&e);
    // The sort is stable, so entries with the same start minute keep their program order; an 06:00
    // entry listed after a 22:00 one still comes out first.
    std::stable_sort(eintraege.begin(), eintraege.end(),
        [](const TSchaltzeit* a, const TSchaltzeit* b) { return ZeitZuMinuten(a->Ze) < ZeitZuMinuten(b->Ze); });
    QStringList teile;
    for (const TSchaltzeit* e : eintraege)
        teile << EintragText(*e);
    // A day without entries is read as the bare day name, with no colon.
    return teile.isEmpty() ? tag : tag + QStringLiteral(": ") + teile.join(QStringLiteral(", "));
}

class TGraphAccessible;

// A child item with no QObject of its own. It reaches the grid only through a QPointer, so once
// the widget is gone isValid turns false and text and rect return empty values.
class TGraphTagAccessible : public QAccessibleInterface {
public:
    TGraphTagAccessible(QWidget* gitter, int zeile)
        : gitter_(gitter)
        , zeile_(zeile)
    {
    }
    bool isValid() const override { return gitter_ && FrameVon(gitter_) != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return gitter_ ? gitter_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The parent is whatever interface Qt holds for the grid widget, which the factory below makes
    // a TGraphAccessible.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(gitter_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        const TFrameSZG* frame = isValid() ? FrameVon(gitter_) : nullptr;
        if (frame == nullptr)
            return {};
        if (t == QAccessible::Name)
            return TagName(zeile_);
        // Description and Value give the same per-slot summary, so a reader finds it under either
        // role.
        if (t == QAccessible::Description || t == QAccessible::Value)
            return TagBeschreibung(*frame, zeile_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    // The row's band across the full grid width, in screen coordinates: with Zeilenhoehe 20, row 3
    // starts 60 px below the grid's top.
    QRect rect() const override
    {
        const TFrameSZG* frame = isValid() ? FrameVon(gitter_) : nullptr;
        if (frame == nullptr)
            return {};
        const int h = frame->Masse().Zeilenhoehe;
        return QRect(gitter_->mapToGlobal(QPoint(0, zeile_ * h)), QSize(gitter_->width(), h));
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> gitter_;
    int zeile_;
};

// Ids are kept in display-row order, so child(i) and indexOfChild agree with the row an item
// reports in its rect.
class TGraphAccessible : public QAccessibleWidget {
public:
    explicit TGraphAccessible(QWidget* gitter)
        : QAccessibleWidget(gitter, QAccessible::List)
    {
        for (int z = 0; z < GraphTage; ++z)
            ids_[static_cast<size_t>(z)] = QAccessible::registerAccessibleInterface(new TGraphTagAccessible(gitter, z));
    }
    // The children were registered with QAccessible, so they are removed through the registry here
    // rather than by delete.
    ~TGraphAccessible() override
    {
        for (const QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return GraphTage; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= GraphTage)
            return nullptr;
        return QAccessible::accessibleInterface(ids_[static_cast<size_t>(index)]);
    }
    // Linear search by interface pointer; -1 for an interface that is not one of this grid's rows.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int z = 0; z < GraphTage; ++z)
            if (QAccessible::accessibleInterface(ids_[static_cast<size_t>(z)]) == child)
                return z;
        return -1;
    }
    QString text(QAccessible::Text t) const override
    {
        // The translated default name is used only when the widget has no accessible name of its
        // own.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return tr_("Weekly Program");
        return QAccessibleWidget::text(t);
    }

private:
    std::array<QAccessible::Id, GraphTage> ids_{};
};

// Returns null for every other object so that Qt falls back to its own interfaces; both the name
// and the enclosing frame must match.
QAccessibleInterface* GraphFactory(const QString&, QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (w != nullptr && w->objectName() == QLatin1String("TntPaintBoxWoche") && FrameVon(w) != nullptr)
        return new TGraphAccessible(w);
    return nullptr;
}

} // namespace

void InstallGraphAccessibility()
{
    // The static flag keeps the factory from being installed again however often a graph is built.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(GraphFactory);
        installed = true;
    }
}

void GraphAccessibleReset(QWidget* gitter)
{
    // Nothing is sent while no assistive technology is active or without a widget. Because the
    // items compute their text when asked, this single event is enough for a reader to see the new
    // week.
    if (!QAccessible::isActive() || gitter == nullptr)
        return;
    QAccessibleEvent e(gitter, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&e);
}
