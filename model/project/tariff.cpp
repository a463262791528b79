/*
 * Keeps the global tariff record. InitTarif resets it to defaults, SumTarifProgs totals each
 * program's memory from its four channels, and CheckTarif sets each program's check code from that
 * total, so SumTarifProgs must run first for the codes to be current.
 */
#include "project/tariff.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_globals.h"

TTarif TarifDaten;

TTarifProg DefaultTarifProg()
{
    return {};
}

TTarifPaket DefaultTarifPaket()
{
    return {};
}

TTarifImpuls DefaultTarifImpuls()
{
    return {};
}

void InitTarif()
{
    for (auto& prog : TarifDaten.Prog)
        prog = DefaultTarifProg();
    // Program 1 gets a name and channel 1, so a fresh record passes CheckTarif with code 0
    // everywhere.
    TarifDaten.Prog[1].Na = QStringLiteral("NAME");
    TarifDaten.Prog[1].Ka1 = 1;
    TarifDaten.Paket[1] = DefaultTarifPaket();
    for (auto& impuls : TarifDaten.Impuls)
        impuls = DefaultTarifImpuls();
}

namespace {
int ChannelMemory(int32_t channel)
{
    // Channel numbers come from files; one outside 1..100 uses nothing.
    if (channel <= 0 || channel > MaxKanal)
        return 0;
    return Data2.K[channel].Speicher;
}
} // namespace

void SumTarifProgs()
{
    for (auto& prog : TarifDaten.Prog)
        prog.Speicher = ChannelMemory(prog.Ka1) + ChannelMemory(prog.Ka2) + ChannelMemory(prog.Ka3)
            + ChannelMemory(prog.Ka4);
}

// A minute value not in the table falls back to position 0; for example 15 gives 8 and 7 gives 0.
int TarifIntervalIndex(int minutes)
{
    for (int i = 0; i < 12; ++i)
        if (TarifIntervals[i] == minutes)
            return i;
    return 0;
}

int TarifInterval(int position)
{
    if (position < 0 || position >= 12)
        return TarifIntervals[0];
    return TarifIntervals[position];
}

void CheckTarif()
{
    if (!(DeviceInfo.FlagsA & FlagA::Tariff))
        return;
    bool anyChannel = false;
    for (auto& prog : TarifDaten.Prog) {
        // Each check starts the code afresh. A missing name (140) overrides over 200 locations
        // (141), and 142 lands only on program 1 when no program has any channel.
        prog.Code = prog.Speicher > 200 ? 141 : 0;
        if (prog.Ka1 > 0 || prog.Ka2 > 0 || prog.Ka3 > 0 || prog.Ka4 > 0) {
            anyChannel = true;
            if (prog.Na.isEmpty())
                prog.Code = 140;
        }
    }
    if (!anyChannel)
        TarifDaten.Prog[1].Code = 142;
}
