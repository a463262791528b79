// The print form: preview paging with the buttons, fit and true size, the
// modal result, and printing a whole report or a range into a PDF file,
// checked with poppler-utils.

#include "print/form_print.h"

#include "modal_driver.h"
#include "print/preview_paint_box.h"
#include "rich_project.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/program.h"
#include "texts/translation.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The click lands in the button's centre. When the button is missing, ASSERT_NE ends only this
// helper, so the test carries on without the click.
void Click(QWidget* button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

// Returns an empty string when the tool is not on the search path, which the PDF tests check for
// before anything else.
QString Tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// What a poppler tool printed; one that did not run to its end (missing, or
// still running at the bound) fails the test and gives nothing, rather than
// a part of its output.
QString RunTool(const QString& program, const QStringList& args)
{
    constexpr int ToolWaitMs = 30000; // far beyond a page's read (well under 1 s)
    QProcess p;
    p.start(program, args);
    const bool ended = p.waitForFinished(ToolWaitMs);
    EXPECT_TRUE(ended) << "\"" << program.toStdString() << "\" did not run to its end";
    return ended ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// Reads the "Pages:" line of the pdfinfo output. For example, "Pages:          4" gives 4 after
// the first 6 characters are dropped. If no such line is there, the result is -1, which fails any
// page count check.
int PdfPages(const QString& pdf)
{
    const QString info = RunTool(Tool("pdfinfo"), {pdf});
    for (const QString& line : info.split(u'\n')) {
        if (line.startsWith(QStringLiteral("Pages:"))) {
            return line.mid(6).trimmed().toInt();
        }
    }
    return -1;
}

// -f and -l set to the same number limit the text to one page, -layout keeps the printed columns,
// and "-" sends the text to standard output.
QString PdfPageText(const QString& pdf, int page)
{
    return RunTool(Tool("pdftotext"),
        {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
            QString::number(page), pdf, QStringLiteral("-")});
}

// A print dialog answered in advance: a PDF file, all pages or a range, and
// optionally other paper.
struct PdfChoice {
    QString File;
    // From at 0 means all pages. Any value above 0 selects the range From to To.
    int From = 0;
    int To = 0;
    std::optional<QPageSize::PageSizeId> Paper;
    // Asked counts how many times the dialog was run. OfferedCount keeps the page count the form
    // passed in, which is the count before any change of paper.
    int Asked = 0;
    int OfferedCount = 0;
};

TFormPrint::TPrintDialogRunner PdfDialog(PdfChoice& choice)
{
    // The runner captures the choice by reference, so the choice must outlive every print that
    // uses it. Returning true stands for the user accepting the dialog.
    return [&choice](QPrinter& printer, int pageCount) {
        ++choice.Asked;
        choice.OfferedCount = pageCount;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(choice.File);
        if (choice.Paper) {
            // Paper is set before the range, so the form can count pages again on the new size.
            printer.setPageSize(QPageSize(*choice.Paper));
        }
        if (choice.From > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(choice.From, choice.To);
        } else {
            printer.setPrintRange(QPrinter::AllPages);
        }
        return true;
    };
}

class FormPrintTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Each test gets a new form printing to PDF on A4, so page counts do not depend on the
        // system's default printer. TearDown destroys the form before the base fixture's own
        // teardown.
        form_ = std::make_unique<TFormPrint>();
        form_->Printer().setOutputFormat(QPrinter::PdfFormat);
        form_->Printer().setPageSize(QPageSize(QPageSize::A4));
    }
    void TearDown() override
    {
        form_.reset();
        UiTest::TearDown();
    }
    QPushButton* Button(const char* name) { return form_->findChild<QPushButton*>(QString::fromLatin1(name)); }
    // The status reads " Page n/m" with a leading space, and the checks below compare it in
    // exactly that form.
    QString Status() const { return form_->findChild<QLabel*>(QStringLiteral("StatusPanelPage"))->text(); }

    std::unique_ptr<TFormPrint> form_;
};

