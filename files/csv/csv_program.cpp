// The channel's lux values, astro settings and meter pulse, and the heading of
// each program with the lux values and time ranges of special programs.

#include "csv/csv_blocks.h"
#include "csv/csv_context.h"

#include "astro/astro.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "report/captions.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/weekday_masks.h"

namespace {

QString LuxText(int32_t lux)
{
    return ZahlText(lux) + QStringLiteral(" lx");
}

void OnOffHeading(CsvExportContext& c)
{
    c.Row({QString(), tr_("On"), tr_("Off")});
}

// A range without a start time has no end cell.
void RangeRow(CsvExportContext& c, const QString& label, const TZeit& start, const TZeit& duration)
{
    c.Cell(label);
    c.Cell(ZeitText(start));
    // Any start hour of 24 or more counts as no start time. For example, Stunde 24 gives just the
    // label and start cells.
    if (start.Stunde < 24)
        c.Cell(ZeitText(duration));
    c.EndRow();
}

// Night break before light on.
void TimeRanges(CsvExportContext& c, const TP& prog)
{
    // A heading row puts the start and duration captions in columns two and three. The night-break
    // range follows, then the light-on range, both labelled with the channel's own texts.
    c.Row({QString(), LabelCaption(caption::EinAusStartEin), LabelCaption(caption::EinAusDauerEin)});
    RangeRow(c, NachtpauseText(c.ch), prog.SA, prog.DA);
    RangeRow(c, LichtEinText(c.ch), prog.SE, prog.DE);
}

// Program 1 of these devices holds four fixed switching entries; a damaged
// project may hold fewer, whose cells stay empty.
QString PerfEntryTime(const TP& prog, std::size_t i)
{
    return i < prog.SZ.size() ? ZeitText(prog.SZ[i].Ze) : QString();
}

void PerfEntries(CsvExportContext& c, const TP& prog)
{
    // Entries 0 and 1 form the first on/off pair, and entries 2 and 3 the second; each pair stands
    // under the on and off headings.
    c.Row({QString(), LabelCaption(caption::TPerfEin), LabelCaption(caption::TPerfAus)});
    c.Row({QStringLiteral("1."), PerfEntryTime(prog, 0), PerfEntryTime(prog, 1)});
    c.Row({QStringLiteral("2."), PerfEntryTime(prog, 2), PerfEntryTime(prog, 3)});
    c.BlankRow();
}

} // namespace

void ExportCsvLight(CsvExportContext& c)
{
    // The lux and delay values belong to the channel, so they are written once, with program 0.
    if (c.p != 0)
        return;
    const TK& k = Data.K[c.ch];
    const uint32_t a = DeviceInfo.FlagsA;
    // When both flags are set, LuxAllDays wins and only index 1 of the on row L[0] and the off row
    // L[1] is shown.
    if ((a & FlagA::LuxAllDays) != 0) {
        c.BlankRow();
        c.Row({LabelCaption(caption::LightLux), tr_("On"), tr_("Off")});
        c.Row({QString(), LuxText(k.L[0][1]), LuxText(k.L[1][1])});
    } else if ((a & FlagA::LuxPerWeekday) != 0) {
        c.BlankRow();
        c.Row({LabelCaption(caption::LightLux)});
        OnOffHeading(c);
        // Rows follow the display order d = 1..7 and are labelled with d. WochentagVerschieben
        // maps d to the stored index w that L is read with.
        for (int d = 1; d <= 7; ++d) {
            const int w = WochentagVerschieben(d);
            c.Row({WochentagKurz(d, true), LuxText(k.L[0][w]), LuxText(k.L[1][w])});
        }
    }
    if ((DeviceInfo.FlagsB & FlagB::LightSensor) != 0) {
        c.BlankRow();
        c.Row({LabelCaption(caption::LightVerz)});
        OnOffHeading(c);
        c.Row({QString(), DauerTextMS(k.VE), DauerTextMS(k.VA)});
    }
}

