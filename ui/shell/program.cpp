#include "shell/program.h"

#include "shell/forms.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QFont>

void ApplyProgramLook()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}

int RunProgram(const QStringList& arguments)
{
    ApplyProgramLook();
    QApplication::setApplicationDisplayName(QString());
    CreateForms();
    MainForm->SpracheUebersetzen();
    // A start that ends because the file from the command line could not be
    // loaded is a failure for whoever started the program.
    int result = ExitStartFailed;
    if (MainForm->Starten(arguments.mid(0, 1))) {
        MainForm->show();
        result = QApplication::exec();
    }
    DestroyForms();
    return result;
}
