#pragma once

// The simulation chart frame: the tool bar (start, tools, zoom, "Show All"),
// the step buttons, the label, bar and axis boxes and the vertical scroll
// bar. It runs the simulation for the period its view needs, folding the
// result into pixel columns as it is made, and paints through the chart
// renderer.

#include "chart/chart_state.h"
#include "chart/chart_texts.h"
#include "simulation/repeat_timer.h"

#include <QFrame>

#include <memory>
#include <vector>

namespace Ui {
class TFrameSimuG;
}
class QPushButton;
class QToolButton;

class TFrameSimuG : public QFrame {
public:
    explicit TFrameSimuG(QWidget* parent = nullptr);
    ~TFrameSimuG() override;

    // On activation of the window: zoom list, pointer tool, top of the
    // chart, a fresh run.
    void Initialisieren();
    void Berechnen(bool rechnen);
    // After a run: the start text, the axis marks and a repaint.
    void Pixelliste();
    // The whole result of the view's period into SimData (the debug window
    // shows it); the chart itself holds none.
    void ErgebnisHalten();
    void Verschieben();
    void ZoomUm(int32_t x, bool hinaus);
    void DatumGewaehlt();

    // The repeat time base of the step buttons (tests inject their own).
    void SetTakt(std::unique_ptr<TWiederholTakt> takt);
    TWiederholTakt& Takt() { return *takt_; }

    // The frame's height that shows every channel row of the project and the
    // axis without a scroll bar.
    int GanzeHoehe() const;

    const TChartSicht& Sicht() const { return sicht_; }
    TChartSicht& Sicht() { return sicht_; }
    // How many runs the frame made (only the layout passes make none).
    int Laeufe() const { return laeufe_; }
    // The hint text at the last mouse position over the chart.
    const QString& Hinweis() const { return hinweis_; }
    // What a screen reader reads: the visible period, and per shown channel
    // its state at the cursor (the last mouse column over the chart).
    QString ZeitraumText() const;
    QString KanalText(int zeile) const;
    int KanalZeilen() const { return static_cast<int>(sicht_.Kanaele.size()); }

    std::function<void()> OnLegende;
    std::function<void()> OnDebug;

    Ui::TFrameSimuG& Form() { return *ui; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Anordnen();
    void Werkzeug();
    void SchrittStarten(QPushButton* knopf);
    void Schritt(int vorzeichen, bool gross);
    void ChartMausDown(QMouseEvent* e);
    void ChartMausMove(QMouseEvent* e);
    void ChartMausUp(QMouseEvent* e);
    void StartEditAuf();
    void Scrollen(int pos);
    void Klick();

    std::unique_ptr<Ui::TFrameSimuG> ui;
    TChartSicht sicht_;
    std::vector<TAchsenMarke> marken_;
    std::unique_ptr<TWiederholTakt> takt_;
    int32_t schritt_ = 0;
    int32_t einheit_ = 0;
    int mausX_ = 0;
    int ziehDx_ = 0;
    bool ziehen_ = false;
    int hinweisX_ = -1;
    int hinweisY_ = -1;
    int cursorX_ = 0;
    int laeufe_ = 0;
    QString hinweis_;
};
