/*
 * Writes a device's program image into the EEPROM buffer from the open project. BuildImage clears
 * the buffer, selects the layout for the device type and writes the header. Then, as the type's
 * layout traits allow, it fills settings, per-channel records, the summer-time rule and table,
 * lux, location, astro, favourite, tariff, flag and name areas at fixed addresses. A Builder
 * carries the device record, its layout class and traits, a record buffer and a running slot
 * counter shared by the program-area writers, which link fixed-size records into one chain per
 * channel. Checksums come last, and multi-byte values go out low byte first.
 */
#include "image/image_builder.h"

#include "time/calendar.h"
#include "devices/device_tables.h"
#include "image/eeprom_layout.h"
#include "project/favourites.h"
#include "image/image_strings.h"
#include "project/project_globals.h"
#include "time/summer_time.h"
#include "project/tariff.h"
#include "time/time_of_day.h"
#include "time/weekday_masks.h"

#include <algorithm>
#include <array>

namespace {

// Keeps the low eight bits, so negative values wrap: -1 gives 0xFF and 0x1234 gives 0x34.
uint8_t Lo(int64_t v)
{
    return static_cast<uint8_t>(v & 0xFF);
}

// Stores one byte of the value; anything above 255 is cut to its low byte, so wider fields go
// through WriteImageWord.
void Put(int64_t address, int64_t value)
{
    SetEepromByte(address, Lo(value));
}

// The image being built: the device record copied at the start and the
// working values of the program area.
struct Builder {
    // Copied from BuildImage's argument; its channel and program counts and flag words bound the
    // loops below.
    TDeviceInfo device;
    int type = 0;
    int klass = 0;
    // Points into LayoutTraits at index klass and decides which areas are written and in which
    // form.
    const TLayoutTraits* traits = nullptr;
    // Working copy of one program-area record: bytes 0-1 link, byte 2 program, byte 3 record type,
    // payload from byte 4.
    std::array<uint8_t, RecordSize> record{};
    // Next free slot of the program area; WriteRecordNext writes there and advances it.
    int32_t runningSlot = 0;
    // Slot of the record written most recently, so EndRecordChain can overwrite its link once a
    // chain is complete.
    int32_t lastSlot = 0;

    // Zeroes the buffer so that fields a record type does not set read back as 0, then stores the
    // link low byte first.
    void NewRecord(uint16_t link)
    {
        record.fill(0);
        record[0] = Lo(link);
        record[1] = Lo(link >> 8);
    }
    void WriteRecordAt(int32_t slot)
    {
        // Slot n starts RecordSize*n bytes past ProgStart; the parser locates slots with the same
        // formula.
        const int64_t a = EepromLayout.ProgStart + int64_t{RecordSize} * slot;
        for (int i = 0; i < RecordSize; ++i)
            SetEepromByte(a + i, record[static_cast<std::size_t>(i)]);
        lastSlot = slot;
    }
    void WriteRecordNext()
    {
        WriteRecordAt(runningSlot);
        ++runningSlot;
    }
    // Overwrites only the link word of a record already written, leaving its payload in place.
    static void EndRecordChain(int32_t slot)
    {
        WriteImageWord(EepromLayout.ProgStart + int64_t{RecordSize} * slot, EndLink);
    }
    void SetWord(int at, int64_t value)
    {
        record[static_cast<std::size_t>(at)] = Lo(value);
        record[static_cast<std::size_t>(at + 1)] = Lo(value >> 8);
    }
    // A record of the chain: linked to the slot after it.
    void BeginChained(int program, int recordType)
    {
        // Links to runningSlot+1 because WriteRecordNext puts this record at runningSlot; the last
        // record's link is later replaced by EndRecordChain.
        NewRecord(static_cast<uint16_t>(runningSlot + 1));
        record[2] = Lo(program);
        record[3] = Lo(recordType);
    }
    // Channel and free-list heads carry '?' in place of a program number and no type; the parser
    // reads them only to follow their link.
    void HeadRecord(uint16_t link)
    {
        NewRecord(link);
        record[2] = '?';
    }

