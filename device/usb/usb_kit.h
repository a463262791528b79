#pragma once

// The USB interface kit: the small set of calls through which the memory-key
// transfer talks to the IO-Warrior interface. Pipe 0 carries the 3-byte port
// reports (the key's supply), pipe 1 the 8-byte reports of the I2C special
// mode. Behind this interface sit the real interface (hidapi) and an emulated
// interface with an emulated key for tests and trials without hardware.

#include <QString>

#include <cstdint>
#include <memory>
#include <span>

inline constexpr int UsbPortPipe = 0;
inline constexpr int UsbI2CPipe = 1;
inline constexpr int UsbPortReportSize = 3;
inline constexpr int UsbI2CReportSize = 8;

// One opened interface. Write and Read return the number of bytes moved (0 or
// less on failure). Read blocks until a report arrives; Abort, callable from
// any thread, unblocks it, and from then on every Read and Write fails at once.
class TUsbDevice {
public:
    virtual ~TUsbDevice() = default;
    virtual int Write(int pipe, std::span<const uint8_t> report) = 0;
    virtual int Read(int pipe, std::span<uint8_t> report) = 0;
    virtual void Abort() = 0;
    // False when what the session wrote did not reach the key for good.
    virtual bool Close() = 0;
};

class TUsbKit {
public:
    virtual ~TUsbKit() = default;
    // The first attached interface, or null when none is attached. May throw;
    // callers treat an exception like no interface.
    virtual std::shared_ptr<TUsbDevice> Open() = 0;
    // Why the last session failed, beyond what its result number says (a
    // translated text), once; empty when there is nothing more to say.
    virtual QString TakeProblem() { return {}; }
};

// The kit the program uses: the emulated key when the environment variable
// PLEXA_EMULATED_KEY names a key file, else the real interface. The key file
// is read at every transfer, so a mended or replaced file is taken up without
// a restart; a file that cannot be used stands for no interface.
TUsbKit& ProgramUsbKit();
// Why the emulated key file named by PLEXA_EMULATED_KEY cannot be used now (a
// translated text; the file is read, never written); empty when it can, or
// when none is named.
QString ProgramUsbKitProblem();
