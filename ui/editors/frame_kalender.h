#pragma once

#include "project/project_records.h"

#include <QFrame>
#include <QLabel>

#include <functional>
#include <memory>

class QPainter;
class QTimer;
class TDrawGrid;
struct TGridMouse;

namespace Ui {
class TFrameKalender;
}

// A navigation panel of the title row ("<<", "<", ">", ">>"): reports the
// left button going down and coming up.
class TKalenderKnopf : public QLabel {
public:
    explicit TKalenderKnopf(QWidget* parent = nullptr);
    std::function<void()> OnMouseDown;
    std::function<void()> OnMouseUp;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The month calendar that drops down under the date editor. It works on full
// dates (mode 0) or on day and month of a common (1) or leap (2) year, marks
// the holidays of the current set and names them in a hint.
class TFrameKalender : public QFrame {
public:
    explicit TFrameKalender(QWidget* parent = nullptr);
    ~TFrameKalender() override;

    std::function<void()> OnChange; // a day was chosen after a change

    void SetModus(int mode);
    int Modus() const { return modus_; }
    void SetDatum(const TDatum& d);
    TDatum Datum() const { return datum_; }
    TDatum MinDate{2008, 1, 1};
    TDatum MaxDate{2099, 12, 31};
    int ErsterWochentag = 0; // of the week rows: 0 Monday .. 6 Sunday
    bool Geaendert() const { return geaendert_; }
    // The title row's text: month, and the year with full dates.
    QString Titel() const;

    static constexpr int Cols = 7;
    static constexpr int Rows = 8;
    static constexpr int ColWidth = 24;
    static constexpr int RowHeight = 15;

    TDrawGrid* Grid() const;

    // The date shown in column c, row r >= 1.
    TDatum ZellDatum(int c, int r) const;
    TDatum GridStart() const;
    bool RowShown(int r) const;

    // Chooses the day of a cell as a click on it does.
    void ZelleWaehlen(int c, int r);
    // The hint text for a cell: the holiday on its date, or empty.
    QString ZellHinweis(int c, int r) const;

    // The month-step timer; tests drive its ticks themselves.
    QTimer* TimerKalender() const { return timer_; }
    void TimerKalenderTimer();

    // Hides the calendar; with apply, a changed date is reported.
    void Verlassen(bool apply);

    Ui::TFrameKalender& Form() { return *ui; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void DrawCell(QPainter& p, int c, int r, const QRect& rect);
    void GridMouseDown(const TGridMouse& m);
    void GridMouseMove(const TGridMouse& m);
    QString CellText(int c, int r) const;
    void Schritt(int months);
    void NavDown(int months);
    void NavUp();
    void TitelSetzen();

    std::unique_ptr<Ui::TFrameKalender> ui;
    QTimer* timer_;
    int modus_ = 0;
    TDatum datum_{2008, 1, 1};
    TDatum erster_{2008, 1, 1}; // first of the shown month
    int64_t start_ = 0; // day number of the grid start
    int step_ = 0;
    bool geaendert_ = false;
};
