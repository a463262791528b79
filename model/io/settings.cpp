/*
 * Holds the program's settings as globals, finds the program folder and the per-user folder, and
 * moves the settings between the globals and Config.ini. InitFolders has to run first, because
 * both LoadSettings and SaveSettings build the file path from SettingsDir and leave the file alone
 * while it is empty. LoadSettings brings the ranged values back into range, and SaveSettings
 * rewrites the whole file each time.
 */
#include "io/settings.h"

#include "io/ini_file.h"
#include "texts/language_codes.h"
#include "project/project_globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString AppDir;
QString SettingsDir;
QString Waehrung = QStringLiteral("EUR");
bool TemplateH = true;
bool FirstH = true;
int32_t IndexH = 0;
uint16_t KNXPhysAdresse = 0x1101;
int32_t IntervallWert = 1;

namespace {
const QByteArray SectionName = "Settings";

QString SettingsFilePath()
{
    return SettingsDir + QLatin1String(SettingsFileName);
}

QString ProgramFolder()
{
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    // Without a QCoreApplication, the folder comes from the link to the running executable under
    // /proc.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}
} // namespace

bool GetAppDataFolder(QString& folder)
{
    folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return !folder.isEmpty();
}

void InitFolders()
{
    // The trailing '/' lets callers append file names directly.
    AppDir = ProgramFolder() + QLatin1Char('/');
    QString base;
    if (GetAppDataFolder(base)) {
        SettingsDir = base + QStringLiteral("/OrvaneSystems/Plexa/");
        // The result of mkpath is not checked, so a folder that cannot be created shows up later
        // as a failed load or save.
        QDir().mkpath(SettingsDir);
    } else {
        SettingsDir.clear();
    }
}

void LoadSettings()
{
    // Without a settings folder there is no file of ours to read.
    const std::optional<IniFile> loaded = SettingsDir.isEmpty() ? std::nullopt : IniFile::Load(SettingsFilePath(), 1024 * 1024);
    const IniFile ini = loaded.value_or(IniFile{});

    const QByteArray language = ini.ReadBytes(SectionName, "Language", "");
    const int formatD = ini.ReadInteger(SectionName, "FormatD", 0);
    // Any value outside 0..2 gives 0; for example, FormatD=5 reads as 0.
    DatumFormat = formatD >= 0 && formatD <= 2 ? formatD : 0;
    const int firstW = ini.ReadInteger(SectionName, "FirstW", 0);
    FirstWeekdayOffset = static_cast<uint8_t>(firstW >= 0 && firstW <= 6 ? firstW : 0);
    Waehrung = ini.ReadUtf8(SectionName, "Currency", QStringLiteral("EUR"));
    TemplateH = ini.ReadBool(SectionName, "TemplateH", true);
    FirstH = ini.ReadBool(SectionName, "FirstH", true);
    const int indexH = ini.ReadInteger(SectionName, "IndexH", 0);
    IndexH = indexH >= 0 ? indexH : 0;
    const int knx = ini.ReadInteger(SectionName, "KNXAdress", 0x1101);
    // A value of 0 or above 0xFFFF falls back to 0x1101 instead of being cut to 16 bits.
    KNXPhysAdresse = static_cast<uint16_t>(knx > 0 && knx <= 0xFFFF ? knx : 0x1101);
    IntervallWert = ini.ReadInteger(SectionName, "Intervall", 1);

    // Sprache changes only when the code gives an index above 0; otherwise the current language
    // stays.
    if (const int index = LanguageIndex(language); index > 0)
        Sprache = index;
}

bool SaveSettings()
{
    if (SettingsDir.isEmpty())
        return false;
    // A fresh IniFile, so any key not written here is dropped from the file, and the keys appear
    // in the order of these calls.
    IniFile ini;
    ini.WriteInteger(SectionName, "FirstW", FirstWeekdayOffset);
    ini.WriteInteger(SectionName, "FormatD", DatumFormat);
    ini.WriteBytes(SectionName, "Language", LanguageCode(Sprache));
    ini.WriteUtf8(SectionName, "Currency", Waehrung);
    ini.WriteBool(SectionName, "TemplateH", TemplateH);
    ini.WriteBool(SectionName, "FirstH", FirstH);
    ini.WriteInteger(SectionName, "IndexH", IndexH);
    ini.WriteInteger(SectionName, "KNXAdress", KNXPhysAdresse);
    ini.WriteInteger(SectionName, "Intervall", IntervallWert);
    return SaveFileAtomically(SettingsFilePath(), ini.Serialize());
}
