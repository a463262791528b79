// The device settings page: storing what the user changes, the popup edits
// of its dates and times, and the questions before a change throws data
// away.

#include "pages/frame_settings.h"

#include "rules/field_code_table.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_settings.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "editors/frame_auswahl.h"
#include "editors/frame_date.h"
#include "editors/frame_zeit.h"
#include "editors/popup_editor.h"
#include "editors/spin_edit.h"
#include "pages/settings_rows.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/settings_undo.h"
#include "project/tariff.h"
#include "rules/field_codes.h"
#include "rules/project_refresh.h"
#include "rules/time_parts.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "time/calendar.h"
#include "time/easter_cny.h"
#include "time/summer_time.h"

#include "dialogs/form_overview.h"
#include "dialogs/form_sowi_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

using namespace FieldCodes::Settings;

// These are message numbers passed to MainForm->Meldung, plus the answer that lets a change go
// ahead.
constexpr int MeldungErweiterungLoeschen = 1004;
constexpr int MeldungKanalLoeschen = 2102;
constexpr int MeldungFreieRegel = 3004;
constexpr int AntwortJa = 1;

// Without a main form, every question counts as answered yes, so the change goes ahead without
// asking.
int Frage(int nummer)
{
    return MainForm != nullptr ? MainForm->Meldung(nummer) : AntwortJa;
}

TSetting& S()
{
    return Data.Setting;
}

// The channel a row's control acts on.
int KanalVon(const QObject* control)
{
    return EffectiveChannel(control->property("Tag").toInt());
}

// The date editor's width and font over each kind of date edit.
constexpr int FerienDatumBreite = 85;
constexpr int FerienDatumSchrift = 8;
constexpr int SoWiDatumBreite = 65;
constexpr int SoWiDatumSchrift = 9;
// A holiday period begins a year before the last day it can end on.
constexpr TDatum LetzterFerienBeginn{LetztesJahr - 1, 12, 31};

// The own rule's fixed days are read in a leap year, as the fill dialog of
// the own table reads them, so that 29 February can be typed; a common year
// then takes the month's last day (SoWiRegelDatum). The device's fixed-date
// rule keeps day and month of a common year.
int SoWiDatumStil(int position)
{
    return SoWiRuleOfIndex(position) == SoWiEigene ? DatumStilSchaltjahr : DatumStilGemeinjahr;
}

} // namespace

// ---- Stores -----------------------------------------------------------------------

void TFrameSettings::Aendern(const std::function<void()>& schreiben, const std::function<void()>& danach)
{
    // The steps run in a fixed order: EinstellungenVorAenderung before the write, the optional
    // after-step once the data is written, and the undo push last so it follows the finished
    // change.
    EinstellungenVorAenderung();
    schreiben();
    // An empty std::function is skipped, so callers pass {} when nothing has to follow.
    if (danach)
        danach();
    // A choice of what the page already showed is no step and leaves the
    // project as it was; arrow steps on one open editor are one step.
    if (EinstellungenUndoPush(TPopupEditor::SchrittLauf()))
        EingabeGespeichert(false);
}

void TFrameSettings::ProjektNeu()
{
    // selbstAktualisiert_ is true only while the refresh runs, in either branch.
    selbstAktualisiert_ = true;
    if (MainForm != nullptr) {
        // With a main form the whole window refreshes. Without one, the project data are refreshed
        // and this page is re-arranged directly.
        MainForm->ProjektAktualisieren();
    } else {
        RefreshProjectData();
        Anordnen();
    }
    selbstAktualisiert_ = false;
}

