#pragma once

#include <QString>

class TMainForm;

// The manual of the interface language in the folder (`Manual` of the program
// folder): "Manual_<manual code>.pdf", else the English "Manual_GB.pdf"; empty
// when neither file is there.
QString ManualFile(const QString& folder, int sprache);

// Help > manual (F1): opens the manual with the desktop's viewer. No manual at
// all is message 60; a viewer that cannot be started is message 134.
void HandbuchOeffnen(TMainForm& form);
