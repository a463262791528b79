#pragma once

// The hidden service window of the simulation window: the last simulation
// result as text, and the saves of that text, of the channels' on/off series,
// of the memory image, the program area with its CRC, a language image and
// the holiday sets. Its words are fixed German ones and are not translated.

#include "shell/modal_dialog.h"

#include <functional>
#include <memory>

namespace Ui {
class TFormDebug;
}

class TFormDebug : public TModalDialog {
    Q_OBJECT
public:
    // Asks whether an existing file may be replaced; true for Yes.
    using OverwriteQuestion = std::function<bool(QWidget* parent, const QString& question)>;

    explicit TFormDebug(QWidget* parent = nullptr);
    ~TFormDebug() override;

    Ui::TFormDebug& Form() { return *ui; }

    // Replaces the overwrite question; an empty one brings back the dialog.
    void SetOverwriteQuestion(OverwriteQuestion question);

    // The two image saves, also offered by the about box's service window.
    void SpeichernEeprom(QWidget* from);
    void SpeichernEepromCS(QWidget* from);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Anzeigen();
    void SpeichernInfo();
    void SpeichernMonitor();
    void SpeichernSprachkestrom();
    void SpeichernFeiertag();
    // The save dialog, the overwrite question and the write with its failure
    // shown; content is built only once a file was chosen.
    void Speichern(QWidget* from, const QString& filter, const QString& title, const QString& proposed,
        const std::function<QByteArray()>& content);

    std::unique_ptr<Ui::TFormDebug> ui;
    OverwriteQuestion question_;
};
