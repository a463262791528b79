#include "image/lan_file.h"

#include "image/eeprom_layout.h"
#include "io/ini_file.h"

#include <QFile>

namespace {
QByteArray LanFileName;
}

QByteArray GetLanFileName()
{
    return LanFileName;
}

void SetLanFileName(const QByteArray& name)
{
    LanFileName = name;
}

QByteArray LanFileContent()
{
    const int32_t highest = EepromHighestAddress(EepromLayout.ChipType);
    if (highest < 0)
        return {};
    return QByteArray(reinterpret_cast<const char*>(EepromImage.data()), highest + 1);
}

int WriteLanFile(const QByteArray& fileName)
{
    SetLanFileName(fileName);
    const QByteArray content = LanFileContent();
    if (content.isEmpty())
        return LanFileWriteError;
    // Written beside the old file and renamed over it, so a failure leaves
    // the old file as it was and never a partial one.
    if (!SaveFileAtomically(QFile::decodeName(fileName), content))
        return LanFileWriteError;
    return 0;
}
