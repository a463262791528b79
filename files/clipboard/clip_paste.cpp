#include "clipboard/clip_paste.h"

#include "astro/astro.h"
#include "devices/device_info.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "project/undo_ring.h"
#include "rules/db_rules.h"
#include "rules/selections.h"
#include "rules/sz_rules.h"
#include "time/calendar.h"

#include <optional>

namespace {

constexpr uint8_t HighestSZState = 9; // tariff state T8
constexpr int MinutesPerDay = 1440;
constexpr int HighestSoWiHour = 22; // positions of the hour lists
constexpr int32_t MaxLongitude = 180;
constexpr int32_t MaxLatitude = 90;

// What one paste did, summed over its elements.
struct Outcome {
    bool stored = false;
    bool refused = false;

    void Stored()
    {
        stored = true;
        ProjektGeaendert = 1;
    }
    ClipPasteResult Result() const { return refused ? ClipPasteResult::Refused : ClipPasteResult::Pasted; }
};

// The payload of one format after a matching header; nullopt when the
// clipboard has no such data or the header differs.
std::optional<ClipReader> OpenPayload(const ClipboardPort& clipboard, ClipKind kind)
{
    const QString name = ClipFormatName(kind);
    if (!clipboard.Has(name))
        return std::nullopt;
    ClipReader r(clipboard.Get(name));
    if (!ClipCheckHeader(r, kind))
        return std::nullopt;
    return r;
}

bool TimeOfDay(const TZeit& t)
{
    return t.Stunde >= 0 && t.Stunde < 24 && t.Minute >= 0 && t.Minute < 60 && t.Sekunde >= 0 && t.Sekunde < 60;
}

// A time of day, or 24:00:00 for no time.
bool TimeInRange(const TZeit& t)
{
    return TimeOfDay(t) || t == KeineZeit;
}

bool SZFieldsInRange(const TSchaltzeit& e)
{
    return e.Ty <= SZKindPeriod && e.Zu <= HighestSZState && TimeInRange(e.Ze) && TimeInRange(e.Im)
        && TimeInRange(e.Pu) && TimeInRange(e.Pa) && TimeInRange(e.En) && TimeInRange(e.Fe);
}

bool Datum2016Gueltig(const TDatum& d)
{
    return DatumGueltig(TDatum {2016, d.Monat, d.Tag});
}

// The fields the entry's kind uses lie in their ranges; fields other kinds
// use are not looked at.
bool DBFieldsInRange(const TDatumsBereich& e)
{
    if (!TimeInRange(e.St) || !TimeInRange(e.Et))
        return false;
    switch (e.Ty) {
    case DBKindFixed:
    case DBKindSeries:
        return DatumGueltig(e.Sd) && DatumGueltig(e.Ed);
    case DBKindEveryYear:
        return Datum2016Gueltig(e.Sd2016) && Datum2016Gueltig(e.Ed2016);
    case DBKindWeekdayRule:
        return e.Wt >= 1 && e.Wt <= 5 && e.Ww >= 0 && e.Ww <= 7 && e.Wm >= 0 && e.Wm <= 12;
    case DBKindEaster:
    case DBKindChineseNewYear:
        return true;
    default:
        return false;
    }
}

// In a program that keeps its two time ranges, the device stores a period in
// the same record form as a range and reads it back as one: the period would
// silently replace the program's range.
bool PeriodTakesRangeSlot(const TSchaltzeit& e, int p)
{
    return e.Ty == SZKindPeriod && ProgrammHatZeitbereiche(p);
}

void StoreSZ(TSchaltzeit e, int ch, int p, Outcome& o)
{
    e.Code = 0;
    e.Selected = e.GraphMark = e.GraphMark2 = 0;
    if (!SZFieldsInRange(e) || PeriodTakesRangeSlot(e, p) || !TryAddSZEntry(e, ch, p)) {
        o.refused = true;
        return;
    }
    o.Stored();
}

void StoreDB(TDatumsBereich e, int ch, int p, Outcome& o)
{
    e.Code = 0;
    e.Selected = 0;
    if (!DBFieldsInRange(e) || !TryAddDBEntry(e, ch, p)) {
        o.refused = true;
        return;
    }
    o.Stored();
}

// Reads a counted list of fixed-size records and hands each to use. A count
// larger than the data hold is cut to the whole records present, and the
// reader is marked damaged so that nothing after the list is read from a
// wrong offset.
template <typename Use>
void ReadRecords(ClipReader& r, int size, Use use)
{
    int32_t n = 0;
    if (!r.I32(n))
        return;
    const int count = r.Capped(n, size);
    for (int i = 0; i < count; ++i) {
        const char* record = r.Take(size);
        if (record == nullptr)
            return;
        use(record);
    }
    if (n > count)
        r.Fail();
}

void ReadSZList(ClipReader& r, int ch, int p, Outcome& o)
{
    const bool usable = KanalGueltig(ch) && ProgrammSZGueltig(p);
    ReadRecords(r, ClipSZLayout::Size, [&](const char* record) {
        if (usable)
            StoreSZ(DecodeSZEntry(record), ch, p, o);
    });
}

void ReadDBList(ClipReader& r, int ch, int p, Outcome& o)
{
    const bool usable = KanalGueltig(ch) && ProgrammDBGueltig(p);
    ReadRecords(r, ClipDBLayout::Size, [&](const char* record) {
        if (usable)
            StoreDB(DecodeDBEntry(record), ch, p, o);
    });
}

void ReadTimeRanges(ClipReader& r, int ch, int p, Outcome& o)
{
    uint8_t flag = 0;
    if (!r.U8(flag) || flag == 0)
        return;
    if (flag != 1) {
        r.Fail();
        return;
    }
    const char* block = r.Take(ClipTimeRangesSize);
    if (block == nullptr || !KanalGueltig(ch) || !decltype(TK::P)::Contains(p) || !ProgrammHatZeitbereiche(p))
        return;
    TZeit se, de, sa, da;
    DecodeTimeRanges(block, se, de, sa, da);
    if (!TimeInRange(se) || !TimeInRange(de) || !TimeInRange(sa) || !TimeInRange(da)) {
        o.refused = true;
        return;
    }
    TP& program = Data.K[ch].P[p];
    program.SE = se;
    program.DE = de;
    program.SA = sa;
    program.DA = da;
    o.Stored();
}

void ReadProgram(ClipReader& r, int ch, int p, Outcome& o)
{
    ReadTimeRanges(r, ch, p, o);
    ReadSZList(r, ch, p, o);
    ReadDBList(r, ch, p, o);
}

void ReadChannel(ClipReader& r, int ch, Outcome& o)
{
    uint8_t m = 0;
    if (!r.U8(m))
        return;
    for (int p = 0; p < m && !r.Failed(); ++p)
        ReadProgram(r, ch, p, o);
}

bool ReadCopyBufferHead(ClipReader& r, int32_t& startMinute, uint8_t& startTag)
{
    if (!r.I32(startMinute) || !r.U8(startTag))
        return false;
    return startMinute >= 0 && startMinute < MinutesPerDay && startTag >= 1 && startTag <= 7;
}

// Rows of a table with keys first..last: element i of the data goes to key
// start + i while that lies within the table.
template <typename Row, typename Read, typename Valid, typename Store>
ClipPasteResult PasteRows(const ClipboardPort& clipboard, ClipKind kind, int start, int last, int minSize, Read read,
    Valid valid, Store store)
{
    auto r = OpenPayload(clipboard, kind);
    if (!r)
        return ClipPasteResult::NoData;
    Outcome o;
    uint8_t n = 0;
    if (!r->U8(n))
        return o.Result();
    const int count = r->Capped(n, minSize);
    for (int i = 0; i < count && start + i <= last; ++i) {
        Row row;
        if (!read(*r, row))
            break;
        if (!valid(row)) {
            o.refused = true;
            continue;
        }
        store(start + i, row);
        o.Stored();
    }
    return o.Result();
}

template <typename Row, typename Decode>
auto FixedRow(int size, Decode decode)
{
    return [size, decode](ClipReader& r, Row& row) {
        const char* record = r.Take(size);
        if (record == nullptr)
            return false;
        row = decode(record);
        row.Selected = 0;
        return true;
    };
}

// One list of entries into program p of channel ch.
template <typename ReadList>
ClipPasteResult PasteList(const ClipboardPort& clipboard, ClipKind kind, int ch, int p, ReadList readList)
{
    auto r = OpenPayload(clipboard, kind);
    if (!r)
        return ClipPasteResult::NoData;
    Outcome o;
    readList(*r, ch, p, o);
    return o.Result();
}

// The week graph's copy buffer on the clipboard: the reader after its head,
// and the head's start minute and day.
struct CopyBufferPayload {
    ClipReader reader;
    int32_t startMinute = 0;
    uint8_t startTag = 0;
};

std::optional<CopyBufferPayload> OpenCopyBufferPayload(const ClipboardPort& clipboard)
{
    auto r = OpenPayload(clipboard, ClipKind::SZG);
    if (!r)
        return std::nullopt;
    int32_t startMinute = 0;
    uint8_t startTag = 0;
    if (!ReadCopyBufferHead(*r, startMinute, startTag))
        return std::nullopt;
    return CopyBufferPayload {std::move(*r), startMinute, startTag};
}

} // namespace

