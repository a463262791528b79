/*
 * Wraps a TFrameSimuA in a modal dialog with a File menu and a Close button. Print, preview and
 * export come both from the menu and from the frame's own buttons, and all of them reach Drucken
 * or Exportieren. Each of those first calls EingabeSetzen(0), then hands off to the global
 * FormPrint or to ExportCSV with MainForm, and does nothing when that global is null. While the
 * dialog lives, it answers captions for its own title and for the frame's labels, and it makes the
 * frame's field texts the evaluation source; the destructor clears that source. Each show
 * re-initialises the frame.
 */
#include "simulation/form_auswertung.h"

#include "ui_form_auswertung.h"

#include "csv/csv_export.h"
#include "print/form_print.h"
#include "report/evaluation_texts.h"
#include "report/page_state.h"
#include "shell/csv_command.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "simulation/frame_simu_a.h"
#include "simulation/window_layout.h"
#include "texts/translation.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

TFormAuswertung::TFormAuswertung(QWidget* parent)
    : TModalDialog(parent, ResultClose, ResultClose)
    , ui(std::make_unique<Ui::TFormAuswertung>())
    , captions_("FormAuswertung",
          [this](std::string_view label) -> std::optional<QString> {
              // Only this one label answers, with the window title; every other label gets no text
              // from this source.
              if (label == "FormAuswertung")
                  return windowTitle();
              return std::nullopt;
          })
    , frameCaptions_("FrameSimuA", [this](std::string_view label) -> std::optional<QString> {
        // The caption sources are built in the member initialisers, before the body creates the
        // frame, so a query that early finds frame_ still null.
        if (frame_ == nullptr)
            return std::nullopt;
        std::optional<QString> text = frame_->LabelText(label);
        // An empty label text counts the same as a label the frame does not have.
        if (text && text->isEmpty())
            return std::nullopt;
        return text;
    })
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FormAuswertung"));
    frame_ = new TFrameSimuA(ui->PanelMain);
    frame_->setObjectName(QStringLiteral("FrameSimuA"));
    FensterAufbauen(*this, ui->MainMenu, ui->PanelMain, ui->PanelBottom, ui->TntButtonClose, frame_);

    // The menu entries start without text; Texte fills them here and again after each language
    // change.
    file_ = ui->MainMenu->addMenu(QString());
    file_->setObjectName(QStringLiteral("MenuFile"));
    export_ = file_->addAction(QString());
    export_->setObjectName(QStringLiteral("MenuExport"));
    setup_ = file_->addAction(QString());
    setup_->setObjectName(QStringLiteral("MenuPrinterSetup"));
    print_ = file_->addAction(QString());
    print_->setObjectName(QStringLiteral("MenuPrint"));
    preview_ = file_->addAction(QString());
    preview_->setObjectName(QStringLiteral("MenuPrintPreview"));
    file_->addSeparator();
    exit_ = file_->addAction(QString());
    exit_->setObjectName(QStringLiteral("MenuExit"));
    connect(export_, &QAction::triggered, this, [this] { Exportieren(); });
    connect(setup_, &QAction::triggered, this, [] {
        if (FormPrint != nullptr)
            FormPrint->PrinterSetup();
    });
    connect(print_, &QAction::triggered, this, [this] { Drucken(false); });
    connect(preview_, &QAction::triggered, this, [this] { Drucken(true); });
    connect(exit_, &QAction::triggered, this, [this] { done(ResultExit); });
    connect(ui->TntButtonClose, &QPushButton::clicked, this, [this] { done(ResultClose); });
    // The filter lets eventFilter see Alt+H on the Close button.
    ui->TntButtonClose->installEventFilter(this);
    // The frame's Print and Export buttons take the same paths as the menu entries.
    frame_->OnPrint = [this] { Drucken(false); };
    frame_->OnExport = [this] { Exportieren(); };
    // The printout and the export repeat what the fields show, also a load
    // or price typed wrongly, rather than values computed again.
    SetAuswertungQuelle([this] { return frame_->FeldTexte(); });
    Texte();
}

TFormAuswertung::~TFormAuswertung()
{
    // The source's lambda captures this, so it must not outlive the dialog.
    SetAuswertungQuelle({});
}

void TFormAuswertung::Texte()
{
    file_->setTitle(tr_("File"));
    export_->setText(tr_("Export"));
    setup_->setText(tr_("Printer Setup"));
    print_->setText(tr_("Print"));
    preview_->setText(tr_("Print Preview"));
    exit_->setText(tr_("Exit"));
}

void TFormAuswertung::Drucken(bool vorschau)
{
    // Ends any edit in progress before anything is printed.
    EingabeSetzen(0);
    if (FormPrint == nullptr)
        return;
    // The kind is set before both branches, so the preview and the direct print show the same
    // evaluation.
    FormPrint->PrintKind = static_cast<int32_t>(TPrintKind::Evaluation);
    if (vorschau)
        FormPrint->exec();
    else
        FormPrint->PrintPages();
}

void TFormAuswertung::Exportieren()
{
    EingabeSetzen(0);
    if (MainForm != nullptr)
        ExportCSV(*MainForm, CsvKindEvaluation);
}

void TFormAuswertung::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base show, so every opening reads the project's channels and values anew.
    frame_->Initialisieren();
}

void TFormAuswertung::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi resets only the designer's texts; Texte resets the menu that the code
        // built.
        ui->retranslateUi(this);
        Texte();
    }
    QDialog::changeEvent(event);
}

bool TFormAuswertung::eventFilter(QObject* watched, QEvent* event)
{
    // debug_ is a QPointer and turns null once the debug form is destroyed.
    return DebugTaste(watched, event, ui->TntButtonClose, debug_) || QDialog::eventFilter(watched, event);
}
