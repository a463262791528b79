/*
 * Lays out the simulation and analysis dialogs the same way, and catches Alt+H on the Close button
 * to open the debug form.
 */
#include "simulation/window_layout.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QVBoxLayout>

void FensterAufbauen(QDialog& fenster, QMenuBar* menu, QWidget* panelMain, QWidget* panelBottom, QWidget* close,
    QWidget* frame)
{
    auto* layout = new QVBoxLayout(&fenster);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menu);
    layout->addWidget(panelMain, 1);
    layout->addWidget(panelBottom);
    // The bottom bar keeps its designed height, while the main panel takes all the growth through
    // its stretch of 1.
    panelBottom->setFixedHeight(panelBottom->height());
    auto* panel = new QVBoxLayout(panelMain);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(frame);
    auto* unten = new QHBoxLayout(panelBottom);
    unten->setContentsMargins(8, 6, 10, 6);
    unten->addStretch(1);
    unten->addWidget(close);
}

bool DebugTaste(const QObject* watched, QEvent* event, const QWidget* close, QDialog* debug)
{
    if (watched != close || event->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() != Qt::Key_H || k->modifiers() != Qt::AltModifier)
        return false;
    // Alt+H counts as handled even when there is no debug form, so the key does not reach the
    // button.
    if (debug != nullptr)
        debug->exec();
    return true;
}
