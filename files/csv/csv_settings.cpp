// Device settings and the own summer/winter table.

#include "csv/csv_blocks.h"
#include "csv/csv_context.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "io/ansi_codec.h"
#include "project/project_globals.h"
#include "report/captions.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/summer_time.h"

#include <algorithm>

namespace {

// Summer/winter rules as SoWiRuleOfIndex names them.
constexpr int RuleNone = 0;
constexpr int RuleIran = 6;
constexpr int RuleFree = 7;
constexpr int RuleFixDate = 8;
constexpr int RuleCreateTable = 9;
constexpr int RuleOwn = 14;

// These are values of TExtern.FE, TExtern.FT and TSetting.Kombi that ExternCells and OptionsPart
// test. Other values get only their base text.
constexpr int ExternPushButton = 1;
constexpr int ExternSwitchButton = 2;
constexpr int PushButtonTimer = 1;
constexpr int PushButtonStaircase = 2;
constexpr int CombinationChangeover = 2;

// These masks group the FlagsC bits of a part, and ExportCsvSettings writes the part when any bit
// of its mask is set.
constexpr uint32_t TimeDateParts = FlagC::FormatsAndWeekday | FlagC::FormatsWeekdayEaster;
constexpr uint32_t OptionParts = FlagC::ExternListMask | FlagC::ServiceAndSignal | FlagC::DisplayLight;

// Channel 3 gives "C 3".
QString ChannelLabel(int ch)
{
    return QStringLiteral("C ") + QString::number(ch);
}

// The device's channel count, capped at MaxKanal.
int Channels()
{
    return std::min<int>(DeviceInfo.Kanaele, MaxKanal);
}

void WeekHeadings(CsvExportContext& c)
{
    c.Row({tr_("Week"), tr_("Month"), tr_("Hour"), tr_("Weekday")});
}

// One change of a rule by week of the month, after the cells before it.
void ChangeByWeek(CsvExportContext& c, const TDatum& date, const QString& hour, int32_t weekday)
{
    // date.Tag goes through WocheText and date.Monat is written as a plain number. The weekday is
    // shifted by one before naming, so stored 0 becomes WochentagName(1).
    c.Row({WocheText(date.Tag), QString::number(date.Monat), hour, WochentagName(weekday + 1)});
}

// The own rule: each change by date or by week, its values one column
// further right than those of the fixed rules.
void OwnRuleChange(CsvExportContext& c, const QString& direction, int32_t byDate, const TDatum& date,
    const QString& hour, int32_t weekday)
{
    // The first row holds an empty cell, the direction and another empty cell before the headings,
    // so the headings begin in the fourth column.
    c.Empty();
    c.Cell(direction);
    c.Empty();
    // A byDate of 1 selects the date form; any other value takes the week form.
    if (byDate == 1)
        c.Row({tr_("Date"), QString(), tr_("Hour")});
    else
        WeekHeadings(c);
    // The two empty cells and the rule text put the values of the second row under the headings in
    // the fourth column.
    c.Empty();
    c.Empty();
    if (byDate == 1) {
        c.Row({SoWiRegelText(RuleFixDate), DatumKurzText(date), QString(), hour});
    } else {
        c.Cell(SoWiRegelText(RuleFree));
        ChangeByWeek(c, date, hour, weekday);
    }
}

void SummerWinterRule(CsvExportContext& c)
{
    const TSoWiRegel& r = Data.Setting.SoWi;
    c.Cell(LabelCaption(caption::SettingsSommerWinter));
    c.Cell(SoWiListeText(r.SRe));
    // Both hour texts are built before the switch: SSt gives the change to summer and SSSt the
    // change to winter.
    const QString toSummer = StundeVorText(r.SSt.Stunde);
    const QString toWinter = StundeZurueckText(r.SSSt.Stunde);
    // The switch goes by the rule that SoWiRuleOfIndex returns for the stored list index, not by
    // the index itself. A rule without its own case takes the week-based default layout.
    switch (SoWiRuleOfIndex(r.SRe)) {
    case RuleNone:
    case RuleCreateTable:
        c.EndRow();
        break;
    case RuleIran:
        c.LastCell(LabelCaption(caption::SettingsIran));
        break;
    case RuleFixDate:
        // "Date" and "Hour" continue the label row, in columns three and four. Each value row
        // starts with an empty cell and the direction, so its date and hour fall under these
        // headings.
        c.Row({tr_("Date"), tr_("Hour")});
        c.Row({QString(), WinterSommerExportText(), DatumKurzText(r.SWS), toSummer});
        c.Row({QString(), SommerWinterExportText(), DatumKurzText(r.SSW), toWinter});
        break;
    case RuleOwn:
        // The label row is closed first, because each own change writes its own heading row and
        // value row.
        c.EndRow();
        OwnRuleChange(c, WinterSommerExportText(), r.SWEr, r.SWS, toSummer, r.SWo);
        OwnRuleChange(c, SommerWinterExportText(), r.SSEr, r.SSW, toWinter, r.SSWo);
        break;
    default:
        // WeekHeadings finishes the label row with week, month, hour and weekday in columns three
        // to six. Each change row starts with an empty cell and its direction, so ChangeByWeek
        // fills the same columns.
        WeekHeadings(c);
        c.Empty();
        c.Cell(WinterSommerExportText());
        ChangeByWeek(c, r.SWS, toSummer, r.SWo);
        c.Empty();
        c.Cell(SommerWinterExportText());
        ChangeByWeek(c, r.SSW, toWinter, r.SSWo);
        break;
    }
}

void TimeDatePart(CsvExportContext& c)
{
    const TSetting& s = Data.Setting;
    const uint32_t flags = DeviceInfo.FlagsC;
    c.Row({LabelCaption(caption::SettingsDateTime)});
    if ((flags & FlagC::FormatsAndWeekday) != 0) {
        c.Row({LabelCaption(caption::SettingsFormatZeit), ZeitFormatText(s.FZe)});
        c.Row({LabelCaption(caption::SettingsFormatDatum), DatumFormatBeispiel(s.FDa)});
        c.Row({LabelCaption(caption::SettingsWochentag), WochentagName(s.EWo + 1)});
    }
    if ((flags & FlagC::FormatsWeekdayEaster) != 0)
        c.Row({LabelCaption(caption::SettingsOsterregel), OsterregelText(s.Osr)});
    // The summer/winter rule is written in this part whichever of the two flags started it.
    SummerWinterRule(c);
}

void HolidayPart(CsvExportContext& c)
{
    c.Row({LabelCaption(caption::SettingsFerien)});
    // "Begin" heads column three and "End" column five. These match the start date, start time,
    // end date and end time that follow a channel and its mode.
    c.Row({QString(), QString(), BeginnText(), QString(), tr_("End")});
    for (int ch = 1; ch <= Channels(); ++ch) {
        if (!KanalGueltig(ch))
            continue;
        const TFerien& f = Data.Setting.Ferien[ch];
        c.Cell(ChannelLabel(ch));
        c.Cell(LuxModusText(f.Fu));
        // A holiday mode of 0 writes only the channel and the mode; any other mode adds the start
        // and end dates and times.
        if (f.Fu != 0)
            c.Row({DatumText(f.SD), ZeitText(f.SZ), DatumText(f.ED), ZeitText(f.EZ)});
        else
            c.EndRow();
    }
}

void ExternCells(CsvExportContext& c, const TExtern& e)
{
    c.Cell(EingangText(e.FE));
    // For a push button, a timer adds its state and time, and a staircase adds its follow-on
    // setting and time; a switch input adds its switch text. The seconds flag decides whether a
    // timer time shows seconds or hours and minutes.
    if (e.FE == ExternPushButton) {
        c.Cell(TasterText(e.FT));
        if (e.FT == PushButtonTimer) {
            c.Cell(TimerZustandText(e.Zu));
            c.Cell((DeviceInfo.FlagsC & FlagC::ExternTimerSeconds) != 0 ? DauerText(e.Ti) : DauerTextHM(e.Ti));
        } else if (e.FT == PushButtonStaircase) {
            c.Cell(NachschaltbarText(e.Na));
            c.Cell(DauerTextHM(e.Tr));
        }
    } else if (e.FE == ExternSwitchButton) {
        c.Cell(SchalterText(e.FS));
    }
    c.EndRow();
}

void OptionsPart(CsvExportContext& c)
{
    const TSetting& s = Data.Setting;
    const uint32_t flags = DeviceInfo.FlagsC;
    c.Row({LabelCaption(caption::SettingsOption)});
    if ((flags & FlagC::ChannelCombination) != 0) {
        c.Cell(LabelCaption(caption::SettingsKombination));
        c.Cell(KombinationText(s.Kombi));
        // The changeover day and time are written only for the changeover combination.
        if (s.Kombi == CombinationChangeover) {
            c.Cell(UmschalttagText(s.UTag));
            c.Cell(ZeitText(s.UZeit));
        }
        c.EndRow();
    }
    if ((flags & FlagC::ServiceAndSignal) != 0) {
        c.Row({LabelCaption(caption::SettingsService)});
        // Signalling cells follow a channel's service hours only when
        // FlagA::SettingsOfCurrentChannel is set. An Sk of 0 shows "-" instead of a channel name.
        const bool signalling = (DeviceInfo.FlagsA & FlagA::SettingsOfCurrentChannel) != 0;
        for (int ch = 1; ch <= Channels(); ++ch) {
            if (!KanalGueltig(ch))
                continue;
            c.Cell(ChannelLabel(ch));
            // Service hours are written as an unsigned number with "h", so 250 gives "250h".
            c.Cell(QString::number(static_cast<uint32_t>(s.Se[ch])) + u'h');
            if (signalling) {
                c.Cell(LabelCaption(caption::SettingsSignalisierung));
                c.Cell(s.Sk[ch] == 0 ? QStringLiteral("-") : KanalName(s.Sk[ch]));
            }
            c.EndRow();
        }
    }
    if ((flags & FlagC::ExternListMask) != 0) {
        c.Row({LabelCaption(caption::SettingsExtern)});
        for (int ch = 1; ch <= Channels(); ++ch) {
            if (!KanalGueltig(ch))
                continue;
            c.Cell(ChannelLabel(ch));
            ExternCells(c, s.Extern[ch]);
        }
    }
    if ((flags & FlagC::DisplayLight) != 0)
        c.Row({LabelCaption(caption::SettingsLCD), LCDText(s.LCD)});
}

void SummerWinterTable(CsvExportContext& c)
{
    const TSoWiTab& tab = Data.Setting.SoWiTab;
    c.Row({tr_("Summer/Winter Table")});
    c.Cell(tr_("Name"));
    c.UserCell(AnsiCodec::Decode(tab.Na));
    c.EndRow();
    c.Row({tr_("Year"), QStringLiteral("> ") + SommerText(), QString(), QStringLiteral("> ") + WinterText()});
    // There is one row per year from ErstesJahr to LetztesJahr. A row whose A is 0 shows only the
    // year; any other row fills the summer and winter columns under the headings.
    for (long y = ErstesJahr; y <= LetztesJahr; ++y) {
        const TSoWiZeile& z = tab.Zeilen[y];
        c.Cell(QString::number(y));
        if (z.A != 0)
            c.Row({DatumKurzText(z.WD), StundeVorText(z.WSt), DatumKurzText(z.SD), StundeZurueckText(z.SSt)});
        else
            c.EndRow();
    }
}

} // namespace

void ExportCsvSettings(CsvExportContext& c)
{
    const uint32_t flags = DeviceInfo.FlagsC;
    // Without FlagC::Settings nothing is written, not even the leading blank row.
    if ((flags & FlagC::Settings) == 0)
        return;
    c.BlankRow();
    c.Row({LabelCaption(caption::MainTabSettings)});
    if ((flags & TimeDateParts) != 0) {
        TimeDatePart(c);
        c.BlankRow();
    }
    // The extension row appears only when DeviceChannelsB reports more than zero for the device
    // type.
    if (DeviceChannelsB(DeviceInfo.Typ) > 0)
        c.Row({LabelCaption(caption::SettingsErweiterung), AktivText(Data.Setting.Erw != 0)});
    if ((flags & FlagC::HolidayListMask) != 0)
        HolidayPart(c);
    if ((flags & OptionParts) != 0)
        OptionsPart(c);
    // The own table needs both the device flag and SoWiActive.
    if ((flags & FlagC::OwnSummerTable) != 0 && SoWiActive())
        SummerWinterTable(c);
}
