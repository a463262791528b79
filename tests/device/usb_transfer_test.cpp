// The report protocol of the memory-key transfer against the emulated key:
// exact report sequences, chunking, and the result of every kind of fault.

#include "image_fixture.h"

#include "devices/device_info.h"
#include "image/eeprom_layout.h"
#include "image/image_builder.h"
#include "usb/usb_emulated_key.h"
#include "usb/usb_job.h"
#include "usb/usb_transfer.h"

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Builds one transcript line in the emulated kit's format: the head, then each byte as a space and
// two uppercase hex digits, so Line("W0", {0x00, 0xF7, 0xFF}) gives "W0 00 F7 FF".
std::string Line(const char* head, std::vector<int> bytes)
{
    std::string s = head;
    for (int b : bytes)
        s += QStringLiteral(" %1").arg(b, 2, 16, QLatin1Char('0')).toUpper().toStdString();
    return s;
}

// The whole job on the test's own thread; the result, and the worker's image.
int RunJob(TEmulatedUsbKit& kit, TUSBJob job, TEepromImage* image = nullptr, bool cancel = false)
{
    TUSBCells cells;
    // The cancel flag is set before the transfer starts, so a cancelled job sees it at its first
    // check rather than midway.
    std::atomic<bool> abbruch{cancel};
    TUsbAbortLatch latch;
    // No pause after switching the supply, so the tests do not wait out a settle time.
    job.SupplySettle = 0ms;
    TUSBTransfer transfer(kit, std::move(job), cells, abbruch, latch);
    transfer.USBTransfer();
    // The transfer itself ends in state 3 whatever its result; only a worker thread around it goes
    // on to state 5.
    EXPECT_EQ(cells.USBState, 3);
    if (image)
        *image = transfer.Image();
    return cells.USBResult;
}

TUSBJob WriteJob(int chip, int32_t end, const TEepromImage& image)
{
    TUSBJob job;
    job.Mode = USBModeWrite;
    job.ChipType = static_cast<uint8_t>(chip);
    // WriteEnd is the last address written, inclusive: an end of 63 writes 64 bytes.
    job.WriteEnd = end;
    job.Image = std::make_shared<const TEepromImage>(image);
    return job;
}

TUSBJob ReadJob(int chip)
{
    TUSBJob job;
    job.Mode = USBModeRead;
    job.ChipType = static_cast<uint8_t>(chip);
    return job;
}

// A read as the dialog completes it: the worker, then the checks on the main
// thread.
int ReadAndAccept(TEmulatedUsbKit& kit, int chip)
{
    TEepromImage image;
    const int result = RunJob(kit, ReadJob(chip), &image);
    // -1 is the worker's success, and only then do the main-thread checks in AcceptReadImage
    // decide the result; otherwise the worker's own failure code stands.
    return result == -1 ? AcceptReadImage(image) : result;
}

