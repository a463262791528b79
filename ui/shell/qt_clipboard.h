#pragma once

// The window system's clipboard behind the clipboard port: each copy hands
// the clipboard one QMimeData whose only format is the private format's name,
// so a second running copy of the program finds it under the same name.

#include "clipboard/clipboard_port.h"

class QClipboard;

class QtClipboardPort : public ClipboardPort {
public:
    // The application's clipboard; needs a QGuiApplication.
    QtClipboardPort();
    explicit QtClipboardPort(QClipboard* clipboard);

    void Put(const QString& format, const QByteArray& data) override;
    bool Has(const QString& format) const override;
    QByteArray Get(const QString& format) const override;

private:
    QClipboard* clipboard_;
};
