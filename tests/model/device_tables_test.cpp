/*
 * Checks the per-type device tables and BuildDeviceInfo against two reference tables kept as text
 * in this file. ExpectedRows parses both tables with Cells and Number into one Expected record per
 * type number and adds the six accessories, which have only a name. ExpectRow compares every table
 * accessor for one type with such a record. The tests walk every type from FirstDeviceType to
 * LastDeviceType and treat a type without a row as the default record. They also check that
 * out-of-range types read as that record and build a default TDeviceInfo, and that
 * BuildDeviceInfo's counts, flags and per-channel kinds come from the same rows.
 */
#include "devices/device_info.h"
#include "devices/device_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The device tables as published for the device types, copied row for row.
// They are parsed here on their own so that a slip in the program's table
// (a shifted column, a lost blank in a name) shows up as a mismatch.
constexpr const char* NamesAndCounts = R"(
| 1 | ZRQ 420/430-1 kora/kora3 | ZRQ420korakora3 | 1 | 0 | 0 | 0 | 56 | 56 | 0 | 0 |
| 2 | ZRQ 421 kora (RC) | ZRQ421kora | 1 | 0 | 0 | 0 | 84 | 84 | 1 | 8 |
| 3 | ZRQ 424/430-2 kora/kora3 | ZRQ424korakora3 | 2 | 0 | 0 | 0 | 56 | 56 | 0 | 0 |
| 4 | ZRQ 432 kora | ZRQ432kora | 2 | 0 | 0 | 0 | 84 | 84 | 2 | 0 |
| 5 | ZRQ 440 kora | ZRQ440kora | 1 | 0 | 0 | 0 | 0 | 0 | 0 | 0 |
| 6 | ZRQ 441 kora | ZRQ441kora | 2 | 0 | 0 | 0 | 0 | 0 | 0 | 0 |
| 7 | ZRQ 450 kora RC | ZRQ450koraRC | 1 | 3 | 4 | 16 | 800 | 800 | 1 | 4 |
| 8 | ZRQ 451 kora RC | ZRQ451koraRC | 2 | 2 | 4 | 16 | 800 | 800 | 2 | 4 |
| 9 | ZRQ 453 kora RC | ZRQ453koraRC | 4 | 0 | 4 | 16 | 800 | 800 | 4 | 4 |
| 10 | NOCTA 210 kora | NOCTA210kora | 1 | 0 | 0 | 0 | 0 | 0 | 1 | 2 |
| 11 | NOCTA 211 kora | NOCTA211kora | 2 | 0 | 0 | 0 | 0 | 0 | 2 | 2 |
| 12 | NOCTA 215 kora | NOCTA215kora | 1 | 0 | 0 | 0 | 56 | 56 | 0 | 1 |
| 13 | NOCTA 216 kora RC | NOCTA216kora | 1 | 0 | 0 | 2 | 84 | 84 | 1 | 6 |
| 14 | NOCTA 217 kora RC | NOCTA217kora | 2 | 0 | 0 | 2 | 84 | 84 | 2 | 6 |
| 18 | QLM+ 1C | QLM1C | 1 | 0 | 0 | 0 | 84 | 84 | 1 | 0 |
| 20 | QLM+ 2C | QLM2C | 2 | 0 | 0 | 0 | 84 | 84 | 2 | 0 |
| 23 | VORDANA 530 kora/kora3 | VORDANA530korakora3 | 1 | 0 | 0 | 0 | 56 | 56 | 0 | 32 |
| 24 | VORDANA 531 kora RC | VORDANA531kora | 1 | 0 | 0 | 3 | 84 | 84 | 1 | 36 |
| 25 | VORDANA 532 kora | VORDANA532kora | 2 | 0 | 0 | 3 | 84 | 84 | 2 | 32 |
| 26 | VORDANA 533 kora | VORDANA533kora | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 |
| 27 | VNX 50s+ 1C | VNX50s1C | 1 | 0 | 0 | 0 | 84 | 84 | 1 | 2 |
| 28 | VNX 50s+ 2C | VNX50s2C | 2 | 0 | 0 | 0 | 84 | 84 | 2 | 2 |
| 29 | VNX 50sp+ 1C | VNX50sp1C | 1 | 0 | 0 | 0 | 84 | 84 | 1 | 2 |
| 30 | VNX 50sp+ 2C | VNX50sp2C | 2 | 0 | 0 | 0 | 84 | 84 | 2 | 2 |
| 31 | VNX Astro 1C | VNXAstro1C | 1 | 0 | 0 | 0 | 84 | 84 | 1 | 32 |
| 32 | VNX Astro 2C | VNXAstro2C | 2 | 0 | 0 | 0 | 84 | 84 | 2 | 32 |
| 33 | ZRQ 450 kora | ZRQ450kora | 1 | 0 | 0 | 16 | 800 | 800 | 1 | 0 |
| 34 | ZRQ 451 kora | ZRQ451kora | 2 | 0 | 0 | 16 | 800 | 800 | 2 | 0 |
| 35 | ZRQ 453 kora | ZRQ453kora | 4 | 0 | 0 | 16 | 800 | 800 | 4 | 0 |
| 37 | ZRQ 460/462 kora | ZRQ460kora | 100 | 0 | 0 | 5 | 5800 | 1000 | 0 | 0 |
| 38 | ZRQ 470 kora | ZRQ470kora | 1 | 0 | 0 | 0 | 56 | 56 | 0 | 0 |
| 39 | ZRQ 471 kora | ZRQ471kora | 1 | 0 | 0 | 0 | 84 | 84 | 1 | 0 |
| 40 | VORDANA 535 kora | VORDANA535kora | 1 | 0 | 0 | 0 | 56 | 56 | 1 | 32 |
| 41 | ZRQ 474 kora | ZRQ474kora | 1 | 0 | 0 | 0 | 84 | 84 | 0 | 0 |
| 42 | ZRQ 475 kora | ZRQ475kora | 2 | 0 | 0 | 0 | 84 | 84 | 0 | 0 |
| 43 | ZRQ 480 kora KNX | ZRQ480kora | 8 | 0 | 0 | 16 | 800 | 800 | 0 | 16 |
| 45 | ZRQ 482 kora | ZRQ482kora | 100 | 0 | 0 | 5 | 5800 | 1000 | 0 | 0 |
| 46 | QLM 1C 18mm | QLM1C18mm | 1 | 0 | 0 | 0 | 56 | 56 | 0 | 0 |
| 47 | QLM+ 1C 18mm | QLM+1C18mm | 1 | 0 | 0 | 0 | 84 | 84 | 1 | 0 |
| 49 | QLM+ DCF 1C | QLM+DCF1C | 1 | 0 | 0 | 0 | 84 | 84 | 1 | 16 |
| 51 | VORDANA 534 kora3 | VORDANA534kora3 | 2 | 0 | 0 | 0 | 56 | 56 | 0 | 32 |
| 53 | ZRQ 421 kora3 (RC) | ZRQ421kora3 | 1 | 0 | 0 | 3 | 84 | 84 | 1 | 8 |
| 54 | ZRQ 432 kora3 | ZRQ432kora3 | 2 | 0 | 0 | 3 | 84 | 84 | 2 | 0 |
| 56 | ZRQ 474 kora3 | ZRQ474kora3 | 1 | 0 | 0 | 0 | 84 | 84 | 0 | 0 |
| 57 | ZRQ 475 kora3 | ZRQ475kora3 | 2 | 0 | 0 | 0 | 84 | 84 | 0 | 0 |
| 58 | VORDANA 531 kora3 RC | VORDANA531kora3 | 1 | 0 | 0 | 3 | 84 | 84 | 1 | 36 |
| 59 | VORDANA 532 kora3 | VORDANA532kora3 | 2 | 0 | 0 | 3 | 84 | 84 | 2 | 32 |
| 60 | PWX 910alt | PWX910alt | 4 | 0 | 0 | 3 | 800 | 800 | 0 | 0 |
| 61 | PWX 910 | PWX910 | 4 | 0 | 0 | 3 | 800 | 800 | 0 | 0 |
| 63 | NOCTA 216 kora3 RC | NOCTA216kora3RC | 1 | 0 | 0 | 3 | 84 | 84 | 1 | 6 |
| 64 | NOCTA 217 kora3 RC | NOCTA217kora3RC | 2 | 0 | 0 | 3 | 84 | 84 | 0 | 6 |
| 68 | QLM+ 1C - VIRTA  /  QLM DCF - VIRTA | QLM1C-VIRTA | 1 | 0 | 0 | 3 | 84 | 84 | 1 | 8 |
| 69 | QLM+ 2C - VIRTA | QLM2C-VIRTA | 2 | 0 | 0 | 3 | 84 | 84 | 2 | 0 |
| 70 | VNX Astro 1C - VIRTA | VNXAstro1C-VIRTA | 1 | 0 | 0 | 0 | 84 | 84 | 1 | 32 |
| 71 | VNX Astro 2C - VIRTA | VNXAstro2C-VIRTA | 2 | 0 | 0 | 3 | 84 | 84 | 2 | 32 |
| 72 | VNX50sp+ 1C - VIRTA | VNX50sp1C-VIRTA | 1 | 0 | 0 | 3 | 84 | 84 | 1 | 6 |
| 73 | VNX50sp+ 2C - VIRTA | VNX50sp2C-VIRTA | 2 | 0 | 0 | 3 | 84 | 84 | 0 | 6 |
| 74 | NOCTA 210 kora3 | NOCTA210kora3 | 1 | 0 | 0 | 0 | 0 | 0 | 1 | 2 |
| 75 | NOCTA 211 kora3 | NOCTA211kora3 | 2 | 0 | 0 | 0 | 0 | 0 | 0 | 2 |
| 76 | test | test | 8 | 0 | 0 | 0 | 1000 | 1000 | 0 | 0 |
)";

