// The simulation and analysis windows as a user drives them: the chart's
// step buttons (with a time base the test fires), the hand, the zoom tools,
// the start date and the keys; pixels of bars, summer-time marks and the
// legend; the analysis columns in two locales and their live update.

#include "combo_picks.h"
#include "menu_picks.h"
#include "modal_driver.h"
#include "window_fixture.h"

#include "analysis/analysis_values.h"
#include "chart/chart_texts.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "editors/frame_date.h"
#include "editors/frame_zeit.h"
#include "io/locale_facts.h"
#include "print/form_print.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "projectfile/project_file_writer.h"
#include "rules/week_timeline.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "simulation/form_auswertung.h"
#include "simulation/form_simu_legende.h"
#include "simulation/chart_renderer.h"
#include "simulation/form_simulation.h"
#include "simulation/frame_simu_a.h"
#include "simulation/frame_simu_g.h"
#include "simulation/panel_kanal.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/calendar.h"
#include "time/summer_time.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAccessible>
#include <QDir>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {

// A widget of a window by its object name.
template <class T>
T* Kind(const QObject& owner, const char* name)
{
    return owner.findChild<T*>(QString::fromLatin1(name));
}

// A time base the test advances by hand.
class HandTakt : public TWiederholTakt {
public:
    void Starten(int ms) override
    {
        aktiv = true;
        intervall = ms;
    }
    void Stoppen() override { aktiv = false; }
    bool Aktiv() const override { return aktiv; }
    int Intervall() const override { return intervall; }
    void Ticken()
    {
        ASSERT_TRUE(aktiv);
        OnTick();
    }
    bool aktiv = false;
    int intervall = 0;
};

// A paint device that notes the application's cursor at every drawing
// call: what a user sees while a widget paints into it.
class CursorSpion : public QPaintDevice {
public:
    std::vector<Qt::CursorShape> Formen;
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight: return 2000;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(CursorSpion& geraet)
            : QPaintEngine(QPaintEngine::AllFeatures)
            , geraet_(geraet)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawRects(const QRectF*, int) override { Merken(); }
        void drawLines(const QLineF*, int) override { Merken(); }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { Merken(); }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { Merken(); }
        void drawTextItem(const QPointF&, const QTextItem&) override { Merken(); }
        Type type() const override { return QPaintEngine::User; }

    private:
        void Merken()
        {
            const QCursor* c = QGuiApplication::overrideCursor();
            geraet_.Formen.push_back(c != nullptr ? c->shape() : Qt::ArrowCursor);
        }
        CursorSpion& geraet_;
    };
    mutable Engine engine_{*this};
};

class SimulationWindowsTest : public ActiveMainWindowTest {
protected:
    void SetUp() override
    {
        ActiveMainWindowTest::SetUp();
        NewProjectFor(43); // eight channels, special programs, simulation and analysis
        SetSoWiRule(Data.Setting.SoWi, 0);
        for (int i = 0; i < SoWiListenLaenge; ++i)
            if (SoWiRuleOfIndex(i) == 1)
                SetSoWiRule(Data.Setting.SoWi, i);
        Punkt(1, TZeit{8, 0, 0}, 1);
        Punkt(1, TZeit{18, 0, 0}, 0);
        Punkt(2, TZeit{6, 0, 0}, 1);
        Punkt(2, TZeit{7, 0, 0}, 0);
        BuildAllWeekTimelines();
    }
    static void Punkt(int k, TZeit t, int zu)
    {
        TSchaltzeit e = NewSZEntry();
        e.Ty = 0;
        e.Zu = static_cast<uint8_t>(zu);
        e.Ze = t;
        e.We = 0xFE;
        Data.K[k].P[0].SZ.push_back(e);
    }