void TFrameSettings::Verbinden()
{
    const auto anzeigen = [this] { Anzeigen(); };
    const auto editor = [this] { SoWiEditorZeigen(); };
    // Lists whose position goes straight into a field.
    struct TListe {
        QComboBox* Combo;
        std::function<void(int)> Schreiben;
        std::function<void()> Danach;
    };
    TSoWiRegel& r = S().SoWi;
    // Each entry pairs a list with the field its position goes into, plus an optional step after
    // the write. That step is Anzeigen where other controls depend on the choice, the summer time
    // editor for the rule's parts, or the Easter table for the Easter rule.
    const TListe listen[] = {
        {ui->ComboBoxFormatZeit, [](int p) { S().FZe = p; }, {}},
        {ui->ComboBoxFormatDatum, [](int p) { S().FDa = p; }, {}},
        {ui->TntComboBoxSettingsErsterWoTag, [](int p) { S().EWo = p; }, {}},
        {ui->TntComboBoxOsterregel, [](int p) { S().Osr = p; }, [] { FillEasterTable(); }},
        {ui->TntComboBoxWiSoArt, [&r](int p) {
             r.SWEr = p;
             // Switching to the weekday rule turns the day into a week number, so a day above
             // SoWiLetzteWoche is cut back to it; a fixed day 28, for example, becomes the last
             // week.
             if (p == SoWiRegelWochentag && r.SWS.Tag > SoWiLetzteWoche)
                 r.SWS.Tag = SoWiLetzteWoche;
         }, editor},
        {ui->TntComboBoxSoWiArt, [&r](int p) {
             r.SSEr = p;
             // The same cut applies to the change back to winter time.
             if (p == SoWiRegelWochentag && r.SSW.Tag > SoWiLetzteWoche)
                 r.SSW.Tag = SoWiLetzteWoche;
         }, editor},
        {ui->TntComboBoxWiSoWoche, [&r](int p) { r.SWS.Tag = static_cast<uint16_t>(p + 1); }, {}},
        {ui->TntComboBoxSoWiWoche, [&r](int p) { r.SSW.Tag = static_cast<uint16_t>(p + 1); }, {}},
        {ui->TntComboBoxWiSoStunde, [&r](int p) {
             r.SSt.Stunde = p;
             // Unless the own rule is chosen, the hour of the change back follows the forward
             // hour. The own rule keeps the two apart.
             if (SoWiRuleOfIndex(r.SRe) != SoWiEigene)
                 r.SSSt.Stunde = p;
         }, editor},
        {ui->TntComboBoxSoWiStunde, [&r](int p) { r.SSSt.Stunde = p; }, {}},
        {ui->TntComboBoxWiSoWochentag, [&r](int p) {
             r.SWo = p;
             // The same applies to the weekday: only the own rule keeps a separate weekday for the
             // change back.
             if (SoWiRuleOfIndex(r.SRe) != SoWiEigene)
                 r.SSWo = p;
         }, editor},
        {ui->TntComboBoxSoWiWochentag, [&r](int p) { r.SSWo = p; }, {}},
        {ui->TntComboBoxLCD, [](int p) { S().LCD = p; }, {}},
        {ui->TntComboBoxKombination, [](int p) { S().Kombi = p; }, anzeigen},
        {ui->TntComboBoxUmschalttag, [](int p) { S().UTag = p; }, {}},
        {ui->TntComboBoxMessImpuls, [](int p) { TarifDaten.Impuls[AktKanal].Ty = static_cast<uint8_t>(p); }, anzeigen},
        {ui->TntComboBoxEinAus, [](int p) { TarifDaten.Impuls[AktKanal].Ea = static_cast<uint8_t>(p); }, {}},
        {ui->TntComboBoxLaenge, [](int p) { TarifDaten.Impuls[AktKanal].La = p + 1; }, {}},
        {ui->TntComboBoxPeriode, [](int p) { TarifDaten.Impuls[AktKanal].Pe = TarifInterval(p); }, {}},
    };
    for (const TListe& l : listen) {
        // activated fires only on a user's choice, not on the blocked refills of Fuellen. The
        // entry l is copied into the handler, so the handler does not depend on the local array.
        connect(l.Combo, &QComboBox::activated, this, [this, l](int p) {
            // The meter pulse belongs to the current channel.
            if (!KanalGueltig(AktKanal) || p < 0)
                return;
            Aendern([&] { l.Schreiben(p); }, l.Danach);
        });
    }
    // A spin stores its finished edit: the number typed once the field is
    // left, or each arrow step (TSpinEdit).
    connect(ui->SpinEditWiSoMonat, &QSpinBox::valueChanged, this,
        [this](int v) { Aendern([v] { S().SoWi.SWS.Monat = static_cast<uint16_t>(v); }); });
    connect(ui->SpinEditSoWiMonat, &QSpinBox::valueChanged, this,
        [this](int v) { Aendern([v] { S().SoWi.SSW.Monat = static_cast<uint16_t>(v); }); });

    // These changes can throw data away or ask first, so they have handlers of their own below.
    connect(ui->TntComboBoxSoWi, &QComboBox::activated, this, &TFrameSettings::SoWiChange);
    connect(ui->TntComboBoxKanalFunktion, &QComboBox::activated, this, &TFrameSettings::KanalFunktionChange);
    connect(ui->TntComboBoxSignalisierung, &QComboBox::activated, this, &TFrameSettings::SignalisierungChange);
    connect(ui->TntCheckBoxErweiterung, &QCheckBox::clicked, this, &TFrameSettings::ErweiterungClick);
    connect(ui->TntBitBtnOverview, &QPushButton::clicked, this, &TFrameSettings::OverviewClick);
    connect(ui->TntBitBtnSoWiEdit, &QPushButton::clicked, this, &TFrameSettings::SoWiEditClick);
    // Every created row is connected, including those the current layout hides.
    for (TPanelFerien* row : ferien_)
        ZeileVerbinden(row);
    for (TPanelService* row : service_)
        ZeileVerbinden(row);
    for (TPanelExtern* row : extern_)
        ZeileVerbinden(row);
}

