#include "io/file_names.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_main_form.h"

#include "drawing/cursors.h"
#include "dialogs/device_dialog.h"
#include "shell/device_commands.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "time/easter_cny.h"
#include "shell/clipboard_commands.h"
#include "shell/csv_command.h"
#include "shell/simulation_commands.h"
#include "simulation/form_auswertung.h"
#include "simulation/form_simulation.h"
#include "shell/extras_commands.h"
#include "shell/forms.h"
#include "shell/manual_command.h"
#include "shell/key_preview.h"
#include "drawing/glyphs.h"
#include "print/form_print.h"
#include "holidays/holiday_files.h"
#include "holidays/holidays.h"
#include "image/lan_file.h"
#include "texts/language_codes.h"
#include "astro/locations.h"
#include "rules/memory_count.h"
#include "rules/project_refresh.h"
#include "shell/message_dialog.h"
#include "texts/messages.h"
#include "rules/project_check.h"
#include "project/project_defaults.h"
#include "csv/csv_export.h"
#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"
#include "project/project_globals.h"
#include "shell/prompts.h"
#include "rules/selections.h"
#include "io/settings.h"
#include "shell/status_bar.h"
#include "rules/sz_rules.h"
#include "drawing/system_colors.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "project/undo_ring.h"
#include "rules/week_timeline.h"

#include "editors/frame_auswahl.h"
#include "editors/frame_date.h"
#include "editors/frame_int.h"
#include "editors/frame_kalender.h"
#include "editors/frame_lux.h"
#include "editors/frame_zeit.h"
#include "shell/editing.h"
#include "pages/frame_astro.h"
#include "graph/frame_szg.h"
#include "pages/frame_ein_aus.h"
#include "pages/frame_ein_aus_tperf.h"
#include "pages/frame_light.h"
#include "pages/frame_settings.h"
#include "holidays/holiday_commands.h"
#include "pages/frame_tarif.h"
#include "pages/frame_tarif_prog.h"
#include "pages/frame_nocta_sonder.h"
#include "pages/frame_sonder_fest.h"
#include "pages/frame_sonder_w.h"
#include "pages/frame_tj_sonder.h"
#include "pages/frame_tperf_sonder.h"
#include "pages/frame_vrd_sonder.h"
#include "pages/frame_week.h"
#include "tables/frame_db_tab.h"
#include "tables/frame_sz_tab.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

TTextMasse TextMasse;

