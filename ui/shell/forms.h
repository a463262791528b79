#pragma once

// The windows that live from start-up to the end of the program, and the
// frames and editors the main window owns, under their global names.

#include <QDialog>

class TMainForm;
class TFormUSB;
class TFormOption;
class TFormPrint;
class TFormMeldungen;
class TFormSort;
class TFormSprachKestrom;
class TFormDevice;
class TFormAboutBox;
class TFormFavorit;
class TFormSimulation;
class TFormAuswertung;
class TFormSimuLegende;
class TFormDebug;
class TFormOverview;
class TFormFeiertag;
class TFormFeiertagDB;
class TFormFeiertagNeu;
class TFormFeiertagSetNeu;
class TFormCopyProgram;
class TFormAstroEditFill;
class TFormAstroTab;
class TFormSoWiTab;
class TFormSoWiFill;
class TFormAstroEditTab;
class TFormFeiertagSetFrage;
class TFormAboutDebug;
class TFormKNX;
class TFrameAuswahl;
class TFrameWeek;
class TFrameSZG;
class TFrameSZTab;
class TFrameZeit;
class TFrameLux;
class TFrameInt;
class TFrameKalender;
class TFrameDate;
class TFrameLight;
class TFrameNoctaSonder;
class TFrameAstro;
class TFrameVrdSonder;
class TFrameTPerfSonder;
class TFrameTJSonder;
class TFrameSonderW;
class TFrameSonderFest;
class TFrameSettings;
class TFrameTarif;
class TFrameTarifProg;
class TFrameDBTab;
class TFrameEinAus;
class TFrameEinAusTPerf;

extern TMainForm* MainForm;
extern TFormOption* FormOption;
extern TFormUSB* FormUSB;
extern TFormPrint* FormPrint;
extern TFormMeldungen* FormMeldungen;
extern TFormSort* FormSort;
extern TFormSprachKestrom* FormSprachKestrom;
extern TFormDevice* FormDevice;
extern TFormAboutBox* FormAboutBox;
extern TFormFavorit* FormFavorit;
extern TFormSimulation* FormSimulation;
extern TFormAuswertung* FormAuswertung;
extern TFormSimuLegende* FormSimuLegende;
extern TFormDebug* FormDebug;
extern TFormOverview* FormOverview;
extern TFormFeiertag* FormFeiertag;
extern TFormFeiertagDB* FormFeiertagDB;
extern TFormFeiertagNeu* FormFeiertagNeu;
extern TFormFeiertagSetNeu* FormFeiertagSetNeu;
extern TFormCopyProgram* FormCopyProgram;
extern TFormAstroEditFill* FormAstroEditFill;
extern TFormAstroTab* FormAstroTab;
extern TFormSoWiTab* FormSoWiTab;
extern TFormSoWiFill* FormSoWiFill;
extern TFormAstroEditTab* FormAstroEditTab;
extern TFormFeiertagSetFrage* FormFeiertagSetFrage;
extern TFormAboutDebug* FormAboutDebug;
extern TFormKNX* FormKNX;

extern TFrameAuswahl* FrameAuswahl;
extern TFrameWeek* FrameWeek;
extern TFrameSZG* FrameSZG;
extern TFrameSZTab* FrameSZTab;
extern TFrameZeit* FrameZeit;
extern TFrameLux* FrameLux;
extern TFrameInt* FrameInt;
extern TFrameKalender* FrameKalender;
extern TFrameDate* FrameDate;
extern TFrameLight* FrameLight;
extern TFrameNoctaSonder* FrameNoctaSonder;
extern TFrameAstro* FrameAstro;
extern TFrameVrdSonder* FrameVrdSonder;
extern TFrameTPerfSonder* FrameTPerfSonder;
extern TFrameTJSonder* FrameTJSonder;
extern TFrameSonderW* FrameSonderW;
extern TFrameSonderFest* FrameSonderFest;
extern TFrameSettings* FrameSettings;
extern TFrameTarif* FrameTarif;
extern TFrameTarifProg* FrameTarifProg;
extern TFrameDBTab* FrameDBTab;
extern TFrameEinAus* FrameEinAus;
extern TFrameEinAusTPerf* FrameEinAusTPerf;

// The service window of the about box's Alt+D, as a dialog to show.
QDialog* AboutDebugDialog();

// Creates the main window and the 27 other windows, in this order; the main
// window creates its frames and editors. Called once.
void CreateForms();
// Ends them, the main window last (it writes the settings).
void DestroyForms();
