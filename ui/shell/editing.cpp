#include "shell/editing.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_main_form.h"

#include "editors/frame_date.h"
#include "editors/frame_int.h"
#include "editors/frame_kalender.h"
#include "editors/frame_lux.h"
#include "editors/frame_zeit.h"
#include "editors/popup_editor.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "rules/field_code_table.h"
#include "rules/field_codes.h"
#include "rules/selections.h"
#include "shell/forms.h"
#include "shell/page_frame.h"

#include <QApplication>
#include <QAction>
#include <QMenu>
#include <QPointer>

#include <array>
#include <memory>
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

// The in-place editors end their edits unless the field is theirs.
void BesitzerBenachrichtigen(uint32_t id)
{
    std::vector<EingabeEndeHandler> handlers;
    for (const Besitzer& b : BesitzerListe())
        if (!b.Owner.isNull())
            handlers.push_back(b.Handler);
    for (const EingabeEndeHandler& h : handlers)
        h(id);
}

// The protocol while no main window hosts the pages: the field changes, the
// in-place owners hear of it, and a frame shows itself again.
class TEigeneZentrale final : public TEingabeZentrale {
public:
    void SetEingabe(uint32_t id) override
    {
        AktEingabe = id;
        MausNeueZeile = 0;
        BesitzerBenachrichtigen(id);
    }
    void SeiteZeigen(const std::function<void()>& eigene) override { eigene(); }
    void EditMenuAktualisieren() override {}
    bool SeiteMitUndo() const override { return true; }
    TPageFrame* EigenesUndoFrame() const override { return nullptr; }
};

// The main window's protocol: it ends the editors and shows its active page.
class TMainFormZentrale final : public TEingabeZentrale {
public:
    explicit TMainFormZentrale(TMainForm& form) : form_(form) {}
    void SetEingabe(uint32_t id) override { form_.SetEingabe(id); }
    void SeiteZeigen(const std::function<void()>&) override { form_.SeiteAktualisieren(); }
    void EditMenuAktualisieren() override { form_.EditMenuAktualisieren(); }
    bool SeiteMitUndo() const override
    {
        const QWidget* page = form_.PageControl()->currentWidget();
        return page != form_.Sheet(TSheet::Settings) && page != form_.Sheet(TSheet::Tarif);
    }
    TPageFrame* EigenesUndoFrame() const override
    {
        TPageFrame* frame = form_.FrameOfPage(form_.PageControl()->currentWidget());
        return frame != nullptr && frame->EigenesUndo() ? frame : nullptr;
    }

private:
    TMainForm& form_;
};

TEingabeZentrale& EigeneZentrale()
{
    static TEigeneZentrale eigene;
    return eigene;
}

TEingabeZentrale*& AktiveZentrale()
{
    static TEingabeZentrale* aktiv = &EigeneZentrale();
    return aktiv;
}

} // namespace

bool LuxFeld(uint32_t id)
{
    return id >= FieldCodes::Popup::LuxErster && id <= FieldCodes::Popup::LuxLetzter;
}

bool DatumFeld(uint32_t id)
{
    return id >= FieldCodes::Popup::DatumErster && id <= FieldCodes::Popup::DatumLetzter;
}

bool ZeitFeld(uint32_t id)
{
    const uint32_t code = id & ~EditPartBits;
    return code >= FieldCodes::Popup::ZeitErster && code <= FieldCodes::Popup::ZeitLetzter;
}