// Second reference table, keyed by the same type numbers. ExpectedRows reads its columns in this
// order: flagsA, flagsB, flagsC, the two channel kinds, memory class, memory channels, memory
// slots and image flags. Values may be written in hexadecimal or decimal, since Number accepts
// both. Accessories have no row here either.
constexpr const char* FlagsAndGeometry = R"(
| 1 | 0x4001 | 0x400 | 0x44820023 | 0x1 | 0x0 | 1 | 2 | 84 | 0 |
| 2 | 0x4001 | 0x400 | 0x44820843 | 0x1D | 0x0 | 1 | 2 | 84 | 0 |
| 3 | 0x4001 | 0x400 | 0x44820023 | 0x1 | 0x0 | 1 | 2 | 84 | 0 |
| 4 | 0x4001 | 0x400 | 0x44820843 | 0x1D | 0x0 | 1 | 2 | 84 | 0 |
| 5 | 0x1 | 0x400 | 0x0 | 0x1D | 0x0 | 8 | 2 | 0 | 0 |
| 6 | 0x1 | 0x400 | 0x0 | 0x1D | 0x0 | 8 | 2 | 0 | 0 |
| 7 | 0x97D08 | 0x630 | 0xFC440AF | 0x1D | 0x22 | 8 | 8 | 800 | 0 |
| 8 | 0x97D08 | 0x630 | 0xFC440AF | 0x1D | 0x22 | 8 | 8 | 800 | 0 |
| 9 | 0x97D08 | 0x630 | 0xFC440AF | 0x1D | 0x22 | 8 | 8 | 800 | 0 |
| 10 | 0x40 | 0x2 | 0x800181 | 0x0 | 0x0 | 3 | 2 | 84 | 0 |
| 11 | 0x40 | 0x2 | 0x800181 | 0x0 | 0x0 | 3 | 2 | 84 | 0 |
| 12 | 0x2 | 0x402 | 0x4820013 | 0x2 | 0x0 | 3 | 2 | 84 | 0 |
| 13 | 0x22 | 0x403 | 0x4820297 | 0x2 | 0x0 | 3 | 2 | 84 | 0 |
| 14 | 0x822 | 0x403 | 0x4820297 | 0x2 | 0x0 | 3 | 2 | 84 | 0 |
| 18 | 0x1 | 0x400 | 0x0 | 0x15 | 0x0 | 1 | 2 | 84 | 0 |
| 20 | 0x1 | 0x400 | 0x0 | 0x15 | 0x0 | 1 | 2 | 84 | 0 |
| 23 | 0x4004 | 0x408 | 0x482002B | 0x22 | 0x0 | 5 | 2 | 84 | 0 |
| 24 | 0x4004 | 0x60C | 0x48204AF | 0x22 | 0x0 | 5 | 2 | 84 | 0 |
| 25 | 0x4804 | 0x60C | 0x48204AF | 0x22 | 0x0 | 5 | 2 | 84 | 0 |
| 26 | 0x0 | 0x0 | 0x0 | 0x0 | 0x0 | 5 | 0 | 0 | 0 |
| 27 | 0x40 | 0x2 | 0x881 | 0x2 | 0x0 | 3 | 2 | 84 | 0 |
| 28 | 0x40 | 0x2 | 0x881 | 0x2 | 0x0 | 3 | 2 | 84 | 0 |
| 29 | 0x22 | 0x402 | 0x4081093 | 0x2 | 0x0 | 3 | 2 | 84 | 0 |
| 30 | 0x22 | 0x402 | 0x4081093 | 0x2 | 0x0 | 3 | 2 | 84 | 0 |
| 31 | 0x4004 | 0x408 | 0x40820A3 | 0x22 | 0x0 | 5 | 2 | 84 | 0 |
| 32 | 0x4004 | 0x408 | 0x40820A3 | 0x22 | 0x0 | 5 | 2 | 84 | 0 |
| 33 | 0x17D08 | 0x630 | 0xFC440AF | 0x1D | 0x22 | 8 | 8 | 800 | 0 |
| 34 | 0x17D08 | 0x630 | 0xFC440AF | 0x1D | 0x22 | 8 | 8 | 800 | 0 |
| 35 | 0x17D08 | 0x630 | 0xFC440AF | 0x1D | 0x22 | 8 | 8 | 800 | 0 |
| 37 | 0x2A800 | 0x440 | 0x20100005 | 0x1 | 0x0 | 7 | 100 | 200 | 0 |
| 38 | 0x4001 | 0x400 | 0xE00023 | 0x1 | 0x0 | 9 | 2 | 84 | 0 |
| 39 | 0x4001 | 0x400 | 0x2E00843 | 0x1D | 0x0 | 9 | 2 | 84 | 0 |
| 40 | 0x4004 | 0x408 | 0x2E020AB | 0x22 | 0x0 | 10 | 2 | 84 | 0 |
| 41 | 0x4001 | 0x400 | 0x4820043 | 0x1D | 0x0 | 1 | 2 | 84 | 0 |
| 42 | 0x4001 | 0x400 | 0x4820043 | 0x1D | 0x0 | 1 | 2 | 84 | 0 |
| 43 | 0x317D08 | 0x630 | 0xC44002F | 0x1D | 0x22 | 8 | 8 | 800 | 0 |
| 45 | 0x6A000 | 0x440 | 0x100005 | 0x1 | 0x0 | 7 | 100 | 200 | 3 |
| 46 | 0x4001 | 0x400 | 0xE00023 | 0x1 | 0x0 | 9 | 2 | 84 | 0 |
| 47 | 0x4001 | 0x400 | 0x2E00843 | 0x1D | 0x0 | 9 | 2 | 84 | 0 |
| 49 | 0x4001 | 0x400 | 0x4820843 | 0x1D | 0x0 | 1 | 2 | 84 | 0 |
| 51 | 0x4804 | 0x408 | 0x482002B | 0x22 | 0x0 | 5 | 2 | 84 | 0 |
| 53 | 0x4001 | 0x680 | 0x4828047 | 0x1D | 0x0 | 2 | 2 | 84 | 0 |
| 54 | 0x4801 | 0x680 | 0x14828047 | 0x1D | 0x0 | 2 | 2 | 84 | 0 |
| 56 | 0x4001 | 0x680 | 0x4820047 | 0x1D | 0x0 | 2 | 2 | 84 | 0 |
| 57 | 0x4801 | 0x680 | 0x14820047 | 0x1D | 0x0 | 2 | 2 | 84 | 0 |
| 58 | 0x2004204 | 0x60C | 0x48204AF | 0x22 | 0x0 | 6 | 2 | 84 | 0 |
| 59 | 0x2004A04 | 0x60C | 0x148204AF | 0x22 | 0x0 | 6 | 2 | 84 | 0 |
| 60 | 0x4901 | 0x700 | 0x0 | 0x1 | 0x0 | 0 | 0 | 0 | 0 |
| 61 | 0xC005901 | 0x710 | 0x8020009 | 0x15 | 0x22 | 0 | 0 | 0 | 0 |
| 63 | 0x22 | 0x603 | 0x4830097 | 0x2 | 0x0 | 4 | 2 | 84 | 0 |
| 64 | 0x822 | 0x603 | 0x14820097 | 0x2 | 0x0 | 4 | 2 | 84 | 0 |
| 68 | 0x4001 | 0x680 | 0x4828047 | 0x1D | 0x0 | 2 | 2 | 84 | 0 |
| 69 | 0x4801 | 0x680 | 0x14828047 | 0x1D | 0x0 | 2 | 2 | 84 | 0 |
| 70 | 0x4004 | 0x408 | 0x48220AB | 0x22 | 0x0 | 5 | 2 | 84 | 0 |
| 71 | 0x2004A04 | 0x60C | 0x148204AF | 0x22 | 0x0 | 6 | 2 | 84 | 0 |
| 72 | 0x22 | 0x603 | 0x4830097 | 0x2 | 0x0 | 4 | 2 | 84 | 0 |
| 73 | 0x822 | 0x603 | 0x14820017 | 0x2 | 0x0 | 4 | 2 | 84 | 0 |
| 74 | 0x40 | 0x2 | 0x4800881 | 0x0 | 0x0 | 3 | 2 | 84 | 0 |
| 75 | 0x40 | 0x2 | 0x4800001 | 0x0 | 0x0 | 3 | 2 | 84 | 0 |
| 76 | 0x0 | 0x0 | 0x0 | 0x0 | 0x0 | 0 | 8 | 0 | 0 |)";

