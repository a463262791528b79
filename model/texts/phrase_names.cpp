/*
 * Lowers the first letter of a name when the first two letters of the language code appear in
 * LowerCaseNameLanguages. The one-argument form does the same for the language of the catalog in
 * use.
 */
#include "texts/phrase_names.h"

#include "texts/translation.h"

#include <algorithm>

namespace {

constexpr qsizetype LanguagePrefixLength = 2;

bool WritesNamesInLowerCase(const QByteArray& code)
{
    const QByteArray language = code.left(LanguagePrefixLength);
    return std::any_of(LowerCaseNameLanguages.begin(), LowerCaseNameLanguages.end(),
        [&language](const char* lower) { return language == lower; });
}

} // namespace

QString NameImSatz(const QString& name, const QByteArray& code)
{
    if (name.isEmpty() || !WritesNamesInLowerCase(code))
        return name;
    QString result = name;
    // Only the first UTF-16 unit is lowered; the rest of the name stays as it was.
    result[0] = result[0].toLower();
    return result;
}

QString NameImSatz(const QString& name)
{
    return NameImSatz(name, CatalogLanguage());
}
