#include "project/undo_ring.h"

#include "project/favourites.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "test_environment.h"

#include <functional>

namespace {

class UndoRingTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        NewProject();
        AktKanal = 2;
        AktProgramm = 3;
        Marke(0);
        UndoReset();
    }

    void TearDown() override
    {
        ClearUndoRing();
        AktKanal = 0;
        AktProgramm = 0;
        PlexaTest::TearDown();
    }

    // Marks the current state with n so that the state in the program can be
    // told apart after undo and redo.
    static void Marke(int n) { Data.K[AktKanal].P[AktProgramm].LE = n; }
    static int Aktuell() { return Data.K[AktKanal].P[AktProgramm].LE; }
    static bool UndoMoeglich() { return UndoPos > 1; }
    static bool RedoMoeglich() { return UndoPos < UndoTop; }
};

TEST_F(UndoRingTest, AfterResetNeitherUndoNorRedo)
{
    EXPECT_EQ(UndoPos, 1);
    EXPECT_EQ(UndoTop, 1);
    EXPECT_FALSE(UndoMoeglich());
    EXPECT_FALSE(RedoMoeglich());
    Marke(5);
    EXPECT_FALSE(Undo());
    EXPECT_FALSE(Redo());
    EXPECT_EQ(Aktuell(), 5);
}

// Undo and Redo tell whether they changed what the user entered, so that the
// window marks the project modified; a state brought back over the same
// input (only its selection marks differ) is no change.
TEST_F(UndoRingTest, UndoAndRedoTellWhetherTheInputChanged)
{
    Marke(1);
    UndoPush();
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Aktuell(), 0);
    EXPECT_TRUE(Redo());
    EXPECT_EQ(Aktuell(), 1);
    // The input set back by hand to the state before: Undo brings back what
    // is there already.
    Marke(0);
    EXPECT_FALSE(Undo());
    EXPECT_EQ(Aktuell(), 0);
}

TEST_F(UndoRingTest, TheRingKeepsTheTenNewestStatesAcrossItsWrap)
{
    for (int pushes : {9, 10, 11, 25}) {
        SCOPED_TRACE(testing::Message() << pushes << " pushes");
        Marke(0);
        UndoReset();
        for (int n = 1; n <= pushes; ++n) {
            Marke(n);
            UndoPush();
        }
        const int oldest = pushes > 9 ? pushes - 9 : 0;
        EXPECT_EQ(UndoPos, 10);
        EXPECT_EQ(UndoTop, 10);
        for (int n = pushes - 1; n >= oldest; --n) {
            Undo();
            EXPECT_EQ(Aktuell(), n);
        }
        EXPECT_FALSE(UndoMoeglich());
        Undo();
        EXPECT_EQ(Aktuell(), oldest);

        for (int n = oldest + 1; n <= pushes; ++n) {
            Redo();
            EXPECT_EQ(Aktuell(), n);
        }
        EXPECT_FALSE(RedoMoeglich());
        Redo();
        EXPECT_EQ(Aktuell(), pushes);
    }
    // 25 pushes moved the oldest slot 16 times round a ring of ten.
    EXPECT_EQ(UndoStart, 7);
    EXPECT_EQ(UndoSlot(4), 10);
    EXPECT_EQ(UndoSlot(5), 1);
}

TEST_F(UndoRingTest, APushAfterUndoDropsTheRedoStates)
{
    Marke(1);
    UndoPush();
    Marke(2);
    UndoPush();
    Undo();
    EXPECT_EQ(Aktuell(), 1);
    Marke(5);
    UndoPush();
    EXPECT_EQ(UndoTop, 3);
    EXPECT_FALSE(RedoMoeglich());
    Undo();
    EXPECT_EQ(Aktuell(), 1);
    Undo();
    EXPECT_EQ(Aktuell(), 0);
    Redo();
    Redo();
    EXPECT_EQ(Aktuell(), 5);
}

// A push that finds the state as saved (a list's entry picked again) keeps
// no step, also when the checks and the selection marked the entries since;
// the same state taken from another program is no match.
TEST_F(UndoRingTest, AnUnchangedStateIsNoStep)
{
    TP& programm = Data.K[AktKanal].P[AktProgramm];
    programm.SZ = {NewSZEntry()};
    EXPECT_TRUE(UndoPush());
    EXPECT_FALSE(UndoPush());
    programm.SZ[0].Selected = 1;
    programm.SZ[0].Code = 130;
    programm.SZ[0].GraphMark = 1;
    programm.SZFehler = 1;
    Data.AstroTab.Fehler = 1;
    EXPECT_FALSE(UndoPush());
    EXPECT_EQ(UndoPos, 2);
    EXPECT_EQ(UndoTop, 2);
    programm.SZ[0].Zu = 1;
    EXPECT_TRUE(UndoPush());
    EXPECT_EQ(UndoPos, 3);

    Data.K[AktKanal].P[AktProgramm + 1] = programm;
    ++AktProgramm;
    EXPECT_TRUE(UndoPush());
}

