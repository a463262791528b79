// Project header, location with favourites and own astro table, tariff programs.

#include "csv/csv_blocks.h"
#include "csv/csv_context.h"

#include "astro/astro.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "io/ansi_codec.h"
#include "io/locale_facts.h"
#include "project/favourites.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "projectfile/project_file_writer.h"
#include "report/captions.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/calendar.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// A list of lines under one label: the first line beside the label, each
// further line beside an empty cell. Without lines the label stands alone.
void LinesRows(CsvExportContext& c, const QString& label, const QStringList& lines)
{
    c.Cell(label);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            c.Empty();
        c.UserCell(lines[i]);
        c.EndRow();
    }
    // Without this, an empty list would leave the label's row open, and the next row's cells would
    // join it.
    if (lines.isEmpty())
        c.EndRow();
}

// Only the file part of the project path, decoded from 8-bit with QFile::decodeName. It is empty
// while the project has no file name.
QString ProjectFileName()
{
    if (!HasProjectFileName())
        return {};
    return QFileInfo(QFile::decodeName(GetProjectFileName())).fileName();
}

// Takes the project file's modification date and time on disk, separated by five spaces, with the
// time in the locale's long format. It is empty when there is no file name or the file does not
// exist.
QString LastChangeText()
{
    if (!HasProjectFileName())
        return {};
    const QFileInfo file(QFile::decodeName(GetProjectFileName()));
    if (!file.exists())
        return {};
    const QDateTime changed = file.lastModified();
    return DatumText(DatumAusQDate(changed.date())) + QString(5, u' ')
        + changed.time().toString(CurrentLocaleFacts().LongTimeFormat);
}

} // namespace

void ExportCsvHeader(CsvExportContext& c)
{
    c.Row({tr_("Project")});
    c.Cell(tr_("Title"));
    // The title is stored 8-bit and decoded here, while the customer and creator names below are
    // written as stored.
    c.UserCell(AnsiCodec::Decode(ProjektInfo.Na));
    c.EndRow();
    LinesRows(c, tr_("Description"), ProjektInfo.Be);
    c.Row({tr_("Device"), GetDeviceName(DeviceInfo.Typ)});
    c.Cell(tr_("File Name"));
    c.UserCell(ProjectFileName());
    c.EndRow();
    c.Row({tr_("Last Change"), LastChangeText()});
    c.BlankRow();

    c.Row({tr_("Customer")});
    c.Cell(tr_("Name"));
    c.UserCell(ProjektInfo.Ku);
    c.EndRow();
    LinesRows(c, tr_("Address"), ProjektInfo.KuAd);
    c.BlankRow();

    c.Row({tr_("Creator")});
    c.Cell(tr_("Name"));
    c.UserCell(ProjektInfo.Er);
    c.EndRow();
    LinesRows(c, tr_("Address"), ProjektInfo.ErAd);
}

void ExportCsvLocation(CsvExportContext& c)
{
    const uint32_t b = DeviceInfo.FlagsB;
    // The whole block, including its two leading rows, is written only for astro devices, or for
    // devices with an own astro table that have at least one astro channel.
    if ((b & FlagB::Astro) == 0 && ((b & FlagB::OwnAstroTable) == 0 || !AnyAstroChannel()))
        return;
    const TOrt& ort = Data.Ort;
    // Two rows, each holding a single empty cell, set this block apart from the header.
    c.Row({QString()});
    c.Row({QString()});
    c.Cell(LabelCaption(caption::AstroTabLocation));
    // The location does not count while the own astro table is on.
    if (Data.AstroTab.En != 0)
        c.Cell(tr_("Not active"));
    c.EndRow();
    c.Row({LabelCaption(caption::AstroTabLati), BreiteText(ort.Br)});
    c.Row({LabelCaption(caption::AstroTabLongi), LaengeText(ort.La)});
    c.Row({LabelCaption(caption::AstroTabTimeZone), UTCText(ort.Zz)});
    c.Cell(LabelCaption(caption::AstroTabCountry));
    c.UserCell(LandName(ort.LandIdx));
    c.EndRow();
    c.Cell(LabelCaption(caption::AstroTabCity));
    c.UserCell(StadtName(ort.LandIdx, ort.StadtIdx));
    c.EndRow();
    c.BlankRow();

    c.Row({tr_("Favourites")});
    // The named favourites stand in front of the unnamed ones.
    const long named = std::min<long>(CountFavourites(), TFav::Count);
    if (named == 0)
        c.Row({tr_("Empty")});
    for (long i = 0; i < named; ++i) {
        const TFavorit& f = Data.Fav[i];
        // Each favourite is one row: its 1-based number with a dot, its name, then latitude,
        // longitude and time zone. Row appends these to the cells already open and ends the row.
        c.Cell(QString::number(i + 1) + u'.');
        c.UserCell(f.Name);
        c.Row({BreiteText(f.Br), LaengeText(f.La), UTCText(f.Zz)});
    }
    // The state and name of the own astro table appear only on devices with that flag. The name
    // row is left out when the stored name is empty.
    if ((b & FlagB::OwnAstroTable) != 0) {
        c.Row({LabelCaption(caption::AstroAstroTable), AktivText(Data.AstroTab.En != 0)});
        if (!Data.AstroTab.Na.isEmpty()) {
            c.Cell(tr_("Name"));
            c.UserCell(AnsiCodec::Decode(Data.AstroTab.Na));
            c.EndRow();
        }
    }
}

void ExportCsvPackets(CsvExportContext& c)
{
    if ((DeviceInfo.FlagsA & FlagA::Tariff) == 0)
        return;
    c.Row({QString()});
    c.Row({QString()});
    c.Row({tr_("Packet")});
    // The header row has an empty cell, five column titles and a trailing empty cell. That gives
    // seven cells, matching the number, name, four device cells and trailing empty cell of each
    // data row.
    c.Empty();
    for (int column = 1; column <= 5; ++column)
        c.Cell(TarifSpalteText(column));
    c.Empty();
    c.EndRow();
    for (long t = 1; t <= MaxTarifProg; ++t) {
        const TTarifProg& prog = TarifDaten.Prog[t];
        // Unnamed tariff programs are skipped, so the numbers in the first column, which run from
        // 1 to MaxTarifProg, can have gaps.
        if (prog.Na.isEmpty())
            continue;
        c.Cell(QString::number(t));
        c.UserCell(prog.Na);
        for (const int32_t k : {prog.Ka1, prog.Ka2, prog.Ka3, prog.Ka4})
            c.UserCell(KanalGeraetText(k));
        c.Empty();
        c.EndRow();
    }
}
