#pragma once

#include "test_environment.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class FileDialogs;

// Window tests: a fresh project state, no catalog, the standard message
// dialog and no leftover windows afterwards.
class UiTest : public PlexaTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates every window as the program does, in the program folder.
    void CreateWindows();
    // Runs fn on the main loop once the program has started up (after the
    // first device choice, if any), then closes the main window.
    static void AtIdle(std::function<void()> fn, int delayMs = 30);
    // Writes a project of the device type into the test folder; its path.
    QString WriteProject(const QString& name, int deviceType);
};

// File dialogs that answer from a list given in advance and record what they
// were asked.
struct ScriptedFileDialogs {
    std::optional<QString> OpenAnswer;
    std::optional<QString> SaveAnswer;
    int OpenAsked = 0;
    int SaveAsked = 0;
    QString LastFilter;
    QString LastTitle;
    QString LastProposed;
};
// Installs dialogs that answer from *script (which must outlive the test).
void UseScriptedFileDialogs(ScriptedFileDialogs* script);
