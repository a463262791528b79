// The hidden service windows as service staff use them: the simulation text
// in the memo, every save with its dialog, the overwrite question and the
// failure of a write shown.

#include "debug/form_about_debug.h"
#include "debug/form_debug.h"
#include "devices/device_info.h"
#include "dumps/debug_dumps.h"
#include "io/settings.h"
#include "modal_driver.h"
#include "project/simulation_records.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <deque>

namespace {

// Fixture that starts the main window on a new project for device 43 and sends every file dialog,
// message and overwrite question to the members below, so each save can be steered and checked.
// One simulated period on channel 1 gives the memo and the dumps some content.
class DebugFormsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        CreateWindows();
        // An ASSERT in SetUp ends the test before any window is driven.
        ASSERT_TRUE(MainForm->Starten({}));
        MainForm->SetProjektStatus(2);
        NewProjectFor(43);
        UseScriptedFileDialogs(&files);
        // Each message number shown is appended to asked; any answers the dialogs need come from
        // the answers deque.
        AnswerMessagesFrom(answers, asked, 1);
        // The question text is recorded and the answer is taken from overwrite at call time, so a
        // test can flip it between two saves.
        FormDebug->SetOverwriteQuestion([this](QWidget*, const QString& q) {
            questions << q;
            return overwrite;
        });
        // Saved before the simulation data is replaced and restored in TearDown, so other tests
        // see the data unchanged.
        savedSim_ = SimData;
        SimData.K[1].Ergebnis = {TSimZeitraum{0, 60, 65, 0}};
    }
    void TearDown() override
    {
        SimData = savedSim_;
        if (FormDebug)
            FormDebug->SetOverwriteQuestion({});
        UiTest::TearDown();
    }
    static void Click(QWidget* form, const char* name)
    {
        QPushButton* b = form->findChild<QPushButton*>(QString::fromLatin1(name));
        // The ASSERT only returns from Click; the name is printed so the failing button can be
        // identified.
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    ScriptedFileDialogs files;
    std::deque<int> answers;
    std::vector<int> asked;
    QStringList questions;
    bool overwrite = true;

private:
    TSimData savedSim_;
};

