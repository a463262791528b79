/*
 * Checks the astro table dialog opened from the astro page. It compares the month-by-day grid with
 * the model's times and covers the year choice, the polar and pulse variants, and print and
 * export. WhileOpen clicks the page button and runs a test body in a ModalDriver callback while
 * the dialog is modal, then closes the dialog by its close box and checks that the driver ran.
 * Expected rebuilds a cell's text from AstroTimesOfDay and AstroZeilenText, so the grid is
 * compared with the model rather than with fixed times.
 */
#include "astro_fixture.h"

#include "astro/astro.h"
#include "astro/astro_table.h"
#include "dialogs/form_astro_tab.h"
#include "grid/draw_grid.h"
#include "io/clock.h"
#include "modal_driver.h"
#include "pages/frame_astro.h"
#include "print/form_print.h"
#include "project/project_globals.h"
#include "shell/forms.h"
#include "texts/texts.h"
#include "time/calendar.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QPushButton>

namespace {

class AstroTabTest : public AstroWindowTest {
protected:
    // Opens the dialog from the astro page's button; fn runs while it is open.
    static void WhileOpen(const std::function<void(TFormAstroTab&)>& fn)
    {
        ModalDriver driver;
        driver.Then([&fn](QWidget* modal) {
            auto* dialog = dynamic_cast<TFormAstroTab*>(modal);
            ASSERT_NE(dialog, nullptr);
            fn(*dialog);
            dialog->close();
            ExpectClosedBy(dialog, "its close box");
        });
        QTest::mouseClick(Named<QPushButton>(FrameAstro, "TntBitBtnAstroTab"), Qt::LeftButton);
        EXPECT_TRUE(driver.Done());
    }
    // The text of day d of month m as the model's astro data give it.
    static QString Expected(int y, int m, int d)
    {
        // The day of the year and channel 1 give the day's sunrise and sunset; the cell text joins
        // sunrise, marker and sunset with single spaces.
        const TAstroTag t = AstroTimesOfDay(TagImJahr(y, m, d), 1, y, true, true);
        const TAstroZeilenTexte z = AstroZeilenText(t.Aufgang, t.Untergang);
        return z.Aufgang + u' ' + z.Marker + u' ' + z.Untergang;
    }
};

TEST_F(AstroTabTest, ShowsTheModelsYearForThreePlaces)
{
    struct Place {
        const char* name;
        int br, la, zz;
        bool polar;
    };
    const Place places[] = {
        {"Buenos Aires, south of the equator", -35, -58, 9, false},
        {"Longyearbyen, beyond the polar circle", 78, 16, 13, true},
        {"Delhi, half-hour zone", 29, 77, 20, false},
    };
    const int year = 2027;
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        AstroPageFor(70);
        Data.Ort = TOrt{-1, -1, p.la, p.br, p.zz, 255, 255};
        FrameAstro->Anzeigen();
        WhileOpen([&](TFormAstroTab& dialog) {
            // The year list's item i is 2008 + i, so item 19 is 2027; the choice also loads
            // YearData for that year.
            ChooseFromList(Named<QComboBox>(&dialog, "ComboBoxJahr"), year - 2008);
            ASSERT_EQ(dialog.Jahr(), year);
            ASSERT_EQ(YearData.Jahr, year);
            const TDrawGrid* grid = dialog.Grid();
            // Column m holds month m and row d holds day d, with the month names in row 0.
            EXPECT_EQ(grid->TextOf(1, 0), MonatName(1));
            for (const auto& [m, d] : {std::pair{1, 1}, {3, 20}, {6, 21}, {9, 22}, {12, 21}, {12, 31}})
                EXPECT_EQ(grid->TextOf(m, d), Expected(year, m, d)) << m << "/" << d;
            // Days a month lacks stay empty.
            EXPECT_EQ(grid->TextOf(2, 29), QString());
            EXPECT_EQ(grid->TextOf(4, 31), QString());
            const QString legend = Named<QLabel>(&dialog, "TntLabelHinweis")->text();
            EXPECT_EQ(legend.contains(QStringLiteral("Polar Day")), p.polar);
            if (p.polar) {
                // At the polar place the midsummer cell holds the up arrow and the midwinter cell
                // the down arrow. The first-sunrise label shows YearData's FruehAufgang as
                // ZeitTextLeer formats it.
                EXPECT_TRUE(grid->TextOf(6, 21).contains(QChar(0x2191)));
                EXPECT_TRUE(grid->TextOf(12, 21).contains(QChar(0x2193)));
                EXPECT_EQ(Named<QLabel>(&dialog, "TntLabelFirstAufgang")->text(),
                    ZeitTextLeer(YearData.Ort.FruehAufgang, true));
            }
            // A leap year has its 29 February.
            ChooseFromList(Named<QComboBox>(&dialog, "ComboBoxJahr"), 2028 - 2008);
            EXPECT_EQ(grid->TextOf(2, 29), Expected(2028, 2, 29));
        });
        // Closing brings back the data of today's year.
        EXPECT_EQ(YearData.Jahr, Heute().year());
        // The last year picked, 2028, stays in AstroTabWahl after closing.
        EXPECT_EQ(AstroTabWahl.Jahr, 2028);
    }
}

