#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Receives the addresses the program hands to the desktop to open (installed
// with QDesktopServices::setUrlHandler).
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened << url; }
};
