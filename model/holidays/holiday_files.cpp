#include "holidays/holiday_files.h"

#include "io/ini_file.h"
#include "io/settings.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <limits>
#include <optional>

namespace {

const QByteArray IdentSection = "Ident";
const QByteArray FileMark = "Holiday ";

// A set holds a country's holidays, a few dozen; these bounds leave ample
// room and keep a damaged or foreign file from costing much time.
constexpr qint64 MaxHolidaysPerSet = 1000;
constexpr qint64 MaxHolidayFileBytes = 256 * 1024;
// The smallest trace a holiday leaves in a file is its section line
// "[Holiday0]" with a line end.
constexpr qint64 MinBytesPerHoliday = 11;

// Day-code ranges of the holiday editor: Easter codes 0..255 around 81,
// Chinese New Year codes 0..40 around 20.
constexpr int MinEasterOffset = -81;
constexpr int MaxEasterOffset = 174;
constexpr int MinCNYOffset = -20;
constexpr int MaxCNYOffset = 20;

QString SetFileName(int i)
{
    return QStringLiteral("Holiday%1.ini").arg(i);
}

QString SetName(const IniFile& ini)
{
    return HolidaySetNameCleaned(ini.ReadUtf8(IdentSection, "NameSet"));
}

bool IsValidSetFile(const IniFile& ini)
{
    return ini.ReadBytes(IdentSection, "Name").contains(FileMark) && !SetName(ini).isEmpty();
}

QByteArray Stamp(const QByteArray& content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256);
}

// A set file as the list shows it: its set's name and what the file held.
struct TListedSet {
    QString Name;
    QByteArray Stamp;
};

// The set in a listed file, or nullopt when the file is missing or invalid.
std::optional<TListedSet> ListedSet(const QString& path)
{
    const std::optional<QByteArray> content = IniFile::LoadBytes(path, MaxHolidayFileBytes);
    if (!content)
        return std::nullopt;
    const IniFile ini = IniFile::Parse(*content);
    if (!IsValidSetFile(ini))
        return std::nullopt;
    return TListedSet{SetName(ini), Stamp(*content)};
}

