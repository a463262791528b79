// Project report: project texts (1), location and favourites (13), tariff
// programs (16).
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
#include "report/page_renderer.h"
#include "report/project_report.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/calendar.h"

#include <QFile>
#include <QFileInfo>

namespace {

// One line of a list per pass beside its label; after the last a small gap.
void ListLine(TReportFrame& f, const QStringList& lines, int next)
{
    if (f.S.Row >= 0 && f.S.Row < lines.size()) {
        f.Value(lines[f.S.Row]);
        f.Y += advance::Line;
        ++f.S.Row;
    }
    if (f.S.Row < 0 || f.S.Row >= lines.size()) {
        f.S.Row = 0;
        f.Y += advance::SmallGap;
        f.S.Step = next;
    }
}

// The label of a list; the first line stands beside it.
void ListLabel(TReportFrame& f, const QString& label, const QStringList& lines, int linesStep, int next)
{
    f.Label(label);
    // Y is not advanced when lines follow, so the first line is printed beside the label at the
    // same Y. An empty list advances a full line and gap and skips the lines step.
    if (!lines.isEmpty()) {
        f.S.Row = 0;
        f.S.Step = linesStep;
    } else {
        f.Y += advance::LineAndGap;
        f.S.Step = next;
    }
}

// A label with its value beside it, a small gap, then the next step.
void LabelledValue(TReportFrame& f, const QString& label, const QString& value, int next)
{
    f.Label(label);
    f.Value(value);
    f.Y += advance::LineAndGap;
    f.S.Step = next;
}

// A person of the project in four steps from first on: title, name, the
// address's label and its further lines; then the next step.
void PersonSteps(TReportFrame& f, int first, const QString& title, const QString& name, const QStringList& address,
    int next)
{
    // The step is taken relative to first, so the same four steps serve any block of four step
    // numbers. A step outside that block changes nothing.
    switch (f.S.Step - first) {
    case 0:
        f.Y += advance::Line;
        f.Title(title);
        f.S.Step = first + 1;
        return;
    case 1:
        LabelledValue(f, tr_("Name"), name, first + 2);
        return;
    case 2:
        ListLabel(f, tr_("Address"), address, first + 3, next);
        return;
    case 3:
        ListLine(f, address, next);
        return;
    default:
        return;
    }
}

QString LastChangeText()
{
    // Without a project file name, or when the file does not exist, the value is empty. Otherwise
    // it is the file's modification date, then its time in the locale's long time format.
    if (!HasProjectFileName()) {
        return {};
    }
    const QFileInfo info(QFile::decodeName(GetProjectFileName()));
    if (!info.exists()) {
        return {};
    }
    const QDateTime changed = info.lastModified();
    return DatumText(DatumAusQDate(changed.date())) + QStringLiteral("     ")
        + changed.time().toString(CurrentLocaleFacts().LongTimeFormat);
}

} // namespace

void ReportProjectTexts(TReportFrame& f)
{
    switch (f.S.Step) {
    // The title advances Y itself, by the title line and gap.
    case 1:
        f.Title(tr_("Project"));
        f.S.Step = 2;
        return;
    case 2:
        LabelledValue(f, tr_("Title"), AnsiCodec::Decode(ProjektInfo.Na), 3);
        return;
    case 3:
        // Steps 3 and 4 print the description list. A description with no lines goes straight to
        // step 5.
        ListLabel(f, tr_("Description"), ProjektInfo.Be, 4, 5);
        return;
    case 4:
        ListLine(f, ProjektInfo.Be, 5);
        return;
    case 5:
        LabelledValue(f, tr_("Device"), GetDeviceName(DeviceInfo.Typ), 6);
        return;
    case 6:
        LabelledValue(f, tr_("File Name"), ReportFileName(), 7);
        return;
    case 7:
        LabelledValue(f, tr_("Last Change"), LastChangeText(), 8);
        return;
    case 8:
    case 9:
    case 10:
    case 11:
        PersonSteps(f, 8, tr_("Customer"), ProjektInfo.Ku, ProjektInfo.KuAd, 12);
        return;
    case 12:
    case 13:
    case 14:
    case 15:
        PersonSteps(f, 12, tr_("Creator"), ProjektInfo.Er, ProjektInfo.ErAd, 99);
        // When the creator block ends at step 99, section 13 is entered in the same call, so no
        // extra empty step is spent.
        if (f.S.Step == 99) {
            f.GotoSection(13);
        }
        return;
    default:
        f.GotoSection(13);
        return;
    }
}

