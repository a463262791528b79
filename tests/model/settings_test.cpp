/*
 * Checks how LoadSettings and SaveSettings move the global settings variables to and from
 * Config.ini in SettingsDir. The fixture runs InitFolders before any test builds a path from
 * SettingsDir, and sets a known language.
 */
#include "io/ini_file.h"
#include "project/project_globals.h"
#include "io/settings.h"
#include "test_environment.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

class SettingsTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        InitFolders();
        Sprache = 5;
    }
    // SettingsDir ends in a slash, so the file name is appended without a separator.
    QString ConfigFile() const { return SettingsDir + QStringLiteral("Config.ini"); }
};

TEST_F(SettingsTest, FoldersFollowTheUserConfigLocation)
{
    EXPECT_EQ(SettingsDir, ConfigHome() + QStringLiteral("/OrvaneSystems/Plexa/"));
    EXPECT_TRUE(QDir(SettingsDir).exists());
    EXPECT_TRUE(AppDir.endsWith(QLatin1Char('/')));
}

TEST_F(SettingsTest, FirstStartGivesTheDefaults)
{
    // Every value differs from its default, so each check below proves the field was reset rather
    // than left as it was.
    Sprache = 4;
    DatumFormat = 2;
    FirstWeekdayOffset = 3;
    Waehrung = QStringLiteral("x");
    TemplateH = FirstH = false;
    IndexH = 5;
    KNXPhysAdresse = 1;
    IntervallWert = 9;
    LoadSettings();
    EXPECT_EQ(Sprache, 4); // the language found before reading stays
    EXPECT_EQ(DatumFormat, 0);
    EXPECT_EQ(FirstWeekdayOffset, 0);
    EXPECT_EQ(Waehrung, QStringLiteral("EUR"));
    EXPECT_TRUE(TemplateH);
    EXPECT_TRUE(FirstH);
    EXPECT_EQ(IndexH, 0);
    EXPECT_EQ(KNXPhysAdresse, 0x1101);
    EXPECT_EQ(IntervallWert, 1);
}

TEST_F(SettingsTest, SaveWritesTheKeysInOrderAndReadsBack)
{
    Sprache = 13;
    DatumFormat = 2;
    FirstWeekdayOffset = 6;
    Waehrung = QString::fromUtf8("K\xC4\x8D \xE2\x82\xAC");
    TemplateH = false;
    FirstH = true;
    IndexH = 3;
    KNXPhysAdresse = 0x2305;
    IntervallWert = 4;
    ASSERT_TRUE(SaveSettings());
    // Keys come in a fixed order, not the order of assignment, and each line ends in CRLF. The
    // currency's UTF-8 bytes pass through unchanged, and the address is written in decimal: 0x2305
    // = 2·4096 + 3·256 + 5 = 8965.
    EXPECT_EQ(ReadTestFile(ConfigFile()),
        QByteArray("[Settings]\r\nFirstW=6\r\nFormatD=2\r\nLanguage=sv\r\nCurrency=K\xC4\x8D \xE2\x82\xAC\r\n"
                   "TemplateH=0\r\nFirstH=1\r\nIndexH=3\r\nKNXAdress=8965\r\nIntervall=4\r\n"));

    // Overwrite the saved fields so the checks after LoadSettings pass only if the file supplied
    // the values.
    Sprache = 5;
    DatumFormat = 0;
    FirstWeekdayOffset = 0;
    Waehrung.clear();
    TemplateH = true;
    IndexH = 0;
    KNXPhysAdresse = 0;
    IntervallWert = 0;
    LoadSettings();
    EXPECT_EQ(Sprache, 13);
    EXPECT_EQ(DatumFormat, 2);
    EXPECT_EQ(FirstWeekdayOffset, 6);
    EXPECT_EQ(Waehrung, QString::fromUtf8("K\xC4\x8D \xE2\x82\xAC"));
    EXPECT_FALSE(TemplateH);
    EXPECT_EQ(IndexH, 3);
    EXPECT_EQ(KNXPhysAdresse, 0x2305);
    EXPECT_EQ(IntervallWert, 4);
}

TEST_F(SettingsTest, UnknownOrOutOfRangeValuesFallBack)
{
    // DE matches no language code, so Sprache keeps 2. Each numeric value is one its field
    // rejects, so each takes its default.
    WriteTestFile(ConfigFile(), "[settings]\nlanguage=DE\nFormatD=7\nFirstW=300\nIndexH=-2\nKNXAdress=70000\n");
    Sprache = 2;
    LoadSettings();
    EXPECT_EQ(Sprache, 2); // codes compare case-sensitively
    EXPECT_EQ(DatumFormat, 0);
    EXPECT_EQ(FirstWeekdayOffset, 0);
    EXPECT_EQ(IndexH, 0);
    EXPECT_EQ(KNXPhysAdresse, 0x1101);
}

TEST_F(SettingsTest, FailedSaveKeepsTheOldFile)
{
    WriteTestFile(ConfigFile(), "[Settings]\r\nFirstW=2\r\n");
    // Making the file read-only forces the save to fail; the file must then hold its old bytes
    // exactly.
    ASSERT_EQ(::chmod(QFile::encodeName(ConfigFile()).constData(), 0444), 0);
    FirstWeekdayOffset = 5;
    EXPECT_FALSE(SaveSettings());
    EXPECT_EQ(ReadTestFile(ConfigFile()), QByteArray("[Settings]\r\nFirstW=2\r\n"));
}

TEST_F(SettingsTest, NoSettingsFolderWritesNothing)
{
    // With an empty folder the path would be a bare Config.ini relative to the working directory.
    // The save must fail without creating or removing a file there.
    SettingsDir.clear();
    const QString cwdFile = QDir::current().filePath(QStringLiteral("Config.ini"));
    const bool existedBefore = QFile::exists(cwdFile);
    EXPECT_FALSE(SaveSettings());
    EXPECT_EQ(QFile::exists(cwdFile), existedBefore);
}

} // namespace
