#pragma once

// The analysis window: the analysis frame, the menu "File" (Export, Printer
// Setup, Print, Print Preview, Exit) and the "Close" button. It answers the
// printout's and the CSV export's questions for the captions of its labels.

#include "report/captions.h"
#include "shell/dialog_result.h"

#include "shell/modal_dialog.h"
#include <QPointer>

#include <memory>

namespace Ui {
class TFormAuswertung;
}
class TFrameSimuA;
class QMenu;

class TFormAuswertung : public TModalDialog {
public:
    explicit TFormAuswertung(QWidget* parent = nullptr);
    ~TFormAuswertung() override;

    TFrameSimuA* Frame() const { return frame_; }

    static constexpr int ResultExit = DialogResult::Ok;
    static constexpr int ResultClose = DialogResult::Closed;

    // The hidden debug form that Alt+H on "Close" opens.
    void SetDebugForm(QDialog* debug) { debug_ = debug; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Texte();
    void Drucken(bool vorschau);
    void Exportieren();

    QPointer<QDialog> debug_;
    std::unique_ptr<Ui::TFormAuswertung> ui;
    TFrameSimuA* frame_ = nullptr;
    QMenu* file_ = nullptr;
    QAction* export_ = nullptr;
    QAction* setup_ = nullptr;
    QAction* print_ = nullptr;
    QAction* preview_ = nullptr;
    QAction* exit_ = nullptr;
    TScopedCaptionSource captions_;
    TScopedCaptionSource frameCaptions_;
};
