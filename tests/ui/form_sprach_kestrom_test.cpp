// The language-device window as a user reaches it: Extras > Create Language,
// a language file picked, the program button clicked, with the emulated key
// of PLEXA_EMULATED_KEY behind the transfer. What goes wrong is told once,
// and the window stays open for another file.

#include "devices/device_tables.h"
#include "emulated_key_fixture.h"
#include "menu_picks.h"
#include "modal_driver.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "texts/messages.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A block of a language file: its length word, the text bytes, 0xFF 0xFF.
QByteArray Block(int textBytes)
{
    const int length = textBytes + 2;
    QByteArray b;
    b.append(char(length & 0xFF));
    b.append(char(length >> 8));
    b.append(QByteArray(textBytes, 'T'));
    b.append("\xFF\xFF", 2);
    return b;
}

class LanguageWindowTest : public EmulatedKeyWindowTest {
protected:
    QString LanguageFile(int device, const QByteArray& bytes)
    {
        return WriteTestFile(TempPath(DeviceFileStem(device) + QStringLiteral("_test.txs")), bytes);
    }

    static void ClickButton(QWidget* window, const char* name)
    {
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // Opens Extras > Create Language with the file picked, clicks the program
    // button and, once all it brings is over, the Close button. Message boxes
    // on the way are recorded and closed; a transfer window runs to its end.
    void ProgramFromTheWindow(const QString& file)
    {
        files.OpenAnswer = file;
        ModalDriver driver;
        driver.Then([this](QWidget* window) {
            // Clicked from a timer of its own, so that the windows the click
            // opens are met by the driver.
            QTimer::singleShot(0, window, [this, window] {
                fileShown = window->findChild<QLineEdit*>(QStringLiteral("TntEditFileName"))->text();
                ClickButton(window, "TntBitBtnProgram");
                openAfterwards = window->isVisible();
                ClickButton(window, "TntBitBtnAbort");
            });
        });
        for (int i = 0; i < 3; ++i)
            driver.Then([this](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    boxes << box->text();
                    box->close();
                }
            });
        QMenu* extras = MainForm->findChild<QMenu*>(QStringLiteral("MenuExtras"));
        QAction* item = MainForm->findChild<QAction*>(QStringLiteral("MenuSprachKestrom"));
        ChooseFromMenuBar(MainForm, {extras}, item);
        EXPECT_TRUE(driver.Seen.contains(QStringLiteral("FormSprachKestrom")));
        EXPECT_FALSE(driver.Seen.join(u',').contains(QStringLiteral("unexpected")));
    }

    QStringList boxes;
    QString fileShown;
    bool openAfterwards = false;
};

// A key file that cannot take the image: its reason is shown once, no
// further message follows, the window stays open and the file stays as it was.
TEST_F(LanguageWindowTest, AFailedKeyWriteIsToldOnce)
{
    const QString language = LanguageFile(68, Block(5));
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* reason; // a part of the box's text
    };
    const Case cases[] = {
        {"a key file of 1000 bytes", [this] { WriteTestFile(keyFile, QByteArray(1000, '\x11')); }, "1000 bytes"},
        {"a read-only key file",
            [this] {
                WriteTestFile(keyFile, QByteArray(16384, '\x11'));
                QFile::setPermissions(keyFile, QFileDevice::ReadOwner);
            },
            "cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::setPermissions(keyFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        c.prepare();
        const QByteArray before = ReadTestFile(keyFile);
        asked.clear();
        boxes.clear();
        openAfterwards = false;
        ProgramFromTheWindow(language);
        EXPECT_EQ(fileShown, language);
        ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
        EXPECT_TRUE(boxes[0].contains(QString::fromLatin1(c.reason))) << boxes[0].toStdString();
        EXPECT_EQ(asked, std::vector<int>{}) << "no second message";
        EXPECT_TRUE(openAfterwards) << "the window stays open for another try";
        EXPECT_EQ(ReadTestFile(keyFile), before);
    }
    QFile::setPermissions(keyFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A language file whose text would run past the end of the device's memory
// chip is refused with a message that says so; nothing is transferred.
TEST_F(LanguageWindowTest, AFileTooLongForTheTextMemoryIsRefusedAsSuch)
{
    constexpr int TooLong = 145;
    struct Case {
        const char* what;
        int device;
        QByteArray bytes;
    };
    const Case cases[] = {
        // From the text start at 1432, 14952 bytes fill a 16 KiB chip.
        {"three blocks ending 20 bytes past 16 KiB", 46, Block(10000 - 4) + Block(4000 - 4) + Block(972 - 4)},
        {"two blocks of 130008 bytes", 69, Block(65000 - 4) + Block(65008 - 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(keyFile);
        asked.clear();
        boxes.clear();
        openAfterwards = false;
        ProgramFromTheWindow(LanguageFile(c.device, c.bytes));
        EXPECT_EQ(asked, std::vector<int>{TooLong});
        EXPECT_EQ(boxes, QStringList{});
        EXPECT_TRUE(openAfterwards);
        EXPECT_FALSE(QFileInfo::exists(keyFile)) << "nothing written";
    }
    EXPECT_EQ(MessageText(TooLong).toStdString(), "The language file is too long for the text memory of this device.");
}

} // namespace
