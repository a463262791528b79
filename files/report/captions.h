#pragma once
// Captions of labels on other windows that the printout and the CSV export
// repeat as headings. A window that shows the label registers a source for
// its form and answers with the label's current text; before that window
// exists (or for a label it does not answer), the caption is the translated
// design text of the label, so both outputs work without the window.
//
// A key names the form and the component, as the form definitions do; a
// form's own window caption uses the form's name as the label.
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct TCaptionKey {
    std::string_view Form;
    std::string_view Label;
    bool operator==(const TCaptionKey&) const = default;
};

namespace caption {
// Astro page.
inline constexpr TCaptionKey AstroKoordinaten{"FrameAstro", "TntLabelKoordinaten"};
inline constexpr TCaptionKey AstroBreite{"FrameAstro", "TntLabelBreite"};
inline constexpr TCaptionKey AstroLaenge{"FrameAstro", "TntLabelLaenge"};
inline constexpr TCaptionKey AstroZeitZone{"FrameAstro", "TntLabelZeitZone"};
inline constexpr TCaptionKey AstroStaedteliste{"FrameAstro", "TntLabelStaedteliste"};
inline constexpr TCaptionKey AstroLand{"FrameAstro", "TntLabelLand"};
inline constexpr TCaptionKey AstroStadt{"FrameAstro", "TntLabelStadt"};
inline constexpr TCaptionKey AstroAstroTable{"FrameAstro", "TntLabelAstroTable"};
inline constexpr TCaptionKey AstroZeit{"FrameAstro", "TntLabelZeit"};
inline constexpr TCaptionKey AstroOffset{"FrameAstro", "TntLabelOffset"};
inline constexpr TCaptionKey AstroMorgens{"FrameAstro", "TntLabelMorgens"};
inline constexpr TCaptionKey AstroAbends{"FrameAstro", "TntLabelAbends"};
inline constexpr TCaptionKey AstroMode{"FrameAstro", "TntLabelMode"};
// Light page.
inline constexpr TCaptionKey LightLux{"FrameLight", "TntLabelLightLux"};
inline constexpr TCaptionKey LightVerz{"FrameLight", "TntLabelLightVerz"};
inline constexpr TCaptionKey LightKommentar{"FrameLight", "TntLabelKommentar"};
// On/off panels of the special programs.
inline constexpr TCaptionKey EinAusStartEin{"FrameEinAus", "TntLabelStartEin"};
inline constexpr TCaptionKey EinAusDauerEin{"FrameEinAus", "TntLabelDauerEin"};
inline constexpr TCaptionKey TPerfEin{"FrameEinAusTPerf", "TntLabelEin"};
inline constexpr TCaptionKey TPerfAus{"FrameEinAusTPerf", "TntLabelAus"};
// Main window.
inline constexpr TCaptionKey MainTabSettings{"FormMain", "TntTabSheetSettings"};
// Settings page.
inline constexpr TCaptionKey SettingsMessimpuls{"FrameSettings", "TntLabelMessimpuls"};
inline constexpr TCaptionKey SettingsPeriode{"FrameSettings", "TntLabelPeriode"};
inline constexpr TCaptionKey SettingsLaenge{"FrameSettings", "TntLabelLaenge"};
inline constexpr TCaptionKey SettingsDateTime{"FrameSettings", "TntLabelDateTime"};
inline constexpr TCaptionKey SettingsFormatZeit{"FrameSettings", "TntLabelFormatZeit"};
inline constexpr TCaptionKey SettingsFormatDatum{"FrameSettings", "TntLabelFormatDatum"};
inline constexpr TCaptionKey SettingsWochentag{"FrameSettings", "TntLabelWochentag"};
inline constexpr TCaptionKey SettingsOsterregel{"FrameSettings", "TntLabelOsterregel"};
inline constexpr TCaptionKey SettingsSommerWinter{"FrameSettings", "TntLabelSommerWinter"};
inline constexpr TCaptionKey SettingsIran{"FrameSettings", "TntLabelIran"};
inline constexpr TCaptionKey SettingsFerien{"FrameSettings", "TntLabelFerien"};
inline constexpr TCaptionKey SettingsOption{"FrameSettings", "TntLabelOption"};
inline constexpr TCaptionKey SettingsErweiterung{"FrameSettings", "TntLabelErweiterung"};
inline constexpr TCaptionKey SettingsKombination{"FrameSettings", "TntLabelKombination"};
inline constexpr TCaptionKey SettingsBetrStdZaehler{"FrameSettings", "TntLabelBetrStdZaehler"};
inline constexpr TCaptionKey SettingsService{"FrameSettings", "TntLabelService"};
inline constexpr TCaptionKey SettingsSignalisierung{"FrameSettings", "TntLabelSignalisierung"};
inline constexpr TCaptionKey SettingsExtern{"FrameSettings", "TntLabelExtern"};
inline constexpr TCaptionKey SettingsLCD{"FrameSettings", "TntLabelLCD"};
// Astro table dialog.
inline constexpr TCaptionKey AstroTabForm{"FormAstroTab", "FormAstroTab"};
inline constexpr TCaptionKey AstroTabLocation{"FormAstroTab", "TntLabelLocation"};
inline constexpr TCaptionKey AstroTabLati{"FormAstroTab", "TntLabelLati"};
inline constexpr TCaptionKey AstroTabLongi{"FormAstroTab", "TntLabelLongi"};
inline constexpr TCaptionKey AstroTabCountry{"FormAstroTab", "TntLabelCountry"};
inline constexpr TCaptionKey AstroTabCity{"FormAstroTab", "TntLabelCity"};
inline constexpr TCaptionKey AstroTabTimeZone{"FormAstroTab", "TntLabelTimeZone"};
inline constexpr TCaptionKey AstroTabSuWiRule{"FormAstroTab", "TntLabelSuWiRule"};
inline constexpr TCaptionKey AstroTabSunrise{"FormAstroTab", "TntLabelSunrise"};
inline constexpr TCaptionKey AstroTabSunset{"FormAstroTab", "TntLabelSunset"};
inline constexpr TCaptionKey AstroTabEarlySunrise{"FormAstroTab", "TntLabelEarlySunrise"};
inline constexpr TCaptionKey AstroTabEarlySunset{"FormAstroTab", "TntLabelEarlySunset"};
inline constexpr TCaptionKey AstroTabLatestSunrise{"FormAstroTab", "TntLabelLatestSunrise"};
inline constexpr TCaptionKey AstroTabLatestSunset{"FormAstroTab", "TntLabelLatestSunset"};
inline constexpr TCaptionKey AstroTabOffsetMorning{"FormAstroTab", "TntLabelOffsetMorning"};
inline constexpr TCaptionKey AstroTabAstrotime{"FormAstroTab", "TntLabelAstrotime"};
// Analysis window and its frame.
inline constexpr TCaptionKey AuswertungForm{"FormAuswertung", "FormAuswertung"};
inline constexpr TCaptionKey SimuZeitraum{"FrameSimuA", "TntLabelZeitraum"};
inline constexpr TCaptionKey SimuStart{"FrameSimuA", "TntLabelStart"};
inline constexpr TCaptionKey SimuEnde{"FrameSimuA", "TntLabelEnde"};
inline constexpr TCaptionKey SimuGesamtZeit{"FrameSimuA", "TntLabelGesamtZeit"};
inline constexpr TCaptionKey SimuPreis{"FrameSimuA", "TntLabelPreis"};
inline constexpr TCaptionKey SimuPreisHT{"FrameSimuA", "TntLabelPreisHT"};
inline constexpr TCaptionKey SimuPreisNT{"FrameSimuA", "TntLabelPreisNT"};
inline constexpr TCaptionKey SimuEinheitTarif{"FrameSimuA", "TntLabelEinheitTarif"};
inline constexpr TCaptionKey SimuFrom{"FrameSimuA", "TntLabelFrom"};
inline constexpr TCaptionKey SimuUntil{"FrameSimuA", "TntLabelUntil"};
inline constexpr TCaptionKey SimuLeistung{"FrameSimuA", "TntLabelLeistung"};
} // namespace caption

// The text the label shows now: the registered source's answer for its form,
// else DesignCaption. An unknown key gives the empty text.
QString LabelCaption(const TCaptionKey& key);

// The label's text as its form is built, translated into the current
// language (for labels that their window sets in code, the text that code
// sets before the window has shown anything). Empty for an unknown key.
QString DesignCaption(const TCaptionKey& key);

// True when the key is one of the labels above.
bool IsKnownCaption(const TCaptionKey& key);

// A window answers for the labels of its form: the source returns the label's
// current text, or nothing to fall back to the design text. Registering again
// replaces the form's source; an empty function removes it.
using TCaptionSource = std::function<std::optional<QString>(std::string_view label)>;
void SetCaptionSource(std::string_view form, TCaptionSource source);

// Registers a source for the lifetime of the object (windows and tests).
class TScopedCaptionSource {
public:
    TScopedCaptionSource(std::string_view form, TCaptionSource source);
    ~TScopedCaptionSource();
    TScopedCaptionSource(const TScopedCaptionSource&) = delete;
    TScopedCaptionSource& operator=(const TScopedCaptionSource&) = delete;

private:
    std::string Form_;
};
