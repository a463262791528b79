// The device settings page: lists by device and language, and the layout of
// its sections and rows.

#include "pages/frame_settings.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_settings.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "editors/frame_auswahl.h"
#include "pages/settings_rows.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/summer_time.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>

namespace {

// Heights of a closed header line: 40 for the time and date section and 32 for the summer time and
// holiday sections. 136 is the open top part of the time and date section when the device has date
// and time formats.
constexpr int KopfHoehe = 40;
constexpr int SoWiKopfHoehe = 32;
constexpr int ZeitDatVoll = 136;

// Refills a list without firing its handlers; the shown entry stays where it
// can.
void Fuellen(QComboBox* c, int von, int bis, const std::function<QString(int)>& text)
{
    // The blocker keeps the refill from firing the list's signals while items are cleared and
    // added. The old position is put back only when it still lies inside the new list: position 5
    // survives a refill to 12 entries but not one to 3.
    const QSignalBlocker block(c);
    const int pos = c->currentIndex();
    c->clear();
    for (int i = von; i <= bis; ++i)
        c->addItem(text(i));
    if (pos >= 0 && pos < c->count())
        c->setCurrentIndex(pos);
}

} // namespace

void TFrameSettings::ListenFuellen()
{
    // Hour lists run from 0 to 22, which is 23 entries, and a position is the same number as its
    // hour.
    for (QComboBox* c : {ui->TntComboBoxWiSoStunde})
        Fuellen(c, 0, 22, [](int h) { return StundeVorText(h); });
    Fuellen(ui->TntComboBoxSoWiStunde, 0, 22, [](int h) { return StundeZurueckText(h); });
    Fuellen(ui->ComboBoxFormatDatum, 0, 2, [](int i) { return DatumFormatBeispiel(i); });
    Fuellen(ui->ComboBoxFormatZeit, 0, 1, [](int i) { return ZeitFormatText(i); });
    // Each position shows TarifInterval of itself, the same mapping that stores the chosen period,
    // and all 12 entries show without scrolling.
    Fuellen(ui->TntComboBoxPeriode, 0, 11, [](int i) { return QString::number(TarifInterval(i)); });
    ui->TntComboBoxPeriode->setMaxVisibleItems(12);
    // The length list starts at 1, so position p stands for p + 1 seconds, and the store adds that
    // one back.
    Fuellen(ui->TntComboBoxLaenge, 1, 59, [](int i) { return QString::number(i); });
    ui->LabelEinheitLaenge->setText(QStringLiteral("s"));
}