TEST_F(FormPrintTest, PagingWithTheButtonsAndTheModalResult)
{
    BuildRichProject(43, 4, 2);
    QStringList statuses;
    bool prevAtStart = true, nextAtStart = false, prevAfterNext = false, nextAtEnd = true;
    ModalDriver driver;
    driver.Then([&](QWidget*) {
        statuses << Status();
        prevAtStart = Button("TntButtonPrev")->isEnabled();
        nextAtStart = Button("TntButtonNext")->isEnabled();
        Click(Button("TntButtonNext"));
        statuses << Status();
        prevAfterNext = Button("TntButtonPrev")->isEnabled();
        Click(Button("TntButtonNext"));
        Click(Button("TntButtonPrev"));
        statuses << Status();
        // To the last page: one click on Next for each page the status
        // counts after page 2.
        const int pages = statuses.front().section(u'/', 1).toInt();
        for (int page = 2; page < pages; ++page)
            Click(Button("TntButtonNext"));
        statuses << Status();
        nextAtEnd = Button("TntButtonNext")->isEnabled();
        Click(Button("TntButtonClose"));
    });
    EXPECT_EQ(form_->exec(), 1);
    // If the steps did not run to the end, fewer than four statuses are kept and the count stays
    // 0, so the ASSERT fails instead of comparing wrong lists.
    const int count = statuses.size() == 4 ? statuses[3].section(u'/', 1).toInt() : 0;
    // At least 4 pages keep page 2, the last page and the first page all distinct in the status
    // checks.
    ASSERT_GT(count, 3);
    EXPECT_EQ(statuses, (QStringList{QStringLiteral(" Page 1/%1").arg(count), QStringLiteral(" Page 2/%1").arg(count),
                            QStringLiteral(" Page 2/%1").arg(count), QStringLiteral(" Page %1/%1").arg(count)}));
    EXPECT_FALSE(prevAtStart);
    EXPECT_TRUE(nextAtStart);
    EXPECT_TRUE(prevAfterNext);
    EXPECT_FALSE(nextAtEnd);
}

TEST_F(FormPrintTest, EscapeAndTheCloseBoxAlsoEndWithOne)
{
    BuildRichProject(1, 1, 0);
    // Escape and the window's close box must both give the result 1, the same as the Close button.
    for (const bool escape : {true, false}) {
        ModalDriver driver;
        driver.Then([&](QWidget* modal) {
            if (escape) {
                QTest::keyClick(modal, Qt::Key_Escape);
            } else {
                modal->close();
            }
        });
        EXPECT_EQ(form_->exec(), 1);
    }
}

TEST_F(FormPrintTest, OnePageReportHasNoPaging)
{
    BuildRichProject(1, 1, 0);
    DeviceInfo.FlagsC = 0; // no settings page
    bool next = true, prev = true;
    QString status;
    ModalDriver driver;
    driver.Then([&](QWidget*) {
        next = Button("TntButtonNext")->isEnabled();
        prev = Button("TntButtonPrev")->isEnabled();
        status = Status();
        Click(Button("TntButtonClose"));
    });
    form_->exec();
    EXPECT_EQ(status, QStringLiteral(" Page 1/1"));
    EXPECT_FALSE(next);
    EXPECT_FALSE(prev);
}

TEST_F(FormPrintTest, ZoomSwitchesBetweenTrueSizeAndFit)
{
    BuildRichProject(1, 1, 0);
    form_->resize(900, 700);
    QRect trueRect, fitRect;
    QSize box;
    ModalDriver driver;
    driver.Then([&](QWidget*) {
        QScrollArea* scroll = form_->findChild<QScrollArea*>(QStringLiteral("ScrollBoxPreview"));
        // Scrolling down first shows that switching to fit sets the scroll back to the top.
        scroll->verticalScrollBar()->setValue(200);
        trueRect = form_->PaintBoxPreview()->parentWidget()->geometry();
        Click(Button("TntButtonZoom"));
        fitRect = form_->PaintBoxPreview()->parentWidget()->geometry();
        box = scroll->viewport()->size();
        EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
        Click(Button("TntButtonClose"));
    });
    ASSERT_TRUE(form_->TrueSize);
    form_->exec();
    EXPECT_FALSE(form_->TrueSize);
    // True size: a page of 2133 x 2987 units at the screen's resolution,
    // taller than the window.
    EXPECT_GT(trueRect.height(), box.height());
    // Fit: the whole page inside the box, its top 4 pixels down, centred.
    EXPECT_EQ(fitRect.height(), box.height() - 10 + 4);
    EXPECT_EQ(fitRect.top(), 4);
    EXPECT_NEAR(fitRect.left() + fitRect.width() / 2, box.width() / 2, 2);
    form_->TrueSize = true;
}

