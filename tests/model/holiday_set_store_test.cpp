#include "holidays/holiday_files.h"
#include "holidays/holiday_set_store.h"
#include "io/settings.h"
#include "test_environment.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

class HolidaySetStore : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        oldSettingsDir_ = SettingsDir;
        oldAppDir_ = AppDir;
        SettingsDir = TempPath(QStringLiteral("settings/"));
        QDir().mkpath(SettingsDir);
    }
    void TearDown() override
    {
        QFile::setPermissions(TempPath(QStringLiteral("settings")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SettingsDir = oldSettingsDir_;
        AppDir = oldAppDir_;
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

    QString oldSettingsDir_, oldAppDir_;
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

// Changes another copy of the program makes to the files of sets A, B, C
// (shown by this one) while this one still shows them as listed.
struct OutsideChange {
    const char* name;
    std::function<void()> change;
};

// The settings folder's files with their contents.
std::map<std::string, std::string> FolderBytes()
{
    std::map<std::string, std::string> bytes;
    for (const QString& f : QDir(SettingsDir).entryList(QDir::Files, QDir::Name))
        bytes[f.toStdString()] = ReadTestFile(SettingsDir + f).toStdString();
    return bytes;
}

TEST_F(HolidaySetStore, ASetChangedUnderTheListIsNeitherWrittenNorDeletedNorRead)
{
    const std::vector<OutsideChange> changes = {
        {"A deleted, B and C renumbered", [] { ASSERT_EQ(DeleteOwnHolidaySet(0, 3), 0); }},
        {"B given another holiday",
            [] {
                TFeiertage b;
                ASSERT_TRUE(ReadHolidaySetFile(OwnHolidaySetPath(1), b));
                b.Liste.push_back(NewHoliday());
                ASSERT_TRUE(SaveHolidaySet(b, 1));
            }},
        {"B renamed", [] {
             TFeiertage b;
             ASSERT_TRUE(ReadHolidaySetFile(OwnHolidaySetPath(1), b));
             b.NameSet = QStringLiteral("B2");
             ASSERT_TRUE(SaveHolidaySet(b, 1));
         }},
        {"B's file gone", [] { ASSERT_TRUE(QFile::remove(OwnHolidaySetPath(1))); }},
    };
    TFeiertage shown;
    shown.NameSet = QStringLiteral("B");
    shown.Liste = {NewHoliday(), NewHoliday()};
    const std::vector<std::pair<const char*, std::function<int()>>> actions = {
        {"write", [&shown] { return SaveListedHolidaySet(shown, 1); }},
        {"delete", [] { return DeleteListedHolidaySet(1); }},
        {"read for a copy or a rename", [] {
             TFeiertage read;
             const int r = LoadListedHolidaySet(1, read);
             EXPECT_TRUE(read.NameSet.isEmpty() && read.Liste.empty()) << "no set of another file";
             return r;
         }},
    };
    for (const OutsideChange& c : changes) {
        for (const auto& [name, action] : actions) {
            SCOPED_TRACE(std::string(c.name) + ", then " + name);
            QDir(SettingsDir).removeRecursively();
            QDir().mkpath(SettingsDir);
            MakeSets({"A", "B", "C"});
            ASSERT_EQ(Listed(), (QStringList{"A", "B", "C"}));
            c.change();
            const std::map<std::string, std::string> before = FolderBytes();
            EXPECT_EQ(action(), MeldungSetAnderswoGeaendert);
            EXPECT_EQ(FolderBytes(), before) << "nothing written, moved or deleted";
        }
    }
}

TEST_F(HolidaySetStore, TheSetsOwnChangesAndAnEqualFileAreNoChangeFromElsewhere)
{
    MakeSets({"A", "B", "C"});
    ListHolidaySets();
    // Written again with the very same bytes: still the set that was listed.
    const QByteArray b = ReadTestFile(OwnHolidaySetPath(1));
    ASSERT_TRUE(QFile::remove(OwnHolidaySetPath(1)));
    WriteTestFile(OwnHolidaySetPath(1), b);
    TFeiertage set;
    ASSERT_EQ(LoadListedHolidaySet(1, set), 0);
    EXPECT_EQ(set.NameSet, QStringLiteral("B"));
    // This copy's own writes, one after the other, without listing between.
    set.NameSet = QStringLiteral("B renamed");
    EXPECT_EQ(SaveListedHolidaySet(set, 1), 0);
    set.Liste.push_back(NewHoliday());
    EXPECT_EQ(SaveListedHolidaySet(set, 1), 0);
    EXPECT_EQ(HolidaySetNames, (QStringList{"A", "B renamed", "C"}));
    EXPECT_EQ(DeleteListedHolidaySet(1), 0);
    EXPECT_EQ(HolidaySetNames, (QStringList{"A", "C"}));
    EXPECT_EQ(SaveListedHolidaySet(set, 1), 0) << "the list was read again after the delete";
}

TEST_F(HolidaySetStore, ListingAfreshFollowsARenumberedSet)
{
    AppDir = QStringLiteral(PLEXA_PROGRAM_DIR "/");
    // Another copy deletes A: B moves from 1 to 0, the first predefined set
    // from 3 to 2.
    for (const auto& [shown, now] : std::vector<std::pair<int, int>>{{1, 0}, {3, 2}}) {
        MakeSets({"A", "B", "C"});
        ListHolidaySets();
        ASSERT_FALSE(HolidayTemplateNames.isEmpty());
        ASSERT_EQ(DeleteOwnHolidaySet(0, 3), 0);
        EXPECT_EQ(RelistHolidaySetsFollowing(shown), now) << shown;
        EXPECT_EQ(HolidaySetNames, (QStringList{"B", "C"}));
    }
    // A refused delete leaves the list for the set shown to be found again.
    MakeSets({"A", "B", "C"});
    ListHolidaySets();
    ASSERT_EQ(DeleteOwnHolidaySet(0, 3), 0);
    EXPECT_EQ(DeleteListedHolidaySet(1), MeldungSetAnderswoGeaendert);
    EXPECT_EQ(RelistHolidaySetsFollowing(1), 0);
    // A set changed where it stands keeps its place.
    ListHolidaySets();
    TFeiertage c;
    ASSERT_TRUE(ReadHolidaySetFile(OwnHolidaySetPath(1), c));
    c.Liste.clear();
    ASSERT_TRUE(SaveHolidaySet(c, 1));
    EXPECT_EQ(RelistHolidaySetsFollowing(1), 1);
}

} // namespace
