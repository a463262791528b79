#include "editors/combo_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

// Marks the current entry as the one selected entry of the list, open or
// closed: a screen reader reads the entry of a list from the selection of
// its list child, which Qt sets only when the list opens. The list's current
// item stays where it is, so the box sends no signal of a highlighted entry.
void MarkCurrentEntry(QComboBox* combo)
{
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
    const QModelIndexList selected = selection->selectedIndexes();
    if (selected.size() != 1 || selected.front() != current)
        selection->select(current, QItemSelectionModel::ClearAndSelect);
}

class TComboAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
        MarkCurrentEntry(combo);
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

    // The list, as Qt's own interface shows it, with the current entry
    // selected before a reader steps into it.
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

QAccessible::UpdateHandler EarlierUpdateHandler = nullptr;

// A list tells a screen reader of a new entry even where the program sets it
// with the list's signals blocked; its list's selection follows before the
// news goes out.
void ComboUpdate(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::ValueChanged)
        if (auto* combo = qobject_cast<QComboBox*>(event->object()))
            MarkCurrentEntry(combo);
    if (EarlierUpdateHandler != nullptr) {
        EarlierUpdateHandler(event);
        return;
    }
    // Qt hands an event to the desktop's accessibility bus only while no
    // handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(ComboUpdate);
}

} // namespace

void InstallComboAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ComboFactory);
        EarlierUpdateHandler = QAccessible::installUpdateHandler(ComboUpdate);
        return true;
    }();
    (void)installed;
}
