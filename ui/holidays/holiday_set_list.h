#pragma once

// The list of holiday sets the three set dialogs show: the own sets on
// white, then, while TemplateH is set, the predefined ones on pale green.

class QComboBox;

// Lists the set files again, refills the list and selects the current set
// (IndexH, clamped first).
void HolidaySetListeFuellen(QComboBox* combo);
// The set the user chose becomes the current one, from its first holiday.
void HolidaySetGewaehlt(int item);