namespace {

constexpr const char* ProgramTitle = "  Plexa V2";
constexpr const char* ProjectExtension = ".PXA";

QString ProjectFilter()
{
    return ProductText(tr_("KESTROM kora file")) + QStringLiteral(" (*") + QLatin1String(ProjectExtension)
        + QStringLiteral(")");
}

QString FromFileName(const QByteArray& name)
{
    return QFile::decodeName(name);
}

QByteArray ToFileName(const QString& name)
{
    return QFile::encodeName(name);
}


} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TMainForm>())
{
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

QTabWidget* TMainForm::PageControl() const
{
    return ui->TntPageControl;
}

TEditMenuActions TMainForm::EditMenuActions() const
{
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
    return nullptr;
}

void TMainForm::SetProjektStatus(int status)
{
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
    TextMasse.Breite00Punkt = fm.horizontalAdvance(QStringLiteral("00:"));
    TextMasse.Breite00 = fm.horizontalAdvance(QStringLiteral("00"));
    TextMasse.BreitePunkt = fm.horizontalAdvance(QStringLiteral(":"));
    TextMasse.Hoehe0 = fm.boundingRect(QStringLiteral("0")).height();

    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect work = s->availableGeometry();
        setGeometry(work.left() + 20, work.top() + 20, work.width() - 40, work.height() - 40);
    }
    RegisterCursors();

    // The status bar sits below the pages.
    statusBar_ = new TStatusBar(ui->PanelMain);
    ui->LayoutMain->addWidget(statusBar_);
    statusBar_->OnDrawPanel = [this](QPainter& p, int panel, const QRect& r) { TntStatusBarDrawPanel(p, panel, r); };

    QTabWidget* pages = ui->TntPageControl;
    // Hidden until a project exists, keeping its place between the bars.
    QSizePolicy keep = pages->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    pages->setSizePolicy(keep);
    pages->hide();
    for (int i = 0; i < pages->count(); ++i) {
        auto* layout = new QVBoxLayout(pages->widget(i));
        layout->setContentsMargins(0, 0, 0, 0);
    }
    {
        const QSignalBlocker block(pages);
        pages->setCurrentWidget(ui->TntTabSheetWeek);
    }

    const QPixmap logo = LogoBitmap();
    ui->ImageLogo->setPixmap(logo);
    ui->ImageLogo->resize(logo.size());
    ui->PanelBarRight->resize(logo.width() + 4, ui->PanelBar->height());
    QFont bold = ui->LabelDevice->font();
    bold.setBold(true);
    ui->LabelDevice->setFont(bold);
    ui->LabelDevice->installEventFilter(this);
    ui->PanelBar->installEventFilter(this);
    QPalette labelPalette = ui->LabelDevice->palette();
    labelPalette.setColor(QPalette::Window, SysColor(SystemColor::BtnFace));
    ui->LabelDevice->setPalette(labelPalette);

    InitFolders();
    CreateFrames();

    for (QWidget* sheet : {ui->TntTabSheetWeek, ui->TntTabSheetLight, ui->TntTabSheetAstro, ui->TntTabSheetSonder1,
             ui->TntTabSheetSonder2, ui->TntTabSheetSonder3, ui->TntTabSheetSettings, ui->TntTabSheetAstroJ})
        pages->setTabVisible(pages->indexOf(sheet), false);

    // Named separators: the one before the KNX submenu and the one after the
    // simulation items.
    nknx_ = ui->MenuFile->insertSeparator(ui->MenuKNX->menuAction());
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
    FrameAuswahl = new TFrameAuswahl(this);
    FrameWeek = new TFrameWeek(ui->TntTabSheetWeek);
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
    FrameTarifProg = new TFrameTarifProg(FrameTarif);
    FrameDBTab = new TFrameDBTab(this);
    FrameEinAus = new TFrameEinAus(this);
    FrameEinAusTPerf = new TFrameEinAusTPerf(this);
    // Frames without a page yet wait hidden until their page is shown.
    for (QWidget* w : std::initializer_list<QWidget*>{FrameAuswahl, FrameSZG, FrameSZTab, FrameZeit, FrameLux,
             FrameInt, FrameKalender, FrameDate, FrameNoctaSonder, FrameVrdSonder, FrameTPerfSonder, FrameTJSonder,
             FrameSonderW, FrameSonderFest, FrameDBTab, FrameEinAus, FrameEinAusTPerf, FrameTarifProg})
        w->hide();
    EditingEinrichten();
}

