/*
 * Checks the location list: loading countries and cities from a location INI into the global
 * Laender, with entry 0 reserved for project favourites. It also covers the Fc and Cs bytes
 * derived from a city name, and the lookups that set Data.Ort from coordinates, zone and those
 * bytes. All of this works on globals, so the fixture saves and clears Data and DeviceInfo and
 * frees the list before each test, then restores them afterwards. A refused file leaves Laender
 * empty. A lookup that finds nothing sets both indices to -1 and both bytes to 255.
 */
#include "astro/locations.h"

#include "devices/device_info.h"
#include "project/project_globals.h"
#include "test_environment.h"

#include <optional>
#include <vector>

namespace {

class LocationsTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        savedData_ = Data;
        savedDevice_ = DeviceInfo;
        Data = TData{};
        DeviceInfo = TDeviceInfo{};
        FreeLocations();
    }
    void TearDown() override
    {
        FreeLocations();
        Data = savedData_;
        DeviceInfo = savedDevice_;
        PlexaTest::TearDown();
    }
    // Writes the text to Location.ini in the temporary directory and loads it, replacing whatever
    // list was loaded before.
    void LoadText(const QByteArray& text)
    {
        const QString path = WriteTestFile(TempPath(QStringLiteral("Location.ini")), text);
        LoadLocationsFromFile(path);
    }

private:
    TData savedData_;
    TDeviceInfo savedDevice_;
};

struct Found {
    int land;
    int stadt;
};

// Starts at 1 so the favourites in entry 0 are never matched; returns the first city where both
// names are equal.
std::optional<Found> FindCity(const QString& country, const QString& city)
{
    for (std::size_t i = 1; i < Laender.size(); ++i) {
        if (Laender[i].Name != country)
            continue;
        for (std::size_t j = 0; j < Laender[i].Staedte.size(); ++j)
            if (Laender[i].Staedte[j].Name == city)
                return Found{static_cast<int>(i), static_cast<int>(j)};
    }
    return std::nullopt;
}

// Two cities share coordinates and zone and differ only by name.
const QByteArray SmallFile = "[Ident]\r\nName=Location List\r\nCompany=Test\r\nLenCountry=2\r\n\r\n"
                             "[Country1]\r\nName=Belgium\r\nLenCity=2\r\n\r\n"
                             "[Country1City1]\r\nName=Antwerpen\r\nLo=4\r\nLa=51\r\nZo=13\r\nFc=65\r\nCs=1\r\n\r\n"
                             "[Country1City2]\r\nName=Brussels\r\nLo=4\r\nLa=51\r\nZo=13\r\nFc=66\r\nCs=83\r\n\r\n"
                             "[Country2]\r\nName=Österreich\r\nLenCity=1\r\n\r\n"
                             "[Country2City1]\r\nName=Wien\r\nLo=16\r\nLa=48\r\nZo=99\r\nFc=300\r\n\r\n";

