#pragma once

#include "shell/dialog_result.h"
#include "shell/modal_dialog.h"

// The project's ten favourite locations: name, coordinates and time zone,
// edited in place; rows are selected by their number, moved up and down and
// go through the Edit menu's clipboard commands. They are the first
// "country" of the astro page's location lists.

#include <memory>

class QPainter;
class TDrawGrid;
class TZeilenAuswahl;
struct TGridMouse;

namespace Ui {
class TFormFavorit;
}

class TFormFavorit : public TModalDialog {
public:
    explicit TFormFavorit(QWidget* parent = nullptr);
    ~TFormFavorit() override;

    static constexpr int ResultOk = DialogResult::Ok;
    static constexpr int ResultClosed = DialogResult::Closed;

    // The arrows by the one selected favourite, and the grid.
    void ButtonsAktualisieren();
    // Hides the in-place name edit and zone list unless their field is edited.
    void EingabeEnde(uint32_t id);
    TDrawGrid* Grid() const;

    int exec() override;
    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawCell(QPainter& p, int col, int row, const QRect& rect);
    QString CellText(int col, int row) const;
    void MouseDown(const TGridMouse& m);
    void NameGeaendert(const QString& text);
    void ZoneGewaehlt(int index);
    void Verschieben(bool hoch);

    std::unique_ptr<Ui::TFormFavorit> ui;
    std::unique_ptr<TZeilenAuswahl> auswahl_;
    int anker_ = 0;
    bool nameGeaendert_ = false;
};
