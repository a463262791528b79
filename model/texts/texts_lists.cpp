// Weekdays, months, programs, channels and the switching-entry and
// date-entry tables.

#include "astro/astro.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "texts/phrase_names.h"
#include "texts/texts.h"
#include "texts/texts_choice.h"
#include "texts/translation.h"
#include "time/weekday_masks.h"

namespace {

bool ChannelInRange(int k)
{
    // Channels count from 1 to MaxKanal, and the per-channel arrays below are indexed with k
    // directly.
    return k >= 1 && k <= MaxKanal;
}

uint32_t ChannelKinds(int k)
{
    // A channel missing from KanalArt has no kind bits, so every kind test on it is false.
    return DeviceInfo.KanalArt.Contains(k) ? DeviceInfo.KanalArt[k] : 0;
}

bool TariffStates()
{
    return (DeviceInfo.FlagsA & FlagA::TariffStates) != 0;
}

int Day(int day, bool rotate)
{
    // Only a weekday from 1 to 7 is rotated. Other values pass through unchanged and fall outside
    // TextChoice's list, which gives ''.
    return rotate && day >= 1 && day <= 7 ? WochentagVerschieben(day) : day;
}

} // namespace

// ---- Weekdays and months ----------------------------------------------------------

QString WochentagKurz(int day, bool rotate)
{
    // With first = 1, day 1 is 'Mon' and 7 is 'Sun', while 0 or 8 give ''.
    return TextChoice(Day(day, rotate),
        {tr_("Mon"), tr_("Tue"), tr_("Wed"), tr_("Thu"), tr_("Fri"), tr_("Sat"), tr_("Sun")}, 1);
}

QString WochentagName(int day, bool rotate)
{
    return TextChoice(Day(day, rotate),
        {tr_("Monday"), tr_("Tuesday"), tr_("Wednesday"), tr_("Thursday"), tr_("Friday"), tr_("Saturday"),
            tr_("Sunday")},
        1);
}

QString MonatName(int month)
{
    return TextChoice(month,
        {tr_("January"), tr_("February"), tr_("March"), tr_("April"), tr_("May"), tr_("June"), tr_("July"),
            tr_("August"), tr_("September"), tr_("October"), tr_("November"), tr_("December")},
        1);
}

QString UmschalttagText(int i)
{
    // i counts from 0 for Monday, so it is shifted by one for WochentagName. 7 means every day,
    // and any other value is empty.
    if (i == 7)
        return tr_("Every Day");
    return i >= 0 && i <= 6 ? WochentagName(i + 1) : QString();
}

QString WocheText(int n)
{
    // Week 5 stands for the last week. Other weeks are written as a number with a dot, so 2 gives
    // '2.'.
    return n == 5 ? tr_("Last") : Num(n) + u'.';
}

QString WocheImMonatText(int week)
{
    // 'First ' and 'Last ' carry a trailing blank, so they are message ids separate from 'Last' in
    // WocheText.
    return TextChoice(week, {tr_("First "), tr_("Second"), tr_("Third"), tr_("Fourth"), tr_("Last ")}, 1);
}

QString OrdinalWochentagText(int week, int weekday)
{
    // The translated template marks the weekday's place with 'XX', so each language can place it
    // where it belongs. The weekday is put into phrase case first; in English, week 4 with weekday
    // 4 gives 'Fourth Thursday'.
    QString text =
        TextChoice(week, {tr_("First XX"), tr_("Second XX"), tr_("Third XX"), tr_("Fourth XX"), tr_("Last XX")}, 1);
    return text.replace(QStringLiteral("XX"), NameImSatz(WochentagName(weekday)));
}

QString MonatRegelText(int month)
{
    // Month 0 means every month. Months 1..12 fill the 'in XX' template the same way, and any
    // other month is empty.
    if (month == 0)
        return tr_("Every Month");
    if (month < 1 || month > 12)
        return {};
    return tr_("in XX").replace(QStringLiteral("XX"), NameImSatz(MonatName(month)));
}

QString WochentagRegelText(int week, int weekday, int month)
{
    return OrdinalWochentagText(week, weekday) + u' ' + MonatRegelText(month);
}

namespace {

// The weekday of a rule offset: -7..-1 before, 0..6 after the date.
QString RuleWeekdayName(int n)
{
    // Offsets -1 and 0 both give Monday, and -7 and 6 both give Sunday. The sign only chooses
    // between 'before the' and 'after the'.
    return WochentagName(n < 0 ? -n : n + 1);
}

QString BeforeAfterText(int n)
{
    return n < 0 ? tr_("before the") : tr_("after the");
}

} // namespace

