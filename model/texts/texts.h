#pragma once

// Every text the program builds in code: lists of choices (index -> text),
// labels and formatters. English texts are message ids and come back
// translated through tr_(); the few texts that stay as they are say so.
// An index outside a list gives the empty text.
//
// All results are QString. The number and time formatters produce ASCII
// (apart from locale separators and the degree sign); a caller that writes an
// 8-bit file encodes them through AnsiCodec like every other text.

#include "project/project_records.h"

#include <QString>

#include <array>
#include <cstdint>

struct TFeiertag;

// ---- Tables indexed by settings ------------------------------------------

inline constexpr std::array<const char*, 3> DatePatternsLong = {"dd/mm/yyyy", "mm/dd/yyyy", "yyyy/mm/dd"};
inline constexpr std::array<const char*, 3> DatePatternsShort = {"dd/mm", "mm/dd", "mm/dd"};
inline constexpr std::array<char, 3> DateSeparators = {'.', '/', '-'};
// Time-zone index 0..31; index 12 is UTC itself.
inline constexpr std::array<const char*, 32> TimeZoneLabels = {"-11", "-10", "-9", "-8", "-7", "-6", "-5", "-4",
    "-3,5", "-3", "-2", "-1", "", "+1", "+2", "+3", "+3,5", "+4", "+4,5", "+5", "+5,5", "+6", "+6,5", "+7", "+8",
    "+9", "+9,5", "+10", "+10,5", "+11", "+11,5", "+12"};
// By `Sprache` - 1 (UTF-8, shown in each language's own spelling).
inline constexpr std::array<const char*, 14> LanguageNames = {"Catala", "Ce\u0161tina", "Dansk", "Deutsch",
    "English", "Espa\u00f1ol", "Fran\u00e7ais", "Italiano", "Nederlands", "Norsk", "Polski", "Portugu\u00eas",
    "Svenska", "Suomi"};
// Manual and flag code of each language, by `Sprache` - 1.
inline constexpr std::array<const char*, 14> LanguageCountries = {"E", "GB", "DK", "D", "GB", "E", "F", "I", "NL",
    "N", "PL", "P", "S", "FIN"};

QString LanguageName(int sprache); // "" outside 1..14
QString LanguageCountry(int sprache); // "" outside 1..14

// ---- Time and number formatters -------------------------------------------

QString TwoDigits(int64_t n);
QString ZeitText(const TZeit& t); // "hh:mm", "-- :-- " for 24:00:00
QString MinSecText(const TZeit& t); // "mm:ss", "-- :-- " for 24:00:00
QString ZeitTextHMS(const TZeit& t);
QString ZeitTextAuto(const TZeit& t, int flag);
QString ZeitTextLeer(const TZeit& t, bool dash);
QString DauerText(const TZeit& t);
QString DauerTextHM(const TZeit& t);
QString DauerTextMS(const TZeit& t);
QString MinutenText(int64_t n);
QString SekundenDauerText(int64_t seconds);
QString StundenText(int64_t seconds); // hours with two decimals, halves away from zero
QString SekundenStundenText(int64_t seconds);
QString StundenDauerText(int64_t hours);
QString ZahlText(int64_t n); // thousands separators of the locale facts
QString UTCText(int zone);
// The texts of one astro table day: sunrise and sunset ("" for no time) and
// the marker "↑" (polar day), "↓" (polar night) or "-".
struct TAstroZeilenTexte {
    QString Aufgang;
    QString Untergang;
    QString Marker;
    bool operator==(const TAstroZeilenTexte&) const = default;
};
TAstroZeilenTexte AstroZeilenText(const TZeit& sunrise, const TZeit& sunset);
QString StundeVorText(int hour);
QString StundeZurueckText(int hour);
QString WiederholungText(int64_t days);
QString OstWestText(int64_t degrees);
QString NordSuedText(int64_t degrees);
QString LaengeText(int64_t degrees);
QString BreiteText(int64_t degrees);

// ---- Dates -----------------------------------------------------------------

// The date pattern in effect for date edits, set by DateFormatSetzen:
// pattern letters d, m, y with '/' standing for the separator.
struct TDatumsMuster {
    QString Pattern = QStringLiteral("dd/mm/yyyy");
    QChar Separator = u'.';
};
void DateFormatSetzen(int shortPattern);
const TDatumsMuster& AktDatumsMuster();
// A date in a pattern; the date in the pattern in effect.
QString DatumNachMuster(const TDatum& d, const TDatumsMuster& muster);
QString DatumMusterText(const TDatum& d);
// Reads a date typed in the pattern in effect (day, month and year in the
// pattern's order, separated by its separator); false when it is no valid
// date. A two-digit year counts from 2000.
bool DatumAusMusterText(const QString& text, TDatum& d);

QString DatumText(const TDatum& d); // the long pattern of DatumFormat
QString DatumKurzText(const TDatum& d); // day and month in the short pattern
QString WochentagDatumText(const TDatum& d);
QString DatumFormatBeispiel(int format);
QString ZeitFormatText(int format);

