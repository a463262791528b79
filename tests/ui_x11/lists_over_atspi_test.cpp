// A screen reader reads every drop-down list of the program over AT-SPI (the
// accessibility bus of the desktop, through gi's Atspi, as a reader process
// of its own): with no list ever opened, each list gives its caption as its
// name and its current entry, as the text of the box and as the one entry
// its list marks selected; after Up or Down with the list closed, the new
// entry, of which the reader is told at once (the event a screen reader
// speaks). A list opened with a click and stepped with the keys while the
// reader reads it (as a screen reader reads a list that drops down) keeps
// its highlight where the keys put it, Return takes that entry, and the list
// closed again marks its entry. Every window shown is named by the title it
// shows, also a window shown again under another title than the one a reader
// read before. The reader keeps what it has read and learns of changes from
// those events, as a screen reader does. The windows are the real ones on an
// X server, walked as the checks over every window walk them: the pages of
// several device types (every list of the settings page among them) and the
// dialogs.
//
// Needs an X server, a D-Bus session and the accessibility bus on
// (QT_LINUX_ACCESSIBILITY_ALWAYS_ON); the test command runs it under
// xvfb-run and dbus-run-session.

#include <gtest/gtest.h>

#include "windows/window_keyboard.h"
#include "windows/window_walker.h"

#include "devices/device_info.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "projectfile/project_file_writer.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "test_environment.h"
#include "window_wait.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QFile>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

// The device types whose pages together show every page (those of the
// checks over every window) and every list of the settings page (4: the
// switch of a channel, 7: where service is signalled).
const std::vector<int> WalkedTypes = {61, 73, 71, 37, 43, 68, 4, 7};

// How often a test looks for the message dialog it waits for.
constexpr int MessagePollMs = 50;

// A generous limit for the reader on a slow machine: it only ends a test
// that would otherwise hang.
constexpr int ReaderLimitMs = 120000;

QString ReaderScript()
{
    return QStringLiteral(PLEXA_SOURCE_DIR "/tests/ui_x11/read_lists_over_atspi.py");
}

// The reader process, asked for the lists it reads at the moment. While it
// reads, this process runs its event loop, so that it answers the bus.
class TAtspiReader {
public:
    ~TAtspiReader()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.write("quit\n");
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

    // Starts the reader on this process; an error text when it cannot read.
    QString Start()
    {
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        process_.setArguments({ReaderScript(), QString::number(QCoreApplication::applicationPid())});
        process_.start();
        const std::optional<QByteArray> first = Line();
        if (first != QByteArray("ready"))
            return QStringLiteral("the AT-SPI reader did not start: ") + QString::fromUtf8(first.value_or("no answer"))
                + u'\n' + QString::fromUtf8(process_.readAllStandardError());
        return {};
    }

    // The entries told selected since the last reading or news.
    std::optional<QStringList> News()
    {
        process_.write("news\n");
        const std::optional<QByteArray> line = Line();
        if (!line)
            return std::nullopt;
        return Strings(QJsonDocument::fromJson(*line).object().value(QStringLiteral("announced")));
    }

    // What the reader reads now: one line per showing list, sorted.
    std::optional<QStringList> Read()
    {
        process_.write("read\n");
        const std::optional<QByteArray> line = Line();
        if (!line)
            return std::nullopt;
        QStringList lists;
        for (const QJsonValue v : QJsonDocument::fromJson(*line).object().value(QStringLiteral("combos")).toArray()) {
            const QJsonObject combo = v.toObject();
            const QJsonValue text = combo.value(QStringLiteral("text"));
            lists << Described(combo.value(QStringLiteral("name")).toString(),
                text.isString() ? text.toString() : QStringLiteral("(no text)"),
                Strings(combo.value(QStringLiteral("selected"))));
        }
        lists.sort();
        return lists;
    }

    // The names of the showing windows, sorted.
    std::optional<QStringList> Windows()
    {
        process_.write("windows\n");
        const std::optional<QByteArray> line = Line();
        if (!line)
            return std::nullopt;
        QStringList windows = Strings(QJsonDocument::fromJson(*line).object().value(QStringLiteral("windows")));
        windows.sort();
        return windows;
    }

