/*
 * Holds the global simulation and evaluation records and checks the simulated period. The derived
 * fields Dauer, StartWochenSekunde and StartSekunden are written only when every check passes;
 * AuswertungReset clears the channels' loads, PH, PN and the evaluation times.
 */
#include "project/simulation_records.h"

#include "time/calendar.h"
#include "devices/device_info.h"

TSimData SimData;
TAuswData SimuWerte;

int32_t SimZeitraumPruefen()
{
    // The times are cleared first, so both ends fall at 00:00:00 and the period counts whole days.
    SimData.Start.Zeit = TZeit{};
    SimData.Ende.Zeit = TZeit{};
    if (SimData.Start.Datum.Jahr < ErstesJahr || SimData.Ende.Datum.Jahr > LetztesJahr)
        return SimStatus::JahrAusserhalb;
    // Example: start 1 January and end 3 January give 172800 seconds; an end on the start day
    // gives 0 and is refused.
    const int64_t dauer = SekundenSeit2000(SimData.Ende) - SekundenSeit2000(SimData.Start);
    if (dauer <= 0)
        return SimStatus::EndeNichtNachStart;
    if (dauer >= MaxSimDauer)
        return SimStatus::ZuLang;
    SimData.Dauer = dauer;
    SimData.StartWochenSekunde = WochenSekundeAusDatum(SimData.Start);
    SimData.StartSekunden = SekundenSeit2000(SimData.Start);
    return SimStatus::Gueltig;
}

void AuswertungReset()
{
    for (int k = 1; k <= DeviceInfo.Kanaele && k <= MaxKanal; ++k)
        SimuWerte.Kanal[k].Po = 0;
    SimuWerte.PH = 0;
    SimuWerte.PN = 0;
    SimuWerte.ZS = TZeit{};
    SimuWerte.ZE = TZeit{};
}
