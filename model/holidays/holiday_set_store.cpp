#include "holidays/holiday_set_store.h"

#include "holidays/holiday_files.h"
#include "io/settings.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// Where the deleted set waits until every later set has moved down.
QString Beiseite(const QString& path)
{
    return path + QStringLiteral(".deleted");
}

} // namespace

THolidayFileOps SystemHolidayFileOps()
{
    THolidayFileOps ops;
    ops.Rename = [](const QString& from, const QString& to) { return QFile::rename(from, to); };
    ops.Remove = [](const QString& path) { return QFile::remove(path); };
    return ops;
}

bool FolderWritable(const QString& dir)
{
    struct stat st {};
    const QByteArray native = QFile::encodeName(dir);
    return !dir.isEmpty() && ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

int SaveHolidaySetChecked(const TFeiertage& s, int ownIndex)
{
    if (!FolderWritable(SettingsDir) || !SaveHolidaySet(s, ownIndex))
        return MeldungSchreibfehler;
    return 0;
}

int DeleteOwnHolidaySet(int index, int count, const THolidayFileOps& ops)
{
    if (index < 0 || index >= count || !FolderWritable(SettingsDir))
        return MeldungSchreibfehler;
    const QString geloescht = OwnHolidaySetPath(index);
    if (!ops.Rename(geloescht, Beiseite(geloescht)))
        return MeldungSchreibfehler;
    for (int i = index; i < count - 1; ++i) {
        if (ops.Rename(OwnHolidaySetPath(i + 1), OwnHolidaySetPath(i)))
            continue;
        // Back as it was, the later sets first, so no number is ever missing.
        for (int j = i - 1; j >= index; --j)
            ops.Rename(OwnHolidaySetPath(j), OwnHolidaySetPath(j + 1));
        ops.Rename(Beiseite(geloescht), geloescht);
        return MeldungSchreibfehler;
    }
    // The sets are numbered again; a file left aside is never listed.
    return ops.Remove(Beiseite(geloescht)) ? 0 : MeldungSchreibfehler;
}