TEST(USBTransferTest, OnePageWriteAndReadBackReportByReport)
{
    TEepromImage image;
    image.fill(0xFF);
    for (int i = 0; i < 64; ++i)
        image[std::size_t(i)] = uint8_t(0x10 + i);
    TEmulatedUsbKit kit(7); // 16 KiB, 64-byte pages
    // With end 63 the write covers exactly the first page, bytes 0x10 to 0x4F; the rest of the
    // image stays 0xFF.
    ASSERT_EQ(RunJob(kit, WriteJob(7, 63, image)), -1);

    // Each page write and each read-back begins with the same address report, answered by the key
    // before any data moves.
    std::vector<std::string> want{Line("W0", {0x00, 0xF7, 0xFF}), Line("W1", {0x01, 0x01, 0, 0, 0, 0, 0, 0})};
    const auto address = [&] {
        want.push_back(Line("W1", {0x02, 0x83, 0xA2, 0x00, 0x00, 0, 0, 0}));
        want.push_back(Line("R1", {0x02, 0x03, 0, 0, 0, 0, 0, 0}));
    };
    address();
    for (int r = 0; r < 11; ++r) {
        // The 64 bytes go as ten chunks of six and a last one of four; the flag byte carries the
        // count, with 0x40 added on the page's last chunk, so 0x06 ten times and then 0x44.
        const int n = r < 10 ? 6 : 4;
        std::vector<int> report{0x02, r < 10 ? 0x06 : 0x44};
        for (int i = 0; i < 6; ++i)
            report.push_back(i < n ? 0x10 + 6 * r + i : 0);
        want.push_back(Line("W1", report));
        want.push_back(Line("R1", {0x02, n, 0, 0, 0, 0, 0, 0}));
    }
    // Once the page is written it is read back from its start address, which repeats the address
    // report.
    address();
    for (int r = 0; r < 11; ++r) {
        const int n = r < 10 ? 6 : 4;
        // Each read request names how many bytes it wants; the reply echoes that count and pads
        // the unused data positions with zeros.
        want.push_back(Line("W1", {0x03, n, 0xA3, 0, 0, 0, 0, 0}));
        std::vector<int> reply{0x03, n};
        for (int i = 0; i < 6; ++i)
            reply.push_back(i < n ? 0x10 + 6 * r + i : 0);
        want.push_back(Line("R1", reply));
    }
    want.push_back(Line("W1", {0x01, 0x00, 0, 0, 0, 0, 0, 0}));
    want.push_back(Line("W0", {0x00, 0xFF, 0xFF}));
    EXPECT_EQ(kit.Transcript(), want);
    EXPECT_FALSE(kit.SupplyOn());
    const std::vector<uint8_t> memory = kit.Memory();
    EXPECT_TRUE(std::equal(memory.begin(), memory.begin() + 64, image.begin()));
    // The byte just past WriteEnd keeps its erased value, so nothing beyond the end was written.
    EXPECT_EQ(memory[64], 0xFF);
}

