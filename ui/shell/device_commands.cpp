/*
 * Moves the project between the global project data and a memory key, a KNX device or a LAN file.
 * Reading sets the read layout, runs the transfer, snapshots every global the parser overwrites
 * and then parses. On an error the snapshot is restored; otherwise the new project is set up and
 * shown. Writing first runs the error search, then the memory check and a confirmation, and builds
 * the image only after that. The KNX commands set the KNX window's mode and then take the same
 * read or write path. A transfer result above 1 is a message number; 1 ends the command silently.
 */
#include "shell/device_commands.h"

// Before the global window names, which its parameters would shadow.

#include "io/file_names.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "image/eeprom_layout.h"
#include "image/image_builder.h"
#include "image/image_parser.h"
#include "image/lan_file.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "project/tariff.h"
#include "rules/memory_count.h"
#include "rules/project_check.h"
#include "rules/selections.h"
#include "rules/sz_rules.h"
#include "rules/week_timeline.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/message_dialog.h"
#include "shell/page_frame.h"
#include "shell/prompts.h"
#include "texts/translation.h"
#include "transfer/form_knx.h"
#include "transfer/form_sprach_kestrom.h"
#include "transfer/form_usb.h"
#include "usb/usb_job.h"

#include <QFile>
#include <QFileInfo>
#include <QTabWidget>

#include <optional>

namespace {

constexpr int MeldungFehler = 50; // "Switching program is not correct"
constexpr int MeldungSpeicherVoll = 51; // "Memory is full"
constexpr int FrageUeberschreiben = 1001; // the file exists; replace it?
constexpr int FrageSchluesselUeberschreiben = 1002; // "Overwrite existing data in KESTROM kora ?"
constexpr int FrageKnxUeberschreiben = 1005; // "Overwrite existing data ?"
constexpr int LesenOhneLayout = 1; // the device type whose layout reads any key's header

// A message number that is an error, not a notice about the data read.
bool IstFehler(int number)
{
    // Numbers 1 to 999 are errors that undo the read. A number of 1000 or more is a notice: it is
    // shown and the read project is kept. 0 reports nothing.
    return number > 0 && number < 1000;
}

// Everything the image parser overwrites, kept so that an image it refuses
// half-way leaves the open project as it was.
struct TProjektSicherung {
    // Every member copies its global when the object is constructed, so the snapshot is the state
    // at its declaration.
    TData Edited = Data;
    TData Work = Data2;
    TDeviceInfo Device = DeviceInfo;
    TProjekt Texts = ProjektInfo;
    TTarif Tariffs = TarifDaten;
    TAuswData Evaluation = SimuWerte;
    TWData Week = WData;

    void Zurueck() const
    {
        Data = Edited;
        Data2 = Work;
        DeviceInfo = Device;
        ProjektInfo = Texts;
        TarifDaten = Tariffs;
        SimuWerte = Evaluation;
        WData = Week;
    }
};

bool TabSichtbar(const QTabWidget* pages, const QWidget* sheet)
{
    return pages->isTabVisible(pages->indexOf(sheet));
}

// The page that shows the error the search found, if any.
std::optional<TSheet> FehlerBlatt()
{
    // Errors are checked in this order: switching entries, date ranges, settings, astro table,
    // tariff. Take a date error with the flag set and n = 5: program 4 gives Sonder2, program 5
    // gives Sonder3 and any other gives Sonder1. Without the flag, 1 gives Sonder1, 2 gives
    // Sonder2 and anything else gives Sonder3.
    const uint32_t b = DeviceInfo.FlagsB;
    const int n = DeviceInfo.Programme;
    if (FehlerSZ >= 0)
        return FehlerProgramm == 0 ? TSheet::Week : TSheet::Sonder1;
    if (FehlerDB >= 0) {
        if (b & FlagB::SpecialUpToNMinus2) {
            if (FehlerProgramm == n - 1)
                return TSheet::Sonder2;
            if (FehlerProgramm == n)
                return TSheet::Sonder3;
            return TSheet::Sonder1;
        }
        if (FehlerProgramm == 1)
            return TSheet::Sonder1;
        if (FehlerProgramm == 2)
            return TSheet::Sonder2;
        return TSheet::Sonder3;
    }
    if (FehlerEinstellung >= 0)
        return TSheet::Settings;
    if (FehlerAstroTab >= 0)
        return TSheet::AstroJ;
    if (FehlerTarif >= 1)
        return TSheet::Tarif;
    return std::nullopt;
}

int SchluesselLesen(TMainForm& form)
{
    // The job takes the chip type from the layout already set, so SetEepromLayout must come first.
    SetUSBJob(USBModeRead, EepromLayout.ChipType);
    return RunKeyTransfer(&form);
}

int SchluesselSchreiben(TMainForm& form)
{
    SetUSBJob(USBModeWrite, EepromLayout.ChipType);
    return RunKeyTransfer(&form);
}

QString LanFilter()
{
    return tr_("LAN file") + QStringLiteral(" (*.eep)");
}

} // namespace