QString WochentagVorNachText(int n)
{
    return RuleWeekdayName(n) + u' ' + BeforeAfterText(n);
}

// Follows a label ("From:  "), so the weekday stands inside the phrase.
QString WochentagBezugText(int n, const TDatum& d)
{
    return NameImSatz(RuleWeekdayName(n)) + u' ' + BeforeAfterText(n) + u' ' + DatumKurzText(d);
}

// ---- Programs and channels --------------------------------------------------------

QString EndlosText()
{
    return tr_("Endless");
}

QString BeginnText()
{
    return tr_("Begin");
}

QString StandardProgrammText()
{
    // Devices with special date entries call their base program the standard program.
    return (DeviceInfo.FlagsB & FlagB::SpecialDateEntries) != 0 ? tr_("Standard Program") : tr_("Program");
}

QString SonderProgrammText(int n)
{
    return tr_("Extra Program") + u' ' + Num(n);
}

QString ProgrammText(int p)
{
    // Program 0 is the standard program, 1..Programme are extra programs and Programme + 1 is the
    // holiday program. Any other number is empty.
    if (p == 0)
        return StandardProgrammText();
    if (p >= 1 && p <= DeviceInfo.Programme)
        return SonderProgrammText(p);
    if (p == DeviceInfo.Programme + 1)
        return tr_("Holiday");
    return {};
}

QString KanalText()
{
    return (DeviceInfo.FlagsB & FlagB::SpecialUpToN) != 0 ? tr_("Application") : tr_("Channel");
}

QString KanalEinstellungenText()
{
    return (DeviceInfo.FlagsB & FlagB::SpecialUpToN) != 0 ? tr_("Settings Application") : tr_("Settings Channel");
}

QString KanalName(int k)
{
    return KanalText() + QStringLiteral("  ") + Num(k);
}

QString KanalNameOptional(int k)
{
    // With fewer than two channels the channel name is left out entirely.
    return KanalAnzahl() < 2 ? QString() : KanalName(k);
}

QString KanalTitel(int k)
{
    QString name;
    // The user's channel name comes first. With the device-names flag, an empty name falls back to
    // the channel's device name. A k out of range still gives the 'Channel  k' prefix with two
    // trailing blanks.
    if (ChannelInRange(k)) {
        name = ProjektInfo.Kanalname[k];
        if (name.isEmpty() && (DeviceInfo.FlagsA & FlagA::ChannelDeviceNames) != 0)
            name = ProjektInfo.KanalGeraet[k];
    }
    return KanalName(k) + QStringLiteral("  ") + name;
}

QString KanalGeraetText(int k)
{
    if (!ChannelInRange(k))
        return {};
    const QString& name = ProjektInfo.KanalGeraet[k];
    // Falls back to the plain channel name when no device name was given.
    return name.isEmpty() ? KanalName(k) : name;
}

QString AuswahlKanalText(int k)
{
    // Devices without SpecialUpToN show the channel title. The others show memory use, an optional
    // marker and the device name.
    if ((DeviceInfo.FlagsB & FlagB::SpecialUpToN) == 0)
        return KanalTitel(k);
    if (!ChannelInRange(k))
        return {};
    const int32_t locations = Data2.K[k].Speicher;
    // Memory locations in use read as '< 5 >  ' and none as '<Empty>  '. 'M ' follows when
    // TarifDaten.Impuls[k].Ty is non-zero, then eight blanks come before the name.
    QString text = locations > 0 ? QStringLiteral("< ") + Num(locations) + QStringLiteral(" >  ")
                                 : u'<' + tr_("Empty") + QStringLiteral(">  ");
    if (TarifDaten.Impuls[k].Ty != 0)
        text += QStringLiteral("M ");
    return text + QString(8, u' ') + KanalGeraetText(k);
}

QString SignalisierungText(int k)
{
    return KanalIstSignalZiel(k) ? tr_("Signalling") : QString();
}

QString KanalFunktionText(int kf)
{
    return TextChoice(kf, {tr_("Switching Program"), tr_("Astro Program")});
}

QString KanalFunktionTextKanal(int k)
{
    // A signal target's text is shown instead of its channel function.
    if (KanalIstSignalZiel(k))
        return SignalisierungText(k);
    // Kf 0 reads as a switching program and 1 as an astro program; other values give ''.
    return ChannelInRange(k) ? KanalFunktionText(Data.K[k].Kf) : QString();
}

