/*
 * Fills the project's summer/winter time change table for a range of years, either from the
 * dialog's own rule or by the other entry of the fill list, which hides the rule panel. The rule
 * lives in regel_ as two halves reached through Haelfte. The controls of each half in haelften_
 * write straight into regel_ through the handlers set in Verbinden. Anordnen copies regel_ back
 * into the controls and shows either the date field or the week, month and weekday fields, by the
 * half's kind. A fixed date is edited in the shared date editor, opened by a click on the date
 * field and answered through DatumGeaendert, which finds its half from AktEingabe. Clicks, focus
 * changes and closing set the active input to 0, ending such an edit.
 */
#include "dialogs/form_sowi_fill.h"

#include "rules/field_code_table.h"
#include "shell/dialog_result.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_form_sowi_fill.h"

#include "dialogs/form_sowi_tab.h"
#include "editors/frame_date.h"
#include "editors/spin_edit.h"
#include "project/project_globals.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "texts/texts.h"
#include "time/calendar.h"
#include "time/sowi_fill.h"
#include "time/summer_time.h"

#include <QMouseEvent>

#include <algorithm>

using namespace FieldCodes::SoWiFill;

namespace {

// Items in each hour list, hours 0 to 22.
constexpr int Stunden = 23;
constexpr int ErgebnisSchliessen = DialogResult::Closed;
// The date edits show day and month of a yearly rule, read in a leap year so
// that 29 February can be chosen (DatumStilSchaltjahr).
constexpr int DatumBreite = 85;
constexpr uint16_t SchaltJahr = 2016;

// The fields of one change of a rule: 0 to summer time, 1 to winter time.
struct TRegelHaelfte {
    int32_t& Art;
    TDatum& Datum;
    TZeit& Stunde;
    int32_t& Wochentag;
};

TRegelHaelfte Haelfte(TSoWiRegel& r, int half)
{
    if (half == 0)
        return {r.SWEr, r.SWS, r.SSt, r.SWo};
    return {r.SSEr, r.SSW, r.SSSt, r.SSWo};
}

// Clamps the month to 1..12 and the day to that month's length in the leap year: day 31 of month 4
// becomes 30 April, day 0 becomes 1.
TDatum TagImSchaltjahr(const TDatum& d)
{
    const auto monat = static_cast<uint16_t>(std::clamp<int>(d.Monat, 1, 12));
    const auto tag = static_cast<uint16_t>(std::clamp<int>(d.Tag, 1, TageImMonat(SchaltJahr, monat)));
    return TDatum{SchaltJahr, monat, tag};
}

} // namespace