TEST_F(FormPrintTest, PrintAllPagesIntoPdf)
{
    ASSERT_FALSE(Tool("pdfinfo").isEmpty()) << "poppler-utils missing (scripts/setup.sh)";
    BuildRichProject(43, 6, 3);
    PdfChoice choice;
    choice.File = TempPath(QStringLiteral("report.pdf"));
    form_->SetPrintDialog(PdfDialog(choice));
    ASSERT_TRUE(form_->PrintPages());
    EXPECT_EQ(choice.Asked, 1);
    // The page count is read after printing, since the dialog could have changed the paper.
    const int count = form_->PageCount();
    EXPECT_EQ(choice.OfferedCount, count);
    ASSERT_EQ(PdfPages(choice.File), count);
    // Every page has its head, its foot with the right total and content.
    for (int page = 1; page <= count; ++page) {
        const QString text = PdfPageText(choice.File, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Plexa V2"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1/%2").arg(page).arg(count))) << page;
        QString content = text;
        // Removing the head and foot texts leaves only the body, which must not be empty on any
        // page.
        for (const QString& frame : {QStringLiteral("Plexa V2"), QStringLiteral("Orvane Systems SA"),
                 QStringLiteral("Page %1/%2").arg(page).arg(count)}) {
            content.remove(frame);
        }
        EXPECT_FALSE(content.simplified().isEmpty()) << "page " << page << " holds only head and foot";
    }
    EXPECT_TRUE(PdfPageText(choice.File, 1).contains(QStringLiteral("Sporthalle Nord")));
    EXPECT_TRUE(PdfPageText(choice.File, 2).contains(QStringLiteral("Standard Program")));
    // The fonts are in the file.
    const QStringList fonts = RunTool(Tool("pdffonts"), {choice.File}).split(u'\n').mid(2);
    int embedded = 0;
    for (const QString& line : fonts) {
        if (line.trimmed().isEmpty()) {
            continue;
        }
        const QStringList cols = line.simplified().split(u' ');
        ASSERT_GE(cols.size(), 5) << line.toStdString();
        EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << line.toStdString();
        ++embedded;
    }
    EXPECT_GE(embedded, 2); // regular and bold
    // When a screenshots folder is set, the printed report is copied there as well, replacing any
    // earlier copy.
    if (const QString dir = qEnvironmentVariable("PLEXA_SCREENSHOTS"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/report.pdf"));
        QFile::copy(choice.File, dir + QStringLiteral("/report.pdf"));
    }
}

TEST_F(FormPrintTest, PrintRangeAndPaperChosenInTheDialog)
{
    ASSERT_FALSE(Tool("pdfinfo").isEmpty());
    BuildRichProject(43, 6, 3);
    // Counted on A4 first; the dialog then chooses A5, which needs more
    // pages: the foot counts the A5 pages.
    PdfChoice choice;
    choice.File = TempPath(QStringLiteral("range.pdf"));
    choice.From = 2;
    choice.To = 3;
    choice.Paper = QPageSize::A5;
    form_->SetPrintDialog(PdfDialog(choice));
    ASSERT_TRUE(form_->PrintPages());
    const int a5Count = form_->PageCount();
    // The dialog was offered the A4 count. The form's count after printing is the A5 count, which
    // must be larger.
    EXPECT_GT(a5Count, choice.OfferedCount);
    ASSERT_EQ(PdfPages(choice.File), 2);
    // The two sheets are pages 2 and 3, and their foot gives the A5 total.
    EXPECT_TRUE(PdfPageText(choice.File, 1).contains(QStringLiteral("Page 2/%1").arg(a5Count)));
    EXPECT_TRUE(PdfPageText(choice.File, 2).contains(QStringLiteral("Page 3/%1").arg(a5Count)));
}

TEST_F(FormPrintTest, RangeOfOnePagePrintsOneSheet)
{
    ASSERT_FALSE(Tool("pdfinfo").isEmpty());
    BuildRichProject(43, 6, 3);
    PdfChoice choice;
    choice.File = TempPath(QStringLiteral("one.pdf"));
    choice.From = 1;
    choice.To = 1;
    form_->SetPrintDialog(PdfDialog(choice));
    ASSERT_TRUE(form_->PrintPages());
    ASSERT_EQ(PdfPages(choice.File), 1);
    EXPECT_TRUE(PdfPageText(choice.File, 1).contains(QStringLiteral("Page 1/%1").arg(form_->PageCount())));
}

TEST_F(FormPrintTest, CancelledDialogPrintsNothing)
{
    BuildRichProject(1, 1, 0);
    const QString file = TempPath(QStringLiteral("none.pdf"));
    form_->Printer().setOutputFileName(file);
    // A runner returning false stands for a cancelled dialog. No file may be written then, not
    // even an empty one.
    form_->SetPrintDialog([](QPrinter&, int) { return false; });
    EXPECT_FALSE(form_->PrintPages());
    EXPECT_FALSE(QFile::exists(file));
}

