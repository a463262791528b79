// Two running copies of the program on one settings folder: while one shows
// the holiday sets A, B, C with B current, the other deletes A through its
// set dialog (the files after it are renumbered). Whatever the first one then
// does to B through its dialog writes nothing, says so, lists the sets afresh
// with B still current, and no set is lost.

#include <gtest/gtest.h>

#include "devices/device_info.h"
#include "holidays/form_feiertag.h"
#include "holidays/holiday_files.h"
#include "holidays/holiday_set_store.h"
#include "io/settings.h"
#include "modal_driver.h"
#include "project/project_globals.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "test_environment.h"
#include "texts/messages.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr char PeerVariable[] = "PLEXA_HOLIDAY_SETS_PEER";
constexpr int Device = 43;
// The other copy ends itself should its dialog never close.
constexpr int PeerLimitMs = 30000;
constexpr int WaitMs = 30000;
constexpr int Yes = 1;

void StartProgram(QList<int>& messages)
{
    SetMeldungHandler([&messages](int number) {
        messages << number;
        return Yes;
    });
    CreateForms();
    MainForm->SpracheUebersetzen();
    MainForm->Starten({});
    MainForm->SetProjektStatus(2);
    BuildDeviceInfo(Device, DeviceInfo);
    MainForm->ProjektInitialisieren(0);
    MainForm->ProjektAktualisieren();
}

QAbstractButton* Button(QWidget* dialog, const char* name)
{
    auto* b = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

void Click(QWidget* dialog, const char* name)
{
    QAbstractButton* b = Button(dialog, name);
    if (b != nullptr)
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
}

// Clicks the button and runs the steps in the dialog it opens (a dialog
// opened from a driver's step needs a driver of its own).
void Nested(QWidget* dialog, const char* button, const std::function<void(QWidget*)>& steps)
{
    ModalDriver inner;
    inner.Then(steps);
    Click(dialog, button);
    EXPECT_TRUE(inner.Done()) << button;
}

void Type(QWidget* dialog, const QString& text)
{
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("TntEditName"));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Opens the set dialog from the menu, runs the steps in it and closes it.
bool InSetDialog(const std::function<void()>& steps)
{
    ModalDriver driver;
    driver.Then([&steps](QWidget* modal) {
        EXPECT_EQ(modal, FormFeiertag);
        steps();
        Click(FormFeiertag, "TntBitBtnClose");
    });
    MainForm->findChild<QAction*>(QStringLiteral("MenuFeiertag"))->trigger();
    return driver.Done();
}

// The other copy: deletes the first set through its dialog, says so, ends.
int RunDeletingPeer()
{
    QTimer::singleShot(PeerLimitMs, [] { std::_Exit(2); });
    QList<int> messages;
    StartProgram(messages);
    IndexH = 0;
    const bool closed = InSetDialog([] {
        if (FormFeiertag->ComboSet()->currentText() == QStringLiteral("A"))
            Click(FormFeiertag, "TntBitBtnSetClear");
    });
    const bool deleted = closed && messages == QList<int>{2103} && HolidaySetNames == QStringList{"B", "C"};
    DestroyForms();
    std::printf(deleted ? "deleted\n" : "not deleted\n");
    std::fflush(stdout);
    return deleted ? 0 : 1;
}

// Starts the other copy and waits until it has deleted set A.
void PeerDeletesA()
{
    QProcess peer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(PeerVariable), QStringLiteral("delete"));
    peer.setProcessEnvironment(env);
    peer.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(peer.waitForStarted(WaitMs));
    const bool finished = peer.waitForFinished(WaitMs);
    if (!finished) {
        peer.kill();
        peer.waitForFinished(WaitMs);
    }
    ASSERT_TRUE(finished);
    ASSERT_EQ(peer.exitCode(), 0) << peer.readAllStandardOutput().constData() << peer.readAllStandardError().constData();
}

void MakeSets(const QStringList& names)
{
    QDir dir(SettingsDir);
    for (const QString& f : dir.entryList({QStringLiteral("Holiday*")}, QDir::Files))
        ASSERT_TRUE(dir.remove(f));
    for (int i = 0; i < names.size(); ++i) {
        TFeiertage s;
        s.NameSet = names[i];
        TFeiertag h = NewHoliday();
        h.Na = names[i] + QStringLiteral(" day");
        s.Liste = {h};
        ASSERT_TRUE(SaveHolidaySet(s, i));
    }
}

