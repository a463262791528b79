// The device settings page: showing the project's values.

#include "pages/frame_settings.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_settings.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/system_colors.h"
#include "io/ansi_codec.h"
#include "editors/frame_auswahl.h"
#include "editors/spin_edit.h"
#include "pages/settings_rows.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "rules/project_check.h"
#include "shell/forms.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/summer_time.h"


#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace {

// Narrowest width the signalling list gets when it is sized to match the channel list.
constexpr int SignalListeMinBreite = 140;
// Width of the rule-kind panel while an own rule is chosen; otherwise the panel shrinks to one
// pixel.
constexpr int SoWiArtBreite = 168;

// Selects an entry with change signals blocked, so no change handler runs while values are only
// being shown; a position outside the list leaves no entry selected (index -1), e.g. position 5 in
// a four-entry list.
void Setzen(QComboBox* c, int position)
{
    const QSignalBlocker block(c);
    c->setCurrentIndex(position >= 0 && position < c->count() ? position : -1);
}

// A control the user may change, or one that only shows (button face).
void Freigeben(QWidget* w, bool frei)
{
    w->setEnabled(frei);
    // Base and Button are both set, so line edits and combo boxes alike take the window colour
    // when enabled and the button-face colour when locked.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, frei ? SysColor(SystemColor::Window) : SysColor(SystemColor::BtnFace));
    pal.setColor(QPalette::Button, frei ? SysColor(SystemColor::Window) : SysColor(SystemColor::BtnFace));
    w->setPalette(pal);
}

// Timer durations include seconds only when the device flags say the external timer counts in
// seconds.
QString ExternZeitText(const TZeit& t)
{
    return (DeviceInfo.FlagsC & FlagC::ExternTimerSeconds) ? ZeitTextHMS(t) : ZeitText(t);
}

} // namespace