ClipPasteResult ClipPasteSZ(const ClipboardPort& clipboard, int ch, int p)
{
    return PasteList(clipboard, ClipKind::SZ, ch, p, ReadSZList);
}

ClipPasteResult ClipPasteDB(const ClipboardPort& clipboard, int ch, int p)
{
    return PasteList(clipboard, ClipKind::DB, ch, p, ReadDBList);
}

ClipPasteResult ClipPasteSZG(const ClipboardPort& clipboard, int ch, int p)
{
    std::optional<CopyBufferPayload> payload = OpenCopyBufferPayload(clipboard);
    if (!payload)
        return ClipPasteResult::NoData;
    CopyBuffer.StartMinute = payload->startMinute;
    CopyBuffer.StartTag = payload->startTag;
    Outcome o;
    ReadSZList(payload->reader, ch, p, o);
    return o.Result();
}

ClipPasteResult ClipPasteSZGToBuffer(const ClipboardPort& clipboard)
{
    std::optional<CopyBufferPayload> payload = OpenCopyBufferPayload(clipboard);
    if (!payload)
        return ClipPasteResult::NoData;
    ClearCopyBuffer();
    CopyBuffer.StartMinute = payload->startMinute;
    CopyBuffer.StartTag = payload->startTag;
    // The buffer takes the entries as they are: the graph checks them when it
    // inserts the buffer into a program. Values no entry can have stay out.
    Outcome o;
    ReadRecords(payload->reader, ClipSZLayout::Size, [&](const char* record) {
        TSchaltzeit e = DecodeSZEntry(record);
        e.Code = 0;
        e.Selected = e.GraphMark = e.GraphMark2 = 0;
        if (SZFieldsInRange(e))
            CopyBuffer.Programm.SZ.push_back(e);
        else
            o.refused = true;
    });
    return o.Result();
}