    void Settings();
    void ChannelRecords();
    void SoWiRule();
    void ServiceWords();
    void SoWiTable();
    void Lux();
    void Location();
    void AstroTable();
    void Favourites();
    void TarifProgs();
    void TarifChannels();
    void ChannelFlags();
    void ChannelNames();
    void ProgramArea();
    void ProgramRecords(const TK& channel, bool withRanges);
    void SZRecords(const TSchaltzeit& e, int p);
    void DBRecord(const TDatumsBereich& e, int p);
    void RangeRecord(const TZeit& start, const TZeit& end, int p, uint8_t marker);
    void Checksums();
};

void Builder::Settings()
{
    const TSetting& s = Data.Setting;
    const int64_t S = EepromLayout.SettingsStart;
    Put(S, s.FZe);
    Put(S + 1, s.FDa);
    Put(S + 2, s.LCD);
    Put(S + 3, s.EWo);
    if (traits->Settings == SettingsForm::Short)
        return;
    Put(S + 4, s.Osr);
    // Bytes 5-7 are zeroed first, so forms without combination data leave them 0.
    Put(S + 5, 0);
    Put(S + 6, 0);
    Put(S + 7, 0);
    if (traits->Settings == SettingsForm::Combination) {
        // A combination of 2 or more is stored with the day added: Kombi 2 with UTag 3 gives 5,
        // which the parser splits back into Kombi 2 and UTag 3.
        if (s.Kombi >= 2) {
            Put(S + 5, s.Kombi + s.UTag);
            Put(S + 6, s.UZeit.Stunde);
        } else {
            Put(S + 5, s.Kombi);
        }
    }
}

void Builder::ChannelRecords()
{
    const TSetting& s = Data.Setting;
    for (int ch = 1; ch <= EepromLayout.MemChannels; ++ch) {
        const TExtern& x = s.Extern[ch];
        const TFerien& f = s.Ferien[ch];
        // Each channel has ChanRecSize bytes: mode, minute, hour, a seconds byte when ChanRecTail
        // is non-zero, then nine holiday bytes.
        const int64_t R = EepromLayout.ChanRecStart + int64_t{ch - 1} * EepromLayout.ChanRecSize;
        int mode = 0;
        // Mode 0 is off, FE 1 stores FT+1 and FE 2 stores FS plus the type's offset. For example,
        // FS 2 with offset 3 gives 5, which the parser maps back to FE 2, FS 2.
        if (x.FE == 1)
            mode = x.FT + 1;
        else if (x.FE == 2)
            mode = x.FS + traits->ExternSwitchOffset;
        Put(R, mode);
        // Defaults for modes without a time: minute 1, hour 0, seconds 0.
        int minute = 1;
        int hour = 0;
        int seconds = 0;
        if (x.FE == 1 && x.FT == 1) {
            minute = x.Ti.Minute;
            // Bit 7 of the hour byte carries the Zu flag here and the Na flag below; the parser
            // masks it off the hour.
            hour = x.Ti.Stunde | (x.Zu == 1 ? 0x80 : 0);
            seconds = x.Ti.Sekunde;
        } else if (x.FE == 1 && x.FT == 2) {
            minute = x.Tr.Minute;
            hour = x.Tr.Stunde | (x.Na == 1 ? 0x80 : 0);
        }
        Put(R + 1, minute);
        Put(R + 2, hour);
        if (EepromLayout.ChanRecTail != 0)
            Put(R + 3, seconds);
        const int64_t P = R + 3 + EepromLayout.ChanRecTail;
        Put(P, f.SD.Tag);
        Put(P + 1, f.SD.Monat);
        // Years are kept as an offset from 2000 in a single byte.
        Put(P + 2, int64_t{f.SD.Jahr} - 2000);
        Put(P + 3, f.SZ.Stunde);
        Put(P + 4, f.ED.Tag);
        Put(P + 5, f.ED.Monat);
        Put(P + 6, int64_t{f.ED.Jahr} - 2000);
        Put(P + 7, f.EZ.Stunde);
        Put(P + 8, f.Fu);
    }
}

void Builder::SoWiRule()
{
    const TSoWiRegel& r = Data.Setting.SoWi;
    const int64_t W = EepromLayout.SoWiRuleAddr;
    // The rule index is converted to the device's code; the parser converts back with
    // SoWiIndexOfCode.
    Put(W, SoWiCodeOfIndex(r.SRe));
    if (!traits->LongSoWiRule) {
        Put(W + 1, r.SWo);
        Put(W + 2, r.SWS.Monat);
        Put(W + 3, r.SSW.Monat);
        Put(W + 4, r.SWS.Tag);
        Put(W + 5, r.SSW.Tag);
        Put(W + 6, r.SSt.Stunde);
        return;
    }
    Put(W + 1, r.SWEr);
    Put(W + 2, r.SWo);
    Put(W + 3, r.SWS.Monat);
    Put(W + 4, r.SWS.Tag);
    // Byte 5 repeats the day capped at 5, so day 12 gives 12 and 5. The parser reads byte 4 when
    // SWEr is set and byte 5 otherwise.
    Put(W + 5, std::min<int>(r.SWS.Tag, 5));
    Put(W + 6, r.SSt.Stunde);
    Put(W + 7, r.SSEr);
    Put(W + 8, r.SSWo);
    Put(W + 9, r.SSW.Monat);
    Put(W + 10, r.SSW.Tag);
    Put(W + 11, std::min<int>(r.SSW.Tag, 5));
    // Stored one higher; the parser subtracts 1.
    Put(W + 12, r.SSSt.Stunde + 1);
}

void Builder::ServiceWords()
{
    for (int ch = 1; ch <= EepromLayout.MemChannels; ++ch) {
        const int64_t A = EepromLayout.ChanWordStart + int64_t{ch - 1} * EepromLayout.ChanWordStride;
        const int32_t se = Data.Setting.Se[ch];
        // Se is split: its low three bits go out as hours times 3600 in the first word, the rest
        // in the second. Se 19 gives 10800 and 2, and the parser computes 10800/3600 + 2*8 = 19.
        WriteImageWord(A, static_cast<uint16_t>((se & 7) * 3600));
        WriteImageWord(A + 2, static_cast<uint16_t>(se >> 3));
    }
}

void Builder::SoWiTable()
{
    // Written only when the device has its own summer-time table and the layout gives that table
    // an address.
    if ((device.FlagsC & FlagC::OwnSummerTable) == 0 || EepromLayout.SoWiTabAddr == 0)
        return;
    const TSoWiTab& tab = Data.Setting.SoWiTab;
    const int64_t T = EepromLayout.SoWiTabAddr;
    Put(T, SoWiActive() ? 0 : 0xFF);
    WriteEepromString(T + 1, ImageAscii8(tab.Na), SoWiNameField);
    for (int y = ErstesJahr; y <= LetztesJahr; ++y) {
        const TSoWiZeile& z = tab.Zeilen[y];
        if (z.A == 0)
            continue;
        // Each year from ErstesJahr takes six bytes after the 14-byte head of active byte and
        // name. Years with A 0 keep what ClearEeprom left; the parser takes a year as absent when
        // its first byte equals EepromErased.
        const int64_t a = T + 14 + 6 * int64_t{y - ErstesJahr};
        Put(a, z.WD.Tag);
        Put(a + 1, z.WD.Monat);
        Put(a + 2, z.WSt);
        Put(a + 3, z.SD.Tag);
        Put(a + 4, z.SD.Monat);
        // Summer hour stored one higher, undone by the parser.
        Put(a + 5, z.SSt + 1);
    }
}

void Builder::Lux()
{
    for (int ch = 1; ch <= EepromLayout.MemChannels; ++ch) {
        const TK& k = Data.K[ch];
        // Each channel takes 40 bytes: two delay words, seven day words of L[0] from offset 4,
        // program 1 and 2 LE at 18 and 20, seven day words of L[1] from 22, program 1 and 2 LA at
        // 36 and 38.
        const int64_t a = EepromLayout.LuxAddr + 40 * int64_t{ch - 1};
        WriteImageWord(a, static_cast<uint16_t>(ZeitZuSekunden(k.VE)));
        WriteImageWord(a + 2, static_cast<uint16_t>(ZeitZuSekunden(k.VA)));
        for (int d = 1; d <= 7; ++d) {
            WriteImageWord(a + 4 + 2 * (d - 1), LuxToByte(k.L[0][d]));
            WriteImageWord(a + 22 + 2 * (d - 1), LuxToByte(k.L[1][d]));
        }
        WriteImageWord(a + 18, LuxToByte(k.P[1].LE));
        WriteImageWord(a + 20, LuxToByte(k.P[2].LE));
        WriteImageWord(a + 36, LuxToByte(k.P[1].LA));
        WriteImageWord(a + 38, LuxToByte(k.P[2].LA));
    }
}

void Builder::Location()
{
    const TOrt& o = Data.Ort;
    const int64_t L = EepromLayout.LocationAddr;
    // Longitude is written as a word; the parser reads it and the latitude byte back as signed
    // values.
    WriteImageWord(L, static_cast<uint16_t>(o.La));
    Put(L + 2, o.Br);
    Put(L + 3, o.Fc);
    Put(L + 4, o.Cs);
    Put(L + 5, o.Zz);
    for (int ch = 1; ch <= EepromLayout.MemChannels; ++ch) {
        const TK& k = Data.K[ch];
        switch (traits->Location) {
        case LocationForm::TwoChannels:
            Put(L + 6 + ch - 1, k.OM);
            Put(L + 8 + ch - 1, k.OA);
            Put(L + 10 + ch - 1, k.Mo);
            break;
        case LocationForm::TwoChannelsInterval:
            Put(L + 6 + ch - 1, k.OM);
            Put(L + 8 + ch - 1, k.OA);
            // The low nibble holds Mo, or Mo+IM when Mo is 3, and the high nibble holds AZ: AZ 1,
            // Mo 3, IM 2 gives 16+5 = 21.
            Put(L + 10 + ch - 1, int64_t{k.AZ} * 16 + (k.Mo == 3 ? int64_t{k.Mo} + k.IM : k.Mo));
            // The interval in seconds; the parser reads it only when the low nibble is 3 or more.
            WriteImageWord(L + 12 + 2 * (ch - 1), static_cast<uint16_t>(ZeitZuSekunden(k.IZ)));
            break;
        case LocationForm::FivePerChannel: {
            const int64_t a = L + 6 + 5 * int64_t{ch - 1};
            Put(a, k.OM);
            Put(a + 1, k.OA);
            // Mo 2 is stored as 2+IM; the parser splits any value of 2 or more back into Mo 2 and
            // IM.
            Put(a + 2, k.Mo == 2 ? int64_t{k.Mo} + k.IM : k.Mo);
            Put(a + 3, k.IZ.Minute);
            Put(a + 4, k.IZ.Sekunde);
            break;
        }
        case LocationForm::None:
            break;
        }
    }
}

void Builder::AstroTable()
{
    const TAstroTab& t = Data.AstroTab;
    const int64_t A = EepromLayout.AstroTabAddr;
    Put(A, t.En != 0 ? 1 : 0);
    Put(A + 1, t.Zz);
    const QByteArray name = ImageAscii8(t.Na);
    WriteEepromString(A + 2, name, AstroNameField);
    // Without a name no day table is written, and the parser likewise reads the table only under a
    // non-empty name.
    if (name.isEmpty())
        return;
    for (int d = 1; d <= 366; ++d) {
        // 366 four-byte entries from offset 16: A, then U, each as minutes of the day.
        const int64_t a = A + 16 + 4 * int64_t{d - 1};
        WriteImageWord(a, static_cast<uint16_t>(ZeitZuMinuten(t.T[d].A)));
        WriteImageWord(a + 2, static_cast<uint16_t>(ZeitZuMinuten(t.T[d].U)));
    }
}

void Builder::Favourites()
{
    const int64_t F = EepromLayout.FavAddr;
    const int n = std::clamp(CountFavourites(), 0, static_cast<int>(TFav::Count));
    WriteImageWord(F + 2, static_cast<uint16_t>(n));
    WriteImageWord(F + 4, 8);
    Put(F + 6, 1);
    Put(F + 7, 0);
    // Names follow the six-byte entry table. Each entry stores its name's offset from F, and
    // WriteEepromString's result becomes the next name's address; with n 3 the first name sits at
    // F+26.
    int64_t name = F + 8 + 6 * int64_t{n};
    for (int i = 0; i < n; ++i) {
        const TFavorit& fav = Data.Fav[i];
        const int64_t e = F + 8 + 6 * int64_t{i};
        WriteImageWord(e, static_cast<uint16_t>(name - F));
        WriteImageWord(e + 2, static_cast<uint16_t>(fav.La));
        Put(e + 4, fav.Br);
        Put(e + 5, fav.Zz);
        name = WriteEepromString(name, ImageAscii(fav.Name), FavouriteNameField);
    }
}

void Builder::TarifProgs()
{
    for (int i = 1; i <= MaxTarifProg; ++i) {
        const TTarifProg& p = TarifDaten.Prog[i];
        const int64_t a = TarifProgAddr + TarifProgSize * int64_t{i - 1};
        WriteEepromString(a, ImageAscii(p.Na), TarifNameField);
        Put(a + 22, p.Ka1);
        Put(a + 23, p.Ka2);
        Put(a + 24, p.Ka3);
        Put(a + 25, p.Ka4);
    }
}

void Builder::TarifChannels()
{
    const bool fixed = (DeviceImageFlags(type) & ImageFlagBits::FixedTarifChannels) != 0;
    for (int ch = 1; ch <= device.Kanaele && ch <= MaxKanal; ++ch) {
        // Devices with fixed tariff channels get constant four-byte entries that the parser does
        // not read back; the others get three bytes per channel.
        if (fixed) {
            const int64_t a = TarifChanAddr + 4 * int64_t{ch - 1};
            Put(a, 16);
            Put(a + 1, 'T');
            Put(a + 2, 0);
            Put(a + 3, 0);
            continue;
        }
        const TTarifImpuls& m = TarifDaten.Impuls[ch];
        const int64_t a = TarifChanAddr + 3 * int64_t{ch - 1};
        // Type and enable bit share a byte: Ty 3 with Ea set gives 7, which the parser splits as
        // b>>1 and b&1.
        Put(a, m.Ty * 2 + (m.Ea != 0 ? 1 : 0));
        Put(a + 1, m.Pe);
        Put(a + 2, m.La);
    }
}

void Builder::ChannelFlags()
{
    // The byte is 1 when the project enables the extension or the device fixes it. The parser sets
    // Erw only for a non-zero byte on a device without the fixed flag.
    const int ext = Data.Setting.Erw != 0 ? 1 : ((device.FlagsA & FlagA::ExtensionByteFixed) != 0 ? 1 : 0);
    Put(ExtensionByteAddr, ext);
    for (int ch = 1; ch <= device.Kanaele && ch <= MaxKanal; ++ch) {
        Put(ChannelFlagsAddr + 2 * int64_t{ch - 1}, Data.K[ch].Kf);
        Put(ChannelFlagsAddr + 1 + 2 * int64_t{ch - 1}, Data.Setting.Sk[ch]);
    }
}

void Builder::ChannelNames()
{
    // Names sit in fixed-width fields whose width depends on FlagsA.
    const int width = ChannelNameField(device.FlagsA);
    for (int ch = 1; ch <= device.Kanaele && ch <= MaxKanal; ++ch)
        WriteEepromString(EepromLayout.ChanNameAddr + int64_t{width} * (ch - 1), ImageAscii(ProjektInfo.KanalGeraet[ch]),
            width);
}

void Builder::SZRecords(const TSchaltzeit& e, int p)
{
    // Every switching-time record carries its start as minutes of the day in bytes 4-5 and the
    // weekday mask in byte 7. Bit 0 of that mask is reused as the on flag, and the parser strips
    // it with DaysOnly.
    const int minutes = ZeitZuMinuten(e.Ze);
    switch (e.Ty) {
    case SZKindPoint: {
        BeginChained(p, 6);
        SetWord(4, minutes);
        const bool on = e.Zu == 1 || (e.Zu >= 4 && e.Zu <= 9);
        record[7] = Lo(e.We | (on ? 1 : 0));
        // Codes: Zu 0 gives 1, Zu 1 gives 2, Zu 4..9 gives 3..8. The parser turns codes 3..8 back
        // into states 4..9.
        if ((DeviceImageFlags(type) & ImageFlagBits::StateCodes) != 0) {
            int code = 0;
            if (e.Zu == 0)
                code = 1;
            else if (e.Zu == 1)
                code = 2;
            else if (e.Zu >= 4 && e.Zu <= 9)
                code = e.Zu - 1;
            record[8] = Lo(code);
        }
        WriteRecordNext();
        break;
    }
    case SZKindPulse:
        BeginChained(p, 5);
        SetWord(4, minutes);
        // Pulse records add the start second and the impulse length in seconds.
        record[6] = Lo(e.Ze.Sekunde);
        record[7] = Lo(e.We | (e.Zu == 1 ? 1 : 0));
        SetWord(8, ZeitZuSekunden(e.Im));
        WriteRecordNext();
        break;
    case SZKindCycle:
        // A cycle needs two consecutive records, type 4 then type 3, which the parser reads as a
        // pair.
        BeginChained(p, 4);
        SetWord(4, minutes);
        record[7] = e.We;
        SetWord(8, ZeitZuSekunden(e.Pu));
        WriteRecordNext();
        BeginChained(p, 3);
        SetWord(4, ZeitZuMinuten(e.En));
        // Ed 1 is stored as 0, and the parser turns 0 back into 1.
        record[7] = e.Ed == 1 ? 0 : e.Ed;
        SetWord(8, ZeitZuSekunden(e.Pa));
        WriteRecordNext();
        break;
    case SZKindPeriod:
        BeginChained(p, 8);
        SetWord(4, minutes);
        // Period records are on when Zu is 3 and keep the period length in minutes in bytes 8-9.
        record[7] = Lo(e.We | (e.Zu == 3 ? 1 : 0));
        SetWord(8, PeriodMinutes(e, device.FlagsA));
        WriteRecordNext();
        break;
    default:
        break;
    }
}

void Builder::DBRecord(const TDatumsBereich& e, int p)
{
    // Series records (type 12) store the start date code, Dw, the day count to the end date cut to
    // a byte, and the start and end hours.
    if (e.Ty == DBKindSeries) {
        BeginChained(p, 12);
        SetWord(4, DateCode(e.Sd));
        record[6] = Lo(e.Dw);
        record[7] = Lo(TageZwischen(e.Sd, e.Ed));
        record[8] = Lo(e.St.Stunde);
        record[9] = Lo(e.Et.Stunde);
        WriteRecordNext();
        return;
    }
    // All other kinds share type 11 and are told apart by the start code.
    BeginChained(p, 11);
    SetWord(4, DBStartCode(e));
    if (e.Ty == DBKindWeekdayRule) {
        record[6] = 0;
        // A weekday outside 1-7 leaves the mask empty.
        record[7] = e.Ww >= 1 && e.Ww <= 7 ? WochentagBit(e.Ww) : 0;
        record[8] = Lo(e.St.Stunde);
        record[9] = Lo(e.Dd);
    } else {
        SetWord(6, DBEndCode(e));
        record[8] = Lo(e.St.Stunde);
        record[9] = Lo(e.Et.Stunde);
    }
    WriteRecordNext();
}

void Builder::RangeRecord(const TZeit& start, const TZeit& end, int p, uint8_t marker)
{
    const int s = ZeitZuMinuten(start);
    // Durations wrap over midnight: 22:00 to 06:00 gives 360-1320 = -960, plus 1440 = 480. Equal
    // times give a full day of 1440.
    int duration = ZeitZuMinuten(end) - s;
    if (duration <= 0)
        duration += 1440;
    BeginChained(p, 8);
    SetWord(4, s);
    // Bit 0 of the marker tells the parser which pair to fill: 129 for SE/DE, 128 for SA/DA.
    record[7] = marker;
    SetWord(8, duration);
    WriteRecordNext();
}

void Builder::ProgramRecords(const TK& channel, bool withRanges)
{
    // Programs go from the highest the device has down to 0. Within each program, date ranges come
    // first, then ranges, then switching times.
    for (int p = std::min<int>(device.Programme, MaxProgramm); p >= 0; --p) {
        const TP& prog = channel.P[p];
        for (const TDatumsBereich& e : prog.DB)
            DBRecord(e, p);
        if (withRanges) {
            // An hour of 24 or more marks an unset time, which writes no range.
            const bool lightOn = prog.SE.Stunde < 24;
            const bool nightBreak = prog.SA.Stunde < 24;
            // When SE lies later than SA, the night break is written before the light range, so
            // both appear in start order.
            const bool breakFirst = ZeitZuSekunden(prog.SE) > ZeitZuSekunden(prog.SA);
            if (nightBreak && breakFirst)
                RangeRecord(prog.SA, prog.DA, p, 128);
            if (lightOn)
                RangeRecord(prog.SE, prog.DE, p, 129);
            if (nightBreak && !breakFirst)
                RangeRecord(prog.SA, prog.DA, p, 128);
        }
        for (const TSchaltzeit& e : prog.SZ)
            SZRecords(e, p);
    }
}

void Builder::ProgramArea()
{
    const int32_t channels = std::min<int32_t>(EepromLayout.MemChannels, MaxKanal);
    // In the packed form each channel's chain starts at the next free slot. A pointer word holding
    // that byte address halved tells where, and every chain ends at its own last record.
    if (traits->PackedLists) {
        runningSlot = 0;
        for (int ch = 1; ch <= channels; ++ch) {
            const int64_t address = EepromLayout.ProgStart + int64_t{RecordSize} * runningSlot;
            WriteImageWord(ListPointerAddr + 2 * int64_t{ch - 1}, static_cast<uint16_t>(address / 2));
            HeadRecord(static_cast<uint16_t>(runningSlot + 1));
            WriteRecordNext();
            ProgramRecords(Data2.K[ch], false);
            // If the channel has no records, lastSlot is its head, so an empty chain ends right
            // there.
            EndRecordChain(lastSlot);
        }
        return;
    }
    // Fixed heads: slots 0..channels-1 are channel heads, slot channels heads the free list, and
    // records start at channels+1.
    runningSlot = channels + 1;
    for (int ch = 1; ch <= channels; ++ch) {
        // The head links to the first slot its records will take; when none follow, EndRecordChain
        // below rewrites the link to EndLink.
        HeadRecord(static_cast<uint16_t>(runningSlot));
        WriteRecordAt(ch - 1);
        ProgramRecords(Data2.K[ch], true);
        EndRecordChain(lastSlot);
    }
    HeadRecord(static_cast<uint16_t>(runningSlot));
    WriteRecordAt(channels);
    // All remaining slots up to MemSlots+channels are chained as free records, and the parser
    // counts MemSlots+channels+1 slots for this form.
    while (runningSlot <= EepromLayout.MemSlots + channels) {
        HeadRecord(static_cast<uint16_t>(runningSlot + 1));
        WriteRecordNext();
    }
    EndRecordChain(lastSlot);
}

void Builder::Checksums()
{
    // BuildImage calls this last; the sum functions take only the type or a channel, so they work
    // from the image as it stands.
    SetEepromByte(EepromLayout.TotalSumAddr, TotalChecksum(type));
    if (traits->HeaderPartSum)
        SetEepromByte(EepromLayout.TotalSumAddr - 1, HeaderAreaChecksum(type));
    if (traits->PackedLists)
        for (int ch = 1; ch <= device.Kanaele && ch <= MaxKanal; ++ch)
            SetEepromByte(EepromLayout.PartSumAddr + ch - 1, ChannelChecksum(ch));
    if (traits->ProgramPartSum)
        SetEepromByte(EepromLayout.PartSumAddr, ProgramAreaChecksum(type));
}

} // namespace

