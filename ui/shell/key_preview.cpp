/*
 * An application-wide event filter, owned by the main window, sees key presses and releases for
 * any widget of that window before the widget does. Ctrl only changes the graph's cursor and Del
 * runs the clipboard delete; both keys still reach the widget. Escape is first sent as a copy to
 * the focused widget, and the window-wide Escape runs only if that copy comes back unaccepted.
 */
#include "shell/key_preview.h"

#include "graph/frame_szg.h"
#include "drawing/cursors.h"
#include "graph/graph_style.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "rules/selections.h"
#include "shell/clipboard_commands.h"
#include "shell/forms.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TTastenVorschau::TTastenVorschau(TMainForm& form)
    : QObject(&form)
    , form_(form)
{
    // Installed on qApp, the filter sees the events of every object; the destructor removes it
    // again.
    qApp->installEventFilter(this);
}

TTastenVorschau::~TTastenVorschau()
{
    qApp->removeEventFilter(this);
}

bool TTastenVorschau::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::KeyRelease) || zustellen_)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys for widgets in other top-level windows, such as the dialogs, pass untouched.
    if (widget == nullptr || widget->window() != &form_)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Control) {
        // While a range is dragged, Ctrl copies it: the graph shows so at once.
        if (FrameSZG != nullptr && (AktEingabe & ~EditPartBits) == GraphCode::BereichZiehen)
            FrameSZG->Gitter()->setCursor(press ? ProgramCursor(CrArrowPlus) : QCursor(Qt::ArrowCursor));
        return false;
    }
    if (!press)
        return false;
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
        if (TClipboardCommands* commands = form_.ClipboardCommands()) {
            form_.EditMenuAktualisieren();
            commands->EditMenuAktualisieren();
            commands->ClipboardDelete();
        }
        return false;
    }
    if (key->key() != Qt::Key_Escape)
        return false;
    // The focused control first: a popup editor or an open list drops its
    // edit and keeps the key.
    QKeyEvent probe(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    // Set while the copy is delivered, so this filter lets the copy through instead of catching it
    // again.
    zustellen_ = true;
    QCoreApplication::sendEvent(widget, &probe);
    zustellen_ = false;
    if (!probe.isAccepted())
        Escape();
    // The original Escape is swallowed in every case; the widget only ever gets the copy.
    return true;
}

void TTastenVorschau::Escape()
{
    ClearAllSelections();
    if (FrameSZG != nullptr)
        FrameSZG->WerkzeugWaehlen(GraphCode::Auswahl);
    form_.SeiteAktualisieren();
}
