#include "editors/spin_edit.h"

#include "editors/edit_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <utility>

namespace {

bool FokusDurchBefehl(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
}

bool OhneModifier(const QKeyEvent* key, Qt::KeyboardModifiers erlaubt = Qt::NoModifier)
{
    return (key->modifiers() & ~(Qt::KeypadModifier | erlaubt)) == Qt::NoModifier;
}

// A character typed, as the line edit inserts it.
bool IstZeichen(const QKeyEvent* key)
{
    const QString text = key->text();
    return text.size() == 1 && text.front().isPrint() && OhneModifier(key, Qt::ShiftModifier);
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    setKeyboardTracking(false);
    GeschichteBeginnen();
    // Leaving the field and Return finish the edit.
    connect(this, &QAbstractSpinBox::editingFinished, this, &TSpinEdit::GeschichteLoeschen);
    // A drop counts for the focus change that caused it only; the focus out
    // of this field is that change itself.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* alt, QWidget*) {
        if (alt != this)
            verworfenFuer_ = nullptr;
    });
    // The field keeps the history of its typing itself: the line edit's own
    // cannot tell which of its states an undo reached, as it joins typed
    // characters into one step and drops a refused key without a trace, so
    // a state's refusal could not come back with it. The line edit reports
    // the user's edits only (textEdited); the field shows its own undo and
    // redo with setText.
    QLineEdit* edit = lineEdit();
    connect(edit, &QLineEdit::textEdited, this, &TSpinEdit::Bearbeitet);
    connect(edit, &QLineEdit::inputRejected, this, &TSpinEdit::TasteAbgelehnt);
    // The spin sets the text of a value with the line edit's signals
    // blocked: the field compares what it shows with its history before it
    // handles anything that reaches it or its line edit (Abgleichen).
    edit->installEventFilter(this);
    // The caret and the selection as the next edit finds them: an undo back
    // to this state shows them again.
    const auto caretMerken = [this] { Aktuell().Davor = Auswahl::Von(*lineEdit()); };
    connect(edit, &QLineEdit::cursorPositionChanged, this, caretMerken);
    connect(edit, &QLineEdit::selectionChanged, this, caretMerken);
}

bool TSpinEdit::Getippt() const
{
    return cleanText() != textFromValue(value());
}

std::optional<int> TSpinEdit::GetippteZahl() const
{
    QString text = lineEdit()->displayText();
    int pos = lineEdit()->cursorPosition();
    if (validate(text, pos) != QValidator::Acceptable) {
        const QString vorher = text;
        fixup(text);
        if (text == vorher || validate(text, pos) != QValidator::Acceptable)
            return std::nullopt;
    }
    return valueFromText(text);
}

bool TSpinEdit::Unfertig() const
{
    return (Abgeglichen() && Aktuell().Abgelehnt) || !GetippteZahl();
}

bool TSpinEdit::Verwerfbar() const
{
    // Keys refused on the stored number leave it shown as it was: a step
    // has nothing to drop and steps from it.
    return Unfertig() && Getippt();
}

void TSpinEdit::WertZeigen()
{
    const QSignalBlocker block(this);
    QSpinBox::setValue(value());
}

void TSpinEdit::Uebernehmen()
{
    // The spin itself would take the number shown after a refused key.
    if (Unfertig())
        WertZeigen();
    else if (Getippt())
        interpretText();
    GeschichteLoeschen();
}

void TSpinEdit::Verwerfen()
{
    WertZeigen();
    GeschichteLoeschen();
    selectAll();
}

bool TSpinEdit::VerworfenFuer(const QWidget* ziel) const
{
    return ziel != nullptr && verworfenFuer_ == ziel;
}

TSpinEdit::Auswahl TSpinEdit::Auswahl::Von(const QLineEdit& edit)
{
    return {edit.selectionStart(), edit.selectionLength(), edit.cursorPosition()};
}

void TSpinEdit::Auswahl::Zeigen(QLineEdit& edit) const
{
    if (Anfang < 0)
        edit.setCursorPosition(Caret);
    else if (Caret == Anfang)
        edit.setSelection(Anfang + Laenge, -Laenge);
    else
        edit.setSelection(Anfang, Laenge);
}

