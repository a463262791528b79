#include "shell/program.h"

#include "shell/forms.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QFont>
#include <QProxyStyle>

namespace {

// Fusion with the menu bar reachable from the keyboard as on the platform the
// program came from: Alt pressed and released selects the first menu, the
// arrow keys and Return go on from there.
class TProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
        QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void ApplyProgramLook()
{
    QApplication::setStyle(new TProgramStyle(QStringLiteral("Fusion")));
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
