/*
 * Tests the field-code editing routines. The global `AktEingabe` holds a field code plus part
 * bits, and `AktZeile`, `AktSpalte`, `AktKanal` and `AktProgramm` pick the row, column, channel
 * and program. Together they decide which field of `Data` or `SimuWerte` each `Set*Value` routine
 * writes. The fixture starts a new project, adds three SZ and three DB entries to channel 4,
 * program 5, and points the edit state there; teardown undoes all of that. The tests check that
 * each code writes its field, that every-year dates mirror into their 2016 copies, and that
 * unknown codes or out-of-range rows leave `Data` unchanged.
 */
#include "time/calendar.h"
#include "rules/field_codes.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "test_environment.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class FieldCodesTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        NewProject();
        for (int i = 0; i < 3; ++i) {
            // Three entries make rows 0 to 2 valid, so row 3 tests the first index past the list.
            Data.K[4].P[5].SZ.push_back(NewSZEntry());
            Data.K[4].P[5].DB.push_back(NewDBEntry());
        }
        Edit(0, 0, 0, 4, 5);
    }
    void TearDown() override
    {
        Edit(0, 0, 0, 0, 0);
        // Codes 218 and 219 write these simulation times, which are cleared here so they do not
        // carry into the next test.
        SimuWerte.ZS = TZeit{};
        SimuWerte.ZE = TZeit{};
        NewProject();
        PlexaTest::TearDown();
    }

    // The casts narrow to the widths of the edit globals; test values such as 65535, 255 and 200
    // still fit those widths.
    static void Edit(uint32_t code, int zeile, int spalte = 0, int kanal = 4, int programm = 5)
    {
        AktEingabe = code;
        AktZeile = static_cast<uint16_t>(zeile);
        AktSpalte = static_cast<uint16_t>(spalte);
        AktKanal = static_cast<uint8_t>(kanal);
        AktProgramm = static_cast<uint8_t>(programm);
    }
    static TP& Program() { return Data.K[4].P[5]; }
};

TEST_F(FieldCodesTest, PartBitsAreKeptApartFromTheCode)
{
    AktEingabe = 205;
    SetEditFieldPart(EditPartMinute);
    // The part bits sit beside the code, and `EditFieldCode` strips them to return the bare code.
    EXPECT_EQ(AktEingabe, 205u | EditPartMinute);
    EXPECT_EQ(EditFieldCode(), 205u);
    // A new part replaces the previous one rather than adding to it.
    SetEditFieldPart(EditPartSecond);
    EXPECT_EQ(AktEingabe, 205u | EditPartSecond);
    SetEditFieldPart(0xFFFFFFFF);
    // Even an all-ones part leaves the code bits at 205.
    EXPECT_EQ(EditFieldCode(), 205u);
    SetEditFieldPart(0);
    EXPECT_EQ(AktEingabe, 205u);
}

// Every time code, with and without each part bit, lands in its field; a
// time that is never a default is written, then read back from the record.
TEST_F(FieldCodesTest, TimeCodesWriteTheirFields)
{
    struct Case {
        uint32_t code;
        int zeile;
        std::function<TZeit()> read;
    };
    const Case cases[] = {
        {200, 2, [] { return Data.K[4].P[5].SZ[2].Ze; }},
        {233, 1, [] { return Data.K[4].P[5].SZ[1].Ze; }},
        {201, 2, [] { return Data.K[4].P[5].SZ[2].Im; }},
        {202, 2, [] { return Data.K[4].P[5].SZ[2].Pu; }},
        {203, 2, [] { return Data.K[4].P[5].SZ[2].Pa; }},
        {204, 2, [] { return Data.K[4].P[5].SZ[2].En; }},
        {205, 0, [] { return Data.K[4].P[5].SZ[0].Fe; }},
        {206, 0, [] { return Data.K[4].VE; }},
        {207, 0, [] { return Data.K[4].VA; }},
        {208, 0, [] { return Data.K[4].P[5].SE; }},
        {209, 0, [] { return Data.K[4].P[5].DE; }},
        {210, 0, [] { return Data.K[4].P[5].SA; }},
        {211, 0, [] { return Data.K[4].P[5].DA; }},
        {212, 100, [] { return Data.Setting.Ferien[100].SZ; }},
        {213, 1, [] { return Data.Setting.Ferien[1].EZ; }},
        {214, 1, [] { return Data.K[4].P[5].DB[1].St; }},
        {215, 2, [] { return Data.K[4].P[5].DB[2].Et; }},
        {216, 9, [] { return Data.Setting.Extern[9].Ti; }},
        {217, 9, [] { return Data.Setting.Extern[9].Tr; }},
        {218, 0, [] { return SimuWerte.ZS; }},
        {219, 0, [] { return SimuWerte.ZE; }},
        {220, 0, [] { return Data.K[4].IZ; }},
        {221, 366, [] { return Data.AstroTab.T[366].A; }},
        {222, 1, [] { return Data.AstroTab.T[1].U; }},
        {232, 0, [] { return Data.Setting.UZeit; }},
    };
    int n = 0;
    for (const Case& c : cases) {
        for (uint32_t part : {0u, EditPartHour, EditPartMinute, EditPartSecond}) {
            SCOPED_TRACE(testing::Message() << "code " << c.code << " part " << part);
            // Each write carries a distinct time (hour n % 24, second n % 60), so a value left by
            // an earlier case cannot pass for this one.
            const TZeit t{n % 24, 17, n % 60};
            ++n;
            // The part bit does not change the target: the whole time lands in the same field for
            // every part.
            Edit(c.code | part, c.zeile);
            SetZeitValue(t);
            EXPECT_EQ(c.read(), t);
        }
    }
}

