#pragma once

// What every program page does with the shared frames of the main window.

class QWidget;

// The frame becomes the panel's child, in its layout when it has one, and
// shows.
void Einsetzen(QWidget* frame, QWidget* panel);

// The editing state's owner asks for the page to redraw: the main window's
// page refresh, or Anzeigen of the frame when no main window exists.
void SeiteNeuZeigen();

// Ends any field edit (SetEingabe(0)).
void EingabeBeenden();

// The common tail of every program page's Anzeigen: program statistics, the
// error flags, the channel list and the status bar.
void ProgrammSeiteAbschliessen();
