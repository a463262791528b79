/*
 * Reads a device image from the EEPROM buffer back into the project, mirroring the image builder's
 * layout. ParseImage checks the device byte, builds DeviceInfo, starts a new project and selects
 * the layout. A Parser then fills settings, tables, location, favourites, tariff data, names,
 * flags and the program area as the type's layout traits allow. The program area is walked chain
 * by chain from each channel's head, with a visited list so each slot is read at most once; a bad
 * link, a revisited slot or a chain cut short marks the image damaged and ends only that channel's
 * walk. The result is the summer-time check's code, or ImageDamaged.
 */
#include "image/image_parser.h"

#include "time/calendar.h"
#include "rules/db_rules.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "image/eeprom_layout.h"
#include "image/image_strings.h"
#include "astro/locations.h"
#include "project/project_defaults.h"
#include "project/favourites.h"
#include "project/project_globals.h"
#include "time/summer_time.h"
#include "rules/sz_rules.h"
#include "project/tariff.h"
#include "time/time_of_day.h"
#include "time/weekday_masks.h"

#include <array>
#include <vector>

namespace {

// A favourite count above this is treated as none.
constexpr int MaxFavourites = 10;

int B(int64_t address)
{
    return EepromByte(address);
}

int W(int64_t address)
{
    return EepromWord(address);
}

// Reinterprets the word as two's complement, so 0xFFFF reads as -1; longitude and favourite
// longitudes are read this way.
int SignedWord(int64_t address)
{
    return static_cast<int16_t>(EepromWord(address));
}

int SignedByte(int64_t address)
{
    return static_cast<int8_t>(EepromByte(address));
}

uint16_t U16(int v)
{
    return static_cast<uint16_t>(v);
}

// Bytes map one to one onto Latin-1 characters.
QString Text(const QByteArray& ascii)
{
    return QString::fromLatin1(ascii);
}

// Mirror of the builder's record layout: link in bytes 0-1 low byte first, program in byte 2, type
// in byte 3.
struct Record {
    std::array<uint8_t, RecordSize> bytes{};
    int Link() const { return bytes[0] | (bytes[1] << 8); }
    int Program() const { return bytes[2]; }
    int Type() const { return bytes[3]; }
    int Word(int at) const
    {
        return bytes[static_cast<std::size_t>(at)] | (bytes[static_cast<std::size_t>(at + 1)] << 8);
    }
    uint8_t Byte(int at) const { return bytes[static_cast<std::size_t>(at)]; }
};

struct Parser {
    int type = 0;
    int klass = 0;
    const TLayoutTraits* traits = nullptr;
    // Set by a failed record read; ParseImage then returns ImageDamaged whatever the summer-time
    // check gave.
    bool damaged = false;
    // Program area walk: every slot is read at most once.
    int64_t slotCount = 0;
    // One flag per slot, sized in ProgramArea; a link loop ends at the first revisited slot.
    std::vector<bool> visited;
    Record current;
    // Link of the record last read; a channel's walk goes on until it equals EndLink.
    int next = EndLink;

    int Settings();
    void SoWiTable();
    void Lux();
    void Location();
    void AstroTable();
    void Favourites();
    void TarifProgs();
    void TarifChannels();
    void ChannelNames();
    void ChannelFlags();
    void ProgramArea();

