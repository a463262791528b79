#include "accessible_names.h"
#include "dialogs/form_sowi_fill.h"
#include "dialogs/form_sowi_tab.h"
#include "editors/frame_date.h"
#include "grid/draw_grid.h"
#include "io/ansi_codec.h"
#include "modal_driver.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "rules/selections.h"
#include "shell/forms.h"
#include "shell/clipboard_commands.h"
#include "shell/main_form.h"
#include "texts/language_codes.h"
#include "texts/texts.h"
#include "time/calendar.h"
#include "combo_picks.h"
#include "menu_picks.h"
#include "window_fixture.h"
#include "window_wait.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <string>

namespace {

class SoWiTableTest : public ActiveMainWindowTest {
protected:
    void SetUp() override
    {
        ActiveMainWindowTest::SetUp();
        NewProjectFor(68);
        ProjektGeaendert = 0;
    }
    static TDrawGrid* Grid() { return FormSoWiTab->Grid(); }
    static int Row(int year) { return year - ErstesJahr + 1; }
    static void ClickCell(int col, int year, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Grid()->ShowRow(Row(year));
        const QRect r = Grid()->CellRect(col, Row(year));
        ASSERT_FALSE(r.isEmpty()) << col << "," << year;
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, mods, r.center());
    }
    static void ClickCorner()
    {
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, Grid()->CellRect(0, 0).center());
    }
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }
    static TSoWiZeile& Zeile(int year) { return Data.Setting.SoWiTab.Zeilen[year]; }
    // Runs the table dialog as the settings page opens it, with the steps
    // given, and closes it afterwards with its button.
    static void RunTable(const std::function<void()>& steps)
    {
        ModalDriver driver;
        driver.Then([steps](QWidget* modal) {
            steps();
            Click(FormSoWiTab->findChild<QPushButton*>(QStringLiteral("TntBitBtnClose")));
            ExpectClosedBy(modal, "Close");
        });
        ShowSoWiTab();
        EXPECT_TRUE(driver.Done());
        EXPECT_NE(ZwischenablageArt, 4u) << "the table gives the clipboard focus back";
    }
};

TEST_F(SoWiTableTest, HourCellActivatesTheYearAndStoresThePickedHour)
{
    RunTable([] {
        ASSERT_EQ(ZwischenablageArt, 4u);
        EXPECT_EQ(Grid()->TextOf(1, Row(2030)), QString()) << "an inactive year shows no dates";
        const int undo = UndoTop;
        ClickCell(2, 2030);
        EXPECT_EQ(Zeile(2030).A, 1);
        EXPECT_EQ(Zeile(2030).WD, (TDatum{2016, 3, 1})) << "the defaults stay";
        QComboBox* hours = FormSoWiTab->ComboStunde();
        ASSERT_EQ(hours->count(), 23);
        EXPECT_EQ(hours->itemText(0), StundeVorText(0));
        EXPECT_EQ(hours->currentIndex(), 2);
        PickOpenItem(hours, 3);
        EXPECT_EQ(Zeile(2030).WSt, 3);
        EXPECT_EQ(ProjektGeaendert, 1);
        EXPECT_EQ(UndoTop, undo) << "no undo step: the program's undo state does not hold the table";
        EXPECT_FALSE(hours->isVisible());
        ClickCell(4, 2031);
        EXPECT_EQ(FormSoWiTab->ComboStunde()->itemText(1), StundeZurueckText(1));
        PickOpenItem(FormSoWiTab->ComboStunde(), 22);
        EXPECT_EQ(Zeile(2031).SSt, 22);
        EXPECT_EQ(Grid()->TextOf(4, Row(2031)), StundeZurueckText(22));
    });
}

