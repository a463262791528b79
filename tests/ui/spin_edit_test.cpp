#include "editors/spin_edit.h"
#include "menu_picks.h"
#include "pages/frame_settings.h"
#include "pages/settings_rows.h"
#include "project/project_globals.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "time/summer_time.h"
#include "window_fixture.h"
#include "spin_arrows.h"
#include "window_wait.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cstddef>
#include <functional>
#include <string_view>

namespace {

// How often a test looks for a menu that runs a loop of its own.
constexpr int MenuPollMs = 10;

void Taste(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, mods);
}

// Types text key by key; a key named in angle brackets ("<Ctrl+Z>",
// "<Backspace>") is pressed as such.
void Tasten(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t ende = text.find('>');
        if (text.front() == '<' && ende != std::string_view::npos) {
            const QString name = QString::fromLatin1(text.data() + 1, static_cast<qsizetype>(ende - 1));
            const QKeySequence folge = QKeySequence::fromString(name, QKeySequence::PortableText);
            EXPECT_EQ(folge.count(), 1) << name.toStdString();
            Taste(folge[0].key(), folge[0].keyboardModifiers());
            text.remove_prefix(ende + 1);
        } else {
            QTest::keyClick(QApplication::focusWidget(), text.front());
            text.remove_prefix(1);
        }
    }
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
        QObject::connect(spin_, &QSpinBox::valueChanged, [this](int v) { gemeldet_ << v; });
        dialog_.resize(200, 100);
        dialog_.show();
        dialog_.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &dialog_; }, WindowWaitMs));
    }

    // Clicks into the number, selects it and types over it, as a user does
    // (and presses the keys named in the text).
    void Ueberschreiben(const char* text)
    {
        QTest::mouseClick(Zahl(spin_), Qt::LeftButton, Qt::NoModifier, QPoint(4, spin_->height() / 2));
        ASSERT_TRUE(spin_->hasFocus());
        Taste(Qt::Key_A, Qt::ControlModifier);
        Tasten(text);
    }

    QDialog dialog_;
    TSpinEdit* spin_ = nullptr;
    QPushButton* apply_ = nullptr;
    QList<int> angewendet_;
    QList<int> gemeldet_; // every valueChanged
};

// Return on unfinished text shows the year again and goes no further (the
// default button does not fire); a shortcut that moves the focus to the
// button finds the text dropped and applies nothing. A finished year is
// taken either way and applied. The field's own Undo and Redo bring a number
// back as finished or unfinished as it was when typed.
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
        // The fifth digit is refused: the "2099" shown is not what was typed.
        {"a refused digit, Return", "20999", PerReturn, 0},
        {"a refused digit, Alt+A", "20999", PerKuerzel, 0},
        {"a refused digit undone and redone, Return", "20399<Ctrl+Z><Ctrl+Y>", PerReturn, 0},
        {"a refused digit undone and redone, Alt+A", "20399<Ctrl+Z><Ctrl+Y>", PerKuerzel, 0},
        // "2039" with the refused 9, Backspace, "2031": two steps back.
        {"undone to a refused digit two steps back, Return", "20399<Backspace>1<Ctrl+Z><Ctrl+Z>", PerReturn, 0},
        {"redone past a refused digit, Return", "20399<Backspace>1<Ctrl+Z><Ctrl+Z><Ctrl+Y><Ctrl+Y>", PerReturn, 2031},
        // The 5 typed after the refused letter goes past it: unfinished.
        {"a refused letter and typing on, Return", "203x5", PerReturn, 0},
        {"a refused letter and typing on, undone and redone, Return", "203x5<Ctrl+Z><Ctrl+Y>", PerReturn, 0},
        // A correction ends the refusal: a deletion, or a retype over a
        // selection, also one that gives the text shown before.
        {"a refused digit, Backspace, typed on, Return", "20399<Backspace>8", PerReturn, 2038},
        {"a refused digit, the last digit typed over itself, Return", "20399<Shift+Left>9", PerReturn, 2039},
        {"a refused digit, all typed over, Return", "20399<Ctrl+A>2039", PerReturn, 2039},
        // Typing after an undo drops the steps undone: Ctrl+Y has none.
        {"a refused digit undone, typed over, Ctrl+Y, Return", "20399<Ctrl+Z>2031<Ctrl+Y>", PerReturn, 2031},
        // An undo puts back the caret and the selection the step began with,
        // wherever the caret went since: the year all selected is typed over.
        {"the caret moved, undone, typed over, Return", "20399<Left><Left><Ctrl+Z>2031", PerReturn, 2031},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        angewendet_.clear();
        // The year as the program shows it.
        const int alt = 2034;
        spin_->setValue(alt);
        Ueberschreiben(f.Getippt);
        ASSERT_FALSE(HasFatalFailure());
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