// The settings folder's set files with their contents.
std::map<std::string, std::string> SetFiles()
{
    std::map<std::string, std::string> bytes;
    for (const QString& f : QDir(SettingsDir).entryList({QStringLiteral("Holiday*")}, QDir::Files, QDir::Name))
        bytes[f.toStdString()] = ReadTestFile(SettingsDir + f).toStdString();
    return bytes;
}

QStringList Holidays(int file)
{
    TFeiertage s;
    if (!ReadHolidaySetFile(OwnHolidaySetPath(file), s))
        return {};
    QStringList names{s.NameSet};
    for (const TFeiertag& h : s.Liste)
        names << h.Na;
    return names;
}

class HolidaySetsTwoProcesses : public PlexaTest {};

TEST_F(HolidaySetsTwoProcesses, ASetRenumberedByAnotherCopyIsNeverWrittenOver)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X server (run under xvfb-run)";
    QList<int> messages;
    StartProgram(messages);
    ASSERT_FALSE(SettingsDir.isEmpty());
    EXPECT_NE(MessageText(MeldungSetAnderswoGeaendert), MessageText(-1)) << "the message has a text";

    struct Action {
        const char* name;
        std::function<void()> run;
    };
    const Action actions[] = {
        {"add a holiday",
            [] {
                Nested(FormFeiertag, "TntBitBtnNew", [](QWidget* editor) {
                    Type(editor, QStringLiteral("New day"));
                    Click(editor, "TntBitBtnSave");
                });
            }},
        {"change a holiday",
            [] {
                Nested(FormFeiertag, "TntBitBtnChange", [](QWidget* editor) {
                    Type(editor, QStringLiteral("Other day"));
                    Click(editor, "TntBitBtnSave");
                });
            }},
        {"delete a holiday", [] { Click(FormFeiertag, "TntBitBtnClear"); }},
        {"rename the set",
            [] {
                Nested(FormFeiertag, "TntBitBtnSetChange", [](QWidget* name) {
                    Type(name, QStringLiteral("B renamed"));
                    Click(name, "TntBitBtnOK");
                });
            }},
        {"copy the set",
            [] {
                Nested(FormFeiertag, "TntBitBtnSetCopy", [](QWidget* name) {
                    Type(name, QStringLiteral("B copy"));
                    Click(name, "TntBitBtnOK");
                });
            }},
        {"delete the set", [] { Click(FormFeiertag, "TntBitBtnSetClear"); }},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        MakeSets({"A", "B", "C"});
        IndexH = 1;
        Feiertage.Index = 0;
        messages.clear();
        const bool closed = InSetDialog([&action, &messages] {
            ASSERT_EQ(FormFeiertag->ComboSet()->currentText(), QStringLiteral("B"));
            PeerDeletesA();
            const std::map<std::string, std::string> afterPeer = SetFiles();
            action.run();
            EXPECT_EQ(SetFiles(), afterPeer) << "nothing written, moved or deleted";
            ASSERT_FALSE(messages.isEmpty());
            EXPECT_EQ(messages.last(), MeldungSetAnderswoGeaendert);
            EXPECT_EQ(messages.count(MeldungSetAnderswoGeaendert), 1);
            // Listed afresh, with the set shown before still current.
            EXPECT_EQ(HolidaySetNames, (QStringList{"B", "C"}));
            EXPECT_EQ(FormFeiertag->ComboSet()->currentText(), QStringLiteral("B"));
            EXPECT_EQ(FormFeiertag->ListBox()->count(), 1);
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(Holidays(0), (QStringList{"B", "B day"}));
        EXPECT_EQ(Holidays(1), (QStringList{"C", "C day"}));
        EXPECT_FALSE(QFile::exists(OwnHolidaySetPath(2)));
    }
    DestroyForms();
    SetMeldungHandler({});
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (qEnvironmentVariable(PeerVariable) == QStringLiteral("delete"))
        return RunDeletingPeer();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