// Low byte first, the order Record::Word in the parser assumes.
void WriteImageWord(int64_t address, uint16_t word)
{
    SetEepromByte(address, Lo(word));
    SetEepromByte(address + 1, Lo(word >> 8));
}

uint16_t LuxToByte(int32_t lux)
{
    // Four linear bands, each decoded by LuxFromByte: 0-100 as is, up to 1000 in steps of 10 (500
    // gives 140), up to 10000 in steps of 100 (5000 gives 230), and above that in steps of 1000
    // (20000 gives 290). Values inside a step round down.
    int32_t code = lux / 1000 + 270;
    if (lux <= 100)
        code = lux;
    else if (lux <= 1000)
        code = lux / 10 + 90;
    else if (lux <= 10000)
        code = lux / 100 + 180;
    return static_cast<uint16_t>(code);
}

uint16_t DateCode(const TDatum& d)
{
    // Year offset in bits 9 and up, month in bits 5-8, day in bits 0-4: 15 March 2024 gives 24*512
    // + 96 + 15 = 12399.
    return static_cast<uint16_t>(((int{d.Jahr} - 2000) << 9) + d.Monat * 32 + d.Tag);
}

uint16_t DBStartCode(const TDatumsBereich& e)
{
    // Kinds without a real year put a fixed value in the year bits. 0xC800>>9 is 100, and 0xCA00,
    // 0xCC00 and 0xD000 give 101, 102 and 104, which the parser decodes as years 2100, 2101, 2102
    // and 2104. It reads the Easter and Chinese-new-year offsets from the low byte only.
    switch (e.Ty) {
    case DBKindEveryYear:
        return static_cast<uint16_t>(0xC800 + e.Sd2016.Monat * 32 + e.Sd2016.Tag);
    case DBKindEaster:
        return static_cast<uint16_t>(0xCC00 + e.So);
    case DBKindChineseNewYear:
        return static_cast<uint16_t>(0xD000 + e.Sc);
    case DBKindWeekdayRule:
        return static_cast<uint16_t>(0xCA00 + e.Wm * 32 + e.Wt);
    default:
        return DateCode(e.Sd);
    }
}

