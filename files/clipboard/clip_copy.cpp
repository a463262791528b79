/*
 * Builds the clipboard payload for each copy command from the project's global data and hands it
 * to a ClipboardPort under the kind's format name. Every payload starts with ClipWriteHeader,
 * followed by a count and the elements. Entries go through the codec's record encoders; kinds with
 * wide strings write their fields one by one. Programs nest inside channels and channels inside
 * the all-channels payload, so ProgA, ProgK and ProgP share WriteChannel and WriteProgram.
 */
#include "clipboard/clip_copy.h"

#include "devices/device_info.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "project/undo_ring.h"
#include "rules/selections.h"

#include <algorithm>

namespace {

void PutOnClipboard(ClipboardPort& clipboard, ClipKind kind, const ClipWriter& w)
{
    clipboard.Put(ClipFormatName(kind), w.Bytes());
}

template <typename Entries, typename Encode>
void WriteSelectedEntries(ClipWriter& w, const Entries& entries, Encode encode)
{
    // The count uses the same test as the loop, so it matches the records written.
    const auto n = std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.Selected != 0; });
    w.I32(static_cast<int32_t>(n));
    for (const auto& e : entries)
        if (e.Selected != 0)
            w.Raw(encode(e));
}

template <typename Entry, typename Encode>
void WriteList(ClipWriter& w, const std::vector<Entry>& list, Encode encode)
{
    w.I32(static_cast<int32_t>(list.size()));
    for (const Entry& e : list)
        w.Raw(encode(e));
}

// The selected entries of one list of the current program, or none.
template <typename Entry, typename Encode>
void CopySelectedEntries(ClipboardPort& clipboard, ClipKind kind, std::vector<Entry> TP::*list, Encode encode)
{
    ClipWriter w;
    ClipWriteHeader(w, kind);
    const TP* program = CurrentProgram();
    // With no current program an empty list is written, so the payload holds only the header and a
    // count of 0.
    WriteSelectedEntries(w, program != nullptr ? program->*list : std::vector<Entry> {}, encode);
    PutOnClipboard(clipboard, kind, w);
}

void WriteProgram(ClipWriter& w, int ch, int p)
{
    const TP& program = Data.K[ch].P[p];
    // A flag byte tells the reader whether the 48-byte time-range block follows. After it come all
    // switching entries, then all date entries, each list with its own int32 count.
    if (ProgrammHatZeitbereiche(p)) {
        w.U8(1);
        w.Raw(EncodeTimeRanges(program));
    } else {
        w.U8(0);
    }
    WriteList(w, program.SZ, EncodeSZEntry);
    WriteList(w, program.DB, EncodeDBEntry);
}

void WriteChannel(ClipWriter& w, int ch)
{
    // Programs are numbered from 0, so programme + 1 of them are written: with Programme 3 the
    // byte is 4, and programs 0 to 3 follow.
    const int programme = std::min<int>(DeviceInfo.Programme, MaxProgramm);
    w.U8(static_cast<uint8_t>(programme + 1));
    for (int p = 0; p <= programme; ++p)
        WriteProgram(w, ch, p);
}

bool ChannelInProject(int ch)
{
    return decltype(Data.K)::Contains(ch);
}

bool ProgramInProject(int p)
{
    return decltype(TK::P)::Contains(p);
}

template <typename Rows, typename Write>
void CopySelectedRows(ClipboardPort& clipboard, ClipKind kind, const Rows& rows, int count, Write write)
{
    ClipWriter w;
    ClipWriteHeader(w, kind);
    // The count byte comes from the caller's count, while the rows written are those with Selected
    // set, so the two must agree for a reader; both stop at 255.
    w.U8(static_cast<uint8_t>(std::min(count, 255)));
    int written = 0;
    for (const auto& row : rows)
        if (row.Selected != 0 && written++ < 255)
            write(w, row);
    PutOnClipboard(clipboard, kind, w);
}

QByteArray ClipChannelBlock(int ch)
{
    ClipWriter w;
    ClipWriteHeader(w, ClipKind::ProgK);
    WriteChannel(w, ch);
    return w.Bytes();
}

QByteArray ClipProgramBlock(int ch, int p)
{
    ClipWriter w;
    ClipWriteHeader(w, ClipKind::ProgP);
    WriteProgram(w, ch, p);
    return w.Bytes();
}

} // namespace

