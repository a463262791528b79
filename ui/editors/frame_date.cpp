/*
 * Edits one date in a line edit, with a button that opens a shared TFrameKalender below or above
 * it. date_ holds a whole day clamped to MinDate..MaxDate; DrawStyle 0 edits a full date, any
 * other style edits day and month only. Typed text reaches Aenderung through TextDate, and a
 * calendar pick reaches it through the OnChange set in SetKalender; Aenderung calls Aendern only
 * when the value really changes.
 */
#include "editors/frame_date.h"

#include "ui_frame_date.h"

#include "drawing/system_colors.h"
#include "editors/frame_kalender.h"
#include "io/settings.h"
#include "project/project_globals.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "texts/texts.h"
#include "time/calendar.h"

#include <QEvent>
#include <QTabWidget>

#include <cmath>

namespace {

// 2017 has no 29 February and 2016 has one, so style 1 rejects that day and style 2 accepts it.
constexpr int CalendarYearCommon = 2017;
constexpr int CalendarYearLeap = 2016;

double Tag(TDateTime v)
{
    // Drops the fractional time of day, so 45000.75 becomes 45000.
    return std::floor(v);
}

int KalenderModus(int style)
{
    // Style 0 maps to 0, 1 maps to 1, and every other value, negative ones included, maps to 2.
    return style == 0 ? 0 : (style == 1 ? 1 : 2);
}

} // namespace

TFrameDate::TFrameDate(QWidget* parent)
    : TPopupEditor(parent)
    , MinDate(DateTimeAusDatum({2008, 1, 1}))
    , MaxDate(DateTimeAusDatum({2099, 12, 31}))
    , ui(std::make_unique<Ui::TFrameDate>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FrameDate"));
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    FilterKeys(ui->EditDate);
    connect(ui->BitBtnDown, &QToolButton::clicked, this, &TFrameDate::BitBtnDownClick);
    date_ = MinDate;
    hide();
}

TFrameDate::~TFrameDate() = default;

void TFrameDate::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    TPopupEditor::changeEvent(event);
}

void TFrameDate::SetKalender(TFrameKalender* kalender)
{
    kalender_ = kalender;
    if (kalender_ != nullptr)
        kalender_->OnChange = [this] { Aenderung(DateTimeAusDatum(kalender_->Datum())); };
}

void TFrameDate::FormatSetzen() const
{
    // The format is global, so it is set again before every conversion rather than once.
    DateFormatSetzen(DrawStyle == 0 ? 0 : 1);
}

TDateTime TFrameDate::Begrenzt(TDateTime value) const
{
    const double d = Tag(value);
    if (d < Tag(MinDate))
        return Tag(MinDate);
    if (d > Tag(MaxDate))
        return Tag(MaxDate);
    return d;
}

void TFrameDate::SetDate(TDateTime value)
{
    date_ = Begrenzt(value);
    FormatSetzen();
    ui->EditDate->setText(DatumMusterText(DatumAusDateTime(date_)));
}

TDateTime TFrameDate::TextDate() const
{
    FormatSetzen();
    QString text = ui->EditDate->text().trimmed();
    // With style 1, DatumFormat not 2 and separator '.', the text "24.12" becomes "24.12.2017" and
    // is read in full-date format 0; the style's own format is set again afterwards.
    if (DrawStyle != 0) {
        // Day and month only: read them in the year the style stands for.
        const QString year = QString::number(DrawStyle == 1 ? CalendarYearCommon : CalendarYearLeap);
        const QChar sep = AktDatumsMuster().Separator;
        text = DatumFormat == 2 ? year + sep + text : text + sep + year;
        DateFormatSetzen(0);
    }
    TDatum d;
    const bool ok = DatumAusMusterText(text, d);
    FormatSetzen();
    // Unreadable text returns the current date, so Aenderung sees no change and rewrites the old
    // text.
    return ok ? DateTimeAusDatum(d) : date_;
}

bool TFrameDate::Gleich(TDateTime a, TDateTime b) const
{
    if (DrawStyle == 0)
        return a == b;
    // Day and month only: the year a value was stored with is not shown, so
    // it is no change.
    const TDatum da = DatumAusDateTime(a);
    const TDatum db = DatumAusDateTime(b);
    return da.Tag == db.Tag && da.Monat == db.Monat;
}

