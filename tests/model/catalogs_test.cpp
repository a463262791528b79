/*
 * Checks the translation catalogs. The po files must cover every template id, without fuzzy or
 * empty entries, with the same placeholders, product word, trailing blanks and line breaks, and
 * with English equal to the source. The Qt text catalogs are checked the same way. xgettext and a
 * scan of the .ui forms show that the template holds every id of the code and forms. The built
 * catalogs must load from the program folder and answer, with our Qt texts taking priority over
 * Qt's own. ReadPo parses a po file into a map keyed as the compiled catalog keys it.
 * BuiltCatalogsTest unloads any catalog after each test.
 */
#include "texts/language_codes.h"
#include "texts/messages.h"
#include "test_environment.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

namespace {

struct PoEntry {
    QByteArray msgstr;
    bool fuzzy = false;
};

QByteArray Unescape(const QByteArray& quoted)
{
    QByteArray out;
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        const char c = quoted[i];
        if (c != '\\' || i + 1 == quoted.size()) {
            out += c;
            continue;
        }
        const char e = quoted[++i];
        out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
    }
    return out;
}

// A small reader of the .po/.pot files that msgmerge writes: msgctxt, msgid
// and msgstr with continuation lines, flags in "#," comments. An entry with a
// context is keyed "context\x04id", as in the compiled catalog. Plural entries
// are not used by the program.
std::map<QByteArray, PoEntry> ReadPo(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::map<QByteArray, PoEntry> entries;
    QByteArray ctx, id, str;
    // Points to the field that continuation lines extend. It is null before the first keyword and
    // after each flush, so stray quoted lines are ignored.
    QByteArray* current = nullptr;
    bool fuzzy = false, obsolete = false, hasContext = false;
    // Runs at each blank line and at the end of the file. It skips the header entry, whose id is
    // empty, and obsolete entries. A later entry with the same key replaces an earlier one.
    auto flush = [&] {
        if (current != nullptr && !obsolete && !id.isEmpty())
            entries[hasContext ? ctx + '\x04' + id : id] = {str, fuzzy};
        ctx.clear();
        hasContext = false;
        id.clear();
        str.clear();
        current = nullptr;
        fuzzy = obsolete = false;
    };
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty()) {
            flush();
        } else if (line.startsWith("#,")) {
            // The fuzzy flag sticks once any "#," line of the entry holds it.
            fuzzy = fuzzy || line.contains("fuzzy");
        } else if (line.startsWith("#~")) {
            obsolete = true;
        } else if (line.startsWith("msgctxt ")) {
            current = &ctx;
            hasContext = true;
            // Strips the keyword, the blank and the opening quote (9 characters), and the closing
            // quote: msgctxt "Menu" gives Menu.
            ctx = Unescape(line.mid(9, line.size() - 10));
        } else if (line.startsWith("msgid ")) {
            current = &id;
            // The prefix msgid " is 7 characters long, and msgstr " is 8 in the next branch.
            id = Unescape(line.mid(7, line.size() - 8));
        } else if (line.startsWith("msgstr ")) {
            current = &str;
            str = Unescape(line.mid(8, line.size() - 9));
        } else if (line.startsWith('"') && current != nullptr) {
            *current += Unescape(line.mid(1, line.size() - 2));
        }
    }
    // Stores the last entry when the file does not end with a blank line.
    flush();
    return entries;
}

QString PoDir()
{
    return QStringLiteral(PLEXA_SOURCE_DIR "/po/");
}

