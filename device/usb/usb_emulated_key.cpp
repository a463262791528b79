/*
 * Emulates a USB interface with an I2C EEPROM behind it, for code that talks to TUsbDevice. One
 * shared TState, always used under its mutex, holds the chip memory, the interface mode, the
 * address pointer, the injected faults and a transcript. Each Open returns a device that shares
 * that state but keeps its own reply queue and report count. Write runs the report against the
 * chip and queues a reply, and Read blocks until a deliverable reply arrives or the device is
 * aborted, closed or unplugged. Close hands the memory to OnClose only after bytes were stored.
 */
#include "usb/usb_emulated_key.h"

#include "image/eeprom_layout.h"


#include <algorithm>
#include <chrono>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <stdexcept>

namespace {

// A stalled reply is never handed out, and because Read only looks at the front of the queue,
// every reply behind it waits too.
struct TReply {
    std::array<uint8_t, UsbI2CReportSize> Bytes{};
    int Length = UsbI2CReportSize;
    bool Stall = false; // never delivered
};

// With pipe 1, direction 'W' and bytes 02 03, the result is "W1 02 03".
std::string Hex(int pipe, char direction, std::span<const uint8_t> bytes)
{
    std::string s{direction};
    s += static_cast<char>('0' + pipe);
    for (uint8_t b : bytes) {
        char buf[4];
        std::snprintf(buf, sizeof buf, " %02X", b);
        s += buf;
    }
    return s;
}

} // namespace

struct TEmulatedUsbKit::TState {
    std::mutex Mutex;
    std::condition_variable Changed;
    int Chip = 0;
    int32_t Size = 0;
    int32_t PageSize = 0;
    std::vector<uint8_t> Memory;
    TKeyFaults Faults;
    std::vector<std::string> Transcript;
    std::function<bool(const std::vector<uint8_t>&)> OnClose;
    bool Written = false; // a byte was stored since the last close
    int Opens = 0;
    int TotalReports = 0;
    // Counts the Read calls currently blocked, which is what WaitForBlockedRead waits for.
    int WaitingReads = 0;
    bool Unplugged = false;
    bool Corrupted = false; // the once-corrupted byte has been read
    // The interface and the chip.
    bool Supply = false;
    bool I2CMode = false;
    bool Addressed = false;
    uint32_t Pointer = 0;

    bool OneAddressByte() const { return Chip <= 4; }

    // Block (upper address bits) selected by a device byte, or -1 when the
    // byte does not select this chip. rw is the expected read/write bit.
    int BlockOf(uint8_t device, int rw) const
    {
        // Bit 0 of the device byte is the read/write bit; rw is 0 for a write and 1 for a read.
        if ((device & 1) != rw)
            return -1;
        if (Chip <= 4) {
            // 24C02..24C16: the address pins are tied low, bits 1..3 carry
            // as many upper address bits as the chip has.
            const int blockBits = Chip - 1; // 256 B: 0 bits ... 2 KiB: 3 bits
            const int pins = (device >> 1) & 7;
            if ((device & 0xF0) != 0xA0 || (pins >> blockBits) != 0)
                return -1;
            return pins;
        }
        if (Chip <= 9)
            return (device & 0xFE) == 0xA2 ? 0 : -1;
        // The mask ignores bits 0 and 3, and bit 3 picks the block. For example, 0xAA passes as
        // 0xA2 and selects block 1.
        if (Chip == 10)
            return (device & 0xF6) == 0xA2 ? (device >> 3) & 1 : -1;
        return (device & 0xFC) == 0xA0 ? (device >> 1) & 1 : -1;
    }

    // Block 3 on a one-address-byte chip starts at 0x300, and block 1 on a two-byte chip starts at
    // 0x10000.
    uint32_t BlockBase(int block) const { return OneAddressByte() ? uint32_t(block) << 8 : uint32_t(block) << 16; }