// Only the format name is checked; the header is checked when the payload is read.
bool ClipHasFormat(const ClipboardPort& clipboard, ClipKind kind)
{
    return clipboard.Has(ClipFormatName(kind));
}

void ClipCopySZ(ClipboardPort& clipboard)
{
    CopySelectedEntries(clipboard, ClipKind::SZ, &TP::SZ, EncodeSZEntry);
}

void ClipCopyDB(ClipboardPort& clipboard)
{
    CopySelectedEntries(clipboard, ClipKind::DB, &TP::DB, EncodeDBEntry);
}

void ClipCopySZG(ClipboardPort& clipboard)
{
    ClipWriter w;
    ClipWriteHeader(w, ClipKind::SZG);
    // The week editor's buffer goes with its start minute and start day, and with all of its
    // entries, selected or not.
    w.I32(CopyBuffer.StartMinute);
    w.U8(CopyBuffer.StartTag);
    WriteList(w, CopyBuffer.Programm.SZ, EncodeSZEntry);
    PutOnClipboard(clipboard, ClipKind::SZG, w);
}

void ClipCopyFav(ClipboardPort& clipboard)
{
    CopySelectedRows(clipboard, ClipKind::Fav, Data.Fav, CountFavSelected(), [](ClipWriter& w, const TFavorit& f) {
        w.Wide(f.Name);
        w.I32(f.La);
        w.I32(f.Br);
        w.I32(f.Zz);
        w.U8(f.Fc);
        w.U8(f.Cs);
    });
}

void ClipCopySoWi(ClipboardPort& clipboard)
{
    CopySelectedRows(clipboard, ClipKind::SoWi, Data.Setting.SoWiTab.Zeilen, CountSoWiSelected(),
        [](ClipWriter& w, const TSoWiZeile& row) { w.Raw(EncodeSoWiRow(row)); });
}

void ClipCopyAstro(ClipboardPort& clipboard)
{
    CopySelectedRows(clipboard, ClipKind::Astro, Data.AstroTab.T, CountAstroSelected(),
        [](ClipWriter& w, const TAstroZeile& row) { w.Raw(EncodeAstroRow(row)); });
}

void ClipCopyTarifProg(ClipboardPort& clipboard)
{
    CopySelectedRows(clipboard, ClipKind::TarifProg, TarifDaten.Prog, CountTarifProgSelected(),
        [](ClipWriter& w, const TTarifProg& t) {
            w.Wide(t.Na);
            w.I32(t.Ka1);
            w.I32(t.Ka2);
            w.I32(t.Ka3);
            w.I32(t.Ka4);
        });
}

void ClipCopyTarifPaket(ClipboardPort& clipboard)
{
    CopySelectedRows(clipboard, ClipKind::TarifPaket, TarifDaten.Paket, CountTarifPaketSelected(),
        [](ClipWriter& w, const TTarifPaket& t) {
            w.Wide(t.Na);
            w.I32(t.Sp1);
            w.I32(t.Sp2);
            w.I32(t.Sp3);
            w.I32(t.Sp4);
            w.I32(t.Sp5);
        });
}

void ClipCopyProgA(ClipboardPort& clipboard)
{
    ClipWriter w;
    ClipWriteHeader(w, ClipKind::ProgA);
    const int kanaele = std::min<int>(DeviceInfo.Kanaele, MaxKanal);
    // Channels are numbered from 1, unlike programs.
    w.U8(static_cast<uint8_t>(kanaele));
    for (int ch = 1; ch <= kanaele; ++ch)
        WriteChannel(w, ch);
    PutOnClipboard(clipboard, ClipKind::ProgA, w);
}

bool ClipCopyProgK(ClipboardPort& clipboard, int ch)
{
    // An out-of-range number returns false and leaves the clipboard as it was.
    if (!ChannelInProject(ch))
        return false;
    clipboard.Put(ClipFormatName(ClipKind::ProgK), ClipChannelBlock(ch));
    return true;
}

bool ClipCopyProgP(ClipboardPort& clipboard, int ch, int p)
{
    if (!ChannelInProject(ch) || !ProgramInProject(p))
        return false;
    clipboard.Put(ClipFormatName(ClipKind::ProgP), ClipProgramBlock(ch, p));
    return true;
}
