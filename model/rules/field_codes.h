#pragma once

// The edited-value store: the popup editors do not know which record field
// they edit. The page that opens an editor sets the editing state
// (AktEingabe, AktZeile, AktSpalte, AktKanal, AktProgramm); an accepted value
// goes through one of the Set...Value routines below, which write it into the
// field that state names. They only write: marking the project modified,
// the undo step and the refresh are the caller's.
//
// An editing state that names no existing row, channel, program, favourite,
// year or day changes nothing; so does a field code a routine does not know.
// The codes themselves are named in rules/field_code_table.

#include "project/project_records.h"

#include <cstdint>

// Bits of AktEingabe that mark the focused part of a time value.
inline constexpr uint32_t EditPartHour = 0x1000000;
inline constexpr uint32_t EditPartMinute = 0x2000000;
inline constexpr uint32_t EditPartSecond = 0x4000000;
inline constexpr uint32_t EditPartBits = EditPartHour | EditPartMinute | EditPartSecond;

// AktEingabe without the part bits.
uint32_t EditFieldCode();
// AktEingabe := part OR EditFieldCode(); bits of part other than the three
// part bits are ignored, so the field code itself cannot change.
void SetEditFieldPart(uint32_t part);

void SetZeitValue(const TZeit& value); // time fields, by EditFieldCode()
void SetIntValue(int value); // the lux fields, by AktEingabe
void SetZahlValue(int value); // the number fields of channels, locations and date entries, by AktEingabe
void SetDatumValue(const TDatum& value); // the date fields, by AktEingabe
void SetDateTimeValue(TDateTime value); // the date part of value through SetDatumValue