// A file of that name is there, whatever it holds (a dangling link too):
// its number is taken.
bool Present(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The sets numbered 0, 1, 2, ... up to the first missing number; a file
// that is no readable set keeps its number but is not listed.
void ListSets(const std::function<QString(int)>& pathOf, QStringList& names, QList<int>& files, QList<QByteArray>& stamps)
{
    names.clear();
    files.clear();
    stamps.clear();
    for (int i = 0;; ++i) {
        const QString path = pathOf(i);
        if (path.isEmpty() || !Present(path))
            break;
        if (const std::optional<TListedSet> set = ListedSet(path)) {
            names.append(set->Name);
            files.append(i);
            stamps.append(set->Stamp);
        }
    }
}

// Writes a file that did not exist: the system refuses to open it when it
// does, so nothing that is there is ever written over. A file left
// incomplete by a failed write is removed again.
bool WriteNewFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (file.write(content) == content.size() && file.flush()) {
        file.close();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    file.close();
    file.remove();
    return false;
}

uint16_t ReadWord(const IniFile& ini, const QByteArray& section, const QByteArray& key, uint16_t def)
{
    const int value = ini.ReadInteger(section, key, def);
    return value >= 0 && value <= std::numeric_limits<uint16_t>::max() ? static_cast<uint16_t>(value) : def;
}

TZeit ReadHour(const IniFile& ini, const QByteArray& section, const QByteArray& key, const TZeit& def)
{
    const int hour = ini.ReadInteger(section, key, def.Stunde);
    return TZeit{hour >= 0 && hour <= 23 ? hour : def.Stunde, 0, 0};
}

bool InRange(int32_t value, int lo, int hi)
{
    return value >= lo && value <= hi;
}

// A holiday whose kind, weekday code or day offsets lie outside what the
// program can show and apply is no holiday of the set.
bool IsUsableHoliday(const TFeiertag& h)
{
    switch (h.Ty) {
    case HolidayWeekdayRule:
        return IsWeekdayRuleCode(h.SO);
    case HolidayEaster:
        return InRange(h.SO, MinEasterOffset, MaxEasterOffset) && InRange(h.EO, MinEasterOffset, MaxEasterOffset);
    case HolidayChineseNewYear:
        return InRange(h.SO, MinCNYOffset, MaxCNYOffset) && InRange(h.EO, MinCNYOffset, MaxCNYOffset);
    default:
        return IsHolidayKind(h.Ty);
    }
}

TFeiertag ReadHoliday(const IniFile& ini, int i)
{
    const QByteArray section = HolidaySection(i);
    const TFeiertag def = NewHoliday();
    TFeiertag h;
    h.Na = ini.ReadUtf8(section, "Na", def.Na);
    h.Ty = ini.ReadInteger(section, "Ty", def.Ty);
    h.SO = ini.ReadInteger(section, "SO", def.SO);
    h.ST = ReadWord(ini, section, "ST", def.ST);
    h.SM = ReadWord(ini, section, "SM", def.SM);
    h.SJ = ReadWord(ini, section, "SJ", def.SJ);
    h.SS = ReadHour(ini, section, "SS", def.SS);
    h.EO = ini.ReadInteger(section, "EO", def.EO);
    h.ET = ReadWord(ini, section, "ET", def.ET);
    h.EM = ReadWord(ini, section, "EM", def.EM);
    h.EJ = ReadWord(ini, section, "EJ", def.EJ);
    h.ES = ReadHour(ini, section, "ES", def.ES);
    return h;
}

// Texts are single ini lines: a line break would end the value and start a
// key of its own.
QString OneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

QString HolidaySetNameCleaned(const QString& name)
{
    // The reader drops the blanks around a value; a name is kept as it reads back.
    return OneLine(name).trimmed();
}

bool IsValidHolidaySetName(const QString& name)
{
    return !HolidaySetNameCleaned(name).isEmpty();
}

QByteArray HolidaySection(int i)
{
    return "Holiday" + QByteArray::number(i);
}

QString OwnHolidaySetPath(int i)
{
    if (SettingsDir.isEmpty() || i < 0)
        return {};
    return SettingsDir + SetFileName(i);
}

QString PredefinedHolidaySetPath(int i)
{
    return AppDir + QStringLiteral("ini/") + SetFileName(i);
}

void ListHolidaySets()
{
    ListSets(OwnHolidaySetPath, HolidaySetNames, HolidaySetFiles, HolidaySetStamps);
    ListSets(PredefinedHolidaySetPath, HolidayTemplateNames, HolidayTemplateFiles, HolidayTemplateStamps);
}

int OwnHolidaySetFile(int i)
{
    return i >= 0 && i < HolidaySetFiles.size() ? HolidaySetFiles[i] : -1;
}

int OwnHolidayFileCount()
{
    int n = 0;
    while (!OwnHolidaySetPath(n).isEmpty() && Present(OwnHolidaySetPath(n)))
        ++n;
    return n;
}

namespace {

bool ReadHolidaySet(const IniFile& ini, qint64 fileBytes, TFeiertage& set)
{
    set.NameSet.clear();
    set.Liste.clear();
    if (!IsValidSetFile(ini))
        return false;
    const qint64 count = ini.ReadInt64(IdentSection, "LenHoliday", 0);
    if (count < 0 || count > MaxHolidaysPerSet || count > fileBytes / MinBytesPerHoliday)
        return false;
    set.NameSet = SetName(ini);
    set.Liste.reserve(static_cast<size_t>(count));
    for (int i = 0; i < static_cast<int>(count); ++i) {
        TFeiertag h = ReadHoliday(ini, i);
        if (IsUsableHoliday(h))
            set.Liste.push_back(std::move(h));
    }
    return true;
}

} // namespace

bool ParseHolidaySet(const QByteArray& content, TFeiertage& set)
{
    return ReadHolidaySet(IniFile::Parse(content), content.size(), set);
}

bool ReadHolidaySetFile(const QString& path, TFeiertage& set)
{
    const std::optional<IniFile> ini = IniFile::Load(path, MaxHolidayFileBytes);
    if (!ini) {
        set.NameSet.clear();
        set.Liste.clear();
        return false;
    }
    return ReadHolidaySet(*ini, QFileInfo(path).size(), set);
}

QString ListedHolidaySetPath(int combinedIndex)
{
    if (combinedIndex < 0)
        return {};
    const int own = static_cast<int>(HolidaySetNames.size());
    const int template_ = combinedIndex - own;
    return combinedIndex < own ? OwnHolidaySetPath(OwnHolidaySetFile(combinedIndex))
        : template_ < HolidayTemplateFiles.size() ? PredefinedHolidaySetPath(HolidayTemplateFiles[template_])
                                                  : QString();
}

void LoadHolidaySet(int combinedIndex)
{
    Feiertage.NameSet.clear();
    Feiertage.Liste.clear();
    const QString path = ListedHolidaySetPath(combinedIndex);
    if (path.isEmpty())
        return;
    ReadHolidaySetFile(path, Feiertage);
}

QByteArray ListedHolidaySetStamp(int combinedIndex)
{
    const int own = static_cast<int>(HolidaySetNames.size());
    if (combinedIndex < 0)
        return {};
    if (combinedIndex < own)
        return HolidaySetStamps.value(combinedIndex);
    return HolidayTemplateStamps.value(combinedIndex - own);
}

bool ReadHolidaySetAsListed(int combinedIndex, TFeiertage& set)
{
    set.NameSet.clear();
    set.Liste.clear();
    const QString path = ListedHolidaySetPath(combinedIndex);
    const QByteArray listed = ListedHolidaySetStamp(combinedIndex);
    if (path.isEmpty() || listed.isEmpty())
        return false;
    // One reading gives both the comparison and the set, so the set read is
    // the one compared.
    const std::optional<QByteArray> content = IniFile::LoadBytes(path, MaxHolidayFileBytes);
    if (!content || Stamp(*content) != listed)
        return false;
    return ParseHolidaySet(*content, set);
}

bool HolidaySetAsListed(int combinedIndex)
{
    TFeiertage set;
    return ReadHolidaySetAsListed(combinedIndex, set);
}

QByteArray HolidaySetContentStamp(const QByteArray& content)
{
    return Stamp(content);
}

QByteArray HolidaySetFileContent(const TFeiertage& s)
{
    IniFile ini;
    ini.WriteBytes(IdentSection, "Name", "Holiday Plexa");
    ini.WriteBytes(IdentSection, "Version", "0");
    ini.WriteBytes(IdentSection, "Company", "Orvane Systems");
    ini.WriteUtf8(IdentSection, "NameSet", HolidaySetNameCleaned(s.NameSet));
    ini.WriteInteger(IdentSection, "LenHoliday", static_cast<qint64>(s.Liste.size()));
    for (size_t i = 0; i < s.Liste.size(); ++i) {
        const TFeiertag& h = s.Liste[i];
        const QByteArray section = HolidaySection(static_cast<int>(i));
        ini.WriteUtf8(section, "Na", OneLine(h.Na));
        ini.WriteInteger(section, "Ty", h.Ty);
        ini.WriteInteger(section, "SO", h.SO);
        ini.WriteInteger(section, "ST", h.ST);
        ini.WriteInteger(section, "SM", h.SM);
        ini.WriteInteger(section, "SJ", h.SJ);
        ini.WriteInteger(section, "SS", h.SS.Stunde);
        ini.WriteInteger(section, "EO", h.EO);
        ini.WriteInteger(section, "ET", h.ET);
        ini.WriteInteger(section, "EM", h.EM);
        ini.WriteInteger(section, "EJ", h.EJ);
        ini.WriteInteger(section, "ES", h.ES.Stunde);
    }
    return ini.Serialize();
}

bool SaveHolidaySet(const TFeiertage& s, int ownIndex, bool replace)
{
    const QString path = OwnHolidaySetPath(ownIndex);
    // A set the reader would refuse is not written at all: it would only
    // take a number and never be listed.
    if (path.isEmpty() || !IsValidHolidaySetName(s.NameSet) || static_cast<qint64>(s.Liste.size()) > MaxHolidaysPerSet)
        return false;
    const QByteArray content = HolidaySetFileContent(s);
    if (content.size() > MaxHolidayFileBytes)
        return false;
    return replace ? SaveFileAtomically(path, content) : WriteNewFile(path, content);
}