    // The chips above 64 KiB do not count across their block boundary.
    void AdvanceRead()
    {
        // Only the low 16 bits count on, so 0x1FFFF becomes 0x10000.
        if (Chip >= 10)
            Pointer = (Pointer & 0x10000u) | ((Pointer + 1) & 0xFFFFu);
        else
            Pointer = (Pointer + 1) % uint32_t(Size);
    }
    void AdvanceWrite()
    {
        const uint32_t p = uint32_t(PageSize);
        // The pointer wraps inside its page: with PageSize 16, 0x2F becomes 0x20.
        Pointer = (Pointer & ~(p - 1)) | ((Pointer + 1) & (p - 1));
    }

    bool Refused(uint32_t address) const { return Faults.RefuseAddress >= 0 && address == uint32_t(Faults.RefuseAddress); }

    // r[1] carries the byte count in its low six bits. Bit 0x80 marks an address phase (device
    // byte plus one or two address bytes, whose count must match exactly), and bit 0x40 drops the
    // addressing after this report.
    TReply I2CWrite(std::span<const uint8_t> r)
    {
        TReply reply;
        reply.Bytes[0] = 0x02;
        const uint8_t flags = r[1];
        const int count = flags & 0x3F;
        bool error = !Supply || !I2CMode || count > 6;
        if (!error && (flags & 0x80)) {
            const int need = 1 + (OneAddressByte() ? 1 : 2);
            const int block = BlockOf(r[2], 0);
            error = block < 0 || count != need;
            if (!error) {
                const uint32_t low = OneAddressByte() ? r[3] : (uint32_t(r[3]) << 8) | r[4];
                Pointer = (BlockBase(block) | low) % uint32_t(Size);
                Addressed = true;
            }
        } else if (!error) {
            error = !Addressed; // data without an address
            // A refused address stops the write at that byte, but the bytes stored before it stay
            // in memory, and the reply reports only the error.
            for (int i = 0; i < count && !error; ++i) {
                error = Refused(Pointer);
                if (!error) {
                    Memory[Pointer] = r[2 + i];
                    Written = true;
                    AdvanceWrite();
                }
            }
        }
        if (error || (flags & 0x40))
            Addressed = false;
        reply.Bytes[1] = error ? 0x80 : uint8_t(count);
        return reply;
    }

    TReply I2CRead(std::span<const uint8_t> r)
    {
        TReply reply;
        reply.Bytes[0] = 0x03;
        const int count = r[1];
        const int block = BlockOf(r[2], 1);
        bool error = !Supply || !I2CMode || count < 1 || count > 6 || block < 0;
        // The device byte's block replaces the pointer's upper bits, while the low 8 or 16 bits
        // left by an earlier addressing write are kept.
        if (!error)
            Pointer = OneAddressByte() ? BlockBase(block) | (Pointer & 0xFFu) : BlockBase(block) | (Pointer & 0xFFFFu);
        for (int i = 0; i < count && !error; ++i) {
            error = Refused(Pointer);
            if (error)
                break;
            uint8_t value = Memory[Pointer];
            // The low bit is flipped once per SetFaults, or on every read of that address when
            // CorruptAlways is set.
            if (Faults.CorruptAddress >= 0 && Pointer == uint32_t(Faults.CorruptAddress)
                && (Faults.CorruptAlways || !Corrupted)) {
                value ^= 0x01;
                Corrupted = true;
            }
            reply.Bytes[2 + std::size_t(i)] = value;
            AdvanceRead();
        }
        Addressed = false;
        reply.Bytes[1] = error ? 0x80 : uint8_t(count);
        // On error all data bytes are zeroed, so no partly read values reach the caller.
        if (error)
            std::fill(reply.Bytes.begin() + 2, reply.Bytes.end(), uint8_t{0});
        return reply;
    }
};

namespace {

class TEmulatedUsbDevice : public TUsbDevice {
public:
    TEmulatedUsbDevice(std::shared_ptr<TEmulatedUsbKit::TState> state, int attempt)
        : S(std::move(state))
        , Attempt(attempt)
    {
    }