void TMainForm::ConnectCommands()
{
    connect(ui->MenuNew, &QAction::triggered, this, &TMainForm::NeuesProjektDialog);
    connect(ui->TntToolButtonNew, &QToolButton::clicked, this, &TMainForm::NeuesProjektDialog);
    connect(ui->MenuOpen, &QAction::triggered, this, &TMainForm::ProjektOeffnen);
    connect(ui->TntToolButtonOpen, &QToolButton::clicked, this, &TMainForm::ProjektOeffnen);
    connect(ui->MenuSave, &QAction::triggered, this, [this] { SaveMitAbfrage(false); });
    connect(ui->TntToolButtonSave, &QToolButton::clicked, this, [this] { SaveMitAbfrage(false); });
    connect(ui->MenuSaveAs, &QAction::triggered, this, [this] { SaveMitAbfrage(true); });
    connect(ui->MenuExport, &QAction::triggered, this, [this] { ExportCSV(*this, CsvKindProject); });
    connect(ui->MenuExit, &QAction::triggered, this, &QWidget::close);
    // Printing ends the open edit first; the print form prints the project.
    const auto print = [this](bool preview) {
        ui->TntPageControl->setFocus();
        SetEingabe(0);
        FormPrint->PrintKind = static_cast<int32_t>(TPrintKind::Project);
        if (preview)
            FormPrint->exec();
        else
            FormPrint->PrintPages();
    };
    connect(ui->MenuPrint, &QAction::triggered, this, [print] { print(false); });
    connect(ui->TntToolButtonPrint, &QToolButton::clicked, this, [print] { print(false); });
    connect(ui->MenuPrintPreview, &QAction::triggered, this, [print] { print(true); });
    connect(ui->TntToolButtonPrintPreview, &QToolButton::clicked, this, [print] { print(true); });
    connect(ui->MenuPrinterSetup, &QAction::triggered, this, [] { FormPrint->PrinterSetup(); });
    connect(ui->MenuSimulation, &QAction::triggered, this, [this] { SimulationZeigen(*this, FormSimulation); });
    connect(ui->TntToolButtonSimulation, &QToolButton::clicked, this, [this] { SimulationZeigen(*this, FormSimulation); });
    connect(ui->MenuAuswertung, &QAction::triggered, this, [this] { SimulationZeigen(*this, FormAuswertung); });
    connect(ui->TntToolButtonAuswertung, &QToolButton::clicked, this, [this] { SimulationZeigen(*this, FormAuswertung); });
    connect(ui->MenuKestromRead, &QAction::triggered, this, [this] { GeraetLesen(*this); });
    connect(ui->TntToolButtonKestromLesen, &QToolButton::clicked, this, [this] { GeraetLesen(*this); });
    connect(ui->MenuKestromWrite, &QAction::triggered, this, [this] { GeraetSchreiben(*this); });
    connect(ui->TntToolButtonWriteKestrom, &QToolButton::clicked, this, [this] { GeraetSchreiben(*this); });
    connect(ui->MenuExportLAN, &QAction::triggered, this, [this] { ExportLAN(*this); });
    connect(ui->MenuSprachKestrom, &QAction::triggered, this, [this] { SprachKestrom(*this); });
    connect(ui->MenuKNXSettings, &QAction::triggered, this, [this] { KnxEinstellungen(*this); });
    connect(ui->MenuKNXRead, &QAction::triggered, this, [this] { KnxLesen(*this); });
    connect(ui->MenuKNXSendProg, &QAction::triggered, this, [this] { KnxSenden(*this, false); });
    connect(ui->MenuKNXSendAll, &QAction::triggered, this, [this] { KnxSenden(*this, true); });
    connect(ui->MenuFeiertag, &QAction::triggered, this, [this] { FeiertagBefehl(*this); });
    ErsteKalenderFrageEinrichten();
    connect(ui->MenuSort, &QAction::triggered, this, [this] { SortierenDialog(*this); });
    connect(ui->TntToolButtonSort, &QToolButton::clicked, this, [this] { SortierenDialog(*this); });
    connect(ui->MenuOptimize, &QAction::triggered, this, [this] { Optimieren(*this); });
    connect(ui->TntToolButtonOptimize, &QToolButton::clicked, this, [this] { Optimieren(*this); });
    connect(ui->MenuCopyProgram, &QAction::triggered, this, [this] { ProgrammKopierenDialog(*this, true); });
    connect(ui->MenuPasteProgram, &QAction::triggered, this, [this] { ProgrammKopierenDialog(*this, false); });
    connect(ui->MenuOptions, &QAction::triggered, this, [this] { OptionenDialog(*this, false); });
    connect(ui->MenuSettings, &QAction::triggered, this, [this] { OptionenDialog(*this, true); });
    connect(ui->MenuAbout, &QAction::triggered, this, [this] { InfoDialog(*this); });
    connect(ui->MenuPDF, &QAction::triggered, this, [this] { HandbuchOeffnen(*this); });
    connect(ui->TntPageControl, &QTabWidget::currentChanged, this, &TMainForm::TntPageControlChange);
    clipboardCommands_ = new TClipboardCommands(*this);
    new TTastenVorschau(*this);
}

// ---- Language ----------------------------------------------------------------

void TMainForm::SpracheErmitteln()
{
    Sprache = SpracheFuerCode(SystemLanguageCode());
}

