/*
 * Converts between language numbers 1..SpracheAnzahl and the codes in LanguageCodes, whose 0-based
 * index is the number minus one.
 */
#include "texts/language_codes.h"

QByteArray LanguageCode(int sprache)
{
    if (sprache < 1 || sprache > SpracheAnzahl)
        return LanguageCodes[SpracheEnglisch - 1];
    return LanguageCodes[static_cast<std::size_t>(sprache - 1)];
}

int LanguageIndex(const QByteArray& code)
{
    int found = 0;
    // The loop never breaks early, so the last equal code wins.
    for (int i = 1; i <= SpracheAnzahl; ++i)
        if (code == LanguageCodes[static_cast<std::size_t>(i - 1)])
            found = i;
    return found;
}
