#pragma once

// The translation platform: one catalog of the text domain "kestrom" at a
// time, looked up in "Language/<code>/kestrom.mo" of the program folder.
//
// Every text built in code goes through tr_(). Qt's own translation of the
// forms goes through CatalogTranslator, which reads the same catalog. After
// a language change the UI installs a CatalogTranslator (once), then has to
// deliver the posted LanguageChange at once,
//     QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
// so that every retranslateUi has run before the product texts are applied
// again; otherwise the queued event would later overwrite them.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <functional>
#include <memory>

inline constexpr const char* TextDomain = "kestrom";
// Our own catalogs of Qt's texts, beside the program's in Language/<code>/.
inline constexpr const char* QtTextDomain = "qt";

// The catalog file for a language code inside a program folder: the
// subfolder named by the code, else the one named by its first two letters.
// Empty when neither file exists.
QString CatalogFilePath(const QString& programDir, const QByteArray& code);

enum class CatalogStatus {
    Loaded, // the catalog is in use
    Missing, // no catalog for the language: texts stay English
    Refused, // the file is damaged or not UTF-8: texts stay English
};

struct CatalogLoad {
    CatalogStatus Status = CatalogStatus::Missing;
    QString Path;
    QString Error; // for Refused; "Localization problem" when not UTF-8
};

// Switches the platform to the language code. Anything but a loaded catalog
// leaves the platform without a catalog, so texts are the English ids.
CatalogLoad UseLanguageIn(const QString& programDir, const QByteArray& code);
CatalogLoad UseLanguage(const QByteArray& code); // in AppDir
void UseNoCatalog();
// The code whose catalog is in use; empty without one.
QByteArray CatalogLanguage();

// The translation of a message id in the current catalog; the id itself
// (as UTF-8) when there is no catalog or the id is not in it.
QString tr_(const char* msgid);

// A translator that answers every context from the current catalog.
class CatalogTranslator : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
        int n = -1) const override;
    // Qt does not install an empty translator; this one has no file of its
    // own but answers from the platform's catalog.
    bool isEmpty() const override { return false; }
};

// Qt's own texts (file dialog, standard buttons, print dialogs, context
// menus, key names) for one of our language codes. Our own catalog
// "Language/<code>/qt.mo" of the program folder, where we ship one, answers
// first (its ids are "context\x04source"); Qt's catalog from Qt's translations
// folder answers the rest. Without either Qt's texts stay English.
struct QtTexts {
    std::unique_ptr<QTranslator> Translator; // null: nothing to install
    QStringList Catalogs; // file names of the catalogs in use, ours first
    QString Error; // our catalog exists but was refused; Qt's alone is used
};
QtTexts QtTextsIn(const QString& programDir, const QString& qtTranslationsDir, const QByteArray& code);
QtTexts QtTextsFor(const QByteArray& code); // AppDir, QtTranslationsDir()
QString QtTranslationsDir();

// The system's language code: the first non-empty of LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG, read through env (qgetenv by default).
using EnvironmentLookup = std::function<QByteArray(const char* name)>;
QByteArray SystemLanguageCode(const EnvironmentLookup& env);
QByteArray SystemLanguageCode();

// `Sprache` for a system language code: the position of its first two
// letters in LanguageCodes, 5 (English) when it is none of them. Danish
// systems say "da" and Norwegian ones "nb" or "nn"; their catalogs are "dk"
// and "no".
int SpracheFuerCode(const QByteArray& code);
