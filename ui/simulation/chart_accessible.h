#pragma once

// The simulation chart as an accessible list: its name says the visible
// period, one item per shown channel reads the channel's program and state
// at the cursor, so that a screen reader (and a test from outside) reads the
// chart without seeing the bars.

class QWidget;

void InstallChartAccessibility();
void ChartAccessibleReset(QWidget* box);
