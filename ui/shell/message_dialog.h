#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TFormMeldungen;
}

// The one dialog for errors, questions and notices. The range of the message
// number picks caption, icon, buttons and the focused button. Results: 1 OK
// or Yes, 7 No, 3 Cancel, 2 closed with the close box (or Escape).
class TFormMeldungen : public QDialog {
    Q_OBJECT
public:
    static constexpr int ResultYes = 1;
    static constexpr int ResultClosed = 2;
    static constexpr int ResultCancel = 3;
    static constexpr int ResultNo = 7;

    explicit TFormMeldungen(QWidget* parent = nullptr);
    ~TFormMeldungen() override;

    void SetMeldung(int number);

    void reject() override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormMeldungen> ui;
    int focusButton_ = 0; // 0 Yes, 1 No
    int number_ = 0;
};