ClipPasteResult ClipPasteFav(const ClipboardPort& clipboard)
{
    return PasteRows<TFavorit>(
        clipboard, ClipKind::Fav, FirstFavSelected(), decltype(Data.Fav)::High, ClipFavMinSize,
        [](ClipReader& r, TFavorit& f) {
            return r.Wide(f.Name) && r.I32(f.La) && r.I32(f.Br) && r.I32(f.Zz) && r.U8(f.Fc) && r.U8(f.Cs);
        },
        [](const TFavorit& f) {
            return f.La >= -MaxLongitude && f.La <= MaxLongitude && f.Br >= -MaxLatitude && f.Br <= MaxLatitude
                && ZeitZoneGueltig(f.Zz);
        },
        [](int slot, const TFavorit& f) { Data.Fav[slot] = f; });
}

ClipPasteResult ClipPasteSoWi(const ClipboardPort& clipboard)
{
    return PasteRows<TSoWiZeile>(
        clipboard, ClipKind::SoWi, FirstSoWiSelected(), LetztesJahr, ClipSoWiLayout::Size,
        FixedRow<TSoWiZeile>(ClipSoWiLayout::Size, DecodeSoWiRow),
        [](const TSoWiZeile& row) {
            return row.A <= 1 && DatumGueltig(row.WD) && DatumGueltig(row.SD) && row.WSt >= 0
                && row.WSt <= HighestSoWiHour && row.SSt >= 0 && row.SSt <= HighestSoWiHour;
        },
        [](int year, const TSoWiZeile& row) { Data.Setting.SoWiTab.Zeilen[year] = row; });
}

