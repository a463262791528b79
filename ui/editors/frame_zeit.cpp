/*
 * Edits a time of day in up to three two-digit fields plus a spin button, bounded by minZeit_ and
 * maxZeit_ and laid out per ShowMaske. Platzieren places the fields on the columns that columns_
 * holds, computed once from text widths. SetZeit clamps a value, writes it into the fields and
 * keeps it in zeit_, and GetZeit reads the fields back. Typing, Enter, the spin button and the '-'
 * key all end in Aenderung, which reformats an unchanged value or stores a new one and reports it
 * through Aendern. carryDay_ records whether the last spin step wrapped into the next (+1) or
 * previous (−1) day.
 */
#include "editors/frame_zeit.h"

#include "ui_frame_zeit.h"

#include "drawing/system_colors.h"
#include "editors/right_edit.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "shell/main_form.h"
#include "texts/texts.h"

#include <QEvent>

#include <algorithm>

namespace {

constexpr int SpinWidth = 15;

int Sekunden(const TZeit& t)
{
    return t.Stunde * 3600 + t.Minute * 60 + t.Sekunde;
}

int Minuten(const TZeit& t)
{
    return t.Stunde * 60 + t.Minute;
}

TZeit AusMinuten(int minutes)
{
    // Seconds are dropped: 125 gives 2:05:00.
    return {minutes / 60, minutes % 60, 0};
}

// "--" is the no-time mark; the two-character edits hold it without the
// trailing blank the wider cells show.
bool IstKeineZeit(const QString& text)
{
    return text.trimmed() == QLatin1String("--");
}

int Zahl(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // Text that is no number reads as 0.
    return ok ? v : 0;
}

TTextMasse Masse(const QFont& font)
{
    // The main window's measured sizes are used once they are set.
    if (TextMasse.Breite00Punkt > 0)
        return TextMasse;
    // Without a main window (a frame on its own) measure the same way.
    QFont f = font;
    f.setPointSize(8);
    const QFontMetrics fm(f);
    return {fm.boundingRect(QStringLiteral("0")).height(), fm.horizontalAdvance(QStringLiteral("00")),
        fm.horizontalAdvance(QStringLiteral("00:")), fm.horizontalAdvance(QStringLiteral(":"))};
}

} // namespace

TFrameZeit::TFrameZeit(QWidget* parent)
    : TPopupEditor(parent)
    , ui(std::make_unique<Ui::TFrameZeit>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FrameZeit"));
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    QPalette pal = ui->PanelZeit->palette();
    pal.setColor(QPalette::Window, SysColor(SystemColor::Window));
    ui->PanelZeit->setPalette(pal);

    const TTextMasse m = Masse(font());
    const int w = m.Breite00Punkt;
    // The columns are where hour, minute, second and spin button start, each one width apart: with
    // a width of 20 they are 1, 21, 41 and 61.
    for (int i = 0; i < 4; ++i)
        columns_[i] = 1 + i * w;
    for (TRightEdit* e : {ui->RightEditZeith, ui->RightEditZeitm, ui->RightEditZeits}) {
        e->resize(m.Breite00, m.Hoehe0);
        // The edits are exactly as wide as "00".
        EngesFeld(e);
        FilterKeys(e);
    }
    ui->LabelDPP1->resize(m.BreitePunkt, m.Hoehe0);
    ui->LabelDPP2->resize(m.BreitePunkt, m.Hoehe0);
    ui->SpinButtonZeit->OnUpClick = [this] { SpinUp(); };
    ui->SpinButtonZeit->OnDownClick = [this] { SpinDown(); };
    hide();
}

TFrameZeit::~TFrameZeit() = default;

void TFrameZeit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    TPopupEditor::changeEvent(event);
}

