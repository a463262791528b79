// Time, number and date formatters.

#include "astro/astro.h"
#include "time/calendar.h"
#include "io/locale_facts.h"
#include "project/project_globals.h"
#include "texts/phrase_names.h"
#include "texts/texts.h"
#include "texts/texts_choice.h"
#include "texts/translation.h"

namespace {

// Shown in place of KeineZeit by ZeitText and MinSecText, and by ZeitTextLeer for any hour of 24
// or more when dash is set.
const QString NoTime = QStringLiteral("-- :-- ");

bool IsNoTime(const TZeit& t)
{
    return t == KeineZeit;
}

// Keeps DatumFormat within the three entries of DatePatternsLong, DatePatternsShort and
// DateSeparators. Any other value falls back to entry 0, so those tables are not indexed past
// their ends.
int FormatIndex(int format)
{
    return format >= 0 && format <= 2 ? format : 0;
}

} // namespace

QString LanguageName(int sprache)
{
    if (sprache < 1 || sprache > static_cast<int>(LanguageNames.size()))
        return {};
    // sprache counts from 1, so 1 gives LanguageNames[0]. The names hold accented letters in
    // UTF-8, while LanguageCountries are plain ASCII and are read as Latin-1.
    return QString::fromUtf8(LanguageNames[static_cast<std::size_t>(sprache - 1)]);
}

QString LanguageCountry(int sprache)
{
    if (sprache < 1 || sprache > static_cast<int>(LanguageCountries.size()))
        return {};
    return QString::fromLatin1(LanguageCountries[static_cast<std::size_t>(sprache - 1)]);
}

QString TwoDigits(int64_t n)
{
    // Pads only 0..9: 7 gives '07' and 12 gives '12'. A negative number is written as it is, so -3
    // gives '-3'.
    return n >= 0 && n <= 9 ? QStringLiteral("0") + Num(n) : Num(n);
}

QString ZeitText(const TZeit& t)
{
    if (IsNoTime(t))
        return NoTime;
    return TwoDigits(t.Stunde) + u':' + TwoDigits(t.Minute);
}

QString MinSecText(const TZeit& t)
{
    if (IsNoTime(t))
        return NoTime;
    return TwoDigits(t.Minute) + u':' + TwoDigits(t.Sekunde);
}

QString ZeitTextHMS(const TZeit& t)
{
    return TwoDigits(t.Stunde) + u':' + TwoDigits(t.Minute) + u':' + TwoDigits(t.Sekunde);
}

QString ZeitTextAuto(const TZeit& t, int flag)
{
    return flag == 1 ? ZeitTextHMS(t) : ZeitText(t);
}

QString ZeitTextLeer(const TZeit& t, bool dash)
{
    // Here any hour of 24 or more counts as no time, not only KeineZeit. Without dash the result
    // is empty, which is what AstroZeilenText relies on.
    if (t.Stunde < 24)
        return TwoDigits(t.Stunde) + u':' + TwoDigits(t.Minute);
    return dash ? NoTime : QString();
}

QString DauerText(const TZeit& t)
{
    return Num(t.Stunde) + QStringLiteral(" h  ") + Num(t.Minute) + QStringLiteral(" min  ") + Num(t.Sekunde)
        + QStringLiteral(" s");
}

QString DauerTextHM(const TZeit& t)
{
    return Num(t.Stunde) + QStringLiteral(" h  ") + Num(t.Minute) + QStringLiteral(" min");
}

QString DauerTextMS(const TZeit& t)
{
    return Num(t.Minute) + QStringLiteral(" min  ") + Num(t.Sekunde) + QStringLiteral(" s");
}

QString MinutenText(int64_t n)
{
    return Num(n) + QStringLiteral(" min");
}

QString SekundenDauerText(int64_t seconds)
{
    // Splits into whole days, hours, minutes and seconds. For example, 93784 s gives 1 d, 2 h, 3
    // min and 4 s, shown as '1 d  2 h  03 min  04 s'. Days appear only when above zero, and
    // seconds only when non-zero.
    const int64_t days = seconds / 86400;
    const int64_t hours = seconds % 86400 / 3600;
    const int64_t minutes = seconds % 3600 / 60;
    const int64_t secs = seconds % 60;
    QString text;
    if (days > 0)
        text = Num(days) + QStringLiteral(" d  ");
    text += Num(hours) + QStringLiteral(" h  ") + TwoDigits(minutes) + QStringLiteral(" min");
    if (secs > 0)
        text += QStringLiteral("  ") + TwoDigits(secs) + QStringLiteral(" s");
    return text;
}