TEST_F(FieldCodesTest, IntegerCodesWriteTheirFields)
{
    struct Case {
        uint32_t code;
        int zeile, spalte;
        void (*set)(int);
        std::function<int()> read;
    };
    const Case cases[] = {
        {100, 1, 0, SetIntValue, [] { return Data.K[4].L[0][1]; }},
        {100, 7, 1, SetIntValue, [] { return Data.K[4].L[1][7]; }},
        {101, 0, 0, SetIntValue, [] { return Data.K[4].P[5].LA; }},
        {102, 0, 0, SetIntValue, [] { return Data.K[4].P[5].LE; }},
        {160, 100, 0, SetZahlValue, [] { return Data.K[100].OM; }},
        {161, 1, 0, SetZahlValue, [] { return Data.K[1].OA; }},
        {163, 0, 0, SetZahlValue, [] { return Data.Ort.Br; }},
        {164, 0, 0, SetZahlValue, [] { return Data.Ort.La; }},
        {165, 9, 0, SetZahlValue, [] { return Data.Fav[9].Br; }},
        {166, 0, 0, SetZahlValue, [] { return Data.Fav[0].La; }},
        {167, 2, 0, SetZahlValue, [] { return Data.K[4].P[5].DB[2].Dd; }},
        {168, 0, 0, SetZahlValue, [] { return Data.K[4].P[5].DB[0].Dw; }},
    };
    // Values start at −40 and drop by one per case, so every write is distinct and negative.
    int v = -40;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        Edit(c.code, c.zeile, c.spalte);
        c.set(v);
        EXPECT_EQ(c.read(), v);
        --v;
    }

    // Each routine knows only its own codes.
    const TData before = Data;
    for (uint32_t code : {100u, 101u, 102u}) {
        Edit(code, 1);
        SetZahlValue(1234);
    }
    for (uint32_t code : {160u, 163u, 167u}) {
        Edit(code, 1);
        SetIntValue(1234);
    }
    EXPECT_EQ(Data, before);
}