    bool ReadRecord(int64_t slot);
    bool ReadNext();
    void SZRecord();
    void DBRecord();
    void RangeRecord();
};

int Parser::Settings()
{
    // A versioned header with version byte 0 carries no settings. The function then returns 0 at
    // once, and the settings, channel records, summer-time rule and service words keep
    // NewProject's values.
    const bool full = !traits->VersionedHeader || B(HeaderVersionAddr) != 0;
    if (!full)
        return 0;
    TSetting& s = Data.Setting;
    const int64_t S = EepromLayout.SettingsStart;
    s.FZe = B(S);
    s.FDa = B(S + 1);
    s.LCD = B(S + 2);
    s.EWo = B(S + 3);
    if (traits->Settings != SettingsForm::Short) {
        s.Osr = B(S + 4);
        // Kombi is reset so that the non-combination forms leave it at 0.
        s.Kombi = 0;
    }
    if (traits->Settings == SettingsForm::Combination) {
        s.Kombi = B(S + 5);
        // Values of 2 or more carry the day: 5 gives UTag 3 and Kombi 2.
        if (s.Kombi >= 2) {
            s.UTag = s.Kombi - 2;
            s.Kombi = 2;
            s.UZeit.Stunde = B(S + 6);
        }
    }

    if (traits->ChannelRecords) {
        // d is 1 when switch modes start at 3, else 0. With d 1, modes 3 and 4 give FS 0 and 1;
        // with d 0, the first switch mode is 4 and gives FS 0.
        const int d = traits->ExternSwitchOffset == 3 ? 1 : 0;
        for (int ch = 1; ch <= EepromLayout.MemChannels; ++ch) {
            TExtern& x = s.Extern[ch];
            TFerien& f = s.Ferien[ch];
            const int64_t R = EepromLayout.ChanRecStart + int64_t{ch - 1} * EepromLayout.ChanRecSize;
            // The seconds byte is read whatever the mode, whenever the layout has one.
            if (EepromLayout.ChanRecTail != 0)
                x.Ti.Sekunde = B(R + 3);
            const int m = B(R);
            if (m == 0) {
                x.FE = 0;
            } else if (m > 3 - d) {
                x.FE = 2;
                x.FS = m + d - 4;
            } else {
                x.FE = 1;
                x.FT = m - 1;
                if (x.FT == 1) {
                    x.Ti.Minute = B(R + 1);
                    // Bit 7 of the hour byte is the Zu flag here and the Na flag below, and is
                    // masked off the hour.
                    x.Ti.Stunde = B(R + 2) & 0x7F;
                    if ((B(R + 2) & 0x80) != 0)
                        x.Zu = 1;
                } else if (x.FT == 2) {
                    x.Tr.Minute = B(R + 1);
                    x.Tr.Stunde = B(R + 2) & 0x7F;
                    if ((B(R + 2) & 0x80) != 0)
                        x.Na = 1;
                }
            }
            const int64_t P = R + 3 + EepromLayout.ChanRecTail;
            // TDatum takes year, month and day; years come back as the stored offset plus 2000.
            f.SD = TDatum{U16(B(P + 2) + 2000), U16(B(P + 1)), U16(B(P))};
            f.SZ.Stunde = B(P + 3);
            f.ED = TDatum{U16(B(P + 6) + 2000), U16(B(P + 5)), U16(B(P + 4))};
            f.EZ.Stunde = B(P + 7);
            f.Fu = B(P + 8);
        }
    }

    TSoWiRegel& r = s.SoWi;
    const int64_t Wa = EepromLayout.SoWiRuleAddr;
    r.SRe = SoWiIndexOfCode(B(Wa));
    if (!traits->LongSoWiRule) {
        r.SWo = B(Wa + 1);
        r.SWS.Monat = U16(B(Wa + 2));
        r.SSW.Monat = U16(B(Wa + 3));
        r.SWS.Tag = U16(B(Wa + 4));
        r.SSW.Tag = U16(B(Wa + 5));
        r.SSt.Stunde = B(Wa + 6);
    } else {
        r.SWEr = B(Wa + 1);
        r.SWo = B(Wa + 2);
        r.SWS.Monat = U16(B(Wa + 3));
        // The day comes from byte 4 when SWEr is set, otherwise from the capped copy in byte 5.
        r.SWS.Tag = U16(r.SWEr != 0 ? B(Wa + 4) : B(Wa + 5));
        r.SSt.Stunde = B(Wa + 6);
        r.SSEr = B(Wa + 7);
        r.SSWo = B(Wa + 8);
        r.SSW.Monat = U16(B(Wa + 9));
        r.SSW.Tag = U16(r.SSEr != 0 ? B(Wa + 10) : B(Wa + 11));
        r.SSSt.Stunde = B(Wa + 12) - 1;
    }
    // The rule is checked before the service words are read. Its result becomes ParseImage's
    // return value unless the program area proves damaged.
    const int result = CheckSoWiRule();

    if (traits->ServiceWords)
        for (int ch = 1; ch <= EepromLayout.MemChannels; ++ch) {
            const int64_t A = EepromLayout.ChanWordStart + int64_t{ch - 1} * EepromLayout.ChanWordStride;
            // Inverse of the builder's split: 10800 and 2 give 3 + 16 = 19.
            s.Se[ch] = W(A) / 3600 + W(A + 2) * 8;
        }
    return result;
}

void Parser::SoWiTable()
{
    if ((DeviceInfo.FlagsC & FlagC::OwnSummerTable) == 0 || EepromLayout.SoWiTabAddr == 0)
        return;
    TSoWiTab& tab = Data.Setting.SoWiTab;
    const int64_t T = EepromLayout.SoWiTabAddr;
    tab.Na = ReadEepromString(T + 1, SoWiNameField);
    for (int y = ErstesJahr; y <= LetztesJahr; ++y) {
        TSoWiZeile& z = tab.Zeilen[y];
        const int64_t a = T + 14 + 6 * int64_t{y - ErstesJahr};
        // A year whose first byte equals EepromErased is taken as absent.
        if (B(a) == EepromErased) {
            z.A = 0;
            continue;
        }
        z.A = 1;
        z.WD.Tag = U16(B(a));
        z.WD.Monat = U16(B(a + 1));
        z.WSt = B(a + 2);
        z.SD.Tag = U16(B(a + 3));
        z.SD.Monat = U16(B(a + 4));
        // Summer hour stored one higher by the builder.
        z.SSt = B(a + 5) - 1;
    }
}

void Parser::Lux()
{
    for (int ch = 1; ch <= EepromLayout.MemChannels; ++ch) {
        TK& k = Data.K[ch];
        const int64_t a = EepromLayout.LuxAddr + 40 * int64_t{ch - 1};
        k.VE = SekundenZuZeit(W(a));
        k.VA = SekundenZuZeit(W(a + 2));
        for (int d = 1; d <= 7; ++d) {
            // LuxFromByte undoes LuxToByte's band coding, so code 230 gives 5000.
            k.L[0][d] = LuxFromByte(W(a + 4 + 2 * (d - 1)));
            k.L[1][d] = LuxFromByte(W(a + 22 + 2 * (d - 1)));
        }
        k.P[1].LE = LuxFromByte(W(a + 18));
        k.P[2].LE = LuxFromByte(W(a + 20));
        k.P[1].LA = LuxFromByte(W(a + 36));
        k.P[2].LA = LuxFromByte(W(a + 38));
    }
}

void Parser::Location()
{
    TOrt& o = Data.Ort;
    const int64_t L = EepromLayout.LocationAddr;
    o.La = SignedWord(L);
    o.Br = SignedByte(L + 2);
    o.Fc = static_cast<uint8_t>(B(L + 3));
    o.Cs = static_cast<uint8_t>(B(L + 4));
    o.Zz = B(L + 5);
    for (int ch = 1; ch <= EepromLayout.MemChannels; ++ch) {
        TK& k = Data.K[ch];
        switch (traits->Location) {
        case LocationForm::TwoChannels:
            k.OM = SignedByte(L + 6 + ch - 1);
            k.OA = SignedByte(L + 8 + ch - 1);
            k.Mo = B(L + 10 + ch - 1);
            break;
        case LocationForm::TwoChannelsInterval: {
            k.OM = SignedByte(L + 6 + ch - 1);
            k.OA = SignedByte(L + 8 + ch - 1);
            const int b = B(L + 10 + ch - 1);
            k.AZ = b >> 4;
            // A low nibble of 3 or more holds Mo 3 plus IM, and only then is the interval word
            // read: 21 gives AZ 1, IM 2.
            if ((b & 15) < 3) {
                k.Mo = b & 15;
                k.IM = 0;
                k.IZ = TZeit{0, 0, 0};
            } else {
                k.Mo = 3;
                k.IM = (b & 15) - 3;
                k.IZ = SekundenZuZeit(W(L + 12 + 2 * (ch - 1)));
            }
            break;
        }
        case LocationForm::FivePerChannel: {
            const int64_t a = L + 6 + 5 * int64_t{ch - 1};
            k.OM = SignedByte(a);
            k.OA = SignedByte(a + 1);
            const int b = B(a + 2);
            // Likewise, 2 and above means Mo 2 with IM = b-2.
            if (b < 2) {
                k.Mo = b;
                k.IM = 0;
            } else {
                k.Mo = 2;
                k.IM = b - 2;
            }
            k.IZ.Minute = B(a + 3);
            k.IZ.Sekunde = B(a + 4);
            break;
        }
        case LocationForm::None:
            break;
        }
    }
}

void Parser::AstroTable()
{
    TAstroTab& t = Data.AstroTab;
    const int64_t A = EepromLayout.AstroTabAddr;
    // Only the value 1 enables the table.
    t.En = B(A) == 1 ? 1 : 0;
    t.Zz = B(A + 1);
    t.Na = ReadEepromString(A + 2, AstroNameField);
    // No name means no day table, as in the builder.
    if (t.Na.isEmpty())
        return;
    for (int d = 1; d <= 366; ++d) {
        const int64_t a = A + 16 + 4 * int64_t{d - 1};
        t.T[d].A = MinutenZuZeit(W(a));
        t.T[d].U = MinutenZuZeit(W(a + 2));
    }
}

void Parser::Favourites()
{
    const int64_t F = EepromLayout.FavAddr;
    // Only the low byte of the count word is read, and a count above MaxFavourites yields no
    // favourites.
    int n = B(F + 2);
    if (n > MaxFavourites)
        n = 0;
    for (int i = 0; i < n && TFav::Contains(i); ++i) {
        TFavorit& fav = Data.Fav[i];
        const int64_t e = F + 8 + 6 * int64_t{i};
        // Each entry's first word is its name's offset from F.
        fav.Name = Text(ReadEepromString(F + W(e), FavouriteNameField));
        fav.La = SignedWord(e + 2);
        fav.Br = SignedByte(e + 4);
        fav.Zz = B(e + 5);
    }
    // An entry whose name is empty leaves no gap before the named ones.
    CompactFavourites();
    LocationsFromProject();
    MatchLocation();
}

void Parser::TarifProgs()
{
    for (int i = 1; i <= MaxTarifProg; ++i) {
        TTarifProg& p = TarifDaten.Prog[i];
        const int64_t a = TarifProgAddr + TarifProgSize * int64_t{i - 1};
        p.Na = Text(ReadEepromString(a, TarifNameField));
        p.Ka1 = B(a + 22);
        p.Ka2 = B(a + 23);
        p.Ka3 = B(a + 24);
        p.Ka4 = B(a + 25);
    }
}

void Parser::TarifChannels()
{
    // The builder writes constant entries for these devices, so nothing is read back.
    if ((DeviceImageFlags(type) & ImageFlagBits::FixedTarifChannels) != 0)
        return;
    for (int ch = 1; ch <= DeviceInfo.Kanaele && ch <= MaxKanal; ++ch) {
        TTarifImpuls& m = TarifDaten.Impuls[ch];
        const int64_t a = TarifChanAddr + 3 * int64_t{ch - 1};
        const int b = B(a);
        // Bit 0 is the enable flag and the remaining bits the type.
        m.Ea = static_cast<uint8_t>(b & 1);
        m.Ty = static_cast<uint8_t>(b >> 1);
        m.Pe = B(a + 1);
        m.La = B(a + 2);
    }
}

void Parser::ChannelNames()
{
    const int width = ChannelNameField(DeviceInfo.FlagsA);
    for (int ch = 1; ch <= DeviceInfo.Kanaele && ch <= MaxKanal; ++ch)
        ProjektInfo.KanalGeraet[ch] = Text(ReadEepromString(EepromLayout.ChanNameAddr + int64_t{width} * (ch - 1), width));
}

void Parser::ChannelFlags()
{
    // A device whose extension byte is fixed always reads Erw 0, since the builder writes 1 there
    // regardless.
    Data.Setting.Erw = B(ExtensionByteAddr) != 0 && (DeviceInfo.FlagsA & FlagA::ExtensionByteFixed) == 0 ? 1 : 0;
    for (int ch = 1; ch <= DeviceInfo.Kanaele && ch <= MaxKanal; ++ch) {
        Data.K[ch].Kf = B(ChannelFlagsAddr + 2 * int64_t{ch - 1});
        Data.Setting.Sk[ch] = B(ChannelFlagsAddr + 1 + 2 * int64_t{ch - 1});
    }
}

bool Parser::ReadRecord(int64_t slot)
{
    // Out-of-range slots, including the -1 from ChannelListIndex, and slots already read both mark
    // the image damaged; the second case stops link loops.
    if (slot < 0 || slot >= slotCount || visited[static_cast<std::size_t>(slot)]) {
        damaged = true;
        return false;
    }
    visited[static_cast<std::size_t>(slot)] = true;
    const int64_t a = EepromLayout.ProgStart + int64_t{RecordSize} * slot;
    for (int i = 0; i < RecordSize; ++i)
        current.bytes[static_cast<std::size_t>(i)] = EepromByte(a + i);
    // next is updated on every read, so a record read out of turn also moves the walk past it.
    next = current.Link();
    return true;
}

bool Parser::ReadNext()
{
    // Called when a chain needs one more record, so an end link here means the chain stopped
    // early.
    if (next == EndLink) {
        damaged = true;
        return false;
    }
    return ReadRecord(next);
}

// The parser only reaches a date record with a current channel and program
// inside the project, so AddDBEntry always appends here.
TDatumsBereich& AppendDB(uint8_t kind)
{
    std::vector<TDatumsBereich>& list = Data.K[AktKanal].P[AktProgramm].DB;
    AddDBEntry(kind);
    return list.back();
}

uint8_t DaysOnly(uint8_t mask)
{
    // Bit 0 of a record's day mask is the on flag, not a day.
    return static_cast<uint8_t>(mask & 0xFE);
}

void Parser::SZRecord()
{
    // A copy, because reading a cycle's partner overwrites current.
    const Record r = current;
    const TZeit start = MinutenZuZeit(r.Word(4));
    const uint8_t mask = r.Byte(7);
    const uint8_t on = mask & 1;
    switch (r.Type()) {
    case 6: {
        uint8_t state = on;
        // Codes 3 to 8 come back as states 4 to 9; any other code keeps the on bit as the state.
        if ((DeviceInfo.FlagsA & FlagA::PointPeriodStates) != 0 && r.Byte(8) >= 3 && r.Byte(8) <= 8)
            state = static_cast<uint8_t>(r.Byte(8) + 1);
        // A null result drops the record's data, but the walk goes on.
        if (TSchaltzeit* e = AddSZEntry(0, state)) {
            e->Ze = start;
            e->We = DaysOnly(mask);
        }
        break;
    }
    case 5:
        if (TSchaltzeit* e = AddSZEntry(1, on)) {
            e->Ze = start;
            e->Ze.Sekunde = r.Byte(6);
            e->We = DaysOnly(mask);
            e->Im = SekundenZuZeit(r.Word(8));
        }
        break;
    case 4: {
        TSchaltzeit* e = AddSZEntry(2, 0);
        if (e != nullptr) {
            e->Ze = start;
            e->We = DaysOnly(mask);
            e->Pu = SekundenZuZeit(r.Word(8));
        }
        // The cycle's second half follows at once; a chain that ends here
        // or holds something else leaves the cycle at its defaults, and the
        // chain goes on (a bad link is caught when it is followed).
        const int partner = next;
        // The partner is checked here without ReadRecord, so a missing or foreign partner is not
        // counted as damage and is left for the main loop.
        if (partner == EndLink || partner >= slotCount || visited[static_cast<std::size_t>(partner)])
            break;
        const int64_t a = EepromLayout.ProgStart + int64_t{RecordSize} * partner;
        if (EepromByte(a + 3) != 3)
            break;
        // ReadRecord marks the partner visited and moves next past it.
        ReadRecord(partner);
        if (e != nullptr) {
            e->En = MinutenZuZeit(current.Word(4));
            // 0 stands for 1, mirroring the builder.
            e->Ed = current.Byte(7) == 0 ? 1 : current.Byte(7);
            e->Pa = SekundenZuZeit(current.Word(8));
        }
        break;
    }
    case 8: {
        // Bit 0 set means on and gives state 3; clear gives state 2.
        TSchaltzeit* e = AddSZEntry(3, on != 0 ? 3 : 2);
        if (e == nullptr)
            break;
        e->Ze = start;
        e->We = DaysOnly(mask);
        const int64_t t1 = WochenSekunde(e->Ze, ErsterWochentag(e->We));
        // The end point is the start plus the stored minutes, so 140 minutes add 8400 s. An end
        // past the week's 604800 s wraps to the week's start.
        int64_t t2 = t1 + int64_t{r.Word(8)} * 60;
        if (AnzahlWochentage(e->We) == 1) {
            if (t2 >= 604800)
                t2 -= 604800;
            e->Fe = TagesSekundeZuZeit(t2);
            e->Fd = WochenSekundeZuTagBit(t2);
        } else {
            // With several days, the end days follow the start days, shifted by one day when the
            // end wraps past the week.
            e->Fd = e->We;
            if (t2 >= 604800) {
                t2 -= 604800;
                WochentagMaskeRotieren(e->Fd, 1);
            }
            e->Fe = TagesSekundeZuZeit(t2);
        }
        break;
    }
    default:
        break;
    }
}

void Parser::RangeRecord()
{
    const int p = current.Program();
    // Ranges are kept only for layouts that hold them for all programs, or for program 1 alone.
    const bool kept = traits->RangesAllPrograms || (traits->RangesProgram1 && p == 1);
    if (!kept)
        return;
    const int start = current.Word(4);
    // Start plus duration wraps at 1440: 1320 + 480 = 1800 gives 360.
    int end = start + current.Word(8);
    if (end >= 1440)
        end -= 1440;
    TP& prog = Data.K[AktKanal].P[p];
    // Bit 0 set (builder marker 129) fills SE/DE; bit 0 clear (128) fills SA/DA.
    if ((current.Byte(7) & 1) != 0) {
        prog.SE = MinutenZuZeit(start);
        prog.DE = MinutenZuZeit(end);
    } else {
        prog.SA = MinutenZuZeit(start);
        prog.DA = MinutenZuZeit(end);
    }
}

void Parser::DBRecord()
{
    const Record r = current;
    const uint16_t startCode = static_cast<uint16_t>(r.Word(4));
    const TDatum start = DecodeDateCode(startCode);
    // For a series, the end date is the start plus the day count in byte 7.
    if (r.Type() == 12) {
        TDatumsBereich& e = AppendDB(2);
        e.Sd = start;
        e.Sd2016.Monat = start.Monat;
        e.Sd2016.Tag = start.Tag;
        e.Dw = r.Byte(6);
        e.Ed = DatumAusTag(TagAusDatum(start) + r.Byte(7));
        e.St.Stunde = r.Byte(8);
        e.Et.Stunde = r.Byte(9);
        return;
    }
    const TDatum end = DecodeDateCode(static_cast<uint16_t>(r.Word(6)));
    // The year values come from DBStartCode: 2102 holds DBKindEaster offsets, 2104
    // DBKindChineseNewYear, 2101 DBKindWeekdayRule and 2100 DBKindEveryYear. Any other year is a
    // plain dated range.
    switch (start.Jahr) {
    case 2102: {
        TDatumsBereich& e = AppendDB(1);
        // The offsets are the low bytes of the codes.
        e.So = r.Byte(4);
        e.Eo = r.Byte(6);
        e.St.Stunde = r.Byte(8);
        e.Et.Stunde = r.Byte(9);
        break;
    }
    case 2104: {
        TDatumsBereich& e = AppendDB(4);
        e.Sc = r.Byte(4);
        e.Ec = r.Byte(6);
        e.St.Stunde = r.Byte(8);
        e.Et.Stunde = r.Byte(9);
        break;
    }
    case 2101: {
        TDatumsBereich& e = AppendDB(3);
        e.Wt = start.Tag;
        e.Wm = start.Monat;
        // The weekday is taken from the bit set in the mask byte.
        e.Ww = ErsterWochentag(r.Byte(7));
        e.St.Stunde = r.Byte(8);
        e.Dd = r.Byte(9);
        break;
    }
    case 2100: {
        TDatumsBereich& e = AppendDB(100);
        e.Sd.Monat = e.Sd2016.Monat = start.Monat;
        e.Sd.Tag = e.Sd2016.Tag = start.Tag;
        e.Ed.Monat = e.Ed2016.Monat = end.Monat;
        e.Ed.Tag = e.Ed2016.Tag = end.Tag;
        // The year is not taken from the record, so a 29 February becomes 28 unless e's year is a
        // leap year.
        FixFeb29(e.Sd);
        FixFeb29(e.Ed);
        e.St.Stunde = r.Byte(8);
        e.Et.Stunde = r.Byte(9);
        break;
    }
    default: {
        TDatumsBereich& e = AppendDB(0);
        e.Sd = start;
        e.Ed = end;
        e.Sd2016.Monat = start.Monat;
        e.Sd2016.Tag = start.Tag;
        e.Ed2016.Monat = end.Monat;
        e.Ed2016.Tag = end.Tag;
        e.St.Stunde = r.Byte(8);
        e.Et.Stunde = r.Byte(9);
        break;
    }
    }
}

void Parser::ProgramArea()
{
    const int32_t channels = std::min<int32_t>(EepromLayout.MemChannels, MaxKanal);
    if (traits->PackedLists) {
        const int32_t highest = EepromHighestAddress(EepromLayout.ChipType);
        // In the packed form every slot up to the chip's highest address counts. A chip ending
        // below ProgStart gives 0 slots, so every head read fails.
        slotCount = std::max<int64_t>(0, (int64_t{highest} + 1 - EepromLayout.ProgStart) / RecordSize);
    } else {
        // Matches the builder: channel heads, the free-list head and MemSlots records.
        slotCount = int64_t{EepromLayout.MemSlots} + channels + 1;
    }
    visited.assign(static_cast<std::size_t>(slotCount), false);
    for (int ch = 1; ch <= channels; ++ch) {
        // Set before any record of the channel is read, so AppendDB targets this channel.
        AktKanal = static_cast<uint8_t>(ch);
        const int64_t head = traits->PackedLists ? ChannelListIndex(ch) : ch - 1;
        // A bad head skips the channel; ReadRecord has already set damaged.
        if (!ReadRecord(head))
            continue;
        while (next != EndLink) {
            if (!ReadNext())
                break;
            // A record of a program the device does not have is skipped; its
            // checksums passed, so the image is not damaged for it.
            const int p = current.Program();
            if (p > DeviceInfo.Programme || p > MaxProgramm)
                continue;
            AktProgramm = static_cast<uint8_t>(p);
            switch (current.Type()) {
            case 4:
            case 5:
            case 6:
                SZRecord();
                break;
            case 8:
                // Type 8 serves both periods and ranges; program 0 and layout class 8 read it as a
                // period.
                if (p == 0 || klass == 8)
                    SZRecord();
                else
                    RangeRecord();
                break;
            case 11:
            case 12:
                DBRecord();
                break;
            default:
                break;
            }
        }
    }
    NormalizePerfProgram();
    // The current channel and program are reset once the walk is done.
    AktKanal = 1;
    AktProgramm = 0;
}

} // namespace

