#pragma once

// The main window's road into the simulation and analysis windows: end any
// edit, refuse a project with errors (message 50) or an overfull memory
// (51), say that channel combinations are not simulated where the device
// has them (3003), then show the window modally.

class TMainForm;
class QDialog;

void SimulationZeigen(TMainForm& form, QDialog* fenster);
