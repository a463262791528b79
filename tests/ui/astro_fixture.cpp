/*
 * Shared steps for the astro window tests: opening a device's astro page and clicking a grid cell
 * after scrolling it into view.
 */
#include "astro_fixture.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "grid/draw_grid.h"
#include "shell/forms.h"
#include "shell/main_form.h"

void AstroWindowTest::AstroPageFor(int device)
{
    MainForm->PageControl()->show();
    NewProjectFor(device);
    // Devices with their own astro table show the AstroJ sheet instead of the Astro sheet.
    const bool settings = (DeviceInfo.FlagsB & FlagB::OwnAstroTable) != 0;
    MainForm->SetActivePage(MainForm->Sheet(settings ? TSheet::AstroJ : TSheet::Astro));
    QCoreApplication::processEvents();
}

void ClickGridCell(TDrawGrid* grid, int col, int row, Qt::KeyboardModifiers mods, Qt::MouseButton button, QPoint inCell)
{
    // A row below the visible ones, or a scrolled-away row above the top, becomes visible by
    // making row - 2 the top, never a fixed row; with one fixed row and top 1, row 10 makes 8 the
    // top.
    if (row >= grid->TopRow() + grid->VisibleRowCount() || (row >= grid->FixedRows() && row < grid->TopRow()))
        grid->SetTopRow(std::max(grid->FixedRows(), row - 2));
    const QRect r = grid->CellRect(col, row);
    ASSERT_FALSE(r.isEmpty()) << col << "," << row;
    QTest::mouseClick(grid->viewport(), button, mods, inCell.isNull() ? r.center() : r.topLeft() + inCell);
}
