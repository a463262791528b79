/*
 * Shows and edits the current channel's lux thresholds, on and off, and its two switching delays.
 * The grid has a caption row and a weekday column; it has seven day rows when the device keeps lux
 * per weekday and one row when it keeps a single pair, and otherwise a comment panel takes its
 * place. A left click on a value cell opens the shared lux editor, a left drag from the weekday
 * column copies a day's pair onto the rows passed over, and a right click opens the copy menu. All
 * of these keep their state in the shared AktEingabe, AktZeile and AktSpalte together with
 * dragRow_, and every stored change passes through Geaendert.
 */
#include "pages/frame_light.h"

#include "rules/field_code_table.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_light.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/canvas.h"
#include "drawing/glyphs.h"
#include "drawing/grid_colors.h"
#include "drawing/system_colors.h"
#include "editors/frame_auswahl.h"
#include "editors/frame_lux.h"
#include "editors/frame_zeit.h"
#include "editors/right_edit.h"
#include "grid/draw_grid.h"
#include "pages/page_hosting.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "rules/time_parts.h"
#include "shell/clipboard_commands.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "shell/popup_accessible.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/weekday_masks.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

using namespace FieldCodes::Light;

// Background of the On caption cell; Hellrot below is the background of the Off caption cell.
const QColor Hellgruen(0x80, 0xFF, 0x80);
const QColor Hellrot(0xFF, 0x60, 0x60); // 0x6060FF in the old BGR order

TK* Kanal()
{
    // Null when AktKanal is not a valid channel; each function in this file checks the result
    // before it touches Data.K.
    return KanalGueltig(AktKanal) ? &Data.K[AktKanal] : nullptr;
}

// The stored weekday of a grid row; rows outside 1..7 have none. The one
// row of a device with a single lux pair is day 1, the pair the printout,
// the CSV export and the memory image take, whatever the first weekday.
int Tag(int row)
{
    // On a per-weekday device, row 3 for example maps through WochentagVerschieben; on a
    // single-pair device, every row from 1 to 7 gives day 1.
    if (row < 1 || row > 7)
        return 0;
    return (DeviceInfo.FlagsA & FlagA::LuxPerWeekday) ? WochentagVerschieben(row) : 1;
}

} // namespace

