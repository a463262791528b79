/*
 * Loads a project file into the global project state. The file is read within a size limit, parsed
 * as an ini file, and checked for its identity, device type and list counts; only then are the
 * previous project reset and DeviceInfo replaced. ProjectFileReader wraps the parsed file with
 * typed getters that fall back to defaults. The Read helpers fill Data, ProjektInfo, TarifDaten
 * and SimuWerte section by section, each only when the new device's flags show that the feature
 * exists. A refusal clears the stored file name and returns an error code; a load returns 0.
 */
#include "projectfile/project_file_reader.h"

#include "io/ansi_codec.h"
#include "astro/astro.h"
#include "time/calendar.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/favourites.h"
#include "io/file_names.h"
#include "io/ini_file.h"
#include "astro/locations.h"
#include "project/project_defaults.h"
#include "projectfile/project_file_writer.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "time/summer_time.h"
#include "project/tariff.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// ReadError is returned for a missing or unreadable file, UnknownData for a foreign, oversized or
// overfull file, and UnknownDevice for a device type that is not known.
constexpr int32_t ReadError = 134;
constexpr int32_t UnknownData = 141;
constexpr int32_t UnknownDevice = 142;

// The least bytes one switching or date entry, or one text line, takes in a
// file; a count that needs more than the file holds is refused before
// anything is allocated.
constexpr qint64 MinEntryBytes = 16;
constexpr qint64 MinTextLineBytes = 4;

// A project saved over the device's memory still loads, up to several times
// what the device holds; more is no project for this device, and would only
// make every refresh after loading slow.
constexpr qint64 EntriesPerMemoryLocation = 4;
constexpr qint64 MinEntryLimit = 256;
constexpr qint64 MaxTextLines = 10000;

constexpr qint64 SecondsPerDay = 86400;
// Astro fields: twilight reference 0..2, mode 0..3, pulse times 0..2.
constexpr int MaxTwilight = 2;
constexpr int MaxAstroMode = 3;
constexpr int MaxAstroPulseTimes = 2;

// The cast picks the qint64 overload of QByteArray::number, so int and long arguments share one
// conversion.
QByteArray Num(long n)
{
    return QByteArray::number(static_cast<qint64>(n));
}

enum class ReadResult { Ok, Missing, Unreadable, TooLarge };

