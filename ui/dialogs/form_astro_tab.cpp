/*
 * Shows the yearly astro table for one channel and one year, both held in the global AstroTabWahl,
 * in a 13 × 32 grid of months by days. exec computes the chosen year with ComputeAstroYear, and
 * done computes the current year again before closing. Aufbauen fills the channel and year lists
 * and the location panel, then calls Anzeigen, which sets the channel heading, the offset,
 * twilight and earliest/latest labels and repaints the grid. Every day cell gets its texts from
 * AstroTabellenTag. A File menu and two buttons pass printing to FormPrint and export to
 * ExportCSV. A registered caption source lets report code look up this dialog's title and label
 * texts by object name.
 */
#include "dialogs/form_astro_tab.h"

#include "drawing/marker_colors.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_form_astro_tab.h"

#include "astro/astro.h"
#include "astro/astro_table.h"
#include "csv/csv_export.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/canvas.h"
#include "drawing/grid_colors.h"
#include "drawing/system_colors.h"
#include "grid/draw_grid.h"
#include "io/ansi_codec.h"
#include "io/clock.h"
#include "print/form_print.h"
#include "project/project_globals.h"
#include "report/captions.h"
#include "rules/selections.h"
#include "shell/csv_command.h"
#include "shell/forms.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/calendar.h"

#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int ZeilenHoehe = 24;
constexpr int TagSpalte = 32;
// Twelve months and the day column fit a screen 1024 pixels wide.
constexpr int MonatSpalte = 77;
// Message number sent to MainForm when the channel's astro mode is 2.
constexpr int MeldungInaktiv = 3001;

// Background of even day rows; odd rows are white.
const QColor Blau(198, 211, 239);

} // namespace

TFormAstroTab::TFormAstroTab(QWidget* parent)
    : TModalDialog(parent, ResultClosed, ResultClosed), ui(std::make_unique<Ui::TFormAstroTab>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(ArialPixel(12));
    for (QLabel* l : {ui->TntLabelLocation, ui->TntLabelSunrise, ui->TntLabelSunset, ui->TntLabelMorning,
             ui->TntLabelEvening, ui->TntLabelUeberschrift})
        l->setFont(ArialPixel(12, true));
    // The year is set to today's only when none has been chosen yet; the channel starts at 1 on
    // every construction.
    if (AstroTabWahl.Jahr == 0)
        AstroTabWahl.Jahr = Heute().year();
    AstroTabWahl.Kanal = 1;
    // List index i stands for year ErstesJahr + i, which both JahrGewaehlt and Aufbauen depend on.
    for (int y = ErstesJahr; y <= LetztesJahr; ++y)
        ui->ComboBoxJahr->addItem(QString::number(y));

    TDrawGrid* grid = ui->TntDrawGridSunset;
    // 13 columns (the day number plus 12 months) and 32 rows (the header plus days 1 to 31).
    grid->SetColCount(13);
    grid->SetRowCount(32);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetDefaultColWidth(MonatSpalte);
    grid->SetColWidth(0, TagSpalte);
    grid->SetDefaultRowHeight(ZeilenHoehe);
    grid->SetScrollBars(Qt::Vertical);
    grid->SetOptions(GridOption::FixedVertLine | GridOption::FixedHorzLine | GridOption::VertLine
        | GridOption::HorzLine | GridOption::RowSelect);
    grid->setFont(ArialPixel(11));
    grid->OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rect, GridDrawStates) { DrawCell(p, c, r, rect); };
    grid->CellText = [this](int c, int r) { return CellText(c, r); };
    grid->setAccessibleName(windowTitle());

    // The grid shows the whole year; the height follows the screen.
    const int breite = grid->x() + TagSpalte + 1 + 12 * (MonatSpalte + 1) + 20 + 8;
    // Enough height for the header and 31 day rows at 25 pixels each (800), clipped to the screen
    // less 40. The grid then fills the client panel less 4-pixel margins and scrolls when clipped.
    int hoehe = ui->PanelClient->y() + grid->y() + 32 * (ZeilenHoehe + 1) + 8;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        hoehe = std::min(hoehe, screen->availableGeometry().height() - 40);
    resize(breite, hoehe);
    ui->PanelClient->resize(breite, hoehe - ui->PanelClient->y());
    grid->resize(breite - grid->x() - 4, ui->PanelClient->height() - grid->y() - 4);

    MenuAnlegen();
    connect(ui->ComboBoxJahr, &QComboBox::activated, this, &TFormAstroTab::JahrGewaehlt);
    connect(ui->TntComboBoxKanalAstro, &QComboBox::activated, this, &TFormAstroTab::KanalGewaehlt);
    for (QPushButton* b : {ui->TntBitBtnPrint, ui->TntBitBtnExport})
        b->setAutoDefault(false);
    connect(ui->TntBitBtnPrint, &QPushButton::clicked, this, [this] { Drucken(false); });
    connect(ui->TntBitBtnExport, &QPushButton::clicked, this, &TFormAstroTab::Exportieren);
    setTabOrder(ui->TntComboBoxKanalAstro, ui->ComboBoxJahr);
    setTabOrder(ui->ComboBoxJahr, ui->TntBitBtnPrint);
    setTabOrder(ui->TntBitBtnPrint, ui->TntBitBtnExport);
    setTabOrder(ui->TntBitBtnExport, grid);

    // Registered under "FormAstroTab": the dialog's own object name gives the window title, a
    // child QLabel's name gives its text, and any other name gives nullopt. The label name is read
    // as Latin-1, and the destructor unregisters the source.
    SetCaptionSource("FormAstroTab", [this](std::string_view label) -> std::optional<QString> {
        const QString name = QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size()));
        if (name == objectName())
            return windowTitle();
        if (const QLabel* l = findChild<QLabel*>(name))
            return l->text();
        return std::nullopt;
    });
    // Runs after MenuAnlegen, because it writes into the menu's actions.
    Uebersetzen();
}