    // The simulation window shown (not modally) at a size, with a hand time base.
    TFrameSimuG& Chart(QSize size = {1024, 768})
    {
        FormSimulation->resize(size);
        FormSimulation->show();
        FormSimulation->activateWindow();
        EXPECT_TRUE(WaitForKeyboard(FormSimulation));
        TFrameSimuG& f = *FormSimulation->Frame();
        auto takt = std::make_unique<HandTakt>();
        takt_ = takt.get();
        f.SetTakt(std::move(takt));
        QCoreApplication::processEvents();
        return f;
    }
    static void ZoomWaehlen(TFrameSimuG& f, int index)
    {
        QComboBox* box = Kind<QComboBox>(f, "TntComboBoxZoom");
        box->showPopup();
        PickOpenItem(box, index);
        QCoreApplication::processEvents();
    }
    static void StartSetzen(TFrameSimuG& f, TDatum d)
    {
        QTest::mouseClick(Kind<QLineEdit>(f, "EditVerlaufStart"), Qt::LeftButton);
        EXPECT_TRUE(FrameDate->isVisible());
        auto* edit = FrameDate->findChild<QLineEdit*>(QStringLiteral("EditDate"));
        edit->selectAll();
        QTest::keyClicks(edit, DatumMusterText(d));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static int64_t Sek(const TDatumZeit& d) { return SekundenSeit2000(d); }

    HandTakt* takt_ = nullptr;
};

TEST_F(SimulationWindowsTest, MenuAndToolButtonsOpenBothWindowsModally)
{
    ModalDriver driver;
    driver.Click(QStringLiteral("TntButtonClose")).Click(QStringLiteral("TntButtonClose"));
    QTest::mouseClick(MainForm->findChild<QToolButton*>(QStringLiteral("TntToolButtonSimulation")), Qt::LeftButton);
    EXPECT_EQ(FormSimulation->result(), TFormSimulation::ResultClose);
    MainForm->findChild<QAction*>(QStringLiteral("MenuAuswertung"))->trigger();
    EXPECT_EQ(FormAuswertung->result(), TFormAuswertung::ResultClose);
    EXPECT_EQ(driver.Seen, (QStringList{"FormSimulation", "FormAuswertung"}));
    EXPECT_EQ(FormSimulation->parentWidget(), MainForm);
    EXPECT_EQ(FormAuswertung->parentWidget(), MainForm);

    // A project with an error opens neither: message 50.
    TSchaltzeit zyklus = NewSZEntry();
    zyklus.Ty = 2;
    zyklus.Zu = 1;
    zyklus.We = 0xFE;
    zyklus.Pu = TZeit{};
    zyklus.Pa = TZeit{0, 1, 0};
    Data.K[3].P[0].SZ.push_back(zyklus);
    messages_.clear();
    MainForm->findChild<QAction*>(QStringLiteral("MenuSimulation"))->trigger();
    EXPECT_EQ(messages_, QList<int>{50});
}

TEST_F(SimulationWindowsTest, ChannelCombinationIsNamedBeforeTheWindowOpens)
{
    NewProjectFor(54); // a device with channel combinations
    ASSERT_NE(DeviceInfo.FlagsC & FlagC::ChannelCombination, 0u);
    Data.Setting.Kombi = 1;
    ModalDriver driver;
    driver.Click(QStringLiteral("TntButtonClose"));
    messages_.clear();
    MainForm->findChild<QAction*>(QStringLiteral("MenuSimulation"))->trigger();
    EXPECT_EQ(messages_, QList<int>{3003});
    EXPECT_EQ(driver.Seen, QStringList{"FormSimulation"});
}

// A run refused up front (its results could exceed the entry limit) shows
// its message, not the bars of the run before.
TEST_F(SimulationWindowsTest, RefusedRunShowsItsMessage)
{
    TFrameSimuG& f = Chart();
    StartSetzen(f, TDatum{2024, 5, 6});
    ASSERT_EQ(f.Sicht().Status, 0);
    for (int k = 3; k <= 8; ++k) {
        TSchaltzeit e = NewSZEntry();
        e.Ty = 2;
        e.Zu = 1;
        e.Ze = TZeit{};
        e.En = TZeit{};
        e.We = 0x02; // Monday
        e.Ed = 1; // endless
        e.Pu = TZeit{0, 0, 1};
        e.Pa = TZeit{0, 0, 1};
        Data.K[k].P[0].SZ.push_back(e);
    }
    BuildAllWeekTimelines();
    f.Initialisieren(); // the window opens again on the changed project
    ZoomWaehlen(f, 6);
    EXPECT_EQ(f.Sicht().Status, SimStatus::ZuVieleEintraege);
    EXPECT_TRUE(SimData.K[1].ErgebnisPixel.empty());
    EXPECT_EQ(f.KanalText(0), KanalName(1) + QStringLiteral(": ") + ChartStatusText(SimStatus::ZuVieleEintraege));
}

TEST_F(SimulationWindowsTest, HundredChannelsScrollLabelsAndBarsTogether)
{
    NewProjectFor(37);
    TFrameSimuG& f = Chart();
    ASSERT_EQ(f.KanalZeilen(), 100);
    auto* bar = Kind<QScrollBar>(f, "ScrollBarVert");
    ASSERT_TRUE(bar->isVisibleTo(FormSimulation));
    QWidget* g = Kind<QWidget>(f, "TntPaintBoxG");
    QWidget* y = Kind<QWidget>(f, "TntPaintBoxY");
    EXPECT_EQ(bar->maximum(), g->height() - g->parentWidget()->height());
    EXPECT_EQ(g->height(), 100 * 62);
    QTest::keyClick(bar, Qt::Key_PageDown);
    EXPECT_EQ(g->y(), -bar->value());
    EXPECT_EQ(y->y(), g->y());
    EXPECT_GT(bar->value(), 0);
    // The axis stays below the visible rows.
    EXPECT_EQ(Kind<QWidget>(f, "PanelX")->geometry().top(), g->parentWidget()->geometry().bottom() + 1);
    if (!qEnvironmentVariableIsEmpty("PLEXA_SCREENSHOT_DIR"))
        FormSimulation->grab().save(QDir(qEnvironmentVariable("PLEXA_SCREENSHOT_DIR")).filePath("simulation_100.png"));
}

// A window as high as its chart: a few channels leave no empty space under
// the axis; a project with more rows than the designed height keeps that
// height and scrolls.
TEST_F(SimulationWindowsTest, OpeningFitsTheWindowToItsChart)
{
    constexpr int Entworfen = 700;
    for (const int typ : {1, 3, 43, 37}) {
        NewProjectFor(typ);
        FormSimulation->resize(1000, Entworfen);
        TFrameSimuG& f = Chart(FormSimulation->size());
        auto* bar = Kind<QScrollBar>(f, "ScrollBarVert");
        const QWidget* achse = Kind<QWidget>(f, "PanelX");
        const int unten = achse->mapTo(FormSimulation, QPoint(0, achse->height())).y();
        const int leer = Kind<QWidget>(*FormSimulation, "PanelBottom")->y() - unten;
        EXPECT_LE(FormSimulation->height(), Entworfen) << typ;
        if (bar->isVisibleTo(FormSimulation)) {
            EXPECT_EQ(FormSimulation->height(), Entworfen) << typ;
        } else {
            EXPECT_GE(leer, 0) << typ;
            EXPECT_LE(leer, 8) << typ;
        }
        FormSimulation->close();
        ASSERT_TRUE(GiveKeyboardTo(MainForm));
    }
}

TEST_F(SimulationWindowsTest, HeldStepButtonRepeatsAfter600ThenEvery200Ms)
{
    TFrameSimuG& f = Chart();
    ZoomWaehlen(f, 1);
    ASSERT_EQ(f.Sicht().Zoom, 1);
    StartSetzen(f, TDatum{2024, 5, 6});
    const int64_t s0 = Sek(f.Sicht().SichtStart);
    QPushButton* plus = Kind<QPushButton>(f, "TntBitBtnPlus");
    EXPECT_EQ(plus->toolTip(), ZeitVersatzText(1, 2));
    QTest::mousePress(plus, Qt::LeftButton);
    EXPECT_EQ(Sek(f.Sicht().SichtStart), s0 + 3600); // at once
    EXPECT_TRUE(takt_->aktiv);
    EXPECT_EQ(takt_->intervall, 600);
    takt_->Ticken();
    EXPECT_EQ(Sek(f.Sicht().SichtStart), s0 + 7200);
    EXPECT_EQ(takt_->intervall, 200);
    takt_->Ticken();
    EXPECT_EQ(Sek(f.Sicht().SichtStart), s0 + 3 * 3600);
    QTest::mouseRelease(plus, Qt::LeftButton);
    EXPECT_FALSE(takt_->aktiv);

    // Losing the focus stops it too; the big step back at zoom 6 is 12 months.
    ZoomWaehlen(f, 6);
    QTest::mousePress(Kind<QPushButton>(f, "TntBitBtnMinusMinus"), Qt::LeftButton);
    EXPECT_EQ(f.Sicht().SichtStart, (TDatumZeit{TDatum{2023, 5, 6}, TZeit{}}));
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(Kind<QPushButton>(f, "TntBitBtnMinusMinus"), &weg);
    EXPECT_FALSE(takt_->aktiv);
    // + at zoom 4 moves one day; the minutes become 0.
    ZoomWaehlen(f, 4);
    QTest::mouseClick(Kind<QPushButton>(f, "TntBitBtnPlus"), Qt::LeftButton);
    EXPECT_EQ(f.Sicht().SichtStart, (TDatumZeit{TDatum{2023, 5, 7}, TZeit{}}));
}

// A quick pair of clicks on a step button (the window system makes the
// second press a double click) moves the view twice.
TEST_F(SimulationWindowsTest, QuickPairOnAStepButtonStepsTwice)
{
    TFrameSimuG& f = Chart();
    ZoomWaehlen(f, 1); // steps of 1 and 3 hours
    StartSetzen(f, TDatum{2024, 5, 6});
    struct Fall {
        const char* knopf;
        int64_t stunden;
    };
    const Fall faelle[] = {{"TntBitBtnPlus", 2}, {"TntBitBtnPlusPlus", 6}, {"TntBitBtnMinus", -2},
        {"TntBitBtnMinusMinus", -6}};
    QWindow* fenster = FormSimulation->windowHandle();
    ASSERT_NE(fenster, nullptr);
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.knopf);
        QPushButton* knopf = Kind<QPushButton>(f, c.knopf);
        const int64_t vorher = Sek(f.Sicht().SichtStart);
        QTest::mouseDClick(
            fenster, Qt::LeftButton, {}, fenster->mapFromGlobal(knopf->mapToGlobal(knopf->rect().center())));
        EXPECT_EQ(Sek(f.Sicht().SichtStart), vorher + c.stunden * 3600);
        EXPECT_FALSE(takt_->aktiv);
        EXPECT_FALSE(knopf->isDown());
    }
}