void TFrameZeit::Platzieren(int left, int top, int width, int height, int editTop)
{
    setGeometry(left, top, width, height);
    ui->PanelZeit->setGeometry(0, 0, width, height);
    show();
    raise();
    const TTextMasse m = Masse(font());
    TRightEdit* edits[3] = {ui->RightEditZeith, ui->RightEditZeitm, ui->RightEditZeits};
    for (TRightEdit* e : edits)
        e->move(e->x(), editTop);
    ui->LabelDPP1->move(ui->LabelDPP1->x(), editTop);
    ui->LabelDPP2->move(ui->LabelDPP2->x(), editTop);
    // Shown parts fill the columns from the left, so the spin button follows the last shown part:
    // column 3 for three parts, column 2 for two.
    const auto place = [&](QWidget* w, int column) { w->move(columns_[column], editTop); };
    int spinColumn = 2;
    if (ShowMaske == ShowHMS) {
        place(edits[0], 0);
        place(edits[1], 1);
        place(edits[2], 2);
        ui->LabelDPP1->move(columns_[0] + m.Breite00, editTop);
        ui->LabelDPP2->move(columns_[1] + m.Breite00, editTop);
        for (QWidget* w : {static_cast<QWidget*>(edits[0]), static_cast<QWidget*>(edits[1]),
                 static_cast<QWidget*>(edits[2]), static_cast<QWidget*>(ui->LabelDPP1),
                 static_cast<QWidget*>(ui->LabelDPP2)})
            w->show();
        spinColumn = 3;
    } else if (ShowMaske == ShowMS) {
        edits[0]->hide();
        place(edits[1], 0);
        place(edits[2], 1);
        edits[1]->show();
        edits[2]->show();
        ui->LabelDPP1->move(columns_[0] + m.Breite00, editTop);
        ui->LabelDPP1->show();
        ui->LabelDPP2->hide();
    } else {
        place(edits[0], 0);
        place(edits[1], 1);
        edits[0]->show();
        edits[1]->show();
        edits[2]->hide();
        ui->LabelDPP1->move(columns_[0] + m.Breite00, editTop);
        ui->LabelDPP1->show();
        ui->LabelDPP2->hide();
    }
    ui->SpinButtonZeit->setGeometry(columns_[spinColumn], 0, SpinWidth, height);
    // A part can show and still be locked, because EditMaske only enables or disables.
    edits[0]->setEnabled((EditMaske & EditPartHour) != 0);
    edits[1]->setEnabled((EditMaske & EditPartMinute) != 0);
    edits[2]->setEnabled((EditMaske & EditPartSecond) != 0);
}

void TFrameZeit::SetZeit(const TZeit& t)
{
    TZeit z = t;
    // Compared as total seconds. With the default bounds 0:00:00 to 24:00:00, 12:75:00 is 47700
    // seconds, so it is in range and its minute is clamped to 59, giving 12:59:00. Only in-range
    // values are clamped part by part.
    if (Sekunden(z) > Sekunden(maxZeit_)) {
        z = maxZeit_;
    } else if (Sekunden(z) >= Sekunden(minZeit_)) {
        z.Minute = std::clamp(z.Minute, 0, 59);
        z.Sekunde = std::clamp(z.Sekunde, 0, 59);
    } else {
        z = minZeit_;
    }
    // 24:00 shows as '--' in both hour and minute, while seconds still show as digits.
    if (z.Stunde == 24 && z.Minute == 0) {
        ui->RightEditZeith->setText(QStringLiteral("--"));
        ui->RightEditZeitm->setText(QStringLiteral("--"));
    } else {
        ui->RightEditZeith->setText(TwoDigits(z.Stunde));
        ui->RightEditZeitm->setText(TwoDigits(z.Minute));
    }
    ui->RightEditZeits->setText(TwoDigits(z.Sekunde));
    zeit_ = z;
}

TZeit TFrameZeit::GetZeit() const
{
    const QString h = ui->RightEditZeith->text();
    const QString m = ui->RightEditZeitm->text();
    // The inverse of SetZeit: '--' reads as hour 24 or minute 0.
    return {IstKeineZeit(h) ? 24 : Zahl(h), IstKeineZeit(m) ? 0 : Zahl(m), Zahl(ui->RightEditZeits->text())};
}

void TFrameZeit::Aenderung(const TZeit& t, bool schritt)
{
    if (t == zeit_) {
        // Show the value as it stands again, e.g. "7" as "07".
        SetZeit(zeit_);
        return;
    }
    SetZeit(t);
    Aendern(schritt);
}

TRightEdit* TFrameZeit::EditOfPart(uint32_t part) const
{
    // The second bit wins over minute and hour; with no bit the hour is used.
    if (part & EditPartSecond)
        return ui->RightEditZeits;
    if (part & EditPartMinute)
        return ui->RightEditZeitm;
    return ui->RightEditZeith;
}

