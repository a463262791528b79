// Language files: recognising the device from the name, loading the blocks
// into a language image, and programming it into the (emulated) key.

#include "test_environment.h"

#include "image/eeprom_layout.h"
#include "langdevice/language_device.h"
#include "usb/usb_emulated_key.h"
#include "usb/usb_job.h"
#include "usb/usb_transfer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <chrono>

namespace {

TEST(LanguageDeviceTest, DeviceTypeFromTheFileName)
{
    // The name may carry a folder, and the case of both the name and the extension is ignored. The
    // QLM names need "_" before the language, while the VNX names also load with "-nl" or with no
    // suffix. Unknown prefixes and the empty name give 0.
    const struct {
        const char* name;
        int type;
    } cases[] = {
        {"/x/Language-Device/QLM1C-VIRTA_de.txs", 68},
        {"qlm2c-virta_FR.TXS", 69},
        {"QLM1C18mm_it.txs", 46},
        {"QLM+1C18mm_it.txs", 47},
        {"QLM1C-VIRTA.txs", 0}, // this family needs the "_"
        {"VNX50sp2C-VIRTA.txs", 73},
        {"vnxastro1c-virta.TXS", 70},
        {"VNXAstro2C-VIRTA-nl.txs", 71},
        {"ZRQ480kora_de.txs", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFileDeviceType(QString::fromLatin1(c.name)), c.type) << c.name;
}

// A block of a language file: length word L, L - 2 text bytes, 0xFF 0xFF.
QByteArray Block(int textBytes, char fill, bool closed = true)
{
    // The length word counts the text plus the two end bytes, but not itself. For example,
    // Block(5, 'a') gives 07 00, five 'a', then FF FF, which is 9 bytes.
    const int length = textBytes + 2;
    QByteArray b;
    // The word is stored low byte first, so Block(20000) starts with 0x22 0x4E.
    b.append(char(length & 0xFF));
    b.append(char(length >> 8));
    b.append(QByteArray(textBytes, fill));
    // The open variant ends in 00 00 to provoke the "not closed" result.
    b.append(closed ? "\xFF\xFF" : "\x00\x00", 2);
    return b;
}

class LanguageFileTest : public PlexaTest {
protected:
    // Each test has its own folder: ctest runs the tests of this fixture in
    // parallel processes.
    QString Write(const QByteArray& bytes)
    {
        // ++Files numbers each file from 1, so every case in a test gets its own file.
        const QString path = TempPath(QStringLiteral("plexa-lang-%1.txs").arg(++Files));
        // f closes when Write returns, so the bytes are on disk before the path is loaded.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    int Files = 0;
};

TEST_F(LanguageFileTest, LoadResults)
{
    const struct {
        const char* name;
        QByteArray bytes;
        int result;
    } cases[] = {
        {"one block of 9 bytes", Block(5, 'a'), 0},
        {"two blocks", Block(20, 'a') + Block(30, 'b'), 0},
        {"three blocks", Block(20, 'a') + Block(30, 'b') + Block(7, 'c'), 0},
        {"8 bytes", Block(4, 'a'), 133},
        {"first block not closed", Block(20, 'a', false) + Block(30, 'b'), 130},
        {"one byte more than its blocks", Block(20, 'a') + QByteArray(1, 'x'), 131},
        {"larger than the key", Block(20000, 'a'), 145}, // too long for its text memory
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadEepromFile(Write(c.bytes), 68), c.result) << c.name;
    // A missing file gives 60 and a folder gives 134. Neither goes through Write.
    EXPECT_EQ(LoadEepromFile(QStringLiteral("/nonexistent/x.txs"), 68), 60);
    EXPECT_EQ(LoadEepromFile(QDir::tempPath(), 68), 134);
}

TEST_F(LanguageFileTest, ImageHoldsTheBlocksWithTheirEndsClearedAndSums)
{
    const QByteArray file = Block(20, 'a') + Block(30, 'b');
    ASSERT_EQ(LoadEepromFile(Write(file), 72), 0);
    const int start = EepromLayout.TextStart;
    const int sum = EepromLayout.TextSumAddr;
    // Loading writes header bytes for device 72: 5, 6 and 8 take these values, and 9 must agree
    // with HeaderChecksum().
    EXPECT_EQ(EepromByte(5), 0x81);
    EXPECT_EQ(EepromByte(6), 0x81);
    EXPECT_EQ(EepromByte(8), 71);
    EXPECT_EQ(EepromByte(9), HeaderChecksum());
    QByteArray expected = file;
    // Block(20) fills offsets 0 to 23 with FF FF at 22 and 23. Block(30) fills 24 to 57 with FF FF
    // at 56 and 57. The image holds both ends as 0.
    expected[22] = expected[23] = expected[56] = expected[57] = 0;
    QByteArray got;
    for (int a = start; a < start + file.size(); ++a)
        got.append(char(EepromByte(a)));
    EXPECT_EQ(got, expected);
    // A sum is the complement of the low byte of the total of the block's bytes, taken after its
    // end is cleared.
    const auto blockSum = [&](int from, int count) {
        unsigned s = 0;
        for (int i = from; i < from + count; ++i)
            s += uint8_t(expected[i]);
        return uint8_t(~s);
    };
    // Sums go downward from TextSumAddr, one per block: the first block at sum, the second at sum
    // - 1, and the unused next slot stays 0xFF.
    EXPECT_EQ(EepromByte(sum), blockSum(0, 24));
    EXPECT_EQ(EepromByte(sum - 1), blockSum(24, 34));
    EXPECT_EQ(EepromByte(sum - 2), 0xFF);
    // The byte right after the last block stays 0xFF.
    EXPECT_EQ(EepromByte(start + file.size()), 0xFF);
}

TEST_F(LanguageFileTest, ProgrammedIntoTheKeyByteForByte)
{
    // The blocks are 104, 44 and 13 bytes, so they end at 104, 148 and 161, the offsets cleared
    // below.
    const QByteArray file = Block(100, 'x') + Block(40, 'y') + Block(9, 'z');
    ASSERT_EQ(LoadEepromFile(Write(file), 69), 0);
    const int chip = EepromLayout.ChipType;
    SetUSBJob(USBModeWrite, uint8_t(chip));
    TUSBJob job = CurrentUSBJob();
    // No settle wait is needed with the emulated key.
    job.SupplySettle = std::chrono::milliseconds(0);
    // The write stops at the end of the text, not at the end of the chip.
    EXPECT_EQ(job.WriteEnd, EepromLayout.TextStart + file.size());

    TEmulatedUsbKit kit(chip);
    TUSBCells cells;
    std::atomic<bool> abbruch{false};
    TUsbAbortLatch latch;
    TUSBTransfer(kit, job, cells, abbruch, latch).USBTransfer();
    // The test takes -1 as a finished transfer.
    ASSERT_EQ(cells.USBResult, -1);

    const std::vector<uint8_t> key = kit.Memory();
    // All of the key's memory is compared, not only the written range, so bytes past WriteEnd must
    // also equal the image.
    for (std::size_t a = 0; a < key.size(); ++a)
        ASSERT_EQ(key[a], EepromByte(int64_t(a))) << "address " << a;
    QByteArray text(reinterpret_cast<const char*>(key.data()) + EepromLayout.TextStart, file.size());
    QByteArray expected = file;
    for (int end : {104, 148, 161})
        expected[end - 2] = expected[end - 1] = 0;
    EXPECT_EQ(text, expected);
}

} // namespace