void TMainForm::SpracheUebersetzen()
{
    const CatalogLoad load = UseLanguage(LanguageCode(Sprache));
    if (load.Status == CatalogStatus::Refused) {
        // A damaged catalog leaves the texts English; say why instead of
        // switching silently.
        QMessageBox::warning(this, QStringLiteral("Plexa V2"), load.Error);
    }
    // Re-installing the translator posts the LanguageChange that makes every
    // window retranslate; deliver it now, before the product texts go on top.
    // Qt's own texts follow our catalog (English when ours is not in use);
    // installed first, so that ours, installed after it, is asked first.
    if (qtTranslator_)
        QCoreApplication::removeTranslator(qtTranslator_.get());
    QtTexts qts = QtTextsFor(CatalogLanguage());
    if (!qts.Error.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Plexa V2"), qts.Error);
    qtTranslator_ = std::move(qts.Translator);
    if (qtTranslator_)
        QCoreApplication::installTranslator(qtTranslator_.get());
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
    else
        translator_ = std::make_unique<CatalogTranslator>();
    QCoreApplication::installTranslator(translator_.get());
    // Every window retranslates itself on the LanguageChange (its
    // changeEvent), the main window its menus, captions and status bar.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void TMainForm::ProduktTexteSetzen()
{
    const QString write = ProductText(tr_("Program KESTROM kora"));
    ui->MenuKestromWrite->setText(write);
    ui->MenuKestromWrite->setToolTip(write);
    ui->TntToolButtonWriteKestrom->setToolTip(write);
    const QString read = ProductText(tr_("Read KESTROM kora"));
    ui->MenuKestromRead->setText(read);
    ui->MenuKestromRead->setToolTip(read);
    ui->TntToolButtonKestromLesen->setToolTip(read);
    ui->MenuPDF->setText(ProductText(tr_("KESTROM kora - Help")));
    ui->MenuSprachKestrom->setText(ProductText(tr_("Create Language KESTROM kora")));
    ui->TntPageControl->setTabText(ui->TntPageControl->indexOf(ui->TntTabSheetWeek), StandardProgrammText());
    if (!Laender.empty())
        Laender[0].Name = FavoritenText();
}

void TMainForm::TitelAktualisieren()
{
    QString caption = QString::fromLatin1(ProgramTitle);
    const QString file = QFileInfo(FromFileName(GetProjectFileName())).fileName();
    if (!file.isEmpty())
        caption += QStringLiteral("      [") + file + QStringLiteral("]");
    setWindowTitle(caption);
}

void TMainForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The texts built in code go on top of the form's own.
        TitelAktualisieren();
        ProduktTexteSetzen();
        if (projektStatus_ != 0)
            SonderCaptionsSetzen();
        if (statusBar_ != nullptr)
            StatusBarAktualisieren();
    }
    QMainWindow::changeEvent(event);
}

// ---- Start-up and the end ------------------------------------------------------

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
            r = LoadProjectFile(ToFileName(arguments.front()));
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
    if (AbfrageSpeichern())
        event->accept();
    else
        event->ignore();
}

// ---- Project commands ------------------------------------------------------------

int TMainForm::Meldung(int number)
{
    if (const MeldungHandler& handler = CurrentMeldungHandler())
        return handler(number);
    if (FormMeldungen == nullptr)
        return TFormMeldungen::ResultCancel;
    FormMeldungen->SetMeldung(number);
    return FormMeldungen->exec();
}

bool TMainForm::AbfrageSpeichern()
{
    if (ProjektGeaendert == 0)
        return true;
    const int a = Meldung(2001);
    if (a == TFormMeldungen::ResultYes) {
        SaveMitAbfrage(false);
        return ProjektGeaendert == 0;
    }
    return a != TFormMeldungen::ResultClosed && a != TFormMeldungen::ResultCancel;
}

void TMainForm::NeuesProjektDialog()
{
    if (projektStatus_ != 0)
        ui->TntPageControl->setFocus();
    SetEingabe(0);
    if (AbfrageSpeichern() && FormDevice != nullptr)
        FormDevice->exec();
}

void TMainForm::ProjektOeffnen()
{
    SetEingabe(0);
    if (AbfrageSpeichern()) {
        const TFileDialogRequest request{ProductText(tr_("Open KESTROM kora file")), ProjectFilter(), QString()};
        if (const auto name = CurrentFileDialogs().OpenFileName(this, request)) {
            const int32_t r = LoadProjectFile(ToFileName(*name));
            if (r > 0)
                Meldung(r);
            ProjektInitialisieren(2);
            ProjektAktualisieren();
        }
    }
    TitelAktualisieren();
}

int TMainForm::SaveProject(const QString& name)
{
    return SaveProjectFile(ToFileName(name));
}

