#include "editors/name_field.h"

#include "texts/name_text.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

class NamensFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString typed = key->text();
            const bool befehl = key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
            if (!befehl && typed.size() == 1 && typed[0].isPrint() && !GeraeteNameTaste(typed[0]))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void GeraeteNamensFeld(QLineEdit* edit)
{
    edit->installEventFilter(new NamensFilter(edit));
}

QString GeraeteNameUebernehmen(QLineEdit* edit)
{
    const QString text = edit->text();
    const QString name = GeraeteName(text);
    if (name != text) {
        const int pos = std::min(static_cast<int>(name.size()), edit->cursorPosition());
        edit->setText(name);
        edit->setCursorPosition(pos);
    }
    return name;
}
