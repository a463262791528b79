/*
 * Checks the dialog shown by MainForm->Meldung: its caption, visible buttons, first focused
 * button, width and button centring, and the result each way of ending it returns. Each case arms
 * a ModalDriver with one action, which runs while Meldung's dialog is shown and blocking. The
 * action snapshots the dialog with Inspect and then clicks, keys or closes it, so Meldung returns
 * and the snapshot and result are compared.
 */
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/message_dialog.h"
#include "modal_driver.h"
#include "window_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

class MessageDialogTest : public UiTest {};

// A snapshot taken inside the driver's action, while the dialog is still shown and laid out.
struct Shown {
    QString Caption;
    QStringList Buttons; // visible buttons, left to right, with their captions
    QString Focused;
    int Width = 0;
    int LabelRight = 0;
    bool Centred = false;
};

Shown Inspect(QWidget* modal)
{
    Shown s;
    s.Caption = modal->windowTitle();
    s.Width = modal->width();
    const auto* label = modal->findChild<QLabel*>(QStringLiteral("TntLabelMeldung"));
    // The label's right edge in dialog coordinates, against which the dialog width is checked.
    s.LabelRight = label->x() + label->width();
    int left = 0, right = 0;
    bool first = true;
    // Hidden buttons are skipped, so Buttons holds only those shown, and left and right span the
    // first and last of them.
    for (const char* name : {"TntBitBtnYes", "TntBitBtnNo", "TntBitBtnAbort"}) {
        auto* b = modal->findChild<QPushButton*>(QString::fromLatin1(name));
        if (!b->isVisible())
            continue;
        s.Buttons << b->text();
        if (first)
            left = b->x();
        right = b->x() + b->width();
        first = false;
    }
    // The button row sits centred on the dialog's width (to a pixel).
    s.Centred = std::abs(left - (s.Width - right)) <= 1;
    // The dialog's own focus child: the window may not be active yet when the
    // driver looks, so the application's focus widget can still be empty.
    if (QWidget* f = modal->focusWidget())
        s.Focused = f->objectName();
    return s;
}

TEST_F(MessageDialogTest, RangeGivesCaptionButtonsAndFocus)
{
    CreateWindows();
    struct Case {
        int number;
        const char* caption;
        QStringList buttons;
        const char* focused;
    };
    const Case cases[] = {
        {134, "Error", {"OK"}, "TntBitBtnYes"},
        {1003, "Confirm", {"Yes", "No"}, "TntBitBtnNo"},
        {2001, "Confirm", {"Yes", "No", "Cancel"}, "TntBitBtnYes"},
        {2102, "Confirm", {"Yes", "No", "Cancel"}, "TntBitBtnNo"},
        {3003, "Information", {"OK"}, "TntBitBtnYes"},
    };
    for (const Case& c : cases) {
        // Declared outside the driver so the action's writes are still there once Meldung returns.
        Shown shown;
        ModalDriver driver;
        driver.Then([&](QWidget* modal) {
            shown = Inspect(modal);
            // In the one-button dialogs the OK caption is on TntBitBtnYes, so clicking it ends
            // every case with result 1.
            modal->findChild<QPushButton*>(QStringLiteral("TntBitBtnYes"))->click();
        });
        EXPECT_EQ(MainForm->Meldung(c.number), 1) << c.number;
        EXPECT_EQ(shown.Caption, QString::fromLatin1(c.caption)) << c.number;
        EXPECT_EQ(shown.Buttons, c.buttons) << c.number;
        EXPECT_EQ(shown.Focused, QString::fromLatin1(c.focused)) << c.number;
        // A label ending at 300 gives max(340, 320) = 340; one ending at 400 gives 420.
        EXPECT_EQ(shown.Width, std::max(340, shown.LabelRight + 20)) << c.number;
        EXPECT_TRUE(shown.Centred) << c.number;
    }
}

TEST_F(MessageDialogTest, ResultsAreNeverZero)
{
    CreateWindows();
    // The key press is sent straight to the focused button, or to the dialog when none has focus,
    // without waiting for real keyboard focus.
    const auto key = [](int k) {
        return [k](QWidget* modal) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(modal->focusWidget() ? modal->focusWidget() : modal, &press);
        };
    };
    struct Case {
        int number;
        ModalDriver::Action action;
        int result;
    };
    const auto click = [](const char* name) {
        return [name](QWidget* modal) { modal->findChild<QPushButton*>(QString::fromLatin1(name))->click(); };
    };
    // Each way of ending has its own nonzero result: Yes 1, No 7, Abort 3, and the close box or
    // Escape 2.
    const Case cases[] = {
        {2001, click("TntBitBtnYes"), 1},
        {2001, click("TntBitBtnNo"), 7},
        {2001, click("TntBitBtnAbort"), 3},
        {2001, [](QWidget* modal) { modal->close(); }, 2},
        {1003, [](QWidget* modal) { modal->close(); }, 2},
        {2001, key(Qt::Key_Escape), 2},
        {2001, key(Qt::Key_Return), 1}, // Yes has the focus
        {1003, key(Qt::Key_Return), 7}, // No has the focus
    };
    for (const Case& c : cases) {
        ModalDriver driver;
        driver.Then(c.action);
        EXPECT_EQ(MainForm->Meldung(c.number), c.result) << c.number;
        EXPECT_TRUE(driver.Done());
    }
}

TEST_F(MessageDialogTest, LongTextWidensTheDialog)
{
    CreateWindows();
    int width = 0, labelRight = 0;
    bool centred = false;
    ModalDriver driver;
    driver.Then([&](QWidget* modal) {
        const Shown s = Inspect(modal);
        width = s.Width;
        centred = s.Centred;
        labelRight = s.LabelRight;
        modal->close();
    });
    MainForm->Meldung(104); // the longest line of the message table
    EXPECT_GT(width, 340);
    // Once the text is wider than the 340 minimum, the width is exactly the label's right edge
    // plus a 20 pixel margin.
    EXPECT_EQ(width, labelRight + 20);
    EXPECT_TRUE(centred);
}

} // namespace
