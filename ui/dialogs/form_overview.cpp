/*
 * Shows the channel overview as a grid with a title column and one column per channel.
 * UebersichtZellText supplies each cell's text both to the grid's CellText hook and to DrawCell,
 * so what is painted and what the grid reports as text agree. The constructor fixes the rows, the
 * row height and the two fixed rows. The column count and the window width are set in
 * SpaltenEinrichten each time the dialog becomes visible, because the channel count follows the
 * current device type. DrawCell colours the two top rows by unit: light blue for the main unit's
 * channels and ErweiterungsFarbe for the extension module's.
 */
#include "dialogs/form_overview.h"

#include "ui_form_overview.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/canvas.h"
#include "drawing/grid_colors.h"
#include "drawing/marker_colors.h"
#include "drawing/system_colors.h"
#include "grid/draw_grid.h"
#include "project/project_globals.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

// One row for each Zeile value, from Gruppe to Service.
constexpr int Zeilen = 9;
constexpr int ZeilenHoehe = 24;
constexpr int SpaltenBreite = 168;
constexpr int TitelBreite = 150;
// Device type handed to GetDeviceName for the extension module's group title.
constexpr int ErweiterungsModul = 22;
const QColor Hellblau(166, 202, 240);

enum Zeile { Gruppe = 0, Name = 1, Funktion = 2, Speicher = 3, Sonder = 4, Ferien = 5, Extern = 6, Signal = 7, Service = 8 };

// Channels of the main unit of the current device type; columns 1 to Haupt() belong to it.
int Haupt()
{
    return DeviceChannels(DeviceInfo.Typ);
}

// Channels of the extension module; their columns follow directly after the main unit's.
int Erweiterung()
{
    return DeviceChannelsB(DeviceInfo.Typ);
}

} // namespace

// Column 0 has titles only from Funktion on, so the two fixed rows stay empty there. Other columns
// map to a channel through KanalIndex, and a column outside 1..KanalAnzahl() or an invalid channel
// gives an empty cell. In the group row only the first column of each unit is named: with 8 main
// channels, column 1 holds the device and column 9 the extension module.
QString UebersichtZellText(int col, int row)
{
    if (col == 0)
        return row >= Funktion && row < Zeilen ? UebersichtZeileText(row) : QString();
    const int k = KanalIndex(col);
    if (col < 1 || col > KanalAnzahl() || !KanalGueltig(k))
        return {};
    const TSetting& s = Data.Setting;
    const QString leer = QStringLiteral("-");
    switch (row) {
    case Gruppe:
        if (col == 1)
            return GetDeviceName(DeviceInfo.Typ);
        if (col == Haupt() + 1)
            return GetDeviceName(ErweiterungsModul);
        return {};
    case Name: return KanalName(k);
    case Funktion: return KanalFunktionTextKanal(k);
    case Speicher: return QString::number(Data2.K[k].Speicher);
    case Sonder: return QString::number(UsedExtraPrograms(k));
    // Rows from Ferien on show "-" when the setting is off.
    case Ferien: return s.Ferien[k].Fu != 0 ? tr_("Active") : leer;
    case Extern: return s.Extern[k].FE != 0 ? EingangText(s.Extern[k].FE) : leer;
    // The signalling target is stored as a channel number and shown by that channel's name.
    case Signal: return s.Sk[k] != 0 ? KanalName(s.Sk[k]) : leer;
    case Service:
        // Service hours appear only when the device has the ServiceAndSignal flag; otherwise "-"
        // even if a value is stored.
        return (DeviceInfo.FlagsC & FlagC::ServiceAndSignal) ? ZahlText(s.Se[k]) + QStringLiteral(" h") : leer;
    default: return {};
    }
}

// The close box and Escape both end with ResultClosed, while the OK button ends with ResultClose.
TFormOverview::TFormOverview(QWidget* parent)
    : TModalDialog(parent, ResultClosed, ResultClosed), ui(std::make_unique<Ui::TFormOverview>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::Dialog);
    setFont(ArialPixel(12));
    TDrawGrid* grid = ui->TntDrawGridOverview;
    grid->setFont(ArialPixel(11));
    grid->SetRowCount(Zeilen);
    // The group and name rows are the fixed rows; column 0 is the fixed title column.
    grid->SetFixedRows(2);
    grid->SetFixedCols(1);
    grid->SetDefaultRowHeight(ZeilenHoehe);
    grid->SetOptions(GridOption::FixedVertLine | GridOption::FixedHorzLine | GridOption::VertLine
        | GridOption::HorzLine);
    grid->setAccessibleName(windowTitle());
    grid->OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rect, GridDrawStates) { DrawCell(p, c, r, rect); };
    grid->CellText = [](int c, int r) { return UebersichtZellText(c, r); };
    constexpr int RandUnten = 32;
    // The tab panel holds all rows plus a 32-pixel margin, e.g. 9 * 24 + 32 = 248. The dialog
    // height is the three panels plus 40.
    ui->PanelTab->setFixedHeight(Zeilen * ZeilenHoehe + RandUnten);
    resize(width(), ui->PanelTop->height() + ui->PanelTab->height() + ui->PanelBottom->height() + 40);
    connect(ui->TntBitBtnOK, &QPushButton::clicked, this, [this] { done(ResultClose); });
}

