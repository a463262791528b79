#pragma once

// The main window started as after the first device choice, with the
// emulated key of PLEXA_EMULATED_KEY (a file in the test's folder) behind
// every transfer, file dialogs scripted and messages answered in advance.

#include "shell/forms.h"
#include "shell/main_form.h"
#include "window_fixture.h"

#include <QFile>

#include <deque>
#include <vector>

class EmulatedKeyWindowTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        keyFile = TempPath(QStringLiteral("key.bin"));
        qputenv("PLEXA_EMULATED_KEY", QFile::encodeName(keyFile));
        CreateWindows();
        ASSERT_TRUE(MainForm->Starten({}));
        MainForm->SetProjektStatus(2); // as after the first device choice
        MainForm->show();
        UseScriptedFileDialogs(&files);
        AnswerMessagesFrom(answers, asked, 1);
    }
    void TearDown() override
    {
        qunsetenv("PLEXA_EMULATED_KEY");
        UiTest::TearDown();
    }

    QString keyFile;
    ScriptedFileDialogs files;
    std::deque<int> answers;
    std::vector<int> asked;
};
