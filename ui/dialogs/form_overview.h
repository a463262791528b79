#pragma once

#include "shell/dialog_result.h"
#include "shell/modal_dialog.h"

// The channel overview: one column per channel with its function, the
// memory locations and extra programs it uses, and whether its holiday,
// external input, signalling target and service interval are set. It only
// shows; Close ends it (result 3, 2 for the close box).

#include <memory>

class QPainter;
class TDrawGrid;

namespace Ui {
class TFormOverview;
}

// The text of a cell: column 0 the row titles, columns 1.. the channels by
// their shown number.
QString UebersichtZellText(int col, int row);

class TFormOverview : public TModalDialog {
public:
    static constexpr int ResultClose = DialogResult::Cancel;
    static constexpr int ResultClosed = DialogResult::Closed;

    explicit TFormOverview(QWidget* parent = nullptr);
    ~TFormOverview() override;

    TDrawGrid* Grid() const;
    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void SpaltenEinrichten();
    void DrawCell(QPainter& p, int col, int row, const QRect& rect);

    std::unique_ptr<Ui::TFormOverview> ui;
};