TEST_F(SoWiTableTest, DateCellTakesATypedDate)
{
    RunTable([] {
        ClickCell(3, 2040);
        ASSERT_TRUE(FrameDate->isVisible());
        EXPECT_EQ(FrameDate->parentWidget(), FormSoWiTab);
        auto* edit = FrameDate->findChild<QLineEdit*>(QStringLiteral("EditDate"));
        edit->selectAll();
        QTest::keyClicks(edit, DatumMusterText(TDatum{2040, 10, 28}));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(Zeile(2040).SD, (TDatum{2040, 10, 28}));
        EXPECT_EQ(Zeile(2040).A, 1);
        EXPECT_EQ(ProjektGeaendert, 1);
        EXPECT_EQ(Grid()->TextOf(3, Row(2040)), DatumKurzText(TDatum{2040, 10, 28}));
    });
}

TEST_F(SoWiTableTest, NameIsUpperCaseAndItsKeysNeverReachTheTable)
{
    Zeile(2010).A = 1;
    Zeile(2010).WSt = 5;
    RunTable([] {
        ClickCorner(); // every year
        ASSERT_EQ(CountSoWiSelected(), 92);
        QLineEdit* name = FormSoWiTab->EditName();
        Click(name);
        ASSERT_EQ(CountSoWiSelected(), 92) << "focus in the name";
        QTest::keyClicks(name, QStringLiteral("sommer-2024#"));
        // A letter the device lacks passes the keys and goes in the name.
        QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QString::fromUtf8("\u00e4"));
        QApplication::sendEvent(name, &umlaut);
        EXPECT_EQ(name->text(), QStringLiteral("SOMMER-2024"));
        EXPECT_EQ(Data.Setting.SoWiTab.Na, QByteArray("SOMMER-2024"));
        EXPECT_EQ(ProjektGeaendert, 1);
        for (const auto& [key, mods] : {std::pair{Qt::Key_Delete, Qt::NoModifier}, std::pair{Qt::Key_X, Qt::ControlModifier},
                 std::pair{Qt::Key_Escape, Qt::NoModifier}})
        {
            QTest::keyClick(name, key, mods);
            EXPECT_EQ(CountSoWiSelected(), 92) << key;
        }
        EXPECT_EQ(CountSoWiSelected(), 92) << "keys typed into the name leave the table alone";
        EXPECT_EQ(Zeile(2010).WSt, 5);
        EXPECT_TRUE(FormSoWiTab->isVisible()) << "Escape does not close the dialog";
        // The same Delete on the table resets the selected years.
        ClickCorner();
        QTest::keyClick(Grid(), Qt::Key_Delete);
        EXPECT_EQ(Zeile(2010), TSoWiZeile{});
    });
}

// The table's name holds 13 characters once upper-cased: "ß" takes two
// ("SS"), and one that no longer fits whole is refused.
TEST_F(SoWiTableTest, NameFitsItsFieldOnceUpperCased)
{
    RunTable([] {
        QLineEdit* name = FormSoWiTab->EditName();
        Click(name);
        QTest::keyClicks(name, QString(13, QChar(u'\u00df')));
        EXPECT_EQ(Data.Setting.SoWiTab.Na, QByteArray(12, 'S'));
        QTest::keyClicks(name, QStringLiteral("xy"));
        EXPECT_EQ(Data.Setting.SoWiTab.Na, QByteArray(12, 'S') + 'X');
        EXPECT_EQ(name->text(), QString(12, u'S') + u'X');
    });
}

TEST_F(SoWiTableTest, SelectionByYearColumnAndEscape)
{
    RunTable([] {
        ClickCell(0, 2012);
        ClickCell(0, 2009, Qt::ShiftModifier);
        EXPECT_EQ(CountSoWiSelected(), 4);
        EXPECT_EQ(FirstSoWiSelected(), 2009);
        ClickCell(0, 2020, Qt::ControlModifier);
        EXPECT_EQ(CountSoWiSelected(), 5);
        QTest::keyClick(Grid(), Qt::Key_Escape);
        EXPECT_EQ(CountSoWiSelected(), 0);
        EXPECT_TRUE(FormSoWiTab->isVisible());
        // A right click selects the year and opens the edit popup over the
        // dialog; its Delete resets the year.
        Zeile(2015).A = 1;
        const QRect r = Grid()->CellRect(1, Row(2015));
        QTest::mouseClick(Grid()->viewport(), Qt::RightButton, Qt::NoModifier, r.center());
        EXPECT_EQ(CountSoWiSelected(), 1);
        QMenu* edit = MainForm->ClipboardCommands()->EditPopup();
        ASSERT_NO_FATAL_FAILURE(MenuOpen(edit));
        QAction* del = edit->findChild<QAction*>(QStringLiteral("PopupDelete"));
        ASSERT_TRUE(del->isEnabled());
        ClickMenuItem({edit}, del, FormSoWiTab);
        EXPECT_EQ(Zeile(2015), TSoWiZeile{});
    });
}