void TMainForm::SaveMitAbfrage(bool saveAs)
{
    ui->TntPageControl->setFocus();
    SetEingabe(0);
    int r = 0;
    if (HasProjectFileName() && !saveAs) {
        r = SaveProject(FromFileName(GetProjectFileName()));
    } else {
        const TFileDialogRequest request{
            ProductText(tr_("Save KESTROM kora file")), ProjectFilter(), FromFileName(GetProjectFileName())};
        if (const auto chosen = CurrentFileDialogs().SaveFileName(this, request)) {
            QString name = *chosen;
            if (FileExtension(name).isEmpty())
                name += QLatin1String(ProjectExtension);
            if (FileExtension(name).toUpper() == QLatin1String(ProjectExtension)) {
                if (!QFileInfo::exists(name))
                    r = SaveProject(name);
                else if (Meldung(1001) == TFormMeldungen::ResultYes)
                    r = SaveProject(name);
            } else {
                r = 135;
            }
        }
    }
    if (r > 0)
        Meldung(r);
    TitelAktualisieren();
}

// ---- Pages per device ------------------------------------------------------------

void TMainForm::ProjektInitialisieren(int mode)
{
    // A value typed for the old project must not land in the new one.
    EingabeAbbrechen();
    if (mode == 0) {
        SetProjectFileName(QByteArray());
        SetLanFileName(QByteArray());
        SetExportFileName(QByteArray());
        NewProject();
        NormalizePerfProgram();
        ClearProjektInfo(0);
    } else if (mode == 1) {
        SetProjectFileName(QByteArray());
        SetLanFileName(QByteArray());
        SetExportFileName(QByteArray());
        ClearProjektInfo(-1);
    }
    ResetChannelKf(mode != 0);
    TitelAktualisieren();
    ProduktTexteSetzen();

    QTabWidget* pages = ui->TntPageControl;
    QWidget* const before = pages->currentWidget();
    {
        // The page set-up changes the active page several times; its show
        // handler runs once, afterwards.
        const QSignalBlocker block(pages);
        const auto show = [pages](QWidget* sheet, bool visible) {
            pages->setTabVisible(pages->indexOf(sheet), visible);
        };
        const uint32_t a = DeviceInfo.FlagsA;
        const uint32_t b = DeviceInfo.FlagsB;
        const uint32_t c = DeviceInfo.FlagsC;
        show(ui->TntTabSheetWeek, b & FlagB::WeeklyEntries);
        if (b & FlagB::WeeklyEntries)
            pages->setCurrentWidget(ui->TntTabSheetWeek);
        show(ui->TntTabSheetSettings, c & FlagC::Settings);
        show(ui->TntTabSheetLight, b & FlagB::LightSensor);
        if (b & FlagB::LightSensor)
            pages->setCurrentWidget(ui->TntTabSheetLight);
        show(ui->TntTabSheetAstro, b & FlagB::Astro);
        if (b & FlagB::Astro)
            pages->setCurrentWidget(ui->TntTabSheetAstro);
        show(ui->TntTabSheetTarif, a & FlagA::Tariff);

        if (b & FlagB::TwoRangesP1P2) {
            show(ui->TntTabSheetSonder1, true);
            show(ui->TntTabSheetSonder2, true);
            show(ui->TntTabSheetSonder3, b & FlagB::PermanentPrograms);
        } else if (b & FlagB::SpecialDateEntries) {
            show(ui->TntTabSheetSonder1, true);
            show(ui->TntTabSheetSonder2, b & FlagB::PermanentPrograms);
            show(ui->TntTabSheetSonder3, b & FlagB::PermanentPrograms);
        } else {
            show(ui->TntTabSheetSonder1, false);
            show(ui->TntTabSheetSonder2, false);
            show(ui->TntTabSheetSonder3, false);
        }
        // The AstroJ tab follows in AnsichtAktualisieren; a page whose tab is
        // hidden must not stay active.
        show(ui->TntTabSheetAstroJ, b & FlagB::OwnAstroTable);
        if (!pages->isTabVisible(pages->currentIndex())) {
            for (int i = 0; i < pages->count(); ++i)
                if (pages->isTabVisible(i)) {
                    pages->setCurrentIndex(i);
                    break;
                }
        }
    }

    const uint32_t a = DeviceInfo.FlagsA;
    if (a & FlagA::Simulation) {
        ui->MenuSimulation->setVisible(true);
        ui->MenuAuswertung->setVisible(true);
        ui->TntToolButtonSimulation->setEnabled(true);
        ui->TntToolButtonAuswertung->setEnabled(true);
    } else if (a & FlagA::SimulationOnly) {
        ui->MenuSimulation->setVisible(true);
        ui->MenuAuswertung->setVisible(false);
        ui->TntToolButtonSimulation->setEnabled(true);
        ui->TntToolButtonAuswertung->setEnabled(false);
    } else {
        ui->MenuSimulation->setVisible(false);
        ui->MenuAuswertung->setVisible(false);
        ui->TntToolButtonSimulation->setEnabled(false);
        ui->TntToolButtonAuswertung->setEnabled(false);
    }
    lineSimulation_->setVisible((a & (FlagA::Simulation | FlagA::SimulationOnly)) != 0);
    const bool writable = DeviceMemLayout(DeviceInfo.Typ) != 0;
    ui->MenuKestromWrite->setEnabled(writable);
    ui->TntToolButtonWriteKestrom->setEnabled(writable);
    ui->MenuKNX->menuAction()->setVisible(a & FlagA::Knx);
    nknx_->setVisible(a & FlagA::Knx);

    AktKanal = 1;
    AktProgramm = 0;
    if (QComboBox* progNr = FrameTJSonder->ComboBoxProgNr();
        progNr != nullptr && progNr->count() > 0)
        progNr->setCurrentIndex(0);
    ProjektGeaendert = 0;

    ui->LabelDevice->setText(QStringLiteral("   ") + GetDeviceName(DeviceInfo.Typ) + QStringLiteral("   "));
    BarAnordnen();

    if (ui->TntPageControl->isVisible() || pages->currentWidget() != before)
        SeiteGezeigt();
    ToolbarAktualisieren();
}

