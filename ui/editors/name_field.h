#pragma once

// Name edits of names the device shows (tariff programs, the own
// summer/winter table, and through dialogs/name_edit the favourites, the own
// astro table and the channel device names): typed characters other than
// letters, digits, blanks, "-" and "/" are dropped, the text is kept in upper
// case without the letters its rule lacks, and it never grows beyond the
// record's length once cleaned (texts/name_text).

#include "texts/name_text.h"

#include <QString>

#include <functional>

class QLineEdit;

// Installs the key filter on the edit; a key that would make the clean name
// longer than laenge is dropped as well.
void GeraeteNamensFeld(QLineEdit* edit, int laenge, NamensBuchstaben buchstaben = NamensBuchstaben::AbisZ);
// The same for a name whose length depends on the device, asked at each key.
void GeraeteNamensFeld(QLineEdit* edit, std::function<int()> laenge, NamensBuchstaben buchstaben);
// Cleans the edit's text in place and cuts it to laenge, keeping the cursor
// where it was; returns the clean name.
QString GeraeteNameUebernehmen(QLineEdit* edit, int laenge);
