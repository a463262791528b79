/*
 * Checks that weekday, month and season names get a small first letter inside a phrase where the
 * language asks for it, and keep their capital on their own. The fixture saves the date format and
 * the first-weekday offset and sets both to 0 for each test. TearDown drops the catalog, restores
 * both globals and empties Feiertage, so a catalog loaded by Use cannot reach another test. The
 * tests load catalogs through Use, then compare NameImSatz and the composed rule and holiday texts
 * with fixed strings.
 */
#include "holidays/holidays.h"
#include "project/project_globals.h"
#include "test_environment.h"
#include "texts/phrase_names.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <gtest/gtest.h>

namespace {

class PhraseNamesTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        savedFormat_ = DatumFormat;
        savedOffset_ = FirstWeekdayOffset;
        DatumFormat = 0;
        FirstWeekdayOffset = 0;
    }
    void TearDown() override
    {
        UseNoCatalog();
        DatumFormat = savedFormat_;
        FirstWeekdayOffset = savedOffset_;
        Feiertage = {};
        PlexaTest::TearDown();
    }
    static void Use(const char* code)
    {
        // ASSERT_EQ in a static helper ends only this helper, not the calling test. The code is
        // streamed so that a failed load names the language.
        ASSERT_EQ(UseLanguageIn(QStringLiteral(PLEXA_PROGRAM_DIR), code).Status, CatalogStatus::Loaded) << code;
    }
    int32_t savedFormat_ = 0;
    uint8_t savedOffset_ = 0;
};

TEST_F(PhraseNamesTest, NameInsideAPhraseFollowsTheLanguage)
{
    struct Case {
        const char* code;
        const char* name;
        const char* inPhrase;
    };
    // Each row passes the language code straight to NameImSatz, with the name and its expected
    // form in a phrase. "sv_SE.UTF-8" behaves like "sv". The "nl" row shows that an empty name
    // stays empty. An empty or unknown code leaves the name as it is.
    const Case cases[] = {
        {"en", "Thursday", "Thursday"},
        {"de", "Donnerstag", "Donnerstag"},
        {"sv", "Torsdag", "torsdag"},
        {"sv_SE.UTF-8", "Mars", "mars"},
        {"pl", "Czwartek", "czwartek"},
        {"fi", "Maaliskuu", "maaliskuu"},
        {"fr", "\u00c9t\u00e9", "\u00e9t\u00e9"},
        {"dk", "Marts", "marts"},
        {"no", "Mars", "mars"},
        {"cs", "\u010ctvrtek", "\u010dtvrtek"},
        {"nl", "", ""},
        {"", "March", "March"},
        {"xx", "March", "March"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameImSatz(QString::fromUtf8(c.name), c.code), QString::fromUtf8(c.inPhrase)) << c.code;

    // Without an argument the catalog in use decides; without a catalog the
    // texts are the English ids and keep their capital.
    EXPECT_EQ(NameImSatz(QStringLiteral("Torsdag")), QStringLiteral("Torsdag"));
    // With each of these catalogs in use, weekday 4 keeps its capital on its own. In a phrase only
    // its first letter is lowered and the rest of the word stays unchanged.
    for (const char* code : {"sv", "pl", "fi", "nl", "fr", "es"}) {
        Use(code);
        const QString thursday = WochentagName(4);
        EXPECT_TRUE(thursday.front().isUpper()) << code; // the list item and heading keep the capital
        EXPECT_TRUE(NameImSatz(thursday).front().isLower()) << code;
        EXPECT_EQ(NameImSatz(thursday).mid(1), thursday.mid(1)) << code;
    }
    // English and German keep the capital of a month name inside a phrase.
    for (const char* code : {"en", "de"}) {
        Use(code);
        EXPECT_EQ(NameImSatz(MonatName(3)), MonatName(3)) << code;
    }
}

TEST_F(PhraseNamesTest, ComposedRuleAndHolidayTextsWriteNamesInLowerCaseWhereTheLanguageDoes)
{
    // A weekday rule from 1 May 2016 at 08:00. SO = -1 makes FeiertagVonText name the Monday
    // before that date, as the expected texts show.
    TFeiertag rule;
    rule.Ty = HolidayWeekdayRule;
    rule.SJ = 2016;
    rule.SM = 5;
    rule.ST = 1;
    rule.SO = -1; // Monday before the date
    rule.SS = TZeit{8, 0, 0};

    Use("sv");
    EXPECT_EQ(WochentagRegelText(4, 4, 3), QString::fromUtf8("Fj\u00e4rde torsdag i mars"));
    EXPECT_EQ(FeiertagVonText(rule), QString::fromUtf8("Fr\u00e5n:  m\u00e5ndag f\u00f6re den 01.05  08:00"));
    EXPECT_EQ(WochentagVorNachText(-1), QString::fromUtf8("M\u00e5ndag f\u00f6re den")); // a list item
    EXPECT_EQ(MonatName(3), QStringLiteral("Mars"));

    Use("pl");
    const QString polish = WochentagRegelText(4, 4, 3);
    EXPECT_TRUE(polish.contains(QStringLiteral("czwartek"))) << polish.toStdString();
    EXPECT_TRUE(polish.contains(QStringLiteral("marzec"))) << polish.toStdString();
    EXPECT_TRUE(polish.front().isUpper()) << polish.toStdString();

    // The Dutch catalog text for SimuZeitbereichText(3) keeps the two leading spaces that the
    // German one has.
    Use("nl");
    EXPECT_EQ(SimuZeitbereichText(3), QStringLiteral("  1 dag"));

    Use("de");
    EXPECT_EQ(WochentagRegelText(4, 4, 3), QString::fromUtf8("Vierter Donnerstag im M\u00e4rz"));
    EXPECT_EQ(SimuZeitbereichText(3), QStringLiteral("  1 Tag"));

    // Without a catalog the composed texts fall back to the English ids, capitals included.
    // ZeitVersatzText(1, 2) shows that the plural "Hours" is kept even for 1.
    UseNoCatalog();
    EXPECT_EQ(WochentagRegelText(4, 4, 3), QStringLiteral("Fourth Thursday in March"));
    EXPECT_EQ(FeiertagVonText(rule), QStringLiteral("From:  Monday before the 01.05  08:00"));
    EXPECT_EQ(SimuZeitbereichText(2), QStringLiteral("12 Hours"));
    EXPECT_EQ(ZeitVersatzText(1, 2), QStringLiteral("+1 Hours"));
    Use("en");
    EXPECT_EQ(WochentagRegelText(5, 7, 10), QStringLiteral("Last Sunday in October"));
}

} // namespace
