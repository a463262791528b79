#pragma once

#include <QLineEdit>

// An edit whose text stands at the right: the inner edit of the popup value
// editors, also used by other frames.
class TRightEdit : public QLineEdit {
public:
    explicit TRightEdit(QWidget* parent = nullptr) : QLineEdit(parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }
};
