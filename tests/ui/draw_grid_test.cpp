#include "drawing/canvas.h"
#include "drawing/system_colors.h"
#include "grid/draw_grid.h"
#include "window_wait.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// A small table as the program's tables are built: a 48-pixel header row,
// 24-pixel rows, a number column, a hidden column and only a vertical bar.
class DrawGridTest : public ::testing::Test {
protected:
    static constexpr int Rows = 21; // the header and 20 entries
    static constexpr std::array<int, 5> Widths = {30, 70, -1, 90, 55};

    void SetUp() override
    {
        grid = std::make_unique<TDrawGrid>();
        grid->setFrameStyle(QFrame::NoFrame);
        grid->SetScrollBars(Qt::Vertical);
        grid->SetColor(SysColor(SystemColor::BtnFace));
        grid->SetColCount(static_cast<int>(Widths.size()));
        grid->SetRowCount(Rows);
        grid->SetFixedCols(0);
        grid->SetFixedRows(1);
        grid->SetDefaultRowHeight(24);
        grid->SetRowHeight(0, 48);
        for (size_t c = 0; c < Widths.size(); ++c)
            grid->SetColWidth(static_cast<int>(c), Widths[c]);
        grid->CellText = [](int col, int row) {
            return row == 0 ? QStringLiteral("H%1").arg(col) : QStringLiteral("%1/%2").arg(col).arg(row);
        };
        // Header and the viewport height of exactly six whole rows.
        grid->resize(400, 49 + 6 * 25);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get(), WindowWaitMs));
    }

    QPoint CellPoint(int col, int row, QPoint inCell = QPoint(5, 5)) const
    {
        return grid->CellRect(col, row).topLeft() + inCell;
    }

    QWidget* vp() const { return grid->viewport(); }

    std::unique_ptr<TDrawGrid> grid;
};

TEST_F(DrawGridTest, ScrollsByWholeRowsAndSignalsEveryMove)
{
    QSignalSpy topLeft(grid.get(), &TDrawGrid::TopLeftChanged);
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(grid->VisibleRowCount(), 6);
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());

    // Past the end: the last row stays at the bottom.
    grid->SetTopRow(50);
    EXPECT_EQ(grid->TopRow(), Rows - 6);
    EXPECT_EQ(topLeft.count(), 1);
    grid->SetTopRow(Rows - 6);
    EXPECT_EQ(topLeft.count(), 1) << "no move, no signal";
    EXPECT_TRUE(grid->IsRowVisible(Rows - 1));
    EXPECT_TRUE(grid->IsRowVisible(0)) << "the header stays";
    EXPECT_FALSE(grid->IsRowVisible(1));
    // The row's rectangle follows the top row; rows scrolled out have none.
    EXPECT_EQ(grid->CellRect(1, Rows - 6), QRect(31, 49, 70, 24));
    EXPECT_TRUE(grid->CellRect(1, 1).isEmpty());
    EXPECT_EQ(grid->CellAt(QPoint(40, 49 + 25)), (TGridCoord{1, Rows - 5}));

    // The scroll bar counts rows.
    grid->verticalScrollBar()->setValue(2);
    EXPECT_EQ(grid->TopRow(), 3);
    EXPECT_EQ(topLeft.count(), 2);
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid->TopRow(), 4);

    // Showing a row scrolls as little as needed, either way.
    grid->ShowRow(12);
    EXPECT_EQ(grid->TopRow(), 7);
    grid->ShowRow(2);
    EXPECT_EQ(grid->TopRow(), 2);
    grid->ShowRow(5);
    EXPECT_EQ(grid->TopRow(), 2);

    // The wheel scrolls whole rows.
    const QPoint inside = grid->viewport()->rect().center();
    QWheelEvent wheel(inside, grid->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    EXPECT_EQ(grid->TopRow(), 2 + QApplication::wheelScrollLines());
    const int moves = topLeft.count();

    // Fewer rows than fit: the top row comes back to the first one and the
    // bar goes (once the scroll area has laid itself out).
    grid->SetTopRow(Rows - 6);
    grid->SetRowCount(5);
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(topLeft.count(), moves + 2);
    QApplication::processEvents();
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());

    // A taller grid shows more rows; the top row follows the limit.
    grid->SetRowCount(Rows);
    grid->SetTopRow(Rows - 6);
    grid->resize(400, 49 + 10 * 25);
    EXPECT_EQ(grid->TopRow(), Rows - 10);
    EXPECT_EQ(grid->VisibleRowCount(), 10);
}