TEST_F(SoWiTableTest, ClearAllLeavesInactiveDefaultRows)
{
    Data.Setting.SoWiTab.Na = "OLD";
    Zeile(2050).A = 1;
    Zeile(2050).SSt = 7;
    RunTable([] { Click(FormSoWiTab->findChild<QPushButton*>(QStringLiteral("TntBitBtnClear"))); });
    EXPECT_EQ(Data.Setting.SoWiTab.Na, QByteArray());
    for (int y = ErstesJahr; y <= LetztesJahr; ++y)
        EXPECT_EQ(Zeile(y), TSoWiZeile{}) << y;
    EXPECT_EQ(ProjektGeaendert, 1);
}

// ---- The fill dialog ------------------------------------------------------------------

class SoWiFillTest : public SoWiTableTest {
protected:
    // Opens the fill dialog from the table dialog and runs the steps in it.
    static void RunFill(const std::function<void()>& steps)
    {
        // A timer does not fire again inside its own handler: the nested
        // dialog gets a driver of its own, made once the table is up.
        ModalDriver driver;
        QStringList inner;
        driver.Then([&steps, &inner](QWidget*) {
            ModalDriver fill;
            fill.Then([&steps](QWidget* modal) {
                EXPECT_EQ(modal, FormSoWiFill);
                steps();
                Click(Button("TntBitBtnClose"));
            });
            Click(FormSoWiTab->findChild<QPushButton*>(QStringLiteral("TntBitBtnShowAutoFill")));
            EXPECT_TRUE(fill.Done());
            inner = fill.Seen;
            Click(FormSoWiTab->findChild<QPushButton*>(QStringLiteral("TntBitBtnClose")));
        });
        ShowSoWiTab();
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(driver.Seen, (QStringList{"FormSoWiTab"}));
        EXPECT_EQ(inner, (QStringList{"FormSoWiFill"}));
    }
    template <typename T> static T* Named(const char* name)
    {
        T* w = FormSoWiFill->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QComboBox* Combo(const char* name) { return Named<QComboBox>(name); }
    static QSpinBox* Spin(const char* name) { return Named<QSpinBox>(name); }
    static QLineEdit* Edit(const char* name) { return Named<QLineEdit>(name); }
    static QPushButton* Button(const char* name) { return Named<QPushButton>(name); }
    static QWidget* Widget(const char* name) { return Named<QWidget>(name); }
    // Clicks into a spin's number, as a user does before typing, and keys
    // for whatever has the keyboard.
    static void InsFeld(QSpinBox* spin)
    {
        // The click gives the keyboard once the dialog is the active window
        // (its platform window may say so a little earlier).
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == FormSoWiFill; }, WindowWaitMs));
        auto* zahl = spin->findChild<QLineEdit*>();
        QTest::mouseClick(zahl, Qt::LeftButton, Qt::NoModifier, QPoint(4, zahl->height() / 2));
        ASSERT_TRUE(spin->hasFocus());
    }
    static void Taste(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }
    // Types the number over the field's and leaves the field with Tab.
    static void SetSpin(QSpinBox* spin, int value)
    {
        InsFeld(spin);
        Taste(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, QString::number(value));
        Taste(Qt::Key_Tab);
        ASSERT_EQ(spin->value(), value);
    }
};

