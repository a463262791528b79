/*
 * Tests SoWiRegelDatum, which turns a summer-time rule kind into a date in a given year. Tests
 * SoWiTabFuellen, which fills a range of rows of a per-year table from an own rule or from
 * IsraelSoWiTable and names the table. Also tests the helpers that upper-case device names and cut
 * them to each record's length.
 */
#include "texts/name_text.h"
#include "time/sowi_fill.h"
#include "time/summer_time.h"

#include <gtest/gtest.h>

namespace {

// SWEr, SWS, SWo and SSt take the begin change, and SSEr, SSW, SSWo and SSSt take the end change;
// each hour is whole.
TSoWiRegel Regel(int32_t kindOn, TDatum on, int32_t weekdayOn, int hourOn, int32_t kindOff, TDatum off,
    int32_t weekdayOff, int hourOff)
{
    TSoWiRegel r;
    r.SWEr = kindOn;
    r.SWS = on;
    r.SWo = weekdayOn;
    r.SSt = TZeit{hourOn, 0, 0};
    r.SSEr = kindOff;
    r.SSW = off;
    r.SSWo = weekdayOff;
    r.SSSt = TZeit{hourOff, 0, 0};
    return r;
}

TEST(SoWiFill, DatesOfTheRuleKinds)
{
    struct Case {
        int year;
        int32_t kind;
        TDatum rule;
        int32_t weekday;
        TDatum expected;
    };
    // For the weekday kind, the rule's Tag is the week of the month with 5 as the last, and
    // weekday 0 is Monday and 6 is Sunday. March 2024's Sundays run to 31 and October 2025's stop
    // at 26, so 5 picks the last Sunday either way.
    const Case cases[] = {
        {2024, SoWiRegelWochentag, {0, 3, 5}, 6, {2024, 3, 31}}, // last Sunday of March
        {2025, SoWiRegelWochentag, {0, 10, 5}, 6, {2025, 10, 26}},
        {2024, SoWiRegelWochentag, {0, 4, 1}, 0, {2024, 4, 1}}, // first Monday of April
        {2024, SoWiRegelFestDatum, {0, 3, 22}, 0, {2024, 3, 22}},
        {2024, SoWiRegelFestDatum, {0, 2, 29}, 0, {2024, 2, 29}},
        // A day the month lacks in that year: its last day, never a date
        // that does not exist.
        {2025, SoWiRegelFestDatum, {0, 2, 29}, 0, {2025, 2, 28}},
        {2025, SoWiRegelFestDatum, {0, 4, 31}, 0, {2025, 4, 30}},
    };
    for (const Case& c : cases) {
        // The trace reads as one number, e.g. 2025, 2, 29 gives 20250229.
        SCOPED_TRACE(c.year * 10000 + c.rule.Monat * 100 + c.rule.Tag);
        EXPECT_EQ(SoWiRegelDatum(c.year, c.kind, c.rule, c.weekday), c.expected);
    }
}

TEST(SoWiFill, OwnRuleFillsTheRangeOnlyAndNamesTheTable)
{
    TSoWiTab tab;
    tab.Zeilen[2023].Selected = 1;
    tab.Zeilen[2024].Selected = 1;
    // Begin is the last Sunday of March at 02:00. End is a fixed 29 February at 03:00, which
    // becomes 28 February in 2025.
    const TSoWiRegel r = Regel(SoWiRegelWochentag, {0, 3, 5}, 6, 2, SoWiRegelFestDatum, {0, 2, 29}, 0, 3);
    SoWiTabFuellen(tab, SoWiFuellEigeneRegel, r, 2024, 2025, QStringLiteral("Own Rule"));
    EXPECT_EQ(tab.Na, QByteArray("OWN RULE"));
    EXPECT_EQ(tab.Zeilen[2024].A, 1);
    EXPECT_EQ(tab.Zeilen[2024].WD, (TDatum{2024, 3, 31}));
    EXPECT_EQ(tab.Zeilen[2024].WSt, 2);
    EXPECT_EQ(tab.Zeilen[2024].SD, (TDatum{2024, 2, 29}));
    EXPECT_EQ(tab.Zeilen[2024].SSt, 3);
    EXPECT_EQ(tab.Zeilen[2025].SD, (TDatum{2025, 2, 28}));
    // Rows outside the range and the selections stay.
    EXPECT_EQ(tab.Zeilen[2023], (TSoWiZeile{1}));
    EXPECT_EQ(tab.Zeilen[2026], TSoWiZeile{});
    EXPECT_EQ(tab.Zeilen[2024].Selected, 1);
}

TEST(SoWiFill, IsraelTableOverTheWholeRange)
{
    TSoWiTab tab;
    // The Israel kind uses neither the rule nor the name argument. Every row gets the table's
    // dates with begin hour 2 and end hour 1, and the table is named ISRAEL.
    SoWiTabFuellen(tab, SoWiFuellIsrael, TSoWiRegel{}, ErstesJahr, LetztesJahr, QStringLiteral("Own Rule"));
    EXPECT_EQ(tab.Na, QByteArray("ISRAEL"));
    for (int y = ErstesJahr; y <= LetztesJahr; ++y) {
        SCOPED_TRACE(y);
        const TIsraelSoWiZeile& i = IsraelSoWiTable[y];
        const TSoWiZeile& z = tab.Zeilen[y];
        EXPECT_EQ(z.A, 1);
        EXPECT_EQ(z.WD, (TDatum{static_cast<uint16_t>(y), i.BeginnMonat, i.BeginnTag}));
        EXPECT_EQ(z.WSt, 2);
        EXPECT_EQ(z.SD, (TDatum{static_cast<uint16_t>(y), i.EndeMonat, i.EndeTag}));
        EXPECT_EQ(z.SSt, 1);
    }
}

TEST(SoWiFill, AReversedRangeFillsNothing)
{
    TSoWiTab tab;
    tab.Na = "MINE";
    // The start year is after the end year, so no row is filled and the Israel fill leaves the
    // name as it was.
    SoWiTabFuellen(tab, SoWiFuellIsrael, TSoWiRegel{}, 2030, 2025, QStringLiteral("Own Rule"));
    EXPECT_EQ(tab.Na, QByteArray("MINE"));
    SoWiTabFuellen(tab, SoWiFuellEigeneRegel, TSoWiRegel{}, 2030, 2025, QStringLiteral("Own Rule"));
    // The own rule renames the table all the same.
    EXPECT_EQ(tab.Na, QByteArray("OWN RULE"));
    for (int y = ErstesJahr; y <= LetztesJahr; ++y)
        EXPECT_EQ(tab.Zeilen[y], TSoWiZeile{});
}

// Each name is cleaned first and then cut to its record: upper-casing can
// lengthen a text.
TEST(DeviceNames, UpperCaseTheDisplaysCharactersAndTheRecordsLength)
{
    // Each ß upper-cases to SS. Eleven give 22 S, the tariff length the last row shows; seven give
    // 14, which is cut to 13 for the table name.
    const QString ss22 = QString(22, u'S');
    const struct {
        const char* In;
        int Laenge;
        QString Out;
    } cases[] = {
        {"a-b/c 1", TarifNameLaenge, QStringLiteral("A-B/C 1")},
        {"sommer-2024", SoWiTabNameLaenge, QStringLiteral("SOMMER-2024")},
        {"\u00e4\u00f6#\u00e9", TarifNameLaenge, QString()},
        {"x\u00e4y#z", TarifNameLaenge, QStringLiteral("XYZ")},
        {"\u00df\u00df\u00df\u00df\u00df\u00df\u00df\u00df\u00df\u00df\u00df", TarifNameLaenge, ss22},
        {"\u00df\u00df\u00df\u00df\u00df\u00df\u00df", SoWiTabNameLaenge, ss22.left(13)},
        {"##########abcdefghijklmnopqrstuvwxyz", TarifNameLaenge, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeraeteName(QString::fromUtf8(c.In), c.Laenge), c.Out) << c.In;
    // Letters including ä, digits, space, hyphen, slash and backspace are accepted as keys,
    // although ä is then dropped from the name.
    for (const char16_t c : {u'a', u'\u00e4', u'7', u' ', u'-', u'/', u'\b'})
        EXPECT_TRUE(GeraeteNameTaste(QChar(c)));
    for (const char16_t c : {u'#', u'.', u'_', u'+'})
        EXPECT_FALSE(GeraeteNameTaste(QChar(c)));

    // Each record's rule: the translated name of the own rule fits the table.
    EXPECT_EQ(TarifProgName(QString(30, u'\u00df')), ss22);
    // è is dropped, the rest is upper-cased, and the 16 characters are cut to 13.
    EXPECT_EQ(SoWiTabName(QString::fromUtf8("R\u00e8gle personnelle")), QByteArray("RGLE PERSONNE"));
}

} // namespace
