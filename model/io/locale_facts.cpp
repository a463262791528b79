/*
 * Keeps one process-wide set of locale facts, read from the system locale on first use.
 * SetLocaleFacts replaces the set, and ResetLocaleFacts empties it so that the next
 * CurrentLocaleFacts call reads the system locale again.
 */
#include "io/locale_facts.h"

#include <QLocale>

#include <optional>

namespace {
std::optional<LocaleFacts>& Installed()
{
    // A function-local static, so the slot is created on the first call.
    static std::optional<LocaleFacts> facts;
    return facts;
}
} // namespace

LocaleFacts SystemLocaleFacts()
{
    const QLocale locale = QLocale::system();
    LocaleFacts facts;
    const QString dec = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    if (!dec.isEmpty())
        facts.DecimalSeparator = dec.front();
    if (!group.isEmpty())
        facts.ThousandSeparator = group.front();
    // Where the decimal separator is a comma, spreadsheets expect ';' between
    // fields, as the old platform's list separator did.
    facts.ListSeparator = facts.DecimalSeparator == u',' ? QChar(u';') : QChar(u',');
    QString time = locale.timeFormat(QLocale::LongFormat);
    // The time-zone letter is dropped, first together with its leading space so no space is left
    // behind; for example, "HH:mm:ss t" becomes "HH:mm:ss".
    time.remove(QStringLiteral(" t"));
    time.remove(u't');
    facts.LongTimeFormat = time.trimmed();
    return facts;
}

const LocaleFacts& CurrentLocaleFacts()
{
    auto& facts = Installed();
    if (!facts)
        facts = SystemLocaleFacts();
    return *facts;
}

void SetLocaleFacts(const LocaleFacts& facts)
{
    Installed() = facts;
}

void ResetLocaleFacts()
{
    Installed().reset();
}
