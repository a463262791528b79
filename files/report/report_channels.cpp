// Project report: channels and programs (sections 2, 3, 15, 11, 12, 14, 4, 5,
// 6 and 9).
#include "astro/astro.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "report/captions.h"
#include "report/page_renderer.h"
#include "report/project_report.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/time_of_day.h"
#include "time/weekday_masks.h"

namespace {

// Either flag makes the program loop leave out empty programs above program 0.
constexpr uint32_t SpecialTables = FlagB::SpecialUpToNMinus2 | FlagB::SpecialUpToN;

// Indexes Data.K by the state's channel number as it stands. Channels are counted from 1, as
// ReportChannelsStart shows.
const TK& Channel(const TReportFrame& f)
{
    return Data.K[f.S.Channel];
}

// The program being printed; only asked while Program is a valid index.
const TP& Program(const TReportFrame& f)
{
    return Data.K[f.S.Channel].P[f.S.Program];
}

// True only when both the SZ and the DB lists of the program are empty.
bool ProgramEmpty(const TP& p)
{
    return p.SZ.empty() && p.DB.empty();
}

QString Lux(int32_t value)
{
    return ZahlText(value) + QStringLiteral(" lx");
}

// Right-aligned column heads at 250 and at the value column 450. The values printed below them use
// the same right edges.
void OnOffHeads(TReportFrame& f)
{
    f.SmallRight(tr_("On"), 250);
    f.SmallRight(tr_("Off"), ValueColumn);
}

} // namespace

// With the settings flag, section 10 follows on a new page; without it, the report finishes here.
void ReportChannelsEnd(TReportFrame& f)
{
    if (DeviceInfo.FlagsC & FlagC::Settings) {
        f.GotoSection(10);
        f.BreakPage();
    } else {
        f.FinishReport();
    }
}

void ReportChannelsStart(TReportFrame& f)
{
    // A device without channels goes on with its settings at once.
    if (DeviceInfo.Kanaele < 1) {
        ReportChannelsEnd(f);
        return;
    }
    // The channel loop starts at channel 1 and ends once Channel reaches DeviceInfo.Kanaele.
    f.S.Channel = 1;
    f.GotoSection(3);
}

void ReportChannelHead(TReportFrame& f)
{
    const int k = f.S.Channel;
    // One blank line above the channel title.
    f.Y += advance::Line;
    f.Title(KanalTitel(k));
    // A signal-target channel prints only its heading and jumps to section 9 with Program set to
    // DeviceInfo.Programme. Section 9 then adds one. The loop's limit is min(Programme,
    // MaxProgramm), which is never above Programme, so the program index is past the last program
    // and the loop moves straight on to the next channel.
    if (KanalIstSignalZiel(k)) {
        f.Y += advance::Line;
        f.Heading(tr_("Signalling"));
        f.S.Program = DeviceInfo.Programme;
        f.GotoSection(9);
        return;
    }
    // A channel without error shows its on-time per week, and only on weekly-class devices. A
    // channel with an error shows the program error text instead.
    if (Channel(f).Fehler == 0) {
        if (DeviceInfo.FlagsA & FlagA::WeeklyClass) {
            f.Small(tr_("On") + QLatin1Char('/') + tr_("Week"));
            f.Small(DauerText(SekundenZuZeit(Data2.K[k].Einschaltzeit)), ValueColumn);
            f.Y += advance::SmallLineAndGap;
        }
    } else {
        f.Small(ProgrammFehlerText());
        f.Y += advance::SmallLineAndGap;
    }
    // Program 0 marks the channel's own settings. Sections 11 and 14 print only while it is 0.
    f.S.Program = 0;
    f.GotoSection(15);
}

void ReportMeterPulse(TReportFrame& f)
{
    // The pulse block is printed only on devices with the meter-pulse flag. The on/off state,
    // period and length follow only when the pulse type Ty is above 0.
    if (DeviceInfo.FlagsC & FlagC::MeterPulse) {
        const TTarifImpuls& pulse = TarifDaten.Impuls[f.S.Channel];
        f.Y += advance::Line;
        f.Heading(LabelCaption(caption::SettingsMessimpuls));
        f.Y += advance::Line;
        f.Small(MessImpulsText(pulse.Ty));
        if (pulse.Ty > 0) {
            f.Small(EinAusText(pulse.Ea) + QStringLiteral(",   ") + LabelCaption(caption::SettingsPeriode)
                    + QLatin1Char(' ') + QString::number(pulse.Pe) + QStringLiteral("min,   ")
                    + LabelCaption(caption::SettingsLaenge) + QLatin1Char(' ') + QString::number(pulse.La)
                    + QLatin1Char('s'),
                ValueColumn);
        }
        f.Y += advance::SmallLineAndGap;
    }
    f.GotoSection(11);
}

