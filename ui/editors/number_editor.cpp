/*
 * Implements the numeric popup editor. Verbinden wires the derived form's panel, edit and spin
 * button, and must run before Platzieren or Zeigen, which use them. SetValue clamps values through
 * Normalisieren before showing them. Value reads the typed text and falls back to OhneZahl when
 * the text is no number. Aenderung is the one path to a reported change, whether from spin steps,
 * Enter or leaving the editor.
 */
#include "editors/number_editor.h"

#include "editors/right_edit.h"
#include "editors/spin_button.h"

#include <algorithm>

namespace {

constexpr int SpinWidth = 15;

} // namespace

TNumberEditor::TNumberEditor(QWidget* parent)
    : TPopupEditor(parent)
{
}

void TNumberEditor::Verbinden(QFrame* panel, TRightEdit* edit, TSpinButton* spin)
{
    panel_ = panel;
    edit_ = edit;
    spin_ = spin;
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    FilterKeys(edit_);
    spin_->OnUpClick = [this] { SpinUp(); };
    spin_->OnDownClick = [this] { SpinDown(); };
    hide();
}

void TNumberEditor::Platzieren(int left, int top, int width, int height, int editTop)
{
    setGeometry(left, top, width, height);
    panel_->setGeometry(0, 0, width, height);
    // The edit takes the width left of the spin button and its margins, at one line of its font's
    // height.
    edit_->setGeometry(3, editTop, width - SpinWidth - 8, edit_->fontMetrics().height());
    spin_->setGeometry(width - SpinWidth - 1, 1, SpinWidth, height - 2);
    show();
    raise();
}

void TNumberEditor::Zeigen()
{
    Binden();
    show();
    raise();
    edit_->setFocus(Qt::OtherFocusReason);
    edit_->selectAll();
}

int TNumberEditor::Normalisieren(int v) const
{
    // Lower limit first: limits set the wrong way round still give a value
    // inside the upper one.
    return std::min(std::max(v, MinValue), MaxValue);
}

void TNumberEditor::SetValue(int v)
{
    last_ = Normalisieren(v);
    edit_->setText(QString::number(last_));
}

int TNumberEditor::Value() const
{
    bool ok = false;
    const int v = edit_->text().trimmed().toInt(&ok);
    return ok ? v : OhneZahl();
}

void TNumberEditor::Aenderung(int v, bool schritt)
{
    // A typed value equal to the last one reports no change but is still written back, so the
    // clean form shows again; for example, " 05 " returns as "5".
    if (!schritt && v == last_) {
        SetValue(last_);
        return;
    }
    SetValue(v);
    Aendern(schritt);
}

void TNumberEditor::SpinUp()
{
    const int v = Value();
    // A step at the upper limit is refused, so no change is reported there.
    if (v < MaxValue)
        Aenderung(Aufwaerts(v), true);
}

void TNumberEditor::SpinDown()
{
    const int v = Value();
    if (v > MinValue)
        Aenderung(Abwaerts(v), true);
}

void TNumberEditor::Uebernehmen()
{
    Aenderung(Value(), false);
}

void TNumberEditor::EnterGedrueckt()
{
    Aenderung(Value(), false);
    if (OnEditReturn)
        OnEditReturn();
}
