#include "graph/frame_szg.h"

#include "shell/clipboard_commands.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_szg.h"

#include "astro/astro.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/canvas.h"
#include "drawing/cursors.h"
#include "drawing/system_colors.h"
#include "graph/graph_accessible.h"
#include "graph/graph_range.h"
#include "graph/graph_renderer.h"
#include "io/clock.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "rules/field_codes.h"
#include "rules/selections.h"
#include "rules/sz_rules.h"
#include "rules/week_timeline.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "tables/frame_sz_tab.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/weekday_masks.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int MessageDeviceDoesNotSupportAll = 52;
constexpr int ScrollIntervallMs = 10;
constexpr int StreifenHoehe = 10;
constexpr int AchsenHoehe = 32;
constexpr int KnopfTop = 4;
constexpr int TKnopfBreite = 80;
constexpr int KnopfSchritt = 88;
constexpr int ErsterFreierPlatz = 376;
constexpr int EndlosMaske = 0x01;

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

bool AutoScrollCode(uint32_t code)
{
    using namespace GraphCode;
    return code == Bereich || code == BereichZiehen || code == Zyklus || code == EinAus || code == PeriodeEin
        || code == PeriodeAus;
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

QToolButton* TFrameSZG::TWerkzeug(int n) const
{
    return n >= 3 && n <= 8 ? tKnoepfe_[static_cast<size_t>(n - 3)] : nullptr;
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
        const int jahr = std::clamp(Heute().year(), 2008, 2099);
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

void TFrameSZG::TexteSetzen()
{
    ui->TntSpeedButtonEin->setText(EinText());
    ui->TntSpeedButtonAus->setText(AusText());
    ui->TntSpeedButtonEinAus->setText(EinPlusAusText());
    ui->TntSpeedButtonFixEin->setText(SZStatusText(3));
    ui->TntSpeedButtonFixAus->setText(SZStatusText(2));
    ui->TntSpeedButtonFixEin->setToolTip(ZeichnenPeriodeText(3));
    ui->TntSpeedButtonFixAus->setToolTip(ZeichnenPeriodeText(2));
    for (QToolButton* b : tKnoepfe_)
        b->setToolTip(tr_("Draw Register"));
}

void TFrameSZG::WerkzeugleisteEinrichten()
{
    const uint32_t k = K();
    const bool perioden = (k & KindBits::Periods) != 0;
    const bool tZustaende = (DeviceInfo.FlagsA & FlagA::PointPeriodStates) != 0;
    TexteSetzen();
    ui->TntSpeedButtonEin->setVisible(!perioden);
    ui->TntSpeedButtonAus->setVisible(!perioden);
    ui->TntSpeedButtonEinAus->setVisible(!perioden && !tZustaende);
    ui->TntSpeedButtonImpulsEin->setVisible((k & KindBits::Pulses) != 0);
    ui->TntSpeedButtonImpulsAus->setVisible((k & KindBits::Pulses) != 0);
    ui->TntSpeedButtonZyklus->setVisible((k & KindBits::Cycles) != 0);
    ui->TntSpeedButtonFixEin->setVisible(perioden && !tZustaende);
    ui->TntSpeedButtonFixAus->setVisible(perioden && !tZustaende);
    for (QToolButton* b : tKnoepfe_)
        b->setVisible(tZustaende);

    // A button is as wide as its place, or as its caption needs in a long
    // language.
    const auto breite = [](QToolButton* b, int mindestens) {
        b->resize(std::max(mindestens, b->sizeHint().width()), 25);
    };
    for (QToolButton* b : {ui->TntSpeedButtonEin, ui->TntSpeedButtonAus, ui->TntSpeedButtonFixEin,
             ui->TntSpeedButtonFixAus})
        breite(b, 84);
    breite(ui->TntSpeedButtonEinAus, (DeviceInfo.FlagsA & FlagA::TariffStates) != 0 ? 150 : 97);
    for (QToolButton* b : {ui->TntSpeedButtonImpulsEin, ui->TntSpeedButtonImpulsAus, ui->TntSpeedButtonZyklus})
        breite(b, TKnopfBreite);
    const int ersterPlatz = 200;
    const auto paar = [&](QToolButton* erster, QToolButton* zweiter) {
        erster->move(ersterPlatz, KnopfTop);
        zweiter->move(std::max(288, ersterPlatz + erster->width() + 4), KnopfTop);
        return zweiter->geometry().right() + 5;
    };
    int x = ErsterFreierPlatz;
    if (perioden)
        x = std::max(x, paar(ui->TntSpeedButtonFixEin, ui->TntSpeedButtonFixAus));
    else if (tZustaende)
        x = std::max(x, paar(ui->TntSpeedButtonAus, ui->TntSpeedButtonEin));
    else
        x = std::max(x, paar(ui->TntSpeedButtonEin, ui->TntSpeedButtonAus));
    if (tZustaende)
        x += 6 * KnopfSchritt;
    // The further tools follow one another after the fixed places.
    for (QToolButton* b : {ui->TntSpeedButtonEinAus, ui->TntSpeedButtonImpulsEin, ui->TntSpeedButtonImpulsAus,
             ui->TntSpeedButtonZyklus}) {
        if (b->isHidden())
            continue;
        b->move(x, KnopfTop);
        x += b->width() + 8;
    }
    KnopfZeigen(Code());
}

void TFrameSZG::LegendeEinrichten()
{
    const QString text = AstroAktivText(AktKanal);
    if (text.isEmpty()) {
        ui->PanelKommentar->hide();
        return;
    }
    ui->TntLabelKommentar->setText(text);
    const int labelBreite = ui->TntLabelKommentar->fontMetrics().horizontalAdvance(text) + 4;
    ui->TntLabelKommentar->resize(labelBreite, ui->TntLabelKommentar->height());
    ui->PanelKommentar->resize(ui->TntLabelKommentar->x() + labelBreite + 6, ui->PanelKommentar->height());
    LegendePlatzieren();
    ui->PanelKommentar->show();
    ui->PaintBoxKommentar->update();
    ui->PaintBoxKommentarLeft->update();
}

// The legend stands at the right end of the tool bar, never over a tool.
void TFrameSZG::LegendePlatzieren()
{
    int rechts = 0;
    for (const auto& [b, code] : knoepfe_)
        if (!b->isHidden())
            rechts = std::max(rechts, b->geometry().right());
    const int x = ui->PanelSZGToolbox->width() - ui->PanelKommentar->width() - 10;
    ui->PanelKommentar->move(std::max(x, rechts + 10), KnopfTop);
}

void TFrameSZG::KnopfZeigen(uint32_t code)
{
    using namespace GraphCode;
    uint32_t knopf = code;
    if (!ZeichenWerkzeug(code))
        knopf = Auswahl;
    else if (code == AusEin)
        knopf = EinAus;
    else if (code == ZyklusEnde || code == ZyklusEndeGesetzt)
        knopf = Zyklus;
    else if (code == PeriodeEinEnde || code == PeriodeEinEndeGesetzt)
        knopf = PeriodeEin;
    else if (code == PeriodeAusEnde || code == PeriodeAusEndeGesetzt)
        knopf = PeriodeAus;
    for (const auto& [b, c] : knoepfe_)
        b->setChecked(c == knopf);
}

void TFrameSZG::KnopfGeklickt(uint32_t code)
{
    if (code == GraphCode::EinAus && (Code() == GraphCode::EinAus || Code() == GraphCode::AusEin)) {
        KnopfZeigen(Code());
        return;
    }
    WerkzeugWaehlen(code);
    // A click on the tool already down toggled it up: it stays down.
    KnopfZeigen(Code());
}

void TFrameSZG::EingabeEnde(uint32_t id)
{
    const uint32_t code = id & ~EditPartBits;
    KnopfZeigen(code);
    if (code != GraphCode::Bereich && code != GraphCode::BereichZiehen && AnySZMarked()) {
        ClearSZMarks();
        SeiteAktualisieren();
    }
}

void TFrameSZG::WerkzeugWaehlen(uint32_t code)
{
    Eingabe(code);
    ModusZuruecksetzen();
}

void TFrameSZG::ModusZuruecksetzen()
{
    if (editor_.Maus.Rand != GraphRand::Zurueckgesetzt) {
        editor_.Maus.Rand = GraphRand::Zurueckgesetzt;
        Aktualisieren();
    }
}

// ---- Range operations -----------------------------------------------------------

void TFrameSZG::MarkierungKopieren()
{
    if (const TP* program = CurrentProgram())
        ::MarkierungKopieren(*program, editor_.Bereich(), masse_.RasterMinuten, CopyBuffer);
}

void TFrameSZG::MarkierungLoeschen()
{
    if (TP* program = CurrentProgram())
        ::MarkierungLoeschen(*program, editor_.Bereich(), masse_.RasterMinuten);
}

bool TFrameSZG::MarkierungEinfuegen()
{
    const TGraphVersatz v = Code() == GraphCode::BereichZiehen
        ? VersatzZiehen(editor_.Verschieben, editor_.Maus, masse_.RasterMinuten)
        : VersatzEinfuegen(editor_.Bereich(), CopyBuffer, masse_.RasterMinuten);
    return ::MarkierungEinfuegen(CopyBuffer, v, AktKanal, AktProgramm);
}

// ---- Mouse ---------------------------------------------------------------------

TGraphPunkt TFrameSZG::PunktAusPixel(const QPoint& pos) const
{
    const int P = ui->ScrollBoxWoche->horizontalScrollBar()->value();
    const int V = std::min(ui->ScrollBoxWoche->viewport()->width(), masse_.Breite());
    return ::PunktAusPixel(pos.x(), pos.y(), masse_, P, V);
}

void TFrameSZG::CursorSetzen(Qt::KeyboardModifiers mods)
{
    QWidget* g = ui->TntPaintBoxWoche;
    const uint32_t code = Code();
    if (ZeichenWerkzeug(code))
        g->setCursor(Qt::CrossCursor);
    else if (code == GraphCode::Bereich && PunktImBereich(editor_.Bereich(), editor_.Maus))
        g->setCursor(Qt::SizeAllCursor);
    else if (code == GraphCode::BereichZiehen && (mods & Qt::ControlModifier) != 0)
        g->setCursor(ProgramCursor(CrArrowPlus));
    else
        g->setCursor(Qt::ArrowCursor);
}

void TFrameSZG::KontextMenue(const QPoint& globalPos)
{
    if (MainForm != nullptr && MainForm->ClipboardCommands() != nullptr)
        MainForm->ClipboardCommands()->EditPopupZeigen(globalPos);
}

void TFrameSZG::MausDown(QMouseEvent* event)
{
    if (AnySZSelected()) {
        ClearAllSelections();
        SeiteAktualisieren();
    }
    editor_.Maus = PunktAusPixel(event->position().toPoint());
    letzteMaus_ = ui->TntPaintBoxWoche->mapTo(ui->ScrollBoxWoche->viewport(), event->position().toPoint());
    const Qt::MouseButtons buttons = event->buttons();
    const bool links = (buttons & Qt::LeftButton) != 0;
    const bool rechts = (buttons & Qt::RightButton) != 0;
    if (links && !rechts) {
        editor_.Ziehen = true;
        if (Code() == GraphCode::Bereich && PunktImBereich(editor_.Bereich(), editor_.Maus)) {
            // The drag of a range is no new field: the editors stay as they are.
            AktEingabe = GraphCode::BereichZiehen;
            editor_.Verschieben = editor_.Maus;
            CursorSetzen(event->modifiers());
        } else {
            editor_.Start = editor_.Ende = editor_.Maus;
            if (!ZeichenWerkzeug(Code()))
                WerkzeugWaehlen(GraphCode::Bereich);
        }
        if (buttons == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
            TP* program = CurrentProgram();
            const int i = offenerEintrag_;
            // The list may have changed since the first click (undo, the
            // table): only the entry drawn then gets its end.
            const bool offen = program != nullptr && i >= 0 && i < static_cast<int>(program->SZ.size());
            const uint8_t tagBit = WochentagBit(GespeicherterTag(editor_.Maus.Zeile));
            const TZeit zeit = SlotZeit(editor_.Maus.Slot, masse_.RasterMinuten);
            const uint32_t code = Code();
            if (code == GraphCode::ZyklusEnde) {
                if (offen && program->SZ[static_cast<size_t>(i)].Ty == SZKindCycle) {
                    TSchaltzeit& e = program->SZ[static_cast<size_t>(i)];
                    if (GleicheZelle(editor_.Maus, editor_.ZyklusStart)) {
                        e.En = TZeit{0, 0, 0};
                        e.Ed = EndlosMaske;
                    } else {
                        e.En = zeit;
                        e.Ed = tagBit;
                    }
                    Gespeichert();
                }
                Eingabe(GraphCode::ZyklusEndeGesetzt);
                SeiteAktualisieren();
            } else if (code == GraphCode::PeriodeEinEnde || code == GraphCode::PeriodeAusEnde) {
                if (offen && program->SZ[static_cast<size_t>(i)].Ty == SZKindPeriod) {
                    TSchaltzeit& e = program->SZ[static_cast<size_t>(i)];
                    e.Fe = zeit;
                    e.Fd = tagBit;
                    Gespeichert();
                }
                Eingabe(code == GraphCode::PeriodeEinEnde ? GraphCode::PeriodeEinEndeGesetzt
                                                          : GraphCode::PeriodeAusEndeGesetzt);
                SeiteAktualisieren();
            }
        }
    } else if (rechts && !links) {
        if (Code() == GraphCode::Bereich && PunktImBereich(editor_.Bereich(), editor_.Maus)) {
            KontextMenue(event->globalPosition().toPoint());
        } else if (!ZeichenWerkzeug(Code())) {
            editor_.Start = editor_.Ende = editor_.Maus;
            WerkzeugWaehlen(GraphCode::Bereich);
            if (TP* program = CurrentProgram())
                TagMarkenSetzen(*program, editor_.Bereich(), masse_.RasterMinuten);
            SeiteAktualisieren();
            KontextMenue(event->globalPosition().toPoint());
        }
    } else if (links && rechts) {
        WerkzeugWaehlen(GraphCode::Bereich);
        Eingabe(0);
    }
    ui->ScrollBoxWoche->setFocus();
    ui->TntPaintBoxWoche->update();
}

void TFrameSZG::MausMove(const QPoint& pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    editor_.Maus = PunktAusPixel(pos);
    letzteMaus_ = ui->TntPaintBoxWoche->mapTo(ui->ScrollBoxWoche->viewport(), pos);
    if ((buttons & Qt::LeftButton) != 0 && (buttons & Qt::RightButton) == 0) {
        if (Code() != GraphCode::BereichZiehen)
            editor_.Ende = editor_.Maus;
        editor_.Ziehen = true;
    } else {
        editor_.Ziehen = false;
    }
    CursorSetzen(mods);
    if (!timer_->isActive() && editor_.Ziehen && ui->ScrollBoxWoche->horizontalScrollBar()->isVisible()
        && AutoScrollCode(Code()) && (editor_.Maus.Rand & (GraphRand::Links | GraphRand::Rechts)) != 0)
        timer_->start();
    ui->TntPaintBoxWoche->update();
}

void TFrameSZG::TimerSZGTimer()
{
    QScrollBar* bar = ui->ScrollBoxWoche->horizontalScrollBar();
    if ((editor_.Maus.Rand & GraphRand::Links) != 0)
        bar->setValue(bar->value() - masse_.SlotBreite);
    if ((editor_.Maus.Rand & GraphRand::Rechts) != 0)
        bar->setValue(bar->value() + masse_.SlotBreite);
    if (!editor_.Ziehen) {
        TimerStoppen();
        return;
    }
    // The mouse stands where it stood in the scroll box; under it the grid
    // has moved. The drag goes on from there without moving the cursor.
    const QPoint imGitter = ui->TntPaintBoxWoche->mapFrom(ui->ScrollBoxWoche->viewport(), letzteMaus_);
    MausMove(imGitter, Qt::LeftButton, QGuiApplication::queryKeyboardModifiers());
}

void TFrameSZG::TimerStoppen()
{
    timer_->stop();
}

void TFrameSZG::MausUp(QMouseEvent* event)
{
    TimerStoppen();
    if (!editor_.Ziehen || (event->buttons() & Qt::LeftButton) != 0)
        return;
    editor_.Ziehen = false;
    Loslassen((event->modifiers() & Qt::ControlModifier) != 0);
}

void TFrameSZG::Loslassen(bool ctrl)
{
    const uint32_t code = Code();
    if (ZeichenWerkzeug(code)) {
        Zeichnen();
    } else if (code == GraphCode::Bereich) {
        if (TP* program = CurrentProgram()) {
            TagMarkenSetzen(*program, editor_.Bereich(), masse_.RasterMinuten);
            EndMarkenSetzen(*program, editor_.Bereich(), masse_.RasterMinuten);
        }
        SeiteAktualisieren();
    } else if (code == GraphCode::BereichZiehen) {
        BereichVerschieben(ctrl);
    }
    ui->TntPaintBoxWoche->update();
}

void TFrameSZG::Zeichnen()
{
    using namespace GraphCode;
    TP* program = CurrentProgram();
    if (program == nullptr)
        return;
    const uint32_t code = Code();
    const TGezeichnet g = GraphEintragZeichnen(code, editor_.Start, editor_.Maus, editor_.Bereich(),
        masse_.RasterMinuten);
    int zeile = -1;
    const int vorher = static_cast<int>(program->SZ.size());
    if (g.Neu && !SZEntryFitsProgram(g.Eintrag, AktProgramm)) {
        // Drawn where the device keeps this program's time ranges: nothing
        // is added, as a paste would add nothing.
        SeiteAktualisieren();
        if (MainForm != nullptr)
            MainForm->Meldung(MessageDeviceDoesNotSupportAll);
        return;
    }
    if (g.Neu) {
        if (g.Anhaengen) {
            program->SZ.push_back(g.Eintrag);
            zeile = vorher;
        } else {
            zeile = AddOrMergeSZEntry(g.Eintrag, AktKanal, AktProgramm);
        }
        if (g.Zweiter)
            zeile = AddOrMergeSZEntry(g.ZweiterEintrag, AktKanal, AktProgramm);
    }
    const bool geklickt = GleicheZelle(editor_.Maus, editor_.Start);
    switch (code) {
    case EinAus:
        if (!g.Zweiter)
            WerkzeugWaehlen(AusEin);
        break;
    case AusEin:
        if (!g.Zweiter)
            WerkzeugWaehlen(EinAus);
        break;
    case Zyklus:
    case PeriodeEin:
    case PeriodeAus:
        if (geklickt) {
            editor_.ZyklusStart = editor_.Maus;
            offenerEintrag_ = code == Zyklus ? vorher : zeile;
            Eingabe(code == Zyklus ? ZyklusEnde : code == PeriodeEin ? PeriodeEinEnde : PeriodeAusEnde);
        }
        break;
    case ZyklusEndeGesetzt:
        Eingabe(Zyklus);
        break;
    case PeriodeEinEndeGesetzt:
        Eingabe(PeriodeEin);
        break;
    case PeriodeAusEndeGesetzt:
        Eingabe(PeriodeAus);
        break;
    default:
        break;
    }
    // The second-click modes changed nothing on release: no undo step of
    // their own.
    if (g.Neu)
        Gespeichert();
    SeiteAktualisieren();
    if (zeile >= 0 && FrameSZTab != nullptr)
        FrameSZTab->ZeileWaehlen(zeile + 1);
}

void TFrameSZG::BereichVerschieben(bool ctrl)
{
    TP* program = CurrentProgram();
    const TGraphBereich b = editor_.Bereich();
    const bool eineZelle = b.ZeileVon == b.ZeileBis && b.SlotVon == b.SlotBis;
    const int dSlots = editor_.Maus.Slot - editor_.Verschieben.Slot;
    const int dZeilen = editor_.Maus.Zeile - editor_.Verschieben.Zeile;
    if (program != nullptr && eineZelle && !GleicheZelle(editor_.Maus, editor_.Verschieben)
        && EndeVerschieben(*program, editor_.Verschieben, dSlots, dZeilen, masse_.RasterMinuten)) {
        // Only the end of an entry was dragged.
        Gespeichert();
    } else if (program != nullptr && !GleicheZelle(editor_.Maus, editor_.Verschieben)) {
        const std::vector<TSchaltzeit> vorher = program->SZ;
        MarkierungKopieren();
        if (!ctrl)
            MarkierungLoeschen();
        const bool alle = MarkierungEinfuegen();
        // A move that could not place every entry would lose the ones it
        // removed: it leaves the program as it was.
        if (!alle && !ctrl)
            program->SZ = vorher;
        Gespeichert();
        if (!alle && MainForm != nullptr)
            MainForm->Meldung(MessageDeviceDoesNotSupportAll);
    }
    WerkzeugWaehlen(GraphCode::Auswahl);
    ClearAllSelections();
    SeiteAktualisieren();
}

// ---- Painting and events ------------------------------------------------------------

QStringList TFrameSZG::Hinweis() const
{
    TGraphBild bild;
    bild.Masse = &masse_;
    bild.Marken = marken_.get();
    bild.Programm = CurrentProgram();
    bild.Editor = editor_;
    bild.Editor.Code = Code();
    bild.ScrollPos = ui->ScrollBoxWoche->horizontalScrollBar()->value();
    bild.SichtBreite = ui->ScrollBoxWoche->viewport()->width();
    return HinweisText(bild);
}

void TFrameSZG::GitterPaint(const QRect& clip)
{
    QPainter p(ui->TntPaintBoxWoche);
    p.setFont(font());
    TGraphBild bild;
    bild.Masse = &masse_;
    bild.Marken = marken_.get();
    bild.Programm = CurrentProgram();
    bild.Editor = editor_;
    bild.Editor.Code = Code();
    bild.Editor.PunktPeriodenZustaende = (DeviceInfo.FlagsA & FlagA::PointPeriodStates) != 0;
    bild.Editor.Daemmerung = (DeviceInfo.FlagsA & FlagA::TwilightIntegrated) != 0;
    bild.ScrollPos = ui->ScrollBoxWoche->horizontalScrollBar()->value();
    bild.SichtBreite = ui->ScrollBoxWoche->viewport()->width();
    GitterMalen(p, bild, clip);
}

bool TFrameSZG::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* gitter = ui->TntPaintBoxWoche;
    switch (event->type()) {
    case QEvent::Paint:
        if (watched == gitter) {
            // The scroll box exposes only what shows of the wide grid.
            GitterPaint(static_cast<QPaintEvent*>(event)->rect());
            return true;
        }
        if (watched == ui->TntPaintBoxX) {
            QPainter p(ui->TntPaintBoxX);
            p.setFont(font());
            ZeitachseMalen(p, masse_, ui->TntPaintBoxX->width());
            return true;
        }
        if (watched == ui->TntPaintBoxXTop) {
            QPainter p(ui->TntPaintBoxXTop);
            p.fillRect(ui->TntPaintBoxXTop->rect(), QColor(0xFF, 0xFF, 0xFF));
            return true;
        }
        if (watched == ui->TntPaintBoxY) {
            QPainter p(ui->TntPaintBoxY);
            p.setFont(font());
            TagachseMalen(p, masse_, ui->TntPaintBoxY->width(), ui->TntPaintBoxY->height());
            return true;
        }
        if (watched == ui->PaintBoxKommentarLeft) {
            QPainter p(ui->PaintBoxKommentarLeft);
            p.fillRect(ui->PaintBoxKommentarLeft->rect(),
                (K() & KindBits::AstroChannel) != 0 ? GraphFarbeQColor(GraphFarbe::AstroBand)
                                                    : SysColor(SystemColor::BtnFace));
            return true;
        }
        if (watched == ui->PaintBoxKommentar) {
            QPainter p(ui->PaintBoxKommentar);
            p.fillRect(ui->PaintBoxKommentar->rect(),
                (DeviceInfo.FlagsA & FlagA::TwilightIntegrated) != 0 ? GraphFarbeQColor(GraphFarbe::AstroBand)
                                                                     : GraphFarbeQColor(GraphFarbe::AstroSicher));
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched == gitter) {
            MausDown(static_cast<QMouseEvent*>(event));
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (watched == gitter) {
            auto* m = static_cast<QMouseEvent*>(event);
            MausMove(m->position().toPoint(), m->buttons(), m->modifiers());
            return true;
        }
        // Beside the grid the hover label and the previews go.
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            ModusZuruecksetzen();
        break;
    case QEvent::MouseButtonRelease:
        if (watched == gitter) {
            MausUp(static_cast<QMouseEvent*>(event));
            return true;
        }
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
    case QEvent::Leave:
        if (watched == gitter && !editor_.Ziehen)
            ModusZuruecksetzen();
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
