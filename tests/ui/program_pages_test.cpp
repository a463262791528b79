#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "editors/frame_auswahl.h"
#include "editors/frame_date.h"
#include "editors/frame_int.h"
#include "editors/frame_lux.h"
#include "editors/frame_zeit.h"
#include "graph/frame_szg.h"
#include "grid/draw_grid.h"
#include "pages/frame_ein_aus.h"
#include "pages/frame_ein_aus_tperf.h"
#include "pages/frame_light.h"
#include "pages/frame_nocta_sonder.h"
#include "pages/frame_sonder_fest.h"
#include "pages/frame_sonder_w.h"
#include "pages/frame_tj_sonder.h"
#include "pages/frame_tperf_sonder.h"
#include "pages/frame_vrd_sonder.h"
#include "pages/frame_week.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "projectfile/project_file_writer.h"
#include "rules/db_rules.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "tables/frame_db_tab.h"
#include "tables/frame_sz_tab.h"
#include "holidays/holidays.h"
#include "combo_picks.h"
#include "menu_picks.h"
#include "modal_driver.h"
#include "project/undo_ring.h"
#include "rules/field_codes.h"
#include "shell/device_commands.h"
#include "shell/editing.h"
#include "shell/prompts.h"
#include "texts/language_codes.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/weekday_masks.h"
#include "window_fixture.h"
#include "window_wait.h"
#include "windows/window_keyboard.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTabBar>
#include <QTabWidget>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <map>
#include <set>

namespace {

class ProgramPagesTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        CreateWindows();
        MainForm->resize(1280, 860);
        MainForm->show();
        ASSERT_TRUE(MainForm->Starten({}));
        MainForm->SetProjektStatus(2);
        MainForm->PageControl()->show();
        MainForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm, WindowWaitMs));
    }

    static void NewProjectFor(int device)
    {
        BuildDeviceInfo(device, DeviceInfo);
        MainForm->ProjektInitialisieren(0);
        MainForm->ProjektAktualisieren();
    }
    static QWidget* Sheet(TSheet s) { return MainForm->Sheet(s); }
    // Switches to the page as a user does.
    static void ShowPage(TSheet s)
    {
        MainForm->SetActivePage(Sheet(s));
        LaidOut();
    }
    static bool TabShown(TSheet s)
    {
        QTabWidget* pages = MainForm->PageControl();
        return pages->isTabVisible(pages->indexOf(Sheet(s)));
    }
    // The shared pieces shown on the active page, by object name.
    static QStringList Shown()
    {
        QWidget* sheet = MainForm->PageControl()->currentWidget();
        QStringList names;
        for (QWidget* w : std::initializer_list<QWidget*>{FrameSZTab, FrameSZG, FrameDBTab, FrameEinAus,
                 FrameEinAusTPerf, FrameAuswahl}) {
            if (w->isVisibleTo(sheet) && sheet->isAncestorOf(w))
                names << w->objectName();
        }
        return names;
    }
};

// Clicks the middle of a grid cell (or a point inside it) with a button.
void ClickCell(TDrawGrid* grid, int col, int row, Qt::MouseButton button = Qt::LeftButton, QPoint inCell = {})
{
    const QRect r = grid->CellRect(col, row);
    ASSERT_FALSE(r.isEmpty()) << col << "," << row;
    const QPoint at = inCell.isNull() ? r.center() : r.topLeft() + inCell;
    QTest::mouseClick(grid->viewport(), button, Qt::NoModifier, at);
}

// Chooses item i of a combo box whose list is open, with the keys.
void ChooseItem(QComboBox* combo, int i)
{
    ASSERT_TRUE(combo->isVisible());
    ASSERT_NO_FATAL_FAILURE(ListOpen(combo));
    QAbstractItemView* list = combo->view();
    QTest::keyClick(list, Qt::Key_Home);
    for (int k = 0; k < i; ++k)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentIndex().row(), i);
    QTest::keyClick(list, Qt::Key_Return);
    ListClosed(combo);
}

