/*
 * Converts between the project's TDatum records and QDate, validity checked by QDate; an invalid
 * QDate becomes a default TDatum.
 */
#include "calendar.h"

bool DatumGueltig(const TDatum& d)
{
    return QDate::isValid(d.Jahr, d.Monat, d.Tag);
}

QDate QDateAusDatum(const TDatum& d)
{
    return QDate(d.Jahr, d.Monat, d.Tag);
}

TDatum DatumAusQDate(const QDate& d)
{
    if (!d.isValid())
        return {};
    return TDatum{static_cast<uint16_t>(d.year()), static_cast<uint16_t>(d.month()), static_cast<uint16_t>(d.day())};
}