    int Write(int pipe, std::span<const uint8_t> report) override
    {
        std::lock_guard lock(S->Mutex);
        if (Aborted || Closed || S->Unplugged)
            return 0;
        ++S->TotalReports;
        // With UnplugAfterReports 3, the fourth report across all handles unplugs the key. The
        // notify wakes blocked reads, which then return 0.
        if (S->Faults.UnplugAfterReports >= 0 && S->TotalReports > S->Faults.UnplugAfterReports) {
            S->Unplugged = true;
            S->Changed.notify_all();
            return 0;
        }
        ++Reports;
        S->Transcript.push_back(Hex(pipe, 'W', report));
        if (pipe == UsbPortPipe) {
            if (report.size() != std::size_t(UsbPortReportSize))
                return 0;
            // Turning the supply off also drops the I2C mode and the addressing, so a new mode
            // switch is needed once the supply returns.
            S->Supply = (report[1] & 0x08) == 0; // the supply switch is active low
            if (!S->Supply) {
                S->I2CMode = false;
                S->Addressed = false;
            }
            return UsbPortReportSize;
        }
        if (pipe != UsbI2CPipe || report.size() != std::size_t(UsbI2CReportSize))
            return 0;
        TReply reply;
        switch (report[0]) {
        case 0x01:
            S->I2CMode = S->Supply && (report[1] & 1) != 0;
            S->Addressed = false;
            return UsbI2CReportSize; // the mode switch has no reply
        case 0x02: reply = S->I2CWrite(report); break;
        case 0x03: reply = S->I2CRead(report); break;
        default:
            reply.Bytes[0] = report[0];
            reply.Bytes[1] = 0x80;
            break;
        }
        const auto& f = S->Faults;
        // Stalls match this handle's own report count. An empty StallAttempts applies to every
        // open; otherwise only the listed open numbers stall.
        if (f.StallAtReport == Reports
            && (f.StallAttempts.empty() || std::ranges::find(f.StallAttempts, Attempt) != f.StallAttempts.end()))
            reply.Stall = true;
        if (f.ShortReplyAtReport == Reports)
            reply.Length = 4;
        Replies.push_back(reply);
        S->Changed.notify_all();
        return UsbI2CReportSize;
    }

    // A read on any pipe other than the I2C pipe never finds a reply, so it waits until abort,
    // close or unplug.
    int Read(int pipe, std::span<uint8_t> report) override
    {
        std::unique_lock lock(S->Mutex);
        // Like the interface itself: nothing to read means waiting.
        ++S->WaitingReads;
        // Waking waiters here lets WaitForBlockedRead see the new waiting read.
        S->Changed.notify_all();
        S->Changed.wait(lock, [&] {
            return Aborted || Closed || S->Unplugged || (pipe == UsbI2CPipe && !Replies.empty() && !Replies.front().Stall);
        });
        --S->WaitingReads;
        if (Aborted || Closed || S->Unplugged)
            return 0;
        const TReply reply = Replies.front();
        Replies.pop_front();
        // The copy is limited by both the caller's buffer and the reply length, which is 4 after a
        // short-reply fault.
        const std::size_t n = std::min(report.size(), std::size_t(reply.Length));
        std::copy_n(reply.Bytes.begin(), n, report.begin());
        S->Transcript.push_back(Hex(pipe, 'R', std::span(reply.Bytes.data(), n)));
        return int(n);
    }

    void Abort() override
    {
        std::lock_guard lock(S->Mutex);
        Aborted = true;
        S->Changed.notify_all();
    }

    // Only a session that stored bytes hands the key on: a read leaves
    // whatever stands behind the key as it was.
    bool Close() override
    {
        // The callback and a copy of the memory are taken under the lock and then called after it
        // is released. This matters because the kit's methods lock the same non-recursive mutex,
        // and calling them from the callback under the lock would deadlock.
        std::function<bool(const std::vector<uint8_t>&)> onClose;
        std::vector<uint8_t> memory;
        {
            std::lock_guard lock(S->Mutex);
            // A second Close returns true without calling the callback again.
            if (Closed)
                return true;
            Closed = true;
            if (S->Written)
                onClose = S->OnClose;
            S->Written = false;
            if (onClose)
                memory = S->Memory;
            S->Changed.notify_all();
        }
        return onClose ? onClose(memory) : true;
    }

private:
    std::shared_ptr<TEmulatedUsbKit::TState> S;
    const int Attempt;
    int Reports = 0;
    bool Aborted = false;
    bool Closed = false;
    std::deque<TReply> Replies;
};

} // namespace

