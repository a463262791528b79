/*
 * Shows and edits two daily ranges of the current program on the current channel, the Ein and the
 * Aus range, each a start time and a duration. Anzeigen fills the fields from CurrentProgram. A
 * start hour of 24 marks a range as unused, which empties and greys its duration and unchecks its
 * box. A left click on a field opens the shared time editor through ZeitStarten, and its changes
 * come back in ZeitGeaendert. The check boxes switch a range on or off in CheckBoxGeklickt. Each
 * stored change goes through EingabeGespeichert, then the page is redrawn through SeiteNeuZeigen.
 */
#include "pages/frame_ein_aus.h"

#include "rules/field_code_table.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_ein_aus.h"

#include "drawing/canvas.h"
#include "drawing/system_colors.h"
#include "editors/frame_zeit.h"
#include "editors/right_edit.h"
#include "pages/page_hosting.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "rules/project_check.h"
#include "rules/selections.h"
#include "rules/time_parts.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QEvent>
#include <QMouseEvent>

namespace {

// A reader names each time by its box and the caption beside it.
void Benennen(Ui::TFrameEinAus& ui)
{
    const auto name = [](QLineEdit* edit, const QLabel* box, const QLabel* caption) {
        // The name is the box's text, a space, then the caption, so each of the four fields gets
        // its own name.
        edit->setAccessibleName(box->text() + u' ' + caption->text());
    };
    name(ui.EditStartAus, ui.TntLabelFixAus, ui.TntLabelStartAus);
    name(ui.EditDauerAus, ui.TntLabelFixAus, ui.TntLabelDauerAus);
    name(ui.EditStartEin, ui.TntLabelFixEin, ui.TntLabelStartEin);
    name(ui.EditDauerEin, ui.TntLabelFixEin, ui.TntLabelDauerEin);
}
using namespace FieldCodes::EinAus;
// Given as the duration whenever a check box switches a range on or off.
constexpr TZeit DauerStandard{0, 1, 0};

void Feldfarbe(QLineEdit* edit, bool inUse)
{
    QPalette pal = edit->palette();
    // The same Base colour goes into the active, inactive and disabled groups, so an unused,
    // disabled field shows BtnFace whether or not the window has focus.
    const QColor back = inUse ? SysColor(SystemColor::Window) : SysColor(SystemColor::BtnFace);
    pal.setColor(QPalette::Active, QPalette::Base, back);
    pal.setColor(QPalette::Inactive, QPalette::Base, back);
    pal.setColor(QPalette::Disabled, QPalette::Base, back);
    edit->setPalette(pal);
}

} // namespace

TFrameEinAus::TFrameEinAus(QWidget* parent) : QFrame(parent), ui(std::make_unique<Ui::TFrameEinAus>())
{
    ui->setupUi(this);
    Benennen(*ui);
    setFont(ArialPixel(12));
    ui->TntLabelFixAus->setFont(ArialPixel(12, true));
    ui->TntLabelFixEin->setFont(ArialPixel(12, true));
    // The filter sends clicks on these four fields to eventFilter, which opens the time editor.
    // Their context menus are off.
    for (QLineEdit* e : {ui->EditStartEin, ui->EditDauerEin, ui->EditStartAus, ui->EditDauerAus}) {
        e->installEventFilter(this);
        e->setContextMenuPolicy(Qt::NoContextMenu);
        EngesFeld(e);
    }
    for (QLabel* l : {ui->TntLabelNoteAus, ui->TntLabelNoteEin})
        l->setStyleSheet(QStringLiteral("color: #FF0000"));
    // Each bold caption is the buddy of its check box, so the caption's shortcut focuses the box.
    ui->TntLabelFixAus->setBuddy(ui->TntCheckBoxNachtAus);
    ui->TntLabelFixEin->setBuddy(ui->TntCheckBoxTagEin);
    connect(ui->TntCheckBoxTagEin, &QCheckBox::clicked, this, [this] { CheckBoxGeklickt(true); });
    connect(ui->TntCheckBoxNachtAus, &QCheckBox::clicked, this, [this] { CheckBoxGeklickt(false); });
}

TFrameEinAus::~TFrameEinAus() = default;

void TFrameEinAus::Hinweise()
{
    ui->TntLabelFixAus->setText(NachtpauseText(AktKanal));
    ui->TntLabelFixEin->setText(LichtEinText(AktKanal));
    // The boxes have no text of their own: their captions beside them name
    // them for a screen reader.
    ui->TntCheckBoxNachtAus->setAccessibleName(ui->TntLabelFixAus->text());
    ui->TntCheckBoxTagEin->setAccessibleName(ui->TntLabelFixEin->text());
}

