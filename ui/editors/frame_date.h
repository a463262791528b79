#pragma once

#include "editors/popup_editor.h"
#include "project/project_records.h"

#include <functional>
#include <memory>

class TFrameKalender;

namespace Ui {
class TFrameDate;
}

// The date editor with its drop-down calendar. Style 0 edits full dates;
// styles 1 and 2 edit day and month of a yearly rule, read in a common (1)
// or leap (2) year.
class TFrameDate : public TPopupEditor {
public:
    explicit TFrameDate(QWidget* parent = nullptr);
    ~TFrameDate() override;

    int DrawStyle = 0;
    TDateTime MinDate;
    TDateTime MaxDate;

    // The calendar that drops down; it reports its changes to this editor.
    void SetKalender(TFrameKalender* kalender);
    TFrameKalender* Kalender() const { return kalender_; }
    // Asked once before the calendar opens for the first time; the main
    // window shows the holiday-set question there.
    std::function<void()> OnErsteKalenderFrage;

    void Platzieren(int left, int top, int width, int height, int editTop, int fontSize);
    void SetDate(TDateTime value);
    TDateTime Date() const { return date_; }
    // The date the text reads as; the current value when it reads as none.
    TDateTime TextDate() const;
    void Zeigen(TDateTime value);

    // The drop-down button.
    void BitBtnDownClick();

    bool ZeichenErlaubt(QChar c) const override;
    Ui::TFrameDate& Form() { return *ui; }

protected:
    void Uebernehmen() override;
    void EnterGedrueckt() override;
    void MausAufEdit(QLineEdit* edit) override;
    bool GehoertDazu(const QWidget* w) const override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Aenderung(TDateTime value);
    bool Gleich(TDateTime a, TDateTime b) const;
    TDateTime Begrenzt(TDateTime value) const;
    void FormatSetzen() const;

    std::unique_ptr<Ui::TFrameDate> ui;
    TFrameKalender* kalender_ = nullptr;
    TDateTime date_ = 0;
};
