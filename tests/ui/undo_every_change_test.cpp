// Undo after each kind of change brings back what a user sees and what the
// program writes: the page (its controls, their places and texts, the
// grids' cells), the project file, the CSV export and the device image, with
// what is derived from the project (compacted favourites, the page's
// layout) included. Each change is made as a user makes it, Undo is Ctrl+Z.
// A step is kept only for a change: numbers typed back as they were, or a
// list's entry picked again, keep none and leave the project unmodified.
//
// The tariff page keeps no undo states, so a tariff name is no case here.

#include "astro_fixture.h"
#include "modal_driver.h"
#include "windows/window_keyboard.h"
#include "windows/window_walker.h"

#include "csv/csv_export.h"
#include "dialogs/form_favorit.h"
#include "editors/frame_lux.h"
#include "editors/frame_zeit.h"
#include "grid/draw_grid.h"
#include "image/eeprom_layout.h"
#include "image/image_builder.h"
#include "pages/frame_astro.h"
#include "pages/frame_astro_rows.h"
#include "pages/frame_light.h"
#include "project/settings_undo.h"
#include "project/undo_ring.h"
#include "project/project_globals.h"
#include "projectfile/project_file_writer.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "tables/frame_db_tab.h"
#include "tables/frame_sz_tab.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

class UndoEveryChangeTest : public ActiveMainWindowTest {
protected:
    UndoEveryChangeTest() : ActiveMainWindowTest(QSize(1280, 860)) {}
    void SetUp() override
    {
        ActiveMainWindowTest::SetUp();
        // The pages show, as with a project opened: a user types and picks
        // only what is shown.
        MainForm->PageControl()->show();
    }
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
        else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
            line += u' ' + spin->text();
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

// Whether Edit > Undo is offered, as the menu decides when it opens.
bool UndoOffered()
{
    emit MainForm->EditMenuActions().Menu->aboutToShow();
    const QAction* undo = MainForm->findChild<QAction*>(QStringLiteral("MenuUndo"));
    return undo != nullptr && undo->isEnabled();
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

void ScrollTo(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(w);
    TWindowWalker::Settle();
}

struct ChangeKind {
    const char* What;
    int Device;
    TSheet Page;
    std::function<void()> Change;
    std::function<void()> Earlier = {}; // a change before, not undone
};

// The hour of the weekly program's first switching entry typed in its
// table, as a user types a time.
void FirstSwitchingHourTyped()
{
    constexpr int FirstRow = 1;
    ClickGridCell(FrameSZTab->Grid(), SZColZeit, FirstRow, Qt::NoModifier, Qt::LeftButton, QPoint(4, 10));
    auto* hour = Named<QLineEdit>(FrameZeit, "RightEditZeith");
    TypeValue(hour, hour->text() == QStringLiteral("07") ? QStringLiteral("8") : QStringLiteral("7"));
}

// One change of each kind, on each page that keeps undo states.
std::vector<ChangeKind> ChangeKinds()
{
    return {
        {"a switching time typed", 61, TSheet::Week, FirstSwitchingHourTyped},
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
                // Stepped with the list closed, as from the keyboard.
                auto* rule = Named<QComboBox>(MainForm->Sheet(TSheet::Settings), "TntComboBoxSoWi");
                ScrollTo(rule);
                rule->setFocus(Qt::TabFocusReason);
                QTest::keyClick(rule, rule->currentIndex() + 1 < rule->count() ? Qt::Key_Down : Qt::Key_Up);
            }},
        {"an astro mode that lays the page out anew", 59, TSheet::AstroJ, AstroModeToPulse},
        {"an astro mode after favourites edited in their dialog", 59, TSheet::AstroJ, AstroModeToPulse,
            FirstFavouriteNameCleared},
    };
}

