// The astro page's values: showing them, and storing every change the user
// makes through the lists, the popup editors and the buttons.

#include "pages/frame_astro.h"

#include "drawing/system_colors.h"
#include "drawing/marker_colors.h"
#include "rules/field_code_table.h"
#include "shell/main_form.h"
#include "ui_frame_astro.h"

#include "astro/astro.h"
#include "astro/locations.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "editors/frame_int.h"
#include "editors/frame_zeit.h"
#include "pages/frame_astro_rows.h"
#include "project/project_globals.h"
#include "project/favourites.h"
#include "project/undo_ring.h"
#include "rules/field_codes.h"
#include "rules/project_check.h"
#include "rules/time_parts.h"
#include "dialogs/astro_dialogs.h"
#include "io/ansi_codec.h"
#include "io/clock.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

using namespace FieldCodes::Astro;
// Bounds for the popup number editor: offsets run from -MaxOffset to MaxOffset, latitude from
// -MaxBreite to MaxBreite and longitude from -MaxLaenge to MaxLaenge, as eventFilter passes them
// to ZahlStarten.
constexpr int MaxOffset = 120;
constexpr int MaxBreite = 90;
constexpr int MaxLaenge = 180;

// Enables or disables the widget and colours it to match: white when enabled, InaktivFarbe
// otherwise. Both the Base and Button roles are set, so one helper serves both edit fields and
// lists.
void Einfaerben(QWidget* w, bool enabled)
{
    w->setEnabled(enabled);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, enabled ? QColor(Qt::white) : InaktivFarbe);
    pal.setColor(QPalette::Button, enabled ? QColor(Qt::white) : InaktivFarbe);
    w->setPalette(pal);
}

} // namespace

// ---- Showing ------------------------------------------------------------------------

void TFrameAstro::Anzeigen()
{
    // bereit_ stays false for the whole refill, so ZahlGeaendert and ZeitZoneGewaehlt, which check
    // it, ignore what the filling raises. Only the last step sets it true again.
    bereit_ = false;
    CheckAstroTab();
    UpdateErrorFlag();
    // Favourites may have come back through undo or the clipboard.
    LocationsFromProject();
    const bool einzeln = (DeviceInfo.FlagsA & FlagA::SettingsOfCurrentChannel) != 0;
    // When the device keeps settings per current channel, the channel list follows AktKanal. Its
    // index is AstroKanalIndex minus one, so an index of 0 leaves the list as it is.
    if (einzeln && AstroKanalIndex(AktKanal) > 0) {
        const QSignalBlocker b(ui->TntComboBoxKanalK);
        ui->TntComboBoxKanalK->setCurrentIndex(AstroKanalIndex(AktKanal) - 1);
    }
    for (int r = 1; r <= 2; ++r) {
        // A row is skipped only when its channel fails KanalGueltig and also lies outside
        // 1..MaxKanal.
        const int ch = EffectiveChannel(r);
        if (!KanalGueltig(ch) && !(ch >= 1 && ch <= MaxKanal))
            continue;
        const TK& k = Data.K[ch];
        TPanelOffset* offset = PanelOffsetRow(r);
        offset->FRightEditMorgens->setText(QString::number(k.OM));
        offset->FRightEditAbends->setText(QString::number(k.OA));
        // The offsets are greyed only when AstroModus returns 2 for the row's channel.
        const bool aktiv = AstroModus(ch) != 2;
        Einfaerben(offset->FRightEditMorgens, aktiv);
        Einfaerben(offset->FRightEditAbends, aktiv);
        // The blockers last to the end of the loop body, so setting the lists from Data raises no
        // change signals.
        const QSignalBlocker b1(PanelModeRow(r)->FTntComboBoxMode);
        PanelModeRow(r)->FTntComboBoxMode->setCurrentIndex(k.Mo);
        const QSignalBlocker b2(PanelZeitRow(r)->FTntComboBoxZeit());
        PanelZeitRow(r)->FTntComboBoxZeit()->setCurrentIndex(k.AZ);
    }
    // The pulse values belong to AktKanal, not to the rows, and are shown only when AktKanal is in
    // 1..MaxKanal.
    if (AktKanal >= 1 && AktKanal <= MaxKanal) {
        const QSignalBlocker b(ui->TntComboBoxImpulsMode);
        ui->TntComboBoxImpulsMode->setCurrentIndex(Data.K[AktKanal].IM);
        ui->EditImpulsZeit->setText(MinSecText(Data.K[AktKanal].IZ));
    }
    OrtAnzeigen();
    EigeneTabelleAnzeigen();
    // ImpulsAnordnen comes last, after the location and the own table are shown.
    ImpulsAnordnen();
    if (MainForm != nullptr)
        MainForm->StatusBarAktualisieren();
    bereit_ = true;
}

