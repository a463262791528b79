#pragma once

#include "shell/modal_dialog.h"

#include <array>
#include <memory>
#include <vector>

class QRadioButton;
class QTabWidget;
class QWidget;

namespace Ui {
class TFormDevice;
}

// The device choice of a new project: one tab per device family, a radio
// button per device type, and for the selected type its picture and data
// sheet. OK starts a new project for the type (result 1); Cancel changes
// nothing (3; 2 for the close box).
class TFormDevice : public TModalDialog {
    Q_OBJECT
public:
    explicit TFormDevice(QWidget* parent = nullptr);
    ~TFormDevice() override;

    // The device type of the first checked button of the active tab; 0 when
    // none is checked.
    int SelectedType() const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct TFamilyTab {
        QWidget* Sheet = nullptr;
        int Manufact = 0;
        const char* Caption = "";
        std::vector<QRadioButton*> Buttons;
    };

    void TabCaptionsSetzen();
    void FormActivate();
    void PageChanged();
    void ShowPanelOnActiveTab();
    void ShowDescription();
    void TntBitBtnOKClick();
    const TFamilyTab* ActiveFamily() const;

    std::unique_ptr<Ui::TFormDevice> ui;
    std::vector<TFamilyTab> families_;
};