TEST(CatalogsTest, EveryMessageIsTranslatedInEveryLanguage)
{
    const auto pot = ReadPo(PoDir() + QStringLiteral("kestrom.pot"));
    // More than 200 ids show that the template was found and parsed, not read as empty.
    ASSERT_GT(pot.size(), 200u);
    for (const char* code : LanguageCodes) {
        const auto po = ReadPo(PoDir() + QString::fromLatin1(code) + QStringLiteral(".po"));
        for (const auto& [id, unused] : pot) {
            const auto it = po.find(id);
            ASSERT_NE(it, po.end()) << code << ": missing " << id.constData();
            EXPECT_FALSE(it->second.msgstr.isEmpty()) << code << ": empty " << id.constData();
            EXPECT_FALSE(it->second.fuzzy) << code << ": fuzzy " << id.constData();
            const QByteArray& text = it->second.msgstr;
            // Each translation must keep the XX placeholder, the product word, a trailing blank
            // and the \n\r break exactly when its source has them.
            EXPECT_EQ(text.contains("XX"), id.contains("XX")) << code << ": placeholder in " << id.constData();
            EXPECT_EQ(text.contains("KESTROM kora"), id.contains("KESTROM kora")) << code << ": product word";
            EXPECT_EQ(text.endsWith(' '), id.endsWith(' ')) << code << ": trailing blank in " << id.constData();
            EXPECT_EQ(text.contains("\n\r"), id.contains("\n\r")) << code << ": line break in " << id.constData();
            EXPECT_TRUE(QByteArray(code) != "en" || text == id) << id.constData();
        }
        // The reverse check: a language file may hold no id that the template lacks.
        for (const auto& [id, entry] : po)
            EXPECT_TRUE(pot.count(id) == 1) << code << ": not in the template: " << id.constData();
    }
}

// Our catalogs of Qt's texts (po/qt/<code>.po): every entry translated, its
// placeholders, accelerator and line breaks kept. The Swedish one holds every
// text of the Qt windows the program shows; the others hold some of them.
TEST(CatalogsTest, QtsTextsAreTranslatedInOurQtCatalogs)
{
    // The Swedish Qt catalog serves as the full list of Qt texts the program shows; every other Qt
    // catalog may hold only keys from it.
    const auto all = ReadPo(PoDir() + QStringLiteral("qt/sv.po"));
    ASSERT_GT(all.size(), 300u);
    const QStringList files = QDir(PoDir() + QStringLiteral("qt")).entryList({QStringLiteral("*.po")}, QDir::Files);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const auto po = ReadPo(PoDir() + QStringLiteral("qt/") + name);
        EXPECT_FALSE(po.empty());
        for (const auto& [key, entry] : po) {
            const qsizetype separator = key.indexOf('\x04');
            // A Qt text needs its context, so every key must have a non-empty part before the
            // separator.
            ASSERT_GT(separator, 0) << "no Qt context: " << key.constData();
            EXPECT_EQ(all.count(key), 1u) << "not a text of the Qt windows shown: " << key.constData();
            const QByteArray id = key.mid(separator + 1);
            const QByteArray& text = entry.msgstr;
            EXPECT_FALSE(text.isEmpty()) << "empty " << key.constData();
            EXPECT_FALSE(entry.fuzzy) << "fuzzy " << key.constData();
            for (const char* placeholder : {"%1", "%2"})
                EXPECT_EQ(text.contains(placeholder), id.contains(placeholder)) << key.constData();
            // Qt finds a button's access key by the '&'; a lost one leaves the
            // button without it.
            EXPECT_EQ(text.count('&'), id.count('&')) << "access key in " << key.constData();
            EXPECT_EQ(text.count('\n'), id.count('\n')) << "line breaks in " << key.constData();
            EXPECT_EQ(text.endsWith(' '), id.endsWith(' ')) << "trailing blank in " << key.constData();
        }
    }
}

