// The main window's creation: its form, the window and bar layout, the page
// frames and popup editors it owns, and the accessors the other windows use,
// the message routine among them.

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_main_form.h"

#include "drawing/cursors.h"
#include "drawing/glyphs.h"
#include "drawing/system_colors.h"
#include "holidays/holiday_files.h"
#include "holidays/holidays.h"
#include "io/settings.h"
#include "shell/forms.h"
#include "shell/message_dialog.h"
#include "shell/prompts.h"
#include "shell/status_bar.h"
#include "texts/translation.h"

#include "editors/frame_auswahl.h"
#include "editors/frame_date.h"
#include "editors/frame_int.h"
#include "editors/frame_kalender.h"
#include "editors/frame_lux.h"
#include "editors/frame_zeit.h"
#include "graph/frame_szg.h"
#include "pages/frame_astro.h"
#include "pages/frame_ein_aus.h"
#include "pages/frame_ein_aus_tperf.h"
#include "pages/frame_light.h"
#include "pages/frame_nocta_sonder.h"
#include "pages/frame_settings.h"
#include "pages/frame_sonder_fest.h"
#include "pages/frame_sonder_w.h"
#include "pages/frame_tarif.h"
#include "pages/frame_tarif_prog.h"
#include "pages/frame_tj_sonder.h"
#include "pages/frame_tperf_sonder.h"
#include "pages/frame_vrd_sonder.h"
#include "pages/frame_week.h"
#include "tables/frame_db_tab.h"
#include "tables/frame_sz_tab.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QTranslator>
#include <QVBoxLayout>

// Filled once in FormCreate from the form's font at 8 points; zero until then.
TTextMasse TextMasse;

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TMainForm>())
{
    // The generated form must exist first, since FormCreate reads its widgets.
    ui->setupUi(this);
    FormCreate();
}

QAction* TMainForm::KestromWriteAction() const
{
    return ui->MenuKestromWrite;
}

QAction* TMainForm::SprachKestromAction() const
{
    return ui->MenuSprachKestrom;
}

QTabWidget* TMainForm::PageControl() const
{
    return ui->TntPageControl;
}

TEditMenuActions TMainForm::EditMenuActions() const
{
    // Groups the Edit menu with its clipboard items; ui owns them, and the struct only points at
    // them.
    return {ui->MenuEdit, ui->MenuCut, ui->MenuCopy, ui->MenuPaste, ui->MenuDelete, ui->MenuSelectAll,
        ui->MenuCopyProgram, ui->MenuPasteProgram};
}

QWidget* TMainForm::Sheet(TSheet sheet) const
{
    switch (sheet) {
    case TSheet::Light:
        return ui->TntTabSheetLight;
    case TSheet::Astro:
        return ui->TntTabSheetAstro;
    case TSheet::Week:
        return ui->TntTabSheetWeek;
    case TSheet::Sonder1:
        return ui->TntTabSheetSonder1;
    case TSheet::Sonder2:
        return ui->TntTabSheetSonder2;
    case TSheet::Sonder3:
        return ui->TntTabSheetSonder3;
    case TSheet::Tarif:
        return ui->TntTabSheetTarif;
    case TSheet::Settings:
        return ui->TntTabSheetSettings;
    case TSheet::AstroJ:
        return ui->TntTabSheetAstroJ;
    }
    // Reached only for a value outside TSheet's enumerators.
    return nullptr;
}

void TMainForm::SetProjektStatus(int status)
{
    // A zero argument is ignored: after SetProjektStatus(2), SetProjektStatus(0) leaves the status
    // at 2.
    if (status != 0)
        projektStatus_ = status;
}

