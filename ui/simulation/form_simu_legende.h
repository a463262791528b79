#pragma once

// The legend of the chart's colours, shown beside the simulation window.

#include <QDialog>

#include <memory>

namespace Ui {
class TFormSimuLegende;
}

class TFormSimuLegende : public QDialog {
public:
    explicit TFormSimuLegende(QWidget* parent = nullptr);
    ~TFormSimuLegende() override;

    // Where the second text column starts: the widest LegendeText + 110.
    int Spalte2() const { return spalte2_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Anordnen();

    std::unique_ptr<Ui::TFormSimuLegende> ui;
    int spalte2_ = 0;
};