ClipPasteResult ClipPasteAstro(const ClipboardPort& clipboard)
{
    return PasteRows<TAstroZeile>(
        clipboard, ClipKind::Astro, FirstAstroSelected(), decltype(Data.AstroTab.T)::High, ClipAstroLayout::Size,
        FixedRow<TAstroZeile>(ClipAstroLayout::Size, DecodeAstroRow),
        [](const TAstroZeile& row) { return TimeOfDay(row.A) && TimeOfDay(row.U); },
        [](int day, const TAstroZeile& row) { Data.AstroTab.T[day] = row; });
}

ClipPasteResult ClipPasteTarifProg(const ClipboardPort& clipboard)
{
    return PasteRows<TTarifProg>(
        clipboard, ClipKind::TarifProg, FirstTarifProgSelected(), MaxTarifProg, ClipTarifProgMinSize,
        [](ClipReader& r, TTarifProg& t) {
            t = DefaultTarifProg();
            return r.Wide(t.Na) && r.I32(t.Ka1) && r.I32(t.Ka2) && r.I32(t.Ka3) && r.I32(t.Ka4);
        },
        // 0 or less is no channel; a channel number above the project's
        // channels names none that exists.
        [](const TTarifProg& t) { return t.Ka1 <= MaxKanal && t.Ka2 <= MaxKanal && t.Ka3 <= MaxKanal && t.Ka4 <= MaxKanal; },
        [](int number, const TTarifProg& t) { TarifDaten.Prog[number] = t; });
}

ClipPasteResult ClipPasteTarifPaket(const ClipboardPort& clipboard)
{
    return PasteRows<TTarifPaket>(
        clipboard, ClipKind::TarifPaket, FirstTarifPaketSelected(), decltype(TarifDaten.Paket)::High,
        ClipTarifPaketMinSize,
        [](ClipReader& r, TTarifPaket& t) {
            t = DefaultTarifPaket();
            return r.Wide(t.Na) && r.I32(t.Sp1) && r.I32(t.Sp2) && r.I32(t.Sp3) && r.I32(t.Sp4) && r.I32(t.Sp5);
        },
        [](const TTarifPaket&) { return true; }, [](int number, const TTarifPaket& t) { TarifDaten.Paket[number] = t; });
}

ClipPasteResult ClipPasteProgA(const ClipboardPort& clipboard)
{
    auto r = OpenPayload(clipboard, ClipKind::ProgA);
    if (!r)
        return ClipPasteResult::NoData;
    Outcome o;
    uint8_t c = 0;
    if (r->U8(c))
        for (int ch = 1; ch <= c && !r->Failed(); ++ch)
            ReadChannel(*r, ch, o);
    return o.Result();
}

ClipPasteResult ClipPasteProgK(const ClipboardPort& clipboard, int ch)
{
    auto r = OpenPayload(clipboard, ClipKind::ProgK);
    if (!r)
        return ClipPasteResult::NoData;
    Outcome o;
    ReadChannel(*r, ch, o);
    return o.Result();
}

ClipPasteResult ClipPasteProgP(const ClipboardPort& clipboard, int ch, int p)
{
    auto r = OpenPayload(clipboard, ClipKind::ProgP);
    if (!r)
        return ClipPasteResult::NoData;
    Outcome o;
    ReadProgram(*r, ch, p, o);
    return o.Result();
}
