// Project report: the device settings (section 10), the last section.
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "io/ansi_codec.h"
#include "project/project_globals.h"
#include "report/captions.h"
#include "report/page_renderer.h"
#include "report/project_report.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/summer_time.h"

namespace {

// Either bit opens the date and time block in step 1; with neither, the section goes straight to
// the holidays at step 15.
constexpr uint32_t TimeDateBits = FlagC::FormatsAndWeekday | FlagC::FormatsWeekdayEaster;
// Any of these bits opens the options heading at step 20; with none of them, steps 21 to 40 are
// passed over and the section goes on at step 50.
constexpr uint32_t OptionBits = FlagC::ExternListMask | FlagC::ServiceAndSignal | FlagC::DisplayLight;

// Summer/winter rules with their own layout.
constexpr int RuleNone = 0;
// Values compared with SoWiRuleOfIndex(rule.SRe) in step 6: 0, 6 and 9 print no begin lines, 8
// prints date and hour, 14 prints both begins in steps 10 and 11, and every other value prints
// week, month, hour and weekday.
constexpr int RuleDayBased = 6;
constexpr int RuleFixedDate = 8;
constexpr int RuleOwnTable = 9;
constexpr int RuleOwn = 14;

// The own table is drawn as three blocks side by side, each 620 wide and 31 lines deep, so block
// k, row r shows the year ErstesJahr + 31k + r; row 0 of block 2, for example, shows ErstesJahr +
// 62.
constexpr int SoWiBlocks = 3;
constexpr int SoWiBlockStep = 620;
constexpr int SoWiLines = 31;

// Draws the caption at x, which is 0 unless given.
void PlainCaption(TReportFrame& f, const TCaptionKey& key, int x = 0)
{
    f.Plain(LabelCaption(key), x);
}

// Gives the channel's label, for example "C 3" for channel 3.
QString ChannelNumber(int k)
{
    return QStringLiteral("C ") + QString::number(k);
}

// One line of a table rule: week, month, hour and weekday, or date and hour.
void RuleLine(TReportFrame& f, int r, const TDatum& date, const QString& hour, int weekday)
{
    // Positions match the headings that step 6 prints for the same rule, so values fall under
    // their heading; weekday is counted from zero and shifted by one for WochentagName.
    if (r == RuleFixedDate) {
        f.Plain(DatumKurzText(date), 850);
        f.Plain(hour, 1050);
    } else {
        f.Plain(WocheText(date.Tag), 850);
        f.Plain(QString::number(date.Monat), 1050);
        f.Plain(hour, 1200);
        f.Plain(WochentagName(weekday + 1, false), 1400);
    }
}

// One begin of the own rule: its heading line and its values line.
void OwnRuleLines(TReportFrame& f, bool fixedDate, const TDatum& date, const QString& hour, int weekday)
{
    // Both branches draw the heading line, advance one line and then draw the values under it; the
    // rule label sits at 550 and the values start at 850 or 1050.
    if (fixedDate) {
        f.Plain(tr_("Date"), 850);
        f.Plain(tr_("Hour"), 1400);
        f.Y += advance::LineAndGap;
        f.Plain(SoWiRegelText(8), 550);
        f.Plain(DatumKurzText(date), 850);
        f.Plain(hour, 1400);
    } else {
        f.Plain(tr_("Week"), 1050);
        f.Plain(tr_("Month"), 1250);
        f.Plain(tr_("Hour"), 1400);
        f.Plain(tr_("Weekday"), 1600);
        f.Y += advance::LineAndGap;
        f.Plain(SoWiRegelText(7), 550);
        f.Plain(WocheText(date.Tag), 1050);
        f.Plain(QString::number(date.Monat), 1250);
        f.Plain(hour, 1400);
        f.Plain(WochentagName(weekday + 1, false), 1600);
    }
}

// Each block has lines at offsets 0, 100, 350 and 600: a year column 100 wide and two columns 250
// wide. Block 1, for example, gets lines at 620, 720, 970 and 1220.
void SoWiGrid(TReportFrame& f)
{
    for (int k = 0; k < SoWiBlocks; ++k) {
        const int x = SoWiBlockStep * k;
        f.VLine(x);
        f.VLine(x + 100);
        f.VLine(x + 350);
        f.VLine(x + 600);
    }
}

void SoWiRules(TReportFrame& f)
{
    for (int k = 0; k < SoWiBlocks; ++k) {
        // The rule ends one past the block's last line at offset 600, so it meets that line.
        f.HRule(SoWiBlockStep * k, SoWiBlockStep * k + 601);
    }
}

void SoWiYear(TReportFrame& f, const QString& text, int k)
{
    // The year starts 10 right of the block's first line.
    f.Cell(text, SoWiBlockStep * k + 10);
}

void SoWiDate(TReportFrame& f, const QString& text, int k, int j)
{
    // j picks the first (0) or second (1) of the block's two 250-wide columns; the date starts 10
    // right of that column's line.
    f.Cell(text, SoWiBlockStep * k + 110 + 250 * j);
}

void SoWiHour(TReportFrame& f, const QString& text, int k, int j)
{
    // The hour sits 100 right of its date, inside the same column.
    f.Cell(text, SoWiBlockStep * k + 210 + 250 * j);
}

// Draws a grey band 40 high over each block, then the column titles, and finally switches the
// brush back to white so the body rows that follow are not filled grey.
void SoWiHeader(TReportFrame& f)
{
    for (int k = 0; k < SoWiBlocks; ++k) {
        f.FillBox(SoWiBlockStep * k, f.Y, SoWiBlockStep * k + 600, f.Y + 40, HeaderGrey);
    }
    SoWiRules(f);
    SoWiGrid(f);
    f.Y += advance::SmallGap;
    for (int k = 0; k < SoWiBlocks; ++k) {
        SoWiYear(f, tr_("Year"), k);
        SoWiDate(f, SommerText() + PfeilText(), k, 0);
        SoWiDate(f, WinterText() + PfeilText(), k, 1);
    }
    // The grid is drawn again after the text, as in SoWiLine.
    SoWiGrid(f);
    f.Y += advance::TableRow;
    f.Brush(ReportWhite);
    SoWiRules(f);
}

// Zeilen is indexed by the year itself. Years past LetztesJahr leave their cells empty in the
// later blocks, and a year whose A is 0 shows only its number.
void SoWiLine(TReportFrame& f, int row)
{
    SoWiGrid(f);
    f.Y += advance::SmallGap;
    for (int k = 0; k < SoWiBlocks; ++k) {
        const int year = ErstesJahr + SoWiLines * k + row;
        if (year > LetztesJahr) {
            continue;
        }
        SoWiYear(f, QString::number(year), k);
        const TSoWiZeile& z = Data.Setting.SoWiTab.Zeilen[year];
        if (z.A != 0) {
            SoWiDate(f, DatumKurzText(z.WD), k, 0);
            SoWiHour(f, StundeVorText(z.WSt), k, 0);
            SoWiDate(f, DatumKurzText(z.SD), k, 1);
            SoWiHour(f, StundeZurueckText(z.SSt), k, 1);
        }
    }
    SoWiGrid(f);
    f.Y += advance::TableRow;
    SoWiRules(f);
}

// Channel lists run one channel per pass; channels that are no channels of
// the device (the gap before the extension, the extension while it is off)
// are passed over but counted.
bool ChannelListDone(TReportFrame& f, int gap, int next)
{
    // Any row outside 1..DeviceInfo.Kanaele, zero and negative rows included, ends the list: the
    // gap is added, the next step is stored and the caller must return at once.
    if (f.S.Row < 1 || f.S.Row > DeviceInfo.Kanaele) {
        f.Y += gap;
        f.S.Step = next;
        return true;
    }
    return false;
}

} // namespace

