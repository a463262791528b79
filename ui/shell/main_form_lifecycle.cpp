// The main window's life: the first project at start (from the command line
// or the first device choice), the save question before closing, and the
// orderly end that writes the settings file.

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_main_form.h"

#include "astro/locations.h"
#include "devices/device_info.h"
#include "io/settings.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "projectfile/project_file_reader.h"
#include "rules/week_timeline.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "texts/translation.h"

#include <QCloseEvent>
#include <QFile>
#include <QTimer>
#include <QTranslator>

#include <exception>

TMainForm::~TMainForm()
{
    // Frames that go with the window no longer reach it.
    SetEingabeZentrale(nullptr);
    // The settings file is written on every orderly end.
    SaveSettings();
    NewProject();
    ClearCopyBuffer();
    ClearUndoRing();
    ClearWeekData();
    if (qtTranslator_)
        QCoreApplication::removeTranslator(qtTranslator_.get());
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
    // The frames go with the window.
    FrameAuswahl = nullptr;
    FrameWeek = nullptr;
    FrameSZG = nullptr;
    FrameSZTab = nullptr;
    FrameZeit = nullptr;
    FrameLux = nullptr;
    FrameInt = nullptr;
    FrameKalender = nullptr;
    FrameDate = nullptr;
    FrameLight = nullptr;
    FrameNoctaSonder = nullptr;
    FrameAstro = nullptr;
    FrameVrdSonder = nullptr;
    FrameTPerfSonder = nullptr;
    FrameTJSonder = nullptr;
    FrameSonderW = nullptr;
    FrameSonderFest = nullptr;
    FrameSettings = nullptr;
    FrameTarif = nullptr;
    FrameTarifProg = nullptr;
    FrameDBTab = nullptr;
    FrameEinAus = nullptr;
    FrameEinAusTPerf = nullptr;
}

bool TMainForm::Starten(const QStringList& arguments)
{
    LoadLocations();
    if (arguments.isEmpty()) {
        BuildDeviceInfo(DefaultDeviceType(), DeviceInfo);
        ProjektInitialisieren(0);
        ProjektAktualisieren();
        Manufact = 4;
    } else {
        int32_t r = 0;
        try {
            r = LoadProjectFile(QFile::encodeName(arguments.front()));
        } catch (const std::exception&) {
            // A file that cannot be read ends the start like a missing one.
            r = 134;
        }
        if (r > 0) {
            Meldung(r);
            return false;
        }
        ProjektInitialisieren(2);
        ProjektAktualisieren();
        projektStatus_ = 1;
    }
    // Without a project from the command line the pages stay hidden until
    // the first device choice has made one.
    if (projektStatus_ != 0)
        PageControlZeigen();
    return true;
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first-start choice runs once the window is up and the event loop
    // turns, as an activation would.
    if (projektStatus_ == 0 && !activatePending_) {
        activatePending_ = true;
        QTimer::singleShot(0, this, [this] {
            activatePending_ = false;
            if (isVisible())
                FormActivate();
        });
    }
}

void TMainForm::FormActivate()
{
    if (projektStatus_ != 0 || inActivate_)
        return;
    inActivate_ = true;
    const auto devices = ManufactDevices(Manufact);
    BuildDeviceInfo(devices.empty() ? DefaultDeviceType() : devices.front(), DeviceInfo);
    ProjektInitialisieren(0);
    NeuesProjektDialog();
    inActivate_ = false;
    if (projektStatus_ != 0)
        PageControlZeigen();
    else
        close();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // What was typed and not yet taken is stored before the question
    // whether to save the project.
    SetEingabe(0);
    if (AbfrageSpeichern())
        event->accept();
    else
        event->ignore();
}
