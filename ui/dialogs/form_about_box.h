#pragma once

#include "shell/dialog_result.h"
#include "shell/modal_dialog.h"

#include <memory>

class QUrl;

namespace Ui {
class TFormAboutBox;
}

// The program's name, version and the maker's address. On the OK button, H
// shows the versions of the program's data and Alt+D opens the service
// window; any other key hides the versions again. Result 1 for OK, 2 for the
// close box or Escape.
class TFormAboutBox : public TModalDialog {
    Q_OBJECT
public:
    static constexpr int ResultOk = DialogResult::Ok;
    static constexpr int ResultClosed = DialogResult::Closed;

    explicit TFormAboutBox(QWidget* parent = nullptr);
    ~TFormAboutBox() override;

    // The maker's web page, opened in the user's browser.
    static QUrl MakerUrl();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void GridFuellen();
    void LabelLinkClick();

    std::unique_ptr<Ui::TFormAboutBox> ui;
};
