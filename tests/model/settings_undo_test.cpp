#include "project/settings_undo.h"

#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "test_environment.h"

namespace {

class SettingsUndoTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        NewProject();
        EinstellungenUndoReset();
    }
    // One settings change as the page makes it; whether it was one.
    static bool Aendern(int lcd, uint64_t lauf = 0)
    {
        EinstellungenVorAenderung();
        Data.Setting.LCD = lcd;
        return EinstellungenUndoPush(lauf);
    }
};

TEST_F(SettingsUndoTest, UndoAndRedoWalkTheStates)
{
    EXPECT_FALSE(EinstellungenUndoMoeglich());
    // Choosing what is already set keeps no state.
    EXPECT_FALSE(Aendern(0));
    EXPECT_FALSE(EinstellungenUndoMoeglich());
    EXPECT_TRUE(Aendern(1));
    Aendern(2);
    EXPECT_TRUE(EinstellungenUndo());
    EXPECT_EQ(Data.Setting.LCD, 1);
    EXPECT_TRUE(EinstellungenUndo());
    EXPECT_EQ(Data.Setting.LCD, 0);
    EXPECT_FALSE(EinstellungenUndo());
    EXPECT_TRUE(EinstellungenRedo());
    EXPECT_EQ(Data.Setting.LCD, 1);
    // A change after an undo drops what redo could have reached.
    Aendern(5);
    EXPECT_FALSE(EinstellungenRedoMoeglich());
    // Ten states are kept: eleven changes leave nine undos.
    for (int n = 10; n < 21; ++n)
        Aendern(n);
    int undos = 0;
    while (EinstellungenUndo())
        ++undos;
    EXPECT_EQ(undos, 9);
    EXPECT_EQ(Data.Setting.LCD, 11);
}

// An arrow held on one open editor is one step, the states before it kept;
// a run back where it started keeps none; an undo ends the run.
TEST_F(SettingsUndoTest, ARunOfStepsIsOneStep)
{
    constexpr uint64_t Lauf = 4;
    Aendern(1);
    for (int n = 2; n <= 30; ++n)
        Aendern(n, Lauf);
    EXPECT_TRUE(EinstellungenUndo());
    EXPECT_EQ(Data.Setting.LCD, 1);
    EXPECT_TRUE(EinstellungenUndo());
    EXPECT_EQ(Data.Setting.LCD, 0);
    EXPECT_TRUE(EinstellungenRedo());
    EXPECT_TRUE(EinstellungenRedo());
    EXPECT_EQ(Data.Setting.LCD, 30);

    // After the undo and redo, the run's next step is a step of its own.
    Aendern(31, Lauf);
    EXPECT_TRUE(EinstellungenUndo());
    EXPECT_EQ(Data.Setting.LCD, 30);
    EXPECT_TRUE(EinstellungenRedo());

    // Back where it started: no step.
    constexpr uint64_t Zurueck = 5;
    Aendern(32, Zurueck);
    Aendern(31, Zurueck);
    EXPECT_FALSE(EinstellungenRedoMoeglich());
    EXPECT_TRUE(EinstellungenUndo());
    EXPECT_EQ(Data.Setting.LCD, 30);
}

// A whole channel comes back, its name and meter pulse with it.
TEST_F(SettingsUndoTest, AResetChannelComesBack)
{
    Data.K[3].P[0].SZ.push_back(TSchaltzeit{});
    ProjektInfo.Kanalname[3] = QStringLiteral("Hall");
    TarifDaten.Impuls[3].Ty = 2;
    EinstellungenUndoReset();
    EinstellungenVorAenderung();
    InitData(Data, 3);
    ClearProjektInfo(3);
    EinstellungenUndoPush();
    ASSERT_TRUE(EinstellungenUndo());
    EXPECT_EQ(Data.K[3].P[0].SZ.size(), 1u);
    EXPECT_EQ(ProjektInfo.Kanalname[3], QStringLiteral("Hall"));
    EXPECT_EQ(TarifDaten.Impuls[3].Ty, 2);
}

// A change made elsewhere is not thrown away by an undo here; the next
// settings change starts afresh from it.
TEST_F(SettingsUndoTest, AChangeElsewhereStopsUndo)
{
    Aendern(1);
    Data.K[1].P[0].SZ.push_back(TSchaltzeit{});
    EXPECT_FALSE(EinstellungenUndoMoeglich());
    EXPECT_FALSE(EinstellungenUndo());
    EXPECT_EQ(Data.K[1].P[0].SZ.size(), 1u);
    Aendern(2);
    ASSERT_TRUE(EinstellungenUndo());
    EXPECT_EQ(Data.Setting.LCD, 1);
    EXPECT_EQ(Data.K[1].P[0].SZ.size(), 1u);
    EXPECT_FALSE(EinstellungenUndoMoeglich());
}

TEST(KanalHatDatenTest, WhatCountsAsData)
{
    struct Fall {
        const char* Was;
        void (*Setzen)(TData&);
        bool Daten;
    };
    const Fall faelle[] = {
        {"fresh", [](TData&) {}, false},
        {"function only", [](TData& d) { d.K[2].Kf = 1; }, false},
        {"derived memory count", [](TData& d) { d.K[2].Speicher = 3; }, false},
        {"an entry", [](TData& d) { d.K[2].P[5].SZ.push_back(TSchaltzeit{}); }, true},
        {"a date entry", [](TData& d) { d.K[2].P[1].DB.push_back(TDatumsBereich{}); }, true},
        {"astro offset", [](TData& d) { d.K[2].OM = 10; }, true},
        {"lux value", [](TData& d) { d.K[2].L[0][3] = 99; }, true},
        {"holiday", [](TData& d) { d.Setting.Ferien[2].Fu = 1; }, true},
        {"service", [](TData& d) { d.Setting.Se[2] = 100; }, true},
        {"signalling", [](TData& d) { d.Setting.Sk[2] = 1; }, true},
        {"external input", [](TData& d) { d.Setting.Extern[2].FE = 1; }, true},
        {"another channel's entry", [](TData& d) { d.K[3].P[0].SZ.push_back(TSchaltzeit{}); }, false},
    };
    for (const Fall& f : faelle) {
        NewProject();
        f.Setzen(Data);
        EXPECT_EQ(KanalHatDaten(Data, 2), f.Daten) << f.Was;
    }
    EXPECT_FALSE(KanalHatDaten(Data, 0));
    EXPECT_FALSE(KanalHatDaten(Data, 101));
}

} // namespace
