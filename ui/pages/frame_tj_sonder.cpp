/*
 * Shows the yearly special programs: a list picks program 1..m, and the tabs below show that
 * program's switching times and date entries for the current channel. Seite bundles the frame's
 * panels, tabs and sheets for the shared Tabs helpers that fill and refresh them. Picking a
 * program or a tab runs Initialisieren. A picked program also sets AktProgramm (item i is program
 * i + 1) and calls UndoReset. Wherever the code itself moves the list or the tabs, their signals
 * are blocked so the change handlers do not run again.
 */
#include "pages/frame_tj_sonder.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_tj_sonder.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/canvas.h"
#include "editors/frame_auswahl.h"
#include "pages/page_hosting.h"
#include "pages/tab_pages.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "rules/project_check.h"
#include "shell/forms.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QSignalBlocker>
#include <QTabBar>

#include <QEvent>

#include <algorithm>

TFrameTJSonder::TFrameTJSonder(QWidget* parent) : TPageFrame(parent), ui(std::make_unique<Ui::TFrameTJSonder>())
{
    ui->setupUi(this);
    setFont(ArialPixel(12));
    const QFont fett = ArialPixel(12, true);
    ui->TntLabelHinweis->setFont(fett);
    ui->TntComboBoxProgNr->setFont(fett);
    ui->TntPageControlTab->tabBar()->setFont(fett);
    // The chosen tab on the highlight colour with white text, the others on
    // the button face with black text.
    ui->TntPageControlTab->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: palette(button); color: black; padding: 4px 12px; }"
                       "QTabBar::tab:selected { background: palette(highlight); color: white; }"));
    // Set before the handlers are connected, so this first tab choice starts no Initialisieren.
    ui->TntPageControlTab->setCurrentWidget(ui->TntTabSheetSZTab);
    connect(ui->TntPageControlTab, &QTabWidget::currentChanged, this, [this] { TntPageControlTabChange(); });
    connect(ui->TntComboBoxProgNr, &QComboBox::activated, this, [this](int i) { TntComboBoxProgNrChange(i); });
    // Opening the list marks the empty programs; closing it renames the items back without marks.
    ui->TntComboBoxProgNr->OnDropDown = [this] { ProgrammeFuellen(true); };
    ui->TntComboBoxProgNr->OnCloseUp = [this] { ProgrammeFuellen(false); };
}

TFrameTJSonder::~TFrameTJSonder() = default;

QComboBox* TFrameTJSonder::ComboBoxProgNr() const { return ui->TntComboBoxProgNr; }
QTabWidget* TFrameTJSonder::PageControlTab() const { return ui->TntPageControlTab; }
QWidget* TFrameTJSonder::TabSheetSZTab() const { return ui->TntTabSheetSZTab; }
QWidget* TFrameTJSonder::TabSheetDBTab() const { return ui->TntTabSheetDBTab; }

TTabSeite TFrameTJSonder::Seite() const
{
    return {const_cast<TFrameTJSonder*>(this), ui->PanelAuswahl, ui->PanelProg, ui->TntPageControlTab,
        ui->TntTabSheetSZTab, ui->TntTabSheetDBTab, ui->PanelWSZGrafik, ui->PanelWSZTab, ui->PanelDatumBereich};
}

void TFrameTJSonder::ProgrammeFuellen(bool marks)
{
    QComboBox* combo = ui->TntComboBoxProgNr;
    const QSignalBlocker block(combo);
    // The device's program count, two fewer with SpecialUpToNMinus2 and never below 0: 12 programs
    // with the flag give items 1..10, one program with the flag gives an empty list.
    int m = DeviceInfo.Programme;
    if (DeviceInfo.FlagsB & FlagB::SpecialUpToNMinus2)
        m -= 2;
    m = std::max(m, 0);
    // The items are renamed in place, never rebuilt: the list closes before
    // the pick is read from it, and a rebuilt list would lose the pick.
    const int index = combo->currentIndex();
    // Trims or pads the list to m items; padded items get their text in the loop below.
    while (combo->count() > m)
        combo->removeItem(combo->count() - 1);
    while (combo->count() < m)
        combo->addItem(QString());
    for (int k = 1; k <= m; ++k) {
        QString text = SonderProgrammText(k);
        // Marks need a valid channel, and k is checked against MaxProgramm before it indexes that
        // channel's programs.
        if (marks && KanalGueltig(AktKanal) && k <= MaxProgramm) {
            const TP& p = Data.K[AktKanal].P[k];
            // A program counts as empty with neither switching times nor date entries; programs
            // 1..9 get two more spaces before the mark.
            if (p.SZ.empty() && p.DB.empty())
                text += (k < 10 ? QStringLiteral("  ") : QString()) + QStringLiteral("       <") + tr_("Empty")
                    + QStringLiteral(">");
        }
        if (combo->itemText(k - 1) != text)
            combo->setItemText(k - 1, text);
    }
    // The open list is sized for all m programs, with at least one row.
    combo->setMaxVisibleItems(std::max(1, m));
    // Puts back the choice read before the trim when it is still an item; if the trim removed it,
    // Qt's own new index stays.
    if (index >= 0 && index < combo->count() && combo->currentIndex() != index)
        combo->setCurrentIndex(index);
}