TEST_F(SoWiFillTest, OwnRuleOverAYearRange)
{
    RunFill([] {
        EXPECT_TRUE(Widget("PanelEigeneRegel")->isVisible());
        // To summer time: the last Sunday of March at 2.
        PickItem(Combo("TntComboBoxWiSoArt"), 0);
        PickItem(Combo("TntComboBoxWiSoWoche"), 4);
        SetSpin(Spin("SpinEditWiSoMonat"), 3);
        PickItem(Combo("TntComboBoxWiSoWochentag"), 6);
        PickItem(Combo("TntComboBoxWiSoStunde"), 2);
        // To winter time: a fixed 29 February at 3.
        PickItem(Combo("TntComboBoxSoWiArt"), 1);
        EXPECT_TRUE(Edit("EditSoWiDatum")->isVisible());
        EXPECT_FALSE(Combo("TntComboBoxSoWiWoche")->isVisible());
        Click(Edit("EditSoWiDatum"));
        ASSERT_TRUE(FrameDate->isVisible());
        auto* edit = FrameDate->findChild<QLineEdit*>(QStringLiteral("EditDate"));
        edit->selectAll();
        QTest::keyClicks(edit, DatumMusterText(TDatum{2016, 2, 29}).left(5));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(FormSoWiFill->EigeneRegel().SSW.Monat, 2);
        EXPECT_EQ(FormSoWiFill->EigeneRegel().SSW.Tag, 29);
        PickItem(Combo("TntComboBoxSoWiStunde"), 3);
        EXPECT_EQ(ProjektGeaendert, 0) << "the dialog's own rule is no project data";
        const int undo = UndoTop;

        SetSpin(Spin("SpinEditFrom"), 2024);
        SetSpin(Spin("SpinEditTo"), 2025);
        Click(Button("TntBitBtnAutoFill"));
        EXPECT_EQ(ProjektGeaendert, 1);
        EXPECT_EQ(UndoTop, undo) << "no undo step: the program's undo state does not hold the table";
        EXPECT_EQ(FormSoWiTab->Grid()->TextOf(1, Row(2024)), DatumKurzText(TDatum{2024, 3, 31}));
    });
    EXPECT_EQ(Zeile(2024).A, 1);
    EXPECT_EQ(Zeile(2024).WD, (TDatum{2024, 3, 31}));
    EXPECT_EQ(Zeile(2024).WSt, 2);
    EXPECT_EQ(Zeile(2024).SD, (TDatum{2024, 2, 29}));
    EXPECT_EQ(Zeile(2024).SSt, 3);
    EXPECT_EQ(Zeile(2025).SD, (TDatum{2025, 2, 28})) << "29 February of a common year is its 28th";
    EXPECT_EQ(Zeile(2023), TSoWiZeile{});
    EXPECT_EQ(Zeile(2026), TSoWiZeile{});
    EXPECT_EQ(Data.Setting.SoWiTab.Na, QByteArray("OWN RULE"));
}

// The own rule's translated name is cleaned and cut like a typed name.
TEST_F(SoWiFillTest, OwnRuleNameFollowsTheTablesRuleInEveryLanguage)
{
    Sprache = LanguageIndex("fr");
    MainForm->SpracheUebersetzen();
    RunFill([] { Click(Button("TntBitBtnAutoFill")); });
    Sprache = SpracheEnglisch;
    MainForm->SpracheUebersetzen();
    EXPECT_EQ(Data.Setting.SoWiTab.Na, QByteArray("RGLE PERSONNE"));
}

// A screen reader names each list and spin by its change's caption and the
// label beside it, in either kind of rule.
TEST_F(SoWiFillTest, EveryListAndSpinIsNamedByItsCaption)
{
    RunFill([] {
        QStringList ohne;
        for (int art : {0, 1}) {
            PickItem(Combo("TntComboBoxWiSoArt"), art);
            PickItem(Combo("TntComboBoxSoWiArt"), art);
            ohne << ControlsNamedByTheirValue(FormSoWiFill);
        }
        EXPECT_TRUE(ohne.isEmpty()) << ohne.join(u'\n').toStdString();
        EXPECT_EQ(AccessibleName(Combo("TntComboBoxSoWiWochentag")),
            SommerWinterText() + u' ' + Named<QLabel>("TntLabelSoWiWochentag")->text());
    });
}

