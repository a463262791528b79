#pragma once

#include <QColor>
#include <QFrame>

#include <memory>

class QComboBox;

namespace Ui {
class TFrameAuswahl;
}

// The channel row at the top of the program pages: the user chooses the
// current channel AktKanal here. Each page takes it into its header panel
// when shown, then calls Anordnen and KanaeleFuellen.
class TFrameAuswahl : public QFrame {
public:
    explicit TFrameAuswahl(QWidget* parent = nullptr);
    ~TFrameAuswahl() override;

    // Height by the device's channel count; the host panel takes it.
    void Anordnen();
    // Refills the list with the channels valid now and selects AktKanal.
    void KanaeleFuellen();
    // The user chose the item of this index.
    void TntComboBoxKanalChange(int index);

    // Background of list item i (selected or focused: the highlight colour).
    static QColor KanalItemFarbe(int index, bool selected);

    // The channel list as the user sees it (other pages list the channels
    // the same way).
    QComboBox* KanalListe() const;

    Ui::TFrameAuswahl& Form() { return *ui; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TFrameAuswahl> ui;
};
