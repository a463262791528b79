#pragma once

// The edits of the names the device shows that the astro dialogs and the
// options dialog hold (a favourite, the own astro table, a channel's device
// name): keys other than letters, digits, blanks, "-" and "/" are dropped as
// they are typed (editors/name_field), and on every change the edit shows
// what the record's rule (project/record_names) made of its text.

#include "texts/name_text.h"

#include <QString>

#include <functional>

class QLineEdit;

// Installs the key filter, which also keeps the cleaned name within laenge.
void NamensEditEinrichten(QLineEdit* edit, int laenge, NamensBuchstaben buchstaben);
// The same for a length that depends on the device, asked at each key.
void NamensEditEinrichten(QLineEdit* edit, std::function<int()> laenge, NamensBuchstaben buchstaben);
// Shows name in the edit when it differs from the text typed, keeping the
// cursor where it was; returns name.
QString NamensEditZeigen(QLineEdit* edit, const QString& name);
