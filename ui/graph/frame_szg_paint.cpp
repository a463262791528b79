// The week graph's painting: the grid of the current program with the tool
// previews and the range, drawn by the renderer, and the lines of the
// information label.

#include "graph/frame_szg.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_szg.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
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