void TMainForm::ProjektAktualisieren()
{
    UndoReset();
    ClearAllSelections();
    LoadLocations();
    RefreshProjectData();
    AnsichtAktualisieren();
}

void TMainForm::SonderCaptionsSetzen()
{
    QTabWidget* pages = ui->TntPageControl;
    const auto caption = [pages](QWidget* sheet, const QString& text) { pages->setTabText(pages->indexOf(sheet), text); };
    const uint32_t b = DeviceInfo.FlagsB;
    const int n = DeviceInfo.Programme;
    if (b & (FlagB::TwoRangesP1P2 | FlagB::TwoRangesP1 | FlagB::PerfProgram | FlagB::Program1Entries)) {
        caption(ui->TntTabSheetSonder1, SonderProgrammText(1));
        caption(ui->TntTabSheetSonder2, SonderProgrammText(2));
        caption(ui->TntTabSheetSonder3, SonderProgrammText(3));
    } else if (b & FlagB::SpecialUpToN) {
        caption(ui->TntTabSheetSonder1, SonderProgrammText(1) + QStringLiteral(" .. ") + QString::number(n) + QStringLiteral("  "));
    } else if (b & FlagB::SpecialUpToNMinus2) {
        caption(ui->TntTabSheetSonder1,
            SonderProgrammText(1) + QStringLiteral(" .. ") + QString::number(n - 2) + QStringLiteral("  "));
        caption(ui->TntTabSheetSonder2, SonderProgrammText(n - 1));
        caption(ui->TntTabSheetSonder3, SonderProgrammText(n));
    }
}

void TMainForm::AnsichtAktualisieren()
{
    UpdateChannelKinds();
    QTabWidget* pages = ui->TntPageControl;
    {
        const QSignalBlocker block(pages);
        const bool astroJ = DeviceInfo.FlagsB & FlagB::OwnAstroTable;
        pages->setTabVisible(pages->indexOf(ui->TntTabSheetAstroJ), astroJ);
    }
    SonderCaptionsSetzen();
    if (TPageFrame* frame = FrameOfPage(pages->currentWidget()))
        frame->Aktivieren();
    ToolbarAktualisieren();
}

