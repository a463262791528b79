/*
 * Builds a varied project for print and window tests. It fills the device record for a type first,
 * because the loops read that record's channel count, program count, channel kinds and flags. It
 * then fills names, favourites, tariff programs, settings, holidays and external inputs, and gives
 * each channel switching and date entries. Entry and DateEntry derive every field from an index by
 * modular arithmetic, so the project is the same on every run. The edited Data is copied into
 * Data2 only after all edits, and the usage fields are then written into the copy alone.
 */
#include "rich_project.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "time/weekday_masks.h"

namespace {

// Starts from the defaults of a new entry. The time is (5i mod 24):(7i mod 60), so i=5 gives
// 01:35. Every third index gets the all-days mask; the others get two weekday bits two days apart,
// with wrap-around.
TSchaltzeit Entry(uint32_t kinds, int i)
{
    TSchaltzeit e = NewSZEntry();
    const uint8_t allDays = 0xFE;
    e.Ze = TZeit{(i * 5) % 24, (i * 7) % 60, 0};
    e.We = static_cast<uint8_t>(i % 3 == 0 ? allDays : WochentagBit(1 + i % 7) | WochentagBit(1 + (i + 2) % 7));
    e.Zu = static_cast<uint8_t>(i % 2);
    // The kind cycles with i mod 4 (1 pulse, 2 cycle, 3 period), but only where the channel's
    // kinds permit it. Otherwise the kind stays as NewSZEntry left it.
    if ((kinds & KindBits::Pulses) && i % 4 == 1) {
        e.Ty = 1;
        e.Im = TZeit{0, 2, 30};
    } else if ((kinds & KindBits::Cycles) && i % 4 == 2) {
        e.Ty = 2;
        e.Pu = TZeit{0, 10, 0};
        e.Pa = TZeit{0, 50, 0};
        e.En = TZeit{18, 0, 0};
        // The cycle's end day is 1 when i mod 8 is 2, else weekday bit 5.
        e.Ed = i % 8 == 2 ? 1 : WochentagBit(5);
    } else if ((kinds & KindBits::Periods) && i % 4 == 3) {
        e.Ty = 3;
        // A period overrides the state i mod 2 set above.
        e.Zu = 3;
        e.Fe = TZeit{(i * 5 + 20) % 24, 15, 0};
        e.Fd = WochentagBit(2);
    }
    return e;
}

TDatumsBereich DateEntry(int i)
{
    // Kinds repeat every six indices. For example, i=7 gives kind 1, days 24 to 28 of month 8, and
    // Wm 7.
    static constexpr uint8_t Kinds[] = {0, 1, 2, 3, 4, 100};
    TDatumsBereich e = NewDBEntry();
    e.Ty = Kinds[i % 6];
    e.Sd = TDatum{2026, static_cast<uint16_t>(1 + i % 12), 24};
    e.Ed = TDatum{2026, static_cast<uint16_t>(1 + i % 12), 28};
    e.Sd2016 = TDatum{2016, 12, 24};
    e.Ed2016 = TDatum{2016, 12, 26};
    e.St = TZeit{8, 0, 0};
    e.Et = TZeit{17, 30, 0};
    e.Dw = 7;
    e.Dd = 5;
    e.Wt = 1 + i % 5;
    e.Ww = 1 + i % 7;
    e.Wm = i % 13;
    return e;
}

} // namespace

