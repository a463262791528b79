#pragma once

// The week graph as an accessible list: one item per weekday row in the
// shown order, named by the day, whose description lists what starts on that
// day as the graph's label lists it, so that a screen reader (and a test from
// outside) reads the week without seeing the colours.

class QWidget;

// Registers the factory once; the graph calls it when it is built.
void InstallGraphAccessibility();
// Tells an active assistive technology that the graph's content changed.
void GraphAccessibleReset(QWidget* gitter);
