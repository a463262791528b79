// The about box through Help > About...

#include "dialog_input.h"
#include "dialogs/form_about_box.h"
#include "modal_driver.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "url_catcher.h"
#include "window_fixture.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>

namespace {

// Routes https links to catcher_, so a click on the about box's link is recorded there instead of
// reaching the desktop.
class AboutBoxTest : public ActiveMainWindowTest {
protected:
    void SetUp() override
    {
        ActiveMainWindowTest::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher_, "Open");
    }
    void TearDown() override
    {
        // The handler is removed before the base TearDown and before catcher_ is destroyed with
        // the fixture, so no later test can reach the catcher.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        ActiveMainWindowTest::TearDown();
    }
    // Opens the about box as the Help menu does. The driver's callback acts on the dialog while
    // the box is open.
    static void Open() { MainForm->findChild<QAction*>(QStringLiteral("MenuAbout"))->trigger(); }
    UrlCatcher catcher_;
};

TEST_F(AboutBoxTest, ShowsTheProgramOpensTheLinkAndServesTheVersionKeys)
{
    ModalDriver driver;
    QStringList seen;
    // Both flags start at the opposite of what is expected, so a callback that never ran fails
    // both checks below.
    bool gridAfterH = false;
    bool gridAfterOther = true;
    driver.Then([&](QWidget* modal) {
        for (const char* name : {"LabelProductName", "LabelVersion"})
            seen << Child<QLabel>(modal, name)->text();
        EXPECT_TRUE(Child<QLabel>(modal, "LabelProductName")->font().bold());
        EXPECT_FALSE(Child<QLabel>(modal, "InfoImage")->pixmap().isNull());
        auto* ok = Child<QAbstractButton>(modal, "BitBtnInfoOK");
        auto* grid = Child<QTableWidget>(modal, "TntStringGridVersion");
        EXPECT_EQ(modal->focusWidget(), ok);
        EXPECT_FALSE(grid->isVisible());
        // The key goes to OK, which has the focus. H shows the version grid, and the X at 492
        // stands for any other key, which hides it again.
        QTest::keyClick(ok, Qt::Key_H);
        gridAfterH = grid->isVisible();
        EXPECT_FALSE(grid->isEnabled());
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Programm Plexa"));
        EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("2.0.0.7"));
        QTest::keyClick(ok, Qt::Key_X);
        gridAfterOther = grid->isVisible();
        // The link: a click on its text hands the address to the desktop.
        auto* link = Child<QLabel>(modal, "LabelLink");
        // The click lands 20 pixels in, at mid height, so that it hits the link's text.
        QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(20, link->height() / 2));
        // Leaving through OK gives the ResultOk checked after the box has closed.
        ClickButton(ok);
    });
    Open();
    ASSERT_TRUE(driver.Done());
    EXPECT_EQ(seen, (QStringList {QStringLiteral("Plexa V2"), QStringLiteral("2.0.0.7")}));
    EXPECT_TRUE(gridAfterH) << "H shows the versions";
    EXPECT_FALSE(gridAfterOther) << "another key hides them";
    EXPECT_EQ(catcher_.Opened, QList<QUrl> {TFormAboutBox::MakerUrl()});
    EXPECT_EQ(FormAboutBox->result(), TFormAboutBox::ResultOk);

    // Alt+D opens the service window; the close box answers 2.
    driver
        .Then([](QWidget* modal) {
            // From the dialog's own loop, so that the driver meets the
            // service window it opens.
            QTimer::singleShot(0, modal, [modal] {
                QTest::keyClick(Child<QAbstractButton>(modal, "BitBtnInfoOK"), Qt::Key_D, Qt::AltModifier);
                modal->close();
            });
        })
        .CloseBox();
    Open();
    EXPECT_TRUE(driver.Done());
    // Seen covers both rounds. Its first entry is the box of the first round, so the rest are the
    // box and the service window it opened.
    EXPECT_EQ(driver.Seen.mid(1), (QStringList {QStringLiteral("FormAboutBox"), QStringLiteral("FormAboutDebug")}));
    EXPECT_EQ(FormAboutBox->result(), TFormAboutBox::ResultClosed);
}

} // namespace
