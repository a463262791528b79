#pragma once

// The main window's commands that move the project to and from the device:
// read and program the memory key, program a language device, export the LAN
// file, and the road to the project's first error that stops a transfer.

class TMainForm;

// Reads the memory key into a new project (mode 0; the KNX road joins here
// once it exists). A transfer or an image that fails leaves the open project
// as it was.
void GeraetLesen(TMainForm& form);

// Checks the project and its memory use, asks, builds the image and writes
// it to the memory key.
void GeraetSchreiben(TMainForm& form);

// The language-device window.
void SprachKestrom(TMainForm& form);

// Writes the memory image of the project into a LAN file the user chooses.
void ExportLAN(TMainForm& form);

// Runs the error search; on an error shows message 50, makes the current
// channel and program those of the error and opens the page that shows it.
// True when an error was found.
bool ErstenFehlerZeigen(TMainForm& form);
