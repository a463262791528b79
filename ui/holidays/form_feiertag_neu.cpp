/*
 * Edits one holiday through five working copies, one per kind (jeArt_), of which Kopie() returns
 * the copy of the kind in AktFeiertag.Ty. On each show Aktivieren resets all five copies and puts
 * the handed-in holiday into the slot of its own kind, so switching kinds shows each kind's
 * defaults and switching back keeps what was typed there. The name and the kind live in
 * AktFeiertag itself; all range values live in the copies. A press on a value edit opens a shared
 * popup editor through the event filter, and the popup's change callback writes into the copy and
 * calls WerteZeigen, which redraws the fields and runs Pruefen to enable "Save". Speichern copies
 * the current copy back into AktFeiertag.
 */
#include "holidays/form_feiertag_neu.h"

#include "rules/field_code_table.h"
#include "shell/dialog_result.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_form_feiertag_neu.h"

#include "editors/frame_date.h"
#include "editors/frame_int.h"
#include "editors/frame_kalender.h"
#include "editors/frame_zeit.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "editors/combo_accessible.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/calendar.h"

#include <QMouseEvent>

#include <algorithm>

namespace {

// The base class gets the cancel code for both of its results, so the close box and "Close" end
// the dialog like a cancel.
constexpr int ErgebnisSpeichern = DialogResult::Ok;
constexpr int ErgebnisAbbruch = DialogResult::Cancel;
constexpr int FormHoehe = 440;

// Check codes Pruefen returns; WerteZeigen shows them through CheckText next to a disabled "Save".
constexpr int CheckName = 6;
constexpr int CheckEndeVorBeginn = 137;

using namespace FieldCodes::FeiertagNeu;

// Day and month of a yearly holiday, read in a leap year so that 29 February
// can be chosen; a full date for a holiday that comes once.
constexpr int StilJaehrlich = 2;
// Besides the date form, the style sets the popup's width in DatumEditorZeigen: 85 px for a full
// date, 65 px for day and month.
constexpr int StilVoll = 0;

// A list item minus this number is the stored offset SO or EO, and the offset plus it is the item
// shown. With 256 items, the offsets run from -81 to 174, and item 80 gives -1.
constexpr int OsterTag = 81; // item of Easter Sunday in the Easter lists
// With 41 items, the offsets run from -20 to 20 around item 20.
constexpr int NeujahrTag = 20; // item of New Year's day in the CNY lists
constexpr int OsterCodes = 256;
constexpr int NeujahrCodes = 41;
// The weekday-rule list has this many items; RuleOffsetFromIndex and RuleIndexFromOffset convert
// between item and SO.
constexpr int RegelCodes = 14;
constexpr int ListenZeilen = 24;

// Codes of the edits whose popup value goes to the start time SS. The weekday rule has no end-time
// edit: its end hour comes from the duration field.
bool StartZeitFeld(uint32_t code)
{
    return code == FeldFestStartZeit || code == FeldFreiStartZeit || code == FeldOsternStartZeit
        || code == FeldCNYStartZeit || code == FeldDatumStartZeit;
}

// Codes whose popup value goes to the end time ES.
bool EndeZeitFeld(uint32_t code)
{
    return code == FeldFestEndeZeit || code == FeldOsternEndeZeit || code == FeldCNYEndeZeit
        || code == FeldDatumEndeZeit;
}

// The start date from the holiday's SJ, SM and ST fields.
TDatum Start(const TFeiertag& h)
{
    return TDatum{h.SJ, h.SM, h.ST};
}

// The end date from the holiday's EJ, EM and ET fields.
TDatum Ende(const TFeiertag& h)
{
    return TDatum{h.EJ, h.EM, h.ET};
}

} // namespace