// An arrow held on one open editor pushes its run: the run is one step,
// however long, and the states before it stay in the ring.
TEST_F(UndoRingTest, ARunOfStepsIsOneStep)
{
    constexpr uint64_t Lauf = 7;
    for (int n = 1; n <= 3; ++n) {
        Marke(n);
        UndoPush();
    }
    for (int n = 4; n <= 30; ++n) {
        Marke(n);
        EXPECT_TRUE(UndoPush(Lauf));
    }
    EXPECT_EQ(UndoPos, 5);
    EXPECT_EQ(UndoTop, 5);
    Undo();
    EXPECT_EQ(Aktuell(), 3) << "Undo takes the whole run back";
    Undo();
    Undo();
    Undo();
    EXPECT_EQ(Aktuell(), 0) << "the states before the run are kept";
    for (int i = 0; i < 4; ++i)
        Redo();
    EXPECT_EQ(Aktuell(), 30);
}

// What ends a run: an Undo or Redo, or a change of another kind between two
// steps; after it the next step of the same run is a change of its own.
TEST_F(UndoRingTest, ARunEndsAtAnythingBetweenItsSteps)
{
    constexpr uint64_t Lauf = 3;
    struct Case {
        const char* what;
        std::function<void()> between;
        int stepsAfter; // states the run's next step gives
    };
    const Case cases[] = {
        {"an Undo and a Redo", [] { Undo(); Redo(); }, 3},
        {"another change", [] { Marke(50); UndoPush(); }, 4},
        {"the same run again", [] {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Marke(0);
        UndoReset();
        Marke(1);
        UndoPush(Lauf);
        ASSERT_EQ(UndoPos, 2);
        c.between();
        Marke(60);
        UndoPush(Lauf);
        EXPECT_EQ(UndoPos, c.stepsAfter);
        EXPECT_EQ(UndoTop, UndoPos);
    }
}

// A run that comes back where it started changed nothing: it keeps no step,
// and its next step away is one again.
TEST_F(UndoRingTest, ARunBackWhereItStartedKeepsNoStep)
{
    constexpr uint64_t Lauf = 9;
    Marke(4);
    UndoPush();
    Marke(5);
    UndoPush(Lauf);
    Marke(6);
    UndoPush(Lauf);
    EXPECT_EQ(UndoPos, 3);
    Marke(5);
    UndoPush(Lauf);
    Marke(4);
    UndoPush(Lauf);
    EXPECT_EQ(UndoPos, 2);
    EXPECT_EQ(UndoTop, 2);
    Marke(5);
    UndoPush(Lauf);
    EXPECT_EQ(UndoPos, 3);
    Undo();
    EXPECT_EQ(Aktuell(), 4);
    Undo();
    EXPECT_EQ(Aktuell(), 0);
}

TEST_F(UndoRingTest, UndoRestoresEntriesAndTheLightSensorBlockOfTheCurrentChannelOnly)
{
    TSchaltzeit e = NewSZEntry();
    e.Ze = TZeit{6, 0, 0};
    e.We = 0x80;
    TK& kanal = Data.K[AktKanal];
    kanal.P[AktProgramm].SZ = {e};
    kanal.P[AktProgramm].DB = {NewDBEntry()};
    kanal.VE = TZeit{0, 5, 0};
    kanal.L[1][7] = 300;
    UndoPush();
    const TK saved = kanal;

    kanal.P[AktProgramm].SZ.push_back(e);
    kanal.P[AktProgramm].SZ[0].Zu = 1;
    kanal.P[AktProgramm].DB.clear();
    kanal.VE = TZeit{0, 9, 0};
    kanal.VA = TZeit{0, 9, 0};
    kanal.L[1][7] = 99;
    kanal.Kf = 1; // not part of a saved state
    kanal.P[0].LE = 77; // another program
    UndoPush();

    Undo();
    EXPECT_EQ(kanal.P[AktProgramm], saved.P[AktProgramm]);
    EXPECT_EQ(kanal.VE, saved.VE);
    EXPECT_EQ(kanal.VA, saved.VA);
    EXPECT_EQ(kanal.L, saved.L);
    EXPECT_EQ(kanal.Kf, 1);
    EXPECT_EQ(kanal.P[0].LE, 77);

    // The ring holds its own copy: editing after the undo does not reach it.
    kanal.P[AktProgramm].SZ.clear();
    Redo();
    Undo();
    EXPECT_EQ(kanal.P[AktProgramm].SZ, saved.P[AktProgramm].SZ);
}

// The astro page changes the location, the favourites, the own table and
// the astro fields of any channel, not only of the current one; each such
// change is one step back.
TEST_F(UndoRingTest, UndoRestoresTheAstroSettingsOfTheProject)
{
    UndoReset();
    const TData before = Data;
    const struct {
        const char* what;
        void (*change)();
    } changes[] = {
        {"location", [] { Data.Ort = TOrt{3, 4, -58, -34, 9, 1, 2}; }},
        {"time zone", [] { Data.Ort.Zz = 20; }},
        {"offsets of channel 2", [] { Data.K[2].OM = -30, Data.K[2].OA = 45; }},
        {"mode and twilight", [] { Data.K[1].Mo = 3, Data.K[1].AZ = 2, Data.K[1].IM = 1; }},
        {"pulse length", [] { Data.K[1].IZ = TZeit{0, 3, 30}; }},
        {"own table switch", [] { Data.AstroTab.En = 1; }},
        {"own table rows", [] { Data.AstroTab.T[366].A = TZeit{8, 45, 0}, Data.AstroTab.Na = "NBN"; }},
        {"favourite", [] { Data.Fav[0].Name = QStringLiteral("HOME"); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        UndoPush();
    }
    for (int i = 0; i < static_cast<int>(std::size(changes)); ++i)
        Undo();
    EXPECT_EQ(Data.Ort, before.Ort);
    EXPECT_EQ(Data.Fav, before.Fav);
    EXPECT_EQ(Data.AstroTab, before.AstroTab);
    EXPECT_EQ(Data.K[1].Mo, before.K[1].Mo);
    EXPECT_EQ(Data.K[1].IZ, before.K[1].IZ);
    EXPECT_EQ(Data.K[2].OM, before.K[2].OM);
    EXPECT_EQ(Data.K[2].OA, before.K[2].OA);
    // Step by step forward again: the time zone comes back with its step.
    Redo();
    Redo();
    EXPECT_EQ(Data.Ort.Zz, 20);
    EXPECT_EQ(Data.Ort.Br, -34);
    EXPECT_EQ(Data.K[2].OM, before.K[2].OM);
}

// Everything that reads the favourites (location list, file, CSV, printout,
// device image) takes the first CountFavourites() of them; a state with a
// gap would drop a named favourite and pass on a nameless one.
TEST_F(UndoRingTest, FavouritesComeBackCompactedWhateverWasSaved)
{
    Data.Fav[0].Name = QStringLiteral("ALPHA");
    Data.Fav[1].Name = QStringLiteral("BRAVO");
    Data.Fav[2].Name = QStringLiteral("CHARLIE");
    UndoReset();
    // A name cleared in the favourites dialog: the gap is pushed before the
    // dialog closes the gaps.
    Data.Fav[0].Name.clear();
    Data.Fav[0].Br = 40;
    UndoPush();
    CompactFavourites();
    Data.K[1].Mo = 3;
    UndoPush();
    for (bool (*step)() : {Undo, Redo, Undo}) {
        step();
        EXPECT_EQ(Data.Fav[0].Name, QStringLiteral("BRAVO"));
        EXPECT_EQ(Data.Fav[1].Name, QStringLiteral("CHARLIE"));
        EXPECT_EQ(Data.Fav[2], NewFavorit());
        EXPECT_EQ(CountFavourites(), 2);
    }
}

TEST_F(UndoRingTest, NoCurrentChannelMeansNothingToSaveOrRestore)
{
    AktKanal = 0;
    UndoReset();
    EXPECT_EQ(UndoPos, 0);
    EXPECT_EQ(UndoTop, 0);
    UndoPush();
    Undo();
    Redo();
    EXPECT_EQ(UndoPos, 0);
}

TEST_F(UndoRingTest, ClearingEmptiesTheEntryListsAndResetsTheCopyBufferFavourites)
{
    Data.K[AktKanal].P[AktProgramm].SZ = {NewSZEntry()};
    UndoPush();
    ClearUndoRing();
    for (const TDatenCopy& state : UndoRing)
        EXPECT_TRUE(state.Programm.SZ.empty() && state.Programm.DB.empty());

    CopyBuffer.Programm.SZ = {NewSZEntry()};
    CopyBuffer.Programm.DB = {NewDBEntry()};
    CopyBuffer.Favoriten[3].Name = QStringLiteral("Oslo");
    ClearCopyBuffer();
    EXPECT_TRUE(CopyBuffer.Programm.SZ.empty());
    EXPECT_TRUE(CopyBuffer.Programm.DB.empty());
    TFav defaults;
    InitFavourites(defaults);
    EXPECT_EQ(CopyBuffer.Favoriten, defaults);
}

} // namespace
