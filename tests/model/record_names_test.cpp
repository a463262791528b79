#include "project/record_names.h"

#include "devices/device_tables.h"
#include "texts/name_text.h"

#include <gtest/gtest.h>

namespace {

// Each name is cleaned first and cut to its field afterwards: a text that
// upper-casing lengthens ("ß" becomes "SS") still fits its field.
TEST(RecordNames, CleanedThenCutToTheirField)
{
    const QString sz = QString(12, QChar(0xDF)); // twelve "ß", 24 letters in upper case
    const QString lang = QStringLiteral("abcdefghij-klmnopqrst/uvwxyz");
    struct Case {
        const char* what;
        QString name;
        QString expected;
    };
    const Case cases[] = {
        {"favourite", FavoritName(QStringLiteral("k\u00f6ln-west/2.")), QStringLiteral("KLN-WEST/2")},
        {"favourite, long", FavoritName(lang), lang.toUpper().left(22)},
        {"astro table", QString::fromLatin1(AstroTabName(QStringLiteral("Tab 1!"))), QStringLiteral("TAB 1")},
        {"astro table, long", QString::fromLatin1(AstroTabName(lang)), lang.toUpper().left(13)},
        {"device name", KanalGeraetName(lang, 0), lang.toUpper().left(13)},
        {"device name, tariff", KanalGeraetName(lang, FlagA::Tariff), lang.toUpper().left(22)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, c.expected) << c.what;
    // Whatever upper-casing makes of a letter, the name stays within its
    // field and is clean already.
    const std::pair<QString, int> lengthened[] = {{FavoritName(sz), 22},
        {QString::fromLatin1(AstroTabName(sz)), 13}, {KanalGeraetName(sz, 0), 13}};
    for (const auto& [name, field] : lengthened) {
        EXPECT_LE(name.size(), field);
        EXPECT_EQ(GeraeteName(name, field), name);
    }
    EXPECT_EQ(KanalGeraetNameLaenge(0), 13);
    EXPECT_EQ(KanalGeraetNameLaenge(FlagA::Tariff), 22);
}

} // namespace
