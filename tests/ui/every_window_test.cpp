// Checks over every window the program shows (the window walker's list,
// which the screenshot gallery shares), so that a new window cannot bring a
// known kind of fault back:
// - opening and closing a window, nothing typed, leaves the project as it
//   was: the same project file, byte for byte, and not marked modified;
// - Tab reaches only controls a user sees (none of a closed section), and
//   every enabled input control has an accessible name that says what it
//   sets: not its value, not a format hint; a drop-down list gives its
//   entry as its text and as the one selected entry of its list, closed.
// Each check lists every offender with its window, object name and class.
//
// The device types walked are a few that together show every page of the
// main window and let every dialog's command run (the other windows do not
// depend on the type): 61 (week, special programs, settings, astro channels;
// simulation and analysis of an error-free project with several channels),
// 73 (lux per weekday), 71 (astro page), 37 (tariff page, 100 channels), 43
// (week graph, date ranges) and 68.

#include "windows/window_walker.h"

#include "grid/draw_grid.h"
#include "project/project_globals.h"
#include "projectfile/project_file_writer.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <map>
#include <vector>

namespace {

const std::vector<int> CheckedTypes = {61, 73, 71, 37, 43, 68};

class EveryWindowTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Every question answered as the gallery answers it.
        SetMeldungHandler([](int) { return 1; });
        constexpr int StartType = 68;
        StartWithProject(StartType);
        ASSERT_FALSE(HasFailure());
        MainForm->resize(1024, 768);
        TWindowWalker::Settle();
    }
};

// A control named for a report: its object name (Qt's own parts and unnamed
// controls with the nearest named ancestor), and its class.
QString Described(const QWidget* w)
{
    QString path = w->objectName();
    if (path.isEmpty() || path.startsWith(QLatin1String("qt_")))
        for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
            if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) {
                path = p->objectName() + u'/' + (path.isEmpty() ? QStringLiteral("…") : path);
                break;
            }
    return path + u' ' + QString::fromLatin1(w->metaObject()->className());
}

// The lines of two project files that differ, for the report.
QString Differences(const QByteArray& before, const QByteArray& after)
{
    const QList<QByteArray> a = before.split('\n');
    const QList<QByteArray> b = after.split('\n');
    QStringList out;
    constexpr int Shown = 6;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && out.size() < Shown; ++i) {
        const QByteArray x = i < a.size() ? a[i].trimmed() : QByteArray();
        const QByteArray y = i < b.size() ? b[i].trimmed() : QByteArray();
        if (x != y)
            out << QStringLiteral("%1 -> %2").arg(QString::fromLatin1(x), QString::fromLatin1(y));
    }
    return out.join(QStringLiteral("; "));
}

TEST_F(EveryWindowTest, OpeningAndClosingAWindowLeavesTheProjectAsItWas)
{
    struct State {
        QByteArray File;
        int Geaendert = 0;
    };
    const auto now = [] { return State{BuildProjectFile().value_or(QByteArray("no file")), ProjektGeaendert}; };
    std::vector<State> open;
    QStringList offenders;
    int windows = 0;
    TWindowWalker walker({CheckedTypes, false});
    walker.BeforeOpen = [&](const QString&) { open.push_back(now()); };
    walker.AfterClose = [&](const QString& name) {
        ASSERT_FALSE(open.empty());
        const State before = open.back();
        open.pop_back();
        const State after = now();
        ++windows;
        if (after.File != before.File)
            offenders << name + QStringLiteral(": the project file changed: ") + Differences(before.File, after.File);
        if (before.Geaendert == 0 && after.Geaendert != 0)
            offenders << name + QStringLiteral(": the project is marked modified");
    };
    walker.All();
    EXPECT_GT(windows, 0);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(u'\n').toStdString();
}

// ---- Tab order and names ----------------------------------------------------

// The widgets Tab reaches in the window, in order: those of its focus chain
// that take focus by Tab, shown and enabled as the window system decides.
std::vector<QWidget*> TabStops(QWidget* window)
{
    std::vector<QWidget*> stops;
    constexpr int Guard = 20000;
    int steps = 0;
    for (QWidget* w = window->nextInFocusChain(); w != nullptr && w != window && steps < Guard;
         w = w->nextInFocusChain(), ++steps) {
        QWidget* target = w;
        while (target->focusProxy() != nullptr)
            target = target->focusProxy();
        if (target != w || w->window() != window)
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisibleTo(window))
            stops.push_back(w);
    }
    return stops;
}

// Whether none of the widget shows: it has no size, or an ancestor that
// does not scroll cuts it away (a section closed to its header). A scroll
// area's viewport is no cut: Tab scrolls there.
bool CutAway(const QWidget* w, const QWidget* window)
{
    QRect r = w->rect();
    if (r.isEmpty())
        return true;
    for (const QWidget* c = w; c != window && c->parentWidget() != nullptr; c = c->parentWidget()) {
        const QWidget* p = c->parentWidget();
        r.translate(c->pos());
        const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
        if (area != nullptr && area->viewport() == p) {
            r = p->rect();
            continue;
        }
        r = r.intersected(p->rect());
        if (r.isEmpty())
            return true;
    }
    return false;
}

