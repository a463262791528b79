#include "editors/combo_accessible.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <vector>

namespace {

// An open list belongs to the user's keys and pointer: its highlight is its
// selection, which only they move.
bool Offen(const QComboBox* combo)
{
    return combo->view()->isVisible();
}

// Marks the current entry of a closed list as the one selected entry of its
// list: a screen reader reads the entry of a list from the selection of its
// list child, which Qt sets only when the list opens. The list's current
// item stays where it is, so the box sends no signal of a highlighted entry.
// Compares first: a list already marked sends nothing.
void MarkCurrentEntry(QComboBox* combo)
{
    if (Offen(combo))
        return;
    QItemSelectionModel* selection = combo->view()->selectionModel();
    if (selection == nullptr)
        return;
    const QModelIndex current
        = combo->model()->index(combo->currentIndex(), combo->modelColumn(), combo->rootModelIndex());
    if (!current.isValid()) {
        if (selection->hasSelection())
            selection->clearSelection();
        return;
    }
    const QItemSelection selected = selection->selection();
    if (selected.size() != 1 || selected.front().topLeft() != current || selected.front().bottomRight() != current)
        selection->select(current, QItemSelectionModel::ClearAndSelect);
}

// The lists a screen reader has met, that is those with our interface.
std::vector<QPointer<QComboBox>>& Gelesene()
{
    static std::vector<QPointer<QComboBox>> lists;
    return lists;
}

// Brings the shown, closed lists a reader has met up to their current
// entries before the program waits for input (or for a reader's question):
// those the program set with their signals blocked, and a list closed with
// its highlight elsewhere (Escape). Not as the list closes: Return closes
// it before it takes the entry, and a reader would hear the old entry in
// between. A hidden list is brought up to date once it shows, before a
// reader can read it.
void NachziehenVorDemWarten()
{
    if (!QAccessible::isActive())
        return;
    std::vector<QPointer<QComboBox>>& lists = Gelesene();
    std::erase_if(lists, [](const QPointer<QComboBox>& c) { return c.isNull(); });
    // By position: a reader may meet another list while one is marked.
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (QComboBox* combo = lists[i]; combo != nullptr && combo->isVisible())
            MarkCurrentEntry(combo);
}

// Keeps the list's selection on its current entry from now on: at once
// where a user steps it with the list closed (the new selection goes out
// before Qt tells the new entry, so a reader reads it with the news), and
// before the program next waits where the program set it with the list's
// signals blocked (Qt then still tells a reader of the new entry).
void Verfolgen(QComboBox* combo)
{
    static QMetaObject::Connection watch;
    if (!watch)
        watch = QObject::connect(QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread()),
            &QAbstractEventDispatcher::aboutToBlock, QCoreApplication::instance(), &NachziehenVorDemWarten);
    std::vector<QPointer<QComboBox>>& lists = Gelesene();
    if (std::find(lists.begin(), lists.end(), combo) != lists.end())
        return;
    lists.emplace_back(combo);
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo] { MarkCurrentEntry(combo); });
    MarkCurrentEntry(combo);
}

class TComboAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
        Verfolgen(combo);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            // The caption, the buddy label's text or the tool tip; a list
            // without any of them keeps being named by its entry.
            QString name = QAccessibleWidget::text(t);
            if (name.isEmpty())
                name = Combo()->toolTip();
            return name.isEmpty() ? Wert() : name;
        }
        case QAccessible::Value:
            return Wert();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // The list, as Qt's own interface shows it; closed, with the current
    // entry selected before a reader steps into it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index != 0)
            return nullptr;
        MarkCurrentEntry(Combo());
        return QAccessible::queryAccessibleInterface(Combo()->view());
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr && child->object() == Combo()->view() ? 0 : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Combo()->view()->isVisible();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name == showMenuAction() || name == pressAction())
            Combo()->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }

    // The entry shown in the box as read-only text, which a screen reader
    // reads as the list's entry beside the caption it is named by.
    QString text(int startOffset, int endOffset) const override
    {
        const QString entry = Wert();
        const int start = std::clamp(startOffset, 0, int(entry.size()));
        const int end = endOffset < 0 ? int(entry.size()) : std::clamp(endOffset, start, int(entry.size()));
        return entry.mid(start, end - start);
    }
    int characterCount() const override { return int(Wert().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int offset) const override
    {
        const QString entry = Wert();
        if (offset < 0 || offset >= entry.size())
            return {};
        const QFontMetrics metrics = Combo()->fontMetrics();
        const QRect field = EntryField();
        const QRect character(field.left() + metrics.horizontalAdvance(entry.left(offset)),
            field.top() + (field.height() - metrics.height()) / 2, metrics.horizontalAdvance(entry.at(offset)),
            metrics.height());
        return QRect(Combo()->mapToGlobal(character.topLeft()), character.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = Combo()->mapFromGlobal(point);
        const QRect field = EntryField();
        if (!field.contains(local))
            return -1;
        const QString entry = Wert();
        const QFontMetrics metrics = Combo()->fontMetrics();
        for (int i = 0; i < entry.size(); ++i)
            if (local.x() < field.left() + metrics.horizontalAdvance(entry.left(i + 1)))
                return i;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
    QString Wert() const { return Combo()->isEditable() ? Combo()->lineEdit()->text() : Combo()->currentText(); }
    // Where the box shows its entry.
    QRect EntryField() const
    {
        QStyleOptionComboBox option;
        option.initFrom(Combo());
        option.editable = Combo()->isEditable();
        option.currentText = Wert();
        return Combo()->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, Combo());
    }
};

QAccessibleInterface* ComboFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QComboBox") && object != nullptr && object->isWidgetType())
        return new TComboAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

void InstallComboAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ComboFactory);
        return true;
    }();
    (void)installed;
}
