#pragma once

// The countries and cities of the location file, and the matching of the
// project's location against them.

#include "project/project_records.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct TLand {
    QString Name;
    std::vector<TStadt> Staedte;
    bool operator==(const TLand&) const = default;
};

// Entry 0 holds the project's named favourites, entries 1..n the countries of
// the location file.
extern std::vector<TLand> Laender;

// "ini/Location2.ini" when the device's flag word B has 0x10, else
// "ini/Location.ini", below the program folder.
QString LocationFilePath(const QString& programFolder);
// Reads the location file of the program folder (AppDir for the first form)
// into Laender; a missing or unusable file leaves Laender empty. Entry 0 is
// named with the translated "Favourites".
void LoadLocations();
void LoadLocations(const QString& programFolder);
void LoadLocationsFromFile(const QString& path);
void FreeLocations();

QByteArray CountrySection(int i);
QByteArray CitySection(int i, int j);

// Identification bytes of a city name, on its UTF-16 code units: the low byte
// of the first unit, and the low byte of the sum of all units.
uint8_t NameFc(const QString& name);
uint8_t NameCs(const QString& name);

void LocationsFromProject();
void FindLocationByCoords();
void MatchLocation();
// The location ort as it stands with the favourites fav (compacted), as
// LocationsFromProject and MatchLocation leave it once the favourites are
// the project's: a location chosen among the favourites follows its
// favourite when the favourites move, and is looked up again when its
// favourite is gone. Any other location stays as it is.
TOrt OrtUnterFavoriten(TOrt ort, const TFav& fav);
void ApplySelectedLocation();
