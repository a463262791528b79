/*
 * Builds plain-text dumps of the simulation and of the holiday sets. SimulationDumpLines lists the
 * simulation range, the summer phases and the tariff intervals, then for each valid channel its
 * per-program periods, spans and events, followed by the channel-wide results. ChannelStateSeries
 * walks the result spans of channels 1 to 8 together and writes one timestamped row per change,
 * with a 0 or 1 column for each channel. HolidaySetsCsv lists the own and the predefined holiday
 * sets, using the locale's list separator. DumpTextBytes turns the lines into 8-bit bytes with CR
 * LF endings, and WriteDumpFile saves them through SaveFileAtomically.
 */
#include "dumps/debug_dumps.h"

#include "devices/device_info.h"
#include "engine/summer_phases.h"
#include "holidays/holiday_files.h"
#include "io/ansi_codec.h"
#include "io/ini_file.h"
#include "io/locale_facts.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "texts/texts.h"
#include "time/calendar.h"

#include <QDateTime>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Three spaces set the numbers of a dump line apart.
const QString Gap = QStringLiteral("   ");
// The series covers channels 1 to 8 only. Arrays sized SeriesChannels + 1 are indexed by channel,
// and slot 0 stays unused.
constexpr int SeriesChannels = 8;
// One hour in seconds, added to the stamps of moments in summer time.
constexpr int64_t SummerShift = 3600;

QString N(int64_t n)
{
    return QString::number(n);
}

QString Moment(const TDatumZeit& dz)
{
    return DatumText(dz.Datum) + u' ' + ZeitText(dz.Zeit);
}

// Index 2 with Start 100, Ende 200 and Prog 3 gives "2: 100   200  P 3".
QString PeriodLine(size_t i, const TSimPeriode& p)
{
    return N(int64_t(i)) + QStringLiteral(": ") + N(p.Start) + Gap + N(p.Ende) + QStringLiteral("  P ") + N(p.Prog);
}

QString SpanLine(size_t i, int64_t start, int64_t end, int32_t prog, uint32_t state)
{
    return N(int64_t(i)) + QStringLiteral(": ") + N(start) + Gap + N(end) + QStringLiteral("  P ") + N(prog)
        + QStringLiteral("  ") + SimZustandDumpText(state);
}

// Unlike SpanLine, there is an extra gap after the colon and "Prog" in place of "P". Index 0 with
// Start 5, Ende 9, Prog 1 and state 65 gives "0:    5   9  Prog 1  Ein".
QString ResultLine(size_t i, const TSimZeitraum& z)
{
    return N(int64_t(i)) + QStringLiteral(": ") + Gap + N(z.Start) + Gap + N(z.Ende) + QStringLiteral("  Prog ")
        + N(z.Prog) + QStringLiteral("  ") + SimZustandDumpText(z.Zustand);
}

void ChannelLines(QStringList& out, int k)
{
    const TSimK& ch = SimData.K[k];
    out << QStringLiteral("K ") + N(k);
    // Programs 0 through Programme + 1 are dumped, never above 17.
    const int lastProgram = std::min(DeviceInfo.Programme + 1, 17);
    for (int p = 0; p <= lastProgram; ++p) {
        const TSimP& prog = ch.P[p];
        // A program without periods, spans or events is skipped, along with its "P n" header.
        if (prog.Perioden.empty() && prog.Zeitraeume.empty() && prog.Ereignisse.empty())
            continue;
        out << QStringLiteral("P ") + N(p);
        if (!prog.Perioden.empty()) {
            out << QStringLiteral("DBLine");
            for (size_t i = 0; i < prog.Perioden.size(); ++i)
                out << PeriodLine(i, prog.Perioden[i]);
        }
        if (!prog.Zeitraeume.empty()) {
            out << QStringLiteral("FixLine");
            for (size_t i = 0; i < prog.Zeitraeume.size(); ++i) {
                const TSimZeitraum& z = prog.Zeitraeume[i];
                out << SpanLine(i, z.Start, z.Ende, z.Prog, z.Zustand);
            }
        }
        if (!prog.Ereignisse.empty()) {
            out << QStringLiteral("SZLine");
            for (size_t i = 0; i < prog.Ereignisse.size(); ++i) {
                const TSimEreignis& e = prog.Ereignisse[i];
                QString line = SpanLine(i, e.Start, e.Ende, e.Prog, e.Zustand);
                // An event whose state has any bit of MaskeTakt also gets its pulse, pause and
                // origin.
                if (e.Zustand & SimZustand::MaskeTakt)
                    line += QStringLiteral("  Puls ") + N(e.Impuls) + QStringLiteral("  Pause ") + N(e.Pause)
                        + QStringLiteral("  Virt ") + N(e.Ursprung);
                out << line;
            }
        }
    }
    // The channel-wide sections follow, and their headers are written even when the lists are
    // empty.
    out << QStringLiteral("AstroLine");
    for (size_t i = 0; i < ch.AstroZeitraeume.size(); ++i) {
        const TSimZeitraum& z = ch.AstroZeitraeume[i];
        out << N(int64_t(i)) + QStringLiteral(": ") + N(z.Start) + Gap + N(z.Ende) + QStringLiteral("  ")
                + SimZustandDumpText(z.Zustand);
    }
    out << QStringLiteral("DBAll");
    for (size_t i = 0; i < ch.Schichten.size(); ++i)
        out << PeriodLine(i, ch.Schichten[i]);
    out << QStringLiteral("SimAll");
    for (size_t i = 0; i < ch.Ergebnis.size(); ++i)
        out << ResultLine(i, ch.Ergebnis[i]);
    out << QStringLiteral("GLine");
    for (size_t i = 0; i < ch.ErgebnisPixel.size(); ++i)
        out << ResultLine(i, ch.ErgebnisPixel[i]);
    out << QStringLiteral("AuswEinSek");
    out << QStringLiteral("HT ") + N(SimuWerte.Kanal[k].SekHT) + QStringLiteral("  NT ") + N(SimuWerte.Kanal[k].SekNT);
    // A blank line separates the channels.
    out << QString();
}

