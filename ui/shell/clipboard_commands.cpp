/*
 * Carries out the Edit menu and its popup copy: cut, copy, paste, delete and select all, on
 * whichever table holds the clipboard focus or on a range marked in the week graph. EditAvailable
 * works out which commands apply from the focus, the selections and the formats on the clipboard.
 * EditMenuAktualisieren enables the actions from it when a menu opens, and each command checks it
 * again before it acts. Commands that change data end in AfterChange, which pushes one undo step
 * and refreshes the page. DialogClipboardTaste passes the edit keys of other windows on to the
 * main window's commands.
 */
#include "shell/clipboard_commands.h"

#include "clipboard/clip_copy.h"
#include "clipboard/clip_paste.h"
#include "shell/qt_clipboard.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "project/undo_ring.h"
#include "rules/selections.h"
#include "shell/main_form.h"
#include "graph/frame_szg.h"
#include "graph/graph_style.h"
#include "rules/field_codes.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "shell/popup_accessible.h"
#include "texts/translation.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>

#include <utility>

namespace {

// The message number passed to Meldung when a paste was refused or only partly taken.
constexpr int MessageDeviceDoesNotSupportAll = 52;

// A range of the week graph is selected: the commands work on the range
// through the copy buffer instead of on table rows.
bool GraphBereich()
{
    // The EditPartBits are masked off, so only the input mode is compared with the range mode.
    return FrameSZG != nullptr && (AktEingabe & ~EditPartBits) == GraphCode::Bereich;
}

bool AnyRowSelected()
{
    // True when any of the seven tables has a selected row, whichever table has the focus.
    return AnySZSelected() || AnyDBSelected() || AnyFavSelected() || AnySoWiSelected() || AnyAstroSelected()
        || AnyTarifProgSelected() || AnyTarifPaketSelected();
}

bool PasteFits(const ClipboardPort& clipboard)
{
    // Each focus accepts only its own clipboard format, and the switching table also accepts graph
    // entries. Without a known focus nothing can be pasted.
    switch (ZwischenablageArt) {
    case ClipFocus::SwitchingEntries:
        return ClipHasFormat(clipboard, ClipKind::SZ) || ClipHasFormat(clipboard, ClipKind::SZG);
    case ClipFocus::DateEntries:
        return ClipHasFormat(clipboard, ClipKind::DB);
    case ClipFocus::Favourites:
        return ClipHasFormat(clipboard, ClipKind::Fav);
    case ClipFocus::SummerWinterTable:
        return ClipHasFormat(clipboard, ClipKind::SoWi);
    case ClipFocus::AstroTable:
        return ClipHasFormat(clipboard, ClipKind::Astro);
    case ClipFocus::TariffPrograms:
        return ClipHasFormat(clipboard, ClipKind::TarifProg);
    case ClipFocus::TariffPackage:
        return ClipHasFormat(clipboard, ClipKind::TarifPaket);
    default:
        return false;
    }
}

bool SelectAllOffered()
{
    // Switching and date entries need a current program with at least one entry; the fixed tables
    // always allow it. ClipboardSelectAll relies on this check before it uses program.
    const TP* program = CurrentProgram();
    switch (ZwischenablageArt) {
    case ClipFocus::SwitchingEntries:
        return program != nullptr && !program->SZ.empty();
    case ClipFocus::DateEntries:
        return program != nullptr && !program->DB.empty();
    case ClipFocus::Favourites:
    case ClipFocus::SummerWinterTable:
    case ClipFocus::AstroTable:
    case ClipFocus::TariffPrograms:
    case ClipFocus::TariffPackage:
        return true;
    default:
        return false;
    }
}

} // namespace

TEditAvailability EditAvailable(const ClipboardPort& clipboard)
{
    TEditAvailability a;
    a.Paste = PasteFits(clipboard);
    // A range of the graph offers its commands only once it marked entries:
    // an empty range would copy an empty record over the user's clipboard.
    a.CutCopyDelete = GraphBereich() ? AnySZMarked() : AnyRowSelected();
    // With a graph range, paste depends only on graph entries being on the clipboard, and this
    // replaces the answer based on the focus.
    if (GraphBereich())
        a.Paste = ClipHasFormat(clipboard, ClipKind::SZG);
    a.SelectAll = SelectAllOffered();
    // Copying a program depends only on the device's weekly-entries flag; pasting one also needs a
    // program format on the clipboard.
    a.CopyProgram = (DeviceInfo.FlagsB & FlagB::WeeklyEntries) != 0;
    a.PasteProgram = a.CopyProgram
        && (ClipHasFormat(clipboard, ClipKind::ProgA) || ClipHasFormat(clipboard, ClipKind::ProgK)
            || ClipHasFormat(clipboard, ClipKind::ProgP));
    return a;
}

