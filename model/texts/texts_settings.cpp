// Device settings lists, astro and locations.

#include "astro/astro.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "astro/locations.h"
#include "time/summer_time.h"
#include "texts/texts.h"
#include "texts/texts_choice.h"
#include "texts/translation.h"

// ---- Settings lists ------------------------------------------------------------------

QString OsterregelText(int i)
{
    // Order matters: index 0 is the standard rule and index 1 the Orthodox one.
    return TextChoice(i, {tr_("Standard"), tr_("Orthodox Church")});
}

QString SoWiRegelText(int rule)
{
    // A rule number maps to its name by its place in this list. The country names in
    // QStringLiteral bypass tr_, so they read the same in every language.
    return TextChoice(rule,
        {tr_("No Su/Wi"), tr_("Europe"), tr_("Europe West"), tr_("Europe East"), QStringLiteral("Canada"),
            QStringLiteral("USA"), QStringLiteral("IRAN"), tr_("Free Rule"), tr_("Fix Date"), tr_("Create Table"),
            QStringLiteral("New Zealand"), tr_("Australia"), QStringLiteral("Australia East"),
            QStringLiteral("Australia West"), tr_("Own Rule")});
}

QString SoWiListeText(int position)
{
    // A list position is first turned into a rule number by SoWiRuleOfIndex. The list can
    // therefore be ordered differently from the rule numbering, and the name still comes from
    // SoWiRegelText.
    return SoWiRegelText(SoWiRuleOfIndex(position));
}

QString IranSoWiText()
{
    // A literal outside the catalog, so it reads the same in every language.
    return QStringLiteral("1. Farwardin   -   30. Shahriwar");
}

QString SommerText()
{
    return tr_("Summer");
}

QString WinterText()
{
    return tr_("Winter");
}

QString PfeilText()
{
    // The arrow is a Unicode character with two spaces on each side. The export variants below put
    // a plain "  >  " in its place.
    return QStringLiteral("  \u25ba  ");
}

QString SommerWinterText()
{
    // Built at each call, so every part follows the catalog in use at that moment.
    return SommerText() + PfeilText() + WinterText();
}

QString WinterSommerText()
{
    return WinterText() + PfeilText() + SommerText();
}

QString SommerWinterExportText()
{
    return SommerText() + QStringLiteral("  >  ") + WinterText();
}

QString WinterSommerExportText()
{
    return WinterText() + QStringLiteral("  >  ") + SommerText();
}

QString SoWiPeriodeText(int i)
{
    // Only 0, 1 and 3 have texts: 1 is winter to summer and 3 is summer to winter. The value 2 and
    // any other value give an empty string.
    switch (i) {
    case 0: return tr_("Year");
    case 1: return WinterSommerText();
    case 3: return SommerWinterText();
    default: return {};
    }
}

QString SoWiFillRegelText(int i)
{
    return TextChoice(i, {tr_("Own Rule"), QStringLiteral("Israel")});
}

QString LuxModusText(int position)
{
    // The position goes through FerienListValue first, so the text follows the stored value rather
    // than the row. Both random modes share one translated word, told apart by a literal " 1" or "
    // 2".
    return TextChoice(FerienListValue(position),
        {tr_("Not active"), tr_("Off"), tr_("On"), tr_("Only Lux"), tr_("Random") + QStringLiteral(" 1"),
            tr_("Random") + QStringLiteral(" 2")});
}

QString EingangText(int i)
{
    return TextChoice(i, {tr_("Not active"), tr_("Push Button"), tr_("Switch Button")});
}

QString TasterText(int i)
{
    return TextChoice(i, {tr_("Override"), tr_("Timer Short Term Circuit"), tr_("Staircase Light")});
}

QString SchalterText(int position)
{
    // ExternListValue turns the row into the stored value that the cases below test.
    const int value = ExternListValue(position);
    switch (value) {
    case 0: return tr_("Permanent On");
    case 1: return tr_("Permanent Off");
    case 2: return tr_("Enable Channel");
    case 3: return tr_("Only Lux");
    case 4: return SonderProgrammText(1);
    case 5: return SonderProgrammText(2);
    case 6: return tr_("Only Astro");
    // Value 7 joins the first special program and the word for Astro with one space.
    case 7: return SonderProgrammText(1) + u' ' + tr_("Astro");
    // Values 8 to 21 map to special programs 1 to 14 through value - 7. For example, 8 gives
    // SonderProgrammText(1) and 21 gives SonderProgrammText(14); anything else gives an empty
    // string.
    default: return value >= 8 && value <= 21 ? SonderProgrammText(value - 7) : QString();
    }
}

QString NachschaltbarText(int i)
{
    return TextChoice(i, {tr_("Early cutout"), tr_("Resettable")});
}

QString TimerZustandText(int i)
{
    return TextChoice(i, {tr_("Timer Off"), tr_("Timer On")});
}

QString LCDText(int i)
{
    return TextChoice(i, {tr_("Off after 1 Minute"), tr_("Always On")});
}