uint16_t DBEndCode(const TDatumsBereich& e)
{
    // Same coding as DBStartCode; the weekday rule has no end code, and its record uses those
    // bytes otherwise.
    switch (e.Ty) {
    case DBKindEveryYear:
        return static_cast<uint16_t>(0xC800 + e.Ed2016.Monat * 32 + e.Ed2016.Tag);
    case DBKindEaster:
        return static_cast<uint16_t>(0xCC00 + e.Eo);
    case DBKindChineseNewYear:
        return static_cast<uint16_t>(0xD000 + e.Ec);
    default:
        return DateCode(e.Ed);
    }
}

int32_t PeriodMinutes(const TSchaltzeit& e, uint32_t flagsA)
{
    // In 64 bits: a time the checks would refuse may still reach the builder,
    // and its difference must not overflow.
    const int first = ErsterWochentag(e.We);
    const int64_t t1 = WochenSekunde(e.Ze, first);
    int64_t t2 = 0;
    // A single weekday ends on its own day Fd. Several weekdays end on the start day, or on the
    // next day when the end time is earlier than the start.
    if (AnzahlWochentage(e.We) == 1) {
        t2 = WochenSekunde(e.Fe, ErsterWochentag(e.Fd));
    } else {
        const int d = first + (ZeitZuMinuten(e.Fe) < ZeitZuMinuten(e.Ze) ? 1 : 0);
        t2 = WochenSekunde(e.Fe, d);
    }
    int64_t diff = t2 - t1;
    // A negative difference wraps by one week of 604800 s: t1 600000 and t2 3600 give 8400 s,
    // which is 140 minutes.
    if (diff < 0)
        diff += 604800;
    // Equal points mean a whole week of 10080 minutes, but only with YearlyAstroClass; otherwise
    // the result is 0.
    if (diff == 0 && (flagsA & FlagA::YearlyAstroClass) != 0)
        diff = 604800;
    return static_cast<int32_t>(diff / 60);
}

void BuildImage(const TDeviceInfo& device)
{
    Builder b;
    b.device = device;
    b.type = device.Typ;
    b.klass = LayoutClass(b.type);
    b.traits = &LayoutTraits[b.klass];
    // The buffer is cleared and the layout chosen before anything reads EepromLayout. The header
    // is written even for a class-0 type, which then gets nothing else.
    ClearEeprom();
    SetEepromLayout(b.type);
    WriteEepromHeader(ImageKindProgram, b.type);
    if (b.klass == 0)
        return;
    const TLayoutTraits& t = *b.traits;
    b.Settings();
    if (t.ChannelRecords)
        b.ChannelRecords();
    b.SoWiRule();
    if (t.ServiceWords)
        b.ServiceWords();
    b.SoWiTable();
    if (t.Lux)
        b.Lux();
    if (t.Location != LocationForm::None)
        b.Location();
    if (t.AstroTable)
        b.AstroTable();
    if (t.Favourites)
        b.Favourites();
    if (t.Tariff) {
        b.TarifProgs();
        b.TarifChannels();
    }
    if (t.ChannelFlags)
        b.ChannelFlags();
    if (t.ChannelNames)
        b.ChannelNames();
    b.ProgramArea();
    b.Checksums();
}