QString StundenText(int64_t seconds)
{
    // Hundredths of an hour are seconds / 36; halves go away from zero.
    const bool negative = seconds < 0;
    // The magnitude is taken in unsigned arithmetic, so even the most negative int64 value is
    // negated without signed overflow.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(seconds) : static_cast<uint64_t>(seconds);
    // Adding 18 (half of 36) before dividing rounds halves up. For example, 5418 s is 150.5
    // hundredths, which becomes 151 and is shown as '1.51 h' with a '.' separator.
    const uint64_t hundredths = (magnitude + 18) / 36;
    // The minus is dropped when the value rounds to zero, so -10 s gives '0.00 h' rather than
    // '-0.00 h'.
    QString text = negative && hundredths > 0 ? QStringLiteral("-") : QString();
    text += QString::number(hundredths / 100) + CurrentLocaleFacts().DecimalSeparator;
    text += QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    return text + QStringLiteral(" h");
}

QString SekundenStundenText(int64_t seconds)
{
    const int64_t days = seconds / 86400;
    QString text;
    if (days > 0)
        text = Num(days) + QStringLiteral(" d  ");
    // Only whole days and hours are shown; minutes and seconds are dropped.
    return text + Num(seconds % 86400 / 3600) + QStringLiteral(" h");
}

QString StundenDauerText(int64_t hours)
{
    if (hours < 0)
        return QStringLiteral("< 0");
    // 8785 hours is one hour past 366 days (8784 h), so anything longer than a leap year shows as
    // '> 1 ' followed by the translated 'Year' in phrase case.
    if (hours >= 8785)
        return QStringLiteral("> 1 ") + NameImSatz(tr_("Year"));
    // For example, 50 hours gives '2d 02h'.
    return Num(hours / 24) + QStringLiteral("d ") + TwoDigits(hours % 24) + u'h';
}

QString ZahlText(int64_t n)
{
    const bool negative = n < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    const QString digits = QString::number(magnitude);
    const QChar separator = CurrentLocaleFacts().ThousandSeparator;
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that begins a group of three counted from the right.
        // With a '.' separator, 1234567 gives '1.234.567'.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += separator;
        text += digits[i];
    }
    return negative ? u'-' + text : text;
}

QString UTCText(int zone)
{
    if (zone < 0 || zone >= static_cast<int>(TimeZoneLabels.size()))
        return {};
    QString text = QStringLiteral("UTC ") + QString::fromLatin1(TimeZoneLabels[static_cast<std::size_t>(zone)]);
    // Index 12 has an empty label and gives just 'UTC '. Every other zone gets an 'h' suffix, so
    // index 13 gives 'UTC +1h'.
    if (zone != 12)
        text += u'h';
    return text;
}

TAstroZeilenTexte AstroZeilenText(const TZeit& sunrise, const TZeit& sunset)
{
    TAstroZeilenTexte t;
    t.Aufgang = ZeitTextLeer(sunrise, false);
    t.Untergang = ZeitTextLeer(sunset, false);
    // Polar day is tested first, so if either time marks polar day the up arrow is used, even when
    // the other time marks polar night.
    if (IsPolarDay(sunrise) || IsPolarDay(sunset))
        t.Marker = QString(QChar(0x2191));
    else if (IsPolarNight(sunrise) || IsPolarNight(sunset))
        t.Marker = QString(QChar(0x2193));
    else
        t.Marker = QStringLiteral("-");
    return t;
}

QString StundeVorText(int hour)
{
    // The hour is widened to 64 bits before adding 1. For example, 2 gives '2h > 3h'.
    return Num(hour) + QStringLiteral("h > ") + Num(int64_t{hour} + 1) + u'h';
}

QString StundeZurueckText(int hour)
{
    return Num(int64_t{hour} + 1) + QStringLiteral("h > ") + Num(hour) + u'h';
}

QString WiederholungText(int64_t days)
{
    return QStringLiteral("R   ") + Num(days) + u'd';
}

namespace {

// The degree sign and the side of the equator or the prime meridian.
QString SeitenText(int64_t degrees, const QString& negative, const QString& positive)
{
    // Gives only the degree sign and the side; LaengeText and BreiteText put the number in front,
    // so LaengeText(-5) gives '-5° West'. Zero gets no side.
    const QString degree = QStringLiteral("\u00b0 ");
    if (degrees < 0)
        return degree + negative;
    if (degrees > 0)
        return degree + positive;
    return degree;
}

} // namespace

QString OstWestText(int64_t degrees)
{
    return SeitenText(degrees, tr_("West"), tr_("East"));
}

QString NordSuedText(int64_t degrees)
{
    return SeitenText(degrees, tr_("South"), tr_("North"));
}

QString LaengeText(int64_t degrees)
{
    return Num(degrees) + OstWestText(degrees);
}

QString BreiteText(int64_t degrees)
{
    return Num(degrees) + NordSuedText(degrees);
}

// ---- Dates ------------------------------------------------------------------

namespace {
TDatumsMuster& DatumsMuster()
{
    // A function-local static, so the pattern exists before its first use. It stays the long
    // day-first pattern with '.' until DateFormatSetzen is called.
    static TDatumsMuster muster;
    return muster;
}
} // namespace

