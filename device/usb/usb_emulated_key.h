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

    // Called with the key's bytes when a session that stored bytes is
    // closed (the program saves the key file); false fails the session.
    void SetOnClose(std::function<bool(const std::vector<uint8_t>&)> onClose);

    struct TState;

protected:
    // Another key in the interface: a chip type 1..11 holding bytes from
    // address 0, erased beyond them.
    void Insert(int chipType, std::span<const uint8_t> bytes);

private:
    std::shared_ptr<TState> State;
};