TClipboardCommands::TClipboardCommands(TMainForm& form, std::unique_ptr<ClipboardPort> clipboard)
    : QObject(&form)
    , form_(form)
    , clipboard_(clipboard ? std::move(clipboard) : std::make_unique<QtClipboardPort>())
{
    const TEditMenuActions ui = form_.EditMenuActions();
    connect(ui.Menu, &QMenu::aboutToShow, this, &TClipboardCommands::EditMenuAktualisieren);
    // Each Edit menu action is tied to its command through this table of member pointers.
    const std::pair<QAction*, void (TClipboardCommands::*)()> befehle[] = {{ui.Cut, &TClipboardCommands::ClipboardCut},
        {ui.Copy, &TClipboardCommands::ClipboardCopy}, {ui.Paste, &TClipboardCommands::ClipboardPaste},
        {ui.Delete, &TClipboardCommands::ClipboardDelete}, {ui.SelectAll, &TClipboardCommands::ClipboardSelectAll}};
    PopupEinrichten();
    for (const auto& [action, befehl] : befehle)
        connect(action, &QAction::triggered, this, befehl);
    // Del is no shortcut of the window: the focused control takes it first
    // (a text field deletes a character), and a Del it leaves reaches the
    // main window, which deletes the selected rows.
    ui.Delete->setShortcutContext(Qt::WidgetShortcut);
}

TClipboardCommands::~TClipboardCommands() = default;

void TClipboardCommands::PopupEinrichten()
{
    InstallPopupMenuAccessibility();
    // The popup is a child of the main form, which deletes it.
    popup_ = new QMenu(&form_);
    popup_->setObjectName(QStringLiteral("TntPopupMenuEdit"));
    const auto add = [this](const char* name, void (TClipboardCommands::*befehl)()) {
        QAction* a = popup_->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, befehl] { (this->*befehl)(); });
        return a;
    };
    popupActions_.Cut = add("PopupCut", &TClipboardCommands::PopupCut);
    popupActions_.Copy = add("PopupCopy", &TClipboardCommands::PopupCopy);
    popupActions_.Paste = add("PopupPaste", &TClipboardCommands::PopupPaste);
    // Select All in the popup calls the command directly, without the graph mode reset that the
    // other popup items get.
    popupActions_.SelectAll = add("PopupSelectAll", &TClipboardCommands::ClipboardSelectAll);
    popupActions_.Delete = add("PopupDelete", &TClipboardCommands::PopupDelete);
    PopupTexte();
    // The popup's texts are set in code, so the filter catches LanguageChange and sets them again.
    popup_->installEventFilter(this);
    // The popup uses the same update as the menu, so both offer the same commands when they open.
    connect(popup_, &QMenu::aboutToShow, this, &TClipboardCommands::EditMenuAktualisieren);
}

void TClipboardCommands::PopupTexte()
{
    popupActions_.Cut->setText(tr_("Cut"));
    popupActions_.Copy->setText(tr_("Copy"));
    popupActions_.Paste->setText(tr_("Paste"));
    popupActions_.SelectAll->setText(tr_("Select All"));
    popupActions_.Delete->setText(tr_("Delete"));
    // A reader announces the popup by the caption of the menu it mirrors.
    popup_->setTitle(tr_("Edit"));
    popup_->setAccessibleName(tr_("Edit"));
}

bool TClipboardCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == popup_ && event->type() == QEvent::LanguageChange)
        PopupTexte();
    return QObject::eventFilter(watched, event);
}

void TClipboardCommands::EditPopupZeigen(const QPoint& globalPos)
{
    popup_->popup(globalPos);
}

// After a popup command the week graph leaves its current mode, when the graph frame exists.
void TClipboardCommands::AusPopup(void (TClipboardCommands::*befehl)())
{
    (this->*befehl)();
    if (FrameSZG != nullptr)
        FrameSZG->ModusZuruecksetzen();
}

void TClipboardCommands::PopupCut()
{
    AusPopup(&TClipboardCommands::ClipboardCut);
}

void TClipboardCommands::PopupCopy()
{
    AusPopup(&TClipboardCommands::ClipboardCopy);
}

void TClipboardCommands::PopupPaste()
{
    AusPopup(&TClipboardCommands::ClipboardPaste);
}

void TClipboardCommands::PopupDelete()
{
    // Unlike the other popup commands, this one refreshes the menu states before it deletes.
    EditMenuAktualisieren();
    AusPopup(&TClipboardCommands::ClipboardDelete);
}