void TFrameSettings::Anzeigen()
{
    // Which groups of controls get filled depends on the device's FlagsC bits; CheckFerien and
    // UpdateErrorFlag run before any row is filled.
    const uint32_t c = DeviceInfo.FlagsC;
    const bool einKanal = EinKanalLayout(DeviceInfo);
    const TSetting& s = Data.Setting;
    CheckFerien();
    UpdateErrorFlag();

    {
        // Blocked so ticking the box here does not run its change handler.
        const QSignalBlocker block(ui->TntCheckBoxErweiterung);
        ui->TntCheckBoxErweiterung->setChecked(s.Erw != 0);
    }
    ui->TntLabelSoWi->setText(SommerWinterText());
    ui->TntLabelWiSo->setText(WinterSommerText());

    Setzen(ui->TntComboBoxLCD, s.LCD);
    Setzen(ui->TntComboBoxKombination, s.Kombi);
    ui->PanelUmschaltung->setVisible(s.Kombi == KombinationUmschaltung);
    // The changeover line takes room only while it shows.
    constexpr int ZeilenHoehe = 32;
    // With the changeover combination the panel is 2 × 32 = 64 high, otherwise 32; Stapeln
    // re-stacks the panels only when the height actually changes.
    const int kombiHoehe = s.Kombi == KombinationUmschaltung ? 2 * ZeilenHoehe : ZeilenHoehe;
    if (ui->PanelKombination->height() != kombiHoehe) {
        ui->PanelKombination->resize(ui->PanelKombination->width(), kombiHoehe);
        Stapeln();
    }
    // Changeover day and time are filled only while their line is visible.
    if (s.Kombi == KombinationUmschaltung) {
        Setzen(ui->TntComboBoxUmschalttag, s.UTag);
        ui->EditUmschaltZeit->setText(ZeitText(s.UZeit));
    }
    // The rule combo box is set in both this block and the next, since a device may have both
    // flags.
    if (c & (FlagC::FormatsAndWeekday | FlagC::FormatsWeekdayEaster)) {
        Setzen(ui->ComboBoxFormatZeit, s.FZe);
        Setzen(ui->ComboBoxFormatDatum, s.FDa);
        Setzen(ui->TntComboBoxSettingsErsterWoTag, s.EWo);
        Setzen(ui->TntComboBoxSoWi, s.SoWi.SRe);
    }
    if (c & FlagC::RuleChosen) {
        // SoWiEditorZeigen then lays out the rule editor for the rule just selected.
        Setzen(ui->TntComboBoxSoWi, s.SoWi.SRe);
        SoWiEditorZeigen();
    }
    if (c & FlagC::FormatsWeekdayEaster)
        Setzen(ui->TntComboBoxOsterregel, s.Osr);
    if (c & FlagC::ShowTimeZone)
        ui->TntEditZeitzone->setText(UTCText(Data.Ort.Zz));

    // The channel list may be absent; in the one-channel layout it is refilled first, so the
    // signalling list copies current names.
    QComboBox* auswahl = FrameAuswahl != nullptr ? FrameAuswahl->KanalListe() : nullptr;
    if (einKanal && FrameAuswahl != nullptr)
        FrameAuswahl->KanaeleFuellen();

    // The signalling list leaves out the current channel.
    QComboBox* signal = ui->TntComboBoxSignalisierung;
    {
        const QSignalBlocker block(signal);
        signal->clear();
        signal->addItem(tr_("Not active"));
        // Without a selection frame no channel is skipped and only "Not active" is listed.
        const int aktuell = auswahl != nullptr ? auswahl->currentIndex() : -1;
        if (auswahl != nullptr) {
            // Bounded by both the channel count and the list's own count, so a shorter list is
            // never read past its end.
            for (int i = 0; i < std::min(KanalAnzahl(), static_cast<int>(auswahl->count())); ++i)
                if (i != aktuell)
                    signal->addItem(auswahl->itemText(i));
            signal->resize(std::max(auswahl->width(), SignalListeMinBreite), signal->height());
        }
        // Room for every channel plus the "Not active" entry.
        signal->setMaxVisibleItems(KanalAnzahl() + 1);
        // Sk holds the target channel, with 0 meaning not active; an invalid current channel also
        // shows "Not active". Targets below the current channel keep their display number as
        // index, while those above move down one because the current one is left out. For example,
        // with current channel 3 and display numbers equal to channel numbers, target 2 gives
        // index 2 and target 5 gives index 4.
        const int ziel = KanalGueltig(AktKanal) ? s.Sk[AktKanal] : 0;
        const int n = KanalAnzeigeNr(ziel);
        signal->setCurrentIndex(ziel == 0 ? 0 : ziel < AktKanal ? n : n - 1);
    }
    ui->TntLabelHintCheck->hide();

    if (c & FlagC::ServiceAndSignal) {
        // In the one-channel layout only the first service row is used, for the current channel; a
        // channel that is a signal target has its service, function and signalling controls
        // locked.
        if (einKanal) {
            const bool ziel = KanalIstSignalZiel(AktKanal);
            for (QWidget* w : {static_cast<QWidget*>(service_[0]->FSpinEditService),
                     static_cast<QWidget*>(ui->TntComboBoxKanalFunktion), static_cast<QWidget*>(signal)})
                Freigeben(w, !ziel);
            const QSignalBlocker block(service_[0]->FSpinEditService);
            service_[0]->FSpinEditService->setValue(KanalGueltig(AktKanal) ? s.Se[AktKanal] : 0);
            // The check hint shows only for channel function 1.
            if (KanalGueltig(AktKanal) && Data.K[AktKanal].Kf == 1)
                ui->TntLabelHintCheck->show();
        } else {
            // Row k-1 shows channel k, up to the smaller of the channel count and the number of
            // rows.
            for (int k = 1; k <= std::min<int>(DeviceInfo.Kanaele, static_cast<int>(service_.size())); ++k) {
                const QSignalBlocker block(service_[k - 1]->FSpinEditService);
                service_[k - 1]->FSpinEditService->setValue(s.Se[k]);
            }
        }
    }
    if ((c & FlagC::ChannelFunctionSetting) && KanalGueltig(AktKanal))
        Setzen(ui->TntComboBoxKanalFunktion, Data.K[AktKanal].Kf);

    // One row for the current channel in the one-channel layout, otherwise one per channel up to
    // the row count.
    const int zeilen = einKanal ? 1 : std::min<int>(DeviceInfo.Kanaele, static_cast<int>(ferien_.size()));
    if (c & FlagC::HolidayListMask) {
        // The holiday header is hidden first; FerienZeigen shows it again when any row has a
        // function set.
        ui->PanelFerienText->hide();
        for (int r = 1; r <= zeilen; ++r)
            FerienZeigen(r, einKanal ? AktKanal : r);
    }
    if (c & FlagC::ExternListMask)
        for (int r = 1; r <= zeilen; ++r)
            ExternZeigen(r, einKanal ? AktKanal : r);
    if (c & FlagC::MeterPulse)
        TarifImpulsZeigen(AktKanal);
    if (MainForm != nullptr)
        MainForm->StatusBarAktualisieren();
}

