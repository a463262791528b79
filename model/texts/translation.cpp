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

QString CatalogFile(const QString& programDir, const QByteArray& folder)
{
    QString dir = programDir;
    if (!dir.isEmpty() && !dir.endsWith(u'/'))
        dir += u'/';
    return dir + QStringLiteral("Language/") + QString::fromLatin1(folder) + u'/' + QString::fromLatin1(TextDomain)
        + QStringLiteral(".mo");
}

// A code names a folder: no path separators, no "..".
bool SafeFolderName(const QByteArray& code)
{
    return !code.isEmpty() && !code.contains('/') && !code.contains('\\') && !code.contains('\0') && code != "."
        && code != "..";
}

} // namespace

QString CatalogFilePath(const QString& programDir, const QByteArray& code)
{
    for (const QByteArray& folder : {code, code.left(2)}) {
        if (!SafeFolderName(folder))
            continue;
        const QString path = CatalogFile(programDir, folder);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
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

std::unique_ptr<QTranslator> QtTranslatorFor(const QByteArray& code)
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
    const QString dir = QtTranslationsDir();
    for (const bool needBase : {true, false}) {
        for (const QString& name : candidates) {
            if (needBase && !QFileInfo::exists(dir + QStringLiteral("/qtbase_") + name + QStringLiteral(".qm")))
                continue;
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(QStringLiteral("qt_") + name, dir))
                return translator;
        }
    }
    return nullptr;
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