// Keys typed into the open start-date editor stay there: none of them ends
// the edit or moves or zooms the chart behind it.
TEST_F(SimulationWindowsTest, KeysInTheStartDateEditorLeaveTheChartAlone)
{
    TFrameSimuG& f = Chart();
    StartSetzen(f, TDatum{2024, 5, 6});
    const TDatumZeit start = f.Sicht().SichtStart;
    const int zoom = f.Sicht().Zoom;
    for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Plus, Qt::Key_Minus}) {
        SCOPED_TRACE(key);
        QTest::mouseClick(Kind<QLineEdit>(f, "EditVerlaufStart"), Qt::LeftButton);
        auto* edit = FrameDate->findChild<QLineEdit*>(QStringLiteral("EditDate"));
        ASSERT_TRUE(edit->hasFocus());
        QTest::keyClick(edit, key);
        EXPECT_TRUE(FrameDate->isVisible());
        EXPECT_EQ(f.Sicht().SichtStart, start);
        EXPECT_EQ(f.Sicht().Zoom, zoom);
        QTest::keyClick(edit, Qt::Key_Return);
    }
}

TEST_F(SimulationWindowsTest, DragZoomStartDateAndKeys)
{
    TFrameSimuG& f = Chart();
    StartSetzen(f, TDatum{2024, 5, 6});
    EXPECT_EQ(f.Sicht().SichtStart, (TDatumZeit{TDatum{2024, 5, 6}, TZeit{}}));
    EXPECT_EQ(Kind<QLineEdit>(f, "EditVerlaufStart")->text(), DatumText(TDatum{2024, 5, 6}));
    QWidget* g = Kind<QWidget>(f, "TntPaintBoxG");
    const int y = f.Sicht().ZeilenY[1] - 20;

    // The hand: dragging 90 px to the left moves the view 90 x 120 s later.
    QTest::mouseClick(Kind<QToolButton>(f, "TntSpeedButtonHandMove"), Qt::LeftButton);
    const int64_t s0 = Sek(f.Sicht().SichtStart);
    QTest::mousePress(g, Qt::LeftButton, {}, QPoint(400, y));
    QMouseEvent move(QEvent::MouseMove, QPointF(310, y), g->mapToGlobal(QPointF(310, y)), Qt::NoButton,
        Qt::LeftButton, {});
    QCoreApplication::sendEvent(g, &move);
    QTest::mouseRelease(g, Qt::LeftButton, {}, QPoint(310, y));
    EXPECT_EQ(Sek(f.Sicht().SichtStart), s0 + 90 * 120);

    // Zoom in with the tool: the moment under the mouse stays (to 10 min).
    QTest::mouseClick(Kind<QToolButton>(f, "TntSpeedButtonZoomPlus"), Qt::LeftButton);
    const int64_t unter = Sek(f.Sicht().SichtStart) + int64_t{300 - ChartRand} * 120;
    QTest::mouseClick(g, Qt::LeftButton, {}, QPoint(300, y));
    EXPECT_EQ(f.Sicht().Zoom, 2);
    EXPECT_EQ(Kind<QComboBox>(f, "TntComboBoxZoom")->currentIndex(), 2);
    const int64_t nachher = Sek(f.Sicht().SichtStart) + int64_t{300 - ChartRand} * 60;
    EXPECT_GE(unter - nachher, 0);
    EXPECT_LT(unter - nachher, 600);

    // Keys on the chart: Right steps like +, Page Down like ++.
    g->setFocus();
    const int64_t s1 = Sek(f.Sicht().SichtStart);
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_EQ(Sek(f.Sicht().SichtStart), s1 + 3 * 3600);
    QTest::keyClick(g, Qt::Key_PageDown);
    EXPECT_EQ(Sek(f.Sicht().SichtStart), s1 + 15 * 3600);
    QTest::keyClick(g, Qt::Key_Minus);
    EXPECT_EQ(f.Sicht().Zoom, 3);

    // The chart holds no result: a step runs its view's period once, a tool
    // change only lays the chart out.
    const int laeufe = f.Laeufe();
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_EQ(f.Laeufe(), laeufe + 1);
    QTest::mouseClick(Kind<QToolButton>(f, "TntSpeedButtonHandMove"), Qt::LeftButton);
    EXPECT_EQ(f.Laeufe(), laeufe + 1);
}

