// The main window's pages: which sheets a device shows and which frame each
// hosts, the three refresh levels (project, view, page) and the switch from
// one page to another.

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_main_form.h"

#include "astro/locations.h"
#include "csv/csv_export.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "image/lan_file.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/settings_undo.h"
#include "project/undo_ring.h"
#include "projectfile/project_file_writer.h"
#include "rules/project_refresh.h"
#include "rules/selections.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "shell/page_frame.h"
#include "texts/texts.h"

#include "pages/frame_astro.h"
#include "pages/frame_light.h"
#include "pages/frame_nocta_sonder.h"
#include "pages/frame_settings.h"
#include "pages/frame_sonder_fest.h"
#include "pages/frame_sonder_w.h"
#include "pages/frame_tarif.h"
#include "pages/frame_tj_sonder.h"
#include "pages/frame_tperf_sonder.h"
#include "pages/frame_vrd_sonder.h"
#include "pages/frame_week.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

// Mode 0 starts an empty project: file names cleared, new data, the perf program normalised and
// the project info cleared. Mode 1 clears only the file names and the info. Any other mode, such
// as 2 after loading, keeps both. The rest sets the pages, menus and current state for the device
// in DeviceInfo.
void TMainForm::ProjektInitialisieren(int mode)
{
    // A value typed for the old project must not land in the new one.
    EingabeAbbrechen();
    if (mode == 0) {
        SetProjectFileName(QByteArray());
        SetLanFileName(QByteArray());
        SetExportFileName(QByteArray());
        NewProject();
        NormalizePerfProgram();
        ClearProjektInfo(0);
    } else if (mode == 1) {
        SetProjectFileName(QByteArray());
        SetLanFileName(QByteArray());
        SetExportFileName(QByteArray());
        ClearProjektInfo(-1);
    }
    // The flag is true for every mode except 0.
    ResetChannelKf(mode != 0);
    TitelAktualisieren();
    ProduktTexteSetzen();

    QTabWidget* pages = ui->TntPageControl;
    // Remembered so that a change of the active page made while signals are blocked can still be
    // detected afterwards.
    QWidget* const before = pages->currentWidget();
    {
        // The page set-up changes the active page several times; its show
        // handler runs once, afterwards.
        const QSignalBlocker block(pages);
        const auto show = [pages](QWidget* sheet, bool visible) {
            pages->setTabVisible(pages->indexOf(sheet), visible);
        };
        const uint32_t a = DeviceInfo.FlagsA;
        const uint32_t b = DeviceInfo.FlagsB;
        const uint32_t c = DeviceInfo.FlagsC;
        show(ui->TntTabSheetWeek, b & FlagB::WeeklyEntries);
        // Each setCurrentWidget overrides the one before, so Astro wins over Light, and Light over
        // Week; for example, a device with weekly entries and Astro starts on the Astro sheet.
        if (b & FlagB::WeeklyEntries)
            pages->setCurrentWidget(ui->TntTabSheetWeek);
        show(ui->TntTabSheetSettings, c & FlagC::Settings);
        show(ui->TntTabSheetLight, b & FlagB::LightSensor);
        if (b & FlagB::LightSensor)
            pages->setCurrentWidget(ui->TntTabSheetLight);
        show(ui->TntTabSheetAstro, b & FlagB::Astro);
        if (b & FlagB::Astro)
            pages->setCurrentWidget(ui->TntTabSheetAstro);
        show(ui->TntTabSheetTarif, a & FlagA::Tariff);

        // Two ranges show Sonder1 and Sonder2, and Sonder3 only with permanent programs; special
        // date entries show Sonder1, and Sonder2 and Sonder3 only with permanent programs; any
        // other device shows none of the three.
        if (b & FlagB::TwoRangesP1P2) {
            show(ui->TntTabSheetSonder1, true);
            show(ui->TntTabSheetSonder2, true);
            show(ui->TntTabSheetSonder3, b & FlagB::PermanentPrograms);
        } else if (b & FlagB::SpecialDateEntries) {
            show(ui->TntTabSheetSonder1, true);
            show(ui->TntTabSheetSonder2, b & FlagB::PermanentPrograms);
            show(ui->TntTabSheetSonder3, b & FlagB::PermanentPrograms);
        } else {
            show(ui->TntTabSheetSonder1, false);
            show(ui->TntTabSheetSonder2, false);
            show(ui->TntTabSheetSonder3, false);
        }
        // The AstroJ tab follows in AnsichtAktualisieren; a page whose tab is
        // hidden must not stay active.
        show(ui->TntTabSheetAstroJ, b & FlagB::OwnAstroTable);
        // Falls back to the first visible tab; if no tab is visible, the current index stays.
        if (!pages->isTabVisible(pages->currentIndex())) {
            for (int i = 0; i < pages->count(); ++i)
                if (pages->isTabVisible(i)) {
                    pages->setCurrentIndex(i);
                    break;
                }
        }
    }

    const uint32_t a = DeviceInfo.FlagsA;
    // Simulation takes precedence when both flags are set; SimulationOnly offers the simulation
    // without the evaluation.
    if (a & FlagA::Simulation) {
        ui->MenuSimulation->setVisible(true);
        ui->MenuAuswertung->setVisible(true);
        ui->TntToolButtonSimulation->setEnabled(true);
        ui->TntToolButtonAuswertung->setEnabled(true);
    } else if (a & FlagA::SimulationOnly) {
        ui->MenuSimulation->setVisible(true);
        ui->MenuAuswertung->setVisible(false);
        ui->TntToolButtonSimulation->setEnabled(true);
        ui->TntToolButtonAuswertung->setEnabled(false);
    } else {
        ui->MenuSimulation->setVisible(false);
        ui->MenuAuswertung->setVisible(false);
        ui->TntToolButtonSimulation->setEnabled(false);
        ui->TntToolButtonAuswertung->setEnabled(false);
    }
    lineSimulation_->setVisible((a & (FlagA::Simulation | FlagA::SimulationOnly)) != 0);
    // Writing to the device is enabled only when its type has a non-zero memory layout.
    const bool writable = DeviceMemLayout(DeviceInfo.Typ) != 0;
    ui->MenuKestromWrite->setEnabled(writable);
    ui->TntToolButtonWriteKestrom->setEnabled(writable);
    ui->MenuKNX->menuAction()->setVisible(a & FlagA::Knx);
    nknx_->setVisible(a & FlagA::Knx);

    AktKanal = 1;
    AktProgramm = 0;
    // The program combo is reset only when it exists and has entries.
    if (QComboBox* progNr = FrameTJSonder->ComboBoxProgNr();
        progNr != nullptr && progNr->count() > 0)
        progNr->setCurrentIndex(0);
    ProjektGeaendert = 0;
    // The settings page's steps belong to the project they were made in.
    EinstellungenUndoReset();

    // The name is padded with three spaces on each side; BarAnordnen follows because the label's
    // width changed.
    ui->LabelDevice->setText(QStringLiteral("   ") + GetDeviceName(DeviceInfo.Typ) + QStringLiteral("   "));
    BarAnordnen();

    // With signals blocked, currentChanged never fired, so this is the single SeiteGezeigt call.
    // While the pages are still hidden it runs only if the active page moved; otherwise
    // PageControlZeigen runs it later.
    if (ui->TntPageControl->isVisible() || pages->currentWidget() != before)
        SeiteGezeigt();
    ToolbarAktualisieren();
}