// Replaces the text of a line edit and presses Enter, as a user does.
void TypeInto(QLineEdit* edit, const QString& text)
{
    QTest::keyClick(edit, Qt::Key_End);
    for (qsizetype i = edit->text().size(); i > 0; --i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

template <typename T> T* Child(QWidget* parent, const char* name)
{
    T* w = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

} // namespace

// Pictures of every page frame, in English and German, for a person to look
// at: written only when PLEXA_SCREENSHOT_DIR names a folder.
TEST_F(ProgramPagesTest, Screenshots)
{
    if (qEnvironmentVariableIsEmpty("PLEXA_SCREENSHOT_DIR"))
        GTEST_SKIP() << "no PLEXA_SCREENSHOT_DIR";
    const QDir dir(qEnvironmentVariable("PLEXA_SCREENSHOT_DIR"));
    for (const QSize size : {QSize(1280, 860), QSize(1024, 768)})
    for (const int device : {68, 71, 73, 43, 12}) {
        MainForm->resize(size);
        NewProjectFor(device);
        // A few date entries of each kind on every special program.
        for (int p = 1; p <= DeviceInfo.Programme && p <= MaxProgramm; ++p) {
            AktKanal = 1;
            AktProgramm = static_cast<uint8_t>(p);
            for (const uint8_t k : DBArtenListe(false))
                AddDBEntry(k);
        }
        MainForm->ProjektAktualisieren();
        for (const auto& [sprache, code] : {std::pair{5, "en"}, std::pair{4, "de"}}) {
            Sprache = sprache;
            MainForm->SpracheUebersetzen();
            for (const TSheet s : {TSheet::Light, TSheet::Week, TSheet::Sonder1, TSheet::Sonder2, TSheet::Sonder3}) {
                if (!TabShown(s))
                    continue;
                ShowPage(s);
                QTabWidget* tabs = nullptr;
                if (s == TSheet::Sonder1 && (DeviceInfo.FlagsB & (FlagB::SpecialUpToN | FlagB::SpecialUpToNMinus2)))
                    tabs = FrameTJSonder->PageControlTab();
                else if (s == TSheet::Sonder1 && (DeviceInfo.FlagsB & FlagB::Program1Entries))
                    tabs = FrameSonderW->PageControlTab();
                const int rounds = tabs != nullptr ? 2 : 1;
                for (int t = 0; t < rounds; ++t) {
                    if (tabs != nullptr)
                        tabs->setCurrentIndex(t);
                    QApplication::processEvents();
                    const QString name = QStringLiteral("page_%5_%1_%2%3_%4")
                                             .arg(device)
                                             .arg(static_cast<int>(s))
                                             .arg(t == 0 ? QString() : QStringLiteral("_db"))
                                             .arg(QString::fromLatin1(code))
                                             .arg(size.width());
                    EXPECT_TRUE(MainForm->grab().save(dir.filePath(name + QStringLiteral(".png"))));
                    if (t == 1 && device == 43) {
                        // The weekday rule panel and the date editor open.
                        ClickCell(FrameDBTab->Grid(), DBColStart, 5);
                        EXPECT_TRUE(MainForm->grab().save(dir.filePath(name + QStringLiteral("_regel.png"))));
                        ClickCell(FrameDBTab->Grid(), DBColEnde, 1);
                        EXPECT_TRUE(MainForm->grab().save(dir.filePath(name + QStringLiteral("_datum.png"))));
                        MainForm->SetEingabe(0);
                    }
                }
            }
        }
        Sprache = 5;
        MainForm->SpracheUebersetzen();
    }
}

TEST_F(ProgramPagesTest, FramesAndPanelsPerOfferedDevice)
{
    // Per offered device type, each program page: the frame it hosts and the
    // shared pieces shown on it.
    const QString week = QStringLiteral("FrameWeek[FrameSZTab,FrameSZG,FrameAuswahl]");
    const QString fest = QStringLiteral("FrameSonderFest[FrameDBTab,FrameAuswahl]");
    const QString light = QStringLiteral("FrameLight[FrameAuswahl]");
    const std::map<int, QStringList> expected = {
        {68, {week, QStringLiteral("FrameTPerfSonder[FrameDBTab,FrameEinAusTPerf,FrameAuswahl]"), fest, fest}},
        {69, {week, QStringLiteral("FrameTPerfSonder[FrameDBTab,FrameEinAusTPerf,FrameAuswahl]"), fest, fest}},
        {46, {week}},
        {47, {week}},
        {72, {light, week, QStringLiteral("FrameNoctaSonder[FrameDBTab,FrameEinAus,FrameAuswahl]"), fest, fest}},
        {73, {light, week, QStringLiteral("FrameNoctaSonder[FrameDBTab,FrameEinAus,FrameAuswahl]"), fest, fest}},
        {70, {week}},
        {71, {week, QStringLiteral("FrameVrdSonder[FrameDBTab,FrameEinAus,FrameAuswahl]"), fest, fest}},
        {43, {week, QStringLiteral("FrameTJSonder[FrameSZTab,FrameSZG,FrameAuswahl]"), fest, fest}},
    };
    std::set<int> seen;
    for (const int manufact : {4, 5, 6, 7}) {
        for (const int device : ManufactDevices(manufact)) {
            SCOPED_TRACE(device);
            NewProjectFor(device);
            QStringList pages;
            for (const TSheet s : {TSheet::Light, TSheet::Week, TSheet::Sonder1, TSheet::Sonder2, TSheet::Sonder3}) {
                if (!TabShown(s))
                    continue;
                ShowPage(s);
                TPageFrame* frame = MainForm->FrameOfPage(Sheet(s));
                ASSERT_NE(frame, nullptr);
                EXPECT_TRUE(frame->isVisibleTo(Sheet(s)));
                pages << frame->objectName() + u'[' + Shown().join(u',') + u']';
            }
            const auto it = expected.find(device);
            ASSERT_NE(it, expected.end()) << "a device type the table does not know";
            EXPECT_EQ(pages.join(QStringLiteral(" | ")), it->second.join(QStringLiteral(" | ")));
            seen.insert(device);
        }
    }
    EXPECT_EQ(seen.size(), expected.size());
}

TEST_F(ProgramPagesTest, TabsOfTheYearlyPageAndTheProgramChoice)
{
    NewProjectFor(43);
    ShowPage(TSheet::Sonder1);
    QComboBox* progNr = FrameTJSonder->ComboBoxProgNr();
    EXPECT_EQ(progNr->count(), DeviceInfo.Programme - 2);
    EXPECT_EQ(AktProgramm, 1);
    EXPECT_EQ(ZwischenablageArt, 1u);
    // The date tab, chosen with the mouse: the date table with the clipboard
    // focus of date entries.
    QTabBar* bar = FrameTJSonder->PageControlTab()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    EXPECT_EQ(FrameTJSonder->PageControlTab()->currentWidget(), FrameTJSonder->TabSheetDBTab());
    EXPECT_TRUE(FrameDBTab->isVisibleTo(FrameTJSonder));
    EXPECT_EQ(ZwischenablageArt, 2u);
    EXPECT_TRUE(bar->tabText(0).contains(QStringLiteral("<Empty>")));

    // Program 3 and 12 empty, all others with a date entry: the marks of the
    // open list line up.
    for (int p = 1; p <= progNr->count(); ++p)
        if (p != 3 && p != 12)
            Data.K[1].P[p].DB.push_back(TDatumsBereich{});
    FrameTJSonder->ProgrammeFuellen(true);
    const int mark3 = progNr->itemText(2).indexOf(u'<');
    const int mark12 = progNr->itemText(11).indexOf(u'<');
    EXPECT_GT(mark3, 0);
    EXPECT_EQ(mark3 - QStringLiteral("Extra Program 3").size(), mark12 - QStringLiteral("Extra Program 12").size() + 2);
    EXPECT_EQ(progNr->itemText(0).indexOf(u'<'), -1);
    FrameTJSonder->ProgrammeFuellen(false);

    // The tenth program, chosen with the keys: a fresh undo ring.
    UndoPush();
    UndoPush();
    progNr->setFocus();
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(progNr, Qt::Key_Down);
    EXPECT_EQ(AktProgramm, 10);
    EXPECT_FALSE(UndoVerfuegbar());
}

// A program picked from the open list by mouse is the one shown and the one
// that takes the next entry, on the switching sheet and on the date sheet.
TEST_F(ProgramPagesTest, ProgramPickedFromTheOpenListIsTheOneEdited)
{
    NewProjectFor(43);
    ShowPage(TSheet::Sonder1);
    QComboBox* progNr = FrameTJSonder->ComboBoxProgNr();
    PickByMouse(progNr, 4);
    EXPECT_EQ(progNr->currentIndex(), 4);
    EXPECT_EQ(progNr->currentText(), SonderProgrammText(5));
    EXPECT_EQ(AktProgramm, 5);
    ClickCell(FrameSZTab->Grid(), FrameSZTab->Grid()->IsColHidden(SZColArt) ? SZColStatus : SZColArt, 1);
    ASSERT_TRUE(FrameSZTab->Combo()->isVisible());
    PickByMouse(FrameSZTab->Combo(), 0);
    EXPECT_EQ(Data.K[1].P[5].SZ.size(), 1u);
    EXPECT_TRUE(Data.K[1].P[1].SZ.empty());

    // The list marks program 5 as no longer empty once it opens again; a
    // second pick lands in the program picked.
    FrameTJSonder->PageControlTab()->setCurrentWidget(FrameTJSonder->TabSheetDBTab());
    PickByMouse(progNr, 10);
    EXPECT_EQ(progNr->currentText(), SonderProgrammText(11));
    EXPECT_EQ(AktProgramm, 11);
    ClickCell(FrameDBTab->Grid(), DBColArt, 1);
    ChooseItem(FrameDBTab->ComboTyp(), 0);
    EXPECT_EQ(Data.K[1].P[11].DB.size(), 1u);
    EXPECT_TRUE(Data.K[1].P[5].DB.empty());
}

TEST_F(ProgramPagesTest, DateEntriesEditedPerKind)
{
    TFeiertag h;
    h.Ty = HolidayFixedYearly;
    h.Na = QStringLiteral("Winter Day");
    h.SM = 12;
    h.ST = 24;
    h.EM = 12;
    h.ET = 25;
    const TFeiertage saved = Feiertage;
    Feiertage.Liste = {h};
    NewProjectFor(43);
    ShowPage(TSheet::Sonder1);
    FrameTJSonder->PageControlTab()->setCurrentWidget(FrameTJSonder->TabSheetDBTab());
    TDrawGrid* grid = FrameDBTab->Grid();
    const std::vector<TDatumsBereich>& db = Data.K[1].P[1].DB;
    EXPECT_FALSE(grid->IsColHidden(DBColWiederholung));

    // One new entry of each kind through the "New" row.
    const std::vector<uint8_t> kinds = DBArtenListe(true);
    ASSERT_EQ(kinds.size(), 7u);
    for (size_t i = 0; i + 1 < kinds.size(); ++i) {
        ClickCell(grid, DBColArt, static_cast<int>(db.size()) + 1);
        ASSERT_EQ(AktEingabe, 181u);
        ChooseItem(FrameDBTab->ComboTyp(), static_cast<int>(i));
        ASSERT_EQ(db.size(), i + 1);
        EXPECT_EQ(db.back().Ty, kinds[i]);
        EXPECT_EQ(AktEingabe, 0u);
        EXPECT_FALSE(FrameDBTab->ComboTyp()->isVisible());
    }
    EXPECT_EQ(ProjektGeaendert, 1);
    EXPECT_EQ(grid->RowCount(), 8);

    // A fixed date: the date editor; the holiday on the new date shows beside it.
    ClickCell(grid, DBColStart, 1);
    EXPECT_EQ(AktEingabe, 112u);
    ASSERT_TRUE(FrameDate->isVisible());
    TypeInto(Child<QLineEdit>(FrameDate, "EditDate"), QStringLiteral("24.12.2025"));
    EXPECT_EQ(db[0].Sd, (TDatum{2025, 12, 24}));
    EXPECT_TRUE(grid->TextOf(DBColStart, 1).endsWith(QStringLiteral("Winter Day")));
    // Every year: day and month.
    ClickCell(grid, DBColEnde, 2);
    EXPECT_EQ(AktEingabe, 115u);
    TypeInto(Child<QLineEdit>(FrameDate, "EditDate"), QStringLiteral("24.12"));
    EXPECT_EQ(db[1].Ed2016, (TDatum{2016, 12, 24}));
    EXPECT_TRUE(grid->TextOf(DBColEnde, 2).endsWith(QStringLiteral("Winter Day")));

    // Easter: two days after Easter Sunday.
    ClickCell(grid, DBColStart, 3);
    EXPECT_EQ(AktEingabe, 190u);
    EXPECT_EQ(FrameDBTab->ComboOstern()->count(), 256);
    EXPECT_EQ(FrameDBTab->ComboOstern()->currentIndex(), 81);
    ChooseItem(FrameDBTab->ComboOstern(), 83);
    EXPECT_EQ(db[2].So, 83);
    EXPECT_EQ(db[2].Eo, 82);

    // Chinese New Year: the end one day before it.
    ClickCell(grid, DBColEnde, 6);
    EXPECT_EQ(AktEingabe, 196u);
    EXPECT_EQ(FrameDBTab->ComboCNY()->count(), 41);
    ChooseItem(FrameDBTab->ComboCNY(), 19);
    EXPECT_EQ(db[5].Ec, 19);

    // Series of days: repeat after 200 days at most.
    ClickCell(grid, DBColWiederholung, 4);
    EXPECT_EQ(AktEingabe, 168u);
    EXPECT_EQ(FrameInt->MaxValue, 200);
    TypeInto(Child<QLineEdit>(FrameInt, "RightEditInt"), QStringLiteral("14"));
    EXPECT_EQ(db[3].Dw, 14);

    // Weekday rule, with Sunday as the first shown day: the third Sunday of
    // March; each choice is stored at once and the panel stays open.
    FirstWeekdayOffset = 6;
    FrameDBTab->Initialisieren();
    ClickCell(grid, DBColStart, 5);
    EXPECT_EQ(AktEingabe, 140u);
    ASSERT_TRUE(FrameDBTab->PanelWochenRegel()->isVisible());
    FrameDBTab->ComboTag()->showPopup();
    ChooseItem(FrameDBTab->ComboTag(), 2);
    FrameDBTab->ComboWochentag()->showPopup();
    ChooseItem(FrameDBTab->ComboWochentag(), 0);
    FrameDBTab->ComboMonat()->showPopup();
    ChooseItem(FrameDBTab->ComboMonat(), 3);
    EXPECT_EQ(db[4].Wt, 3);
    EXPECT_EQ(db[4].Ww, 7);
    EXPECT_EQ(db[4].Wm, 3);
    EXPECT_TRUE(FrameDBTab->PanelWochenRegel()->isVisible());
    // Its duration in hours, 1 to 99; no end date or hour to click.
    ClickCell(grid, DBColDauer, 5);
    EXPECT_EQ(AktEingabe, 167u);
    EXPECT_FALSE(FrameDBTab->PanelWochenRegel()->isVisible());
    EXPECT_EQ(FrameInt->MaxValue, 99);
    TypeInto(Child<QLineEdit>(FrameInt, "RightEditInt"), QStringLiteral("5"));
    EXPECT_EQ(db[4].Dd, 5);
    EXPECT_EQ(grid->TextOf(DBColDauer, 5), QStringLiteral("5h"));
    ClickCell(grid, DBColEndZeit, 5);
    EXPECT_EQ(AktEingabe, 0u);
    EXPECT_FALSE(FrameZeit->isVisible());
    // A weekday stored outside 1..7 (a damaged file) opens on a valid item.
    Data.K[1].P[1].DB[4].Ww = -3;
    ClickCell(grid, DBColStart, 5);
    EXPECT_GE(FrameDBTab->ComboWochentag()->currentIndex(), 0);
    EXPECT_EQ(WochentagItem(-3), 4);
    EXPECT_EQ(WochentagItem(7), 0);
    EXPECT_EQ(WochentagItem(1), 1);
    FirstWeekdayOffset = 0;

    // The start hour: whole hours only.
    ClickCell(grid, DBColStartZeit, 1);
    EXPECT_EQ(AktEingabe, 214u | EditPartHour);
    EXPECT_EQ(FrameZeit->MaxZeit(), (TZeit{23, 0, 0}));
    TypeInto(Child<QLineEdit>(FrameZeit, "RightEditZeith"), QStringLiteral("7"));
    EXPECT_EQ(db[0].St, (TZeit{7, 0, 0}));

    // Changing the kind keeps the other fields.
    const TDatumsBereich before = db[0];
    ClickCell(grid, DBColArt, 1);
    EXPECT_EQ(AktEingabe, 180u);
    ChooseItem(FrameDBTab->ComboTyp(), 2);
    EXPECT_EQ(db[0].Ty, DBKindEaster);
    EXPECT_EQ(db[0].Sd, before.Sd);
    EXPECT_EQ(db[0].St, before.St);
    Feiertage = saved;
}

// A save writes an every-year entry's dates in the year 2016, as the file
// holds them, and leaves the entry's own dates: set back to a fixed date
// after a save, the entry shows the dates it had.
TEST_F(ProgramPagesTest, ASaveLeavesTheDatesAnEntryShows)
{
    NewProjectFor(43);
    TDatumsBereich e = NewDBEntry();
    e.Ty = DBKindFixed;
    e.Sd = TDatum{2027, 1, 4};
    e.Ed = TDatum{2027, 1, 10};
    e.Sd2016 = TDatum{2016, 1, 4};
    e.Ed2016 = TDatum{2016, 1, 10};
    std::vector<TDatumsBereich>& db = Data.K[1].P[1].DB;
    db = {e};
    MainForm->ProjektAktualisieren();
    ShowPage(TSheet::Sonder1);
    FrameTJSonder->PageControlTab()->setCurrentWidget(FrameTJSonder->TabSheetDBTab());
    ASSERT_EQ(AktProgramm, 1);
    const QString datei = TempPath(QStringLiteral("Dates.PXA"));
    SetProjectFileName(QFile::encodeName(datei));
    TDrawGrid* grid = FrameDBTab->Grid();
    const QString beginn = grid->TextOf(DBColStart, 1);
    const QString ende = grid->TextOf(DBColEnde, 1);
    ASSERT_TRUE(beginn.startsWith(DatumText(e.Sd))) << beginn.toStdString();

    ClickCell(grid, DBColArt, 1);
    ChooseItem(FrameDBTab->ComboTyp(), 1);
    ASSERT_EQ(db[0].Ty, DBKindEveryYear);
    MainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm, WindowWaitMs));
    QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ProjektGeaendert, 0) << "saved";
    QFile gespeichert(datei);
    ASSERT_TRUE(gespeichert.open(QIODevice::ReadOnly));
    const QByteArray inhalt = gespeichert.readAll();
    EXPECT_TRUE(inhalt.contains("[Data1S1DB0]\r\nTy=0\r\nJj=1\r\nSd=42373\r\n")) << "2016-01-04 in the file";

    ClickCell(grid, DBColArt, 1);
    ChooseItem(FrameDBTab->ComboTyp(), 0);
    ASSERT_EQ(db[0].Ty, DBKindFixed);
    EXPECT_EQ(db[0].Sd, (TDatum{2027, 1, 4}));
    EXPECT_EQ(db[0].Ed, (TDatum{2027, 1, 10}));
    EXPECT_EQ(grid->TextOf(DBColStart, 1), beginn);
    EXPECT_EQ(grid->TextOf(DBColEnde, 1), ende);
}

