// The week graph: its creation, geometry for the raster and the size, the
// slot arrays rebuilt from the program, and the events of its parts, handed
// on to the painting and the mouse. Its tool bar, mouse, storing and
// painting live in frame_szg_toolbar.cpp, frame_szg_mouse.cpp,
// frame_szg_store.cpp and frame_szg_paint.cpp.

#include "graph/frame_szg.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_szg.h"

#include "astro/astro.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/canvas.h"
#include "graph/frame_szg_toolbar.h"
#include "graph/graph_accessible.h"
#include "graph/graph_renderer.h"
#include "io/clock.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "rules/selections.h"
#include "rules/week_timeline.h"
#include "shell/editing.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int ScrollIntervallMs = 10;
constexpr int StreifenHoehe = 10;
constexpr int AchsenHoehe = 32;

// A tool button's picture: the colour the tool draws with and its icon.
QIcon WerkzeugIcon(uint32_t code)
{
    QPixmap pm(14, 12);
    if (code == GraphCode::Auswahl) {
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0));
        const QPointF pfeil[] = {{4, 0}, {4, 11}, {6.5, 8.5}, {8.5, 12}, {10, 11}, {8, 7.5}, {11, 7.5}};
        p.drawPolygon(pfeil, 7);
        return QIcon(pm);
    }
    pm.fill(GraphFarbeQColor(WerkzeugFarbe(code)));
    QPainter p(&pm);
    p.setPen(QColor(0x69, 0x69, 0x69));
    p.drawRect(0, 0, 13, 11);
    p.drawPixmap(1, 1, GraphSymbolBild(WerkzeugSymbol(code)));
    return QIcon(pm);
}

} // namespace