TEST(USBTransferTest, HeaderReadOfAnErasedKey)
{
    TEmulatedUsbKit kit(9);
    // The worker itself returns 125 after reading only the ten header bytes (six plus four) of the
    // all-0xFF key, and reads no further.
    EXPECT_EQ(RunJob(kit, ReadJob(9)), 125);
    const std::vector<std::string> want{
        Line("W0", {0x00, 0xF7, 0xFF}),
        Line("W1", {0x01, 0x01, 0, 0, 0, 0, 0, 0}),
        Line("W1", {0x02, 0x83, 0xA2, 0x00, 0x00, 0, 0, 0}),
        Line("R1", {0x02, 0x03, 0, 0, 0, 0, 0, 0}),
        Line("W1", {0x03, 0x06, 0xA3, 0, 0, 0, 0, 0}),
        Line("R1", {0x03, 0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
        Line("W1", {0x03, 0x04, 0xA3, 0, 0, 0, 0, 0}),
        Line("R1", {0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}),
        Line("W1", {0x01, 0x00, 0, 0, 0, 0, 0, 0}),
        Line("W0", {0x00, 0xFF, 0xFF}),
    };
    EXPECT_EQ(kit.Transcript(), want);
}

// The write reports' flag bytes of a job, in order.
std::vector<std::string> WriteReports(const std::vector<std::string>& transcript)
{
    std::vector<std::string> out;
    for (const std::string& line : transcript)
        if (line.rfind("W1 02", 0) == 0)
            out.push_back(line.substr(3, 8));
    return out;
}

TEST(USBTransferTest, ChunksFollowThePagesAndEndWithAStop)
{
    struct Case {
        int chip;
        int32_t end;
        std::vector<std::string> reports; // "02 xx yy": flags, then the device byte or first data byte
    };
    TEepromImage image;
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i * 7);
    // Image byte i is i * 7 modulo 256, so a chunk's first byte shows where it starts: 0x2A is
    // byte 6 and 0x38 byte 8. Each page is read back before the next is written, so its address
    // report recurs once for the read-back, whose data reports are not write reports.
    const Case cases[] = {
        // 12 bytes in one 64-byte page: the last six go with the stop.
        {7, 11, {"02 83 A2", "02 06 00", "02 46 2A", "02 83 A2"}},
        // 8-byte pages of a chip with one address byte: 8 + 6 bytes.
        {1, 13, {"02 82 A0", "02 06 00", "02 42 2A", "02 82 A0", "02 82 A0", "02 46 38", "02 82 A0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chip);
        TEmulatedUsbKit kit(c.chip);
        ASSERT_EQ(RunJob(kit, WriteJob(c.chip, c.end, image)), -1);
        EXPECT_EQ(WriteReports(kit.Transcript()), c.reports);
    }
    // A 2 KiB chip takes address bits 8 to 10 in the device byte.
    EXPECT_EQ(I2CDeviceByte(4, 0x000), 0xA0);
    // 0x1FF has 1 in bits 8 to 10, which moves one place up into the device byte: 0xA0 | 1 << 1 =
    // 0xA2; 0x7FF has 7 there and gives 0xAE.
    EXPECT_EQ(I2CDeviceByte(4, 0x1FF), 0xA2);
    EXPECT_EQ(I2CDeviceByte(4, 0x7FF), 0xAE);
    EXPECT_EQ(I2CDeviceByte(10, 0x10000), 0xAA);
    EXPECT_EQ(I2CDeviceByte(9, 0xFFFF), 0xA2);
}

TEST(USBTransferTest, ProgressRoundsHalvesToEven)
{
    // Exact halves go to the even neighbour, 12.5 down to 12 and 37.5 up to 38; other fractions
    // round to the nearest, 66.7 to 67.
    EXPECT_EQ(ProgressPercent(1, 8), 12); // 12.5
    EXPECT_EQ(ProgressPercent(3, 8), 38); // 37.5
    EXPECT_EQ(ProgressPercent(2, 3), 67);
    EXPECT_EQ(ProgressPercent(16384, 16383), 100);
    EXPECT_EQ(ProgressPercent(0, 16383), 0);
}

class USBFaultTest : public ImageTest {
protected:
    void SetUp() override
    {
        ImageTest::SetUp();
        UseDevice(68);
        FillFullProject(68);
        CompileWorkCopy();
        BuildImage(DeviceInfo);
        Built = EepromImage;
        Chip = EepromLayout.ChipType;
        SetUSBJob(USBModeWrite, uint8_t(Chip));
        End = WriteEndAddress(68);
        // The fault addresses used below, 100 and 500, must lie inside the written range or the
        // faults would never be met.
        ASSERT_GT(End, 1000);
    }
    std::vector<uint8_t> KeyImage() const { return {Built.begin(), Built.begin() + End + 1}; }
    // The built image on the key with header bytes changed (checksum kept right).
    void PutOnKey(TEmulatedUsbKit& kit, int kind, int kindCopy, int version, int device) const
    {
        TEepromImage img = Built;
        img[5] = uint8_t(kind);
        img[6] = uint8_t(kindCopy);
        img[7] = uint8_t(version);
        img[8] = uint8_t(device);
        // The sum is taken in int and its complement cut to the low byte: for 0x82, 0x82, 1 and 67
        // the sum is 0x148 and the checksum 0xB7.
        img[9] = uint8_t(~(img[5] + img[6] + img[7] + img[8]));
        kit.SetMemory(std::span(img.data(), std::size_t(End + 1)));
    }
    TEepromImage Built{};
    int Chip = 0;
    int32_t End = 0;
};

TEST_F(USBFaultTest, WriteFaults)
{
    struct Case {
        const char* name;
        TKeyFaults faults;
        bool cancel;
        int result;
        bool keyHoldsImage;
    };
    const auto f = [](auto set) {
        TKeyFaults faults;
        set(faults);
        return faults;
    };
    // Each case gives the kit's faults, whether the job starts cancelled, the expected result and
    // whether the key ends holding the built image. A single corruption at address 100 is overcome
    // by writing the page again, so that write still succeeds; corruption on every attempt gives
    // 102.
    const Case cases[] = {
        {"no interface", f([](TKeyFaults& k) { k.OpenFailures = -1; }), false, 101, false},
        {"open throws", f([](TKeyFaults& k) { k.OpenThrows = true; }), false, 101, false},
        {"unplugged", f([](TKeyFaults& k) { k.UnplugAfterReports = 60; }), false, 101, false},
        {"short reply", f([](TKeyFaults& k) { k.ShortReplyAtReport = 5; }), false, 101, false},
        {"refused address", f([](TKeyFaults& k) { k.RefuseAddress = 100; }), false, 102, false},
        {"corrupted once", f([](TKeyFaults& k) { k.CorruptAddress = 100; }), false, -1, true},
        {"corrupted always", f([](TKeyFaults& k) { k.CorruptAddress = 100; k.CorruptAlways = true; }), false, 102, false},
        {"cancelled", TKeyFaults{}, true, 109, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEmulatedUsbKit kit(Chip);
        kit.SetFaults(c.faults);
        EXPECT_EQ(RunJob(kit, WriteJob(Chip, End, Built), nullptr, c.cancel), c.result);
        const std::vector<uint8_t> memory = kit.Memory();
        EXPECT_EQ(std::vector<uint8_t>(memory.begin(), memory.begin() + End + 1) == KeyImage(), c.keyHoldsImage);
        // Without an interface no report goes out at all: a failing or throwing open stops the job
        // before its first report.
        if (c.faults.OpenFailures || c.faults.OpenThrows) {
            EXPECT_TRUE(kit.Transcript().empty()) << "no report without an interface";
        }
    }
}

TEST_F(USBFaultTest, CorruptedPageIsWrittenSixTimesBeforeGivingUp)
{
    TEmulatedUsbKit kit(Chip);
    TKeyFaults faults;
    faults.CorruptAddress = 100; // in the page 64..127
    faults.CorruptAlways = true;
    kit.SetFaults(faults);
    // Six failed verifications of the same page end the write with 102.
    ASSERT_EQ(RunJob(kit, WriteJob(Chip, End, Built)), 102);
    int pageWrites = 0;
    for (const std::string& line : kit.Transcript())
        pageWrites += line == Line("W1", {0x02, 0x83, 0xA2, 0x00, 0x40, 0, 0, 0}) ? 1 : 0;
    EXPECT_EQ(pageWrites, 12) << "six writes, each with its read-back";
}

TEST_F(USBFaultTest, ReadResults)
{
    struct Case {
        const char* name;
        int kind, kindCopy, version, device; // header put on the key; kind 0: the built header
        TKeyFaults faults;
        int result;
    };
    TKeyFaults corruptHeader;
    corruptHeader.CorruptAddress = 8;
    corruptHeader.CorruptAlways = true;
    TKeyFaults corruptProgram;
    corruptProgram.CorruptAddress = 500;
    corruptProgram.CorruptAlways = true;
    // Unlike the write, where one corruption is overcome, a read that meets the corrupt byte only
    // once still ends with 123.
    TKeyFaults corruptOnce = corruptProgram;
    corruptOnce.CorruptAlways = false;
    TKeyFaults refused;
    refused.RefuseAddress = 3;
    TKeyFaults unplugged;
    unplugged.UnplugAfterReports = 40;
    const Case cases[] = {
        {"intact", 0, 0, 0, 0, {}, -1},
        {"header byte corrupted", 0, 0, 0, 0, corruptHeader, 120},
        {"program byte corrupted", 0, 0, 0, 0, corruptProgram, 123},
        {"program byte corrupted once", 0, 0, 0, 0, corruptOnce, 123},
        {"refused in the header", 0, 0, 0, 0, refused, 102},
        {"unplugged", 0, 0, 0, 0, unplugged, 101},
        {"version too high", 0x82, 0x82, 2, 67, {}, 121},
        {"kind bytes differ", 0x82, 0x81, 1, 67, {}, 127},
        {"language image", 0x81, 0x81, 1, 67, {}, 122},
        {"foreign device type", 0x82, 0x82, 1, 2, {}, 126},
        {"no device", 0x82, 0x82, 1, 0xFF, {}, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEmulatedUsbKit kit(Chip);
        // Kind 0 puts the built image on the key unchanged; any other kind puts the given header
        // bytes there through PutOnKey.
        if (c.kind)
            PutOnKey(kit, c.kind, c.kindCopy, c.version, c.device);
        else
            kit.SetMemory(std::span(Built.data(), std::size_t(End + 1)));
        kit.SetFaults(c.faults);
        EXPECT_EQ(ReadAndAccept(kit, Chip), c.result);
        // Only an accepted read is taken over: the global image then equals the built one and the
        // layout records the key's chip type.
        if (c.result == -1) {
            EXPECT_EQ(EepromImage, Built);
            EXPECT_EQ(EepromLayout.ChipType, Chip);
        }
    }
    // A key never written reads as all 0xFF, whose header gives 125, as in
    // HeaderReadOfAnErasedKey.
    TEmulatedUsbKit erased(Chip);
    EXPECT_EQ(ReadAndAccept(erased, Chip), 125);
}

} // namespace
