#include "io/text_folding.h"

QString FoldToCharset(const QString& text, const std::function<bool(char16_t)>& keeps)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(QChar(FoldDefaultChar));
            ++i;
            continue;
        }
        if (keeps(c.unicode())) {
            out.append(c);
            continue;
        }
        // Decomposition splits a letter from its accents; the base letter
        // stands in for it when the set has it.
        const QString parts = QString(c).normalized(QString::NormalizationForm_KD);
        const QChar base = parts.isEmpty() ? QChar() : parts.front();
        out.append(base.unicode() != 0 && base.isLetter() && keeps(base.unicode()) ? base : QChar(FoldDefaultChar));
    }
    return out;
}