void TFrameSettings::Anordnen()
{
    const TDeviceInfo& info = DeviceInfo;
    const uint32_t c = info.FlagsC;
    const bool einKanal = EinKanalLayout(info);

    // Lists that follow the device and the language.
    ui->TntLabelKanalTop->setText(KanalEinstellungenText());
    // These lists are refilled on every layout because their texts follow the device and the
    // current language.
    Fuellen(ui->TntComboBoxSettingsErsterWoTag, 1, 7, [](int d) { return WochentagName(d); });
    Fuellen(ui->TntComboBoxWiSoWochentag, 1, 7, [](int d) { return WochentagName(d); });
    Fuellen(ui->TntComboBoxSoWiWochentag, 1, 7, [](int d) { return WochentagName(d); });
    const bool australien = (c & FlagC::AustraliaRule) != 0;
    // With the Australia flag, one more entry follows the last list position and shows the
    // Australian rule's name. The visible item count is set to the entry count, so the whole list
    // fits without scrolling.
    Fuellen(ui->TntComboBoxSoWi, 0, SoWiListMax() + (australien ? 1 : 0), [](int p) {
        return p <= SoWiListMax() ? SoWiListeText(p) : SoWiRegelText(SoWiAustralien);
    });
    ui->TntComboBoxSoWi->setMaxVisibleItems(SoWiListMax() + (australien ? 2 : 1));
    ui->TntLabelIran->setText(IranSoWiText());
    // Both rule-kind lists get two entries. The position equal to SoWiRegelWochentag shows the
    // free rule's text, and the other shows the fixed-date rule's text.
    for (QComboBox* art : {ui->TntComboBoxWiSoArt, ui->TntComboBoxSoWiArt})
        Fuellen(art, 0, 1, [](int i) { return SoWiRegelText(i == SoWiRegelWochentag ? SoWiFrei : SoWiFestDatum); });
    Fuellen(ui->TntComboBoxOsterregel, 0, 1, [](int i) { return OsterregelText(i); });
    Fuellen(ui->TntComboBoxLCD, 0, 1, [](int i) { return LCDText(i); });
    Fuellen(ui->TntComboBoxKanalFunktion, 0, 1, [](int i) { return KanalFunktionText(i); });
    Fuellen(ui->TntComboBoxKombination, 0, 2, [](int i) { return KombinationText(i); });
    Fuellen(ui->TntComboBoxUmschalttag, 0, 7, [](int i) { return UmschalttagText(i); });

    // Notice.
    ui->PanelText->setVisible(SektionSichtbar(TSektion::Text, info, offen_, 0));
    // isHidden tests the explicit hide just set. That also holds while the page itself is not yet
    // shown, when isVisible would be false.
    if (!ui->PanelText->isHidden()) {
        // Both comment labels take the wider one's width, and the image goes 50 pixels to the
        // right of them, so it stays clear of the longer text in any language.
        const int breite = std::max(ui->TntLabelKommentar2->sizeHint().width(), ui->TntLabelKommentar3->sizeHint().width());
        for (QLabel* l : {ui->TntLabelKommentar2, ui->TntLabelKommentar3})
            l->resize(breite, l->height());
        ui->ImageKommentar->move(breite + ui->TntLabelKommentar2->x() + 50, ui->ImageKommentar->y());
    }

    // These two size their own panels, and the stacking at the end uses the heights they leave.
    ZeitDatAnordnen();
    SoWiAnordnen();

    // The extension section depends on the device type's count of extension channels. Every other
    // visibility follows the flag words and the open boxes.
    const int erweiterung = DeviceChannelsB(info.Typ);
    ui->PanelOption->setVisible(SektionSichtbar(TSektion::Option, info, offen_, erweiterung));
    KastenBild(TKasten::Option);
    ui->PanelLCD->setVisible(SektionSichtbar(TSektion::LCD, info, offen_, erweiterung));
    ui->PanelKombination->setVisible(SektionSichtbar(TSektion::Kombination, info, offen_, erweiterung));
    ui->PanelErweiterung->setVisible(SektionSichtbar(TSektion::Erweiterung, info, offen_, erweiterung));

    ui->PanelKanalTop->setVisible(einKanal);
    KastenBild(TKasten::KanalTop);
    // In the single-channel layout, KanalTop's box also opens the holiday section (see
    // FerienAnordnen).
    const bool kanalOffen = KastenOffen(TKasten::KanalTop);
    ui->PanelKanal->setVisible(SektionSichtbar(TSektion::Kanal, info, offen_, erweiterung));
    ui->PanelSignalisierung->setVisible(einKanal && kanalOffen && (c & FlagC::SignalTargets));
    // The channel panel takes the selector's height plus 16 pixels, so it grows with the channel
    // list: a selector 120 high gives a channel panel 136 high.
    if (einKanal && kanalOffen && FrameAuswahl != nullptr) {
        FrameAuswahl->Anordnen();
        ui->PanelAuswahl->resize(ui->PanelAuswahl->width(), FrameAuswahl->height());
        ui->PanelKanal->resize(ui->PanelKanal->width(), ui->PanelAuswahl->height() + 16);
    }
    // Each row section is placed for one channel in the single-channel layout and for all of the
    // device's channels otherwise.
    FerienAnordnen(einKanal);
    ServiceAnordnen(einKanal);
    ExternAnordnen(einKanal);
    TarifImpulsAnordnen();

    ui->PanelKanalFunktion->setVisible(SektionSichtbar(TSektion::KanalFunktion, info, offen_, erweiterung));
    ui->TntLabelNurSimu->setVisible((info.FlagsA & FlagA::AstroOnlySimulation) != 0);
    if (info.FlagsA & FlagA::AstroOnlySimulation)
        ui->TntLabelNurSimu->setText(NurSimuText());

    // Stacking comes after every section has its size and visibility, because it uses both. The
    // edit ends before Anzeigen runs.
    Stapeln();
    EingabeSetzen(0);
    Anzeigen();
}