TFormFeiertagNeu::TFormFeiertagNeu(QWidget* parent)
    : TModalDialog(parent, ErgebnisAbbruch, ErgebnisAbbruch), ui(std::make_unique<Ui::TFormFeiertagNeu>())
{
    // Before the lists exist: an interface, once made, stays with its widget.
    InstallComboAccessibility();
    ui->setupUi(this);
    // The width comes from the form file; only the height is fixed here.
    resize(width(), FormHoehe);
    radios_ = {ui->TntRadioButtonFest, ui->TntRadioButtonFrei, ui->TntRadioButtonOstern, ui->TntRadioButtonCNY,
        ui->TntRadioButtonDatum};
    panels_ = {ui->PanelEingabeFest, ui->PanelEingabeFrei, ui->PanelEingabeOstern, ui->PanelEingabeCNY,
        ui->PanelEingabeDatum};
    // The index k stands for both the radio button and the panel, so the order of radios_ and
    // panels_ must match the kind numbers 0 to 4. Each panel is lifted 16 px above its button's
    // row.
    for (int k = 0; k < 5; ++k) {
        QRadioButton* r = radios_[static_cast<size_t>(k)];
        panels_[static_cast<size_t>(k)]->move(panels_[static_cast<size_t>(k)]->x(), r->y() - 16);
        connect(r, &QRadioButton::clicked, this, [this, k] { ArtGewaehlt(k); });
    }
    // Red text for the check message WerteZeigen puts in this label.
    QPalette rot = ui->TntLabelError->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    ui->TntLabelError->setPalette(rot);

    // The name goes to AktFeiertag, not to a copy, so it stays the same when the kind changes.
    // ArtZeigen then checks again, because an empty name blocks "Save".
    connect(ui->TntEditName, &QLineEdit::textEdited, this, [this](const QString& text) {
        AktFeiertag.Na = text;
        ArtZeigen();
    });
    connect(ui->TntComboBoxOsternStart, &QComboBox::activated, this, [this](int i) {
        // Picking item 81 stores offset 0, Easter Sunday itself; the begin and the end are stored
        // the same way.
        Kopie().SO = i - OsterTag;
        WerteZeigen();
    });
    connect(ui->TntComboBoxOsternEnde, &QComboBox::activated, this, [this](int i) {
        Kopie().EO = i - OsterTag;
        WerteZeigen();
    });
    connect(ui->TntComboBoxCNYStart, &QComboBox::activated, this, [this](int i) {
        Kopie().SO = i - NeujahrTag;
        WerteZeigen();
    });
    connect(ui->TntComboBoxCNYEnde, &QComboBox::activated, this, [this](int i) {
        Kopie().EO = i - NeujahrTag;
        WerteZeigen();
    });
    connect(ui->TntComboBoxFreiStart, &QComboBox::activated, this, [this](int i) {
        Kopie().SO = RuleOffsetFromIndex(i);
        WerteZeigen();
    });
    connect(ui->TntBitBtnSave, &QPushButton::clicked, this, &TFormFeiertagNeu::Speichern);
    connect(ui->TntBitBtnClose, &QPushButton::clicked, this, [this] { reject(); });
    // Every child reports its mouse presses to eventFilter. This is how the value edits open their
    // popups and how presses elsewhere end an edit.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    Benennen();
}

TFormFeiertagNeu::~TFormFeiertagNeu() = default;

void TFormFeiertagNeu::Benennen()
{
    // The caption of the row and what the field holds, as a sighted user
    // reads them side by side ("From", the date, the time, "hh:mm").
    const auto nennen = [](const QList<QWidget*>& fields, const QLabel* row, const QString& part) {
        for (QWidget* w : fields)
            w->setAccessibleName(row->text() + QStringLiteral(": ") + part);
    };
    const QString datum = tr_("Date");
    const QString zeit = tr_("Time");
    const QString tag = tr_("Day");
    nennen({ui->EditFestStartDatum}, ui->TntLabelFestVon, datum);
    nennen({ui->EditFestStartZeit}, ui->TntLabelFestVon, zeit);
    nennen({ui->EditFestEndeDatum}, ui->TntLabelFestBis, datum);
    nennen({ui->EditFestEndeZeit}, ui->TntLabelFestBis, zeit);
    nennen({ui->TntComboBoxFreiStart}, ui->TntLabelFreiVon, tr_("Weekday"));
    nennen({ui->EditFreiStartDatum}, ui->TntLabelFreiVon, datum);
    nennen({ui->EditFreiStartZeit}, ui->TntLabelFreiVon, zeit);
    nennen({ui->RightEditFreiEndeTag}, ui->TntLabelFreiDauer, tr_("Days"));
    nennen({ui->RightEditFreiEndeStunde}, ui->TntLabelFreiDauer, tr_("Hours"));
    nennen({ui->TntComboBoxOsternStart}, ui->TntLabelOsternVon, tag);
    nennen({ui->EditOsternStartZeit}, ui->TntLabelOsternVon, zeit);
    nennen({ui->TntComboBoxOsternEnde}, ui->TntLabelOsternBis, tag);
    nennen({ui->EditOsternEndeZeit}, ui->TntLabelOsternBis, zeit);
    nennen({ui->TntComboBoxCNYStart}, ui->TntLabelCNYVon, tag);
    nennen({ui->EditCNYStartZeit}, ui->TntLabelCNYVon, zeit);
    nennen({ui->TntComboBoxCNYEnde}, ui->TntLabelCNYBis, tag);
    nennen({ui->EditCNYEndeZeit}, ui->TntLabelCNYBis, zeit);
    nennen({ui->EditDatumStartDatum}, ui->TntLabelDatumVon, datum);
    nennen({ui->EditDatumStartZeit}, ui->TntLabelDatumVon, zeit);
    nennen({ui->EditDatumEndeDatum}, ui->TntLabelDatumBis, datum);
    nennen({ui->EditDatumEndeZeit}, ui->TntLabelDatumBis, zeit);
}

