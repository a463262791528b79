#pragma once

// The names the user types for tariff programs and the own summer/winter
// table: upper case, and only blanks, "-", "/", digits and A to Z, so that
// the device's display can show every character, and no longer than the
// record that holds them. Upper-casing can lengthen a text ("ß" becomes
// "SS"), so the length is cut after cleaning. The dialogs that edit these
// names, the project-file reader and the device image all go through these
// routines.

#include <QByteArray>
#include <QChar>
#include <QString>

// Characters of each record's name.
inline constexpr int TarifNameLaenge = 22;
inline constexpr int SoWiTabNameLaenge = 13;

// The text in upper case without any other character, cut to laenge.
QString GeraeteName(const QString& text, int laenge);
// A key typed into such a name: backspace, blank, "-", "/", digits and
// letters pass (a letter the device lacks goes again in GeraeteName).
bool GeraeteNameTaste(QChar c);

// The name of a tariff program (TTarifProg.Na).
QString TarifProgName(const QString& text);
// The name of the own summer/winter table (TSoWiTab.Na, 8-bit).
QByteArray SoWiTabName(const QString& text);
