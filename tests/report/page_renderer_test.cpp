/*
 * Tests the page renderer on recording canvases. HandReportTest builds a one-channel project with
 * only a weekly table, so exact coordinates of head, title, table rows and foot can be checked. It
 * also checks page counts at row boundaries and breaks before the foot line. Further tests check
 * how overlong names are split or cut. Broader tests sweep every device type and several
 * languages. They check that each page's saved start state matches the state the previous page
 * left, that rendering a page alone repeats its ops, and that table headings fit their columns.
 * Every render first counts pages with Counted, then draws each page request with RenderPage.
 */
#include "report_fixture.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "report/page_renderer.h"
#include "report/text_measurer.h"
#include "rich_project.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/weekday_masks.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <tuple>

namespace {

// 2793: the default bottom margin 2837 minus 44. The foot rule lies here, and no content may reach
// below it.
constexpr int FootLine = 2837 - 44;

// One channel of switching points, weekly program only, nothing else: every
// line position of the report can be worked out by hand.
class HandReportTest : public ReportTest {
protected:
    void Build(int entries, int descriptionLines = 0, int programs = 0)
    {
        // The device fields are overwritten after NewProject. The report then sees one channel, no
        // flags and the given number of programs, so only the weekly table prints.
        BuildDeviceInfo(DefaultDeviceType(), DeviceInfo);
        NewProject();
        // Empty project info and tariff data keep the optional sections from adding text.
        ProjektInfo = TProjekt{};
        TarifDaten = TTarif{};
        DeviceInfo.Kanaele = 1;
        DeviceInfo.Programme = static_cast<uint8_t>(programs);
        DeviceInfo.Speicher = 1000;
        DeviceInfo.FlagsA = 0;
        DeviceInfo.FlagsB = 0;
        DeviceInfo.FlagsC = 0;
        // The single channel is of the switching-point kind.
        DeviceInfo.KanalArt[1] = KindBits::Points;
        for (int i = 0; i < descriptionLines; ++i) {
            // Each description line pushes the weekly table further down the first page.
            ProjektInfo.Be << QStringLiteral("Line %1").arg(i + 1);
        }
        Data.K[1] = TK{};
        for (int i = 0; i < entries; ++i) {
            TSchaltzeit e = NewSZEntry();
            // Hours cycle through 0 to 23, so any entry count gives valid times.
            e.Ze = TZeit{i % 24, 0, 0};
            e.We = 0xFE;
            Data.K[1].P[0].SZ.push_back(e);
        }
        Data2 = Data;
    }
};

TEST_F(HandReportTest, HeadFootAndFirstRowsStandWhereTheyBelong)
{
    Build(3);
    const TPageList list = Counted();
    // Three rows fit on one page.
    ASSERT_EQ(list.PageCount(), 1);
    TRecordingCanvas page;
    const TPageOutcome outcome = RenderPage(page, list.Request(0));
    EXPECT_TRUE(outcome.Done);

    const auto texts = Texts(page);
    ASSERT_GE(texts.size(), 4u);
    // Head: product at the left margin, company ending at the right margin.
    EXPECT_EQ(texts[0]->Str, QStringLiteral("Plexa V2"));
    // The default left and top margins.
    EXPECT_EQ(texts[0]->X1, 150);
    EXPECT_EQ(texts[0]->Y1, 100);
    EXPECT_EQ(texts[0]->Font, KindPageHead);
    EXPECT_EQ(texts[1]->Str, QStringLiteral("Orvane Systems SA"));
    // Right-aligned: the text ends at the right margin 1983.
    EXPECT_EQ(texts[1]->X2, 1983);
    EXPECT_EQ(texts[1]->Y1, 100);
    const auto& ops = page.Ops();
    const auto headRule = std::find_if(ops.begin(), ops.end(), [](const TCanvasOp& op) {
        return op.What == TCanvasOp::Kind::Line;
    });
    ASSERT_NE(headRule, ops.end());
    // The head rule spans margin to margin at y 162.
    EXPECT_EQ(std::make_tuple(headRule->X1, headRule->Y1, headRule->X2, headRule->Y2), std::make_tuple(150, 162, 1983, 162));
    // The report's title and first label below the head.
    EXPECT_EQ(texts[2]->Str, QStringLiteral("Project"));
    // y 205 is also where content starts on later pages.
    EXPECT_EQ(std::make_tuple(texts[2]->X1, texts[2]->Y1), std::make_tuple(150, 205));
    EXPECT_EQ(texts[2]->Font, KindTitle);
    EXPECT_EQ(texts[3]->Str, QStringLiteral("Title:"));
    EXPECT_EQ(std::make_tuple(texts[3]->X1, texts[3]->Y1), std::make_tuple(150, 273));
    EXPECT_EQ(texts[3]->Font, KindHeading);

    // The weekly table: grey header from y 1133, rows from y 1213, every
    // second row shaded.
    const TCanvasOp* header = nullptr;
    std::vector<const TCanvasOp*> shaded;
    for (const TCanvasOp& op : ops) {
        if (op.What == TCanvasOp::Kind::Fill && op.Colour == HeaderGrey) {
            header = &op;
        } else if (op.What == TCanvasOp::Kind::Fill && op.Colour == ShadedGrey) {
            shaded.push_back(&op);
        }
    }
    ASSERT_NE(header, nullptr);
    // The header box runs 74 high, from 1133 to 1207; the first row starts 6 below it, at 1213.
    EXPECT_EQ(std::make_tuple(header->X1, header->Y1, header->X2, header->Y2), std::make_tuple(150, 1133, 1215, 1207));
    // Rows are 34 apart (1213, 1247, 1281), so three rows shade only the second, from 1247 to
    // 1281.
    ASSERT_EQ(shaded.size(), 1u);
    EXPECT_EQ(std::make_tuple(shaded[0]->Y1, shaded[0]->Y2), std::make_tuple(1247, 1281));
    const TCanvasOp* row1 = FindText(page, QStringLiteral("   1"));
    const TCanvasOp* row2 = FindText(page, QStringLiteral("   2"));
    ASSERT_NE(row1, nullptr);
    ASSERT_NE(row2, nullptr);
    // Row numbers are indented 10 from the left margin.
    EXPECT_EQ(std::make_tuple(row1->X1, row1->Y1), std::make_tuple(160, 1213));
    EXPECT_EQ(row1->Font, KindCell);
    EXPECT_EQ(row1->Colour, ReportWhite);
    // The row's colour follows the shading: white for odd rows, grey for even ones.
    EXPECT_EQ(std::make_tuple(row2->X1, row2->Y1), std::make_tuple(160, 1247));
    EXPECT_EQ(row2->Colour, ShadedGrey);

    // Foot: rule 44 above the bottom margin, file name and page number.
    const TCanvasOp& footNumber = *texts.back();
    // The page number is the last text drawn, 6 below the foot rule (2799) and right-aligned.
    EXPECT_EQ(footNumber.Str, QStringLiteral("Page 1/1"));
    EXPECT_EQ(footNumber.X2, 1983);
    EXPECT_EQ(footNumber.Y1, FootLine + 6);
    EXPECT_EQ(footNumber.Font, KindSmall);
    // The file name comes just before the page number, at the left margin.
    const TCanvasOp& footName = *texts[texts.size() - 2];
    EXPECT_EQ(footName.Str, QStringLiteral("hall.plx"));
    EXPECT_EQ(std::make_tuple(footName.X1, footName.Y1), std::make_tuple(150, FootLine + 6));
}

TEST_F(HandReportTest, PageCountsOfHandWorkedTables)
{
    // Rows start at y 1213 on the first page and at 205 on the next; a page
    // is full once y passes 2717: 45 rows fit the first page, 74 each next.
    struct Case {
        int Entries;
        int Pages;
    };
    // Worked: (2717 − 1213) / 34 gives rows 0 to 44, which is 45 rows on page 1. (2717 − 205) / 34
    // gives 74 rows per later page. So 119 = 45 + 74 still fits on two pages and 120 needs three.
    // Likewise 193 fits on three pages and 194 needs four.
    for (const Case c : {Case{0, 1}, Case{44, 1}, Case{45, 1}, Case{46, 2}, Case{119, 2}, Case{120, 3}, Case{193, 3},
             Case{194, 4}}) {
        Build(c.Entries);
        EXPECT_EQ(Counted().PageCount(), c.Pages) << c.Entries << " entries";
    }
}

TEST_F(HandReportTest, TableEndingAtTheBottomLeavesNoEmptyPage)
{
    // The 45th row fills the first page; only silent steps follow it.
    Build(45);
    const TPageList list = Counted();
    ASSERT_EQ(list.PageCount(), 1);
    TRecordingCanvas page;
    // The single page already reports Done, so no blank page follows.
    EXPECT_TRUE(RenderPage(page, list.Request(0)).Done);
    EXPECT_NE(FindText(page, QStringLiteral("  45")), nullptr);
}

TEST_F(HandReportTest, StepThatWouldReachTheFootMovesToTheNextPage)
{
    // Four description lines and 39 entries end the weekly table at y 2711;
    // the program head that follows would end 1 unit below the foot line.
    Build(39, 4, 1);
    const TPageList list = Counted();
    ASSERT_EQ(list.PageCount(), 2);
    const auto pages = RenderAll(list);
    for (const TCanvasOp& op : pages[0].Canvas.Ops()) {
        // Font and Brush ops carry no position. Every other op starting above the foot line must
        // also end at or above it.
        if (op.What != TCanvasOp::Kind::Font && op.What != TCanvasOp::Kind::Brush && op.Y1 < FootLine) {
            EXPECT_LE(op.Y2, FootLine) << op.Str.toStdString();
        }
    }
    const auto texts = Texts(pages[1].Canvas);
    ASSERT_GE(texts.size(), 3u);
    // After the two head texts, the program head opens page 2, 43 below the content top 205.
    EXPECT_TRUE(texts[2]->Str.startsWith(ProgrammText(1))) << texts[2]->Str.toStdString();
    EXPECT_EQ(texts[2]->Y1, 205 + 43);
}

TEST_F(HandReportTest, DeviceWithoutChannelsEnds)
{
    Build(0);
    DeviceInfo.Kanaele = 0;
    // With no channels, the report still renders one page.
    EXPECT_EQ(Counted().PageCount(), 1);
    DeviceInfo.FlagsC = FlagC::Settings;
    // The Settings flag adds a second page, since the settings start on a page of their own.
    EXPECT_EQ(Counted().PageCount(), 2); // the settings start on their own page
}

TEST_F(HandReportTest, UnknownSectionOrReportEndsThePage)
{
    Build(3);
    TRecordingCanvas canvas;
    TPageRequest request;
    request.Metrics = DefaultPageMetrics();
    request.FileName = QStringLiteral("hall.plx");
    // Section 77 is one the renderer does not know, and it ends the report at once.
    request.Start.Section = 77;
    EXPECT_TRUE(RenderPage(canvas, request).Done);
    // The start is reset so that only the unknown kind is tested.
    request.Start = ReportStart;
    request.Kind = static_cast<TPrintKind>(9);
    TRecordingCanvas other;
    EXPECT_TRUE(RenderPage(other, request).Done);
    // Four texts: product, company, file name and page number.
    EXPECT_EQ(Texts(other).size(), 4u); // head and foot only
}

TEST_F(HandReportTest, TariffNameWiderThanItsColumnGoesOnOnASecondRow)
{
    Build(1);
    DeviceInfo.FlagsA = FlagA::Tariff;
    TarifDaten.Prog[3].Na = QStringLiteral("A tariff program with a name far too long for its column");
    // Only program 3 gets a name; programs 1 and 2 stay unnamed.
    TarifDaten.Prog[3].Ka1 = 1;
    const TPageList list = Counted();
    const auto pages = RenderAll(list);
    const TCanvasOp* number = FindText(pages[0].Canvas, QStringLiteral("   3"));
    ASSERT_NE(number, nullptr);
    std::vector<const TCanvasOp*> nameParts;
    for (const TCanvasOp* op : Texts(pages[0].Canvas)) {
        // The name column starts 80 right of the margin. Parts are taken from the number's row and
        // the row 34 below.
        if (op->X1 == 150 + 80 && op->Y1 >= number->Y1 && op->Y1 <= number->Y1 + 34) {
            nameParts.push_back(op);
        }
    }
    ASSERT_EQ(nameParts.size(), 2u);
    EXPECT_EQ(nameParts[0]->Str + nameParts[1]->Str, TarifDaten.Prog[3].Na);
    // The first part fits the 350-wide column less 20.
    EXPECT_LE(nameParts[0]->X2 - nameParts[0]->X1, 350 - 20);
    EXPECT_EQ(nameParts[1]->Y1, nameParts[0]->Y1 + 34);
    // Unnamed programs keep their numbers but print no row.
    EXPECT_EQ(FindText(pages[0].Canvas, QStringLiteral("   1")) != nullptr, true); // channel table row 1
    EXPECT_EQ(FindText(pages[0].Canvas, QStringLiteral("   2")), nullptr);
}

// A favourite's name longer than its column (a hand-edited file) is cut
// before the latitude beside it; names that fit print whole.
TEST_F(HandReportTest, FavouriteNameWiderThanItsColumnIsCutBeforeTheCoordinates)
{
    Build(1);
    // The Astro flag makes the favourites table print.
    DeviceInfo.FlagsB = FlagB::Astro;
    const QString longName = QStringLiteral("WESTMINSTER ABBEY AND WHITEHALL GARDENS NORTH");
    Data.Fav[0].Name = longName;
    Data.Fav[0].Br = 51;
    Data.Fav[1].Name = QStringLiteral("HOME");
    const auto pages = RenderAll(Counted());
    std::vector<const TCanvasOp*> names;
    std::vector<const TCanvasOp*> latitudes;
    for (const TCanvasOp* op : Texts(pages[0].Canvas)) {
        // Names start 50 right of the margin and latitudes 750, so the name column is 700 wide.
        if (op->X1 == 150 + 50)
            names.push_back(op);
        if (op->X1 == 150 + 750)
            latitudes.push_back(op);
    }
    ASSERT_EQ(names.size(), 2u);
    ASSERT_EQ(latitudes.size(), 2u);
    EXPECT_TRUE(longName.startsWith(names[0]->Str));
    EXPECT_LT(names[0]->Str.size(), longName.size());
    EXPECT_LE(names[0]->X2, latitudes[0]->X1 - 20);
    // The cut keeps the longest prefix: one more character would exceed 680 (700 − 20).
    EXPECT_GT(ReportTextWidth(KindSmall, longName.left(names[0]->Str.size() + 1)), 700 - 20);
    EXPECT_EQ(names[1]->Str, QStringLiteral("HOME"));
}

TEST(ReportTextCutTest, CutsWholeCharactersToTheWidth)
{
    // Two characters outside the basic plane, each stored as a surrogate pair.
    const QString surrogates = QStringLiteral("AB") + QString::fromUcs4(U"\U0001F600\U0001F600");
    EXPECT_EQ(ReportTextCut(KindSmall, QStringLiteral("HOME"), 1000), QStringLiteral("HOME"));
    // Width 0 leaves nothing, and an empty text stays empty.
    EXPECT_EQ(ReportTextCut(KindSmall, QStringLiteral("HOME"), 0), QString());
    EXPECT_EQ(ReportTextCut(KindSmall, QString(), 10), QString());
    for (int width = 0; width <= ReportTextWidth(KindSmall, surrogates); ++width) {
        const QString cut = ReportTextCut(KindSmall, surrogates, width);
        EXPECT_LE(ReportTextWidth(KindSmall, cut), width);
        // Every width from 0 up to the full width is tried, and no cut may end on a high
        // surrogate, which would split a pair.
        EXPECT_TRUE(cut.isEmpty() || !cut.back().isHighSurrogate()) << width;
    }
}

// Every device type with a project that uses all it offers: the report ends,
// no page is empty, nothing runs into the foot, the foot counts right, and
// each page drawn alone from its saved state equals the page drawn in turn.
TEST_F(ReportTest, EveryDeviceTypeReportIsSound)
{
    // Device types 0 to 76.
    for (int type = 0; type < 77; ++type) {
        BuildRichProject(type, 3, 2);
        const TPageList list = Counted();
        ASSERT_GE(list.PageCount(), 1);
        // The upper bound catches a page count that runs away.
        ASSERT_LT(list.PageCount(), 5000) << "type " << type;

        TPageState state = ReportStart;
        for (int i = 0; i < list.PageCount(); ++i) {
            TPageRequest request = list.Request(i);
            // The start state saved while counting must equal the state the previous page left.
            EXPECT_EQ(request.Start, state) << "type " << type << " page " << i;
            // Rendering continues from the chained state even after a mismatch, so later pages
            // still render in turn.
            request.Start = state;
            TRecordingCanvas inTurn;
            const TPageOutcome outcome = RenderPage(inTurn, request);
            // Only the last page reports Done.
            EXPECT_EQ(outcome.Done, i + 1 == list.PageCount()) << "type " << type << " page " << i;
            state = outcome.Next;

            TRecordingCanvas alone;
            // Rendering from the saved request alone must give the same outcome and the same ops.
            EXPECT_EQ(RenderPage(alone, list.Request(i)), outcome);
            EXPECT_TRUE(alone.Ops() == inTurn.Ops()) << "type " << type << " page " << i;

            bool content = false;
            for (const TCanvasOp& op : inTurn.Ops()) {
                const bool ink = op.What != TCanvasOp::Kind::Font && op.What != TCanvasOp::Kind::Brush;
                // Content is any ink between the head rule at 162 and the foot line.
                if (ink && op.Y1 > 162 && op.Y1 < FootLine) {
                    content = true;
                    EXPECT_LE(op.Y2, FootLine) << "type " << type << " page " << i << " " << op.Str.toStdString();
                }
            }
            EXPECT_TRUE(content) << "type " << type << " page " << i << " is empty";
            // The foot counts pages as "Page i/n" with the counted total.
            EXPECT_EQ(Texts(inTurn).back()->Str,
                QStringLiteral("Page %1/%2").arg(i + 1).arg(list.PageCount()));
        }
    }
}

// In every language each heading of a table head stays inside its column:
// its text (on an opaque background) ends before the next one begins.
TEST_F(ReportTest, TableHeadingsFitTheirColumnsInEveryLanguage)
{
    const char* languages[] = {"ca", "cs", "de", "dk", "en", "es", "fi", "fr", "it", "nl", "no", "pl", "pt", "sv"};
    for (const char* language : languages) {
        // The test stops if a language's catalog fails to load from the program directory.
        ASSERT_EQ(UseLanguageIn(QStringLiteral(PLEXA_PROGRAM_DIR), language).Status, CatalogStatus::Loaded);
        for (const int type : {43, 68, 71}) {
            BuildRichProject(type, 2, 1);
            for (const Page& page : RenderAll(Counted())) {
                const auto& ops = page.Canvas.Ops();
                for (const TCanvasOp& box : ops) {
                    // HeaderGrey fills mark the table heads.
                    if (box.What != TCanvasOp::Kind::Fill || box.Colour != HeaderGrey)
                        continue;
                    std::vector<const TCanvasOp*> inside;
                    for (const TCanvasOp& op : ops)
                        if (op.What == TCanvasOp::Kind::Text && op.Y1 >= box.Y1 && op.Y1 < box.Y2 && op.X1 >= box.X1
                            && op.X1 < box.X2)
                            inside.push_back(&op);
                    // Headings are ordered by row, then from left to right.
                    std::sort(inside.begin(), inside.end(),
                        [](const TCanvasOp* a, const TCanvasOp* b) { return std::tie(a->Y1, a->X1) < std::tie(b->Y1, b->X1); });
                    for (std::size_t i = 0; i < inside.size(); ++i) {
                        const TCanvasOp& t = *inside[i];
                        // The last heading in a row is bounded by the box's right edge; any other
                        // by the next heading's start.
                        const bool last = i + 1 == inside.size() || inside[i + 1]->Y1 != t.Y1;
                        const int limit = last ? box.X2 : inside[i + 1]->X1;
                        // At the table's edge only the ink counts, not trailing blanks.
                        const QString drawn = last ? QString(t.Str).remove(QRegularExpression(QStringLiteral("\\s+$"))) : t.Str;
                        EXPECT_LE(t.X1 + ReportTextWidth(t.Font, drawn), limit)
                            << language << " type " << type << ": \"" << t.Str.toStdString() << "\" runs into "
                            << (last ? std::string("the table's edge") : inside[i + 1]->Str.toStdString());
                    }
                }
            }
        }
    }
    // English is restored so that later tests see English texts.
    UseLanguageIn(QStringLiteral(PLEXA_PROGRAM_DIR), "en");
}

} // namespace