void TMainForm::FormCreate()
{
    projektStatus_ = 0;
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(QStringLiteral("Plexa V2"));

    QFont font8 = font();
    font8.setPointSize(8);
    const QFontMetrics fm(font8);
    // Measured at 8 points whatever the window's own font size is; the digits and the colon are
    // measured alone and together, since the width of "00:" need not equal that of "00" plus ":".
    TextMasse.Breite00Punkt = fm.horizontalAdvance(QStringLiteral("00:"));
    TextMasse.Breite00 = fm.horizontalAdvance(QStringLiteral("00"));
    TextMasse.BreitePunkt = fm.horizontalAdvance(QStringLiteral(":"));
    TextMasse.Hoehe0 = fm.boundingRect(QStringLiteral("0")).height();

    // The window fills the primary screen's work area less 20 pixels on each side: a 1920 by 1040
    // area at 0,0 gives a window at 20,20 of 1880 by 1000. With no screen the form's own geometry
    // stays.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect work = s->availableGeometry();
        setGeometry(work.left() + 20, work.top() + 20, work.width() - 40, work.height() - 40);
    }
    RegisterCursors();

    // The status bar sits below the pages.
    statusBar_ = new TStatusBar(ui->PanelMain);
    ui->LayoutMain->addWidget(statusBar_);
    // The handler captures this; the status bar is a child of PanelMain inside this form, so it
    // goes no later than the form.
    statusBar_->OnDrawPanel = [this](QPainter& p, int panel, const QRect& r) { TntStatusBarDrawPanel(p, panel, r); };

    QTabWidget* pages = ui->TntPageControl;
    // Hidden until a project exists, keeping its place between the bars.
    QSizePolicy keep = pages->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    pages->setSizePolicy(keep);
    pages->hide();
    // Every page gets an empty zero-margin layout here; CreateFrames adds the page frames through
    // the sheet's layout(), which needs these layouts to exist, so this loop must come first.
    for (int i = 0; i < pages->count(); ++i) {
        auto* layout = new QVBoxLayout(pages->widget(i));
        layout->setContentsMargins(0, 0, 0, 0);
    }
    {
        // The blocker keeps the tab widget from signalling the page change while no frame exists
        // yet; it is lifted at the end of the block.
        const QSignalBlocker block(pages);
        pages->setCurrentWidget(ui->TntTabSheetWeek);
    }

    const QPixmap logo = LogoBitmap();
    ui->ImageLogo->setPixmap(logo);
    ui->ImageLogo->resize(logo.size());
    // The right bar panel is the logo's width plus 4 pixels and as tall as the bar.
    ui->PanelBarRight->resize(logo.width() + 4, ui->PanelBar->height());
    QFont bold = ui->LabelDevice->font();
    bold.setBold(true);
    ui->LabelDevice->setFont(bold);
    // Events of the device label and of the bar go through this form's eventFilter.
    ui->LabelDevice->installEventFilter(this);
    ui->PanelBar->installEventFilter(this);
    QPalette labelPalette = ui->LabelDevice->palette();
    labelPalette.setColor(QPalette::Window, SysColor(SystemColor::BtnFace));
    ui->LabelDevice->setPalette(labelPalette);

    InitFolders();
    CreateFrames();

    // Every page but Tarif starts with its tab hidden; the Tarif sheet is not in this list.
    for (QWidget* sheet : {ui->TntTabSheetWeek, ui->TntTabSheetLight, ui->TntTabSheetAstro, ui->TntTabSheetSonder1,
             ui->TntTabSheetSonder2, ui->TntTabSheetSonder3, ui->TntTabSheetSettings, ui->TntTabSheetAstroJ})
        pages->setTabVisible(pages->indexOf(sheet), false);

    // Named separators: the one before the KNX submenu and the one after the
    // simulation items.
    nknx_ = ui->MenuFile->insertSeparator(ui->MenuKNX->menuAction());
    // Object names let the separators be looked up by name.
    nknx_->setObjectName(QStringLiteral("NKNX"));
    lineSimulation_ = ui->MenuExtras->insertSeparator(ui->MenuSort);
    lineSimulation_->setObjectName(QStringLiteral("LineSimulation"));
    ui->MenuExportLAN->setVisible(false);

    const std::pair<QToolButton*, const char*> glyphs[] = {{ui->TntToolButtonNew, "NEW"},
        {ui->TntToolButtonOpen, "OPEN"}, {ui->TntToolButtonSave, "SAVE"}, {ui->TntToolButtonKestromLesen, "READ"},
        {ui->TntToolButtonWriteKestrom, "WRITE"}, {ui->TntToolButtonPrint, "PRINT"},
        {ui->TntToolButtonPrintPreview, "PREVIEW"}, {ui->TntToolButtonSimulation, "SIMULATION"},
        {ui->TntToolButtonAuswertung, "ANALYSIS"}, {ui->TntToolButtonSort, "SORT"},
        {ui->TntToolButtonOptimize, "OPTIMIZE"}};
    // Each button takes the glyph named beside it in the array.
    for (const auto& [button, glyph] : glyphs)
        button->setIcon(ToolGlyph(QString::fromLatin1(glyph)));
    ConnectCommands();

    SpracheErmitteln();
    LoadSettings(); // may override the language

    setWindowTitle(QString::fromLatin1(ProgramTitle));

    ListHolidaySets();
    Feiertage.Index = 0;
    LoadHolidaySet(IndexH);
}