TFrameLight::TFrameLight(QWidget* parent) : TPageFrame(parent), ui(std::make_unique<Ui::TFrameLight>())
{
    ui->setupUi(this);
    setFont(ArialPixel(12));
    ui->TntLabelLightLux->setFont(ArialPixel(12, true));
    ui->TntLabelLightVerz->setFont(ArialPixel(12, true));
    ui->ImagePoti->setPixmap(ToolGlyph(QStringLiteral("POTI")).pixmap(24, 24));
    TDrawGrid* grid = ui->DrawGridLightLux;
    grid->setFont(ArialPixel(11));
    // Three columns (weekday, On, Off) and eight rows (captions plus up to seven days);
    // Initialisieren cuts the rows down to what the device holds.
    grid->SetColCount(3);
    grid->SetRowCount(8);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetDefaultColWidth(72);
    grid->SetColWidth(0, 40);
    grid->SetDefaultRowHeight(24);
    grid->SetScrollBars({});
    grid->SetOptions(GridOption::FixedVertLine | GridOption::FixedHorzLine | GridOption::VertLine
        | GridOption::HorzLine | GridOption::EditByKeys);
    grid->setFixedWidth(190);
    // The grid draws cells and reports the mouse through these callbacks, so all cell logic stays
    // in this frame.
    grid->OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rect, GridDrawStates) { DrawCell(p, c, r, rect); };
    grid->OnMouseDown = [this](const TGridMouse& m) { MouseDown(m); };
    grid->OnMouseMove = [this](const TGridMouse& m) { MouseMove(m); };
    grid->OnMouseUp = [this](const TGridMouse& m) { MouseUp(m); };
    grid->CellText = [this](int c, int r) { return CellText(c, r); };

    InstallPopupMenuAccessibility();
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("TntPopupMenuLux"));
    copyToAll_ = menu_->addAction(QString());
    copyToAll_->setObjectName(QStringLiteral("CopyToAll"));
    copyToOn_ = menu_->addAction(QString());
    copyToOn_->setObjectName(QStringLiteral("CopyToOn"));
    copyToOff_ = menu_->addAction(QString());
    copyToOff_->setObjectName(QStringLiteral("CopyToOff"));
    connect(copyToAll_, &QAction::triggered, this, &TFrameLight::CopyToAllClick);
    connect(copyToOn_, &QAction::triggered, this, &TFrameLight::CopyToOnClick);
    connect(copyToOff_, &QAction::triggered, this, &TFrameLight::CopyToOffClick);
    // Repainting when the menu opens shows the cell or row it will act on as marked.
    connect(menu_, &QMenu::aboutToShow, this, [this] { ui->DrawGridLightLux->viewport()->update(); });
    // Called with null, changeEvent sets the menu texts and accessible names once without running
    // retranslateUi, which setupUi has just done, and without calling the base class.
    changeEvent(nullptr);

    for (QLineEdit* e : {ui->EditLightVerzEin, ui->EditLightVerzAus}) {
        e->installEventFilter(this);
        e->setContextMenuPolicy(Qt::NoContextMenu);
        EngesFeld(e);
    }
    // The panels get the filter so that a press on them ends the current edit and clears the
    // grid's marks.
    for (QWidget* w : {ui->PanelNoctaLightLux, ui->PanelNoctaLightVerz})
        w->installEventFilter(this);
    // Ending an edit elsewhere ends the grid's in-place marks too.
    SetEingabeBesitzer(this, [this](uint32_t id) {
        // The grid's own marking codes are left alone; any other id repaints the grid, and only
        // while the light sheet is the page being shown.
        if (id != FeldLuxZelle && id != FeldLuxZeile && id != FeldLuxZiehen && MainForm != nullptr
            && MainForm->PageControl()->currentWidget() == MainForm->Sheet(TSheet::Light))
            ui->DrawGridLightLux->viewport()->update();
    });
}

TFrameLight::~TFrameLight() = default;

TDrawGrid* TFrameLight::Grid() const
{
    return ui->DrawGridLightLux;
}

int TFrameLight::TagesZeilen() const
{
    // 7 for lux per weekday, 1 for one pair for all days, 0 when the device has neither; if both
    // flags are set, LuxPerWeekday wins.
    return (DeviceInfo.FlagsA & FlagA::LuxPerWeekday) ? 7 : (DeviceInfo.FlagsA & FlagA::LuxAllDays) ? 1 : 0;
}

bool TFrameLight::TagesZeile(int r) const
{
    // Row 0 holds the captions; with a single pair, for example, only row 1 counts as a day row.
    return r >= 1 && r <= TagesZeilen();
}

void TFrameLight::changeEvent(QEvent* event)
{
    if (event == nullptr || event->type() == QEvent::LanguageChange) {
        if (event != nullptr)
            ui->retranslateUi(this);
        copyToAll_->setText(tr_("Copy To All Days"));
        copyToOn_->setText(tr_("Copy To All Days (On)"));
        copyToOff_->setText(tr_("Copy To All Days (Off)"));
        // The menu and the grid take the lux caption as their title and name.
        menu_->setTitle(ui->TntLabelLightLux->text());
        menu_->setAccessibleName(ui->TntLabelLightLux->text());
        // A reader names the grid and the delays by the captions beside them.
        ui->DrawGridLightLux->setAccessibleName(ui->TntLabelLightLux->text());
        ui->EditLightVerzEin->setAccessibleName(ui->TntLabelLightVerz->text() + u' ' + ui->TntLabelLightVerzEin->text());
        ui->EditLightVerzAus->setAccessibleName(ui->TntLabelLightVerz->text() + u' ' + ui->TnTLabelLightVerzAus->text());
        ui->DrawGridLightLux->viewport()->update();
    }
    if (event != nullptr)
        TPageFrame::changeEvent(event);
}