bool ErstenFehlerZeigen(TMainForm& form)
{
    // When no error is found, nothing changes and the transfer may go on.
    if (!FindFirstError())
        return false;
    form.Meldung(MeldungFehler);
    // These are set before any page changes too, so the toolbar shows the faulty channel even when
    // no page is opened.
    AktKanal = static_cast<uint8_t>(FehlerKanal);
    AktProgramm = static_cast<uint8_t>(FehlerProgramm);
    QTabWidget* pages = form.PageControl();
    const std::optional<TSheet> blatt = FehlerBlatt();
    QWidget* sheet = blatt ? form.Sheet(*blatt) : nullptr;
    // A missing sheet or a hidden tab leaves only the message and the toolbar refresh.
    if (sheet != nullptr && TabSichtbar(pages, sheet)) {
        form.SetActivePage(sheet);
        // A page's show handler sets the program it stands for; the program
        // selector of the yearly page shows the faulty program instead.
        AktKanal = static_cast<uint8_t>(FehlerKanal);
        AktProgramm = static_cast<uint8_t>(FehlerProgramm);
        form.AnsichtAktualisieren();
        // Only the row range of the error kind that FehlerBlatt chose is selected; a tariff row is
        // selected only when no earlier kind applies.
        if (FehlerSZ >= 0)
            SelectSZRange(FehlerSZ, FehlerSZ, true);
        else if (FehlerDB >= 0)
            SelectDBRange(FehlerDB, FehlerDB, true);
        else if (FehlerEinstellung < 0 && FehlerAstroTab < 0 && FehlerTarif >= 1)
            SelectTarifProgRange(FehlerTarif, FehlerTarif, true);
        if (TPageFrame* frame = form.FrameOfPage(sheet))
            frame->FehlerZeigen();
    }
    form.ToolbarAktualisieren();
    return true;
}

void GeraetLesen(TMainForm& form, int mode)
{
    // Ending the active field first stores what an open editor holds, before the save question.
    form.SetEingabe(0);
    if (!form.AbfrageSpeichern())
        return;
    // The read layout must be set before the transfer, because SchluesselLesen takes its chip
    // type.
    SetEepromLayout(LesenOhneLayout);
    const int r = mode == GeraetKNX ? RunKnxTransfer() : SchluesselLesen(form);
    if (r > 1) {
        form.Meldung(r);
        return;
    }
    if (r == 1)
        return;
    // The snapshot is taken after a successful transfer and just before the parser overwrites the
    // globals.
    const TProjektSicherung sicherung;
    const int e = ParseImage();
    if (IstFehler(e)) {
        // An image the parser refuses half-way must not replace the project.
        sicherung.Zurueck();
        form.Meldung(e);
        return;
    }
    if (e > 0)
        form.Meldung(e);
    // The parsed data is set up, optimized and normalized before the whole view is refreshed.
    form.ProjektInitialisieren(1);
    OptimizeAll(Data);
    NormalizePerfProgram();
    form.ProjektAktualisieren();
}

void GeraetSchreiben(TMainForm& form, int mode)
{
    form.PageControl()->setFocus();
    form.SetEingabe(0);
    if (ErstenFehlerZeigen(form))
        return;
    if (FreeMemory() < 0) {
        form.Meldung(MeldungSpeicherVoll);
        return;
    }
    // The confirmation differs by target: 1005 for KNX, 1002 for the memory key.
    const int frage = mode == GeraetKNX ? FrageKnxUeberschreiben : FrageSchluesselUeberschreiben;
    if (form.Meldung(frage) != TFormMeldungen::ResultYes)
        return;
    // The image is built only after every check and the Yes answer.
    BuildImage(DeviceInfo);
    const int r = mode == GeraetKNX ? RunKnxTransfer() : SchluesselSchreiben(form);
    if (r > 1)
        form.Meldung(r);
}

void SprachKestrom(TMainForm& form)
{
    form.SetEingabe(0);
    // With no language-device window, nothing is opened.
    if (FormSprachKestrom != nullptr)
        FormSprachKestrom->exec();
}

void ExportLAN(TMainForm& form)
{
    form.PageControl()->setFocus();
    form.SetEingabe(0);
    // Unlike the device write, this shows only message 50 and opens no page.
    if (FindFirstError()) {
        form.Meldung(MeldungFehler);
        return;
    }
    // The image of an overfull project would not fit its layout.
    if (FreeMemory() < 0) {
        form.Meldung(MeldungSpeicherVoll);
        return;
    }
    const TFileDialogRequest request{tr_("Export LAN file"), LanFilter(), QFile::decodeName(GetLanFileName())};
    const std::optional<QString> chosen = CurrentFileDialogs().SaveFileName(&form, request);
    if (!chosen)
        return;
    const QString name = WithDefaultExtension(*chosen, QStringLiteral(".eep"));
    if (QFileInfo::exists(name) && form.Meldung(FrageUeberschreiben) != TFormMeldungen::ResultYes)
        return;
    BuildImage(DeviceInfo);
    const int r = WriteLanFile(QFile::encodeName(name));
    if (r > 0)
        form.Meldung(r);
}

void KnxEinstellungen(TMainForm& form)
{
    form.SetEingabe(0);
    if (FormKNX == nullptr)
        return;
    // The transfer reads the KNX window's mode, so the mode must be set before it runs.
    FormKNX->SetModus(TKnxMode::Settings);
    const int r = RunKnxTransfer();
    if (r >= 2)
        form.Meldung(r);
}

void KnxLesen(TMainForm& form)
{
    if (FormKNX == nullptr)
        return;
    FormKNX->SetModus(TKnxMode::Read);
    GeraetLesen(form, GeraetKNX);
}

void KnxSenden(TMainForm& form, bool alles)
{
    if (FormKNX == nullptr)
        return;
    // alles sends everything; otherwise only the program is sent.
    FormKNX->SetModus(alles ? TKnxMode::SendAll : TKnxMode::SendProgram);
    GeraetSchreiben(form, GeraetKNX);
}
