/*
 * Shows the chart colour legend as a fixed-size dialog painted by LegendeMalen. Anordnen measures
 * the legend texts, places the second column, sizes the window and builds an accessible
 * description. It runs on construction, on each show and on each language change, so paintEvent
 * always uses spalte2_ for the current texts.
 */
#include "simulation/form_simu_legende.h"

#include "ui_form_simu_legende.h"

#include "drawing/canvas.h"
#include "simulation/chart_renderer.h"
#include "texts/texts.h"

#include <QPainter>

namespace {

constexpr int Hoehe = 304;
constexpr int Spalte2Abstand = 110;
constexpr int RandRechts = 32;

} // namespace

TFormSimuLegende::TFormSimuLegende(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormSimuLegende>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FormSimuLegende"));
    // paintEvent fills the whole rectangle white, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Anordnen();
}

TFormSimuLegende::~TFormSimuLegende() = default;

void TFormSimuLegende::Anordnen()
{
    // Measures on a 1×1 image, so no visible widget is needed to get text widths.
    QPainter messen;
    QImage bild(1, 1, QImage::Format_RGB32);
    messen.begin(&bild);
    messen.setFont(ArialPixel(11));
    int text = 0;
    int zustand = 0;
    QStringList lesbar;
    for (int i = 1; i <= LegendeZeilen; ++i) {
        text = std::max(text, TextWidth(messen, LegendeText(i)));
        zustand = std::max(zustand, TextWidth(messen, LegendeZustandText(i)));
        // Rows with an empty label are left out of the spoken description.
        if (!LegendeText(i).isEmpty())
            lesbar << LegendeText(i) + u' ' + LegendeZustandText(i);
    }
    messen.end();
    spalte2_ = text + Spalte2Abstand;
    // Example: widest label 80 px and widest state 60 px give spalte2_ 190 and a size of 190 + 60
    // + 32 = 282 by 304.
    setFixedSize(spalte2_ + zustand + RandRechts, Hoehe);
    setAccessibleDescription(lesbar.join(QStringLiteral("; ")));
}

void TFormSimuLegende::showEvent(QShowEvent* event)
{
    Anordnen();
    QDialog::showEvent(event);
}

void TFormSimuLegende::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    LegendeMalen(p, spalte2_);
}

void TFormSimuLegende::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        Anordnen();
        update();
    }
    QDialog::changeEvent(event);
}