TFeiertag& TFormFeiertagNeu::Kopie()
{
    // The clamp keeps a bad kind inside the array: Ty 7 uses slot 4 and Ty -1 uses slot 0.
    return jeArt_[static_cast<size_t>(std::clamp(AktFeiertag.Ty, 0, 4))];
}

// ---- Life cycle ------------------------------------------------------------------------

void TFormFeiertagNeu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The lists are filled and the copies are reset on every show, because the caller changes
    // AktFeiertag between shows.
    Aktivieren();
}

void TFormFeiertagNeu::ListenFuellen()
{
    const auto fill = [](QComboBox* c, int n, const auto& text) {
        // The blocker stops the refill from sending signals, and every list is cleared first, so
        // filling it again never adds duplicates.
        const QSignalBlocker block(c);
        c->clear();
        for (int i = 0; i < n; ++i)
            c->addItem(text(i));
        c->setMaxVisibleItems(ListenZeilen);
    };
    const auto ostern = [](int c) { return OsterTagText(c); };
    const auto cny = [](int c) { return ChinaNeujahrTagText(c); };
    fill(ui->TntComboBoxOsternStart, OsterCodes, ostern);
    fill(ui->TntComboBoxOsternEnde, OsterCodes, ostern);
    fill(ui->TntComboBoxCNYStart, NeujahrCodes, cny);
    fill(ui->TntComboBoxCNYEnde, NeujahrCodes, cny);
    fill(ui->TntComboBoxFreiStart, RegelCodes, [](int i) { return WochentagVorNachText(RuleOffsetFromIndex(i)); });
    // This list shows all of its items at once, without scrolling.
    ui->TntComboBoxFreiStart->setMaxVisibleItems(RegelCodes);
}

void TFormFeiertagNeu::Aktivieren()
{
    ListenFuellen();
    // This must come before Kopie(), which picks its slot from Ty; a kind outside the known ones
    // becomes a fixed yearly holiday.
    if (!IsHolidayKind(AktFeiertag.Ty))
        AktFeiertag.Ty = HolidayFixedYearly;
    // Each copy starts as a new holiday of its own kind, so a kind the user switches to shows
    // defaults and not values from an earlier holiday.
    for (int k = 0; k < 5; ++k) {
        TFeiertag h = NewHoliday();
        h.Ty = k;
        jeArt_[static_cast<size_t>(k)] = h;
    }
    Kopie() = AktFeiertag;
    ArtZeigen();
    ui->TntEditName->setFocus(Qt::OtherFocusReason);
}

void TFormFeiertagNeu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The caption is saved and set again around retranslateUi, which would otherwise replace
        // the caption the caller gave.
        const QString caption = windowTitle();
        ui->retranslateUi(this);
        setWindowTitle(caption);
        Benennen();
        // A hidden dialog gets its lists refilled by Aktivieren at the next show.
        if (isVisible()) {
            ListenFuellen();
            ArtZeigen();
        }
    }
    QDialog::changeEvent(event);
}

void TFormFeiertagNeu::closeEvent(QCloseEvent* event)
{
    // The edited field is set to 0 before the dialog closes.
    EingabeSetzen(0);
    TModalDialog::closeEvent(event);
}

void TFormFeiertagNeu::reject()
{
    EingabeSetzen(0);
    TModalDialog::reject();
}

