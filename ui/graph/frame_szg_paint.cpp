// The week graph's painting: the grid of the current program with the tool
// previews and the range, drawn by the renderer, both time axes, the strip
// above the grid, the information label's panels and the lines of the label.

#include "graph/frame_szg.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_szg.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/system_colors.h"
#include "graph/graph_renderer.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "rules/selections.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

TGraphBild TFrameSZG::Bild() const
{
    TGraphBild bild;
    bild.Masse = &masse_;
    bild.Marken = marken_.get();
    bild.Programm = CurrentProgram();
    bild.Editor = editor_;
    bild.Editor.Code = Code();
    bild.ScrollPos = ui->ScrollBoxWoche->horizontalScrollBar()->value();
    bild.SichtBreite = ui->ScrollBoxWoche->viewport()->width();
    return bild;
}

QStringList TFrameSZG::Hinweis() const
{
    return HinweisText(Bild());
}

void TFrameSZG::GitterPaint(const QRect& clip)
{
    QPainter p(ui->TntPaintBoxWoche);
    p.setFont(font());
    TGraphBild bild = Bild();
    bild.Editor.PunktPeriodenZustaende = (DeviceInfo.FlagsA & FlagA::PointPeriodStates) != 0;
    bild.Editor.Daemmerung = (DeviceInfo.FlagsA & FlagA::TwilightIntegrated) != 0;
    GitterMalen(p, bild, clip);
}

bool TFrameSZG::TeilMalen(QObject* watched, const QRect& clip)
{
    if (watched == ui->TntPaintBoxWoche) {
        // The scroll box exposes only what shows of the wide grid.
        GitterPaint(clip);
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
        p.fillRect(ui->TntPaintBoxXTop->rect(), FarbeWeiss);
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
    return false;
}
