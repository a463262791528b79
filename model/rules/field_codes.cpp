/*
 * Writes a value that a popup editor accepted into the record field named by the global editing
 * state. Each Set...Value routine switches on the field code. The helpers turn AktKanal,
 * AktProgramm and AktZeile into a record pointer or null, and Store writes only through a non-null
 * pointer, so a state naming no existing record changes nothing. SetZeitValue strips the time-part
 * bits before matching, while the other routines compare AktEingabe whole. The date fields of a
 * date entry keep its dated copy and its 2016 copy in step.
 */
#include "rules/field_codes.h"

#include "rules/field_code_table.h"
#include "time/calendar.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"

using namespace FieldCodes;

namespace {

TK* CurrentChannel()
{
    // The channel index is checked against the array's bounds before it is used.
    return decltype(Data.K)::Contains(AktKanal) ? &Data.K[AktKanal] : nullptr;
}

TP* CurrentProgram()
{
    TK* const channel = CurrentChannel();
    if (channel == nullptr || !decltype(TK::P)::Contains(AktProgramm))
        return nullptr;
    return &channel->P[AktProgramm];
}

// Switching entry AktZeile of the current program.
TSchaltzeit* EditedSZ()
{
    TP* const program = CurrentProgram();
    // An AktZeile past the last switching entry yields null, and the store becomes a no-op.
    if (program == nullptr || AktZeile >= program->SZ.size())
        return nullptr;
    return &program->SZ[AktZeile];
}

// Date entry AktZeile of the current program.
TDatumsBereich* EditedDB()
{
    TP* const program = CurrentProgram();
    if (program == nullptr || AktZeile >= program->DB.size())
        return nullptr;
    return &program->DB[AktZeile];
}

// Row AktZeile of a table keyed by channel, favourite, year or day.
template <typename Rows>
auto* EditedRow(Rows& rows)
{
    // Works for any keyed table with a static Contains, such as channels, favourites, years or
    // astro days.
    return Rows::Contains(AktZeile) ? &rows[AktZeile] : nullptr;
}

// Writes value into the member of the record, when there is a record.
template <typename Record, typename Field, typename Value>
void Store(Record* record, Field Record::*member, const Value& value)
{
    if (record != nullptr)
        record->*member = value;
}

// The every-year date entries keep the day and month twice: in the entry's
// own year and in the leap year 2016. A 29 February taken over from 2016
// becomes the 28th in a year that has none.
TDatum DayAndMonthFrom2016(TDatum date, const TDatum& in2016)
{
    date.Monat = in2016.Monat;
    date.Tag = in2016.Tag;
    // Example: Sd of 2023-05-01 with a 2016 date of 29 February becomes 2023-02-28, since 2023 is
    // not a leap year.
    if (date.Monat == 2 && date.Tag == 29 && !IstSchaltjahr(date.Jahr))
        date.Tag = 28;
    return date;
}

TDatum In2016(const TDatum& date)
{
    return TDatum{2016, date.Monat, date.Tag};
}

} // namespace

uint32_t EditFieldCode()
{
    // Example: AktEingabe = 200 | EditPartMinute gives 200, the time field of the switching table.
    return AktEingabe & ~EditPartBits;
}

void SetEditFieldPart(uint32_t part)
{
    // Only the part bits are replaced; a part of EditPartHour | EditPartSecond marks both parts.
    AktEingabe = (part & EditPartBits) | EditFieldCode();
}

void SetZeitValue(const TZeit& value)
{
    // Matching on EditFieldCode lets a time field hold its focused-part bits and still find its
    // case.
    switch (EditFieldCode()) {
    case SZTab::FeldZeit:
    // The periodic panel's first time is the same Ze as the switching table's time field.
    case EinAusTPerf::FeldPerfZeit: Store(EditedSZ(), &TSchaltzeit::Ze, value); break;
    case SZTab::FeldImpuls: Store(EditedSZ(), &TSchaltzeit::Im, value); break;
    case SZTab::FeldPuls: Store(EditedSZ(), &TSchaltzeit::Pu, value); break;
    case SZTab::FeldPause: Store(EditedSZ(), &TSchaltzeit::Pa, value); break;
    case SZTab::FeldEnde: Store(EditedSZ(), &TSchaltzeit::En, value); break;
    case SZTab::FeldZweiteZeit: Store(EditedSZ(), &TSchaltzeit::Fe, value); break;
    case Light::FeldVerzEin: Store(CurrentChannel(), &TK::VE, value); break;
    case Light::FeldVerzAus: Store(CurrentChannel(), &TK::VA, value); break;
    case EinAus::FeldStartEin: Store(CurrentProgram(), &TP::SE, value); break;
    case EinAus::FeldDauerEin: Store(CurrentProgram(), &TP::DE, value); break;
    case EinAus::FeldStartAus: Store(CurrentProgram(), &TP::SA, value); break;
    case EinAus::FeldDauerAus: Store(CurrentProgram(), &TP::DA, value); break;
    case Settings::FeldFerienBeginnStunde: Store(EditedRow(Data.Setting.Ferien), &TFerien::SZ, value); break;
    case Settings::FeldFerienEndeStunde: Store(EditedRow(Data.Setting.Ferien), &TFerien::EZ, value); break;
    case DBTab::FeldSt: Store(EditedDB(), &TDatumsBereich::St, value); break;
    case DBTab::FeldEt: Store(EditedDB(), &TDatumsBereich::Et, value); break;
    case Settings::FeldTimerZeit: Store(EditedRow(Data.Setting.Extern), &TExtern::Ti, value); break;
    case Settings::FeldTreppenZeit: Store(EditedRow(Data.Setting.Extern), &TExtern::Tr, value); break;
    // The simulation values are written directly, with no row or channel to resolve.
    case Auswertung::FeldZS: SimuWerte.ZS = value; break;
    case Auswertung::FeldZE: SimuWerte.ZE = value; break;
    case Astro::FeldImpulsZeit: Store(CurrentChannel(), &TK::IZ, value); break;
    case AstroEditTab::FeldAufgang: Store(EditedRow(Data.AstroTab.T), &TAstroZeile::A, value); break;
    case AstroEditTab::FeldUntergang: Store(EditedRow(Data.AstroTab.T), &TAstroZeile::U, value); break;
    case Settings::FeldUmschaltZeit: Data.Setting.UZeit = value; break;
    default: break;
    }
}