// Leaving the field takes a finished number only: half-typed text or a
// number with a refused digit, that digit's step undone and redone too,
// shows the stored number again.
TEST_F(SpinEditDialogTest, LeavingTakesAFinishedNumberOnly)
{
    const struct {
        const char* Name;
        const char* Getippt;
        int Danach; // 0: the number before
    } faelle[] = {
        {"finished", "2031", 2031},
        {"half-typed", "20", 0},
        {"a refused digit", "20999", 0},
        {"a refused digit undone and redone", "20399<Ctrl+Z><Ctrl+Y>", 0},
        {"undone to a refused digit two steps back", "20399<Backspace>1<Ctrl+Z><Ctrl+Z>", 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        const int alt = spin_->value();
        gemeldet_.clear();
        Ueberschreiben(f.Getippt);
        ASSERT_FALSE(HasFatalFailure());
        Taste(Qt::Key_Tab);
        ASSERT_FALSE(spin_->hasFocus());
        const int erwartet = f.Danach != 0 ? f.Danach : alt;
        EXPECT_EQ(spin_->value(), erwartet);
        EXPECT_EQ(spin_->text(), QString::number(erwartet));
        EXPECT_EQ(gemeldet_, f.Danach != 0 ? QList<int>{f.Danach} : QList<int>{});
    }
}

// An arrow step or a wheel notch after typing starts from the typed number,
// at the ends of the range too; the step is taken at once. Unfinished text
// is dropped by any step, at the ends of the range too: the stored year
// shows again and nothing is reported.
TEST_F(SpinEditDialogTest, AStepAfterTypingStartsFromTheTypedNumber)
{
    enum Schritt { Auf, Ab, BildAuf, BildAb, RadAuf, RadAb, KnopfAuf, KnopfAb };
    const struct {
        const char* Name;
        int Gespeichert;
        const char* Getippt;
        Schritt Wie;
        int Danach;
    } faelle[] = {
        {"Up at the upper end", 2099, "2040", Auf, 2041},
        {"Down at the lower end", 2008, "2030", Ab, 2029},
        {"wheel up at the upper end", 2099, "2040", RadAuf, 2041},
        {"wheel down at the lower end", 2008, "2030", RadAb, 2029},
        {"up button at the upper end", 2099, "2040", KnopfAuf, 2041},
        {"down button at the lower end", 2008, "2030", KnopfAb, 2029},
        {"Up within the range", 2050, "2040", Auf, 2041},
        {"Up from a typed upper end stays there", 2050, "2099", Auf, 2099},
        {"Down from a typed lower end stays there", 2050, "2008", Ab, 2008},
        // "2039" and "2030" with a refused fifth digit.
        {"Up at the upper end after a refused digit", 2099, "20399", Auf, 2099},
        {"Down at the lower end after a refused digit", 2008, "20301", Ab, 2008},
        {"PageUp at the upper end after a refused digit", 2099, "20399", BildAuf, 2099},
        {"PageDown at the lower end after a refused digit", 2008, "20301", BildAb, 2008},
        {"wheel up at the upper end after a refused digit", 2099, "20399", RadAuf, 2099},
        {"wheel down at the lower end after a refused digit", 2008, "20301", RadAb, 2008},
        {"up button at the upper end after a refused digit", 2099, "20399", KnopfAuf, 2099},
        {"down button at the lower end after a refused digit", 2008, "20301", KnopfAb, 2008},
        {"Up at the upper end after a refused digit undone and redone", 2099, "20399<Ctrl+Z><Ctrl+Y>", Auf, 2099},
        {"Up at the upper end after half-typed text", 2099, "20", Auf, 2099},
        {"Down at the lower end after emptied text", 2008, "<Backspace>", Ab, 2008},
        // Keys refused on the stored year leave nothing to drop.
        {"Up after a letter refused on the stored year", 2050, "<End>x", Auf, 2051},
        {"wheel up after a blank dropped on the stored year", 2050, "<End> ", RadAuf, 2051},
        {"up button after a letter refused on the stored year", 2050, "<End>x", KnopfAuf, 2051},
        {"down button after a digit refused on the stored upper end", 2099, "<End>9", KnopfAb, 2098},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        spin_->setValue(f.Gespeichert);
        gemeldet_.clear();
        Ueberschreiben(f.Getippt);
        ASSERT_FALSE(HasFatalFailure());
        switch (f.Wie) {
        case Auf: Taste(Qt::Key_Up); break;
        case Ab: Taste(Qt::Key_Down); break;
        case BildAuf: Taste(Qt::Key_PageUp); break;
        case BildAb: Taste(Qt::Key_PageDown); break;
        case RadAuf: WheelNotch(spin_, 1); break;
        case RadAb: WheelNotch(spin_, -1); break;
        case KnopfAuf: QTest::mouseClick(spin_, Qt::LeftButton, Qt::NoModifier, ArrowCenter(spin_, QStyle::SC_SpinBoxUp)); break;
        case KnopfAb: QTest::mouseClick(spin_, Qt::LeftButton, Qt::NoModifier, ArrowCenter(spin_, QStyle::SC_SpinBoxDown)); break;
        }
        EXPECT_EQ(spin_->text(), QString::number(f.Danach));
        Taste(Qt::Key_Return);
        EXPECT_EQ(spin_->value(), f.Danach);
        EXPECT_EQ(gemeldet_, f.Danach != f.Gespeichert ? QList<int>{f.Danach} : QList<int>{});
    }
}

// A digit refused on the stored upper end leaves the number shown as stored:
// the up arrow stays greyed, and a click on it neither steps nor selects. The
// refusal still holds for Return, which shows the year selected first.
TEST_F(SpinEditDialogTest, ADigitRefusedOnTheStoredUpperEndKeepsItsArrowGreyed)
{
    spin_->setValue(2099);
    gemeldet_.clear();
    Ueberschreiben("<End>9");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(spin_->text(), QStringLiteral("2099"));
    QTest::mouseClick(spin_, Qt::LeftButton, Qt::NoModifier, ArrowCenter(spin_, QStyle::SC_SpinBoxUp));
    EXPECT_TRUE(spin_->hasFocus());
    EXPECT_EQ(spin_->text(), QStringLiteral("2099"));
    EXPECT_EQ(Zahl(spin_)->selectedText(), QString()) << "the click selected the year";
    EXPECT_EQ(Zahl(spin_)->cursorPosition(), 4);
    Taste(Qt::Key_Return);
    EXPECT_EQ(Zahl(spin_)->selectedText(), QStringLiteral("2099"));
    EXPECT_TRUE(angewendet_.isEmpty());
    EXPECT_TRUE(gemeldet_.isEmpty());
}

// A step, or a year the program sets by whatever road (its value, a range
// that clamps it), is a finished edit of its own, also when it lands on the
// year the typing began from: the field's Ctrl+Z and Ctrl+Y no longer bring
// back what was typed before it, and Return applies the year shown.
TEST_F(SpinEditDialogTest, AFinishedEditBackAtTheStoredYearEndsTheTyping)
{
    const struct {
        const char* Name;
        const char* Getippt;
        std::function<void(QSpinBox*)> Fertig;
        int Danach;
    } faelle[] = {
        {"an arrow step", "2033", [](QSpinBox*) { Taste(Qt::Key_Up); }, 2034},
        {"the program sets the year", "2040", [](QSpinBox* spin) { spin->setValue(2034); }, 2034},
        {"the program narrows the range below the year", "2020", [](QSpinBox* spin) { spin->setMaximum(2030); }, 2030},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        spin_->setRange(2008, 2099);
        spin_->setValue(2034);
        angewendet_.clear();
        Ueberschreiben(f.Getippt);
        ASSERT_FALSE(HasFatalFailure());
        f.Fertig(spin_);
        const QString gezeigt = QString::number(f.Danach);
        ASSERT_EQ(spin_->text(), gezeigt);
        Tasten("<Ctrl+Z><Ctrl+Y>");
        EXPECT_EQ(spin_->text(), gezeigt);
        Taste(Qt::Key_Return);
        EXPECT_EQ(angewendet_, QList<int>{f.Danach});
    }
}

// ---- Undo and Redo keys in a field of the settings page ------------------------------------

class SpinEditUndoTest : public ActiveMainWindowTest {
protected:
    SpinEditUndoTest() : ActiveMainWindowTest(QSize(1280, 900)) {}

    // The settings page of a device with a summer-time rule of the user's
    // own (the device's list names it regel), its change to winter time in
    // the month given; that month's field.
    static QSpinBox* MonatAufDerSeite(int geraet = 43, int regel = SoWiEigene, int gespeichert = 9)
    {
        NewProjectFor(geraet);
        for (int p = 0; p <= SoWiListMax(); ++p)
            if (SoWiRuleOfIndex(p) == regel)
                SetSoWiRule(Data.Setting.SoWi, p);
        EXPECT_EQ(SoWiRuleOfIndex(Data.Setting.SoWi.SRe), regel);
        Data.Setting.SoWi.SSW.Monat = gespeichert;
        MainForm->ProjektAktualisieren();
        MainForm->PageControl()->show();
        MainForm->SetActivePage(MainForm->Sheet(TSheet::Settings));
        ProjektGeaendert = 0;
        QApplication::processEvents();
        auto* monat = FrameSettings->findChild<QSpinBox*>(QStringLiteral("SpinEditSoWiMonat"));
        EXPECT_NE(monat, nullptr);
        return monat;
    }
    // Opens the field's menu with a right click, looks at it once it has
    // the keyboard, and closes it with Escape.
    static void ImMenue(QSpinBox* spin, const std::function<void(QMenu*)>& ansehen)
    {
        QLineEdit* zahl = Zahl(spin);
        bool offen = false;
        // The menu runs a loop of its own until it closes.
        QTimer warten;
        warten.setInterval(MenuPollMs);
        QObject::connect(&warten, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            warten.stop();
            offen = true;
            MenuOpen(menu);
            if (!::testing::Test::HasFatalFailure())
                ansehen(menu);
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        warten.start();
        // The window system's event for a right click.
        const QPoint stelle(4, zahl->height() / 2);
        QContextMenuEvent rechtsklick(QContextMenuEvent::Mouse, stelle, zahl->mapToGlobal(stelle));
        QApplication::sendEvent(zahl, &rechtsklick);
        ASSERT_TRUE(offen) << "a right click opens the field's menu";
        ASSERT_TRUE(GiveKeyboardTo(spin->window())) << "the window has the keyboard again";
    }
    // The menu's item whose text begins with text.
    static const QAction& Eintrag(const QMenu* menu, const char* text)
    {
        for (const QAction* a : menu->actions())
            if (a->text().startsWith(QLatin1String(text)))
                return *a;
        ADD_FAILURE() << "no item " << text;
        static const QAction keins;
        return keins;
    }
    // The month of a free rule on a settings page, stored as given, clicked
    // into, selected and typed over.
    static void MonatUeberschreiben(int gespeichert, const char* getippt, QSpinBox*& monat)
    {
        monat = MonatAufDerSeite(68, SoWiFrei, gespeichert);
        ASSERT_NE(monat, nullptr);
        InsFeld(monat);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        Taste(Qt::Key_A, Qt::ControlModifier);
        Tasten(getippt);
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

// Ctrl+Y after the field's own Ctrl+Z redoes the field's typing, not a step
// of the window that another field made.
TEST_F(SpinEditUndoTest, CtrlYRedoesTheFieldsOwnTypingFirst)
{
    NewProjectFor(68);
    SetSoWiRule(Data.Setting.SoWi, 7);
    Data.Setting.SoWi.SWS.Monat = 4;
    Data.Setting.Se[1] = 1500;
    MainForm->ProjektAktualisieren();
    MainForm->PageControl()->show();
    MainForm->SetActivePage(MainForm->Sheet(TSheet::Settings));
    QApplication::processEvents();
    auto* monat = FrameSettings->findChild<QSpinBox*>(QStringLiteral("SpinEditWiSoMonat"));
    ASSERT_NE(monat, nullptr);
    QSpinBox* service = FrameSettings->ServiceZeilen()[0]->FSpinEditService;
    ASSERT_EQ(service->text(), QStringLiteral("1500"));

    InsFeld(monat);
    Taste(Qt::Key_A, Qt::ControlModifier);
    Tasten("5");
    Taste(Qt::Key_Return);
    ASSERT_EQ(Data.Setting.SoWi.SWS.Monat, 5);
    Taste(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Data.Setting.SoWi.SWS.Monat, 4);
    ASSERT_TRUE(RedoVerfuegbar()) << "the window has a step to redo";

    InsFeld(service);
    Taste(Qt::Key_A, Qt::ControlModifier);
    Tasten("2345");
    Taste(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(service->text(), QStringLiteral("1500")) << "the field's own typing undone";
    Taste(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(service->text(), QStringLiteral("2345"));
    EXPECT_EQ(Data.Setting.SoWi.SWS.Monat, 4) << "the window's Redo did not run";
    EXPECT_EQ(monat->text(), QStringLiteral("4"));
    Taste(Qt::Key_Return);
    EXPECT_EQ(Data.Setting.Se[1], 2345);
    EXPECT_EQ(Data.Setting.SoWi.SWS.Monat, 4);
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

// A month typed with a refused digit ("13" shows "1") stays unfinished
// when the field's own Ctrl+Z and Ctrl+Y bring it back or a blank typed
// after it changes nothing, and an arrow step
// drops it at the top of the range as elsewhere: the month stored shows
// again and nothing is stored.
TEST_F(SpinEditUndoTest, AMonthWithARefusedDigitIsStoredNeitherAfterUndoAndRedoNorByAStep)
{
    const struct {
        const char* Name;
        int Gespeichert;
        const char* Getippt;
        Qt::Key Ende;
    } faelle[] = {
        {"undone and redone, Tab", 9, "13<Ctrl+Z><Ctrl+Y>", Qt::Key_Tab},
        {"undone and redone, Return", 9, "13<Ctrl+Z><Ctrl+Y>", Qt::Key_Return},
        {"Up within the range", 9, "13", Qt::Key_Up},
        {"Up at the top of the range", 12, "13", Qt::Key_Up},
        {"undone and redone, Up at the top of the range", 12, "13<Ctrl+Z><Ctrl+Y>", Qt::Key_Up},
        // The blank is dropped: the text stays as the refusal left it.
        {"a blank after it, Tab", 9, "13 ", Qt::Key_Tab},
        {"a blank after it, Return", 9, "13 ", Qt::Key_Return},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        QSpinBox* monat = nullptr;
        MonatUeberschreiben(f.Gespeichert, f.Getippt, monat);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(monat->text(), QStringLiteral("1")) << "the 3 is refused";
        Taste(f.Ende);
        EXPECT_EQ(monat->text(), QString::number(f.Gespeichert));
        EXPECT_EQ(Data.Setting.SoWi.SSW.Monat, f.Gespeichert);
        // Leaving the page's field afterwards stores nothing either.
        Taste(Qt::Key_Tab);
        EXPECT_EQ(Data.Setting.SoWi.SSW.Monat, f.Gespeichert);
        EXPECT_EQ(monat->text(), QString::number(f.Gespeichert));
        EXPECT_FALSE(UndoVerfuegbar()) << "nothing was stored";
    }
}

// The field's menu opens on a finished edit (the menu takes the focus):
// its steps are offered as they act on the number then, and the typing,
// taken or dropped, has nothing left to undo.
TEST_F(SpinEditUndoTest, TheContextMenuOffersWhatItsItemsDo)
{
    const struct {
        const char* Name;
        int Gespeichert;
        const char* Getippt;
        int Danach; // stored once the menu is open
        bool Auf;
        bool Ab;
    } faelle[] = {
        {"a refused digit at the top of the range", 12, "13", 12, false, true},
        {"a finished month", 9, "5", 5, true, true},
        {"the top of the range typed", 9, "12", 12, false, true},
        {"the bottom of the range typed", 9, "1", 1, true, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        QSpinBox* monat = nullptr;
        MonatUeberschreiben(f.Gespeichert, f.Getippt, monat);
        ASSERT_FALSE(HasFatalFailure());
        ImMenue(monat, [&f](QMenu* menu) {
            EXPECT_EQ(Data.Setting.SoWi.SSW.Monat, f.Danach);
            EXPECT_EQ(Eintrag(menu, "&Step up").isEnabled(), f.Auf);
            EXPECT_EQ(Eintrag(menu, "Step &down").isEnabled(), f.Ab);
            EXPECT_FALSE(Eintrag(menu, "&Undo").isEnabled());
        });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(monat->text(), QString::number(f.Danach));
        EXPECT_EQ(Data.Setting.SoWi.SSW.Monat, f.Danach);
    }
}


// Another page chosen with a click on its tab while a month is being typed
// (the tab takes no focus: the field is hidden with the caret in it): a
// finished month is stored as the page goes, a month with a refused digit
// is not.
TEST_F(SpinEditUndoTest, APageSwitchedAwayStoresAFinishedMonthOnly)
{
    const struct {
        const char* Name;
        const char* Getippt;
        int Danach;
    } faelle[] = {
        {"a refused digit", "13", 9},
        {"a finished month", "11", 11},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        QSpinBox* monat = nullptr;
        MonatUeberschreiben(9, f.Getippt, monat);
        ASSERT_FALSE(HasFatalFailure());
        QTabBar* reiter = MainForm->PageControl()->tabBar();
        const int einstellungen = reiter->currentIndex();
        int andere = -1;
        for (int i = 0; i < reiter->count() && andere < 0; ++i)
            if (i != einstellungen && reiter->isTabVisible(i) && reiter->isTabEnabled(i))
                andere = i;
        ASSERT_GE(andere, 0);
        QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier, reiter->tabRect(andere).center());
        ASSERT_EQ(reiter->currentIndex(), andere);
        EXPECT_EQ(Data.Setting.SoWi.SSW.Monat, f.Danach);
        EXPECT_EQ(ProjektGeaendert, f.Danach != 9 ? 1 : 0);
        QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier, reiter->tabRect(einstellungen).center());
        EXPECT_EQ(monat->text(), QString::number(f.Danach));
    }
}

} // namespace
