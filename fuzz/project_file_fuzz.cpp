// Project files come from anywhere: loading one, and everything the program
// runs on what it gave (the refresh after a load, the astro year, the memory
// image and its parsing, a short simulation, saving), must never misbehave.

#include "astro/astro.h"
#include "devices/device_info.h"
#include "engine/simulation_run.h"
#include "image/eeprom_layout.h"
#include "image/image_builder.h"
#include "image/image_parser.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"
#include "rules/memory_count.h"
#include "rules/project_refresh.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// A week of simulation from the first day of a year the file may name.
void ShortSimulation(int year)
{
    SimData.Start.Datum = TDatum {static_cast<uint16_t>(year), 1, 1};
    SimData.Ende.Datum = TDatum {static_cast<uint16_t>(year), 1, 8};
    SimulationBerechnen();
}

// The image the key would get, when the project fits, and that image read
// back as a read from the key would be.
void ImageRoundTrip()
{
    if (LayoutClass(DeviceInfo.Typ) == 0 || FreeMemory() < 0)
        return;
    BuildImage(DeviceInfo);
    ParseImage();
    RefreshProjectData();
}

} // namespace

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
    if (LoadProjectFile(QFile::encodeName(path)) != 0)
        return 0;
    RefreshProjectData();
    const int year = 2008 + static_cast<int>(size % 30);
    ComputeAstroYear(year);
    ShortSimulation(year);
    (void)BuildProjectFile();
    ImageRoundTrip();
    (void)BuildProjectFile();
    return 0;
}
