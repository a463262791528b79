// Every window belongs to the main window: a dialog stays a top-level window
// of its own and opens centred on the main window wherever that stands.

#include "dialogs/device_dialog.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "transfer/form_usb.h"
#include "usb/usb_job.h"
#include "modal_driver.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScreen>

#include <functional>

namespace {

class WindowParentTest : public UiTest {};

// A transfer that never moves, so the window stays open until it is closed.
struct IdleWorker : TUSBWorkerHandle {
    void Abandon() override {}
};

TEST_F(WindowParentTest, EveryWindowIsADialogOfTheMainWindow)
{
    CreateWindows();
    const auto dialogs = MainForm->findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(dialogs.size(), 27);
    for (const QDialog* d : dialogs) {
        EXPECT_TRUE(d->isWindow()) << d->objectName().toStdString();
        EXPECT_EQ(d->windowType(), Qt::Dialog) << d->objectName().toStdString();
    }
    // Destroying the windows deletes each one once, the children with or
    // before their parent.
    DestroyForms();
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(FormDevice, nullptr);
    CreateWindows();
    EXPECT_EQ(FormUSB->parentWidget(), MainForm);
}

TEST_F(WindowParentTest, DialogsOpenCentredOnTheMainWindowAwayFromTheScreenCentre)
{
    CreateWindows();
    FormUSB->SetWorkerFactory([] {
        return [](std::shared_ptr<TUSBCells>, std::shared_ptr<const std::atomic<bool>>) {
            return std::make_unique<IdleWorker>();
        };
    });
    const QRect screen = MainForm->screen()->availableGeometry();
    // Towards the bottom right of the screen, so that its centre and the
    // screen's differ, and large enough for every dialog to fit around its
    // centre without the screen's edge pushing it back.
    MainForm->setMinimumSize(0, 0);
    MainForm->setGeometry(QRect(screen.topLeft() + QPoint(90, 140), QSize(700, 450)));
    QApplication::processEvents();
    const QPoint mainCentre = MainForm->geometry().center();
    ASSERT_GT((mainCentre - screen.center()).manhattanLength(), 50) << "the main window fills the screen";

    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"FormDevice", [] { FormDevice->exec(); }},
        {"FormUSB",
            [] {
                SetUSBJob(USBModeRead, 7);
                FormUSB->exec();
            }},
        {"FormMeldungen", [] { MainForm->Meldung(1003); }},
    };
    for (const Case& c : cases) {
        QRect shown;
        QWidget* parent = nullptr;
        ModalDriver driver;
        driver.Then([&](QWidget* modal) {
            shown = modal->geometry();
            parent = modal->parentWidget();
            modal->close();
        });
        c.open();
        EXPECT_EQ(driver.Seen, QStringList{QString::fromLatin1(c.name)});
        EXPECT_EQ(parent, MainForm) << c.name;
        EXPECT_LE((shown.center() - mainCentre).manhattanLength(), 2)
            << c.name << " at " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height()
            << ", main window centre " << mainCentre.x() << "," << mainCentre.y();
    }
}

} // namespace
