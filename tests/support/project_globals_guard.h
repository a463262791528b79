#pragma once

#include "devices/device_info.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "project/tariff.h"

#include <cstdint>

// Keeps the project's global records and editing cells as they were when it
// was made and puts them back when it goes, so that one test's project never
// leaks into the next.
class ProjectGlobalsGuard {
public:
    ProjectGlobalsGuard();
    ~ProjectGlobalsGuard();
    ProjectGlobalsGuard(const ProjectGlobalsGuard&) = delete;
    ProjectGlobalsGuard& operator=(const ProjectGlobalsGuard&) = delete;

private:
    TData data_;
    TData data2_;
    TProjekt projektInfo_;
    TDeviceInfo deviceInfo_;
    TTarif tarif_;
    TAuswData simuWerte_;
    uint8_t aktKanal_, aktProgramm_, naechsterZustand_, projektGeaendert_, firstWeekdayOffset_;
    uint32_t aktEingabe_, zwischenablageArt_;
    uint16_t aktSpalte_, aktZeile_;
    int32_t manufact_, sprache_, datumFormat_;
};
