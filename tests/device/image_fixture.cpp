/*
 * Shared helpers of the image tests: a table of the blocks each memory-layout class stores,
 * choosing a device, builders for entries, a project filler, and raw reads of the image. A test
 * calls UseDevice first, which builds DeviceInfo and resets the project globals. FillFullProject
 * then writes Data, TarifDaten and ProjektInfo according to BlocksOfClass of the device's class,
 * and compiles at its end. Tests that change Data on their own call CompileWorkCopy before
 * BuildImage, because it refreshes Data2 as a copy of Data with every program optimized.
 * ImageBytes reads back through EepromByte.
 */
#include "image_fixture.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "image/eeprom_layout.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "rules/sz_rules.h"

ClassBlocks BlocksOfClass(int klass)
{
    ClassBlocks b;
    // Classes not listed, such as class 1, keep every default and so store none of the optional
    // blocks.
    switch (klass) {
    case 2:
        b.combination = true;
        break;
    case 3:
        b.lux = true;
        b.rangesIn = 2;
        break;
    case 4:
        b.combination = true;
        b.lux = true;
        b.rangesIn = 1;
        break;
    case 5:
        b.location = 5;
        b.favourites = true;
        b.rangesIn = 1;
        break;
    case 6:
        b.combination = true;
        b.location = 6;
        b.favourites = true;
        b.rangesIn = 1;
        break;
    case 7:
        b.tariff = true;
        b.channelNames = true;
        break;
    case 8:
        b.location = 8;
        b.astroTable = true;
        b.favourites = true;
        b.channelNames = true;
        b.channelFlags = true;
        b.timerSeconds = true;
        break;
    case 9:
        b.shortSettings = true;
        b.timerSeconds = true;
        break;
    case 10:
        b.location = 5;
        b.favourites = true;
        b.timerSeconds = true;
        break;
    default:
        break;
    }
    return b;
}

void ImageTest::SetUp()
{
    // Only forwards to the base fixture. The device and project are chosen later by each test.
    PlexaTest::SetUp();
}

void ImageTest::UseDevice(int type)
{
    // DeviceInfo is built before the channel kinds are updated and the project is reset. Channel 1
    // and program 0 are then made current.
    BuildDeviceInfo(type, DeviceInfo);
    UpdateChannelKinds();
    NewProject();
    ClearProjektInfo(0);
    AktKanal = 1;
    AktProgramm = 0;
}

TSchaltzeit Point(uint8_t state, int h, int m, uint8_t days)
{
    // Ty 0 is a plain switching point. Its seconds are 0, and We is the day mask.
    TSchaltzeit e = NewSZEntry();
    e.Ty = 0;
    e.Zu = state;
    e.Ze = TZeit{h, m, 0};
    e.We = days;
    return e;
}

TDatumsBereich DateEntry(uint8_t kind)
{
    // Every kind starts with 6:00 to 20:00, and the switch then sets the fields of that kind. Any
    // other value keeps only these defaults.
    TDatumsBereich e = NewDBEntry();
    e.Ty = kind;
    e.St = TZeit{6, 0, 0};
    e.Et = TZeit{20, 0, 0};
    switch (kind) {
    case 0:
        e.Sd = TDatum{2026, 3, 10};
        e.Ed = TDatum{2026, 3, 20};
        e.Sd2016 = TDatum{2016, 3, 10};
        e.Ed2016 = TDatum{2016, 3, 20};
        break;
    case 1:
        e.So = 79;
        e.Eo = 84;
        break;
    case 2:
        // The end is kept as a day count from the start; the start's day and
        // month also stand in the 2016 copy.
        e.Sd = TDatum{2026, 5, 1};
        e.Ed = TDatum{2026, 5, 15};
        e.Sd2016 = TDatum{2016, 5, 1};
        e.Dw = 7;
        break;
    case 3:
        e.Wt = 2;
        e.Wm = 11;
        e.Ww = 4;
        e.Dd = 3;
        e.Et = TZeit{}; // a weekday rule keeps its duration instead
        break;
    case 4:
        e.Sc = 18;
        e.Ec = 25;
        break;
    case 100:
        e.Sd = TDatum{2025, 12, 24};
        e.Ed = TDatum{2025, 12, 26};
        e.Sd2016 = TDatum{2016, 12, 24};
        e.Ed2016 = TDatum{2016, 12, 26};
        break;
    default:
        break;
    }
    return e;
}

