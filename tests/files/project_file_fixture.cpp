/*
 * Builds and captures test projects for the project-file tests. FillProject builds the global
 * device record for a type, starts a new project and then writes sample values into every area the
 * device's flags and counts enable. TakeSnapshot copies the globals a project file carries (Data,
 * ProjektInfo, TarifDaten, DeviceInfo and the simulation values) into one struct that compares
 * with ==. ProjectFileTest resets the countries list, the file name, the device and the project
 * around each test. Tests call FillProject, save or load, and compare snapshots taken before and
 * after.
 */
#include "project_file_fixture.h"

#include "devices/device_tables.h"
#include "project/favourites.h"
#include "astro/locations.h"
#include "project/project_defaults.h"
#include "projectfile/project_file_writer.h"
#include "test_entries.h"

#include <QFile>

// Copies every global by value, so later changes to the open project never alter a snapshot taken
// earlier.
ProjectSnapshot TakeSnapshot()
{
    ProjectSnapshot s;
    s.data = Data;
    s.info = ProjektInfo;
    s.tarif = TarifDaten;
    s.device = DeviceInfo;
    s.ph = SimuWerte.PH;
    s.pn = SimuWerte.PN;
    s.zs = SimuWerte.ZS;
    s.ze = SimuWerte.ZE;
    // Only channels 1 to MaxKanal are copied, the index range of po.
    for (long k = 1; k <= MaxKanal; ++k)
        s.po[k] = SimuWerte.Kanal[k].Po;
    return s;
}

namespace {

// Builds a date-range entry of kind ty. Its 2016 copies take the month and day of sd and ed, so
// 2025-12-24 gives Sd2016 2016-12-24. The start time is 6:30 and there is no end time; callers set
// the fields of each kind afterwards.
TDatumsBereich DB(uint8_t ty, TDatum sd, TDatum ed)
{
    TDatumsBereich e;
    e.Ty = ty;
    e.Sd = sd;
    e.Ed = ed;
    e.Sd2016 = TDatum {2016, sd.Monat, sd.Tag};
    e.Ed2016 = TDatum {2016, ed.Monat, ed.Tag};
    e.St = TZeit {6, 30, 0};
    e.Et = KeineZeit;
    return e;
}
} // namespace

