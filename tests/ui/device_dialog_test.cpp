/*
 * Drives the device dialog modally: ModalDriver's Then callback runs against the open dialog,
 * reads its widgets and ends it with a button click or close(). The test then checks the exec()
 * result and the global device state. Inspect gathers a Seen snapshot of the active tab, its
 * checked radio buttons, the selected type, the data sheet rows and the picture. SheetRows pairs
 * the label and value cells of the DataSheet grid for Inspect. Each test sets globals such as
 * Manufact, the project status, DeviceInfo or the language before calling exec().
 */
#include "dialogs/device_dialog.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "modal_driver.h"
#include "project/project_globals.h"
#include "io/settings.h"
#include "texts/language_codes.h"
#include "window_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <vector>

namespace {

class DeviceDialogTest : public UiTest {};

// Filled inside the modal callback so the assertions can run after exec() returns.
struct Seen {
    QString Tab;
    QStringList Checked; // checked buttons of the active tab
    int Selected = 0;
    QStringList Labels;
    QStringList Values;
    bool HasPicture = false;
    QStringList VisibleTabs;
};

struct SheetRow {
    QLabel* Label;
    QLabel* Value;
};

// Takes column 0 as label and column 1 as value for each grid row; a row lacking either item is
// skipped, so a one-cell row never counts.
std::vector<SheetRow> SheetRows(QWidget* modal)
{
    auto* grid = qobject_cast<QGridLayout*>(modal->findChild<QWidget*>(QStringLiteral("DataSheet"))->layout());
    std::vector<SheetRow> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QLayoutItem* label = grid->itemAtPosition(r, 0);
        QLayoutItem* value = grid->itemAtPosition(r, 1);
        if (label != nullptr && value != nullptr)
            rows.push_back({qobject_cast<QLabel*>(label->widget()), qobject_cast<QLabel*>(value->widget())});
    }
    return rows;
}