TFormAstroTab::~TFormAstroTab()
{
    SetCaptionSource("FormAstroTab", {});
}

int TFormAstroTab::Jahr() const
{
    return AstroTabWahl.Jahr;
}

int TFormAstroTab::Kanal() const
{
    return AstroTabWahl.Kanal;
}

TDrawGrid* TFormAstroTab::Grid() const
{
    return ui->TntDrawGridSunset;
}

void TFormAstroTab::MenuAnlegen()
{
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MainMenu"));
    // The bar takes the strip above PanelClient, whose y is the bar's height.
    menuBar_->setGeometry(0, 0, width(), ui->PanelClient->y());
    QMenu* file = menuBar_->addMenu(QString());
    file->setObjectName(QStringLiteral("MenuFile"));
    menuFile_ = file->menuAction();
    // Each entry gets an object name and an empty text; Uebersetzen fills in the texts.
    const auto action = [file](const char* name) {
        QAction* a = file->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    menuExport_ = action("MenuExport");
    menuPrinterSetup_ = action("MenuPrinterSetup");
    menuPrint_ = action("MenuPrint");
    menuPrint_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    menuPrintPreview_ = action("MenuPrintPreview");
    file->addSeparator();
    menuExit_ = action("MenuExit");
    // The print action is also added to the dialog itself, so its Ctrl+P shortcut works in the
    // dialog's window.
    addActions({menuPrint_});
    connect(menuExport_, &QAction::triggered, this, &TFormAstroTab::Exportieren);
    connect(menuPrinterSetup_, &QAction::triggered, this, [] {
        // Printer setup does nothing when there is no FormPrint.
        if (FormPrint != nullptr)
            FormPrint->PrinterSetup();
    });
    connect(menuPrint_, &QAction::triggered, this, [this] { Drucken(false); });
    connect(menuPrintPreview_, &QAction::triggered, this, [this] { Drucken(true); });
    connect(menuExit_, &QAction::triggered, this, [this] { done(ResultOk); });
}

void TFormAstroTab::Uebersetzen()
{
    menuFile_->setText(tr_("File"));
    menuExport_->setText(tr_("Export"));
    menuPrinterSetup_->setText(tr_("Printer Setup"));
    menuPrint_->setText(tr_("Print"));
    menuPrintPreview_->setText(tr_("Print Preview"));
    menuExit_->setText(tr_("Exit"));
}

void TFormAstroTab::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The designer and menu texts are renewed. A dialog that is showing is rebuilt, since
        // Aufbauen sets the translated list and label texts.
        ui->retranslateUi(this);
        Uebersetzen();
        if (isVisible())
            Aufbauen();
    }
    QDialog::changeEvent(event);
}