TFormSoWiFill::TFormSoWiFill(QWidget* parent)
    : TModalDialog(parent, ErgebnisSchliessen, ErgebnisSchliessen), ui(std::make_unique<Ui::TFormSoWiFill>())
{
    ui->setupUi(this);
    haelften_[0] = {ui->TntLabelWiSo, ui->TntComboBoxWiSoArt, ui->TntLabelWiSoWoche, ui->TntComboBoxWiSoWoche,
        ui->TntLabelWiSoDatum, ui->EditWiSoDatum, ui->TntLabelWiSoMonat, ui->SpinEditWiSoMonat,
        ui->TntLabelWiSoWochentag, ui->TntComboBoxWiSoWochentag, ui->TntComboBoxWiSoStunde};
    haelften_[1] = {ui->TntLabelSoWi, ui->TntComboBoxSoWiArt, ui->TntLabelSoWiWoche, ui->TntComboBoxSoWiWoche,
        ui->TntLabelSoWiDatum, ui->EditSoWiDatum, ui->TntLabelSoWiMonat, ui->SpinEditSoWiMonat,
        ui->TntLabelSoWiWochentag, ui->TntComboBoxSoWiWochentag, ui->TntComboBoxSoWiStunde};
    for (const THaelfte& h : haelften_) {
        QFont bold = h.Caption->font();
        bold.setBold(true);
        h.Caption->setFont(bold);
    }
    ui->SpinEditFrom->setValue(ErstesJahr);
    ui->SpinEditTo->setValue(LetztesJahr);
    ListenFuellen();
    // regel_ is filled before the first Anordnen reads it.
    SetSoWiRule(regel_, 1);
    Verbinden(0);
    Verbinden(1);
    // A new fill kind ends any date input and shows or hides the rule panel.
    connect(ui->TntComboBoxAutoFill, &QComboBox::activated, this, [this] {
        EingabeSetzen(0);
        Anordnen();
    });
    connect(ui->TntBitBtnAutoFill, &QPushButton::clicked, this, &TFormSoWiFill::AutoFillClick);
    connect(ui->TntBitBtnClose, &QPushButton::clicked, this, [this] { done(ErgebnisSchliessen); });
    // Every child gets the event filter so that clicks and focus changes anywhere can end the date
    // input.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TFormSoWiFill::~TFormSoWiFill() = default;

void TFormSoWiFill::SetEigeneRegel(const TSoWiRegel& regel)
{
    regel_ = regel;
    Anordnen();
}

void TFormSoWiFill::Verbinden(int half)
{
    const THaelfte& h = haelften_[static_cast<size_t>(half)];
    // In the weekday kind, Datum.Tag holds the week. Switching kinds caps it at SoWiLetzteWoche,
    // so day 25 of a fixed date becomes the last week.
    connect(h.Art, &QComboBox::activated, this, [this, half](int i) {
        TRegelHaelfte r = Haelfte(regel_, half);
        r.Art = i;
        if (i == SoWiRegelWochentag && r.Datum.Tag > SoWiLetzteWoche)
            r.Datum.Tag = SoWiLetzteWoche;
        Anordnen();
    });
    connect(h.Woche, &QComboBox::activated, this,
        [this, half](int i) { Haelfte(regel_, half).Datum.Tag = static_cast<uint16_t>(i + 1); });
    // Anordnen blocks this box's signals while setting it, so only user changes are written back.
    connect(h.Monat, &QSpinBox::valueChanged, this,
        [this, half](int v) { Haelfte(regel_, half).Datum.Monat = static_cast<uint16_t>(v); });
    connect(h.Stunde, &QComboBox::activated, this, [this, half](int i) { Haelfte(regel_, half).Stunde.Stunde = i; });
    connect(h.Wochentag, &QComboBox::activated, this, [this, half](int i) { Haelfte(regel_, half).Wochentag = i; });
}

void TFormSoWiFill::ListenFuellen()
{
    for (size_t half = 0; half < haelften_.size(); ++half) {
        const THaelfte& h = haelften_[half];
        for (QComboBox* c : {h.Art, h.Woche, h.Wochentag, h.Stunde}) {
            // Blocks signals while the list is emptied, so no handler sees the cleared state.
            const QSignalBlocker block(c);
            c->clear();
        }
        h.Art->addItems({SoWiRegelText(SoWiFrei), SoWiRegelText(SoWiFestDatum)});
        for (int w = 1; w <= SoWiLetzteWoche; ++w)
            h.Woche->addItem(WocheText(w));
        for (int d = 1; d <= 7; ++d)
            h.Wochentag->addItem(WochentagName(d));
        for (int s = 0; s < Stunden; ++s)
            h.Stunde->addItem(half == 0 ? StundeVorText(s) : StundeZurueckText(s));
        // A screen reader names each control by its change's caption and
        // the label beside it.
        const QString caption = (half == 0 ? WinterSommerText() : SommerWinterText()) + u' ';
        const std::pair<QWidget*, const QLabel*> namen[] = {
            {h.Art, half == 0 ? ui->TntLabelWiSoRegel : ui->TntLabelSoWiRegel},
            {h.Woche, h.WocheLabel},
            {h.Datum, h.DatumLabel},
            {h.Monat, h.MonatLabel},
            {h.Wochentag, h.WochentagLabel},
            {h.Stunde, half == 0 ? ui->TntLabelWiSoStunde : ui->TntLabelSoWiStunde},
        };
        for (const auto& [w, label] : namen)
            w->setAccessibleName(caption + label->text());
    }
    QComboBox* art = ui->TntComboBoxAutoFill;
    const QSignalBlocker block(art);
    // The fill kind keeps its index across the refill; no selection becomes the first entry.
    const int item = std::max(0, art->currentIndex());
    art->clear();
    art->addItems({SoWiFillRegelText(SoWiFuellEigeneRegel), SoWiFillRegelText(SoWiFuellIsrael)});
    art->setCurrentIndex(item);
}

void TFormSoWiFill::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Aktivieren();
}

// Each showing resets the fill kind to the own rule, but regel_ keeps its values.
void TFormSoWiFill::Aktivieren()
{
    ListenFuellen();
    {
        const QSignalBlocker block(ui->TntComboBoxAutoFill);
        ui->TntComboBoxAutoFill->setCurrentIndex(SoWiFuellEigeneRegel);
    }
    ui->TntLabelWiSo->setText(WinterSommerText());
    ui->TntLabelSoWi->setText(SommerWinterText());
    Anordnen();
}