void TMainForm::ProjektAktualisieren()
{
    // Used after a project's data is replaced: undo and selections are cleared and locations
    // reloaded before the data and the view are rebuilt.
    UndoReset();
    ClearAllSelections();
    LoadLocations();
    RefreshProjectData();
    AnsichtAktualisieren();
}

void TMainForm::SonderCaptionsSetzen()
{
    QTabWidget* pages = ui->TntPageControl;
    const auto caption = [pages](QWidget* sheet, const QString& text) { pages->setTabText(pages->indexOf(sheet), text); };
    const uint32_t b = DeviceInfo.FlagsB;
    const int n = DeviceInfo.Programme;
    // The first matching flag group wins. Example with n = 10 and SpecialUpToNMinus2: Sonder1
    // reads "<text 1> .. 8", Sonder2 the text for 9, and Sonder3 the text for 10. Without any of
    // these flags, the captions stay unchanged.
    if (b & (FlagB::TwoRangesP1P2 | FlagB::TwoRangesP1 | FlagB::PerfProgram | FlagB::Program1Entries)) {
        caption(ui->TntTabSheetSonder1, SonderProgrammText(1));
        caption(ui->TntTabSheetSonder2, SonderProgrammText(2));
        caption(ui->TntTabSheetSonder3, SonderProgrammText(3));
    } else if (b & FlagB::SpecialUpToN) {
        caption(ui->TntTabSheetSonder1, SonderProgrammText(1) + QStringLiteral(" .. ") + QString::number(n) + QStringLiteral("  "));
    } else if (b & FlagB::SpecialUpToNMinus2) {
        caption(ui->TntTabSheetSonder1,
            SonderProgrammText(1) + QStringLiteral(" .. ") + QString::number(n - 2) + QStringLiteral("  "));
        caption(ui->TntTabSheetSonder2, SonderProgrammText(n - 1));
        caption(ui->TntTabSheetSonder3, SonderProgrammText(n));
    }
}

