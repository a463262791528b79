#pragma once

#include <QDialog>

class QCloseEvent;

// A dialog run with exec() that ends with its own result for Escape and for
// the close box. QDialog would end both with 0 (Rejected), which a caller
// would take for success; a dialog derived from this one never does.
class TModalDialog : public QDialog {
    Q_OBJECT
public:
    // escapeResult ends the dialog on Escape (reject), closeBoxResult on the
    // close box; both come from DialogResult and are never 0.
    TModalDialog(QWidget* parent, int escapeResult, int closeBoxResult, Qt::WindowFlags flags = {});

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int escapeResult_;
    int closeBoxResult_;
};