// A grid with a fixed column, as the light grid: columns scroll whole past
// the fixed one, hidden columns are skipped by the bar and the keys.
TEST(DrawGridColumns, FixedColumnsStayWhileColumnsScroll)
{
    TDrawGrid grid;
    grid.setFrameStyle(QFrame::NoFrame);
    grid.SetColCount(7);
    grid.SetRowCount(11);
    grid.SetDefaultColWidth(72);
    grid.SetColWidth(0, 40);
    grid.SetColWidth(3, -1);
    grid.SetDefaultRowHeight(24);
    // The fixed column and exactly two columns fit; no vertical bar needed.
    grid.resize(41 + 2 * 73, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, WindowWaitMs));
    QApplication::processEvents();
    ASSERT_EQ(grid.viewport()->width(), 187);
    EXPECT_EQ(grid.VisibleColCount(), 2);
    EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 3) << "columns 1, 2, 4 and 5 can be the left column";

    QSignalSpy topLeft(&grid, &TDrawGrid::TopLeftChanged);
    grid.horizontalScrollBar()->setValue(2);
    EXPECT_EQ(grid.LeftCol(), 4);
    EXPECT_EQ(topLeft.count(), 1);
    EXPECT_EQ(grid.CellRect(0, 1), QRect(0, 25, 40, 24)) << "the fixed column stays";
    EXPECT_EQ(grid.CellRect(4, 1), QRect(41, 25, 72, 24));
    EXPECT_TRUE(grid.CellRect(2, 1).isEmpty());
    EXPECT_EQ(grid.CellAt(QPoint(45, 30)), (TGridCoord{4, 1}));
    grid.SetLeftCol(0);
    EXPECT_EQ(grid.LeftCol(), 1) << "back to the first column";

    // Keys bring the current column into view, past the hidden one.
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.CurrentCell(), (TGridCoord{4, 1}));
    EXPECT_EQ(grid.LeftCol(), 2);
    // With row selection Left and Right scroll instead.
    grid.SetOptions(grid.Options() | GridOption::RowSelect);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.CurrentCell(), (TGridCoord{4, 1}));
    EXPECT_EQ(grid.LeftCol(), 4);
    EXPECT_TRUE(grid.IsSelected(1, 1)) << "the whole current row is selected";
    EXPECT_FALSE(grid.IsSelected(1, 2));
}

// Only the header left: no current cell, keys and clicks change nothing.
TEST_F(DrawGridTest, HeaderOnlyHasNoCurrentCell)
{
    grid->SetRowCount(1);
    EXPECT_FALSE(grid->CurrentCell().IsValid());
    grid->setFocus();
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown})
        QTest::keyClick(grid.get(), key, Qt::ControlModifier);
    QTest::mouseClick(vp(), Qt::LeftButton, {}, QPoint(40, 60));
    EXPECT_FALSE(grid->CurrentCell().IsValid());
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(grid.get())->tableInterface()->rowCount(), 1);
    // Rows again: the first one becomes current.
    grid->SetRowCount(3);
    EXPECT_EQ(grid->CurrentCell(), (TGridCoord{0, 1}));
}