QString ProgrammFunktionText(int p, int k)
{
    const uint32_t b = DeviceInfo.FlagsB;
    QString what;
    // The flags are tested in this order and the first match decides. A device with none of them
    // names no function and gets only the 'Function:  ' label.
    if ((b & FlagB::TwoRangesP1) != 0) {
        // Program 1 shows the channel's astro mode after six blanks, and programs 2 and 3 read as
        // fixed On and Off.
        if (p == 1)
            what = tr_("Astro") + QString(6, u' ') + AstroModusText(AstroModus(k));
        else if (p == 2)
            what = tr_("On");
        else if (p == 3)
            what = tr_("Off");
    } else if ((b & FlagB::TwoRangesP1P2) != 0) {
        if (p == 2)
            what = tr_("On");
        else if (p == 3)
            what = tr_("Off");
    } else if ((b & FlagB::SpecialUpToN) != 0) {
        // these devices name no function
    } else if ((b & (FlagB::SpecialUpToNMinus2 | FlagB::PerfProgram | FlagB::Program1Entries)) != 0) {
        // The last two programs read as fixed Off and On. With Programme 10, program 10 is Off and
        // 9 is On, while the others show the channel's function.
        if (p == DeviceInfo.Programme)
            what = tr_("Off");
        else if (p == DeviceInfo.Programme - 1)
            what = tr_("On");
        else
            what = KanalFunktionTextKanal(k);
    }
    return tr_("Function") + QStringLiteral(":  ") + what;
}

QString SonderTitelText(int p, int k)
{
    return SonderProgrammText(p) + QString(9, u' ') + ProgrammFunktionText(p, k);
}

QString ProgrammFehlerText()
{
    return tr_("Program contains errors");
}

QString UebersichtZeileText(int row)
{
    // Rows count from 2, so row 2 is 'Channel Function' and row 8 is 'Service Interval'.
    return TextChoice(row,
        {tr_("Channel Function"), tr_("Memory used"), tr_("Extra Program used"), tr_("Holiday"), tr_("External Input"),
            tr_("Signalling To"), tr_("Service Interval")},
        2);
}

QString NurSimuText()
{
    return tr_("Only for the Simulation");
}

// ---- Switching-entry and date-entry tables ---------------------------------------

namespace {
QString HintErrorText()
{
    return tr_("Hint") + QStringLiteral(" / ") + tr_("Error");
}
} // namespace

QString SZTabSpalteText(int column)
{
    // Columns 6, 7, 9 and 10 have empty first-row headings. SZTabSpalte2Text gives the second-row
    // headings for columns 5 to 9.
    return TextChoice(column,
        {tr_("No."), tr_("Type"), tr_("Status"), tr_("Time"), tr_("Weekday"), tr_("Pulse"), QString(), QString(),
            tr_("Cycle"), QString(), QString(), tr_("Duration Until"), HintErrorText()});
}

QString SZTabSpalteKanalText(int column, int k)
{
    // Channels with the period kind bit get no heading on column 3, and column 4 reads 'Start
    // Time' instead of 'Weekday'.
    if ((ChannelKinds(k) & KindBits::Periods) != 0) {
        if (column == 3)
            return {};
        if (column == 4)
            return tr_("Start Time");
    }
    return SZTabSpalteText(column);
}

QString SZTabSpalte2Text(int column)
{
    switch (column) {
    case 5: return tr_("Duration");
    case 6: return tr_("Pulse ");
    case 7: return tr_("Pause");
    case 8:
    case 9: return tr_("End");
    default: return {};
    }
}

// Format hints for the edit table. The print variant SZTabFormatDruckText has no hint for columns
// 10 and 11.
QString SZTabFormatText(int column)
{
    switch (column) {
    case 3:
    case 6:
    case 7: return QStringLiteral("hh:mm:ss");
    case 5: return QStringLiteral("mm:ss");
    case 8:
    case 10: return QStringLiteral("hh:mm");
    case 9:
    case 11: return tr_("Weekday");
    default: return {};
    }
}

QString SZTabFormatDruckText(int column)
{
    switch (column) {
    case 3:
    case 6:
    case 7: return QStringLiteral("hh:mm:ss");
    case 5: return QStringLiteral("mm:ss");
    case 8: return QStringLiteral("hh:mm");
    case 9: return tr_("Weekday");
    default: return {};
    }
}

QString SZArtText(int kind)
{
    return TextChoice(kind, {tr_("Switch"), tr_("Pulse"), tr_("Cycle"), tr_("Switch")});
}

QString EinText()
{
    // With tariff states, On and Off read as tariffs T2 and T1, for example 'T2 // On'.
    return TariffStates() ? QStringLiteral("T2 // ") + tr_("On") : tr_("On");
}

QString AusText()
{
    return TariffStates() ? QStringLiteral("T1 // ") + tr_("Off") : tr_("Off");
}