// A file the print cannot be written to: never reported as printed, the user
// told why, an earlier file left as it was.
TEST_F(FormPrintTest, APrintThatCannotBeWrittenFailsWithItsReason)
{
    BuildRichProject(1, 1, 0);
    const QString locked = TempPath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString earlier = WriteTestFile(locked + QStringLiteral("/earlier.pdf"), "old");
    // Read and execute only, without write, keep the folder and its earlier file from being
    // changed, so every case must fail before writing.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    struct Case {
        QString file;
        const char* reason;
    };
    const Case cases[] = {
        {QStringLiteral("/dev/full"), "not a regular file"},
        {locked + QStringLiteral("/new.pdf"), "the folder is read-only"},
        {earlier, "the folder is read-only"},
        {TempPath(QStringLiteral("gone/report.pdf")), "cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        PdfChoice choice;
        choice.File = c.file;
        form_->SetPrintDialog(PdfDialog(choice));
        bool printed = true;
        // MessageShownBy returns the text of the message shown while printing. Each text must give
        // the reason and the file's path.
        const QString shown = MessageShownBy([&] { printed = form_->PrintPages(); });
        EXPECT_FALSE(printed);
        EXPECT_TRUE(shown.contains(QStringLiteral("Nothing was printed"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromLatin1(c.reason))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(c.file)) << shown.toStdString();
    }
    EXPECT_EQ(ReadTestFile(earlier), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(locked + QStringLiteral("/new.pdf")));
    // Write permission is given back so that the folder and its file can be removed once the test
    // is done.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(FormPrintTest, PrintButtonOfThePreviewPrintsAndCloses)
{
    BuildRichProject(1, 1, 0);
    PdfChoice choice;
    choice.File = TempPath(QStringLiteral("preview.pdf"));
    form_->SetPrintDialog(PdfDialog(choice));
    ModalDriver driver;
    // Print in the preview asks the dialog once, writes the file and ends the modal run with 1.
    driver.Then([&](QWidget*) { Click(Button("TntButtonPrint")); });
    EXPECT_EQ(form_->exec(), 1);
    EXPECT_EQ(choice.Asked, 1);
    EXPECT_TRUE(QFile::exists(choice.File));
}

TEST_F(FormPrintTest, PreviewPageIsReadableByScreenReaders)
{
    BuildRichProject(1, 1, 0);
    QStringList texts;
    QString name;
    ModalDriver driver;
    driver.Then([&](QWidget*) {
        // The preview page must expose its printed texts and a name such as "Page 1/n" for screen
        // readers.
        texts = form_->PaintBoxPreview()->PageTexts();
        name = form_->PaintBoxPreview()->accessibleName();
        Click(Button("TntButtonClose"));
    });
    form_->exec();
    EXPECT_TRUE(texts.contains(QStringLiteral("Plexa V2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Project")));
    EXPECT_TRUE(name.startsWith(QStringLiteral("Page 1/")));
}

TEST_F(FormPrintTest, ScreenshotsInEnglishAndGerman)
{
    // The test only runs when a folder is given, because it writes PNG files there.
    const QString dir = qEnvironmentVariable("PLEXA_SCREENSHOTS");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "set PLEXA_SCREENSHOTS to a folder to take them";
    }
    BuildRichProject(43, 6, 3);
    CatalogTranslator translator;
    QCoreApplication::installTranslator(&translator);
    for (const char* code : {"en", "de"}) {
        // English runs with no catalog loaded. German loads its catalog from the program folder
        // before the form is made.
        if (QByteArray(code) != "en") {
            ASSERT_EQ(UseLanguageIn(QStringLiteral(PLEXA_PROGRAM_DIR), code).Status, CatalogStatus::Loaded);
        }
        // A fresh form for each language is created after its catalog is loaded.
        auto form = std::make_unique<TFormPrint>();
        form->resize(900, 700);
        ModalDriver driver;
        driver.Then([&](QWidget*) {
            Click(form->findChild<QPushButton*>(QStringLiteral("TntButtonZoom")));
            Click(form->findChild<QPushButton*>(QStringLiteral("TntButtonNext")));
            QScrollArea* scroll = form->findChild<QScrollArea*>(QStringLiteral("ScrollBoxPreview"));
            QApplication::processEvents(); // the box hides an unneeded scroll bar later
            EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()); // a fitted page needs none
            form->grab().save(QStringLiteral("%1/form_print_%2.png").arg(dir, QString::fromLatin1(code)));
            form->close();
        });
        form->exec();
    }
    QCoreApplication::removeTranslator(&translator);
}

// The main window's tool button opens the preview of the project report.
TEST_F(UiTest, MainWindowPreviewButtonShowsThePrintForm)
{
    // The full program is started on a written project. The click waits for the idle loop, and
    // Seen must list the print form as the only modal window.
    const QString path = WriteProject(QStringLiteral("Report.PXA"), 43);
    ModalDriver driver;
    QString status;
    driver.Then([&](QWidget* modal) {
        status = modal->findChild<QLabel*>(QStringLiteral("StatusPanelPage"))->text();
        Click(modal->findChild<QPushButton*>(QStringLiteral("TntButtonClose")));
    });
    AtIdle([&] { Click(MainForm->findChild<QToolButton*>(QStringLiteral("TntToolButtonPrintPreview"))); });
    EXPECT_EQ(RunProgram({path}), 0);
    EXPECT_EQ(driver.Seen, QStringList{QStringLiteral("FormPrint")});
    EXPECT_TRUE(status.startsWith(QStringLiteral(" Page 1/"))) << status.toStdString();
}

} // namespace