void ExportCsvChannelAstro(CsvExportContext& c)
{
    if (c.p != 0)
        return;
    // The block appears for astro-class devices, or for a channel whose kind bits mark it as astro
    // on a device with an own astro table.
    const bool astroDevice = (DeviceInfo.FlagsA & FlagA::AstroClass) != 0;
    const bool astroChannel = (DeviceInfo.FlagsB & FlagB::OwnAstroTable) != 0
        && (DeviceInfo.KanalArt[c.ch] & KindBits::AstroChannel) != 0;
    if (!astroDevice && !astroChannel)
        return;
    const TK& k = Data.K[c.ch];
    c.BlankRow();
    if ((DeviceInfo.FlagsA & FlagA::TwilightSunFormula) != 0) {
        c.Row({LabelCaption(caption::AstroZeit), DaemmerungText(k.AZ)});
        c.BlankRow();
    }
    c.Row({LabelCaption(caption::AstroOffset)});
    c.Row({LabelCaption(caption::AstroMorgens), QString::number(k.OM) + QStringLiteral(" min")});
    c.Row({LabelCaption(caption::AstroAbends), QString::number(k.OA) + QStringLiteral(" min")});
    c.BlankRow();
    c.Row({LabelCaption(caption::AstroMode)});
    // The mode as the device uses it, under its label rather than beside it.
    const int32_t mode = AstroModus(c.ch);
    c.Cell(AstroModusText(mode));
    // Mode 3 adds two cells, from k.IM and k.IZ; any other mode shows only its text.
    if (mode == 3) {
        c.Cell(AbendMorgenText(k.IM));
        c.Cell(DauerTextMS(k.IZ));
    }
    c.EndRow();
}

void ExportCsvMeterPulse(CsvExportContext& c)
{
    // The meter pulse belongs to the channel, so it is written only with program 0 and only on
    // devices with the meter-pulse flag.
    if (c.p != 0 || (DeviceInfo.FlagsC & FlagC::MeterPulse) == 0)
        return;
    const TTarifImpuls& pulse = TarifDaten.Impuls[c.ch];
    c.BlankRow();
    c.Row({LabelCaption(caption::SettingsMessimpuls)});
    c.Cell(MessImpulsText(pulse.Ty));
    // A type of 0 or below writes only the type text. A positive type adds the on/off state, the
    // period and the length; Pe 15 and La 2 give the captions followed by "15min" and "2s".
    if (pulse.Ty > 0) {
        c.Cell(EinAusText(pulse.Ea));
        c.Cell(LabelCaption(caption::SettingsPeriode) + u' ' + QString::number(pulse.Pe) + QStringLiteral("min"));
        c.Cell(LabelCaption(caption::SettingsLaenge) + u' ' + QString::number(pulse.La) + u's');
    }
    c.EndRow();
    c.BlankRow();
}

void ExportCsvProgramHead(CsvExportContext& c)
{
    c.BlankRow();
    // Every program, program 0 included, gets this heading row. Program 0 has no range block and
    // stops here.
    c.Row({ProgrammText(c.p), ProgrammFunktionText(c.p, c.ch)});
    if (c.p == 0)
        return;
    const TP& prog = Data.K[c.ch].P[c.p];
    const uint32_t b = DeviceInfo.FlagsB;
    // Each kind of device shows its ranges only for a program that has date
    // entries, whatever else the program holds.
    const bool dated = !prog.DB.empty();
    // The three flags are tested one after another, and each adds its own block.
    if ((b & FlagB::TwoRangesP1P2) != 0) {
        if (dated) {
            c.Row({LabelCaption(caption::LightLux)});
            OnOffHeading(c);
            c.Row({QString(), LuxText(prog.LE), LuxText(prog.LA)});
            TimeRanges(c, prog);
        } else {
            c.LastCell(tr_("Empty"));
        }
    }
    if ((b & FlagB::TwoRangesP1) != 0) {
        // With TwoRangesP1, only program 1 shows its ranges. A dated program above 1 writes
        // nothing in this block.
        if (dated && c.p == 1)
            TimeRanges(c, prog);
        else if (!dated)
            c.LastCell(tr_("Empty"));
    }
    if ((b & FlagB::PerfProgram) != 0) {
        if (dated && c.p == 1)
            PerfEntries(c, prog);
        else if (!dated)
            c.LastCell(tr_("Empty"));
    }
}