void TFrameAstro::OrtAnzeigen()
{
    const TOrt& ort = Data.Ort;
    {
        const QSignalBlocker b(ui->TntCheckBoxEditAstroTab);
        ui->TntCheckBoxEditAstroTab->setChecked(Data.AstroTab.En != 0);
    }
    {
        const QSignalBlocker b(ui->TntComboBoxLand);
        // The country list is refilled only when its count differs from Laender. Otherwise only
        // the selection moves.
        if (ui->TntComboBoxLand->count() != static_cast<int>(Laender.size())) {
            ui->TntComboBoxLand->clear();
            for (const TLand& land : Laender)
                ui->TntComboBoxLand->addItem(land.Name);
        }
        ui->TntComboBoxLand->setCurrentIndex(ort.LandIdx);
    }
    // Own-table mode needs both the device flag and an enabled table. In that mode the location
    // widgets below are greyed.
    const bool eigene = (DeviceInfo.FlagsA & FlagA::AstroTableNeedsName) && Data.AstroTab.En != 0;
    const bool landGewaehlt = ort.LandIdx >= 0 && ort.LandIdx < static_cast<int>(Laender.size());
    {
        const QSignalBlocker b(ui->TntComboBoxStadt);
        // The city list is cleared every time. It is filled only for a LandIdx inside Laender;
        // otherwise it stays empty and is greyed.
        ui->TntComboBoxStadt->clear();
        if (landGewaehlt) {
            for (const TStadt& s : Laender[static_cast<std::size_t>(ort.LandIdx)].Staedte)
                ui->TntComboBoxStadt->addItem(s.Name);
            ui->TntComboBoxStadt->setCurrentIndex(ort.StadtIdx);
        }
    }
    ui->TntLabelNordSued->setText(NordSuedText(ort.Br));
    ui->TntLabelOstWest->setText(OstWestText(ort.La));
    ui->RightEditBreite->setText(QString::number(ort.Br));
    ui->RightEditLaenge->setText(QString::number(ort.La));
    {
        const QSignalBlocker b(ui->TntComboBoxZeitZone);
        // An invalid zone is shown as StandardZeitZone, but Data.Ort.Zz is left unchanged.
        ui->TntComboBoxZeitZone->setCurrentIndex(ZeitZoneGueltig(ort.Zz) ? ort.Zz : StandardZeitZone);
    }
    // The own table replaces the location.
    for (QWidget* w : {static_cast<QWidget*>(ui->TntComboBoxLand), static_cast<QWidget*>(ui->TntComboBoxZeitZone),
             static_cast<QWidget*>(ui->RightEditBreite), static_cast<QWidget*>(ui->RightEditLaenge)})
        Einfaerben(w, !eigene);
    Einfaerben(ui->TntComboBoxStadt, !eigene && landGewaehlt);
}

void TFrameAstro::EigeneTabelleAnzeigen()
{
    // On devices without AstroTableNeedsName the name label is never touched.
    if ((DeviceInfo.FlagsA & FlagA::AstroTableNeedsName) == 0)
        return;
    QLabel* name = ui->TntLabelEditTabName;
    QPalette pal = name->palette();
    // There are three cases. With the table off the label is emptied. A named table shows "Name:
    // " and the decoded name in black. An unnamed table shows check text 143 in red.
    if (Data.AstroTab.En == 0) {
        name->clear();
    } else if (!Data.AstroTab.Na.isEmpty()) {
        name->setText(tr_("Name") + QStringLiteral(":  ") + AnsiCodec::Decode(Data.AstroTab.Na));
        pal.setColor(QPalette::WindowText, Qt::black);
    } else {
        name->setText(CheckText(143));
        pal.setColor(QPalette::WindowText, FarbeRot);
    }
    name->setPalette(pal);
}

// ---- Lists and buttons ------------------------------------------------------------------

void TFrameAstro::Geaendert()
{
    EingabeGespeichert(true);
}

void TFrameAstro::ZeitGewaehlt(int r, int index)
{
    // The input code is cleared, the row's channel is written, and Aufbauen rebuilds the page and
    // ends in Anzeigen.
    EingabeSetzen(0);
    Data.K[EffectiveChannel(r)].AZ = index;
    Geaendert();
    Aufbauen();
}

void TFrameAstro::ModeGewaehlt(int r, int index)
{
    EingabeSetzen(0);
    Data.K[EffectiveChannel(r)].Mo = index;
    Geaendert();
    // Aufbauen, not just Anzeigen, because the stacking of the panels is redone there.
    Aufbauen();
}