// Expected values for one type. a, c and b are the three channel counts whose sum BuildDeviceInfo
// stores as Kanaele. A default record, with empty names and every number 0, is what a type without
// a row must read as.
struct Expected {
    std::string name, stem;
    uint32_t a = 0, c = 0, b = 0, programs = 0, capacity = 0, locations = 0, inputs = 0, sensor = 0;
    uint32_t flagsA = 0, flagsB = 0, flagsC = 0, kind = 0, kind2 = 0, memClass = 0, memChannels = 0, memSlots = 0, imageFlags = 0;
};

// Splits "| a | b |" into its cells; a cell keeps its inner blanks and loses
// only the one blank on each side of it.
std::vector<std::string> Cells(const std::string& line)
{
    // Cells are the texts between consecutive bars; anything after the last bar is dropped, and a
    // line without two bars gives no cells.
    std::vector<std::string> cells;
    std::size_t pos = line.find('|');
    while (pos != std::string::npos) {
        const std::size_t next = line.find('|', pos + 1);
        if (next == std::string::npos)
            break;
        std::string cell = line.substr(pos + 1, next - pos - 1);
        // One blank is trimmed per side, and only when both sides have one, so the doubled blanks
        // inside a name survive; " 7 " becomes "7" but " 7" stays as it is.
        if (cell.size() >= 2 && cell.front() == ' ' && cell.back() == ' ')
            cell = cell.substr(1, cell.size() - 2);
        cells.push_back(cell);
        pos = next;
    }
    return cells;
}