void TMainForm::AnsichtAktualisieren()
{
    // Unlike SeiteGezeigt, this activates the current frame without hosting it and without
    // resetting undo.
    UpdateChannelKinds();
    QTabWidget* pages = ui->TntPageControl;
    {
        const QSignalBlocker block(pages);
        const bool astroJ = DeviceInfo.FlagsB & FlagB::OwnAstroTable;
        pages->setTabVisible(pages->indexOf(ui->TntTabSheetAstroJ), astroJ);
    }
    SonderCaptionsSetzen();
    // A sheet without a frame gets no activation.
    if (TPageFrame* frame = FrameOfPage(pages->currentWidget()))
        frame->Aktivieren();
    ToolbarAktualisieren();
}

// Maps a sheet to the frame that serves it on this device; on Sonder1 the order of the checks sets
// the priority among the flags. Astro and AstroJ share one frame, and sheets without a matching
// flag give nullptr.
TPageFrame* TMainForm::FrameOfPage(const QWidget* sheet) const
{
    const uint32_t b = DeviceInfo.FlagsB;
    if (sheet == ui->TntTabSheetWeek)
        return FrameWeek;
    if (sheet == ui->TntTabSheetLight)
        return FrameLight;
    if (sheet == ui->TntTabSheetAstro || sheet == ui->TntTabSheetAstroJ)
        return FrameAstro;
    if (sheet == ui->TntTabSheetSonder1) {
        if (b & FlagB::TwoRangesP1P2)
            return FrameNoctaSonder;
        if (b & FlagB::TwoRangesP1)
            return FrameVrdSonder;
        if (b & FlagB::PerfProgram)
            return FrameTPerfSonder;
        if (b & (FlagB::SpecialUpToNMinus2 | FlagB::SpecialUpToN))
            return FrameTJSonder;
        if (b & FlagB::Program1Entries)
            return FrameSonderW;
        return nullptr;
    }
    if (sheet == ui->TntTabSheetSonder2) {
        if (b & FlagB::PermanentPrograms)
            return FrameSonderFest;
        if (b & FlagB::TwoRangesP1P2)
            return FrameNoctaSonder;
        return nullptr;
    }
    if (sheet == ui->TntTabSheetSonder3)
        return (b & FlagB::PermanentPrograms) ? FrameSonderFest : nullptr;
    if (sheet == ui->TntTabSheetSettings)
        return FrameSettings;
    if (sheet == ui->TntTabSheetTarif)
        return FrameTarif;
    return nullptr;
}

// Redraws the current frame with Anzeigen, without activating it again; Escape ends here after
// clearing the selections.
void TMainForm::SeiteAktualisieren()
{
    const QWidget* sheet = ui->TntPageControl->currentWidget();
    if (TPageFrame* frame = FrameOfPage(sheet))
        frame->Anzeigen();
}

