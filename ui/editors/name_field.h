#pragma once

// Name edits of names the device shows (tariff programs, the own
// summer/winter table): typed characters other than letters, digits, blanks,
// "-" and "/" are dropped, and the text is kept in upper case without the
// letters the device lacks (texts/name_text).

#include <QString>

class QLineEdit;

// Installs the key filter on the edit.
void GeraeteNamensFeld(QLineEdit* edit);
// Cleans the edit's text in place, keeping the cursor where it was; returns
// the clean name.
QString GeraeteNameUebernehmen(QLineEdit* edit);
