#include "texts/translation.h"

#include "texts/language_codes.h"
#include "texts/mo_catalog.h"
#include "io/settings.h"

#include <QFileInfo>
#include <QLibraryInfo>

#include <initializer_list>
#include <vector>

namespace {

struct Platform {
    QByteArray language;
    MoCatalog catalog;
};

Platform& Current()
{
    static Platform platform;
    return platform;
}

QString CatalogFile(const QString& programDir, const QByteArray& folder, const char* domain)
{
    QString dir = programDir;
    if (!dir.isEmpty() && !dir.endsWith(u'/'))
        dir += u'/';
    return dir + QStringLiteral("Language/") + QString::fromLatin1(folder) + u'/' + QString::fromLatin1(domain)
        + QStringLiteral(".mo");
}

// A code names a folder: no path separators, no "..".
bool SafeFolderName(const QByteArray& code)
{
    return !code.isEmpty() && !code.contains('/') && !code.contains('\\') && !code.contains('\0') && code != "."
        && code != "..";
}

// The file of a text domain for a code: the folder named by the code, else
// the one named by its first two letters; empty when neither exists.
QString DomainFilePath(const QString& programDir, const QByteArray& code, const char* domain)
{
    for (const QByteArray& folder : {code, code.left(2)}) {
        if (!SafeFolderName(folder))
            continue;
        const QString path = CatalogFile(programDir, folder, domain);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

// Our catalog of Qt's texts over Qt's own: Qt asks with its context, our
// catalog holds "context\x04source" as msgfmt writes a msgctxt. Qt's
// disambiguation comments are not part of the key: no context the program
// shows holds one source text twice.
class QtCatalogTranslator : public QTranslator {
public:
    QtCatalogTranslator(MoCatalog own, std::unique_ptr<QTranslator> below)
        : own_(std::move(own)), below_(std::move(below))
    {
    }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
        int n = -1) const override
    {
        if (sourceText == nullptr || *sourceText == '\0')
            return {};
        const QByteArray key = QByteArray(context == nullptr ? "" : context) + '\x04' + sourceText;
        const auto it = own_.Messages.constFind(key);
        if (it != own_.Messages.constEnd())
            return it.value();
        return below_ ? below_->translate(context, sourceText, disambiguation, n) : QString();
    }
    bool isEmpty() const override { return false; }

private:
    MoCatalog own_;
    std::unique_ptr<QTranslator> below_;
};

} // namespace

QString CatalogFilePath(const QString& programDir, const QByteArray& code)
{
    return DomainFilePath(programDir, code, TextDomain);
}

CatalogLoad UseLanguageIn(const QString& programDir, const QByteArray& code)
{
    UseNoCatalog();
    CatalogLoad load;
    load.Path = CatalogFilePath(programDir, code);
    if (load.Path.isEmpty())
        return load;
    MoReadResult read = ReadMoCatalog(load.Path);
    if (!read.Ok) {
        load.Status = CatalogStatus::Refused;
        load.Error = read.Error;
        return load;
    }
    Current().catalog = std::move(read.Catalog);
    Current().language = code;
    load.Status = CatalogStatus::Loaded;
    return load;
}

CatalogLoad UseLanguage(const QByteArray& code)
{
    return UseLanguageIn(AppDir, code);
}

void UseNoCatalog()
{
    Current() = Platform{};
}

QByteArray CatalogLanguage()
{
    return Current().language;
}

QString tr_(const char* msgid)
{
    if (msgid == nullptr || *msgid == '\0')
        return {};
    const QByteArray id = QByteArray::fromRawData(msgid, static_cast<qsizetype>(qstrlen(msgid)));
    const auto& messages = Current().catalog.Messages;
    const auto it = messages.constFind(id);
    return it == messages.constEnd() ? QString::fromUtf8(id) : it.value();
}

QString CatalogTranslator::translate(const char* /*context*/, const char* sourceText,
    const char* /*disambiguation*/, int /*n*/) const
{
    if (sourceText == nullptr || *sourceText == '\0')
        return {};
    const auto& messages = Current().catalog.Messages;
    const auto it = messages.constFind(QByteArray(sourceText));
    // A null string tells Qt to keep the source text.
    return it == messages.constEnd() ? QString() : it.value();
}

QString QtTranslationsDir()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

namespace {

struct QtCatalog {
    std::unique_ptr<QTranslator> translator;
    QString file;
};

// Qt's catalog for one of our codes from Qt's translations folder.
QtCatalog QtsOwnCatalog(const QString& dir, const QByteArray& code)
{
    // Our codes as Qt names its catalogs; the first that exists is used.
    static const struct {
        const char* code;
        std::initializer_list<const char*> qt;
    } names[] = {{"dk", {"da"}}, {"no", {"nb", "nn"}}, {"pt", {"pt_PT", "pt_BR"}}};
    std::vector<QString> candidates;
    for (const auto& n : names)
        if (code == n.code)
            for (const char* q : n.qt)
                candidates.push_back(QString::fromLatin1(q));
    if (candidates.empty())
        candidates.push_back(QString::fromLatin1(code));
    // The "qt_" catalog pulls in the modules' catalogs (qtbase_...). A name
    // whose base catalog exists comes first: some "qt_" catalogs are older
    // ones without it, which would leave the standard buttons English
    // (Portuguese has its base catalog only as pt_BR).
    for (const bool needBase : {true, false}) {
        for (const QString& name : candidates) {
            if (needBase && !QFileInfo::exists(dir + QStringLiteral("/qtbase_") + name + QStringLiteral(".qm")))
                continue;
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(QStringLiteral("qt_") + name, dir)) {
                const QString file = QFileInfo(translator->filePath()).fileName();
                return {std::move(translator), file};
            }
        }
    }
    return {};
}

} // namespace

QtTexts QtTextsIn(const QString& programDir, const QString& qtTranslationsDir, const QByteArray& code)
{
    QtTexts texts;
    QtCatalog qts = QtsOwnCatalog(qtTranslationsDir, code);
    const QString ours = DomainFilePath(programDir, code, QtTextDomain);
    if (!ours.isEmpty()) {
        MoReadResult read = ReadMoCatalog(ours);
        if (read.Ok) {
            texts.Catalogs << QFileInfo(ours).fileName();
            if (!qts.file.isEmpty())
                texts.Catalogs << qts.file;
            texts.Translator
                = std::make_unique<QtCatalogTranslator>(std::move(read.Catalog), std::move(qts.translator));
            return texts;
        }
        texts.Error = ours + QStringLiteral(": ") + read.Error;
    }
    if (qts.translator) {
        texts.Catalogs << qts.file;
        texts.Translator = std::move(qts.translator);
    }
    return texts;
}

QtTexts QtTextsFor(const QByteArray& code)
{
    return QtTextsIn(AppDir, QtTranslationsDir(), code);
}

QByteArray SystemLanguageCode(const EnvironmentLookup& env)
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = env(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

QByteArray SystemLanguageCode()
{
    return SystemLanguageCode([](const char* name) { return qgetenv(name); });
}

int SpracheFuerCode(const QByteArray& code)
{
    QByteArray two = code.left(2);
    if (two == "da")
        two = "dk";
    else if (two == "nb" || two == "nn")
        two = "no";
    const int index = LanguageIndex(two);
    return index == 0 ? SpracheEnglisch : index;
}