TEST_F(ProgramPagesTest, CancelledHolidayChoiceChangesNothing)
{
    NewProjectFor(68);
    ShowPage(TSheet::Sonder2);
    TDrawGrid* grid = FrameDBTab->Grid();
    EXPECT_TRUE(grid->IsColHidden(DBColWiederholung));
    EXPECT_EQ(ProjektGeaendert, 0);
    ClickCell(grid, DBColArt, 1);
    QComboBox* typ = FrameDBTab->ComboTyp();
    ASSERT_EQ(typ->count(), 4); // three kinds and the holidays
    EXPECT_TRUE(typ->itemText(3).endsWith(QStringLiteral(" ...")));
    ModalDriver driver;
    driver.CloseBox();
    ChooseItem(typ, 3);
    EXPECT_TRUE(driver.Done());
    EXPECT_TRUE(Data.K[1].P[AktProgramm].DB.empty());
    EXPECT_EQ(ProjektGeaendert, 0);
}

// The read-only time fields of the on/off panels and the light page are
// only 34 pixels wide: a time shows whole in them, its first digit where a
// lone digit stands, not scrolled to the left and cut.
TEST_F(ProgramPagesTest, TimeFieldsShowTheirTimeWhole)
{
    // The leftmost column with text ink, inside the field's frame.
    const auto firstInk = [](QLineEdit* e, const QString& text) {
        e->setEnabled(true); // an unused range's field is greyed out
        e->setText(text);
        const QImage image = e->grab().toImage();
        for (int x = 2; x < image.width() - 2; ++x)
            for (int y = 4; y < image.height() - 4; ++y)
                if (qGray(image.pixel(x, y)) < 100)
                    return x;
        return -1;
    };
    struct Case {
        int device;
        TSheet sheet;
        QWidget* frame;
        std::vector<const char*> edits;
    };
    const Case cases[] = {
        {73, TSheet::Sonder1, FrameEinAus, {"EditStartEin", "EditDauerEin", "EditStartAus", "EditDauerAus"}},
        {68, TSheet::Sonder1, FrameEinAusTPerf, {"EditEin1", "EditAus1", "EditEin2", "EditAus2"}},
        {73, TSheet::Light, FrameLight, {"EditLightVerzEin", "EditLightVerzAus"}},
    };
    for (const Case& c : cases) {
        NewProjectFor(c.device);
        ShowPage(c.sheet);
        QCoreApplication::processEvents();
        for (const char* name : c.edits) {
            SCOPED_TRACE(name);
            QLineEdit* e = Child<QLineEdit>(c.frame, name);
            ASSERT_TRUE(e->isVisible());
            const int digit = firstInk(e, QStringLiteral("0"));
            ASSERT_GT(digit, 0);
            EXPECT_EQ(firstInk(e, QStringLiteral("00:00")), digit);
            EXPECT_EQ(firstInk(e, QStringLiteral("23:59")), firstInk(e, QStringLiteral("2")));
        }
    }
}

