/*
 * Copies every project global record and editing cell into members in the constructor's
 * initialiser list, and assigns each one back in the destructor. A test can therefore change these
 * globals freely while a guard lives. Copying and assigning the guard itself are disabled, so only
 * one object restores the snapshot.
 */
#include "project_globals_guard.h"

ProjectGlobalsGuard::ProjectGlobalsGuard()
    : data_(Data), data2_(Data2), projektInfo_(ProjektInfo), deviceInfo_(DeviceInfo), tarif_(TarifDaten),
      simuWerte_(SimuWerte), aktKanal_(AktKanal), aktProgramm_(AktProgramm), naechsterZustand_(NaechsterZustand),
      projektGeaendert_(ProjektGeaendert), firstWeekdayOffset_(FirstWeekdayOffset), aktEingabe_(AktEingabe),
      zwischenablageArt_(ZwischenablageArt), aktSpalte_(AktSpalte), aktZeile_(AktZeile), manufact_(Manufact),
      sprache_(Sprache), datumFormat_(DatumFormat)
{
}

// Each global is restored by plain assignment. A global added to the project must appear both in
// the initialiser list and here, or one test's change to it survives into the next test.
ProjectGlobalsGuard::~ProjectGlobalsGuard()
{
    Data = data_;
    Data2 = data2_;
    ProjektInfo = projektInfo_;
    DeviceInfo = deviceInfo_;
    TarifDaten = tarif_;
    SimuWerte = simuWerte_;
    AktKanal = aktKanal_;
    AktProgramm = aktProgramm_;
    NaechsterZustand = naechsterZustand_;
    ProjektGeaendert = projektGeaendert_;
    FirstWeekdayOffset = firstWeekdayOffset_;
    AktEingabe = aktEingabe_;
    ZwischenablageArt = zwischenablageArt_;
    AktSpalte = aktSpalte_;
    AktZeile = aktZeile_;
    Manufact = manufact_;
    Sprache = sprache_;
    DatumFormat = datumFormat_;
}