void ReportLux(TReportFrame& f)
{
    const TK& ch = Channel(f);
    switch (f.S.Step) {
    case 0:
        // Lux values are printed only with a light sensor and only for program 0. Otherwise the
        // section goes on to the astro settings, also skipping the delay times.
        if (!(DeviceInfo.FlagsB & FlagB::LightSensor) || f.S.Program != 0) {
            f.GotoSection(14);
            return;
        }
        f.Y += advance::Line;
        f.Heading(LabelCaption(caption::LightLux));
        f.Y += advance::Line;
        // The lux mode picks the branch. Step 10 prints one pair for all days, step 20 prints a
        // row per weekday and step 30 prints only a comment line. Each branch ends at step 99,
        // which leads to section 12.
        if (DeviceInfo.FlagsA & FlagA::LuxAllDays) {
            f.S.Step = 10;
        } else if (DeviceInfo.FlagsA & FlagA::LuxPerWeekday) {
            f.S.Step = 20;
        } else {
            f.S.Step = 30;
        }
        return;
    case 10:
        OnOffHeads(f);
        f.Y += advance::SmallLineAndGap;
        f.S.Step = 11;
        return;
    case 11:
        f.SmallRight(Lux(ch.L[0][1]), 250);
        f.SmallRight(Lux(ch.L[1][1]), ValueColumn);
        f.Y += advance::SmallLineAndGap;
        f.S.Step = 99;
        return;
    case 20:
        OnOffHeads(f);
        f.Y += advance::SmallLineAndGap;
        f.S.Step = 21;
        f.S.Row = 1;
        return;
    case 21: {
        // Rows 1 to 7 are weekdays; any other row ends the table without printing.
        if (f.S.Row < 1 || f.S.Row > 7) {
            f.S.Step = 99;
            return;
        }
        // The displayed row is mapped to the weekday index used in L, so the printed order and the
        // stored order may differ.
        const int d = WochentagVerschieben(f.S.Row);
        f.Small(WochentagKurz(f.S.Row, true));
        f.SmallRight(Lux(ch.L[0][d]), 250);
        f.SmallRight(Lux(ch.L[1][d]), ValueColumn);
        f.Y += advance::SmallLine;
        if (f.S.Row < 7) {
            ++f.S.Row;
        } else {
            // After the seventh row, one extra small line is added before the section ends.
            f.Y += advance::SmallLine;
            f.S.Step = 99;
        }
        return;
    }
    case 30:
        f.Small(LabelCaption(caption::LightKommentar));
        f.Y += advance::SmallLineAndGap;
        f.S.Step = 99;
        return;
    default:
        f.GotoSection(12);
        return;
    }
}

void ReportDelays(TReportFrame& f)
{
    const TK& ch = Channel(f);
    switch (f.S.Step) {
    case 0:
        // Delay times exist only with a light sensor. Without one, step 99 passes straight on to
        // section 14.
        if (DeviceInfo.FlagsB & FlagB::LightSensor) {
            f.Y += advance::Line;
            f.Heading(LabelCaption(caption::LightVerz));
            f.Y += advance::Line;
            f.S.Step = 1;
        } else {
            f.S.Step = 99;
        }
        return;
    // The heads and both delay values are printed in one step, so they never split across pages.
    case 1:
        OnOffHeads(f);
        f.Y += advance::SmallLineAndGap;
        f.SmallRight(DauerTextMS(ch.VE), 250);
        f.SmallRight(DauerTextMS(ch.VA), ValueColumn);
        f.Y += advance::SmallLineAndGap;
        f.S.Step = 99;
        return;
    default:
        f.GotoSection(14);
        return;
    }
}