    // The showing lists of that name in the showing windows of that name, as
    // a reader reads a list that drops down: every entry, and those it marks
    // selected.
    struct TReadList {
        QStringList Entries;
        QStringList Selected;
    };
    std::optional<std::vector<TReadList>> Entries(const QString& window, const QString& name)
    {
        const QJsonObject wanted{{QStringLiteral("window"), window}, {QStringLiteral("list"), name}};
        process_.write("entries " + QJsonDocument(wanted).toJson(QJsonDocument::Compact) + '\n');
        const std::optional<QByteArray> line = Line();
        if (!line)
            return std::nullopt;
        std::vector<TReadList> lists;
        for (const QJsonValue v : QJsonDocument::fromJson(*line).object().value(QStringLiteral("lists")).toArray()) {
            const QJsonObject list = v.toObject();
            lists.push_back(TReadList{
                Strings(list.value(QStringLiteral("entries"))), Strings(list.value(QStringLiteral("selected")))});
        }
        return lists;
    }

    QString Errors() { return QString::fromUtf8(process_.readAllStandardError()); }

    // How a list is written down: what a reader hears and what the list
    // marks, side by side.
    static QString Described(const QString& name, const QString& text, const QStringList& selected)
    {
        return QStringLiteral("name \"%1\" text \"%2\" selected [%3]").arg(name, text, selected.join(QStringLiteral(", ")));
    }

private:
    static QStringList Strings(const QJsonValue& array)
    {
        QStringList strings;
        for (const QJsonValue s : array.toArray())
            strings << s.toString();
        return strings;
    }

    std::optional<QByteArray> Line()
    {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, &loop, [&] {
            if (process_.canReadLine())
                loop.quit();
        });
        QObject::connect(&process_, &QProcess::finished, &loop, &QEventLoop::quit);
        limit.start(ReaderLimitMs);
        if (!process_.canReadLine())
            loop.exec();
        if (!process_.canReadLine())
            return std::nullopt;
        return process_.readLine().trimmed();
    }

    QProcess process_;
};

// The lists of a window, shown to the user.
QList<QComboBox*> ListsOf(QWidget* window)
{
    QList<QComboBox*> lists;
    // A dialog is a child of the main window, and a window of its own.
    for (QComboBox* combo : window->findChildren<QComboBox*>())
        if (combo->window() == window && combo->isVisible())
            lists << combo;
    return lists;
}

// The lists of every window shown, as a reader should hear them: the
// caption the list is named by and the entry it shows.
QStringList ShownLists()
{
    QStringList lists;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (QComboBox* combo : ListsOf(top)) {
            const QString entry = combo->currentText();
            lists << TAtspiReader::Described(QAccessible::queryAccessibleInterface(combo)->text(QAccessible::Name),
                entry, combo->currentIndex() < 0 ? QStringList() : QStringList{entry});
        }
    }
    lists.sort();
    return lists;
}

// The title a window shows (the window system's, "[*]" resolved).
QString Title(const QWidget* window)
{
    return window->windowHandle()->title();
}

// The windows shown, as a reader should name them: by their titles. A popup
// menu or a tool tip is no window of a user's.
QStringList ShownWindows()
{
    QStringList windows;
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip)
            windows << Title(top);
    windows.sort();
    return windows;
}

// The lines only one of the two lists holds, marked by the side that holds
// them.
QString Difference(const QStringList& expected, const QStringList& read)
{
    std::map<QString, int> balance;
    for (const QString& s : expected)
        ++balance[s];
    for (const QString& s : read)
        --balance[s];
    QStringList lines;
    for (const auto& [line, n] : balance)
        if (n != 0)
            lines << (n > 0 ? QStringLiteral("  shown, not read: ") : QStringLiteral("  read, not shown: ")) + line;
    return lines.join(u'\n');
}

// Tells when a key has reached a widget.
class TKeyArrival : public QObject {
public:
    TKeyArrival(QWidget* w, Qt::Key key) : key_(key) { w->installEventFilter(this); }
    bool Arrived() const { return arrived_; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == key_)
            arrived_ = true;
        return false;
    }

private:
    Qt::Key key_;
    bool arrived_ = false;
};

