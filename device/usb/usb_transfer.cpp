/*
 * Runs one read or write of a memory key over a USB interface's I2C mode and reports progress and
 * a result number through atomic cells shared with the dialog. USBTransfer opens the device and
 * powers the key. It then hands off to ReadJob or WriteJob, which drive ReadRange or WriteRange;
 * these split the work into address, data and verify reports sent by the I2C helpers. Status
 * starts at -1, and the first failure, cancel or stop request fixes it. Running is the gate that
 * every loop checks. The image lives in Buffer, filled from the key when reading or copied from
 * the job when writing.
 */
#include "usb/usb_transfer.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr std::array<uint8_t, UsbPortReportSize> SupplyOnReport{0x00, 0xF7, 0xFF};
constexpr std::array<uint8_t, UsbPortReportSize> SupplyOffReport{0x00, 0xFF, 0xFF};
constexpr std::array<uint8_t, UsbI2CReportSize> I2CModeOnReport{0x01, 0x01};
constexpr std::array<uint8_t, UsbI2CReportSize> I2CModeOffReport{0x01, 0x00};

constexpr uint8_t ReportWrite = 0x02;
constexpr uint8_t ReportRead = 0x03;
constexpr uint8_t FlagStart = 0x80;
constexpr uint8_t FlagStop = 0x40;
constexpr uint8_t FlagError = 0x80;
// "... not connected or damaged": the key did not keep what was written.
constexpr int32_t KeyNotKept = 102;
constexpr int MaxReportData = 6;
constexpr int MaxVerifyFailures = 5;
constexpr int64_t ReadBlock = 0x10000; // reads never cross a 64 KiB boundary

// Chip types from 5 up take a two-byte memory address. Lower types put the higher address bits
// into the device byte instead (see I2CDeviceByte).
bool TwoAddressBytes(int chipType) { return chipType >= 5; }

} // namespace

// Works under the mutex so that an Abort racing with the open is never lost: if Abort ran first,
// the device is aborted the moment it is attached.
void TUsbAbortLatch::Attach(std::shared_ptr<TUsbDevice> device)
{
    std::lock_guard lock(Mutex);
    Device = std::move(device);
    if (Aborted && Device)
        Device->Abort();
}

// Marks the latch aborted even when no device is attached yet, so a later Attach still aborts.
void TUsbAbortLatch::Abort()
{
    std::lock_guard lock(Mutex);
    Aborted = true;
    if (Device)
        Device->Abort();
}

// Chip types 1 to 4 clear bits 1 to 3 of the base byte and put address bits 8 to 10 there; address
// 0x300 gives (0x300 >> 7) & 0x0E = 6. Types 10 and 11 set one extra bit, 0x08 or 0x02, at or
// above 0x10000. Every other type uses the base byte unchanged.
uint8_t I2CDeviceByte(int chipType, int64_t address)
{
    constexpr uint8_t base = LayoutI2CAddress;
    if (chipType >= 1 && chipType <= 4)
        return static_cast<uint8_t>((base & 0xF1) + ((address >> 7) & 0x0E));
    if (chipType == 10 && address >= 0x10000)
        return base | 0x08;
    if (chipType == 11 && address >= 0x10000)
        return base | 0x02;
    return base;
}

// Rounds by comparing twice the remainder with total. For part 1 of 8, num is 100 and q is 12; r2
// is 8, equal to total, and q is even, so the result stays 12. For part 3 of 8, q is 37, which is
// odd, so the result is 38. A total of zero or less gives 100, and a negative part counts as 0.
int32_t ProgressPercent(int64_t part, int64_t total)
{
    if (total <= 0)
        return 100;
    part = std::max<int64_t>(part, 0);
    const int64_t num = part * 100;
    int64_t q = num / total;
    const int64_t r2 = (num % total) * 2;
    if (r2 > total || (r2 == total && q % 2 == 1))
        ++q;
    return static_cast<int32_t>(std::min<int64_t>(q, 100));
}

TUSBTransfer::TUSBTransfer(TUsbKit& kit, TUSBJob job, TUSBCells& cells, const std::atomic<bool>& abbruch,
    TUsbAbortLatch& latch, std::stop_token stop)
    : Kit(kit)
    , Job(std::move(job))
    , Cells(cells)
    , Abbruch(abbruch)
    , Latch(latch)
    , Stop(std::move(stop))
    , Buffer(std::make_unique<TEepromImage>())
{
    // Starting erased means that bytes never read from the key read back as the erased value.
    Buffer->fill(EepromErased);
}

bool TUSBTransfer::Running()
{
    // An abandoned worker ends as soon as it can; its cells are its own.
    if (Status == -1 && Stop.stop_requested())
        Status = 109;
    return Status == -1;
}

// Keeps only the first failure, so later ones cannot overwrite the status that ended the transfer.
void TUSBTransfer::Fail(int32_t status)
{
    if (Status == -1)
        Status = status;
}

