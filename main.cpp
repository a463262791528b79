/*
 * Creates the Qt application, then runs the program on its arguments, minus the program name,
 * returning its result as the exit code.
 */
#include "shell/program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // QApplication::arguments() needs this instance to exist first.
    QApplication app(argc, argv);
    return RunProgram(QApplication::arguments().mid(1));
}
