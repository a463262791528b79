#pragma once

// The main window's commands that move the project to and from the device:
// read and program the memory key, program a language device, export the LAN
// file, and the road to the project's first error that stops a transfer.

class TMainForm;

// Where GeraetLesen and GeraetSchreiben move the image: the memory key or a
// KNX device through the server program (in the mode the KNX window was given).
inline constexpr int GeraetSchluessel = 0;
inline constexpr int GeraetKNX = 1;

// Reads the memory key or a KNX device into a new project. A transfer or an
// image that fails leaves the open project as it was.
void GeraetLesen(TMainForm& form, int mode = GeraetSchluessel);

// Checks the project and its memory use, asks, builds the image and writes
// it to the memory key or sends it to the KNX device.
void GeraetSchreiben(TMainForm& form, int mode = GeraetSchluessel);

// The language-device window.
void SprachKestrom(TMainForm& form);

// Writes the memory image of the project into a LAN file the user chooses.
void ExportLAN(TMainForm& form);

// Runs the error search; on an error shows message 50, makes the current
// channel and program those of the error and opens the page that shows it.
// True when an error was found.
bool ErstenFehlerZeigen(TMainForm& form);

// The KNX menu: the settings window (physical address, configuration),
// reading, and sending the program or everything.
void KnxEinstellungen(TMainForm& form);
void KnxLesen(TMainForm& form);
void KnxSenden(TMainForm& form, bool alles);
