/*
 * Turns the open project (Data, ProjektInfo, TarifDaten, SimuWerte and the device record) into
 * ini-style text, writes it, and keeps the name of the project file. BuildProjectFile passes one
 * ProjectFileLines through a fixed order of Write* helpers. Each helper reads the shared globals
 * directly, and most are guarded by the device's flag bits, so only the sections the device type
 * uses appear. ProjectFileLines starts a new section header whenever the section name differs from
 * the previous line's, so each section's keys must be written one after another. A date that is
 * not a calendar date fails the build, and SaveProjectFile then writes nothing and leaves the file
 * name and changed mark as they were.
 */
#include "projectfile/project_file_writer.h"

#include "io/ansi_codec.h"
#include "time/calendar.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "io/ini_file.h"
#include "io/locale_facts.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "project/tariff.h"

#include <QFile>

#include <algorithm>

// An empty name means the project has no file yet; HasProjectFileName tests exactly that.
QByteArray ProjektDateiName;

bool HasProjectFileName()
{
    return !ProjektDateiName.isEmpty();
}

QByteArray GetProjectFileName()
{
    return ProjektDateiName;
}

void SetProjectFileName(const QByteArray& name)
{
    ProjektDateiName = name;
}

namespace {

// Decimal text of n for building section and key names; for example, channel 3 and program 0 give
// "Data3S0SZ".
QByteArray Num(long n)
{
    return QByteArray::number(static_cast<qint64>(n));
}

// Every text is one value on one line: a line break inside it would end the
// value and turn the rest into a line of its own.
QString OneLine(QString text)
{
    // Control characters below 0x20 and DEL become spaces, so the length stays the same; "A\r\nB"
    // is saved as "A  B".
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    return text;
}

// The lines of one save; a section header is added whenever the section
// changes.
class ProjectFileLines {
public:
    // Lines in a row with the same section share one header, and a blank line separates sections
    // except before the first. Writing to sections A, then B, then A again yields two [A] headers.
    void Line(const QByteArray& section, const QByteArray& key, const QByteArray& value)
    {
        if (section != lastSection_) {
            if (!lastSection_.isEmpty())
                out_ += "\r\n";
            out_ += '[' + section + "]\r\n";
            lastSection_ = section;
        }
        out_ += key + '=' + value + "\r\n";
    }
    void Int(const QByteArray& s, const QByteArray& k, qint64 v) { Line(s, k, QByteArray::number(v)); }
    void Bool(const QByteArray& s, const QByteArray& k, bool v) { Line(s, k, v ? "1" : "0"); }
    void Float(const QByteArray& s, const QByteArray& k, double v)
    {
        // Uses up to 15 significant digits in the shortest form. The point is then replaced by the
        // locale's decimal separator, so 0.25 under a comma locale is written "0,25".
        QByteArray text = QByteArray::number(v, 'g', 15);
        const QByteArray separator = QString(CurrentLocaleFacts().DecimalSeparator).toUtf8();
        if (separator != ".")
            text.replace(".", separator);
        Line(s, k, text);
    }
    void Time(const QByteArray& s, const QByteArray& k, const TZeit& t)
    {
        // Seconds since midnight: 13:05:30 becomes 13*3600 + 5*60 + 30 = 47130.
        Int(s, k, static_cast<qint64>(t.Stunde) * 3600 + static_cast<qint64>(t.Minute) * 60 + t.Sekunde);
    }
    void Date(const QByteArray& s, const QByteArray& k, const TDatum& d)
    {
        // A stored date that is not a calendar date has no day number; the
        // save is refused rather than writing a different day.
        if (!DatumGueltig(d))
            failed_ = true;
        // The day number is still written for an invalid date; only the failed flag makes
        // BuildProjectFile discard the whole text.
        Int(s, k, TagAusDatum(d));
    }
    void Text(const QByteArray& s, const QByteArray& k, const QString& v) { Line(s, k, OneLine(v).toUtf8()); }
    // 8-bit texts are decoded through the ANSI codec to Unicode, then stored as UTF-8 like every
    // other text.
    void Text8(const QByteArray& s, const QByteArray& k, const QByteArray& v) { Text(s, k, AnsiCodec::Decode(v)); }

