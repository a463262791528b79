#pragma once

#include <QStringList>

// The look every window shares: the Fusion style and "Arial" at the old
// platform's 8 points.
void ApplyProgramLook();

// The program between the application object and its end: creates the
// windows, applies the language, brings up the first project (the first
// argument is a project file; further ones are ignored) and runs the event
// loop unless the start failed. Returns the exit code: the event loop's, or
// ExitStartFailed when the project file of the command line could not be
// loaded.
inline constexpr int ExitStartFailed = 1;
int RunProgram(const QStringList& arguments);