TEST_F(SoWiFillTest, IsraelTableAndReversedRanges)
{
    RunFill([] {
        PickItem(Combo("TntComboBoxAutoFill"), 1);
        EXPECT_FALSE(Widget("PanelEigeneRegel")->isVisible());
        SetSpin(Spin("SpinEditFrom"), 2030);
        SetSpin(Spin("SpinEditTo"), 2025);
        Click(Button("TntBitBtnAutoFill"));
        EXPECT_EQ(Data.Setting.SoWiTab.Na, QByteArray()) << "nothing filled, the name stays";
        SetSpin(Spin("SpinEditFrom"), 2008);
        SetSpin(Spin("SpinEditTo"), 2099);
        Click(Button("TntBitBtnAutoFill"));
        EXPECT_EQ(Data.Setting.SoWiTab.Na, QByteArray("ISRAEL"));
        EXPECT_EQ(Zeile(2099).A, 1);
        EXPECT_EQ(Zeile(2099).WSt, 2);
        EXPECT_EQ(Zeile(2099).SSt, 1);
        // Back to the own rule: a reversed range fills nothing but renames.
        PickItem(Combo("TntComboBoxAutoFill"), 0);
        EXPECT_TRUE(Widget("PanelEigeneRegel")->isVisible());
        SetSpin(Spin("SpinEditFrom"), 2030);
        SetSpin(Spin("SpinEditTo"), 2025);
        Click(Button("TntBitBtnAutoFill"));
        EXPECT_EQ(Data.Setting.SoWiTab.Na, QByteArray("OWN RULE"));
    });
}

// A month emptied with the keys and left shows its month again: the rule
// keeps it and the fill uses it (it never takes the "1" on the way).
TEST_F(SoWiFillTest, AnEmptiedMonthShowsItsMonthAgain)
{
    RunFill([] {
        QSpinBox* monat = Spin("SpinEditSoWiMonat");
        ASSERT_TRUE(monat->isVisible());
        ASSERT_EQ(monat->text(), QStringLiteral("10"));
        InsFeld(monat);
        Taste(Qt::Key_End);
        Taste(Qt::Key_Backspace);
        Taste(Qt::Key_Backspace);
        EXPECT_EQ(monat->text(), QString());
        Taste(Qt::Key_Tab);
        EXPECT_EQ(monat->text(), QStringLiteral("10"));
        EXPECT_EQ(FormSoWiFill->EigeneRegel().SSW.Monat, 10);
        SetSpin(Spin("SpinEditFrom"), 2024);
        SetSpin(Spin("SpinEditTo"), 2024);
        Click(Button("TntBitBtnAutoFill"));
    });
    EXPECT_EQ(Zeile(2024).A, 1);
    EXPECT_EQ(Zeile(2024).SD.Monat, 10);
}