TEmulatedUsbKit::TEmulatedUsbKit(int chipType)
    : State(std::make_shared<TState>())
{
    Insert(chipType, {});
}

void TEmulatedUsbKit::Insert(int chipType, std::span<const uint8_t> bytes)
{
    // Throws before any state is touched, so a bad chip type leaves the key as it was.
    if (!EepromTypes.Contains(chipType))
        throw std::invalid_argument("emulated key: chip type outside 1..11");
    std::lock_guard lock(State->Mutex);
    State->Chip = chipType;
    State->Size = EepromTypes[chipType].HighestAddress + 1;
    State->PageSize = EepromTypes[chipType].PageSize;
    // The key starts erased, and supplied bytes beyond the chip size are ignored. Written is
    // cleared, so an insert alone never reaches OnClose.
    State->Memory.assign(std::size_t(State->Size), EepromErased);
    std::copy_n(bytes.begin(), std::min(bytes.size(), State->Memory.size()), State->Memory.begin());
    State->Written = false;
}

TEmulatedUsbKit::~TEmulatedUsbKit() = default;

std::shared_ptr<TUsbDevice> TEmulatedUsbKit::Open()
{
    std::lock_guard lock(State->Mutex);
    // Failed opens are counted too. With OpenFailures 2, attempts 1 and 2 return null and attempt
    // 3 gets a device, while a negative value fails every open.
    const int attempt = ++State->Opens;
    if (State->Faults.OpenThrows)
        throw std::runtime_error("emulated interface: open failed");
    if (State->Unplugged || State->Faults.OpenFailures < 0 || attempt <= State->Faults.OpenFailures)
        return nullptr;
    return std::make_shared<TEmulatedUsbDevice>(State, attempt);
}

int TEmulatedUsbKit::ChipType() const
{
    std::lock_guard lock(State->Mutex);
    return State->Chip;
}

std::vector<uint8_t> TEmulatedUsbKit::Memory() const
{
    std::lock_guard lock(State->Mutex);
    return State->Memory;
}

void TEmulatedUsbKit::SetMemory(std::span<const uint8_t> bytes)
{
    std::lock_guard lock(State->Mutex);
    // Written is not set here, so memory changed this way is not handed to OnClose.
    std::copy_n(bytes.begin(), std::min(bytes.size(), State->Memory.size()), State->Memory.begin());
}

void TEmulatedUsbKit::SetFaults(const TKeyFaults& faults)
{
    std::lock_guard lock(State->Mutex);
    State->Faults = faults;
    // Resetting Corrupted lets a one-time corruption fire again under the new faults.
    State->Corrupted = false;
}

std::vector<std::string> TEmulatedUsbKit::Transcript() const
{
    std::lock_guard lock(State->Mutex);
    return State->Transcript;
}

void TEmulatedUsbKit::ClearTranscript()
{
    std::lock_guard lock(State->Mutex);
    State->Transcript.clear();
}

int TEmulatedUsbKit::Opens() const
{
    std::lock_guard lock(State->Mutex);
    return State->Opens;
}

bool TEmulatedUsbKit::WaitForBlockedRead(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(State->Mutex);
    // True once some Read is blocked, false if the timeout passes first.
    return State->Changed.wait_for(lock, timeout, [&] { return State->WaitingReads > 0; });
}

bool TEmulatedUsbKit::SupplyOn() const
{
    std::lock_guard lock(State->Mutex);
    return State->Supply;
}

void TEmulatedUsbKit::SetOnClose(std::function<bool(const std::vector<uint8_t>&)> onClose)
{
    std::lock_guard lock(State->Mutex);
    State->OnClose = std::move(onClose);
}