void TFormFeiertagNeu::Speichern()
{
    EingabeSetzen(0);
    // Nothing is taken back while a check fails.
    if (Pruefen() != 0)
        return;
    // The copy's Ty is the number of its slot and its Na is never updated, so the kind and the
    // name typed in AktFeiertag are kept across the copy.
    const int32_t ty = AktFeiertag.Ty;
    const QString na = AktFeiertag.Na;
    AktFeiertag = Kopie();
    AktFeiertag.Ty = ty;
    AktFeiertag.Na = na;
    done(ErgebnisSpeichern);
}

// ---- Showing ---------------------------------------------------------------------------

void TFormFeiertagNeu::ArtGewaehlt(int kind)
{
    // The open edit ends before the panel that holds it is hidden.
    EingabeSetzen(0);
    AktFeiertag.Ty = kind;
    ArtZeigen();
}

void TFormFeiertagNeu::ArtZeigen()
{
    const int kind = std::clamp(AktFeiertag.Ty, 0, 4);
    for (int k = 0; k < 5; ++k) {
        radios_[static_cast<size_t>(k)]->setChecked(k == kind);
        panels_[static_cast<size_t>(k)]->setVisible(k == kind);
    }
    WerteZeigen();
}

void TFormFeiertagNeu::WerteZeigen()
{
    // Only a different name is written back, so typing in the name edit is not disturbed by its
    // own redraw.
    if (ui->TntEditName->text() != AktFeiertag.Na)
        ui->TntEditName->setText(AktFeiertag.Na);
    const TFeiertag& w = Kopie();
    // The index is clamped into the list, and the blocker keeps setting it from firing the list's
    // handlers.
    const auto item = [](QComboBox* c, int i) {
        const QSignalBlocker block(c);
        c->setCurrentIndex(std::clamp(i, 0, c->count() - 1));
    };
    switch (AktFeiertag.Ty) {
    case HolidayFixedYearly:
        ui->EditFestStartDatum->setText(DatumKurzText(Start(w)));
        ui->EditFestStartZeit->setText(ZeitText(w.SS));
        ui->EditFestEndeDatum->setText(DatumKurzText(Ende(w)));
        ui->EditFestEndeZeit->setText(ZeitText(w.ES));
        break;
    case HolidayWeekdayRule:
        item(ui->TntComboBoxFreiStart, RuleIndexFromOffset(w.SO));
        ui->EditFreiStartDatum->setText(DatumKurzText(Start(w)));
        ui->EditFreiStartZeit->setText(ZeitText(w.SS));
        // The weekday rule stores its duration as days in EO and hours in the hour of ES.
        ui->RightEditFreiEndeTag->setText(QString::number(w.EO));
        ui->RightEditFreiEndeStunde->setText(QString::number(w.ES.Stunde));
        break;
    case HolidayEaster:
        item(ui->TntComboBoxOsternStart, w.SO + OsterTag);
        item(ui->TntComboBoxOsternEnde, w.EO + OsterTag);
        ui->EditOsternStartZeit->setText(ZeitText(w.SS));
        ui->EditOsternEndeZeit->setText(ZeitText(w.ES));
        break;
    case HolidayChineseNewYear:
        item(ui->TntComboBoxCNYStart, w.SO + NeujahrTag);
        item(ui->TntComboBoxCNYEnde, w.EO + NeujahrTag);
        ui->EditCNYStartZeit->setText(ZeitText(w.SS));
        ui->EditCNYEndeZeit->setText(ZeitText(w.ES));
        break;
    // The fixed-once kind, and any Ty outside the four cases, show full dates.
    default:
        ui->EditDatumStartDatum->setText(DatumText(Start(w)));
        ui->EditDatumEndeDatum->setText(DatumText(Ende(w)));
        ui->EditDatumStartZeit->setText(ZeitText(w.SS));
        ui->EditDatumEndeZeit->setText(ZeitText(w.ES));
        break;
    }
    const int c = Pruefen();
    // Check codes are positive, so only 0 enables "Save".
    ui->TntBitBtnSave->setEnabled(c < 1);
    ui->TntLabelError->setText(c < 1 ? QString() : CheckText(c));
}

