/*
 * Checks how LabelCaption and IsKnownCaption resolve a form and label key. With no window
 * registered they give the design text, and a loaded language catalog translates that text. A
 * TScopedCaptionSource registered for one form overrides only the labels its callback answers for,
 * and only while it lives. Unknown keys are not known and give an empty string.
 */
#include "report/captions.h"

#include "io/settings.h"
#include "texts/translation.h"
#include "test_environment.h"

#include <gtest/gtest.h>

namespace {

class CaptionsTest : public PlexaTest {
protected:
    // Drops any catalog before the base teardown, because DesignTextFollowsTheLanguage loads the
    // German one and later tests expect the English design text.
    void TearDown() override
    {
        UseNoCatalog();
        PlexaTest::TearDown();
    }
};

TEST_F(CaptionsTest, WithoutWindowsTheDesignTextIsShown)
{
    struct Case {
        TCaptionKey Key;
        const char* Text;
    };
    const Case cases[] = {
        {caption::AstroKoordinaten, "Coordinates"},
        {caption::AstroLaenge, "Longitude"},
        {caption::AstroTabLongi, "Longitude"},
        {caption::LightKommentar, "Set up the Lux value manually on the device"},
        {caption::TPerfEin, "On"},
        {caption::MainTabSettings, "Device Settings"},
        {caption::SettingsLaenge, "Length of the pulse"},
        {caption::SettingsIran, "1. Farwardin   -   30. Shahriwar"},
        {caption::AstroTabEarlySunset, "Earliest"},
        {caption::AuswertungForm, "Analysis"},
        {caption::SimuPreisNT, "Tariff 2"},
    };
    // Each key must give its exact design text and also count as known, so a label that is known
    // but has no text would still fail.
    for (const Case& c : cases) {
        EXPECT_EQ(LabelCaption(c.Key), QString::fromUtf8(c.Text)) << c.Key.Form << "." << c.Key.Label;
        EXPECT_TRUE(IsKnownCaption(c.Key));
    }
    // The tariff unit caption takes its currency from the global Waehrung, so setting CHF here
    // must yield CHF/kWh.
    Waehrung = QStringLiteral("CHF");
    EXPECT_EQ(LabelCaption(caption::SimuEinheitTarif), QStringLiteral("CHF/kWh"));
}

TEST_F(CaptionsTest, DesignTextFollowsTheLanguage)
{
    // ASSERT stops the test if the catalog does not load, since the checks below would otherwise
    // compare untranslated text.
    ASSERT_EQ(UseLanguageIn(QStringLiteral(PLEXA_PROGRAM_DIR), "de").Status, CatalogStatus::Loaded);
    EXPECT_EQ(LabelCaption(caption::SettingsOption), QStringLiteral("Optionen"));
    EXPECT_EQ(LabelCaption(caption::MainTabSettings), tr_("Device Settings"));
    // Guards against tr_ handing back its input unchanged, which would let the previous check pass
    // without any translation.
    EXPECT_NE(LabelCaption(caption::MainTabSettings), QStringLiteral("Device Settings"));
}

TEST_F(CaptionsTest, RegisteredWindowAnswersForItsOwnFormOnly)
{
    {
        // The source is registered for FrameAstro only while astro is in scope; returning nullopt
        // hands the label back to the design text.
        const TScopedCaptionSource astro("FrameAstro", [](std::string_view label) -> std::optional<QString> {
            if (label == "TntLabelMorgens") {
                return QStringLiteral("Offset  Sunrise");
            }
            return std::nullopt;
        });
        EXPECT_EQ(LabelCaption(caption::AstroMorgens), QStringLiteral("Offset  Sunrise"));
        // A label the window does not answer for keeps its design text.
        EXPECT_EQ(LabelCaption(caption::AstroAbends), QStringLiteral("Sunset"));
        // Same label name on another form is not the astro page's.
        EXPECT_EQ(LabelCaption(caption::AstroTabSunrise), QStringLiteral("Sunrise"));
    }
    // Once the scope ends the registration is gone and the design text comes back.
    EXPECT_EQ(LabelCaption(caption::AstroMorgens), QStringLiteral("Sunrise"));
}

TEST_F(CaptionsTest, UnknownLabelIsEmpty)
{
    // A label name that no form lists for FrameAstro.
    const TCaptionKey unknown{"FrameAstro", "TntLabelNothing"};
    EXPECT_FALSE(IsKnownCaption(unknown));
    EXPECT_TRUE(LabelCaption(unknown).isEmpty());
}

} // namespace
