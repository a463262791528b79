/*
 * Builds MO catalogs in memory and checks the parser on both byte orders, on damaged files and on
 * headers without a UTF-8 charset. TranslationTest writes catalogs as Language/<code>/kestrom.mo
 * under a temporary program folder and loads them with UseLanguageIn. tr_, CatalogLanguage and
 * CatalogTranslator then read the loaded catalog, and TearDown switches back to no catalog. The
 * last test feeds environment variables through a lookup function to SystemLanguageCode and maps
 * the code to a language number.
 */
#include "texts/language_codes.h"
#include "texts/mo_catalog.h"
#include "test_environment.h"
#include "texts/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

// The entry with the empty id is the catalog header, and it must declare charset=UTF-8 for the
// catalog to be accepted.
const QByteArray Utf8Header = "Project-Id-Version: test\nContent-Type: text/plain; charset=UTF-8\n";

// A small MO file built the way msgfmt lays it out: header, the two string
// tables, then the strings (each followed by a NUL).
QByteArray BuildMo(std::vector<std::pair<QByteArray, QByteArray>> entries, bool bigEndian = false)
{
    // The entries are sorted by id, because the tables are laid out in that order.
    std::sort(entries.begin(), entries.end());
    const auto n = static_cast<uint32_t>(entries.size());
    QByteArray out;
    auto word = [&](uint32_t v) {
        char b[4];
        if (bigEndian)
            qToBigEndian(v, b);
        else
            qToLittleEndian(v, b);
        out.append(b, 4);
    };
    // The header is seven 4-byte words (28 bytes). Each table holds one 8-byte length/offset pair
    // per entry, and the strings follow both tables. With the six sample entries, translations
    // start at 28 + 48 = 76 and the strings start at 124.
    const uint32_t originals = 28;
    const uint32_t translations = originals + n * 8;
    uint32_t stringStart = translations + n * 8;
    // The magic number, then revision 0, the count, both table offsets, a hash table size of 0 and
    // a hash offset that points at the strings.
    word(0x950412de);
    word(0);
    word(n);
    word(originals);
    word(translations);
    word(0);
    word(stringStart);
    QByteArray strings;
    auto describe = [&](const QByteArray& s) {
        // The stored length excludes the trailing NUL. The offset is measured from the start of
        // the file.
        word(static_cast<uint32_t>(s.size()));
        word(stringStart + static_cast<uint32_t>(strings.size()));
        strings.append(s).append('\0');
    };
    for (const auto& e : entries)
        describe(e.first);
    for (const auto& e : entries)
        describe(e.second);
    return out + strings;
}

void PutWord(QByteArray& mo, int at, uint32_t v)
{
    // This always writes little-endian, so it is used only on catalogs built with the default byte
    // order.
    qToLittleEndian(v, mo.data() + at);
}

// The header comes first. An empty translation leaves its id out of the catalog. The plural entry
// joins singular and plural with a NUL, and it is looked up by the singular.
const std::vector<std::pair<QByteArray, QByteArray>> SampleEntries = {
    {"", Utf8Header},
    {"Memory is full", "Speicher ist voll"},
    {"Night On ", "Nacht Ein "},
    {"Untranslated", ""},
    {"File already exists.\n\rDo you really want to replace it ?", "Datei existiert.\n\rErsetzen ?"},
    {QByteArray("day", 3) + '\0' + "days", QByteArray("Tag", 3) + '\0' + "Tage"},
};

TEST(MoCatalogTest, ReadsBothByteOrders)
{
    for (const bool big : {false, true}) {
        const MoReadResult r = ParseMoCatalog(BuildMo(SampleEntries, big));
        ASSERT_TRUE(r.Ok) << r.Error.toStdString();
        const auto& m = r.Catalog.Messages;
        EXPECT_EQ(m.value("Memory is full"), QStringLiteral("Speicher ist voll"));
        EXPECT_EQ(m.value("Night On "), QStringLiteral("Nacht Ein "));
        EXPECT_EQ(m.value("File already exists.\n\rDo you really want to replace it ?"),
            QStringLiteral("Datei existiert.\n\rErsetzen ?"));
        EXPECT_EQ(m.value("day"), QStringLiteral("Tag")); // singular id, first form
        EXPECT_FALSE(m.contains("Untranslated"));
        EXPECT_FALSE(m.contains("Night On")); // ids are matched byte for byte
    }
}

