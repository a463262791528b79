#include "editors/spin_edit.h"
#include "pages/frame_settings.h"
#include "project/project_globals.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "time/summer_time.h"
#include "window_fixture.h"
#include "window_wait.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <string_view>

namespace {

void Taste(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, mods);
}

void Tasten(std::string_view text)
{
    for (const char c : text)
        QTest::keyClick(QApplication::focusWidget(), c);
}

QLineEdit* Zahl(QSpinBox* spin)
{
    return spin->findChild<QLineEdit*>();
}

// ---- A number field in a dialog of its own -----------------------------------------------

// A field for a year and a default button "Apply" that runs once the
// fields are finished, as the dialogs' Apply buttons do.
class SpinEditDialogTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        spin_ = new TSpinEdit(&dialog_);
        spin_->setRange(2008, 2099);
        spin_->setValue(2034);
        spin_->setGeometry(10, 10, 72, 24);
        apply_ = new QPushButton(QStringLiteral("&Apply"), &dialog_);
        apply_->setGeometry(10, 50, 100, 30);
        apply_->setDefault(true);
        QObject::connect(apply_, &QPushButton::clicked, [this] {
            if (ZahlenFertig({spin_}, apply_))
                angewendet_ << spin_->value();
        });
        dialog_.resize(200, 100);
        dialog_.show();
        dialog_.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &dialog_; }, WindowWaitMs));
    }

    QDialog dialog_;
    TSpinEdit* spin_ = nullptr;
    QPushButton* apply_ = nullptr;
    QList<int> angewendet_;
};

// Return on unfinished text shows the year again and goes no further (the
// default button does not fire); a shortcut that moves the focus to the
// button finds the text dropped and applies nothing. A finished year is
// taken either way and applied.
TEST_F(SpinEditDialogTest, ReturnAndShortcutApplyFinishedNumbersOnly)
{
    enum Weg { PerReturn, PerKuerzel };
    const struct {
        const char* Name;
        const char* Getippt;
        Weg Ende;
        int Angewendet; // 0: nothing
    } faelle[] = {
        {"half-typed, Return", "20", PerReturn, 0},
        {"finished, Return", "2030", PerReturn, 2030},
        {"half-typed, Alt+A", "20", PerKuerzel, 0},
        {"finished, Alt+A", "2031", PerKuerzel, 2031},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        angewendet_.clear();
        const int alt = spin_->value();
        QTest::mouseClick(Zahl(spin_), Qt::LeftButton, Qt::NoModifier, QPoint(4, spin_->height() / 2));
        ASSERT_TRUE(spin_->hasFocus());
        Taste(Qt::Key_A, Qt::ControlModifier);
        Tasten(f.Getippt);
        if (f.Ende == PerReturn) {
            Taste(Qt::Key_Return);
        } else {
            Taste(Qt::Key_A, Qt::AltModifier);
            // The button's shortcut presses it and clicks it a moment later.
            EXPECT_TRUE(apply_->isDown());
            EXPECT_TRUE(QTest::qWaitFor([this] { return !apply_->isDown(); }, WindowWaitMs));
        }
        if (f.Angewendet == 0) {
            EXPECT_TRUE(angewendet_.isEmpty());
            EXPECT_EQ(spin_->text(), QString::number(alt));
            EXPECT_EQ(Zahl(spin_)->selectedText(), QString::number(alt));
            EXPECT_TRUE(spin_->hasFocus());
        } else {
            EXPECT_EQ(angewendet_, QList<int>{f.Angewendet});
        }
    }
}

// ---- Undo and Redo keys in a field of the settings page ------------------------------------

class SpinEditUndoTest : public ActiveMainWindowTest {
protected:
    SpinEditUndoTest() : ActiveMainWindowTest(QSize(1280, 900)) {}

    // The settings page of a device with the user's own summer-time rule,
    // its change to winter time in September.
    static QSpinBox* MonatAufDerSeite()
    {
        NewProjectFor(43);
        for (int p = 0; p <= SoWiListMax(); ++p)
            if (SoWiRuleOfIndex(p) == SoWiEigene)
                SetSoWiRule(Data.Setting.SoWi, p);
        Data.Setting.SoWi.SSW.Monat = 9;
        MainForm->ProjektAktualisieren();
        MainForm->PageControl()->show();
        MainForm->SetActivePage(MainForm->Sheet(TSheet::Settings));
        ProjektGeaendert = 0;
        QApplication::processEvents();
        auto* monat = FrameSettings->findChild<QSpinBox*>(QStringLiteral("SpinEditSoWiMonat"));
        EXPECT_NE(monat, nullptr);
        return monat;
    }
    // Clicks into the number, as a user does before typing.
    static void InsFeld(QSpinBox* spin)
    {
        FrameSettings->ScrollBox()->ensureWidgetVisible(spin);
        QTest::mouseClick(Zahl(spin), Qt::LeftButton, Qt::NoModifier, QPoint(4, spin->height() / 2));
        ASSERT_TRUE(spin->hasFocus()) << "a click into the number gives it the keyboard";
    }
};

// A finished edit is the window's to undo: Ctrl+Z and Ctrl+Y with the caret
// still in the field (after Return) or back in it (after Tab) reach the
// window's Undo and Redo.
TEST_F(SpinEditUndoTest, AfterAFinishedEditTheKeysAreTheWindows)
{
    for (const Qt::Key ende : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(ende == Qt::Key_Return ? "Return" : "Tab");
        QSpinBox* monat = MonatAufDerSeite();
        ASSERT_NE(monat, nullptr);
        InsFeld(monat);
        Taste(Qt::Key_A, Qt::ControlModifier);
        Tasten("11");
        Taste(ende);
        ASSERT_EQ(Data.Setting.SoWi.SSW.Monat, 11);
        ASSERT_TRUE(UndoVerfuegbar());
        if (ende == Qt::Key_Tab)
            InsFeld(monat);

        Taste(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Data.Setting.SoWi.SSW.Monat, 9);
        EXPECT_EQ(monat->text(), QStringLiteral("9"));
        // The caret stays where the user pressed the key.
        EXPECT_TRUE(monat->hasFocus());
        Taste(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Data.Setting.SoWi.SSW.Monat, 11);
        EXPECT_EQ(monat->text(), QStringLiteral("11"));
    }
}

// While a number is being typed, Ctrl+Z undoes the typing; once the field
// has nothing of its own left, the next Ctrl+Z is the window's.
TEST_F(SpinEditUndoTest, WhileTypingCtrlZIsTheFieldsOwn)
{
    QSpinBox* monat = MonatAufDerSeite();
    ASSERT_NE(monat, nullptr);
    InsFeld(monat);
    Taste(Qt::Key_A, Qt::ControlModifier);
    Tasten("11");
    Taste(Qt::Key_Return);
    ASSERT_EQ(Data.Setting.SoWi.SSW.Monat, 11);
    // Return leaves the number selected: typing replaces it.
    Tasten("5");
    ASSERT_EQ(monat->text(), QStringLiteral("5"));

    Taste(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(monat->text(), QStringLiteral("11"));
    EXPECT_EQ(Data.Setting.SoWi.SSW.Monat, 11) << "the window's Undo did not run";
    Taste(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Data.Setting.SoWi.SSW.Monat, 9);
    EXPECT_EQ(monat->text(), QStringLiteral("9"));
}

} // namespace
