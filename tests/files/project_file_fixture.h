#pragma once

// Projects filled with every kind of data a device type allows, and a
// snapshot of everything the project file carries.

#include "test_environment.h"

#include "devices/device_info.h"
#include "project/project_globals.h"
#include "project/project_records.h"
#include "project/simulation_records.h"
#include "project/tariff.h"

#include <QByteArray>

struct ProjectSnapshot {
    TData data;
    TProjekt info;
    TTarif tarif;
    TDeviceInfo device;
    double ph = 0, pn = 0;
    TZeit zs, ze;
    RangeArray<double, 1, MaxKanal> po {};
    bool operator==(const ProjectSnapshot&) const = default;
};

ProjectSnapshot TakeSnapshot();

// Builds the device record for type and fills a new project with entries of
// every kind, ranges, light and astro data, favourites, tables, settings,
// tariff data, texts and evaluation settings, as far as the device has them.
void FillProject(int type);

class ProjectFileTest : public PlexaTest {
protected:
    void SetUp() override;
    void TearDown() override;
    QByteArray Path(const QString& name) const;
};
