#include "combo_picks.h"
#include "editor_fixture.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/system_colors.h"
#include "editors/frame_auswahl.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "shell/main_form.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

class ChannelSelectorTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        header_ = new QWidget(Host());
        header_->setGeometry(0, 0, 600, 40);
        header_->show();
    }
    // The first device type that fits, set up as a new project.
    static int DeviceWhere(const std::function<bool(int)>& fits)
    {
        for (int t = FirstDeviceType; t <= LastDeviceType; ++t)
            if (!DeviceName(t).isEmpty() && fits(t)) {
                NewProjectFor(t);
                return t;
            }
        return -1;
    }
    // What a page does when it is shown: the selector into its header.
    void Take()
    {
        FrameAuswahl->setParent(header_);
        FrameAuswahl->show();
        FrameAuswahl->Anordnen();
        FrameAuswahl->KanaeleFuellen();
    }
    static QComboBox* Combo() { return FrameAuswahl->findChild<QComboBox*>(QStringLiteral("TntComboBoxKanal")); }
    static QLabel* Label() { return FrameAuswahl->findChild<QLabel*>(QStringLiteral("TntLabelKanal")); }
    // Opens the list and clicks item i, as the user does.
    static void Choose(int i)
    {
        Combo()->showPopup();
        ClickOpenItem(Combo(), i);
    }
    static QColor ItemPixel(int i)
    {
        Combo()->showPopup();
        ListOpen(Combo());
        QAbstractItemView* view = Combo()->view();
        const QRect item = view->visualRect(view->model()->index(i, 0));
        const QColor c = view->viewport()->grab().toImage().pixelColor(item.right() - 2, item.bottom() - 1);
        Combo()->hidePopup();
        ListClosed(Combo());
        return c;
    }

    QWidget* header_ = nullptr;
};

TEST_F(ChannelSelectorTest, ListColoursAndCollapse)
{
    const int ext = DeviceWhere([](int t) { return DeviceChannelsB(t) > 0 && DeviceChannels(t) > 1; });
    ASSERT_GE(ext, 0);
    const int a = DeviceChannels(ext);
    Take();
    EXPECT_EQ(Combo()->count(), a) << "extension channels only while the module is on";
    EXPECT_EQ(FrameAuswahl->height(), 33);
    EXPECT_EQ(header_->height(), 33);
    EXPECT_EQ(Combo()->pos(), QPoint(16, 8));
    EXPECT_EQ(Label()->x(), 16 + Combo()->width() + 24);

    Data.Setting.Erw = 1;
    FrameAuswahl->KanaeleFuellen();
    EXPECT_EQ(Combo()->count(), a + DeviceChannelsB(ext));
    EXPECT_EQ(Combo()->maxVisibleItems(), std::min(KanalAnzahl(), 20));
    EXPECT_EQ(FrameAuswahl->KanalItemFarbe(0, false), SysColor(SystemColor::Window));
    EXPECT_EQ(FrameAuswahl->KanalItemFarbe(a, false), WinColor(0xC0DCC0));
    EXPECT_EQ(FrameAuswahl->KanalItemFarbe(a, true), SysColor(SystemColor::Highlight));
    EXPECT_EQ(ItemPixel(a), WinColor(0xC0DCC0));
    EXPECT_EQ(ItemPixel(1), SysColor(SystemColor::Window));

    // A channel that another one signals to is light red.
    const int sig = DeviceWhere([](int t) { return (DeviceOptions(t) & FlagC::SignalTargets) != 0 && DeviceChannels(t) > 2; });
    ASSERT_GE(sig, 0);
    Data.Setting.Sk[1] = 2;
    AktKanal = 2;
    Take();
    EXPECT_EQ(FrameAuswahl->KanalItemFarbe(1, false), WinColor(0x6060FF));
    EXPECT_EQ(Label()->text(), QStringLiteral("Signalling"));
    EXPECT_EQ(ItemPixel(1), SysColor(SystemColor::Highlight)) << "the selected item";
    AktKanal = 1;
    FrameAuswahl->KanaeleFuellen();
    EXPECT_EQ(Label()->text(), QString());
    EXPECT_EQ(ItemPixel(1), WinColor(0x6060FF));

    // One channel: the row collapses and the header with it.
    const int single = DeviceWhere([](int t) { return DeviceChannels(t) == 1 && DeviceChannelsB(t) == 0; });
    ASSERT_GE(single, 0);
    Take();
    EXPECT_EQ(FrameAuswahl->height(), 2);
    EXPECT_EQ(header_->height(), 2);

    const int many = DeviceWhere([](int t) { return DeviceChannels(t) > 20; });
    ASSERT_GE(many, 0);
    Take();
    EXPECT_EQ(Combo()->maxVisibleItems(), 20);
    EXPECT_EQ(Combo()->count(), DeviceChannels(many));
}

