#pragma once

#include "editors/popup_editor.h"
#include "project/project_records.h"
#include "rules/field_codes.h"

#include <cstdint>
#include <memory>

class TRightEdit;

namespace Ui {
class TFrameZeit;
}

// The time editor: hour, minute and second in three small edits with a spin
// button. Which parts show and which may change is set per field; the part
// that has the keyboard is the part bit of AktEingabe.
class TFrameZeit : public TPopupEditor {
public:
    explicit TFrameZeit(QWidget* parent = nullptr);
    ~TFrameZeit() override;

    static constexpr uint32_t ShowHMS = EditPartBits;
    static constexpr uint32_t ShowHM = EditPartHour | EditPartMinute;
    static constexpr uint32_t ShowMS = EditPartMinute | EditPartSecond;

    uint32_t EditMaske = EditPartBits; // parts that may change
    uint32_t ShowMaske = ShowHMS; // parts that show
    bool Wrap = false; // minute steps carry into the hour
    bool Inaktiv = false; // "-" sets 24:00:00, no time
    int CarryDay() const { return carryDay_; }

    void Platzieren(int left, int top, int width, int height, int editTop);
    void SetZeit(const TZeit& t);
    TZeit GetZeit() const;
    void SetMaxZeit(const TZeit& t) { maxZeit_ = t; }
    void SetMinZeit(const TZeit& t) { minZeit_ = t; }
    TZeit MaxZeit() const { return maxZeit_; }
    TZeit MinZeit() const { return minZeit_; }
    void Fokussieren();

    void SpinUp();
    void SpinDown();

    bool ZeichenErlaubt(QChar c) const override;

    Ui::TFrameZeit& Form() { return *ui; }

protected:
    void Uebernehmen() override;
    void EnterGedrueckt() override;
    bool SonderTaste(QChar c) override;
    void MausAufEdit(QLineEdit* edit) override;
    void changeEvent(QEvent* event) override;

private:
    // schritt: an arrow step, one of a run that makes one change.
    void Aenderung(const TZeit& t, bool schritt = false);
    TRightEdit* EditOfPart(uint32_t part) const;

    std::unique_ptr<Ui::TFrameZeit> ui;
    TZeit zeit_;
    TZeit maxZeit_{24, 0, 0};
    TZeit minZeit_{0, 0, 0};
    int carryDay_ = 0;
    int columns_[4] = {};
};
