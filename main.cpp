#include "main_form.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TMainForm mainForm;
    mainForm.show();
    return QApplication::exec();
}
