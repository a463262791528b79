// Undo after each kind of change brings back what a user sees and what the
// program writes: the page (its controls, their places and texts, the
// grids' cells), the project file, the CSV export and the device image, with
// what is derived from the project (compacted favourites, the page's
// layout) included. Each change is made as a user makes it, Undo is Ctrl+Z.
//
// The tariff page keeps no undo states, so a tariff name is no case here.

#include "astro_fixture.h"
#include "modal_driver.h"
#include "windows/window_walker.h"

#include "csv/csv_export.h"
#include "dialogs/form_favorit.h"
#include "editors/frame_lux.h"
#include "grid/draw_grid.h"
#include "image/eeprom_layout.h"
#include "image/image_builder.h"
#include "pages/frame_astro.h"
#include "pages/frame_astro_rows.h"
#include "pages/frame_light.h"
#include "project/project_globals.h"
#include "projectfile/project_file_writer.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "tables/frame_db_tab.h"
#include "tables/frame_sz_tab.h"

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

class UndoEveryChangeTest : public ActiveMainWindowTest {
protected:
    UndoEveryChangeTest() : ActiveMainWindowTest(QSize(1280, 860)) {}
};

struct Written {
    QByteArray File, Csv, Image;
    QStringList Page;
};

// Qt's own parts of a control (a tab bar, scroll bars) are laid out when Qt
// decides; the control itself stands for them.
bool QtPart(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    return w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QTabBar*>(parent) != nullptr
        || (parent != nullptr && parent->objectName().startsWith(QLatin1String("qt_scrollarea_")) && parent->objectName() != QLatin1String("qt_scrollarea_viewport"));
}

// What the page shows: every control shown, its place and text, and the
// cells of the grids.
QStringList PageShown()
{
    QStringList out;
    QWidget* sheet = MainForm->PageControl()->currentWidget();
    for (const QWidget* w : sheet->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(sheet) || QtPart(w))
            continue;
        QString line = QStringLiteral("%1 %2 %3,%4 %5x%6")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                           .arg(w->mapTo(sheet, QPoint(0, 0)).x())
                           .arg(w->mapTo(sheet, QPoint(0, 0)).y())
                           .arg(w->width())
                           .arg(w->height());
        if (const auto* e = qobject_cast<const QLineEdit*>(w))
            line += u' ' + e->text();
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            line += u' ' + c->currentText();
        out << line;
        if (const auto* grid = qobject_cast<const TDrawGrid*>(w); grid != nullptr && grid->CellText) {
            constexpr int Rows = 120;
            for (int r = 0; r < std::min(grid->RowCount(), Rows); ++r) {
                QStringList cells;
                for (int c = 0; c < grid->ColCount(); ++c)
                    cells << grid->CellText(c, r);
                out << w->objectName() + u'[' + QString::number(r) + QStringLiteral("] ") + cells.join(u'|');
            }
        }
    }
    return out;
}

Written Now(const QString& csvPath)
{
    Written w;
    w.File = BuildProjectFile().value_or(QByteArray("no file"));
    if (ExportCsvFile(QFile::encodeName(csvPath), 0) == 0) {
        QFile f(csvPath);
        if (f.open(QIODevice::ReadOnly))
            w.Csv = f.readAll();
    }
    BuildImage(DeviceInfo);
    w.Image = QByteArray(reinterpret_cast<const char*>(EepromImage.data()), static_cast<qsizetype>(EepromImage.size()));
    w.Page = PageShown();
    return w;
}

// The first lines that differ, for the report.
QString FirstDifferences(const QStringList& a, const QStringList& b)
{
    QStringList out;
    constexpr int Shown = 4;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && out.size() < Shown; ++i) {
        const QString x = i < a.size() ? a[i] : QString();
        const QString y = i < b.size() ? b[i] : QString();
        if (x != y)
            out << x + QStringLiteral("  ->  ") + y;
    }
    return out.join(u'\n');
}

QStringList Lines(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes).split(u'\n');
}

// Edit > Undo, picked from the menu (its entries are enabled as it opens).
void Undo()
{
    QMenu* edit = MainForm->EditMenuActions().Menu;
    emit edit->aboutToShow();
    QAction* undo = MainForm->findChild<QAction*>(QStringLiteral("MenuUndo"));
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->isEnabled()) << "Undo is not offered";
    undo->trigger();
    TWindowWalker::Settle();
}

// Every switching or date entry of the table selected by Ctrl+A and deleted
// by Del, in the table's own page.
void DeleteAllRowsOf(TDrawGrid* grid)
{
    ClickGridCell(grid, 0, 1);
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_Delete);
}

