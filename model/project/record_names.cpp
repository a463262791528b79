#include "project/record_names.h"

#include "devices/device_tables.h"
#include "io/ansi_codec.h"
#include "io/text_folding.h"
#include "texts/name_text.h"

QString FavoritName(const QString& text)
{
    return SauberName(text, NamensBuchstaben::Grossbuchstaben, FavoritNameLaenge);
}

QByteArray AstroTabName(const QString& text)
{
    // The cleaned name holds no default character, so every one the folding
    // put in stands for a letter the code page cannot hold.
    QString name = FoldToCharset(SauberName(text, NamensBuchstaben::Grossbuchstaben, AstroTabNameLaenge),
        AnsiCodec::Represents);
    name.remove(QChar(FoldDefaultChar));
    return AnsiCodec::Encode(name);
}

int KanalGeraetNameLaenge(uint32_t flagsA)
{
    return (flagsA & FlagA::Tariff) != 0 ? KanalGeraetNameLang : KanalGeraetNameKurz;
}

QString KanalGeraetName(const QString& text, uint32_t flagsA)
{
    return GeraeteName(text, KanalGeraetNameLaenge(flagsA));
}