// A cancel from the dialog counts only while no failure has been recorded.
void TUSBTransfer::CancelCheck()
{
    if (Abbruch && Status == -1)
        Status = 109;
}

void TUSBTransfer::SetProgress(int64_t a)
{
    Cells.USBProgress = ProgressPercent(a, Total);
}

void TUSBTransfer::I2CSetAddress(int64_t a)
{
    if (!Running())
        return;
    // Report[1] carries the start flag plus the number of bytes that follow: the device byte and
    // one or two address bytes, 3 or 2 in all.
    Report.fill(0);
    Report[0] = ReportWrite;
    Report[2] = I2CDeviceByte(Chip, a);
    if (TwoAddressBytes(Chip)) {
        Report[1] = FlagStart | 3;
        Report[3] = static_cast<uint8_t>(a >> 8);
        Report[4] = static_cast<uint8_t>(a);
    } else {
        Report[1] = FlagStart | 2;
        Report[3] = static_cast<uint8_t>(a);
    }
    // Each report written is answered by one report read back on the same pipe. A short transfer
    // gives 101, and an error flag in the answer gives 102.
    if (IowHandle->Write(UsbI2CPipe, Report) != UsbI2CReportSize) {
        Fail(101);
        return;
    }
    if (IowHandle->Read(UsbI2CPipe, Report) != UsbI2CReportSize)
        Fail(101);
    else if (Report[1] & FlagError)
        Fail(102);
}

// Sends the bytes after the address set by I2CSetAddress, at most six data bytes per report; only
// the last report carries the stop flag with its count. Fourteen bytes go as 6, 6, then FlagStop +
// 2.
void TUSBTransfer::I2CWriteData(int64_t a, int32_t k)
{
    int32_t sent = 0;
    while (sent < k && Running()) {
        int32_t n = k - sent;
        uint8_t flags = 0;
        if (n <= MaxReportData) {
            flags = static_cast<uint8_t>(FlagStop + n);
        } else {
            n = MaxReportData;
            flags = MaxReportData;
        }
        Report.fill(0);
        Report[0] = ReportWrite;
        Report[1] = flags;
        for (int32_t i = 0; i < n; ++i)
            Report[2 + std::size_t(i)] = EepromAt(a + sent + i);
        SetProgress(a + sent + n);
        const int written = IowHandle->Write(UsbI2CPipe, Report);
        const int read = IowHandle->Read(UsbI2CPipe, Report);
        if (written != UsbI2CReportSize || read != UsbI2CReportSize)
            Fail(101);
        else if (Report[1] & FlagError)
            Fail(102);
        sent += n;
    }
}

// Reads continue from the address last set by I2CSetAddress, so callers set it first. With
// intoImage the bytes land in Buffer at their own address. Otherwise they go into VerifyBuf at a -
// verifyBase, and a byte outside either buffer is dropped.
void TUSBTransfer::I2CReadData(int64_t a, int32_t k, bool intoImage, int64_t verifyBase)
{
    int32_t got = 0;
    while (got < k && Running()) {
        const int32_t n = std::min(MaxReportData, k - got);
        Report.fill(0);
        Report[0] = ReportRead;
        Report[1] = static_cast<uint8_t>(n);
        Report[2] = static_cast<uint8_t>(I2CDeviceByte(Chip, a) + 1);
        if (IowHandle->Write(UsbI2CPipe, Report) != UsbI2CReportSize)
            Fail(101);
        if (IowHandle->Read(UsbI2CPipe, Report) != UsbI2CReportSize) {
            Fail(101);
        } else if (Report[1] & FlagError) {
            Fail(102);
        } else if (Status == -1) {
            for (int32_t i = 0; i < n; ++i, ++a) {
                const uint8_t value = Report[2 + std::size_t(i)];
                if (intoImage) {
                    if (a >= 0 && a < EepromSize)
                        (*Buffer)[std::size_t(a)] = value;
                } else if (a - verifyBase >= 0 && a - verifyBase < int64_t(VerifyBuf.size())) {
                    VerifyBuf[std::size_t(a - verifyBase)] = value;
                }
            }
        }
        got += n;
        if (intoImage)
            SetProgress(a);
        CancelCheck();
    }
}

// Reads k bytes back from a into VerifyBuf starting at offset 0 and compares them with the image.
// A transfer failure also returns false.
bool TUSBTransfer::VerifyChunk(int64_t a, int32_t k)
{
    I2CSetAddress(a);
    I2CReadData(a, k, false, a);
    if (Status != -1)
        return false;
    for (int32_t i = 0; i < k; ++i)
        if (VerifyBuf[std::size_t(i)] != EepromAt(a + i))
            return false;
    return true;
}