TEST_F(DrawGridTest, KeysMoveTheCurrentCellPastHiddenColumns)
{
    grid->setFocus();
    QSignalSpy current(grid.get(), &TDrawGrid::CurrentCellChanged);
    // As the old grid: the current cell was set before the fixed column went.
    EXPECT_EQ(grid->CurrentCell(), (TGridCoord{1, 1}));

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        TGridCoord expected;
        int topRow;
    };
    const Step steps[] = {
        {Qt::Key_Home, {}, {0, 1}, 1},
        {Qt::Key_Up, {}, {0, 1}, 1},                    // not into the header
        {Qt::Key_Left, {}, {0, 1}, 1},
        {Qt::Key_Right, {}, {1, 1}, 1},
        {Qt::Key_Right, {}, {3, 1}, 1},                 // column 2 is hidden
        {Qt::Key_Left, {}, {1, 1}, 1},
        {Qt::Key_End, {}, {4, 1}, 1},
        {Qt::Key_Home, {}, {0, 1}, 1},
        {Qt::Key_Down, {}, {0, 2}, 1},
        {Qt::Key_PageDown, {}, {0, 8}, 7},              // view and row move a page
        {Qt::Key_Down, {}, {0, 9}, 7},
        {Qt::Key_PageDown, {}, {0, 15}, 13},
        {Qt::Key_PageDown, {}, {0, 20}, 15},            // clamped at the end
        {Qt::Key_PageUp, {}, {0, 14}, 9},
        {Qt::Key_Home, Qt::ControlModifier, {0, 1}, 1},
        {Qt::Key_End, Qt::ControlModifier, {4, 20}, 15},
        {Qt::Key_Up, Qt::ControlModifier, {4, 20}, 14}, // scrolls only
        {Qt::Key_Down, {}, {4, 20}, 15},                // the current row comes back into view
    };
    for (const Step& s : steps) {
        QTest::keyClick(grid.get(), s.key, s.mods);
        EXPECT_EQ(grid->CurrentCell(), s.expected) << QTest::toString(s.key);
        EXPECT_EQ(grid->TopRow(), s.topRow) << QTest::toString(s.key);
    }
    ASSERT_FALSE(current.isEmpty());
    EXPECT_EQ(current.last().at(0).toInt(), 4);
    EXPECT_EQ(current.last().at(1).toInt(), 20);

    // A table may refuse cells and take keys itself.
    grid->CanSelectCell = [](int col, int) { return col != 1; };
    QTest::keyClick(grid.get(), Qt::Key_Home);
    EXPECT_EQ(grid->CurrentCell(), (TGridCoord{0, 20}));
    QTest::keyClick(grid.get(), Qt::Key_Right);
    EXPECT_EQ(grid->CurrentCell(), (TGridCoord{0, 20})) << "refused";
    std::vector<int> keys;
    grid->OnKeyDown = [&](QKeyEvent* e) {
        keys.push_back(e->key());
        return e->key() == Qt::Key_Up;
    };
    QTest::keyClick(grid.get(), Qt::Key_Up);
    EXPECT_EQ(grid->CurrentCell(), (TGridCoord{0, 20})) << "consumed by the table";
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Up, Qt::Key_Down}));
}

