#pragma once

// The holiday-set dialog: chooses the current set, creates, copies, renames
// and deletes own sets, and adds, changes and deletes the holidays of an own
// set. Every change is written to the set's file at once (there is no undo);
// a file that cannot be written, moved or deleted is reported. Holiday sets
// are no project data: the project is never marked modified here.

#include "holidays/holidays.h"
#include "shell/modal_dialog.h"

#include <memory>

class QComboBox;
class QListWidget;

namespace Ui {
class TFormFeiertag;
}

class TFormFeiertag : public TModalDialog {
public:
    explicit TFormFeiertag(QWidget* parent = nullptr);
    ~TFormFeiertag() override;

    void SetsZeigen();
    void SetZeigen();
    void RegelZeigen();

    QComboBox* ComboSet() const;
    QListWidget* ListBox() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Closing the set list, by a pick or not, moves on to the holidays.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The set-name dialog with its edit preset; the entered name, or an
    // empty one when it was not confirmed.
    QString NameFragen(const QString& preset);
    // Shows the sets as the files hold them now, then the result of the
    // operation (0 shows nothing). When another copy of the program had
    // changed the sets, the list is read afresh and the set shown before
    // stays current where it is found again.
    void Abschliessen(int result);
    // Writes neuesSet_ under a free number and makes it the current set;
    // a failure is shown.
    void NeuesSetSchreiben();
    // The holiday editor with the caption and holiday; true on "Save".
    bool Bearbeiten(const QString& caption, const TFeiertag& h);
    void SetNeu();
    void SetKopieren();
    void SetAendern();
    void SetLoeschen();
    void FeiertagNeu();
    void FeiertagAendern();
    void FeiertagLoeschen();

    std::unique_ptr<Ui::TFormFeiertag> ui;
    TFeiertage neuesSet_;
};