TEST_F(AstroTabTest, InactiveAndPulseChannels)
{
    AstroPageFor(59);
    // In mode 2 the dialog hides its grid and shows only the inactive heading; opening it records
    // exactly one message.
    Data.K[AktKanal].Mo = 2;
    WhileOpen([](TFormAstroTab& dialog) {
        EXPECT_FALSE(dialog.Grid()->isVisible());
        EXPECT_EQ(Named<QLabel>(&dialog, "TntLabelUeberschrift")->text(), "Astro Inactive");
    });
    EXPECT_EQ(messages_, QList<int>{3001});
    // A pulse in the evening only: no sunrise times, no morning panel.
    Data.K[AktKanal].Mo = 3;
    Data.K[AktKanal].IM = 2;
    WhileOpen([](TFormAstroTab& dialog) {
        EXPECT_TRUE(dialog.Grid()->isVisible());
        EXPECT_FALSE(Named<QWidget>(&dialog, "PanelMorning")->isVisible());
        EXPECT_TRUE(Named<QWidget>(&dialog, "PanelEvening")->isVisible());
        const QString cell = dialog.Grid()->TextOf(1, 10);
        // With no sunrise text, the cell begins with the space that Expected puts before the
        // marker.
        EXPECT_TRUE(cell.startsWith(u' ')) << cell.toStdString();
        EXPECT_TRUE(Named<QLabel>(&dialog, "TntLabelUeberschrift")->text().contains("Duration"));
    });
}

} // namespace

namespace {

TEST_F(AstroTabTest, PrintAndExportTakeTheDialogsChannelAndYear)
{
    AstroPageFor(70);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The scripted file dialog answers the save request with a path in the temporary folder; the
    // print dialog is replaced by one that records the page count it receives.
    ScriptedFileDialogs script;
    script.SaveAnswer = dir.filePath(QStringLiteral("astro.csv"));
    UseScriptedFileDialogs(&script);
    int counted = 0;
    FormPrint->SetPrintDialog([&counted](QPrinter&, int pageCount) {
        counted = pageCount;
        return false;
    });
    WhileOpen([](TFormAstroTab& dialog) {
        ChooseFromList(Named<QComboBox>(&dialog, "ComboBoxJahr"), 2028 - 2008);
        QTest::mouseClick(Named<QPushButton>(&dialog, "TntBitBtnExport"), Qt::LeftButton);
        QTest::mouseClick(Named<QPushButton>(&dialog, "TntBitBtnPrint"), Qt::LeftButton);
    });
    EXPECT_EQ(FormPrint->PrintKind, 1);
    EXPECT_GE(counted, 2) << "two halves of the year";
    QFile file(*script.SaveAnswer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Astrotable"))) << text.left(40).toStdString();
    // The 29 February of the year chosen, 2028, has its times.
    const QChar sep = text.at(QStringLiteral("Astrotable").size());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const auto day29 = std::find_if(lines.begin(), lines.end(),
        [sep](const QString& l) { return l.startsWith(QStringLiteral("29") + sep); });
    ASSERT_NE(day29, lines.end());
    EXPECT_FALSE(day29->split(sep).at(3).isEmpty());
}

} // namespace
