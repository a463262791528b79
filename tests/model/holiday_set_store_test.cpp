#include "holidays/holiday_files.h"
#include "holidays/holiday_set_store.h"
#include "io/settings.h"
#include "test_environment.h"

#include <QDir>
#include <QFile>

namespace {

class HolidaySetStore : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        oldSettingsDir_ = SettingsDir;
        SettingsDir = TempPath(QStringLiteral("settings/"));
        QDir().mkpath(SettingsDir);
    }
    void TearDown() override
    {
        QFile::setPermissions(TempPath(QStringLiteral("settings")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SettingsDir = oldSettingsDir_;
        PlexaTest::TearDown();
    }
    // Own sets with these names, each holding one holiday of its name.
    void MakeSets(const QStringList& names)
    {
        for (int i = 0; i < names.size(); ++i) {
            TFeiertage s;
            s.NameSet = names[i];
            TFeiertag h = NewHoliday();
            h.Na = names[i] + QStringLiteral(" day");
            s.Liste = {h};
            ASSERT_EQ(SaveHolidaySetChecked(s, i), 0);
        }
    }
    static QStringList Listed()
    {
        ListHolidaySets();
        return HolidaySetNames;
    }
    static QStringList Files() { return QDir(SettingsDir).entryList(QDir::Files, QDir::Name); }
    static void ReadOnly() { QFile::setPermissions(SettingsDir, QFile::ReadOwner | QFile::ExeOwner); }

    QString oldSettingsDir_;
};

TEST_F(HolidaySetStore, DeletingRenumbersTheLaterSets)
{
    MakeSets({"A", "B", "C", "D"});
    EXPECT_EQ(DeleteOwnHolidaySet(1, 4), 0);
    EXPECT_EQ(Listed(), (QStringList{"A", "C", "D"}));
    EXPECT_EQ(Files(), (QStringList{"Holiday0.ini", "Holiday1.ini", "Holiday2.ini"}));
    TFeiertage c;
    ASSERT_TRUE(ReadHolidaySetFile(OwnHolidaySetPath(1), c));
    EXPECT_EQ(c.Liste.at(0).Na, QStringLiteral("C day"));
    // The last one goes without a move.
    EXPECT_EQ(DeleteOwnHolidaySet(2, 3), 0);
    EXPECT_EQ(Listed(), (QStringList{"A", "C"}));
}

TEST_F(HolidaySetStore, AFailedStepUndoesTheOthersAndIsReported)
{
    struct Case {
        const char* name;
        int failingRename; // 1-based count of the rename that fails; 0 none
        bool removeFails;
        int result;
        QStringList listed;
    };
    const Case cases[] = {
        {"setting the deleted set aside", 1, false, MeldungSchreibfehler, {"A", "B", "C", "D"}},
        {"the first move", 2, false, MeldungSchreibfehler, {"A", "B", "C", "D"}},
        {"the last move", 4, false, MeldungSchreibfehler, {"A", "B", "C", "D"}},
        // The set is deleted and the others are numbered again; only its
        // old file stays behind, and that is what is reported.
        {"removing the set-aside file", 0, true, MeldungAlteSetDateiBleibt, {"B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(SettingsDir).removeRecursively();
        QDir().mkpath(SettingsDir);
        MakeSets({"A", "B", "C", "D"});
        THolidayFileOps ops = SystemHolidayFileOps();
        int renames = 0;
        ops.Rename = [&renames, &c](const QString& from, const QString& to) {
            return ++renames != c.failingRename && QFile::rename(from, to);
        };
        ops.Remove = [&c](const QString& path) { return !c.removeFails && QFile::remove(path); };
        EXPECT_EQ(DeleteOwnHolidaySet(0, 4, ops), c.result);
        EXPECT_EQ(Listed(), c.listed);
    }
}

TEST_F(HolidaySetStore, AReadOnlySettingsFolderIsAFailure)
{
    MakeSets({"A", "B"});
    ReadOnly();
    EXPECT_EQ(DeleteOwnHolidaySet(0, 2), MeldungSchreibfehler);
    EXPECT_EQ(Listed(), (QStringList{"A", "B"}));
    TFeiertage s;
    s.NameSet = QStringLiteral("NEW");
    EXPECT_EQ(SaveHolidaySetChecked(s, 2), MeldungSchreibfehler);
    EXPECT_EQ(Listed(), (QStringList{"A", "B"}));
    SettingsDir.clear();
    EXPECT_EQ(SaveHolidaySetChecked(s, 0), MeldungSchreibfehler);
}

TEST_F(HolidaySetStore, ALeftOverOfAnEarlierDeleteIsNoObstacle)
{
    MakeSets({"A", "B", "C", "D"});
    THolidayFileOps keepsAside = SystemHolidayFileOps();
    keepsAside.Remove = [](const QString&) { return false; };
    EXPECT_EQ(DeleteOwnHolidaySet(1, 4, keepsAside), MeldungAlteSetDateiBleibt);
    EXPECT_EQ(Listed(), (QStringList{"A", "C", "D"}));
    // Set 1 again, with the left-over file of the first delete beside it, and
    // once more after a second one was left.
    EXPECT_EQ(DeleteOwnHolidaySet(1, 3, keepsAside), MeldungAlteSetDateiBleibt);
    EXPECT_EQ(Listed(), (QStringList{"A", "D"}));
    EXPECT_EQ(DeleteOwnHolidaySet(1, 2), 0);
    EXPECT_EQ(Listed(), QStringList{"A"});
    EXPECT_EQ(DeleteOwnHolidaySet(0, 1), 0);
    EXPECT_EQ(Listed(), QStringList());
    EXPECT_FALSE(Files().contains(QStringLiteral("Holiday0.ini")));
}

TEST_F(HolidaySetStore, ANewSetNeverReplacesAFile)
{
    MakeSets({"A", "B", "C"});
    // Set 1 became unreadable: it is not listed and must not be written over.
    const QByteArray damaged = "[Ident]\r\nName=Holiday Plexa\r\nNameSet=\r\nLenHoliday=1\r\n";
    WriteTestFile(OwnHolidaySetPath(1), damaged);
    EXPECT_EQ(Listed(), (QStringList{"A", "C"}));
    TFeiertage s;
    s.NameSet = QStringLiteral("D");
    int file = -1;
    EXPECT_EQ(SaveNewHolidaySet(s, file), 0);
    EXPECT_EQ(file, 3);
    EXPECT_EQ(ReadTestFile(OwnHolidaySetPath(1)), damaged);
    EXPECT_EQ(Listed(), (QStringList{"A", "C", "D"}));
    EXPECT_EQ(OwnHolidaySetFile(2), 3);
    // A set whose name is blank is refused like any file that cannot be written.
    s.NameSet = QStringLiteral("  ");
    EXPECT_EQ(SaveNewHolidaySet(s, file), MeldungSchreibfehler);
    EXPECT_EQ(Files().size(), 4);
    ReadOnly();
    s.NameSet = QStringLiteral("E");
    EXPECT_EQ(SaveNewHolidaySet(s, file), MeldungSchreibfehler);
    EXPECT_EQ(Listed(), (QStringList{"A", "C", "D"}));
}

} // namespace