// ---- Life cycle -------------------------------------------------------------------

int TFormAstroTab::exec()
{
    // The year's data must exist before Aufbauen, which reads YearData for the labels and the
    // cells.
    ComputeAstroYear(Jahr());
    ClearAllSelections();
    Aufbauen();
    // Anzeigen hides the grid in mode 2, so focus is given only when the grid can be seen.
    if (ui->TntDrawGridSunset->isVisibleTo(this))
        ui->TntDrawGridSunset->setFocus(Qt::OtherFocusReason);
    return QDialog::exec();
}

void TFormAstroTab::done(int result)
{
    // The pages and the simulation read the year's data of today.
    ComputeAstroYear(Heute().year());
    QDialog::done(result);
}

void TFormAstroTab::keyPressEvent(QKeyEvent* event)
{
    QDialog::keyPressEvent(event);
}

// ---- Showing -------------------------------------------------------------------------

void TFormAstroTab::Aufbauen()
{
    QComboBox* list = ui->TntComboBoxKanalAstro;
    {
        const QSignalBlocker block(list);
        list->clear();
        const int hauptKanaele = DeviceChannels(DeviceInfo.Typ);
        // Channels above the device's main channel count get the extension background colour.
        const auto eintrag = [list, hauptKanaele](int k) {
            list->addItem(KanalName(k));
            if (k > hauptKanaele)
                list->setItemData(list->count() - 1, ErweiterungsFarbe, Qt::BackgroundRole);
        };
        // With channel functions, only channels with an astro index are listed, and a channel
        // without one falls back to the first astro channel. Otherwise, with two or more channels,
        // every valid channel up to LetzterKanal is listed. With fewer, the list is hidden and the
        // channel is left as it is.
        if (DeviceInfo.FlagsA & FlagA::ChannelFunction) {
            for (int k = 1; k <= MaxKanal; ++k)
                if (AstroKanalIndex(k) > 0)
                    eintrag(k);
            if (AstroKanalIndex(Kanal()) <= 0)
                AstroTabWahl.Kanal = AstroKanalNr(1);
            // The list position is the astro index less 1, e.g. astro index 3 selects the third
            // entry.
            list->setCurrentIndex(AstroKanalIndex(Kanal()) - 1);
            list->show();
        } else if (KanalAnzahl() >= 2) {
            for (int k = 1; k <= LetzterKanal(); ++k)
                if (KanalGueltig(k))
                    eintrag(k);
            list->setCurrentIndex(KanalAnzeigeNr(Kanal()) - 1);
            list->show();
        } else {
            list->hide();
        }
        list->setAccessibleName(tr_("Channel"));
    }
    {
        const QSignalBlocker block(ui->ComboBoxJahr);
        // Entry index is the year less ErstesJahr, e.g. ErstesJahr + 5 selects entry 5.
        ui->ComboBoxJahr->setCurrentIndex(Jahr() - ErstesJahr);
        ui->ComboBoxJahr->setAccessibleName(tr_("Year"));
    }
    // The own-table panel shows only when the device supports an own astro table and the project's
    // table has En not 0.
    const bool eigene = (DeviceInfo.FlagsB & FlagB::OwnAstroTable) && Data.AstroTab.En != 0;
    ui->PanelAstroTab->setVisible(eigene);
    ui->PanelAstroTab->setAutoFillBackground(true);
    const TOrt& ort = Data.Ort;
    ui->TntLabelLand->setText(LandName(ort.LandIdx));
    ui->TntLabelStadt->setText(StadtName(ort.LandIdx, ort.StadtIdx));
    ui->TntLabelLaenge->setText(LaengeText(ort.La));
    ui->TntLabelBreite->setText(BreiteText(ort.Br));
    ui->TntLabelZeitZone->setText(UTCText(ort.Zz));
    ui->TntLabelAstroTabAktiv->setText(AktivText(Data.AstroTab.En != 0));
    ui->TntLabelAstroTabName->setText(AnsiCodec::Decode(Data.AstroTab.Na));
    ui->TntLabelSoWiRegel->setText(SoWiListeText(Data.Setting.SoWi.SRe));
    // The twilight panel is shown only for devices with the TwilightSunFormula flag.
    ui->PanelAstrozeit->setVisible((DeviceInfo.FlagsA & FlagA::TwilightSunFormula) != 0);
    Anzeigen();
}