void TSpinEdit::GeschichteLoeschen()
{
    GeschichteBeginnen();
    // The line edit's own history is not the field's, yet the line edit's
    // menu offers it (the menu opens on a finished edit: it takes the
    // focus). It starts afresh with a text set, the caret and the selection
    // staying where they were.
    QLineEdit* edit = lineEdit();
    if (!edit->isUndoAvailable() && !edit->isRedoAvailable())
        return;
    const Auswahl auswahl = Auswahl::Von(*edit);
    const QSignalBlocker block(edit);
    edit->setText(edit->text());
    auswahl.Zeigen(*edit);
}

void TSpinEdit::GeschichteBeginnen()
{
    const Auswahl auswahl = Auswahl::Von(*lineEdit());
    geschichte_.assign(1, Zustand{lineEdit()->text(), auswahl, auswahl, false});
    stand_ = 0;
    lauf_ = Art::Sonst;
    abgelehntFolgt_ = false;
}

bool TSpinEdit::Abgeglichen() const
{
    return lineEdit()->text() == Aktuell().Text;
}

void TSpinEdit::Abgleichen()
{
    if (!Abgeglichen())
        GeschichteBeginnen();
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit())
        Abgleichen();
    return QSpinBox::eventFilter(watched, event);
}

void TSpinEdit::Zurueck()
{
    --stand_;
    lauf_ = Art::Sonst;
    Zeigen(Aktuell().Davor);
}

void TSpinEdit::Vor()
{
    ++stand_;
    lauf_ = Art::Sonst;
    Zeigen(Aktuell().Danach);
}

void TSpinEdit::Zeigen(Auswahl auswahl)
{
    // A copy: the caret the text moves is recorded as the state's own.
    lineEdit()->setText(Aktuell().Text);
    auswahl.Zeigen(*lineEdit());
    // The arrows' look follows whether the number is finished.
    update();
}

void TSpinEdit::Bearbeitet(const QString& text)
{
    // The caret and selection as the edit found them: the line edit tells
    // its new ones only after it reported the text.
    const Auswahl vorher = Aktuell().Davor;
    const bool ueberAuswahl = vorher.Anfang >= 0;
    const bool teilsAbgelehnt = std::exchange(abgelehntFolgt_, false);
    if (text == Aktuell().Text && !ueberAuswahl) {
        // A key the field dropped (a blank, trimmed off either end): nothing
        // on screen changed.
        Aktuell().Abgelehnt = true;
        update();
        return;
    }
    // A key the field took: the steps undone before it are gone.
    geschichte_.resize(stand_ + 1);
    const bool korrektur = ueberAuswahl || text.size() < Aktuell().Text.size();
    const bool abgelehnt = teilsAbgelehnt || (!korrektur && Aktuell().Abgelehnt);
    // A character typed over a selection begins a run of typing; a deletion
    // of a selection begins none.
    const Art art = ueberAuswahl && taste_ != Art::Tippen ? Art::Sonst : taste_;
    if (text == Aktuell().Text) {
        // Typed over a selection and come out as it was: no step.
        Aktuell().Abgelehnt = abgelehnt;
        lauf_ = Art::Sonst;
        update();
        return;
    }
    const bool weiter = !ueberAuswahl && art != Art::Sonst && art == lauf_ && vorher.Caret == Aktuell().Danach.Caret;
    if (!weiter) {
        geschichte_.emplace_back();
        ++stand_;
    }
    const Auswahl danach = Auswahl::Von(*lineEdit());
    Aktuell() = Zustand{text, danach, danach, abgelehnt};
    lauf_ = art;
    // The arrows' look follows the typed number.
    update();
}

void TSpinEdit::TasteAbgelehnt()
{
    // The validator refused the text the key would have made, which the line
    // edit takes back, or the field's length cut the key short. What is
    // shown then stays, or the edit is reported right after (the text
    // differs, or a selection was typed over): the state shown, or the one
    // that edit makes, is refused.
    QString text = lineEdit()->text();
    int pos = lineEdit()->cursorPosition();
    const bool folgt = validate(text, pos) != QValidator::Invalid
        && (text != Aktuell().Text || Aktuell().Davor.Anfang >= 0);
    abgelehntFolgt_ = folgt;
    if (!folgt)
        Aktuell().Abgelehnt = true;
    update();
}

