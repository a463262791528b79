#include "rules/field_codes.h"

#include "time/calendar.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"

namespace {

TK* CurrentChannel()
{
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
    return AktEingabe & ~EditPartBits;
}

void SetEditFieldPart(uint32_t part)
{
    AktEingabe = (part & EditPartBits) | EditFieldCode();
}

void SetZeitValue(const TZeit& value)
{
    switch (EditFieldCode()) {
    case 200:
    case 233: Store(EditedSZ(), &TSchaltzeit::Ze, value); break;
    case 201: Store(EditedSZ(), &TSchaltzeit::Im, value); break;
    case 202: Store(EditedSZ(), &TSchaltzeit::Pu, value); break;
    case 203: Store(EditedSZ(), &TSchaltzeit::Pa, value); break;
    case 204: Store(EditedSZ(), &TSchaltzeit::En, value); break;
    case 205: Store(EditedSZ(), &TSchaltzeit::Fe, value); break;
    case 206: Store(CurrentChannel(), &TK::VE, value); break;
    case 207: Store(CurrentChannel(), &TK::VA, value); break;
    case 208: Store(CurrentProgram(), &TP::SE, value); break;
    case 209: Store(CurrentProgram(), &TP::DE, value); break;
    case 210: Store(CurrentProgram(), &TP::SA, value); break;
    case 211: Store(CurrentProgram(), &TP::DA, value); break;
    case 212: Store(EditedRow(Data.Setting.Ferien), &TFerien::SZ, value); break;
    case 213: Store(EditedRow(Data.Setting.Ferien), &TFerien::EZ, value); break;
    case 214: Store(EditedDB(), &TDatumsBereich::St, value); break;
    case 215: Store(EditedDB(), &TDatumsBereich::Et, value); break;
    case 216: Store(EditedRow(Data.Setting.Extern), &TExtern::Ti, value); break;
    case 217: Store(EditedRow(Data.Setting.Extern), &TExtern::Tr, value); break;
    case 218: SimuWerte.ZS = value; break;
    case 219: SimuWerte.ZE = value; break;
    case 220: Store(CurrentChannel(), &TK::IZ, value); break;
    case 221: Store(EditedRow(Data.AstroTab.T), &TAstroZeile::A, value); break;
    case 222: Store(EditedRow(Data.AstroTab.T), &TAstroZeile::U, value); break;
    case 232: Data.Setting.UZeit = value; break;
    default: break;
    }
}

void SetIntValue(int value)
{
    switch (AktEingabe) {
    case 100: {
        // The lux grid: AktSpalte is the row (0 or 1), AktZeile the weekday.
        TK* const channel = CurrentChannel();
        if (channel != nullptr && TLuxWerte::Contains(AktSpalte)
            && decltype(TLuxWerte::items)::value_type::Contains(AktZeile))
            channel->L[AktSpalte][AktZeile] = value;
        break;
    }
    case 101: Store(CurrentProgram(), &TP::LA, value); break;
    case 102: Store(CurrentProgram(), &TP::LE, value); break;
    default: break;
    }
}

void SetZahlValue(int value)
{
    switch (AktEingabe) {
    case 160: Store(EditedRow(Data.K), &TK::OM, value); break;
    case 161: Store(EditedRow(Data.K), &TK::OA, value); break;
    case 163: Data.Ort.Br = value; break;
    case 164: Data.Ort.La = value; break;
    case 165: Store(EditedRow(Data.Fav), &TFavorit::Br, value); break;
    case 166: Store(EditedRow(Data.Fav), &TFavorit::La, value); break;
    case 167: Store(EditedDB(), &TDatumsBereich::Dd, value); break;
    case 168: Store(EditedDB(), &TDatumsBereich::Dw, value); break;
    default: break;
    }
}

void SetDatumValue(const TDatum& value)
{
    switch (AktEingabe) {
    case 110: Store(EditedRow(Data.Setting.Ferien), &TFerien::SD, value); break;
    case 111: Store(EditedRow(Data.Setting.Ferien), &TFerien::ED, value); break;
    case 112:
        if (TDatumsBereich* const e = EditedDB()) {
            e->Sd = value;
            e->Sd2016 = In2016(value);
        }
        break;
    case 113:
        if (TDatumsBereich* const e = EditedDB()) {
            e->Sd2016 = value;
            e->Sd = DayAndMonthFrom2016(e->Sd, value);
        }
        break;
    case 114:
        if (TDatumsBereich* const e = EditedDB()) {
            e->Ed = value;
            e->Ed2016 = In2016(value);
        }
        break;
    case 115:
        if (TDatumsBereich* const e = EditedDB()) {
            e->Ed2016 = value;
            e->Ed = DayAndMonthFrom2016(e->Ed, value);
        }
        break;
    case 116: Data.Setting.SoWi.SSW = value; break;
    case 117: Data.Setting.SoWi.SWS = value; break;
    case 127: Store(EditedRow(Data.Setting.SoWiTab.Zeilen), &TSoWiZeile::WD, value); break;
    case 128: Store(EditedRow(Data.Setting.SoWiTab.Zeilen), &TSoWiZeile::SD, value); break;
    default: break;
    }
}

void SetDateTimeValue(TDateTime value)
{
    SetDatumValue(DatumAusDateTime(value));
}
