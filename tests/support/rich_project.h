#pragma once
// A project that uses every part of the printout a device type offers:
// texts with several lines, favourites, tariff programs, switching entries
// of every kind the channel allows, date entries of every kind, settings,
// holidays, external inputs and an own summer/winter table. Fills the edited
// project, the work copy and the device record.
void BuildRichProject(int type, int entriesPerProgram = 6, int datesPerProgram = 3);