TEST(MoCatalogTest, RefusesDamagedCatalogs)
{
    const QByteArray good = BuildMo(SampleEntries);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", QByteArray()});
    // Each damaged copy changes one thing. Word 2 (byte 8) is the count, byte 16 is the
    // translation table offset, bytes 36 and 40 are the length and offset of the second id, and
    // byte 4 is the revision, whose upper half 2 is an unknown major revision.
    cases.push_back({"shorter than the header", good.left(20)});
    cases.push_back({"truncated strings", good.left(good.size() - 10)});
    cases.push_back({"truncated tables", good.left(40)});
    QByteArray badMagic = good;
    badMagic[0] = 'x';
    cases.push_back({"wrong magic", badMagic});
    QByteArray hugeCount = good;
    PutWord(hugeCount, 8, 0x20000000);
    cases.push_back({"count beyond the file", hugeCount});
    QByteArray tableOutside = good;
    PutWord(tableOutside, 16, 0xFFFFFFF0);
    cases.push_back({"table offset beyond the file", tableOutside});
    QByteArray stringOutside = good;
    PutWord(stringOutside, 28 + 8 + 4, 0xFFFFFFF0); // offset of the second id
    cases.push_back({"string offset beyond the file", stringOutside});
    QByteArray lengthOutside = good;
    PutWord(lengthOutside, 28 + 8, 0xFFFFFFFF); // length of the second id
    cases.push_back({"string length beyond the file", lengthOutside});
    QByteArray revision = good;
    PutWord(revision, 4, 0x00020000);
    cases.push_back({"unknown major revision", revision});
    // A refusal must always come with a message and an empty catalog, never a partly filled one.
    for (const Case& c : cases) {
        const MoReadResult r = ParseMoCatalog(c.bytes);
        EXPECT_FALSE(r.Ok) << c.what;
        EXPECT_FALSE(r.Error.isEmpty()) << c.what;
        EXPECT_TRUE(r.Catalog.Messages.isEmpty()) << c.what;
    }
}

TEST(MoCatalogTest, RefusesCatalogsThatDoNotDeclareUtf8)
{
    const QByteArray headers[] = {
        "Content-Type: text/plain; charset=ISO-8859-1\n",
        "Content-Type: text/plain\n",
        "Project-Id-Version: x\n",
    };
    // A different charset, a missing charset, a missing Content-Type, or no header entry at all
    // are each refused as "Localization problem". The header fields are matched without regard to
    // case.
    for (const QByteArray& header : headers) {
        const MoReadResult r = ParseMoCatalog(BuildMo({{"", header}, {"On", "Ein"}}));
        EXPECT_FALSE(r.Ok) << header.constData();
        EXPECT_EQ(r.Error, QStringLiteral("Localization problem"));
    }
    const MoReadResult noHeader = ParseMoCatalog(BuildMo({{"On", "Ein"}}));
    EXPECT_EQ(noHeader.Error, QStringLiteral("Localization problem"));
    const MoReadResult lower = ParseMoCatalog(BuildMo({{"", "content-type: text/plain; charset=utf-8\n"}}));
    EXPECT_TRUE(lower.Ok);
}

class TranslationTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        programDir_ = TempPath(QStringLiteral("program"));
    }
    void TearDown() override
    {
        UseNoCatalog();
        PlexaTest::TearDown();
    }
    void WriteCatalog(const QString& folder, const QByteArray& bytes)
    {
        const QString dir = programDir_ + QStringLiteral("/Language/") + folder;
        QDir().mkpath(dir);
        WriteTestFile(dir + QStringLiteral("/kestrom.mo"), bytes);
    }
    QString programDir_;
};

// With no catalog loaded, tr_ returns the id itself. After loading, ids that are absent or differ
// by one byte also come back unchanged. The empty id gives an empty string and never the header.
TEST_F(TranslationTest, TrUsesTheCatalogAndFallsBackToTheId)
{
    EXPECT_EQ(tr_("Memory is full"), QStringLiteral("Memory is full"));
    WriteCatalog(QStringLiteral("de"), BuildMo(SampleEntries));
    const CatalogLoad load = UseLanguageIn(programDir_, "de");
    ASSERT_EQ(load.Status, CatalogStatus::Loaded);
    EXPECT_EQ(CatalogLanguage(), QByteArray("de"));
    EXPECT_EQ(tr_("Memory is full"), QStringLiteral("Speicher ist voll"));
    EXPECT_EQ(tr_("Night On "), QStringLiteral("Nacht Ein "));
    EXPECT_EQ(tr_("Night On"), QStringLiteral("Night On"));
    EXPECT_EQ(tr_("Untranslated"), QStringLiteral("Untranslated"));
    EXPECT_EQ(tr_(""), QString()); // never the catalog header
}