// What the chart and the debug window show depends on the view alone, not
// on the runs made before it: after a week's step at the 1-month zoom the
// dates stand on the view's first day and every seventh after it, and the
// debug window's range is the view's period.
TEST_F(SimulationWindowsTest, AStepShowsTheViewsOwnDatesAndDebugRange)
{
    TFrameSimuG& f = Chart({1200, 700});
    ZoomWaehlen(f, 5);
    StartSetzen(f, TDatum{2026, 12, 8});
    QTest::mouseClick(Kind<QPushButton>(f, "TntBitBtnPlus"), Qt::LeftButton);
    ASSERT_EQ(f.Sicht().SichtStart, (TDatumZeit{TDatum{2026, 12, 15}, TZeit{}}));
    QStringList daten;
    for (const TAchsenMarke& m : AchsenMarken(f.Sicht()))
        if (!m.Datum.isEmpty())
            daten << m.Datum;
    EXPECT_EQ(daten.mid(0, 3),
        (QStringList{WochentagDatumText(TDatum{2026, 12, 15}), WochentagDatumText(TDatum{2026, 12, 22}),
            WochentagDatumText(TDatum{2026, 12, 29})}));

    QString dump;
    ModalDriver driver;
    driver.Then([&dump](QWidget* modal) {
        dump = modal->findChild<QPlainTextEdit*>(QStringLiteral("MemoMain"))->toPlainText();
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("ButtonClose")), Qt::LeftButton);
    });
    QTest::keyClick(Kind<QPushButton>(*FormSimulation, "TntButtonClose"), Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(driver.Seen, QStringList{"FormDebug"});
    const QStringList zeilen = dump.split(u'\n');
    ASSERT_GE(zeilen.size(), 3);
    EXPECT_TRUE(zeilen[1].contains(DatumText(TDatum{2026, 12, 15}))) << zeilen[1].toStdString();
    // Every channel's result of that period is in it.
    EXPECT_TRUE(dump.contains(QStringLiteral("SimAll")));
}

TEST_F(SimulationWindowsTest, BarsSummerMarksLegendAndHintInPixels)
{
    TFrameSimuG& f = Chart({1200, 800});
    StartSetzen(f, TDatum{2024, 5, 6});
    ASSERT_EQ(f.Sicht().Zoom, 3);
    const QImage bild = Kind<QWidget>(f, "TntPaintBoxG")->grab().toImage();
    const int b = f.Sicht().ZeilenY[1] - 12;
    EXPECT_EQ(bild.pixelColor(ChartRand + 12 * 30, b - 10), QColor(0, 255, 0)); // 12:00: on
    EXPECT_EQ(bild.pixelColor(ChartRand + 3 * 30, b - 3), QColor(255, 51, 51)); // 03:00: off
    EXPECT_EQ(bild.pixelColor(ChartRand + 3 * 30, b - 10), bild.pixelColor(ChartRand + 3 * 30, b - 30));
    // The weekly program is in force all day: its line carries the mark.
    const int linie = f.Sicht().ZeilenY[1] - 40 - 14;
    EXPECT_EQ(bild.pixelColor(ChartRand + 100, linie + 5), QColor(96, 96, 96));

    // The hint over the bar names channel, program and state.
    QWidget* g = Kind<QWidget>(f, "TntPaintBoxG");
    const QPointF an(ChartRand + 12 * 30, b - 10);
    QMouseEvent move(QEvent::MouseMove, an, g->mapToGlobal(an), Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(g, &move);
    EXPECT_EQ(f.Hinweis().split(u'\r').value(3), SimuSchaltText(65));

    // The summer-time begin: the wide label "02:00/03:00" at its mark.
    ZoomWaehlen(f, 1);
    StartSetzen(f, TDatum{2024, 3, 31});
    const QImage achse = Kind<QWidget>(f, "TntPaintBoxX")->grab().toImage();
    const int x = ChartRand + 7200 / 10;
    int links = x;
    for (int i = x - 60; i < x; ++i)
        if (achse.pixelColor(i, 12).lightness() < 160) {
            links = i;
            break;
        }
    EXPECT_LT(links, x - 20); // wider than one "hh:mm" label
    EXPECT_EQ(achse.pixelColor(x, 2).lightness() < 160, true); // the tick

    // The legend: program active, on and off samples.
    QTest::mouseClick(Kind<QPushButton>(f, "TntButtonLegende"), Qt::LeftButton);
    ASSERT_TRUE(FormSimuLegende->isVisible());
    const QImage legende = FormSimuLegende->grab().toImage();
    EXPECT_EQ(legende.pixelColor(30, 32 - 5), QColor(96, 96, 96));
    EXPECT_EQ(legende.pixelColor(20, 4 * 32 - 10), QColor(0, 255, 0));
    EXPECT_EQ(legende.pixelColor(60, 4 * 32 - 3), QColor(255, 51, 51));
    EXPECT_EQ(legende.pixelColor(20, 6 * 32 - 10), QColor(0, 0, 255));
    FormSimulation->close();
    EXPECT_FALSE(FormSimuLegende->isVisible());
}

// While the simulation window runs modally, the legend beside it takes its
// own keys: Escape closes the legend, not the simulation window; the legend
// opens again and closes with the simulation window.
TEST_F(SimulationWindowsTest, LegendBesideTheModalWindowClosesByItself)
{
    ModalDriver driver;
    driver.Then([](QWidget* modal) {
        auto* form = dynamic_cast<TFormSimulation*>(modal);
        ASSERT_NE(form, nullptr);
        auto* legende = Kind<QPushButton>(*form->Frame(), "TntButtonLegende");
        QTest::mouseClick(legende, Qt::LeftButton);
        ASSERT_TRUE(FormSimuLegende->isVisible());
        ASSERT_TRUE(WaitForKeyboard(FormSimuLegende));
        QTest::keyClick(FormSimuLegende->windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(FormSimuLegende->isVisible());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), form);
        ASSERT_TRUE(GiveKeyboardTo(form));
        QTest::mouseClick(legende, Qt::LeftButton);
        EXPECT_TRUE(FormSimuLegende->isVisible());
        QTest::mouseClick(Kind<QPushButton>(*form, "TntButtonClose"), Qt::LeftButton);
    });
    QTest::mouseClick(MainForm->findChild<QToolButton*>(QStringLiteral("TntToolButtonSimulation")), Qt::LeftButton);
    EXPECT_EQ(driver.Seen, QStringList{"FormSimulation"});
    EXPECT_EQ(FormSimulation->result(), TFormSimulation::ResultClose);
    EXPECT_FALSE(FormSimuLegende->isVisible());
}

