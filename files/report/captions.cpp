/*
 * Supplies the report's label texts by caption key. A key first goes to the caption source
 * registered for its form, so an open window can supply the text it currently shows. When the form
 * has no source, or the source returns nothing, the fixed design text from the table is used,
 * translated at the time of the call. Sources live in one program-wide map keyed by form name;
 * TScopedCaptionSource keeps one registered for as long as that object exists.
 */
#include "report/captions.h"

#include "io/settings.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <array>
#include <map>

namespace {

// Holds a function rather than a string, so the text is translated or computed again each time it
// is asked for.
struct TDesignText {
    TCaptionKey Key;
    QString (*Text)();
};

// The design texts go through tr_() here so that the catalog extraction sees
// them; they are the same ids as in the windows' own form files.
const std::array DesignTexts = {
    TDesignText{caption::AstroKoordinaten, [] { return tr_("Coordinates"); }},
    TDesignText{caption::AstroBreite, [] { return tr_("Latitude"); }},
    TDesignText{caption::AstroLaenge, [] { return tr_("Longitude"); }},
    TDesignText{caption::AstroZeitZone, [] { return tr_("Timezone"); }},
    TDesignText{caption::AstroStaedteliste, [] { return tr_("Countrylist"); }},
    TDesignText{caption::AstroLand, [] { return tr_("Country"); }},
    TDesignText{caption::AstroStadt, [] { return tr_("City"); }},
    TDesignText{caption::AstroAstroTable, [] { return tr_("Own Astro Table"); }},
    TDesignText{caption::AstroZeit, [] { return tr_("Astrotime"); }},
    TDesignText{caption::AstroOffset, [] { return tr_("Offset"); }},
    TDesignText{caption::AstroMorgens, [] { return tr_("Sunrise"); }},
    TDesignText{caption::AstroAbends, [] { return tr_("Sunset"); }},
    TDesignText{caption::AstroMode, [] { return tr_("Astromode"); }},
    TDesignText{caption::LightLux, [] { return tr_("Lux Values"); }},
    TDesignText{caption::LightVerz, [] { return tr_("Delay Time"); }},
    TDesignText{caption::LightKommentar, [] { return tr_("Set up the Lux value manually on the device"); }},
    TDesignText{caption::EinAusStartEin, [] { return tr_("Start Time"); }},
    TDesignText{caption::EinAusDauerEin, [] { return tr_("Duration Until"); }},
    TDesignText{caption::TPerfEin, [] { return tr_("On"); }},
    TDesignText{caption::TPerfAus, [] { return tr_("Off"); }},
    TDesignText{caption::MainTabSettings, [] { return tr_("Device Settings"); }},
    TDesignText{caption::SettingsMessimpuls, [] { return tr_("Meter Pulse"); }},
    TDesignText{caption::SettingsPeriode, [] { return tr_("Period"); }},
    TDesignText{caption::SettingsLaenge, [] { return tr_("Length of the pulse"); }},
    TDesignText{caption::SettingsDateTime, [] { return tr_("Time/Date"); }},
    TDesignText{caption::SettingsFormatZeit, [] { return tr_("Time Format"); }},
    TDesignText{caption::SettingsFormatDatum, [] { return tr_("Date Format"); }},
    TDesignText{caption::SettingsWochentag, [] { return tr_("First day of the week"); }},
    TDesignText{caption::SettingsOsterregel, [] { return tr_("Easter Rule"); }},
    TDesignText{caption::SettingsSommerWinter, [] { return tr_("Summer/Winter Rule"); }},
    // The settings page writes the fixed day text into this label.
    TDesignText{caption::SettingsIran, [] { return IranSoWiText(); }},
    TDesignText{caption::SettingsFerien, [] { return tr_("Holiday"); }},
    TDesignText{caption::SettingsOption, [] { return tr_("Options"); }},
    TDesignText{caption::SettingsErweiterung, [] { return tr_("Extension Module"); }},
    TDesignText{caption::SettingsKombination, [] { return tr_("Channel Combination"); }},
    TDesignText{caption::SettingsBetrStdZaehler, [] { return tr_("Operating Hour"); }},
    TDesignText{caption::SettingsService, [] { return tr_("Service Interval"); }},
    TDesignText{caption::SettingsSignalisierung, [] { return tr_("Signalling To"); }},
    TDesignText{caption::SettingsExtern, [] { return tr_("External Input"); }},
    TDesignText{caption::SettingsLCD, [] { return tr_("LCD Illumination"); }},
    TDesignText{caption::AstroTabForm, [] { return tr_("Astrotable"); }},
    TDesignText{caption::AstroTabLocation, [] { return tr_("Location"); }},
    TDesignText{caption::AstroTabLati, [] { return tr_("Latitude"); }},
    TDesignText{caption::AstroTabLongi, [] { return tr_("Longitude"); }},
    TDesignText{caption::AstroTabCountry, [] { return tr_("Country"); }},
    TDesignText{caption::AstroTabCity, [] { return tr_("City"); }},
    TDesignText{caption::AstroTabTimeZone, [] { return tr_("Timezone"); }},
    TDesignText{caption::AstroTabSuWiRule, [] { return tr_("Summer/Winter Rule"); }},
    TDesignText{caption::AstroTabSunrise, [] { return tr_("Sunrise"); }},
    TDesignText{caption::AstroTabSunset, [] { return tr_("Sunset"); }},
    TDesignText{caption::AstroTabEarlySunrise, [] { return tr_("Earliest"); }},
    TDesignText{caption::AstroTabEarlySunset, [] { return tr_("Earliest"); }},
    TDesignText{caption::AstroTabLatestSunrise, [] { return tr_("Latest"); }},
    TDesignText{caption::AstroTabLatestSunset, [] { return tr_("Latest"); }},
    TDesignText{caption::AstroTabOffsetMorning, [] { return tr_("Offset"); }},
    TDesignText{caption::AstroTabAstrotime, [] { return tr_("Astrotime"); }},
    TDesignText{caption::AuswertungForm, [] { return tr_("Analysis"); }},
    TDesignText{caption::SimuZeitraum, [] { return tr_("Period"); }},
    TDesignText{caption::SimuStart, [] { return tr_("Start"); }},
    TDesignText{caption::SimuEnde, [] { return tr_("End"); }},
    TDesignText{caption::SimuGesamtZeit, [] { return tr_("Total"); }},
    TDesignText{caption::SimuPreis, [] { return tr_("Energy Costs"); }},
    // The analysis frame names the two tariffs and the price unit in code.
    TDesignText{caption::SimuPreisHT, [] { return TarifText(1); }},
    TDesignText{caption::SimuPreisNT, [] { return TarifText(2); }},
    TDesignText{caption::SimuEinheitTarif, [] { return Waehrung + QStringLiteral("/kWh"); }},
    TDesignText{caption::SimuFrom, [] { return tr_("From"); }},
    TDesignText{caption::SimuUntil, [] { return tr_("Until"); }},
    TDesignText{caption::SimuLeistung, [] { return tr_("Electrical Power"); }},
};

const TDesignText* FindDesignText(const TCaptionKey& key)
{
    // Linear search in table order; the first entry with an equal key wins.
    for (const TDesignText& entry : DesignTexts) {
        if (entry.Key == key) {
            return &entry;
        }
    }
    // Any key not in the table gives nullptr.
    return nullptr;
}

// The windows' sources, by form name. Lives as long as the program, like the
// windows that fill it.
std::map<std::string, TCaptionSource, std::less<>>& Sources()
{
    // A function-local static, created on first use.
    static std::map<std::string, TCaptionSource, std::less<>> sources;
    return sources;
}

} // namespace

