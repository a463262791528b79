#pragma once

// The Edit menu's clipboard commands (cut, copy, paste, delete, select all)
// on the table that has the clipboard focus (ZwischenablageArt), and which of
// them, and of Copy Program and Paste Program, the Edit menu offers.

#include "clipboard/clipboard_port.h"

#include <QObject>

class QAction;
class QKeyEvent;
class QMenu;
class QPoint;

#include <cstdint>
#include <functional>
#include <memory>

class TMainForm;

// Kinds of table with the clipboard focus.
namespace ClipFocus {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t SwitchingEntries = 1;
inline constexpr uint32_t DateEntries = 2;
inline constexpr uint32_t Favourites = 3;
inline constexpr uint32_t SummerWinterTable = 4;
inline constexpr uint32_t AstroTable = 5;
inline constexpr uint32_t TariffPrograms = 6;
inline constexpr uint32_t TariffPackage = 7;
} // namespace ClipFocus

struct TEditAvailability {
    bool Paste = false;
    bool CutCopyDelete = false;
    bool SelectAll = false;
    bool CopyProgram = false;
    bool PasteProgram = false;
    bool operator==(const TEditAvailability&) const = default;
};

// What the Edit menu offers for the clipboard focus, the selections and the
// clipboard's formats.
TEditAvailability EditAvailable(const ClipboardPort& clipboard);

class TClipboardCommands : public QObject {
    Q_OBJECT
public:
    // Binds the main form's Edit menu; the clipboard is the window system's
    // unless one is given.
    explicit TClipboardCommands(TMainForm& form, std::unique_ptr<ClipboardPort> clipboard = nullptr);
    ~TClipboardCommands() override;

    ClipboardPort& Clipboard() { return *clipboard_; }

    // Enables the Edit menu's items, and those of the edit popup, by
    // EditAvailable.
    void EditMenuAktualisieren();

    // The edit popup the tables and the week graph open on a right click
    // (TntPopupMenuEdit): Cut, Copy, Paste, Select All and Delete, computed
    // as it opens; its Cut, Copy, Paste and Delete also put the graph's
    // tool state back.
    QMenu* EditPopup() const { return popup_; }
    void EditPopupZeigen(const QPoint& globalPos);

    // Each acts only when the Edit menu offers it at this moment.
    void ClipboardCopy();
    void ClipboardPaste();
    void ClipboardDelete();
    void ClipboardCut();
    void ClipboardSelectAll();

    // The edit popup's commands.
    void PopupCut();
    void PopupCopy();
    void PopupPaste();
    void PopupDelete();

protected:
    // The popup's texts follow a change of language.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Copy();
    void Delete();
    void AfterChange();
    void PopupEinrichten();
    void PopupTexte();
    // A popup command, then the graph's tool state put back.
    void AusPopup(void (TClipboardCommands::*befehl)());

    TMainForm& form_;
    std::unique_ptr<ClipboardPort> clipboard_;
    QMenu* popup_ = nullptr; // child of the main form
    struct PopupActions {
        QAction* Cut = nullptr;
        QAction* Copy = nullptr;
        QAction* Paste = nullptr;
        QAction* SelectAll = nullptr;
        QAction* Delete = nullptr;
    } popupActions_;
};

// The clipboard keys of a dialog whose table holds the clipboard focus (its
// keys never reach the main window): Del and Ctrl+A, C, V and X run the
// Edit command, then shown(). True when the key was one of those.
bool DialogClipboardTaste(const QKeyEvent* event, const std::function<void()>& shown);
