#pragma once

// Byte layouts of the private clipboard formats. Every format starts with the
// same header and carries records laid out as the old in-memory records were,
// so that other running copies of the program can read what this one puts on
// the clipboard. Records are written and read field by field at the offsets
// below; padding is written as 0 and ignored when read. All integers are
// little-endian.

#include "project/project_records.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

enum class ClipKind : uint8_t {
    SZ = 1, // switching entries
    SZG = 2, // the week editor's copy buffer
    DB = 3, // date entries
    Fav = 4, // favourite locations
    SoWi = 5, // rows of the own summer/winter table
    Astro = 6, // rows of the own astro table
    ProgA = 7, // all channels
    ProgK = 8, // one channel with all its programs
    ProgP = 9, // one program
    TarifProg = 10, // tariff programs
    TarifPaket = 11, // the tariff package
};

inline constexpr std::array<ClipKind, 11> AllClipKinds {ClipKind::SZ, ClipKind::SZG, ClipKind::DB, ClipKind::Fav,
    ClipKind::SoWi, ClipKind::Astro, ClipKind::ProgA, ClipKind::ProgK, ClipKind::ProgP, ClipKind::TarifProg,
    ClipKind::TarifPaket};

// The name the window system knows the format by; every running copy uses the
// same names.
QString ClipFormatName(ClipKind kind);

inline constexpr char ClipSignature[] = "DornahKESTROMkora";
inline constexpr int ClipSignatureLength = 17;
inline constexpr uint16_t ClipVersion = 1;
static_assert(sizeof(ClipSignature) - 1 == ClipSignatureLength);

namespace ClipHeaderLayout {
inline constexpr int SignatureLength = 0; // uint8
inline constexpr int Signature = 1; // 17 bytes
inline constexpr int Version = 18; // uint16
inline constexpr int Kind = 20; // uint8
inline constexpr int Size = 21;
static_assert(Signature + ClipSignatureLength == Version && Version + 2 == Kind && Kind + 1 == Size);
} // namespace ClipHeaderLayout

// TZeit: three int32; TDatum: three uint16.
namespace ClipTimeLayout {
inline constexpr int Stunde = 0;
inline constexpr int Minute = 4;
inline constexpr int Sekunde = 8;
inline constexpr int Size = 12;
static_assert(Minute == Stunde + 4 && Sekunde == Minute + 4 && Size == Sekunde + 4);
} // namespace ClipTimeLayout

namespace ClipDateLayout {
inline constexpr int Jahr = 0;
inline constexpr int Monat = 2;
inline constexpr int Tag = 4;
inline constexpr int Size = 6;
static_assert(Monat == Jahr + 2 && Tag == Monat + 2 && Size == Tag + 2);
} // namespace ClipDateLayout

namespace ClipSZLayout {
inline constexpr int Ty = 0;
inline constexpr int Zu = 1;
inline constexpr int Ze = 4;
inline constexpr int We = 16;
inline constexpr int Im = 20;
inline constexpr int Pu = 32;
inline constexpr int Pa = 44;
inline constexpr int En = 56;
inline constexpr int Ed = 68;
inline constexpr int Fe = 72;
inline constexpr int Fd = 84;
inline constexpr int Code = 85;
inline constexpr int Selected = 86;
inline constexpr int GraphMark = 87;
inline constexpr int GraphMark2 = 88;
inline constexpr int Size = 92;
static_assert(Zu == Ty + 1 && Ze >= Zu + 1 && We == Ze + ClipTimeLayout::Size);
static_assert(Im >= We + 1 && Pu == Im + ClipTimeLayout::Size && Pa == Pu + ClipTimeLayout::Size
    && En == Pa + ClipTimeLayout::Size && Ed == En + ClipTimeLayout::Size);
static_assert(Fe >= Ed + 1 && Fd == Fe + ClipTimeLayout::Size && Code == Fd + 1 && Selected == Code + 1
    && GraphMark == Selected + 1 && GraphMark2 == GraphMark + 1 && Size >= GraphMark2 + 1);
static_assert(Ze % 4 == 0 && Im % 4 == 0 && Fe % 4 == 0 && Size % 4 == 0, "int32 fields keep their alignment");
} // namespace ClipSZLayout

