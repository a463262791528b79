#pragma once

// The Edit menu's clipboard commands (cut, copy, paste, delete, select all)
// on the table that has the clipboard focus (ZwischenablageArt), and which of
// them, and of Copy Program and Paste Program, the Edit menu offers.

#include "clipboard/clipboard_port.h"

#include <QObject>

#include <cstdint>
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

    // Enables the Edit menu's items by EditAvailable.
    void EditMenuAktualisieren();

    // Each acts only when the Edit menu offers it at this moment.
    void ClipboardCopy();
    void ClipboardPaste();
    void ClipboardDelete();
    void ClipboardCut();
    void ClipboardSelectAll();

private:
    void Copy();
    void Delete();
    void AfterChange();

    TMainForm& form_;
    std::unique_ptr<ClipboardPort> clipboard_;
};
