/*
 * Exposes the simulation chart's paint box to accessibility as a list whose items are the channel
 * rows. A factory, installed once, recognises the paint box by its object name and an enclosing
 * TFrameSimuG, and builds a TChartAccessible for it. That interface registers one TKanalAccessible
 * per possible channel up front and deletes them again in its destructor. The list and its items
 * read texts, count and row rectangles from the frame each time they are asked, so they keep no
 * copy of the chart's data. ChartAccessibleReset only sends a change event for the box.
 */
#include "simulation/chart_accessible.h"

#include "simulation/frame_simu_g.h"
#include "texts/translation.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <array>

namespace {

const TFrameSimuG* FrameVon(const QObject* box)
{
    // Walks up the parent chain, starting with the object itself, to the nearest TFrameSimuG;
    // returns null when the box sits outside one.
    for (const QObject* o = box; o != nullptr; o = o->parent())
        if (const auto* f = dynamic_cast<const TFrameSimuG*>(o))
            return f;
    return nullptr;
}

class TKanalAccessible : public QAccessibleInterface {
public:
    TKanalAccessible(QWidget* box, int zeile)
        : box_(box)
        , zeile_(zeile)
    {
    }
    // An item is valid only while its box exists and still sits inside a frame; the QPointer
    // becomes null when the box is deleted.
    bool isValid() const override { return box_ && FrameVon(box_) != nullptr; }
    // Items have no QObject of their own; parent() leads back to the box's interface.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return box_ ? box_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(box_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        const TFrameSimuG* frame = isValid() ? FrameVon(box_) : nullptr;
        if (frame == nullptr || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        // Name and Value give the same channel text; every other text role is empty.
        return frame->KanalText(zeile_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const TFrameSimuG* frame = isValid() ? FrameVon(box_) : nullptr;
        // ZeilenY holds row boundaries, so row z needs entries z and z + 1; without them the rect
        // is empty.
        if (frame == nullptr || zeile_ + 1 >= static_cast<int>(frame->Sicht().ZeilenY.size()))
            return {};
        const auto& y = frame->Sicht().ZeilenY;
        const int oben = y[static_cast<std::size_t>(zeile_)];
        // The row boundaries are box coordinates, so they are mapped to global screen coordinates
        // for the rect.
        return QRect(box_->mapToGlobal(QPoint(0, oben)),
            QSize(box_->width(), y[static_cast<std::size_t>(zeile_) + 1] - oben));
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> box_;
    int zeile_;
};

class TChartAccessible : public QAccessibleWidget {
public:
    explicit TChartAccessible(QWidget* box)
        : QAccessibleWidget(box, QAccessible::List)
    {
        // All MaxKanal items exist from the start, so their ids stay stable; childCount decides
        // how many of them are exposed.
        for (int z = 0; z < MaxKanal; ++z)
            ids_[static_cast<size_t>(z)] = QAccessible::registerAccessibleInterface(new TKanalAccessible(box, z));
    }
    ~TChartAccessible() override
    {
        // The interfaces were registered with QAccessible, so they are deleted through it by id.
        for (const QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override
    {
        const TFrameSimuG* f = FrameVon(widget());
        // The count is capped at MaxKanal because ids_ has no more entries.
        return f == nullptr ? 0 : std::min(f->KanalZeilen(), MaxKanal);
    }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return QAccessible::accessibleInterface(ids_[static_cast<size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only the exposed items are searched, so the item of a row that is not shown yields -1.
        for (int z = 0; z < childCount(); ++z)
            if (QAccessible::accessibleInterface(ids_[static_cast<size_t>(z)]) == child)
                return z;
        return -1;
    }
    QString text(QAccessible::Text t) const override
    {
        const TFrameSimuG* f = FrameVon(widget());
        // Description and Value carry the visible period; the name is fixed.
        if (f != nullptr && (t == QAccessible::Description || t == QAccessible::Value))
            return f->ZeitraumText();
        if (t == QAccessible::Name)
            return tr_("Simulation");
        return QAccessibleWidget::text(t);
    }

private:
    std::array<QAccessible::Id, MaxKanal> ids_{};
};

QAccessibleInterface* ChartFactory(const QString&, QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    // For any other object the factory returns nullptr and does not claim it.
    if (w != nullptr && w->objectName() == QLatin1String("TntPaintBoxG") && FrameVon(w) != nullptr)
        return new TChartAccessible(w);
    return nullptr;
}

} // namespace

void InstallChartAccessibility()
{
    // The static flag keeps the factory from being installed a second time.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(ChartFactory);
        installed = true;
    }
}

void ChartAccessibleReset(QWidget* box)
{
    // Nothing is sent when accessibility is inactive or there is no box.
    if (!QAccessible::isActive() || box == nullptr)
        return;
    QAccessibleEvent e(box, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&e);
}
