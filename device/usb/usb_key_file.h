#pragma once

// The program's emulated memory key, stored in a file (PLEXA_EMULATED_KEY).
// The file is the key: every session reads it again, so a file replaced
// between two transfers is the key that the next one finds. A file of a
// chip's exact size gives that chip, a missing or empty file an erased
// 64 KiB key. Only a session that stored bytes writes the file back; a read,
// or a file that is refused, leaves it as it is.

#include "usb/usb_emulated_key.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// Chip type of an emulated key file: the chip whose size equals the file's;
// 0 when none does.
int EmulatedChipTypeForSize(int64_t size);

class TEmulatedKeyFile : public TEmulatedUsbKit {
public:
    explicit TEmulatedKeyFile(QString path);

    const QString& Path() const { return path_; }
    // Reads the file: why it cannot be a key (a translated text naming the
    // file), empty when it can.
    QString Check() const;

    // Null when the file is refused; the reason is kept for TakeProblem.
    std::shared_ptr<TUsbDevice> Open() override;
    QString TakeProblem() override;

    // The reason of the last failure: written by the transfer's worker, taken
    // on the main thread. Shared with the sessions, which may close after the
    // kit is gone (a worker given up on).
    struct TProblem {
        std::mutex Mutex;
        QString Text;
        void Set(const QString& text);
    };

private:
    // The file's bytes and chip type, or the reason it is refused.
    QString Load(QByteArray& bytes, int& chip) const;

    const QString path_;
    std::shared_ptr<TProblem> problem_;
};