TEST_F(ProgramPagesTest, OnOffRangesWithNone)
{
    NewProjectFor(73);
    ShowPage(TSheet::Sonder1);
    TP& p = Data.K[1].P[1];
    ASSERT_EQ(p.SE, KeineZeit);
    EXPECT_EQ(Child<QLineEdit>(FrameEinAus, "EditStartEin")->text(), QStringLiteral("-- :-- "));
    EXPECT_FALSE(Child<QLineEdit>(FrameEinAus, "EditDauerEin")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>(FrameEinAus, "EditDauerEin")->text().isEmpty());
    EXPECT_FALSE(Child<QCheckBox>(FrameEinAus, "TntCheckBoxTagEin")->isChecked());

    QTest::mouseClick(Child<QCheckBox>(FrameEinAus, "TntCheckBoxTagEin"), Qt::LeftButton);
    EXPECT_EQ(p.SE, (TZeit{0, 0, 0}));
    EXPECT_EQ(p.DE, (TZeit{0, 1, 0}));
    EXPECT_EQ(Child<QLineEdit>(FrameEinAus, "EditStartEin")->text(), QStringLiteral("00:00"));
    EXPECT_TRUE(Child<QLineEdit>(FrameEinAus, "EditDauerEin")->isEnabled());
    EXPECT_EQ(ProjektGeaendert, 1);

    // The hour digits of the night break's start, then its minutes.
    QTest::mouseClick(Child<QLineEdit>(FrameEinAus, "EditStartAus"), Qt::LeftButton, Qt::NoModifier, QPoint(3, 10));
    EXPECT_EQ(AktEingabe, 210u | EditPartHour);
    EXPECT_EQ(FrameZeit->MaxZeit(), KeineZeit);
    EXPECT_TRUE(FrameZeit->Inaktiv);
    TypeInto(Child<QLineEdit>(FrameZeit, "RightEditZeith"), QStringLiteral("21"));
    EXPECT_EQ(p.SA, (TZeit{21, 0, 0}));
    QTest::mouseClick(Child<QLineEdit>(FrameEinAus, "EditStartAus"), Qt::LeftButton, Qt::NoModifier, QPoint(Child<QLineEdit>(FrameEinAus, "EditStartAus")->width() - 3, 10));
    EXPECT_EQ(AktEingabe, 210u | EditPartMinute);
    TypeInto(Child<QLineEdit>(FrameZeit, "RightEditZeitm"), QStringLiteral("30"));
    EXPECT_EQ(p.SA, (TZeit{21, 30, 0}));
    EXPECT_TRUE(Child<QCheckBox>(FrameEinAus, "TntCheckBoxNachtAus")->isChecked());
    // The end edits stop at 23:59 and take no "none".
    QTest::mouseClick(Child<QLineEdit>(FrameEinAus, "EditDauerEin"), Qt::LeftButton, Qt::NoModifier, QPoint(3, 10));
    EXPECT_EQ(AktEingabe, 209u | EditPartHour);
    EXPECT_EQ(FrameZeit->MaxZeit(), (TZeit{23, 59, 0}));
    EXPECT_FALSE(FrameZeit->Inaktiv);

    QTest::mouseClick(Child<QCheckBox>(FrameEinAus, "TntCheckBoxTagEin"), Qt::LeftButton);
    EXPECT_EQ(p.SE, KeineZeit);
    EXPECT_EQ(p.DE, (TZeit{0, 1, 0}));
    EXPECT_EQ(Child<QLineEdit>(FrameEinAus, "EditStartEin")->text(), QStringLiteral("-- :-- "));

    // Lux values of the program, with the locale's thousands separator.
    QLineEdit* luxEin = Child<QLineEdit>(FrameNoctaSonder, "RightEditLuxEin");
    ASSERT_TRUE(luxEin->isVisible());
    QTest::mouseClick(luxEin, Qt::LeftButton);
    EXPECT_EQ(AktEingabe, 102u);
    ASSERT_TRUE(FrameLux->isVisible());
    TypeInto(Child<QLineEdit>(FrameLux, "RightEditLux"), QStringLiteral("1500"));
    EXPECT_EQ(p.LE, 1500);
    EXPECT_EQ(Child<QLineEdit>(FrameNoctaSonder, "RightEditLuxEin")->text(), ZahlText(1500));
    EXPECT_NE(Child<QLineEdit>(FrameNoctaSonder, "RightEditLuxEin")->text(), QStringLiteral("1500"));
}