    bool Failed() const { return failed_; }
    QByteArray Bytes() const { return out_; }

private:
    QByteArray out_;
    QByteArray lastSection_;
    // Set by any invalid date and never cleared, so one bad date anywhere fails the whole save.
    bool failed_ = false;
};

// One switching entry as its own section, with every time field stored in seconds.
void WriteSZ(ProjectFileLines& f, const QByteArray& s, const TSchaltzeit& e)
{
    f.Int(s, "Ty", e.Ty);
    f.Int(s, "Zu", e.Zu);
    f.Time(s, "Ze", e.Ze);
    f.Int(s, "We", e.We);
    f.Time(s, "Im", e.Im);
    f.Time(s, "Pu", e.Pu);
    f.Time(s, "Pa", e.Pa);
    f.Time(s, "En", e.En);
    f.Int(s, "Ed", e.Ed);
    f.Time(s, "Fe", e.Fe);
    f.Int(s, "Fd", e.Fd);
}

// The entry is a copy: an every-year entry's dates are written in the year
// 2016 the file holds them in, while the project keeps the dates it shows.
void WriteDB(ProjectFileLines& f, const QByteArray& s, TDatumsBereich e)
{
    // An every-year entry is stored with type 0 and Jj=1 instead of its own kind value; on this
    // copy its dates have already been moved to 2016.
    const bool everyYear = e.Ty == DBKindEveryYear;
    if (everyYear)
        EveryYearDatesFrom2016(e);
    f.Int(s, "Ty", everyYear ? 0 : e.Ty);
    f.Bool(s, "Jj", everyYear);
    f.Date(s, "Sd", e.Sd);
    f.Time(s, "St", e.St);
    f.Int(s, "So", e.So);
    f.Int(s, "Sc", e.Sc);
    f.Date(s, "Ed", e.Ed);
    f.Time(s, "Et", e.Et);
    f.Int(s, "Eo", e.Eo);
    f.Int(s, "Ec", e.Ec);
    f.Int(s, "Dd", e.Dd);
    f.Int(s, "Dw", e.Dw);
    f.Int(s, "Wt", e.Wt);
    f.Int(s, "Ww", e.Ww);
    f.Int(s, "Wm", e.Wm);
}

void WriteEntries(ProjectFileLines& f, int kanaele)
{
    // All switching-entry sections of every channel and program come before all date-range
    // sections, and an empty list writes nothing, not even Len=0. Entries are numbered from 0:
    // three entries in channel 1, program 2 give Data1S2SZ with Len=3, then Data1S2SZ0 to
    // Data1S2SZ2.
    for (int ch = 1; ch <= kanaele; ++ch)
        for (int p = 0; p <= MaxProgramm; ++p) {
            const auto& list = Data.K[ch].P[p].SZ;
            if (list.empty())
                continue;
            const QByteArray base = "Data" + Num(ch) + "S" + Num(p) + "SZ";
            f.Int(base, "Len", static_cast<qint64>(list.size()));
            for (std::size_t i = 0; i < list.size(); ++i)
                WriteSZ(f, base + Num(static_cast<long>(i)), list[i]);
        }
    for (int ch = 1; ch <= kanaele; ++ch)
        for (int p = 0; p <= MaxProgramm; ++p) {
            const auto& list = Data.K[ch].P[p].DB;
            if (list.empty())
                continue;
            const QByteArray base = "Data" + Num(ch) + "S" + Num(p) + "DB";
            f.Int(base, "Len", static_cast<qint64>(list.size()));
            for (std::size_t i = 0; i < list.size(); ++i)
                WriteDB(f, base + Num(static_cast<long>(i)), list[i]);
        }
}

void WriteProgramRanges(ProjectFileLines& f, int kanaele)
{
    const TDeviceInfo& d = DeviceInfo;
    // When every program has two ranges, LE, LA and the four times are written for programs 1 to
    // m. m drops two permanent programs if the device has them and is capped at MaxProgramm; 8
    // programs with permanent ones gives programs 1 to 6.
    if (d.FlagsB & FlagB::TwoRangesP1P2) {
        int m = d.Programme - ((d.FlagsB & FlagB::PermanentPrograms) ? 2 : 0);
        m = std::min(m, MaxProgramm);
        for (int ch = 1; ch <= kanaele; ++ch)
            for (int k = 1; k <= m; ++k) {
                const TP& p = Data.K[ch].P[k];
                const QByteArray s = "Data" + Num(ch) + "So" + Num(k);
                f.Int(s, "LE", p.LE);
                f.Int(s, "LA", p.LA);
                f.Time(s, "SE", p.SE);
                f.Time(s, "SA", p.SA);
                f.Time(s, "DE", p.DE);
                f.Time(s, "DA", p.DA);
            }
    } else if (d.FlagsB & FlagB::TwoRangesP1) {
        for (int ch = 1; ch <= kanaele; ++ch) {
            const TP& p = Data.K[ch].P[1];
            const QByteArray s = "Data" + Num(ch) + "So1";
            f.Time(s, "SE", p.SE);
            f.Time(s, "SA", p.SA);
            f.Time(s, "DE", p.DE);
            f.Time(s, "DA", p.DA);
        }
    }
}

void WriteAstro(ProjectFileLines& f, int kanaele)
{
    for (int ch = 1; ch <= kanaele; ++ch) {
        const TK& k = Data.K[ch];
        const QByteArray s = "Data" + Num(ch) + "A";
        f.Int(s, "OM", k.OM);
        f.Int(s, "OA", k.OA);
        f.Int(s, "AZ", k.AZ);
        f.Int(s, "Mo", k.Mo);
        f.Int(s, "IM", k.IM);
        f.Time(s, "IZ", k.IZ);
    }
    // The location is written whenever this function runs, including for a device that has only
    // its own astro table.
    const TOrt& o = Data.Ort;
    f.Int("DataLoc", "La", o.La);
    f.Int("DataLoc", "Br", o.Br);
    f.Int("DataLoc", "Zz", o.Zz);
    f.Int("DataLoc", "Fc", o.Fc);
    f.Int("DataLoc", "Cs", o.Cs);
    // The named favourites are numbered from 0 in their order, so a gap left
    // by an unnamed slot cannot hide the ones behind it.
    long i = 0;
    for (const TFavorit& fav : Data.Fav) {
        if (fav.Name.isEmpty())
            continue;
        const QByteArray s = "DataF" + Num(i++);
        f.Text(s, "Na", fav.Name);
        f.Int(s, "La", fav.La);
        f.Int(s, "Br", fav.Br);
        f.Int(s, "Zz", fav.Zz);
    }
    if (DeviceInfo.FlagsB & FlagB::OwnAstroTable) {
        const TAstroTab& t = Data.AstroTab;
        f.Text8("DataAstroTab", "Na", t.Na);
        f.Int("DataAstroTab", "Zz", t.Zz);
        f.Bool("DataAstroTab", "En", t.En != 0);
        // Days 1 to 366 each get a rise (A) and set (U) time, so the table always has 732 time
        // keys whatever the year.
        for (long d = 1; d <= 366; ++d) {
            f.Time("DataAstroTab", "T" + Num(d) + "A", t.T[d].A);
            f.Time("DataAstroTab", "T" + Num(d) + "U", t.T[d].U);
        }
    }
}

void WriteSettings(ProjectFileLines& f, int kanaele)
{
    const TSetting& st = Data.Setting;
    const uint32_t c = DeviceInfo.FlagsC;
    const QByteArray s = "DataS";
    f.Int(s, "FZe", st.FZe);
    f.Int(s, "FDa", st.FDa);
    f.Int(s, "SRe", st.SoWi.SRe);
    f.Date(s, "SWS", st.SoWi.SWS);
    f.Date(s, "SSW", st.SoWi.SSW);
    f.Time(s, "SSt", st.SoWi.SSt);
    f.Int(s, "SWo", st.SoWi.SWo);
    // The summer-to-winter time and week, and the two Er values, are written only when the device
    // stores them.
    if (c & FlagC::SummerToWinterStored) {
        f.Time(s, "SSSt", st.SoWi.SSSt);
        f.Int(s, "SSWo", st.SoWi.SSWo);
        f.Int(s, "SWEr", st.SoWi.SWEr);
        f.Int(s, "SSEr", st.SoWi.SSEr);
    }
    f.Int(s, "EWo", st.EWo);
    f.Int(s, "Osr", st.Osr);
    f.Int(s, "LCD", st.LCD);
    f.Int(s, "Kombi", st.Kombi);
    f.Int(s, "UTag", st.UTag);
    f.Time(s, "UZeit", st.UZeit);
    f.Bool(s, "Erw", st.Erw != 0);
    // Holiday, external-input and service sections are per channel, each behind its own flag; one
    // channel's F, E and S sections follow one another.
    for (int ch = 1; ch <= kanaele; ++ch) {
        if (c & FlagC::HolidayListMask) {
            const TFerien& fe = st.Ferien[ch];
            const QByteArray sf = "DataS" + Num(ch) + "F";
            f.Int(sf, "Fu", fe.Fu);
            f.Date(sf, "SD", fe.SD);
            f.Time(sf, "SZ", fe.SZ);
            f.Date(sf, "ED", fe.ED);
            f.Time(sf, "EZ", fe.EZ);
        }
        if (c & FlagC::ExternListMask) {
            const TExtern& e = st.Extern[ch];
            const QByteArray se = "DataS" + Num(ch) + "E";
            f.Int(se, "FE", e.FE);
            f.Int(se, "FS", e.FS);
            f.Int(se, "FT", e.FT);
            f.Int(se, "Zu", e.Zu);
            f.Int(se, "Na", e.Na);
            f.Time(se, "Ti", e.Ti);
            f.Time(se, "Tr", e.Tr);
        }
        if (c & FlagC::ServiceAndSignal) {
            const QByteArray ss = "DataS" + Num(ch) + "S";
            f.Int(ss, "Se", st.Se[ch]);
            f.Int(ss, "Sk", st.Sk[ch]);
        }
    }
}

void WriteTariff(ProjectFileLines& f)
{
    // All tariff programs 1 to MaxTarifProg and all pulse entries 1 to 100 are written, empty ones
    // included.
    for (long t = 1; t <= MaxTarifProg; ++t) {
        const TTarifProg& p = TarifDaten.Prog[t];
        const QByteArray s = "DataTarif" + Num(t) + "Pr";
        f.Text(s, "Na", p.Na);
        f.Int(s, "Ka1", p.Ka1);
        f.Int(s, "Ka2", p.Ka2);
        f.Int(s, "Ka3", p.Ka3);
        f.Int(s, "Ka4", p.Ka4);
    }
    for (long t = 1; t <= 100; ++t) {
        const TTarifImpuls& i = TarifDaten.Impuls[t];
        const QByteArray s = "DataTarif" + Num(t) + "Im";
        f.Int(s, "Ty", i.Ty);
        f.Int(s, "Ea", i.Ea);
        f.Int(s, "Pe", i.Pe);
        f.Int(s, "La", i.La);
    }
}

void WriteSoWiTable(ProjectFileLines& f)
{
    const TSoWiTab& t = Data.Setting.SoWiTab;
    const QByteArray s = "DataSWTab";
    f.Text8(s, "Na", t.Na);
    // One row per year from ErstesJahr to LetztesJahr, all as keys of the single DataSWTab
    // section, such as R<year>A and R<year>WD.
    for (long y = ErstesJahr; y <= LetztesJahr; ++y) {
        const TSoWiZeile& z = t.Zeilen[y];
        const QByteArray r = "R" + Num(y);
        f.Bool(s, r + "A", z.A != 0);
        f.Date(s, r + "WD", z.WD);
        f.Int(s, r + "WSt", z.WSt);
        f.Date(s, r + "SD", z.SD);
        f.Int(s, r + "SSt", z.SSt);
    }
}

// A count key, then lines numbered from 1: two lines of Be give BeLen=2, Be1 and Be2, and an empty
// list writes only BeLen=0. Every key here is in Projekt, so WriteProjekt produces one header.
void WriteLines(ProjectFileLines& f, const QByteArray& lenKey, const QByteArray& key, const QStringList& lines)
{
    f.Int("Projekt", lenKey, lines.size());
    for (qsizetype n = 0; n < lines.size(); ++n)
        f.Text("Projekt", key + QByteArray::number(n + 1), lines[n]);
}

void WriteProjekt(ProjectFileLines& f, int kanaele)
{
    const TProjekt& p = ProjektInfo;
    // Channel names are written for every channel; per-channel device names only when the device
    // type has them.
    for (int ch = 1; ch <= kanaele; ++ch) {
        f.Text("Projekt", "Channel" + Num(ch), p.Kanalname[ch]);
        if (DeviceInfo.FlagsA & FlagA::ChannelDeviceNames)
            f.Text("Projekt", "ChDevice" + Num(ch), p.KanalGeraet[ch]);
    }
    f.Text8("Projekt", "Na", p.Na);
    WriteLines(f, "BeLen", "Be", p.Be);
    f.Text("Projekt", "Ku", p.Ku);
    WriteLines(f, "KuAdLen", "KuAd", p.KuAd);
    f.Text("Projekt", "Er", p.Er);
    WriteLines(f, "ErAdLen", "ErAd", p.ErAd);
}

void WriteSimu(ProjectFileLines& f, int kanaele)
{
    // Prices go through Float and so use the locale's decimal separator; each channel's power goes
    // into its own section Simu1, Simu2 and so on.
    f.Float("Simu", "PH", SimuWerte.PH);
    f.Float("Simu", "PN", SimuWerte.PN);
    f.Time("Simu", "ZS", SimuWerte.ZS);
    f.Time("Simu", "ZE", SimuWerte.ZE);
    for (int ch = 1; ch <= kanaele; ++ch)
        f.Float("Simu" + Num(ch), "Po", SimuWerte.Kanal[ch].Po);
}

} // namespace

