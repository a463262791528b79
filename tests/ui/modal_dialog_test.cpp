#include "shell/dialog_result.h"
#include "shell/modal_dialog.h"
#include "modal_driver.h"
#include "window_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class ModalDialogTest : public UiTest {};

// Escape and the close box each end the dialog with their own result, never
// with QDialog's 0, and the same dialog can be run again afterwards.
TEST_F(ModalDialogTest, EscapeAndTheCloseBoxEndWithTheirOwnResults)
{
    struct Case {
        const char* Name;
        int EscapeResult;
        int CloseBoxResult;
    };
    const Case cases[] = {
        {"both closed", DialogResult::Closed, DialogResult::Closed},
        {"escape cancels", DialogResult::Cancel, DialogResult::Closed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TModalDialog dialog(nullptr, c.EscapeResult, c.CloseBoxResult);
        ModalDriver driver;
        driver.Then([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); }).CloseBox();
        EXPECT_EQ(dialog.exec(), c.EscapeResult);
        EXPECT_EQ(dialog.exec(), c.CloseBoxResult);
        EXPECT_TRUE(driver.Done());
    }
}

// A close on a dialog that is not shown (before its exec() runs) neither ends
// it nor sets a result the caller could read.
TEST_F(ModalDialogTest, ClosingAHiddenDialogDoesNotEndIt)
{
    TModalDialog dialog(nullptr, DialogResult::Cancel, DialogResult::Closed);
    const QSignalSpy finished(&dialog, &QDialog::finished);
    EXPECT_TRUE(dialog.close());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(dialog.result(), 0);
}

} // namespace