void TFrameSettings::ZeileVerbinden(TPanelFerien* row)
{
    // The channel is read through KanalVon from the list's Tag at the moment of the choice, and
    // the page is shown again after the write.
    connect(row->FTntComboBoxZustand, &QComboBox::activated, this, [this, row](int p) {
        const int k = KanalVon(row->FTntComboBoxZustand);
        if (KanalGueltig(k) && p >= 0)
            Aendern([k, p] { S().Ferien[k].Fu = p; }, [this] { Anzeigen(); });
    });
}

void TFrameSettings::ZeileVerbinden(TPanelService* row)
{
    // Each value of the spin, whether typed or stepped, is stored for the row's channel.
    connect(row->FSpinEditService, &QSpinBox::valueChanged, this, [this, row](int v) {
        const int k = KanalVon(row->FSpinEditService);
        if (KanalGueltig(k))
            Aendern([k, v] { S().Se[k] = v; });
    });
}

void TFrameSettings::ZeileVerbinden(TPanelExtern* row)
{
    // The helper takes a plain function pointer, which the captureless lambdas below convert to,
    // and builds one handler per list. anzeigen chooses whether the page is shown again after the
    // write.
    const auto liste = [this](QComboBox* c, void (*schreiben)(TExtern&, int), bool anzeigen) {
        connect(c, &QComboBox::activated, this, [this, c, schreiben, anzeigen](int p) {
            const int k = KanalVon(c);
            if (!KanalGueltig(k) || p < 0)
                return;
            Aendern([k, p, schreiben] { schreiben(S().Extern[k], p); }, anzeigen ? std::function<void()>([this] { Anzeigen(); }) : std::function<void()>());
        });
    };
    // Input, switch and push-button choices show the page again. Timer and staircase states are
    // only stored.
    liste(row->FTntComboBoxEingang, [](TExtern& e, int p) { e.FE = p; }, true);
    liste(row->FTntComboBoxSchalter, [](TExtern& e, int p) { e.FS = p; }, true);
    liste(row->FTntComboBoxTaster, [](TExtern& e, int p) { e.FT = p; }, true);
    liste(row->FPanelTimer->Combo, [](TExtern& e, int p) { e.Zu = p; }, false);
    liste(row->FPanelTreppenlicht->Combo, [](TExtern& e, int p) { e.Na = p; }, false);
}

// ---- The changes that ask first ------------------------------------------------------

void TFrameSettings::SoWiChange(int position)
{
    if (position < 0)
        return;
    // freieRegel is set inside the write and read after Aendern returns, so the message comes
    // after the change and its undo step.
    bool freieRegel = false;
    Aendern(
        [position, &freieRegel] {
            SetSoWiRule(S().SoWi, position);
            if ((DeviceInfo.FlagsC & FlagC::AustraliaRule) && SoWiRuleOfIndex(S().SoWi.SRe) == SoWiAustralien) {
                // The device takes the rule's days as a free rule.
                S().SoWi.SRe = SoWiPositionFrei;
                freieRegel = true;
            }
        },
        [this] { Anzeigen(); });
    // The message only informs: its answer is not used, and the rule stays stored.
    if (freieRegel)
        Frage(MeldungFreieRegel);
}