// "yyyy.mm.dd hh:nn:ss,zzz" of a moment given in seconds since 2000-01-01.
QString StampText(int64_t secondsSince2000)
{
    // The base is 2000-01-01 UTC, so no local offset is applied; 86400 gives "2000.01.02
    // 00:00:00,000".
    const QDateTime base(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    return base.addSecs(secondsSince2000).toString(QStringLiteral("yyyy.MM.dd HH:mm:ss,zzz"));
}

bool ShownInSeries(int k)
{
    // A shown channel has at least one result span, which the series relies on when it uses
    // front() and back().
    return KanalGueltig(k) && !KanalIstSignalZiel(k) && !SimData.K[k].Ergebnis.empty();
}

} // namespace

QString SimZustandDumpText(uint32_t code)
{
    // Codes not listed print as "A" followed by the decimal code, so 5 gives "A5".
    switch (code) {
    case 16: return QStringLiteral("Zyklus Aus");
    case 17: return QStringLiteral("Zyklus Ein");
    case 32: return QStringLiteral("Impuls Aus");
    case 33: return QStringLiteral("Impuls Ein");
    case 64: return QStringLiteral("Aus");
    case 65: return QStringLiteral("Ein");
    case 128: return QStringLiteral("Fix Aus");
    case 129: return QStringLiteral("Fix Ein");
    case 256: return QStringLiteral("AstroAus");
    case 257: return QStringLiteral("AstroEin");
    case 1025: return QStringLiteral("AstroImpuls");
    case 4096: return QStringLiteral("AstroInaktiv");
    case 0x10001: return QStringLiteral("T3");
    case 0x20001: return QStringLiteral("T4");
    case 0x40001: return QStringLiteral("T5");
    case 0x80001: return QStringLiteral("T6");
    case 0x100001: return QStringLiteral("T7");
    case 0x200001: return QStringLiteral("T8");
    default: return QStringLiteral("A") + QString::number(code);
    }
}

QStringList SimulationDumpLines()
{
    QStringList out;
    out << QStringLiteral("Bereich");
    out << QStringLiteral("Start ") + Moment(SimData.Start);
    out << QStringLiteral("Ende  ") + Moment(SimData.Ende);
    out << QStringLiteral("SoWiLine");
    // Rows pair the two lists by index, and the shorter list sets the count.
    const size_t summers = std::min(SimData.SommerStd.size(), SimData.SommerSek.size());
    for (size_t i = 0; i < summers; ++i) {
        out << QStringList{N(int64_t(i)), N(SimData.SommerStd[i].Beginn), N(SimData.SommerStd[i].Ende),
            N(SimData.SommerSek[i].Beginn), N(SimData.SommerSek[i].Ende)}
                   .join(Gap);
    }
    out << QStringLiteral("TarifLine");
    for (size_t i = 0; i < SimuWerte.Intervalle.size(); ++i) {
        const TTarifIntervall& t = SimuWerte.Intervalle[i];
        out << QStringList{N(int64_t(i)), N(t.Start), N(t.Ende), N(t.Art)}.join(Gap);
    }
    // Channels run up to the device's count, capped at MaxKanal, and each valid channel adds its
    // block.
    const int last = std::min<int>(DeviceInfo.Kanaele, MaxKanal);
    for (int k = 1; k <= last; ++k) {
        if (KanalGueltig(k))
            ChannelLines(out, k);
    }
    return out;
}