TEST_F(FieldCodesTest, DateCodesWriteTheirFields)
{
    const TDatum d{2031, 7, 9};
    struct Case {
        uint32_t code;
        int zeile;
        std::function<TDatum()> read;
    };
    const Case cases[] = {
        {110, 5, [] { return Data.Setting.Ferien[5].SD; }},
        {111, 100, [] { return Data.Setting.Ferien[100].ED; }},
        {112, 1, [] { return Data.K[4].P[5].DB[1].Sd; }},
        {114, 2, [] { return Data.K[4].P[5].DB[2].Ed; }},
        {116, 0, [] { return Data.Setting.SoWi.SSW; }},
        {117, 0, [] { return Data.Setting.SoWi.SWS; }},
        {127, 2008, [] { return Data.Setting.SoWiTab.Zeilen[2008].WD; }},
        {128, 2099, [] { return Data.Setting.SoWiTab.Zeilen[2099].SD; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        Edit(c.code, 0);
        SetDatumValue(TDatum{});
        Edit(c.code, c.zeile);
        // `SetDateTimeValue` also works for date codes; only the date is checked.
        SetDateTimeValue(DatumUndZeitZuDateTime(d, TZeit{13, 30, 0}));
        EXPECT_EQ(c.read(), d);
    }
    // Codes 112 and 114 also copy the date into the 2016 fields with the year replaced.
    EXPECT_EQ(Program().DB[1].Sd2016, (TDatum{2016, 7, 9}));
    EXPECT_EQ(Program().DB[2].Ed2016, (TDatum{2016, 7, 9}));
}

// The every-year entries: the date in the entry's own year and its copy in
// 2016 follow each other, 29 February becoming the 28th in common years.
TEST_F(FieldCodesTest, EveryYearDatesAndTheTwentyNinthOfFebruary)
{
    struct Case {
        uint32_t code;
        TDatum ownYear; // Sd or Ed before the edit
        TDatum value;
        TDatum expectOwn, expect2016;
    };
    // Codes 113 and 115 take a 2016 date and move it into the entry's own year; 29 February
    // becomes the 28th in 2017 and in 2100, which is not a leap year. Codes 112 and 114 take a
    // full date and set the 2016 copy.
    const Case cases[] = {
        {113, {2017, 5, 5}, {2016, 2, 29}, {2017, 2, 28}, {2016, 2, 29}},
        {113, {2020, 5, 5}, {2016, 2, 29}, {2020, 2, 29}, {2016, 2, 29}},
        {113, {2017, 5, 5}, {2016, 12, 31}, {2017, 12, 31}, {2016, 12, 31}},
        {115, {2100, 1, 1}, {2016, 2, 29}, {2100, 2, 28}, {2016, 2, 29}},
        {115, {2024, 1, 1}, {2016, 2, 29}, {2024, 2, 29}, {2016, 2, 29}},
        {112, {2017, 5, 5}, {2024, 2, 29}, {2024, 2, 29}, {2016, 2, 29}},
        {114, {2017, 5, 5}, {2023, 3, 1}, {2023, 3, 1}, {2016, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " value " << c.value.Jahr << "-"
                                        << c.value.Monat << "-" << c.value.Tag);
        TDatumsBereich& e = Program().DB[1];
        // Codes 112 and 113 edit the start; 114 and 115 edit the end.
        const bool start = c.code == 112 || c.code == 113;
        (start ? e.Sd : e.Ed) = c.ownYear;
        Edit(c.code, 1);
        SetDatumValue(c.value);
        EXPECT_EQ(start ? e.Sd : e.Ed, c.expectOwn);
        EXPECT_EQ(start ? e.Sd2016 : e.Ed2016, c.expect2016);
    }
}

// Codes nobody stores, and editing states that name nothing, leave the
// project as it was.
TEST_F(FieldCodesTest, UnknownCodesAndMissingRowsChangeNothing)
{
    struct Case {
        uint32_t code;
        int zeile, spalte, kanal, programm;
    };
    // Each case is tried with all five setters, so no routine may accept the code in that state.
    const Case cases[] = {
        // Codes not in any table.
        {0, 0, 0, 4, 5}, {162, 1, 0, 4, 5}, {169, 1, 0, 4, 5}, {118, 1, 0, 4, 5}, {129, 2010, 0, 4, 5},
        {223, 1, 0, 4, 5}, {234, 1, 0, 4, 5}, {99, 1, 0, 4, 5}, {103, 1, 0, 4, 5},
        // Entry rows past the list, or no current program.
        {200, 3, 0, 4, 5}, {205, 65535, 0, 4, 5}, {214, 3, 0, 4, 5}, {112, 3, 0, 4, 5}, {115, 3, 0, 4, 5},
        {167, 3, 0, 4, 5}, {200, 0, 0, 0, 5}, {208, 0, 0, 101, 5}, {209, 0, 0, 4, 17}, {101, 0, 0, 255, 5},
        {206, 0, 0, 0, 0}, {220, 0, 0, 200, 0}, {113, 0, 0, 4, 200},
        // Channels, favourites, years and days outside their tables.
        {212, 0, 0, 4, 5}, {213, 101, 0, 4, 5}, {216, 0, 0, 4, 5}, {110, 101, 0, 4, 5}, {160, 0, 0, 4, 5},
        {161, 101, 0, 4, 5}, {165, 10, 0, 4, 5}, {166, 65535, 0, 4, 5}, {127, 2007, 0, 4, 5},
        {128, 2100, 0, 4, 5}, {221, 0, 0, 4, 5}, {222, 367, 0, 4, 5},
        // The lux grid: row 0 or 1, weekday 1..7.
        {100, 0, 0, 4, 5}, {100, 8, 0, 4, 5}, {100, 1, 2, 4, 5}, {100, 1, 0, 0, 5},
    };
    const TData before = Data;
    for (const Case& c : cases) {
        // Adding a part bit must not turn an unknown code into a known one.
        for (uint32_t part : {0u, EditPartMinute}) {
            Edit(c.code | part, c.zeile, c.spalte, c.kanal, c.programm);
            SetZeitValue(TZeit{5, 6, 7});
            SetIntValue(777);
            SetZahlValue(777);
            SetDatumValue(TDatum{2030, 1, 2});
            SetDateTimeValue(DateTimeAusDatum(TDatum{2030, 1, 2}));
            EXPECT_EQ(Data, before) << "code " << c.code << " zeile " << c.zeile << " spalte " << c.spalte
                                    << " kanal " << c.kanal << " programm " << c.programm << " part " << part;
        }
    }
}

} // namespace