TFormOverview::~TFormOverview() = default;

TDrawGrid* TFormOverview::Grid() const
{
    return ui->TntDrawGridOverview;
}

void TFormOverview::setVisible(bool visible)
{
    // Sized before the dialog centres itself on the main window.
    if (visible)
        SpaltenEinrichten();
    QDialog::setVisible(visible);
}

void TFormOverview::SpaltenEinrichten()
{
    TDrawGrid* grid = ui->TntDrawGridOverview;
    // One column per channel plus the title column.
    grid->SetColCount(KanalAnzahl() + 1);
    grid->SetDefaultColWidth(SpaltenBreite);
    grid->SetColWidth(0, TitelBreite);
    grid->SetLeftCol(1);
    // As wide as every channel column needs, or as many whole columns as the
    // screen holds: a column cut at the right edge shows neither its title
    // nor its values.
    const QMargins innen = ui->LayoutTab->contentsMargins();
    const int rand = innen.left() + innen.right() + 2 * grid->frameWidth();
    // The width each column adds for its grid line: whatever ColumnsWidth exceeds the set widths
    // by, shared over all columns. With 8 channels and ColumnsWidth 1503: (1503 - 150 - 1344) / 9
    // = 1.
    const int linie = (grid->ColumnsWidth() - TitelBreite - KanalAnzahl() * SpaltenBreite) / grid->ColCount();
    const QScreen* bildschirm = parentWidget() ? parentWidget()->screen() : screen();
    constexpr int FensterRahmen = 16;
    const int platz = bildschirm->availableGeometry().width() - FensterRahmen - rand - TitelBreite - linie;
    // E.g. an available width of 1920, rand 20 and linie 1 give platz 1733, and 1733 / 169 = 10
    // columns. That is then capped at the channel count, and at least one column is kept even on a
    // narrow screen.
    const int spalten = std::clamp(platz / (SpaltenBreite + linie), 1, KanalAnzahl());
    resize(rand + TitelBreite + linie + spalten * (SpaltenBreite + linie), height());
    grid->viewport()->update();
}

// The title column is painted in the button face colour with left-aligned text; channel cells have
// centred text.
void TFormOverview::DrawCell(QPainter& p, int col, int row, const QRect& rect)
{
    const QString text = UebersichtZellText(col, row);
    const auto zelle = [&p, &rect, &text](const QColor& farbe, bool mitte, bool breiter) {
        // A widened cell also paints over the grid line to its right.
        p.fillRect(breiter ? rect.adjusted(0, 0, 1, 0) : rect, farbe);
        p.setPen(ContrastTextColor(farbe));
        // Centred text uses the measured text width; left-aligned text starts 3 pixels in, and all
        // text starts 6 pixels below the cell top.
        const int x = mitte ? rect.left() + (rect.width() - TextWidth(p, text)) / 2 : rect.left() + 3;
        TextOut(p, x, rect.top() + 6, text);
        // The pen is reset to black after each cell so that later painting does not inherit the
        // contrast colour.
        p.setPen(Qt::black);
    };
    if (col == 0) {
        zelle(SysColor(SystemColor::BtnFace), false, false);
        return;
    }
    const int a = Haupt();
    const bool haupt = col <= a;
    if (row == Gruppe) {
        // Group cells other than each unit's last column are widened. The line between columns of
        // one unit is hidden, so the unit's title reads as one band, while the line after its last
        // column stays.
        const bool letzte = col == a || col == a + Erweiterung();
        zelle(haupt ? Hellblau : ErweiterungsFarbe, true, !letzte);
        return;
    }
    if (row == Name) {
        // A channel that is some channel's signalling target gets SignalZielFarbe ahead of its
        // unit colour.
        const QColor farbe = KanalIstSignalZiel(KanalIndex(col)) ? SignalZielFarbe : haupt ? Hellblau : ErweiterungsFarbe;
        zelle(farbe, true, false);
        return;
    }
    zelle(Qt::white, true, false);
}

void TFormOverview::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ui->TntDrawGridOverview->setAccessibleName(windowTitle());
    }
    QDialog::changeEvent(event);
}