// The hourglass shows while the chart paints, and is gone afterwards.
TEST_F(SimulationWindowsTest, ChartPaintsUnderTheHourglass)
{
    TFrameSimuG& f = Chart();
    StartSetzen(f, TDatum{2024, 5, 6});
    CursorSpion spion;
    Kind<QWidget>(f, "TntPaintBoxG")->render(&spion);
    ASSERT_FALSE(spion.Formen.empty());
    EXPECT_EQ(std::count(spion.Formen.begin(), spion.Formen.end(), Qt::WaitCursor),
        static_cast<std::ptrdiff_t>(spion.Formen.size()));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The axis walk runs on past the box's right edge: a label there is left out
// rather than cut, at every window width and zoom; the labels up to the edge
// still show.
TEST_F(SimulationWindowsTest, AxisLabelsStayWholeInsideTheAxisBox)
{
    for (const int zoom : {1, 3, 4}) {
        for (int breite = 1000; breite <= 1060; breite += 6) {
            TFrameSimuG& f = Chart({breite, 700});
            ZoomWaehlen(f, zoom);
            QWidget* box = Kind<QWidget>(f, "TntPaintBoxX");
            const QImage achse = box->grab().toImage();
            const QColor grund = achse.pixelColor(box->width() - 1, achse.height() - 1);
            // Below the ticks only labels draw; the last column holds none.
            for (int y = 11; y < achse.height(); ++y)
                ASSERT_EQ(achse.pixelColor(box->width() - 1, y), grund) << zoom << " " << breite << " " << y;
            QFont schrift = box->font();
            schrift.setFamily(QStringLiteral("Arial"));
            schrift.setPixelSize(11);
            const std::vector<TAchsenText> texte = AchsenTexte(AchsenMarken(f.Sicht()), QFontMetrics(schrift), box->width());
            ASSERT_FALSE(texte.empty());
            int rechts = 0;
            for (const TAchsenText& t : texte)
                rechts = std::max(rechts, t.Rechteck.right());
            // No more than a label's step of room is left empty at the end.
            EXPECT_GT(rechts, box->width() - 160) << zoom << " " << breite;
        }
    }
}

TEST_F(SimulationWindowsTest, FailedPeriodShowsItsMessageInsteadOfBarsAndReads)
{
    TFrameSimuG& f = Chart();
    StartSetzen(f, TDatum{2024, 5, 6});
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(Kind<QWidget>(f, "TntPaintBoxG"));
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->role(), QAccessible::List) << chart->text(QAccessible::Name).toStdString();
    EXPECT_EQ(chart->childCount(), 8);
    EXPECT_EQ(chart->child(0)->text(QAccessible::Name),
        KanalName(1) + QStringLiteral(": ") + ProgrammText(0) + QStringLiteral(", ") + SimuSchaltText(64));
    EXPECT_TRUE(chart->text(QAccessible::Description).contains(WochentagDatumText(TDatum{2024, 5, 6})));

    ZoomWaehlen(f, 6);
    StartSetzen(f, TDatum{2099, 10, 1});
    EXPECT_EQ(f.Sicht().Status, 3);
    const QImage bild = Kind<QWidget>(f, "TntPaintBoxG")->grab().toImage();
    bool balken = false;
    for (int x = ChartRand; x < bild.width(); x += 3)
        balken = balken || bild.pixelColor(x, f.Sicht().ZeilenY[1] - 20) == QColor(255, 51, 51)
            || bild.pixelColor(x, f.Sicht().ZeilenY[1] - 15) == QColor(0, 255, 0);
    EXPECT_FALSE(balken);
    EXPECT_TRUE(chart->child(0)->text(QAccessible::Name).endsWith(DatumBereichFehlerText(3)));
}

// However the view reaches the latest start (a step or a chosen date, with
// a run that succeeds or one refused as too long after a good run far
// away), what a screen reader reads of the chart starts there.
TEST_F(SimulationWindowsTest, RangeTextAtTheLatestStartStartsThere)
{
    struct Fall {
        int zoom;
        TDatum von;
        const char* knopf; // nullptr: the date itself is the latest start
    };
    const Fall faelle[] = {
        {6, TDatum{2099, 5, 1}, "TntBitBtnPlusPlus"},
        {6, TDatum{2099, 10, 1}, nullptr},
        {5, TDatum{2099, 9, 1}, "TntBitBtnPlusPlus"},
        {3, TDatum{2099, 9, 30}, "TntBitBtnPlusPlus"},
    };
    const QString erwartet = WochentagDatumText(TDatum{2099, 10, 1}) + QStringLiteral(" 00:00 - ");
    for (const Fall& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.zoom << " " << (c.knopf != nullptr ? c.knopf : "date"));
        TFrameSimuG& f = Chart();
        ZoomWaehlen(f, 3);
        StartSetzen(f, TDatum{2024, 5, 6}); // a good run in another year
        ZoomWaehlen(f, c.zoom);
        StartSetzen(f, c.von);
        if (c.knopf != nullptr)
            QTest::mouseClick(Kind<QPushButton>(f, c.knopf), Qt::LeftButton);
        ASSERT_EQ(f.Sicht().SichtStart, (TDatumZeit{TDatum{2099, 10, 1}, TZeit{}}));
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(Kind<QWidget>(f, "TntPaintBoxG"));
        ASSERT_NE(chart, nullptr);
        EXPECT_TRUE(chart->text(QAccessible::Description).startsWith(erwartet))
            << chart->text(QAccessible::Description).toStdString();
        FormSimulation->hide();
        ASSERT_TRUE(GiveKeyboardTo(MainForm));
    }
}

class AnalysisWindowTest : public SimulationWindowsTest {
protected:
    TFrameSimuA& Analyse()
    {
        FormAuswertung->show();
        TFrameSimuA& a = *FormAuswertung->Frame();
        a.ZeitraumStart = {TDatum{2024, 1, 1}, TZeit{}};
        a.ZeitraumEnde = {TDatum{2025, 1, 1}, TZeit{}};
        a.KanaeleAnordnen();
        return a;
    }
    static void Tippen(QLineEdit* e, const QString& text)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    // Opens a menu of the window's menu bar and clicks one of its items.
    static void MenuKlick(QWidget& window, const char* menuName, const char* itemName)
    {
        auto* menu = Kind<QMenu>(window, menuName);
        auto* item = Kind<QAction>(window, itemName);
        ASSERT_TRUE(menu != nullptr && item != nullptr);
        ChooseFromMenuBar(&window, {menu}, item);
    }
};

