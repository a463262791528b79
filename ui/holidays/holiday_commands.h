#pragma once

// The main window's ways into the holiday-set dialogs.

class TMainForm;

// The menu entry "Public Holiday": ends any edit, shows the holiday-set
// dialog and refreshes the view (the calendar marks the current set).
void FeiertagBefehl(TMainForm& form);
// The date editor asks, before its first calendar, which set it is to mark.
void ErsteKalenderFrageEinrichten();
