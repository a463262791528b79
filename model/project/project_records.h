#pragma once

// The project's plain records: fields in the order of the project data, with
// the widths the device image and the project file rely on.

#include "project/range_array.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Calendar value of the old platform: whole days since 1899-12-30 in the
// integer part, the time of day as its fraction.
using TDateTime = double;

struct TZeit {
    int32_t Stunde = 0;
    int32_t Minute = 0;
    int32_t Sekunde = 0;
    bool operator==(const TZeit&) const = default;
};

// 24:00:00 marks a time that is not set.
inline constexpr TZeit KeineZeit{24, 0, 0};

struct TDatum {
    uint16_t Jahr = 0;
    uint16_t Monat = 0;
    uint16_t Tag = 0; // week of the month 1..5 in summer/winter rule dates
    bool operator==(const TDatum&) const = default;
};

struct TDatumZeit {
    TDatum Datum;
    TZeit Zeit;
    bool operator==(const TDatumZeit&) const = default;
};

// Kinds of switching entries (TSchaltzeit::Ty).
inline constexpr uint8_t SZKindPoint = 0;
inline constexpr uint8_t SZKindPulse = 1;
inline constexpr uint8_t SZKindCycle = 2;
inline constexpr uint8_t SZKindPeriod = 3;

struct TSchaltzeit {
    uint8_t Ty = 0; // 0 point, 1 pulse, 2 cycle, 3 period
    uint8_t Zu = 0; // 0 off, 1 on, 2 off period, 3 on period, 4..9 tariff states T3..T8
    TZeit Ze;
    uint8_t We = 0; // weekday mask, bit 7 = first weekday
    TZeit Im;
    TZeit Pu;
    TZeit Pa;
    TZeit En;
    uint8_t Ed = 0; // cycle end mask; 1 alone = endless
    TZeit Fe;
    uint8_t Fd = 0;
    uint8_t Code = 0;
    uint8_t Selected = 0;
    uint8_t GraphMark = 0;
    uint8_t GraphMark2 = 0;
    bool operator==(const TSchaltzeit&) const = default;
};

// Kinds of date entries (TDatumsBereich::Ty).
inline constexpr uint8_t DBKindFixed = 0;
inline constexpr uint8_t DBKindEaster = 1;
inline constexpr uint8_t DBKindSeries = 2;
inline constexpr uint8_t DBKindWeekdayRule = 3;
inline constexpr uint8_t DBKindChineseNewYear = 4;
inline constexpr uint8_t DBKindEveryYear = 100;

struct TDatumsBereich {
    uint8_t Ty = 0; // 0 fixed, 1 Easter, 2 series, 3 weekday rule, 4 Chinese New Year, 100 every year
    TDatum Sd;
    TZeit St;
    TDatum Sd2016;
    uint8_t So = 81;
    uint8_t Sc = 20;
    TDatum Ed;
    TZeit Et;
    TDatum Ed2016;
    uint8_t Eo = 82;
    uint8_t Ec = 21;
    int32_t Dd = 1;
    int32_t Dw = 2;
    int32_t Wt = 1;
    int32_t Ww = 1;
    int32_t Wm = 0;
    uint8_t Code = 0;
    uint8_t Selected = 0;
    bool operator==(const TDatumsBereich&) const = default;
};

struct TP {
    std::vector<TSchaltzeit> SZ;
    std::vector<TDatumsBereich> DB;
    int32_t LE = 15;
    int32_t LA = 15;
    TZeit SE = KeineZeit;
    TZeit DE{0, 1, 0};
    TZeit SA = KeineZeit;
    TZeit DA{0, 1, 0};
    int32_t Code24E = 0;
    int32_t Code24A = 0;
    uint8_t SZFehler = 0;
    uint8_t DBFehler = 0;
    bool operator==(const TP&) const = default;
};

inline constexpr int MaxKanal = 100;
inline constexpr int MaxProgramm = 16;

using TLuxWerte = RangeArray<RangeArray<int32_t, 1, 7>, 0, 1>;

constexpr TLuxWerte LuxStandard()
{
    TLuxWerte l{};
    for (auto& zeile : l)
        for (auto& wert : zeile)
            wert = 15;
    return l;
}

struct TK {
    int32_t Kf = 0;
    int32_t Einschaltzeit = 0;
    int32_t Speicher = 0;
    uint8_t Fehler = 0;
    TZeit VE{0, 1, 0};
    TZeit VA{0, 1, 0};
    TLuxWerte L = LuxStandard();
    int32_t OM = 0;
    int32_t OA = 0;
    int32_t AZ = 0;
    int32_t Mo = 0;
    int32_t IM = 0;
    TZeit IZ{0, 0, 1};
    RangeArray<TP, 0, MaxProgramm> P{};
    bool operator==(const TK&) const = default;
};