TEST_F(AnalysisWindowTest, FirstOpeningShowsTheCurrentYear)
{
    FormAuswertung->resize(1024, 768);
    FormAuswertung->show();
    const int jahr = std::clamp(QDate::currentDate().year(), 2008, 2099);
    const TFrameSimuA& a = *FormAuswertung->Frame();
    EXPECT_EQ(Kind<QLineEdit>(*FormAuswertung, "EditStart")->text(), DatumText(TDatum{uint16_t(jahr), 1, 1}));
    EXPECT_EQ(Kind<QLineEdit>(*FormAuswertung, "EditEnde")->text(), DatumText(TDatum{uint16_t(jahr), 12, 31}));
    EXPECT_EQ(a.KanalPanel(1)->FTntLabelKanalA->text(), KanalNameOptional(1));
    EXPECT_TRUE(a.KanalPanel(8)->isVisibleTo(FormAuswertung));
    EXPECT_FALSE(a.KanalPanel(9)->isVisibleTo(FormAuswertung));
    // Columns beyond the window's width are reached with the scroll bar.
    auto* box = Kind<QScrollArea>(a, "ScrollBoxKanal");
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->horizontalScrollBar()->isVisibleTo(FormAuswertung)) << box->geometry().width() << " " << box->widget()->width() << " " << box->height() << " " << box->viewport()->height();
    EXPECT_EQ(a.KanalPanel(2)->FTntEditKosten->accessibleName(), KanalName(2) + QStringLiteral(": ") + AuswertungText(5));
    EXPECT_TRUE(a.KanalPanel(2)->FEditLeistung->accessibleName().startsWith(KanalName(2)));
    // The scroll bar says what it moves through.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(box->horizontalScrollBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(QAccessible::Name), tr_("Channels"));
}

// Opening the window and closing it, with nothing typed, changes no load or
// price: each shows exactly as stored, every figure uses it, the project
// stays unmodified and its file byte for byte the same. Typing into one
// field stores that field only.
TEST_F(AnalysisWindowTest, OpeningAndClosingKeepsLoadsAndPricesAsStored)
{
    LocaleFacts facts;
    facts.DecimalSeparator = u',';
    facts.ThousandSeparator = u'.';
    SetLocaleFacts(facts);
    SimuWerte.Kanal[1].Po = 1500.5;
    SimuWerte.Kanal[2].Po = 0.25;
    SimuWerte.Kanal[3].Po = 60;
    SimuWerte.Kanal[4].Po = 0.1 + 0.2; // longer than the ten characters a user types
    SimuWerte.PH = 0.3125;
    SimuWerte.PN = 0.1;
    const TAuswData gespeichert = SimuWerte;
    ProjektGeaendert = 0;
    const std::optional<QByteArray> datei = BuildProjectFile();
    ASSERT_TRUE(datei.has_value());

    const auto werteGleich = [](const TAuswData& a, const TAuswData& b) {
        bool gleich = a.PH == b.PH && a.PN == b.PN;
        for (int k = 1; k <= MaxKanal; ++k)
            gleich = gleich && a.Kanal[k].Po == b.Kanal[k].Po;
        return gleich;
    };
    QStringList gezeigt;
    ModalDriver driver;
    driver.Then([&](QWidget* modal) {
        auto* form = dynamic_cast<TFormAuswertung*>(modal);
        ASSERT_NE(form, nullptr);
        const TFrameSimuA& a = *form->Frame();
        for (int i = 1; i <= 4; ++i)
            gezeigt << a.KanalPanel(i)->FEditLeistung->text();
        gezeigt << Kind<QLineEdit>(a, "RightEditPreisHT")->text() << Kind<QLineEdit>(a, "RightEditPreisNT")->text();
        const TAuswKanal& k1 = SimuWerte.Kanal[1];
        EXPECT_EQ(a.KanalPanel(1)->FTntEditVerbrauch->text(),
            ZahlZeigen(static_cast<double>(k1.SekHT + k1.SekNT) / 3600.0 * 1500.5 / 1000.0, 3, true, facts)
                + QStringLiteral(" kWh"));
        QTest::mouseClick(Kind<QPushButton>(*form, "TntButtonClose"), Qt::LeftButton);
    });
    MenuKlick(*MainForm, "MenuExtras", "MenuAuswertung");
    EXPECT_EQ(driver.Seen, QStringList{"FormAuswertung"});
    EXPECT_EQ(gezeigt, (QStringList{"1500,5", "0,25", "60", "0,30000000000000004", "0,3125", "0,10"}));
    EXPECT_TRUE(werteGleich(SimuWerte, gespeichert));
    EXPECT_EQ(ProjektGeaendert, 0);
    EXPECT_EQ(BuildProjectFile(), datei);

    // Typing into channel 2's load stores that load and nothing else.
    TFrameSimuA& a = Analyse();
    Tippen(a.KanalPanel(2)->FEditLeistung, QStringLiteral("75"));
    TAuswData erwartet = gespeichert;
    erwartet.Kanal[2].Po = 75;
    EXPECT_TRUE(werteGleich(SimuWerte, erwartet));
    EXPECT_EQ(ProjektGeaendert, 1);
    FormAuswertung->hide();
    ResetLocaleFacts();
}

