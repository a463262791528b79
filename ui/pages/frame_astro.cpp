/*
 * The astro page of the settings sheet: geographic coordinates, country and city lists, time zone,
 * one or two rows of offset, mode and twilight settings, and a pulse panel. The constructor builds
 * the widgets and the rows, connects the lists and the buttons, and registers the labels as a
 * caption source for the printout. Aktivieren runs when the page is opened and calls Aufbauen,
 * which refills the lists by the device flags and hands over to Anzeigen. ImpulsAnordnen and
 * PanelsStapeln then set the heights and stack the visible panels from the top down.
 */
#include "pages/frame_astro.h"

#include "drawing/marker_colors.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_astro.h"

#include "astro/astro.h"
#include "astro/locations.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/canvas.h"
#include "pages/frame_astro_rows.h"
#include "project/project_globals.h"
#include "report/captions.h"
#include "rules/selections.h"
#include "shell/clipboard_commands.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QLayout>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// At most two rows of offset, mode and twilight settings.
constexpr int RowCount = 2;
// Pixels added to the widest channel title to give the channel list its width.
constexpr int ChannelListPadding = 30;

// The labels the printout and the CSV export repeat, by their names.
QLabel* CaptionLabel(Ui::TFrameAstro& ui, std::string_view label)
{
    // A label is found by its object name: "TntLabelBreite" gives that label. An unknown name
    // gives nullptr, and the caption source then returns nothing.
    QLabel* const labels[] = {ui.TntLabelKoordinaten, ui.TntLabelBreite, ui.TntLabelLaenge, ui.TntLabelZeitZone,
        ui.TntLabelStaedteliste, ui.TntLabelLand, ui.TntLabelStadt, ui.TntLabelAstroTable, ui.TntLabelZeit,
        ui.TntLabelOffset, ui.TntLabelMorgens, ui.TntLabelAbends, ui.TntLabelMode};
    for (QLabel* l : labels)
        if (l->objectName().toLatin1() == QByteArray(label.data(), static_cast<qsizetype>(label.size())))
            return l;
    return nullptr;
}

} // namespace

TFrameAstro::TFrameAstro(QWidget* parent) : TPageFrame(parent), ui(std::make_unique<Ui::TFrameAstro>())
{
    ui->setupUi(this);
    setFont(ArialPixel(12));
    for (QLabel* l : {ui->TntLabelZeit, ui->TntLabelOffset, ui->TntLabelMode, ui->TntLabelLocation,
             ui->TntLabelAstroTable, ui->TntLabelKanal, ui->TntLabelImpuls, ui->TntLabelText1})
        l->setFont(ArialPixel(12, true));
    // Aktivieren decides whether the covering text panel is shown.
    ui->PanelText->hide();
    ui->PanelText->setAutoFillBackground(true);
    // The rows are built before the findChildren call below, so their lists also get the event
    // filter.
    ZeilenAnlegen();
    // One item for each entry of TimeZoneQuarters, so the item index is the zone index.
    for (int zone = 0; zone < static_cast<int>(TimeZoneQuarters.size()); ++zone)
        ui->TntComboBoxZeitZone->addItem(UTCText(zone));

    connect(ui->TntComboBoxImpulsMode, &QComboBox::activated, this, &TFrameAstro::ImpulsModeGewaehlt);
    connect(ui->TntComboBoxLand, &QComboBox::activated, this, &TFrameAstro::LandGewaehlt);
    connect(ui->TntComboBoxStadt, &QComboBox::activated, this, &TFrameAstro::StadtGewaehlt);
    connect(ui->TntComboBoxZeitZone, &QComboBox::activated, this, &TFrameAstro::ZeitZoneGewaehlt);
    connect(ui->TntComboBoxKanalK, &QComboBox::activated, this, &TFrameAstro::KanalGewaehlt);
    connect(ui->TntCheckBoxEditAstroTab, &QCheckBox::clicked, this, &TFrameAstro::EigeneTabelleGeklickt);
    connect(ui->TntBitBtnAstroTab, &QPushButton::clicked, this, &TFrameAstro::AstroTabelleZeigen);
    connect(ui->TntBitBtnFavorit, &QPushButton::clicked, this, &TFrameAstro::FavoritenZeigen);
    connect(ui->TntBitBtnEditAstroTab, &QPushButton::clicked, this, &TFrameAstro::EigeneTabelleBearbeiten);

    for (QLineEdit* e : {static_cast<QLineEdit*>(ui->RightEditBreite), static_cast<QLineEdit*>(ui->RightEditLaenge),
             static_cast<QLineEdit*>(ui->EditImpulsZeit)}) {
        e->installEventFilter(this);
        e->setContextMenuPolicy(Qt::NoContextMenu);
    }
    ui->TntEditSoWiRegel->installEventFilter(this);
    for (QWidget* w : {ui->PanelKanal, ui->PanelZeit, ui->PanelOffset, ui->PanelMode, ui->PanelImpuls, ui->PanelBevel,
             ui->PanelLocation, ui->PanelAstroZeiten, ui->PanelScroll})
        w->installEventFilter(this);
    for (QComboBox* c : findChildren<QComboBox*>())
        c->installEventFilter(this);

    // The destructor removes this source again with an empty function, so no caption request
    // reaches the labels after the page is deleted.
    SetCaptionSource("FrameAstro", [this](std::string_view label) -> std::optional<QString> {
        if (const QLabel* l = CaptionLabel(*ui, label))
            return l->text();
        return std::nullopt;
    });
    changeEvent(nullptr);
}