void TFrameSettings::ErweiterungClick()
{
    const bool an = ui->TntCheckBoxErweiterung->isChecked();
    // A click that leaves the box matching the stored state changes nothing.
    if (an == (S().Erw != 0))
        return;
    const int haupt = DeviceChannels(DeviceInfo.Typ);
    // Extension channels follow the main and the C channels; with 4 main and 2 C channels, for
    // example, channel 7 is the first extension channel.
    const int ersteErweiterung = haupt + DeviceChannelsC(DeviceInfo.Typ) + 1;
    if (an) {
        // Turning the extension on only stores the flag and re-arranges the page.
        Aendern([] { S().Erw = 1; }, [this] { Anordnen(); });
        return;
    }
    // Channels with anything in them are asked for, not only those that
    // take memory locations.
    bool daten = ExtChannelsHaveData();
    // The loop stops at the first channel that holds data.
    for (int k = ersteErweiterung; k <= MaxKanal && !daten; ++k)
        daten = KanalHatDaten(Data, k);
    // With no data, the question is skipped and the answer counts as yes. A refusal shows the page
    // again without any write.
    if ((daten ? Frage(MeldungErweiterungLoeschen) : AntwortJa) != AntwortJa) {
        Anzeigen();
        return;
    }
    Aendern(
        [haupt, ersteErweiterung] {
            S().Erw = 0;
            // A current channel above the main channels falls back to channel 1.
            if (AktKanal > haupt)
                AktKanal = 1;
            for (int k = ersteErweiterung; k <= MaxKanal; ++k) {
                InitData(Data, k);
                ClearProjektInfo(k);
            }
            // Signalling targets above the main channels are cleared to 0; with 4 main channels,
            // for example, Sk[2] = 5 becomes 0.
            for (int i = 1; i <= MaxKanal; ++i)
                if (S().Sk[i] > haupt)
                    S().Sk[i] = 0;
        },
        [this] { ProjektNeu(); });
}

void TFrameSettings::KanalFunktionChange(int position)
{
    const int k = AktKanal;
    // An invalid channel, no choice, or the function already set changes nothing and only shows
    // the page again.
    if (!KanalGueltig(k) || position < 0 || position == Data.K[k].Kf) {
        Anzeigen();
        return;
    }
    // Whatever the channel holds would be lost, not only what takes memory.
    const bool daten = Data2.K[k].Speicher >= 1 || KanalHatDaten(Data, k);
    // Only a yes, or a channel without data, clears the channel and sets its new function, and
    // ProjektNeu refreshes everything afterwards.
    if ((daten ? Frage(MeldungKanalLoeschen) : AntwortJa) == AntwortJa) {
        Aendern(
            [k, position] {
                InitData(Data, k);
                Data.K[k].Kf = position;
            },
            [this] { ProjektNeu(); });
    }
    Anzeigen();
}

void TFrameSettings::SignalisierungChange(int position)
{
    if (!KanalGueltig(AktKanal) || position < 0)
        return;
    // Position 0 removes the signalling target and asks nothing.
    if (position == 0) {
        Aendern([] { S().Sk[AktKanal] = 0; }, [this] { Anzeigen(); });
        return;
    }
    // The list leaves out the current channel.
    const QComboBox* auswahl = FrameAuswahl != nullptr ? FrameAuswahl->KanalListe() : nullptr;
    // aktuell is the current channel's 0-based place in the channel list, taken from the selector
    // or else derived from its display number.
    const int aktuell = auswahl != nullptr ? auswahl->currentIndex() : KanalAnzeigeNr(AktKanal) - 1;
    // Positions at or after the current channel's place shift by one to skip it. With the current
    // channel at display number 3 (aktuell 2), positions 1 and 2 give 1 and 2, and position 3
    // gives 4.
    const int nummer = position >= aktuell + 1 ? position + 1 : position;
    const int ziel = KanalIndex(nummer);
    // The question is always asked here, because InitData clears the target channel's data.
    if (!KanalGueltig(ziel) || Frage(MeldungKanalLoeschen) != AntwortJa) {
        // Refused: the project stays as it was.
        Anzeigen();
        return;
    }
    Aendern(
        [ziel] {
            S().Sk[AktKanal] = static_cast<int32_t>(ziel);
            InitData(Data, ziel);
        },
        [this] { ProjektNeu(); });
}

