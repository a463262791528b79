#pragma once

// The program's own settings between runs ("Config.ini" in the per-user
// folder) and the two folders the program works with.

#include <QString>

#include <cstdint>

extern QString AppDir; // folder of the program file, with a trailing '/'
extern QString SettingsDir; // per-user folder + "OrvaneSystems/Plexa/", or empty

extern QString Waehrung; // currency text of the cost evaluation
extern bool TemplateH; // predefined holiday sets are listed
extern bool FirstH; // the holiday-set question is still to be asked once
extern int32_t IndexH; // current holiday set: own sets first, then predefined
extern uint16_t KNXPhysAdresse; // area.line.device
extern int32_t IntervallWert; // kept and written back

inline constexpr const char* SettingsFileName = "Config.ini";

bool GetAppDataFolder(QString& folder);
void InitFolders();
void LoadSettings();
// Writes the settings file; false when there is no settings folder or the
// file could not be replaced (the old file is then kept as it was).
bool SaveSettings();