std::optional<QByteArray> BuildProjectFile()
{
    const TDeviceInfo& d = DeviceInfo;
    // Every channel loop runs from 1 to the device's channel count, capped at MaxKanal.
    const int kanaele = std::min<int>(d.Kanaele, MaxKanal);
    ProjectFileLines f;
    // Ident comes first and holds fixed values except the device type.
    f.Line("Ident", "Name", "Plexa");
    f.Line("Ident", "Version", "2.0.0.7");
    f.Line("Ident", "Company", "Orvane Systems");
    f.Line("Ident", "VersionKST", "1");
    f.Int("Ident", "Device", d.Typ);
    f.Line("Ident", "Origin", "PC");
    f.Bool("Info", "Error", Data.Fehler != 0);
    if (d.FlagsA & FlagA::ChannelFunction)
        for (int ch = 1; ch <= kanaele; ++ch)
            f.Int("Data" + Num(ch) + "K", "Kf", Data.K[ch].Kf);
    WriteEntries(f, kanaele);
    WriteProgramRanges(f, kanaele);
    // Light sensor section: two delay times, then a grid of rows 0 and 1 by columns 1 to 7, keyed
    // L01 to L07 and L11 to L17.
    if (d.FlagsB & FlagB::LightSensor)
        for (int ch = 1; ch <= kanaele; ++ch) {
            const TK& k = Data.K[ch];
            const QByteArray s = "Data" + Num(ch) + "L";
            f.Time(s, "VE", k.VE);
            f.Time(s, "VA", k.VA);
            for (long row = 0; row <= 1; ++row)
                for (long i = 1; i <= 7; ++i)
                    f.Int(s, "L" + Num(row) + Num(i), k.L[row][i]);
        }
    if (d.FlagsB & (FlagB::Astro | FlagB::OwnAstroTable))
        WriteAstro(f, kanaele);
    if (d.FlagsC & FlagC::Settings)
        WriteSettings(f, kanaele);
    if (d.FlagsA & FlagA::Tariff)
        WriteTariff(f);
    if (d.FlagsC & FlagC::OwnSummerTable)
        WriteSoWiTable(f);
    // The Projekt section is written for every device type.
    WriteProjekt(f, kanaele);
    if (d.FlagsA & FlagA::Simulation)
        WriteSimu(f, kanaele);
    // The failed flag is checked only here, so an invalid date in any section costs the whole
    // text.
    if (f.Failed())
        return std::nullopt;
    return f.Bytes();
}

int32_t SaveProjectFile(const QByteArray& fileName)
{
    constexpr int32_t WriteError = 140;
    const std::optional<QByteArray> content = BuildProjectFile();
    // A failed build or an empty name returns 140 before any file is touched.
    if (!content || fileName.isEmpty())
        return WriteError;
    // QFile::decodeName turns the 8-bit name into a path using the local file-name encoding.
    if (!SaveFileAtomically(QFile::decodeName(fileName), *content))
        return WriteError;
    // The name and the unchanged mark are set only after the write has succeeded.
    SetProjectFileName(fileName);
    ProjektGeaendert = 0;
    return 0;
}