TEST_F(AnalysisWindowTest, ResultsAndPricesInTwoLocalesUpdateWhileTyping)
{
    struct Fall {
        QChar dezimal;
        QChar tausend;
        QString preis;
        QString verbrauch;
        QString kosten;
        QString falsch; // a number in the other convention
    };
    const Fall faelle[] = {
        {u',', u'.', "0,25", "3.660,000 kWh", "915,00 EUR", "1000.5"},
        {u'.', u',', "0.25", "3,660.000 kWh", "915.00 EUR", "1000,5"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.dezimal.toLatin1());
        LocaleFacts facts;
        facts.DecimalSeparator = c.dezimal;
        facts.ThousandSeparator = c.tausend;
        SetLocaleFacts(facts);
        SimuWerte.Kanal[1].Po = 0;
        SimuWerte.PH = 0;
        ProjektGeaendert = 0;
        TFrameSimuA& a = Analyse();
        TPanelKanal* p1 = a.KanalPanel(1);
        EXPECT_EQ(p1->FTntEditEinStd->text(), QStringLiteral("3660") + c.dezimal + QStringLiteral("00 h"));
        EXPECT_EQ(p1->FTntEditSchaltPunkteEin->text(), QStringLiteral("366"));
        EXPECT_EQ(Kind<QLineEdit>(a, "TntEditGesamtZeit")->text(), SekundenStundenText(SimuWerte.Gesamt));

        const int laeufe = a.Laeufe();
        EXPECT_EQ(ProjektGeaendert, 0);
        Tippen(Kind<QLineEdit>(a, "RightEditPreisHT"), c.preis);
        Tippen(p1->FEditLeistung, QStringLiteral("1000"));
        EXPECT_EQ(SimuWerte.PH, 0.25);
        EXPECT_EQ(SimuWerte.Kanal[1].Po, 1000);
        EXPECT_EQ(p1->FTntEditVerbrauch->text(), c.verbrauch);
        EXPECT_EQ(p1->FTntEditKosten->text(), c.kosten);
        EXPECT_EQ(a.Laeufe(), laeufe); // loads and prices only reprice
        EXPECT_EQ(ProjektGeaendert, 1); // the project file keeps them

        // A number in the other convention stays red and is not stored;
        // only that channel loses energy and costs.
        Tippen(a.KanalPanel(2)->FEditLeistung, QStringLiteral("60"));
        Tippen(p1->FEditLeistung, c.falsch);
        EXPECT_EQ(SimuWerte.Kanal[1].Po, 1000);
        EXPECT_EQ(p1->FEditLeistung->palette().color(QPalette::Text), QColor(255, 0, 0));
        EXPECT_EQ(p1->FTntEditVerbrauch->text(), QString());
        EXPECT_FALSE(a.KanalPanel(2)->FTntEditVerbrauch->text().isEmpty());
        // A wrong price empties every channel's energy and costs.
        Tippen(Kind<QLineEdit>(a, "RightEditPreisNT"), QStringLiteral("x"));
        EXPECT_EQ(a.KanalPanel(2)->FTntEditKosten->text(), QString());
        Tippen(Kind<QLineEdit>(a, "RightEditPreisNT"), QStringLiteral("0"));
        EXPECT_FALSE(a.KanalPanel(2)->FTntEditKosten->text().isEmpty());
        FormAuswertung->hide();
    }
    ResetLocaleFacts();
}

TEST_F(AnalysisWindowTest, EndBeforeStartShowsTheErrorAndKeepsTheResults)
{
    TFrameSimuA& a = Analyse();
    const QString vorher = a.KanalPanel(1)->FTntEditEinSek->text();
    QTest::mouseClick(Kind<QLineEdit>(a, "EditEnde"), Qt::LeftButton);
    ASSERT_TRUE(FrameDate->isVisible());
    auto* edit = FrameDate->findChild<QLineEdit*>(QStringLiteral("EditDate"));
    edit->selectAll();
    QTest::keyClicks(edit, DatumMusterText(TDatum{2023, 6, 1}));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Kind<QLabel>(a, "TntLabelError")->text(), DatumBereichFehlerText(2));
    EXPECT_EQ(Kind<QLineEdit>(a, "TntEditGesamtZeit")->text(), QString());
    EXPECT_EQ(a.KanalPanel(1)->FTntEditEinSek->text(), vorher);
    // A wrong load typed now still empties that channel's energy and costs;
    // the other channels keep the last evaluation's.
    const QString verbrauch2 = a.KanalPanel(2)->FTntEditVerbrauch->text();
    ASSERT_FALSE(verbrauch2.isEmpty());
    Tippen(a.KanalPanel(1)->FEditLeistung, QStringLiteral("x"));
    EXPECT_EQ(a.KanalPanel(1)->FTntEditVerbrauch->text(), QString());
    EXPECT_EQ(a.KanalPanel(1)->FTntEditKosten->text(), QString());
    EXPECT_EQ(a.KanalPanel(1)->FTntEditEinSek->text(), vorher);
    EXPECT_EQ(a.KanalPanel(2)->FTntEditVerbrauch->text(), verbrauch2);
    // 31 December 2099 as the end: the exclusive end lies in 2100.
    QTest::mouseClick(Kind<QLineEdit>(a, "EditEnde"), Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, DatumMusterText(TDatum{2099, 12, 31}));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Kind<QLabel>(a, "TntLabelError")->text(), DatumBereichFehlerText(3));
    // The captions the printout borrows follow the window.
    EXPECT_EQ(LabelCaption(caption::SimuPreisHT), TarifText(1));
}

TEST_F(AnalysisWindowTest, TariffWindowFromTheTimeEditorSplitsTheOnTime)
{
    TFrameSimuA& a = Analyse();
    EXPECT_EQ(Kind<QLineEdit>(a, "EditZeitNTStart")->text(), QString()); // ZS = ZE: no low tariff
    QTest::mouseClick(Kind<QLineEdit>(a, "EditZeitHTStart"), Qt::LeftButton);
    ASSERT_TRUE(FrameZeit->isVisible());
    auto* stunde = FrameZeit->findChild<QLineEdit*>(QStringLiteral("RightEditZeith"));
    QTest::keyClick(stunde, Qt::Key_End);
    QTest::keyClick(stunde, Qt::Key_Backspace);
    QTest::keyClick(stunde, Qt::Key_Backspace);
    QTest::keyClicks(stunde, QStringLiteral("12"));
    QTest::keyClick(stunde, Qt::Key_Return);
    EXPECT_EQ(SimuWerte.ZS, (TZeit{12, 0, 0}));
    EXPECT_EQ(Kind<QLineEdit>(a, "EditZeitHTStart")->text(), QStringLiteral("12:00"));
    EXPECT_EQ(Kind<QLineEdit>(a, "EditZeitNTStart")->text(), QStringLiteral("00:00"));
    EXPECT_EQ(Kind<QLineEdit>(a, "EditZeitNTEnde")->text(), QStringLiteral("12:00"));
    // Channel 1 is on 08:00 to 18:00: 6 of its 10 hours lie from 12:00 on.
    EXPECT_EQ(SimuWerte.Kanal[1].SekHT, 366 * 6 * 3600);
    EXPECT_EQ(SimuWerte.Kanal[1].SekNT, 366 * 4 * 3600);
}

