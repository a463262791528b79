/*
 * SZEntry sets kind, state, time and weekday mask on a value-initialised record; NewSZEntryWith
 * sets the same four fields on NewSZEntry's defaults. FixedRange sets only the kind and the start
 * and end fields.
 */
#include "test_entries.h"

#include "project/project_defaults.h"

namespace {

TSchaltzeit With(TSchaltzeit e, uint8_t ty, uint8_t zu, TZeit ze, uint8_t we)
{
    e.Ty = ty;
    e.Zu = zu;
    e.Ze = ze;
    e.We = we;
    return e;
}

} // namespace

TSchaltzeit SZEntry(uint8_t ty, uint8_t zu, TZeit ze, uint8_t we)
{
    return With(TSchaltzeit {}, ty, zu, ze, we);
}

TSchaltzeit NewSZEntryWith(uint8_t ty, uint8_t zu, TZeit ze, uint8_t we)
{
    return With(NewSZEntry(), ty, zu, ze, we);
}

TDatumsBereich FixedRange(TDatum sd, TZeit st, TDatum ed, TZeit et)
{
    TDatumsBereich e;
    e.Ty = DBKindFixed;
    e.Sd = sd;
    e.St = st;
    e.Ed = ed;
    e.Et = et;
    return e;
}
