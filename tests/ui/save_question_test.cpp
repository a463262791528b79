/*
 * Checks the main window's question whether to save a changed project: on its own, on closing,
 * through Save and Save As, and on Open. The fixture starts MainForm and then sends file dialogs
 * to the scripted `files` and message boxes to `answers`, whose entries answer the questions in
 * turn while `asked` records each message number shown. Each test sets ProjektGeaendert, the
 * queued answers and the dialog's reply before the call. It then checks the result, the messages
 * asked and which files exist.
 */
#include "devices/device_info.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "projectfile/project_file_writer.h"
#include "project/project_globals.h"
#include "shell/prompts.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>

#include <deque>

namespace {

// The save question on New, Open and closing, with the save and its file
// name rules, answered in advance.
class SaveQuestionTest : public UiTest {
protected:
    // The windows are created and started before the dialogs are redirected; each test fills its
    // answers itself.
    void SetUp() override
    {
        UiTest::SetUp();
        CreateWindows();
        ASSERT_TRUE(MainForm->Starten({}));
        UseScriptedFileDialogs(&files);
        AnswerMessagesFrom(answers, asked, 3);
    }

    // Gives the save and open dialogs their replies and records the last title, the last filter
    // and how often the save dialog was shown.
    ScriptedFileDialogs files;
    std::deque<int> answers;
    std::vector<int> asked;
};

TEST_F(SaveQuestionTest, AnswersAndTheirEffect)
{
    const QString existing = WriteTestFile(TempPath(QStringLiteral("Existing.PXA")), "old");
    struct Case {
        const char* what;
        bool changed;
        QString projectName; // set before the question
        std::deque<int> answers;
        // No value means the save dialog is cancelled or, when a project name is already set, not
        // shown at all.
        std::optional<QString> saveDialog;
        bool mayGoOn;
        std::vector<int> asked;
        QString written; // file that must exist afterwards ("" none)
        QString notWritten; // file that must not exist / stay as it was
    };
    const QString named = TempPath(QStringLiteral("Named.PXA"));
    // For example, in "Yes, .txt name" the 1 answers message 2001 and the dialog returns Text.txt.
    // Message 135 follows, nothing is written and the call returns false.
    const Case cases[] = {
        {"unmodified", false, {}, {}, {}, true, {}, {}, {}},
        {"No", true, {}, {7}, {}, true, {2001}, {}, {}},
        {"Cancel", true, {}, {3}, {}, false, {2001}, {}, {}},
        {"close box", true, {}, {2}, {}, false, {2001}, {}, {}},
        {"Yes with a name", true, named, {1}, {}, true, {2001}, named, {}},
        {"Yes, save dialog cancelled", true, {}, {1}, std::nullopt, false, {2001}, {}, {}},
        {"Yes, name without extension", true, {}, {1}, TempPath(QStringLiteral("Plain")), true, {2001},
            TempPath(QStringLiteral("Plain.PXA")), TempPath(QStringLiteral("Plain"))},
        {"Yes, .txt name", true, {}, {1}, TempPath(QStringLiteral("Text.txt")), false, {2001, 135}, {},
            TempPath(QStringLiteral("Text.txt"))},
        {"Yes, existing file answered No", true, {}, {1, 7}, existing, false, {2001, 1001}, {}, {}},
        {"Yes, write failure", true, {}, {1, 1}, TempPath(QStringLiteral("no/such/folder/x.PXA")), false,
            {2001, 140}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With an empty name, a Yes goes through the save dialog; "Yes with a name" writes to
        // named without one.
        SetProjectFileName(QFile::encodeName(c.projectName));
        ProjektGeaendert = c.changed ? 1 : 0;
        answers = c.answers;
        asked.clear();
        files.SaveAnswer = c.saveDialog;
        EXPECT_EQ(MainForm->AbfrageSpeichern(), c.mayGoOn);
        EXPECT_EQ(asked, c.asked);
        if (!c.written.isEmpty()) {
            EXPECT_TRUE(QFile::exists(c.written));
            EXPECT_EQ(ProjektGeaendert, 0);
        }
        if (!c.notWritten.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.notWritten));
        }
    }
    // The existing file that was answered No still holds what was written before the loop.
    EXPECT_EQ(ReadTestFile(existing), QByteArray("old"));
}

TEST_F(SaveQuestionTest, AFailedSaveKeepsTheWindowOpen)
{
    MainForm->show();
    ProjektGeaendert = 1;
    // The first 1 answers the save question and the second answers the write failure message 140;
    // the window stays open and the project stays changed.
    answers = {1, 1};
    files.SaveAnswer = TempPath(QStringLiteral("no/such/folder/x.PXA"));
    EXPECT_FALSE(MainForm->close());
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_EQ(asked, (std::vector<int>{2001, 140}));
    EXPECT_EQ(ProjektGeaendert, 1);
    // Answering No lets it close.
    answers = {7};
    EXPECT_TRUE(MainForm->close());
}

TEST_F(SaveQuestionTest, SaveAsSetsTheCaptionAndSaveReusesTheName)
{
    files.SaveAnswer = TempPath(QStringLiteral("Haus.pxa"));
    MainForm->SaveMitAbfrage(true);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(QFile::exists(TempPath(QStringLiteral("Haus.pxa"))));
    EXPECT_EQ(MainForm->windowTitle(), QStringLiteral("  Plexa V2      [Haus.pxa]"));
    EXPECT_EQ(files.LastFilter, QStringLiteral("Plexa V2 file (*.PXA)"));
    EXPECT_EQ(files.LastTitle, QStringLiteral("Save Plexa V2 file"));
    // Save without "as" reuses Haus.pxa, so the dialog count must not grow.
    const int dialogs = files.SaveAsked;
    MainForm->SaveMitAbfrage(false);
    EXPECT_EQ(files.SaveAsked, dialogs);
}

TEST_F(SaveQuestionTest, OpenLoadsTheChosenFile)
{
    const QString path = WriteProject(QStringLiteral("Astro.PXA"), 70);
    files.OpenAnswer = path;
    MainForm->ProjektOeffnen();
    EXPECT_EQ(DeviceInfo.Typ, 70);
    EXPECT_EQ(MainForm->windowTitle(), QStringLiteral("  Plexa V2      [Astro.PXA]"));
    EXPECT_EQ(files.LastTitle, QStringLiteral("Open Plexa V2 file"));
    // A file that fails to load: its message, then the window follows the project as it is.
    files.OpenAnswer = TempPath(QStringLiteral("Missing.PXA"));
    MainForm->ProjektOeffnen();
    EXPECT_EQ(asked, std::vector<int>{134});
    EXPECT_EQ(MainForm->windowTitle(), QStringLiteral("  Plexa V2"));
}

} // namespace
