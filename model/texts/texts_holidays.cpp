// Holiday texts.

#include "holidays/holidays.h"
#include "texts/texts.h"
#include "texts/texts_choice.h"
#include "texts/translation.h"

namespace {

TDatum Start(const TFeiertag& h)
{
    // Start and End assemble a holiday's first and last date from its separate year, month and day
    // fields.
    return {h.SJ, h.SM, h.ST};
}

TDatum End(const TFeiertag& h)
{
    return {h.EJ, h.EM, h.ET};
}

// The date of one end of a holiday by its kind; offset is SO or EO.
QString HolidayDate(const TFeiertag& h, const TDatum& d, int32_t offset)
{
    // The kind decides how a date reads. Weekday rules name a weekday before or after the date.
    // The Easter and Chinese New Year kinds use only the offset, shifted by 81 or 20 into the day
    // codes of OsterTagText and ChinaNeujahrTagText, so offset 0 reads as the feast itself.
    switch (h.Ty) {
    case HolidayFixedYearly: return DatumKurzText(d);
    case HolidayWeekdayRule: return WochentagBezugText(offset, d);
    case HolidayEaster: return OsterTagText(offset + 81);
    case HolidayChineseNewYear: return ChinaNeujahrTagText(offset + 20);
    case HolidayFixedOnce: return DatumText(d);
    default: return {};
    }
}

QString NameAt(int index)
{
    return FeiertagName(index);
}

} // namespace

QString FeiertagArtText(int kind)
{
    return TextChoice(kind,
        {tr_("Fixed Yearly"), tr_("Free"), tr_("Relativ To Eastern"), tr_("Relativ To CNY"), tr_("Fixed Once")});
}

QString FeiertagVonText(const TFeiertag& h)
{
    return tr_("From") + QStringLiteral(":  ") + HolidayDate(h, Start(h), h.SO) + QStringLiteral("  ")
        + ZeitText(h.SS);
}

QString FeiertagBisText(const TFeiertag& h)
{
    // A weekday-rule holiday shows a length instead of an end: EO is taken as days and the hour of
    // ES is added, for example 'Duration:  3d   12h'.
    if (h.Ty == HolidayWeekdayRule)
        return tr_("Duration") + QStringLiteral(":  ") + QString::number(h.EO) + QStringLiteral("d   ")
            + QString::number(h.ES.Stunde) + u'h';
    return tr_("Until") + QStringLiteral(":  ") + HolidayDate(h, End(h), h.EO) + QStringLiteral("  ")
        + ZeitText(h.ES);
}

QString FeiertagName(int i)
{
    // Any index outside the current list, negative ones included, gives the empty text.
    if (i < 0 || static_cast<std::size_t>(i) >= Feiertage.Liste.size())
        return {};
    return Feiertage.Liste[static_cast<std::size_t>(i)].Na;
}

QString FeiertagNameAmDatum(const TDatum& d)
{
    return NameAt(HolidayAtDate(d, false));
}

QString FeiertagNameJaehrlich(const TDatum& d)
{
    return NameAt(YearlyHolidayAtDate(d, true));
}

QString FeiertagNameOster(int c)
{
    return NameAt(EasterHolidayIndex(c));
}

QString FeiertagNameCNY(int c)
{
    return NameAt(CNYHolidayIndex(c));
}
