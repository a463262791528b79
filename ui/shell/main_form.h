#pragma once

#include <QMainWindow>
#include <QStringList>

#include <memory>

class CatalogTranslator;
class QTabWidget;
class QTranslator;
class TClipboardCommands;
class TPageFrame;
class TStatusBar;

namespace Ui {
class TMainForm;
}

// Sizes of the main form's font at 8 points, measured once at start; the time
// editor lays out its parts from them.
struct TTextMasse {
    int Hoehe0 = 0; // height of "0"
    int Breite00 = 0; // width of "00"
    int Breite00Punkt = 0; // width of "00:"
    int BreitePunkt = 0; // width of ":"
};
extern TTextMasse TextMasse;

// The main window: the project on a page control with one page per kind of
// program, the menus and tool bar, the status bar, and the life of the
// project (new, open, save, the save question and the orderly end).
// The sheets of the main window's page control.
enum class TSheet { Light, Astro, Week, Sonder1, Sonder2, Sonder3, Tarif, Settings, AstroJ };

// The Edit menu's clipboard items, for the clipboard commands.
struct TEditMenuActions {
    class QMenu* Menu = nullptr;
    QAction* Cut = nullptr;
    QAction* Copy = nullptr;
    QAction* Paste = nullptr;
    QAction* Delete = nullptr;
    QAction* SelectAll = nullptr;
    QAction* CopyProgram = nullptr;
    QAction* PasteProgram = nullptr;
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The menu items whose captions the language-device window shows.
    QAction* KestromWriteAction() const;
    QAction* SprachKestromAction() const;
    TStatusBar* StatusBar() const { return statusBar_; }
    TClipboardCommands* ClipboardCommands() const { return clipboardCommands_; }
    QTabWidget* PageControl() const;
    TEditMenuActions EditMenuActions() const;
    // The sheets of the page control, for the windows and commands that
    // switch to a page or ask which one is shown.
    QWidget* Sheet(TSheet sheet) const;

    // 0 no project shown yet, 1 loaded from the command line, 2 chosen in
    // the device dialog. Never returns to 0.
    int ProjektStatus() const { return projektStatus_; }
    void SetProjektStatus(int status);

    // Brings up the first project; false when the program is to end at once
    // (a command-line project that could not be read).
    bool Starten(const QStringList& arguments);
    // The first-start device choice; acts only while ProjektStatus is 0.
    void FormActivate();

    void SpracheErmitteln();
    void SpracheUebersetzen();
    void ProduktTexteSetzen();
    void TitelAktualisieren();

    // The message dialog (or the answers a test gave): 1, 7, 3 or 2.
    int Meldung(int number);
    // Makes id (with its part bits) the active field and closes every
    // editor that does not belong to it; 0 ends any edit (shell/editing).
    void SetEingabe(uint32_t id);
    // Enter in a popup editor: SetEingabe(0).
    void EingabeEnde();
    // The Undo and Redo commands, and their availability in the Edit menu.
    void Rueckgaengig();
    void Wiederholen();
    void EditMenuAktualisieren();
    // Del: deletes the selected rows of the table with the clipboard focus
    // (the key still reaches the focused control). The popup editors call it
    // for the Del they take while the user types.
    void EntfTaste();

    bool AbfrageSpeichern();
    void NeuesProjektDialog();
    void ProjektOeffnen();
    void SaveMitAbfrage(bool saveAs);

    // mode 0 new project, 1 read from the device, 2 loaded from a file.
    void ProjektInitialisieren(int mode);
    void ProjektAktualisieren();
    void AnsichtAktualisieren();
    void SeiteAktualisieren();
    void ToolbarAktualisieren();
    void TabsHervorheben();
    void StatusBarAktualisieren();

    // Makes a sheet the active page and runs its show handler once.
    void SetActivePage(QWidget* sheet);
    // The frame that the sheet hosts for the current device; nullptr for none.
    TPageFrame* FrameOfPage(const QWidget* sheet) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape, Del and Ctrl that no control of the window took: Escape clears
    // every selection, puts the graph's tool away and shows the page again;
    // Ctrl shows the copy cursor while a range of the graph is dragged.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // A key that no control of the window claimed and that an Edit item
    // shows: the items' availability is computed first, as when the menu
    // opens, so that the item's key finds it as it is now.
    bool event(QEvent* event) override;

private:
    // The window caption without a project file.
    static constexpr const char* ProgramTitle = "  Plexa V2";

    void FormCreate();
    void CreateFrames();
    void ConnectCommands();
    // Wires the shared popup editors and the Undo/Redo commands (shell/editing).
    void EditingEinrichten();
    // One step of Undo or Redo, by the page's own states or the program's.
    void Schritt(bool (TPageFrame::*eigener)(), bool (*programm)());
    void BarAnordnen();
    void SonderCaptionsSetzen();
    void PageControlZeigen();
    void SeiteGezeigt();
    void HostFrame(TPageFrame* frame, QWidget* sheet);
    void TntPageControlChange();
    void TntStatusBarDrawPanel(class QPainter& painter, int panel, const QRect& rect);
    // Every item of the Edit menu enabled as it applies now.
    void EditEintraegeAktualisieren();
    int SaveProject(const QString& name);

    std::unique_ptr<Ui::TMainForm> ui;
    TStatusBar* statusBar_ = nullptr;
    QAction* nknx_ = nullptr; // separator before the KNX submenu
    QAction* lineSimulation_ = nullptr; // separator after the simulation items
    TClipboardCommands* clipboardCommands_ = nullptr; // child of this form
    std::unique_ptr<CatalogTranslator> translator_;
    std::unique_ptr<QTranslator> qtTranslator_; // Qt's own texts in the same language
    int projektStatus_ = 0;
    bool inActivate_ = false;
    bool activatePending_ = false;
};
