#pragma once

#include "test_environment.h"

#include <QList>
#include <QSize>
#include <QTimer>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FileDialogs;

// Window tests: a fresh project state, no catalog, the standard message
// dialog and no leftover windows afterwards.
class UiTest : public PlexaTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates every window as the program does, in the program folder.
    void CreateWindows();
    // Runs fn once the program has started up and waits for the user, then
    // closes the main window: the program's own loop turns (a device choice
    // has returned from its window's loop), no window or list is open over
    // the main window, and the main window, with a project, has the
    // keyboard. A start that never gets there fails the test and ends the
    // program; one that ends first fails the test at its end.
    void AtIdle(std::function<void()> fn);
    // Writes a project of the device type into the test folder; its path.
    QString WriteProject(const QString& name, int deviceType);
    // Creates the windows, shows the main window and starts it as after the
    // first device choice (no device choice on activation).
    bool ShowAndStartMainWindow();
    // Creates the windows and starts the program with a new project file of
    // the device type, so that the pages are shown; shows the main window.
    // The project file's path.
    QString StartWithProject(int deviceType);
    // A new project of the device type, refreshed as after a device choice.
    static void NewProjectFor(int device);
    // The windows laid out, as a user sees them before the next click or
    // key: a table laid out anew closes the list it shows.
    static void LaidOut();

private:
    // Looks for the state AtIdle waits for.
    std::unique_ptr<QTimer> idle_;
};

// The main window started as after the first device choice, resized to the
// size given (if any), shown and active; every message is recorded in
// messages_ and answered 1.
class ActiveMainWindowTest : public UiTest {
protected:
    explicit ActiveMainWindowTest(QSize size = {}) : size_(size) {}
    void SetUp() override;

    QList<int> messages_;

private:
    QSize size_;
};

// Answers every message from answers in turn, then with fallback, and records
// each message's number in asked (both must outlive the test).
void AnswerMessagesFrom(std::deque<int>& answers, std::vector<int>& asked, int fallback);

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