void SetIntValue(int value)
{
    // Here AktEingabe is compared whole, so a code that still carries part bits matches no case.
    switch (AktEingabe) {
    case Light::FeldLux: {
        // The lux grid: AktSpalte is the row (0 or 1), AktZeile the weekday.
        TK* const channel = CurrentChannel();
        // Both grid indexes are checked against the lux grid's bounds before the write.
        if (channel != nullptr && TLuxWerte::Contains(AktSpalte)
            && decltype(TLuxWerte::items)::value_type::Contains(AktZeile))
            channel->L[AktSpalte][AktZeile] = value;
        break;
    }
    case NoctaSonder::FeldLuxAus: Store(CurrentProgram(), &TP::LA, value); break;
    case NoctaSonder::FeldLuxEin: Store(CurrentProgram(), &TP::LE, value); break;
    default: break;
    }
}

void SetZahlValue(int value)
{
    switch (AktEingabe) {
    case Astro::FeldOffsetMorgens: Store(EditedRow(Data.K), &TK::OM, value); break;
    case Astro::FeldOffsetAbends: Store(EditedRow(Data.K), &TK::OA, value); break;
    case Astro::FeldBreite: Data.Ort.Br = value; break;
    case Astro::FeldLaenge: Data.Ort.La = value; break;
    case Favorit::FeldBreite: Store(EditedRow(Data.Fav), &TFavorit::Br, value); break;
    case Favorit::FeldLaenge: Store(EditedRow(Data.Fav), &TFavorit::La, value); break;
    case DBTab::FeldDd: Store(EditedDB(), &TDatumsBereich::Dd, value); break;
    case DBTab::FeldDw: Store(EditedDB(), &TDatumsBereich::Dw, value); break;
    default: break;
    }
}

void SetDatumValue(const TDatum& value)
{
    switch (AktEingabe) {
    case Settings::FeldFerienBeginnDatum: Store(EditedRow(Data.Setting.Ferien), &TFerien::SD, value); break;
    case Settings::FeldFerienEndeDatum: Store(EditedRow(Data.Setting.Ferien), &TFerien::ED, value); break;
    case DBTab::FeldSd:
        // Setting the dated copy also sets the 2016 copy to the same day and month.
        if (TDatumsBereich* const e = EditedDB()) {
            e->Sd = value;
            e->Sd2016 = In2016(value);
        }
        break;
    case DBTab::FeldSd2016:
        // Setting the 2016 copy keeps the dated copy's year and takes its day and month.
        if (TDatumsBereich* const e = EditedDB()) {
            e->Sd2016 = value;
            e->Sd = DayAndMonthFrom2016(e->Sd, value);
        }
        break;
    case DBTab::FeldEd:
        if (TDatumsBereich* const e = EditedDB()) {
            e->Ed = value;
            e->Ed2016 = In2016(value);
        }
        break;
    case DBTab::FeldEd2016:
        if (TDatumsBereich* const e = EditedDB()) {
            e->Ed2016 = value;
            e->Ed = DayAndMonthFrom2016(e->Ed, value);
        }
        break;
    case Settings::FeldSoWiDatum: Data.Setting.SoWi.SSW = value; break;
    case Settings::FeldWiSoDatum: Data.Setting.SoWi.SWS = value; break;
    case SoWiTab::FeldSoWiWD: Store(EditedRow(Data.Setting.SoWiTab.Zeilen), &TSoWiZeile::WD, value); break;
    case SoWiTab::FeldSoWiSD: Store(EditedRow(Data.Setting.SoWiTab.Zeilen), &TSoWiZeile::SD, value); break;
    default: break;
    }
}

void SetDateTimeValue(TDateTime value)
{
    // Only the date part is used; the time of day in value is dropped.
    SetDatumValue(DatumAusDateTime(value));
}