namespace {

// The columns of a favourite's line, and the room kept between a cut name
// and the latitude.
constexpr int FavNameX = 50;
// The name column is therefore 750 − 50 − 20 = 680 units wide, leaving 20 units of room before the
// latitude.
constexpr int FavBreiteX = 750;
constexpr int FavLaengeX = 950;
constexpr int FavZoneX = 1150;
constexpr int FavColumnGap = 20;

// "Not active" beside a location heading while the own astro table is used.
void NotActiveMark(TReportFrame& f)
{
    // The mark is shown only while AstroTab.En is nonzero.
    if (Data.AstroTab.En) {
        f.Small(AktivText(false), ValueColumn);
    }
}

void SmallPair(TReportFrame& f, const TCaptionKey& key, const QString& value)
{
    f.Small(LabelCaption(key));
    f.Small(value, ValueColumn);
}

// A heading of the location with its mark, a gap, then the next step.
void LocationHeading(TReportFrame& f, const QString& text, int next)
{
    f.Heading(text);
    NotActiveMark(f);
    f.Y += advance::LineAndGap;
    f.S.Step = next;
}

// A label and its value, the given advance, then the next step.
void PairLine(TReportFrame& f, const TCaptionKey& key, const QString& value, int advanceY, int next)
{
    SmallPair(f, key, value);
    f.Y += advanceY;
    f.S.Step = next;
}

// Steps 0 to 3 of a section that opens, when it is shown, with three blank
// lines and its title; one that is not shown goes on at step 99. Returns
// whether the step was one of these.
template <typename Shown>
bool SectionOpening(TReportFrame& f, Shown shown, const QString& title)
{
    // Each of steps 0 to 3 is its own pass and adds one line, so a page may break between them.
    // Step 3 also prints the title and moves to step 10. Any other step returns false and is left
    // to the caller, including 99, which callers use to leave the section.
    switch (f.S.Step) {
    case 0:
        if (shown()) {
            f.Y += advance::Line;
            f.S.Step = 1;
        } else {
            f.S.Step = 99;
        }
        return true;
    case 1:
    case 2:
        f.Y += advance::Line;
        ++f.S.Step;
        return true;
    case 3:
        f.Y += advance::Line;
        f.Title(title);
        f.S.Step = 10;
        return true;
    default:
        return false;
    }
}

} // namespace

void ReportLocation(TReportFrame& f)
{
    const TOrt& ort = Data.Ort;
    const auto shown = [] {
        // The location is shown on astro devices, or on devices with their own astro table that
        // have at least one astro channel.
        return (DeviceInfo.FlagsB & FlagB::Astro) || ((DeviceInfo.FlagsB & FlagB::OwnAstroTable) && AnyAstroChannel());
    };
    if (SectionOpening(f, shown, tr_("Astro"))) {
        return;
    }
    switch (f.S.Step) {
    case 10:
        LocationHeading(f, LabelCaption(caption::AstroKoordinaten), 11);
        return;
    case 11:
        PairLine(f, caption::AstroBreite, BreiteText(ort.Br), advance::SmallLineAndGap, 12);
        return;
    case 12:
        PairLine(f, caption::AstroLaenge, LaengeText(ort.La), advance::SmallLineAndGap, 13);
        return;
    case 13:
        PairLine(f, caption::AstroZeitZone, UTCText(ort.Zz), advance::LineAndGap, 20);
        return;
    case 20:
        LocationHeading(f, LabelCaption(caption::AstroStaedteliste), 21);
        return;
    case 21:
        PairLine(f, caption::AstroLand, LandName(ort.LandIdx), advance::SmallLineAndGap, 22);
        return;
    case 22:
        PairLine(f, caption::AstroStadt, StadtName(ort.LandIdx, ort.StadtIdx), advance::LineAndGap, 30);
        return;
    case 30:
        LocationHeading(f, FavoritenText(), 31);
        return;
    case 31:
        // Without favourites, "Empty" is printed and the list is skipped for the astro-table step
        // 50.
        if (CountFavourites() == 0) {
            f.Small(tr_("Empty"));
            f.Y += advance::LineAndGap;
            f.S.Step = 50;
        } else {
            f.S.Row = 0;
            f.S.Step = 40;
        }
        return;
    case 40: {
        const int count = CountFavourites();
        // A row is printed only while it passes TFav::Contains and is below the favourite count.
        // The list is numbered from 1. Once the row falls outside, one small line is added and
        // step 50 follows, in the same pass as the last favourite.
        if (TFav::Contains(f.S.Row) && f.S.Row < count) {
            const TFavorit& fav = Data.Fav[f.S.Row];
            f.Small(QString::number(f.S.Row + 1) + QLatin1Char('.'));
            // A name longer than its column (a hand-edited file) is cut
            // before the coordinates.
            f.SmallWithin(fav.Name, FavNameX, FavBreiteX - FavNameX - FavColumnGap);
            f.Small(BreiteText(fav.Br), FavBreiteX);
            f.Small(LaengeText(fav.La), FavLaengeX);
            f.Small(UTCText(fav.Zz), FavZoneX);
            f.Y += advance::SmallLineAndGap;
            ++f.S.Row;
        }
        if (!TFav::Contains(f.S.Row) || f.S.Row >= count) {
            f.Y += advance::SmallLine;
            f.S.Step = 50;
        }
        return;
    }
    case 50:
        // The astro-table lines appear only with the own-astro-table flag. The name line follows
        // only when the table has a name.
        if (DeviceInfo.FlagsB & FlagB::OwnAstroTable) {
            f.Heading(LabelCaption(caption::AstroAstroTable));
            f.Small(AktivText(Data.AstroTab.En != 0), ValueColumn);
            f.Y += advance::LineAndGap;
            f.S.Step = 51;
        } else {
            f.S.Step = 99;
        }
        return;
    case 51:
        if (!Data.AstroTab.Na.isEmpty()) {
            f.Small(tr_("Name"));
            f.Small(AnsiCodec::Decode(Data.AstroTab.Na), ValueColumn);
            f.Y += advance::SmallLineAndGap;
        }
        f.S.Step = 99;
        return;
    default:
        // After the location comes the tariff section 16.
        f.GotoSection(16);
        return;
    }
}