// Presses the key in the list and waits until it has arrived: with the bus
// on, Qt hands a key to the desktop's key listeners first and delivers it
// once they let it pass, a little later. True when the list shows another
// entry afterwards.
bool Step(QComboBox* combo, Qt::Key key)
{
    const int before = combo->currentIndex();
    combo->setFocus(Qt::TabFocusReason);
    const TKeyArrival arrival(combo, key);
    QTest::keyClick(combo, key);
    EXPECT_TRUE(QTest::qWaitFor([&] { return arrival.Arrived(); }, WindowWaitMs)) << "the key did not reach the list";
    TWindowWalker::Settle();
    return combo->currentIndex() != before;
}

// A key pressed in a list that is open, where the open list takes a user's
// keys; waits until it has arrived, as Step does.
void PressInOpenList(QComboBox* combo, Qt::Key key)
{
    QAbstractItemView* view = combo->view();
    const TKeyArrival arrival(view, key);
    QTest::keyClick(view, key);
    EXPECT_TRUE(QTest::qWaitFor([&] { return arrival.Arrived(); }, WindowWaitMs)) << "the key did not reach the list";
    TWindowWalker::Settle();
}

// The rows of a list's view that it shows highlighted.
QList<int> HighlightedRows(const QComboBox* combo)
{
    QList<int> rows;
    for (const QModelIndex& i : combo->view()->selectionModel()->selectedIndexes())
        rows << i.row();
    return rows;
}