// The printout and the CSV export from the window opened by the menu repeat
// its field texts: a price as typed (not as the window would format it), a
// refused load as typed, and the results each column shows.
TEST_F(AnalysisWindowTest, PrintPreviewPrintAndExportRepeatWhatTheWindowShows)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "poppler-utils missing (scripts/setup.sh)";
    LocaleFacts facts;
    facts.DecimalSeparator = u',';
    facts.ThousandSeparator = u'.';
    facts.ListSeparator = u';';
    SetLocaleFacts(facts);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScriptedFileDialogs files;
    files.SaveAnswer = dir.filePath(QStringLiteral("analysis.csv"));
    UseScriptedFileDialogs(&files);
    QString pdf;
    FormPrint->SetPrintDialog([&pdf](QPrinter& printer, int) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPrintRange(QPrinter::AllPages);
        return true;
    });
    const QString preview = dir.filePath(QStringLiteral("preview.pdf"));
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));

    QStringList shown; // texts of the window, each to be found in all outputs
    QString leistung; // captions of the window
    QString start;
    ModalDriver driver;
    driver.Then([&](QWidget* modal) {
        auto* form = dynamic_cast<TFormAuswertung*>(modal);
        ASSERT_NE(form, nullptr);
        TFrameSimuA& a = *form->Frame();
        Tippen(a.KanalPanel(1)->FEditLeistung, QStringLiteral("1500"));
        Tippen(a.KanalPanel(2)->FEditLeistung, QStringLiteral("1,5kW"));
        Tippen(Kind<QLineEdit>(a, "RightEditPreisHT"), QStringLiteral("0,3"));
        ASSERT_EQ(a.KanalPanel(2)->FEditLeistung->palette().color(QPalette::Text), QColor(255, 0, 0));
        ASSERT_EQ(a.KanalPanel(2)->FTntEditVerbrauch->text(), QString());
        const TPanelKanal& p1 = *a.KanalPanel(1);
        ASSERT_FALSE(p1.FTntEditKosten->text().isEmpty());
        shown = QStringList{form->windowTitle(), Kind<QLabel>(a, "TntLabelPreisHT")->text(),
            QStringLiteral("0,3 ") + Kind<QLabel>(a, "TntLabelEinheitTarif")->text(), QStringLiteral("1500 W"),
            QStringLiteral("1,5kW W"), p1.FTntEditEinSek->text(), p1.FTntEditVerbrauch->text(),
            p1.FTntEditKosten->text(), Kind<QLineEdit>(a, "EditStart")->text(),
            Kind<QLineEdit>(a, "TntEditGesamtZeit")->text()};
        leistung = Kind<QLabel>(a, "TntLabelLeistung")->text();
        start = Kind<QLabel>(a, "TntLabelStart")->text();

        QTest::mouseClick(Kind<QPushButton>(a, "TntButtonExport"), Qt::LeftButton);
        pdf = printed;
        QTest::mouseClick(Kind<QPushButton>(a, "TntButtonPrint"), Qt::LeftButton);
        // File > Print Preview, whose own Print button prints the file.
        pdf = preview;
        ModalDriver vorschau; // the outer driver's timer does not tick inside its own action
        vorschau.Click(QStringLiteral("TntButtonPrint"));
        MenuKlick(*form, "MenuFile", "MenuPrintPreview");
        EXPECT_EQ(vorschau.Seen, QStringList{"FormPrint"});
        QTest::mouseClick(Kind<QPushButton>(*form, "TntButtonClose"), Qt::LeftButton);
    });
    MenuKlick(*MainForm, "MenuExtras", "MenuAuswertung");
    EXPECT_EQ(driver.Seen, QStringList{"FormAuswertung"});
    ASSERT_EQ(shown.size(), 10);
    EXPECT_EQ(FormPrint->PrintKind, static_cast<int32_t>(TPrintKind::Evaluation));

    QFile csv(*files.SaveAnswer);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromLatin1(csv.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(rows.value(0), shown[0] + u';');
    for (const QString& row : {shown[1] + u';' + shown[2] + u';', leistung + u';' + shown[3] + u';',
             leistung + u';' + shown[4] + u';', AuswertungText(1) + u';' + shown[5] + u';',
             AuswertungText(4) + u';' + shown[6] + u';', AuswertungText(5) + u';' + shown[7] + u';',
             start + u';' + shown[8] + u';', AuswertungText(4) + QStringLiteral(";;")})
        EXPECT_TRUE(rows.contains(row)) << row.toStdString();

    for (const QString& file : {printed, preview}) {
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        // The PDF's text runs of blanks are not those of the page.
        const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        for (const QString& s : shown)
            EXPECT_TRUE(text.contains(s.simplified())) << file.toStdString() << ": " << s.toStdString();
        EXPECT_TRUE(text.contains(shown[8] + QStringLiteral(" 00:00"))) << file.toStdString();
    }
    ResetLocaleFacts();
}

// Pictures of both windows in English and German at two sizes, for a person
// to look at: written only when PLEXA_SCREENSHOT_DIR names a folder.
TEST_F(AnalysisWindowTest, Screenshots)
{
    if (qEnvironmentVariableIsEmpty("PLEXA_SCREENSHOT_DIR"))
        GTEST_SKIP() << "no PLEXA_SCREENSHOT_DIR";
    const QDir dir(qEnvironmentVariable("PLEXA_SCREENSHOT_DIR"));
    for (const auto& [sprache, code] : {std::pair{5, "en"}, std::pair{4, "de"}}) {
        Sprache = sprache;
        MainForm->SpracheUebersetzen();
        for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
            const QString name = QStringLiteral("%1_%2").arg(QLatin1String(code)).arg(size.width());
            TFrameSimuG& f = Chart(size);
            StartSetzen(f, TDatum{2024, 10, 27});
            QTest::mouseClick(Kind<QPushButton>(f, "TntButtonLegende"), Qt::LeftButton);
            EXPECT_TRUE(FormSimulation->grab().save(dir.filePath(QStringLiteral("simulation_") + name + ".png")));
            EXPECT_TRUE(FormSimuLegende->grab().save(dir.filePath(QStringLiteral("legend_") + name + ".png")));
            for (const int zoom : {0, 4, 5, 6}) {
                ZoomWaehlen(f, zoom);
                EXPECT_TRUE(FormSimulation->grab().save(
                    dir.filePath(QStringLiteral("simulation_zoom%1_").arg(zoom) + name + ".png")));
            }
            ZoomWaehlen(f, 3);
            FormSimulation->hide();
            ASSERT_TRUE(GiveKeyboardTo(MainForm));
            FormAuswertung->resize(size);
            Analyse();
            QCoreApplication::processEvents();
            EXPECT_TRUE(FormAuswertung->grab().save(dir.filePath(QStringLiteral("analysis_") + name + ".png")));
            FormAuswertung->hide();
        }
    }
}

} // namespace
