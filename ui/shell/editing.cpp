#include "shell/editing.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_main_form.h"

#include "editors/frame_date.h"
#include "editors/frame_int.h"
#include "editors/frame_kalender.h"
#include "editors/frame_lux.h"
#include "editors/frame_zeit.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "rules/field_codes.h"
#include "rules/selections.h"
#include "shell/forms.h"
#include "shell/placeholders.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <array>
#include <utility>
#include <vector>

int MausNeueZeile = 0;

namespace {

struct Besitzer {
    QPointer<QObject> Owner;
    EingabeEndeHandler Handler;
};

std::vector<Besitzer>& BesitzerListe()
{
    static std::vector<Besitzer> list;
    return list;
}

std::array<TPopupEditor*, 4> Editoren()
{
    return {FrameZeit, FrameLux, FrameInt, FrameDate};
}

// Keeps Undo and Redo current before a keyboard shortcut is looked up, so a
// shortcut meets the state of this moment, not that of the last menu opening.
class ShortcutWaechter : public QObject {
public:
    explicit ShortcutWaechter(TMainForm* form) : QObject(form), form_(form) { qApp->installEventFilter(this); }
    ~ShortcutWaechter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride)
            form_->EditMenuAktualisieren();
        return QObject::eventFilter(watched, event);
    }

private:
    TMainForm* form_;
};

} // namespace

bool LuxFeld(uint32_t id)
{
    return id >= 100 && id <= 102;
}

bool DatumFeld(uint32_t id)
{
    return id >= 110 && id <= 132;
}

bool ZeitFeld(uint32_t id)
{
    const uint32_t code = id & ~EditPartBits;
    return code >= 200 && code <= 236;
}

bool IntFeld(uint32_t id)
{
    const uint32_t code = id & ~EditPartBits;
    return code >= 160 && code <= 172;
}

void SetEingabeBesitzer(QObject* owner, EingabeEndeHandler handler)
{
    auto& list = BesitzerListe();
    std::erase_if(list, [owner](const Besitzer& b) { return b.Owner.isNull() || b.Owner == owner; });
    if (owner != nullptr && handler)
        list.push_back({owner, std::move(handler)});
}

void EingabeAbbrechen()
{
    for (TPopupEditor* e : Editoren())
        if (e != nullptr)
            e->Loesen();
    if (MainForm != nullptr)
        MainForm->SetEingabe(0);
    else
        AktEingabe = 0;
}

void TakeEditors(QWidget* host)
{
    for (QWidget* w : {static_cast<QWidget*>(FrameZeit), static_cast<QWidget*>(FrameLux),
             static_cast<QWidget*>(FrameInt), static_cast<QWidget*>(FrameDate),
             static_cast<QWidget*>(FrameKalender)}) {
        if (w != nullptr && w->parentWidget() != host) {
            w->hide();
            w->setParent(host);
        }
    }
}

QRect PlatzUeber(const QWidget* value, const QWidget* host)
{
    constexpr int SpinButtonWidth = 16;
    const QPoint topLeft = value->mapTo(host->window(), QPoint(0, 0)) - host->mapTo(host->window(), QPoint(0, 0));
    return {topLeft, QSize(value->width() + SpinButtonWidth, value->height())};
}

void EingabeSetzen(uint32_t id)
{
    if (MainForm != nullptr)
        MainForm->SetEingabe(id);
    else
        AktEingabe = id;
}

void SeiteNeuZeigen(const std::function<void()>& zeigen)
{
    if (MainForm != nullptr)
        MainForm->SeiteAktualisieren();
    else
        zeigen();
}

void EingabeGespeichert(bool undoStep)
{
    ProjektGeaendert = 1;
    if (undoStep)
        UndoPush();
    if (MainForm != nullptr)
        MainForm->EditMenuAktualisieren();
}

bool UndoVerfuegbar()
{
    if (UndoPos <= 1)
        return false;
    if (MainForm == nullptr)
        return true;
    const QWidget* page = MainForm->PageControl()->currentWidget();
    return page != MainForm->Sheet(TSheet::Settings) && page != MainForm->Sheet(TSheet::Tarif);
}

bool RedoVerfuegbar()
{
    return UndoTop > UndoPos;
}

void TMainForm::EditingEinrichten()
{
    TMainForm* form = this;
    for (TPopupEditor* e : Editoren())
        if (e != nullptr)
            e->OnEditReturn = [form] { form->EingabeEnde(); };
    FrameDate->SetKalender(FrameKalender);
    // The first calendar asks which holiday set it marks: the question is
    // the holiday dialogs' (holidays/holiday_commands).
    QObject::connect(ui->MenuUndo, &QAction::triggered, form, &TMainForm::Rueckgaengig);
    QObject::connect(ui->MenuRedo, &QAction::triggered, form, &TMainForm::Wiederholen);
    QObject::connect(ui->MenuEdit, &QMenu::aboutToShow, form, &TMainForm::EditMenuAktualisieren);
    new ShortcutWaechter(form);
}

// ---- The main window's part ---------------------------------------------------------

void TMainForm::SetEingabe(uint32_t id)
{
    // What was typed belongs to the field it was typed for: store it before
    // the editing state names another one.
    const TEditZiel neu{id & ~EditPartBits, AktZeile, AktSpalte, AktKanal, AktProgramm};
    for (TPopupEditor* e : Editoren())
        if (e != nullptr && e->Gebunden() && *e->Ziel() != neu)
            e->Abschliessen();

    AktEingabe = id;
    MausNeueZeile = 0;
    if (!LuxFeld(id) && FrameLux != nullptr)
        FrameLux->hide();
    if (!ZeitFeld(id) && FrameZeit != nullptr)
        FrameZeit->hide();
    if (!IntFeld(id) && FrameInt != nullptr)
        FrameInt->hide();
    if (!DatumFeld(id)) {
        if (FrameDate != nullptr)
            FrameDate->hide();
        if (FrameKalender != nullptr)
            FrameKalender->hide();
    }
    // In-place editors end their edits unless the field is theirs.
    std::vector<EingabeEndeHandler> handlers;
    for (const Besitzer& b : BesitzerListe())
        if (!b.Owner.isNull())
            handlers.push_back(b.Handler);
    for (const EingabeEndeHandler& h : handlers)
        h(id);
}

void TMainForm::EingabeEnde()
{
    SetEingabe(0);
}

void TMainForm::EditMenuAktualisieren()
{
    ui->MenuUndo->setEnabled(UndoVerfuegbar());
    ui->MenuRedo->setEnabled(RedoVerfuegbar());
}

void TMainForm::Rueckgaengig()
{
    if (!UndoVerfuegbar())
        return;
    ClearAllSelections();
    SetEingabe(0);
    Undo();
    ClearAllSelections();
    SeiteAktualisieren();
    EditMenuAktualisieren();
}

void TMainForm::Wiederholen()
{
    if (!RedoVerfuegbar())
        return;
    ClearAllSelections();
    SetEingabe(0);
    Redo();
    ClearAllSelections();
    SeiteAktualisieren();
    EditMenuAktualisieren();
}