namespace ClipDBLayout {
inline constexpr int Ty = 0;
inline constexpr int Sd = 4;
inline constexpr int St = 12;
inline constexpr int Sd2016 = 24;
inline constexpr int So = 30;
inline constexpr int Sc = 31;
inline constexpr int Ed = 32;
inline constexpr int Et = 40;
inline constexpr int Ed2016 = 52;
inline constexpr int Eo = 58;
inline constexpr int Ec = 59;
inline constexpr int Dd = 60;
inline constexpr int Dw = 64;
inline constexpr int Wt = 68;
inline constexpr int Ww = 72;
inline constexpr int Wm = 76;
inline constexpr int Code = 80;
inline constexpr int Selected = 81;
inline constexpr int Size = 84;
static_assert(Sd >= Ty + 1 && St >= Sd + ClipDateLayout::Size && Sd2016 == St + ClipTimeLayout::Size);
static_assert(So == Sd2016 + ClipDateLayout::Size && Sc == So + 1 && Ed == Sc + 1);
static_assert(Et >= Ed + ClipDateLayout::Size && Ed2016 == Et + ClipTimeLayout::Size);
static_assert(Eo == Ed2016 + ClipDateLayout::Size && Ec == Eo + 1 && Dd == Ec + 1);
static_assert(Dw == Dd + 4 && Wt == Dw + 4 && Ww == Wt + 4 && Wm == Ww + 4 && Code == Wm + 4);
static_assert(Selected == Code + 1 && Size >= Selected + 1 && Size % 4 == 0);
} // namespace ClipDBLayout

namespace ClipSoWiLayout {
inline constexpr int Selected = 0;
inline constexpr int A = 1;
inline constexpr int WD = 4;
inline constexpr int WSt = 12;
inline constexpr int SD = 16;
inline constexpr int SSt = 24;
inline constexpr int Size = 28;
static_assert(A == Selected + 1 && WD >= A + 1 && WSt >= WD + ClipDateLayout::Size);
static_assert(SD == WSt + 4 && SSt >= SD + ClipDateLayout::Size && Size == SSt + 4);
} // namespace ClipSoWiLayout

namespace ClipAstroLayout {
inline constexpr int Selected = 0;
inline constexpr int A = 4;
inline constexpr int U = 16;
inline constexpr int Size = 28;
static_assert(A >= Selected + 1 && U == A + ClipTimeLayout::Size && Size == U + ClipTimeLayout::Size);
} // namespace ClipAstroLayout

// The time-range block of a program: SE, DE (Light On), SA, DA (Night Break).
inline constexpr int ClipTimeRangesSize = 4 * ClipTimeLayout::Size;

// Least bytes of one element of the kinds with wide strings (an empty name);
// a count that would need more than the data hold is cut to what they hold.
inline constexpr int ClipFavMinSize = 4 + 4 + 4 + 4 + 1 + 1;
inline constexpr int ClipTarifProgMinSize = 4 + 4 * 4;
inline constexpr int ClipTarifPaketMinSize = 4 + 5 * 4;

// Builds one clipboard payload.
class ClipWriter {
public:
    void U8(uint8_t v);
    void U16(uint16_t v);
    void I32(int32_t v);
    void Ansi(const QByteArray& s); // uint8 length, then the bytes (at most 255)
    void Wide(const QString& s); // int32 count of UTF-16 units, then the units
    void Raw(const QByteArray& bytes);
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Reads a payload from the clipboard. A read past the end, or any read after
// Fail(), gives false and leaves the value alone; once failed, the reader
// stays failed, so a damaged payload is never read on from a wrong offset.
class ClipReader {
public:
    explicit ClipReader(QByteArray data);
    bool U8(uint8_t& v);
    bool U16(uint16_t& v);
    bool I32(int32_t& v);
    bool Ansi(QByteArray& s);
    bool Wide(QString& s);
    // The next n bytes; null when fewer are left.
    const char* Take(int n);
    qsizetype Remaining() const { return failed_ ? 0 : data_.size() - pos_; }
    void Fail() { failed_ = true; }
    bool Failed() const { return failed_; }
    // How many whole elements of at least elementSize bytes a count may
    // announce: a negative count is 0, and no more than the bytes left hold.
    int Capped(int64_t count, int elementSize) const;

private:
    QByteArray data_;
    qsizetype pos_ = 0;
    bool failed_ = false;
};

void ClipWriteHeader(ClipWriter& w, ClipKind kind);
// True only for the signature, version 1 and the expected kind.
bool ClipCheckHeader(ClipReader& r, ClipKind kind);

// Element records. The writers put 0 into the selection bytes and the graph
// marks; the readers take every field as it stands (the paste decides what
// it keeps).
QByteArray EncodeSZEntry(const TSchaltzeit& e);
TSchaltzeit DecodeSZEntry(const char* record);
QByteArray EncodeDBEntry(const TDatumsBereich& e);
TDatumsBereich DecodeDBEntry(const char* record);
QByteArray EncodeSoWiRow(const TSoWiZeile& row);
TSoWiZeile DecodeSoWiRow(const char* record);
QByteArray EncodeAstroRow(const TAstroZeile& row);
TAstroZeile DecodeAstroRow(const char* record);
QByteArray EncodeTimeRanges(const TP& program);
void DecodeTimeRanges(const char* block, TZeit& se, TZeit& de, TZeit& sa, TZeit& da);
