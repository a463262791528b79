#include "editors/popup_editor.h"

#include "editors/edit_keys.h"

#include "project/project_globals.h"
#include "rules/field_codes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

uint64_t TPopupEditor::laufZaehler_ = 0;
uint64_t TPopupEditor::aktiverLauf_ = 0;

TEditZiel AktEditZiel()
{
    return {EditFieldCode(), AktZeile, AktSpalte, AktKanal, AktProgramm};
}

TPopupEditor::TPopupEditor(QWidget* parent)
    : QFrame(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &TPopupEditor::FocusChanged);
}

void TPopupEditor::Binden()
{
    ziel_ = AktEditZiel();
    lauf_ = 0;
    // Where the keyboard focus goes back when the editor closes: the table
    // or field the edit was opened from.
    QWidget* fokus = QApplication::focusWidget();
    if (fokus != nullptr && !GehoertDazu(fokus) && fokus != this)
        herkunft_ = fokus;
}

void TPopupEditor::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    QWidget* fokus = QApplication::focusWidget();
    if (fokus != nullptr && (fokus == this || isAncestorOf(fokus)) && herkunft_ != nullptr && herkunft_->isVisible())
        herkunft_->setFocus(Qt::OtherFocusReason);
}

void TPopupEditor::Aendern(bool schritt)
{
    if (!schritt)
        lauf_ = 0;
    else if (lauf_ == 0)
        lauf_ = ++laufZaehler_;
    if (!ziel_ || *ziel_ != AktEditZiel() || !OnChange)
        return;
    const uint64_t vorher = aktiverLauf_;
    aktiverLauf_ = schritt ? lauf_ : 0;
    OnChange();
    aktiverLauf_ = vorher;
}

void TPopupEditor::Abschliessen()
{
    if (!ziel_ || abschliessend_)
        return;
    abschliessend_ = true;
    // Store under the state the value was typed for, then give the caller's
    // state back.
    const uint32_t eingabe = AktEingabe;
    const uint16_t zeile = AktZeile;
    const uint16_t spalte = AktSpalte;
    const uint8_t kanal = AktKanal;
    const uint8_t programm = AktProgramm;
    AktEingabe = ziel_->Feld | (eingabe & EditPartBits);
    AktZeile = ziel_->Zeile;
    AktSpalte = ziel_->Spalte;
    AktKanal = ziel_->Kanal;
    AktProgramm = ziel_->Programm;
    Uebernehmen();
    AktEingabe = eingabe;
    AktZeile = zeile;
    AktSpalte = spalte;
    AktKanal = kanal;
    AktProgramm = programm;
    ziel_.reset();
    abschliessend_ = false;
}

void TPopupEditor::FilterKeys(QLineEdit* edit)
{
    edit->installEventFilter(this);
}

bool TPopupEditor::GehoertDazu(const QWidget* w) const
{
    return w != nullptr && isAncestorOf(w);
}

void TPopupEditor::FocusChanged(QWidget* old, QWidget* now)
{
    if (GehoertDazu(old) && !GehoertDazu(now))
        Verlassen();
}

bool TPopupEditor::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr)
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // The edit's own typing first; with nothing of its own to undo or
        // redo, the keys pass on to the window's Undo and Redo. The line
        // edit would claim them whenever it is writable, and the window's
        // Undo would wait until the editor is closed.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = IstUndoTaste(key);
        if (undo || IstRedoTaste(key)) {
            event->setAccepted(undo ? edit->isUndoAvailable() : edit->isRedoAvailable());
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        // A key between two arrow steps ends their run: the next step is a
        // change of its own.
        lauf_ = 0;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Claimed above, so the edit's own: both keys, whichever the
        // platform's own Redo.
        const bool undo = IstUndoTaste(key);
        if (undo || IstRedoTaste(key)) {
            if (undo && edit->isUndoAvailable())
                edit->undo();
            else if (!undo && edit->isRedoAvailable())
                edit->redo();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            EnterGedrueckt();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // Closes the editor; what was typed and not yet taken is dropped.
            Loesen();
            if (OnEditReturn)
                OnEditReturn();
            return true;
        }
        if (key->key() == Qt::Key_Delete && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && OnDelete)
            OnDelete();
        const QString text = key->text();
        // Only typed characters pass the filter; moving and deleting keys
        // are the edit's own.
        if (text.size() == 1 && text[0].isPrint()) {
            if (SonderTaste(text[0]))
                return true;
            if (!ZeichenErlaubt(text[0]))
                return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        lauf_ = 0;
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            MausAufEdit(edit);
    }
    return QFrame::eventFilter(watched, event);
}
