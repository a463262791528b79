#include "simulation/form_simulation.h"

#include "ui_form_simulation.h"

#include "shell/editing.h"
#include "shell/forms.h"
#include "simulation/form_simu_legende.h"
#include "simulation/frame_simu_g.h"
#include "simulation/window_layout.h"
#include "texts/translation.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

TFormSimulation::TFormSimulation(QWidget* parent)
    : TModalDialog(parent, ResultClose, ResultClose)
    , ui(std::make_unique<Ui::TFormSimulation>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FormSimulation"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The chart fills the window between the menu and the bottom bar.
    frame_ = new TFrameSimuG(ui->PanelMain);
    FensterAufbauen(*this, ui->MainMenu, ui->PanelMain, ui->PanelBottom, ui->TntButtonClose, frame_);

    file_ = ui->MainMenu->addMenu(QString());
    file_->setObjectName(QStringLiteral("MenuFile"));
    exit_ = file_->addAction(QString());
    exit_->setObjectName(QStringLiteral("MenuExit"));
    connect(exit_, &QAction::triggered, this, [this] { done(ResultExit); });
    connect(ui->TntButtonClose, &QPushButton::clicked, this, [this] { done(ResultClose); });
    ui->TntButtonClose->installEventFilter(this);
    frame_->OnLegende = [this] {
        if (FormSimuLegende != nullptr) {
            // This window runs modally: a window beside it takes the mouse,
            // the keys and its close box only as its child (it stays a
            // window of its own, above this one).
            if (FormSimuLegende->parentWidget() != this)
                FormSimuLegende->setParent(this, FormSimuLegende->windowFlags());
            FormSimuLegende->show();
            FormSimuLegende->raise();
        }
    };
    frame_->OnDebug = [this] { Debug(); };
    Texte();
    hoehe_ = height();
}

TFormSimulation::~TFormSimulation() = default;

void TFormSimulation::Texte()
{
    file_->setTitle(tr_("File"));
    exit_->setText(tr_("Exit"));
}

void TFormSimulation::setVisible(bool visible)
{
    if (visible && !isVisible() && !isMaximized() && !isFullScreen()) {
        int hoehe = ui->MainMenu->sizeHint().height() + frame_->GanzeHoehe() + ui->PanelBottom->height();
        hoehe = std::min(hoehe, std::max(hoehe_, height()));
        if (const QScreen* s = screen())
            hoehe = std::min(hoehe, s->availableGeometry().height());
        resize(width(), std::max(hoehe, minimumSizeHint().height()));
    }
    QDialog::setVisible(visible);
}

void TFormSimulation::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    frame_->Initialisieren();
}

void TFormSimulation::done(int r)
{
    if (FormSimuLegende != nullptr)
        FormSimuLegende->hide();
    QDialog::done(r);
}

void TFormSimulation::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        Texte();
    }
    QDialog::changeEvent(event);
}

void TFormSimulation::mousePressEvent(QMouseEvent* event)
{
    EingabeSetzen(0);
    QDialog::mousePressEvent(event);
}

// Alt+H on "Close" opens the hidden debug form.
bool TFormSimulation::eventFilter(QObject* watched, QEvent* event)
{
    if (DebugTaste(watched, event, ui->TntButtonClose, nullptr)) {
        Debug();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormSimulation::Debug()
{
    if (debug_ == nullptr)
        return;
    // The chart holds no result of its own: the debug window shows one of
    // the view's period.
    frame_->ErgebnisHalten();
    debug_->exec();
}