namespace {

TEST(SplitToWidthTest, SplitsBetweenCharactersAndNeverASingleOne)
{
    TCountingCanvas canvas;
    TReportFrame frame(canvas, DefaultPageMetrics());
    frame.Cell(QString(), 0); // the cell kind, as the tariff table measures
    const QString longName = QStringLiteral("Staircase and corridor lighting");
    const TTrennungString split = frame.SplitToWidth(longName, 350);
    EXPECT_EQ(split.Line + split.Rest, longName);
    EXPECT_FALSE(split.Rest.isEmpty());
    // The line fits the width less 20.
    EXPECT_LE(ReportTextWidth(KindCell, split.Line), 330);
    // One more character would exceed 330, so the line is the longest prefix that fits.
    EXPECT_GT(ReportTextWidth(KindCell, split.Line + split.Rest.front()), 330);

    // A single character stays whole even when wider than the width, so a split never leaves the
    // line empty.
    const TTrennungString one = frame.SplitToWidth(QStringLiteral("W"), 10);
    EXPECT_EQ(one.Line, QStringLiteral("W"));
    EXPECT_TRUE(one.Rest.isEmpty());
    // Empty input gives an empty line and an empty rest.
    const TTrennungString none = frame.SplitToWidth(QString(), 10);
    EXPECT_TRUE(none.Line.isEmpty());
    EXPECT_TRUE(none.Rest.isEmpty());
}

} // namespace