TEST_F(ProgramPagesTest, FourTimesOfAShortProgramOne)
{
    NewProjectFor(68);
    // A hand-edited file: program 1 with one entry only.
    Data.K[1].P[1].SZ.resize(1);
    Data.K[1].P[1].SZ[0].Ze = TZeit{6, 0, 0};
    Data.K[1].P[1].SZ[0].Zu = 1;
    ShowPage(TSheet::Sonder1);
    EXPECT_EQ(Child<QLineEdit>(FrameEinAusTPerf, "EditEin1")->text(), QStringLiteral("06:00"));
    EXPECT_EQ(Child<QLineEdit>(FrameEinAusTPerf, "EditAus2")->text(), QStringLiteral("-- :-- "));
    QTest::mouseClick(Child<QLineEdit>(FrameEinAusTPerf, "EditAus2"), Qt::LeftButton, Qt::NoModifier, QPoint(3, 10));
    ASSERT_EQ(Data.K[1].P[1].SZ.size(), 4u);
    EXPECT_EQ(AktEingabe, 233u | EditPartHour);
    EXPECT_EQ(AktZeile, 3);
    TypeInto(Child<QLineEdit>(FrameZeit, "RightEditZeith"), QStringLiteral("22"));
    const auto& sz = Data.K[1].P[1].SZ;
    EXPECT_EQ(sz[3].Ze, (TZeit{22, 0, 0}));
    EXPECT_EQ(sz[0].Ze, (TZeit{6, 0, 0}));
    EXPECT_EQ(sz[1].Ze, KeineZeit);
    EXPECT_EQ(sz[2].Ze, KeineZeit);
    EXPECT_EQ(Child<QLineEdit>(FrameEinAusTPerf, "EditAus2")->text(), QStringLiteral("22:00"));
}

TEST_F(ProgramPagesTest, LuxGridEditCopyAndDrag)
{
    NewProjectFor(73);
    ShowPage(TSheet::Light);
    TDrawGrid* grid = FrameLight->Grid();
    TK& k = Data.K[1];
    ASSERT_EQ(grid->RowCount(), 8);
    // One value through the lux editor.
    ClickCell(grid, 1, 2);
    EXPECT_EQ(AktEingabe, 100u);
    ASSERT_TRUE(FrameLux->isVisible());
    TypeInto(Child<QLineEdit>(FrameLux, "RightEditLux"), QStringLiteral("200"));
    EXPECT_EQ(k.L[0][WochentagVerschieben(2)], 200);
    EXPECT_EQ(grid->TextOf(1, 2), ZahlText(200));

    // Dragging day 2 down to day 5: days 3 to 5 take its pair, the others keep theirs.
    k.L[1][WochentagVerschieben(2)] = 40;
    QWidget* vp = grid->viewport();
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, grid->CellRect(0, 2).center());
    EXPECT_EQ(AktEingabe, 97u);
    QMouseEvent move(QEvent::MouseMove, grid->CellRect(1, 5).center(), vp->mapToGlobal(grid->CellRect(1, 5).center()),
        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    EXPECT_EQ(FrameLight->DragRow(), 5);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, grid->CellRect(1, 5).center());
    for (int r = 1; r <= 7; ++r) {
        const bool copied = r >= 2 && r <= 5;
        EXPECT_EQ(k.L[0][WochentagVerschieben(r)], copied ? 200 : 15) << r;
        EXPECT_EQ(k.L[1][WochentagVerschieben(r)], copied ? 40 : 15) << r;
    }
    EXPECT_EQ(AktEingabe, 0u);

    // The context menu of one cell: copy its value to every day's off value.
    ClickCell(grid, 1, 2, Qt::RightButton);
    EXPECT_EQ(AktEingabe, 95u);
    QMenu* menu = FrameLight->PopupMenuLux();
    EXPECT_TRUE(menu->isVisible());
    QAction* toOff = menu->findChild<QAction*>(QStringLiteral("CopyToOff"));
    ASSERT_TRUE(toOff->isEnabled());
    ClickMenuItem({menu}, toOff, MainForm);
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(k.L[1][d], 200) << d;
    // On a day name only "all days" is offered.
    ClickCell(grid, 0, 6, Qt::RightButton);
    EXPECT_EQ(AktEingabe, 96u);
    ASSERT_NO_FATAL_FAILURE(MenuOpen(menu));
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("CopyToOn"))->isEnabled());
    menu->hide();
    ASSERT_NO_FATAL_FAILURE(MenuClosed(menu, MainForm));
    // A press outside the rows edits nothing.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, QPoint(5, grid->RowsHeight() + 5));
    EXPECT_NE(AktEingabe, 100u);

    // The delays: minutes and seconds up to 59:59.
    QTest::mouseClick(Child<QLineEdit>(FrameLight, "EditLightVerzAus"), Qt::LeftButton, Qt::NoModifier, QPoint(Child<QLineEdit>(FrameLight, "EditLightVerzAus")->width() - 3, 10));
    EXPECT_EQ(AktEingabe, 207u | EditPartSecond);
    EXPECT_EQ(FrameZeit->MaxZeit(), (TZeit{0, 59, 59}));
    TypeInto(Child<QLineEdit>(FrameZeit, "RightEditZeits"), QStringLiteral("30"));
    EXPECT_EQ(k.VA, (TZeit{0, 1, 30}));
    EXPECT_EQ(Child<QLineEdit>(FrameLight, "EditLightVerzAus")->text(), QStringLiteral("01:30"));
}