void TMainForm::CreateFrames()
{
    // Frames made with this form as parent stay hidden until a page shows them; only the page
    // frames go straight into a sheet's layout.
    FrameAuswahl = new TFrameAuswahl(this);
    FrameWeek = new TFrameWeek(ui->TntTabSheetWeek);
    // Uses the layout FormCreate gave the sheet.
    ui->TntTabSheetWeek->layout()->addWidget(FrameWeek);
    FrameSZG = new TFrameSZG(this);
    FrameSZG->SetGroesse(2);
    FrameSZTab = new TFrameSZTab(this);
    FrameZeit = new TFrameZeit(this);
    FrameLux = new TFrameLux(this);
    FrameInt = new TFrameInt(this);
    FrameKalender = new TFrameKalender(this);
    FrameDate = new TFrameDate(this);
    FrameLight = new TFrameLight(ui->TntTabSheetLight);
    ui->TntTabSheetLight->layout()->addWidget(FrameLight);
    FrameNoctaSonder = new TFrameNoctaSonder(this);
    FrameAstro = new TFrameAstro(ui->TntTabSheetAstro);
    ui->TntTabSheetAstro->layout()->addWidget(FrameAstro);
    FrameVrdSonder = new TFrameVrdSonder(this);
    FrameTPerfSonder = new TFrameTPerfSonder(this);
    FrameTJSonder = new TFrameTJSonder(this);
    FrameSonderW = new TFrameSonderW(this);
    FrameSonderFest = new TFrameSonderFest(this);
    FrameSettings = new TFrameSettings(ui->TntTabSheetSettings);
    ui->TntTabSheetSettings->layout()->addWidget(FrameSettings);
    FrameTarif = new TFrameTarif(ui->TntTabSheetTarif);
    ui->TntTabSheetTarif->layout()->addWidget(FrameTarif);
    // A child of the Tarif frame rather than of a sheet, and hidden with the other frames.
    FrameTarifProg = new TFrameTarifProg(FrameTarif);
    FrameDBTab = new TFrameDBTab(this);
    FrameEinAus = new TFrameEinAus(this);
    FrameEinAusTPerf = new TFrameEinAusTPerf(this);
    // Frames without a page yet wait hidden until their page is shown.
    for (QWidget* w : std::initializer_list<QWidget*>{FrameAuswahl, FrameSZG, FrameSZTab, FrameZeit, FrameLux,
             FrameInt, FrameKalender, FrameDate, FrameNoctaSonder, FrameVrdSonder, FrameTPerfSonder, FrameTJSonder,
             FrameSonderW, FrameSonderFest, FrameDBTab, FrameEinAus, FrameEinAusTPerf, FrameTarifProg})
        w->hide();
    // Last, once every frame and editor it wires exists.
    EditingEinrichten();
}

// The one entry every window uses; a test's answers go before the dialog.
int TMainForm::Meldung(int number)
{
    // A handler that a test installed answers in place of the dialog, and no window opens.
    if (const MeldungHandler& handler = CurrentMeldungHandler())
        return handler(number);
    if (FormMeldungen == nullptr)
        return TFormMeldungen::ResultCancel;
    FormMeldungen->SetMeldung(number);
    // The modal dialog's result is returned as the answer.
    return FormMeldungen->exec();
}