void TMainForm::HostFrame(TPageFrame* frame, QWidget* sheet)
{
    // The frame is re-parented into the sheet's layout only when it is not there yet; frames
    // shared by two sheets move to whichever sheet is shown.
    if (frame->parentWidget() != sheet) {
        frame->setParent(sheet);
        sheet->layout()->addWidget(frame);
    }
    // A sheet shows one frame: one left from another device goes.
    for (TPageFrame* other : sheet->findChildren<TPageFrame*>(Qt::FindDirectChildrenOnly))
        if (other != frame)
            other->hide();
    frame->show();
    frame->raise();
}

// Hosts and activates the current sheet's frame and sets AktProgramm for it: 0 on week, 1 on
// Sonder1 except with the TJ frame, which keeps its own. With permanent programs, Sonder2 and
// Sonder3 take n - 1 and n (9 and 10 for n = 10); with two ranges, Sonder2 takes 2.
void TMainForm::SeiteGezeigt()
{
    QWidget* sheet = ui->TntPageControl->currentWidget();
    const uint32_t b = DeviceInfo.FlagsB;
    const int n = DeviceInfo.Programme;
    if (sheet == ui->TntTabSheetWeek) {
        AktProgramm = 0;
        // Week, light, settings and tariff frames are activated in place, without HostFrame.
        FrameWeek->Aktivieren();
    } else if (sheet == ui->TntTabSheetLight) {
        FrameLight->Aktivieren();
    } else if (sheet == ui->TntTabSheetAstro || sheet == ui->TntTabSheetAstroJ) {
        HostFrame(FrameAstro, sheet);
        FrameAstro->Aktivieren();
    } else if (sheet == ui->TntTabSheetSonder1) {
        TPageFrame* frame = FrameOfPage(sheet);
        if (frame != nullptr && frame != FrameTJSonder)
            AktProgramm = 1;
        if (frame != nullptr) {
            HostFrame(frame, sheet);
            frame->Aktivieren();
        }
    } else if (sheet == ui->TntTabSheetSonder2) {
        if (b & FlagB::PermanentPrograms) {
            AktProgramm = static_cast<uint8_t>(n - 1);
            HostFrame(FrameSonderFest, sheet);
            FrameSonderFest->Aktivieren();
        } else if (b & FlagB::TwoRangesP1P2) {
            AktProgramm = 2;
            HostFrame(FrameNoctaSonder, sheet);
            FrameNoctaSonder->Aktivieren();
        }
    } else if (sheet == ui->TntTabSheetSonder3) {
        if (b & FlagB::PermanentPrograms) {
            AktProgramm = static_cast<uint8_t>(n);
            HostFrame(FrameSonderFest, sheet);
            FrameSonderFest->Aktivieren();
        }
    } else if (sheet == ui->TntTabSheetSettings) {
        FrameSettings->Aktivieren();
    } else if (sheet == ui->TntTabSheetTarif) {
        FrameTarif->Aktivieren();
    }
    // Undo never crosses a page change.
    UndoReset();
}

// Does nothing if the sheet is already current; otherwise it switches with signals blocked so that
// SeiteGezeigt runs once, here. The toolbar is not refreshed by this path.
void TMainForm::SetActivePage(QWidget* sheet)
{
    QTabWidget* pages = ui->TntPageControl;
    if (pages->currentWidget() == sheet)
        return;
    {
        const QSignalBlocker block(pages);
        pages->setCurrentWidget(sheet);
    }
    SeiteGezeigt();
}

void TMainForm::TntPageControlChange()
{
    // A page the user chose.
    SeiteGezeigt();
    // Connected to currentChanged in ConnectCommands; unlike SetActivePage, this path also
    // refreshes the toolbar.
    ToolbarAktualisieren();
}

void TMainForm::PageControlZeigen()
{
    // Only the first call after the pages were hidden shows them and activates the current page;
    // later calls return at once.
    if (ui->TntPageControl->isVisible())
        return;
    ui->TntPageControl->show();
    SeiteGezeigt();
    ToolbarAktualisieren();
}