void DateFormatSetzen(int shortPattern)
{
    // DatumFormat picks the table row for both the pattern and the separator. shortPattern only
    // chooses the table: 0 picks the long one, and any other value picks the short one.
    const auto f = static_cast<std::size_t>(FormatIndex(DatumFormat));
    TDatumsMuster& m = DatumsMuster();
    m.Pattern = QString::fromLatin1(shortPattern == 0 ? DatePatternsLong[f] : DatePatternsShort[f]);
    m.Separator = QChar::fromLatin1(DateSeparators[f]);
}

const TDatumsMuster& AktDatumsMuster()
{
    return DatumsMuster();
}

QString DatumNachMuster(const TDatum& d, const TDatumsMuster& muster)
{
    QString text;
    const QString& p = muster.Pattern;
    // The pattern is read in runs of one letter, and the length of the run picks the width. 'dd'
    // pads to two digits, 'yyyy' writes a four-digit year, and a shorter y run writes the last two
    // digits of the year.
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p[i];
        qsizetype run = 1;
        while (i + run < p.size() && p[i + run] == c)
            ++run;
        // Each '/' becomes the separator, and any other character is copied as it is. For example,
        // with 'mm/dd' and '/', day 5 of month 3 gives '03/05'.
        if (c == u'd')
            text += run >= 2 ? TwoDigits(d.Tag) : Num(d.Tag);
        else if (c == u'm')
            text += run >= 2 ? TwoDigits(d.Monat) : Num(d.Monat);
        else if (c == u'y')
            text += run >= 4 ? QStringLiteral("%1").arg(d.Jahr, 4, 10, QLatin1Char('0')) : TwoDigits(d.Jahr % 100);
        else if (c == u'/')
            text += QString(run, muster.Separator);
        else
            text += QString(run, c);
        i += run;
    }
    return text;
}

QString DatumMusterText(const TDatum& d)
{
    return DatumNachMuster(d, AktDatumsMuster());
}

bool DatumAusMusterText(const QString& text, TDatum& d)
{
    const TDatumsMuster& m = AktDatumsMuster();
    // order collects d, m and y in the order they first appear, so 'mm/dd/yyyy' gives 'mdy'. The
    // short patterns have no y, which leaves order with two letters, so their text is always
    // refused.
    QString order;
    for (const QChar c : m.Pattern)
        if ((c == u'd' || c == u'm' || c == u'y') && !order.contains(c))
            order += c;
    // Splitting on the separator must give exactly three parts. Each part is trimmed, so blanks
    // around the numbers are accepted.
    const QStringList parts = text.trimmed().split(m.Separator);
    if (order.size() != 3 || parts.size() != 3)
        return false;
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        const QString part = parts[i].trimmed();
        bool ok = false;
        const int value = part.toInt(&ok);
        // Each part may have at most four characters. A year written with one or two characters is
        // counted from 2000, so '24' gives 2024 while '124' stays 124.
        if (!ok || value < 0 || part.size() > 4)
            return false;
        if (order[i] == u'd')
            day = value;
        else if (order[i] == u'm')
            month = value;
        else
            year = part.size() <= 2 ? 2000 + value : value;
    }
    const TDatum parsed{static_cast<uint16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day)};
    // Year 0 is refused here, and the remaining checks are left to DatumGueltig. Every value is at
    // most 9999, so the 16-bit casts above keep it intact.
    if (year < 1 || !DatumGueltig(parsed))
        return false;
    d = parsed;
    return true;
}

QString DatumText(const TDatum& d)
{
    const auto f = static_cast<std::size_t>(FormatIndex(DatumFormat));
    // Unlike DatumMusterText, these build the pattern from DatumFormat directly and ignore the
    // pattern set by DateFormatSetzen.
    return DatumNachMuster(d, {QString::fromLatin1(DatePatternsLong[f]), QChar::fromLatin1(DateSeparators[f])});
}

QString DatumKurzText(const TDatum& d)
{
    const auto f = static_cast<std::size_t>(FormatIndex(DatumFormat));
    return DatumNachMuster(d, {QString::fromLatin1(DatePatternsShort[f]), QChar::fromLatin1(DateSeparators[f])});
}

QString WochentagDatumText(const TDatum& d)
{
    return WochentagKurz(IsoWochentag(TagAusDatum(d))) + u' ' + DatumText(d);
}

QString DatumFormatBeispiel(int format)
{
    switch (format) {
    // Each sample uses its format's separator from DateSeparators and a two-digit year.
    case 0: return QStringLiteral("31.12.00");
    case 1: return QStringLiteral("12/31/00");
    case 2: return QStringLiteral("00-12-31");
    default: return {};
    }
}

QString ZeitFormatText(int format)
{
    switch (format) {
    case 0: return QStringLiteral("24h");
    case 1: return QStringLiteral("12h");
    default: return {};
    }
}