// The template must hold every id that the code passes to tr_().
TEST(CatalogsTest, TemplateHoldsEveryIdOfTheCode)
{
    const QString xgettext = QStandardPaths::findExecutable(QStringLiteral("xgettext"));
    if (xgettext.isEmpty())
        GTEST_SKIP() << "xgettext not installed";
    QStringList sources;
    for (const char* dir : {"model", "device", "files", "ui", "simulation"}) {
        QDirIterator it(QStringLiteral(PLEXA_SOURCE_DIR "/") + QString::fromLatin1(dir),
            {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            sources << it.next();
    }
    QTemporaryDir tmp;
    const QString out = tmp.filePath(QStringLiteral("code.pot"));
    QProcess p;
    // With -k the default keywords are off, so only tr_ calls are collected. --force-po writes the
    // output even when no id is found, so ReadPo always has a file to open.
    p.start(xgettext,
        QStringList{QStringLiteral("--from-code=UTF-8"), QStringLiteral("--language=C++"), QStringLiteral("-k"),
            QStringLiteral("--keyword=tr_"), QStringLiteral("--force-po"), QStringLiteral("-o"), out}
            + sources);
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const auto code = ReadPo(out);
    const auto pot = ReadPo(PoDir() + QStringLiteral("kestrom.pot"));
    for (const auto& [id, unused] : code)
        EXPECT_EQ(pot.count(id), 1u) << "run po/update.sh: not in the template: " << id.constData();
}

// The texts of the forms: every <string> of a .ui file that is not marked
// notr="true" is looked up in the catalog when the form is translated.
TEST(CatalogsTest, TemplateHoldsEveryTextOfTheForms)
{
    const auto pot = ReadPo(PoDir() + QStringLiteral("kestrom.pot"));
    int forms = 0;
    for (const char* dir : {"model", "device", "files", "ui", "simulation"}) {
        QDirIterator it(QStringLiteral(PLEXA_SOURCE_DIR "/") + QString::fromLatin1(dir), {QStringLiteral("*.ui")},
            QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            ++forms;
            QXmlStreamReader xml(&file);
            while (!xml.atEnd()) {
                xml.readNext();
                // Only <string> elements carry form texts; every other token is skipped.
                if (!xml.isStartElement() || xml.name() != QLatin1String("string"))
                    continue;
                const bool notr = xml.attributes().value(QLatin1String("notr")) == QLatin1String("true");
                const QByteArray text = xml.readElementText(QXmlStreamReader::SkipChildElements).toUtf8();
                if (!notr && !text.isEmpty()) {
                    EXPECT_EQ(pot.count(text), 1u) << "run po/update.sh: not in the template: " << text.constData()
                                                   << " (" << file.fileName().toStdString() << ")";
                }
            }
            EXPECT_FALSE(xml.hasError()) << file.fileName().toStdString() << ": " << xml.errorString().toStdString();
        }
    }
    // At least one form must be found, or the directory scan has silently matched nothing.
    EXPECT_GT(forms, 0);
}

// Unloads the catalog after each test, so a language loaded here does not change the texts seen by
// later tests.
class BuiltCatalogsTest : public PlexaTest {
protected:
    void TearDown() override
    {
        UseNoCatalog();
        PlexaTest::TearDown();
    }
};

TEST_F(BuiltCatalogsTest, EveryLanguageLoadsFromTheProgramFolder)
{
    for (const char* code : LanguageCodes) {
        const CatalogLoad load = UseLanguageIn(QStringLiteral(PLEXA_PROGRAM_DIR), code);
        EXPECT_EQ(load.Status, CatalogStatus::Loaded) << code << " " << load.Error.toStdString();
        // Message 51 must have a text in every language, which shows that the loaded catalog
        // answers.
        EXPECT_FALSE(MessageText(51).isEmpty());
    }
}

// Our catalog of Qt's texts answers first, Qt's own the texts ours lacks; a
// damaged catalog of ours is reported and leaves Qt's own in use.
TEST_F(BuiltCatalogsTest, QtsTextsFromOurCatalogOverQts)
{
    const QString program = QStringLiteral(PLEXA_PROGRAM_DIR);
    const QtTexts sv = QtTextsIn(program, QtTranslationsDir(), "sv");
    ASSERT_NE(sv.Translator, nullptr);
    EXPECT_TRUE(sv.Error.isEmpty()) << sv.Error.toStdString();
    ASSERT_FALSE(sv.Catalogs.isEmpty());
    // Our qt.mo must come first in Catalogs, because the translator asks the catalogs in that
    // order.
    EXPECT_EQ(sv.Catalogs.front(), QStringLiteral("qt.mo"));
    EXPECT_EQ(sv.Translator->translate("QFileDialog", "File &name:"), QStringLiteral("Fil&namn:"));
    EXPECT_EQ(sv.Translator->translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    // The context decides: the same source text in another context is not ours.
    EXPECT_TRUE(sv.Translator->translate("QNoSuchContext", "File &name:").isNull());
    // Qt's own Swedish catalog may be absent from QtTranslationsDir, so it is checked only when
    // present.
    if (sv.Catalogs.size() > 1) { // Qt's Swedish catalog below ours
        EXPECT_EQ(sv.Translator->translate("QColorDialog", "&Basic colors"), QString::fromUtf8("&Basf\u00e4rger"));
    }
    // A language without a catalog of ours has Qt's alone.
    const QtTexts de = QtTextsIn(program, QtTranslationsDir(), "de");
    // Qt may ship no German catalog at all, in which case there is no translator to check.
    if (de.Translator) {
        EXPECT_FALSE(de.Catalogs.contains(QStringLiteral("qt.mo")));
    }
    // Every language answers every text of the Qt windows the program shows,
    // from our catalog or Qt's.
    const auto shown = ReadPo(PoDir() + QStringLiteral("qt/sv.po"));
    for (const char* code : LanguageCodes) {
        if (QByteArray(code) == "en")
            continue;
        const QtTexts texts = QtTextsIn(program, QtTranslationsDir(), code);
        ASSERT_NE(texts.Translator, nullptr) << code;
        for (const auto& [key, unused] : shown) {
            const qsizetype separator = key.indexOf('\x04');
            const QByteArray context = key.left(separator);
            const QByteArray source = key.mid(separator + 1);
            // Only non-empty answers are required, since each text may come from our catalog or
            // from Qt's.
            EXPECT_FALSE(texts.Translator->translate(context.constData(), source.constData()).isEmpty())
                << code << ": " << context.constData() << " " << source.constData();
        }
    }

    // A qt.mo that cannot be read must be named in Error and left out of Catalogs. A translator
    // must exist exactly when some other catalog still loaded.
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("Language/sv")));
    QFile damaged(dir.filePath(QStringLiteral("Language/sv/qt.mo")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a catalog at all, but long enough");
    damaged.close();
    const QtTexts refused = QtTextsIn(dir.path(), QtTranslationsDir(), "sv");
    EXPECT_TRUE(refused.Error.contains(QStringLiteral("qt.mo"))) << refused.Error.toStdString();
    EXPECT_FALSE(refused.Catalogs.contains(QStringLiteral("qt.mo")));
    EXPECT_EQ(refused.Translator != nullptr, !refused.Catalogs.isEmpty());
    // No catalog anywhere: nothing to install, no error.
    QTemporaryDir empty;
    // No catalog in either folder: no translator is created and no error is reported.
    const QtTexts none = QtTextsIn(empty.path(), empty.path(), "sv");
    EXPECT_EQ(none.Translator, nullptr);
    EXPECT_TRUE(none.Error.isEmpty());
}

TEST_F(BuiltCatalogsTest, MessagesInGerman)
{
    ASSERT_EQ(UseLanguageIn(QStringLiteral(PLEXA_PROGRAM_DIR), "de").Status, CatalogStatus::Loaded);
    EXPECT_EQ(MessageText(51), QStringLiteral("Speicher ist voll"));
    EXPECT_EQ(MessageText(150), QStringLiteral("Fehler KNX: Server")); // "Server" stays
    EXPECT_EQ(MessageText(153), QStringLiteral("Fehler KNX: Programm"));
    // The literal is split after \xA4 because a hex escape would otherwise also take the following
    // d as a digit.
    EXPECT_EQ(MessageText(102), QString::fromUtf8("Plexa V2 nicht angeschlossen oder besch\xC3\xA4" "digt"));
    EXPECT_EQ(MessageText(9999), QStringLiteral("Unbekannter Fehler"));
    EXPECT_EQ(MessageText(2001), QStringLiteral("Das Projekt wurde ge\u00e4ndert.\n\rM\u00f6chten Sie es speichern?"));
    // 8785 hours is one more than 366 * 24.
    EXPECT_EQ(StundenDauerText(8785), QStringLiteral("> 1 Jahr"));
    EXPECT_EQ(WochentagRegelText(1, 1, 1), QStringLiteral("Erster Montag im Januar"));
    EXPECT_EQ(CheckText(4), QStringLiteral("24h Nacht ein "));
}

} // namespace
