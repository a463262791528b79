// The main window's menu items and tool buttons, each bound to its command,
// and the keys the window handles itself (Escape, Del, Ctrl). The other keys
// are the menu items' shortcuts, one binding each, which a focused editor
// can claim.

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_main_form.h"

#include "csv/csv_export.h"
#include "drawing/cursors.h"
#include "graph/frame_szg.h"
#include "holidays/holiday_commands.h"
#include "project/project_globals.h"
#include "graph/graph_style.h"
#include "rules/field_codes.h"
#include "rules/selections.h"
#include "print/form_print.h"
#include "shell/clipboard_commands.h"
#include "shell/csv_command.h"
#include "shell/device_commands.h"
#include "shell/extras_commands.h"
#include "shell/forms.h"
#include "shell/manual_command.h"
#include "shell/simulation_commands.h"
#include "simulation/form_auswertung.h"
#include "simulation/form_simulation.h"

#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

void TMainForm::ConnectCommands()
{
    connect(ui->MenuNew, &QAction::triggered, this, &TMainForm::NeuesProjektDialog);
    connect(ui->TntToolButtonNew, &QToolButton::clicked, this, &TMainForm::NeuesProjektDialog);
    connect(ui->MenuOpen, &QAction::triggered, this, &TMainForm::ProjektOeffnen);
    connect(ui->TntToolButtonOpen, &QToolButton::clicked, this, &TMainForm::ProjektOeffnen);
    connect(ui->MenuSave, &QAction::triggered, this, [this] { SaveMitAbfrage(false); });
    connect(ui->TntToolButtonSave, &QToolButton::clicked, this, [this] { SaveMitAbfrage(false); });
    connect(ui->MenuSaveAs, &QAction::triggered, this, [this] { SaveMitAbfrage(true); });
    connect(ui->MenuExport, &QAction::triggered, this, [this] { ExportCSV(*this, CsvKindProject); });
    connect(ui->MenuExit, &QAction::triggered, this, &QWidget::close);
    // Printing ends the open edit first; the print form prints the project.
    const auto print = [this](bool preview) {
        ui->TntPageControl->setFocus();
        SetEingabe(0);
        FormPrint->PrintKind = static_cast<int32_t>(TPrintKind::Project);
        if (preview)
            FormPrint->exec();
        else
            FormPrint->PrintPages();
    };
    connect(ui->MenuPrint, &QAction::triggered, this, [print] { print(false); });
    connect(ui->TntToolButtonPrint, &QToolButton::clicked, this, [print] { print(false); });
    connect(ui->MenuPrintPreview, &QAction::triggered, this, [print] { print(true); });
    connect(ui->TntToolButtonPrintPreview, &QToolButton::clicked, this, [print] { print(true); });
    connect(ui->MenuPrinterSetup, &QAction::triggered, this, [] { FormPrint->PrinterSetup(); });
    connect(ui->MenuSimulation, &QAction::triggered, this, [this] { SimulationZeigen(*this, FormSimulation); });
    connect(ui->TntToolButtonSimulation, &QToolButton::clicked, this, [this] { SimulationZeigen(*this, FormSimulation); });
    connect(ui->MenuAuswertung, &QAction::triggered, this, [this] { SimulationZeigen(*this, FormAuswertung); });
    connect(ui->TntToolButtonAuswertung, &QToolButton::clicked, this, [this] { SimulationZeigen(*this, FormAuswertung); });
    connect(ui->MenuKestromRead, &QAction::triggered, this, [this] { GeraetLesen(*this); });
    connect(ui->TntToolButtonKestromLesen, &QToolButton::clicked, this, [this] { GeraetLesen(*this); });
    connect(ui->MenuKestromWrite, &QAction::triggered, this, [this] { GeraetSchreiben(*this); });
    connect(ui->TntToolButtonWriteKestrom, &QToolButton::clicked, this, [this] { GeraetSchreiben(*this); });
    connect(ui->MenuExportLAN, &QAction::triggered, this, [this] { ExportLAN(*this); });
    connect(ui->MenuSprachKestrom, &QAction::triggered, this, [this] { SprachKestrom(*this); });
    connect(ui->MenuKNXSettings, &QAction::triggered, this, [this] { KnxEinstellungen(*this); });
    connect(ui->MenuKNXRead, &QAction::triggered, this, [this] { KnxLesen(*this); });
    connect(ui->MenuKNXSendProg, &QAction::triggered, this, [this] { KnxSenden(*this, false); });
    connect(ui->MenuKNXSendAll, &QAction::triggered, this, [this] { KnxSenden(*this, true); });
    connect(ui->MenuFeiertag, &QAction::triggered, this, [this] { FeiertagBefehl(*this); });
    ErsteKalenderFrageEinrichten();
    connect(ui->MenuSort, &QAction::triggered, this, [this] { SortierenDialog(*this); });
    connect(ui->TntToolButtonSort, &QToolButton::clicked, this, [this] { SortierenDialog(*this); });
    connect(ui->MenuOptimize, &QAction::triggered, this, [this] { Optimieren(*this); });
    connect(ui->TntToolButtonOptimize, &QToolButton::clicked, this, [this] { Optimieren(*this); });
    connect(ui->MenuCopyProgram, &QAction::triggered, this, [this] { ProgrammKopierenDialog(*this, true); });
    connect(ui->MenuPasteProgram, &QAction::triggered, this, [this] { ProgrammKopierenDialog(*this, false); });
    connect(ui->MenuOptions, &QAction::triggered, this, [this] { OptionenDialog(*this, false); });
    connect(ui->MenuSettings, &QAction::triggered, this, [this] { OptionenDialog(*this, true); });
    connect(ui->MenuAbout, &QAction::triggered, this, [this] { InfoDialog(*this); });
    connect(ui->MenuPDF, &QAction::triggered, this, [this] { HandbuchOeffnen(*this); });
    connect(ui->TntPageControl, &QTabWidget::currentChanged, this, &TMainForm::TntPageControlChange);
    clipboardCommands_ = new TClipboardCommands(*this);
}

