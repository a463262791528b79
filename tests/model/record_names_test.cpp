#include "project/record_names.h"

#include "devices/device_tables.h"
#include "io/ansi_codec.h"
#include "texts/name_text.h"

#include <gtest/gtest.h>

namespace {

// Favourites and the own astro table keep capital letters of any alphabet;
// a channel's device name keeps A to Z. Each name is cleaned first and cut to
// its field afterwards: a text that upper-casing lengthens ("ß" becomes "SS")
// still fits its field.
TEST(RecordNames, CleanedThenCutToTheirField)
{
    const QString sz = QString(12, QChar(0xDF)); // twelve "ß", 24 letters in upper case
    const QString lang = QStringLiteral("abcdefghij-klmnopqrst/uvwxyz");
    const auto astro = [](const QString& text) { return AnsiCodec::Decode(AstroTabName(text)); };
    struct Case {
        const char* what;
        QString name;
        QString expected;
    };
    const Case cases[] = {
        {"favourite", FavoritName(QStringLiteral("k\u00f6ln-west/2.")), QStringLiteral("K\u00d6LN-WEST/2")},
        {"favourite, Danish and Czech", FavoritName(QStringLiteral("\u00f8ster-bro \u017elu\u0165ou\u010dk\u00fd 1")),
            QStringLiteral("\u00d8STER-BRO \u017dLU\u0164OU\u010cK\u00dd 1")},
        {"favourite, a script without capitals", FavoritName(QStringLiteral("\u05d0b")), QStringLiteral("B")},
        {"favourite, long", FavoritName(lang), lang.toUpper().left(22)},
        {"astro table", astro(QStringLiteral("m\u00fcnchen/2016!")), QStringLiteral("M\u00dcNCHEN/2016")},
        // The 8-bit name holds a capital of the code page, or a similar one,
        // or leaves it out.
        {"astro table, beyond the code page", astro(QStringLiteral("\u0159\u00edm \u0142\u00f3d\u017a")),
            QStringLiteral("R\u00cdM \u00d3DZ")},
        {"astro table, long", astro(lang), lang.toUpper().left(13)},
        {"device name", KanalGeraetName(QStringLiteral("\u00f8ster-1"), 0), QStringLiteral("STER-1")},
        {"device name, long", KanalGeraetName(lang, 0), lang.toUpper().left(13)},
        {"device name, tariff", KanalGeraetName(lang, FlagA::Tariff), lang.toUpper().left(22)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, c.expected) << c.what;
    // Whatever upper-casing makes of a letter, the name stays within its
    // field and is clean already.
    const std::pair<QString, int> lengthened[] = {{FavoritName(sz), 22}, {astro(sz), 13}};
    for (const auto& [name, field] : lengthened) {
        EXPECT_LE(name.size(), field);
        EXPECT_EQ(SauberName(name, NamensBuchstaben::Grossbuchstaben, field), name);
    }
    EXPECT_EQ(KanalGeraetName(sz, 0), QString(13, u'S'));
    EXPECT_EQ(KanalGeraetNameLaenge(0), 13);
    EXPECT_EQ(KanalGeraetNameLaenge(FlagA::Tariff), 22);
}

} // namespace