int TFormFeiertagNeu::Pruefen() const
{
    // The name is checked first for every kind, so an empty name hides any range error.
    if (AktFeiertag.Na.isEmpty())
        return CheckName;
    // This is Kopie() in a const form: the same clamped slot.
    const TFeiertag& w = jeArt_[static_cast<size_t>(std::clamp(AktFeiertag.Ty, 0, 4))];
    switch (AktFeiertag.Ty) {
    case HolidayEaster:
    case HolidayChineseNewYear:
        // Offsets are compared first, then only the hours. SO 0 with EO 1 passes; SO 0 with EO 0
        // at 10:00 and 10:00 gives 137 because the end must be later.
        if (w.SO > w.EO || (w.SO == w.EO && w.SS.Stunde >= w.ES.Stunde))
            return CheckEndeVorBeginn;
        return 0;
    case HolidayFixedOnce:
        // The end must be strictly after the begin; equal date and time give 137.
        return DatumUndZeitZuDateTime(Ende(w), w.ES) > DatumUndZeitZuDateTime(Start(w), w.SS) ? 0 : CheckEndeVorBeginn;
    default:
        // A yearly range may run over the new year.
        return 0;
    }
}

// ---- Popup editors ----------------------------------------------------------------------

bool TFormFeiertagNeu::EditorOeffnen(QObject* watched)
{
    const TFeiertag& w = Kopie();
    struct Datum {
        QLineEdit* edit;
        uint32_t code;
        bool ende;
        int stil;
    };
    // Each date edit with its field code, whether it shows the end date, and its date style.
    const Datum daten[] = {
        {ui->EditFestStartDatum, FeldFestStartDatum, false, StilJaehrlich},
        {ui->EditFestEndeDatum, FeldFestEndeDatum, true, StilJaehrlich},
        {ui->EditFreiStartDatum, FeldFreiStartDatum, false, StilJaehrlich},
        {ui->EditDatumStartDatum, FeldDatumStartDatum, false, StilVoll},
        {ui->EditDatumEndeDatum, FeldDatumEndeDatum, true, StilVoll},
    };
    for (const Datum& d : daten)
        if (watched == d.edit) {
            // The field code is set before the popup opens, because the change callbacks pick the
            // start or end value by this code.
            EingabeSetzen(d.code);
            DatumEditorZeigen(d.edit, d.ende ? Ende(w) : Start(w), d.stil);
            return true;
        }
    struct Zeit {
        QLineEdit* edit;
        uint32_t code;
    };
    const Zeit zeiten[] = {
        {ui->EditFestStartZeit, FeldFestStartZeit},
        {ui->EditFestEndeZeit, FeldFestEndeZeit},
        {ui->EditFreiStartZeit, FeldFreiStartZeit},
        {ui->EditOsternStartZeit, FeldOsternStartZeit},
        {ui->EditOsternEndeZeit, FeldOsternEndeZeit},
        {ui->EditCNYStartZeit, FeldCNYStartZeit},
        {ui->EditCNYEndeZeit, FeldCNYEndeZeit},
        {ui->EditDatumStartZeit, FeldDatumStartZeit},
        {ui->EditDatumEndeZeit, FeldDatumEndeZeit},
    };
    for (const Zeit& z : zeiten)
        if (watched == z.edit) {
            // Only the hour part can be edited, which matches the popup's EditMaske set in
            // ZeitEditorZeigen.
            EingabeSetzen(z.code | EditPartHour);
            ZeitEditorZeigen(z.edit, EndeZeitFeld(z.code) ? w.ES : w.SS);
            return true;
        }
    if (watched == ui->RightEditFreiEndeTag) {
        EingabeSetzen(FeldDauerTage);
        // The duration in days runs from 0 to 99 and the hours from 0 to 23; both popups start
        // from 0.
        ZahlEditorZeigen(ui->RightEditFreiEndeTag, w.EO, 99);
        return true;
    }
    if (watched == ui->RightEditFreiEndeStunde) {
        EingabeSetzen(FeldDauerStunden);
        ZahlEditorZeigen(ui->RightEditFreiEndeStunde, w.ES.Stunde, 23);
        return true;
    }
    return false;
}

void TFormFeiertagNeu::DatumEditorZeigen(QLineEdit* edit, const TDatum& date, int style)
{
    const QRect at = PlatzUeber(edit, this);
    DatumEditorOeffnen(this, {style, ErstesEingabeDatum, LetztesEingabeDatum},
        QRect(at.topLeft(), QSize(style == StilVoll ? 85 : 65, at.height())), 1, 9, date, [this] { DatumGeaendert(); });
}