void TFrameZeit::Fokussieren()
{
    Binden();
    show();
    raise();
    TRightEdit* edit = EditOfPart(AktEingabe & EditPartBits);
    edit->setFocus(Qt::OtherFocusReason);
    // The whole part is selected, so typing replaces it.
    edit->selectAll();
}

void TFrameZeit::SpinUp()
{
    TZeit z = GetZeit();
    // Reset on each step, so CarryDay tells only about this one.
    carryDay_ = 0;
    const uint32_t part = AktEingabe & EditPartBits;
    if (part & EditPartSecond) {
        // Seconds wrap on their own: 59 goes to 0 without touching the minute and without a day
        // carry.
        z.Sekunde = z.Sekunde >= 59 ? 0 : z.Sekunde + 1;
    } else if (part & EditPartMinute) {
        // With Wrap the step counts in total minutes: with a maximum of 24:00 (1440), 23:59 goes
        // to 24:00, and 24:00 goes to minZeit_ with a carry into the next day. AusMinuten zeroes
        // the seconds.
        if (Wrap) {
            const int minutes = Minuten(z) + 1;
            if (minutes > Minuten(maxZeit_)) {
                z = minZeit_;
                carryDay_ = 1;
            } else {
                z = AusMinuten(minutes);
            }
        } else {
            // Without Wrap, 59 goes to 0 and the hour stays.
            z.Minute = z.Minute + 1 >= 60 ? 0 : z.Minute + 1;
        }
    } else {
        ++z.Stunde;
        // Past the largest hour it wraps to the smallest and the day carries forward; reaching 24
        // zeroes the minute, so the value reads 24:00.
        if (z.Stunde > maxZeit_.Stunde) {
            z.Stunde = minZeit_.Stunde;
            carryDay_ = 1;
        } else if (z.Stunde == 24) {
            z.Minute = 0;
        }
    }
    Aenderung(z, true);
}

void TFrameZeit::SpinDown()
{
    TZeit z = GetZeit();
    carryDay_ = 0;
    const uint32_t part = AktEingabe & EditPartBits;
    if (part & EditPartSecond) {
        z.Sekunde = z.Sekunde <= 0 ? 59 : z.Sekunde - 1;
    } else if (part & EditPartMinute) {
        if (Wrap) {
            const int minutes = Minuten(z) - 1;
            if (minutes < Minuten(minZeit_)) {
                z = maxZeit_;
                carryDay_ = -1;
            } else {
                z = AusMinuten(minutes);
            }
        } else {
            z.Minute = z.Minute - 1 < 0 ? 59 : z.Minute - 1;
        }
    } else {
        // At the smallest hour it wraps to the largest and the day goes back one; landing on 24
        // zeroes the minute.
        if (z.Stunde <= minZeit_.Stunde) {
            z.Stunde = maxZeit_.Stunde;
            carryDay_ = -1;
            if (z.Stunde == 24)
                z.Minute = 0;
        } else {
            --z.Stunde;
        }
    }
    Aenderung(z, true);
}

bool TFrameZeit::ZeichenErlaubt(QChar c) const
{
    return c.isDigit() || c == u'-';
}

bool TFrameZeit::SonderTaste(QChar c)
{
    // Acts only on '-' while Inaktiv is set, and returns false for any other key.
    if (c != u'-' || !Inaktiv)
        return false;
    carryDay_ = 0;
    Aenderung(KeineZeit);
    return true;
}

void TFrameZeit::EnterGedrueckt()
{
    carryDay_ = 0;
    // Enter commits the typed parts first, then OnEditReturn runs.
    Aenderung(GetZeit());
    if (OnEditReturn)
        OnEditReturn();
}

void TFrameZeit::Uebernehmen()
{
    carryDay_ = 0;
    Aenderung(GetZeit());
}

void TFrameZeit::MausAufEdit(QLineEdit* edit)
{
    // Edits other than these three leave the current part as it is.
    if (edit == ui->RightEditZeith)
        SetEditFieldPart(EditPartHour);
    else if (edit == ui->RightEditZeitm)
        SetEditFieldPart(EditPartMinute);
    else if (edit == ui->RightEditZeits)
        SetEditFieldPart(EditPartSecond);
}