uint32_t Number(const std::string& text)
{
    // Base 0 lets stoul read "0x97D08" as hexadecimal and "800" as decimal. A cell that is not a
    // number throws, which fails the test.
    return static_cast<uint32_t>(std::stoul(text, nullptr, 0));
}

std::map<int, Expected> ExpectedRows()
{
    std::map<int, Expected> rows;
    // Columns are read in order as type, name, file stem, the channel counts a, c and b, extra
    // programs, capacity, memory locations, external inputs and sensor flags.
    std::istringstream names(NamesAndCounts);
    for (std::string line; std::getline(names, line);) {
        const auto c = Cells(line);
        // The empty line each raw string opens with, and any blank line, gives no cells and is
        // skipped.
        if (c.empty())
            continue;
        // The width is checked line by line, so a lost or extra bar is reported together with the
        // line itself.
        EXPECT_EQ(c.size(), 11u) << line;
        // rows[...] creates the record on first use, so the second table fills in the same record
        // by type number, and a type present in only one table keeps zeros for the other table's
        // fields.
        Expected& e = rows[std::stoi(c[0])];
        e.name = c[1];
        e.stem = c[2];
        e.a = Number(c[3]);
        e.c = Number(c[4]);
        e.b = Number(c[5]);
        e.programs = Number(c[6]);
        e.capacity = Number(c[7]);
        e.locations = Number(c[8]);
        e.inputs = Number(c[9]);
        e.sensor = Number(c[10]);
    }
    // The flags table is read after the names table, into the records the first pass created.
    std::istringstream flags(FlagsAndGeometry);
    for (std::string line; std::getline(flags, line);) {
        const auto c = Cells(line);
        if (c.empty())
            continue;
        EXPECT_EQ(c.size(), 10u) << line;
        Expected& e = rows[std::stoi(c[0])];
        e.flagsA = Number(c[1]);
        e.flagsB = Number(c[2]);
        e.flagsC = Number(c[3]);
        e.kind = Number(c[4]);
        e.kind2 = Number(c[5]);
        e.memClass = Number(c[6]);
        e.memChannels = Number(c[7]);
        e.memSlots = Number(c[8]);
        e.imageFlags = Number(c[9]);
    }
    // Accessories: a name and nothing else.
    for (const auto& [type, name] : std::map<int, std::string>{
             {15, "LICHTSENSOR"}, {16, "DCFMODUL"}, {21, "GPSMODUL"}, {22, "KVB 4"}, {36, "LANMODUL"}, {44, "NOCTA 220"}}) {
        // Accessory numbers must appear in neither table; they get a name and keep 0 in every
        // other field.
        EXPECT_EQ(rows.count(type), 0u);
        rows[type].name = name;
    }
    return rows;
}