QStringList Entries(const QComboBox* combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

// How a list is named in a failure.
std::string Named(const QString& window, QComboBox* combo)
{
    return (window + QStringLiteral(", list \"") + QAccessible::queryAccessibleInterface(combo)->text(QAccessible::Name)
        + QStringLiteral("\" (") + combo->objectName() + u')')
        .toStdString();
}

// The lists a user chooses from with Return in the open-list check (those
// of the fault found: the first day of the week on the settings page, the
// chart's zoom), one or more in each kind of window; every other list is
// closed again with Escape.
const std::set<QString> ListsTaken = {
    QStringLiteral("TntComboBoxSettingsErsterWoTag"),
    QStringLiteral("TntComboBoxZoom"),
    QStringLiteral("TntComboBoxSoWiStunde"),
};

// The file a user picks in the Open dialog.
class TChosenFile final : public FileDialogs {
public:
    explicit TChosenFile(QString file) : file_(std::move(file)) {}
    std::optional<QString> OpenFileName(QWidget*, const TFileDialogRequest&) override { return file_; }
    std::optional<QString> SaveFileName(QWidget*, const TFileDialogRequest&) override { return std::nullopt; }

private:
    QString file_;
};

// The windows shown again under another title than at their showing
// before, in the walk: the paste dialog after the copy dialog, the
// holiday editor that changes after the one that adds, the program settings
// after the project options, and the save question after a message of
// another kind (shown before the walk).
const std::vector<QString> Retitled = {
    QStringLiteral("FormCopyProgram-paste"),
    QStringLiteral("FormFeiertagNeu-change"),
    QStringLiteral("FormOption-program"),
    QStringLiteral("FormMeldungen-save-question"),
};

class ListsOverAtspi : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X server (run under xvfb-run)";
        SetMeldungHandler([](int) { return 1; });
        // Started with a project file, as from the command line, so that the
        // pages are shown.
        constexpr int StartType = 68;
        BuildDeviceInfo(StartType, DeviceInfo);
        NewProject();
        const QString project = TempPath(QStringLiteral("start.pxa"));
        ASSERT_EQ(SaveProjectFile(QFile::encodeName(project)), 0);
        CreateForms();
        MainForm->SpracheUebersetzen();
        ASSERT_TRUE(MainForm->Starten({project}));
        MainForm->resize(1024, 768);
        MainForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
        // The program joins the accessibility bus once its event loop runs;
        // the reader waits for it.
        const QString error = reader_.Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString()
                                     << "\n(needs a D-Bus session and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)";
        ASSERT_TRUE(QAccessible::isActive());
    }

    void TearDown() override
    {
        DestroyForms();
        SetMeldungHandler({});
        SetFileDialogs(nullptr);
        PlexaTest::TearDown();
    }

    // Compares what the reader reads with what the windows show; false
    // when the reader gave no answer.
    bool Compare(const QString& window, const QString& moment)
    {
        const QStringList expected = ShownLists();
        return Agree(window, moment, QString(), expected, reader_.Read());
    }

    // Compares the names the reader reads for the showing windows with the
    // titles they show; false when the reader gave no answer.
    bool CompareWindows(const QString& window, const QString& moment)
    {
        const QStringList expected = ShownWindows();
        return Agree(window, moment, QStringLiteral(": the windows' names"), expected, reader_.Windows());
    }

    // The report of a reading against what is shown.
    bool Agree(const QString& window, const QString& moment, const QString& what, const QStringList& expected,
        const std::optional<QStringList>& read)
    {
        if (!read) {
            ADD_FAILURE() << window.toStdString() << ": the AT-SPI reader gave no answer\n"
                          << reader_.Errors().toStdString();
            return false;
        }
        EXPECT_TRUE(expected == *read) << window.toStdString() << ", " << moment.toStdString() << what.toStdString()
                                       << ":\n" << Difference(expected, *read).toStdString();
        return true;
    }

    // Shows the message as the program shows it, in its dialog, and compares
    // the windows while it is up; closed then with its button, as a user
    // closes it.
    void CompareWindowsWithMessage(int number, const QString& window)
    {
        const MeldungHandler answers = CurrentMeldungHandler();
        SetMeldungHandler({});
        bool shown = false;
        QTimer poll;
        poll.setInterval(MessagePollMs);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible())
                return;
            poll.stop();
            TWindowWalker::Settle();
            shown = CompareWindows(window, QStringLiteral("shown"));
            auto* ok = modal->findChild<QAbstractButton*>(QStringLiteral("TntBitBtnYes"));
            if (ok != nullptr && ok->isVisible()) {
                QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
            } else {
                ADD_FAILURE() << window.toStdString() << ": no OK button";
                modal->close();
            }
        });
        poll.start();
        MainForm->Meldung(number);
        SetMeldungHandler(answers);
        EXPECT_TRUE(shown) << window.toStdString() << " was not shown";
    }

    // A user's Up or Down in a list with the list closed; true when the list
    // shows another entry afterwards (the program may refuse the entry or
    // fill the list anew), which a reader is then told.
    bool StepTold(const QString& window, QComboBox* combo, Qt::Key key)
    {
        if (!Step(combo, key))
            return false;
        const QString entry = combo->currentText();
        const std::optional<QStringList> news = reader_.News();
        EXPECT_TRUE(news && news->contains(entry))
            << window.toStdString() << ": the new entry \"" << entry.toStdString() << "\" of the list \""
            << QAccessible::queryAccessibleInterface(combo)->text(QAccessible::Name).toStdString()
            << "\" is not announced; announced: " << news.value_or(QStringList()).join(u'|').toStdString();
        return true;
    }

    // What the reader reads as the selected entries of the list: the one
    // list with the list's name and entries in the window the reader names
    // by the title the list's window shows; nullopt (a failure) when it
    // finds none or several.
    std::optional<QStringList> ReadSelected(const QString& window, QComboBox* combo)
    {
        const QString name = QAccessible::queryAccessibleInterface(combo)->text(QAccessible::Name);
        const std::optional<std::vector<TAtspiReader::TReadList>> lists
            = reader_.Entries(Title(combo->window()), name);
        if (!lists) {
            ADD_FAILURE() << window.toStdString() << ": the AT-SPI reader gave no answer\n"
                          << reader_.Errors().toStdString();
            return std::nullopt;
        }
        const QStringList entries = Entries(combo);
        std::optional<QStringList> selected;
        for (const TAtspiReader::TReadList& list : *lists) {
            if (list.Entries != entries)
                continue;
            if (selected) {
                ADD_FAILURE() << Named(window, combo) << ": the reader finds two such lists there";
                return std::nullopt;
            }
            selected = list.Selected;
        }
        if (!selected)
            ADD_FAILURE() << Named(window, combo) << ": the reader does not find the list";
        return selected;
    }

    // The list shows its highlight on the entry in row `row` and nowhere
    // else, and a reader reads that entry as the one selected, while the
    // highlight stays.
    void ExpectMarked(const QString& window, QComboBox* combo, int row, const char* moment)
    {
        const std::optional<QStringList> read = ReadSelected(window, combo);
        if (read) {
            EXPECT_EQ(read->join(QStringLiteral(" | ")).toStdString(), combo->itemText(row).toStdString())
                << Named(window, combo) << ", " << moment << ": what the reader reads as selected";
        }
        EXPECT_EQ(HighlightedRows(combo), QList<int>{row})
            << Named(window, combo) << ", " << moment << ": the rows the list highlights";
    }

    // How many entries a user steps in an open list before taking one.
    static constexpr int OpenSteps = 3;

    // The way a list has OpenSteps entries to step over from its entry:
    // down (1), else up (-1); 0 when it has not.
    static int Direction(const QComboBox* combo)
    {
        const int start = combo->currentIndex();
        if (start < 0)
            return 0;
        if (start + OpenSteps < combo->count())
            return 1;
        return start >= OpenSteps ? -1 : 0;
    }

    // A user opens the list with a click, steps OpenSteps entries with the
    // keys (down or up) while a reader reads the open list after each of
    // the last two steps (as a screen reader reads the list that drops down
    // and then the entry a key reaches), and closes it with Return (the
    // entry reached taken) or Escape (the entry kept).
    void OpenStepAndClose(const QString& window, QComboBox* combo, int step, bool take)
    {
        const int start = combo->currentIndex();
        const Qt::Key key = step > 0 ? Qt::Key_Down : Qt::Key_Up;
        QAbstractItemView* view = combo->view();
        // The window active, as the desktop makes it at a click: a list
        // drops down only in the active program, and closes when the
        // program loses the focus.
        if (!GiveKeyboardTo(combo)) {
            ADD_FAILURE() << Named(window, combo) << ": its window does not become active";
            return;
        }
        QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, combo->rect().center());
        if (!QTest::qWaitFor([view] { return view->isVisible(); }, WindowWaitMs)) {
            ADD_FAILURE() << Named(window, combo) << ": the list does not drop down at a click";
            return;
        }
        EXPECT_EQ(view->currentIndex().row(), start) << Named(window, combo) << ": the list drops down elsewhere";
        PressInOpenList(combo, key);
        PressInOpenList(combo, key);
        EXPECT_EQ(view->currentIndex().row(), start + 2 * step) << Named(window, combo) << ": where two keys lead";
        ExpectMarked(window, combo, start + 2 * step, "open, two keys pressed");
        PressInOpenList(combo, key);
        const int reached = start + OpenSteps * step;
        EXPECT_EQ(view->currentIndex().row(), reached) << Named(window, combo) << ": where the keys lead";
        ExpectMarked(window, combo, reached, "open, all keys pressed");

        const TKeyArrival closed(view, take ? Qt::Key_Return : Qt::Key_Escape);
        QTest::keyClick(view, take ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isVisible() && closed.Arrived(); }, WindowWaitMs))
            << Named(window, combo) << ": the list does not close";
        TWindowWalker::Settle();
        const int taken = take ? reached : start;
        EXPECT_EQ(combo->currentIndex(), taken) << Named(window, combo) << ": " << (take ? "Return" : "Escape")
                                                << " takes another entry";
        // Closed with Escape, the list marks its entry again on its own, and
        // tells a reader (who would otherwise keep the highlight it read).
        if (!take) {
            const std::optional<QStringList> news = reader_.News();
            EXPECT_TRUE(news && news->contains(combo->itemText(start)))
                << Named(window, combo) << ": the entry kept is not told selected again after Escape; told: "
                << news.value_or(QStringList()).join(u'|').toStdString();
        }
        if (combo->currentIndex() >= 0)
            ExpectMarked(window, combo, combo->currentIndex(), take ? "closed with Return" : "closed with Escape");
    }

    TAtspiReader reader_;
};