void TClipboardCommands::EditMenuAktualisieren()
{
    // Runs when the menu or the popup is about to show, so the states match the clipboard and the
    // selections at that moment.
    const TEditAvailability a = EditAvailable(*clipboard_);
    const TEditMenuActions ui = form_.EditMenuActions();
    ui.Paste->setEnabled(a.Paste);
    ui.Cut->setEnabled(a.CutCopyDelete);
    ui.Copy->setEnabled(a.CutCopyDelete);
    ui.Delete->setEnabled(a.CutCopyDelete);
    ui.SelectAll->setEnabled(a.SelectAll);
    ui.CopyProgram->setEnabled(a.CopyProgram);
    ui.PasteProgram->setEnabled(a.PasteProgram);
    // The popup offers the graph's range the same way; Select All is
    // always offered there and does nothing where nothing can be selected.
    popupActions_.Cut->setEnabled(a.CutCopyDelete);
    popupActions_.Copy->setEnabled(a.CutCopyDelete);
    popupActions_.Delete->setEnabled(a.CutCopyDelete);
    popupActions_.Paste->setEnabled(a.Paste);
    popupActions_.SelectAll->setEnabled(true);
}

void TClipboardCommands::Copy()
{
    // Copies the selected rows of the focused table; without a known focus nothing is copied.
    switch (ZwischenablageArt) {
    case ClipFocus::SwitchingEntries:
        ClipCopySZ(*clipboard_);
        break;
    case ClipFocus::DateEntries:
        ClipCopyDB(*clipboard_);
        break;
    case ClipFocus::Favourites:
        ClipCopyFav(*clipboard_);
        break;
    case ClipFocus::SummerWinterTable:
        ClipCopySoWi(*clipboard_);
        break;
    case ClipFocus::AstroTable:
        ClipCopyAstro(*clipboard_);
        break;
    case ClipFocus::TariffPrograms:
        ClipCopyTarifProg(*clipboard_);
        break;
    case ClipFocus::TariffPackage:
        ClipCopyTarifPaket(*clipboard_);
        break;
    default:
        break;
    }
}

void TClipboardCommands::Delete()
{
    // Switching and date entries are removed, while in the fixed tables the selected rows are
    // reset to their defaults.
    switch (ZwischenablageArt) {
    case ClipFocus::SwitchingEntries:
        DeleteSelectedSZ();
        break;
    case ClipFocus::DateEntries:
        DeleteSelectedDB();
        break;
    case ClipFocus::Favourites:
        ResetSelectedFav();
        break;
    case ClipFocus::SummerWinterTable:
        ResetSelectedSoWi();
        break;
    case ClipFocus::AstroTable:
        ResetSelectedAstro();
        break;
    case ClipFocus::TariffPrograms:
        ResetSelectedTarifProg();
        break;
    case ClipFocus::TariffPackage:
        ResetSelectedTarifPaket();
        break;
    default:
        break;
    }
}

void TClipboardCommands::AfterChange()
{
    // Every command that changes data ends here: one undo step, input mode 0, and the page drawn
    // again.
    UndoPush();
    form_.SetEingabe(0);
    form_.SeiteAktualisieren();
}

void TClipboardCommands::ClipboardCopy()
{
    // Each command checks availability itself, because a key in DialogClipboardTaste or a shortcut
    // can trigger it without a menu being opened.
    if (!EditAvailable(*clipboard_).CutCopyDelete)
        return;
    if (GraphBereich()) {
        // The marked entries are first copied into the graph's buffer, which then goes to the
        // clipboard.
        FrameSZG->MarkierungKopieren();
        ClipCopySZG(*clipboard_);
        FrameSZG->ModusZuruecksetzen();
        return;
    }
    form_.SetEingabe(0);
    Copy();
}

void TClipboardCommands::ClipboardDelete()
{
    if (!EditAvailable(*clipboard_).CutCopyDelete)
        return;
    if (GraphBereich()) {
        // Deleting a graph range makes one undo step, and the graph leaves range mode afterwards.
        FrameSZG->MarkierungLoeschen();
        AfterChange();
        FrameSZG->ModusZuruecksetzen();
        return;
    }
    Delete();
    AfterChange();
}

void TClipboardCommands::ClipboardCut()
{
    if (!EditAvailable(*clipboard_).CutCopyDelete)
        return;
    if (GraphBereich()) {
        // Cut in the graph copies the marks, deletes them and makes a single undo step.
        FrameSZG->MarkierungKopieren();
        ClipCopySZG(*clipboard_);
        FrameSZG->MarkierungLoeschen();
        AfterChange();
        FrameSZG->ModusZuruecksetzen();
        return;
    }
    form_.SetEingabe(0);
    Copy();
    Delete();
    AfterChange();
}

