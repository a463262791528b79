#pragma once

// The modal results of every dialog, as their callers read them. A dialog
// never ends with 0 (QDialog's Rejected), which a caller would take for
// success: Escape and the close box end it with Closed, or with the result
// of its Cancel button where it has one (TModalDialog in shell/modal_dialog.h).

namespace DialogResult {
inline constexpr int Ok = 1; // OK, Yes, or the dialog's action done
inline constexpr int Closed = 2; // the close box (or Escape)
inline constexpr int Cancel = 3;
inline constexpr int No = 7;
} // namespace DialogResult
