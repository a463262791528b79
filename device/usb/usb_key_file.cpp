/*
 * Backs the emulated key with a file. Each Open reads the file again, picks the chip type from its
 * size and inserts those bytes before the base Open. A session that stored bytes saves the whole
 * memory back atomically when it closes. Refusals and save failures are kept in a mutex-guarded
 * record shared with the sessions, and TakeProblem hands each one out once.
 */
#include "usb/usb_key_file.h"

#include "image/eeprom_layout.h"
#include "io/ini_file.h"
#include "texts/translation.h"

#include <QFile>
#include <QFileInfo>

#include <span>
#include <utility>

namespace {

// A missing or empty file: an erased key that serves every device type (the
// 16 KiB and 64 KiB chips are addressed alike).
constexpr int BlankKeyChip = 9;

} // namespace

// A type matches when its highest address plus one equals the size, so a chip whose highest
// address is 1023 matches a 1024-byte file.
int EmulatedChipTypeForSize(int64_t size)
{
    // Types 10 and 11 share a size; a file of that size is a type-10 key.
    for (int t = 1; t <= 10; ++t)
        if (int64_t{EepromTypes[t].HighestAddress} + 1 == size)
            return t;
    return 0;
}

TEmulatedKeyFile::TEmulatedKeyFile(QString path)
    : TEmulatedUsbKit(BlankKeyChip)
    , path_(std::move(path))
    , problem_(std::make_shared<TProblem>())
{
    // The callback captures copies of the path and the shared problem record, not this, so a
    // session closing after the kit is gone can still save and report.
    SetOnClose([path = path_, problem = problem_](const std::vector<uint8_t>& memory) {
        const QByteArray content(reinterpret_cast<const char*>(memory.data()), qsizetype(memory.size()));
        QString reason;
        if (SaveFileAtomically(path, content, &reason))
            return true;
        problem->Set(tr_("The emulated memory key file %1 cannot be written: %2").arg(path, reason));
        return false;
    });
}

QString TEmulatedKeyFile::Load(QByteArray& bytes, int& chip) const
{
    const auto wrongSize = [&](qint64 size) {
        return tr_("The emulated memory key file %1 is %2 bytes long; it must be empty or exactly as "
                   "large as a memory chip (256, 512, 1024, 2048, 4096, 8192, 16384, 32768, 65536 or "
                   "131072 bytes).")
            .arg(path_)
            .arg(size);
    };
    // Bytes are cleared first, so a missing file leaves them empty and gives the blank chip below.
    bytes.clear();
    const QFileInfo info(path_);
    if (info.exists()) {
        if (!info.isFile())
            return tr_("The emulated memory key %1 is not a regular file.").arg(path_);
        // The size is refused before reading, so an oversized file is never loaded.
        if (info.size() > EepromSize)
            return wrongSize(info.size());
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            return tr_("The emulated memory key file %1 cannot be read: %2").arg(path_, file.errorString());
        // This reads one byte more than EepromSize. A file that grew after the size check comes
        // back longer than EepromSize instead of being cut to exactly that size, and then gets no
        // chip type.
        bytes = file.read(EepromSize + 1);
        if (file.error() != QFileDevice::NoError)
            return tr_("The emulated memory key file %1 cannot be read: %2").arg(path_, file.errorString());
    }
    chip = bytes.isEmpty() ? BlankKeyChip : EmulatedChipTypeForSize(bytes.size());
    // Chip 0 means no chip has this size; the message gives the actual byte count.
    return chip == 0 ? wrongSize(bytes.size()) : QString();
}

QString TEmulatedKeyFile::Check() const
{
    QByteArray bytes;
    int chip = 0;
    // The bytes and chip type are discarded: only the reason matters, and the emulated memory is
    // left as it is.
    return Load(bytes, chip);
}

std::shared_ptr<TUsbDevice> TEmulatedKeyFile::Open()
{
    QByteArray bytes;
    int chip = 0;
    // A refused file records its reason and yields no interface; the memory of the previous key
    // stays untouched.
    if (const QString problem = Load(bytes, chip); !problem.isEmpty()) {
        problem_->Set(problem);
        return nullptr;
    }
    Insert(chip, std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
    return TEmulatedUsbKit::Open();
}

void TEmulatedKeyFile::TProblem::Set(const QString& text)
{
    // Set runs on a worker and TakeProblem on the main thread, hence the lock.
    std::lock_guard lock(Mutex);
    Text = text;
}

QString TEmulatedKeyFile::TakeProblem()
{
    std::lock_guard lock(problem_->Mutex);
    // The exchange empties the text, so a reason is returned only once.
    return std::exchange(problem_->Text, QString());
}
