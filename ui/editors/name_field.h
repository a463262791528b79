#pragma once

// Name edits of names the device shows (tariff programs, the own
// summer/winter table): typed characters other than letters, digits, blanks,
// "-" and "/" are dropped, the text is kept in upper case without the
// letters the device lacks, and it never grows beyond the record's length
// once cleaned (texts/name_text).

#include <QString>

class QLineEdit;

// Installs the key filter on the edit; a key that would make the clean name
// longer than laenge is dropped as well.
void GeraeteNamensFeld(QLineEdit* edit, int laenge);
// Cleans the edit's text in place and cuts it to laenge, keeping the cursor
// where it was; returns the clean name.
QString GeraeteNameUebernehmen(QLineEdit* edit, int laenge);
