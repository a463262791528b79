/*
 * Keeps device name edits clean while typing and when the text is taken. NamensFilter is an event
 * filter owned by the edit. It swallows single printable keys that GeraeteNameTaste rejects, or
 * that would push the cleaned name past the limit; Ctrl and Alt combinations pass untouched. The
 * limit is a function asked at each key, so it can follow the device. GeraeteNameUebernehmen
 * rewrites the edit only when cleaning changed its text.
 */
#include "editors/name_field.h"

#include "texts/name_text.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The edit's own length limit would count the text before cleaning, so the
// limit is kept here instead.
class NamensFilter : public QObject {
public:
    NamensFilter(QLineEdit* edit, std::function<int()> laenge, NamensBuchstaben buchstaben)
        : QObject(edit)
        , edit_(edit)
        , laenge_(std::move(laenge))
        , buchstaben_(buchstaben)
    {
    }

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
    // Builds the text as the key would leave it, replacing the selection or inserting at the
    // cursor. It cleans that text once without a limit and once with it, and any difference means
    // the limit would cut it. For example, with a limit of 8 and a clean result of 9 characters,
    // the two differ and the key is refused.
    bool ZuLang(const QString& typed) const
    {
        QString neu = edit_->text();
        const int von = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
        neu.replace(von, edit_->hasSelectedText() ? edit_->selectionLength() : 0, typed);
        const QString ganz = SauberName(neu, buchstaben_, std::numeric_limits<int>::max());
        return SauberName(neu, buchstaben_, laenge_()) != ganz;
    }

    QLineEdit* edit_;
    std::function<int()> laenge_;
    NamensBuchstaben buchstaben_;
};

} // namespace

void GeraeteNamensFeld(QLineEdit* edit, int laenge, NamensBuchstaben buchstaben)
{
    GeraeteNamensFeld(edit, [laenge] { return laenge; }, buchstaben);
}

void GeraeteNamensFeld(QLineEdit* edit, std::function<int()> laenge, NamensBuchstaben buchstaben)
{
    edit->installEventFilter(new NamensFilter(edit, std::move(laenge), buchstaben));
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
