#pragma once

// The language-device window: picks a language file, recognises its device
// from the name and programs it into the memory key.

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TFormSprachKestrom;
}

class TFormSprachKestrom : public QDialog {
    Q_OBJECT
public:
    explicit TFormSprachKestrom(QWidget* parent = nullptr);
    ~TFormSprachKestrom() override;

    Ui::TFormSprachKestrom& Form() { return *ui; }
    uint8_t DeviceType() const { return deviceType_; }

    // Shows the window with the file choice opened at once; the captions of
    // the program button and the window come from the main window's menu.
    int exec() override;

    // The memory-key transfer (the transfer window by default): its result,
    // -1 success, 1 a failure it has shown itself, else a message number.
    void SetTransferRunner(std::function<int()> run);

    void ButtonFileNameClick();
    void TntEditFileNameChange();
    void TntBitBtnProgramClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    void FormShow();
    void ShowMessage(int number);

    std::unique_ptr<Ui::TFormSprachKestrom> ui;
    uint8_t deviceType_ = 0;
    std::function<int()> runTransfer_;
};