QString EinPlusAusText()
{
    return TariffStates() ? EinText() + QStringLiteral(" + ") + AusText() : tr_("On+Off");
}

QString SZStatusText(int state)
{
    switch (state) {
    case 0: return AusText();
    case 1: return EinText();
    case 2: return tr_("Off Period");
    case 3: return tr_("On Period");
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    // States 4..9 map to T3..T8 by subtracting one.
    case 9: return QStringLiteral("T") + Num(state - 1); // tariff states T3..T8
    default: return {};
    }
}

QString ZeichnenPeriodeText(int state)
{
    if (state == 2)
        return tr_("Draw off period");
    if (state == 3)
        return tr_("Draw on period");
    return {};
}

QString CheckText(int code)
{
    const QString day = QStringLiteral("24h ");
    // The first four codes carry a '24h ' prefix. Several codes share one text, such as 134 and
    // 138, and unknown codes give ''.
    switch (code) {
    case 1: return day + tr_("Night Break");
    case 2: return day + tr_("Light Off");
    case 3: return day + tr_("Light On");
    case 4: return day + tr_("Night On ");
    case 5: return tr_("Night break has priority");
    case 6:
    case 139:
    case 140:
    case 143: return tr_("Edit Name");
    case 128: return tr_("Weekday is missing");
    case 129: return tr_("Pulse duration is missing");
    case 130: return tr_("Pulse duration over midnight not permitted");
    case 131: return tr_("Cycle pulse is missing");
    case 132: return tr_("Cycle pause is missing");
    case 133: return tr_("Please edit cycle end day");
    case 134:
    case 138: return tr_("Overlap not permitted");
    case 135:
    case 136: return tr_("Start and end must be different");
    case 137: return tr_("End must be after begin");
    case 141: return tr_("Memory is full");
    case 142: return tr_("Edit Channel");
    default: return {};
    }
}

QString DBTabSpalteText(int column)
{
    // Columns 3 and 5 have no first-row heading. DBTabSpalte2Text names them 'Hour', beside 'Date'
    // under columns 2 and 4.
    return TextChoice(column,
        {tr_("No."), tr_("Type"), tr_("Start"), QString(), tr_("End"), QString(), tr_("Duration"), tr_("Repeat Start"),
            HintErrorText()});
}

QString DBTabSpalte2Text(int column)
{
    switch (column) {
    case 2:
    case 4: return tr_("Date");
    case 3:
    case 5: return tr_("Hour");
    case 6: return tr_("Days Hours");
    case 7: return tr_("After");
    default: return {};
    }
}

QString DBTabFormatText(int column)
{
    switch (column) {
    case 3:
    case 5: return QStringLiteral("hh:mm");
    case 7: return QStringLiteral("... ") + tr_("Days");
    default: return {};
    }
}

QString DBArtText(int kind)
{
    // Besides kinds 0..4, kind 10 offers applying public holidays and kind 100 a fixed date every
    // year.
    switch (kind) {
    case 0: return tr_("Fix Date");
    case 1: return tr_("Easter Rule");
    case 2: return tr_("Series Of Days");
    case 3: return tr_("Rule For Weekdays");
    case 4: return tr_("Chinese New Year");
    case 10: return tr_("Apply Public Holidays") + QStringLiteral(" ...");
    case 100: return tr_("Fix Date") + u' ' + tr_("Every Year");
    default: return {};
    }
}

QString OsterTagText(int c, bool useHoliday)
{
    // With useHoliday, the name of a holiday at that offset is used when one matches. Otherwise
    // the counted text follows.
    if (useHoliday) {
        const QString name = FeiertagNameOster(c);
        if (!name.isEmpty())
            return name;
    }
    // 81 stands for Easter Sunday: 78 gives '3 day(s) before Easter Sunday' and 85 gives '4 day(s)
    // after Easter Sunday'.
    if (c == 81)
        return tr_("Easter Sunday");
    if (c < 81)
        return Num(81 - int64_t{c}) + u' ' + tr_("day(s) before Easter Sunday");
    return Num(int64_t{c} - 81) + u' ' + tr_("day(s) after Easter Sunday");
}

QString ChinaNeujahrTagText(int c, bool useHoliday)
{
    if (useHoliday) {
        const QString name = FeiertagNameCNY(c);
        if (!name.isEmpty())
            return name;
    }
    // The same scheme works around 20 for Chinese New Year, so 18 gives '2 day(s) before Chinese
    // NY'.
    if (c == 20)
        return tr_("Chinese New Year");
    if (c < 20)
        return Num(20 - int64_t{c}) + u' ' + tr_("day(s) before Chinese NY");
    return Num(int64_t{c} - 20) + u' ' + tr_("day(s) after Chinese NY");
}
