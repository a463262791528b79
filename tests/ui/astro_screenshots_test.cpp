/*
 * Writes PNG pictures of the astro page for four devices and of its dialogs in two languages; the
 * test skips itself unless PLEXA_SCREENSHOT_DIR is set. For each language it grabs the main window
 * with each device's page. Device 7 then gets an astro channel with its own table. Its two dialogs
 * are captured by ModalDriver callbacks, which save the modal window and close it so the blocking
 * click or exec() returns. Last, device 59's page at latitude 78 opens each dialog named by
 * Dialogs().
 */
#include "astro_fixture.h"

#include "devices/device_info.h"
#include "dialogs/form_astro_edit_fill.h"
#include "modal_driver.h"
#include "pages/frame_astro.h"
#include "project/project_globals.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "texts/translation.h"

#include <QDir>
#include <QPixmap>
#include <QPushButton>

#include <functional>

namespace {

// Pictures of the astro page per device and of its dialogs, in English and
// German, at 1024x768, for a person to look at: written only when
// PLEXA_SCREENSHOT_DIR names a folder.
class AstroScreenshots : public AstroWindowTest {
protected:
    AstroScreenshots() : AstroWindowTest(QSize(1024, 768)) {}
    static void Save(QWidget* w, const QString& name)
    {
        const QString dir = qEnvironmentVariable("PLEXA_SCREENSHOT_DIR");
        // The check fails when the picture can't be written, for example when the named folder
        // doesn't exist.
        EXPECT_TRUE(w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
    }
};

std::vector<std::pair<const char*, const char*>> Dialogs()
{
    // Each pair names the page button that opens a dialog and the file stem of its picture.
    return {{"TntBitBtnAstroTab", "astro_table"}, {"TntBitBtnFavorit", "favourites"}};
}

TEST_F(AstroScreenshots, PageAndDialogs)
{
    if (qEnvironmentVariableIsEmpty("PLEXA_SCREENSHOT_DIR"))
        GTEST_SKIP() << "no PLEXA_SCREENSHOT_DIR";
    // Each language number is paired with the code used in the file names.
    for (const auto& [sprache, code] : {std::pair{5, "en"}, std::pair{4, "de"}}) {
        Sprache = sprache;
        MainForm->SpracheUebersetzen();
        for (int device : {70, 32, 59, 7}) {
            AstroPageFor(device);
            const QString name = QStringLiteral("astro_page_%1_%2").arg(device).arg(QString::fromLatin1(code));
            Save(MainForm, name);
            if (device == 7) {
                Data.K[1].Kf = 1;
                UpdateChannelKinds();
                Data.AstroTab.En = 1;
                FrameAstro->Aktivieren();
                Save(MainForm, name + QStringLiteral("_own"));
                ModalDriver driver;
                driver.Then([&](QWidget* modal) {
                    Save(modal, QStringLiteral("own_table_%1").arg(QString::fromLatin1(code)));
                    modal->close();
                });
                QTest::mouseClick(Named<QPushButton>(FrameAstro, "TntBitBtnEditAstroTab"), Qt::LeftButton);
                driver.Then([&](QWidget* modal) {
                    Save(modal, QStringLiteral("fill_%1").arg(QString::fromLatin1(code)));
                    modal->close();
                });
                FormAstroEditFill->exec();
            }
        }
        // The dialogs over a place with polar days.
        AstroPageFor(59);
        Data.Ort = TOrt{-1, -1, 16, 78, 13, 255, 255};
        for (const auto& [button, dialog] : Dialogs()) {
            ModalDriver driver;
            driver.Then([&](QWidget* modal) {
                Save(modal, QStringLiteral("%1_%2").arg(QString::fromLatin1(dialog), QString::fromLatin1(code)));
                modal->close();
            });
            QTest::mouseClick(Named<QPushButton>(FrameAstro, button), Qt::LeftButton);
        }
    }
}

} // namespace
