#pragma once

// The names the user types for tariff programs and the own summer/winter
// table: upper case, and only blanks, "-", "/", digits and A to Z, so that
// the device's display can show every character.

#include <QChar>
#include <QString>

// The text in upper case without any other character.
QString GeraeteName(const QString& text);
// A key typed into such a name: backspace, blank, "-", "/", digits and
// letters pass (a letter the device lacks goes again in GeraeteName).
bool GeraeteNameTaste(QChar c);