int32_t LuxFromByte(int32_t code)
{
    // Inverse of LuxToByte band by band: 140 gives 500 and 290 gives 20000.
    if (code <= 100)
        return code;
    if (code <= 190)
        return (code - 90) * 10;
    if (code <= 280)
        return (code - 180) * 100;
    return (code - 270) * 1000;
}

TDatum DecodeDateCode(uint16_t code)
{
    // 12399 gives year 24+2000, month (12399>>5)&15 = 3 and day 15. The year field is not masked,
    // so codes with 0xC800 and up yield years from 2100.
    return TDatum{U16((code >> 9) + 2000), U16((code >> 5) & 15), U16(code & 31)};
}

void FixFeb29(TDatum& date)
{
    if (date.Monat == 2 && date.Tag == 29 && !IstSchaltjahr(date.Jahr))
        date.Tag = 28;
}

int64_t ChannelListIndex(int n)
{
    // Converts the channel's list address to a slot; an address below ProgStart gives -1, which
    // ReadRecord rejects.
    const int64_t offset = ChannelListAddress(n) - EepromLayout.ProgStart;
    if (offset < 0)
        return -1;
    return offset / RecordSize;
}

int ParseImage()
{
    const int deviceByte = EepromByte(HeaderDeviceAddr);
    // The header byte holds the type minus 1, and an erased byte means no device.
    const int type = deviceByte + 1;
    if (deviceByte == EepromErased)
        return ImageNoDevice;
    if (LayoutClass(type) == 0)
        return ImageForeignDevice;
    // DeviceInfo, a fresh project and the layout are set up before any area is read, since the
    // readers take their addresses from EepromLayout and their limits from DeviceInfo.
    BuildDeviceInfo(type, DeviceInfo);
    NewProject();
    SetEepromLayout(type);

    Parser p;
    p.type = type;
    p.klass = LayoutClass(type);
    p.traits = &LayoutTraits[p.klass];
    const TLayoutTraits& t = *p.traits;
    // Settings runs first because its summer-time check result is the default return value.
    const int result = p.Settings();
    p.SoWiTable();
    if (t.Lux)
        p.Lux();
    if (t.Location != LocationForm::None)
        p.Location();
    if (t.AstroTable)
        p.AstroTable();
    if (t.Favourites)
        p.Favourites();
    if (t.Tariff) {
        p.TarifProgs();
        p.TarifChannels();
    }
    if (t.ChannelNames)
        p.ChannelNames();
    if (t.ChannelFlags)
        p.ChannelFlags();
    p.ProgramArea();
    // Raw day and month bytes may name no date; such a date takes its
    // field's default, or the project could not be saved.
    ImpossibleDatesToDefaults(Data);
    return p.damaged ? ImageDamaged : result;
}
