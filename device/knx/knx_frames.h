#pragma once

// The frames spoken with the KNX server program over its TCP connection.
// Every frame this program sends starts with two bytes holding the number of
// bytes that follow, high byte first. A reply is known by the number of bytes
// received since the last frame went out; its first two bytes are not read,
// since servers fill them in their own way. Replies come from another program
// and are untrusted: the reader below never holds more than the receive
// buffer and tells a peer that floods it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace KnxCode {
inline constexpr uint8_t Hello = 0x00;
inline constexpr uint8_t Configure = 0x01;
inline constexpr uint8_t Cancel = 0x03;
inline constexpr uint8_t Program = 0x10;
inline constexpr uint8_t PollSend = 0x11;
inline constexpr uint8_t ReadRequest = 0x20;
inline constexpr uint8_t PollRead = 0x21;
inline constexpr uint8_t Fetch = 0x22;
inline constexpr uint8_t Close = 0xFF;
} // namespace KnxCode

// The image exchanged with a KNX device: the 16 KiB chip.
inline constexpr int KnxImageSize = 16384;
inline constexpr int KnxLengthBytes = 2;
// The largest frame either side sends: the fetch reply (16387 bytes) and the
// program frame (16393 bytes) fit, with the slack of the receive buffer.
inline constexpr int KnxMaxFrame = 16396;

// Flags byte of the program frame.
inline constexpr uint8_t KnxFlagsSendProgram = 7;
inline constexpr uint8_t KnxFlagsSendAll = 3;

// Total lengths of the replies, prefix included.
inline constexpr int KnxHelloReplyLength = 5;
inline constexpr int KnxAckReplyLength = 4; // program, read request, configuration
inline constexpr int KnxPollReplyLength = 8;
inline constexpr int KnxFetchReplyLength = 3 + KnxImageSize;
inline constexpr int KnxCancelReplyLength = 5;

// A three-byte command frame: hello, configuration, polls, fetch, cancel, close.
QByteArray KnxCommandFrame(uint8_t code);
// The read request for the device at a physical address.
QByteArray KnxReadRequestFrame(uint16_t physAddress);
// The program frame: flags, the address and the first 16 KiB of image.
QByteArray KnxProgramFrame(uint8_t flags, uint16_t physAddress, QByteArrayView image);

// Collects the bytes received since the last frame was sent, at most
// KnxMaxFrame of them; a peer that sends more than that before the next frame
// is no server, and the reader refuses everything that follows.
class TKnxFrameReader {
public:
    void Clear();
    // Appends received bytes; false once they ran past the receive buffer.
    bool Append(QByteArrayView bytes);
    bool Oversized() const { return oversized_; }
    // The reply of that total length, once exactly that many bytes are in.
    std::optional<QByteArray> Reply(int length) const;
    int Count() const { return static_cast<int>(buffer_.size()); }

private:
    QByteArray buffer_;
    bool oversized_ = false;
};

// "area.line.device" in decimal.
QString PhysAdresseText(uint16_t address);
// Three decimal numbers a.l.d with a 0..15, l 0..15, d 0..255 and a non-zero
// result; the address or nothing.
std::optional<uint16_t> PhysAdresseLesen(const QString& text);
