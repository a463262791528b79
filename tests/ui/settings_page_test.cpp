#include "accessible_names.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "dialogs/form_overview.h"
#include "editors/frame_auswahl.h"
#include "editors/frame_date.h"
#include "editors/frame_zeit.h"
#include "editors/spin_edit.h"
#include "grid/draw_grid.h"
#include "modal_driver.h"
#include "spin_arrows.h"
#include "pages/frame_settings.h"
#include "pages/settings_layout.h"
#include "pages/settings_rows.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "report/captions.h"
#include "rich_project.h"
#include "rules/field_codes.h"
#include "shell/device_commands.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "projectfile/project_file_writer.h"
#include "texts/texts.h"
#include "time/calendar.h"
#include "time/sowi_fill.h"
#include "time/summer_time.h"
#include "combo_picks.h"
#include "window_fixture.h"
#include "window_wait.h"


#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QTest>

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace {

QString SektionName(TSektion s)
{
    static const std::map<TSektion, const char*> namen{{TSektion::Text, "Text"}, {TSektion::ZeitDat, "ZeitDat"},
        {TSektion::SoWi, "SoWi"}, {TSektion::Ferien, "Ferien"}, {TSektion::Service, "Service"},
        {TSektion::Extern, "Extern"}, {TSektion::LCD, "LCD"}, {TSektion::Kombination, "Kombination"},
        {TSektion::Option, "Option"}, {TSektion::KanalTop, "KanalTop"}, {TSektion::Kanal, "Kanal"},
        {TSektion::Erweiterung, "Erweiterung"}, {TSektion::KanalFunktion, "KanalFunktion"},
        {TSektion::TarifImpuls, "TarifImpuls"}, {TSektion::Scroll, "Scroll"}};
    return QString::fromLatin1(namen.at(s));
}

QString Folge(const std::vector<TSektion>& sektionen)
{
    QStringList names;
    for (TSektion s : sektionen)
        names << SektionName(s);
    return names.join(u' ');
}

TDeviceInfo Info(int type)
{
    TDeviceInfo info;
    BuildDeviceInfo(type, info);
    return info;
}

// The sections every device type shows with all boxes open, in stacking
// order. Types that share their flag words share a line.
TEST(SettingsLayout, SectionsOfEveryDeviceType)
{
    const QString ohne = QStringLiteral("Scroll");
    const QString zeilenVoll = QStringLiteral("Text ZeitDat SoWi Ferien Option Service Extern LCD Scroll");
    const QString zeilenOhneExtern = QStringLiteral("Text ZeitDat SoWi Ferien Option Service LCD Scroll");
    const QString zeitDatSoWi = QStringLiteral("ZeitDat SoWi Scroll");
    const std::map<int, QString> expected{
        {1, zeilenOhneExtern}, {2, zeilenVoll}, {3, zeilenOhneExtern}, {4, zeilenVoll},
        {7, QStringLiteral("ZeitDat SoWi Option LCD KanalTop Erweiterung Kanal KanalFunktion Ferien Service Extern Scroll")},
        {8, QStringLiteral("ZeitDat SoWi Option LCD KanalTop Erweiterung Kanal KanalFunktion Ferien Service Extern Scroll")},
        {9, QStringLiteral("ZeitDat SoWi Option LCD KanalTop Erweiterung Kanal KanalFunktion Ferien Service Extern Scroll")},
        {10, QStringLiteral("Option Service Extern Scroll")}, {11, QStringLiteral("Option Service Extern Scroll")},
        {12, QStringLiteral("ZeitDat SoWi Ferien Option Service LCD Scroll")},
        {13, QStringLiteral("ZeitDat SoWi Ferien Option Service Extern LCD Scroll")},
        {14, QStringLiteral("ZeitDat SoWi Option LCD KanalTop Kanal Ferien Service Extern Scroll")},
        {23, QStringLiteral("ZeitDat SoWi Ferien Option Service LCD Scroll")},
        {24, QStringLiteral("ZeitDat SoWi Ferien Option Service Extern LCD Scroll")},
        {25, QStringLiteral("ZeitDat SoWi Option LCD KanalTop Kanal Ferien Service Extern Scroll")},
        {27, QStringLiteral("Option Extern Scroll")}, {28, QStringLiteral("Option Extern Scroll")},
        {29, QStringLiteral("ZeitDat SoWi Ferien Option Extern LCD Scroll")},
        {30, QStringLiteral("ZeitDat SoWi Ferien Option Extern LCD Scroll")},
        {31, QStringLiteral("ZeitDat SoWi Ferien Option Extern LCD Scroll")},
        {32, QStringLiteral("ZeitDat SoWi Ferien Option Extern LCD Scroll")},
        {33, QStringLiteral("ZeitDat SoWi Option LCD KanalTop Kanal KanalFunktion Ferien Service Extern Scroll")},
        {34, QStringLiteral("ZeitDat SoWi Option LCD KanalTop Kanal KanalFunktion Ferien Service Extern Scroll")},
        {35, QStringLiteral("ZeitDat SoWi Option LCD KanalTop Kanal KanalFunktion Ferien Service Extern Scroll")},
        {37, QStringLiteral("ZeitDat SoWi KanalTop Kanal TarifImpuls Scroll")},
        {38, QStringLiteral("ZeitDat SoWi Ferien Option Service Scroll")},
        {39, QStringLiteral("ZeitDat SoWi Ferien Option Service Extern Scroll")},
        {40, QStringLiteral("ZeitDat SoWi Ferien Option Service Extern Scroll")},
        {41, QStringLiteral("ZeitDat SoWi Ferien Option Service LCD Scroll")},
        {42, QStringLiteral("ZeitDat SoWi Ferien Option Service LCD Scroll")},
        {43, QStringLiteral("ZeitDat SoWi Option LCD KanalTop Kanal KanalFunktion Ferien Scroll")},
        {45, zeitDatSoWi},
        {46, QStringLiteral("ZeitDat SoWi Ferien Option Service Scroll")},
        {47, QStringLiteral("ZeitDat SoWi Ferien Option Service Extern Scroll")},
        {49, QStringLiteral("ZeitDat SoWi Ferien Option Service Extern LCD Scroll")},
        {51, QStringLiteral("ZeitDat SoWi Option LCD KanalTop Kanal Ferien Service Scroll")},
        {53, QStringLiteral("ZeitDat SoWi Ferien Option Service Extern LCD Scroll")},
        {54, QStringLiteral("ZeitDat SoWi Option Kombination LCD KanalTop Kanal Ferien Service Extern Scroll")},
        {56, QStringLiteral("ZeitDat SoWi Ferien Option Service LCD Scroll")},
        {57, QStringLiteral("ZeitDat SoWi Option Kombination LCD KanalTop Kanal Ferien Service Scroll")},
        {58, QStringLiteral("ZeitDat SoWi Ferien Option Service Extern LCD Scroll")},
        {59, QStringLiteral("ZeitDat SoWi Option Kombination LCD KanalTop Kanal Ferien Service Extern Scroll")},
        // The time zone alone (0x8) opens no time/date section.
        {60, QStringLiteral("KanalTop Kanal Scroll")},
        {61, QStringLiteral("SoWi KanalTop Kanal KanalFunktion Scroll")},
        {63, QStringLiteral("ZeitDat SoWi Ferien Option Service Extern LCD Scroll")},
        {64, QStringLiteral("ZeitDat SoWi Option Kombination LCD KanalTop Kanal Ferien Service Scroll")},
        {68, QStringLiteral("ZeitDat SoWi Ferien Option Service Extern LCD Scroll")},
        {69, QStringLiteral("ZeitDat SoWi Option Kombination LCD KanalTop Kanal Ferien Service Extern Scroll")},
        {70, QStringLiteral("ZeitDat SoWi Ferien Option Service Extern LCD Scroll")},
        {71, QStringLiteral("ZeitDat SoWi Option Kombination LCD KanalTop Kanal Ferien Service Extern Scroll")},
        {72, QStringLiteral("ZeitDat SoWi Ferien Option Service Extern LCD Scroll")},
        {73, QStringLiteral("ZeitDat SoWi Option Kombination LCD KanalTop Kanal Ferien Service Scroll")},
        {74, QStringLiteral("Option Service Extern LCD Scroll")},
        {75, QStringLiteral("Option Service LCD Scroll")},
    };
    QStringList wrong;
    for (int type = FirstDeviceType; type <= LastDeviceType; ++type) {
        const TDeviceInfo info = Info(type);
        const auto it = expected.find(type);
        const QString want = it != expected.end() ? it->second : ohne;
        const QString got = Folge(SichtbareSektionen(info, AlleOffen, DeviceChannelsB(type)));
        if (got != want)
            wrong << QStringLiteral("%1: %2").arg(type).arg(got);
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}


// The rows a section created are all it ever places: a device with more
// channels than rows shows the rows there are.
TEST(SettingsLayout, RowsNeverRunPastThoseCreated)
{
    QWidget parent;
    QList<QWidget*> rows{new QWidget(&parent), new QWidget(&parent)};
    struct Fall {
        int Anzahl;
        int Gezeigt;
        int Hoehe;
    };
    for (const Fall& f : {Fall{1, 1, 96}, Fall{2, 2, 120}, Fall{100, 2, 120}}) {
        EXPECT_EQ(ZeilenPlatzieren(rows, FerienZeile, f.Anzahl, 992), f.Hoehe) << f.Anzahl;
        EXPECT_EQ(int(std::count_if(rows.begin(), rows.end(), [](QWidget* w) { return !w->isHidden(); })), f.Gezeigt);
    }
    EXPECT_EQ(rows[1]->geometry(), QRect(0, 80, 992, 24));
    EXPECT_EQ(ZeilenPlatzieren(rows, ServiceZeile, 1, 992), 57);
    EXPECT_EQ(ZeilenPlatzieren(rows, ExternZeile, 2, 700), 64);
    EXPECT_EQ(rows[1]->geometry(), QRect(0, 24, 700, 24));
}

TEST(SettingsLayout, ClosedBoxesHideTheirSections)
{
    TKastenOffen kanalZu = AlleOffen;
    kanalZu[static_cast<size_t>(TKasten::KanalTop)] = false;
    EXPECT_EQ(Folge(SichtbareSektionen(Info(7), kanalZu, 4)), QStringLiteral("ZeitDat SoWi Option LCD KanalTop Scroll"));
    TKastenOffen optionenZu = AlleOffen;
    optionenZu[static_cast<size_t>(TKasten::Option)] = false;
    EXPECT_EQ(Folge(SichtbareSektionen(Info(4), optionenZu, 0)), QStringLiteral("Text ZeitDat SoWi Ferien Option Scroll"));
}

class SettingsPageTest : public ActiveMainWindowTest {
protected:
    SettingsPageTest() : ActiveMainWindowTest(QSize(1280, 900)) {}

    static void Zeigen(int type, const std::function<void()>& vorher = {})
    {
        NewProjectFor(type);
        if (vorher) {
            vorher();
            MainForm->ProjektAktualisieren();
        }
        MainForm->PageControl()->show();
        MainForm->SetActivePage(MainForm->Sheet(TSheet::Settings));
        ProjektGeaendert = 0;
        QApplication::processEvents();
    }
    template <class T>
    static T* W(const char* name)
    {
        T* w = FrameSettings->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Opens a list with the mouse and clicks one of its entries, the page
    // scrolled so that the list shows.
    static void Waehlen(QComboBox* c, int i)
    {
        ASSERT_NE(c, nullptr);
        FrameSettings->ScrollBox()->ensureWidgetVisible(c);
        PickByMouse(c, i);
    }
    static void Klicken(QWidget* w, QPoint at = {})
    {
        ASSERT_NE(w, nullptr);
        FrameSettings->ScrollBox()->ensureWidgetVisible(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
    }
    static void Tippen(QLineEdit* edit, const QString& text)
    {
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, Qt::Key_End);
        for (qsizetype i = edit->text().size(); i > 0; --i)
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Walks the Tab order of the window once, as a user would.
    static QList<QWidget*> TabFolge()
    {
        QList<QWidget*> folge;
        FrameSettings->setFocus();
        for (int i = 0; i < 400; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* w = QApplication::focusWidget();
            if (w == nullptr || folge.contains(w))
                break;
            folge << w;
        }
        return folge;
    }
    // Clicks into a spin's number, as a user does before typing, and keys
    // for whatever has the keyboard.
    static void InsFeld(QSpinBox* spin)
    {
        ASSERT_NE(spin, nullptr);
        FrameSettings->ScrollBox()->ensureWidgetVisible(spin);
        QTest::mouseClick(spin->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(4, spin->height() / 2));
        ASSERT_TRUE(spin->hasFocus()) << "a click into the number gives it the keyboard";
    }
    static void Taste(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }
    static void Tasten(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // The rule of the user's own, its hours apart from its months (a month
    // typed into an hour's list would show).
    static void EigeneRegel()
    {
        for (int p = 0; p <= SoWiListMax(); ++p)
            if (SoWiRuleOfIndex(p) == SoWiEigene)
                SetSoWiRule(Data.Setting.SoWi, p);
        ASSERT_EQ(SoWiRuleOfIndex(Data.Setting.SoWi.SRe), SoWiEigene);
        Data.Setting.SoWi.SSt.Stunde = 1;
        Data.Setting.SoWi.SSSt.Stunde = 4;
    }
    static QByteArray Datei() { return BuildProjectFile().value_or(QByteArray("no file")); }
    static void UndoTaste() { QTest::keyClick(MainForm, Qt::Key_Z, Qt::ControlModifier); }
    static void RedoTaste() { QTest::keyClick(MainForm, Qt::Key_Y, Qt::ControlModifier); }
};

// Every device type's page stacks the sections it shows without gaps or
// overlaps, in the order of the layout table.
TEST_F(SettingsPageTest, PanelsStackAsTheTableSays)
{
    QStringList wrong;
    for (int type = FirstDeviceType; type <= LastDeviceType; ++type) {
        if (!IsKnownDevice(type))
            continue;
        BuildDeviceInfo(type, DeviceInfo);
        FrameSettings->Anordnen();
        int top = 0;
        for (TSektion s : SichtbareSektionen(DeviceInfo, AlleOffen, DeviceChannelsB(type))) {
            QWidget* p = FrameSettings->Sektion(s);
            if (p->isHidden() || p->y() != top)
                wrong << QStringLiteral("%1: %2 at %3, expected %4").arg(type).arg(SektionName(s)).arg(p->y()).arg(top);
            top += p->height();
        }
        for (int s = 0; s < SektionAnzahl; ++s) {
            const auto sektion = static_cast<TSektion>(s);
            if (!SektionSichtbar(sektion, DeviceInfo, AlleOffen, DeviceChannelsB(type)) && !FrameSettings->Sektion(sektion)->isHidden()) {
                const auto folge = StapelFolge(EinKanalLayout(DeviceInfo));
                if (std::find(folge.begin(), folge.end(), sektion) != folge.end())
                    wrong << QStringLiteral("%1: %2 shown").arg(type).arg(SektionName(sektion));
            }
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// A project that fills every setting, opened on each device type as the
// screenshot gallery does: every list the page shows has one of its entries
// selected (a value the device does not offer would leave a list blank).
TEST_F(SettingsPageTest, EveryShownListHoldsAValueOfTheProject)
{
    QStringList leer;
    for (int type = FirstDeviceType; type <= LastDeviceType; ++type) {
        if (DeviceName(type).isEmpty() || !(DeviceOptions(type) & FlagC::Settings))
            continue;
        BuildRichProject(type);
        MainForm->ProjektInitialisieren(2);
        MainForm->ProjektAktualisieren();
        MainForm->SetActivePage(MainForm->Sheet(TSheet::Settings));
        QApplication::processEvents();
        for (const QComboBox* c : FrameSettings->findChildren<QComboBox*>())
            if (c->isVisibleTo(FrameSettings) && c->currentText().isEmpty())
                leer << QStringLiteral("%1: %2 in %3").arg(type).arg(c->objectName(), c->parentWidget()->objectName());
    }
    EXPECT_TRUE(leer.isEmpty()) << leer.join(u'\n').toStdString();
}

// Tab walks the controls line by line, the rows made in code among them.
TEST_F(SettingsPageTest, TabFollowsThePage)
{
    Zeigen(4, [] { Data.Setting.Ferien[1].Fu = 1; });
    TPanelFerien* row = FrameSettings->FerienZeilen()[0];
    row->FTntComboBoxZustand->setFocus();
    const QWidget* erwartet[] = {row->FPanelStart->FEditDatum, row->FPanelStart->FEditStunde,
        row->FPanelEnde->FEditDatum, row->FPanelEnde->FEditStunde, FrameSettings->FerienZeilen()[1]->FTntComboBoxZustand};
    for (const QWidget* w : erwartet) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w);
    }
}

TEST_F(SettingsPageTest, HeaderClicksCloseAndOpenSections)
{
    Zeigen(4);
    QWidget* ferien = FrameSettings->Sektion(TSektion::Ferien);
    QWidget* option = FrameSettings->Sektion(TSektion::Option);
    const int optionTop = option->y();
    const int offen = ferien->height();
    Klicken(W<QLabel>("TntLabelFerien"));
    EXPECT_EQ(ferien->height(), 32);
    EXPECT_EQ(option->y(), optionTop - offen + 32);
    Klicken(W<QLabel>("ImageFerien"));
    EXPECT_EQ(ferien->height(), offen);
    // One channel shows no channel label; two channels show both.
    EXPECT_TRUE(FrameSettings->FerienZeilen()[0]->FTntLabelC->isVisibleTo(FrameSettings));
    Zeigen(68);
    EXPECT_FALSE(FrameSettings->FerienZeilen()[0]->FTntLabelC->isVisibleTo(FrameSettings));
    EXPECT_FALSE(FrameSettings->ExternZeilen()[0]->FTntLabelC->isVisibleTo(FrameSettings));
}

struct TStoreFall {
    int Type;
    std::function<QComboBox*()> Control;
    std::function<void()> Vorher;
    int Position;
    std::function<int()> Feld;
    int Erwartet;
};

QComboBox* Combo(const char* name)
{
    return FrameSettings->findChild<QComboBox*>(QString::fromLatin1(name));
}

// Each list stores its choice in its field, chosen with the mouse from the
// open list.
TEST_F(SettingsPageTest, ListsStoreIntoTheirFields)
{
    TSetting& s = Data.Setting;
    const auto named = [](const char* name) { return [name] { return Combo(name); }; };
    const auto regel = [](int position) { return [position] { SetSoWiRule(Data.Setting.SoWi, position); }; };
    const auto rows = [] { return FrameSettings->ExternZeilen(); };
    const std::vector<TStoreFall> faelle{
        {4, named("ComboBoxFormatZeit"), {}, 1, [&s] { return s.FZe; }, 1},
        {4, named("ComboBoxFormatDatum"), {}, 2, [&s] { return s.FDa; }, 2},
        {4, named("TntComboBoxSettingsErsterWoTag"), {}, 3, [&s] { return s.EWo; }, 3},
        {4, named("TntComboBoxLCD"), {}, 1, [&s] { return s.LCD; }, 1},
        {4, [] { return FrameSettings->FerienZeilen()[1]->FTntComboBoxZustand; }, {}, 1, [&s] { return s.Ferien[2].Fu; }, 1},
        {4, [rows] { return rows()[1]->FTntComboBoxEingang; }, {}, 2, [&s] { return s.Extern[2].FE; }, 2},
        {4, [rows] { return rows()[0]->FTntComboBoxTaster; }, [&s] { s.Extern[1].FE = 1; }, 1, [&s] { return s.Extern[1].FT; }, 1},
        {4, [rows] { return rows()[0]->FTntComboBoxSchalter; }, [&s] { s.Extern[1].FE = 2; }, 1, [&s] { return s.Extern[1].FS; }, 1},
        {4, [rows] { return rows()[0]->FPanelTimer->Combo; }, [&s] { s.Extern[1].FE = 1; s.Extern[1].FT = 1; }, 1,
            [&s] { return s.Extern[1].Zu; }, 1},
        {74, [rows] { return rows()[0]->FPanelTreppenlicht->Combo; }, [&s] { s.Extern[1].FE = 1; s.Extern[1].FT = 2; }, 1,
            [&s] { return s.Extern[1].Na; }, 1},
        {43, named("TntComboBoxOsterregel"), {}, 1, [&s] { return s.Osr; }, 1},
        {54, named("TntComboBoxKombination"), {}, 2, [&s] { return s.Kombi; }, 2},
        {54, named("TntComboBoxUmschalttag"), [&s] { s.Kombi = 2; }, 3, [&s] { return s.UTag; }, 3},
        {37, named("TntComboBoxMessImpuls"), {}, 1, [] { return int(TarifDaten.Impuls[1].Ty); }, 1},
        {37, named("TntComboBoxEinAus"), [] { TarifDaten.Impuls[1].Ty = 1; }, 0, [] { return int(TarifDaten.Impuls[1].Ea); }, 0},
        {37, named("TntComboBoxPeriode"), [] { TarifDaten.Impuls[1].Ty = 1; }, 3, [] { return TarifDaten.Impuls[1].Pe; }, 4},
        {37, named("TntComboBoxLaenge"), [] { TarifDaten.Impuls[1].Ty = 1; }, 4, [] { return TarifDaten.Impuls[1].La; }, 5},
        // A free rule: the summer-to-winter hour and weekday follow the
        // winter-to-summer ones.
        {4, named("TntComboBoxWiSoStunde"), regel(7), 4, [&s] { return s.SoWi.SSt.Stunde * 100 + s.SoWi.SSSt.Stunde; }, 404},
        {4, named("TntComboBoxWiSoWochentag"), regel(7), 2, [&s] { return s.SoWi.SWo * 10 + s.SoWi.SSWo; }, 22},
        {4, named("TntComboBoxWiSoWoche"), regel(7), 3, [&s] { return int(s.SoWi.SWS.Tag); }, 4},
        // The own rule (position 7 of this device): both rows are free.
        {43, named("TntComboBoxWiSoStunde"), regel(7), 4, [&s] { return s.SoWi.SSt.Stunde * 100 + s.SoWi.SSSt.Stunde; }, 402},
        {43, named("TntComboBoxSoWiWochentag"), regel(7), 3, [&s] { return s.SoWi.SWo * 10 + s.SoWi.SSWo; }, 63},
        // From a date back to a week rule: day 17 becomes the last week.
        {43, named("TntComboBoxWiSoArt"), [&s] { SetSoWiRule(s.SoWi, 7); s.SoWi.SWEr = 1; s.SoWi.SWS.Tag = 17; }, 0,
            [&s] { return int(s.SoWi.SWS.Tag); }, 5},
    };
    int i = 0;
    for (const TStoreFall& f : faelle) {
        SCOPED_TRACE(i++);
        Zeigen(f.Type, f.Vorher);
        Waehlen(f.Control(), f.Position);
        EXPECT_EQ(f.Feld(), f.Erwartet);
        EXPECT_EQ(ProjektGeaendert, 1);
        // Every settings change can be undone.
        EXPECT_TRUE(UndoVerfuegbar());
    }
}

TEST_F(SettingsPageTest, SpinsStoreTheirValues)
{
    Zeigen(4, [] { SetSoWiRule(Data.Setting.SoWi, 7); });
    QSpinBox* service = FrameSettings->ServiceZeilen()[1]->FSpinEditService;
    InsFeld(service);
    Taste(Qt::Key_A, Qt::ControlModifier);
    Tasten(QStringLiteral("250"));
    Taste(Qt::Key_Tab);
    EXPECT_EQ(Data.Setting.Se[2], 250);
    QSpinBox* monat = W<QSpinBox>("SpinEditWiSoMonat");
    InsFeld(monat);
    Taste(Qt::Key_Up);
    EXPECT_EQ(Data.Setting.SoWi.SWS.Monat, 4);
}

// A month of the user's own rule emptied, Escape, the month typed again and
// Tab, then another month: typing into one field changes no other, and the
// field holds what was typed.
TEST_F(SettingsPageTest, TypingAMonthChangesThatMonthAlone)
{
    const struct {
        int Type;
        const char* Spin;
        bool SommerWinter;
    } faelle[] = {
        {43, "SpinEditWiSoMonat", false},
        {43, "SpinEditSoWiMonat", true},
        {47, "SpinEditWiSoMonat", false},
        {47, "SpinEditSoWiMonat", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.Type << " " << f.Spin);
        Zeigen(f.Type, EigeneRegel);
        const TSoWiRegel vorher = Data.Setting.SoWi;
        const QByteArray datei = Datei();
        auto* spin = W<QSpinBox>(f.Spin);
        const QString alt = spin->text();
        InsFeld(spin);
        Taste(Qt::Key_End);
        Taste(Qt::Key_Backspace);
        Taste(Qt::Key_Backspace);
        Taste(Qt::Key_Home);
        Taste(Qt::Key_Delete);
        Taste(Qt::Key_Escape);
        Taste(Qt::Key_A, Qt::ControlModifier);
        Tasten(alt);
        Taste(Qt::Key_Tab);
        EXPECT_EQ(spin->text(), alt);
        EXPECT_EQ(Data.Setting.SoWi, vorher);
        EXPECT_EQ(W<QComboBox>("TntComboBoxWiSoStunde")->currentIndex(), 1);
        EXPECT_EQ(W<QComboBox>("TntComboBoxSoWiStunde")->currentIndex(), 4);
        EXPECT_TRUE(Datei() == datei);
        EXPECT_EQ(ProjektGeaendert, 0);

        InsFeld(spin);
        Taste(Qt::Key_A, Qt::ControlModifier);
        Tasten(QStringLiteral("11"));
        Taste(Qt::Key_Tab);
        EXPECT_EQ(spin->text(), QStringLiteral("11"));
        TSoWiRegel erwartet = vorher;
        (f.SommerWinter ? erwartet.SSW : erwartet.SWS).Monat = 11;
        EXPECT_EQ(Data.Setting.SoWi, erwartet);
    }
}

// One finished edit of a field is one undo step: the number typed comes
// back whole, never half-typed, and what is saved after it is the number.
TEST_F(SettingsPageTest, AFinishedSpinEditIsOneUndoStep)
{
    Zeigen(43, [] {
        EigeneRegel();
        Data.Setting.SoWi.SSW.Monat = 9;
    });
    const QByteArray vorher = Datei();
    auto* monat = W<QSpinBox>("SpinEditSoWiMonat");
    InsFeld(monat);
    Taste(Qt::Key_A, Qt::ControlModifier);
    Tasten(QStringLiteral("11"));
    Taste(Qt::Key_Tab);
    const QByteArray elf = Datei();
    const QString datei = TempPath(QStringLiteral("elf.kpr"));
    ASSERT_EQ(SaveProjectFile(QFile::encodeName(datei)), 0);
    QFile gespeichert(datei);
    ASSERT_TRUE(gespeichert.open(QIODevice::ReadOnly));
    EXPECT_TRUE(gespeichert.readAll() == elf);
    EXPECT_EQ(Data.Setting.SoWi.SSW.Monat, 11);

    UndoTaste();
    EXPECT_EQ(Data.Setting.SoWi.SSW.Monat, 9);
    EXPECT_EQ(monat->text(), QStringLiteral("9"));
    EXPECT_TRUE(Datei() == vorher);
    EXPECT_FALSE(UndoVerfuegbar());
    RedoTaste();
    EXPECT_EQ(Data.Setting.SoWi.SSW.Monat, 11);
    EXPECT_TRUE(Datei() == elf);
}

// A month typed with a digit the field refused ("13" shows "1"), also with
// digits typed on after it ("130" shows "10"), is no number of the user's:
// leaving the field, Return, another field's edit or a save stores nothing,
// and the field shows its month again.
TEST_F(SettingsPageTest, ANumberWithARefusedDigitIsNotStored)
{
    ScriptedFileDialogs files;
    files.SaveAnswer = TempPath(QStringLiteral("refused.pxa"));
    UseScriptedFileDialogs(&files);
    const struct {
        const char* Name;
        const char* Getippt;
        const char* Gezeigt;
        std::function<void()> Ende;
    } faelle[] = {
        {"Tab", "13", "1", [] { Taste(Qt::Key_Tab); }},
        {"Return", "13", "1", [] { Taste(Qt::Key_Return); }},
        {"a click on a holiday hour", "13", "1",
            [] { Klicken(FrameSettings->FerienZeilen()[0]->FPanelStart->FEditStunde); }},
        {"Ctrl+S", "13", "1", [] { Taste(Qt::Key_S, Qt::ControlModifier); }},
        {"typed on, Tab", "130", "10", [] { Taste(Qt::Key_Tab); }},
        {"typed on, Return", "130", "10", [] { Taste(Qt::Key_Return); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        Zeigen(68, [] {
            SetSoWiRule(Data.Setting.SoWi, 7);
            Data.Setting.SoWi.SWS.Monat = 4;
            Data.Setting.Ferien[1].Fu = 1;
        });
        const QByteArray vorher = Datei();
        auto* monat = W<QSpinBox>("SpinEditWiSoMonat");
        InsFeld(monat);
        Taste(Qt::Key_A, Qt::ControlModifier);
        Tasten(QString::fromLatin1(f.Getippt));
        ASSERT_EQ(monat->text(), QString::fromLatin1(f.Gezeigt)) << "the 3 is refused";
        f.Ende();
        EXPECT_EQ(Data.Setting.SoWi.SWS.Monat, 4);
        EXPECT_TRUE(Datei() == vorher);
        EXPECT_EQ(monat->text(), QStringLiteral("4"));
        EingabeSetzen(0);
    }
}

// A correction after a refused digit ends the refusal: the month then shown
// is typed, also when the correction gives the text shown before, and is
// stored as the field is left.
TEST_F(SettingsPageTest, ACorrectionAfterARefusedDigitIsStored)
{
    const struct {
        const char* Name;
        std::function<void()> Korrektur;
        int Danach;
    } faelle[] = {
        {"all typed over with the same digit",
            [] {
                Taste(Qt::Key_A, Qt::ControlModifier);
                Tasten(QStringLiteral("1"));
            },
            1},
        {"the digit selected and typed over itself",
            [] {
                Taste(Qt::Key_Left, Qt::ShiftModifier);
                Tasten(QStringLiteral("1"));
            },
            1},
        {"Backspace and another digit",
            [] {
                Taste(Qt::Key_Backspace);
                Tasten(QStringLiteral("2"));
            },
            2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        Zeigen(68, [] {
            SetSoWiRule(Data.Setting.SoWi, 7);
            Data.Setting.SoWi.SWS.Monat = 4;
        });
        auto* monat = W<QSpinBox>("SpinEditWiSoMonat");
        InsFeld(monat);
        Taste(Qt::Key_A, Qt::ControlModifier);
        Tasten(QStringLiteral("13"));
        ASSERT_EQ(monat->text(), QStringLiteral("1")) << "the 3 is refused";
        f.Korrektur();
        Taste(Qt::Key_Tab);
        EXPECT_EQ(Data.Setting.SoWi.SWS.Monat, f.Danach);
        EXPECT_EQ(monat->text(), QString::number(f.Danach));
        EXPECT_EQ(ProjektGeaendert, 1);
        EingabeSetzen(0);
    }
}

// A click on a number field's greyed arrow does nothing: the caret stays in
// the field, a number typed and not yet taken stays so, and nothing is
// stored. On the page of every device type, in each kind of number field it
// shows, at both ends of the range.
TEST_F(SettingsPageTest, AGreyedArrowKeepsTheCaretAndTheTyping)
{
    QStringList wrong;
    int checked = 0;
    for (int type = FirstDeviceType; type <= LastDeviceType; ++type) {
        if (!IsKnownDevice(type))
            continue;
        // A rule of the user's own months, where the device offers one.
        Zeigen(type, [] {
            for (int p = 0; p <= SoWiListMax(); ++p) {
                if (SoWiRuleOfIndex(p) == SoWiFrei || SoWiRuleOfIndex(p) == SoWiEigene) {
                    SetSoWiRule(Data.Setting.SoWi, p);
                    break;
                }
            }
        });
        std::map<QString, TSpinEdit*> felder; // one of each kind
        for (TSpinEdit* spin : FrameSettings->findChildren<TSpinEdit*>())
            if (spin->isVisibleTo(FrameSettings) && spin->isEnabled())
                felder.emplace(spin->objectName(), spin);
        for (const auto& [name, spin] : felder) {
            for (const bool oben : {true, false}) {
                for (const bool genommen : {true, false}) {
                    const int ende = oben ? spin->maximum() : spin->minimum();
                    InsFeld(spin);
                    ASSERT_FALSE(HasFatalFailure());
                    Taste(Qt::Key_A, Qt::ControlModifier);
                    Tasten(QString::number(oben ? ende - 1 : ende + 1));
                    Taste(Qt::Key_Return);
                    Taste(Qt::Key_A, Qt::ControlModifier);
                    Tasten(QString::number(ende));
                    if (genommen)
                        Taste(Qt::Key_Return);
                    const QByteArray datei = Datei();
                    const QString text = spin->text();
                    const int wert = spin->value();
                    Klicken(spin, ArrowCenter(spin, oben ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown));
                    ++checked;
                    if (!spin->hasFocus() || spin->text() != text || spin->value() != wert || Datei() != datei)
                        wrong << QStringLiteral("type %1, %2, the %3 arrow after %4 %5: %6, shows \"%7\", stores %8")
                                     .arg(type)
                                     .arg(name, oben ? QStringLiteral("up") : QStringLiteral("down"),
                                         genommen ? QStringLiteral("taking") : QStringLiteral("typing"))
                                     .arg(ende)
                                     .arg(spin->hasFocus() ? QStringLiteral("kept the caret")
                                                           : QStringLiteral("lost the caret"),
                                         spin->text())
                                     .arg(spin->value());
                }
            }
        }
        EingabeSetzen(0);
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// A key refused on the stored month leaves that month shown as it is stored:
// the first step (a click on an arrow, a wheel notch) steps from it and is
// stored at once, and an arrow greyed by it stays so.
TEST_F(SettingsPageTest, AKeyRefusedOnTheStoredMonthLeavesTheArrowsAsTheyWere)
{
    enum Schritt { KnopfAuf, KnopfAb, RadAuf };
    const struct {
        const char* Name;
        int Gespeichert;
        const char* Taste;
        Schritt Wie;
        int Danach;
    } faelle[] = {
        {"a letter, the up arrow", 9, "x", KnopfAuf, 10},
        {"a blank, a wheel notch up", 9, " ", RadAuf, 10},
        {"a digit past December, the greyed up arrow", 12, "3", KnopfAuf, 12},
        {"a digit past December, the down arrow", 12, "3", KnopfAb, 11},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        Zeigen(68, [&f] {
            SetSoWiRule(Data.Setting.SoWi, 7);
            Data.Setting.SoWi.SSW.Monat = f.Gespeichert;
        });
        auto* monat = W<QSpinBox>("SpinEditSoWiMonat");
        InsFeld(monat);
        ASSERT_FALSE(HasFatalFailure());
        Taste(Qt::Key_End);
        Tasten(QString::fromLatin1(f.Taste));
        ASSERT_EQ(monat->text(), QString::number(f.Gespeichert)) << "the key is refused";
        switch (f.Wie) {
        case KnopfAuf: Klicken(monat, ArrowCenter(monat, QStyle::SC_SpinBoxUp)); break;
        case KnopfAb: Klicken(monat, ArrowCenter(monat, QStyle::SC_SpinBoxDown)); break;
        case RadAuf: WheelNotch(monat, 1); break;
        }
        EXPECT_EQ(Data.Setting.SoWi.SSW.Monat, f.Danach);
        EXPECT_EQ(monat->text(), QString::number(f.Danach));
        EXPECT_TRUE(monat->hasFocus());
        if (f.Danach == f.Gespeichert) {
            EXPECT_EQ(monat->findChild<QLineEdit*>()->selectedText(), QString()) << "a greyed arrow selects nothing";
        }
        EingabeSetzen(0);
    }
}

// A number typed and not yet taken is the project's when the window closes:
// the question whether to save it comes.
TEST_F(SettingsPageTest, ClosingAsksToSaveANumberStillBeingTyped)
{
    Zeigen(43, EigeneRegel);
    auto* monat = W<QSpinBox>("SpinEditWiSoMonat");
    InsFeld(monat);
    Taste(Qt::Key_A, Qt::ControlModifier);
    Tasten(QStringLiteral("5"));
    std::deque<int> answers{3};
    std::vector<int> asked;
    AnswerMessagesFrom(answers, asked, 1);
    EXPECT_FALSE(MainForm->close());
    EXPECT_EQ(asked, std::vector<int>{2001});
    EXPECT_EQ(Data.Setting.SoWi.SWS.Monat, 5);
    ProjektGeaendert = 0;
}

// Dates and times open the shared editors over the value, with the limits
// of their field; a change is stored through the field codes.
TEST_F(SettingsPageTest, PopupEditsStoreThroughTheFieldCodes)
{
    Zeigen(4, [] { Data.Setting.Ferien[2].Fu = 1; });
    TPanelFerien* row = FrameSettings->FerienZeilen()[1];
    Klicken(row->FPanelStart->FEditStunde);
    ASSERT_TRUE(FrameZeit->isVisible());
    EXPECT_EQ(EditFieldCode(), 212u);
    EXPECT_EQ(AktZeile, 2);
    EXPECT_EQ(FrameZeit->geometry().topLeft(), PlatzUeber(row->FPanelStart->FEditStunde, FrameSettings).topLeft());
    Tippen(FrameZeit->findChild<QLineEdit*>(QStringLiteral("RightEditZeith")), QStringLiteral("7"));
    EXPECT_EQ(Data.Setting.Ferien[2].SZ, (TZeit{7, 0, 0}));
    EXPECT_EQ(row->FPanelStart->FEditStunde->text(), QStringLiteral("07:00"));

    Klicken(row->FPanelStart->FEditDatum);
    EXPECT_FALSE(FrameZeit->isVisible());
    ASSERT_TRUE(FrameDate->isVisible());
    EXPECT_EQ(AktEingabe, 110u);
    EXPECT_EQ(DatumAusDateTime(FrameDate->MaxDate), (TDatum{2098, 12, 31}));
    Klicken(row->FPanelEnde->FEditDatum);
    EXPECT_EQ(AktEingabe, 111u);
    EXPECT_EQ(DatumAusDateTime(FrameDate->MaxDate), (TDatum{2099, 12, 31}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    // The keyboard opens the same editors.
    row->FPanelEnde->FEditStunde->setFocus();
    QTest::keyClick(row->FPanelEnde->FEditStunde, Qt::Key_F2);
    EXPECT_EQ(EditFieldCode(), 213u);
    EXPECT_TRUE(FrameZeit->isVisible());

    // The staircase time changes in its minutes only.
    Zeigen(74, [] {
        Data.Setting.Extern[1].FE = 1;
        Data.Setting.Extern[1].FT = 2;
    });
    QLineEdit* treppe = FrameSettings->ExternZeilen()[0]->FPanelTreppenlicht->FEditZeit;
    Klicken(treppe);
    EXPECT_EQ(EditFieldCode(), 217u);
    EXPECT_FALSE(FrameZeit->findChild<QLineEdit*>(QStringLiteral("RightEditZeith"))->isEnabled()
        && !FrameZeit->findChild<QLineEdit*>(QStringLiteral("RightEditZeith"))->isReadOnly());
    Tippen(FrameZeit->findChild<QLineEdit*>(QStringLiteral("RightEditZeitm")), QStringLiteral("25"));
    EXPECT_EQ(Data.Setting.Extern[1].Tr, (TZeit{0, 25, 0}));
}

// A device that cannot use the Australian rule takes it as a free rule and
// says so.
TEST_F(SettingsPageTest, AustralianRuleBecomesTheFreeRule)
{
    Zeigen(4);
    QComboBox* liste = W<QComboBox>("TntComboBoxSoWi");
    Waehlen(liste, liste->count() - 1);
    EXPECT_EQ(messages_, QList<int>{3004});
    EXPECT_EQ(Data.Setting.SoWi.SRe, 7);
    EXPECT_EQ(liste->currentIndex(), 7);
    // The rule keeps the Australian days.
    EXPECT_EQ(Data.Setting.SoWi.SWS.Monat, 10);
}

TEST_F(SettingsPageTest, SwitchingTheExtensionOffAsksAndEmptiesItsChannels)
{
    Zeigen(7);
    QCheckBox* box = W<QCheckBox>("TntCheckBoxErweiterung");
    Klicken(box);
    ASSERT_EQ(Data.Setting.Erw, 1);
    ASSERT_TRUE(KanalGueltig(5));
    // Channel 5 holds a holiday period only and carries a name; channel 1
    // signals to it.
    Data.Setting.Ferien[5].Fu = 1;
    ProjektInfo.Kanalname[5] = QStringLiteral("Hall");
    Data.Setting.Sk[1] = 5;
    AktKanal = 5;
    FrameSettings->Anzeigen();

    std::deque<int> answers{7, 1};
    std::vector<int> asked;
    AnswerMessagesFrom(answers, asked, 1);
    Klicken(box);
    EXPECT_EQ(asked, std::vector<int>{1004});
    EXPECT_EQ(Data.Setting.Erw, 1);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(Data.Setting.Ferien[5].Fu, 1);

    Klicken(box);
    EXPECT_EQ(asked, (std::vector<int>{1004, 1004}));
    EXPECT_EQ(Data.Setting.Erw, 0);
    EXPECT_EQ(Data.Setting.Ferien[5].Fu, 0);
    EXPECT_TRUE(ProjektInfo.Kanalname[5].isEmpty());
    EXPECT_EQ(Data.Setting.Sk[1], 0);
    EXPECT_EQ(AktKanal, 1);
    EXPECT_EQ(ProjektGeaendert, 1);

    // Undone, the extension and its channel come back.
    UndoTaste();
    EXPECT_EQ(Data.Setting.Erw, 1);
    EXPECT_EQ(Data.Setting.Ferien[5].Fu, 1);
    EXPECT_EQ(ProjektInfo.Kanalname[5], QStringLiteral("Hall"));
    EXPECT_EQ(Data.Setting.Sk[1], 5);
}

// Changing a channel's function resets it: asked whenever it holds anything,
// refused without a trace, and undone with Ctrl+Z.
TEST_F(SettingsPageTest, ChannelFunctionChangeAsksAndCanBeUndone)
{
    Zeigen(43, [] { Data.Setting.Ferien[1].Fu = 1; });
    QComboBox* funktion = W<QComboBox>("TntComboBoxKanalFunktion");
    ASSERT_EQ(Data2.K[1].Speicher, 0); // no memory used: only a holiday period
    std::deque<int> answers{7, 1};
    std::vector<int> asked;
    AnswerMessagesFrom(answers, asked, 1);
    Waehlen(funktion, 1);
    EXPECT_EQ(asked, std::vector<int>{2102});
    EXPECT_EQ(Data.K[1].Kf, 0);
    EXPECT_EQ(Data.Setting.Ferien[1].Fu, 1);
    EXPECT_EQ(funktion->currentIndex(), 0);
    EXPECT_EQ(ProjektGeaendert, 0);

    Waehlen(funktion, 1);
    EXPECT_EQ(asked, (std::vector<int>{2102, 2102}));
    EXPECT_EQ(Data.K[1].Kf, 1);
    EXPECT_EQ(Data.Setting.Ferien[1].Fu, 0);

    UndoTaste();
    EXPECT_EQ(Data.K[1].Kf, 0);
    EXPECT_EQ(Data.Setting.Ferien[1].Fu, 1);
    EXPECT_EQ(funktion->currentIndex(), 0);
    RedoTaste();
    EXPECT_EQ(Data.K[1].Kf, 1);

    // An empty channel changes without a question.
    AktKanal = 2;
    FrameSettings->Anzeigen();
    Waehlen(funktion, 1);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(Data.K[2].Kf, 1);
}

TEST_F(SettingsPageTest, SignallingTargetAsksAndARefusalChangesNothing)
{
    Zeigen(8, [] { Data.Setting.Ferien[2].Fu = 1; });
    QComboBox* signal = W<QComboBox>("TntComboBoxSignalisierung");
    ASSERT_EQ(signal->count(), 2); // "Not active" and channel 2
    std::deque<int> answers{7, 1};
    std::vector<int> asked;
    AnswerMessagesFrom(answers, asked, 1);
    Waehlen(signal, 1);
    EXPECT_EQ(asked, std::vector<int>{2102});
    EXPECT_EQ(Data.Setting.Sk[1], 0);
    EXPECT_EQ(ProjektGeaendert, 0);
    EXPECT_EQ(signal->currentIndex(), 0);

    Waehlen(signal, 1);
    EXPECT_EQ(Data.Setting.Sk[1], 2);
    EXPECT_EQ(Data.Setting.Ferien[2].Fu, 0);
    EXPECT_EQ(ProjektGeaendert, 1);
    EXPECT_EQ(signal->currentIndex(), 1);

    // "Not active" asks nothing.
    Waehlen(signal, 0);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(Data.Setting.Sk[1], 0);
}

// The overview shows the memory each channel uses in the work copy.
TEST_F(SettingsPageTest, OverviewShowsTheMemoryCount)
{
    for (int type : {43, 7, 61}) {
        SCOPED_TRACE(type);
        Zeigen(type, [type] {
            if (type == 7)
                Data.Setting.Erw = 1;
            for (int k : {1, type == 7 ? 5 : 2}) {
                TSchaltzeit e;
                e.Zu = 1;
                e.Ze = TZeit{6, 30, 0};
                e.We = 0xFE;
                for (int n = 0; n < k; ++n)
                    Data.K[k].P[0].SZ.push_back(e);
                Data.K[k].P[0].SZ.back().Ze.Stunde = 7 + k;
            }
        });
        int gefuellt = 0;
        ModalDriver driver;
        driver.Then([&gefuellt](QWidget* modal) {
            auto* form = dynamic_cast<TFormOverview*>(modal);
            ASSERT_NE(form, nullptr);
            TDrawGrid* grid = form->Grid();
            EXPECT_EQ(grid->ColCount(), KanalAnzahl() + 1);
            for (int c = 1; c <= KanalAnzahl(); ++c) {
                const int k = KanalIndex(c);
                EXPECT_EQ(grid->CellText(c, 3), QString::number(Data2.K[k].Speicher)) << c;
                gefuellt += Data2.K[k].Speicher > 0 ? 1 : 0;
            }
            EXPECT_EQ(grid->CellText(0, 3), UebersichtZeileText(3));
            // Whole channel columns only: all of them, or as many as the
            // screen holds, never one cut at the right edge.
            const int spalte = grid->ColWidth(1) + 1;
            const int frei = grid->viewport()->width() - grid->ColWidth(0) - 1;
            EXPECT_TRUE(frei == KanalAnzahl() * spalte || (frei < KanalAnzahl() * spalte && frei % spalte == 0))
                << frei;
            QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("TntBitBtnOK")), Qt::LeftButton);
        });
        Klicken(W<QPushButton>("TntBitBtnOverview"));
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(gefuellt, 2);
    }
}

// The error search opens the closed holiday section that holds the faulty
// period.
TEST_F(SettingsPageTest, ErrorSearchOpensTheHolidaySection)
{
    Zeigen(4, [] {
        TFerien& f = Data.Setting.Ferien[2];
        f.Fu = 1;
        f.SD = TDatum{2030, 5, 2};
        f.ED = TDatum{2030, 5, 1};
    });
    Klicken(W<QLabel>("TntLabelFerien"));
    ASSERT_FALSE(FrameSettings->KastenOffen(TKasten::Ferien));
    MainForm->SetActivePage(MainForm->Sheet(TSheet::Week));
    EXPECT_TRUE(ErstenFehlerZeigen(*MainForm));
    EXPECT_EQ(MainForm->PageControl()->currentWidget(), MainForm->Sheet(TSheet::Settings));
    EXPECT_TRUE(FrameSettings->KastenOffen(TKasten::Ferien));
    EXPECT_EQ(FrameSettings->FerienZeilen()[1]->FTntLabelNote->text(), CheckText(137));
    EXPECT_TRUE(FrameSettings->FerienZeilen()[1]->isVisibleTo(FrameSettings));
}

// The report and the CSV export read the page's live labels.
TEST_F(SettingsPageTest, CaptionsComeFromThePage)
{
    Zeigen(4);
    // Every label the report and export repeat is on the page, by its name,
    // with its design text.
    for (const TCaptionKey& key : {caption::SettingsMessimpuls, caption::SettingsPeriode, caption::SettingsLaenge,
             caption::SettingsDateTime, caption::SettingsFormatZeit, caption::SettingsFormatDatum,
             caption::SettingsWochentag, caption::SettingsOsterregel, caption::SettingsSommerWinter,
             caption::SettingsIran, caption::SettingsFerien, caption::SettingsOption, caption::SettingsErweiterung,
             caption::SettingsKombination, caption::SettingsBetrStdZaehler, caption::SettingsService,
             caption::SettingsSignalisierung, caption::SettingsExtern, caption::SettingsLCD}) {
        const QString name = QString::fromLatin1(key.Label.data(), qsizetype(key.Label.size()));
        EXPECT_NE(FrameSettings->findChild<QLabel*>(name), nullptr) << name.toStdString();
        EXPECT_EQ(LabelCaption(key), DesignCaption(key)) << name.toStdString();
    }
    W<QLabel>("TntLabelLCD")->setText(QStringLiteral("Backlight"));
    EXPECT_EQ(LabelCaption(caption::SettingsLCD), QStringLiteral("Backlight"));
    EXPECT_EQ(LabelCaption(caption::SettingsFormatZeit), W<QLabel>("TntLabelFormatZeit")->text());
}

// A closed section keeps only its header line: the keyboard can neither
// reach nor change what it hides, and reaches it again once it opens.
TEST_F(SettingsPageTest, ClosedSectionsAreOutOfTheTabOrder)
{
    const struct {
        const char* Kopf;
        const char* Sektion;
        const char* Liste; // a list the open section shows
    } faelle[] = {
        {"TntLabelSommerWinter", "PanelSoWi", "TntComboBoxSoWi"},
        {"TntLabelDateTime", "PanelZeitDat", "ComboBoxFormatZeit"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Sektion);
        Zeigen(4, [] { SetSoWiRule(Data.Setting.SoWi, 7); });
        QWidget* sektion = W<QWidget>(f.Sektion);
        QComboBox* liste = W<QComboBox>(f.Liste);
        ASSERT_TRUE(TabFolge().contains(liste));
        Klicken(W<QLabel>(f.Kopf));
        ASSERT_LE(sektion->height(), 40);
        const TSetting vorher = Data.Setting;
        for (QWidget* w : TabFolge()) {
            EXPECT_FALSE(sektion->isAncestorOf(w)) << w->objectName().toStdString();
            // Down on whatever has the keyboard changes nothing the
            // closed section holds.
            if (sektion->isAncestorOf(w))
                QTest::keyClick(w, Qt::Key_Down);
        }
        EXPECT_EQ(Data.Setting.SoWi, vorher.SoWi);
        EXPECT_EQ(Data.Setting.FZe, vorher.FZe);
        Klicken(W<QLabel>(f.Kopf));
        EXPECT_TRUE(TabFolge().contains(liste)) << "open again";
    }
}

// A device with the Easter rule but without the formats shows the time/date
// section's header line and the Easter rule only: the format lists below the
// header line stay out of reach of the keyboard, the Easter rule is in it.
TEST_F(SettingsPageTest, TimeDateWithoutFormatsTabsToTheEasterRuleOnly)
{
    constexpr int OsterregelOhneFormate = 45;
    Zeigen(OsterregelOhneFormate);
    ASSERT_TRUE(W<QWidget>("PanelOsterregel")->isVisible());
    const QList<QWidget*> folge = TabFolge();
    EXPECT_TRUE(folge.contains(W<QComboBox>("TntComboBoxOsterregel")));
    for (const char* liste : {"ComboBoxFormatZeit", "ComboBoxFormatDatum", "TntComboBoxSettingsErsterWoTag"})
        EXPECT_FALSE(folge.contains(W<QComboBox>(liste))) << liste;
}

// A fixed day of the own rule takes 29 February, as the fill dialog of the
// own table does: in a common year it is the month's last day.
TEST_F(SettingsPageTest, OwnRuleTakesTheTwentyNinthOfFebruary)
{
    Zeigen(43, [] {
        SetSoWiRule(Data.Setting.SoWi, 7);
        Data.Setting.SoWi.SWEr = SoWiRegelFestDatum;
    });
    ASSERT_EQ(SoWiRuleOfIndex(Data.Setting.SoWi.SRe), SoWiEigene);
    QLineEdit* datum = W<QLineEdit>("EditWiSoDatum");
    ASSERT_TRUE(datum->isVisible());
    Klicken(datum);
    ASSERT_TRUE(FrameDate->isVisible());
    auto* edit = FrameDate->findChild<QLineEdit*>(QStringLiteral("EditDate"));
    edit->selectAll();
    QTest::keyClicks(edit, DatumMusterText(TDatum{2016, 2, 29}).left(5));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Data.Setting.SoWi.SWS.Monat, 2);
    EXPECT_EQ(Data.Setting.SoWi.SWS.Tag, 29);
    EXPECT_EQ(ProjektGeaendert, 1);
    EXPECT_EQ(datum->text(), DatumKurzText(TDatum{2016, 2, 29}));
    EXPECT_EQ(EvalSoWiYear(2025).SWS, (TDatum{2025, 2, 28}));
    EXPECT_EQ(EvalSoWiYear(2028).SWS, (TDatum{2028, 2, 29}));
}

// A screen reader names every list and spin of the page by the caption a
// sighted user reads beside it, not by the value it shows.
TEST_F(SettingsPageTest, EveryListAndSpinIsNamedByItsCaption)
{
    const struct {
        int Type;
        std::function<void()> Vorher;
    } faelle[] = {
        {4, [] { SetSoWiRule(Data.Setting.SoWi, 7); Data.Setting.Extern[1].FE = 1; Data.Setting.Extern[2].FE = 2; }},
        {43, [] { SetSoWiRule(Data.Setting.SoWi, 7); }},
        {54, [] { Data.Setting.Kombi = 2; }},
        {37, [] { TarifDaten.Impuls[1].Ty = 1; }},
        {7, [] { Data.Setting.Erw = 1; }},
    };
    QStringList ohne;
    for (const auto& f : faelle) {
        Zeigen(f.Type, f.Vorher);
        for (const QString& w : ControlsNamedByTheirValue(FrameSettings))
            ohne << QString::number(f.Type) + u' ' + w;
    }
    EXPECT_TRUE(ohne.isEmpty()) << ohne.join(u'\n').toStdString();
    // Each line of the rule editor says which change it sets.
    Zeigen(43, [] { SetSoWiRule(Data.Setting.SoWi, 7); });
    EXPECT_EQ(AccessibleName(W<QComboBox>("TntComboBoxSoWiStunde")),
        SommerWinterText() + u' ' + W<QLabel>("TntLabelStunde")->text());
    EXPECT_EQ(AccessibleName(W<QSpinBox>("SpinEditWiSoMonat")),
        WinterSommerText() + u' ' + W<QLabel>("TntLabelMonat")->text());
}

// Pictures of the page for a person to look at, in English and German, at
// two window sizes: written only when PLEXA_SCREENSHOT_DIR names a folder.
TEST_F(SettingsPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("PLEXA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "no PLEXA_SCREENSHOT_DIR";
    for (const auto& [sprache, code] : {std::pair{5, "en"}, std::pair{4, "de"}}) {
        Sprache = sprache;
        MainForm->SpracheUebersetzen();
        for (const QSize size : {QSize(1280, 900), QSize(1024, 768)}) {
            MainForm->resize(size);
            for (int type : {68, 43, 71, 73, 10, 7, 4, 37}) {
                Zeigen(type, [type] {
                    Data.Setting.Ferien[1].Fu = 1;
                    Data.Setting.Extern[1].FE = 1;
                    Data.Setting.Extern[1].FT = 1;
                    if (type == 7)
                        Data.Setting.Erw = 1;
                    if (type == 43)
                        SetSoWiRule(Data.Setting.SoWi, 7);
                    if (type == 71)
                        Data.Setting.Kombi = 2;
                    TarifDaten.Impuls[1].Ty = 1;
                });
                QApplication::processEvents();
                const QString name = QStringLiteral("%1/settings_%2_%3_%4.png").arg(dir).arg(type).arg(size.width()).arg(QLatin1String(code));
                EXPECT_TRUE(MainForm->grab().save(name));
            }
        }
        AktKanal = 1;
        Zeigen(7, [] { Data.K[1].P[0].SZ.push_back(TSchaltzeit{}); });
        ModalDriver driver;
        driver.Then([code](QWidget* modal) {
            EXPECT_TRUE(modal->grab().save(QStringLiteral("%1/overview_%2.png").arg(qEnvironmentVariable("PLEXA_SCREENSHOT_DIR")).arg(QLatin1String(code))));
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("TntBitBtnOK")), Qt::LeftButton);
        });
        Klicken(W<QPushButton>("TntBitBtnOverview"));
    }
    Sprache = 5;
    MainForm->SpracheUebersetzen();
}

} // namespace