struct TFerien {
    int32_t Fu = 0;
    TDatum SD;
    TZeit SZ;
    TDatum ED;
    TZeit EZ;
    int32_t Code = 0;
    bool operator==(const TFerien&) const = default;
};

struct TExtern {
    int32_t FE = 0;
    int32_t FS = 0;
    int32_t FT = 0;
    int32_t Zu = 0;
    int32_t Na = 0;
    TZeit Ti{0, 1, 0};
    TZeit Tr{0, 1, 0};
    bool operator==(const TExtern&) const = default;
};

struct TSoWiRegel {
    int32_t SRe = 0;
    int32_t SWEr = 0;
    TDatum SWS;
    TZeit SSt;
    int32_t SWo = 0;
    int32_t SSEr = 0;
    TDatum SSW;
    TZeit SSSt;
    int32_t SSWo = 0;
    bool operator==(const TSoWiRegel&) const = default;
};

struct TSoWiZeile {
    uint8_t Selected = 0;
    uint8_t A = 0;
    TDatum WD{2016, 3, 1};
    int32_t WSt = 2;
    TDatum SD{2016, 10, 1};
    int32_t SSt = 2;
    bool operator==(const TSoWiZeile&) const = default;
};

inline constexpr int ErstesJahr = 2008;
inline constexpr int LetztesJahr = 2099;

struct TSoWiTab {
    QByteArray Na;
    RangeArray<TSoWiZeile, ErstesJahr, LetztesJahr> Zeilen{};
    bool operator==(const TSoWiTab&) const = default;
};

struct TSetting {
    int32_t FZe = 0;
    int32_t FDa = 0;
    TSoWiRegel SoWi;
    TSoWiTab SoWiTab;
    int32_t EWo = 0;
    int32_t Osr = 0;
    RangeArray<TFerien, 1, MaxKanal> Ferien{};
    RangeArray<TExtern, 1, MaxKanal> Extern{};
    RangeArray<int32_t, 1, MaxKanal> Se{};
    RangeArray<int32_t, 1, MaxKanal> Sk{};
    int32_t LCD = 0;
    uint8_t Erw = 0;
    int32_t Kombi = 0;
    int32_t UTag = 6;
    TZeit UZeit{12, 0, 0};
    int32_t SoWiFehler = 0; // never stored in files
    bool operator==(const TSetting&) const = default;
};

struct TOrt {
    int32_t LandIdx = -1;
    int32_t StadtIdx = -1;
    int32_t La = 0; // longitude, negative = west
    int32_t Br = 0; // latitude, negative = south
    int32_t Zz = 13; // time-zone index, 12 = UTC
    uint8_t Fc = 255;
    uint8_t Cs = 255;
    bool operator==(const TOrt&) const = default;
};

struct TStadt {
    QString Name;
    int32_t La = 0;
    int32_t Br = 0;
    int32_t Zz = 13;
    uint8_t Fc = 255;
    uint8_t Cs = 255;
    bool operator==(const TStadt&) const = default;
};

struct TFavorit {
    QString Name;
    int32_t La = 0;
    int32_t Br = 0;
    int32_t Zz = 13;
    uint8_t Fc = 255;
    uint8_t Cs = 255;
    uint8_t Selected = 0;
    bool operator==(const TFavorit&) const = default;
};

using TFav = RangeArray<TFavorit, 0, 9>;

struct TAstroZeile {
    uint8_t Selected = 0;
    TZeit A{7, 0, 0}; // sunrise
    TZeit U{18, 0, 0}; // sunset
    bool operator==(const TAstroZeile&) const = default;
};

struct TAstroTab {
    uint8_t En = 0;
    int32_t Fehler = 0;
    int32_t Zz = 13;
    QByteArray Na;
    RangeArray<TAstroZeile, 1, 366> T{};
    bool operator==(const TAstroTab&) const = default;
};

struct TData {
    TSetting Setting;
    TOrt Ort;
    TFav Fav{};
    TAstroTab AstroTab;
    int32_t SpeicherGesamt = 0;
    uint8_t Fehler = 0;
    RangeArray<TK, 1, MaxKanal> K{};
    bool operator==(const TData&) const = default;
};

struct TProjekt {
    RangeArray<QString, 1, MaxKanal> Kanalname{};
    RangeArray<QString, 1, MaxKanal> KanalGeraet{};
    QByteArray Na;
    QStringList Be;
    QString Ku;
    QStringList KuAd;
    QString Er;
    QStringList ErAd;
    bool operator==(const TProjekt&) const = default;
};

// Whether channel k (and program p) have a place in the project arrays; an
// index from a file or a caller outside them is refused before any access.
inline bool KanalImProjekt(int k)
{
    return RangeArray<TK, 1, MaxKanal>::Contains(k);
}

inline bool KanalUndProgrammImProjekt(int k, int p)
{
    return KanalImProjekt(k) && RangeArray<TP, 0, MaxProgramm>::Contains(p);
}