TPageFrame* TMainForm::FrameOfPage(const QWidget* sheet) const
{
    const uint32_t b = DeviceInfo.FlagsB;
    if (sheet == ui->TntTabSheetWeek)
        return FrameWeek;
    if (sheet == ui->TntTabSheetLight)
        return FrameLight;
    if (sheet == ui->TntTabSheetAstro || sheet == ui->TntTabSheetAstroJ)
        return FrameAstro;
    if (sheet == ui->TntTabSheetSonder1) {
        if (b & FlagB::TwoRangesP1P2)
            return FrameNoctaSonder;
        if (b & FlagB::TwoRangesP1)
            return FrameVrdSonder;
        if (b & FlagB::PerfProgram)
            return FrameTPerfSonder;
        if (b & (FlagB::SpecialUpToNMinus2 | FlagB::SpecialUpToN))
            return FrameTJSonder;
        if (b & FlagB::Program1Entries)
            return FrameSonderW;
        return nullptr;
    }
    if (sheet == ui->TntTabSheetSonder2) {
        if (b & FlagB::PermanentPrograms)
            return FrameSonderFest;
        if (b & FlagB::TwoRangesP1P2)
            return FrameNoctaSonder;
        return nullptr;
    }
    if (sheet == ui->TntTabSheetSonder3)
        return (b & FlagB::PermanentPrograms) ? FrameSonderFest : nullptr;
    if (sheet == ui->TntTabSheetSettings)
        return FrameSettings;
    if (sheet == ui->TntTabSheetTarif)
        return FrameTarif;
    return nullptr;
}

void TMainForm::SeiteAktualisieren()
{
    const QWidget* sheet = ui->TntPageControl->currentWidget();
    if (TPageFrame* frame = FrameOfPage(sheet))
        frame->Anzeigen();
}

void TMainForm::HostFrame(TPageFrame* frame, QWidget* sheet)
{
    if (frame->parentWidget() != sheet) {
        frame->setParent(sheet);
        sheet->layout()->addWidget(frame);
    }
    // A sheet shows one frame: one left from another device goes.
    for (TPageFrame* other : sheet->findChildren<TPageFrame*>(Qt::FindDirectChildrenOnly))
        if (other != frame)
            other->hide();
    frame->show();
    frame->raise();
}

void TMainForm::SeiteGezeigt()
{
    QWidget* sheet = ui->TntPageControl->currentWidget();
    const uint32_t b = DeviceInfo.FlagsB;
    const int n = DeviceInfo.Programme;
    if (sheet == ui->TntTabSheetWeek) {
        AktProgramm = 0;
        FrameWeek->Aktivieren();
    } else if (sheet == ui->TntTabSheetLight) {
        FrameLight->Aktivieren();
    } else if (sheet == ui->TntTabSheetAstro || sheet == ui->TntTabSheetAstroJ) {
        HostFrame(FrameAstro, sheet);
        FrameAstro->Aktivieren();
    } else if (sheet == ui->TntTabSheetSonder1) {
        TPageFrame* frame = FrameOfPage(sheet);
        if (frame != nullptr && frame != FrameTJSonder)
            AktProgramm = 1;
        if (frame != nullptr) {
            HostFrame(frame, sheet);
            frame->Aktivieren();
        }
    } else if (sheet == ui->TntTabSheetSonder2) {
        if (b & FlagB::PermanentPrograms) {
            AktProgramm = static_cast<uint8_t>(n - 1);
            HostFrame(FrameSonderFest, sheet);
            FrameSonderFest->Aktivieren();
        } else if (b & FlagB::TwoRangesP1P2) {
            AktProgramm = 2;
            HostFrame(FrameNoctaSonder, sheet);
            FrameNoctaSonder->Aktivieren();
        }
    } else if (sheet == ui->TntTabSheetSonder3) {
        if (b & FlagB::PermanentPrograms) {
            AktProgramm = static_cast<uint8_t>(n);
            HostFrame(FrameSonderFest, sheet);
            FrameSonderFest->Aktivieren();
        }
    } else if (sheet == ui->TntTabSheetSettings) {
        FrameSettings->Aktivieren();
    } else if (sheet == ui->TntTabSheetTarif) {
        FrameTarif->Aktivieren();
    }
    // Undo never crosses a page change.
    UndoReset();
}

void TMainForm::SetActivePage(QWidget* sheet)
{
    QTabWidget* pages = ui->TntPageControl;
    if (pages->currentWidget() == sheet)
        return;
    {
        const QSignalBlocker block(pages);
        pages->setCurrentWidget(sheet);
    }
    SeiteGezeigt();
}

