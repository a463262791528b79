/*
 * Encodes and decodes the private clipboard payloads: a common header, then counts, strings and
 * fixed-size records, with all integers little-endian. ClipWriter appends values to a growing byte
 * array. ClipReader consumes them in the same order through Take, which fails for good once the
 * data run short. Element records go through RecordOut, which starts zero-filled, and RecordIn,
 * which reads fields at the layout offsets from a raw pointer. Each format name for the window
 * system is the signature followed by the kind's suffix.
 */
#include "clipboard/clip_codec.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// An unknown kind gives an empty suffix, so its format name is the bare signature.
const char* KindSuffix(ClipKind kind)
{
    switch (kind) {
    case ClipKind::SZ:
        return "SZ";
    case ClipKind::SZG:
        return "SZG";
    case ClipKind::DB:
        return "DB";
    case ClipKind::Fav:
        return "Fav";
    case ClipKind::SoWi:
        return "SoWi";
    case ClipKind::Astro:
        return "Astro";
    case ClipKind::ProgA:
        return "ProgA";
    case ClipKind::ProgK:
        return "ProgK";
    case ClipKind::ProgP:
        return "ProgP";
    case ClipKind::TarifProg:
        return "TarifProg";
    case ClipKind::TarifPaket:
        return "TarifPaket";
    }
    return "";
}

// Field access inside one fixed-size record.
class RecordOut {
public:
    // Zero-filled, so padding and any field left unwritten stay 0.
    explicit RecordOut(int size)
        : bytes_(size, '\0')
    {
    }
    // Each value is stored little-endian at the given offset, which must leave room for it inside
    // the record.
    void U8(int at, uint8_t v) { bytes_[at] = static_cast<char>(v); }
    void U16(int at, uint16_t v) { qToLittleEndian(v, bytes_.data() + at); }
    void I32(int at, int32_t v) { qToLittleEndian(v, bytes_.data() + at); }
    void Time(int at, const TZeit& t)
    {
        I32(at + ClipTimeLayout::Stunde, t.Stunde);
        I32(at + ClipTimeLayout::Minute, t.Minute);
        I32(at + ClipTimeLayout::Sekunde, t.Sekunde);
    }
    void Date(int at, const TDatum& d)
    {
        U16(at + ClipDateLayout::Jahr, d.Jahr);
        U16(at + ClipDateLayout::Monat, d.Monat);
        U16(at + ClipDateLayout::Tag, d.Tag);
    }
    QByteArray Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Reads at fixed offsets without checking bounds, so the caller must supply at least the layout's
// Size bytes, as ClipReader::Take does.
class RecordIn {
public:
    explicit RecordIn(const char* record)
        : p_(record)
    {
    }
    uint8_t U8(int at) const { return static_cast<uint8_t>(p_[at]); }
    uint16_t U16(int at) const { return qFromLittleEndian<uint16_t>(p_ + at); }
    int32_t I32(int at) const { return qFromLittleEndian<int32_t>(p_ + at); }
    TZeit Time(int at) const
    {
        return {I32(at + ClipTimeLayout::Stunde), I32(at + ClipTimeLayout::Minute), I32(at + ClipTimeLayout::Sekunde)};
    }
    TDatum Date(int at) const
    {
        return {U16(at + ClipDateLayout::Jahr), U16(at + ClipDateLayout::Monat), U16(at + ClipDateLayout::Tag)};
    }

private:
    const char* p_;
};

} // namespace

QString ClipFormatName(ClipKind kind)
{
    return QLatin1String(ClipSignature) + QLatin1String(KindSuffix(kind));
}

void ClipWriter::U8(uint8_t v)
{
    bytes_.append(static_cast<char>(v));
}

void ClipWriter::U16(uint16_t v)
{
    char b[2];
    qToLittleEndian(v, b);
    bytes_.append(b, 2);
}

void ClipWriter::I32(int32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    bytes_.append(b, 4);
}

void ClipWriter::Ansi(const QByteArray& s)
{
    // Longer strings are cut to 255 bytes so that the length fits its single byte; a 300-byte
    // string is written as 255 bytes.
    const QByteArray kept = s.left(255);
    U8(static_cast<uint8_t>(kept.size()));
    bytes_.append(kept);
}

void ClipWriter::Wide(const QString& s)
{
    // The count is in UTF-16 units, not characters, and each unit follows as a little-endian
    // uint16.
    I32(static_cast<int32_t>(s.size()));
    for (const QChar c : s)
        U16(c.unicode());
}

void ClipWriter::Raw(const QByteArray& bytes)
{
    bytes_.append(bytes);
}

ClipReader::ClipReader(QByteArray data)
    : data_(std::move(data))
{
}

