/*
 * Forwards the clipboard port's Put, Has and Get calls to a QClipboard and tolerates a null
 * clipboard: Put then does nothing, Has answers false and Get returns an empty array.
 */
#include "shell/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QtClipboardPort::QtClipboardPort()
    : QtClipboardPort(QGuiApplication::clipboard())
{
}

QtClipboardPort::QtClipboardPort(QClipboard* clipboard)
    : clipboard_(clipboard)
{
}

void QtClipboardPort::Put(const QString& format, const QByteArray& data)
{
    if (clipboard_ == nullptr)
        return;
    auto* mime = new QMimeData; // the clipboard takes it over
    mime->setData(format, data);
    // setMimeData replaces everything the clipboard held, so afterwards only this one format is
    // offered.
    clipboard_->setMimeData(mime);
}

bool QtClipboardPort::Has(const QString& format) const
{
    // The clipboard may hold no mime data at all, and that case also answers false.
    const QMimeData* mime = clipboard_ != nullptr ? clipboard_->mimeData() : nullptr;
    return mime != nullptr && mime->hasFormat(format);
}

QByteArray QtClipboardPort::Get(const QString& format) const
{
    const QMimeData* mime = clipboard_ != nullptr ? clipboard_->mimeData() : nullptr;
    return mime != nullptr ? mime->data(format) : QByteArray();
}