void ExpectRow(int type, const Expected& e)
{
    // SCOPED_TRACE labels each failure below with the type. Every accessor is compared, so a type
    // without a row must give an empty name and stem and 0 from all of them.
    SCOPED_TRACE("device type " + std::to_string(type));
    EXPECT_EQ(DeviceName(type).toStdString(), e.name);
    EXPECT_EQ(DeviceFileStem(type).toStdString(), e.stem);
    EXPECT_EQ(DeviceChannels(type), e.a);
    EXPECT_EQ(DeviceChannelsC(type), e.c);
    EXPECT_EQ(DeviceChannelsB(type), e.b);
    EXPECT_EQ(DeviceExtraPrograms(type), e.programs);
    EXPECT_EQ(DeviceProgCapacity(type), e.capacity);
    EXPECT_EQ(DeviceMemLocations(type), e.locations);
    EXPECT_EQ(DeviceExtInputs(type), e.inputs);
    EXPECT_EQ(DeviceSensorFlags(type), e.sensor);
    EXPECT_EQ(DeviceFlags(type), e.flagsA);
    EXPECT_EQ(DeviceFlags2(type), e.flagsB);
    EXPECT_EQ(DeviceOptions(type), e.flagsC);
    EXPECT_EQ(DeviceChannelKind(type), e.kind);
    EXPECT_EQ(DeviceChannelKind2(type), e.kind2);
    EXPECT_EQ(DeviceMemLayout(type), e.memClass);
    EXPECT_EQ(DeviceMemChannels(type), e.memChannels);
    EXPECT_EQ(DeviceMemSlots(type), e.memSlots);
    EXPECT_EQ(DeviceImageFlags(type), e.imageFlags);
}

} // namespace