TEST_F(ListsOverAtspi, EveryListGivesItsCaptionAndItsEntryWithTheListClosed)
{
    int windows = 0;
    int lists = 0;
    int stepped = 0;
    TWindowWalker walker({WalkedTypes, true});
    walker.OnWindow = [&](const TWindowVisit& v) {
        QWidget* window = v.Window->window();
        const QList<QComboBox*> own = ListsOf(window);
        if (HasFatalFailure() || own.isEmpty() || !Compare(v.Name, QStringLiteral("as opened")))
            return;
        ++windows;
        lists += int(own.size());
        // Each list of the window stepped with the list closed: Down (Up on
        // the last entry), then back.
        const uint8_t modified = ProjektGeaendert;
        std::vector<std::pair<QPointer<QComboBox>, Qt::Key>> steps;
        for (QComboBox* combo : own) {
            if (!combo->isVisible() || !combo->isEnabled() || combo->count() < 2)
                continue;
            const Qt::Key key = combo->currentIndex() == combo->count() - 1 ? Qt::Key_Up : Qt::Key_Down;
            stepped += StepTold(v.Name, combo, key) ? 1 : 0;
            steps.emplace_back(combo, key);
        }
        if (!Compare(v.Name, QStringLiteral("after Up or Down")))
            return;
        for (const auto& [combo, key] : steps)
            if (combo != nullptr && combo->isVisible() && combo->isEnabled())
                StepTold(v.Name, combo, key == Qt::Key_Up ? Qt::Key_Down : Qt::Key_Up);
        Compare(v.Name, QStringLiteral("stepped back"));
        ProjektGeaendert = modified;
    };
    walker.Pages();
    walker.CommandDialogs();
    std::printf("%d lists read in %d windows, %d read again after a step\n", lists, windows, stepped);
    EXPECT_GT(stepped, 0);
}

