#include "csv/csv_export.h"

#include "csv/csv_blocks.h"
#include "csv/csv_context.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "io/ini_file.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QFile>

#include <algorithm>

QByteArray ExportDateiName;

namespace {

constexpr int32_t WriteError = 140;

// Devices that list channels as applications show a channel that uses memory
// or sends a meter pulse, whatever its validity says.
bool ChannelShown(int ch)
{
    if ((DeviceInfo.FlagsB & FlagB::SpecialUpToN) == 0)
        return KanalGueltig(ch);
    return Data2.K[ch].Speicher > 0 || TarifDaten.Impuls[ch].Ty != 0;
}

// Devices whose special programs are optional leave an unused one out.
bool ProgramLeftOut(int ch, int p)
{
    if (p == 0 || (DeviceInfo.FlagsB & (FlagB::SpecialUpToNMinus2 | FlagB::SpecialUpToN)) == 0)
        return false;
    const TP& prog = Data.K[ch].P[p];
    return prog.SZ.empty() && prog.DB.empty();
}

void ExportChannels(CsvExportContext& c)
{
    const int channels = std::min<int>(DeviceInfo.Kanaele, MaxKanal);
    const int programs = std::min<int>(DeviceInfo.Programme, MaxProgramm);
    for (int ch = 1; ch <= channels; ++ch) {
        if (!ChannelShown(ch))
            continue;
        c.ch = ch;
        c.BlankRow();
        c.Row({KanalTitel(ch)});
        if (KanalIstSignalZiel(ch)) {
            c.Row({tr_("Signalling")});
            continue;
        }
        for (int p = 0; p <= programs; ++p) {
            if (ProgramLeftOut(ch, p))
                continue;
            c.p = p;
            ExportCsvLight(c);
            ExportCsvChannelAstro(c);
            ExportCsvMeterPulse(c);
            ExportCsvProgramHead(c);
            ExportCsvSwitchings(c);
            ExportCsvDateRanges(c);
        }
        c.BlankRow();
    }
}

} // namespace

QByteArray GetExportFileName()
{
    return ExportDateiName;
}

void SetExportFileName(const QByteArray& name)
{
    ExportDateiName = name;
}

QByteArray BuildCsvExport(int kind)
{
    CsvExportContext c(CsvSeparator());
    if (kind == CsvKindProject) {
        ExportCsvHeader(c);
        ExportCsvLocation(c);
        ExportCsvPackets(c);
        c.BlankRow();
        ExportChannels(c);
        ExportCsvSettings(c);
    } else if (kind == CsvKindAstroTable) {
        ExportCsvAstroTable(c);
    } else if (kind == CsvKindEvaluation) {
        ExportCsvEvaluation(c);
    }
    // Any other kind gives an empty file.
    return c.Bytes();
}

int32_t ExportCsvFile(const QByteArray& fileName, int kind)
{
    SetExportFileName(fileName);
    if (fileName.isEmpty())
        return WriteError;
    // Built in memory and replaced in one step: a failed write keeps the old
    // file and is reported, instead of leaving half a file behind.
    if (!SaveFileAtomically(QFile::decodeName(fileName), BuildCsvExport(kind)))
        return WriteError;
    return 0;
}
