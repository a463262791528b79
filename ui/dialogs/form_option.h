#pragma once

#include "shell/dialog_result.h"
#include "shell/modal_dialog.h"

#include <QString>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Ui {
class TFormOption;
}

// One dialog for two commands: the project's texts (title, description,
// customer, creator, channel names and the names the device shows) as
// "Project Options", and the program's own settings (language, first day of
// the week, date format, currency) as "Settings PC Software". The mode is
// which tabs are visible. Results: 1 OK, 3 Cancel, 2 the close box or Escape.
class TFormOption : public TModalDialog {
    Q_OBJECT
public:
    static constexpr int ResultOk = DialogResult::Ok;
    static constexpr int ResultClosed = DialogResult::Closed;
    static constexpr int ResultAbort = DialogResult::Cancel;
    static constexpr int ChannelRows = 100;

    explicit TFormOption(QWidget* parent = nullptr);
    ~TFormOption() override;

    // Sets the dialog up as project options or program settings; the
    // callers then show it modally.
    void ProjektOptionen();
    void ProgrammEinstellungen();
    bool ProgrammModus() const;

    // The channel rows, for the windows and tests that look at one channel.
    QLineEdit* KanalNameEdit(int k) const;
    QLineEdit* KanalGeraetEdit(int k) const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void ListenFuellen();
    void TabsHervorheben();
    void TabGezeigt();
    void Beschriften();
    void EditGeaendert(QLineEdit* edit);
    void MemoGeaendert(QPlainTextEdit* memo);
    void KanalNameReturn(int k);
    void KanalGeraetGeaendert(int k);
    void KanalGeraeteLaden();
    void TntBitBtnOKClick();
    int GeraetLaenge() const;

    std::unique_ptr<Ui::TFormOption> ui;
    std::array<QLabel*, ChannelRows> kanalLabel_ {};
    std::array<QLineEdit*, ChannelRows> kanalName_ {};
    std::array<QLineEdit*, ChannelRows> kanalGeraet_ {};
    // The last text of each limited control that fitted, so that a change
    // that does not fit can be taken back.
    std::array<QString, 3> memoText_ {};
};