void TFormAstroTab::Anzeigen()
{
    const int c = Kanal();
    const int m = AstroModus(c);
    // Mode 2 hides the grid and both panels, shows only the heading and sends the message. Mode 3
    // builds the heading from the active morning and evening pulses and the duration IZ. Any other
    // mode shows both panels under a morning-to-evening heading.
    if (m == 2) {
        ui->PanelMorning->hide();
        ui->PanelEvening->hide();
        ui->TntDrawGridSunset->hide();
        ui->TntLabelHinweis->clear();
        ui->TntLabelUeberschrift->setText(AstroSchaltzeitText(c, false, false));
        if (MainForm != nullptr)
            MainForm->Meldung(MeldungInaktiv);
        return;
    }
    if (m != 3) {
        ui->PanelMorning->show();
        ui->PanelEvening->show();
        ui->TntLabelUeberschrift->setText(tr_("Astrotable") + QStringLiteral(":   ") + AstroSchaltzeitText(c, true, false)
            + QStringLiteral(" - ") + AstroSchaltzeitText(c, false, true));
    } else {
        QString text = tr_("Astrotable") + QStringLiteral(":    ");
        const QString blanks(6, u' ');
        // Each panel and its part of the heading appear only when that pulse is set for the
        // channel.
        ui->PanelMorning->setVisible(AstroPulseMorning(c));
        if (AstroPulseMorning(c))
            text += AstroSchaltzeitText(c, true, false) + blanks;
        ui->PanelEvening->setVisible(AstroPulseEvening(c));
        if (AstroPulseEvening(c))
            text += AstroSchaltzeitText(c, false, false) + blanks;
        text += tr_("Duration") + QStringLiteral("  ") + DauerTextMS(Data.K[c].IZ);
        ui->TntLabelUeberschrift->setText(text);
    }
    ui->TntDrawGridSunset->show();
    const TAstroJahr& kanal = YearData.K[c];
    // The polar day and night legend appears only outside mode 3 and only when the channel's Polar
    // value is not 0.
    if (m != 3 && kanal.Polar != 0)
        ui->TntLabelHinweis->setText(QString(QChar(0x2191)) + u' ' + tr_("Polar Day") + QString(4, u' ')
            + QChar(0x2193) + u' ' + tr_("Polar Night") + QString(5, u' '));
    else
        ui->TntLabelHinweis->clear();
    ui->TntLabelMorning->setText(AstroSchaltzeitText(c, true, false));
    ui->TntLabelEvening->setText(AstroSchaltzeitText(c, false, true));
    // The location's sunrise and sunset extremes come from YearData.Ort; the channel's
    // switching-time extremes come from YearData.K[c].
    const TAstroJahr& ortJahr = YearData.Ort;
    ui->TntLabelFirstAufgang->setText(ZeitTextLeer(ortJahr.FruehAufgang, true));
    ui->TntLabelLastAufgang->setText(ZeitTextLeer(ortJahr.SpaetAufgang, true));
    ui->TntLabelFirstUntergang->setText(ZeitTextLeer(ortJahr.FruehUntergang, true));
    ui->TntLabelLastUntergang->setText(ZeitTextLeer(ortJahr.SpaetUntergang, true));
    ui->TntLabelFirstMorgens->setText(ZeitTextLeer(kanal.FruehAufgang, true));
    ui->TntLabelLastMorgens->setText(ZeitTextLeer(kanal.SpaetAufgang, true));
    ui->TntLabelFirstAbends->setText(ZeitTextLeer(kanal.FruehUntergang, true));
    ui->TntLabelLastAbends->setText(ZeitTextLeer(kanal.SpaetUntergang, true));
    ui->TntLabelOffsetMorgens->setText(MinutenText(Data.K[c].OM));
    ui->TntLabelOffsetAbends->setText(MinutenText(Data.K[c].OA));
    ui->TntLabelAstrozeitWert->setText(DaemmerungText(Data.K[c].AZ));
    ui->TntDrawGridSunset->viewport()->update();
}

