#pragma once

// The window system's clipboard as the copy and paste routines see it: data
// under format names, one owner at a time. The program puts a Qt adapter
// behind it; tests use the in-memory clipboard.

#include <QByteArray>
#include <QString>

#include <map>

class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    // Empties the clipboard and hands it the data under one format name.
    virtual void Put(const QString& format, const QByteArray& data) = 0;
    virtual bool Has(const QString& format) const = 0;
    // All bytes held under the format; empty when it is not there.
    virtual QByteArray Get(const QString& format) const = 0;
};

class MemoryClipboard : public ClipboardPort {
public:
    void Put(const QString& format, const QByteArray& data) override;
    bool Has(const QString& format) const override;
    QByteArray Get(const QString& format) const override;
    // Adds data beside what is there, as another program might offer several
    // formats at once.
    void Add(const QString& format, const QByteArray& data);
    void Clear();

private:
    std::map<QString, QByteArray> formats_;
};
