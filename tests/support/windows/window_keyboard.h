#pragma once

// The keyboard as the window system hands it between the windows of a test.
//
// The window system gives the keyboard to a window it shows (a drop-down
// list, a menu, a dialog, a message box) a moment later, by an event of its
// own. A test acts on such a window only once that event has come: coming
// after the window closed, it would make the closed window the active one and
// leave the window below without the keyboard. Once such a window has closed,
// a desktop's window manager gives the keyboard to the window below; the
// offscreen platform of the tests has no window manager (and leaves the
// keyboard with a window it hides), so the tests ask the window system for it
// themselves, as the window manager would.

class QWidget;

// Whether the window system has given the window of w the keyboard: a popup
// (list, menu) is the window with the keyboard while the window below stays
// the active one; any other window is the active window itself.
bool HasKeyboard(const QWidget* w);

// Waits until the window of w, shown, has the keyboard.
[[nodiscard]] bool WaitForKeyboard(const QWidget* w);

// The window of w, shown, gets the keyboard: after a list, menu or dialog
// over it has closed, or as a desktop gives it at a click. True once it has
// it.
[[nodiscard]] bool GiveKeyboardTo(QWidget* w);