TEST_F(TranslationTest, CatalogLookupFallsBackToTheTwoLetterFolder)
{
    WriteCatalog(QStringLiteral("de"), BuildMo(SampleEntries));
    // The folder for the full code is used when it exists. Otherwise the two-letter folder is
    // used, and with neither the path is empty. A code containing ".." also gives an empty path.
    EXPECT_EQ(CatalogFilePath(programDir_, "de_AT"), programDir_ + QStringLiteral("/Language/de/kestrom.mo"));
    WriteCatalog(QStringLiteral("de_AT"), BuildMo(SampleEntries));
    EXPECT_EQ(CatalogFilePath(programDir_, "de_AT"), programDir_ + QStringLiteral("/Language/de_AT/kestrom.mo"));
    EXPECT_TRUE(CatalogFilePath(programDir_, "fr").isEmpty());
    EXPECT_TRUE(CatalogFilePath(programDir_, "../de").isEmpty());

    // A missing catalog is reported as Missing, and text stays in English.
    EXPECT_EQ(UseLanguageIn(programDir_, "fr").Status, CatalogStatus::Missing);
    EXPECT_EQ(tr_("Memory is full"), QStringLiteral("Memory is full"));
}

TEST_F(TranslationTest, RefusedCatalogLeavesEnglishAndReportsTheProblem)
{
    WriteCatalog(QStringLiteral("de"), BuildMo(SampleEntries));
    ASSERT_EQ(UseLanguageIn(programDir_, "de").Status, CatalogStatus::Loaded);
    WriteCatalog(QStringLiteral("pl"), BuildMo({{"", "Content-Type: text/plain; charset=CP1250\n"}, {"On", "Wl"}}));
    // Refusing the new catalog also drops the one loaded before, so tr_ returns ids and no
    // language is reported.
    const CatalogLoad load = UseLanguageIn(programDir_, "pl");
    EXPECT_EQ(load.Status, CatalogStatus::Refused);
    EXPECT_EQ(load.Error, QStringLiteral("Localization problem"));
    EXPECT_EQ(tr_("Memory is full"), QStringLiteral("Memory is full"));
    EXPECT_TRUE(CatalogLanguage().isEmpty());
}

TEST_F(TranslationTest, TranslatorIgnoresTheContext)
{
    WriteCatalog(QStringLiteral("de"), BuildMo(SampleEntries));
    ASSERT_EQ(UseLanguageIn(programDir_, "de").Status, CatalogStatus::Loaded);
    const CatalogTranslator translator;
    EXPECT_FALSE(translator.isEmpty());
    // The context is ignored, even when it is null. An id with no translation gives a null string
    // rather than the id.
    EXPECT_EQ(translator.translate("TFormOption", "Memory is full"), QStringLiteral("Speicher ist voll"));
    EXPECT_EQ(translator.translate(nullptr, "Memory is full"), QStringLiteral("Speicher ist voll"));
    EXPECT_TRUE(translator.translate("TFormOption", "Unknown").isNull());
}

TEST(LanguageDetectionTest, FirstVariableWinsAndCodesAreMended)
{
    struct Case {
        std::map<std::string, QByteArray> env;
        QByteArray code;
        int sprache;
    };
    // LANGUAGE is used before LANG, and an empty LANGUAGE is skipped. LC_ALL and LC_MESSAGES are
    // each used before LANG. From "fr:de" the first language, fr, decides. nb and nn both map to
    // 10, while ja, C, POSIX and no variable at all map to 5.
    const Case cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8", 4},
        {{{"LANGUAGE", "fr:de"}, {"LANG", "de_DE.UTF-8"}}, "fr:de", 7},
        {{{"LANGUAGE", ""}, {"LC_ALL", "it_IT"}, {"LANG", "de_DE"}}, "it_IT", 8},
        {{{"LC_MESSAGES", "sv_SE"}, {"LANG", "de_DE"}}, "sv_SE", 13},
        {{{"LANG", "da_DK.UTF-8"}}, "da_DK.UTF-8", 3},
        {{{"LANG", "nb_NO.UTF-8"}}, "nb_NO.UTF-8", 10},
        {{{"LANG", "nn_NO"}}, "nn_NO", 10},
        {{{"LANG", "fi_FI"}}, "fi_FI", 14},
        {{{"LANG", "ja_JP.UTF-8"}}, "ja_JP.UTF-8", 5},
        {{{"LC_ALL", "C.UTF-8"}}, "C.UTF-8", 5},
        {{{"LANG", "POSIX"}}, "POSIX", 5},
        {{}, "", 5},
    };
    for (const Case& c : cases) {
        const QByteArray code = SystemLanguageCode([&](const char* name) {
            const auto it = c.env.find(name);
            return it == c.env.end() ? QByteArray() : it->second;
        });
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(SpracheFuerCode(code), c.sprache) << code.constData();
        // Every language number the detection gives has a two-letter code.
        EXPECT_EQ(LanguageCode(SpracheFuerCode(code)).size(), 2);
    }
}

} // namespace