void TFormFeiertagNeu::ZeitEditorZeigen(QLineEdit* edit, const TZeit& time)
{
    // The shared time popup is set up again with all its settings on every opening.
    TakeEditors(this);
    FrameZeit->OnChange = [this] { ZeitGeaendert(); };
    FrameZeit->EditMaske = EditPartHour;
    FrameZeit->ShowMaske = TFrameZeit::ShowHM;
    // The limits run from 0:00 to 23:00, and with Wrap off the value stops at them.
    FrameZeit->SetMaxZeit({23, 0, 0});
    FrameZeit->SetMinZeit({0, 0, 0});
    FrameZeit->Wrap = false;
    FrameZeit->Inaktiv = false;
    const QRect at = PlatzUeber(edit, this);
    FrameZeit->Platzieren(at.x(), at.y(), at.width(), at.height(), 1);
    FrameZeit->SetZeit(time);
    FrameZeit->Fokussieren();
}

void TFormFeiertagNeu::ZahlEditorZeigen(QLineEdit* edit, int value, int max)
{
    TakeEditors(this);
    FrameInt->OnChange = [this] { IntGeaendert(); };
    FrameInt->MaxValue = max;
    FrameInt->MinValue = 0;
    const QRect at = PlatzUeber(edit, this);
    FrameInt->Platzieren(at.x(), at.y(), at.width(), at.height(), 1);
    FrameInt->SetIntValue(value);
    FrameInt->Zeigen();
}

void TFormFeiertagNeu::DatumGeaendert()
{
    const TDatum d = DatumAusDateTime(FrameDate->Date());
    TFeiertag& w = Kopie();
    // The field set in EditorOeffnen decides whether the start or the end date changes; a date
    // arriving for any other field is dropped without a redraw.
    switch (AktEingabe) {
    case FeldFestStartDatum:
    case FeldFreiStartDatum:
    case FeldDatumStartDatum:
        w.SJ = d.Jahr;
        w.SM = d.Monat;
        w.ST = d.Tag;
        break;
    case FeldFestEndeDatum:
    case FeldDatumEndeDatum:
        w.EJ = d.Jahr;
        w.EM = d.Monat;
        w.ET = d.Tag;
        break;
    default:
        return;
    }
    // A holiday set is no project data: the project stays unmodified.
    WerteZeigen();
}

void TFormFeiertagNeu::ZeitGeaendert()
{
    const uint32_t code = EditFieldCode();
    if (StartZeitFeld(code))
        Kopie().SS = FrameZeit->GetZeit();
    else if (EndeZeitFeld(code))
        Kopie().ES = FrameZeit->GetZeit();
    else
        return;
    WerteZeigen();
}

void TFormFeiertagNeu::IntGeaendert()
{
    const uint32_t code = EditFieldCode();
    // The duration in hours becomes the end time at that hour with zero minutes.
    if (code == FeldDauerStunden)
        Kopie().ES = TZeit{FrameInt->IntValue(), 0, 0};
    else if (code == FeldDauerTage)
        Kopie().EO = FrameInt->IntValue();
    else
        return;
    WerteZeigen();
}

// ---- Clicks ------------------------------------------------------------------------------

void TFormFeiertagNeu::mousePressEvent(QMouseEvent* event)
{
    // A press on an empty part of the dialog takes the focus and ends the edit.
    setFocus(Qt::MouseFocusReason);
    EingabeSetzen(0);
    QDialog::mousePressEvent(event);
}

bool TFormFeiertagNeu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* me = static_cast<QMouseEvent*>(event);
        // A left press that opened a popup is swallowed, so the line edit underneath does not take
        // the press.
        if (me->buttons() == Qt::LeftButton && EditorOeffnen(watched))
            return true;
        // Presses on lists and on frames, such as the panels and labels, end the current edit.
        // Presses on other widgets pass through without ending it.
        if (qobject_cast<QComboBox*>(watched) != nullptr)
            EingabeSetzen(0);
        else if (qobject_cast<QFrame*>(watched) != nullptr && watched != ui->TntEditName)
            EingabeSetzen(0);
    }
    return QDialog::eventFilter(watched, event);
}