// ---- Popup edits ----------------------------------------------------------------------

bool TFrameSettings::EditMausDruck(QLineEdit* edit, int x)
{
    // The pressed edit is looked up among every row's edits and the page's own date and time
    // edits; an edit that matches none of them opens no editor.
    for (TPanelFerien* row : ferien_) {
        if (edit == row->FPanelStart->FEditDatum || edit == row->FPanelEnde->FEditDatum)
            FerienDatumStarten(edit, edit == row->FPanelEnde->FEditDatum);
        else if (edit == row->FPanelStart->FEditStunde || edit == row->FPanelEnde->FEditStunde)
            FerienStundeStarten(edit, edit == row->FPanelEnde->FEditStunde);
    }
    for (TPanelExtern* row : extern_) {
        if (edit == row->FPanelTimer->FEditZeit)
            TimerZeitStarten(edit, x);
        else if (edit == row->FPanelTreppenlicht->FEditZeit)
            TreppenZeitStarten(edit);
    }
    if (edit == ui->EditWiSoDatum || edit == ui->EditSoWiDatum)
        SoWiDatumStarten(edit == ui->EditSoWiDatum);
    else if (edit == ui->EditUmschaltZeit)
        UmschaltZeitStarten();
    // The time zone only shows; it is changed on the astro page.
    return true;
}

void TFrameSettings::FerienDatumStarten(QLineEdit* edit, bool ende)
{
    const int k = KanalVon(edit);
    if (!KanalGueltig(k))
        return;
    // AktZeile holds the row's channel while the editor is open, and it is set before
    // EingabeSetzen marks the field being edited.
    AktZeile = static_cast<uint16_t>(k);
    EingabeSetzen(ende ? FeldFerienEndeDatum : FeldFerienBeginnDatum);
    const QRect ort = PlatzUeber(edit, this);
    const TFerien& f = S().Ferien[k];
    // A begin date can reach only LetzterFerienBeginn, while an end date can reach
    // LetztesEingabeDatum. The editor covers the edit's spot, 85 pixels wide in font size 8.
    DatumEditorOeffnen(this, {DatumStilVoll, ErstesEingabeDatum, ende ? LetztesEingabeDatum : LetzterFerienBeginn},
        QRect(ort.topLeft(), QSize(FerienDatumBreite, ort.height())), 1, FerienDatumSchrift, ende ? f.ED : f.SD,
        [this] { DatumGeaendert(); });
}

// Marks the field as being edited and opens the time editor over the edit with the field's masks
// and range. ZeitGeaendert stores the result.
void TFrameSettings::ZeitStarten(QLineEdit* edit, const TZeitFeld& feld, const TZeit& wert)
{
    EingabeSetzen(feld.Id);
    ZeitEditorOeffnen(this, {feld.EditMaske, feld.ShowMaske, feld.Min, feld.Max, false, false}, PlatzUeber(edit, this),
        1, wert, [this] { ZeitGeaendert(); });
}

void TFrameSettings::FerienStundeStarten(QLineEdit* edit, bool ende)
{
    const int k = KanalVon(edit);
    if (!KanalGueltig(k))
        return;
    AktZeile = static_cast<uint16_t>(k);
    const TFerien& f = S().Ferien[k];
    // Holiday times are whole hours from 0 to 23.
    ZeitStarten(edit,
        {(ende ? FeldFerienEndeStunde : FeldFerienBeginnStunde) | EditPartHour, EditPartHour, TFrameZeit::ShowHM,
            {0, 0, 0}, {23, 0, 0}},
        ende ? f.EZ : f.SZ);
}

