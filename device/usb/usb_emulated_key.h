#pragma once

// An emulated IO-Warrior with a serial I2C EEPROM behind it, for tests and for
// trying a whole transfer without hardware. It answers the reports of the
// memory-key transfer as the interface and the chip do: page writes wrap
// inside their page, reads auto-increment, a wrong device byte or data
// without an address gets the error bit, and nothing works without supply.
// A fault script breaks it on purpose; a transcript records every report and
// reply.

#include "usb/usb_kit.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

// What goes wrong, and when. Report numbers count the reports written in one
// opened session (one attempt), from 1; attempts count the opens, from 1.
struct TKeyFaults {
    int OpenFailures = 0; // the first n opens find no interface; -1: every open
    bool OpenThrows = false; // the open call throws
    int UnplugAfterReports = -1; // the key vanishes after this many reports in all
    int StallAtReport = -1; // the reply to this report never comes (until aborted)
    std::vector<int> StallAttempts; // attempts that stall; empty: every attempt
    int ShortReplyAtReport = -1; // the reply to this report is 4 bytes long
    int RefuseAddress = -1; // every access to this byte gets the error bit
    int CorruptAddress = -1; // this byte reads back wrong ...
    bool CorruptAlways = false; // ... every time, or only the first time
};

class TEmulatedUsbKit : public TUsbKit {
public:
    // An erased chip of a chip type 1..11.
    explicit TEmulatedUsbKit(int chipType);
    ~TEmulatedUsbKit() override;

    std::shared_ptr<TUsbDevice> Open() override;

    int ChipType() const;
    std::vector<uint8_t> Memory() const;
    // Copies bytes from address 0 (at most the chip's size).
    void SetMemory(std::span<const uint8_t> bytes);
    void SetFaults(const TKeyFaults& faults);

    // "W1 02 83 A2 00 00 00 00 00" for a report written on pipe 1,
    // "R1 02 00 00 ..." for a reply read.
    std::vector<std::string> Transcript() const;
    void ClearTranscript();
    int Opens() const;
    bool SupplyOn() const;
    // True once a read waits for a reply that does not come (a stall), false
    // when none does within the timeout.
    bool WaitForBlockedRead(std::chrono::milliseconds timeout) const;

    // Called with the key's bytes after a session is closed (the program
    // saves the key file).
    void SetOnClose(std::function<void(const std::vector<uint8_t>&)> onClose);

    struct TState;

private:
    std::shared_ptr<TState> State;
};

// Chip type of an emulated key file: the chip whose size equals the file's;
// 0 when none does.
int EmulatedChipTypeForSize(int64_t size);

// The program's emulated key, stored in a file (PLEXA_EMULATED_KEY): a file of
// a chip's exact size gives that chip, a missing or empty file an erased
// 64 KiB key. Every closed session writes the key back to the file. Null with
// an error text for a file that no chip fits or that cannot be read.
std::unique_ptr<TEmulatedUsbKit> OpenEmulatedKeyFile(const QString& path, QString* error);