// Every block after the first two calls reads d, the device record built here, so the device must
// be built before the project is filled.
void FillProject(int type)
{
    BuildDeviceInfo(type, DeviceInfo);
    NewProject();
    ClearProjektInfo(0);
    // Loads are cleared for all channels here, so on a device without simulation they stay zero.
    for (auto& k : SimuWerte.Kanal)
        k.Po = 0;
    const TDeviceInfo& d = DeviceInfo;
    const int kanaele = d.Kanaele;
    for (int ch = 1; ch <= kanaele; ++ch) {
        TK& k = Data.K[ch];
        // Only channel 2 gets function 1; the other channels keep 0, so a file that mixes the two
        // values is exercised.
        if (d.FlagsA & FlagA::ChannelFunction)
            k.Kf = ch == 2 ? 1 : 0;
        TP& p0 = k.P[0];
        // The weekly program P[0] gets five switching entries, each with its own optional fields:
        // Im on the third, Pu, Pa, En and Ed on the fourth, Fe and Fd on the fifth.
        p0.SZ.push_back(SZEntry(0, 1, TZeit {6, 30, 0}, 0xFE));
        p0.SZ.push_back(SZEntry(0, 0, TZeit {0, 0, 1}, 0x80));
        TSchaltzeit pulse = SZEntry(1, 1, TZeit {12, 0, 0}, 0x7C);
        pulse.Im = TZeit {0, 0, 5};
        p0.SZ.push_back(pulse);
        TSchaltzeit cycle = SZEntry(2, 1, TZeit {8, 0, 0}, 0x40);
        cycle.Pu = TZeit {0, 1, 0};
        cycle.Pa = TZeit {0, 2, 30};
        cycle.En = TZeit {18, 0, 0};
        cycle.Ed = 1;
        p0.SZ.push_back(cycle);
        TSchaltzeit period = SZEntry(3, 3, TZeit {22, 0, 0}, 0x20);
        period.Fe = KeineZeit;
        period.Fd = 0x10;
        p0.SZ.push_back(period);
        // The count is capped at MaxProgramm so that k.P is never indexed past its end. A device
        // with no programs gets none.
        const int programs = std::min<int>(d.Programme, MaxProgramm);
        for (int p = 1; p <= programs; ++p) {
            TP& prog = k.P[p];
            // The minute is the program number, so each program's entry differs; program 3
            // switches at 7:03.
            prog.SZ.push_back(SZEntry(0, 1, TZeit {7, p, 0}, 0xFE));
            prog.DB.push_back(DB(0, TDatum {2025, 12, 24}, TDatum {2026, 1, 6}));
            TDatumsBereich easter = DB(1, TDatum {2025, 4, 20}, TDatum {2025, 4, 21});
            easter.So = 79;
            easter.Eo = 83;
            prog.DB.push_back(easter);
            TDatumsBereich series = DB(2, TDatum {2025, 3, 1}, TDatum {2025, 3, 31});
            series.Dw = 7;
            prog.DB.push_back(series);
            TDatumsBereich rule = DB(3, TDatum {2025, 6, 15}, TDatum {2025, 6, 16});
            rule.Wt = 5;
            rule.Ww = 7;
            rule.Wm = 11;
            rule.Dd = 48;
            prog.DB.push_back(rule);
            TDatumsBereich cny = DB(4, TDatum {2025, 1, 29}, TDatum {2025, 1, 30});
            cny.Sc = 18;
            cny.Ec = 25;
            prog.DB.push_back(cny);
            // Every year on 29 February, kept in a common year.
            TDatumsBereich leap = DB(100, TDatum {2017, 2, 28}, TDatum {2017, 3, 1});
            // DB() copied 28 February from sd, so the 29 February day is set by hand.
            leap.Sd2016 = TDatum {2016, 2, 29};
            prog.DB.push_back(leap);
        }
        // Example: with TwoRangesP1P2 and PermanentPrograms and 8 programs, 6 programs get ranges.
        // With only TwoRangesP1, 1 program gets ranges. With neither flag, none do.
        const int ranged = (d.FlagsB & FlagB::TwoRangesP1P2)
            ? d.Programme - ((d.FlagsB & FlagB::PermanentPrograms) ? 2 : 0)
            : ((d.FlagsB & FlagB::TwoRangesP1) ? 1 : 0);
        for (int p = 1; p <= ranged; ++p) {
            TP& prog = k.P[p];
            // Light values are only written with TwoRangesP1P2; program 2 then gets LE 22 and LA
            // 32.
            if (d.FlagsB & FlagB::TwoRangesP1P2) {
                prog.LE = 20 + p;
                prog.LA = 30 + p;
            }
            prog.SE = TZeit {5, 0, 0};
            prog.SA = TZeit {23, 0, 0};
            prog.DE = TZeit {0, 5, 0};
            prog.DA = TZeit {0, 10, 0};
        }
        // Channels without a light sensor skip the delays and the light table. Astro data is
        // filled in a separate loop below, so skipping here does not skip it.
        if (!(d.FlagsB & FlagB::LightSensor))
            continue;
        k.VE = TZeit {0, 2, 0};
        k.VA = TZeit {0, 3, 0};
        for (long row = 0; row <= 1; ++row)
            for (long i = 1; i <= 7; ++i)
                k.L[row][i] = static_cast<int32_t>(100 * row + 10 * i + ch);
    }
    const bool astro = d.FlagsB & (FlagB::Astro | FlagB::OwnAstroTable);
    // The loop condition includes astro, so no channel is touched when neither astro flag is set.
    for (int ch = 1; astro && ch <= kanaele; ++ch) {
        TK& k = Data.K[ch];
        k.OM = -15;
        k.OA = 20;
        k.AZ = 1;
        k.Mo = 3;
        k.IM = 2;
        k.IZ = TZeit {0, 0, 30};
    }
    if (astro) {
        Data.Ort.La = -8;
        Data.Ort.Br = 51;
        Data.Ort.Zz = 14;
        // Names as the favourites dialog makes them (texts outside ASCII are
        // in the channel names, the title and the addresses).
        const QString favNames[] = {QStringLiteral("KOELN"), QStringLiteral("OSLO 2"), QStringLiteral("ZUERICH-W/3")};
        // Each favourite gets distinct coordinates: i = 2 gives La 7, Br -42 and Zz 12.
        for (long i = 0; i < 3; ++i) {
            Data.Fav[i].Name = favNames[i];
            Data.Fav[i].La = static_cast<int32_t>(5 + i);
            Data.Fav[i].Br = static_cast<int32_t>(-40 - i);
            Data.Fav[i].Zz = static_cast<int32_t>(10 + i);
        }
    }
    if (d.FlagsB & FlagB::OwnAstroTable) {
        Data.AstroTab.Na = "EIGENE 2/B";
        Data.AstroTab.Zz = 15;
        Data.AstroTab.En = 1;
        // Only rows 60 and 366 are changed, so a round trip shows that single rows of the table
        // are kept.
        Data.AstroTab.T[60].A = TZeit {6, 1, 2};
        Data.AstroTab.T[366].U = TZeit {19, 59, 0};
    }
    TSetting& st = Data.Setting;
    if (d.FlagsC & FlagC::Settings) {
        st.FZe = 1;
        st.FDa = 2;
        st.SoWi.SRe = 2;
        st.SoWi.SWS = TDatum {2017, 3, 4};
        st.SoWi.SSW = TDatum {2017, 10, 5};
        st.SoWi.SSt = TZeit {3, 0, 0};
        st.SoWi.SWo = 6;
        // Without its own summer-to-winter fields the device keeps copies.
        st.SoWi.SSSt = st.SoWi.SSt;
        st.SoWi.SSWo = st.SoWi.SWo;
        st.SoWi.SWEr = 0;
        st.SoWi.SSEr = 0;
        // Stored separately, these fields get values unlike the copies above, so a round trip
        // shows they are not rebuilt from SSt and SWo.
        if (d.FlagsC & FlagC::SummerToWinterStored) {
            st.SoWi.SSSt = TZeit {2, 0, 0};
            st.SoWi.SSWo = 5;
            st.SoWi.SWEr = 1;
            st.SoWi.SSEr = 2;
        }
        st.EWo = 3;
        st.Osr = 1;
        st.LCD = 1;
        st.Kombi = 2;
        st.UTag = 7;
        st.UZeit = TZeit {13, 30, 0};
        st.Erw = 1;
        for (int ch = 1; ch <= kanaele; ++ch) {
            if (d.FlagsC & FlagC::HolidayListMask) {
                // The holiday list number never exceeds FerienListMax(). For example, channel 5
                // with a list of 3 gets 3.
                st.Ferien[ch].Fu = std::min(ch, FerienListMax());
                st.Ferien[ch].SD = TDatum {2025, 7, 1};
                st.Ferien[ch].SZ = TZeit {8, 0, 0};
                st.Ferien[ch].ED = TDatum {2025, 8, 15};
                st.Ferien[ch].EZ = TZeit {17, 0, 0};
            }
            if (d.FlagsC & FlagC::ExternListMask)
                st.Extern[ch] = TExtern {2, std::min(1, ExternListMax()), 1, 1, 1, TZeit {0, 5, 0}, TZeit {1, 0, 0}};
            if (d.FlagsC & FlagC::ServiceAndSignal) {
                st.Se[ch] = 100 * ch;
                // The numbers run backwards: with 4 channels, channel 1 gets 4 and channel 4 gets
                // 1.
                st.Sk[ch] = kanaele + 1 - ch;
            }
        }
    }
    if (d.FlagsA & FlagA::Tariff) {
        // Every 33rd tariff program is filled. For t = 34 this gives the name "Tarif 34" and Ka1 =
        // 34 % 100 + 1 = 35, which the tariff-device test reads back.
        for (long t = 1; t <= MaxTarifProg; t += 33) {
            TarifDaten.Prog[t].Na = QStringLiteral("Tarif ") + QString::number(t);
            TarifDaten.Prog[t].Ka1 = static_cast<int32_t>(t % 100 + 1);
            TarifDaten.Prog[t].Ka4 = 100;
        }
        TarifDaten.Impuls[7] = TTarifImpuls {2, 0, 30, 12};
    }
    if (d.FlagsC & FlagC::OwnSummerTable) {
        st.SoWiTab.Na = "TABELLE-1";
        st.SoWiTab.Zeilen[2008].A = 1;
        st.SoWiTab.Zeilen[2099] = TSoWiZeile {0, 1, TDatum {2099, 3, 27}, 3, TDatum {2099, 10, 30}, 1};
    }

    for (int ch = 1; ch <= kanaele; ++ch) {
        // Channel 1 gets a name outside ASCII and the others get "Kanal n", so both text forms
        // reach the file.
        ProjektInfo.Kanalname[ch] = ch == 1 ? QStringLiteral("Küche") : QStringLiteral("Kanal %1").arg(ch);
        if (d.FlagsA & FlagA::ChannelDeviceNames)
            ProjektInfo.KanalGeraet[ch] = QStringLiteral("GERAET %1").arg(ch);
    }
    ProjektInfo.Na = "Projekt M\xfcller";
    // Be holds an empty middle line and a line with '=' in it, so the writer's handling of both is
    // exercised.
    ProjektInfo.Be = {QStringLiteral("Erste Zeile"), QString(), QStringLiteral("Dritte = Zeile")};
    ProjektInfo.Ku = QStringLiteral("Kunde");
    ProjektInfo.KuAd = {QStringLiteral("Straße 1")};
    ProjektInfo.Er = QStringLiteral("Errichter");
    ProjektInfo.ErAd = {QStringLiteral("Weg 2"), QStringLiteral("12345 Ort")};
    if (d.FlagsA & FlagA::Simulation) {
        SimuWerte.PH = 0.25;
        SimuWerte.PN = 12.5;
        SimuWerte.ZS = TZeit {6, 0, 0};
        SimuWerte.ZE = TZeit {22, 0, 0};
        for (int ch = 1; ch <= kanaele; ++ch)
            SimuWerte.Kanal[ch].Po = 60.5 * ch;
    }
    // Without a location file no city matches: the matching leaves these.
    Data.Ort.LandIdx = -1;
    Data.Ort.StadtIdx = -1;
    Data.Ort.Fc = 255;
    Data.Ort.Cs = 255;
}

// Starts each test with no location list, no file name, the default device type and an empty
// project, whatever the previous test left.
void ProjectFileTest::SetUp()
{
    PlexaTest::SetUp();
    Laender.clear();
    SetProjectFileName({});
    BuildDeviceInfo(DefaultDeviceType(), DeviceInfo);
    NewProject();
    ClearProjektInfo(0);
}

void ProjectFileTest::TearDown()
{
    // The file name is cleared so that the next test never sees this test's name.
    SetProjectFileName({});
    PlexaTest::TearDown();
}

// Turns the temporary path into the 8-bit encoded file name that the load and save functions take.
QByteArray ProjectFileTest::Path(const QString& name) const
{
    return QFile::encodeName(TempPath(name));
}
