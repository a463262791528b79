#include "shell/program.h"
#include "shell/program_memory.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    FreienSpeicherBehalten();
    QApplication app(argc, argv);
    MalHelferBehalten();
    return RunProgram(QApplication::arguments().mid(1));
}
