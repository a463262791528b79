#include "tables/entry_grid.h"

#include "devices/device_info.h"
#include "drawing/system_colors.h"
#include "grid/draw_grid.h"
#include "project/project_globals.h"

TP* TabellenProgramm()
{
    if (!KanalGueltig(AktKanal) || AktProgramm > MaxProgramm)
        return nullptr;
    return &Data.K[AktKanal].P[AktProgramm];
}

void EintragsGridEinrichten(TDrawGrid* grid, int spalten, Qt::Orientations rollbalken)
{
    grid->SetColCount(spalten);
    grid->SetFixedCols(0);
    grid->SetRowCount(2);
    grid->SetFixedRows(1);
    grid->SetDefaultRowHeight(EintragZeilenHoehe);
    grid->SetRowHeight(0, EintragKopfHoehe);
    grid->SetScrollBars(rollbalken);
    grid->SetColor(SysColor(SystemColor::BtnFace));
    grid->SetOptions(GridOption::FixedVertLine | GridOption::FixedHorzLine | GridOption::VertLine
        | GridOption::HorzLine);
}

void EintragsZeilen(TDrawGrid* grid, int n)
{
    if (grid->RowCount() != n + 2)
        grid->SetRowCount(n + 2);
}

QPoint EditorPlatz(const TDrawGrid* grid, const QWidget* host, int col, int row)
{
    return grid->viewport()->mapTo(host, grid->CellRect(col, row).topLeft()) + QPoint(2, 2);
}

void EintragZeigen(TDrawGrid* grid, int i)
{
    const int v = grid->VisibleRowCount();
    const int rows = grid->RowCount();
    if (v >= rows)
        return;
    if (i < v)
        grid->SetTopRow(1);
    else if (i <= rows - v)
        grid->SetTopRow(i + 1);
    else
        grid->SetTopRow(rows - v);
}