// A month retyped over its selection after a refused digit is the month
// typed, though the text comes out as the refusal left it: Apply fills it.
TEST_F(SoWiFillTest, AMonthRetypedAfterARefusedDigitIsFilled)
{
    RunFill([] {
        SetSpin(Spin("SpinEditFrom"), 2024);
        SetSpin(Spin("SpinEditTo"), 2024);
        QSpinBox* monat = Spin("SpinEditSoWiMonat");
        InsFeld(monat);
        Taste(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(monat, QStringLiteral("13"));
        ASSERT_EQ(monat->text(), QStringLiteral("1")) << "the 3 is refused";
        Taste(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(monat, QStringLiteral("1"));
        Click(Button("TntBitBtnAutoFill"));
        EXPECT_EQ(monat->text(), QStringLiteral("1"));
    });
    EXPECT_EQ(Zeile(2024).A, 1);
    EXPECT_EQ(Zeile(2024).SD.Monat, 1);
}

// Unfinished text in a number field stops Apply: nothing is filled, the
// field shows its number again, selected, with the focus; the next Apply
// fills with what is shown.
TEST_F(SoWiFillTest, UnfinishedNumbersFillNothing)
{
    const struct {
        const char* Spin;
        const char* Getippt;
    } faelle[] = {
        {"SpinEditFrom", "20"},
        {"SpinEditTo", "20"},
        {"SpinEditWiSoMonat", ""},
        // The 3 is refused: the "1" shown is no month the user typed; a
        // blank after it is dropped and leaves it so, and so does a digit
        // typed on after it.
        {"SpinEditSoWiMonat", "13"},
        {"SpinEditSoWiMonat", "13 "},
        {"SpinEditSoWiMonat", "130"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.Spin) + " \"" + f.Getippt + '"');
        Data.Setting.SoWiTab = TSoWiTab{};
        ProjektGeaendert = 0;
        RunFill([&f] {
            QSpinBox* spin = Spin(f.Spin);
            const QString alt = spin->text();
            InsFeld(spin);
            Taste(Qt::Key_A, Qt::ControlModifier);
            Taste(Qt::Key_Backspace);
            QTest::keyClicks(spin, QString::fromLatin1(f.Getippt));
            Click(Button("TntBitBtnAutoFill"));
            EXPECT_EQ(Data.Setting.SoWiTab, TSoWiTab{});
            EXPECT_EQ(ProjektGeaendert, 0);
            EXPECT_EQ(spin->text(), alt);
            EXPECT_TRUE(spin->hasFocus());
            EXPECT_EQ(spin->findChild<QLineEdit*>()->selectedText(), alt);
            Click(Button("TntBitBtnAutoFill"));
            EXPECT_EQ(ProjektGeaendert, 1);
        });
        EXPECT_EQ(Zeile(2050).A, 1) << "2008 to 2099 filled";
        EXPECT_EQ(Zeile(2050).SD.Monat, 10) << "with the month shown";
    }
}

// An arrow step after a typed year starts from that year, at the ends of the
// range too, and Apply fills up to the year the step gave.
TEST_F(SoWiFillTest, AStepAfterATypedYearStartsFromIt)
{
    RunFill([] {
        // Each field shows an end of the range; a year typed, then a step.
        const struct {
            const char* Spin;
            const char* Vorher;
            const char* Getippt;
            Qt::Key Schritt;
            const char* Danach;
        } felder[] = {
            {"SpinEditTo", "2099", "2040", Qt::Key_Up, "2041"},
            {"SpinEditFrom", "2008", "2030", Qt::Key_Down, "2029"},
        };
        for (const auto& f : felder) {
            QSpinBox* spin = Spin(f.Spin);
            ASSERT_EQ(spin->text(), QString::fromLatin1(f.Vorher));
            InsFeld(spin);
            Taste(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(spin, QString::fromLatin1(f.Getippt));
            Taste(f.Schritt);
            EXPECT_EQ(spin->text(), QString::fromLatin1(f.Danach));
        }
        Click(Button("TntBitBtnAutoFill"));
    });
    EXPECT_EQ(Zeile(2028).A, 0);
    EXPECT_EQ(Zeile(2029).A, 1);
    EXPECT_EQ(Zeile(2041).A, 1);
    EXPECT_EQ(Zeile(2042).A, 0);
}

TEST_F(SoWiFillTest, FixedDateBeyondTheFifthBecomesTheLastWeek)
{
    TSoWiRegel r = FormSoWiFill->EigeneRegel();
    r.SWEr = 1;
    r.SWS = TDatum{2016, 3, 22};
    FormSoWiFill->SetEigeneRegel(r);
    RunFill([] {
        EXPECT_EQ(Combo("TntComboBoxWiSoArt")->currentIndex(), 1);
        EXPECT_EQ(Edit("EditWiSoDatum")->text(), DatumKurzText(TDatum{2016, 3, 22}));
        PickItem(Combo("TntComboBoxWiSoArt"), 0);
        EXPECT_EQ(FormSoWiFill->EigeneRegel().SWS.Tag, 5);
        EXPECT_EQ(Combo("TntComboBoxWiSoWoche")->currentIndex(), 4);
        EXPECT_TRUE(Combo("TntComboBoxWiSoWoche")->isVisible());
    });
}

} // namespace
