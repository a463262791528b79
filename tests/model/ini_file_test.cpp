/*
 * Checks IniFile parsing of bytes into sections and keys, the typed readers and their defaults,
 * the exact bytes the writer produces, the single-byte AnsiCodec, and loading and atomic saving on
 * disk. Parse and Serialize work in memory only. Load and SaveFileAtomically use the temporary
 * directory of the PlexaTest fixture.
 */
#include "io/ansi_codec.h"
#include "io/ini_file.h"
#include "test_environment.h"

#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

struct ReadCase {
    const char* name;
    QByteArray content;
    QByteArray section;
    QByteArray key;
    QByteArray expected; // raw value; "<none>" when the key must be missing
};

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, FindsTheValue)
{
    const ReadCase& c = GetParam();
    const IniFile ini = IniFile::Parse(c.content);
    const auto value = ini.Value(c.section, c.key);
    // The sentinel tells a missing key apart from one that is present with an empty value, as in
    // the last case.
    if (c.expected == "<none>")
        EXPECT_FALSE(value.has_value()) << c.name;
    else {
        ASSERT_TRUE(value.has_value()) << c.name;
        EXPECT_EQ(*value, c.expected) << c.name;
    }
}

// Section and key names match case-insensitively. A later section with the same name is ignored as
// a whole rather than merged, so j in the second [a] is not found. A CR LF, LF or CR each end a
// line, and a leading UTF-8 byte-order mark is skipped. Values keep their raw bytes, and only the
// first '=' splits key from value.
INSTANTIATE_TEST_SUITE_P(Cases, IniReadTest,
    ::testing::Values(
        ReadCase{"case-insensitive names", "[SeTTings]\r\nCurReNcy=EUR\r\n", "settings", "CURRENCY", "EUR"},
        ReadCase{"first key wins", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "1"},
        ReadCase{"first section wins", "[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n", "A", "j", "<none>"},
        ReadCase{"values and keys trimmed", "[A]\r\n  key \t=  some value \t\r\n", "A", "key", "some value"},
        ReadCase{"comment lines skipped", "[A]\r\n;k=1\r\n  ; k=2\r\nk=3\r\n", "A", "k", "3"},
        ReadCase{"LF lines", "[A]\nx=1\ny=2\n", "A", "y", "2"},
        ReadCase{"CR lines", "[A]\rx=1\ry=2\r", "A", "y", "2"},
        ReadCase{"mixed endings", "[A]\r\nx=1\ry=2\nz=3", "A", "z", "3"},
        ReadCase{"UTF-8 byte-order mark", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", "1"},
        ReadCase{"raw UTF-8 bytes kept", "[A]\r\nn=B\xC3\xBCro\r\n", "A", "n", "B\xC3\xBCro"},
        ReadCase{"value may hold '='", "[A]\r\nf=a=b\r\n", "A", "f", "a=b"},
        ReadCase{"key before any section ignored", "x=1\r\n[A]\r\n", "A", "x", "<none>"},
        ReadCase{"line without '=' ignored", "[A]\r\nnothing\r\nx=\r\n", "A", "x", ""}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

struct IntCase {
    QByteArray text;
    qint64 expected; // with default -7
};

TEST(IniInteger, OldReaderSemantics)
{
    // Accepted forms are decimal with an optional sign, or hexadecimal after $ or 0x, with the
    // sign placed before $. Anything else, including trailing characters or an empty value, gives
    // the default. ReadInteger accepts only the 32-bit range, so -2147483648 passes and 2147483648
    // does not.
    const IntCase cases[] = {
        {"42", 42},
        {"-42", -42},
        {"+5", 5},
        {"$1F", 31},
        {"0x1101", 4353},
        {"0XfF", 255},
        {"-$10", -16},
        {"", -7},
        {"12a", -7},
        {"1.5", -7},
        {"$", -7},
        {"0x", -7},
        {"2147483648", -7}, // out of the 32-bit range of ReadInteger
        {"-2147483648", -2147483648LL},
    };
    for (const IntCase& c : cases) {
        const IniFile ini = IniFile::Parse("[S]\r\nk=" + c.text + "\r\n");
        EXPECT_EQ(ini.ReadInteger("S", "k", -7), c.expected) << c.text.constData();
    }
    // ParseIniInteger itself takes the whole 64-bit range and rejects one past its top.
    EXPECT_EQ(ParseIniInteger("9223372036854775807"), std::optional<qint64>(9223372036854775807LL));
    EXPECT_EQ(ParseIniInteger("9223372036854775808"), std::nullopt);
}

TEST(IniTyped, BooleansFloatsAndDefaults)
{
    // Booleans are read as integers, and any non-zero value is true. Floats accept a comma or a
    // dot but not both. NaN, infinities and overflow fall back to the default.
    const IniFile ini = IniFile::Parse("[S]\r\nb0=0\r\nb1=1\r\nb7=7\r\nbx=yes\r\nf1=12,5\r\nf2=12.5\r\nf3=1,2.3\r\n"
                                       "f4=nan\r\nf5=inf\r\nf6=-INF\r\nf7=1e400\r\n");
    EXPECT_FALSE(ini.ReadBool("S", "b0", true));
    EXPECT_TRUE(ini.ReadBool("S", "b1", false));
    EXPECT_TRUE(ini.ReadBool("S", "b7", false)); // any non-zero integer
    EXPECT_TRUE(ini.ReadBool("S", "bx", true)); // malformed: default
    EXPECT_FALSE(ini.ReadBool("S", "missing", false));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "f1", 0), 12.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "f2", 0), 12.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "f3", -1), -1);
    for (const QByteArray key : {"f4", "f5", "f6", "f7"}) // not a number a field can hold
        EXPECT_DOUBLE_EQ(ini.ReadFloat("S", key, -1), -1) << key.constData();
    EXPECT_EQ(ini.ReadUtf8("S", "missing", QStringLiteral("EUR")), QStringLiteral("EUR"));
}