TFrameAstro::~TFrameAstro()
{
    SetCaptionSource("FrameAstro", {});
}

void TFrameAstro::ZeilenAnlegen()
{
    // The offset edits of each row are lined up under the morning and evening captions.
    const int morgensX = ui->TntLabelMorgens->x();
    const int abendsX = ui->TntLabelAbends->x();
    for (int r = 1; r <= RowCount; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        auto* offset = new TPanelOffset(ui->PanelOffset, r, morgensX, abendsX);
        for (QLineEdit* e : {static_cast<QLineEdit*>(offset->FRightEditMorgens),
                 static_cast<QLineEdit*>(offset->FRightEditAbends)})
            e->installEventFilter(this);
        panelsOffset_[i] = offset;
        auto* mode = new TPanelMode(ui->PanelMode, r, "FTntComboBoxMode");
        // Each row's handler gets its row number r, from 1 to 2.
        connect(mode->FTntComboBoxMode, &QComboBox::activated, this, [this, r](int index) { ModeGewaehlt(r, index); });
        panelsMode_[i] = mode;
        auto* zeit = new TPanelZeit(ui->PanelZeit, r);
        connect(zeit->FTntComboBoxZeit(), &QComboBox::activated, this, [this, r](int index) { ZeitGewaehlt(r, index); });
        panelsZeit_[i] = zeit;
    }
    // Each row follows its caption panel's row; Tab walks the page from top to
    // bottom.
    setTabOrder(ui->TntComboBoxKanalK, panelsZeit_[0]->FTntComboBoxZeit());
    setTabOrder(panelsZeit_[0]->FTntComboBoxZeit(), panelsZeit_[1]->FTntComboBoxZeit());
    setTabOrder(panelsZeit_[1]->FTntComboBoxZeit(), ui->TntBitBtnAstroTab);
    setTabOrder(ui->TntBitBtnAstroTab, panelsMode_[0]->FTntComboBoxMode);
    setTabOrder(panelsMode_[0]->FTntComboBoxMode, panelsMode_[1]->FTntComboBoxMode);
    setTabOrder(panelsMode_[1]->FTntComboBoxMode, ui->TntComboBoxImpulsMode);
    setTabOrder(ui->TntComboBoxImpulsMode, ui->TntComboBoxLand);
}

void TFrameAstro::changeEvent(QEvent* event)
{
    if (event != nullptr && event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // A hidden page is built again by Aktivieren when it is opened.
        if (isVisible())
            Aufbauen();
    }
    if (event != nullptr)
        TPageFrame::changeEvent(event);
}

// ---- Life cycle -------------------------------------------------------------------

void TFrameAstro::Aktivieren()
{
    const bool settingsSheet = (DeviceInfo.FlagsB & FlagB::OwnAstroTable) != 0;
    // With its own astro table, the device shows only the covering text while no channel is in
    // astro use.
    ui->PanelText->setVisible(settingsSheet && !AnyAstroChannel());
    // Over the whole page, so that nothing of the panels below shows through.
    ui->PanelText->setGeometry(0, 0, std::max(width(), 2000), std::max(height(), 2000));
    ui->PanelText->raise();
    ui->TntLabelNurSimu->setVisible((DeviceInfo.FlagsA & FlagA::AstroOnlySimulation) != 0);
    // Opening the page resets the clipboard target and clears every selection.
    ZwischenablageArt = ClipFocus::None;
    ClearAllSelections();
    Aufbauen();
    // The page takes the focus only while ProjektStatus is nonzero.
    if (MainForm != nullptr && MainForm->ProjektStatus() != 0)
        setFocus(Qt::OtherFocusReason);
}

