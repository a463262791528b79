#include "dialogs/device_dialog.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "modal_driver.h"
#include "project/project_globals.h"
#include "io/settings.h"
#include "window_fixture.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

class DeviceDialogTest : public UiTest {};

struct Seen {
    QString Tab;
    QStringList Checked; // checked buttons of the active tab
    int Selected = 0;
    QStringList Labels;
    QStringList Values;
    bool HasPicture = false;
    QStringList VisibleTabs;
};

Seen Inspect(QWidget* modal)
{
    Seen s;
    auto* pages = modal->findChild<QTabWidget*>(QStringLiteral("TntPageControlDevice"));
    s.Tab = pages->currentWidget()->objectName();
    for (int i = 0; i < pages->count(); ++i)
        if (pages->isTabVisible(i))
            s.VisibleTabs << pages->tabText(i);
    for (auto* b : pages->currentWidget()->findChildren<QRadioButton*>())
        if (b->isChecked())
            s.Checked << b->objectName();
    s.Selected = static_cast<TFormDevice*>(modal)->SelectedType();
    s.Labels = modal->findChild<QPlainTextEdit*>(QStringLiteral("TntMemoBeschreibung"))->toPlainText().split(u'\n');
    s.Values = modal->findChild<QPlainTextEdit*>(QStringLiteral("TntMemoDaten"))->toPlainText().split(u'\n');
    s.HasPicture = !modal->findChild<QLabel*>(QStringLiteral("ImageDevice"))->pixmap().isNull();
    return s;
}

TEST_F(DeviceDialogTest, OpensOnTheFamilyOfTheCurrentDevice)
{
    CreateWindows();
    struct Case {
        int projektStatus;
        int device;
        const char* tab;
        const char* checked;
    };
    const Case cases[] = {
        {0, 68, "TntTabSheetQLM", "RadioButton68"}, // first start: the QLM tab of Manufact 4
        {2, 73, "TntTabSheetVNXL", "RadioButton73"},
        {2, 43, "TntTabSheetOSKNX", "RadioButton43"},
        {2, 71, "TntTabSheetVNXA", "RadioButton71"},
    };
    for (const Case& c : cases) {
        Manufact = 4;
        MainForm->SetProjektStatus(c.projektStatus);
        BuildDeviceInfo(c.device, DeviceInfo);
        Seen seen;
        ModalDriver driver;
        driver.Then([&](QWidget* modal) {
            seen = Inspect(modal);
            modal->findChild<QPushButton*>(QStringLiteral("TntBitBtnAbort"))->click();
        });
        EXPECT_EQ(FormDevice->exec(), 3);
        EXPECT_EQ(seen.Tab, QString::fromLatin1(c.tab)) << c.device;
        EXPECT_EQ(seen.Checked, QStringList{QString::fromLatin1(c.checked)}) << c.device;
        EXPECT_EQ(seen.Selected, c.device);
        EXPECT_EQ(seen.VisibleTabs, (QStringList{"QLM", "VNX50sp+", "VNX Astro", "KNX"}));
        // Cancel leaves the device alone.
        EXPECT_EQ(DeviceInfo.Typ, c.device);
    }
}

TEST_F(DeviceDialogTest, DataSheetAndPictureOfTheSelectedType)
{
    CreateWindows();
    Manufact = 4;
    Seen qlm;
    ModalDriver driver;
    driver.Then([&](QWidget* modal) {
        qlm = Inspect(modal);
        modal->close();
    });
    EXPECT_EQ(FormDevice->exec(), 2);
    ASSERT_GE(qlm.Labels.size(), 2);
    EXPECT_EQ(qlm.Labels.size(), qlm.Values.size());
    EXPECT_EQ(qlm.Labels[0], QStringLiteral("Channels"));
    EXPECT_EQ(qlm.Values[0], QString::number(DeviceChannels(68)));
    EXPECT_EQ(qlm.Labels[1], QStringLiteral("Memory Locations"));
    EXPECT_EQ(qlm.Values[1], QString::number(DeviceMemLocations(68)));
    const bool pictureFile = QFile::exists(AppDir + QStringLiteral("Picture/") + DeviceFileStem(68) + ".bmp");
    EXPECT_EQ(qlm.HasPicture, pictureFile);
}

TEST_F(DeviceDialogTest, OkStartsANewProjectForTheChosenType)
{
    CreateWindows();
    MainForm->SetProjektStatus(2);
    BuildDeviceInfo(68, DeviceInfo);
    ModalDriver driver;
    driver.Then([](QWidget* modal) {
        auto* pages = modal->findChild<QTabWidget*>(QStringLiteral("TntPageControlDevice"));
        pages->setCurrentWidget(modal->findChild<QWidget*>(QStringLiteral("TntTabSheetVNXL")));
        modal->findChild<QRadioButton*>(QStringLiteral("RadioButton73"))->click();
        modal->findChild<QPushButton*>(QStringLiteral("TntBitBtnOK"))->click();
    });
    EXPECT_EQ(FormDevice->exec(), 1);
    EXPECT_EQ(DeviceInfo.Typ, 73);
    EXPECT_EQ(MainForm->ProjektStatus(), 2);
    EXPECT_EQ(ProjektGeaendert, 0);
}

} // namespace
