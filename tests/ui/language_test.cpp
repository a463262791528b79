#include "shell/forms.h"
#include "shell/main_form.h"
#include "project/project_globals.h"
#include "io/settings.h"
#include "texts/language_codes.h"
#include "texts/translation.h"
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QKeySequence>

namespace {

class LanguageTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        for (const char* name : Names)
            saved_.push_back(qgetenv(name));
    }
    void TearDown() override
    {
        for (size_t i = 0; i < std::size(Names); ++i)
            qputenv(Names[i], saved_[i]);
        UiTest::TearDown();
    }
    static constexpr const char* Names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<QByteArray> saved_;
};

QString Caption(const char* action)
{
    return MainForm->findChild<QAction*>(QString::fromLatin1(action))->text();
}

TEST_F(LanguageTest, SystemLanguageAndSettingsFile)
{
    struct Case {
        const char* lang;
        const char* settingsLanguage; // nullptr: no settings file
        int sprache;
        const char* writeCaption;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", nullptr, 4, "Plexa V2 programmieren"},
        {"da_DK.UTF-8", nullptr, 3, "Programm\u00e9r Plexa V2"},
        {"nb_NO.UTF-8", nullptr, 10, "Programmer Plexa V2"},
        {"nn_NO.UTF-8", nullptr, 10, "Programmer Plexa V2"},
        {"ja_JP.UTF-8", nullptr, 5, "Program Plexa V2"},
        {"de_DE.UTF-8", "fr", 7, "Programmer Plexa V2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        qputenv("LANGUAGE", "");
        qputenv("LC_ALL", "");
        qputenv("LC_MESSAGES", "");
        qputenv("LANG", c.lang);
        const QString folder = ConfigHome() + QStringLiteral("/OrvaneSystems/Plexa/");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        if (c.settingsLanguage != nullptr)
            WriteTestFile(folder + QStringLiteral("Config.ini"),
                QByteArray("[Settings]\r\nLanguage=") + c.settingsLanguage + "\r\n");
        CreateWindows();
        EXPECT_EQ(Sprache, c.sprache);
        EXPECT_EQ(Caption("MenuKestromWrite"), QString::fromUtf8(c.writeCaption));
        DestroyForms();
    }
}

TEST_F(LanguageTest, ChangingTheLanguageRetranslatesEveryCaption)
{
    qputenv("LANGUAGE", "en");
    CreateWindows();
    ASSERT_TRUE(MainForm->Starten({}));
    EXPECT_EQ(MainForm->findChild<QMenu*>(QStringLiteral("MenuFile"))->title(), QStringLiteral("File"));
    Sprache = 13; // Swedish
    MainForm->SpracheUebersetzen();
    EXPECT_EQ(MainForm->findChild<QMenu*>(QStringLiteral("MenuFile"))->title(), QStringLiteral("Arkiv"));
    EXPECT_EQ(Caption("MenuKestromWrite"), QStringLiteral("Programmera Plexa V2"));
    EXPECT_EQ(Caption("MenuPDF"), QString::fromUtf8("Plexa V2 - Hj\u00e4lp"));
    EXPECT_EQ(Caption("MenuNew"), QStringLiteral("Ny"));
    // The settings keep the new language.
    DestroyForms();
    EXPECT_TRUE(ReadTestFile(ConfigHome() + QStringLiteral("/OrvaneSystems/Plexa/Config.ini")).contains("Language=sv"));
}

// Qt's own texts (file dialogs, key names) come in the program's language
// too, from Qt's translations, and go back to English with it.
TEST_F(LanguageTest, QtsOwnTextsFollowTheLanguage)
{
    qputenv("LANGUAGE", "en");
    CreateWindows();
    ASSERT_TRUE(MainForm->Starten({}));
    const auto keys = [] { return QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText); };
    EXPECT_EQ(keys(), QStringLiteral("Ctrl+N"));
    Sprache = 4; // German
    MainForm->SpracheUebersetzen();
    EXPECT_EQ(keys(), QStringLiteral("Strg+N"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Datei&name:"));
    // Standard buttons of Qt's dialogs, as a message box or a button box shows them.
    const QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::No);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text().remove(u'&'), QStringLiteral("Nein"));
    Sprache = 7; // French
    MainForm->SpracheUebersetzen();
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    Sprache = 5;
    MainForm->SpracheUebersetzen();
    EXPECT_EQ(keys(), QStringLiteral("Ctrl+N"));
    // Every language of the program finds a catalog of Qt's, and in it the
    // standard buttons of Qt's dialogs where the system has Qt's base catalog
    // for the language (Debian has none for Swedish).
    for (const char* code : LanguageCodes)
        EXPECT_NE(QtTranslatorFor(code), nullptr) << code;
    for (int sprache = 1; sprache <= SpracheAnzahl; ++sprache) {
        const QByteArray code = LanguageCode(sprache);
        if (code == "sv")
            continue;
        Sprache = sprache;
        MainForm->SpracheUebersetzen();
        const QDialogButtonBox buttons(QDialogButtonBox::Discard);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Discard)->text() == QStringLiteral("Discard"), code == "en")
            << code.constData();
    }
}

} // namespace