// The first piece ends at the next 64 KiB boundary, and later pieces are whole blocks. For start
// 0xFFF0 and count 0x30, the pieces are 0x10 bytes, then 0x20 bytes from 0x10000.
void TUSBTransfer::ReadRange(int64_t start, int64_t count)
{
    int64_t a = start;
    int64_t left = count;
    int64_t len = std::min(count, ReadBlock - start % ReadBlock);
    while (left > 0 && Running()) {
        I2CSetAddress(a);
        I2CReadData(a, static_cast<int32_t>(len), true, 0);
        CancelCheck();
        a += len;
        left -= len;
        len = std::min(ReadBlock, left);
    }
}

// Writes page by page so that no write crosses a page, and verifies each page before moving on.
// With page size 32, start 0 and count 100, the chunks are 32, 32, 32, then 4. A chunk that fails
// verification is written again; its sixth failure in a row ends the transfer with 102.
void TUSBTransfer::WriteRange(int64_t start, int64_t count)
{
    const int64_t p = EepromTypes[Chip].PageSize;
    const int64_t end = start + count;
    int64_t chunk = start;
    int64_t len = std::min(p - start % p, count);
    int failures = 0;
    while (len > 0 && Running()) {
        I2CSetAddress(chunk);
        I2CWriteData(chunk, static_cast<int32_t>(len));
        if (VerifyChunk(chunk, static_cast<int32_t>(len))) {
            failures = 0;
            chunk += len;
            len = std::min(p, end - chunk);
        } else if (++failures > MaxVerifyFailures) {
            Fail(102);
        }
        CancelCheck();
    }
}

uint8_t TUSBTransfer::EepromAt(int64_t a) const
{
    return a >= 0 && a < EepromSize ? (*Buffer)[std::size_t(a)] : EepromErased;
}

void TUSBTransfer::ReadJob()
{
    Total = EepromHighestAddress(Chip);
    // The first ten bytes hold the header. ImageHeaderFault returns -1 when it accepts them, else
    // a message number.
    ReadRange(0, 10);
    if (Status != -1)
        return;
    Status = ImageHeaderFault(*Buffer);
    if (Status != -1)
        return;
    // The header's device byte selects the layout, and the layout fixes the chip type used for
    // every later read.
    const int type = (*Buffer)[HeaderDeviceAddr] + 1;

    const int k = LayoutClass(type);
    const TEepromLayout& layout = EepromLayoutTables[k];
    Chip = layout.ChipType;
    const int32_t usedEnd = UsedMemoryEnd(type);
    Total = usedEnd;
    // Reads addresses 10 through usedEnd inclusive; for usedEnd 100 that is 91 bytes.
    ReadRange(10, int64_t{usedEnd} - 9);
    // The checksums are checked when the main thread takes the image over
    // (AcceptReadImage); the packed lists need the pointer table read first.
    if (k == 7 && Status == -1) {
        const int64_t e = std::min<int64_t>(PackedListsEnd(*Buffer, type), EepromHighestAddress(Chip));
        Total = e;
        ReadRange(layout.ProgStart, e - layout.ProgStart);
    }
}

void TUSBTransfer::WriteJob()
{
    // Without an image in the job, the erased buffer is written.
    if (Job.Image)
        *Buffer = *Job.Image;
    // WriteEnd is the last address to write, hence the count e + 1: an end of 0x7FF writes 0x800
    // bytes.
    const int64_t e = std::min<int64_t>(Job.WriteEnd, EepromHighestAddress(Chip));
    Total = e;
    WriteRange(0, e + 1);
}

void TUSBTransfer::USBTransfer()
{
    Status = -1;
    try {
        // An exception from the open counts as a failed open, status 101.
        IowHandle = Kit.Open();
    } catch (...) {
        IowHandle = nullptr;
    }
    if (!IowHandle) {
        Status = 101;
    } else {
        // Attached before the first report, so an abort can interrupt any of them.
        Latch.Attach(IowHandle);
        IowHandle->Write(UsbPortPipe, SupplyOnReport);
        // Lets the supply settle in 5 ms steps, ending early on a stop request.
        const auto settleEnd = std::chrono::steady_clock::now() + Job.SupplySettle;
        while (std::chrono::steady_clock::now() < settleEnd && !Stop.stop_requested())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        IowHandle->Write(UsbI2CPipe, I2CModeOnReport);
        Chip = Job.ChipType;
        if (!EepromTypes.Contains(Chip))
            Status = 102; // a job without a chip type cannot reach any key
        else if (Job.Mode == USBModeRead)
            ReadJob();
        else if (Job.Mode == USBModeWrite)
            WriteJob();
        // Turns a stop request that arrived during the last steps into 109.
        Running();
    }
    // Closed before the result is published: a key that did not keep what
    // was written is a failed transfer, never a success.
    if (IowHandle) {
        IowHandle->Write(UsbI2CPipe, I2CModeOffReport);
        IowHandle->Write(UsbPortPipe, SupplyOffReport);
        if (!IowHandle->Close() && Status == -1)
            Status = KeyNotKept;
    }
    // The result is stored before the state, so a reader that sees state 3 also sees the final
    // result.
    Cells.USBResult = Status;
    Cells.USBState = 3;
}