void TFrameDate::Aenderung(TDateTime value)
{
    const TDateTime v = Begrenzt(value);
    // Equal values still rewrite the edit, so a half-typed or unreadable entry falls back to the
    // current date without calling Aendern.
    if (Gleich(v, date_)) {
        SetDate(date_);
        return;
    }
    SetDate(v);
    Aendern();
}

void TFrameDate::Platzieren(int left, int top, int width, int height, int editTop, int fontSize)
{
    setGeometry(left, top, width, height);
    ui->PanelDate->setGeometry(0, 0, width, height);
    QFont f = ui->EditDate->font();
    f.setPointSize(fontSize);
    ui->EditDate->setFont(f);
    const int buttonWidth = ui->PanelButton->width();
    ui->EditDate->setGeometry(1, editTop, width - buttonWidth - 6, ui->EditDate->fontMetrics().height());
    // The button sits 2 pixels inside the right and top edges, and the edit leaves room for it.
    ui->PanelButton->setGeometry(width - buttonWidth - 2, 2, buttonWidth, height - 4);
    ui->BitBtnDown->setGeometry(0, 0, buttonWidth, height - 4);
    show();
    raise();
}

void TFrameDate::Zeigen(TDateTime value)
{
    SetDate(value);
    if (kalender_ != nullptr && kalender_->isVisible())
        kalender_->Verlassen(false);
    Binden();
    show();
    raise();
    ui->EditDate->setFocus(Qt::OtherFocusReason);
    ui->EditDate->selectAll();
}

void TFrameDate::BitBtnDownClick()
{
    if (kalender_ == nullptr)
        return;
    if (kalender_->isVisible()) {
        kalender_->Verlassen(false);
        return;
    }
    if (FirstH && OnErsteKalenderFrage) {
        // Once after installation: which holiday set the calendar marks. Not
        // asked means still to ask, so the flag stays until a question ran.
        FirstH = false;
        OnErsteKalenderFrage();
    }
    QWidget* host = parentWidget();
    // The calendar must share the editor's parent, because it is placed by the editor's x() and
    // y().
    if (host != nullptr && kalender_->parentWidget() != host)
        kalender_->setParent(host);
    kalender_->SetModus(KalenderModus(DrawStyle));
    int top = y() + height();
    // Below the editor when it fits inside the pages, else above it.
    const QWidget* bounds = MainForm != nullptr ? static_cast<QWidget*>(MainForm->PageControl()) : host;
    if (bounds != nullptr && host != nullptr) {
        const int bottom = host->mapToGlobal(QPoint(0, top + kalender_->height())).y();
        const int limit = bounds->mapToGlobal(QPoint(0, bounds->height())).y();
        // For an editor at y 300 with height 20 and a calendar 180 high, top is 320; if that
        // bottom passes the pages' bottom on screen, top becomes 120, and never less than 0.
        if (bottom > limit)
            top = std::max(0, y() - kalender_->height());
    }
    kalender_->move(x(), top);
    kalender_->ErsterWochentag = FirstWeekdayOffset;
    kalender_->MinDate = DatumAusDateTime(MinDate);
    kalender_->MaxDate = DatumAusDateTime(MaxDate);
    kalender_->SetDatum(DatumAusDateTime(date_));
    kalender_->show();
    kalender_->raise();
    ui->EditDate->setFocus(Qt::OtherFocusReason);
}

bool TFrameDate::ZeichenErlaubt(QChar c) const
{
    FormatSetzen();
    return c.isDigit() || c == AktDatumsMuster().Separator;
}

void TFrameDate::Uebernehmen()
{
    Aenderung(TextDate());
}

void TFrameDate::EnterGedrueckt()
{
    Aenderung(TextDate());
    // The value is taken before OnEditReturn runs, so its handler sees the new date.
    if (OnEditReturn)
        OnEditReturn();
}

void TFrameDate::MausAufEdit(QLineEdit*)
{
    if (kalender_ != nullptr && kalender_->isVisible())
        kalender_->Verlassen(false);
}

bool TFrameDate::GehoertDazu(const QWidget* w) const
{
    return TPopupEditor::GehoertDazu(w) || (w != nullptr && kalender_ != nullptr && kalender_->isAncestorOf(w));
}

void TFrameDate::hideEvent(QHideEvent* event)
{
    // Hiding the editor closes the calendar with it, so no calendar is left open without its
    // editor.
    if (kalender_ != nullptr && kalender_->isVisible())
        kalender_->Verlassen(false);
    TPopupEditor::hideEvent(event);
}