// ---- Life cycle -------------------------------------------------------------------

void TFrameLight::Aktivieren()
{
    // The selection frame and the lux and time editors are shared with other pages, so this page
    // places them and rebinds their change callbacks each time it is activated.
    Einsetzen(FrameAuswahl, ui->PanelAuswahl);
    TakeEditors(this);
    FrameLux->OnChange = [this] { LuxGeaendert(); };
    FrameZeit->OnChange = [this] { ZeitGeaendert(); };
    ZwischenablageArt = ClipFocus::None;
    Initialisieren();
    // The focus is taken only when MainForm reports a nonzero project status.
    if (MainForm != nullptr && MainForm->ProjektStatus() != 0)
        setFocus(Qt::OtherFocusReason);
}

void TFrameLight::Initialisieren()
{
    FrameAuswahl->Anordnen();
    TDrawGrid* grid = ui->DrawGridLightLux;
    const int tage = TagesZeilen();
    int hoehe = 0;
    if (tage > 0) {
        // With 7 days the grid gets 8 rows and a height of 203; with one pair it gets 2 rows and a
        // height of 53.
        grid->SetRowCount(tage + 1);
        grid->setFixedHeight(tage == 7 ? 203 : 53);
        grid->show();
        ui->PanelKommentar->hide();
        hoehe = grid->y() + grid->height();
    } else {
        grid->hide();
        ui->PanelKommentar->show();
        hoehe = ui->PanelKommentar->y() + ui->PanelKommentar->height();
    }
    // hoehe is the bottom of whichever part is shown, and the surrounding panel ends 4 pixels
    // below it.
    ui->PanelNoctaLightLux->setFixedHeight(hoehe + 4);
    // The running edit is cleared before the redisplay, so no old mark is drawn.
    EingabeSetzen(0);
    Anzeigen();
}

void TFrameLight::Anzeigen()
{
    // Without a valid channel, the delay edits keep their previous text.
    if (const TK* k = Kanal(); k != nullptr) {
        ui->EditLightVerzEin->setText(MinSecText(k->VE));
        ui->EditLightVerzAus->setText(MinSecText(k->VA));
    }
    FrameAuswahl->KanaeleFuellen();
    ui->DrawGridLightLux->viewport()->update();
}

// ---- Drawing ------------------------------------------------------------------------

QString TFrameLight::CellText(int col, int row) const
{
    if (row == 0)
        return col == 1 ? tr_("On") + QStringLiteral(" [lx]") : col == 2 ? tr_("Off") + QStringLiteral(" [lx]") : QString();
    // Only per-weekday devices name their rows; the single-pair row has an empty caption.
    if (col == 0)
        return (DeviceInfo.FlagsA & FlagA::LuxPerWeekday) ? WochentagKurz(row, true) : QString();
    const TK* k = Kanal();
    const int d = Tag(row);
    if (k == nullptr || d == 0 || (col != 1 && col != 2))
        return {};
    // Column 1 reads L[0] (on) and column 2 reads L[1] (off), each at the stored day, not at the
    // grid row.
    return ZahlText(k->L[col - 1][d]);
}

