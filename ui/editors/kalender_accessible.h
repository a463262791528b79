#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The calendar's day grid as screen readers and outside tests see it: a
// table whose cells are the weekday names and day numbers with the holiday
// on that day. Installed once as an accessibility factory.
QAccessibleInterface* KalenderAccessibleFactory(const QString& className, QObject* object);
