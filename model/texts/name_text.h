#pragma once

// The rules of the names a user types for what the device shows: upper case,
// and only blanks, "-", "/", the digits 0 to 9 and the letters the name's
// record allows, cut to the record's length. Upper-casing can lengthen a text
// ("ß" becomes "SS"), so the length is cut after cleaning. Only the editors
// apply these rules, on what is typed or pasted: a name read from a file or
// an image is kept as it was stored, and the device image converts every
// name to the device's characters itself (image/image_strings).

#include <QByteArray>
#include <QChar>
#include <QString>

// The letters a name keeps.
enum class NamensBuchstaben {
    AbisZ, // tariff programs, the own summer/winter table, channel device names
    Grossbuchstaben, // capital letters of any alphabet: favourites, the own astro table
};

// Characters of each record's name.
inline constexpr int TarifNameLaenge = 22;
inline constexpr int SoWiTabNameLaenge = 13;

// The text in upper case without any character the rule lacks, cut to
// laenge characters (a character outside the 16-bit range counts as one).
QString SauberName(const QString& text, NamensBuchstaben buchstaben, int laenge);
// The rule with A to Z.
QString GeraeteName(const QString& text, int laenge);
// A key typed into such a name: backspace, blank, "-", "/", digits and
// letters pass (a letter the rule lacks goes again in SauberName).
bool GeraeteNameTaste(QChar c);

// The name of a tariff program (TTarifProg.Na).
QString TarifProgName(const QString& text);
// The name of the own summer/winter table (TSoWiTab.Na, 8-bit).
QByteArray SoWiTabName(const QString& text);