QByteArray ChannelStateSeries()
{
    QStringList lines;
    lines << QStringLiteral("#automatisch generierte Daten aus KESTROM kora");
    lines << QStringLiteral("#                 Kanal  1 2 3 4 5 6 7 8");

    // at[k] is the index of channel k's current result span. While it is empty, the channel is
    // left out of the series and prints 0 in every row.
    std::optional<size_t> at[SeriesChannels + 1];
    int firstShown = 0;
    for (int k = 1; k <= SeriesChannels; ++k) {
        if (!ShownInSeries(k))
            continue;
        at[k] = 0;
        if (firstShown == 0)
            firstShown = k;
    }
    // A stamp is the simulation start in seconds plus the offset t, plus one hour when
    // SommerzeitStatus(t) reports a nonzero status. A channel prints 1 when the state of its
    // current span counts as on.
    const auto line = [&](int64_t t) {
        int64_t stamp = SimData.StartSekunden + t;
        if (SommerzeitStatus(t).Status != 0)
            stamp += SummerShift;
        QString text = StampText(stamp) + u' ';
        for (int k = 1; k <= SeriesChannels; ++k) {
            const bool on = at[k] && SimZustand::IstEin(SimData.K[k].Ergebnis[*at[k]].Zustand);
            text += on ? QStringLiteral(" 1") : QStringLiteral(" 0");
        }
        lines << text;
    };
    if (firstShown != 0) {
        // The series begins at the start of the first shown channel's first span, not at the
        // earliest start over all channels.
        int64_t t = SimData.K[firstShown].Ergebnis.front().Start;
        while (true) {
            line(t);
            std::optional<int64_t> next;
            // next becomes the smallest start among the spans that follow each channel's current
            // span. With next spans starting at 40 and 55, next is 40.
            for (int k = 1; k <= SeriesChannels; ++k) {
                const std::vector<TSimZeitraum>& r = SimData.K[k].Ergebnis;
                if (at[k] && *at[k] + 1 < r.size())
                    next = std::min(next.value_or(r[*at[k] + 1].Start), r[*at[k] + 1].Start);
            }
            // Once no channel has a further span, a last row at the end of the first shown
            // channel's last span closes the series.
            if (!next) {
                line(SimData.K[firstShown].Ergebnis.back().Ende);
                break;
            }
            t = *next;
            // Every channel whose next span starts exactly at t moves on, so changes in the same
            // second give a single row.
            for (int k = 1; k <= SeriesChannels; ++k) {
                const std::vector<TSimZeitraum>& r = SimData.K[k].Ergebnis;
                if (at[k] && *at[k] + 1 < r.size() && r[*at[k] + 1].Start == t)
                    ++*at[k];
            }
        }
    }
    return DumpTextBytes(lines);
}

QByteArray HolidaySetsCsv()
{
    // Cells are separated by the locale's list separator.
    const QString sep(CurrentLocaleFacts().ListSeparator);
    QStringList lines;
    lines << QStringLiteral("Editiert") << QString();
    const auto group = [&](const QStringList& names, const QList<int>& files, const std::function<QString(int)>& path) {
        // Names and file numbers are paired by position, and the loop stops at the shorter list.
        for (int j = 0; j < names.size() && j < files.size(); ++j) {
            TFeiertage set;
            ReadHolidaySetFile(path(files[j]), set);
            // A set writes a row with its name and file name, one row per holiday behind a leading
            // separator, and a blank line. Every row ends with a separator.
            lines << set.NameSet + sep + QStringLiteral("Holiday") + QString::number(files[j]) + QStringLiteral(".ini") + sep;
            for (const TFeiertag& h : set.Liste)
                lines << sep + h.Na + sep + FeiertagArtText(h.Ty) + sep + FeiertagVonText(h) + sep
                        + FeiertagBisText(h) + sep;
            lines << QString();
        }
    };
    group(HolidaySetNames, HolidaySetFiles, OwnHolidaySetPath);
    lines << QString() << QStringLiteral("Vorlage") << QString();
    group(HolidayTemplateNames, HolidayTemplateFiles, PredefinedHolidaySetPath);
    return DumpTextBytes(lines);
}

QByteArray DumpTextBytes(const QStringList& lines)
{
    QByteArray out;
    // Each line, the last included, is encoded to 8-bit and ended with CR LF.
    for (const QString& l : lines)
        out += AnsiCodec::Encode(l) + "\r\n";
    return out;
}

bool WriteDumpFile(const QString& path, const QByteArray& content)
{
    return SaveFileAtomically(path, content);
}