void TFrameTJSonder::Aktivieren()
{
    TabsEinsetzen(Seite());
    QComboBox* combo = ui->TntComboBoxProgNr;
    // The list of this device: another device may have fewer programs.
    ProgrammeFuellen(false);
    // With no choice yet, item 0 is taken without signals and AktProgramm is set to 1 by hand.
    if (combo->currentIndex() < 0) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(0);
        AktProgramm = 1;
    } else {
        AktProgramm = static_cast<uint8_t>(combo->currentIndex() + 1);
    }
    Initialisieren();
    setFocus(Qt::OtherFocusReason);
}

void TFrameTJSonder::Initialisieren()
{
    EingabeBeenden();
    FrameAuswahl->Anordnen();
    ProgrammeFuellen(false);
    // The hint line is rebuilt from AktProgramm and AktKanal, so it follows every program or
    // channel change.
    ui->TntLabelHinweis->setText(ProgrammFunktionText(AktProgramm, AktKanal));
    TabsInitialisieren(Seite());
    Anzeigen();
}

void TFrameTJSonder::Anzeigen()
{
    TabsAnzeigen(Seite());
    ProgrammSeiteAbschliessen();
}

void TFrameTJSonder::FehlerZeigen()
{
    // The page's own choice set the program when it was shown: the faulty
    // program takes its place.
    if (FehlerProgramm >= 1 && FehlerProgramm <= ui->TntComboBoxProgNr->count()
        && FehlerProgramm != ui->TntComboBoxProgNr->currentIndex() + 1) {
        {
            // Only runs when the faulty program is an item and not already chosen: FehlerProgramm
            // 3 over item 0 chooses item 2 and sets AktProgramm to 3.
            const QSignalBlocker block(ui->TntComboBoxProgNr);
            ui->TntComboBoxProgNr->setCurrentIndex(FehlerProgramm - 1);
        }
        AktProgramm = static_cast<uint8_t>(FehlerProgramm);
        // A FehlerSZ of 0 or more points at the switching-times sheet, a negative value at the
        // date sheet.
        QWidget* sheet = FehlerSZ >= 0 ? ui->TntTabSheetSZTab : ui->TntTabSheetDBTab;
        {
            const QSignalBlocker block(ui->TntPageControlTab);
            ui->TntPageControlTab->setCurrentWidget(sheet == ui->TntTabSheetSZTab ? ui->TntTabSheetDBTab
                                                                                   : ui->TntTabSheetSZTab);
        }
        ui->TntLabelHinweis->setText(ProgrammFunktionText(AktProgramm, AktKanal));
    }
    TabsFehlerZeigen(Seite());
    Anzeigen();
}

void TFrameTJSonder::ErstesProgrammZeigen()
{
    {
        // Both moves are made without signals: AktProgramm and the page's contents are not touched
        // here.
        const QSignalBlocker block(ui->TntComboBoxProgNr);
        if (ui->TntComboBoxProgNr->count() > 0)
            ui->TntComboBoxProgNr->setCurrentIndex(0);
    }
    const QSignalBlocker block(ui->TntPageControlTab);
    ui->TntPageControlTab->setCurrentWidget(ui->TntTabSheetSZTab);
}

void TFrameTJSonder::TntPageControlTabChange()
{
    Initialisieren();
    if (MainForm != nullptr)
        MainForm->ToolbarAktualisieren();
}

void TFrameTJSonder::TntComboBoxProgNrChange(int index)
{
    // -1 means no item and is ignored.
    if (index < 0)
        return;
    AktProgramm = static_cast<uint8_t>(index + 1);
    Initialisieren();
    // UndoReset follows only a program change, not a tab change.
    UndoReset();
}

void TFrameTJSonder::changeEvent(QEvent* event)
{
    // Retranslates the form's texts before the base class sees the event.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    TPageFrame::changeEvent(event);
}
