#pragma once

// What the two special-program pages with a switching tab and a date tab
// (TFrameSonderW, TFrameTJSonder) share: hosting the switching table, graph
// and date table in their tabs, the tab captions, and the clipboard focus
// that follows the shown tab.

class QLabel;
class QTabWidget;
class QWidget;

struct TTabSeite {
    QWidget* Seite = nullptr;
    QWidget* PanelAuswahl = nullptr;
    QWidget* PanelProg = nullptr;
    QTabWidget* Tabs = nullptr;
    QWidget* SheetSZ = nullptr;
    QWidget* SheetDB = nullptr;
    QWidget* PanelWSZGrafik = nullptr;
    QWidget* PanelWSZTab = nullptr;
    QWidget* PanelDatumBereich = nullptr;
};

// The shared frames become children of the page's panels.
void TabsEinsetzen(const TTabSeite& s);
// Signalling target: no tabs, title or tables, no clipboard focus.
// Otherwise the shown tab's tables are laid out and take the focus kind.
void TabsInitialisieren(const TTabSeite& s);
// Tab captions and the shown tab's tables.
void TabsAnzeigen(const TTabSeite& s);
// The error search found a faulty entry of the current program: the tab
// that holds it comes to the front with the entry selected and in view.
void TabsFehlerZeigen(const TTabSeite& s);