void TFrameLight::DrawCell(QPainter& p, int col, int row, const QRect& rect)
{
    const QColor face = SysColor(SystemColor::BtnFace);
    if (row == 0) {
        const QColor back = col == 1 ? Hellgruen : col == 2 ? Hellrot : face;
        p.fillRect(rect, back);
        p.setPen(ContrastTextColor(back));
        TextOut(p, rect.left() + 3, rect.top() + 6, CellText(col, row));
        return;
    }
    if (col == 0) {
        p.fillRect(rect, face);
        p.setPen(ContrastTextColor(face));
        TextOut(p, rect.left() + 3, rect.top() + 6, CellText(col, row));
        return;
    }
    const uint32_t id = AktEingabe;
    // A right-clicked cell (FeldLuxZelle) marks only that cell; the row menu (FeldLuxZeile) and a
    // drag (FeldLuxZiehen) mark the whole row. In these cases AktZeile is the grid row.
    const bool markiert = (id == FeldLuxZelle && AktSpalte == col && AktZeile == row)
        || ((id == FeldLuxZeile || id == FeldLuxZiehen) && AktZeile == row);
    const QColor back = markiert ? DisplayColor(FarbeWeiss) : FarbeWeiss;
    p.fillRect(rect, back);
    p.setPen(ContrastTextColor(back));
    const QString text = CellText(col, row);
    // The values are right-aligned, 4 pixels in from the cell's right edge.
    TextOut(p, rect.right() + 1 - 4 - TextWidth(p, text), rect.top() + 6, text);
    // The drag frame spans both value columns and is drawn only while the column 2 cells are
    // painted.
    if (id != FeldLuxZiehen || col != 2)
        return;
    // The drag frame: thick around the source pair, dashed over the rows it
    // would be copied to.
    const TDrawGrid* grid = ui->DrawGridLightLux;
    const QColor shadow = SysColor(SystemColor::BtnShadow);
    // The rectangle from the On cell of row r0 to the Off cell of row r1.
    const auto paar = [grid](int r0, int r1) {
        const QRect a = grid->CellRect(1, r0);
        const QRect b = grid->CellRect(2, r1);
        return QRect(a.topLeft(), b.bottomRight());
    };
    if (row == AktZeile) {
        QPen pen(shadow, 3);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(paar(AktZeile, AktZeile).adjusted(1, 1, -1, -1));
    }
    // A drag from row 2 onto row 5, for example, draws a dashed frame over rows 2 to 5 while row 5
    // is painted; when dragRow_ equals AktZeile, no dashed frame is drawn.
    if (dragRow_ != AktZeile && row == std::max<int>(dragRow_, AktZeile)) {
        QPen pen(shadow, 1, Qt::DashLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(paar(std::min<int>(dragRow_, AktZeile), row));
    }
}

// ---- Mouse --------------------------------------------------------------------------

void TFrameLight::MouseDown(const TGridMouse& m)
{
    TDrawGrid* grid = ui->DrawGridLightLux;
    const int r = m.Cell.Row;
    const int c = m.Cell.Col;
    if (!m.Cell.IsValid())
        return;
    // Only a press with a single button counts; a left press while the right button is held, or
    // the other way round, does nothing.
    const bool left = m.Button == Qt::LeftButton && !m.Buttons.testFlag(Qt::RightButton);
    const bool right = m.Button == Qt::RightButton && !m.Buttons.testFlag(Qt::LeftButton);
    const bool proTag = (DeviceInfo.FlagsA & FlagA::LuxPerWeekday) != 0;
    if (left) {
        if (r == 0) {
            EingabeSetzen(0);
        } else if (c == 0 && TagesZeile(r)) {
            // A drag starts from the weekday column only when values are kept per weekday;
            // AktZeile holds the source grid row, and dragRow_ starts on it.
            if (proTag) {
                AktZeile = static_cast<uint16_t>(r);
                AktSpalte = 0;
                dragRow_ = r;
                EingabeSetzen(FeldLuxZiehen);
            } else {
                EingabeSetzen(0);
            }
        } else if ((c == 1 || c == 2) && TagesZeile(r) && AktEingabe != FeldLuxZiehen) {
            const TK* k = Kanal();
            if (k != nullptr) {
                // For FeldLux, AktZeile holds the stored day and AktSpalte the L index 0 or 1, so
                // k->L[AktSpalte][AktZeile] below is the value being edited.
                AktZeile = static_cast<uint16_t>(Tag(r));
                AktSpalte = static_cast<uint16_t>(c - 1);
                EingabeSetzen(FeldLux);
                TakeEditors(this);
                FrameLux->OnChange = [this] { LuxGeaendert(); };
                // The editor is placed 2 pixels inside the cell, converted from viewport
                // coordinates to this frame's coordinates.
                const QPoint at = grid->viewport()->mapTo(this, grid->CellRect(c, r).topLeft()) + QPoint(2, 2);
                FrameLux->Platzieren(at.x(), at.y(), 88, 25, 4);
                FrameLux->SetLux(k->L[AktSpalte][AktZeile]);
                FrameLux->Zeigen();
            }
        }
        grid->viewport()->update();
        return;
    }
    // The copy menu exists only for per-weekday day rows; a cell or the weekday column of such a
    // row opens it.
    if (right && proTag && r > 0 && TagesZeile(r)) {
        const bool zelle = c > 0;
        AktZeile = static_cast<uint16_t>(r);
        // Here AktSpalte keeps the grid column (1 or 2), which Kopieren turns into an L index by
        // subtracting 1.
        AktSpalte = static_cast<uint16_t>(zelle ? c : 0);
        EingabeSetzen(zelle ? FeldLuxZelle : FeldLuxZeile);
        // On-only and off-only copying need a single cell's value, so these two actions are
        // disabled for a whole row.
        copyToOn_->setEnabled(zelle);
        copyToOff_->setEnabled(zelle);
        grid->viewport()->update();
        const QRect cell = grid->CellRect(c, r);
        // The menu opens near the lower right corner of the clicked cell.
        menu_->popup(grid->viewport()->mapToGlobal(QPoint(cell.right() + 1 - 3, cell.bottom() + 1 - 5)));
    }
}

void TFrameLight::MouseMove(const TGridMouse& m)
{
    if (AktEingabe != FeldLuxZiehen || !m.Buttons.testFlag(Qt::LeftButton))
        return;
    // Only value cells of day rows move the target; moving over the weekday column keeps the last
    // target.
    if (TagesZeile(m.Cell.Row) && m.Cell.Col > 0 && m.Cell.Row != dragRow_) {
        dragRow_ = m.Cell.Row;
        ui->DrawGridLightLux->viewport()->update();
    }
}

void TFrameLight::MouseUp(const TGridMouse& m)
{
    // The copy happens only when the last mouse button is released during a drag.
    if (AktEingabe != FeldLuxZiehen || m.Buttons != Qt::NoButton)
        return;
    const int r = m.Cell.Row;
    if (!TagesZeile(r) || (m.Cell.Col != 1 && m.Cell.Col != 2))
        return;
    TK* k = Kanal();
    const int quelle = AktZeile;
    if (k == nullptr || !TagesZeile(quelle))
        return;
    dragRow_ = r;
    const int on = k->L[0][Tag(quelle)];
    const int off = k->L[1][Tag(quelle)];
    // Source row 3 dropped on row 6 copies to rows 4 to 6; dropped on row 1, it copies to rows 1
    // and 2; dropped on row 3, the range is 3 to 2 and nothing is copied.
    const int von = dragRow_ <= quelle ? dragRow_ : quelle + 1;
    const int bis = dragRow_ <= quelle ? quelle - 1 : dragRow_;
    for (int t = von; t <= bis; ++t) {
        // Each grid row goes through Tag, so the stored day behind that row is written.
        k->L[0][Tag(t)] = on;
        k->L[1][Tag(t)] = off;
    }
    // Clearing the edit code ends the drag and removes its frame.
    EingabeSetzen(0);
    Geaendert();
}

void TFrameLight::Kopieren(bool on, bool off)
{
    TK* k = Kanal();
    if (k == nullptr || !TagesZeile(AktZeile))
        return;
    const int d = Tag(AktZeile);
    // Right-clicking the On cell of a day and choosing Copy To All, for example, writes that one
    // value into both the On and the Off values of all seven days.
    if (AktEingabe == FeldLuxZelle && (AktSpalte == 1 || AktSpalte == 2)) {
        const int v = k->L[AktSpalte - 1][d];
        // The stored days 1 to 7 are written directly, not through Tag, so every day gets the
        // value whatever the first weekday is.
        for (int t = 1; t <= 7; ++t) {
            if (on)
                k->L[0][t] = v;
            if (off)
                k->L[1][t] = v;
        }
    } else if (AktEingabe == FeldLuxZeile && on && off) {
        const int vOn = k->L[0][d];
        const int vOff = k->L[1][d];
        for (int t = 1; t <= 7; ++t) {
            k->L[0][t] = vOn;
            k->L[1][t] = vOff;
        }
    } else {
        return;
    }
    EingabeSetzen(0);
    Geaendert();
}

void TFrameLight::CopyToAllClick() { Kopieren(true, true); }
void TFrameLight::CopyToOnClick() { Kopieren(true, false); }
void TFrameLight::CopyToOffClick() { Kopieren(false, true); }

// ---- Delays and editors ----------------------------------------------------------------

void TFrameLight::VerzoegerungStarten(bool ein, int x)
{
    const TK* k = Kanal();
    if (k == nullptr)
        return;
    // The delay's field code is combined with a flag computed from the click position and
    // TextMasse.Breite00Punkt.
    EingabeSetzen((ein ? FeldVerzEin : FeldVerzAus) | LevelFlagHigh(x, TextMasse.Breite00Punkt));
    const TZeitEditorArt art{TFrameZeit::ShowMS, TFrameZeit::ShowMS, {0, 0, 0}, {0, 59, 59}, false, false};
    QLineEdit* edit = ein ? ui->EditLightVerzEin : ui->EditLightVerzAus;
    // The editor opens over the clicked edit, starting from the stored on-delay (VE) or off-delay
    // (VA).
    ZeitEditorOeffnen(this, art, PlatzUeber(edit, this), 1, ein ? k->VE : k->VA, [this] { ZeitGeaendert(); });
}

void TFrameLight::LuxGeaendert()
{
    // The lux editor is shared, so a change reported while another field is being edited is
    // ignored.
    if (AktEingabe != FeldLux)
        return;
    SetIntValue(FrameLux->Lux());
    Geaendert();
}

void TFrameLight::ZeitGeaendert()
{
    const uint32_t code = EditFieldCode();
    // Only the two delay fields are stored here; a time change for any other field is ignored.
    if (code != FeldVerzEin && code != FeldVerzAus)
        return;
    SetZeitValue(FrameZeit->GetZeit());
    Geaendert();
}

void TFrameLight::Geaendert()
{
    // Stores the value, then refreshes the delays, the channel list and the grid, and then the
    // status bar.
    EingabeGespeichert();
    Anzeigen();
    if (MainForm != nullptr)
        MainForm->StatusBarAktualisieren();
}

bool TFrameLight::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (watched == ui->EditLightVerzEin || watched == ui->EditLightVerzAus) {
            if (me->button() == Qt::LeftButton)
                VerzoegerungStarten(watched == ui->EditLightVerzEin, qRound(me->position().x()));
            // Presses on a delay edit are consumed, so the QLineEdit never takes the click itself.
            return true;
        }
        // A press on a panel ends the current edit but still goes on to the base class.
        if (watched == ui->PanelNoctaLightLux || watched == ui->PanelNoctaLightVerz) {
            setFocus(Qt::MouseFocusReason);
            EingabeSetzen(0);
            ui->DrawGridLightLux->viewport()->update();
        }
    }
    return TPageFrame::eventFilter(watched, event);
}

void TFrameLight::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    EingabeSetzen(0);
    ui->DrawGridLightLux->viewport()->update();
    TPageFrame::mousePressEvent(event);
}
