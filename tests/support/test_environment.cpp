/*
 * SetUp saves HOME and the XDG config and data variables, points them into a fresh temporary
 * directory, and installs a fixed clock and default locale facts; TearDown undoes each of these.
 * The globals guard is created first and destroyed last, so every global change a test makes,
 * SetUp's included, is rolled back. The file also holds helpers that write and read whole files.
 */
#include "test_environment.h"

#include <QDir>
#include <QFile>

namespace {
void Restore(const char* name, const QByteArray& value)
{
    // Saved yields a null array for an unset variable, and Restore turns that back into unsetting
    // it.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}
QByteArray Saved(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
}
} // namespace

void PlexaTest::SetUp()
{
    globals_ = std::make_unique<ProjectGlobalsGuard>();
    tempDir_ = std::make_unique<QTemporaryDir>();
    // On failure, ASSERT_TRUE returns from SetUp, before any variable is changed.
    ASSERT_TRUE(tempDir_->isValid());
    oldHome_ = Saved("HOME");
    oldConfig_ = Saved("XDG_CONFIG_HOME");
    oldData_ = Saved("XDG_DATA_HOME");
    const QString home = tempDir_->path() + QStringLiteral("/home");
    QDir().mkpath(home + QStringLiteral("/.config"));
    QDir().mkpath(home + QStringLiteral("/.local/share"));
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    clock_ = std::make_shared<FixedClock>(QDateTime(QDate(2025, 6, 15), QTime(10, 30)));
    SetClock(clock_);
    SetLocaleFacts(LocaleFacts{});
}

void PlexaTest::TearDown()
{
    SetClock(nullptr);
    ResetLocaleFacts();
    Restore("HOME", oldHome_);
    Restore("XDG_CONFIG_HOME", oldConfig_);
    Restore("XDG_DATA_HOME", oldData_);
    tempDir_.reset();
    globals_.reset();
}

QString PlexaTest::TempPath(const QString& name) const
{
    return tempDir_->filePath(name);
}

QString PlexaTest::ConfigHome() const
{
    return tempDir_->path() + QStringLiteral("/home/.config");
}

void PlexaTest::SetToday(const QDate& date, const QTime& time)
{
    clock_->Set(QDateTime(date, time));
}

QString WriteTestFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    f.write(content);
    return path;
}

QByteArray ReadTestFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
