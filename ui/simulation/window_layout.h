#pragma once

// What the simulation and the analysis window share: the menu bar on top,
// their frame over the client area and the bottom bar with "Close" at its
// right; Alt+H on "Close" opens the hidden debug form.

class QDialog;
class QEvent;
class QMenuBar;
class QObject;
class QWidget;

void FensterAufbauen(QDialog& fenster, QMenuBar* menu, QWidget* panelMain, QWidget* panelBottom, QWidget* close,
    QWidget* frame);

// True when the event was Alt+H on `close` (the debug form, if there is
// one, has been shown modally).
bool DebugTaste(const QObject* watched, QEvent* event, const QWidget* close, QDialog* debug);
