#include "texts/name_text.h"

namespace {

bool Erlaubt(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'-' || u == u'/' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z');
}

} // namespace

QString GeraeteName(const QString& text)
{
    const QString upper = text.toUpper();
    QString name;
    name.reserve(upper.size());
    for (const QChar c : upper)
        if (Erlaubt(c))
            name.append(c);
    return name;
}

bool GeraeteNameTaste(QChar c)
{
    return c == QChar(u'\b') || c == QChar(u' ') || c == QChar(u'-') || c == QChar(u'/') || c.isDigit() || c.isLetter();
}