// Clicking any lux value leaves the grid where it was: it has no scroll bar,
// so a scrolled grid would never come back.
TEST_F(ProgramPagesTest, LuxGridNeverScrollsAway)
{
    NewProjectFor(73);
    ShowPage(TSheet::Light);
    TDrawGrid* grid = FrameLight->Grid();
    for (int r = 1; r <= 7; ++r) {
        for (int c = 1; c <= 2; ++c) {
            ClickCell(grid, c, r);
            EXPECT_EQ(AktEingabe, 100u) << c << "," << r;
            EXPECT_EQ(grid->LeftCol(), 1) << c << "," << r;
            EXPECT_EQ(grid->TopRow(), 1) << c << "," << r;
            MainForm->SetEingabe(0);
        }
    }
    EXPECT_FALSE(grid->CellRect(1, 1).isEmpty());
}

// Devices with one lux pair: the single row shows and edits day 1, the pair
// the printout, the CSV export and the memory image take, whatever the first
// weekday.
TEST_F(ProgramPagesTest, SingleLuxRowIsDayOneWhateverTheFirstWeekday)
{
    for (const int device : {74, 10}) {
        for (const int offset : {0, 2, 6}) {
            SCOPED_TRACE(QStringLiteral("type %1, first weekday %2").arg(device).arg(offset).toStdString());
            FirstWeekdayOffset = static_cast<uint8_t>(offset);
            NewProjectFor(device);
            ASSERT_TRUE(DeviceInfo.FlagsA & FlagA::LuxAllDays);
            ASSERT_TRUE(TabShown(TSheet::Light));
            ShowPage(TSheet::Light);
            TDrawGrid* grid = FrameLight->Grid();
            ASSERT_EQ(grid->RowCount(), 2);
            TK& k = Data.K[1];
            for (int d = 1; d <= 7; ++d) {
                k.L[0][d] = 10 * d;
                k.L[1][d] = 100 * d;
            }
            MainForm->SeiteAktualisieren();
            EXPECT_EQ(grid->TextOf(1, 1), ZahlText(10));
            EXPECT_EQ(grid->TextOf(2, 1), ZahlText(100));
            ClickCell(grid, 2, 1);
            ASSERT_TRUE(FrameLux->isVisible());
            TypeInto(Child<QLineEdit>(FrameLux, "RightEditLux"), QStringLiteral("300"));
            EXPECT_EQ(k.L[1][1], 300);
            for (int d = 2; d <= 7; ++d)
                EXPECT_EQ(k.L[1][d], 100 * d) << d;
            EXPECT_EQ(grid->TextOf(2, 1), ZahlText(300));
            MainForm->SetEingabe(0);
        }
    }
}

// The light page for a keyboard and screen-reader user: Return opens the lux
// editor of the focused cell, Shift+F10 its menu, which accessibility reads
// as a named menu with its items; the "Night Break" and "Light On" boxes of
// the special page carry their captions.
TEST_F(ProgramPagesTest, LightPageAndOnOffBoxesWithoutTheMouse)
{
    NewProjectFor(73);
    ShowPage(TSheet::Light);
    TDrawGrid* grid = FrameLight->Grid();
    TK& k = Data.K[1];
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->hasFocus(); }, WindowWaitMs));
    grid->SetCurrentCell(1, 1);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Right);
    ASSERT_EQ(grid->CurrentCell(), (TGridCoord{2, 2}));
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_TRUE(FrameLux->isVisible());
    TypeInto(Child<QLineEdit>(FrameLux, "RightEditLux"), QStringLiteral("250"));
    EXPECT_EQ(k.L[1][WochentagVerschieben(2)], 250);
    EXPECT_TRUE(grid->hasFocus());

    QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = FrameLight->PopupMenuLux();
    ASSERT_NO_FATAL_FAILURE(MenuOpen(menu));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::PopupMenu);
    EXPECT_EQ(a->text(QAccessible::Name), tr_("Lux Values"));
    QStringList items;
    for (int i = 0; i < a->childCount(); ++i)
        items << a->child(i)->text(QAccessible::Name);
    EXPECT_EQ(items, (QStringList{tr_("Copy To All Days"), tr_("Copy To All Days (On)"), tr_("Copy To All Days (Off)")}));
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(MenuClosed(menu, MainForm));
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(k.L[1][d], 250) << d;

    ShowPage(TSheet::Sonder1);
    for (const char* name : {"TntCheckBoxNachtAus", "TntCheckBoxTagEin"}) {
        auto* box = Child<QCheckBox>(FrameEinAus, name);
        QAccessibleInterface* b = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->text(QAccessible::Name).isEmpty()) << name;
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Child<QCheckBox>(FrameEinAus, "TntCheckBoxNachtAus"))
                  ->text(QAccessible::Name),
        Child<QLabel>(FrameEinAus, "TntLabelFixAus")->text());
}

TEST_F(ProgramPagesTest, ProjectBuiltThroughThePagesSavesAsReviewed)
{
    ScriptedFileDialogs files;
    UseScriptedFileDialogs(&files);
    NewProjectFor(73);

    // Weekly program: two periods, from 06:00 and from 22:00.
    ShowPage(TSheet::Week);
    ASSERT_TRUE(WaitForKeyboard(MainForm)) << "the main window has the keyboard";
    TDrawGrid* sz = FrameSZTab->Grid();
    const auto newColumn = [sz] {
        for (int c = 0; c < sz->ColCount(); ++c)
            if (!sz->IsColHidden(c) && sz->TextOf(c, sz->RowCount() - 1) == QStringLiteral("New"))
                return c;
        return -1;
    };
    for (const int hour : {6, 22}) {
        const int row = sz->RowCount() - 1;
        ClickCell(sz, newColumn(), row);
        QComboBox* combo = FrameSZTab->Combo();
        ChooseItem(combo, 0);
        ClickCell(sz, SZColZeit, row, Qt::LeftButton, QPoint(4, 10));
        TypeInto(Child<QLineEdit>(FrameZeit, "RightEditZeith"), QString::number(hour));
        // From Monday to the end on Tuesday: the first box of the days,
        // the second box of the end days.
        ClickCell(sz, SZColWochentag, row, Qt::LeftButton, QPoint(8, 11));
        ClickCell(sz, SZColZweiteTage, row, Qt::LeftButton, QPoint(24 + 8, 11));
    }
    ASSERT_EQ(Data.K[1].P[0].SZ.size(), 2u);
    EXPECT_EQ(Data.K[1].P[0].SZ[0].We, WochentagBit(1));
    EXPECT_EQ(Data.K[1].P[0].SZ[1].Fd, WochentagBit(2));

    // Special program 1: Light On in use, lux on 1500, the Easter days.
    ShowPage(TSheet::Sonder1);
    QTest::mouseClick(Child<QCheckBox>(FrameEinAus, "TntCheckBoxTagEin"), Qt::LeftButton);
    QTest::mouseClick(Child<QLineEdit>(FrameNoctaSonder, "RightEditLuxEin"), Qt::LeftButton);
    TypeInto(Child<QLineEdit>(FrameLux, "RightEditLux"), QStringLiteral("1500"));
    TDrawGrid* db = FrameDBTab->Grid();
    ClickCell(db, DBColArt, 1);
    ChooseItem(FrameDBTab->ComboTyp(), 2);
    ClickCell(db, DBColEnde, 1);
    ChooseItem(FrameDBTab->ComboOstern(), 84);

    // Special program 2: a fixed date range over Christmas.
    ShowPage(TSheet::Sonder2);
    ClickCell(db, DBColArt, 1);
    ChooseItem(FrameDBTab->ComboTyp(), 0);
    ClickCell(db, DBColStart, 1);
    TypeInto(Child<QLineEdit>(FrameDate, "EditDate"), QStringLiteral("24.12.2025"));
    ClickCell(db, DBColEnde, 1);
    TypeInto(Child<QLineEdit>(FrameDate, "EditDate"), QStringLiteral("27.12.2025"));

    // Light page: Monday's on value and the off delay.
    ShowPage(TSheet::Light);
    ClickCell(FrameLight->Grid(), 1, 1);
    TypeInto(Child<QLineEdit>(FrameLux, "RightEditLux"), QStringLiteral("300"));
    QLineEdit* delay = Child<QLineEdit>(FrameLight, "EditLightVerzAus");
    QTest::mouseClick(delay, Qt::LeftButton, Qt::NoModifier, QPoint(3, 10));
    TypeInto(Child<QLineEdit>(FrameZeit, "RightEditZeitm"), QStringLiteral("5"));
    EXPECT_EQ(ProjektGeaendert, 1);
    // The checks followed every change: the project holds no error.
    EXPECT_EQ(Data.K[1].Fehler, 0);
    EXPECT_EQ(Data.K[1].P[0].SZFehler, 0);

    const QString saved = TempPath(QStringLiteral("pages.PXA"));
    files.SaveAnswer = saved;
    MainForm->SaveMitAbfrage(true);
    QFile written(saved);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    const QString reviewed = QStringLiteral(PLEXA_SOURCE_DIR "/tests/ui/data/pages_73.pxa");
    QFile expected(reviewed);
    if (!expected.exists() && qEnvironmentVariableIsSet("PLEXA_WRITE_REVIEWED")) {
        ASSERT_TRUE(expected.open(QIODevice::WriteOnly));
        expected.write(bytes);
        GTEST_SKIP() << "written " << reviewed.toStdString();
    }
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, expected.readAll());
}