TEST_F(DrawGridTest, MouseHandlersGetTheCellAndThePositionInIt)
{
    std::vector<TGridMouse> downs, moves, ups, doubles;
    grid->OnMouseDown = [&](const TGridMouse& m) { downs.push_back(m); };
    grid->OnMouseMove = [&](const TGridMouse& m) { moves.push_back(m); };
    grid->OnMouseUp = [&](const TGridMouse& m) { ups.push_back(m); };
    grid->OnDblClick = [&](const TGridMouse& m) { doubles.push_back(m); };
    grid->SetTopRow(3);
    QWidget* vp = grid->viewport();

    // Column 3 starts at 31 + 71 (column 2 hidden), row 4 at 49 + 25.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, QPoint(102 + 17, 74 + 9));
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].Cell, (TGridCoord{3, 4}));
    EXPECT_EQ(downs[0].InCell, QPoint(17, 9));
    EXPECT_EQ(downs[0].Button, Qt::LeftButton);
    EXPECT_TRUE(downs[0].Buttons.testFlag(Qt::LeftButton));
    EXPECT_EQ(downs[0].Modifiers, Qt::ControlModifier);
    EXPECT_EQ(grid->CurrentCell(), (TGridCoord{3, 4})) << "a left click makes the cell current";
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].Buttons, Qt::NoButton);

    // The grid line belongs to the cell before it; header cells are not current.
    QTest::mouseClick(vp, Qt::RightButton, {}, QPoint(101, 48));
    EXPECT_EQ(downs.back().Cell, (TGridCoord{1, 0}));
    EXPECT_EQ(downs.back().InCell, QPoint(70, 48));
    EXPECT_EQ(downs.back().Button, Qt::RightButton);
    EXPECT_EQ(grid->CurrentCell(), (TGridCoord{3, 4}));

    // Beside the last column: no cell, the position still given.
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(300, 60));
    EXPECT_EQ(downs.back().Cell, (TGridCoord{-1, 3}));
    EXPECT_EQ(downs.back().Pos, QPoint(300, 60));

    // Dragging: moves report the held button and the cell under the mouse.
    QTest::mousePress(vp, Qt::LeftButton, {}, CellPoint(0, 3));
    QTest::mouseMove(vp, CellPoint(0, 5, QPoint(3, 20)));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().Cell, (TGridCoord{0, 5}));
    EXPECT_EQ(moves.back().InCell, QPoint(3, 20));
    EXPECT_TRUE(moves.back().Buttons.testFlag(Qt::LeftButton));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, CellPoint(0, 5));
    EXPECT_EQ(ups.back().Cell, (TGridCoord{0, 5}));

    // A double click as the window system sends it (press, release, double
    // click, release): two presses, the second marked, and the double click.
    downs.clear();
    const QPoint at = CellPoint(4, 6, QPoint(8, 12));
    QTest::mouseClick(vp, Qt::LeftButton, {}, at);
    QTest::mouseDClick(vp, Qt::LeftButton, {}, at);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, at);
    ASSERT_EQ(doubles.size(), 1u);
    EXPECT_EQ(doubles[0].Cell, (TGridCoord{4, 6}));
    EXPECT_EQ(doubles[0].InCell, QPoint(8, 12));
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_FALSE(downs[0].Double);
    EXPECT_TRUE(downs[1].Double);
}

TEST_F(DrawGridTest, ReadsAsAnAccessibleTable)
{
    grid->setAccessibleName(QStringLiteral("Switching times"));
    // The table keeps its own selection: rows 2 and 3.
    grid->CellSelected = [](int, int row) { return row == 2 || row == 3; };
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(grid.get());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Table);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Switching times"));
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), Rows);
    EXPECT_EQ(table->columnCount(), 4) << "the hidden column is left out";
    EXPECT_EQ(iface->childCount(), Rows * 4);

    QAccessibleInterface* header = table->cellAt(0, 2);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(header->text(QAccessible::Name), QStringLiteral("H3"));
    EXPECT_EQ(table->columnDescription(2), QStringLiteral("H3"));

    QAccessibleInterface* cell = table->cellAt(5, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("3/5"));
    EXPECT_EQ(cell->rect(), QRect(vp()->mapToGlobal(grid->CellRect(3, 5).topLeft()), QSize(90, 24)));
    EXPECT_EQ(iface->indexOfChild(cell), 5 * 4 + 2);
    EXPECT_EQ(iface->child(5 * 4 + 2), cell);
    QAccessibleTableCellInterface* cellIface = cell->tableCellInterface();
    ASSERT_NE(cellIface, nullptr);
    EXPECT_EQ(cellIface->rowIndex(), 5);
    EXPECT_EQ(cellIface->columnIndex(), 2);
    ASSERT_EQ(cellIface->columnHeaderCells().size(), 1);
    EXPECT_EQ(cellIface->columnHeaderCells().first(), header);

    EXPECT_EQ(table->selectedRows(), (QList<int>{2, 3}));
    EXPECT_EQ(table->selectedCellCount(), 8);
    EXPECT_TRUE(table->cellAt(3, 0)->state().selected);
    EXPECT_FALSE(cell->state().selected);

    // A cell scrolled out is off screen; the cell under a point is found.
    grid->SetTopRow(10);
    EXPECT_TRUE(cell->state().offscreen);
    const QPoint global = vp()->mapToGlobal(CellPoint(1, 12));
    QAccessibleInterface* hit = iface->childAt(global.x(), global.y());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->text(QAccessible::Name), QStringLiteral("1/12"));

    // The current cell is the focused child while the grid has the focus.
    grid->activateWindow();
    grid->setFocus();
    QTest::keyClick(grid.get(), Qt::Key_End);
    QAccessibleInterface* focus = iface->focusChild();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->text(QAccessible::Name), QStringLiteral("4/1"));
    EXPECT_TRUE(focus->state().focused);

    // Rows that are gone make their cells invalid rather than dangling.
    grid->SetRowCount(3);
    EXPECT_FALSE(cell->isValid());
    EXPECT_TRUE(cell->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(table->cellAt(5, 2), nullptr);
}