TEST_F(ListsOverAtspi, AnOpenListKeepsItsHighlightWhereTheKeysPutItWhileAReaderReadsIt)
{
    // The pointer out of the way of the lists that drop down, so that only
    // the keys move their highlight.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    int opened = 0;
    std::set<QString> taken;
    TWindowWalker walker({WalkedTypes, true});
    walker.OnWindow = [&](const TWindowVisit& v) {
        if (HasFatalFailure())
            return;
        const uint8_t modified = ProjektGeaendert;
        // A choice may fill other lists anew.
        std::vector<QPointer<QComboBox>> lists;
        for (QComboBox* combo : ListsOf(v.Window->window()))
            lists.emplace_back(combo);
        for (const QPointer<QComboBox>& combo : lists) {
            if (combo == nullptr || !combo->isVisible() || !combo->isEnabled())
                continue;
            const int step = Direction(combo);
            if (step == 0)
                continue;
            const bool take = ListsTaken.count(combo->objectName()) != 0;
            OpenStepAndClose(v.Name, combo, step, take);
            ++opened;
            // The entry taken given back, the same way.
            if (take && combo != nullptr && combo->isVisible()) {
                OpenStepAndClose(v.Name, combo, -step, true);
                taken.insert(combo->objectName());
            }
        }
        ProjektGeaendert = modified;
    };
    walker.Pages();
    walker.CommandDialogs();
    std::printf("%d lists opened, stepped and closed\n", opened);
    for (const QString& list : ListsTaken)
        EXPECT_EQ(taken.count(list), 1U) << list.toStdString() << " was not opened and taken";
}

TEST_F(ListsOverAtspi, EveryWindowIsNamedByTheTitleItShows)
{
    ASSERT_TRUE(CompareWindows(QStringLiteral("main window"), QStringLiteral("as started")));
    // Another project file opened with the tool button: the main window's
    // caption names it.
    const QString other = TempPath(QStringLiteral("other.pxa"));
    ASSERT_EQ(SaveProjectFile(QFile::encodeName(other)), 0);
    SetFileDialogs(std::make_unique<TChosenFile>(other));
    auto* open = MainForm->findChild<QToolButton*>(QStringLiteral("TntToolButtonOpen"));
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton, Qt::NoModifier, open->rect().center());
    TWindowWalker::Settle();
    ASSERT_TRUE(Title(MainForm).contains(QStringLiteral("other.pxa"))) << Title(MainForm).toStdString();
    CompareWindows(QStringLiteral("main window"), QStringLiteral("another project opened"));
    // A message of another kind than the save question of the walk.
    constexpr int InformationMessage = 3001;
    CompareWindowsWithMessage(InformationMessage, QStringLiteral("FormMeldungen-information"));

    std::set<QString> compared;
    TWindowWalker walker({WalkedTypes, true});
    walker.OnWindow = [&](const TWindowVisit& v) {
        if (!HasFatalFailure() && CompareWindows(v.Name, QStringLiteral("as opened")))
            compared.insert(v.Name);
    };
    walker.All();
    std::printf("%d windows named\n", int(compared.size()));
    for (const QString& window : Retitled)
        EXPECT_EQ(compared.count(window), 1U) << window.toStdString() << " was not compared";
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
