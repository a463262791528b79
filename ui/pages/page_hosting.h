#pragma once

// What every program page does with the shared frames of the main window.

class QLabel;
class QWidget;

// The frame becomes the panel's child, in its layout when it has one, and
// shows.
void Einsetzen(QWidget* frame, QWidget* panel);

// Ends any field edit (SetEingabe(0)).
void EingabeBeenden();

// The common tail of every program page's Anzeigen: program statistics, the
// error flags, the channel list and the status bar.
void ProgrammSeiteAbschliessen();

// What the special-program pages without tabs share (TFrameSonderFest,
// TFrameVrdSonder, TFrameTPerfSonder, TFrameNoctaSonder): the channel
// selector, an on/off panel and the date table under its heading.
struct TDatumSeite {
    QWidget* PanelAuswahl = nullptr;
    QWidget* PanelDatumBereich = nullptr;
    // The program's title; the twilight page has none.
    QLabel* Hinweis = nullptr;
    // The hosted on/off frame and its panel; the fixed program's page has
    // none.
    QWidget* EinAus = nullptr;
    QWidget* PanelEinAus = nullptr;
};

// The shared frames become children of the page's panels; the date table
// shows its heading and the clipboard works on date entries.
void DatumSeiteEinsetzen(const TDatumSeite& s);
// Ends any edit, lays out the channel selector and shows the title.
void DatumSeiteInitialisieren(const TDatumSeite& s);
// The error search found a faulty date entry: it comes into view.
void DatumFehlerZeigen();
