#pragma once

#include "shell/dialog_result.h"
#include "shell/modal_dialog.h"

// The editor of the project's own sunrise and sunset table: its name, its
// time zone and the two times of each day of the leap year. Rows are
// selected by their date and go through the Edit menu's clipboard commands.

#include <memory>

class QPainter;
class TDrawGrid;
class TZeilenAuswahl;
struct TGridMouse;

namespace Ui {
class TFormAstroEditTab;
}

class TFormAstroEditTab : public TModalDialog {
public:
    explicit TFormAstroEditTab(QWidget* parent = nullptr);
    ~TFormAstroEditTab() override;

    static constexpr int ResultOk = DialogResult::Ok;
    static constexpr int ResultClosed = DialogResult::Closed;

    // Name, zone and grid from the project; also after clipboard commands.
    void Anzeigen();
    TDrawGrid* Grid() const;
    int Anker() const { return anker_; }

    int exec() override;
    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DrawCell(QPainter& p, int col, int row, const QRect& rect);
    QString CellText(int col, int row) const;
    void MouseDown(const TGridMouse& m);
    void ZeitStarten(int col, int row, int x);
    void ZeitGeaendert();
    void NameGeaendert(const QString& text);

    std::unique_ptr<Ui::TFormAstroEditTab> ui;
    std::unique_ptr<TZeilenAuswahl> auswahl_;
    int anker_ = 0; // 0-based: day anker_ + 1
    bool nameGeaendert_ = false;
};