// Every heading line of the date table shows whole in every language: a
// column grows where its translated heading needs it ("Beginn wiederholen")
// and keeps its width where the heading fits, as in English.
TEST_F(ProgramPagesTest, DateTableHeadingsFitTheirColumnsInEveryLanguage)
{
    NewProjectFor(43);
    ShowPage(TSheet::Sonder2);
    TDrawGrid* grid = FrameDBTab->Grid();
    ASSERT_FALSE(grid->IsColHidden(DBColWiederholung)) << "the device shows every column";
    const QFontMetrics fm(grid->font());
    for (int sprache = 1; sprache <= SpracheAnzahl; ++sprache) {
        SCOPED_TRACE(LanguageCode(sprache).constData());
        Sprache = sprache;
        MainForm->SpracheUebersetzen();
        for (int c = 0; c < DBColCount; ++c) {
            // "Start" and "End" head their date and hour columns together.
            const bool spans = c == DBColStart || c == DBColEnde;
            const int width = grid->ColWidth(c) + (spans ? grid->ColWidth(c + 1) + 1 : 0);
            EXPECT_GE(grid->ColWidth(c), DBTabSpaltenBreiten[static_cast<size_t>(c)]);
            EXPECT_LE(fm.horizontalAdvance(DBTabSpalteText(c)) + 6, width) << DBTabSpalteText(c).toStdString();
            EXPECT_LE(fm.horizontalAdvance(DBTabSpalte2Text(c)) + 6, grid->ColWidth(c))
                << DBTabSpalte2Text(c).toStdString();
            EXPECT_LE(fm.horizontalAdvance(DBTabFormatText(c)) + 6, grid->ColWidth(c))
                << DBTabFormatText(c).toStdString();
        }
        if (sprache == SpracheEnglisch) {
            for (int c = 0; c < DBColCount; ++c)
                EXPECT_EQ(grid->ColWidth(c), DBTabSpaltenBreiten[static_cast<size_t>(c)]) << c;
        }
    }
    // The grid holds its columns whole.
    EXPECT_GE(grid->width(), grid->ColumnsWidth());
}

TEST_F(ProgramPagesTest, EditMenuCopiesAndPastesDateEntries)
{
    NewProjectFor(68);
    MainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm, WindowWaitMs));
    ShowPage(TSheet::Sonder2);
    TDrawGrid* grid = FrameDBTab->Grid();
    for (int i = 0; i < 2; ++i) {
        ClickCell(grid, DBColArt, grid->RowCount() - 1);
        ChooseItem(FrameDBTab->ComboTyp(), 2);
    }
    std::vector<TDatumsBereich>& db = Data.K[1].P[AktProgramm].DB;
    ASSERT_EQ(db.size(), 2u);
    db[1].So = 90;
    // The second entry, chosen in the number column, copied with the Edit
    // menu's key and pasted into the next program.
    ZwischenablageArt = 0;
    ClickCell(grid, DBColNr, 2);
    EXPECT_EQ(ZwischenablageArt, 2u);
    QTest::keyClick(MainForm, Qt::Key_C, Qt::ControlModifier);
    ShowPage(TSheet::Sonder3);
    ZwischenablageArt = 0;
    ClickCell(grid, DBColNr, 0);
    EXPECT_EQ(ZwischenablageArt, 2u);
    QTest::keyClick(MainForm, Qt::Key_V, Qt::ControlModifier);
    const std::vector<TDatumsBereich>& pasted = Data.K[1].P[AktProgramm].DB;
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0].So, 90);
    EXPECT_EQ(grid->RowCount(), 3);
}

TEST_F(ProgramPagesTest, ErrorSearchOpensTheFaultyProgramAndEntry)
{
    NewProjectFor(43);
    SetMeldungHandler([](int) { return 1; });
    // Program 5 of channel 1: its second date entry ends before it begins.
    TP& p5 = Data.K[1].P[5];
    TDatumsBereich ok;
    ok.Sd = {2025, 3, 1};
    ok.Ed = {2025, 3, 2};
    TDatumsBereich bad = ok;
    bad.Sd = {2025, 5, 10};
    bad.Ed = {2025, 5, 1};
    p5.DB = {ok, bad};
    MainForm->ProjektAktualisieren();
    ShowPage(TSheet::Week);
    ASSERT_TRUE(ErstenFehlerZeigen(*MainForm));
    EXPECT_EQ(MainForm->PageControl()->currentWidget(), Sheet(TSheet::Sonder1));
    EXPECT_EQ(AktProgramm, 5);
    EXPECT_EQ(FrameTJSonder->ComboBoxProgNr()->currentIndex(), 4);
    EXPECT_EQ(FrameTJSonder->PageControlTab()->currentWidget(), FrameTJSonder->TabSheetDBTab());
    EXPECT_EQ(p5.DB[0].Selected, 0);
    EXPECT_NE(p5.DB[1].Selected, 0);
    EXPECT_TRUE(FrameDBTab->Grid()->TextOf(DBColHinweis, 2).size() > 0);
}

