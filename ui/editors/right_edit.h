#pragma once

#include <QLineEdit>

// An edit whose text stands at the right: the inner edit of the popup value
// editors, also used by other frames.
class TRightEdit : public QLineEdit {
public:
    explicit TRightEdit(QWidget* parent = nullptr) : QLineEdit(parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }
};

// A field as narrow as the text it shows (two digits, or a time in 34
// pixels): the line edit's own inner margin is taken back so that the text
// fits, instead of being scrolled with its first digit cut.
inline void EngesFeld(QLineEdit* edit)
{
    edit->setTextMargins(-2, 0, -2, 0);
}