void TFrameAstro::ImpulsModeGewaehlt(int index)
{
    EingabeSetzen(0);
    // With no valid current channel the choice is dropped without marking anything changed.
    if (AktKanal < 1 || AktKanal > MaxKanal)
        return;
    Data.K[AktKanal].IM = index;
    Geaendert();
    Aufbauen();
}

void TFrameAstro::LandGewaehlt(int index)
{
    EingabeSetzen(0);
    // Choosing index 0 while CountFavourites is 0 stores nothing. The project is flagged modified
    // without an undo step, and Anzeigen puts the list back to the stored country.
    if (index == 0 && CountFavourites() == 0) {
        // No named favourite: the choice is not taken.
        ProjektGeaendert = 1;
        Anzeigen();
        return;
    }
    // The city is reset to 0 only when the country really changes, so picking the same country
    // again keeps the city.
    if (index != Data.Ort.LandIdx) {
        Data.Ort.LandIdx = index;
        Data.Ort.StadtIdx = 0;
    }
    ApplySelectedLocation();
    Geaendert();
    Anzeigen();
}

void TFrameAstro::StadtGewaehlt(int index)
{
    EingabeSetzen(0);
    Data.Ort.StadtIdx = index;
    ApplySelectedLocation();
    Geaendert();
    Anzeigen();
}

void TFrameAstro::ZeitZoneGewaehlt(int index)
{
    EingabeSetzen(0);
    // This is ignored while the page refills, and also when the zone did not change, so no empty
    // undo step is pushed.
    if (!bereit_ || index == Data.Ort.Zz)
        return;
    Data.Ort.Zz = index;
    FindLocationByCoords();
    // The zone moves every astro time: a change like any other.
    Geaendert();
    Anzeigen();
}

void TFrameAstro::KanalGewaehlt(int index)
{
    EingabeSetzen(0);
    // The list is 0-based and AstroKanalNr takes a 1-based number, so list index 0 asks for
    // AstroKanalNr(1).
    AktKanal = static_cast<uint8_t>(AstroKanalNr(index + 1));
    Aufbauen();
    // Switching channel is no undo step. The undo ring is reset, and the edit menu is refreshed so
    // Undo and Redo match it.
    UndoReset();
    if (MainForm != nullptr)
        MainForm->EditMenuAktualisieren();
}

void TFrameAstro::EigeneTabelleGeklickt(bool on)
{
    EingabeSetzen(0);
    Data.AstroTab.En = on ? 1 : 0;
    Geaendert();
    Anzeigen();
}

void TFrameAstro::AstroTabelleZeigen()
{
    EingabeSetzen(0);
    AstroTabelleOeffnen();
}

void TFrameAstro::FavoritenZeigen()
{
    EingabeSetzen(0);
    FavoritenOeffnen();
}

void TFrameAstro::EigeneTabelleBearbeiten()
{
    EingabeSetzen(0);
    EigeneTabelleOeffnen();
    // After the own table is edited, the astro year is recomputed for the year of Heute().
    ComputeAstroYear(Heute().year());
    Anzeigen();
}

void TFrameAstro::OrtUebernommen()
{
    // The dialog's steps hold the location as the new favourites leave it;
    // a location found again elsewhere is a change of its own, kept by
    // Undo and Redo like any other.
    const TOrt vorher = Data.Ort;
    LocationsFromProject();
    MatchLocation();
    // The whole location is compared, so an undo step is pushed only if LocationsFromProject or
    // MatchLocation changed it. Anzeigen runs either way.
    if (!(Data.Ort == vorher))
        Geaendert();
    Anzeigen();
}

// ---- Popup editors ----------------------------------------------------------------------

void TFrameAstro::ZahlStarten(uint32_t code, QLineEdit* over, int row, int lo, int hi, int value)
{
    // For offsets the row argument carries the channel number. For latitude and longitude the
    // current AktZeile is passed back unchanged.
    AktZeile = static_cast<uint16_t>(row);
    EingabeSetzen(code);
    TakeEditors(this);
    // OnChange is set again on each start, so the shared editor reports to this page's
    // ZahlGeaendert.
    FrameInt->OnChange = [this] { ZahlGeaendert(); };
    FrameInt->MinValue = lo;
    FrameInt->MaxValue = hi;
    // The editor is laid over the clicked field, in this page's coordinates.
    const QRect r = PlatzUeber(over, this);
    FrameInt->Platzieren(r.x(), r.y(), r.width(), r.height(), 1);
    FrameInt->SetIntValue(value);
    FrameInt->Zeigen();
}