bool IsKnownCaption(const TCaptionKey& key)
{
    // A key counts as known only if it is in the design table; a registered source alone does not
    // make it known.
    return FindDesignText(key) != nullptr;
}

QString DesignCaption(const TCaptionKey& key)
{
    const TDesignText* entry = FindDesignText(key);
    // An unknown key gives an empty string.
    return entry ? entry->Text() : QString();
}

QString LabelCaption(const TCaptionKey& key)
{
    const auto& sources = Sources();
    if (auto it = sources.find(key.Form); it != sources.end()) {
        // Only nullopt falls back to the design text; an empty string from the source is used as
        // it is.
        if (std::optional<QString> text = it->second(key.Label)) {
            return *text;
        }
    }
    return DesignCaption(key);
}

void SetCaptionSource(std::string_view form, TCaptionSource source)
{
    auto& sources = Sources();
    // A non-empty source replaces any earlier source of the same form. An empty source removes the
    // form's entry, and removing a form that has none does nothing.
    if (source) {
        sources.insert_or_assign(std::string(form), std::move(source));
    } else if (auto it = sources.find(form); it != sources.end()) {
        sources.erase(it);
    }
}

TScopedCaptionSource::TScopedCaptionSource(std::string_view form, TCaptionSource source)
    : Form_(form)
{
    // Registering replaces whatever source the form had before.
    SetCaptionSource(Form_, std::move(source));
}

TScopedCaptionSource::~TScopedCaptionSource()
{
    // Unregisters by form name, which also removes a source registered later for the same form.
    SetCaptionSource(Form_, {});
}
