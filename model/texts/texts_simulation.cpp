// Simulation, evaluation and tariff texts.

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "texts/phrase_names.h"
#include "texts/texts.h"
#include "texts/texts_choice.h"
#include "texts/translation.h"

namespace {

// A count and its unit: the unit stands inside the phrase, so it is not
// capitalised where the language writes such words in lower case.
QString CountText(const QString& count, const QString& unit)
{
    // The count must already end in its space, as every caller here passes it.
    return count + NameImSatz(unit);
}

} // namespace

QString SimuZeitbereichText(int i)
{
    // One-digit counts get two leading spaces, so "  1" lines up under "10" and "12" in the list.
    return TextChoice(i,
        {CountText(QStringLiteral("10 "), tr_("Minutes")), CountText(QStringLiteral("  1 "), tr_("Hour")),
            CountText(QStringLiteral("12 "), tr_("Hours")), CountText(QStringLiteral("  1 "), tr_("Day")),
            CountText(QStringLiteral("  1 "), tr_("Week")), CountText(QStringLiteral("  1 "), tr_("Month")),
            CountText(QStringLiteral("12 "), tr_("Months"))});
}

QString ZeitVersatzText(int64_t n, int unit)
{
    // Units 0 to 3 choose between minutes and months, always in the plural word.
    const QString unitText = TextChoice(unit, {tr_("Minutes"), tr_("Hours"), tr_("Days"), tr_("Months")}, 1);
    // A plus sign is added only for n of 1 or more, so zero has no sign. For example, n = 3 and
    // unit 1 give "+3 " followed by the sentence form of Hours.
    return CountText((n >= 1 ? QStringLiteral("+") : QString()) + Num(n) + u' ', unitText);
}

QString AuswertungText(int i)
{
    // 0, 2 and any value not listed give an empty string.
    switch (i) {
    case 1: return tr_("On-Time Total");
    case 3: return tr_("Number of On Switching");
    case 4: return tr_("Power Consumption");
    case 5: return tr_("Energy Costs");
    default: return {};
    }
}

QString DatumBereichFehlerText(int i)
{
    return TextChoice(i, {tr_("The date range is too large"), tr_("End must be after begin"), tr_("Wrong date range")}, 1);
}

QString TarifText(int n)
{
    return tr_("Tariff") + u' ' + Num(n);
}

QString SimuSchaltText(int code)
{
    // Bit 0 of the code chooses On or Off; the higher bits name the cause.
    const auto state = [code](const QString& cause) {
        return cause + QStringLiteral(": ") + ((code & 1) != 0 ? tr_("On") : tr_("Off"));
    };
    // Codes come in pairs that differ only in bit 0. For example, 256 is "Astro: Off" and 257 is
    // "Astro: On", while both 64/65 and 128/129 show Switch. The Random pair ignores bit 0.
    switch (code) {
    case 16:
    case 17: return state(tr_("Cycle"));
    case 32:
    case 33: return state(tr_("Pulse"));
    case 64:
    case 65:
    case 128:
    case 129: return state(tr_("Switch"));
    case 256:
    case 257: return state(tr_("Astro"));
    case 512:
    case 513: return tr_("Random");
    case 1025: return tr_("Astro Pulse") + QStringLiteral(": ") + tr_("On");
    case 4096: return tr_("Astro Inactive");
    // A set bit 0 plus one bit from 0x10000 upward gives the literal labels T3 to T8. Any other
    // combination gives an empty string.
    case 0x10001: return QStringLiteral("T3");
    case 0x20001: return QStringLiteral("T4");
    case 0x40001: return QStringLiteral("T5");
    case 0x80001: return QStringLiteral("T6");
    case 0x100001: return QStringLiteral("T7");
    case 0x200001: return QStringLiteral("T8");
    default: return {};
    }
}

QString LegendeText(int i)
{
    QString text;
    // An index not listed returns at once, so it gets no colon.
    switch (i) {
    case 1:
    case 2: text = tr_("Program"); break;
    case 4: text = tr_("Switch"); break;
    case 5: text = tr_("Pulse"); break;
    case 6: text = tr_("Cycle"); break;
    case 7:
    case 8: text = tr_("Astro"); break;
    case 9: text = tr_("Holiday"); break;
    default: return {};
    }
    return text + u':';
}

QString LegendeZustandText(int i)
{
    // Uses the same indices as LegendeText, so a legend entry pairs that label with this state.
    switch (i) {
    case 1: return tr_("Active");
    case 2:
    case 8: return tr_("Not active");
    case 4:
    case 5:
    case 6:
    case 7: return tr_("On") + QStringLiteral(" / ") + tr_("Off");
    case 9: return tr_("Random");
    default: return {};
    }
}

// ---- Tariffs ----------------------------------------------------------------------

QString TarifSpalteText(int column)
{
    // With the TariffStates flag, columns 2 and 3 show "1.8.x" and "2.8.x" (column - 1) instead of
    // the channel headings.
    if ((DeviceInfo.FlagsA & FlagA::TariffStates) != 0 && (column == 2 || column == 3))
        return Num(column - 1) + QStringLiteral(".8.x");
    switch (column) {
    case 0: return tr_("No.");
    case 1: return tr_("Name");
    case 2:
    case 3:
    case 4:
    // For example, column 4 gives "Channel 3".
    case 5: return tr_("Channel") + u' ' + Num(column - 1);
    case 6: return tr_("Hint");
    default: return {};
    }
}

QString TarifGridSpalteText(int column)
{
    // Grid columns are spread out: 4, 6 and 8 map to table columns 3, 4 and 5 through column / 2 +
    // 1, and 11 to the hint. Columns 3, 5, 7, 9 and any others give an empty string.
    switch (column) {
    case 0:
    case 1:
    case 2: return TarifSpalteText(column);
    case 4:
    case 6:
    case 8: return TarifSpalteText(column / 2 + 1);
    case 10: return tr_("Meter");
    case 11: return TarifSpalteText(6);
    default: return {};
    }
}

QString LoeschenEintragText()
{
    // The word sits between literal angle brackets that stay outside the catalog.
    return QStringLiteral("< ") + tr_("Clear") + QStringLiteral(" >");
}