void TFrameSettings::FerienZeigen(int row, int k)
{
    // Rows are 1-based; a row out of range or an invalid channel leaves the row untouched.
    if (row < 1 || row > ferien_.size() || !KanalGueltig(k))
        return;
    TPanelFerien* z = ferien_[row - 1];
    const TFerien& f = Data.Setting.Ferien[k];
    Freigeben(z->FTntComboBoxZustand, !KanalIstSignalZiel(k));
    Setzen(z->FTntComboBoxZustand, f.Fu);
    if (f.Fu != 0) {
        // The header is shown only when the panel is tall enough to reach the first row.
        if (ui->PanelFerien->height() >= ferien_[0]->y())
            ui->PanelFerienText->show();
        z->FPanelStart->show();
        z->FPanelEnde->show();
        z->FPanelStart->FEditStunde->setText(ZeitText(f.SZ));
        z->FPanelStart->FEditDatum->setText(DatumText(f.SD));
        z->FPanelEnde->FEditStunde->setText(ZeitText(f.EZ));
        z->FPanelEnde->FEditDatum->setText(DatumText(f.ED));
    } else {
        z->FPanelStart->hide();
        z->FPanelEnde->hide();
    }
    // A code of 0 clears the note; any other code shows its check text.
    z->FTntLabelNote->setText(f.Code == 0 ? QString() : CheckText(f.Code));
}

void TFrameSettings::ExternZeigen(int row, int k)
{
    // Rows are 1-based, as in FerienZeigen; all four sub-controls get their visibility first, and
    // then only the visible ones get values.
    if (row < 1 || row > extern_.size() || !KanalGueltig(k))
        return;
    TPanelExtern* z = extern_[row - 1];
    const TExtern& e = Data.Setting.Extern[k];
    Freigeben(z->FTntComboBoxEingang, !KanalIstSignalZiel(k));
    Setzen(z->FTntComboBoxEingang, e.FE);
    // Values of FE (input kind) and FT (push-button action) as they are compared below.
    enum { NichtAktiv = 0, Taster = 1, Schalter = 2 };
    enum { Ueberschreiben = 0, Timer = 1, Treppenlicht = 2 };
    z->FTntComboBoxTaster->setVisible(e.FE == Taster);
    z->FTntComboBoxSchalter->setVisible(e.FE == Schalter);
    z->FPanelTimer->setVisible(e.FE == Taster && e.FT == Timer);
    z->FPanelTreppenlicht->setVisible(e.FE == Taster && e.FT == Treppenlicht);
    if (e.FE == Taster) {
        Setzen(z->FTntComboBoxTaster, e.FT);
        if (e.FT == Timer) {
            Setzen(z->FPanelTimer->Combo, e.Zu);
            z->FPanelTimer->FEditZeit->setText(ExternZeitText(e.Ti));
        } else if (e.FT == Treppenlicht) {
            Setzen(z->FPanelTreppenlicht->Combo, e.Na);
            z->FPanelTreppenlicht->FEditZeit->setText(ZeitText(e.Tr));
        }
    } else if (e.FE == Schalter) {
        Setzen(z->FTntComboBoxSchalter, e.FS);
    }
}

void TFrameSettings::TarifImpulsZeigen(int k)
{
    // Channels outside 1..100 are ignored.
    if (!RangeArray<TTarifImpuls, 1, 100>::Contains(k))
        return;
    const TTarifImpuls& t = TarifDaten.Impuls[k];
    Setzen(ui->TntComboBoxMessImpuls, t.Ty);
    ui->PanelMessZeit->setVisible(t.Ty != 0);
    if (t.Ty != 0) {
        Setzen(ui->TntComboBoxEinAus, t.Ea);
        // The period is stored as a value and mapped to its list position; the length is stored
        // 1-based, so length 1 selects index 0.
        Setzen(ui->TntComboBoxPeriode, TarifIntervalIndex(t.Pe));
        Setzen(ui->TntComboBoxLaenge, t.La - 1);
    }
}

