/*
 * Cleans names typed into the editors. SauberName upper-cases the whole text first, then walks it
 * one code point at a time and keeps the characters that Erlaubt accepts until laenge of them are
 * kept. GeraeteName fixes the A-to-Z rule, and the two record helpers fix the length of their
 * record.
 */
#include "texts/name_text.h"

#include "io/ansi_codec.h"

namespace {

bool Erlaubt(char32_t c, NamensBuchstaben buchstaben)
{
    // Blank, '-', '/' and ASCII digits pass under both rules. Otherwise AbisZ admits only ASCII
    // capitals, and Grossbuchstaben admits any code point that Qt classes as upper case.
    if (c == U' ' || c == U'-' || c == U'/' || (c >= U'0' && c <= U'9'))
        return true;
    if (buchstaben == NamensBuchstaben::AbisZ)
        return c >= U'A' && c <= U'Z';
    return QChar::isUpper(c);
}

} // namespace

QString SauberName(const QString& text, NamensBuchstaben buchstaben, int laenge)
{
    const QString upper = text.toUpper();
    QString name;
    name.reserve(upper.size());
    int zeichen = 0;
    for (qsizetype i = 0; i < upper.size() && zeichen < laenge; ++i) {
        char32_t c = upper.at(i).unicode();
        qsizetype n = 1;
        // A surrogate pair is joined into one code point, so a character outside the 16-bit range
        // is judged once and counted once. A lone high surrogate is judged as a single unit.
        if (QChar::isHighSurrogate(c) && i + 1 < upper.size() && upper.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(upper.at(i), upper.at(i + 1));
            n = 2;
        }
        if (Erlaubt(c, buchstaben)) {
            name.append(upper.mid(i, n));
            ++zeichen;
        }
        // Steps past the low surrogate of a pair, whether or not the pair was kept.
        i += n - 1;
    }
    return name;
}

QString GeraeteName(const QString& text, int laenge)
{
    return SauberName(text, NamensBuchstaben::AbisZ, laenge);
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