void TFrameSettings::TimerZeitStarten(QLineEdit* edit, int x)
{
    const int k = KanalVon(edit);
    if (!KanalGueltig(k))
        return;
    const bool sekunden = (DeviceInfo.FlagsC & FlagC::ExternTimerSeconds) != 0;
    AktZeile = static_cast<uint16_t>(k);
    // The part of the time to edit comes from the click's x measured against the width of "00." in
    // the text measures. The seconds flag selects which of the two helpers decides the part.
    const uint32_t teil = sekunden ? LevelFlag3(x, TextMasse.Breite00Punkt) : LevelFlagLow(x, TextMasse.Breite00Punkt);
    const uint32_t maske = sekunden ? TFrameZeit::ShowHMS : TFrameZeit::ShowHM;
    // The smallest timer is 1 second with seconds and 1 minute without. The largest is 23:59:59
    // for the yearly astro class, otherwise 23:59:00.
    ZeitStarten(edit,
        {FeldTimerZeit | teil, maske, maske, sekunden ? TZeit{0, 0, 1} : TZeit{0, 1, 0},
            (DeviceInfo.FlagsA & FlagA::YearlyAstroClass) ? TZeit{23, 59, 59} : TZeit{23, 59, 0}},
        S().Extern[k].Ti);
}

void TFrameSettings::TreppenZeitStarten(QLineEdit* edit)
{
    const int k = KanalVon(edit);
    if (!KanalGueltig(k))
        return;
    AktZeile = static_cast<uint16_t>(k);
    // The staircase time is edited in minutes only, from 1 to 59.
    ZeitStarten(edit, {FeldTreppenZeit | EditPartMinute, EditPartMinute, TFrameZeit::ShowHM, {0, 1, 0}, {0, 59, 0}},
        S().Extern[k].Tr);
}

void TFrameSettings::SoWiDatumStarten(bool sommerWinter)
{
    QLineEdit* edit = sommerWinter ? ui->EditSoWiDatum : ui->EditWiSoDatum;
    // The summer time dates belong to no row, so AktZeile is 0.
    AktZeile = 0;
    EingabeSetzen(sommerWinter ? FeldSoWiDatum : FeldWiSoDatum);
    const TSoWiRegel& r = S().SoWi;
    const QRect ort = PlatzUeber(edit, this);
    // The date style follows the chosen rule (see SoWiDatumStil). The editor is 65 pixels wide in
    // font size 9.
    DatumEditorOeffnen(this, {SoWiDatumStil(r.SRe), ErstesEingabeDatum, LetztesEingabeDatum},
        QRect(ort.topLeft(), QSize(SoWiDatumBreite, ort.height())), 1, SoWiDatumSchrift, sommerWinter ? r.SSW : r.SWS,
        [this] { DatumGeaendert(); });
}

void TFrameSettings::UmschaltZeitStarten()
{
    // The switch time, like the holiday hours, is a whole hour from 0 to 23.
    ZeitStarten(ui->EditUmschaltZeit,
        {FeldUmschaltZeit | EditPartHour, EditPartHour, TFrameZeit::ShowHM, {0, 0, 0}, {23, 0, 0}}, S().UZeit);
}

void TFrameSettings::ZeitGeaendert()
{
    // Only a time for one of this page's time fields is stored. A callback for any other field
    // returns without a change.
    const uint32_t code = EditFieldCode();
    if (code != FeldFerienBeginnStunde && code != FeldFerienEndeStunde && code != FeldTimerZeit
        && code != FeldTreppenZeit && code != FeldUmschaltZeit)
        return;
    Aendern([] { SetZeitValue(FrameZeit->GetZeit()); }, [this] { Anzeigen(); });
}

void TFrameSettings::DatumGeaendert()
{
    // Dates are checked against AktEingabe. Only the holiday and summer time dates are stored,
    // each through SetDateTimeValue from FrameDate, and the page is then shown again.
    const uint32_t id = AktEingabe;
    if (id != FeldFerienBeginnDatum && id != FeldFerienEndeDatum && id != FeldSoWiDatum && id != FeldWiSoDatum)
        return;
    Aendern([] { SetDateTimeValue(FrameDate->Date()); }, [this] { Anzeigen(); });
}

// ---- Dialogs ------------------------------------------------------------------------

void TFrameSettings::OverviewClick()
{
    // FrameClick runs before the modal overview dialog opens.
    FrameClick();
    if (FormOverview != nullptr)
        FormOverview->exec();
}

void TFrameSettings::SoWiEditClick()
{
    FrameClick();
    ShowSoWiTab();
}