// Loads the kind's project and shows its page, laid out as a user meets it,
// with the keyboard in the main window, where the user acts.
void ShowPageOf(const ChangeKind& k)
{
    TWindowWalker::LoadRichProject(k.Device);
    QWidget* sheet = MainForm->Sheet(k.Page);
    if (k.Page == TSheet::AstroJ && !MainForm->PageControl()->isTabVisible(MainForm->PageControl()->indexOf(sheet)))
        sheet = MainForm->Sheet(TSheet::Astro);
    MainForm->SetActivePage(sheet);
    TWindowWalker::Settle();
    if (k.Earlier)
        k.Earlier();
    TWindowWalker::Settle();
    ASSERT_TRUE(WaitForKeyboard(MainForm)) << "the main window has the keyboard";
}

TEST_F(UndoEveryChangeTest, UndoBringsBackWhatIsShownAndWritten)
{
    const QString csv = TempPath(QStringLiteral("undo.csv"));
    for (const ChangeKind& k : ChangeKinds()) {
        SCOPED_TRACE(k.What);
        ShowPageOf(k);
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

// Ctrl and a key to the window, where the keyboard is.
void CtrlKey(Qt::Key key)
{
    ASSERT_TRUE(HasKeyboard(MainForm)) << "the main window has the keyboard";
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : MainForm, key, Qt::ControlModifier);
    TWindowWalker::Settle();
}

QByteArray ProjectFile()
{
    return BuildProjectFile().value_or(QByteArray("no file"));
}

// A step undone or redone after a save is a change the file does not hold:
// the project is marked modified, the save question comes before the window
// closes, and Yes writes what is shown.
TEST_F(UndoEveryChangeTest, UndoAndRedoAfterASaveAskBeforeClosing)
{
    const QString file = TempPath(QStringLiteral("Saved.PXA"));
    for (const ChangeKind& k : ChangeKinds()) {
        SCOPED_TRACE(k.What);
        ShowPageOf(k);
        SetProjectFileName(QFile::encodeName(file));
        const QByteArray before = ProjectFile();
        k.Change();
        TWindowWalker::Settle();
        const QByteArray changed = ProjectFile();
        ASSERT_NE(changed, before) << "the change did not reach the project";
        for (const auto& [key, shown] : {std::pair{Qt::Key_Z, before}, std::pair{Qt::Key_Y, changed}}) {
            SCOPED_TRACE(key == Qt::Key_Z ? "Undo" : "Redo");
            CtrlKey(Qt::Key_S);
            ASSERT_EQ(ProjektGeaendert, 0) << "not saved";
            CtrlKey(key);
            ASSERT_EQ(ProjectFile(), shown) << "not undone or redone";
            EXPECT_EQ(ProjektGeaendert, 1) << "the project is not marked modified";
            messages_.clear();
            EXPECT_TRUE(MainForm->AbfrageSpeichern());
            EXPECT_EQ(messages_, QList<int>{2001}) << "no save question";
            EXPECT_EQ(ReadTestFile(file), shown);
        }
    }
}

// The device settings page keeps its own steps while it is not shown, as
// long as nothing else changed the project meanwhile.
TEST_F(UndoEveryChangeTest, SettingsStepsOutliveAPageSwitch)
{
    const std::vector<ChangeKind> kinds = ChangeKinds();
    const auto found = std::find_if(kinds.begin(), kinds.end(), [](const ChangeKind& k) { return k.Page == TSheet::Settings; });
    ASSERT_NE(found, kinds.end());
    const ChangeKind& setting = *found;
    ShowPageOf(setting);
    const QByteArray before = ProjectFile();
    setting.Change();
    TWindowWalker::Settle();
    const QByteArray changed = ProjectFile();
    ASSERT_NE(changed, before);
    QTabBar* tabs = MainForm->PageControl()->tabBar();
    const auto showPage = [tabs](TSheet page) {
        const int i = MainForm->PageControl()->indexOf(MainForm->Sheet(page));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        TWindowWalker::Settle();
    };
    showPage(TSheet::Week);
    showPage(TSheet::Settings);
    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(ProjectFile(), before) << "the step was lost with the page switch";
    CtrlKey(Qt::Key_Y);
    EXPECT_EQ(ProjectFile(), changed);

    // A change on another page: the settings' steps would bring back its
    // channels as they were, so they are gone.
    showPage(TSheet::Week);
    FirstSwitchingHourTyped();
    TWindowWalker::Settle();
    const QByteArray elsewhere = ProjectFile();
    ASSERT_NE(elsewhere, changed);
    showPage(TSheet::Settings);
    EXPECT_FALSE(UndoOffered());
    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(ProjectFile(), elsewhere);
}

// ---- Typed numbers ---------------------------------------------------------------------

// The controls of the page shown, to be used as a user sees them: shown,
// enabled and scrolled into view.
template <class T> std::vector<QPointer<T>> ShownControls()
{
    QWidget* sheet = MainForm->PageControl()->currentWidget();
    std::vector<QPointer<T>> out;
    for (T* w : sheet->findChildren<T*>())
        if (w->isVisibleTo(sheet) && w->isEnabled())
            out.emplace_back(w);
    return out;
}


// What a user types into a spin box and how the field is left. Type gives
// the number the field should then hold, or none where the typing leaves
// it as it was.
struct SpinTyping {
    const char* What;
    std::function<std::optional<int>(QSpinBox* spin, const QString& other)> Type;
};

void Key(Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, mods);
}