// Loads the files shipped in the program directory. The favourites entry exists but stays empty,
// because no project favourites were added.
TEST_F(LocationsTest, ShippedFilesLoadAndNameTheirCities)
{
    LoadLocations(QStringLiteral(PLEXA_PROGRAM_DIR));
    ASSERT_GT(Laender.size(), 150u);
    EXPECT_EQ(Laender[0].Name, QStringLiteral("Favourites"));
    EXPECT_TRUE(Laender[0].Staedte.empty());

    struct Case {
        const char* country;
        const char* city;
        int la, br, zz;
    };
    const Case cases[] = {
        {"Belgium", "Brussels", 4, 51, 13},
        {"Germany", "Köln", 7, 51, 13},
        {"Britain (UK)", "London", 0, 52, 12},
        {"United States", "Chicago", -88, 42, 5},
        {"India", "Mumbai", 73, 19, 20}, // UTC+5:30
        {"Australia", "Adelaide", 139, -35, 26}, // UTC+9:30
        {"Japan", "Tokyo", 140, 36, 25},
        // Every standard time of a country has a city.
        {"United States", "Anchorage", -150, 61, 2}, // UTC-9
        {"United States", "Honolulu", -158, 21, 1}, // UTC-10
        {"Canada", "St. John's", -53, 48, 8}, // UTC-3:30
        {"Russia", "Kaliningrad", 21, 55, 14},
        {"Russia", "Petropavlovsk-Kamchatsky", 159, 53, 31}, // UTC+12
        {"Mexico", "Cancún", -87, 21, 6}, // UTC-5
        {"Indonesia", "Jayapura", 141, -3, 25}, // UTC+9
        {"Portugal", "Ponta Delgada", -26, 38, 11}, // the Azores, UTC-1
        {"Brazil", "Rio Branco", -68, -10, 6}, // Acre, UTC-5
    };
    for (const Case& c : cases) {
        const std::optional<Found> f = FindCity(QString::fromUtf8(c.country), QString::fromUtf8(c.city));
        ASSERT_TRUE(f) << c.city;
        const TStadt& s = Laender[static_cast<std::size_t>(f->land)].Staedte[static_cast<std::size_t>(f->stadt)];
        EXPECT_EQ(s.La, c.la) << c.city;
        EXPECT_EQ(s.Br, c.br) << c.city;
        EXPECT_EQ(s.Zz, c.zz) << c.city;
    }
    // The identification bytes in the file are those of the names' UTF-16
    // code units, non-ASCII names included.
    for (std::size_t i = 1; i < Laender.size(); ++i) {
        EXPECT_FALSE(Laender[i].Staedte.empty()) << Laender[i].Name.toStdString();
        for (const TStadt& s : Laender[i].Staedte) {
            // Fc is the low byte of the first code unit, and Cs the low byte of the sum of all
            // units. For Brussels, B is 66 and the letters add up to 851, so Cs is 851 & 0xFF =
            // 83, the values SmallFile carries.
            EXPECT_EQ(s.Fc, NameFc(s.Name)) << s.Name.toStdString();
            EXPECT_EQ(s.Cs, NameCs(s.Name)) << s.Name.toStdString();
        }
    }
    // Districts of one city are no cities of their own.
    const std::pair<const char*, const char*> districts[] = {{"United States", "Brooklyn"},
        {"United States", "Queens"}, {"United States", "Manhattan"}, {"United States", "The Bronx"},
        {"Mexico", "Iztapalapa"}, {"Mexico", "Gustavo Adolfo Madero"}, {"Belgium", "Anderlecht"}};
    for (const auto& [country, district] : districts)
        EXPECT_FALSE(FindCity(QString::fromUtf8(country), QString::fromUtf8(district))) << district;
    // Kept to compare with the second file loaded below.
    const std::size_t first = Laender.size();

    // With this flag value the path switches to Location2.ini, and that file yields the same
    // number of countries.
    DeviceInfo.FlagsB = 0x10;
    EXPECT_TRUE(LocationFilePath(QStringLiteral(PLEXA_PROGRAM_DIR)).endsWith(QStringLiteral("ini/Location2.ini")));
    LoadLocations(QStringLiteral(PLEXA_PROGRAM_DIR));
    EXPECT_EQ(Laender.size(), first);
}

TEST_F(LocationsTest, ReadsSectionsWithDefaultsForBadValues)
{
    LoadText(SmallFile);
    ASSERT_EQ(Laender.size(), 3u);
    EXPECT_EQ(Laender[2].Name, QStringLiteral("Österreich"));
    EXPECT_EQ(Laender[1].Staedte[1], (TStadt{QStringLiteral("Brussels"), 4, 51, 13, 66, 83}));
    // Zone 99 and Fc 300 are out of range: the defaults 13 and 255; Cs is
    // missing: 0.
    EXPECT_EQ(Laender[2].Staedte[0], (TStadt{QStringLiteral("Wien"), 16, 48, 13, 255, 0}));
    // Section names are built from the plain numbers, without padding.
    EXPECT_EQ(CountrySection(3), QByteArray("Country3"));
    EXPECT_EQ(CitySection(3, 12), QByteArray("Country3City12"));
}