void TFrameAstro::Aufbauen()
{
    EingabeSetzen(0);
    ui->TntLabelMorgens->setText(tr_("Offset") + QStringLiteral("  ") + tr_("Sunrise"));
    ui->TntLabelAbends->setText(tr_("Offset") + QStringLiteral("  ") + tr_("Sunset"));
    const uint32_t a = DeviceInfo.FlagsA;
    const bool einzeln = (a & FlagA::SettingsOfCurrentChannel) != 0;
    const int zeilen = Zeilen();
    ui->PanelKanal->setVisible(einzeln);
    if (einzeln)
        KanalListeFuellen();

    const bool zeit = (a & FlagA::TwilightSunFormula) != 0;
    for (int r = 1; r <= RowCount; ++r) {
        // Rows above the count from Zeilen are hidden. The captions "C 1" and "C 2" appear only
        // when both rows are shown.
        const bool shown = r <= zeilen;
        const bool caption = zeilen == RowCount;
        TPanelOffset* offset = PanelOffsetRow(r);
        offset->setVisible(shown);
        offset->SetCaptionShown(caption);
        TPanelMode* mode = PanelModeRow(r);
        mode->setVisible(shown);
        mode->FTntLabelC->setVisible(caption);
        TPanelZeit* tw = PanelZeitRow(r);
        tw->setVisible(shown && zeit);
        tw->FTntLabelC->setVisible(caption);
        // Hidden rows keep their old items, because only shown rows are filled.
        if (!shown)
            continue;
        const QSignalBlocker b1(mode->FTntComboBoxMode);
        mode->FTntComboBoxMode->clear();
        // The pulse mode is offered as the fourth item only with AstroPulseOffered.
        // AstroModusGeraet maps each list position to the device's mode.
        const int modes = (a & FlagA::AstroPulseOffered) ? 4 : 3;
        for (int j = 0; j < modes; ++j)
            mode->FTntComboBoxMode->addItem(AstroModusText(AstroModusGeraet(j, a)));
        const QSignalBlocker b2(tw->FTntComboBoxZeit());
        tw->FTntComboBoxZeit()->clear();
        for (int j = 0; j < 3; ++j)
            tw->FTntComboBoxZeit()->addItem(DaemmerungText(j));
        // With two rows, the screen-reader names end in " C 1" or " C 2"; with one row, nothing is
        // added.
        const QString c = caption ? QStringLiteral(" C ") + QString::number(r) : QString();
        mode->FTntComboBoxMode->setAccessibleName(tr_("Astromode") + c);
        tw->FTntComboBoxZeit()->setAccessibleName(tr_("Astrotime") + c);
        offset->FRightEditMorgens->setAccessibleName(ui->TntLabelMorgens->text() + c);
        offset->FRightEditAbends->setAccessibleName(ui->TntLabelAbends->text() + c);
    }
    ui->PanelZeit->setVisible(zeit);
    const int letzte = zeilen;
    // The heights follow the top of the last shown row plus its height.
    ui->PanelZeit->setFixedHeight(ModeZeilenTop(letzte) + 44);
    ui->PanelOffset->setFixedHeight(OffsetZeilenTop(letzte) + 44);
    ui->PanelImpuls->move(0, ModeZeilenTop(letzte) + 36);

    ui->PanelAstroZeiten->setVisible((a & FlagA::AstroTableNeedsName) != 0);
    {
        const QSignalBlocker b(ui->TntComboBoxImpulsMode);
        ui->TntComboBoxImpulsMode->clear();
        for (int j = 0; j < 3; ++j)
            ui->TntComboBoxImpulsMode->addItem(AbendMorgenText(j));
    }
    {
        const QSignalBlocker b(ui->TntComboBoxLand);
        ui->TntComboBoxLand->clear();
        for (const TLand& land : Laender)
            ui->TntComboBoxLand->addItem(land.Name);
    }
    ui->TntEditSoWiRegel->setText(SoWiListeText(Data.Setting.SoWi.SRe));
    ui->TntLabelNurSimu->setText(NurSimuText());
    ui->TntComboBoxLand->setAccessibleName(ui->TntLabelLand->text());
    ui->TntComboBoxStadt->setAccessibleName(ui->TntLabelStadt->text());
    ui->RightEditBreite->setAccessibleName(ui->TntLabelBreite->text());
    ui->RightEditLaenge->setAccessibleName(ui->TntLabelLaenge->text());
    ui->TntComboBoxZeitZone->setAccessibleName(ui->TntLabelZeitZone->text());
    ui->TntEditSoWiRegel->setAccessibleName(ui->TntLabelSoWi->text());
    ui->TntComboBoxImpulsMode->setAccessibleName(ui->TntLabelImpulsMode->text());
    ui->EditImpulsZeit->setAccessibleName(ui->TntLabelImpulsZeit->text());
    ui->TntComboBoxKanalK->setAccessibleName(ui->TntLabelKanal->text());
    ui->TntCheckBoxEditAstroTab->setAccessibleName(ui->TntLabelAstroTable->text());
    // Anzeigen shows the pulse panel by the mode and stacks the panels.
    Anzeigen();
}

