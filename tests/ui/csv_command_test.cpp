/*
 * Tests File > Export, reached through the menu bar, with the save dialog and the message boxes
 * scripted in advance. Each export records the dialog's title, filter and proposed name, the
 * messages asked and the file written. The written file is compared with BuildCsvExport for the
 * project.
 */
#include "csv/csv_export.h"
#include "menu_picks.h"
#include "project/project_globals.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "window_fixture.h"
#include "window_wait.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <deque>
#include <vector>

namespace {

// File > Export, clicked as a user does, with the save dialog and the
// messages answered in advance.
class CsvCommandTest : public UiTest {
protected:
    // The window must be shown and exposed before the menu bar can be clicked. Scripted dialogs
    // and message answers are installed last. Each message asked is recorded in asked and answered
    // from the front of answers.
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(ShowAndStartMainWindow());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm, WindowWaitMs));
        UseScriptedFileDialogs(&files);
        AnswerMessagesFrom(answers, asked, 3);
    }

    void ClickExport()
    {
        auto* file = MainForm->findChild<QMenu*>(QStringLiteral("MenuFile"));
        auto* exportAction = MainForm->findChild<QAction*>(QStringLiteral("MenuExport"));
        // Both must exist before ChooseFromMenuBar opens File and clicks Export.
        ASSERT_TRUE(file && exportAction);
        ChooseFromMenuBar(MainForm, {file}, exportAction);
    }

    ScriptedFileDialogs files;
    std::deque<int> answers;
    std::vector<int> asked;
};

TEST_F(CsvCommandTest, ExportWritesTheChosenFile)
{
    ProjektInfo.Ku = QStringLiteral("Kunde");
    // The name is chosen without an extension, so the export writes Liste.csv and no file named
    // plain Liste.
    files.SaveAnswer = TempPath(QStringLiteral("Liste"));
    ClickExport();
    EXPECT_EQ(files.SaveAsked, 1);
    EXPECT_EQ(files.LastTitle, QStringLiteral("Export CSV file"));
    EXPECT_EQ(files.LastFilter, QStringLiteral("CSV file (*.csv)"));
    EXPECT_EQ(files.LastProposed, QString());
    EXPECT_TRUE(asked.empty());
    const QString written = TempPath(QStringLiteral("Liste.csv"));
    EXPECT_EQ(ReadTestFile(written), BuildCsvExport(CsvKindProject));
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("Liste"))));

    // The next export proposes that name; a new project forgets it.
    files.SaveAnswer = std::nullopt;
    ClickExport();
    EXPECT_EQ(files.LastProposed, written);
    // A new project clears the remembered export name.
    MainForm->ProjektInitialisieren(0);
    ClickExport();
    EXPECT_EQ(files.LastProposed, QString());
}

TEST_F(CsvCommandTest, ReplacingAsksFirstAndFailuresAreReported)
{
    const QString existing = WriteTestFile(TempPath(QStringLiteral("Alt.csv")), "old");
    struct Case {
        const char* what;
        QString chosen;
        std::deque<int> answers;
        std::vector<int> asked;
        bool replaced;
    };
    // Answers are fed to the message asked before replacing, and asked records which messages
    // appeared. A name with another extension is written as chosen, without asking. "Yes" comes
    // last so the earlier cases still find "old" in the existing file.
    const Case cases[] = {
        {"existing, No", existing, {7}, {1001}, false},
        {"existing, close box", existing, {2}, {1001}, false},
        {"other extension kept", TempPath(QStringLiteral("Liste.txt")), {}, {}, false},
        {"folder missing", TempPath(QStringLiteral("no/such/x.csv")), {}, {140}, false},
        {"existing, Yes", existing, {1}, {1001}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers = c.answers;
        asked.clear();
        files.SaveAnswer = c.chosen;
        ClickExport();
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(ReadTestFile(existing) == "old", !c.replaced);
    }
    // Liste.txt keeps its extension; no .csv is added to it.
    EXPECT_TRUE(QFile::exists(TempPath(QStringLiteral("Liste.txt"))));
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("Liste.txt.csv"))));
}

} // namespace