void TFrameEinAus::BereichZeigen(const TZeit& start, const TZeit& dauer, QLineEdit* startEdit, QLineEdit* dauerEdit,
    QCheckBox* box)
{
    startEdit->setText(ZeitText(start));
    // A start hour of 24 means the range is unused: the duration is disabled and emptied, and the
    // box is unchecked.
    const bool inUse = start.Stunde != 24;
    dauerEdit->setEnabled(inUse);
    Feldfarbe(dauerEdit, inUse);
    dauerEdit->setText(inUse ? ZeitText(dauer) : QString());
    box->setChecked(inUse);
}

void TFrameEinAus::Anzeigen()
{
    // SetRange24hCodes runs before the program is read. The notes below show CheckText only for a
    // nonzero Code24E or Code24A, and are emptied otherwise.
    SetRange24hCodes(AktKanal, AktProgramm);
    const TP* p = CurrentProgram();
    if (p == nullptr)
        return;
    BereichZeigen(p->SE, p->DE, ui->EditStartEin, ui->EditDauerEin, ui->TntCheckBoxTagEin);
    BereichZeigen(p->SA, p->DA, ui->EditStartAus, ui->EditDauerAus, ui->TntCheckBoxNachtAus);
    ui->TntLabelNoteEin->setText(p->Code24E != 0 ? CheckText(p->Code24E) : QString());
    ui->TntLabelNoteAus->setText(p->Code24A != 0 ? CheckText(p->Code24A) : QString());
}

void TFrameEinAus::CheckBoxGeklickt(bool tagEin)
{
    TP* p = CurrentProgram();
    if (p == nullptr)
        return;
    TZeit& start = tagEin ? p->SE : p->SA;
    TZeit& dauer = tagEin ? p->DE : p->DA;
    const bool checked = (tagEin ? ui->TntCheckBoxTagEin : ui->TntCheckBoxNachtAus)->isChecked();
    // Checking sets the start to 0:00 only when it is exactly 24:00. Unchecking sets KeineZeit
    // whenever the start hour is not 24. Both reset the duration to DauerStandard. When the box
    // already matches the data, nothing is stored and the page is not redrawn.
    if (checked && start.Stunde == 24 && start.Minute == 0) {
        start = TZeit{0, 0, 0};
        dauer = DauerStandard;
    } else if (!checked && start.Stunde != 24) {
        start = KeineZeit;
        dauer = DauerStandard;
    } else {
        return;
    }
    EingabeGespeichert();
    EingabeBeenden();
    SeiteNeuZeigen([this] { Anzeigen(); });
}

void TFrameEinAus::ZeitStarten(QLineEdit* edit, int x)
{
    const TP* p = CurrentProgram();
    if (p == nullptr)
        return;
    // The start of the Ein range is the default. The other three fields are picked by comparing
    // the clicked field.
    uint32_t feld = FeldStartEin;
    TZeit value = p->SE;
    if (edit == ui->EditDauerEin) {
        feld = FeldDauerEin;
        value = p->DE;
    } else if (edit == ui->EditStartAus) {
        feld = FeldStartAus;
        value = p->SA;
    } else if (edit == ui->EditDauerAus) {
        feld = FeldDauerAus;
        value = p->DA;
    }
    const bool start = feld == FeldStartEin || feld == FeldStartAus;
    EingabeSetzen(feld | LevelFlagLow(x, TextMasse.Breite00Punkt));
    // Both masks show hours and minutes. The upper bound is KeineZeit for start fields and 23:59
    // for durations.
    const TZeitEditorArt art{
        TFrameZeit::ShowHM, TFrameZeit::ShowHM, {0, 0, 0}, start ? KeineZeit : TZeit{23, 59, 0}, true, start};
    ZeitEditorOeffnen(this, art, PlatzUeber(edit, this), 1, value, [this] { ZeitGeaendert(); });
}

void TFrameEinAus::ZeitGeaendert()
{
    const uint32_t code = EditFieldCode();
    // Only the codes from FeldStartEin to FeldDauerAus belong to this page; any other editor
    // change is ignored.
    if (code < FeldStartEin || code > FeldDauerAus)
        return;
    SetZeitValue(FrameZeit->GetZeit());
    EingabeGespeichert();
    SeiteNeuZeigen([this] { Anzeigen(); });
}

bool TFrameEinAus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        const auto* me = static_cast<QMouseEvent*>(event);
        if (edit != nullptr && me->button() == Qt::LeftButton) {
            ZeitStarten(edit, qRound(me->position().x()));
            return true;
        }
        // A press with any other button on a field is still consumed, so it opens nothing and
        // reaches no one else.
        return edit != nullptr;
    }
    return QFrame::eventFilter(watched, event);
}

void TFrameEinAus::mousePressEvent(QMouseEvent* event)
{
    // A click on the empty frame takes the focus and ends any open input before the base handling
    // runs.
    setFocus(Qt::MouseFocusReason);
    EingabeBeenden();
    QFrame::mousePressEvent(event);
}

void TFrameEinAus::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // After retranslateUi, the accessible names and the captions beside the boxes are set
        // again, so they use the new language.
        ui->retranslateUi(this);
        Benennen(*ui);
        Hinweise();
    }
    QFrame::changeEvent(event);
}
