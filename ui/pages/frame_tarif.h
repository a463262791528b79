#pragma once

// The tariff page ("Packet"): the 100 tariff programs of TarifDaten, each
// with its name and up to four channels, in the grid frame TFrameTarifProg
// that this page hosts. Every accepted change goes into TarifDaten at once
// and marks the project modified; the page keeps no undo steps.

#include "shell/page_frame.h"

#include <memory>

namespace Ui {
class TFrameTarif;
}

class TFrameTarif : public TPageFrame {
public:
    explicit TFrameTarif(QWidget* parent = nullptr);
    ~TFrameTarif() override;

    void Aktivieren() override;
    void Anzeigen() override;
    // The project check found tariff program FehlerTarif: it comes into view.
    void FehlerZeigen() override;

private:
    std::unique_ptr<Ui::TFrameTarif> ui;
};
