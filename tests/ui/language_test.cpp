/*
 * Checks how the program picks its interface language at start and how it changes that language at
 * run time. The first test sets the locale variables and an optional Config.ini before
 * CreateWindows, then reads the global Sprache and one menu caption. The other tests start the
 * main form in English, set Sprache, call SpracheUebersetzen, and compare several things:
 * captions, Qt's own translated texts, the catalog list from QtTextsFor and the print preview's
 * buttons. LanguageTest saves the four locale variables in SetUp and writes them back in TearDown,
 * so the qputenv calls made here reach no later test.
 */
#include "shell/forms.h"
#include "shell/main_form.h"
#include "project/project_globals.h"
#include "io/settings.h"
#include "texts/language_codes.h"
#include "texts/translation.h"
#include "print/form_print.h"
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QKeySequence>

namespace {

// Adds nothing to UiTest but keeping the process's locale environment the same before and after
// each test.
class LanguageTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Values are pushed in the order of Names, and TearDown depends on that because it pairs
        // saved_[i] with Names[i] by position.
        for (const char* name : Names)
            saved_.push_back(qgetenv(name));
    }
    void TearDown() override
    {
        for (size_t i = 0; i < std::size(Names); ++i)
            qputenv(Names[i], saved_[i]);
        UiTest::TearDown();
    }
    // The locale variables these tests overwrite, listed in the usual gettext order of precedence,
    // LANGUAGE first and LANG last.
    static constexpr const char* Names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<QByteArray> saved_;
};

// Finds a main-form action by object name and returns its text, so it can only be called while
// MainForm exists, between CreateWindows and DestroyForms.
QString Caption(const char* action)
{
    return MainForm->findChild<QAction*>(QString::fromLatin1(action))->text();
}

TEST_F(LanguageTest, SystemLanguageAndSettingsFile)
{
    // Describes one start: the LANG value, an optional Language entry for Config.ini, the Sprache
    // index expected afterwards and the expected caption of the MenuKestromWrite action.
    struct Case {
        const char* lang;
        const char* settingsLanguage; // nullptr: no settings file
        int sprache;
        const char* writeCaption;
    };
    // nb_NO and nn_NO both expect index 10 and the same caption. The last case keeps a German LANG
    // but writes Language=fr and expects 7 rather than 4, so the settings file decides over the
    // system language.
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
        // The three variables that take precedence over LANG are set empty, so LANG is the only
        // one that carries a value.
        qputenv("LANGUAGE", "");
        qputenv("LC_ALL", "");
        qputenv("LC_MESSAGES", "");
        qputenv("LANG", c.lang);
        // The settings folder is removed and made again for each case, so no Config.ini left by an
        // earlier case or test is read.
        const QString folder = ConfigHome() + QStringLiteral("/OrvaneSystems/Plexa/");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        // The INI is written with CRLF line ends and a [Settings] section; when settingsLanguage
        // is null, no file exists at all.
        if (c.settingsLanguage != nullptr)
            WriteTestFile(folder + QStringLiteral("Config.ini"),
                QByteArray("[Settings]\r\nLanguage=") + c.settingsLanguage + "\r\n");
        CreateWindows();
        EXPECT_EQ(Sprache, c.sprache);
        EXPECT_EQ(Caption("MenuKestromWrite"), QString::fromUtf8(c.writeCaption));
        // Tearing the forms down on each pass lets the next CreateWindows start fresh and read the
        // environment again.
        DestroyForms();
    }
}

TEST_F(LanguageTest, ChangingTheLanguageRetranslatesEveryCaption)
{
    qputenv("LANGUAGE", "en");
    CreateWindows();
    // Starten with an empty argument list has to succeed before any caption is compared.
    ASSERT_TRUE(MainForm->Starten({}));
    EXPECT_EQ(MainForm->findChild<QMenu*>(QStringLiteral("MenuFile"))->title(), QStringLiteral("File"));
    // Sprache is set directly, and SpracheUebersetzen is the call that retranslates the menus and
    // actions that already exist.
    Sprache = 13; // Swedish
    MainForm->SpracheUebersetzen();
    EXPECT_EQ(MainForm->findChild<QMenu*>(QStringLiteral("MenuFile"))->title(), QStringLiteral("Arkiv"));
    EXPECT_EQ(Caption("MenuKestromWrite"), QStringLiteral("Programmera Plexa V2"));
    EXPECT_EQ(Caption("MenuPDF"), QString::fromUtf8("Plexa V2 - Hj\u00e4lp"));
    EXPECT_EQ(Caption("MenuNew"), QStringLiteral("Ny"));
    // The settings keep the new language.
    DestroyForms();
    // DestroyForms writes the settings, and index 13 is stored as the code sv.
    EXPECT_TRUE(ReadTestFile(ConfigHome() + QStringLiteral("/OrvaneSystems/Plexa/Config.ini")).contains("Language=sv"));
}