namespace {

// Right edge of the tariff table; the last grid line is drawn here.
constexpr int TariffTableRight = 1820;

void TariffCell(TReportFrame& f, const QString& text, int column)
{
    // Column c starts at (c − 1) · 350 + 80. Column 1 lands at 80 and column 5 at 1480, each 10
    // units right of its grid line at 70, 420, …, 1470.
    f.Cell(text, (column - 1) * 350 + 80);
}

void TariffGrid(TReportFrame& f)
{
    for (int x : {0, 70, 420, 770, 1120, 1470, TariffTableRight}) {
        f.VLine(x);
    }
}

void TariffRule(TReportFrame& f)
{
    // The rule runs one unit past the right edge so it also covers the last vertical line.
    f.HRule(0, TariffTableRight + 1);
}

void TariffHeader(TReportFrame& f)
{
    // A grey band 40 units high behind the head row. FillBox leaves the brush grey, so it is set
    // back to white after the row.
    f.FillBox(0, f.Y, TariffTableRight, f.Y + 40, HeaderGrey);
    TariffRule(f);
    TariffGrid(f);
    f.Y += advance::SmallGap;
    // The number column's head sits at x 10, left of the first grid line at 70.
    f.Cell(TarifSpalteText(0), 10);
    for (int c = 1; c <= 5; ++c) {
        TariffCell(f, TarifSpalteText(c), c);
    }
    TariffGrid(f);
    f.Y += advance::TableRow;
    f.Brush(ReportWhite);
    TariffRule(f);
}

void TariffRow(TReportFrame& f, int r)
{
    const TTarifProg& prog = TarifDaten.Prog[r];
    TariffGrid(f);
    f.Y += advance::SmallGap;
    // The program number is right-justified to four characters.
    f.Cell(QString::number(r).rightJustified(4, u' '), 10);
    // The name and each of the four channel texts are split to 350, so each first part fits 330
    // units. The parts are kept in the frame's TariffCells. A channel number of 0 or below gives
    // an empty cell.
    f.TariffCells[0] = f.SplitToWidth(prog.Na, 350);
    TariffCell(f, f.TariffCells[0].Line, 1);
    const int channels[4] = {prog.Ka1, prog.Ka2, prog.Ka3, prog.Ka4};
    for (int i = 1; i <= 4; ++i) {
        const int k = channels[i - 1];
        f.TariffCells[i] = f.SplitToWidth(k > 0 ? KanalGeraetText(k) : QString(), 350);
        TariffCell(f, f.TariffCells[i].Line, i + 1);
    }
    TariffGrid(f);
    f.Y += advance::TableRow;
    bool overflow = false;
    for (const TTrennungString& cell : f.TariffCells) {
        overflow = overflow || !cell.Rest.isEmpty();
    }
    // When any cell has a rest, a second table row prints every rest in its column, with blank
    // cells where there is none. The program then takes two rows.
    if (overflow) {
        for (int i = 0; i <= 4; ++i) {
            TariffCell(f, f.TariffCells[i].Rest, i + 1);
        }
        TariffGrid(f);
        f.Y += advance::TableRow;
    }
    TariffRule(f);
}

} // namespace

void ReportTariffs(TReportFrame& f)
{
    // The tariff section is shown only on devices with the tariff flag.
    if (SectionOpening(f, [] { return (DeviceInfo.FlagsA & FlagA::Tariff) != 0; }, tr_("Packet"))) {
        return;
    }
    switch (f.S.Step) {
    case 10:
        f.Y += advance::Line;
        TariffHeader(f);
        f.S.Step = 11;
        f.S.Row = 1;
        return;
    case 11:
        // Programs 1 to MaxTarifProg are listed. A program without a name is skipped but still
        // uses one step.
        if (f.S.Row < 1 || f.S.Row > MaxTarifProg) {
            f.S.Step = 99;
            return;
        }
        if (!TarifDaten.Prog[f.S.Row].Na.isEmpty()) {
            TariffRow(f, f.S.Row);
        }
        ++f.S.Row;
        return;
    default:
        // The tariff section hands over to the start of the channels.
        f.GotoSection(2);
        // Devices with settings start the channels on a new page.
        if (DeviceInfo.FlagsC & FlagC::Settings) {
            f.BreakPage();
        }
        return;
    }
}
