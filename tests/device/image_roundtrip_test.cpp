// Project -> image -> project for a device of every layout class and for
// every offered device type, with data in every block the class stores.

#include "image_fixture.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "image/eeprom_layout.h"
#include "image/image_builder.h"
#include "image/image_parser.h"
#include "project/project_globals.h"
#include "rules/sz_rules.h"
#include "project/tariff.h"

namespace {

class ImageRoundTrip : public ImageTest, public ::testing::WithParamInterface<int> {};

TEST_P(ImageRoundTrip, ProjectSurvivesImage)
{
    const int type = GetParam();
    const int klass = DeviceMemLayout(type);
    UseDevice(type);
    FillFullProject(type);
    BuildImage(DeviceInfo);
    ASSERT_TRUE(ValidateImage() || !IsKnownDevice(type));
    if (klass == 7) {
        EXPECT_TRUE(CheckChannelChecksums());
    }

    TData expected = Data;
    const TTarif expectedTarif = TarifDaten;
    const TProjekt expectedInfo = ProjektInfo;
    OptimizeAll(expected);
    // What the image does not carry:
    if (BlocksOfClass(klass).rangesIn == 1 && DeviceInfo.Programme >= 2) {
        // Program 2's time ranges are written but a device of this class
        // ignores them, and so does the reader.
        for (TK& k : expected.K) {
            k.P[2].SE = KeineZeit;
            k.P[2].DE = TZeit{0, 1, 0};
        }
    }

    // Scribble over the project so that nothing passes by staying put.
    Data.Setting.FZe = 99;
    Data.K[1].P[0].SZ.clear();
    TarifDaten.Prog[1].Na = QStringLiteral("x");
    ProjektInfo.KanalGeraet[1] = QStringLiteral("x");

    EXPECT_EQ(ParseImage(), 0);
    OptimizeAll(Data);
    EXPECT_EQ(DeviceInfo.Typ, type);
    EXPECT_EQ(Data.Setting, expected.Setting);
    EXPECT_EQ(Data.Ort, expected.Ort);
    EXPECT_EQ(Data.Fav, expected.Fav);
    EXPECT_EQ(Data.AstroTab, expected.AstroTab);
    for (int ch = 1; ch <= 2; ++ch)
        for (int p = 0; p <= MaxProgramm; ++p) {
            SCOPED_TRACE(testing::Message() << "channel " << ch << " program " << p);
            EXPECT_EQ(Data.K[ch].P[p], expected.K[ch].P[p]);
        }
    for (int ch = 1; ch <= 2; ++ch) {
        TK got = Data.K[ch];
        TK want = expected.K[ch];
        got.P = want.P = {};
        EXPECT_EQ(got, want) << "channel " << ch;
    }
    if (klass == 7) {
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(TarifDaten.Prog[i].Na, expectedTarif.Prog[i].Na);
            EXPECT_EQ(TarifDaten.Prog[i].Ka1, expectedTarif.Prog[i].Ka1);
            EXPECT_EQ(TarifDaten.Prog[i].Ka2, expectedTarif.Prog[i].Ka2);
            EXPECT_EQ(TarifDaten.Prog[i].Ka3, expectedTarif.Prog[i].Ka3);
        }
        if ((DeviceImageFlags(type) & 2u) == 0) {
            EXPECT_EQ(TarifDaten.Impuls[1], expectedTarif.Impuls[1]);
        }
    }
    if (klass == 7 || klass == 8) {
        EXPECT_EQ(ProjektInfo.KanalGeraet[1], expectedInfo.KanalGeraet[1]);
        EXPECT_EQ(ProjektInfo.KanalGeraet[2], expectedInfo.KanalGeraet[2]);
    }
}

// A name as the project holds it (lower case, letters the device lacks,
// longer than its field) reaches the device in 7-bit characters, a similar
// letter where one exists, else "?", cut to its field, and reads back so.
TEST_F(ImageTest, NamesReachTheDeviceInItsCharactersWithinTheirFields)
{
    for (const int type : {37, 7}) {
        SCOPED_TRACE(type);
        UseDevice(type);
        FillFullProject(type);
        TarifDaten.Prog[1].Na = QString::fromUtf8("Stra\u00dfe N\u00famer eins, lang genug");
        Data.Setting.SoWiTab.Na = "Vlastn\xed pravidlo";
        BuildImage(DeviceInfo);
        ASSERT_EQ(ParseImage(), 0);
        if (type == 37) {
            EXPECT_EQ(TarifDaten.Prog[1].Na, QStringLiteral("Stra?e Numer eins, lan"));
            EXPECT_EQ(TarifDaten.Prog[2].Na, QStringLiteral("NIGHT")) << "the next field";
        } else {
            EXPECT_EQ(Data.Setting.SoWiTab.Na, QByteArray("Vlastni pravi"));
        }
    }
}

// One device of every class, then the offered device types.
INSTANTIATE_TEST_SUITE_P(EveryClass, ImageRoundTrip, ::testing::Values(3, 53, 13, 63, 24, 58, 37, 45, 7, 38, 40));
INSTANTIATE_TEST_SUITE_P(OfferedDevices, ImageRoundTrip, ::testing::Values(68, 69, 46, 47, 72, 73, 70, 71, 43));

} // namespace