void TFrameSettings::KastenBild(TKasten k)
{
    // Maps each boxed section to its header image. The image and its accessible name show - when
    // the box is open and + when it is closed.
    QLabel* bild = nullptr;
    switch (k) {
    case TKasten::ZeitDat: bild = ui->ImageZeitDat; break;
    case TKasten::SoWi: bild = ui->ImageSoWi; break;
    case TKasten::Ferien: bild = ui->ImageFerien; break;
    case TKasten::Option: bild = ui->ImageOption; break;
    case TKasten::KanalTop: bild = ui->ImageKanalTop; break;
    }
    bild->setPixmap(KastenOffen(k) ? minus_ : plus_);
    bild->setAccessibleName(KastenOffen(k) ? QStringLiteral("-") : QStringLiteral("+"));
}

void TFrameSettings::ZeitDatAnordnen()
{
    const uint32_t c = DeviceInfo.FlagsC;
    ui->PanelZeitDat->setVisible(SektionSichtbar(TSektion::ZeitDat, DeviceInfo, offen_, 0));
    KastenBild(TKasten::ZeitDat);
    if (ui->PanelZeitDat->isHidden())
        return;
    // A closed box keeps only the 40-pixel header line and hides the Easter and time zone panels.
    if (!KastenOffen(TKasten::ZeitDat)) {
        ui->PanelZeitDatTop->resize(ui->PanelZeitDatTop->width(), KopfHoehe);
        ui->PanelOsterregel->hide();
        ui->PanelZeitzone->hide();
        ui->PanelZeitDat->resize(ui->PanelZeitDat->width(), KopfHoehe);
        return;
    }
    // When open, the top part is 136 high if the device has date and time formats, otherwise only
    // the header height. For example, formats without the Easter or time zone flag give a section
    // 136 high, since the two hidden panels add nothing to the stack.
    ui->PanelZeitDatTop->resize(ui->PanelZeitDatTop->width(), (c & FlagC::FormatsAndWeekday) ? ZeitDatVoll : KopfHoehe);
    ui->PanelOsterregel->setVisible((c & FlagC::FormatsWeekdayEaster) != 0);
    ui->PanelZeitzone->setVisible((c & FlagC::ShowTimeZone) != 0);
    QWidget* const teile[] = {ui->PanelZeitDatTop, ui->PanelOsterregel, ui->PanelZeitzone};
    // ::Stapeln is the layout routine, not this class's member. The section's height is the bottom
    // of its last visible part.
    ui->PanelZeitDat->resize(ui->PanelZeitDat->width(), ::Stapeln(teile));
}

void TFrameSettings::SoWiAnordnen()
{
    ui->PanelSoWi->setVisible(SektionSichtbar(TSektion::SoWi, DeviceInfo, offen_, 0));
    KastenBild(TKasten::SoWi);
    // When open, the section ends at the bottom of its edit panel. geometry().bottom() is one
    // pixel above the panel's end, hence the + 1: top 40 and height 200 give bottom 239 and a
    // section 240 high.
    const int hoehe = KastenOffen(TKasten::SoWi) ? ui->PanelSoWiEditMain->geometry().bottom() + 1 : SoWiKopfHoehe;
    ui->PanelSoWi->resize(ui->PanelSoWi->width(), hoehe);
}