void Empty(QSpinBox* spin)
{
    Key(Qt::Key_End);
    for (qsizetype i = spin->text().size(); i > 0; --i)
        Key(Qt::Key_Backspace);
    Key(Qt::Key_Home);
    Key(Qt::Key_Delete);
}

const SpinTyping SpinTypings[] = {
    {"emptied and left", [](QSpinBox* spin, const QString&) -> std::optional<int> {
         Empty(spin);
         Key(Qt::Key_Tab);
         return std::nullopt;
     }},
    {"emptied, Escape, its number typed again and left", [](QSpinBox* spin, const QString&) -> std::optional<int> {
         const QString old = spin->text();
         Empty(spin);
         Key(Qt::Key_Escape);
         Key(Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(QApplication::focusWidget(), old);
         Key(Qt::Key_Tab);
         return std::nullopt;
     }},
    {"another number typed and left", [](QSpinBox*, const QString& other) -> std::optional<int> {
         Key(Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(QApplication::focusWidget(), other);
         Key(Qt::Key_Tab);
         return other.toInt();
     }},
    {"half-typed and left by a click beside it", [](QSpinBox* spin, const QString& other) -> std::optional<int> {
         const QString half = other.left(1);
         const int value = half.toInt();
         const bool changes = value >= spin->minimum() && value <= spin->maximum() && value != spin->value();
         Key(Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(QApplication::focusWidget(), half);
         QTest::mouseClick(spin->parentWidget(), Qt::LeftButton, {}, QPoint(1, 1));
         return changes ? std::optional<int>(value) : std::nullopt;
     }},
};

// Numbers typed into the spin boxes of every page (a rule's months, service
// hours): a field emptied or typed back as it was changes nothing; a number
// typed and left, even half-typed, is what the field holds and one undo
// step, which Undo takes back whole.
TEST_F(UndoEveryChangeTest, TypedNumbersAreOneStepEach)
{
    const QString csv = TempPath(QStringLiteral("spin.csv"));
    QStringList seen;
    TWindowWalker walker({{43, 47, 4}, true});
    walker.OnWindow = [&](const TWindowVisit& visit) {
        if (visit.Kind != TWindowKind::Page)
            return;
        for (const QPointer<QSpinBox>& spin : ShownControls<QSpinBox>()) {
            for (const SpinTyping& typing : SpinTypings) {
                if (spin.isNull() || !spin->isVisible())
                    break;
                const QString where = visit.Name + u' ' + QString::number(visit.DeviceType) + visit.Variant + u' '
                    + spin->objectName() + u' ' + QString::fromLatin1(typing.What);
                SCOPED_TRACE(where.toStdString());
                seen << where;
                ProjektGeaendert = 0;
                const bool undoBefore = UndoOffered();
                const Written before = Now(csv);
                const int old = spin->value();
                const QString other = QString::number(old == spin->maximum() ? spin->minimum() : spin->maximum());
                ScrollTo(spin);
                QTest::mouseClick(spin->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(4, spin->height() / 2));
                ASSERT_TRUE(spin->hasFocus()) << "a click into the number gives it the keyboard";
                const std::optional<int> wanted = typing.Type(spin, other);
                TWindowWalker::Settle();
                const Written typed = Now(csv);
                if (!wanted) {
                    EXPECT_EQ(spin->value(), old);
                    EXPECT_EQ(spin->text(), QString::number(old));
                    EXPECT_TRUE(typed.File == before.File)
                        << FirstDifferences(Lines(before.File), Lines(typed.File)).toStdString();
                    EXPECT_TRUE(typed.Page == before.Page) << FirstDifferences(before.Page, typed.Page).toStdString();
                    EXPECT_EQ(ProjektGeaendert, 0) << "the project is marked modified";
                    EXPECT_EQ(UndoOffered(), undoBefore) << "an undo step that changes nothing";
                    continue;
                }
                EXPECT_EQ(spin->value(), *wanted);
                ASSERT_NE(typed.File, before.File) << "the number did not reach the project";
                Undo();
                const Written after = Now(csv);
                EXPECT_EQ(spin->value(), old);
                EXPECT_TRUE(after.File == before.File) << FirstDifferences(Lines(before.File), Lines(after.File)).toStdString();
                EXPECT_TRUE(after.Csv == before.Csv) << "CSV export";
                EXPECT_TRUE(after.Image == before.Image) << "device image";
                EXPECT_TRUE(after.Page == before.Page) << FirstDifferences(before.Page, after.Page).toStdString();
            }
        }
    };
    walker.Pages();
    // The months of a rule of the user's own and the service hours.
    for (const char* spin : {"SpinEditWiSoMonat", "SpinEditSoWiMonat", "FSpinEditService"})
        EXPECT_FALSE(seen.filter(QString::fromLatin1(spin)).isEmpty()) << spin << " not typed into";
}

// Picking the entry a list already shows, on every page: no undo step, and
// the project stays as it was, unmodified.
TEST_F(UndoEveryChangeTest, PickingTheEntryShownIsNoStep)
{
    QStringList offenders;
    QStringList picked;
    TWindowWalker walker({{61, 73, 71, 43, 47, 68}, true});
    walker.OnWindow = [&](const TWindowVisit& visit) {
        if (visit.Kind != TWindowKind::Page)
            return;
        // A location chosen first where none is, so that a city shows too.
        for (const QPointer<QComboBox>& land : ShownControls<QComboBox>())
            if (land->objectName() == QLatin1String("TntComboBoxLand") && land->currentIndex() < 0 && land->count() > 1) {
                ScrollTo(land);
                ChooseFromList(land, 1);
                TWindowWalker::Settle();
            }
        for (const QPointer<QComboBox>& list : ShownControls<QComboBox>()) {
            if (list.isNull() || !list->isVisible() || list->currentIndex() < 0)
                continue;
            // Each list from a page whose undo states start afresh.
            UndoReset();
            EinstellungenUndoReset();
            ProjektGeaendert = 0;
            const QByteArray before = BuildProjectFile().value_or(QByteArray("no file"));
            ScrollTo(list);
            ChooseFromList(list, list->currentIndex());
            TWindowWalker::Settle();
            const QByteArray after = BuildProjectFile().value_or(QByteArray("no file"));
            const QString where = visit.Name + u' ' + QString::number(visit.DeviceType) + visit.Variant + u' '
                + (list.isNull() ? QStringLiteral("?") : list->objectName());
            picked << where;
            if (after != before)
                continue; // the pick set something the list shows anew (a location's coordinates)
            if (UndoOffered())
                offenders << where + QStringLiteral(": an undo step");
            if (ProjektGeaendert != 0)
                offenders << where + QStringLiteral(": the project is marked modified");
        }
    };
    walker.Pages();
    // Among them the astro mode, the location and the settings' lists.
    for (const char* list : {"FTntComboBoxMode", "TntComboBoxStadt", "TntComboBoxLand", "TntComboBoxSoWi", "TntComboBoxWiSoStunde"})
        EXPECT_FALSE(picked.filter(QString::fromLatin1(list)).isEmpty()) << list << " not picked";
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(u'\n').toStdString();
}

} // namespace
