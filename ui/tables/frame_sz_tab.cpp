// The switching-time table: its creation, the columns the current channel
// shows, and the frame's own events. Its painting, mouse and keys, and
// storing live in frame_sz_tab_paint.cpp, frame_sz_tab_mouse.cpp and
// frame_sz_tab_store.cpp.

#include "tables/frame_sz_tab.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_sz_tab.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/canvas.h"
#include "drawing/check_boxes.h"
#include "grid/draw_grid.h"
#include "project/project_globals.h"
#include "rules/project_check.h"
#include "rules/selections.h"
#include "rules/sz_rules.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "tables/entry_grid.h"
#include "tables/row_selection.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

std::array<int, SZColCount> SZTabSpalten(uint32_t kanalArt)
{
    std::array<int, SZColCount> w = SZTabSpaltenBreiten;
    if ((kanalArt & KindBits::Pulses) == 0)
        w[SZColImpuls] = -1;
    if ((kanalArt & KindBits::Cycles) == 0)
        w[SZColPuls] = w[SZColPause] = w[SZColZyklusEnde] = w[SZColEndTag] = -1;
    if ((kanalArt & KindBits::Periods) == 0)
        w[SZColZweiteTage] = w[SZColZweiteZeit] = -1;
    if ((kanalArt & KindBits::TypeColumn) == 0)
        w[SZColArt] = -1;
    return w;
}

int SZTabBreite(const std::array<int, SZColCount>& widths)
{
    int sum = 0;
    for (const int w : widths)
        if (w >= 0)
            sum += w + 1;
    return sum + 20;
}

TFrameSZTab::TFrameSZTab(QWidget* parent) : QFrame(parent), ui(std::make_unique<Ui::TFrameSZTab>())
{
    ui->setupUi(this);
    setFont(ArialPixel(12));
    TDrawGrid* grid = ui->TntDrawGridSZTab;
    grid->setFont(ArialPixel(11));
    EintragsGridEinrichten(grid, SZColCount, Qt::Vertical);
    grid->OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rect, GridDrawStates) { DrawCell(p, c, r, rect); };
    grid->OnMouseDown = [this](const TGridMouse& m) { MouseDown(m); };
    grid->OnMouseMove = [this](const TGridMouse& m) { MouseMove(m); };
    grid->OnMouseUp = [this](const TGridMouse& m) { MouseUp(m); };
    grid->CellText = [this](int c, int r) { return CellText(c, r); };
    grid->OnKeyDown = [this](QKeyEvent* e) { return TagesTaste(e) || ZeitTaste(e); };
    connect(grid, &TDrawGrid::TopLeftChanged, this, [this] { TopLeftChanged(); });
    auswahl_ = std::make_unique<TZeilenAuswahl>(grid, ankerZeile_,
        TZeilenRegeln{[this] { return Anzahl(); },
            [this](int i) {
                TSchaltzeit* e = Eintrag(i);
                return e != nullptr ? &e->Selected : nullptr;
            },
            SelectSZRange, AnySZSelected, CommitSZRange});

    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("TntComboBoxSZ"));
    combo_->setFont(ArialPixel(11));
    combo_->hide();
    connect(combo_, &QComboBox::activated, this, [this](int i) { KomboGewaehlt(i); });
    ZellenKomboEinrichten(combo_, grid);


    for (const TCheckBild b : {TCheckBild::TransparentChecked, TCheckBild::TransparentUnchecked, TCheckBild::CheckedM,
             TCheckBild::TransparentDisabledChecked})
        bilder_[static_cast<size_t>(b)] = CheckBild(b);

    SetEingabeBesitzer(this, [this](uint32_t id) { CombosVerbergen(id); });
    const std::array<int, SZColCount> w = SZTabSpalten(0);
    for (int c = 0; c < SZColCount; ++c)
        grid->SetColWidth(c, w[c]);
}

TFrameSZTab::~TFrameSZTab() = default;

TDrawGrid* TFrameSZTab::Grid() const
{
    return ui->TntDrawGridSZTab;
}

uint32_t TFrameSZTab::K() const
{
    return KanalGueltig(AktKanal) ? DeviceInfo.KanalArt[AktKanal] : 0;
}

int TFrameSZTab::Anzahl() const
{
    const TP* p = TabellenProgramm();
    return p != nullptr ? static_cast<int>(p->SZ.size()) : 0;
}

TSchaltzeit* TFrameSZTab::Eintrag(int index) const
{
    TP* p = TabellenProgramm();
    if (p == nullptr || index < 0 || index >= static_cast<int>(p->SZ.size()))
        return nullptr;
    return &p->SZ[static_cast<size_t>(index)];
}

// ---- Life cycle -------------------------------------------------------------------

void TFrameSZTab::Initialisieren()
{
    if (KanalIstSignalZiel(AktKanal)) {
        hide();
        return;
    }
    show();
    TDrawGrid* grid = ui->TntDrawGridSZTab;
    const std::array<int, SZColCount> w = SZTabSpalten(K());
    for (int c = 0; c < SZColCount; ++c)
        grid->SetColWidth(c, w[c]);
    grid->setFixedWidth(SZTabBreite(w));
    auswahl_->Zuruecksetzen();
    NaechsterZustand = 1;
    grid->viewport()->update();
}

void TFrameSZTab::Aktualisieren()
{
    if (isHidden())
        return;
    TDrawGrid* grid = ui->TntDrawGridSZTab;
    EintragsZeilen(grid, Anzahl());
    CheckSZEntries(AktKanal, AktProgramm);
    UpdateChannelErrorFlag(AktKanal);
    grid->viewport()->update();
}

void TFrameSZTab::ZeileZeigen(int i)
{
    EintragZeigen(ui->TntDrawGridSZTab, i);
}

void TFrameSZTab::ZeileWaehlen(int r)
{
    if (r < ui->TntDrawGridSZTab->RowCount())
        ui->TntDrawGridSZTab->SetCurrentRow(r);
}

void TFrameSZTab::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ui->TntDrawGridSZTab->viewport()->update();
    }
    QFrame::changeEvent(event);
}

void TFrameSZTab::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (MainForm != nullptr && MainForm->ProjektStatus() != 0)
        Eingabe(0);
}
