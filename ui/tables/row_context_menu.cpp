/*
 * Handles a right click on a table row: it ends any field edit, makes an unselected row the only
 * selection and the anchor, repaints the grid, refreshes the Edit menu and opens the clipboard
 * popup at the mouse.
 */
#include "tables/row_context_menu.h"

#include "grid/draw_grid.h"
#include "rules/selections.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "shell/clipboard_commands.h"
#include "shell/main_form.h"

#include <QMenu>

void ZeilenKontextmenue(TDrawGrid* grid, uint8_t* selected, int& anker, int ankerWert, const QPoint& pos)
{
    EingabeSetzen(0);
    if (selected != nullptr && *selected == 0) {
        ClearAllSelections();
        *selected = 1;
        anker = ankerWert;
    }
    grid->viewport()->update();
    // Without the main window there is no menu to open, but the selection change above still
    // stands.
    if (MainForm == nullptr)
        return;
    MainForm->EditMenuAktualisieren();
    if (TClipboardCommands* commands = MainForm->ClipboardCommands(); commands != nullptr)
        commands->EditPopupZeigen(grid->viewport()->mapToGlobal(pos));
}