TEST_F(LocationsTest, RefusesFilesThatAreMissingForeignOrOverstated)
{
    // A missing file leaves the list empty. The coordinate lookup then finds nothing but keeps the
    // coordinates and zone.
    LoadLocationsFromFile(TempPath(QStringLiteral("missing.ini")));
    EXPECT_TRUE(Laender.empty());
    Data.Ort = TOrt{3, 4, 4, 51, 13, 1, 2};
    FindLocationByCoords();
    EXPECT_EQ(Data.Ort, (TOrt{-1, -1, 4, 51, 13, 255, 255}));

    QByteArray foreign = SmallFile;
    foreign.replace("Name=Location List", "Name=Holiday List");
    const QByteArray zero = QByteArray(SmallFile).replace("LenCountry=2", "LenCountry=0");
    const QByteArray hugeCountries = QByteArray(SmallFile).replace("LenCountry=2", "LenCountry=2000000000");
    const QByteArray hugeCities = QByteArray(SmallFile).replace("LenCity=1", "LenCity=99999999");
    const QByteArray negative = QByteArray(SmallFile).replace("LenCountry=2", "LenCountry=-5");
    // Each bad file is loaded right after a good one, which shows that a refused file clears the
    // previous list instead of keeping it. A foreign Name in [Ident], zero or negative country
    // counts, and oversized counts each refuse the whole file.
    for (const QByteArray& text : {foreign, zero, hugeCountries, hugeCities, negative}) {
        LoadText(SmallFile);
        ASSERT_FALSE(Laender.empty());
        LoadText(text);
        EXPECT_TRUE(Laender.empty());
    }
    // A negative city count reads as none.
    LoadText(QByteArray(SmallFile).replace("LenCity=1", "LenCity=-3"));
    ASSERT_EQ(Laender.size(), 3u);
    EXPECT_TRUE(Laender[2].Staedte.empty());
}

TEST_F(LocationsTest, FavouritesBecomeEntryZeroWithNameIdentification)
{
    LoadText(SmallFile);
    // Only the filled favourite slots enter entry 0, each with Fc and Cs taken from its name: AB
    // gives 65 and 65 + 66 = 131.
    Data.Fav[0] = TFavorit{QStringLiteral("AB"), 4, 51, 13, 0, 0, 0};
    Data.Fav[1] = TFavorit{QStringLiteral("Zürich"), 9, 47, 13, 0, 0, 0};
    LocationsFromProject();
    ASSERT_EQ(Laender[0].Staedte.size(), 2u);
    EXPECT_EQ(Laender[0].Staedte[0], (TStadt{QStringLiteral("AB"), 4, 51, 13, 65, 131}));
    // 'Z' 90 + 'ü' 252 + 'r' 114 + 'i' 105 + 'c' 99 + 'h' 104 = 764.
    EXPECT_EQ(Laender[0].Staedte[1].Fc, 90);
    EXPECT_EQ(Laender[0].Staedte[1].Cs, 764 & 0xFF);
    EXPECT_EQ(NameFc(QStringLiteral("€")), 0xAC); // U+20AC: the low byte of the unit
    EXPECT_EQ(NameCs(QString()), 0);

    // Without a location file there is no list to put favourites into.
    FreeLocations();
    LocationsFromProject();
    EXPECT_TRUE(Laender.empty());
}