void TFrameSettings::FerienAnordnen(bool einKanal)
{
    const uint32_t c = DeviceInfo.FlagsC;
    // In the single-channel layout the holiday section has no box of its own and follows the
    // channel box.
    const bool offen = KastenOffen(einKanal ? TKasten::KanalTop : TKasten::Ferien);
    ui->PanelFerien->setVisible(SektionSichtbar(TSektion::Ferien, DeviceInfo, offen_, 0));
    KastenBild(TKasten::Ferien);
    // Without a holiday list, the section is already hidden and its rows are left as they are.
    if (!(c & FlagC::HolidayListMask))
        return;
    // The section's own header line shows only in the row layout. The single-channel layout shows
    // TntLabelFerienK in its place.
    for (QWidget* w : {static_cast<QWidget*>(ui->BevelFerien), static_cast<QWidget*>(ui->TntLabelFerien),
             static_cast<QWidget*>(ui->ImageFerien)})
        w->setVisible(!einKanal);
    ui->TntLabelFerienK->setVisible(einKanal);
    if (!offen) {
        ui->PanelFerien->resize(ui->PanelFerien->width(), SoWiKopfHoehe);
        for (TPanelFerien* row : ferien_)
            row->hide();
        ui->TntLabelZustand->hide();
        return;
    }
    ui->TntLabelZustand->show();
    const int anzahl = einKanal ? 1 : DeviceInfo.Kanaele;
    QList<QWidget*> rows(ferien_.begin(), ferien_.end());
    // Each row's state list is refilled, because its texts follow the language.
    for (TPanelFerien* row : ferien_)
        Fuellen(row->FTntComboBoxZustand, 0, FerienListMax(), [](int p) { return LuxModusText(p); });
    // With FerienZeile, three channels place rows 1 to 3 at tops 56, 80 and 104, giving a section
    // 144 high.
    ui->PanelFerien->resize(ui->PanelFerien->width(), ZeilenPlatzieren(rows, FerienZeile, anzahl, ui->PanelFerien->width()));
    // Only the first row's channel label is switched here. It shows only in the row layout, and
    // only when the device has more than one channel.
    ferien_[0]->FTntLabelC->setVisible(!einKanal && DeviceInfo.Kanaele > 1);
}

void TFrameSettings::ServiceAnordnen(bool einKanal)
{
    ui->PanelService->setVisible(SektionSichtbar(TSektion::Service, DeviceInfo, offen_, 0));
    if (ui->PanelService->isHidden())
        return;
    // There is one row in the single-channel layout, otherwise one per channel. The section ends
    // 40 pixels below the top of the last shown row.
    const int anzahl = einKanal ? 1 : DeviceInfo.Kanaele;
    QList<QWidget*> rows(service_.begin(), service_.end());
    ui->PanelService->resize(ui->PanelService->width(), ZeilenPlatzieren(rows, ServiceZeile, anzahl, ui->PanelService->width()));
    service_[0]->FTntLabelC->setVisible(!einKanal && DeviceInfo.Kanaele > 1);
}

