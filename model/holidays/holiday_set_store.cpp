#include "holidays/holiday_set_store.h"

#include "holidays/holiday_files.h"
#include "io/settings.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// Names tried for the place where the deleted set waits.
constexpr int BeiseiteVersuche = 100;

// Where the deleted set waits until every later set has moved down: a name
// no file has, since one left over by an earlier delete may still be there.
// Empty when none of the names is free.
QString Beiseite(const QString& path)
{
    const QString base = path + QStringLiteral(".deleted");
    for (int i = 0; i < BeiseiteVersuche; ++i) {
        const QString name = i == 0 ? base : base + QString::number(i);
        const QFileInfo info(name);
        if (!info.exists() && !info.isSymLink())
            return name;
    }
    return {};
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

int SaveNewHolidaySet(const TFeiertage& s, int& file)
{
    file = OwnHolidayFileCount();
    if (!FolderWritable(SettingsDir) || !SaveHolidaySet(s, file, false))
        return MeldungSchreibfehler;
    return 0;
}

int DeleteOwnHolidaySet(int index, int count, const THolidayFileOps& ops)
{
    if (index < 0 || index >= count || !FolderWritable(SettingsDir))
        return MeldungSchreibfehler;
    const QString geloescht = OwnHolidaySetPath(index);
    const QString beiseite = Beiseite(geloescht);
    if (beiseite.isEmpty() || !ops.Rename(geloescht, beiseite))
        return MeldungSchreibfehler;
    for (int i = index; i < count - 1; ++i) {
        if (ops.Rename(OwnHolidaySetPath(i + 1), OwnHolidaySetPath(i)))
            continue;
        // Back as it was, the later sets first, so no number is ever missing.
        for (int j = i - 1; j >= index; --j)
            ops.Rename(OwnHolidaySetPath(j), OwnHolidaySetPath(j + 1));
        ops.Rename(beiseite, geloescht);
        return MeldungSchreibfehler;
    }
    // The sets are numbered again; a file left aside is never listed.
    return ops.Remove(beiseite) ? 0 : MeldungAlteSetDateiBleibt;
}

namespace {

bool IsListedOwnSet(int ownIndex)
{
    return ownIndex >= 0 && ownIndex < HolidaySetNames.size();
}

} // namespace

int SaveListedHolidaySet(const TFeiertage& s, int ownIndex)
{
    if (!IsListedOwnSet(ownIndex))
        return MeldungSchreibfehler;
    if (!HolidaySetAsListed(ownIndex))
        return MeldungSetAnderswoGeaendert;
    const int r = SaveHolidaySetChecked(s, OwnHolidaySetFile(ownIndex));
    if (r == 0) {
        // The file holds what was just written: a next change of the same
        // set is no change from elsewhere.
        HolidaySetNames[ownIndex] = HolidaySetNameCleaned(s.NameSet);
        HolidaySetStamps[ownIndex] = HolidaySetContentStamp(HolidaySetFileContent(s));
    }
    return r;
}

int DeleteListedHolidaySet(int ownIndex, const THolidayFileOps& ops)
{
    if (!IsListedOwnSet(ownIndex))
        return MeldungSchreibfehler;
    // The list stays as it was, so that the set shown can be found again.
    if (!HolidaySetAsListed(ownIndex))
        return MeldungSetAnderswoGeaendert;
    const int r = DeleteOwnHolidaySet(OwnHolidaySetFile(ownIndex), OwnHolidayFileCount(), ops);
    // The files say what is left, also after a failure.
    ListHolidaySets();
    return r;
}

int LoadListedHolidaySet(int combinedIndex, TFeiertage& set)
{
    return ReadHolidaySetAsListed(combinedIndex, set) ? 0 : MeldungSetAnderswoGeaendert;
}

int RelistHolidaySetsFollowing(int combinedIndex)
{
    const int ownBefore = static_cast<int>(HolidaySetNames.size());
    const QByteArray stamp = ListedHolidaySetStamp(combinedIndex);
    ListHolidaySets();
    const int own = static_cast<int>(HolidaySetNames.size());
    if (combinedIndex >= ownBefore)
        // A predefined set keeps its place after the own ones.
        return combinedIndex - ownBefore + own;
    const int now = stamp.isEmpty() ? -1 : static_cast<int>(HolidaySetStamps.indexOf(stamp));
    return now >= 0 ? now : combinedIndex;
}
