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
        QStringList listed;
    };
    const Case cases[] = {
        {"setting the deleted set aside", 1, false, {"A", "B", "C", "D"}},
        {"the first move", 2, false, {"A", "B", "C", "D"}},
        {"the last move", 4, false, {"A", "B", "C", "D"}},
        // The sets are numbered again; only the set-aside file stays behind.
        {"removing the set-aside file", 0, true, {"B", "C", "D"}},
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
        EXPECT_EQ(DeleteOwnHolidaySet(0, 4, ops), MeldungSchreibfehler);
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

} // namespace
