#pragma once

// The numbered messages. Below 1000 an error, 1000..1999 a question,
// 2000..2999 a question with Cancel, 3000 and above an information.

#include <QString>

// The translated text of a message number; "Unknown error" (translated) for
// a number without a text.
QString MessageText(int number);

// Replaces the first "KESTROM kora" (this case only) by the program title.
QString ProductText(const QString& text);
