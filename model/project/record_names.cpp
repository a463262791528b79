#include "project/record_names.h"

#include "devices/device_tables.h"
#include "texts/name_text.h"

QString FavoritName(const QString& text)
{
    return GeraeteName(text, FavoritNameLaenge);
}

QByteArray AstroTabName(const QString& text)
{
    // Only ASCII is left after cleaning: every code page keeps it as it is.
    return GeraeteName(text, AstroTabNameLaenge).toLatin1();
}

int KanalGeraetNameLaenge(uint32_t flagsA)
{
    return (flagsA & FlagA::Tariff) != 0 ? KanalGeraetNameLang : KanalGeraetNameKurz;
}

QString KanalGeraetName(const QString& text, uint32_t flagsA)
{
    return GeraeteName(text, KanalGeraetNameLaenge(flagsA));
}