// ---- Weekdays and months ------------------------------------------------------

// Day 1..7 (Monday..Sunday); with rotate, the shown day is first turned into
// the weekday it stands for (WochentagVerschieben).
QString WochentagKurz(int day, bool rotate = false);
QString WochentagName(int day, bool rotate = false);
QString MonatName(int month);
QString UmschalttagText(int i);
QString WocheText(int n);
QString WocheImMonatText(int week);
QString OrdinalWochentagText(int week, int weekday);
QString MonatRegelText(int month);
QString WochentagRegelText(int week, int weekday, int month);
QString WochentagVorNachText(int n);
QString WochentagBezugText(int n, const TDatum& d);

// ---- Programs and channels ------------------------------------------------------

QString EndlosText();
QString BeginnText();
QString StandardProgrammText();
QString SonderProgrammText(int n);
QString ProgrammText(int p);
QString KanalText();
QString KanalEinstellungenText();
QString KanalName(int k);
QString KanalNameOptional(int k);
QString KanalTitel(int k);
QString KanalGeraetText(int k);
QString AuswahlKanalText(int k);
QString SignalisierungText(int k);
QString KanalFunktionText(int kf);
QString KanalFunktionTextKanal(int k);
QString ProgrammFunktionText(int p, int k);
QString SonderTitelText(int p, int k);
QString ProgrammFehlerText();
QString UebersichtZeileText(int row);
QString NurSimuText();

// ---- Switching-entry and date-entry tables ---------------------------------

QString SZTabSpalteText(int column);
QString SZTabSpalteKanalText(int column, int k);
QString SZTabSpalte2Text(int column);
QString SZTabFormatText(int column);
QString SZTabFormatDruckText(int column);
QString SZArtText(int kind);
QString EinText();
QString AusText();
QString EinPlusAusText();
QString SZStatusText(int state);
QString ZeichnenPeriodeText(int state);
QString CheckText(int code);
QString DBTabSpalteText(int column);
QString DBTabSpalte2Text(int column);
QString DBTabFormatText(int column);
QString DBArtText(int kind);
// Day code c: Easter Sunday + c - 81; with useHoliday, the name of an
// Easter-relative holiday of the current set with that offset comes first.
QString OsterTagText(int c, bool useHoliday = false);
QString ChinaNeujahrTagText(int c, bool useHoliday = false); // around 20

// ---- Settings lists ---------------------------------------------------------------

QString OsterregelText(int i);
QString SoWiRegelText(int rule);
QString SoWiListeText(int position);
QString IranSoWiText();
QString SommerText();
QString WinterText();
QString PfeilText();
QString SommerWinterText();
QString WinterSommerText();
QString SommerWinterExportText();
QString WinterSommerExportText();
QString SoWiPeriodeText(int i);
QString SoWiFillRegelText(int i);
QString LuxModusText(int position);
QString EingangText(int i);
QString TasterText(int i);
QString SchalterText(int position);
QString NachschaltbarText(int i);
QString TimerZustandText(int i);
QString LCDText(int i);
QString KombinationText(int i);
QString EinAusText(int i);
QString MessImpulsText(int i);
QString AktivText(bool active);

// ---- Astro and locations ---------------------------------------------------------

QString AstroModusText(int mode);
QString DaemmerungText(int i);
QString AbendMorgenText(int i);
QString AstroSchaltzeitText(int k, bool morning, bool swap);
QString AstroAktivText(int k);
QString FavoritenText();
QString OffsetText();
QString SonnenaufgangText();
QString SonnenuntergangText();
QString FavoritSpalteText(int column);
QString AstroTabSpalteText(int column);
QString AstroFillModusText(int i);
QString LandName(int i);
QString StadtName(int i, int j);
QString NachtpauseText(int k);
QString LichtEinText(int k);

// ---- Holidays ----------------------------------------------------------------------

QString FeiertagArtText(int kind);
QString FeiertagVonText(const TFeiertag& h);
QString FeiertagBisText(const TFeiertag& h);
QString FeiertagName(int i);
QString FeiertagNameAmDatum(const TDatum& d);
QString FeiertagNameJaehrlich(const TDatum& d);
QString FeiertagNameOster(int c);
QString FeiertagNameCNY(int c);

// ---- Simulation and evaluation -----------------------------------------------------

QString SimuZeitbereichText(int i);
QString ZeitVersatzText(int64_t n, int unit);
QString AuswertungText(int i);
QString DatumBereichFehlerText(int i);
QString TarifText(int n);
QString SimuSchaltText(int code);
QString LegendeText(int i);
QString LegendeZustandText(int i);

// ---- Tariffs ---------------------------------------------------------------------------

QString TarifSpalteText(int column);
QString TarifGridSpalteText(int column);
QString LoeschenEintragText();