TEST_F(DebugFormsTest, MemoShowsTheSimulationAndEverySaveWritesItsFile)
{
    FormDebug->show();
    auto* memo = FormDebug->findChild<QPlainTextEdit*>(QStringLiteral("MemoMain"));
    // The memo holds exactly the dump lines joined with newlines, with no trailing newline.
    EXPECT_EQ(memo->toPlainText(), SimulationDumpLines().join(u'\n'));
    EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("0:    0   60  Prog 0  Ein")));

    struct Case {
        const char* Button;
        const char* Filter;
        const char* Title;
        const char* Proposed;
        QByteArray Start; // what the file begins with
        // Sizes are checked only for the two image files: 16384 bytes for the eep file and 2 bytes
        // for the eec file.
        qsizetype Size; // -1: any
    };
    const Case cases[] = {
        {"ButtonSpeichernInfo", "txt file (*.txt)", "Debug speichern", "Debug.txt", "Bereich\r\nStart ", -1},
        {"ButtonSpeichernMonitor", "txt file (*.txt)", "Simulation speichern", "SimuDatenKestrom.txt",
            "#automatisch generierte Daten aus KESTROM kora\r\n", -1},
        {"ButtonSpeichernEeprom", "Eeprom file (*.eep)", "Eeprom File speichern", "KESTROM.eep", "\xFF\xFF", 16384},
        {"ButtonSpeichernEepromCS", "SZ Eeprom file (*.eec)", "SZ in Eeprom File eec speichern", "KESTROM.eec",
            QByteArray(2, '\0'), 2},
        {"ButtonSpeichernFeiertag", "CSV file (*.csv)", "Feiertage speichern", "Feiertage.csv", "Editiert\r\n\r\n",
            -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        // Each save goes to a fresh temporary path named as proposed, so the overwrite question
        // never comes up and questions stays empty.
        const QString path = TempPath(QString::fromLatin1(c.Proposed));
        files.SaveAnswer = path;
        Click(FormDebug, c.Button);
        EXPECT_EQ(files.LastFilter, QString::fromLatin1(c.Filter));
        EXPECT_EQ(files.LastTitle, QString::fromUtf8(c.Title));
        EXPECT_EQ(files.LastProposed, QString::fromLatin1(c.Proposed));
        const QByteArray bytes = ReadTestFile(path);
        EXPECT_TRUE(bytes.startsWith(c.Start)) << bytes.left(40).toStdString();
        if (c.Size >= 0) {
            EXPECT_EQ(bytes.size(), c.Size);
        }
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(questions.isEmpty());
    FormDebug->hide();
}

TEST_F(DebugFormsTest, FailedSaveIsShownAndAnExistingFileNeedsAYes)
{
    FormDebug->show();
    for (const QString& path : {TempPath(QStringLiteral("no/such/Debug.txt")), QStringLiteral("/dev/full")}) {
        asked.clear();
        files.SaveAnswer = path;
        Click(FormDebug, "ButtonSpeichernInfo");
        // Both a folder that does not exist and a device that refuses writes end in message 140
        // alone.
        EXPECT_EQ(asked, std::vector<int>{140}) << path.toStdString();
    }
    questions.clear(); // /dev/full exists: its replacement was asked for

    const QString existing = WriteTestFile(TempPath(QStringLiteral("old.txt")), "old");
    files.SaveAnswer = existing;
    overwrite = false;
    Click(FormDebug, "ButtonSpeichernMonitor");
    EXPECT_EQ(questions, QStringList{QStringLiteral("File existiert. Überschreiben ?")});
    // Answering No leaves the existing file's content untouched.
    EXPECT_EQ(ReadTestFile(existing), QByteArray("old"));
    overwrite = true;
    Click(FormDebug, "ButtonSpeichernMonitor");
    EXPECT_TRUE(ReadTestFile(existing).startsWith("#automatisch"));
    FormDebug->hide();
}

TEST_F(DebugFormsTest, LanguageImageOnlyAfterAFileThatLoads)
{
    FormDebug->show();
    // A cancelled file choice and a missing file both count as asks, but neither leads to a save
    // dialog or a message.
    files.OpenAnswer = std::nullopt;
    Click(FormDebug, "ButtonSpeichernSprachkestrom");
    files.OpenAnswer = TempPath(QStringLiteral("missing.txs"));
    Click(FormDebug, "ButtonSpeichernSprachkestrom");
    EXPECT_EQ(files.OpenAsked, 2);
    EXPECT_EQ(files.LastTitle, QStringLiteral("Sprachfile laden"));
    EXPECT_EQ(files.LastFilter, QStringLiteral("Sprachfile (*.txs)"));
    EXPECT_EQ(files.SaveAsked, 0) << "nothing saved, nothing shown";
    EXPECT_TRUE(asked.empty());
    FormDebug->hide();
}

TEST_F(DebugFormsTest, AboutBoxWindowRunsTheImageSavesAndEscapeGivesTwo)
{
    const QString eec = TempPath(QStringLiteral("KESTROM.eec"));
    files.SaveAnswer = eec;
    FormAboutDebug->show();
    EXPECT_EQ(FormAboutDebug->windowTitle(), QStringLiteral("Info Debug"));
    Click(FormAboutDebug, "ButtonSpeichernEepromCS");
    EXPECT_EQ(ReadTestFile(eec), QByteArray(2, '\0'));
    files.SaveAnswer = TempPath(QStringLiteral("gone/KESTROM.eep"));
    Click(FormAboutDebug, "ButtonSpeichernEeprom");
    // A save into a folder that does not exist shows message 140 in this window too.
    EXPECT_EQ(asked, std::vector<int>{140});
    FormAboutDebug->hide();

    for (QDialog* form : {static_cast<QDialog*>(FormDebug), static_cast<QDialog*>(FormAboutDebug)}) {
        ModalDriver driver;
        driver.Then([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        // Escape ends each dialog's exec with result 2; Done confirms the scripted key press was
        // used.
        EXPECT_EQ(form->exec(), 2) << form->objectName().toStdString();
        EXPECT_TRUE(driver.Done()) << form->objectName().toStdString();
    }
}

} // namespace

namespace {

// Pictures of both windows in English and German, for a person to look at:
// written only when PLEXA_SCREENSHOT_DIR names a folder.
TEST_F(DebugFormsTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("PLEXA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "no PLEXA_SCREENSHOT_DIR";
    for (const int language : {5, 4}) {
        Sprache = language;
        MainForm->SpracheUebersetzen();
        // Language 5 is saved as "en" and 4 as "de", one picture per window and language.
        const QString code = language == 5 ? QStringLiteral("en") : QStringLiteral("de");
        for (QDialog* form : {static_cast<QDialog*>(FormDebug), static_cast<QDialog*>(FormAboutDebug)}) {
            form->show();
            EXPECT_TRUE(form->grab().save(QDir(dir).filePath(form->objectName() + u'_' + code + ".png")));
            form->hide();
        }
    }
    // Leaves the language at 5 and the texts translated again to match it, after the loop switched
    // them.
    Sprache = 5;
    MainForm->SpracheUebersetzen();
}

} // namespace