namespace {

// Del of the main block or of the keypad, without Shift, Ctrl or Alt.
bool IstEntf(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Delete && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// While a range is dragged, Ctrl copies it: the graph shows so at once.
void KopierCursor(bool ctrl)
{
    if (FrameSZG != nullptr && (AktEingabe & ~EditPartBits) == GraphCode::BereichZiehen)
        FrameSZG->Gitter()->setCursor(ctrl ? ProgramCursor(CrArrowPlus) : QCursor(Qt::ArrowCursor));
}

} // namespace

void TMainForm::EditEintraegeAktualisieren()
{
    EditMenuAktualisieren();
    if (clipboardCommands_ != nullptr)
        clipboardCommands_->EditMenuAktualisieren();
}

void TMainForm::EntfTaste()
{
    if (clipboardCommands_ == nullptr)
        return;
    EditEintraegeAktualisieren();
    clipboardCommands_->ClipboardDelete();
}

bool TMainForm::event(QEvent* event)
{
    // Each Edit item's key is bound once, to the item, which runs only while
    // enabled; what a click or a selection changed since the menu last
    // opened is taken into account here, before the key is matched.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const QKeySequence taste(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        const QList<QAction*> eintraege = ui->MenuEdit->actions();
        const auto istTaste = [&taste](const QAction* a) { return a->shortcut() == taste; };
        if (std::any_of(eintraege.begin(), eintraege.end(), istTaste))
            EditEintraegeAktualisieren();
    }
    return QMainWindow::event(event);
}

void TMainForm::keyPressEvent(QKeyEvent* event)
{
    // A key reaches the window when the focused control and its parents
    // left it: an open editor or list drops its edit on Escape itself, and
    // only the next Escape is the window's.
    if (event->key() == Qt::Key_Control) {
        KopierCursor(true);
    } else if (IstEntf(event)) {
        EntfTaste();
        return;
    } else if (event->key() == Qt::Key_Escape) {
        ClearAllSelections();
        if (FrameSZG != nullptr)
            FrameSZG->WerkzeugWaehlen(GraphCode::Auswahl);
        SeiteAktualisieren();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TMainForm::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        KopierCursor(false);
    QMainWindow::keyReleaseEvent(event);
}