QString KombinationText(int i)
{
    return TextChoice(i, {tr_("Inactive"), tr_("Channel Lock"), tr_("Program Changeover")});
}

QString EinAusText(int i)
{
    return TextChoice(i, {tr_("Off"), tr_("On")});
}

QString MessImpulsText(int i)
{
    return TextChoice(i, {tr_("No Meter Pulse"), tr_("Begin of the period"), tr_("End of the period")});
}

QString AktivText(bool active)
{
    // Takes a bool rather than an index; "Not active" is the same id as index 0 of LuxModusText
    // and EingangText.
    return active ? tr_("Active") : tr_("Not active");
}

// ---- Astro and locations ---------------------------------------------------------------

QString AstroModusText(int mode)
{
    return TextChoice(mode,
        {tr_("On at sunset + Off at sunrise"), tr_("Off at sunset + On at sunrise"), tr_("Astro Inactive"),
            tr_("Astro Pulse")});
}

QString DaemmerungText(int i)
{
    return TextChoice(i, {tr_("Sunset"), tr_("Twilight"), tr_("Darkness")});
}

QString AbendMorgenText(int i)
{
    switch (i) {
    // 0 means both, 1 morning only and 2 evening only; other values give an empty string.
    case 0: return tr_("Evening") + QStringLiteral(" + ") + tr_("Morning");
    case 1: return tr_("Morning");
    case 2: return tr_("Evening");
    default: return {};
    }
}

QString AstroSchaltzeitText(int k, bool morning, bool swap)
{
    QString text;
    // The label follows the channel's mode from AstroModus(k), and swap exchanges On and Off for
    // modes 0 and 1. For example, mode 0 with swap false gives "Off Time". Modes outside 0..3
    // leave the text empty, but it can still gain a suffix.
    switch (AstroModus(k)) {
    case 0: text = swap ? tr_("On Time") : tr_("Off Time"); break;
    case 1: text = swap ? tr_("Off Time") : tr_("On Time"); break;
    case 2: text = tr_("Astro Inactive"); break;
    case 3: text = tr_("Astro Pulse"); break;
    default: break;
    }
    // morning chooses which pulse flag of channel k is checked. The suffix is added whenever that
    // flag is set, whatever the mode.
    if (morning && AstroPulseMorning(k))
        text += u' ' + tr_("Morning");
    else if (!morning && AstroPulseEvening(k))
        text += u' ' + tr_("Evening");
    return text;
}

QString AstroAktivText(int k)
{
    // The device-wide twilight flag wins over the per-channel check. Without it, channel k needs
    // its astro bit in KanalArt; otherwise the result is empty.
    if ((DeviceInfo.FlagsA & FlagA::TwilightIntegrated) != 0)
        return tr_("Twilight Active");
    // Contains is tested before indexing, so an unknown channel gives an empty text instead of a
    // lookup.
    if (DeviceInfo.KanalArt.Contains(k) && (DeviceInfo.KanalArt[k] & KindBits::AstroChannel) != 0)
        return tr_("Astro On");
    return {};
}

QString FavoritenText()
{
    return tr_("Favourites");
}

QString OffsetText()
{
    return tr_("Offset");
}

QString SonnenaufgangText()
{
    return tr_("Sunrise");
}

QString SonnenuntergangText()
{
    return tr_("Sunset");
}

QString FavoritSpalteText(int column)
{
    return TextChoice(column, {tr_("No."), tr_("City"), tr_("Longitude"), tr_("Latitude"), tr_("Timezone")});
}

QString AstroTabSpalteText(int column)
{
    return TextChoice(column, {tr_("Date"), tr_("Sunrise"), tr_("Sunset")});
}

QString AstroFillModusText(int i)
{
    // Only the first entry is translated; the other two are literal names.
    return TextChoice(i, {tr_("Offset"), QStringLiteral("Belgique MET"), QStringLiteral("Norme NBN L 18-001")});
}

QString LandName(int i)
{
    // The sign is checked before the cast, since a negative i would wrap to a huge size_t. Out of
    // range gives an empty string.
    if (i < 0 || static_cast<std::size_t>(i) >= Laender.size())
        return {};
    return Laender[static_cast<std::size_t>(i)].Name;
}

QString StadtName(int i, int j)
{
    if (i < 0 || static_cast<std::size_t>(i) >= Laender.size())
        return {};
    const auto& cities = Laender[static_cast<std::size_t>(i)].Staedte;
    // The city index gets the same two-sided check, and an empty string comes back when either
    // index is out of range.
    if (j < 0 || static_cast<std::size_t>(j) >= cities.size())
        return {};
    return cities[static_cast<std::size_t>(j)].Name;
}

QString NachtpauseText(int k)
{
    // In mode 2, "Astro Inactive" in AstroModusText, this label and the one in LichtEinText change
    // wording.
    return AstroModus(k) == 2 ? tr_("Light Off") : tr_("Night Break");
}

QString LichtEinText(int k)
{
    // The id "Night On " ends in a space, so tr_ finds a translation only under that exact key.
    return AstroModus(k) == 2 ? tr_("Night On ") : tr_("Light On");
}
