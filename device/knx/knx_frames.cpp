/*
 * Builds the frames sent to the KNX server: a two-byte length, then a command code and its fields.
 * TKnxFrameReader gathers incoming bytes until a reply of an expected total length is complete.
 * Because Reply compares the whole buffer size, the reader must be cleared whenever a frame goes
 * out, so that earlier bytes do not spoil the count. Physical addresses travel as three bytes and
 * appear as text in the form area.line.device.
 */
#include "knx/knx_frames.h"

#include <QStringList>

namespace {

void AppendLength(QByteArray& frame, int following)
{
    // The length is high byte first, so 16391 goes out as 0x40 0x07.
    frame.append(static_cast<char>((following >> 8) & 0xFF));
    frame.append(static_cast<char>(following & 0xFF));
}

void AppendAddress(QByteArray& frame, uint16_t address)
{
    // Each byte holds one part: area in the top 4 bits, line in the next 4, device in the low 8.
    // For example, 0x1203 becomes 1, 2, 3.
    frame.append(static_cast<char>(address >> 12));
    frame.append(static_cast<char>((address >> 8) & 0x0F));
    frame.append(static_cast<char>(address & 0xFF));
}

constexpr int AreaMax = 15;
constexpr int LineMax = 15;
constexpr int DeviceMax = 255;

} // namespace

QByteArray KnxCommandFrame(uint8_t code)
{
    QByteArray frame;
    AppendLength(frame, 1);
    frame.append(static_cast<char>(code));
    return frame;
}

QByteArray KnxReadRequestFrame(uint16_t physAddress)
{
    // The three constant bytes are the server's own business; sent unchanged.
    QByteArray frame;
    // The seven bytes are the code, the three constant bytes and the three address bytes.
    AppendLength(frame, 7);
    frame.append(static_cast<char>(KnxCode::ReadRequest));
    frame.append('\x01');
    frame.append('\x00');
    frame.append('\x64');
    AppendAddress(frame, physAddress);
    return frame;
}

QByteArray KnxProgramFrame(uint8_t flags, uint16_t physAddress, QByteArrayView image)
{
    constexpr int head = 8; // code, flags, two zero bytes, the address
    QByteArray frame;
    frame.reserve(KnxLengthBytes + head + KnxImageSize);
    // The length counts the seven head bytes plus the image, which is 16391. With the prefix, the
    // frame is 16393 bytes.
    AppendLength(frame, head - 1 + KnxImageSize);
    frame.append(static_cast<char>(KnxCode::Program));
    frame.append(static_cast<char>(flags));
    frame.append('\x00');
    frame.append('\x00');
    AppendAddress(frame, physAddress);
    // A longer image is cut to 16384 bytes. A 10000-byte image gets 6384 bytes of padding.
    const QByteArrayView part = image.first(std::min<qsizetype>(image.size(), KnxImageSize));
    frame.append(part.data(), part.size());
    // A shorter image is sent as erased memory.
    frame.append(KnxImageSize - part.size(), '\xFF');
    return frame;
}

void TKnxFrameReader::Clear()
{
    buffer_.clear();
    oversized_ = false;
}

bool TKnxFrameReader::Append(QByteArrayView bytes)
{
    if (oversized_)
        return false;
    // Overflow latches: the buffer is dropped, and every later Append and Reply fails until Clear.
    if (buffer_.size() + bytes.size() > KnxMaxFrame) {
        oversized_ = true;
        buffer_.clear();
        return false;
    }
    buffer_.append(bytes.data(), bytes.size());
    return true;
}

std::optional<QByteArray> TKnxFrameReader::Reply(int length) const
{
    // More bytes than the expected length fail as well, not just fewer.
    if (oversized_ || buffer_.size() != length)
        return std::nullopt;
    return buffer_;
}

QString PhysAdresseText(uint16_t address)
{
    return QStringLiteral("%1.%2.%3").arg(address >> 12).arg((address >> 8) & 0x0F).arg(address & 0xFF);
}

std::optional<uint16_t> PhysAdresseLesen(const QString& text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    int values[3] = {};
    const int limits[3] = {AreaMax, LineMax, DeviceMax};
    for (int i = 0; i < 3; ++i) {
        const QString part = parts[i].trimmed();
        bool ok = false;
        const int v = part.toInt(&ok, 10);
        // toInt accepts a leading '+', so it is refused here. Spaces around each part are trimmed,
        // so " 1 . 2 . 3" gives 0x1203.
        if (!ok || part.isEmpty() || v < 0 || v > limits[i] || part.startsWith(u'+'))
            return std::nullopt;
        values[i] = v;
    }
    const int address = (values[0] << 12) | (values[1] << 8) | values[2];
    // Address 0.0.0 is refused.
    if (address == 0)
        return std::nullopt;
    return static_cast<uint16_t>(address);
}