// Once failed_ is set, every later call returns null, so no read continues from a wrong offset. A
// negative n, or one beyond the bytes left, sets it.
const char* ClipReader::Take(int n)
{
    if (failed_ || n < 0 || data_.size() - pos_ < n) {
        failed_ = true;
        return nullptr;
    }
    const char* p = data_.constData() + pos_;
    pos_ += n;
    return p;
}

bool ClipReader::U8(uint8_t& v)
{
    const char* p = Take(1);
    if (p == nullptr)
        return false;
    v = static_cast<uint8_t>(*p);
    return true;
}

bool ClipReader::U16(uint16_t& v)
{
    const char* p = Take(2);
    if (p == nullptr)
        return false;
    v = qFromLittleEndian<uint16_t>(p);
    return true;
}

bool ClipReader::I32(int32_t& v)
{
    const char* p = Take(4);
    if (p == nullptr)
        return false;
    v = qFromLittleEndian<int32_t>(p);
    return true;
}

// A failed length read, or a length beyond the data, leaves s unchanged.
bool ClipReader::Ansi(QByteArray& s)
{
    uint8_t n = 0;
    if (!U8(n))
        return false;
    const char* p = Take(n);
    if (p == nullptr)
        return false;
    s = QByteArray(p, n);
    return true;
}

