#include "editors/name_field.h"

#include "texts/name_text.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace {

// The edit's own length limit would count the text before cleaning, so the
// limit is kept here instead.
class NamensFilter : public QObject {
public:
    NamensFilter(QLineEdit* edit, int laenge) : QObject(edit), edit_(edit), laenge_(laenge) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString typed = key->text();
            const bool befehl = key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
            if (!befehl && typed.size() == 1 && typed[0].isPrint() && (!GeraeteNameTaste(typed[0]) || ZuLang(typed)))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool ZuLang(const QString& typed) const
    {
        QString neu = edit_->text();
        const int von = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
        neu.replace(von, edit_->hasSelectedText() ? edit_->selectionLength() : 0, typed);
        return GeraeteName(neu, std::numeric_limits<int>::max()).size() > laenge_;
    }

    QLineEdit* edit_;
    int laenge_;
};

} // namespace

void GeraeteNamensFeld(QLineEdit* edit, int laenge)
{
    edit->installEventFilter(new NamensFilter(edit, laenge));
}

QString GeraeteNameUebernehmen(QLineEdit* edit, int laenge)
{
    const QString text = edit->text();
    const QString name = GeraeteName(text, laenge);
    if (name != text) {
        // The cursor stays behind what was typed before it, cleaned as well.
        const qsizetype davor = GeraeteName(text.left(edit->cursorPosition()), std::numeric_limits<int>::max()).size();
        const int pos = static_cast<int>(std::min(name.size(), davor));
        edit->setText(name);
        edit->setCursorPosition(pos);
    }
    return name;
}
