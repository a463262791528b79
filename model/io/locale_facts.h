#pragma once

#include <QChar>
#include <QString>

// The user's locale facts that the files and texts use. Tests install fixed
// facts so that their output does not depend on the machine.
struct LocaleFacts {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar ListSeparator = u',';
    QString LongTimeFormat = QStringLiteral("HH:mm:ss"); // without a time zone
};

// Facts of the system locale (QLocale::system()).
LocaleFacts SystemLocaleFacts();

const LocaleFacts& CurrentLocaleFacts();
void SetLocaleFacts(const LocaleFacts& facts);
void ResetLocaleFacts(); // back to the system's facts