void BuildRichProject(int type, int entriesPerProgram, int datesPerProgram)
{
    BuildDeviceInfo(type, DeviceInfo);
    NewProject();
    ProjektInfo.Na = "Sporthalle Nord";
    ProjektInfo.Be = {QStringLiteral("Hall lighting and heating"), QStringLiteral("Second line of the description")};
    ProjektInfo.Ku = QStringLiteral("Gemeinde Musterstadt");
    ProjektInfo.KuAd = {QStringLiteral("Hauptstrasse 1"), QStringLiteral("12345 Musterstadt")};
    ProjektInfo.Er = QStringLiteral("Elektro M\u00fcller");
    ProjektInfo.ErAd = {QStringLiteral("Werkweg 7")};
    // Names every channel slot up to MaxKanal, not only the device's channels.
    for (int k = 1; k <= MaxKanal; ++k) {
        ProjektInfo.Kanalname[k] = QStringLiteral("Light %1").arg(k);
    }
    for (int i = 0; i < 3; ++i) {
        Data.Fav[i].Name = QStringLiteral("Favourite %1").arg(i + 1);
        Data.Fav[i].Br = 4800 + 10 * i;
        Data.Fav[i].La = 1130 - 10 * i;
    }
    Data.AstroTab.Na = "Own table";
    for (int r = 1; r <= 12; ++r) {
        TTarifProg& prog = TarifDaten.Prog[r];
        // Program 2 gets a name longer than its column, so layouts meet an overflowing text.
        prog.Na = r == 2 ? QStringLiteral("A tariff program with a name far too long for its column")
                         : QStringLiteral("Tariff %1").arg(r);
        prog.Ka1 = 1;
        prog.Ka2 = r % 3;
    }
    TSetting& s = Data.Setting;
    s.Kombi = 2;
    s.SoWiTab.Na = "Table 2026";
    for (int y = ErstesJahr; y <= LetztesJahr; y += 3) {
        s.SoWiTab.Zeilen[y].A = 1;
    }
    const int channels = DeviceInfo.Kanaele;
    for (int k = 1; k <= channels; ++k) {
        TK& ch = Data.K[k];
        const uint32_t kinds = DeviceInfo.KanalArt[k];
        ch.Fehler = k == 2 ? 1 : 0;
        ch.IM = 0;
        // The loop is bounded by both the device's program count and MaxProgramm, so p never
        // passes MaxProgramm. Programs 3, 6 and so on are skipped and stay empty.
        for (int p = 0; p <= DeviceInfo.Programme && p <= MaxProgramm; ++p) {
            TP& prog = ch.P[p];
            if (p > 0 && p % 3 == 0) {
                continue; // an empty special program
            }
            // A channel that takes no entry kind (a device without program
            // memory) gets none, as no user could give it any.
            for (int i = 0; kinds != 0 && i < entriesPerProgram; ++i) {
                // Adding p shifts the kind cycle per program. In program 1, the first entry has
                // index 1 and is a pulse wherever pulses are allowed.
                prog.SZ.push_back(Entry(kinds, i + p));
            }
            // Program 0 gets no date entries.
            if (p > 0) {
                for (int i = 0; i < datesPerProgram; ++i) {
                    prog.DB.push_back(DateEntry(i + p));
                }
            }
        }
        s.Ferien[k].Fu = k % 2;
        s.Ferien[k].SD = TDatum{2026, 7, 1};
        s.Ferien[k].ED = TDatum{2026, 8, 15};
        s.Extern[k].FE = k % 3;
        // Staircase light only where the device's push-button list offers it.
        s.Extern[k].FT = (DeviceInfo.FlagsC & FlagC::StaircaseLight) ? 1 + k % 2 : 1;
        s.Se[k] = 1000 * k;
        TarifDaten.Impuls[k].Ty = static_cast<uint8_t>(k % 3);
    }
    // Speicher counts switching plus date entries over all programs of the edited channel. With
    // the defaults, program 0 adds 6 and programs 1 and 2 add 9 each. Einschaltzeit is 3600·(k mod
    // 50), so channel 3 gets 10800.
    Data2 = Data;
    for (int k = 1; k <= channels; ++k) {
        int used = 0;
        for (const TP& p : Data.K[k].P) {
            used += static_cast<int>(p.SZ.size() + p.DB.size());
        }
        Data2.K[k].Speicher = used;
        Data2.K[k].Einschaltzeit = 3600 * (k % 50);
    }
    UpdateChannelKinds();
}