// Each call draws one step's part of the settings section and stores the following step in
// f.S.Step; the channel lists and the table keep their row in f.S.Row between calls. Steps run in
// groups 0 to 8 or 10 to 11, then 15 to 16, 20 to 24, 30 to 31, 40 and 50 to 52, and FinishReport
// ends the report.
void ReportSettings(TReportFrame& f)
{
    const TSetting& s = Data.Setting;
    const TSoWiRegel& rule = s.SoWi;
    const uint32_t flagsA = DeviceInfo.FlagsA;
    const uint32_t flagsC = DeviceInfo.FlagsC;
    switch (f.S.Step) {
    case 0:
        // A device without settings prints nothing of this section and the report ends here.
        if (!(flagsC & FlagC::Settings)) {
            f.FinishReport();
            return;
        }
        f.Y += advance::Line;
        f.Title(LabelCaption(caption::MainTabSettings));
        f.S.Step = 1;
        return;
    case 1:
        if (flagsC & TimeDateBits) {
            f.Heading(LabelCaption(caption::SettingsDateTime));
            f.Y += advance::LineAndGap;
            f.S.Step = 2;
        } else {
            f.S.Step = 15;
        }
        return;
    case 2:
        // The time format bit also opens steps 3 and 4 (date format and first weekday); without it
        // the section goes on at the Easter rule.
        if (flagsC & FlagC::FormatsAndWeekday) {
            PlainCaption(f, caption::SettingsFormatZeit);
            f.Value(ZeitFormatText(s.FZe));
            f.Y += advance::LineAndGap;
            f.S.Step = 3;
        } else {
            f.S.Step = 5;
        }
        return;
    case 3:
        PlainCaption(f, caption::SettingsFormatDatum);
        f.Value(DatumFormatBeispiel(s.FDa));
        f.Y += advance::LineAndGap;
        f.S.Step = 4;
        return;
    case 4:
        PlainCaption(f, caption::SettingsWochentag);
        // EWo counts from zero, WochentagName from one.
        f.Value(WochentagName(s.EWo + 1, false));
        f.Y += advance::LineAndGap;
        f.S.Step = 5;
        return;
    case 5:
        if (flagsC & FlagC::FormatsWeekdayEaster) {
            PlainCaption(f, caption::SettingsOsterregel);
            f.Value(OsterregelText(s.Osr));
            f.Y += advance::LineAndGap;
        }
        f.S.Step = 6;
        return;
    case 6: {
        // In this mode the summer/winter rule and all its lines are passed over.
        if (flagsA & FlagA::AstroOnlySimulation) {
            f.S.Step = 15;
            return;
        }
        PlainCaption(f, caption::SettingsSommerWinter);
        f.Value(SoWiListeText(rule.SRe));
        const int r = SoWiRuleOfIndex(rule.SRe);
        // These rules print no begin lines; only the day-based rule adds a text in the value
        // column. The extra line leaves a blank line before the next block.
        if (r == RuleNone || r == RuleOwnTable || r == RuleDayBased) {
            if (r == RuleDayBased) {
                f.Plain(IranSoWiText(), 850);
            }
            f.Y += advance::Line + advance::LineAndGap;
            f.S.Step = 15;
        } else if (r == RuleOwn) {
            f.Y += advance::LineAndGap;
            f.S.Step = 10;
        } else if (r == RuleFixedDate) {
            f.Plain(tr_("Date"), 850);
            f.Plain(tr_("Hour"), 1050);
            f.Y += advance::LineAndGap;
            f.S.Step = 7;
        } else {
            f.Plain(tr_("Week"), 850);
            f.Plain(tr_("Month"), 1050);
            f.Plain(tr_("Hour"), 1200);
            f.Plain(tr_("Weekday"), 1400);
            f.Y += advance::LineAndGap;
            f.S.Step = 7;
        }
        return;
    }
    case 7:
        f.Value(WinterSommerText());
        // Step 7 prints the winter-to-summer begin from SWS, SSt and SWo; step 8 prints the
        // summer-to-winter begin from SSW, SSSt and SSWo, both in the layout that step 6 chose.
        RuleLine(f, SoWiRuleOfIndex(rule.SRe), rule.SWS, StundeVorText(rule.SSt.Stunde), rule.SWo);
        f.Y += advance::LineAndGap;
        f.S.Step = 8;
        return;
    case 8:
        f.Value(SommerWinterText());
        RuleLine(f, SoWiRuleOfIndex(rule.SRe), rule.SSW, StundeZurueckText(rule.SSSt.Stunde), rule.SSWo);
        f.Y += advance::LineAndGap + advance::Line;
        f.S.Step = 15;
        return;
    case 10:
        // The same check as in step 6.
        if (flagsA & FlagA::AstroOnlySimulation) {
            f.S.Step = 15;
            return;
        }
        f.Y += 2 * advance::SmallGap;
        f.Value(WinterSommerText());
        // SWEr of 1 chooses the date layout; any other value gives the week layout. Step 11 does
        // the same with SSEr.
        OwnRuleLines(f, rule.SWEr == 1, rule.SWS, StundeVorText(rule.SSt.Stunde), rule.SWo);
        f.Y += advance::LineAndGap;
        f.S.Step = 11;
        return;
    case 11:
        f.Y += 2 * advance::SmallGap;
        f.Value(SommerWinterText());
        OwnRuleLines(f, rule.SSEr == 1, rule.SSW, StundeZurueckText(rule.SSSt.Stunde), rule.SSWo);
        f.Y += advance::Line;
        f.S.Step = 15;
        return;
    case 15: {
        if (!(flagsC & FlagC::HolidayListMask)) {
            f.S.Step = 20;
            return;
        }
        f.Heading(LabelCaption(caption::SettingsFerien));
        f.Y += advance::LineAndGap;
        bool anyHoliday = false;
        // The loop stops at both Kanaele and MaxKanal, so Ferien is never read past MaxKanal. The
        // column heads appear only if some channel has a mode other than 0; otherwise the channels
        // are still listed with their mode text alone.
        for (int k = 1; k <= DeviceInfo.Kanaele && k <= MaxKanal; ++k) {
            anyHoliday = anyHoliday || s.Ferien[k].Fu != 0;
        }
        if (anyHoliday) {
            f.Plain(BeginnText(), 850);
            f.Plain(tr_("Hour"), 1050);
            f.Plain(tr_("End"), 1200);
            f.Plain(tr_("Hour"), 1400);
            f.Y += advance::LineAndGap;
        }
        f.S.Step = 16;
        // Channels count from 1, so the list starts at row 1.
        f.S.Row = 1;
        return;
    }
    case 16:
        if (ChannelListDone(f, advance::Line, 20)) {
            return;
        }
        if (KanalGueltig(f.S.Row)) {
            const TFerien& h = s.Ferien[f.S.Row];
            f.Value(ChannelNumber(f.S.Row));
            f.Plain(LuxModusText(h.Fu), 550);
            // A mode of 0 prints no begin and end times.
            if (h.Fu != 0) {
                f.Plain(DatumText(h.SD), 850);
                f.Plain(ZeitText(h.SZ), 1050);
                f.Plain(DatumText(h.ED), 1200);
                f.Plain(ZeitText(h.EZ), 1400);
            }
            f.Y += advance::LineAndGap;
        }
        ++f.S.Row;
        return;
    case 20:
        if (flagsC & OptionBits) {
            f.Heading(LabelCaption(caption::SettingsOption));
            f.Y += advance::LineAndGap;
            f.S.Step = 21;
        } else {
            f.S.Step = 50;
        }
        return;
    case 21:
        // The extension line appears only for device types with channels of the second group.
        if (DeviceChannelsB(DeviceInfo.Typ) > 0) {
            PlainCaption(f, caption::SettingsErweiterung);
            f.Value(AktivText(s.Erw != 0));
            f.Y += advance::LineAndGap + advance::Line;
        }
        f.S.Step = 22;
        return;
    case 22:
        if (flagsC & FlagC::ChannelCombination) {
            PlainCaption(f, caption::SettingsKombination);
            f.Value(KombinationText(s.Kombi));
            // Only combination 2 adds the switch day and switch time, each on its own line.
            if (s.Kombi == 2) {
                f.Y += advance::LineAndGap;
                f.Value(UmschalttagText(s.UTag));
                f.Y += advance::LineAndGap;
                f.Value(ZeitText(s.UZeit));
            }
            f.Y += advance::LineAndGap + advance::Line;
        }
        f.S.Step = 23;
        return;
    case 23:
        // Both captions come first; the per-channel service hours follow in step 24.
        if (flagsC & FlagC::ServiceAndSignal) {
            PlainCaption(f, caption::SettingsBetrStdZaehler);
            f.Y += advance::LineAndGap;
            PlainCaption(f, caption::SettingsService);
            f.S.Step = 24;
            f.S.Row = 1;
        } else {
            f.S.Step = 30;
        }
        return;
    case 24:
        if (ChannelListDone(f, advance::LineAndGap, 30)) {
            return;
        }
        if (KanalGueltig(f.S.Row)) {
            const int k = f.S.Row;
            f.Value(ChannelNumber(k));
            // The service count is shown as a whole number of hours, for example "1200 h".
            f.Plain(QString::number(static_cast<uint32_t>(s.Se[k])) + QStringLiteral(" h"), 550);
            if (flagsA & FlagA::SettingsOfCurrentChannel) {
                PlainCaption(f, caption::SettingsSignalisierung, 850);
                // A signalling channel of 0 shows a dash, any other the name of that channel.
                f.Plain(s.Sk[k] == 0 ? QStringLiteral("-") : KanalName(s.Sk[k]), 1200);
            }
            f.Y += advance::LineAndGap;
        }
        ++f.S.Row;
        return;
    case 30:
        if (flagsC & FlagC::ExternListMask) {
            PlainCaption(f, caption::SettingsExtern);
            f.S.Step = 31;
            f.S.Row = 1;
        } else {
            f.S.Step = 40;
        }
        return;
    case 31:
        if (ChannelListDone(f, advance::LineAndGap, 40)) {
            return;
        }
        if (KanalGueltig(f.S.Row)) {
            const TExtern& e = s.Extern[f.S.Row];
            f.Value(ChannelNumber(f.S.Row));
            f.Plain(EingangText(e.FE), 550);
            // Input 1 adds the button kind on the same line and a second line with the timer state
            // and time for button 1, or the follow-on state and time for button 2; input 2 adds
            // the switch kind; other inputs show the input text alone. The seconds bit chooses
            // whether the timer is shown with seconds.
            if (e.FE == 1) {
                f.Plain(TasterText(e.FT), 850);
                f.Y += advance::Line;
                if (e.FT == 1) {
                    f.Plain(TimerZustandText(e.Zu), 850);
                    f.Plain((flagsC & FlagC::ExternTimerSeconds) ? DauerText(e.Ti) : DauerTextHM(e.Ti), 1400);
                } else if (e.FT == 2) {
                    f.Plain(NachschaltbarText(e.Na), 850);
                    f.Plain(DauerTextHM(e.Tr), 1400);
                }
            } else if (e.FE == 2) {
                f.Plain(SchalterText(e.FS), 850);
            }
            f.Y += advance::LineAndGap;
        }
        ++f.S.Row;
        return;
    case 40:
        if (flagsC & FlagC::DisplayLight) {
            PlainCaption(f, caption::SettingsLCD);
            f.Value(LCDText(s.LCD));
            f.Y += advance::LineAndGap + advance::Line;
        }
        f.S.Step = 50;
        return;
    case 50:
        // Both the device bit and an active summer/winter setting are needed; otherwise the
        // settings end here and so does the report, as this is its last section.
        if ((flagsC & FlagC::OwnSummerTable) && SoWiActive()) {
            f.Heading(tr_("Summer/Winter Table"));
            f.Y += advance::LineAndGap;
            f.Plain(tr_("Name"));
            // The stored name is decoded from ANSI bytes.
            f.Value(AnsiCodec::Decode(s.SoWiTab.Na));
            f.Y += advance::LineAndGap;
            f.S.Step = 51;
        } else {
            f.FinishReport();
        }
        return;
    case 51:
        SoWiHeader(f);
        f.S.Step = 52;
        // Table rows count from zero, unlike the channel rows.
        f.S.Row = 0;
        return;
    case 52:
        // After 31 rows, one per line of the three blocks, the table and the report end.
        if (f.S.Row < 0 || f.S.Row >= SoWiLines) {
            f.FinishReport();
            return;
        }
        SoWiLine(f, f.S.Row);
        ++f.S.Row;
        return;
    // An unknown step ends the report.
    default:
        f.FinishReport();
        return;
    }
}
