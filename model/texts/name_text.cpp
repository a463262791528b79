#include "texts/name_text.h"

#include "io/ansi_codec.h"

namespace {

bool Erlaubt(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'-' || u == u'/' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z');
}

} // namespace

QString GeraeteName(const QString& text, int laenge)
{
    const QString upper = text.toUpper();
    QString name;
    name.reserve(upper.size());
    for (const QChar c : upper) {
        if (name.size() >= laenge)
            break;
        if (Erlaubt(c))
            name.append(c);
    }
    return name;
}

bool GeraeteNameTaste(QChar c)
{
    return c == QChar(u'\b') || c == QChar(u' ') || c == QChar(u'-') || c == QChar(u'/') || c.isDigit() || c.isLetter();
}

QString TarifProgName(const QString& text)
{
    return GeraeteName(text, TarifNameLaenge);
}

QByteArray SoWiTabName(const QString& text)
{
    // Only ASCII is left, which every code page writes as it is.
    return AnsiCodec::Encode(GeraeteName(text, SoWiTabNameLaenge));
}