// A page lays the selector out before the window is shown, while its
// header is still narrow; the row follows the header's width afterwards so
// that the list is never cut at the row's edge.
TEST_F(ChannelSelectorTest, TheRowFollowsItsHeaderWhenTheHeaderWidens)
{
    ASSERT_GE(DeviceWhere([](int t) { return DeviceChannels(t) > 1; }), 0);
    header_->resize(60, 40);
    Take();
    header_->resize(600, header_->height());
    EXPECT_EQ(FrameAuswahl->width(), 600);
    const QWidget* row = Combo()->parentWidget();
    EXPECT_GE(row->width(), Combo()->geometry().right() + 1);
    EXPECT_GE(FrameAuswahl->width(), row->geometry().right() + 1);
    // Moved to another header, it follows that one.
    auto* other = new QWidget(Host());
    other->resize(80, 40);
    other->show();
    FrameAuswahl->setParent(other);
    FrameAuswahl->show();
    FrameAuswahl->Anordnen();
    other->resize(700, other->height());
    header_->resize(300, header_->height());
    EXPECT_EQ(FrameAuswahl->width(), 700);
}

TEST_F(ChannelSelectorTest, AChannelOfAnotherDeviceIsNeverShownOrKept)
{
    const int ext = DeviceWhere([](int t) { return DeviceChannelsB(t) > 0 && DeviceChannels(t) > 1; });
    ASSERT_GE(ext, 0);
    // An extension channel was current; the module is switched off.
    Data.Setting.Erw = 1;
    const int extChannel = KanalIndex(DeviceChannels(ext) + 1);
    AktKanal = static_cast<uint8_t>(extChannel);
    Data.Setting.Erw = 0;
    Take();
    EXPECT_EQ(AktKanal, 1);
    EXPECT_EQ(Combo()->currentIndex(), 0);

    // A channel number from a bigger device.
    AktKanal = 99;
    FrameAuswahl->KanaeleFuellen();
    EXPECT_EQ(AktKanal, 1);
    // A list filled for another device: choosing from it refills instead.
    FrameAuswahl->TntComboBoxKanalChange(60);
    EXPECT_EQ(AktKanal, 1);
    EXPECT_EQ(Combo()->count(), DeviceChannels(ext));
}

TEST_F(ChannelSelectorTest, ChoosingAChannel)
{
    NewProjectFor(69); // two channels
    Take();
    ASSERT_GT(Combo()->count(), 1);
    Data.K[AktKanal].P[AktProgramm].LE = 50; // a change to undo
    EingabeGespeichert();
    ASSERT_GT(UndoPos, 1);
    Choose(1);
    EXPECT_EQ(AktKanal, KanalIndex(2));
    EXPECT_EQ(UndoPos, 1) << "no undo across a channel change";

    // With per-channel limits an empty channel starts on its weekly program.
    const int limited = DeviceWhere([](int t) { return (DeviceFlags(t) & FlagA::Tariff) != 0 && DeviceChannels(t) > 2; });
    ASSERT_GE(limited, 0);
    QTabWidget* pages = MainForm->PageControl();
    QWidget* special = MainForm->findChild<QWidget*>(QStringLiteral("TntTabSheetSonder1"));
    MainForm->SetActivePage(special);
    Take();
    Data2.K[2].Speicher = 4;
    Choose(1);
    EXPECT_EQ(AktKanal, 2);
    EXPECT_EQ(pages->currentWidget(), special) << "a channel with entries keeps the page";
    Choose(2);
    EXPECT_EQ(AktKanal, 3);
    EXPECT_EQ(AktProgramm, 0);
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("TntTabSheetWeek"));
}

} // namespace