QString TFormAstroTab::CellText(int col, int row) const
{
    // Row 0 holds the month names with an empty corner, and column 0 holds the day numbers.
    if (row == 0)
        return col == 0 ? QString() : MonatName(col);
    if (col == 0)
        return QString::number(row);
    const TAstroZeilenTexte t = AstroTabellenTag(Kanal(), Jahr(), col, row);
    // A cell whose sunrise, marker and sunset texts are all empty gives an empty string instead of
    // two blanks.
    if (t.Aufgang.isEmpty() && t.Untergang.isEmpty() && t.Marker.isEmpty())
        return {};
    return t.Aufgang + u' ' + t.Marker + u' ' + t.Untergang;
}

void TFormAstroTab::DrawCell(QPainter& p, int col, int row, const QRect& rect)
{
    const QColor face = SysColor(SystemColor::BtnFace);
    const auto zentriert = [&p, &rect](const QString& text) {
        TextOut(p, rect.left() + (rect.width() - TextWidth(p, text)) / 2, rect.top() + 6, text);
    };
    // Header row and day column use the button face; the corner cell (0,0) is left blank.
    if (row == 0 || col == 0) {
        p.fillRect(rect, face);
        p.setPen(ContrastTextColor(face));
        if (row != 0 || col != 0)
            zentriert(row == 0 ? MonatName(col) : QString::number(row));
        return;
    }
    // Rows alternate blue (even) and white (odd), and the text colour follows the row's
    // background.
    const QColor zeile = row % 2 == 0 ? Blau : QColor(Qt::white);
    p.fillRect(rect, zeile);
    const TAstroZeilenTexte t = AstroTabellenTag(Kanal(), Jahr(), col, row);
    p.setPen(ContrastTextColor(zeile));
    zentriert(t.Marker);
    TextOut(p, rect.left() + 8, rect.top() + 6, t.Aufgang);
    // rect.right() + 1 is the first pixel after the cell, so sunset ends 8 pixels in: with right =
    // 100 and a text 30 wide, x = 101 - 8 - 30 = 63.
    TextOut(p, rect.right() + 1 - 8 - TextWidth(p, t.Untergang), rect.top() + 6, t.Untergang);
}

// ---- Events -------------------------------------------------------------------------

void TFormAstroTab::JahrGewaehlt(int index)
{
    // The list index is turned back into a year, and that year's data is recomputed before the
    // redraw.
    AstroTabWahl.Jahr = ErstesJahr + index;
    ComputeAstroYear(Jahr());
    Anzeigen();
}

void TFormAstroTab::KanalGewaehlt(int index)
{
    // The 1-based list position maps to a channel through AstroKanalNr when the device has channel
    // functions, otherwise through KanalIndex.
    AstroTabWahl.Kanal = (DeviceInfo.FlagsA & FlagA::ChannelFunction) ? AstroKanalNr(index + 1) : KanalIndex(index + 1);
    Anzeigen();
}

void TFormAstroTab::Drucken(bool preview)
{
    if (FormPrint == nullptr)
        return;
    // PrintKind selects the astro table layout. A preview opens FormPrint as a dialog; otherwise
    // the pages are printed at once.
    FormPrint->PrintKind = static_cast<int32_t>(TPrintKind::AstroTable);
    if (preview)
        FormPrint->exec();
    else
        FormPrint->PrintPages();
}

void TFormAstroTab::Exportieren()
{
    // Export is skipped when there is no MainForm.
    if (MainForm != nullptr)
        ExportCSV(*MainForm, CsvKindAstroTable);
}
