// Project files come from anywhere: loading one, and saving what it gave,
// must never misbehave.

#include "devices/device_info.h"
#include "project/project_defaults.h"
#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        return 0;
    const QString path = dir.filePath(QStringLiteral("input.pxa"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    BuildDeviceInfo(DefaultDeviceType(), DeviceInfo);
    NewProject();
    if (LoadProjectFile(QFile::encodeName(path)) == 0)
        (void)BuildProjectFile();
    return 0;
}