TEST(IniWrite, ExactBytes)
{
    // Sections come out in first-write order, with keys in write order, CR LF line ends and a
    // blank line between sections. A later write to settings joins the existing [Settings] under
    // its first spelling. WriteUtf8 stores the euro sign as three UTF-8 bytes, while WriteAnsi
    // stores ü as the single byte 0xFC, which ReadAnsi decodes back.
    IniFile ini;
    ini.WriteInteger("Settings", "FirstW", 0);
    ini.WriteUtf8("Settings", "Currency", QString::fromUtf8("\xE2\x82\xAC"));
    ini.WriteBool("Settings", "TemplateH", true);
    ini.WriteAnsi("Project", "Name", QString::fromUtf8("B\xC3\xBCro"));
    ini.WriteInteger("settings", "Late", -3); // same section, any case
    EXPECT_EQ(ini.Serialize(),
        QByteArray("[Settings]\r\nFirstW=0\r\nCurrency=\xE2\x82\xAC\r\nTemplateH=1\r\nLate=-3\r\n"
                   "\r\n[Project]\r\nName=B\xFCro\r\n"));
    const IniFile back = IniFile::Parse(ini.Serialize());
    EXPECT_EQ(back.ReadAnsi("Project", "Name"), QString::fromUtf8("B\xC3\xBCro"));
}

TEST(AnsiCodecTest, EveryByteRoundTrips)
{
    // All 256 byte values decode to one character each and encode back to the same bytes.
    // Characters the code page lacks become '?', and the emoji, which is two UTF-16 units, becomes
    // a single '?'.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString decoded = AnsiCodec::Decode(all);
    ASSERT_EQ(decoded.size(), 256);
    EXPECT_EQ(AnsiCodec::Encode(decoded), all);
    EXPECT_EQ(decoded.at(0x80), QChar(0x20AC)); // euro sign
    EXPECT_EQ(decoded.at(0x9F), QChar(0x0178));
    EXPECT_EQ(decoded.at(0xE9), QChar(0x00E9));
    EXPECT_EQ(AnsiCodec::Encode(QString::fromUtf8("\xE2\x82\xAC \xE4\xB8\xAD \xF0\x9F\x98\x80")), QByteArray("\x80 ? ?"));
}

class IniFileIo : public PlexaTest {};

TEST_F(IniFileIo, LoadAcceptsOnlyRegularFiles)
{
    // Load gives nothing for a missing path, a directory, a device file, or a file over the size
    // limit passed as second argument.
    EXPECT_FALSE(IniFile::Load(TempPath("missing.ini")).has_value());
    EXPECT_FALSE(IniFile::Load(tempDir_->path()).has_value());
    EXPECT_FALSE(IniFile::Load(QStringLiteral("/dev/zero")).has_value());
    const QString big = WriteTestFile(TempPath("big.ini"), QByteArray(2000, 'x'));
    EXPECT_FALSE(IniFile::Load(big, 1000).has_value());
    const QString ok = WriteTestFile(TempPath("ok.ini"), "[A]\r\nx=1\r\n");
    ASSERT_TRUE(IniFile::Load(ok).has_value());
    EXPECT_EQ(IniFile::Load(ok)->ReadInteger("A", "x", 0), 1);
}

TEST_F(IniFileIo, FailedSaveKeepsTheOldFile)
{
    // With the file made read-only the save fails and the old bytes stay. A directory or a missing
    // parent folder also makes the save fail, while a new file in an existing folder is written.
    const QString path = WriteTestFile(TempPath("keep.ini"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    EXPECT_FALSE(SaveFileAtomically(path, "new"));
    EXPECT_EQ(ReadTestFile(path), QByteArray("old"));
    EXPECT_FALSE(SaveFileAtomically(tempDir_->path(), "new")); // a directory
    EXPECT_FALSE(SaveFileAtomically(TempPath("no/such/folder/x.ini"), "new"));

    const QString fresh = TempPath("fresh.ini");
    EXPECT_TRUE(SaveFileAtomically(fresh, "content"));
    EXPECT_EQ(ReadTestFile(fresh), QByteArray("content"));
}

} // namespace
