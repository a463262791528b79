#pragma once

// The hidden service window of the about box: the two image saves of the
// simulation's service window.

#include "shell/modal_dialog.h"

#include <memory>

class TFormDebug;

namespace Ui {
class TFormAboutDebug;
}

class TFormAboutDebug : public TModalDialog {
    Q_OBJECT
public:
    explicit TFormAboutDebug(QWidget* parent = nullptr);
    ~TFormAboutDebug() override;

    // The window whose save actions the buttons run.
    void SetDebugForm(TFormDebug* form) { debug_ = form; }

private:
    std::unique_ptr<Ui::TFormAboutDebug> ui;
    TFormDebug* debug_ = nullptr;
};