void TFrameSettings::SoWiEditorZeigen()
{
    const TSoWiRegel& r = Data.Setting.SoWi;
    // SRe is a list index that is mapped to a rule before any comparison.
    const int regel = SoWiRuleOfIndex(r.SRe);
    const bool eigene = regel == SoWiEigene;
    // Kept one pixel wide rather than zero while hidden; the values panel is then placed 8 pixels
    // right of it, so it moves left or right with the kind panel.
    ui->PanelSoWiEditArt->resize(eigene ? SoWiArtBreite : 1, ui->PanelSoWiEditArt->height());
    ui->PanelSoWiEditArt->setVisible(eigene);
    ui->PanelSoWiEditWerte->move(ui->PanelSoWiEditArt->x() + ui->PanelSoWiEditArt->width() + 8, ui->PanelSoWiEditWerte->y());
    if (eigene) {
        Setzen(ui->TntComboBoxWiSoArt, r.SWEr);
        Setzen(ui->TntComboBoxSoWiArt, r.SSEr);
    }
    // The none, Iran and table rules have no date editor: only the Iran label, or the table's
    // name, which turns into red check text when SoWiActive is false.
    if (regel == SoWiKeine || regel == SoWiIran || regel == SoWiTabelle) {
        ui->PanelSoWiEditMain->hide();
        ui->TntLabelIran->setVisible(regel == SoWiIran);
        ui->PanelSoWiEditTab->setVisible(regel == SoWiTabelle);
        if (regel == SoWiTabelle) {
            QLabel* name = ui->TntLabelEditTabName;
            QPalette pal = name->palette();
            if (SoWiActive()) {
                pal.setColor(QPalette::WindowText, Qt::black);
                name->setText(tr_("Name") + QStringLiteral(":  ") + AnsiCodec::Decode(Data.Setting.SoWiTab.Na));
            } else {
                pal.setColor(QPalette::WindowText, Qt::red);
                name->setText(CheckText(139));
            }
            name->setPalette(pal);
        }
        return;
    }
    ui->TntLabelIran->hide();
    ui->PanelSoWiEditTab->hide();
    // Both week lists are rebuilt on every call with weeks 1..SoWiLetzteWoche, with signals
    // blocked.
    for (QComboBox* woche : {ui->TntComboBoxWiSoWoche, ui->TntComboBoxSoWiWoche}) {
        const QSignalBlocker block(woche);
        woche->clear();
        for (int n = 1; n <= SoWiLetzteWoche; ++n)
            woche->addItem(WocheText(n));
    }
    ui->PanelSoWiEditMain->show();

    // The winter-to-summer fields and both month and week fields are editable for the free,
    // fixed-date and own rules; the summer-to-winter hour and weekday are editable only for an own
    // rule.
    const bool frei = regel == SoWiFrei || regel == SoWiFestDatum || eigene;
    for (QWidget* w : {static_cast<QWidget*>(ui->SpinEditWiSoMonat), static_cast<QWidget*>(ui->SpinEditSoWiMonat),
             static_cast<QWidget*>(ui->TntComboBoxWiSoWoche), static_cast<QWidget*>(ui->TntComboBoxSoWiWoche),
             static_cast<QWidget*>(ui->TntComboBoxWiSoWochentag), static_cast<QWidget*>(ui->TntComboBoxWiSoStunde)})
        Freigeben(w, frei);
    Freigeben(ui->TntComboBoxSoWiStunde, eigene);
    Freigeben(ui->TntComboBoxSoWiWochentag, eigene);

    {
        const QSignalBlocker b1(ui->SpinEditWiSoMonat);
        const QSignalBlocker b2(ui->SpinEditSoWiMonat);
        ui->SpinEditWiSoMonat->setValue(r.SWS.Monat);
        ui->SpinEditSoWiMonat->setValue(r.SSW.Monat);
    }
    Setzen(ui->TntComboBoxWiSoWochentag, r.SWo);
    Setzen(ui->TntComboBoxSoWiWochentag, r.SSWo);
    // Hour combos are indexed directly by the hour.
    Setzen(ui->TntComboBoxWiSoStunde, r.SSt.Stunde);
    Setzen(ui->TntComboBoxSoWiStunde, r.SSSt.Stunde);

    // Each row shows its date edit, or its week, month and weekday. Every
    // control is shown or hidden once, to what it shows now: hiding the one
    // that has the keyboard, even for a moment, would hand the keyboard and
    // the keys typed next to the control after it.
    const struct {
        int Art;
        QLineEdit* Datum;
        const TDatum& Wert;
        QComboBox* Woche;
        QWidget* Monat;
        QComboBox* Tag;
    } reihen[] = {
        {r.SWEr, ui->EditWiSoDatum, r.SWS, ui->TntComboBoxWiSoWoche, ui->SpinEditWiSoMonat, ui->TntComboBoxWiSoWochentag},
        {r.SSEr, ui->EditSoWiDatum, r.SSW, ui->TntComboBoxSoWiWoche, ui->SpinEditSoWiMonat, ui->TntComboBoxSoWiWochentag},
    };
    bool irgendeinDatum = false;
    bool irgendeineWoche = false;
    for (const auto& z : reihen) {
        // A row uses its date edit under the fixed-date rule, or under an own rule whose kind is
        // not weekday; otherwise its week is taken from the date's Tag field, so Tag 1 selects the
        // first week.
        const bool datum = regel == SoWiFestDatum || (eigene && z.Art != SoWiRegelWochentag);
        z.Datum->setVisible(datum);
        z.Woche->setVisible(!datum);
        z.Monat->setVisible(!datum);
        z.Tag->setVisible(!datum);
        if (datum)
            z.Datum->setText(DatumKurzText(z.Wert));
        else
            Setzen(z.Woche, z.Wert.Tag - 1);
        irgendeinDatum = irgendeinDatum || datum;
        irgendeineWoche = irgendeineWoche || !datum;
    }
    // Column labels stay visible if at least one row uses their column.
    ui->TntLabelDatum->setVisible(irgendeinDatum);
    for (QWidget* w : {ui->TntLabelWoche, ui->TntLabelMonat, ui->TntLabelWochentagSoWi})
        w->setVisible(irgendeineWoche);
}