void TFrameSettings::ExternAnordnen(bool einKanal)
{
    const uint32_t c = DeviceInfo.FlagsC;
    ui->PanelExtern->setVisible(SektionSichtbar(TSektion::Extern, DeviceInfo, offen_, 0));
    if (ui->PanelExtern->isHidden())
        return;
    const bool sekunden = (c & FlagC::ExternTimerSeconds) != 0;
    for (TPanelExtern* row : extern_) {
        Fuellen(row->FTntComboBoxEingang, 0, 2, [](int i) { return EingangText(i); });
        // The push-button list gets a third entry when the device has a staircase light.
        Fuellen(row->FTntComboBoxTaster, 0, (c & FlagC::StaircaseLight) ? 2 : 1, [](int i) { return TasterText(i); });
        Fuellen(row->FTntComboBoxSchalter, 0, ExternListMax(), [](int p) { return SchalterText(p); });
        Fuellen(row->FPanelTreppenlicht->Combo, 0, 1, [](int i) { return NachschaltbarText(i); });
        Fuellen(row->FPanelTimer->Combo, 0, 1, [](int i) { return TimerZustandText(i); });
        // The edit width and hint follow the seconds flag, and the hint label moves along to the
        // edit's right edge (see TPanelZeitWahl::EditBreite).
        row->FPanelTimer->EditBreite(sekunden ? 48 : 34, sekunden ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
    }
    const int anzahl = einKanal ? 1 : DeviceInfo.Kanaele;
    QList<QWidget*> rows(extern_.begin(), extern_.end());
    ui->PanelExtern->resize(ui->PanelExtern->width(), ZeilenPlatzieren(rows, ExternZeile, anzahl, ui->PanelExtern->width()));
    extern_[0]->FTntLabelC->setVisible(!einKanal && DeviceInfo.Kanaele > 1);
}

void TFrameSettings::TarifImpulsAnordnen()
{
    ui->PanelTarifImpuls->setVisible(SektionSichtbar(TSektion::TarifImpuls, DeviceInfo, offen_, 0));
    // The meter pulse lists are filled only while their section shows.
    if (ui->PanelTarifImpuls->isHidden())
        return;
    Fuellen(ui->TntComboBoxMessImpuls, 0, 2, [](int i) { return MessImpulsText(i); });
    Fuellen(ui->TntComboBoxEinAus, 0, 1, [](int i) { return EinAusText(i); });
}

void TFrameSettings::Stapeln()
{
    std::vector<QWidget*> panels;
    // The order depends on the layout. A section missing from it, such as Text in the
    // single-channel layout or the channel sections in the row layout, is hidden by the loop below
    // whatever its visibility was.
    const std::span<const TSektion> folge = StapelFolge(EinKanalLayout(DeviceInfo));
    for (int s = 0; s < SektionAnzahl; ++s) {
        const auto sektion = static_cast<TSektion>(s);
        // A section the layout does not stack stays out of sight.
        if (std::find(folge.begin(), folge.end(), sektion) == folge.end())
            Sektion(sektion)->hide();
    }
    for (TSektion s : folge)
        panels.push_back(Sektion(s));
    // ::Stapeln is the layout routine. The content panel's minimum height becomes the bottom of
    // the last visible section, so the panel is never squeezed below the stack.
    const int hoehe = ::Stapeln(panels);
    ui->PanelInhalt->setMinimumHeight(hoehe);
    // Each stacked panel is checked for controls that the new sizes cut off, and gets back those
    // that show again.
    for (QWidget* panel : panels)
        VerdeckteAusTabFolge(panel);
    // The keyboard leaves a control that a closed section has cut off.
    if (const QWidget* fokus = QApplication::focusWidget();
        fokus != nullptr && isAncestorOf(fokus) && fokus->focusPolicy() == Qt::NoFocus)
        setFocus(Qt::OtherFocusReason);
    // Tab goes through the controls as they stand on the page, the rows
    // made in code included: section by section, line by line.
    QWidget* vorher = nullptr;
    // Controls that take Tab focus, have no focus proxy and sit in the page's window are collected
    // panel by panel in stacking order. The last control of one panel is chained to the first
    // control of the next.
    for (QWidget* panel : panels) {
        QList<QWidget*> kinder;
        for (QWidget* w : panel->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) && w->focusProxy() == nullptr && w->window() == panel->window())
                kinder.append(w);
        // Positions are compared in the panel's coordinates in bands of 8 pixels. Controls whose
        // tops fall in the same band go left to right, others top to bottom: tops at y 3 and 6
        // form one line and sort by x, while tops at 7 and 9 sort by y. stable_sort keeps
        // findChildren's order for equal keys.
        std::stable_sort(kinder.begin(), kinder.end(), [panel](const QWidget* a, const QWidget* b) {
            const QPoint pa = a->mapTo(panel, QPoint(0, 0));
            const QPoint pb = b->mapTo(panel, QPoint(0, 0));
            return pa.y() / 8 != pb.y() / 8 ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        for (QWidget* w : kinder) {
            if (vorher != nullptr)
                QWidget::setTabOrder(vorher, w);
            vorher = w;
        }
    }
}