void TFrameAstro::ImpulsZeitStarten(int x)
{
    if (AktKanal < 1 || AktKanal > MaxKanal)
        return;
    // The click position is folded into the field code through LevelFlagHigh, and the pulse is
    // limited to the range {0, 0, 1} to {0, 59, 59} without wrapping.
    EingabeSetzen(FeldImpulsZeit | LevelFlagHigh(x, TextMasse.Breite00Punkt));
    TakeEditors(this);
    FrameZeit->OnChange = [this] { ZeitGeaendert(); };
    FrameZeit->EditMaske = TFrameZeit::ShowMS;
    FrameZeit->ShowMaske = TFrameZeit::ShowMS;
    FrameZeit->SetMinZeit({0, 0, 1});
    FrameZeit->SetMaxZeit({0, 59, 59});
    FrameZeit->Wrap = false;
    FrameZeit->Inaktiv = false;
    const QRect r = PlatzUeber(ui->EditImpulsZeit, this);
    FrameZeit->Platzieren(r.x(), r.y(), r.width(), r.height(), 1);
    FrameZeit->SetZeit(Data.K[AktKanal].IZ);
    FrameZeit->Fokussieren();
}

void TFrameAstro::ZahlGeaendert()
{
    // Non-integer field codes are ignored. A new latitude or longitude also runs
    // FindLocationByCoords, so the country and city can follow the coordinates.
    if (!bereit_ || !IntFeld(AktEingabe))
        return;
    SetZahlValue(FrameInt->IntValue());
    if (AktEingabe == FeldBreite || AktEingabe == FeldLaenge)
        FindLocationByCoords();
    Geaendert();
    Anzeigen();
}

void TFrameAstro::ZeitGeaendert()
{
    // Only the pulse time field is stored here. Changes for any other field code are dropped.
    if (EditFieldCode() != FeldImpulsZeit)
        return;
    SetZeitValue(FrameZeit->GetZeit());
    Geaendert();
    Anzeigen();
}

bool TFrameAstro::eventFilter(QObject* watched, QEvent* event)
{
    // Return or F2 on a focused value opens its editor, as a click does.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched) != nullptr) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) {
            auto* edit = static_cast<QLineEdit*>(watched);
            // A synthetic left press at x 2, halfway down the field, goes through this same
            // filter. The key then takes the mouse path, and the pulse editor gets position 2.
            QMouseEvent klick(QEvent::MouseButtonPress, QPointF(2, edit->height() / 2.0),
                edit->mapToGlobal(QPointF(2, edit->height() / 2.0)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            return eventFilter(watched, &klick);
        }
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto* me = static_cast<QMouseEvent*>(event);
        const bool links = me->button() == Qt::LeftButton;
        for (int r = 1; r <= 2; ++r) {
            TPanelOffset* row = PanelOffsetRow(r);
            if (watched != row->FRightEditMorgens && watched != row->FRightEditAbends)
                continue;
            const int ch = EffectiveChannel(r);
            // The morning field's enabled state decides for both fields, since Anzeigen greys them
            // together.
            if (links && row->FRightEditMorgens->isEnabled()) {
                const bool morgens = watched == row->FRightEditMorgens;
                ZahlStarten(morgens ? FeldOffsetMorgens : FeldOffsetAbends, static_cast<QLineEdit*>(watched), ch,
                    -MaxOffset, MaxOffset, morgens ? Data.K[ch].OM : Data.K[ch].OA);
            }
            // Any press on an offset field is consumed, even a right click or one on a greyed
            // field.
            return true;
        }
        if (watched == ui->RightEditBreite || watched == ui->RightEditLaenge) {
            const bool breite = watched == ui->RightEditBreite;
            // Latitude and longitude are greyed together in OrtAnzeigen, so the latitude field's
            // state decides for both.
            if (links && ui->RightEditBreite->isEnabled())
                ZahlStarten(breite ? FeldBreite : FeldLaenge, static_cast<QLineEdit*>(watched), AktZeile,
                    breite ? -MaxBreite : -MaxLaenge, breite ? MaxBreite : MaxLaenge,
                    breite ? Data.Ort.Br : Data.Ort.La);
            return true;
        }
        if (watched == ui->EditImpulsZeit) {
            if (links)
                ImpulsZeitStarten(qRound(me->position().x()));
            return true;
        }
        // Clicks on this edit or on any list clear the input code and still reach the base
        // handler. A click on any other frame also moves focus to the page.
        if (watched == ui->TntEditSoWiRegel || qobject_cast<QComboBox*>(watched) != nullptr) {
            EingabeSetzen(0);
        } else if (qobject_cast<QFrame*>(watched) != nullptr) {
            setFocus(Qt::MouseFocusReason);
            EingabeSetzen(0);
        }
    }
    return TPageFrame::eventFilter(watched, event);
}