// Only a result of Ok leaves content complete. LoadProjectFile maps Missing and Unreadable to
// ReadError and TooLarge to UnknownData.
ReadResult ReadProjectBytes(const QString& path, QByteArray& content)
{
    const QFileInfo info(path);
    if (!info.exists())
        return ReadResult::Missing;
    // Only a regular file: a folder, a FIFO or a device is not a project.
    if (!info.isFile())
        return ReadResult::Unreadable;
    if (info.size() > MaxProjectFileBytes)
        return ReadResult::TooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::Unreadable;
    // Reading one byte beyond the limit catches a file that grew after the size check; content
    // then exceeds the limit and gives TooLarge.
    content = file.read(MaxProjectFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return ReadResult::Unreadable;
    if (content.size() > MaxProjectFileBytes)
        return ReadResult::TooLarge;
    return ReadResult::Ok;
}

// Each getter returns the given default when its key is missing or its value does not parse, so a
// partial file still loads, with defaults in the gaps. The reader holds a reference to ini, which
// must outlive it.
class ProjectFileReader {
public:
    ProjectFileReader(const IniFile& ini, bool ansiTexts)
        : ini_(ini)
        , ansiTexts_(ansiTexts)
    {
    }

    int Int(const QByteArray& s, const QByteArray& k, int def) const { return ini_.ReadInteger(s, k, def); }
    uint8_t Byte(const QByteArray& s, const QByteArray& k, uint8_t def) const
    {
        // Only the low 8 bits are kept: 300 becomes 44 and -1 becomes 255.
        return static_cast<uint8_t>(ini_.ReadInteger(s, k, def) & 0xFF);
    }
    bool Bool(const QByteArray& s, const QByteArray& k, bool def) const { return ini_.ReadBool(s, k, def); }
    double Float(const QByteArray& s, const QByteArray& k, double def) const { return ini_.ReadFloat(s, k, def); }

    TZeit Time(const QByteArray& s, const QByteArray& k, const TZeit& def) const
    {
        // Every time of a project lies within a day (86400 is "no time");
        // anything else would overflow the sums of the week built on it.
        const auto v = Integer(s, k);
        if (!v || *v < 0 || *v > SecondsPerDay)
            return def;
        const auto sec = static_cast<int32_t>(*v);
        // For example, 45296 seconds gives 12:34:56, and 86400 gives 24:00:00.
        return TZeit {sec / 3600, sec / 60 % 60, sec % 60};
    }
    // Day numbers outside the calendar give its first or last day.
    TDatum Date(const QByteArray& s, const QByteArray& k, const TDatum& def) const
    {
        const auto v = Integer(s, k);
        return v ? DatumAusTag(*v) : def;
    }
    QString Text(const QByteArray& s, const QByteArray& k, const QString& def) const
    {
        const auto v = ini_.Value(s, k);
        return v ? Decode(*v) : def;
    }
    QByteArray Text8(const QByteArray& s, const QByteArray& k, const QByteArray& def) const
    {
        const auto v = ini_.Value(s, k);
        // The text is decoded according to the file's form and then encoded to 8 bits, so the
        // field has the same 8-bit form whichever form the file uses.
        return v ? AnsiCodec::Encode(Decode(*v)) : def;
    }

private:
    std::optional<qint64> Integer(const QByteArray& s, const QByteArray& k) const
    {
        const auto v = ini_.Value(s, k);
        // A value that is present but is no number gives nullopt, so the caller falls back to its
        // default.
        return v ? ParseIniInteger(*v) : std::nullopt;
    }
    // Files of the earlier text form hold 8-bit texts, later ones UTF-8.
    QString Decode(const QByteArray& raw) const { return ansiTexts_ ? AnsiCodec::Decode(raw) : QString::fromUtf8(raw); }

    const IniFile& ini_;
    bool ansiTexts_;
};

// Values that later serve as indices (into tables, lists or the channels)
// are kept only inside their range; anything else gives the field's default.
int InRange(int value, int lo, int hi, int def)
{
    // Both bounds are accepted; for example, InRange(9, 1, 7, 1) gives 1.
    return value >= lo && value <= hi ? value : def;
}

QByteArray ProgramSection(int ch, int p, const char* list)
{
    // For example, channel 3, program 0 and "SZ" give the section "Data3S0SZ".
    return "Data" + Num(ch) + "S" + Num(p) + list;
}

// The counts of the file's lists fit into the file and into what the device
// can reasonably hold.
bool CountsFit(const IniFile& ini, const TDeviceInfo& device, qint64 fileBytes)
{
    // Sums the same Len keys that ReadEntries will read, over the new device's channels and every
    // program, before anything is allocated. A negative Len counts as 0.
    const int kanaele = std::min<int>(device.Kanaele, MaxKanal);
    qint64 entries = 0;
    for (int ch = 1; ch <= kanaele; ++ch)
        for (int p = 0; p <= MaxProgramm; ++p) {
            entries += std::max(0, ini.ReadInteger(ProgramSection(ch, p, "SZ"), "Len", 0));
            entries += std::max(0, ini.ReadInteger(ProgramSection(ch, p, "DB"), "Len", 0));
        }
    qint64 lines = 0;
    for (const char* key : {"BeLen", "KuAdLen", "ErAdLen"})
        lines += std::max(0, ini.ReadInteger("Projekt", key, 0));
    // For example, 100 entries and 10 text lines need at least 100 * 16 + 10 * 4 = 1640 bytes, so
    // a smaller file is refused.
    return entries <= ProjectEntryLimit(device) && lines <= MaxTextLines
        && entries * MinEntryBytes + lines * MinTextLineBytes <= fileBytes;
}

// Each list with a positive Len is replaced by n default entries, and then every field is read
// from the section base plus index, such as "Data1S0SZ0". A missing entry section leaves that
// entry at its defaults. A list whose Len is 0 or less keeps what the reset left in it.
void ReadEntries(const ProjectFileReader& f, int kanaele)
{
    const TSchaltzeit sz = NewSZEntry();
    const TDatumsBereich db = NewDBEntry();
    for (int ch = 1; ch <= kanaele; ++ch)
        for (int p = 0; p <= MaxProgramm; ++p) {
            const QByteArray base = ProgramSection(ch, p, "SZ");
            // CountsFit has already bounded the sum of all these Len values, so assign is never
            // asked for an oversized list.
            const int n = f.Int(base, "Len", 0);
            if (n <= 0)
                continue;
            auto& list = Data.K[ch].P[p].SZ;
            list.assign(static_cast<std::size_t>(n), sz);
            for (int i = 0; i < n; ++i) {
                const QByteArray s = base + Num(i);
                TSchaltzeit& e = list[static_cast<std::size_t>(i)];
                e.Ty = f.Byte(s, "Ty", sz.Ty);
                e.Zu = f.Byte(s, "Zu", sz.Zu);
                e.Ze = f.Time(s, "Ze", sz.Ze);
                e.We = f.Byte(s, "We", 0);
                e.Im = f.Time(s, "Im", sz.Im);
                e.Pu = f.Time(s, "Pu", sz.Pu);
                e.Pa = f.Time(s, "Pa", sz.Pa);
                e.En = f.Time(s, "En", sz.En);
                e.Ed = f.Byte(s, "Ed", sz.Ed);
                e.Fe = f.Time(s, "Fe", sz.Fe);
                e.Fd = f.Byte(s, "Fd", sz.Fd);
            }
        }
    for (int ch = 1; ch <= kanaele; ++ch)
        for (int p = 0; p <= MaxProgramm; ++p) {
            const QByteArray base = ProgramSection(ch, p, "DB");
            const int n = f.Int(base, "Len", 0);
            if (n <= 0)
                continue;
            auto& list = Data.K[ch].P[p].DB;
            list.assign(static_cast<std::size_t>(n), db);
            for (int i = 0; i < n; ++i) {
                const QByteArray s = base + Num(i);
                TDatumsBereich& e = list[static_cast<std::size_t>(i)];
                e.Ty = f.Byte(s, "Ty", db.Ty);
                // A fixed range flagged with Jj is stored as the every-year kind; the flag itself
                // is not kept.
                if (e.Ty == DBKindFixed && f.Bool(s, "Jj", false))
                    e.Ty = DBKindEveryYear;
                e.Sd = f.Date(s, "Sd", db.Sd);
                e.St = f.Time(s, "St", db.St);
                e.So = f.Byte(s, "So", db.So);
                e.Sc = f.Byte(s, "Sc", db.Sc);
                e.Ed = f.Date(s, "Ed", db.Ed);
                e.Et = f.Time(s, "Et", db.Et);
                e.Eo = f.Byte(s, "Eo", db.Eo);
                e.Ec = f.Byte(s, "Ec", db.Ec);
                e.Dd = f.Int(s, "Dd", db.Dd);
                e.Dw = f.Int(s, "Dw", db.Dw);
                e.Wt = InRange(f.Int(s, "Wt", db.Wt), 1, 5, db.Wt);
                e.Ww = InRange(f.Int(s, "Ww", db.Ww), 1, 7, db.Ww);
                e.Wm = InRange(f.Int(s, "Wm", db.Wm), 0, 12, db.Wm);
                // 2016 is a leap year, so these copies keep a valid date even for a start or end
                // on 29 February.
                e.Sd2016 = TDatum {2016, e.Sd.Monat, e.Sd.Tag};
                e.Ed2016 = TDatum {2016, e.Ed.Monat, e.Ed.Tag};
                // Code and Selected are not read from the file; every loaded entry starts with
                // both at 0.
                e.Code = 0;
                e.Selected = 0;
            }
        }
}

void ReadProgramRanges(const ProjectFileReader& f, int kanaele)
{
    const TDeviceInfo& d = DeviceInfo;
    if (d.FlagsB & FlagB::TwoRangesP1P2) {
        // For example, a device with 6 programs and the permanent-programs flag gives m = 4. With
        // the TwoRangesP1 flag instead, only program 1 and only its four times are read.
        const int m = std::min(d.Programme - ((d.FlagsB & FlagB::PermanentPrograms) ? 2 : 0), MaxProgramm);
        for (int ch = 1; ch <= kanaele; ++ch)
            for (int k = 1; k <= m; ++k) {
                TP& p = Data.K[ch].P[k];
                const QByteArray s = "Data" + Num(ch) + "So" + Num(k);
                p.LE = f.Int(s, "LE", 15);
                p.LA = f.Int(s, "LA", 15);
                p.SE = f.Time(s, "SE", TZeit {});
                p.SA = f.Time(s, "SA", TZeit {});
                p.DE = f.Time(s, "DE", TZeit {});
                p.DA = f.Time(s, "DA", TZeit {});
            }
    } else if (d.FlagsB & FlagB::TwoRangesP1) {
        for (int ch = 1; ch <= kanaele; ++ch) {
            TP& p = Data.K[ch].P[1];
            const QByteArray s = "Data" + Num(ch) + "So1";
            p.SE = f.Time(s, "SE", TZeit {});
            p.SA = f.Time(s, "SA", TZeit {});
            p.DE = f.Time(s, "DE", TZeit {});
            p.DA = f.Time(s, "DA", TZeit {});
        }
    }
}

int ZoneInRange(int zz)
{
    // An invalid zone is replaced by StandardZeitZone, not clamped to the nearest valid one.
    return ZeitZoneGueltig(zz) ? zz : StandardZeitZone;
}

void ReadAstro(const ProjectFileReader& f, int kanaele)
{
    for (int ch = 1; ch <= kanaele; ++ch) {
        TK& k = Data.K[ch];
        const QByteArray s = "Data" + Num(ch) + "A";
        // OM, OA, AZ and Mo fall back to 0 when absent, while IM and IZ keep the value that is
        // already there.
        k.OM = f.Int(s, "OM", 0);
        k.OA = f.Int(s, "OA", 0);
        k.AZ = InRange(f.Int(s, "AZ", 0), 0, MaxTwilight, 0);
        k.Mo = InRange(f.Int(s, "Mo", 0), 0, MaxAstroMode, 0);
        k.IM = InRange(f.Int(s, "IM", k.IM), 0, MaxAstroPulseTimes, k.IM);
        k.IZ = f.Time(s, "IZ", k.IZ);
    }
    TOrt& o = Data.Ort;
    // Out-of-range values for La and Br become 0, both here and for each favourite.
    o.La = InRange(f.Int("DataLoc", "La", 0), -180, 180, 0);
    o.Br = InRange(f.Int("DataLoc", "Br", 0), -90, 90, 0);
    o.Zz = ZoneInRange(f.Int("DataLoc", "Zz", StandardZeitZone));
    o.Fc = f.Byte("DataLoc", "Fc", 255);
    o.Cs = f.Byte("DataLoc", "Cs", 255);
    for (long i = 0; i <= 9; ++i) {
        TFavorit& fav = Data.Fav[i];
        const QByteArray s = "DataF" + Num(i);
        fav.Name = f.Text(s, "Na", QString());
        fav.La = InRange(f.Int(s, "La", 0), -180, 180, 0);
        fav.Br = InRange(f.Int(s, "Br", 0), -90, 90, 0);
        fav.Zz = ZoneInRange(f.Int(s, "Zz", StandardZeitZone));
    }
    // The writer numbers the named favourites from DataF0 on in their order
    // and leaves the unnamed ones out; closing the gaps here keeps the list
    // in memory as the next save will write it.
    CompactFavourites();
    if (DeviceInfo.FlagsB & FlagB::OwnAstroTable) {
        TAstroTab& t = Data.AstroTab;
        t.Na = f.Text8("DataAstroTab", "Na", t.Na);
        t.Zz = ZoneInRange(f.Int("DataAstroTab", "Zz", t.Zz));
        t.En = f.Bool("DataAstroTab", "En", t.En != 0) ? 1 : 0;
        // Days 1 to 366 cover a leap year; each day has an A and a U time under keys such as "T1A"
        // and "T1U".
        for (long d = 1; d <= 366; ++d) {
            t.T[d].A = f.Time("DataAstroTab", "T" + Num(d) + "A", t.T[d].A);
            t.T[d].U = f.Time("DataAstroTab", "T" + Num(d) + "U", t.T[d].U);
        }
    }
    LocationsFromProject();
    MatchLocation();
}

void ReadSettings(const ProjectFileReader& f, int kanaele)
{
    TSetting& st = Data.Setting;
    TSoWiRegel& r = st.SoWi;
    const QByteArray s = "DataS";
    st.FZe = f.Int(s, "FZe", 0);
    st.FDa = f.Int(s, "FDa", 0);
    r.SRe = InRange(f.Int(s, "SRe", r.SRe), 0, SoWiListenLaenge - 1, r.SRe);
    r.SWS = f.Date(s, "SWS", r.SWS);
    r.SSW = f.Date(s, "SSW", r.SSW);
    r.SSt = f.Time(s, "SSt", r.SSt);
    // The second time and weekday start as copies of the first. They are overwritten only when the
    // device stores them separately, so any other device keeps one time and weekday for both
    // switches.
    r.SSSt = r.SSt;
    // The weekday is read as a byte, so -1 arrives as 255, falls outside 0..6 and gives the
    // current value.
    r.SWo = InRange(f.Byte(s, "SWo", static_cast<uint8_t>(r.SWo)), 0, 6, r.SWo);
    r.SSWo = r.SWo;
    if (DeviceInfo.FlagsC & FlagC::SummerToWinterStored) {
        r.SSSt = f.Time(s, "SSSt", r.SSSt);
        r.SSWo = InRange(f.Byte(s, "SSWo", static_cast<uint8_t>(r.SSWo)), 0, 6, r.SSWo);
        r.SWEr = f.Int(s, "SWEr", r.SWEr);
        r.SSEr = f.Int(s, "SSEr", r.SSEr);
    }
    st.EWo = f.Int(s, "EWo", st.EWo);
    st.Osr = f.Int(s, "Osr", st.Osr);
    st.LCD = f.Int(s, "LCD", st.LCD);
    st.Kombi = f.Int(s, "Kombi", st.Kombi);
    st.UTag = f.Int(s, "UTag", st.UTag);
    st.UZeit = f.Time(s, "UZeit", st.UZeit);
    st.Erw = f.Bool(s, "Erw", st.Erw != 0) ? 1 : 0;
    for (int ch = 1; ch <= kanaele; ++ch) {
        TFerien& fe = st.Ferien[ch];
        const QByteArray sf = "DataS" + Num(ch) + "F";
        // An index outside its list gives 0 here, not the current value.
        fe.Fu = InRange(f.Int(sf, "Fu", 0), 0, FerienListMax(), 0);
        fe.SD = f.Date(sf, "SD", fe.SD);
        fe.SZ = f.Time(sf, "SZ", fe.SZ);
        fe.ED = f.Date(sf, "ED", fe.ED);
        fe.EZ = f.Time(sf, "EZ", fe.EZ);
        TExtern& e = st.Extern[ch];
        const QByteArray se = "DataS" + Num(ch) + "E";
        e.FE = f.Int(se, "FE", e.FE);
        e.FS = InRange(f.Int(se, "FS", e.FS), 0, ExternListMax(), 0);
        e.FT = f.Int(se, "FT", e.FT);
        e.Zu = f.Int(se, "Zu", e.Zu);
        e.Na = f.Int(se, "Na", e.Na);
        e.Ti = f.Time(se, "Ti", e.Ti);
        e.Tr = f.Time(se, "Tr", e.Tr);
        const QByteArray ss = "DataS" + Num(ch) + "S";
        st.Se[ch] = f.Int(ss, "Se", st.Se[ch]);
        // Sk is kept within 0..MaxKanal; anything else becomes 0.
        st.Sk[ch] = InRange(f.Int(ss, "Sk", st.Sk[ch]), 0, MaxKanal, 0);
    }
}

int32_t TariffChannel(int value)
{
    // A value above MaxKanal gives 0; every other value is kept as read.
    return value > MaxKanal ? 0 : value;
}

void ReadTariff(const ProjectFileReader& f)
{
    // Each tariff field keeps its current value when its key is absent.
    for (long t = 1; t <= MaxTarifProg; ++t) {
        TTarifProg& p = TarifDaten.Prog[t];
        const QByteArray s = "DataTarif" + Num(t) + "Pr";
        p.Na = f.Text(s, "Na", p.Na);
        p.Ka1 = TariffChannel(f.Int(s, "Ka1", p.Ka1));
        p.Ka2 = TariffChannel(f.Int(s, "Ka2", p.Ka2));
        p.Ka3 = TariffChannel(f.Int(s, "Ka3", p.Ka3));
        p.Ka4 = TariffChannel(f.Int(s, "Ka4", p.Ka4));
    }
    // Only package 1 is read from the file.
    TTarifPaket& pa = TarifDaten.Paket[1];
    pa.Na = f.Text("DataTarif1Pa", "Na", pa.Na);
    pa.Sp1 = f.Int("DataTarif1Pa", "Sp1", pa.Sp1);
    pa.Sp2 = f.Int("DataTarif1Pa", "Sp2", pa.Sp2);
    pa.Sp3 = f.Int("DataTarif1Pa", "Sp3", pa.Sp3);
    pa.Sp4 = f.Int("DataTarif1Pa", "Sp4", pa.Sp4);
    pa.Sp5 = f.Int("DataTarif1Pa", "Sp5", pa.Sp5);
    for (long t = 1; t <= 100; ++t) {
        TTarifImpuls& i = TarifDaten.Impuls[t];
        const QByteArray s = "DataTarif" + Num(t) + "Im";
        i.Ty = f.Byte(s, "Ty", i.Ty);
        i.Ea = f.Byte(s, "Ea", i.Ea);
        i.Pe = f.Int(s, "Pe", i.Pe);
        i.La = f.Int(s, "La", i.La);
    }
}

void ReadSoWiTable(const ProjectFileReader& f)
{
    TSoWiTab& t = Data.Setting.SoWiTab;
    const QByteArray s = "DataSWTab";
    t.Na = f.Text8(s, "Na", t.Na);
    // One row per year from ErstesJahr to LetztesJahr, all in the single section "DataSWTab",
    // under keys such as "R" plus the year plus "A".
    for (long y = ErstesJahr; y <= LetztesJahr; ++y) {
        TSoWiZeile& z = t.Zeilen[y];
        const QByteArray r = "R" + Num(y);
        z.A = f.Bool(s, r + "A", z.A != 0) ? 1 : 0;
        z.WD = f.Date(s, r + "WD", z.WD);
        z.WSt = f.Int(s, r + "WSt", z.WSt);
        z.SD = f.Date(s, r + "SD", z.SD);
        z.SSt = f.Int(s, r + "SSt", z.SSt);
    }
}

void ReadLines(const ProjectFileReader& f, const QByteArray& lenKey, const QByteArray& key, QStringList& lines)
{
    // A count of 0 or less keeps the current list. Otherwise the list is replaced by n lines from
    // the keys key1 to keyn, and a missing line becomes an empty string; for example, BeLen=2
    // reads Be1 and Be2.
    const int n = f.Int("Projekt", lenKey, 0);
    if (n <= 0)
        return;
    lines.clear();
    for (int i = 1; i <= n; ++i)
        lines.append(f.Text("Projekt", key + Num(i), QString()));
}

void ReadProjekt(const ProjectFileReader& f, int kanaele)
{
    TProjekt& p = ProjektInfo;
    for (int ch = 1; ch <= kanaele; ++ch) {
        // A missing name clears the channel name instead of keeping the previous one.
        p.Kanalname[ch] = f.Text("Projekt", "Channel" + Num(ch), QString());
        if (DeviceInfo.FlagsA & FlagA::ChannelDeviceNames)
            p.KanalGeraet[ch] = f.Text("Projekt", "ChDevice" + Num(ch), QString());
    }
    p.Na = f.Text8("Projekt", "Na", QByteArray());
    ReadLines(f, "BeLen", "Be", p.Be);
    p.Ku = f.Text("Projekt", "Ku", QString());
    ReadLines(f, "KuAdLen", "KuAd", p.KuAd);
    p.Er = f.Text("Projekt", "Er", QString());
    ReadLines(f, "ErAdLen", "ErAd", p.ErAd);
}

void ReadSimu(const ProjectFileReader& f, int kanaele)
{
    SimuWerte.PH = f.Float("Simu", "PH", 0.0);
    SimuWerte.PN = f.Float("Simu", "PN", 0.0);
    SimuWerte.ZS = f.Time("Simu", "ZS", TZeit {});
    SimuWerte.ZE = f.Time("Simu", "ZE", TZeit {});
    for (int ch = 1; ch <= kanaele; ++ch)
        SimuWerte.Kanal[ch].Po = f.Float("Simu" + Num(ch), "Po", 0.0);
}

int32_t Refuse(int32_t result)
{
    // Every refusal in LoadProjectFile comes before NewProject, so the previous project's data
    // stay as they were; only the name set at the start is cleared.
    SetProjectFileName(QByteArray());
    return result;
}

} // namespace

