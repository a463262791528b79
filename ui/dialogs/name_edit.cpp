#include "dialogs/name_edit.h"

#include "editors/name_field.h"

#include <QLineEdit>

#include <algorithm>

void NamensEditEinrichten(QLineEdit* edit, int laenge)
{
    GeraeteNamensFeld(edit);
    edit->setMaxLength(laenge);
}

QString NamensEditZeigen(QLineEdit* edit, const QString& name)
{
    if (edit->text() != name) {
        const int pos = std::min(static_cast<int>(name.size()), edit->cursorPosition());
        edit->setText(name);
        edit->setCursorPosition(pos);
    }
    return name;
}
