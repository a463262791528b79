#pragma once

// The arrow keys on a table, as a keyboard user moves its focused cell.

#include "grid/draw_grid.h"
#include "window_wait.h"

#include <QTest>

#include <gtest/gtest.h>

// Moves the focused cell of the table along its row to column col: one Right
// (or Left) for each column the table shows on the way, as a user counts
// them, and checks that the cell reached is in col. A key the table ignores
// fails here; it is never pressed again.
inline void ArrowsToColumn(TDrawGrid* grid, int col)
{
    ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->hasFocus(); }, WindowWaitMs)) << "the table has the keyboard";
    const int from = grid->CurrentCell().Col;
    const int step = col >= from ? 1 : -1;
    for (int c = from + step; c != col + step; c += step)
        if (!grid->IsColHidden(c))
            QTest::keyClick(grid, step > 0 ? Qt::Key_Right : Qt::Key_Left);
    ASSERT_EQ(grid->CurrentCell().Col, col) << "the arrows reach the column";
}
