#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

// Two arrow buttons, one above the other, that step a value while held. They
// take no focus, so stepping leaves the focus in the editor's text.
class TSpinButton : public QWidget {
public:
    explicit TSpinButton(QWidget* parent = nullptr);

    std::function<void()> OnUpClick;
    std::function<void()> OnDownClick;

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};
