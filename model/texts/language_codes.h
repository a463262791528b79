#pragma once

#include <QByteArray>

#include <array>

// Interface languages by `Sprache` 1..14; 5 ("en") is the default.
inline constexpr int SpracheAnzahl = 14;
inline constexpr int SpracheEnglisch = 5;
inline constexpr std::array<const char*, SpracheAnzahl> LanguageCodes = {
    "ca", "cs", "dk", "de", "en", "es", "fr", "it", "nl", "no", "pl", "pt", "sv", "fi"};

// Code of language 1..14; "en" for any other value.
QByteArray LanguageCode(int sprache);
// Position 1..14 of a code (case-sensitive, the later of equal entries wins);
// 0 when it is not in the table.
int LanguageIndex(const QByteArray& code);