void TFormSoWiFill::Anordnen()
{
    ui->PanelEigeneRegel->setVisible(ui->TntComboBoxAutoFill->currentIndex() != SoWiFuellIsrael);
    for (int half = 0; half < 2; ++half) {
        const THaelfte& h = haelften_[static_cast<size_t>(half)];
        const TRegelHaelfte r = Haelfte(regel_, half);
        const bool fest = r.Art == SoWiRegelFestDatum;
        for (QComboBox* c : {h.Art, h.Woche, h.Wochentag, h.Stunde}) {
            const QSignalBlocker block(c);
            // The items come from regel_: kind 1 for a fixed date, else 0; week Tag - 1; the
            // weekday and hour as stored. The clamp keeps each within its list, so week 0 shows
            // item 0.
            const int item = c == h.Art ? (fest ? 1 : 0)
                : c == h.Woche          ? r.Datum.Tag - 1
                : c == h.Wochentag      ? r.Wochentag
                                        : r.Stunde.Stunde;
            c->setCurrentIndex(std::clamp(item, 0, c->count() - 1));
        }
        {
            const QSignalBlocker block(h.Monat);
            h.Monat->setValue(std::clamp<int>(r.Datum.Monat, 1, 12));
        }
        // The date text is set even while the date field is hidden.
        h.Datum->setText(DatumKurzText(TagImSchaltjahr(r.Datum)));
        for (QWidget* w : std::initializer_list<QWidget*>{h.DatumLabel, h.Datum})
            w->setVisible(fest);
        for (QWidget* w : std::initializer_list<QWidget*>{h.WocheLabel, h.Woche, h.MonatLabel, h.Monat,
                 h.WochentagLabel, h.Wochentag})
            w->setVisible(!fest);
    }
}

void TFormSoWiFill::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ListenFuellen();
        Anordnen();
    }
    QDialog::changeEvent(event);
}

void TFormSoWiFill::closeEvent(QCloseEvent* event)
{
    // Closing by the box ends any date input first; reject does the same for Escape.
    EingabeSetzen(0);
    TModalDialog::closeEvent(event);
}

void TFormSoWiFill::reject()
{
    EingabeSetzen(0);
    TModalDialog::reject();
}

// ---- Date edits --------------------------------------------------------------------------

void TFormSoWiFill::DatumOeffnen(int half)
{
    const THaelfte& h = haelften_[static_cast<size_t>(half)];
    // The half's field code becomes the active input, so that DatumGeaendert knows which half to
    // write.
    EingabeSetzen(half == 0 ? FeldSoWiFillWiSo : FeldSoWiFillSoWi);
    const QRect at = PlatzUeber(h.Datum, this);
    DatumEditorOeffnen(this, {DatumStilSchaltjahr, ErstesEingabeDatum, LetztesEingabeDatum},
        QRect(at.topLeft(), QSize(DatumBreite, at.height())), 1, 9, TagImSchaltjahr(Haelfte(regel_, half).Datum),
        [this] { DatumGeaendert(); });
}

void TFormSoWiFill::DatumGeaendert()
{
    const uint32_t code = AktEingabe;
    // A date that arrives after the input has moved elsewhere is ignored.
    if (code != FeldSoWiFillWiSo && code != FeldSoWiFillSoWi)
        return;
    // The dialog's own rule is no project data: nothing to mark or undo.
    const TDatum d = DatumAusDateTime(FrameDate->Date());
    TDatum& datum = Haelfte(regel_, code == FeldSoWiFillWiSo ? 0 : 1).Datum;
    // Only day and month count; storing them in the leap year keeps 29 February valid.
    datum = TDatum{SchaltJahr, d.Monat, d.Tag};
    Anordnen();
}

// ---- Apply -----------------------------------------------------------------------------

void TFormSoWiFill::AutoFillClick()
{
    // Ends any date input before the fields are read.
    EingabeSetzen(0);
    // The fill uses what the fields show, and finished numbers only.
    if (!ZahlenFertig({ui->SpinEditFrom, ui->SpinEditTo, ui->SpinEditWiSoMonat, ui->SpinEditSoWiMonat},
            ui->TntBitBtnAutoFill))
        return;
    const int von = ui->SpinEditFrom->value();
    const int bis = ui->SpinEditTo->value();
    // Writes the table in Data.Setting.SoWiTab for the years von to bis, by the chosen fill kind
    // and regel_.
    SoWiTabFuellen(Data.Setting.SoWiTab, ui->TntComboBoxAutoFill->currentIndex(), regel_, von, bis,
        SoWiFillRegelText(SoWiFuellEigeneRegel));
    // The table is no part of a program's undo state: the fill marks the
    // project modified and keeps no step.
    EingabeGespeichert(false);
    // The table window, when open, is redrawn to show the new entries.
    if (FormSoWiTab != nullptr)
        FormSoWiTab->Anzeigen();
}

// ---- Clicks ---------------------------------------------------------------------------

void TFormSoWiFill::mousePressEvent(QMouseEvent* event)
{
    EingabeSetzen(0);
    QDialog::mousePressEvent(event);
}

bool TFormSoWiFill::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* me = static_cast<QMouseEvent*>(event);
        for (int half = 0; half < 2; ++half)
            if (watched == haelften_[static_cast<size_t>(half)].Datum) {
                if (me->button() == Qt::LeftButton)
                    DatumOeffnen(half);
                return true;
            }
        if (watched == ui->PanelZeitraum || watched == ui->PanelEigeneRegel || watched == ui->PanelWiSoEingabe
            || watched == ui->PanelSoWiEingabe)
            EingabeSetzen(0);
    }
    // A focus change to any watched control ends the date input.
    if (event->type() == QEvent::FocusIn)
        EingabeSetzen(0);
    return QDialog::eventFilter(watched, event);
}