bool ClipReader::Wide(QString& s)
{
    int32_t n = 0;
    if (!I32(n))
        return false;
    // A count the data cannot hold marks the rest as damaged.
    if (n < 0 || n > Remaining() / 2) {
        Fail();
        return false;
    }
    const char* p = Take(2 * n);
    if (p == nullptr)
        return false;
    QString out(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        out[i] = QChar(qFromLittleEndian<uint16_t>(p + 2 * i));
    s = out;
    return true;
}

// Divides the bytes left by the element's least size and caps the result at the int maximum. A
// count of 1000 with 18-byte elements and 90 bytes left gives 5. A failed reader has no bytes
// left, so it gives 0.
int ClipReader::Capped(int64_t count, int elementSize) const
{
    if (count <= 0 || elementSize <= 0)
        return 0;
    const int64_t fits = Remaining() / elementSize;
    return static_cast<int>(std::min({count, fits, int64_t {std::numeric_limits<int>::max()}}));
}

// Writes the signature as a length byte and 17 bytes, then the version and the kind: 21 bytes,
// matching ClipHeaderLayout.
void ClipWriteHeader(ClipWriter& w, ClipKind kind)
{
    w.Ansi(QByteArray(ClipSignature, ClipSignatureLength));
    w.U16(ClipVersion);
    w.U8(static_cast<uint8_t>(kind));
}

bool ClipCheckHeader(ClipReader& r, ClipKind kind)
{
    QByteArray signature;
    uint16_t version = 0;
    uint8_t k = 0;
    // A short payload fails the reader, so every later read gives false as well.
    if (!r.Ansi(signature) || !r.U16(version) || !r.U8(k))
        return false;
    return signature == QByteArray(ClipSignature, ClipSignatureLength) && version == ClipVersion
        && k == static_cast<uint8_t>(kind);
}

QByteArray EncodeSZEntry(const TSchaltzeit& e)
{
    namespace L = ClipSZLayout;
    RecordOut r(L::Size);
    r.U8(L::Ty, e.Ty);
    r.U8(L::Zu, e.Zu);
    r.Time(L::Ze, e.Ze);
    r.U8(L::We, e.We);
    r.Time(L::Im, e.Im);
    r.Time(L::Pu, e.Pu);
    r.Time(L::Pa, e.Pa);
    r.Time(L::En, e.En);
    r.U8(L::Ed, e.Ed);
    r.Time(L::Fe, e.Fe);
    r.U8(L::Fd, e.Fd);
    r.U8(L::Code, e.Code);
    // Selected, GraphMark and GraphMark2 stay 0 in a copy.
    return r.Bytes();
}

TSchaltzeit DecodeSZEntry(const char* record)
{
    namespace L = ClipSZLayout;
    const RecordIn r(record);
    TSchaltzeit e;
    e.Ty = r.U8(L::Ty);
    e.Zu = r.U8(L::Zu);
    e.Ze = r.Time(L::Ze);
    e.We = r.U8(L::We);
    e.Im = r.Time(L::Im);
    e.Pu = r.Time(L::Pu);
    e.Pa = r.Time(L::Pa);
    e.En = r.Time(L::En);
    e.Ed = r.U8(L::Ed);
    e.Fe = r.Time(L::Fe);
    e.Fd = r.U8(L::Fd);
    e.Code = r.U8(L::Code);
    // The selection and graph-mark bytes are read as well; a payload from EncodeSZEntry has 0
    // there.
    e.Selected = r.U8(L::Selected);
    e.GraphMark = r.U8(L::GraphMark);
    e.GraphMark2 = r.U8(L::GraphMark2);
    return e;
}

// Selected is not written, so the zero-filled record carries 0 there.
QByteArray EncodeDBEntry(const TDatumsBereich& e)
{
    namespace L = ClipDBLayout;
    RecordOut r(L::Size);
    r.U8(L::Ty, e.Ty);
    r.Date(L::Sd, e.Sd);
    r.Time(L::St, e.St);
    r.Date(L::Sd2016, e.Sd2016);
    r.U8(L::So, e.So);
    r.U8(L::Sc, e.Sc);
    r.Date(L::Ed, e.Ed);
    r.Time(L::Et, e.Et);
    r.Date(L::Ed2016, e.Ed2016);
    r.U8(L::Eo, e.Eo);
    r.U8(L::Ec, e.Ec);
    r.I32(L::Dd, e.Dd);
    r.I32(L::Dw, e.Dw);
    r.I32(L::Wt, e.Wt);
    r.I32(L::Ww, e.Ww);
    r.I32(L::Wm, e.Wm);
    r.U8(L::Code, e.Code);
    return r.Bytes();
}

TDatumsBereich DecodeDBEntry(const char* record)
{
    namespace L = ClipDBLayout;
    const RecordIn r(record);
    TDatumsBereich e;
    e.Ty = r.U8(L::Ty);
    e.Sd = r.Date(L::Sd);
    e.St = r.Time(L::St);
    e.Sd2016 = r.Date(L::Sd2016);
    e.So = r.U8(L::So);
    e.Sc = r.U8(L::Sc);
    e.Ed = r.Date(L::Ed);
    e.Et = r.Time(L::Et);
    e.Ed2016 = r.Date(L::Ed2016);
    e.Eo = r.U8(L::Eo);
    e.Ec = r.U8(L::Ec);
    e.Dd = r.I32(L::Dd);
    e.Dw = r.I32(L::Dw);
    e.Wt = r.I32(L::Wt);
    e.Ww = r.I32(L::Ww);
    e.Wm = r.I32(L::Wm);
    e.Code = r.U8(L::Code);
    e.Selected = r.U8(L::Selected);
    return e;
}

// Selected is not written and stays 0 in the record.
QByteArray EncodeSoWiRow(const TSoWiZeile& row)
{
    namespace L = ClipSoWiLayout;
    RecordOut r(L::Size);
    r.U8(L::A, row.A);
    r.Date(L::WD, row.WD);
    r.I32(L::WSt, row.WSt);
    r.Date(L::SD, row.SD);
    r.I32(L::SSt, row.SSt);
    return r.Bytes();
}

TSoWiZeile DecodeSoWiRow(const char* record)
{
    namespace L = ClipSoWiLayout;
    const RecordIn r(record);
    TSoWiZeile row;
    row.Selected = r.U8(L::Selected);
    row.A = r.U8(L::A);
    row.WD = r.Date(L::WD);
    row.WSt = r.I32(L::WSt);
    row.SD = r.Date(L::SD);
    row.SSt = r.I32(L::SSt);
    return row;
}

QByteArray EncodeAstroRow(const TAstroZeile& row)
{
    namespace L = ClipAstroLayout;
    RecordOut r(L::Size);
    r.Time(L::A, row.A);
    r.Time(L::U, row.U);
    return r.Bytes();
}

TAstroZeile DecodeAstroRow(const char* record)
{
    namespace L = ClipAstroLayout;
    const RecordIn r(record);
    TAstroZeile row;
    row.Selected = r.U8(L::Selected);
    row.A = r.Time(L::A);
    row.U = r.Time(L::U);
    return row;
}

// The four times lie back to back at 12 bytes each, 48 bytes in all, in the order SE, DE, SA, DA.
// DecodeTimeRanges reads them in the same order.
QByteArray EncodeTimeRanges(const TP& program)
{
    RecordOut r(ClipTimeRangesSize);
    r.Time(0 * ClipTimeLayout::Size, program.SE);
    r.Time(1 * ClipTimeLayout::Size, program.DE);
    r.Time(2 * ClipTimeLayout::Size, program.SA);
    r.Time(3 * ClipTimeLayout::Size, program.DA);
    return r.Bytes();
}

void DecodeTimeRanges(const char* block, TZeit& se, TZeit& de, TZeit& sa, TZeit& da)
{
    const RecordIn r(block);
    se = r.Time(0 * ClipTimeLayout::Size);
    de = r.Time(1 * ClipTimeLayout::Size);
    sa = r.Time(2 * ClipTimeLayout::Size);
    da = r.Time(3 * ClipTimeLayout::Size);
}