void ImageTest::FillFullProject(int type)
{
    // Both the block table and the channel count come from the type's layout class.
    const int klass = DeviceMemLayout(type);
    const ClassBlocks b = BlocksOfClass(klass);
    const int channels = DeviceMemChannels(type);
    TSetting& s = Data.Setting;
    s.FZe = 1;
    s.FDa = 1;
    s.LCD = 2;
    s.EWo = 1;
    // Classes with short settings have no Osr, so it keeps its default there.
    if (!b.shortSettings)
        s.Osr = 1;
    if (b.combination) {
        s.Kombi = 2;
        s.UTag = 3;
        s.UZeit = TZeit{13, 0, 0};
    }
    // Class 7 keeps neither holidays nor external inputs, so they are left empty.
    if (klass != 7) {
        for (int ch = 1; ch <= channels; ++ch) {
            s.Ferien[ch] = TFerien{1, TDatum{2026, 7, 1}, TZeit{8, 0, 0}, TDatum{2026, 7, 14}, TZeit{18, 0, 0}, 0};
            s.Se[ch] = ch == 1 ? 13 : 3;
        }
        TExtern timer;
        timer.FE = 1;
        timer.FT = 1;
        timer.Zu = 1;
        // Seconds are set only where the channel records can hold them.
        timer.Ti = TZeit{1, 30, b.timerSeconds ? 15 : 0};
        s.Extern[1] = timer;
        TExtern button;
        button.FE = 2;
        button.FS = 1;
        s.Extern[2] = button;
    }
    // An own summer-time table is filled only when the device offers one and its class is 8, 9 or
    // 10.
    if ((DeviceOptions(type) & FlagC::OwnSummerTable) != 0 && (klass == 8 || klass == 9 || klass == 10)) {
        s.SoWiTab.Na = "OWN TABLE";
        for (int y : {2025, 2030}) {
            TSoWiZeile& z = s.SoWiTab.Zeilen[y];
            z.A = 1;
            // The day comes from the year: 2025 gives 25.3. and 26.10., and 2030 gives 30.3. and
            // 31.10.
            z.WD = TDatum{2016, 3, static_cast<uint16_t>(y - 2000)};
            z.WSt = 2;
            z.SD = TDatum{2016, 10, static_cast<uint16_t>(y - 1999)};
            z.SSt = 3;
        }
    }
    if (b.location != 0) {
        Data.Ort.La = -123;
        Data.Ort.Br = -45;
        Data.Ort.Zz = 14;
        for (int ch = 1; ch <= channels; ++ch) {
            TK& k = Data.K[ch];
            k.OM = -15;
            k.OA = 20;
            k.Mo = 1;
        }
        // Only class 6 puts channel 1 into interval mode. Channel 2 keeps a zero interval.
        if (b.location == 6) {
            Data.K[1].AZ = 1;
            Data.K[1].Mo = 3;
            Data.K[1].IM = 2;
            Data.K[1].IZ = TZeit{0, 30, 0};
            Data.K[2].IZ = TZeit{0, 0, 0}; // not stored below interval mode
        }
        if (b.location == 8) {
            Data.K[1].Mo = 2;
            Data.K[1].IM = 1;
            Data.K[1].IZ = TZeit{0, 5, 30};
        }
    }
    if (b.favourites) {
        Data.Fav[0].Name = QStringLiteral("Home");
        Data.Fav[0].La = 100;
        Data.Fav[0].Br = 50;
        Data.Fav[0].Zz = 13;
        Data.Fav[1].Name = QStringLiteral("Cabin");
        Data.Fav[1].La = -50;
        Data.Fav[1].Br = -30;
        Data.Fav[1].Zz = 11;
    }
    if (b.astroTable) {
        Data.AstroTab.En = 1;
        Data.AstroTab.Zz = 12;
        Data.AstroTab.Na = "Garden";
        Data.AstroTab.T[1].A = TZeit{7, 15, 0};
        Data.AstroTab.T[366].U = TZeit{17, 45, 0};
    }
    if (b.lux) {
        const int values[7] = {15, 100, 200, 1000, 5000, 10000, 20000};
        for (int ch = 1; ch <= channels; ++ch) {
            TK& k = Data.K[ch];
            k.VE = TZeit{0, 2, 30};
            k.VA = TZeit{0, 5, 0};
            for (int d = 1; d <= 7; ++d) {
                // L[1] holds the same values as L[0] in reverse: day 1 gets 15 and 20000, and day
                // 7 gets 20000 and 15.
                k.L[0][d] = values[d - 1];
                k.L[1][d] = values[7 - d];
            }
            k.P[1].LE = 300;
            k.P[2].LE = 400;
            k.P[1].LA = 500;
            k.P[2].LA = 600;
        }
    }
    if (b.tariff) {
        TarifDaten.Prog[1].Na = QStringLiteral("OFFICE");
        TarifDaten.Prog[1].Ka1 = 1;
        TarifDaten.Prog[1].Ka2 = 2;
        TarifDaten.Prog[1].Ka3 = 3;
        TarifDaten.Prog[2].Na = QStringLiteral("NIGHT");
        TarifDaten.Prog[2].Ka1 = 4;
        TarifDaten.Impuls[1] = TTarifImpuls{1, 0, 30, 5};
    }
    if (b.channelNames) {
        ProjektInfo.KanalGeraet[1] = QStringLiteral("Pump");
        ProjektInfo.KanalGeraet[2] = QStringLiteral("Lights");
    }
    if (b.channelFlags) {
        Data.K[1].Kf = 1;
        Data.Setting.Sk[2] = 1;
    }

    // Entries: every kind in the weekly program, every date kind in the
    // special programs, time ranges where the class keeps them.
    const int programs = DeviceExtraPrograms(type);
    // Entries go to channels 1 and 2 at most, however many channels the device has.
    for (int ch = 1; ch <= channels && ch <= 2; ++ch) {
        TK& k = Data.K[ch];
        std::vector<TSchaltzeit>& sz = k.P[0].SZ;
        sz.push_back(Point(1, 6, 30, 0xF8));
        sz.push_back(Point(0, 22, 15, 0xF8));
        TSchaltzeit pulse = NewSZEntry();
        pulse.Ty = 1;
        pulse.Zu = 1;
        pulse.Ze = TZeit{6, 30, 15};
        pulse.We = 0x04;
        pulse.Im = TZeit{0, 0, 10};
        sz.push_back(pulse);
        TSchaltzeit cycle = NewSZEntry();
        cycle.Ty = 2;
        cycle.Ze = TZeit{8, 0, 0};
        cycle.We = 0x02;
        cycle.Pu = TZeit{0, 5, 0};
        cycle.Pa = TZeit{0, 10, 0};
        cycle.En = TZeit{12, 0, 0};
        cycle.Ed = ch == 1 ? 0x02 : 1; // channel 2: endless
        sz.push_back(cycle);
        TSchaltzeit period = NewSZEntry();
        period.Ty = 3;
        period.Zu = 3;
        period.Ze = TZeit{20, 0, 0};
        period.We = 0x80;
        period.Fe = TZeit{2, 0, 0};
        period.Fd = 0x40;
        sz.push_back(period);
        // Program p takes kinds[(p - 1) % 6] and kinds[(p + 2) % 6]. Program 1 gets 0 and 3,
        // program 2 gets 1 and 4, and program 4 gets 3 and 0.
        const uint8_t kinds[] = {0, 1, 2, 3, 4, 100};
        for (int p = 1; p <= programs; ++p) {
            k.P[p].DB.push_back(DateEntry(kinds[(p - 1) % 6]));
            k.P[p].DB.push_back(DateEntry(kinds[(p + 2) % 6]));
            // The minute is p, so each special program's point differs.
            k.P[p].SZ.push_back(Point(1, 7, p, 0xFE));
            if (klass == 8)
                k.P[p].SZ.push_back(period);
        }
        // Time ranges are set for programs 1 and 2 only when the class keeps ranges and the device
        // has that many special programs.
        if (b.rangesIn != 0 && programs >= 1) {
            k.P[1].SE = TZeit{18, 0, 0};
            k.P[1].DE = TZeit{22, 30, 0};
            k.P[1].SA = TZeit{23, 0, 0};
            k.P[1].DA = TZeit{5, 0, 0};
        }
        if (b.rangesIn != 0 && programs >= 2) {
            k.P[2].SE = TZeit{17, 0, 0};
            k.P[2].DE = TZeit{17, 0, 0};
        }
    }
    // Compiling here lets callers build the image right away.
    CompileWorkCopy();
}

void ImageTest::CompileWorkCopy()
{
    // Data2 takes a full copy, and then each program of every channel is optimized in place. Data
    // itself stays as edited.
    Data2 = Data;
    for (TK& k : Data2.K)
        for (TP& p : k.P)
            OptimizeProgram(p);
}

QByteArray ImageTest::ImageBytes(int from, int count)
{
    QByteArray out;
    // Reading byte by byte through EepromByte means addresses past the image come back as 0xFF.
    for (int a = from; a < from + count; ++a)
        out.append(static_cast<char>(EepromByte(a)));
    return out;
}