TFrameSZG::TFrameSZG(QWidget* parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::TFrameSZG>())
    , marken_(std::make_unique<TSlotMarken>())
{
    ui->setupUi(this);
    setFont(ArialPixel(11));
    ui->TntLabelKommentar->setFont(ArialPixel(11));

    for (const char* item : {"30 min", "15 min", "10 min", "  5 min", "  2 min", "  1 min"})
        ui->TntComboBoxRaster->addItem(QString::fromLatin1(item));
    connect(ui->TntComboBoxRaster, &QComboBox::activated, this, [this](int i) { RasterGewaehlt(i); });

    // One tool is down at a time (KnopfZeigen). The buttons are in no Qt
    // button group: a group keeps only its checked button a Tab stop, and
    // every tool is a Tab stop of its own.
    const std::pair<QToolButton*, uint32_t> knoepfe[] = {{ui->TntSpeedButtonPfeil, GraphCode::Auswahl},
        {ui->TntSpeedButtonEin, GraphCode::Ein}, {ui->TntSpeedButtonAus, GraphCode::Aus},
        {ui->TntSpeedButtonEinAus, GraphCode::EinAus}, {ui->TntSpeedButtonImpulsEin, GraphCode::ImpulsEin},
        {ui->TntSpeedButtonImpulsAus, GraphCode::ImpulsAus}, {ui->TntSpeedButtonZyklus, GraphCode::Zyklus},
        {ui->TntSpeedButtonFixEin, GraphCode::PeriodeEin}, {ui->TntSpeedButtonFixAus, GraphCode::PeriodeAus}};
    for (const auto& [b, code] : knoepfe) {
        knoepfe_.push_back({b, code});
        b->setIcon(WerkzeugIcon(code));
    }
    for (int n = 3; n <= 8; ++n) {
        auto* b = new QToolButton(ui->PanelSZGToolbox);
        b->setObjectName(QStringLiteral("TntSpeedButtonT%1").arg(n));
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setText(QStringLiteral("T%1").arg(n));
        b->setProperty("Tag", n);
        const uint32_t code = GraphCode::T3 + static_cast<uint32_t>(n - 3);
        b->setIcon(WerkzeugIcon(code));
        b->setGeometry(ErsterFreierPlatz + (n - 3) * KnopfSchritt, KnopfTop, TKnopfBreite, 25);
        knoepfe_.push_back({b, code});
        tKnoepfe_[static_cast<size_t>(n - 3)] = b;
    }
    for (const auto& [b, code] : knoepfe_) {
        // Tab stops even where the desktop lets Tab reach only text fields.
        b->setFocusPolicy(Qt::StrongFocus);
        connect(b, &QToolButton::clicked, this, [this, c = code] { KnopfGeklickt(c); });
    }
    ui->TntSpeedButtonPfeil->setChecked(true);

    for (QWidget* w : std::initializer_list<QWidget*>{ui->TntPaintBoxWoche, ui->TntPaintBoxX, ui->TntPaintBoxXTop,
             ui->TntPaintBoxY, ui->PanelSZGRight, ui->ScrollBoxWoche->viewport()}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    for (QWidget* w : {static_cast<QWidget*>(ui->PaintBoxKommentar), static_cast<QWidget*>(ui->PaintBoxKommentarLeft),
             static_cast<QWidget*>(ui->ScrollBoxWoche), static_cast<QWidget*>(ui->PanelSZGToolbox)})
        w->installEventFilter(this);
    ui->TntPaintBoxWoche->setAttribute(Qt::WA_OpaquePaintEvent);
    ui->ScrollBoxWoche->setFocusPolicy(Qt::StrongFocus);
    ui->ScrollBoxWoche->horizontalScrollBar()->setSingleStep(14);

    timer_ = new QTimer(this);
    timer_->setInterval(ScrollIntervallMs);
    connect(timer_, &QTimer::timeout, this, [this] { TimerSZGTimer(); });

    SetEingabeBesitzer(this, [this](uint32_t id) { EingabeEnde(id); });
    InstallGraphAccessibility();
    masse_ = GraphMasse(groesse_, rasterWahl_, ui->ScrollBoxWoche->width());
    TexteSetzen();
}

TFrameSZG::~TFrameSZG() = default;

QWidget* TFrameSZG::Gitter() const
{
    return ui->TntPaintBoxWoche;
}

QScrollArea* TFrameSZG::ScrollBox() const
{
    return ui->ScrollBoxWoche;
}

QComboBox* TFrameSZG::RasterCombo() const
{
    return ui->TntComboBoxRaster;
}

int TFrameSZG::GewuenschteHoehe() const
{
    // Tool bar, strip, grid, gap and time axis, and below them the room of
    // the horizontal scroll bar that the finer rasters need.
    const int leiste = ui->ScrollBoxWoche->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return std::max(masse_.Hoehe() + AchsenHoehe + 59,
        ui->PanelSZGToolbox->maximumHeight() + StreifenHoehe + masse_.Hoehe() + StreifenHoehe + AchsenHoehe + leiste);
}

uint32_t TFrameSZG::K() const
{
    return DeviceInfo.KanalArt.Contains(AktKanal) ? DeviceInfo.KanalArt[AktKanal] : 0;
}

uint32_t TFrameSZG::Code() const
{
    return AktEingabe & ~EditPartBits;
}

void TFrameSZG::Eingabe(uint32_t id)
{
    EingabeSetzen(id);
}

void TFrameSZG::SeiteAktualisieren()
{
    // The page that hosts the graph shows it again.
    SeiteNeuZeigen([this] { Aktualisieren(); });
}

void TFrameSZG::Gespeichert()
{
    EingabeGespeichert();
}

void TFrameSZG::Aktivieren()
{
    Initialisieren();
    Aktualisieren();
}

void TFrameSZG::Anzeigen()
{
    Aktualisieren();
}

void TFrameSZG::SetGroesse(int n)
{
    groesse_ = std::clamp(n, 0, 2);
}

void TFrameSZG::Initialisieren()
{
    if (KanalIstSignalZiel(AktKanal)) {
        hide();
        return;
    }
    show();
    ui->ScrollBoxWoche->horizontalScrollBar()->setValue(0);
    masse_ = GraphMasse(groesse_, rasterWahl_, ui->ScrollBoxWoche->width());
    ui->TntComboBoxRaster->setCurrentIndex(masse_.RasterWahl);
    const int breite = masse_.Breite();
    const int hoehe = masse_.Hoehe();
    ui->TntPaintBoxXTop->setGeometry(0, 0, breite, StreifenHoehe);
    ui->TntPaintBoxWoche->setGeometry(0, StreifenHoehe, breite, hoehe);
    ui->TntPaintBoxX->setGeometry(0, StreifenHoehe + hoehe + StreifenHoehe, breite, AchsenHoehe);
    ui->ScrollBoxWocheInhalt->resize(breite, StreifenHoehe + hoehe + StreifenHoehe + AchsenHoehe);
    ui->ScrollBoxWoche->horizontalScrollBar()->setSingleStep(masse_.SlotBreite);
    WerkzeugleisteEinrichten();
    LegendeEinrichten();
    Eingabe(0);
    ui->TntPaintBoxX->update();
    ui->TntPaintBoxY->update();
}

void TFrameSZG::Aktualisieren()
{
    if (isHidden())
        return;
    const TP* program = CurrentProgram();
    if (program == nullptr) {
        for (auto& tag : marken_->Start)
            tag.fill(0);
        for (auto& tag : marken_->Zustand)
            tag.fill(0);
    } else {
        // The band comes from the astro year of today's year; the astro
        // settings compute it again when the location or an offset changes.
        const int jahr = std::clamp(Heute().year(), ErstesJahr, LetztesJahr);
        if ((K() & KindBits::AstroChannel) != 0 && YearData.Jahr != jahr)
            ComputeAstroYear(jahr);
        BuildWeekTimeline(AktKanal, AktProgramm);
        StartMarkenFuellen(*program, masse_.RasterMinuten, marken_->Start);
        ZustandMarkenFuellen(WData[AktKanal][AktProgramm], masse_.RasterMinuten, AstroBandVonKanal(AktKanal),
            marken_->Zustand);
    }
    ui->TntPaintBoxWoche->update();
    GraphAccessibleReset(ui->TntPaintBoxWoche);
}

void TFrameSZG::RasterGewaehlt(int index)
{
    rasterWahl_ = std::clamp(index, 0, GraphRasterAnzahl - 1);
    Initialisieren();
    Aktualisieren();
}

bool TFrameSZG::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        if (TeilMalen(watched, static_cast<QPaintEvent*>(event)->rect()))
            return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::Leave:
        if (MausEreignis(watched, event))
            return true;
        break;
    case QEvent::KeyPress:
        // Escape puts the tools away and ends the selection.
        if (watched == ui->ScrollBoxWoche && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            ClearAllSelections();
            WerkzeugWaehlen(GraphCode::Auswahl);
            SeiteAktualisieren();
            return true;
        }
        break;
    case QEvent::Resize:
        if (watched == ui->PanelSZGToolbox)
            LegendePlatzieren();
        if (watched == ui->ScrollBoxWoche && isVisible()) {
            Initialisieren();
            Aktualisieren();
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void TFrameSZG::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        TexteSetzen();
        LegendeEinrichten();
    }
    QFrame::changeEvent(event);
}
