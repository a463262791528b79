#include "holidays/holiday_set_list.h"

#include "holidays/holiday_files.h"
#include "holidays/holidays.h"
#include "io/settings.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>

namespace {

const QColor Eigene(0xFF, 0xFF, 0xFF);
const QColor Vorlage(0xC0, 0xDC, 0xC0);

} // namespace

void HolidaySetListeFuellen(QComboBox* combo)
{
    // The files as they stand now: a set's number in the list must name its
    // file when the set is written.
    ListHolidaySets();
    const QSignalBlocker block(combo);
    combo->clear();
    for (const QString& name : HolidaySetNames)
        combo->addItem(name);
    if (TemplateH)
        for (const QString& name : HolidayTemplateNames)
            combo->addItem(name);
    for (int i = 0; i < combo->count(); ++i)
        combo->setItemData(i, QBrush(i < HolidaySetNames.size() ? Eigene : Vorlage), Qt::BackgroundRole);
    ClampHolidaySetIndex();
    LoadHolidaySet(IndexH);
    combo->setCurrentIndex(IndexH);
}

void HolidaySetGewaehlt(int item)
{
    IndexH = item;
    Feiertage.Index = 0;
    ClampHolidaySetIndex();
    LoadHolidaySet(IndexH);
}