void ReportChannelAstro(TReportFrame& f)
{
    const int k = f.S.Channel;
    const TK& ch = Channel(f);
    switch (f.S.Step) {
    case 0: {
        // An astro channel needs both the own-astro-table flag and the astro bit in the channel's
        // kind.
        const bool astroChannel = (DeviceInfo.FlagsB & FlagB::OwnAstroTable)
            && (DeviceInfo.KanalArt[k] & KindBits::AstroChannel);
        // The astro block is printed only for program 0, on astro-class devices or for an astro
        // channel. Otherwise section 4 follows.
        if (f.S.Program == 0 && ((DeviceInfo.FlagsA & FlagA::AstroClass) || astroChannel)) {
            f.S.Step = 5;
        } else {
            f.GotoSection(4);
        }
        return;
    }
    case 5:
        // The twilight heading and value appear only with the sun-formula flag. Without it, the
        // block starts at the offsets (step 10).
        if (DeviceInfo.FlagsA & FlagA::TwilightSunFormula) {
            f.Y += advance::Line;
            f.Heading(LabelCaption(caption::AstroZeit));
            f.Y += advance::Line;
            f.S.Step = 6;
        } else {
            f.S.Step = 10;
        }
        return;
    case 6:
        f.Small(DaemmerungText(ch.AZ));
        f.Y += advance::SmallLineAndGap;
        f.S.Step = 10;
        return;
    case 10:
        f.Y += advance::Line;
        f.Heading(LabelCaption(caption::AstroOffset));
        f.Y += advance::Line;
        f.S.Step = 11;
        return;
    case 11:
        f.Small(LabelCaption(caption::AstroMorgens));
        f.Small(LabelCaption(caption::AstroAbends), ValueColumn);
        f.Y += advance::SmallLineAndGap;
        f.S.Step = 12;
        return;
    case 12:
        f.Small(QString::number(ch.OM) + QStringLiteral(" min"));
        f.Small(QString::number(ch.OA) + QStringLiteral(" min"), ValueColumn);
        f.Y += advance::SmallLineAndGap;
        f.S.Step = 20;
        return;
    case 20:
        f.Y += advance::Line;
        f.Heading(LabelCaption(caption::AstroMode));
        f.Y += advance::Line;
        f.S.Step = 21;
        return;
    case 21: {
        const int mode = AstroModus(k);
        f.Small(AstroModusText(mode));
        // Mode 3 adds a second column with the evening/morning choice and its duration.
        if (mode == 3) {
            f.Small(AbendMorgenText(ch.IM) + QStringLiteral("       ") + DauerTextMS(ch.IZ), ValueColumn);
        }
        f.Y += advance::SmallLineAndGap;
        f.S.Step = 99;
        return;
    }
    default:
        f.GotoSection(4);
        return;
    }
}

void ReportProgramLoop(TReportFrame& f)
{
    // Programs run from 0 up to and including this limit, which is capped at MaxProgramm.
    const int programs = std::min<int>(DeviceInfo.Programme, MaxProgramm);
    // Without memory (Speicher 0 or below), no program is printed and every call moves to the next
    // channel.
    if (f.S.Program >= 0 && f.S.Program <= programs && DeviceInfo.Speicher > 0) {
        // With special tables, an empty program above 0 goes straight to section 9, which only
        // advances the program number.
        const bool leftOut = f.S.Program > 0 && (DeviceInfo.FlagsB & SpecialTables) && ProgramEmpty(Program(f));
        f.GotoSection(leftOut ? 9 : 5);
        return;
    }
    // Past the last program, the next channel is taken. A channel that is not printed leaves the
    // section at 4 with Program still past the end. The next call therefore moves on again, one
    // channel per step, until the last channel hands over to ReportChannelsEnd.
    if (f.S.Channel < DeviceInfo.Kanaele) {
        const int k = ++f.S.Channel;
        // With SpecialUpToN, a channel is printed when it has memory or a meter pulse. Otherwise
        // KanalGueltig decides.
        const bool printed = (DeviceInfo.FlagsB & FlagB::SpecialUpToN)
            ? (Data2.K[k].Speicher > 0 || TarifDaten.Impuls[k].Ty > 0)
            : KanalGueltig(k);
        if (printed) {
            f.S.Program = 0;
            f.GotoSection(3);
            // With special date entries, each printed channel after the first starts on a new
            // page.
            if (DeviceInfo.FlagsB & FlagB::SpecialDateEntries) {
                f.BreakPage();
            }
        }
        return;
    }
    ReportChannelsEnd(f);
}

