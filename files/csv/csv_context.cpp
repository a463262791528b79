/*
 * Collects the whole export as one text, cell by cell and row by row; only Bytes turns it into
 * code-page bytes, so rows can be added in any amount before that.
 */
#include "csv/csv_context.h"

#include "io/ansi_codec.h"
#include "io/text_folding.h"
#include "io/locale_facts.h"

namespace {
const QString LineEnd = QStringLiteral("\r\n");
}

CsvExportContext::CsvExportContext(QChar separator)
    : S(separator)
{
}

void CsvExportContext::Append(const QString& cell)
{
    // With separator ';' the cell a;"b is written as "a;""b".
    const bool quote = cell.contains(S) || cell.contains(u'"') || cell.contains(u'\r') || cell.contains(u'\n');
    if (!quote) {
        text_ += cell;
        return;
    }
    QString inner = cell;
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    text_ += u'"' + inner + u'"';
}

void CsvExportContext::Cell(const QString& text)
{
    Append(text);
    text_ += S;
}

void CsvExportContext::UserCell(const QString& text)
{
    Cell(CsvNeutralized(text));
}

void CsvExportContext::Empty()
{
    text_ += S;
}

void CsvExportContext::LastCell(const QString& text)
{
    Append(text);
    EndRow();
}

void CsvExportContext::EndRow()
{
    text_ += LineEnd;
}

void CsvExportContext::Row(std::initializer_list<QString> cells)
{
    for (const QString& cell : cells)
        Cell(cell);
    EndRow();
}

void CsvExportContext::BlankRow()
{
    EndRow();
}

QByteArray CsvExportContext::Bytes() const
{
    // Characters the code page cannot hold are folded first, so encoding does not meet them.
    return AnsiCodec::Encode(FoldToCharset(text_, AnsiCodec::Represents));
}

QChar CsvSeparator()
{
    const QChar s = CurrentLocaleFacts().ListSeparator;
    // A locale without a list separator yields ';'.
    return s.isNull() ? QChar(u';') : s;
}

QString CsvNeutralized(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Only the first character is checked: "-5" becomes "'-5", while "5-" stays as it is.
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return u'\'' + text;
    default:
        return text;
    }
}