bool TSpinEdit::event(QEvent* event)
{
    Abgleichen();
    if (event->type() == QEvent::ShortcutOverride) {
        // The field's own history first; with nothing of its own the keys
        // pass on to the window's Undo and Redo.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = IstUndoTaste(key);
        if (undo || IstRedoTaste(key)) {
            event->setAccepted(undo ? KannZurueck() : KannVor());
            return true;
        }
    }
    return QSpinBox::event(event);
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool ohneModifier = OhneModifier(event);
    const bool verwerfen = (key == Qt::Key_Escape && ohneModifier && Getippt())
        || ((key == Qt::Key_Return || key == Qt::Key_Enter) && Unfertig());
    if (verwerfen) {
        Verwerfen();
        event->accept();
        return;
    }
    // Both keys the field claimed, whichever the platform's own; they never
    // reach the line edit, whose own history the field does not use.
    const bool undo = IstUndoTaste(event);
    if (undo || IstRedoTaste(event)) {
        if (undo && KannZurueck())
            Zurueck();
        else if (!undo && KannVor())
            Vor();
        event->accept();
        return;
    }
    if (IstZeichen(event))
        taste_ = Art::Tippen;
    else if (key == Qt::Key_Backspace && ohneModifier)
        taste_ = Art::Ruecktaste;
    else if (key == Qt::Key_Delete && ohneModifier)
        taste_ = Art::Entfernen;
    QSpinBox::keyPressEvent(event);
    taste_ = Art::Sonst;
}

void TSpinEdit::mousePressEvent(QMouseEvent* event)
{
    QSpinBox::mousePressEvent(event);
    // The spin leaves a press on a greyed arrow (or on its frame) to the
    // window below, whose click takes the focus and so finishes the typing:
    // a click anywhere on the field is the field's.
    event->accept();
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    const bool unfertig = Unfertig();
    if (unfertig)
        WertZeigen();
    QSpinBox::focusOutEvent(event);
    verworfenFuer_ = unfertig && FokusDurchBefehl(event->reason()) ? QApplication::focusWidget() : nullptr;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    if (isReadOnly() || wrapping())
        return QSpinBox::stepEnabled();
    // A step drops unfinished text (stepBy), whichever way, at the ends of
    // the range too.
    if (Verwerfbar())
        return StepUpEnabled | StepDownEnabled;
    // A step after typing starts from the typed number (stepBy takes it
    // first), so the ends of the range are judged by that number, not by
    // the value stored before.
    const std::optional<int> getippt = Getippt() ? GetippteZahl() : std::nullopt;
    if (!getippt)
        return QSpinBox::stepEnabled();
    StepEnabled erlaubt = StepNone;
    if (*getippt < maximum())
        erlaubt |= StepUpEnabled;
    if (*getippt > minimum())
        erlaubt |= StepDownEnabled;
    return erlaubt;
}

void TSpinEdit::stepBy(int steps)
{
    // Unfinished text is dropped, not stepped from; the spin itself would
    // step from the number shown after a refused key.
    if (Verwerfbar()) {
        Verwerfen();
        return;
    }
    QSpinBox::stepBy(steps);
    // A step is a finished edit of its own, also one that lands on the
    // value the typing began from: the typing before it is not undone.
    GeschichteLoeschen();
}

void TSpinEdit::hideEvent(QHideEvent* event)
{
    // The spin takes what was typed when it is hidden (its page switched
    // away under the caret): unfinished text is dropped first, as when the
    // field is left.
    if (Unfertig())
        WertZeigen();
    QSpinBox::hideEvent(event);
}

void TSpinEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu takes the focus as it opens, which finishes the edit: its
    // steps (and the line edit's Undo) are offered for the number as it
    // will be then, not for the text typed.
    Uebernehmen();
    QSpinBox::contextMenuEvent(event);
}

bool ZahlenFertig(std::initializer_list<TSpinEdit*> felder, const QWidget* befehl)
{
    for (TSpinEdit* feld : felder) {
        if (feld->VerworfenFuer(befehl) || feld->Unfertig()) {
            feld->setFocus(Qt::OtherFocusReason);
            feld->Verwerfen();
            return false;
        }
    }
    for (TSpinEdit* feld : felder)
        feld->Uebernehmen();
    return true;
}