// Qt's own texts (file dialogs, key names) come in the program's language
// too, from Qt's catalogs and ours, and go back to English with it.
TEST_F(LanguageTest, QtsOwnTextsFollowTheLanguage)
{
    qputenv("LANGUAGE", "en");
    CreateWindows();
    ASSERT_TRUE(MainForm->Starten({}));
    // Builds the same key chord on each call, so the text shows whichever translators are
    // installed at that moment.
    const auto keys = [] {
        return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete).toString(QKeySequence::NativeText);
    };
    EXPECT_EQ(keys(), QStringLiteral("Ctrl+Shift+Del"));
    Sprache = 4; // German
    MainForm->SpracheUebersetzen();
    EXPECT_EQ(keys(), QStringLiteral("Strg+Umschalt+Entf"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Datei&name:"));
    // Standard buttons of Qt's dialogs, as a message box or a button box shows them.
    const QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::No);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    // The No button may carry a mnemonic ampersand, which is removed before the comparison.
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text().remove(u'&'), QStringLiteral("Nein"));
    // Swedish: Qt's system catalogs have no base catalog for it; ours stands in.
    Sprache = LanguageIndex("sv");
    MainForm->SpracheUebersetzen();
    EXPECT_EQ(keys(), QStringLiteral("Ctrl+Skift+Del"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Files of type:"), QStringLiteral("Filtyp:"));
    EXPECT_EQ(
        QCoreApplication::translate("QFileSystemModel", "Date Modified"), QString::fromUtf8("\u00c4ndringsdatum"));
    // The box is built after the switch, so its standard buttons take their texts from the Swedish
    // translators.
    const QDialogButtonBox svBox(QDialogButtonBox::Yes | QDialogButtonBox::Discard);
    EXPECT_EQ(svBox.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ja"));
    EXPECT_EQ(svBox.button(QDialogButtonBox::Discard)->text(), QStringLiteral("F\u00f6rkasta"));
    {
        QFileDialog dialog(MainForm);
        // This forces Qt's own widget dialog, whose labels can be found by object name; the option
        // is set before any label is read.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const auto label = [&dialog](const char* name) {
            const auto* l = dialog.findChild<QLabel*>(QString::fromLatin1(name));
            // A label that can't be found yields an empty string, so the check fails as a mismatch
            // instead of dereferencing null.
            return l == nullptr ? QString() : l->text();
        };
        EXPECT_EQ(label("lookInLabel"), QString::fromUtf8("S\u00f6k i:"));
        EXPECT_EQ(label("fileNameLabel"), QStringLiteral("Fil&namn:"));
        EXPECT_EQ(label("fileTypeLabel"), QStringLiteral("Filtyp:"));
    }
    // Norwegian: the program speaks Bokmål, Qt's system catalog Nynorsk
    // ("Leit i:", "Lagra"); ours puts Bokmål over it.
    Sprache = LanguageIndex("no");
    MainForm->SpracheUebersetzen();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Se i:"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("&Lagre"));
    EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Size"), QString::fromUtf8("St\u00f8rrelse"));
    // Portuguese: the program speaks European Portuguese, Qt's system base
    // catalog Brazilian ("Salvar", "Arquivos"); ours puts European over it.
    Sprache = LanguageIndex("pt");
    MainForm->SpracheUebersetzen();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("&Guardar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Files of type:"), QStringLiteral("Ficheiros do tipo:"));
    // Switching back to English must bring back the English key names, so the earlier translators
    // no longer answer.
    Sprache = SpracheEnglisch;
    MainForm->SpracheUebersetzen();
    EXPECT_EQ(keys(), QStringLiteral("Ctrl+Shift+Del"));

    // Which catalogs answer for Qt in each language, and texts of every Qt
    // window the program shows: the file dialog with its columns and its
    // overwrite question, the standard buttons, the print dialog with its
    // properties and page setup, the context menu of an edit field.
    struct Case {
        const char* code;
        // The catalog file names that QtTextsFor reports for the code, in order. ca, de and en
        // list only a .qm file; every other code lists qt.mo before its .qm.
        QStringList catalogs;
    };
    // The ASSERT below needs exactly one case for each language, so adding a language without a
    // case stops the test.
    const Case cases[] = {
        {"ca", {QStringLiteral("qt_ca.qm")}},
        {"cs", {QStringLiteral("qt.mo"), QStringLiteral("qt_cs.qm")}},
        {"dk", {QStringLiteral("qt.mo"), QStringLiteral("qt_da.qm")}},
        {"de", {QStringLiteral("qt_de.qm")}},
        {"en", {QStringLiteral("qt_en.qm")}},
        {"es", {QStringLiteral("qt.mo"), QStringLiteral("qt_es.qm")}},
        {"fr", {QStringLiteral("qt.mo"), QStringLiteral("qt_fr.qm")}},
        {"it", {QStringLiteral("qt.mo"), QStringLiteral("qt_it.qm")}},
        {"nl", {QStringLiteral("qt.mo"), QStringLiteral("qt_nl.qm")}},
        {"no", {QStringLiteral("qt.mo"), QStringLiteral("qt_nn.qm")}},
        {"pl", {QStringLiteral("qt.mo"), QStringLiteral("qt_pl.qm")}},
        {"pt", {QStringLiteral("qt.mo"), QStringLiteral("qt_pt_BR.qm")}},
        {"sv", {QStringLiteral("qt.mo"), QStringLiteral("qt_sv.qm")}},
        {"fi", {QStringLiteral("qt.mo"), QStringLiteral("qt_fi.qm")}},
    };
    // Source texts of Qt windows that the program shows. Each must come back unchanged in English
    // and changed in every other language.
    const struct {
        const char* context;
        const char* source;
    } texts[] = {
        {"QPlatformTheme", "Cancel"},
        {"QPlatformTheme", "&Yes"},
        {"QPlatformTheme", "Save"},
        {"QFileDialog", "File &name:"},
        {"QFileDialog", "Files of type:"},
        {"QFileDialog", "Look in:"},
        {"QFileDialog", "Detail View"},
        {"QFileDialog", "%1 already exists.\nDo you want to replace it?"},
        {"QFileSystemModel", "Size"},
        {"QFileSystemModel", "Date Modified"},
        {"QPrintDialog", "&Print"},
        {"QPrintWidget", "P&roperties"},
        {"QPageSetupWidget", "Page size:"},
        {"QPrintSettingsOutput", "Copies:"},
        {"QLineEdit", "&Paste"},
    };
    // The print preview's tool bar is the program's own.
    const struct {
        const char* name;
        const char* english;
    } previewButtons[] = {{"TntButtonPrint", "Print..."}, {"TntButtonPrev", "Prev"}, {"TntButtonNext", "Next"}};
    ASSERT_EQ(std::size(cases), static_cast<size_t>(SpracheAnzahl));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // This flag decides whether each comparison below expects the English text or a different
        // one.
        const bool english = QByteArray(c.code) == "en";
        Sprache = LanguageIndex(c.code);
        MainForm->SpracheUebersetzen();
        EXPECT_EQ(QtTextsFor(c.code).Catalogs, c.catalogs);
        for (const auto& t : texts) {
            // translate returns the source text when no installed translator has an entry, so
            // equality here means the text stayed untranslated.
            EXPECT_EQ(QCoreApplication::translate(t.context, t.source) == QString::fromUtf8(t.source), english)
                << t.context << " " << t.source;
        }
        const QDialogButtonBox buttons(QDialogButtonBox::Discard | QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Discard)->text() == QStringLiteral("Discard"), english);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text() == QStringLiteral("Cancel"), english);
        for (const auto& b : previewButtons) {
            const auto* button = FormPrint->findChild<QPushButton*>(QString::fromLatin1(b.name));
            // ASSERT_NE ends this case before a null button would be dereferenced.
            ASSERT_NE(button, nullptr) << b.name;
            EXPECT_EQ(button->text() == QString::fromLatin1(b.english), english) << b.name;
        }
    }
}

} // namespace
