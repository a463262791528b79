#include "grid/grid_geometry.h"

#include <gtest/gtest.h>

namespace {

// Columns as a table lays them out: a fixed number column, a hidden one,
// then three scrolling ones. Spans with their lines: 31, 0, 91, 56, 169.
TGridAxis Columns()
{
    return TGridAxis{{30, -1, 90, 55, 168}, 1, 1};
}

// A 48-pixel header and ten 24-pixel rows. Spans: 49, then 25 each.
TGridAxis Rows()
{
    TGridAxis a{{48}, 1, 1};
    a.Extents.resize(11, 24);
    return a;
}

struct HitCase {
    const char* what;
    TGridAxis axis;
    int first;
    int pos;
    int view;
    int cell;
};

TEST(GridGeometry, HitTests)
{
    const HitCase cases[] = {
        {"fixed cell", Columns(), 2, 0, 500, 0},
        {"line after a cell belongs to it", Columns(), 2, 30, 500, 0},
        {"hidden column takes no pixel", Columns(), 2, 31, 500, 2},
        {"last pixel of a cell", Columns(), 2, 120, 500, 2},
        {"its line", Columns(), 2, 121, 500, 2},
        {"next cell", Columns(), 2, 122, 500, 3},
        {"last line of the grid", Columns(), 2, 346, 500, 4},
        {"past the grid", Columns(), 2, 347, 500, -1},
        {"before the grid", Columns(), 2, -1, 500, -1},
        {"past the viewport", Columns(), 2, 200, 200, -1},
        {"scrolled: first scrolling cell after the fixed one", Columns(), 4, 31, 500, 4},
        {"scrolled: past the grid", Columns(), 4, 200, 500, -1},
        {"header row", Rows(), 1, 48, 400, 0},
        {"first row", Rows(), 1, 49, 400, 1},
        {"row 3 from top row 1", Rows(), 1, 49 + 2 * 25, 400, 3},
        {"row 7 from top row 5", Rows(), 5, 49 + 2 * 25 + 24, 400, 7},
        {"no fixed cells", TGridAxis{{10, 10}, 0, 1}, 1, 5, 100, 1},
        {"no lines", TGridAxis{{10, 10}, 0, 0}, 0, 10, 100, 1},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(CellAtPos(c.axis, c.first, c.pos, c.view), c.cell) << c.what;
}

TEST(GridGeometry, OffsetsAndExtents)
{
    const TGridAxis cols = Columns();
    EXPECT_EQ(FixedBoundary(cols), 31);
    EXPECT_EQ(TotalSpan(cols), 31 + 91 + 56 + 169);
    EXPECT_EQ(CellStart(cols, 2, 0), 0);
    EXPECT_EQ(CellStart(cols, 2, 2), 31);
    EXPECT_EQ(CellStart(cols, 2, 4), 31 + 91 + 56);
    EXPECT_EQ(CellStart(cols, 3, 2), -1) << "scrolled out";
    EXPECT_EQ(CellStart(cols, 3, 4), 31 + 56);
    EXPECT_EQ(CellStart(cols, 2, 5), -1) << "no such cell";

    const TGridAxis rows = Rows();
    // 200 pixels: the header and six whole rows (49 + 150 = 199).
    EXPECT_EQ(LastFullyVisible(rows, 1, 200), 6);
    EXPECT_EQ(FullyVisibleCount(rows, 1, 200), 6);
    EXPECT_EQ(FullyVisibleCount(rows, 1, 198), 5);
    EXPECT_EQ(LastFullyVisible(rows, 1, 40), 0) << "not even the first row fits";
    EXPECT_EQ(FullyVisibleCount(rows, 1, 40), 0);
    // The drawn grid ends with the viewport, or after the last row's line.
    EXPECT_EQ(GridBoundary(rows, 1, 200), 200);
    EXPECT_EQ(GridBoundary(rows, 1, 400), 49 + 250);
    EXPECT_EQ(GridBoundary(rows, 8, 400), 49 + 75);
    // Hidden columns are not counted as visible.
    EXPECT_EQ(FullyVisibleCount(cols, 1, 500), 3);
}

TEST(GridGeometry, ScrollLimits)
{
    const TGridAxis rows = Rows();
    // Six rows fit under the header in 200 pixels: rows 5..10 at the end.
    EXPECT_EQ(MaxFirst(rows, 200), 5);
    EXPECT_EQ(MaxFirst(rows, 1000), 1) << "everything fits";
    EXPECT_EQ(ClampFirst(rows, 0, 200), 1) << "never a fixed row";
    EXPECT_EQ(ClampFirst(rows, 9, 200), 5);
    EXPECT_EQ(ClampFirst(rows, 3, 200), 3);
    // Scrolling as little as needed to show a row whole.
    EXPECT_EQ(FirstToShow(rows, 1, 9, 200), 4);
    EXPECT_EQ(FirstToShow(rows, 5, 2, 200), 2);
    EXPECT_EQ(FirstToShow(rows, 1, 6, 200), 1) << "already whole";
    EXPECT_EQ(FirstToShow(rows, 1, 7, 200), 2) << "partly visible";
    EXPECT_EQ(FirstToShow(rows, 3, 0, 200), 3) << "a fixed row is always there";

    // A last row taller than the viewport is the largest first row itself.
    const TGridAxis tall{{10, 20, 300}, 1, 1};
    EXPECT_EQ(MaxFirst(tall, 100), 2);
    EXPECT_EQ(FirstToShow(tall, 1, 2, 100), 2);

    // Hidden columns are never the left column.
    const TGridAxis cols = Columns();
    EXPECT_EQ(FirstScrollable(cols), 2);
    EXPECT_EQ(LastScrollable(cols), 4);
    EXPECT_EQ(ClampFirst(cols, 1, 200), 2);
    EXPECT_EQ(MaxFirst(cols, 200), 4) << "169 pixels after the fixed column hold exactly the last one";
    EXPECT_EQ(MaxFirst(cols, 199), 4) << "even when it does not fit";

    // Only a header: nothing scrolls.
    const TGridAxis header{{48}, 1, 1};
    EXPECT_EQ(FirstScrollable(header), 1);
    EXPECT_EQ(LastScrollable(header), -1);
    EXPECT_EQ(MaxFirst(header, 200), 1);
    EXPECT_EQ(CellAtPos(header, 1, 60, 200), -1);
}

TEST(GridGeometry, ScrollBarPositionsSkipHiddenCells)
{
    const TGridAxis cols = Columns();
    EXPECT_EQ(ScrollOrdinal(cols, 2), 0);
    EXPECT_EQ(ScrollOrdinal(cols, 3), 1);
    EXPECT_EQ(ScrollOrdinal(cols, 4), 2);
    EXPECT_EQ(CellOfOrdinal(cols, 0), 2);
    EXPECT_EQ(CellOfOrdinal(cols, 2), 4);
    EXPECT_EQ(CellOfOrdinal(cols, 9), 4);
    EXPECT_EQ(CellOfOrdinal(cols, -1), 2);
    EXPECT_EQ(NextShown(cols, 2, -1), 2) << "neither the hidden nor the fixed column";
    EXPECT_EQ(NextShown(cols, 2, +1), 3);
    EXPECT_EQ(NextShown(cols, 4, +1), 4);
    const TGridAxis twoHidden{{30, 40, -1, -1, 40}, 1, 1};
    EXPECT_EQ(NextShown(twoHidden, 1, +1), 4);
    EXPECT_EQ(NextShown(twoHidden, 4, -1), 1);
}

} // namespace