bool IntFeld(uint32_t id)
{
    const uint32_t code = id & ~EditPartBits;
    return code >= FieldCodes::Popup::IntErster && code <= FieldCodes::Popup::IntLetzter;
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
    Zentrale().SetEingabe(0);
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

void ZeitEditorOeffnen(QWidget* host, const TZeitEditorArt& art, const QRect& ort, int innerTop, const TZeit& value,
    const std::function<void()>& onChange)
{
    TakeEditors(host);
    FrameZeit->OnChange = onChange;
    FrameZeit->EditMaske = art.EditMaske;
    FrameZeit->ShowMaske = art.ShowMaske;
    FrameZeit->SetMinZeit(art.Min);
    FrameZeit->SetMaxZeit(art.Max);
    FrameZeit->Wrap = art.Wrap;
    FrameZeit->Inaktiv = art.Inaktiv;
    FrameZeit->Platzieren(ort.x(), ort.y(), ort.width(), ort.height(), innerTop);
    FrameZeit->SetZeit(value);
    FrameZeit->Fokussieren();
}

void DatumEditorOeffnen(QWidget* host, const TDatumEditorArt& art, const QRect& ort, int innerTop, int fontSize,
    const TDatum& value, const std::function<void()>& onChange)
{
    TakeEditors(host);
    FrameDate->OnChange = onChange;
    FrameDate->DrawStyle = art.DrawStyle;
    FrameDate->MinDate = DatumZuDateTime(art.Min);
    FrameDate->MaxDate = DatumZuDateTime(art.Max);
    FrameDate->Platzieren(ort.x(), ort.y(), ort.width(), ort.height(), innerTop, fontSize);
    FrameDate->Zeigen(DatumZuDateTime(value));
}

QRect PlatzUeber(const QWidget* value, const QWidget* host)
{
    constexpr int SpinButtonWidth = 16;
    const QPoint topLeft = value->mapTo(host->window(), QPoint(0, 0)) - host->mapTo(host->window(), QPoint(0, 0));
    return {topLeft, QSize(value->width() + SpinButtonWidth, value->height())};
}

TEingabeZentrale& Zentrale()
{
    return *AktiveZentrale();
}

void SetEingabeZentrale(TEingabeZentrale* zentrale)
{
    AktiveZentrale() = zentrale != nullptr ? zentrale : &EigeneZentrale();
}

void EingabeSetzen(uint32_t id)
{
    Zentrale().SetEingabe(id);
}

void SeiteNeuZeigen(const std::function<void()>& zeigen)
{
    Zentrale().SeiteZeigen(zeigen);
}

void EingabeGespeichert(bool undoStep)
{
    // Arrow steps on one open editor, one after another, are one change.
    if (!undoStep || UndoPush(TPopupEditor::SchrittLauf()))
        ProjektGeaendert = 1;
    Zentrale().EditMenuAktualisieren();
}

namespace {
// The active page's frame when it keeps undo states of its own.
TPageFrame* EigenesUndoFrame()
{
    return Zentrale().EigenesUndoFrame();
}
} // namespace

bool UndoVerfuegbar()
{
    if (const TPageFrame* frame = EigenesUndoFrame())
        return frame->UndoMoeglich();
    return UndoPos > 1 && Zentrale().SeiteMitUndo();
}

bool RedoVerfuegbar()
{
    if (const TPageFrame* frame = EigenesUndoFrame())
        return frame->RedoMoeglich();
    return UndoTop > UndoPos;
}

void TMainForm::EditingEinrichten()
{
    TMainForm* form = this;
    for (TPopupEditor* e : Editoren()) {
        if (e == nullptr)
            continue;
        e->OnEditReturn = [form] { form->EingabeEnde(); };
        // Del while typing also deletes the selected rows, in the main
        // window only: a dialog that borrows the editor has keys of its own.
        e->OnDelete = [form, e] {
            if (e->window() == form)
                form->EntfTaste();
        };
    }
    FrameDate->SetKalender(FrameKalender);
    // The first calendar asks which holiday set it marks: the question is
    // the holiday dialogs' (holidays/holiday_commands).
    QObject::connect(ui->MenuUndo, &QAction::triggered, form, &TMainForm::Rueckgaengig);
    QObject::connect(ui->MenuRedo, &QAction::triggered, form, &TMainForm::Wiederholen);
    QObject::connect(ui->MenuEdit, &QMenu::aboutToShow, form, &TMainForm::EditMenuAktualisieren);
    // The pages reach this window through the editing protocol until its
    // destructor gives the protocol back.
    static std::unique_ptr<TMainFormZentrale> zentrale;
    SetEingabeZentrale(nullptr);
    zentrale = std::make_unique<TMainFormZentrale>(*form);
    SetEingabeZentrale(zentrale.get());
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
    BesitzerBenachrichtigen(id);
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
    if (UndoVerfuegbar())
        Schritt(&TPageFrame::UndoAusfuehren, &Undo);
}

void TMainForm::Wiederholen()
{
    if (RedoVerfuegbar())
        Schritt(&TPageFrame::RedoAusfuehren, &Redo);
}

void TMainForm::Schritt(bool (TPageFrame::*eigener)(), bool (*programm)())
{
    bool geaendert = false;
    if (TPageFrame* frame = EigenesUndoFrame()) {
        SetEingabe(0);
        geaendert = (frame->*eigener)();
    } else {
        ClearAllSelections();
        SetEingabe(0);
        geaendert = programm();
        ClearAllSelections();
        SeiteAktualisieren();
    }
    // A step undone or redone after a save is a change the file does not
    // hold: the save question must come before it is lost.
    if (geaendert)
        ProjektGeaendert = 1;
    EditMenuAktualisieren();
}