void ReportProgramHead(TReportFrame& f)
{
    f.Y += advance::Line;
    f.Heading(ProgrammText(f.S.Program) + QStringLiteral("         ")
        + ProgrammFunktionText(f.S.Program, f.S.Channel));
    f.Y += advance::Line;
    f.GotoSection(6);
}

namespace {

// An entry index beyond the SZ list yields an empty cell. A program with fewer than four entries
// therefore leaves the later cells blank.
QString EntryTime(const TP& p, std::size_t i)
{
    return i < p.SZ.size() ? ZeitText(p.SZ[i].Ze) : QString();
}

} // namespace

void ReportProgramContent(TReportFrame& f)
{
    const int k = f.S.Channel;
    const TP& p = Program(f);
    const uint32_t flagsB = DeviceInfo.FlagsB;
    switch (f.S.Step) {
    case 0:
        // An empty program prints "Empty" and goes to section 9, so sections 7 and 8 are skipped
        // for it.
        if (ProgramEmpty(p)) {
            f.Small(tr_("Empty"));
            f.Y += advance::SmallLine;
            f.GotoSection(9);
        } else if ((flagsB & FlagB::TwoRangesP1P2) && f.S.Program > 0) {
            f.S.Step = 30;
        } else if ((flagsB & FlagB::TwoRangesP1) && f.S.Program > 0) {
            if (f.S.Program == 1) {
                f.S.Step = 40;
            } else {
                f.Y += advance::SmallLine;
                f.S.Step = 99;
            }
        } else if ((flagsB & FlagB::PerfProgram) && f.S.Program > 0) {
            if (f.S.Program == 1) {
                f.S.Step = 50;
            } else {
                f.Y += advance::SmallLine;
                f.S.Step = 99;
            }
        } else {
            f.S.Step = 99;
        }
        return;
    case 30:
        f.Small(LabelCaption(caption::LightLux));
        f.SmallRight(tr_("On"), 500);
        f.SmallRight(tr_("Off"), 750);
        f.Y += advance::SmallLine;
        f.SmallRight(Lux(p.LE), 500);
        f.SmallRight(Lux(p.LA), 750);
        f.Y += 2 * advance::SmallLine;
        f.S.Step = 40;
        return;
    case 40:
        f.SmallRight(LabelCaption(caption::EinAusStartEin), 500);
        f.SmallRight(LabelCaption(caption::EinAusDauerEin), 750);
        f.Y += advance::SmallLine;
        f.Small(NachtpauseText(k));
        f.SmallRight(ZeitText(p.SA), 500);
        // The duration is shown only when the start hour is below 24. A start hour of 24 or more
        // leaves the duration cell empty.
        if (p.SA.Stunde < 24) {
            f.SmallRight(ZeitText(p.DA), 750);
        }
        f.Y += advance::SmallLine;
        f.Small(LichtEinText(k));
        f.SmallRight(ZeitText(p.SE), 500);
        if (p.SE.Stunde < 24) {
            f.SmallRight(ZeitText(p.DE), 750);
        }
        f.Y += 2 * advance::SmallLine;
        f.S.Step = 99;
        return;
    case 50:
        f.SmallRight(LabelCaption(caption::TPerfEin), 500);
        f.SmallRight(LabelCaption(caption::TPerfAus), 750);
        f.Y += advance::SmallLine;
        // Two numbered lines show entries 0 and 1, then 2 and 3, as on/off pairs.
        f.Small(QStringLiteral("1."));
        f.SmallRight(EntryTime(p, 0), 500);
        f.SmallRight(EntryTime(p, 1), 750);
        f.Y += advance::SmallLine;
        f.Small(QStringLiteral("2."));
        f.SmallRight(EntryTime(p, 2), 500);
        f.SmallRight(EntryTime(p, 3), 750);
        f.Y += 2 * advance::SmallLine;
        f.S.Step = 99;
        return;
    // Step 99 and any unknown step lead on to section 7.
    default:
        f.GotoSection(7);
        return;
    }
}

void ReportNextProgram(TReportFrame& f)
{
    // Section 4 then checks the new index against its limit.
    ++f.S.Program;
    f.GotoSection(4);
}