// A cell shows its whole text: every word fits its width and the wrapped
// text fits its height.
QString Clipped(const QLabel* cell)
{
    const QFontMetrics fm(cell->font());
    // Each word is checked on its own because a label may wrap between words but not inside one;
    // an 85-pixel word in an 80-pixel cell gives "word ... cut".
    for (const QString& word : cell->text().split(u' ', Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(word) > cell->contentsRect().width())
            return QStringLiteral("word \"") + word + QStringLiteral("\" cut");
    // heightForWidth is the height the wrapped text needs at the current width; anything above the
    // real height means lower lines are hidden.
    if (cell->heightForWidth(cell->width()) > cell->height())
        return QStringLiteral("lines cut");
    return {};
}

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
    // Assumes the modal widget is the TFormDevice that FormDevice runs.
    s.Selected = static_cast<TFormDevice*>(modal)->SelectedType();
    for (const SheetRow& row : SheetRows(modal)) {
        s.Labels << row.Label->text();
        s.Values << row.Value->text();
    }
    // A null pixmap means no picture is shown; one test compares this with the existence of the
    // bitmap file.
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
    // Each case gives a project status, the type built into DeviceInfo, the tab expected on
    // opening and the single radio button expected checked.
    const Case cases[] = {
        {0, 68, "TntTabSheetQLM", "RadioButton68"}, // first start: the QLM tab of Manufact 4
        {2, 73, "TntTabSheetVNXL", "RadioButton73"},
        {2, 43, "TntTabSheetOSKNX", "RadioButton43"},
        {2, 71, "TntTabSheetVNXA", "RadioButton71"},
    };
    for (const Case& c : cases) {
        // Set on every pass so each case sees manufacturer 4, whose four visible tabs are checked
        // below.
        Manufact = 4;
        MainForm->SetProjektStatus(c.projektStatus);
        BuildDeviceInfo(c.device, DeviceInfo);
        Seen seen;
        ModalDriver driver;
        driver.Then([&](QWidget* modal) {
            seen = Inspect(modal);
            modal->findChild<QPushButton*>(QStringLiteral("TntBitBtnAbort"))->click();
        });
        // In these tests Abort gives 3, closing the window gives 2 and OK gives 1.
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
    // The sheet is compared with the tables for type 68, the type checked on the QLM tab when the
    // dialog first opens.
    EXPECT_EQ(qlm.Values[0], QString::number(DeviceChannels(68)));
    EXPECT_EQ(qlm.Labels[1], QStringLiteral("Memory Locations"));
    EXPECT_EQ(qlm.Values[1], QString::number(DeviceMemLocations(68)));
    // A picture is expected only when its bitmap exists under AppDir/Picture, so the test holds
    // with or without picture files.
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
    // After OK the chosen type 73 is in DeviceInfo, the status stays 2 and ProjektGeaendert is 0.
    EXPECT_EQ(FormDevice->exec(), 1);
    EXPECT_EQ(DeviceInfo.Typ, 73);
    EXPECT_EQ(MainForm->ProjektStatus(), 2);
    EXPECT_EQ(ProjektGeaendert, 0);
}

// In every language a label and its value start on one row, neither is cut,
// and the sheet fits its place, for every device type of every family.
TEST_F(DeviceDialogTest, DataSheetKeepsLabelAndValueOnOneRowInEveryLanguage)
{
    CreateWindows();
    Manufact = 4;
    // Languages run from 1 to SpracheAnzahl; SpracheUebersetzen retranslates the forms before each
    // exec().
    for (int sprache = 1; sprache <= SpracheAnzahl; ++sprache) {
        Sprache = sprache;
        MainForm->SpracheUebersetzen();
        const QString code = QString::fromLatin1(LanguageCode(sprache));
        QStringList faults;
        QString title;
        int sheets = 0;
        ModalDriver driver;
        driver.Then([&](QWidget* modal) {
            title = modal->windowTitle();
            auto* pages = modal->findChild<QTabWidget*>(QStringLiteral("TntPageControlDevice"));
            const QWidget* area = modal->findChild<QWidget*>(QStringLiteral("DataSheet"));
            for (int i = 0; i < pages->count(); ++i) {
                if (!pages->isTabVisible(i))
                    continue;
                pages->setCurrentIndex(i);
                for (QRadioButton* b : pages->currentWidget()->findChildren<QRadioButton*>()) {
                    // Hidden buttons are types not offered, so their sheets are not checked.
                    if (!b->isVisible())
                        continue;
                    b->click();
                    // Events are processed and the layout activated so geometry reflects the newly
                    // clicked type, not the previous one.
                    QCoreApplication::processEvents();
                    area->layout()->activate();
                    ++sheets;
                    const QString where = code + u' ' + b->objectName() + u' ';
                    for (const SheetRow& row : SheetRows(modal)) {
                        // Equal y means label and value start on the same row.
                        if (row.Label->y() != row.Value->y())
                            faults << where + row.Label->text() + QStringLiteral(": value not on its row");
                        for (const QLabel* cell : {row.Label, row.Value}) {
                            const QString cut = Clipped(cell);
                            if (!cut.isEmpty())
                                faults << where + cell->text() + QStringLiteral(": ") + cut;
                            // bottom() is the last pixel row, so a value equal to the area's
                            // height already lies outside it.
                            if (cell->geometry().bottom() >= area->height())
                                faults << where + cell->text() + QStringLiteral(": below the sheet");
                        }
                    }
                }
            }
            modal->close();
        });
        FormDevice->exec();
        // Guards against a language passing with no sheet inspected at all.
        EXPECT_GT(sheets, 0) << code.toStdString();
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        // One translated title is checked exactly, with characters outside Latin-1 given as
        // escapes.
        if (code == QStringLiteral("pl")) {
            EXPECT_EQ(title, QString::fromUtf8("Wyb\u00f3r urz\u0105dzenia"));
        }
    }
}

} // namespace