TEST_F(ProgramPagesTest, LightPageLayoutByDevice)
{
    struct Case {
        int device;
        bool grid;
        int rows;
        int height;
    };
    for (const Case c : {Case{73, true, 8, 203}, Case{10, true, 2, 53}, Case{12, false, 0, 0}}) {
        SCOPED_TRACE(c.device);
        NewProjectFor(c.device);
        ShowPage(TSheet::Light);
        TDrawGrid* grid = FrameLight->Grid();
        EXPECT_EQ(grid->isVisibleTo(FrameLight), c.grid);
        EXPECT_EQ(Child<QWidget>(FrameLight, "PanelKommentar")->isVisibleTo(FrameLight), !c.grid);
        if (!c.grid)
            continue;
        EXPECT_EQ(grid->RowCount(), c.rows);
        EXPECT_EQ(grid->height(), c.height);
        // One pair for all days: no day names, nothing to drag or copy.
        if (c.rows == 2) {
            EXPECT_TRUE(grid->TextOf(0, 1).isEmpty());
            ClickCell(grid, 0, 1);
            EXPECT_EQ(AktEingabe, 0u);
            ClickCell(grid, 2, 1, Qt::RightButton);
            EXPECT_FALSE(FrameLight->PopupMenuLux()->isVisible());
            ClickCell(grid, 2, 1);
            EXPECT_EQ(AktEingabe, 100u);
            EXPECT_EQ(AktSpalte, 1);
            EXPECT_EQ(AktZeile, WochentagVerschieben(1));
        }
    }
}

// The date table's number column selects as the switching table's does:
// alone, with Ctrl, with Shift from the anchor, all from the corner, a range
// by dragging; a click into the cells ends the selection. Dragging down
// scrolls only once the mouse is past the last whole row.
// At 1024x768 the date tables' full columns are wider than the page: the
// kind, date and hint columns give up room, so that every column shows whole
// up to the hint, and each table opens at its first column, where the "No."
// column selects rows.
TEST_F(ProgramPagesTest, DateTablesOpenAtTheirFirstColumnAt1024x768)
{
    MainForm->resize(1024, 768);
    bool narrower = false;
    for (const int device : {43, 68, 71}) {
        NewProjectFor(device);
        for (const TSheet s : {TSheet::Sonder1, TSheet::Sonder2, TSheet::Sonder3}) {
            if (!TabShown(s))
                continue;
            ShowPage(s);
            if (s == TSheet::Sonder1 && (DeviceInfo.FlagsB & (FlagB::SpecialUpToN | FlagB::SpecialUpToNMinus2)))
                FrameTJSonder->PageControlTab()->setCurrentWidget(FrameTJSonder->TabSheetDBTab());
            QApplication::processEvents();
            TDrawGrid* grid = FrameDBTab->Grid();
            if (!grid->isVisible())
                continue;
            SCOPED_TRACE(QStringLiteral("type %1, page %2").arg(device).arg(static_cast<int>(s)).toStdString());
            EXPECT_LE(grid->ColumnsWidth(), grid->viewport()->width());
            narrower = narrower || grid->ColWidth(DBColHinweis) < DBTabSpaltenBreiten[DBColHinweis];
            EXPECT_EQ(grid->LeftCol(), 0);
            Data.K[AktKanal].P[AktProgramm].DB.assign(1, TDatumsBereich{});
            MainForm->SeiteAktualisieren();
            ClickCell(grid, DBColNr, 1);
            EXPECT_EQ(Data.K[AktKanal].P[AktProgramm].DB[0].Selected, 1);
        }
    }
    EXPECT_TRUE(narrower) << "no table had to narrow its columns: the case is not shown";
}

// The date table with the keyboard alone: Return on the "New" row's kind
// opens its list, Return there adds the entry; Return on the start date
// opens its editor and Escape closes it; the focus comes back each time.
TEST_F(ProgramPagesTest, DateTableWithTheKeyboard)
{
    NewProjectFor(68);
    ShowPage(TSheet::Sonder2);
    TDrawGrid* grid = FrameDBTab->Grid();
    const std::vector<TDatumsBereich>& db = Data.K[1].P[AktProgramm].DB;
    ASSERT_TRUE(db.empty());
    const auto key = [grid](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : grid, k, mods);
    };
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->hasFocus(); }, WindowWaitMs));
    EXPECT_EQ(ZwischenablageArt, 2u);
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_Right);
    EXPECT_EQ(grid->CurrentCell(), (TGridCoord{DBColArt, 1}));
    key(Qt::Key_Return);
    QComboBox* typ = FrameDBTab->ComboTyp();
    ASSERT_NO_FATAL_FAILURE(ListOpen(typ));
    QTest::keyClick(typ->view(), Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(ListClosed(typ));
    ASSERT_EQ(db.size(), 1u);
    EXPECT_TRUE(grid->hasFocus());

    const TDatumsBereich before = db[0];
    key(Qt::Key_Right);
    EXPECT_EQ(grid->CurrentCell(), (TGridCoord{DBColStart, 1}));
    key(Qt::Key_F2);
    EXPECT_NE(AktEingabe, 0u);
    EXPECT_FALSE(grid->hasFocus()) << "the editor has the keys";
    key(Qt::Key_Escape);
    EXPECT_EQ(AktEingabe, 0u);
    EXPECT_EQ(db[0], before);
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(ProgramPagesTest, DateTableSelectsThroughItsNumberColumn)
{
    NewProjectFor(68);
    ShowPage(TSheet::Sonder2);
    std::vector<TDatumsBereich>& db = Data.K[1].P[AktProgramm].DB;
    db.assign(40, TDatumsBereich{});
    MainForm->SeiteAktualisieren();
    TDrawGrid* grid = FrameDBTab->Grid();
    QWidget* view = grid->viewport();
    ASSERT_EQ(grid->RowCount(), 42);
    const auto selected = [&db] {
        std::vector<int> rows;
        for (size_t i = 0; i < db.size(); ++i)
            if (db[i].Selected != 0)
                rows.push_back(static_cast<int>(i));
        return rows;
    };
    const auto click = [&](int col, int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseClick(view, Qt::LeftButton, mods, grid->CellRect(col, row).center());
    };
    const auto drag = [&](const QPoint& to) {
        QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
    };

    click(DBColNr, 2);
    EXPECT_EQ(selected(), (std::vector<int>{1}));
    click(DBColNr, 4, Qt::ControlModifier);
    EXPECT_EQ(selected(), (std::vector<int>{1, 3}));
    click(DBColNr, 6, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (std::vector<int>{3, 4, 5}));
    click(DBColNr, 4, Qt::ControlModifier);
    EXPECT_EQ(selected(), (std::vector<int>{4, 5}));
    click(DBColNr, 0);
    EXPECT_EQ(selected().size(), 40u) << "the corner selects all";
    click(DBColHinweis, 3);
    EXPECT_TRUE(selected().empty());

    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, grid->CellRect(DBColNr, 2).center());
    drag(grid->CellRect(DBColNr, 4).center());
    EXPECT_EQ(db[2].Selected & 2, 2) << "marked while dragging";
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, grid->CellRect(DBColNr, 4).center());
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
    for (const int i : selected())
        EXPECT_EQ(db[static_cast<size_t>(i)].Selected, 1);

    const int visible = grid->VisibleRowCount();
    ASSERT_LT(visible, 40);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, grid->CellRect(DBColNr, 1).center());
    const QPoint lastWhole = grid->CellRect(DBColNr, visible).center();
    drag(lastWhole);
    EXPECT_EQ(grid->TopRow(), 1) << "the last whole row does not scroll";
    const QRect partial = grid->CellRect(DBColNr, visible + 1);
    ASSERT_FALSE(partial.isEmpty());
    const QPoint below(partial.center().x(), std::min(partial.top() + 2, view->height() - 1));
    ASSERT_EQ(grid->CellAt(below).Row, visible + 1);
    drag(below);
    EXPECT_EQ(grid->TopRow(), 2) << "past it the table moves on";
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(static_cast<int>(selected().size()), visible + 1);
}
