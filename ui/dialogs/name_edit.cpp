/*
 * Thin wrappers that hand name edits to the shared key filter and write a cleaned name back into
 * an edit without moving its cursor.
 */
#include "dialogs/name_edit.h"

#include "editors/name_field.h"

#include <QLineEdit>

#include <algorithm>
#include <utility>

void NamensEditEinrichten(QLineEdit* edit, int laenge, NamensBuchstaben buchstaben)
{
    // The limit counts the cleaned name, which upper-casing can lengthen.
    GeraeteNamensFeld(edit, laenge, buchstaben);
}

void NamensEditEinrichten(QLineEdit* edit, std::function<int()> laenge, NamensBuchstaben buchstaben)
{
    GeraeteNamensFeld(edit, std::move(laenge), buchstaben);
}

QString NamensEditZeigen(QLineEdit* edit, const QString& name)
{
    if (edit->text() != name) {
        // The cursor is clamped to the new length: at position 7 in a 5-character name it goes to
        // 5.
        const int pos = std::min(static_cast<int>(name.size()), edit->cursorPosition());
        edit->setText(name);
        edit->setCursorPosition(pos);
    }
    return name;
}
