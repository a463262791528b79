#pragma once

// Dates: the project's TDatum records, the old platform's date-time value
// (days since 1899-12-30) and hours and seconds since 2000-01-01 (64-bit: the
// supported years run to 2099, past the 32-bit limit in 2068).

#include "project_records.h"

#include <QDate>

#include <cstdint>

bool DatumGueltig(const TDatum& d);
QDate QDateAusDatum(const TDatum& d); // invalid QDate for an invalid date
TDatum DatumAusQDate(const QDate& d);

TDatum DatumAusDateTime(TDateTime value);
TDateTime DateTimeAusDatum(const TDatum& d);
TDateTime DatumZuDateTime(const TDatum& d);
TDateTime DatumZeitZuDateTime(const TDatumZeit& dz);
TDateTime DatumUndZeitZuDateTime(const TDatum& d, const TZeit& t);
TDatum TagIn2016(int dayOfYear);
int TagDesJahres(TDateTime value);
void Feb29ZuMaerz1(TDatumZeit& dz);
int64_t StundenSeit2000(const TDatumZeit& dz);
void StundenBereich(const TDatumZeit& begin, const TDatumZeit& end, int64_t& beginHours, int64_t& endHours);
int64_t DauerStunden(const TDatumZeit& begin, const TDatumZeit& end);
int32_t TageZwischen(const TDatum& a, const TDatum& b);
int64_t SekundenSeit2000(const TDatumZeit& dz);
int32_t WochenSekundeAusDatum(const TDatumZeit& dz);
TDatumZeit SekundenZuDatumZeit(int64_t secondsSince2000);
TDatumZeit StundenZuDatumZeit(int64_t hoursSince2000);
int NthWeekdayOfMonth(const TDatum& yearMonthWeek, int weekday);
TDateTime OsterDatum(int year, int code);
TDateTime CNYDatum(int year, int code);
