#include "shell/modal_dialog.h"

#include <QCloseEvent>

TModalDialog::TModalDialog(QWidget* parent, int escapeResult, int closeBoxResult, Qt::WindowFlags flags)
    : QDialog(parent, flags), escapeResult_(escapeResult), closeBoxResult_(closeBoxResult)
{
    Q_ASSERT(escapeResult != 0 && closeBoxResult != 0);
}

void TModalDialog::reject()
{
    done(escapeResult_);
}

void TModalDialog::closeEvent(QCloseEvent* event)
{
    // A close event also reaches a dialog that is not shown (close() on a
    // hidden one); ending it then would set a result before exec() ran.
    if (isVisible())
        done(closeBoxResult_);
    event->accept();
}