int TFrameAstro::Zeilen() const
{
    const bool einzeln = (DeviceInfo.FlagsA & FlagA::SettingsOfCurrentChannel) != 0;
    // Per-channel devices show one row. Otherwise the channel count is clamped to 1 or 2: 4
    // channels give 2 rows, and 0 gives 1.
    return einzeln ? 1 : std::clamp<int>(DeviceInfo.Kanaele, 1, RowCount);
}

void TFrameAstro::ImpulsAnordnen()
{
    // The mode decides it, so whatever brings a mode back (undo, redo, a
    // paste) lays the page out again.
    ui->PanelImpuls->setVisible(AstroModus(AktKanal) == 3);
    // isVisibleTo asks about the panel itself and ignores the page's own visibility, so the height
    // is right while the page is hidden.
    ui->PanelMode->setFixedHeight(ModeZeilenTop(Zeilen()) + 36
        + (ui->PanelImpuls->isVisibleTo(this) ? ui->PanelImpuls->height() : 0));
    PanelsStapeln();
}

void TFrameAstro::KanalListeFuellen()
{
    QComboBox* list = ui->TntComboBoxKanalK;
    const QSignalBlocker block(list);
    list->clear();
    int breite = 0;
    // Only channels with a positive AstroKanalIndex are listed, so a channel's item is its index
    // minus 1.
    for (int k = 1; k <= MaxKanal; ++k) {
        if (AstroKanalIndex(k) <= 0)
            continue;
        list->addItem(KanalTitel(k));
        // Channels beyond the device type's own count are colored as extensions.
        if (k > DeviceChannels(DeviceInfo.Typ))
            list->setItemData(list->count() - 1, ErweiterungsFarbe, Qt::BackgroundRole);
        breite = std::max(breite, list->fontMetrics().horizontalAdvance(KanalTitel(k)));
    }
    list->setFixedWidth(breite + ChannelListPadding);
    // When the current channel is not an astro channel, the first astro channel becomes current.
    if (AstroKanalIndex(AktKanal) <= 0)
        AktKanal = static_cast<uint8_t>(AstroKanalNr(1));
    list->setCurrentIndex(AstroKanalIndex(AktKanal) - 1);
}

void TFrameAstro::PanelsStapeln()
{
    // Only visible panels are stacked and take room. With the channel panel hidden, a twilight
    // panel 50 px high and an offset panel 80 px high, the offset panel sits at 50 and the mode
    // panel at 130.
    int y = 0;
    for (QWidget* panel : {ui->PanelKanal, ui->PanelZeit, ui->PanelOffset, ui->PanelMode, ui->PanelBevel,
             ui->PanelLocation, ui->PanelAstroZeiten, ui->PanelScroll}) {
        if (!panel->isVisibleTo(this))
            continue;
        panel->move(0, y);
        y += panel->height();
    }
    setMinimumHeight(y);
    // The sheet gives the page its height at once, also while it is not
    // shown: a page that was taller in another mode (the pulse panel) would
    // otherwise keep that height until it is shown again.
    if (parentWidget() != nullptr && parentWidget()->layout() != nullptr)
        parentWidget()->layout()->activate();
}

void TFrameAstro::mousePressEvent(QMouseEvent* event)
{
    // A press on an empty part of the page takes the focus and ends the current edit.
    setFocus(Qt::MouseFocusReason);
    EingabeSetzen(0);
    TPageFrame::mousePressEvent(event);
}