qint64 ProjectEntryLimit(const TDeviceInfo& device)
{
    // For example, a Speicher of 40 gives max(160, 256) = 256 entries, and a Speicher of 1000
    // gives 4000.
    return std::max(EntriesPerMemoryLocation * device.Speicher, MinEntryLimit);
}

int32_t LoadProjectFile(const QByteArray& fileName)
{
    QByteArray name = fileName;
    // A name without an extension gets ".PXA"; for example, "garden" becomes "garden.PXA". The
    // name is stored before reading so that any refusal can clear it again.
    if (FileExtension(QFile::decodeName(name)).isEmpty())
        name += ".PXA";
    SetProjectFileName(name);

    QByteArray content;
    switch (ReadProjectBytes(QFile::decodeName(name), content)) {
    case ReadResult::Ok:
        break;
    case ReadResult::Missing:
    case ReadResult::Unreadable:
        return Refuse(ReadError);
    case ReadResult::TooLarge:
        return Refuse(UnknownData);
    }
    const IniFile ini = IniFile::Parse(content);

    // A VersionKST of "0" marks 8-bit texts; a missing key counts as "1", which means UTF-8 texts.
    const QByteArray versionKst = ini.ReadBytes("Ident", "VersionKST", "1");
    if (ini.ReadBytes("Ident", "Name", {}) != "Plexa" || ini.ReadBytes("Ident", "Company", {}) != "Orvane Systems")
        return Refuse(UnknownData);
    const int type = ini.ReadInteger("Ident", "Device", std::numeric_limits<int>::max());
    if (!IsKnownDevice(type))
        return Refuse(UnknownDevice);
    // The new device is built into a local copy first, so the counts are checked against it
    // without touching DeviceInfo.
    TDeviceInfo device;
    BuildDeviceInfo(type, device);
    if (!CountsFit(ini, device, content.size()))
        return Refuse(UnknownData);

    // The reset runs while DeviceInfo still describes the previous device.
    NewProject();
    ClearProjektInfo(0);
    // Every channel's connected load, not only the previous device's.
    for (auto& kanal : SimuWerte.Kanal)
        kanal.Po = 0;
    // From here on, every flag test and channel count uses the new device.
    DeviceInfo = device;

    const ProjectFileReader f(ini, versionKst == "0");
    const TDeviceInfo& d = DeviceInfo;
    // Channels beyond MaxKanal are never read, even when the device reports more.
    const int kanaele = std::min<int>(d.Kanaele, MaxKanal);
    if (d.FlagsA & FlagA::ChannelFunction)
        for (int ch = 1; ch <= kanaele; ++ch)
            Data.K[ch].Kf = f.Int("Data" + Num(ch) + "K", "Kf", Data.K[ch].Kf);
    ReadEntries(f, kanaele);
    ReadProgramRanges(f, kanaele);
    if (d.FlagsB & FlagB::LightSensor)
        for (int ch = 1; ch <= kanaele; ++ch) {
            TK& k = Data.K[ch];
            const QByteArray s = "Data" + Num(ch) + "L";
            // VE and VA default to one minute. Each channel has two rows of seven L values under
            // the keys "L01" to "L17", each defaulting to 15.
            k.VE = f.Time(s, "VE", TZeit {0, 1, 0});
            k.VA = f.Time(s, "VA", TZeit {0, 1, 0});
            for (long row = 0; row <= 1; ++row)
                for (long i = 1; i <= 7; ++i)
                    k.L[row][i] = f.Int(s, "L" + Num(row) + Num(i), 15);
        }
    // Astro data are read when the device has either astro flag.
    if (d.FlagsB & (FlagB::Astro | FlagB::OwnAstroTable))
        ReadAstro(f, kanaele);
    if (d.FlagsC & FlagC::Settings)
        ReadSettings(f, kanaele);
    if (d.FlagsA & FlagA::Tariff)
        ReadTariff(f);
    if (d.FlagsC & FlagC::OwnSummerTable)
        ReadSoWiTable(f);
    // Project texts are read for every device type.
    ReadProjekt(f, kanaele);
    if (d.FlagsA & FlagA::Simulation)
        ReadSimu(f, kanaele);
    return 0;
}
