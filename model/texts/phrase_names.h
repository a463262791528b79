#pragma once

// Weekday, month and unit names stand alone as column headings and list
// items, where they begin with a capital. Inside a composed phrase ("Fourth
// Thursday in March", "12 Hours") most of our languages write them in lower
// case; English and German keep the capital.

#include <QByteArray>
#include <QString>

#include <array>

// Language codes (as in LanguageCodes) that write these names in lower case
// inside a sentence.
inline constexpr std::array<const char*, 12> LowerCaseNameLanguages = {
    "ca", "cs", "dk", "es", "fi", "fr", "it", "nl", "no", "pl", "pt", "sv"};

// The name as it stands inside a phrase of the language code: its first
// letter in lower case where the language writes it so, else unchanged.
// A regional code ("sv_SE") counts by its first two letters.
QString NameImSatz(const QString& name, const QByteArray& code);
// The same for the language of the catalog in use; unchanged without one
// (the texts are then the English ids).
QString NameImSatz(const QString& name);
