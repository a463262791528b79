#pragma once

// One run of the CSV export: the rows built so far, the separator and the
// channel and program being written.
//
// Every cell is followed by the separator, so a row of n cells ends with it;
// rows end with CR LF. A cell that holds the separator, a quotation mark or a
// line break is put in quotation marks (inner ones doubled), so that a
// spreadsheet keeps it in its own cell; every other cell is written as it is.
// A cell of text that a user typed or that came from a file cannot start a
// spreadsheet formula: such a text beginning with "=", "+", "-", "@", a tab or
// a CR gets a leading apostrophe.

#include <QByteArray>
#include <QChar>
#include <QString>

#include <cstdint>
#include <initializer_list>

class CsvExportContext {
public:
    explicit CsvExportContext(QChar separator);

    const QChar S;
    int ch = 0; // channel being written, 1..100
    int p = 0; // program being written, 0 = weekly program
    uint8_t SecondPointMask = 0; // day mask of the second-point cells of a period row

    // A cell of program text, followed by the separator.
    void Cell(const QString& text);
    // A cell of user text, followed by the separator.
    void UserCell(const QString& text);
    void Empty();
    // The last cell of a row, without the separator after it; ends the row.
    void LastCell(const QString& text);
    void EndRow();
    // A row of program-text cells, each followed by the separator.
    void Row(std::initializer_list<QString> cells);
    // An empty line: only the line end.
    void BlankRow();

    const QString& Text() const { return text_; }
    // The rows in the 8-bit code page.
    QByteArray Bytes() const;

private:
    void Append(const QString& cell);

    QString text_;
};

// The separator of the locale facts; ';' where the locale gives none.
QChar CsvSeparator();

// A user text that a spreadsheet would read as a formula, made inert.
QString CsvNeutralized(const QString& text);
