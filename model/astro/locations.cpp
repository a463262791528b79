/*
 * Loads the countries and cities of the location INI file into Laender, with entry 0 reserved for
 * the project's favourites, and matches Data.Ort against that list. Loading builds a local vector
 * and moves it into Laender only when complete, so a rejected file leaves Laender empty. The
 * finders scan the countries in order and take the first city that passes; FindLocationByCoords
 * compares place and zone only, while MatchLocation and OrtUnterFavoriten also compare the name
 * bytes Fc and Cs. ApplySelectedLocation works the other way, copying the chosen city's data into
 * Data.Ort.
 */
#include "astro/locations.h"

#include "astro/astro.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/favourites.h"
#include "io/ini_file.h"
#include "project/project_globals.h"
#include "io/settings.h"
#include "texts/translation.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

std::vector<TLand> Laender;

namespace {

// The shortest section that can describe a country or a city ("[Country1]"
// and a line end) is longer than this; a count that the file's size cannot
// hold refuses the file before anything is allocated.
constexpr qint64 MinSectionBytes = 10;
constexpr qint64 MaxLocationFileBytes = 16LL * 1024 * 1024;

// A value outside lo..hi is replaced by the default rather than clamped; e.g. a longitude of 200
// becomes 0.
int32_t CheckedInt(const IniFile& ini, const QByteArray& section, const QByteArray& key, int32_t def, int32_t lo,
    int32_t hi)
{
    const int32_t value = ini.ReadInteger(section, key, def);
    return value >= lo && value <= hi ? value : def;
}

// Each counted section needs at least MinSectionBytes of file; e.g. a 1000-byte file admits at
// most 100 sections.
bool CountFits(qint64 count, qint64 fileBytes)
{
    return count >= 0 && count * MinSectionBytes <= fileBytes;
}

bool StadtPasst(const TStadt& stadt, const TOrt& ort)
{
    // Place only: longitude, latitude and zone, without the name bytes.
    return stadt.La == ort.La && stadt.Br == ort.Br && stadt.Zz == ort.Zz;
}

// The city is the project's location itself, not one at its place only.
bool IstOrt(const TStadt& stadt, const TOrt& ort)
{
    return StadtPasst(stadt, ort) && stadt.Fc == ort.Fc && stadt.Cs == ort.Cs;
}

struct Fund {
    int land;
    int stadt;
};

// The first city that passes, country by country; favoriten stands for
// entry 0 when given.
template <typename Pred>
std::optional<Fund> FirstCity(Pred passt, const std::vector<TStadt>* favoriten = nullptr)
{
    for (std::size_t i = 0; i < Laender.size(); ++i) {
        // The given favourites replace entry 0's stored cities, so favourites not yet copied into
        // Laender can be searched.
        const std::vector<TStadt>& staedte = i == 0 && favoriten != nullptr ? *favoriten : Laender[i].Staedte;
        for (std::size_t j = 0; j < staedte.size(); ++j)
            if (passt(staedte[j]))
                return Fund{static_cast<int>(i), static_cast<int>(j)};
    }
    return std::nullopt;
}

// The location list's entry 0 for the favourites fav: the first as many
// as are named, as the project's readers take them.
std::vector<TStadt> FavoritenStaedte(const TFav& fav)
{
    std::vector<TStadt> staedte;
    for (int i = 0; i < CountFavourites(fav); ++i) {
        const TFavorit& f = fav[i];
        // The name bytes are derived from the favourite's name with NameFc and NameCs.
        staedte.push_back(TStadt{f.Name, f.La, f.Br, f.Zz, NameFc(f.Name), NameCs(f.Name)});
    }
    return staedte;
}

} // namespace

QString LocationFilePath(const QString& programFolder)
{
    const bool second = (DeviceInfo.FlagsB & FlagB::OwnAstroTable) != 0;
    return QDir(programFolder).filePath(second ? QStringLiteral("ini/Location2.ini") : QStringLiteral("ini/Location.ini"));
}

void LoadLocations()
{
    LoadLocations(AppDir);
}

void LoadLocations(const QString& programFolder)
{
    LoadLocationsFromFile(LocationFilePath(programFolder));
}

void LoadLocationsFromFile(const QString& path)
{
    Laender.clear();
    const std::optional<IniFile> ini = IniFile::Load(path, MaxLocationFileBytes);
    if (!ini)
        return;
    // The file's size bounds every count read below.
    const qint64 bytes = QFileInfo(path).size();

    const QByteArray name = ini->ReadBytes("Ident", "Name");
    const int lenCountry = ini->ReadInteger("Ident", "LenCountry", 0);
    // The Ident section must name a location file and give a positive country count that the
    // file's size can hold.
    if (!name.contains("Location ") || lenCountry <= 0 || !CountFits(lenCountry, bytes))
        return;

    // Slot 0 is the favourites entry, so the countries occupy 1..lenCountry and entry 0 stays
    // without cities until LocationsFromProject fills it.
    std::vector<TLand> laender(static_cast<std::size_t>(lenCountry) + 1);
    laender[0].Name = tr_("Favourites");
    qint64 totalCities = 0;
    for (int i = 1; i <= lenCountry; ++i) {
        const QByteArray section = CountrySection(i);
        TLand& land = laender[static_cast<std::size_t>(i)];
        land.Name = ini->ReadUtf8(section, "Name");
        // A negative city count reads as 0.
        const int lenCity = std::max(0, ini->ReadInteger(section, "LenCity", 0));
        // The running total over all countries is checked, so many small counts cannot add up past
        // what the file can hold.
        totalCities += lenCity;
        if (!CountFits(totalCities, bytes))
            return; // Laender stays empty: the file cannot hold what it claims
        land.Staedte.resize(static_cast<std::size_t>(lenCity));
        for (int j = 1; j <= lenCity; ++j) {
            const QByteArray citySection = CitySection(i, j);
            TStadt& stadt = land.Staedte[static_cast<std::size_t>(j - 1)];
            stadt.Name = ini->ReadUtf8(citySection, "Name");
            stadt.La = CheckedInt(*ini, citySection, "Lo", 0, -180, 180);
            stadt.Br = CheckedInt(*ini, citySection, "La", 0, -90, 90);
            // A missing or out-of-range zone falls back to the default zone 13, and a missing Fc
            // to 255, the value an unmatched location carries.
            stadt.Zz = CheckedInt(*ini, citySection, "Zo", StandardZeitZone, 0, 31);
            stadt.Fc = static_cast<uint8_t>(CheckedInt(*ini, citySection, "Fc", 255, 0, 255));
            stadt.Cs = static_cast<uint8_t>(CheckedInt(*ini, citySection, "Cs", 0, 0, 255));
        }
    }
    Laender = std::move(laender);
}

