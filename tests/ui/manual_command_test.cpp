/*
 * Tests that F1 and the Help menu's MenuPDF item open Manual_<code>.pdf from a temporary program
 * folder through a recording file URL handler. The manual of the current Sprache is opened if
 * present, else the GB one, else message 60 is shown. SetUp redirects AppDir and the handler for
 * "file" URLs, and TearDown undoes both before the base fixture ends, so later tests see the real
 * folder and no dangling handler.
 */
#include "io/settings.h"
#include "menu_picks.h"
#include "project/project_globals.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUrl>

namespace {

// Stands in for the desktop's viewer: records the URLs it is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    // Invoked by name through QDesktopServices for each local file URL opened, so a file is
    // "opened" only as an entry in Opened.
    void open(const QUrl& url) { Opened << url; }
};

// Values put into Sprache by the cases; the manual code beside each is the suffix that Manual()
// appends.
constexpr int Catalan = 1; // manual code E
constexpr int German = 4; // manual code D
constexpr int English = 5; // manual code GB

// Help > manual and F1, with the manual folder of a test program folder and
// the viewer replaced.
class ManualCommandTest : public ActiveMainWindowTest {
protected:
    void SetUp() override
    {
        ActiveMainWindowTest::SetUp();
        // Kept so TearDown can restore the global AppDir for the tests that run afterwards.
        savedAppDir_ = AppDir;
        AppDir = TempPath(QStringLiteral("program/"));
        QDir().mkpath(AppDir + QStringLiteral("Manual"));
        // The slot is given by name, so QDesktopServices::openUrl on a local file calls
        // viewer_.open instead of a desktop viewer.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer_, "open");
    }
    void TearDown() override
    {
        // The handler is global and viewer_ dies with the fixture, so it is dropped before
        // anything else is undone.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        AppDir = savedAppDir_;
        ActiveMainWindowTest::TearDown();
    }

    QString Manual(const char* code) const
    {
        // With AppDir ".../program/" and code "GB" this gives ".../program/Manual/Manual_GB.pdf".
        return AppDir + QStringLiteral("Manual/Manual_") + QLatin1String(code) + QStringLiteral(".pdf");
    }

    static void PressF1()
    {
        // The key goes where a user's key would, to the focused widget, so the F1 shortcut is
        // resolved as usual; with no focus widget it goes to the main form.
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : MainForm;
        QTest::keyClick(target, Qt::Key_F1);
    }

    UrlRecorder viewer_;
    QString savedAppDir_;
};

TEST_F(ManualCommandTest, F1OpensTheManualOfTheLanguageOrTheEnglishOne)
{
    struct Case {
        const char* what;
        int sprache;
        std::vector<const char*> present;
        const char* opened; // nullptr: nothing opened
        QList<int> messages;
    };
    const Case cases[] = {
        {"German manual present", German, {"D", "GB"}, "D", {}},
        {"English", English, {"D", "GB"}, "GB", {}},
        {"Catalan without its own manual", Catalan, {"D", "GB"}, "GB", {}},
        {"German without its own manual", German, {"GB"}, "GB", {}},
        {"no manual at all", German, {}, nullptr, {60}},
        {"only another language's manual", English, {"D"}, nullptr, {60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every code any case uses is removed first, so each case sees only its own present files.
        for (const char* code : {"D", "GB", "E"})
            QFile::remove(Manual(code));
        for (const char* code : c.present)
            WriteTestFile(Manual(code), "%PDF-1.4\n");
        Sprache = c.sprache;
        viewer_.Opened.clear();
        messages_.clear();
        PressF1();
        EXPECT_EQ(messages_, c.messages);
        const QList<QUrl> expected = c.opened == nullptr ? QList<QUrl>{} : QList<QUrl>{QUrl::fromLocalFile(Manual(c.opened))};
        EXPECT_EQ(viewer_.Opened, expected);
    }
}

TEST_F(ManualCommandTest, HelpMenuOpensTheManual)
{
    WriteTestFile(Manual("GB"), "%PDF-1.4\n");
    auto* help = MainForm->findChild<QMenu*>(QStringLiteral("MenuHelp"));
    auto* pdf = MainForm->findChild<QAction*>(QStringLiteral("MenuPDF"));
    // Asserted, not expected, so the test stops before dereferencing a null menu or action.
    ASSERT_TRUE(help && pdf);
    EXPECT_TRUE(pdf->isEnabled());
    ChooseFromMenuBar(MainForm, {help}, pdf);
    EXPECT_EQ(viewer_.Opened, QList<QUrl>{QUrl::fromLocalFile(Manual("GB"))});
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(ManualCommandTest, AViewerThatCannotOpenTheFileIsMessage134)
{
    WriteTestFile(Manual("GB"), "%PDF-1.4\n");
    // A handler without a slot of that name cannot be called: the desktop
    // reports the URL as not opened.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer_, "refuse");
    PressF1();
    EXPECT_TRUE(viewer_.Opened.isEmpty());
    EXPECT_EQ(messages_, QList<int>{134});
}

} // namespace

#include "manual_command_test.moc"
