#pragma once

// What every program page does with the shared frames of the main window.

class QWidget;

// The frame becomes the panel's child, in its layout when it has one, and
// shows.
void Einsetzen(QWidget* frame, QWidget* panel);

// Ends any field edit (SetEingabe(0)).
void EingabeBeenden();

// The common tail of every program page's Anzeigen: program statistics, the
// error flags, the channel list and the status bar.
void ProgrammSeiteAbschliessen();