TEST(DeviceTables, EveryTypeMatchesThePublishedRows)
{
    const auto rows = ExpectedRows();
    // Both tables hold the same 60 types. A type present in only one table would raise this count,
    // and a repeated number would lower it.
    ASSERT_EQ(rows.size(), 66u); // 60 devices and 6 accessories
    // Types in range without a row are checked as well, against the default record.
    for (int type = FirstDeviceType; type <= LastDeviceType; ++type) {
        const auto it = rows.find(type);
        ExpectRow(type, it == rows.end() ? Expected{} : it->second);
    }
}

TEST(DeviceTables, TypesOutsideTheTableReadAsTheEmptyRow)
{
    // Negative, just-past-the-table, large and extreme type numbers all read as the empty row.
    for (const int type : {-1, 77, 255, 100000, INT32_MIN}) {
        ExpectRow(type, Expected{});
        TDeviceInfo info;
        // Kanaele is set first, so the comparison shows that BuildDeviceInfo overwrites the record
        // for an unknown type rather than leaving old values.
        info.Kanaele = 9;
        BuildDeviceInfo(type, info);
        EXPECT_EQ(info, TDeviceInfo{}) << type;
    }
}

TEST(DeviceTables, DeviceRecordIsBuiltFromTheRows)
{
    const auto rows = ExpectedRows();
    for (int type = FirstDeviceType; type <= LastDeviceType; ++type) {
        SCOPED_TRACE("device type " + std::to_string(type));
        const auto it = rows.find(type);
        const Expected e = it == rows.end() ? Expected{} : it->second;
        TDeviceInfo info;
        info.KanalArt[100] = 0xFF; // must not survive a rebuild
        BuildDeviceInfo(type, info);
        EXPECT_EQ(info.Typ, type);
        // Kanaele is the sum of the three counts: type 7 gives 1 + 3 + 4 = 8, the eight channels
        // the device-info tests use.
        EXPECT_EQ(info.Kanaele, e.a + e.c + e.b);
        EXPECT_EQ(info.Programme, e.programs);
        EXPECT_EQ(info.Speicher, e.capacity);
        EXPECT_EQ(info.FlagsA, e.flagsA);
        EXPECT_EQ(info.FlagsB, e.flagsB);
        EXPECT_EQ(info.FlagsC, e.flagsC);
        // Channels up to Kanaele take the first channel kind and all others up to 100 are 0, so
        // types with 100 channels (37, 45) fill the whole array.
        for (int k = 1; k <= 100; ++k)
            ASSERT_EQ(info.KanalArt[k], k <= static_cast<int>(info.Kanaele) ? e.kind : 0u) << "channel " << k;
    }
}