void TMainForm::TntPageControlChange()
{
    // A page the user chose.
    SeiteGezeigt();
    ToolbarAktualisieren();
}

void TMainForm::PageControlZeigen()
{
    if (ui->TntPageControl->isVisible())
        return;
    ui->TntPageControl->show();
    SeiteGezeigt();
    ToolbarAktualisieren();
}

void TMainForm::TabsHervorheben()
{
    QTabWidget* pages = ui->TntPageControl;
    for (int i = 0; i < pages->count(); ++i)
        pages->tabBar()->setTabTextColor(
            i, i == pages->currentIndex() ? SysColor(SystemColor::Highlight) : SysColor(SystemColor::WindowText));
}

void TMainForm::ToolbarAktualisieren()
{
    TabsHervorheben();
    StatusBarAktualisieren();
    const QWidget* sheet = ui->TntPageControl->currentWidget();
    const uint32_t b = DeviceInfo.FlagsB;
    const auto showsSwitchingTimes = [](const auto* frame) {
        const QTabWidget* tabs = frame->PageControlTab();
        return tabs != nullptr && tabs->currentWidget() != nullptr && tabs->currentWidget() == frame->TabSheetSZTab();
    };
    bool sort = false;
    if (!KanalIstSignalZiel(AktKanal)) {
        sort = sheet == ui->TntTabSheetWeek
            || ((b & (FlagB::SpecialUpToNMinus2 | FlagB::SpecialUpToN)) && sheet == ui->TntTabSheetSonder1 && showsSwitchingTimes(FrameTJSonder))
            || ((b & FlagB::Program1Entries) && sheet == ui->TntTabSheetSonder1 && showsSwitchingTimes(FrameSonderW));
    }
    ui->TntToolButtonSort->setEnabled(sort);
    ui->MenuSort->setEnabled(sort);
}

// ---- Status bar ----------------------------------------------------------------------

void TMainForm::StatusBarAktualisieren()
{
    const QWidget* sheet = ui->TntPageControl->currentWidget();
    statusBar_->SetPanelText(1, ChannelPanelText(sheet != ui->TntTabSheetSettings && sheet != ui->TntTabSheetAstro));
    statusBar_->update();
}

void TMainForm::TntStatusBarDrawPanel(QPainter& painter, int panel, const QRect& rect)
{
    if (panel == 0)
        DrawStatusPanel(painter, rect, statusBar_->font(), MemoryPanelContent());
    else if (panel == 2)
        DrawStatusPanel(painter, rect, statusBar_->font(),
            ErrorPanelContent(ui->TntPageControl->currentWidget() == ui->TntTabSheetWeek));
}

// ---- Tool bar -------------------------------------------------------------------------

void TMainForm::BarAnordnen()
{
    QWidget* bar = ui->PanelBar;
    QWidget* right = ui->PanelBarRight;
    right->move(bar->width() - right->width(), 0);
    QLabel* label = ui->LabelDevice;
    label->adjustSize();
    // Centred, but never over the last tool button or the logo: on a narrow
    // screen a long device name moves right of the buttons and is cut at the
    // logo rather than covering either.
    constexpr int Gap = 8;
    const int left = ui->TntToolButtonOptimize->geometry().right() + 1 + Gap;
    const int limit = right->x() - Gap - ui->BevelDevice->width() - 10;
    const int width = std::max(0, std::min(label->width(), limit - left));
    label->resize(width, 21);
    label->move(std::clamp((bar->width() - width) / 2, left, std::max(left, limit - width)), (bar->height() - 21) / 2);
    ui->BevelDevice->move(label->x() + label->width() + 10, label->y());
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    BarAnordnen();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->PanelBar && event->type() == QEvent::Resize)
        BarAnordnen();
    if (watched == ui->LabelDevice) {
        QPalette pal = ui->LabelDevice->palette();
        switch (event->type()) {
        case QEvent::Enter:
            pal.setColor(QPalette::Window, WinColor(0xEFD3C6));
            ui->LabelDevice->setPalette(pal);
            break;
        case QEvent::Leave:
            pal.setColor(QPalette::Window, SysColor(SystemColor::BtnFace));
            ui->LabelDevice->setPalette(pal);
            break;
        case QEvent::MouseButtonRelease:
            NeuesProjektDialog();
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
