#pragma once

#include "shell/dialog_result.h"

// The simulation window: the chart frame over its whole client area, the
// menu "File" with "Exit" and the "Close" button.

#include "shell/modal_dialog.h"
#include <QPointer>

#include <memory>

namespace Ui {
class TFormSimulation;
}
class TFrameSimuG;

class TFormSimulation : public TModalDialog {
public:
    explicit TFormSimulation(QWidget* parent = nullptr);
    ~TFormSimulation() override;

    TFrameSimuG* Frame() const { return frame_; }

    // Modal results: "Exit" 1, "Close" and the close box 2.
    static constexpr int ResultExit = DialogResult::Ok;
    static constexpr int ResultClose = DialogResult::Closed;

    // The hidden debug form that Alt+H on "Close" opens.
    void SetDebugForm(QDialog* debug) { debug_ = debug; }

    // Opening: as high as the chart needs, so that a project of a few
    // channels leaves no empty space under the axis, up to the designed
    // height (or the larger one the user gave it) and the screen's.
    void setVisible(bool visible) override;

protected:
    void done(int r) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Texte();
    void Debug();

    QPointer<QDialog> debug_;
    std::unique_ptr<Ui::TFormSimulation> ui;
    TFrameSimuG* frame_ = nullptr;
    QAction* exit_ = nullptr;
    class QMenu* file_ = nullptr;
    int hoehe_ = 0; // the designed height
};
