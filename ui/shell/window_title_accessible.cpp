#include "shell/window_title_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class TWindowTitleFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange && QAccessible::isActive() && object->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(object);
            // A widget inside a window has a title of no one's concern; a
            // window named on purpose keeps that name whatever its title.
            if (widget->isWindow() && widget->accessibleName().isEmpty()) {
                QAccessibleEvent changed(object, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&changed);
            }
        }
        return false;
    }
};

} // namespace

void InstallWindowTitleAccessibility()
{
    // The application owns the filter: a new application (as in tests that
    // make one after another) gets one of its own.
    static QPointer<TWindowTitleFilter> filter;
    if (filter != nullptr)
        return;
    filter = new TWindowTitleFilter(qApp);
    qApp->installEventFilter(filter);
}