void TClipboardCommands::ClipboardPaste()
{
    if (!EditAvailable(*clipboard_).Paste)
        return;
    if (GraphBereich()) {
        // The clipboard is first loaded into the graph's buffer. NoData changes nothing, so there
        // is no undo step and the range stays.
        const ClipPasteResult b = ClipPasteSZGToBuffer(*clipboard_);
        if (b == ClipPasteResult::NoData)
            return;
        const bool alle = FrameSZG->MarkierungEinfuegen();
        // The message appears when the graph could not insert every entry or the device refused
        // some; the insertion still counts as a change.
        if (!alle || b == ClipPasteResult::Refused)
            form_.Meldung(MessageDeviceDoesNotSupportAll);
        AfterChange();
        FrameSZG->ModusZuruecksetzen();
        return;
    }
    ClipPasteResult r = ClipPasteResult::NoData;
    switch (ZwischenablageArt) {
    case ClipFocus::SwitchingEntries:
        // Switching entries use the table format when it is there, otherwise graph entries, for
        // the current channel and program.
        r = ClipHasFormat(*clipboard_, ClipKind::SZ) ? ClipPasteSZ(*clipboard_, AktKanal, AktProgramm)
                                                     : ClipPasteSZG(*clipboard_, AktKanal, AktProgramm);
        break;
    case ClipFocus::DateEntries:
        r = ClipPasteDB(*clipboard_, AktKanal, AktProgramm);
        break;
    case ClipFocus::Favourites:
        r = ClipPasteFav(*clipboard_);
        break;
    case ClipFocus::SummerWinterTable:
        r = ClipPasteSoWi(*clipboard_);
        break;
    case ClipFocus::AstroTable:
        r = ClipPasteAstro(*clipboard_);
        break;
    case ClipFocus::TariffPrograms:
        r = ClipPasteTarifProg(*clipboard_);
        break;
    case ClipFocus::TariffPackage:
        r = ClipPasteTarifPaket(*clipboard_);
        break;
    default:
        break;
    }
    // Data of another kind or version changed nothing: no undo step.
    if (r == ClipPasteResult::NoData)
        return;
    // A refusal still changed something: the message is shown and an undo step is pushed.
    if (r == ClipPasteResult::Refused)
        form_.Meldung(MessageDeviceDoesNotSupportAll);
    AfterChange();
}

void TClipboardCommands::ClipboardSelectAll()
{
    if (!EditAvailable(*clipboard_).SelectAll)
        return;
    form_.SetEingabe(0);
    const TP* program = CurrentProgram();
    switch (ZwischenablageArt) {
    case ClipFocus::SwitchingEntries:
        // program is not null here, since SelectAll is offered for these two focuses only when the
        // program has entries; so size() - 1 is at least 0.
        SelectSZRange(0, static_cast<int>(program->SZ.size()) - 1, true);
        break;
    case ClipFocus::DateEntries:
        SelectDBRange(0, static_cast<int>(program->DB.size()) - 1, true);
        break;
    case ClipFocus::Favourites:
        // Each fixed table has a fixed range: favourites 0 to 9, summer and winter years
        // ErstesJahr to LetztesJahr, astro days 1 to 366, tariff programs 1 to MaxTarifProg, and
        // one package.
        SelectFavRange(0, 9, true);
        break;
    case ClipFocus::SummerWinterTable:
        SelectSoWiRange(ErstesJahr, LetztesJahr, true);
        break;
    case ClipFocus::AstroTable:
        SelectAstroRange(1, 366, true);
        break;
    case ClipFocus::TariffPrograms:
        SelectTarifProgRange(1, MaxTarifProg, true);
        break;
    case ClipFocus::TariffPackage:
        SelectTarifPaketRange(1, 1, true);
        break;
    default:
        break;
    }
    form_.SeiteAktualisieren();
}

// Maps Del and Ctrl+A, C, V and X to the main window's commands. Returns true for any of these
// keys, even when no main window or commands exist, so the caller treats the key as handled. shown
// runs only after a command has run.
bool DialogClipboardTaste(const QKeyEvent* event, const std::function<void()>& shown)
{
    void (TClipboardCommands::*befehl)() = nullptr;
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Delete: befehl = &TClipboardCommands::ClipboardDelete; break;
    // A letter without Ctrl is not taken.
    case Qt::Key_A: befehl = ctrl ? &TClipboardCommands::ClipboardSelectAll : nullptr; break;
    case Qt::Key_C: befehl = ctrl ? &TClipboardCommands::ClipboardCopy : nullptr; break;
    case Qt::Key_V: befehl = ctrl ? &TClipboardCommands::ClipboardPaste : nullptr; break;
    case Qt::Key_X: befehl = ctrl ? &TClipboardCommands::ClipboardCut : nullptr; break;
    default: break;
    }
    if (befehl == nullptr)
        return false;
    if (MainForm != nullptr && MainForm->ClipboardCommands() != nullptr) {
        // The menu states are brought up to date before the command runs its own availability
        // check.
        MainForm->EditMenuAktualisieren();
        (MainForm->ClipboardCommands()->*befehl)();
        shown();
    }
    return true;
}
