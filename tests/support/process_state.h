#pragma once

// Whether a process still runs, asked of /proc without waiting: for a
// process that is nobody's child here (the server a launcher left behind, or
// the launcher as its server sees it), whose end no QProcess reports.

#include <QFile>
#include <QString>

// True when the process is gone, or has ended and waits to be reaped.
inline bool ProcessEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // "pid (name) state ...": the name may hold anything, so the state is
    // found after the last parenthesis.
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0 || nameEnd + 2 >= line.size())
        return true;
    const char state = line[nameEnd + 2];
    return state == 'Z' || state == 'X';
}