TEST_F(LocationsTest, MatchingByCoordinatesAndName)
{
    LoadText(SmallFile);
    // Home sits at Wien's coordinates, and Wien's zone was defaulted to 13, so both match; the
    // favourite is searched first and wins.
    Data.Fav[0] = TFavorit{QStringLiteral("Home"), 16, 48, 13, 0, 0, 0};
    LocationsFromProject();

    // The first city with the coordinates wins, favourites first.
    Data.Ort = TOrt{-1, -1, 4, 51, 13, 0, 0};
    FindLocationByCoords();
    // Antwerpen's stored Cs of 1 differs from the 180 its name would give (948 & 0xFF), so the
    // lookup copies the stored bytes rather than recomputing them.
    EXPECT_EQ(Data.Ort, (TOrt{1, 0, 4, 51, 13, 65, 1}));
    Data.Ort = TOrt{-1, -1, 16, 48, 13, 0, 0};
    FindLocationByCoords();
    EXPECT_EQ(Data.Ort.LandIdx, 0);
    EXPECT_EQ(Data.Ort.StadtIdx, 0);

    // The name identification tells two cities at the same place apart.
    Data.Ort = TOrt{-1, -1, 4, 51, 13, 66, 83};
    // MatchLocation also compares Fc and Cs, so 66/83 picks Brussels over Antwerpen. A Cs of 84
    // matches nothing and resets whatever indices were given. A different zone fails even when the
    // bytes match.
    MatchLocation();
    EXPECT_EQ(Data.Ort, (TOrt{1, 1, 4, 51, 13, 66, 83}));
    Data.Ort = TOrt{5, 5, 4, 51, 13, 66, 84};
    MatchLocation();
    EXPECT_EQ(Data.Ort, (TOrt{-1, -1, 4, 51, 13, 255, 255}));
    Data.Ort = TOrt{-1, -1, 4, 51, 12, 66, 83}; // other zone
    MatchLocation();
    EXPECT_EQ(Data.Ort.LandIdx, -1);
}

// A location chosen among the favourites, taken with other favourites: it
// follows its favourite, is looked up again when its favourite is gone, and
// a location of a country stays as it is.
TEST_F(LocationsTest, ALocationAmongTheFavouritesFollowsItsFavourite)
{
    // atHome points at favourite 1 with Home's bytes. When Home moves to slot 0, only the index
    // follows. When Home is missing, the search falls back to the loaded countries and needs the
    // bytes to agree. Home's bytes therefore find nothing at Wien's place, while Brussels's bytes
    // find 1/1.
    LoadText(SmallFile);
    const TFavorit home{QStringLiteral("Home"), 16, 48, 13, 0, 0, 0};
    const TFavorit work{QStringLiteral("Work"), 9, 47, 13, 0, 0, 0};
    const TFavorit brussels{QStringLiteral("Brussels"), 4, 51, 13, 0, 0, 0};
    const TOrt atHome{0, 1, 16, 48, 13, NameFc(QStringLiteral("Home")), NameCs(QStringLiteral("Home"))};
    struct Case {
        const char* what;
        std::vector<TFavorit> fav;
        TOrt ort, expected;
    };
    const TOrt inBrussels{1, 1, 4, 51, 13, 66, 83};
    const Case cases[] = {
        {"its favourite where it was", {work, home}, atHome, atHome},
        {"its favourite moved up", {home, work}, atHome, TOrt{0, 0, 16, 48, 13, atHome.Fc, atHome.Cs}},
        {"its favourite gone", {work}, atHome, TOrt{-1, -1, 16, 48, 13, 255, 255}},
        {"its favourite gone, a city of the same name there", {work}, TOrt{0, 1, 4, 51, 13, 66, 83}, inBrussels},
        {"a city of a country, a favourite of its name first", {brussels}, inBrussels, inBrussels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFav fav{};
        for (std::size_t i = 0; i < c.fav.size(); ++i)
            fav[static_cast<long>(i)] = c.fav[i];
        EXPECT_EQ(OrtUnterFavoriten(c.ort, fav), c.expected);
    }
}

TEST_F(LocationsTest, ApplySelectedLocationCopiesOnlyAnExistingCity)
{
    LoadText(SmallFile);
    // Indices 1/1 select Brussels, whose coordinates, zone, Fc and Cs replace the made-up ones.
    // For an index pair outside the list, the indices, zone and bytes stay, but both coordinates
    // become 0.
    Data.Ort = TOrt{1, 1, 99, 33, 20, 1, 1};
    ApplySelectedLocation();
    EXPECT_EQ(Data.Ort, (TOrt{1, 1, 4, 51, 13, 66, 83}));

    for (const auto& [land, stadt] : {std::pair{1, 2}, std::pair{3, 0}, std::pair{-1, 0}, std::pair{1, -1}}) {
        Data.Ort = TOrt{land, stadt, 99, 33, 20, 1, 1};
        ApplySelectedLocation();
        EXPECT_EQ(Data.Ort, (TOrt{land, stadt, 0, 0, 20, 1, 1})) << land << " " << stadt;
    }
}

} // namespace