// The favourites dialog opened from the astro page, the first name cleared
// and the dialog closed: the unnamed favourite goes behind the named ones.
void FirstFavouriteNameCleared()
{
    ModalDriver driver;
    driver.Then([](QWidget* modal) {
        auto* dialog = dynamic_cast<TFormFavorit*>(modal);
        ASSERT_NE(dialog, nullptr);
        ClickGridCell(dialog->Grid(), 1, 1);
        auto* name = Named<QLineEdit>(dialog, "TntEditName");
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::mousePress(Named<QPushButton>(dialog, "TntBitBtnClose"), Qt::LeftButton);
    });
    QTest::mouseClick(Named<QPushButton>(FrameAstro, "TntBitBtnFavorit"), Qt::LeftButton);
    EXPECT_TRUE(driver.Done());
}

// The first astro channel's mode set to the pulse mode, whose panel the page
// then shows.
void AstroModeToPulse()
{
    constexpr int PulseMode = 3;
    ChooseFromList(FrameAstro->PanelModeRow(1)->FTntComboBoxMode, PulseMode);
}

struct ChangeKind {
    const char* What;
    int Device;
    TSheet Page;
    std::function<void()> Change;
    std::function<void()> Earlier = {}; // a change before, not undone
};

TEST_F(UndoEveryChangeTest, UndoBringsBackWhatIsShownAndWritten)
{
    const ChangeKind kinds[] = {
        {"switching entries deleted", 61, TSheet::Week, [] { DeleteAllRowsOf(FrameSZTab->Grid()); }},
        {"date entries deleted", 61, TSheet::Sonder1, [] { DeleteAllRowsOf(FrameDBTab->Grid()); },
            [] {
                // The page's date sheet, clicked as a user does.
                auto* tabs = MainForm->Sheet(TSheet::Sonder1)->findChild<QTabWidget*>();
                for (int i = 0; tabs != nullptr && i < tabs->count(); ++i)
                    if (tabs->widget(i)->isAncestorOf(FrameDBTab->Grid()))
                        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
            }},
        {"a lux value typed", 73, TSheet::Light,
            [] {
                TDrawGrid* grid = FrameLight->Grid();
                ClickGridCell(grid, 2, 2);
                TypeValue(Named<QLineEdit>(FrameLux, "RightEditLux"), QStringLiteral("250"));
            }},
        {"a setting chosen", 61, TSheet::Settings,
            [] {
                auto* first = Named<QComboBox>(MainForm->Sheet(TSheet::Settings), "TntComboBoxSettingsErsterWoTag");
                ChooseFromList(first, (first->currentIndex() + 2) % first->count());
            }},
        {"an astro mode that lays the page out anew", 59, TSheet::AstroJ, AstroModeToPulse},
        {"an astro mode after favourites edited in their dialog", 59, TSheet::AstroJ, AstroModeToPulse,
            FirstFavouriteNameCleared},
    };
    const QString csv = TempPath(QStringLiteral("undo.csv"));
    constexpr int LaidOutMs = 50; // the page laid out and shown before the user acts
    for (const ChangeKind& k : kinds) {
        SCOPED_TRACE(k.What);
        TWindowWalker::LoadRichProject(k.Device);
        QWidget* sheet = MainForm->Sheet(k.Page);
        if (k.Page == TSheet::AstroJ && !MainForm->PageControl()->isTabVisible(MainForm->PageControl()->indexOf(sheet)))
            sheet = MainForm->Sheet(TSheet::Astro);
        MainForm->SetActivePage(sheet);
        QTest::qWait(LaidOutMs);
        if (k.Earlier)
            k.Earlier();
        QTest::qWait(LaidOutMs);
        const Written before = Now(csv);
        k.Change();
        TWindowWalker::Settle();
        const Written changed = Now(csv);
        ASSERT_NE(changed.File, before.File) << "the change did not reach the project";
        Undo();
        const Written after = Now(csv);
        EXPECT_TRUE(after.File == before.File) << "project file:\n" << FirstDifferences(Lines(before.File), Lines(after.File)).toStdString();
        EXPECT_TRUE(after.Csv == before.Csv) << "CSV export:\n" << FirstDifferences(Lines(before.Csv), Lines(after.Csv)).toStdString();
        EXPECT_TRUE(after.Image == before.Image) << "device image";
        EXPECT_TRUE(after.Page == before.Page) << "page:\n" << FirstDifferences(before.Page, after.Page).toStdString();
    }
}

} // namespace