// The controls a user sets a value with, or reads as a view of their own.
bool InputControl(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (qobject_cast<const QComboBox*>(w) != nullptr || qobject_cast<const QAbstractSpinBox*>(w) != nullptr)
        return true;
    if (qobject_cast<const QLineEdit*>(w) != nullptr)
        return qobject_cast<const QAbstractSpinBox*>(parent) == nullptr && qobject_cast<const QComboBox*>(parent) == nullptr;
    if (qobject_cast<const QCheckBox*>(w) != nullptr || qobject_cast<const QRadioButton*>(w) != nullptr)
        return true;
    // A tool shown as a picture that stays pressed while it is chosen (a
    // command button is no input).
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text().isEmpty() && b->isCheckable();
    if (qobject_cast<const QAbstractSlider*>(w) != nullptr)
        return parent == nullptr || !parent->objectName().startsWith(QLatin1String("qt_scrollarea"));
    if (qobject_cast<const TDrawGrid*>(w) != nullptr)
        return true;
    // An owner-drawn view of the program's own that tells a reader what it is.
    if (QString::fromLatin1(w->metaObject()->className()).startsWith(u'Q'))
        return false;
    const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    if (a == nullptr)
        return false;
    const QAccessible::Role role = a->role();
    return role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Chart
        || role == QAccessible::Graphic || role == QAccessible::Canvas;
}

QString ShownValue(const QWidget* w, const QAccessibleInterface* a)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return spin->text();
    return a->text(QAccessible::Value);
}

// What is wrong with a control's name; empty when nothing is.
QString NameFault(const QWidget* w)
{
    const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    if (a == nullptr)
        return QStringLiteral("no accessible interface");
    const QString name = a->text(QAccessible::Name).trimmed();
    if (name.isEmpty())
        return QStringLiteral("no name");
    const QString value = ShownValue(w, a).trimmed();
    if (!value.isEmpty() && name == value)
        return QStringLiteral("named by its value \"%1\"").arg(name);
    static const QRegularExpression hint(QStringLiteral("^[-\\s]*(hh|mm|ss|dd|yyyy|yy)([\\s:./-]+(hh|mm|ss|dd|yyyy|yy))*$"),
        QRegularExpression::CaseInsensitiveOption);
    if (hint.match(name).hasMatch())
        return QStringLiteral("named by a format hint \"%1\"").arg(name);
    return {};
}

// What is wrong with the entry a screen reader reads of a closed list;
// empty when nothing is.
QString EntryFault(const QComboBox* combo)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<QComboBox*>(combo));
    QAccessibleTextInterface* text = a != nullptr ? a->textInterface() : nullptr;
    if (text == nullptr)
        return QStringLiteral("its entry is no text");
    if (const QString read = text->text(0, text->characterCount()); read != combo->currentText())
        return QStringLiteral("reads \"%1\" as its entry").arg(read);
    QAccessibleInterface* list = a->child(0);
    QAccessibleTableInterface* table = list != nullptr ? list->tableInterface() : nullptr;
    const QList<int> selected = table != nullptr ? table->selectedRows() : QList<int>();
    const QList<int> current = combo->currentIndex() < 0 ? QList<int>() : QList<int>{combo->currentIndex()};
    if (selected != current)
        return QStringLiteral("its list marks other entries as selected");
    return {};
}

TEST_F(EveryWindowTest, TabReachesOnlyShownControlsAndEveryInputIsNamed)
{
    // Each control once, with the first window it was met in.
    std::map<QString, QString> tabFaults, nameFaults;
    const auto report = [](std::map<QString, QString>& faults, const QString& window, const QWidget* w,
                            const QString& fault) { faults.emplace(Described(w) + QStringLiteral(": ") + fault, window); };
    TWindowWalker walker({CheckedTypes, true});
    walker.OnWindow = [&](const TWindowVisit& v) {
        // A page is the whole main window; an editor shown on its own is
        // only itself.
        QWidget* window = v.Window->window();
        const auto mine = [&v](const QWidget* w) { return v.Window == w || v.Window->isAncestorOf(w); };
        for (const QWidget* w : TabStops(window))
            if (mine(w) && CutAway(w, window))
                report(tabFaults, v.Name, w, QStringLiteral("in the Tab order but not shown"));
        // A popup editor takes the name of the field it is opened for; shown
        // on its own it sets nothing.
        if (v.Kind == TWindowKind::Editor)
            return;
        for (const QWidget* w : window->findChildren<QWidget*>()) {
            if (!mine(w) || !w->isVisibleTo(window) || !w->isEnabled() || w->window() != window || !InputControl(w))
                continue;
            if (const QString fault = NameFault(w); !fault.isEmpty())
                report(nameFaults, v.Name, w, fault);
            if (const auto* combo = qobject_cast<const QComboBox*>(w))
                if (const QString fault = EntryFault(combo); !fault.isEmpty())
                    report(nameFaults, v.Name, w, fault);
        }
        // Tools shown as pictures side by side need names that tell them
        // apart.
        std::map<std::pair<const QWidget*, QString>, const QWidget*> tools;
        for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (!mine(b) || !b->text().isEmpty() || !b->isVisibleTo(window) || b->window() != window)
                continue;
            const QString name = QAccessible::queryAccessibleInterface(const_cast<QAbstractButton*>(b))
                                     ->text(QAccessible::Name)
                                     .trimmed();
            if (name.isEmpty())
                continue;
            const auto [it, fresh] = tools.emplace(std::make_pair(b->parentWidget(), name), b);
            if (!fresh)
                report(nameFaults, v.Name, b, QStringLiteral("shares its name \"%1\" with %2").arg(name, Described(it->second)));
        }
    };
    walker.All();
    const auto listed = [](const std::map<QString, QString>& faults) {
        QStringList lines;
        for (const auto& [fault, window] : faults)
            lines << window + QStringLiteral(": ") + fault;
        return lines.join(u'\n').toStdString();
    };
    EXPECT_TRUE(tabFaults.empty()) << tabFaults.size() << " controls:\n" << listed(tabFaults);
    EXPECT_TRUE(nameFaults.empty()) << nameFaults.size() << " controls:\n" << listed(nameFaults);
}

} // namespace
