/*
 * Builds the two auto-repeating arrow buttons and forwards their clicks to the optional OnUpClick
 * and OnDownClick handlers. While a handler is unset, a click on its button does nothing.
 */
#include "editors/spin_button.h"

#include <QToolButton>

namespace {

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setArrowType(arrow);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    // A held button repeats its click after 400 ms and then every 100 ms, and each repeat calls
    // the handler again.
    b->setAutoRepeatDelay(400);
    b->setAutoRepeatInterval(100);
    return b;
}

} // namespace

TSpinButton::TSpinButton(QWidget* parent)
    : QWidget(parent)
    , up_(ArrowButton(this, Qt::UpArrow, "UpButton"))
    , down_(ArrowButton(this, Qt::DownArrow, "DownButton"))
{
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [this] {
        if (OnUpClick)
            OnUpClick();
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        if (OnDownClick)
            OnDownClick();
    });
}

void TSpinButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The upper button gets the rounded-down half and the lower one the rest; for example, a
    // height of 21 gives 10 and 11.
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}