void FreeLocations()
{
    Laender.clear();
}

QByteArray CountrySection(int i)
{
    return "Country" + QByteArray::number(i);
}

QByteArray CitySection(int i, int j)
{
    return CountrySection(i) + "City" + QByteArray::number(j);
}

uint8_t NameFc(const QString& name)
{
    // The low byte of the first UTF-16 unit only; e.g. "Berlin" gives 0x42.
    return name.isEmpty() ? 0 : static_cast<uint8_t>(name.at(0).unicode() & 0xFF);
}

uint8_t NameCs(const QString& name)
{
    // The sum wraps through the low byte; e.g. "Ab" gives 65 + 98 = 163.
    uint32_t sum = 0;
    for (const QChar c : name)
        sum += c.unicode();
    return static_cast<uint8_t>(sum & 0xFF);
}

void LocationsFromProject()
{
    // Without a loaded file there is no entry 0 to fill.
    if (Laender.empty())
        return;
    Laender[0].Staedte = FavoritenStaedte(Data.Fav);
}

void FindLocationByCoords()
{
    TOrt& ort = Data.Ort;
    // Place and zone decide the match, and the found city's name bytes are copied into the
    // location; no match sets both indices to -1 and both bytes to 255.
    const std::optional<Fund> fund = FirstCity([&](const TStadt& s) { return StadtPasst(s, ort); });
    if (!fund) {
        ort.LandIdx = ort.StadtIdx = -1;
        ort.Fc = ort.Cs = 255;
        return;
    }
    const TStadt& stadt = Laender[static_cast<std::size_t>(fund->land)].Staedte[static_cast<std::size_t>(fund->stadt)];
    ort.LandIdx = fund->land;
    ort.StadtIdx = fund->stadt;
    ort.Fc = stadt.Fc;
    ort.Cs = stadt.Cs;
}

namespace {

// A match sets only the indices: callers match on Fc and Cs as well, so the bytes already agree.
void Zuordnen(TOrt& ort, const std::optional<Fund>& fund)
{
    if (!fund) {
        ort.LandIdx = ort.StadtIdx = -1;
        ort.Fc = ort.Cs = 255;
        return;
    }
    ort.LandIdx = fund->land;
    ort.StadtIdx = fund->stadt;
}

} // namespace

void MatchLocation()
{
    TOrt& ort = Data.Ort;
    Zuordnen(ort, FirstCity([&](const TStadt& s) { return IstOrt(s, ort); }));
}

TOrt OrtUnterFavoriten(TOrt ort, const TFav& fav)
{
    // Only a location chosen among the favourites (country index 0) depends on them.
    if (ort.LandIdx != 0 || Laender.empty())
        return ort;
    const std::vector<TStadt> favoriten = FavoritenStaedte(fav);
    // While the favourite at the stored index is still the same city, the index stays; otherwise
    // the whole list, with the new favourites as entry 0, is searched again.
    if (ort.StadtIdx >= 0 && static_cast<std::size_t>(ort.StadtIdx) < favoriten.size()
        && IstOrt(favoriten[static_cast<std::size_t>(ort.StadtIdx)], ort))
        return ort;
    Zuordnen(ort, FirstCity([&](const TStadt& s) { return IstOrt(s, ort); }, &favoriten));
    return ort;
}

void ApplySelectedLocation()
{
    TOrt& ort = Data.Ort;
    // Longitude and latitude are zeroed first, so an invalid selection leaves the location at 0/0
    // with its zone and name bytes unchanged.
    ort.La = 0;
    ort.Br = 0;
    if (ort.LandIdx < 0 || static_cast<std::size_t>(ort.LandIdx) >= Laender.size())
        return;
    const std::vector<TStadt>& staedte = Laender[static_cast<std::size_t>(ort.LandIdx)].Staedte;
    if (ort.StadtIdx < 0 || static_cast<std::size_t>(ort.StadtIdx) >= staedte.size())
        return;
    const TStadt& stadt = staedte[static_cast<std::size_t>(ort.StadtIdx)];
    ort.La = stadt.La;
    ort.Br = stadt.Br;
    ort.Zz = stadt.Zz;
    ort.Fc = stadt.Fc;
    ort.Cs = stadt.Cs;
}
