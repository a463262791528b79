#include "dialogs/name_edit.h"

#include "editors/name_field.h"

#include <QLineEdit>

#include <algorithm>

void NamensEditEinrichten(QLineEdit* edit, int laenge)
{
    // The limit counts the cleaned name, which upper-casing can lengthen.
    GeraeteNamensFeld(edit, laenge);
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