// Pixels of a grab, away from any text: lines before cells, cells filled
// without their right and bottom edge, the background around the grid.
TEST_F(DrawGridTest, PaintsTheOldGridLines)
{
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    grid->OnDrawCell = [&](QPainter& p, int col, int row, const QRect& r, GridDrawStates state) {
        if (row == 2 && col == 1)
            p.fillRect(r, red);
        else if (row == 3 && col == 1)
            p.fillRect(r.adjusted(0, 0, 1, 0), blue); // one pixel wider, over the line
        else
            p.fillRect(r, state.testFlag(GridDrawState::Fixed) ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white));
    };
    const QImage image = grid->viewport()->grab().toImage();
    const QColor black(Qt::black);
    const QColor silver(0xC0, 0xC0, 0xC0);
    const QColor face = SysColor(SystemColor::BtnFace);
    const QRect red2 = grid->CellRect(1, 2);
    ASSERT_EQ(red2, QRect(31, 74, 70, 24));
    struct Probe {
        const char* what;
        QPoint at;
        QColor color;
    };
    const Probe probes[] = {
        {"cell's top-left pixel", red2.topLeft(), red},
        {"cell's bottom-right pixel", red2.bottomRight(), red},
        {"vertical line after it", QPoint(red2.right() + 1, red2.center().y()), silver},
        {"horizontal line below it", QPoint(red2.center().x(), red2.bottom() + 1), silver},
        {"line crossing", red2.bottomRight() + QPoint(1, 1), silver},
        {"wider fill covers the line", QPoint(101, 99 + 10), blue},
        {"but not the next cell", QPoint(102, 99 + 10), QColor(Qt::white)},
        {"header's bottom line is black", QPoint(60, 48), black},
        {"header's vertical line is black", QPoint(30, 20), black},
        {"below the header the line is silver", QPoint(30, 60), silver},
        {"header line after column 1", QPoint(101, 20), black},
        {"background beside the last column", QPoint(300, 100), face},
        {"the last line of the grid", QPoint(248, 100), silver},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(image.pixelColor(p.at), p.color) << p.what << " at " << p.at.x() << "," << p.at.y();

    // Fewer rows than the viewport: the background below the last line.
    grid->SetRowCount(3);
    const QImage few = grid->viewport()->grab().toImage();
    EXPECT_EQ(few.pixelColor(60, 49 + 2 * 25 - 1), silver) << "last row's line";
    EXPECT_EQ(few.pixelColor(60, 49 + 2 * 25 + 5), face);
    EXPECT_EQ(few.pixelColor(30, 49 + 2 * 25 + 5), face) << "vertical lines end with the last row";

    // On a silver grid the lines turn grey.
    grid->SetColor(silver);
    EXPECT_EQ(grid->LineColor(), QColor(0x80, 0x80, 0x80));
}

} // namespace
