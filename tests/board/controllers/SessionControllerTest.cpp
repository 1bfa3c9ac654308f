// One game on the manual clock: a swipe through its tweens, the spawn, the saved row and the
// end of the game; resuming, damaged rows, and a teardown in the middle of a move.
#include <gtest/gtest.h>

#include "board/controllers/SessionController.h"
#include "framework/services/persistence/CorePersistenceService.h"
#include "framework/services/persistence/DatabaseService.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/render/WorldRenderer.h"
#include "shell/save/SaveService.h"
#include "tests/board/BoardFixture.h"

namespace {

using BoardTesting::BoardFixture;

// A typical test runs one game by hand: it puts a row in the recording services, calls StartGame,
// swipes, and steps the clock by frames or seconds, so tweens and spawns advance as far as it
// asks. Results are read from the session's block grid, the states with their frames, and what the
// services recorded.
class SessionTest : public BoardFixture {
protected:
    // Places `count` blocks one after another through the spawn controller, each on the otherwise
    // unchanged board (the placed block is taken away again), and counts the 6s among them.
    int SixesAmongSpawns(int count) {
        SessionData& data = session();
        int sixes = 0;
        for (int i = 0; i < count; ++i) {
            const auto before = Levels();
            // Setting the state directly skips the swipe, so a spawn is the sole change between
            // the two snapshots.
            data.SetState(SessionState::NEW_BLOCK);
            StepFrames(1);
            const auto after = Levels();
            int placed = 0;
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y)
                    if (!before[x][y] && after[x][y]) {
                        placed = after[x][y];
                        // The slot holds the pointer Reset is called through, so it is cleared
                        // afterwards. Emptying the cell gives the next round the same free cells.
                        data.blocks[x][y]->Reset();
                        data.blocks[x][y] = nullptr;
                    }
            EXPECT_TRUE(placed == 1 || placed == 2) << "spawn " << i;
            sixes += placed == 2;
            StepFrames(2);  // back to READY
        }
        return sixes;
    }
};


int CountBlocks(const BoardRules::Levels& levels) {
    int n = 0;
    for (const auto& column : levels)
        for (int level : column) n += level != 0;
    return n;
}

TEST_F(SessionTest, SwipeTweensThenSpawnsAfterTheLongestTweenAndSavesTheRow) {
    LessonDone();
    // Rows are given top first, left to right, while Levels() is indexed [x][y] with y = 0 at the
    // bottom. The two 3s here are therefore (0, 0) and (3, 0).
    SaveRow({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 1}});
    main->StartGame();
    ASSERT_EQ(Levels()[0][0], 1);
    EXPECT_EQ(services->startEvents, std::vector<std::string>{"resume"});

    SlideRight();
    const auto moving = FrameOf(SessionState::MOVING);
    ASSERT_TRUE(moving);
    EXPECT_EQ(FrameOf(SessionState::MOVE_CHECK), moving);
    EXPECT_EQ(services->sounds, std::vector<std::string>{"Sounds/Game/SWIPE"});
    // The block on (0, 0) travels three cells: 0.3 s, then 0.05 s, then two frames.
    StepSeconds(0.2f);
    EXPECT_EQ(session().GetState(), SessionState::MOVING);
    StepSeconds(0.4f);
    const auto spawn = FrameOf(SessionState::NEW_BLOCK);
    ASSERT_TRUE(spawn);
    const int waited = *spawn - *moving;
    // 0.35 s is 21 frames at 60 per second (18 + 3), plus the two frames of waiting; the upper
    // bound allows one more for rounding of the clock.
    EXPECT_GE(waited, 21 + 2);
    EXPECT_LE(waited, 21 + 3);
    // NEW_BLOCK comes from an end-of-frame call; the next frame's pass places the block.
    EXPECT_EQ(FrameOf(SessionState::SESSION_CHECK), *spawn + 1);
    EXPECT_EQ(session().GetState(), SessionState::READY);

    const auto levels = Levels();
    EXPECT_EQ(levels[3][0], 2);
    EXPECT_EQ(CountBlocks(levels), 2);
    EXPECT_EQ(services->sounds, (std::vector<std::string>{"Sounds/Game/SWIPE", "Sounds/Game/MERGE"}));
    EXPECT_TRUE(session().hasMerge);
    // The merge's 6 and the spawn's face.
    int spawned = 0;
    // The spawn lands on a free cell that is not known beforehand, so it is found as the one block
    // besides the merged one on (3, 0). It may be a 3 or a 6, since the merge has already set
    // hasMerge.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (!(x == 3 && y == 0) && levels[x][y]) spawned = BoardRules::Face(levels[x][y]);
    EXPECT_EQ(SessionMeta::Score(), 6 + spawned);

    ASSERT_TRUE(services->row);
    const auto row = Platform::Json::Json::parse(*services->row);
    EXPECT_EQ(row["state"], 0);
    EXPECT_EQ(row["hasMerge"], true);
    EXPECT_EQ(row["hasActiveGame"], true);
    // The saved grid is column first like Levels(), so [3][0] is the bottom right cell.
    EXPECT_EQ(row["simplifiedGridBlocks"][3][0], 2);
    EXPECT_EQ(row["simplifiedGridBlocks"][0][0], 0);
}

TEST_F(SessionTest, SpawnsAreThreesUntilTheFirstMergeThenOneInFourIsASix) {
    LessonDone();
    // A fixed seed makes the draws repeat from run to run, so the bounds below cannot fail by
    // chance on some runs.
    Platform::Random::InitState(7);
    SaveRow({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 1}});
    main->StartGame();
    ASSERT_FALSE(session().hasMerge);
    EXPECT_EQ(SixesAmongSpawns(200), 0);

    SlideRight();  // the two 3s merge
    StepSeconds(0.6f);
    ASSERT_TRUE(session().hasMerge);
    const int sixes = SixesAmongSpawns(400);
    // The spread is the square root of 400 x 0.25 x 0.75, about 8.7, and 3.5 of those are about
    // 30.
    EXPECT_GE(sixes, 70);  // 100 expected; about 3.5 standard deviations either way
    EXPECT_LE(sixes, 130);
}

TEST_F(SessionTest, AGameResumedAfterItsFirstMergeSpawnsSixesFromItsFirstSpawn) {
    LessonDone();
    Platform::Random::InitState(11);
    SaveRow({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}}, true);
    main->StartGame();
    ASSERT_TRUE(session().hasMerge);
    const int sixes = SixesAmongSpawns(400);
    EXPECT_GE(sixes, 70);
    EXPECT_LE(sixes, 130);
}

TEST_F(SessionTest, AMoveWithSeveralMergesScoresAndPlaysEachArrival) {
    LessonDone();
    // In the bottom row the pair of 6s merges on x = 3 and the pair of 3s on x = 2; the new 6 next
    // to the 12 shows each pair merging once per move.
    SaveRow({{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 2, 2}});
    main->StartGame();
    SlideRight();
    StepSeconds(0.6f);
    ASSERT_EQ(session().GetState(), SessionState::READY);
    const auto levels = Levels();
    EXPECT_EQ(levels[3][0], 3);  // 6 + 6 -> 12
    EXPECT_EQ(levels[2][0], 2);  // 3 + 3 -> 6
    EXPECT_EQ(levels[1][0], 0);
    EXPECT_EQ(levels[3][1], 1);  // the lone 3 slid to the wall unmerged
    EXPECT_EQ(CountBlocks(levels), 4);  // three left after the move, plus the spawn
    int merges = 0;
    for (const auto& sound : services->sounds) merges += sound == "Sounds/Game/MERGE";
    EXPECT_EQ(merges, 2);
    int spawned = 0;
    // Leaves out the three cells settled by the move, (2, 0), (3, 0) and (3, 1); what remains is
    // the spawn.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (!(y == 0 && x >= 2) && !(x == 3 && y == 1) && levels[x][y]) spawned = BoardRules::Face(levels[x][y]);
    EXPECT_EQ(SessionMeta::Score(), 12 + 6 + spawned);
    EXPECT_TRUE(session().hasMerge);
    ASSERT_TRUE(services->row);
    const auto row = Platform::Json::Json::parse(*services->row);
    EXPECT_EQ(row["simplifiedGridBlocks"][3][0], 3);
    EXPECT_EQ(row["simplifiedGridBlocks"][2][0], 2);
}

TEST_F(SessionTest, TilesShownOnceAreNeverReadFromDiskAgain) {
    UseRealAssets();
    LessonDone();
    SaveRow({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 2}});
    main->StartGame();
    StepFrames(1);  // the first frame shows the 3 and the 6
    // Taken after the first frame, when both faces have been shown, so their first load is not
    // counted.
    const auto shown = Platform::Resources::DiskTouches();
    SlideRight();  // nothing merges: the 3 travels, a 3 is spawned
    StepSeconds(0.6f);
    // If the spawned 3 stands in the bottom row, this swipe may merge two 3s, which gives a 6. The
    // second spawn is a 3 or a 6 too, so no new face can appear.
    SlideLeft();
    StepSeconds(0.6f);
    ASSERT_EQ(session().GetState(), SessionState::READY);
    EXPECT_EQ(Platform::Resources::DiskTouches(), shown);
}

TEST_F(SessionTest, SwipeThatMovesNothingPlaysTheRefusalAndSavesNothing) {
    LessonDone();
    SaveRow({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 2}});
    main->StartGame();
    SlideRight();
    StepFrames(2);
    EXPECT_EQ(services->sounds, std::vector<std::string>{"Sounds/Game/CAN_NOT_SWIPE"});
    EXPECT_EQ(session().GetState(), SessionState::READY);
    EXPECT_FALSE(FrameOf(SessionState::MOVING));
    EXPECT_EQ(services->saves, 0);
}

TEST_F(SessionTest, FullBoardWithoutPairsEndsTheGameOnceAndRemovesTheRow) {
    LessonDone();
    // Left packs the bottom row; the spawn fills (3, 0) with a 3 and nothing can merge.
    SaveRow({{7, 8, 7, 8}, {5, 6, 5, 6}, {3, 4, 3, 4}, {0, 2, 1, 2}});
    main->StartGame();
    // Set after the resume so the final score is known: no merge has happened, the spawn must be a
    // 3, and 500 + 3 = 503.
    SessionMeta::SetScore(500);
    SlideLeft();
    StepSeconds(0.5f);
    EXPECT_EQ(session().GetState(), SessionState::GAME_OVER);
    EXPECT_FALSE(services->row);
    EXPECT_EQ(SessionMeta::Score(), 503);
    EXPECT_EQ(SessionMeta::Stats().lastScore, 503);
    EXPECT_TRUE(Contexts::sharedInstance().meta->isEndSession());

    // The screen clears the flag; the game stays over without a second end.
    Contexts::sharedInstance().meta->isEndSession(false);
    StepFrames(30);
    int overs = 0;
    for (const auto& s : services->sounds) overs += s == "Sounds/Game/GAME_OVER";
    EXPECT_EQ(overs, 1);

    // The end of the game has already removed the row, so one is put back to make the removal at
    // teardown visible.
    services->row = "{}";
    main->DestroyGame();
    EXPECT_FALSE(services->row) << "a finished game removes its row at teardown too";
}

// Every way of starting again after a game over: only "See result" clears the end flag itself;
// the others tear down and start over while it is still set. Each new game starts with the flag
// cleared and its own end is handled (sound, last score).
TEST_F(SessionTest, EveryRestartAfterAGameOverStartsCleanAndEndsAgain) {
    struct Way {
        const char* name;
        // False leaves the end flag set through DestroyGame and up to the next StartGame.
        bool flagClearedByTheScreen;
        int framesBeforeTheNewGame;
    };
    const Way ways[] = {
        {"see result", true, 0},
        {"in-game restart button", false, 2},
        {"settings restart", false, 2},
        {"settings home then play", false, 40},
    };
    const std::vector<std::vector<int>> full{{7, 8, 7, 8}, {5, 6, 5, 6}, {3, 4, 3, 4}, {0, 2, 1, 2}};
    // Stores the row anew each time, because a finished game removes it. The flag is checked
    // straight after StartGame, which is where a leftover from the last game would show.
    auto playToTheEnd = [&](int score) {
        SaveRow(full);
        main->StartGame();
        EXPECT_FALSE(Contexts::sharedInstance().meta->isEndSession());
        SessionMeta::SetScore(score);
        SlideLeft();
        StepSeconds(0.5f);
        EXPECT_EQ(session().GetState(), SessionState::GAME_OVER);
    };
    LessonDone();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        services->sounds.clear();
        playToTheEnd(500);
        ASSERT_TRUE(Contexts::sharedInstance().meta->isEndSession());
        if (way.flagClearedByTheScreen) Contexts::sharedInstance().meta->isEndSession(false);
        main->DestroyGame();
        StepFrames(way.framesBeforeTheNewGame);

        // A second starting score tells the two ends apart: 900 + 3 = 903 can come only from the
        // new game.
        playToTheEnd(900);
        EXPECT_EQ(SessionMeta::Stats().lastScore, 903);
        EXPECT_TRUE(Contexts::sharedInstance().meta->isEndSession());
        int overs = 0;
        for (const auto& sound : services->sounds) overs += sound == "Sounds/Game/GAME_OVER";
        EXPECT_EQ(overs, 2);
        main->DestroyGame();
    }
}

// Over is over, whatever the active flag of the row says.
TEST_F(SessionTest, ASavedGameThatIsOverIsNotResumed) {
    LessonDone();
    // Three blocks are stored because a new game starts with two, so the block count tells a
    // resume from a fresh start.
    SaveRow({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 3, 0}, {1, 0, 0, 1}});
    auto json = Platform::Json::Json::parse(*services->row);
    for (int state : {static_cast<int>(SessionState::GAME_OVER), static_cast<int>(SessionState::END)}) {
        SCOPED_TRACE(state);
        json["state"] = state;
        json["hasActiveGame"] = true;
        services->row = json.dump();
        services->startEvents.clear();
        main->StartGame();
        EXPECT_EQ(services->startEvents, std::vector<std::string>{"start"});
        EXPECT_EQ(session().GetState(), SessionState::READY);
        EXPECT_EQ(CountBlocks(Levels()), 2);
        main->DestroyGame();
    }
}

TEST_F(SessionTest, ResumedGameKeepsBlocksScoreAndMergeFlag) {
    LessonDone();
    SessionMeta::SetScore(321);
    SessionMeta::Stats().gameIndex = 4;
    SaveRow({{0, 0, 0, 14}, {0, 0, 0, 0}, {0, 3, 0, 0}, {1, 0, 0, 0}}, true);
    main->StartGame();
    const auto levels = Levels();
    EXPECT_EQ(levels[3][3], 14);
    EXPECT_EQ(levels[1][1], 3);
    EXPECT_EQ(levels[0][0], 1);
    EXPECT_EQ(CountBlocks(levels), 3);
    // Level 1 shows 3 and each level doubles it: level 14 is 3 x 2^13 = 24576.
    EXPECT_EQ(session().blocks[3][3]->text->text(), "24576");
    EXPECT_TRUE(session().hasMerge);
    EXPECT_EQ(session().GetState(), SessionState::READY);
    EXPECT_EQ(SessionMeta::Score(), 321);
    EXPECT_EQ(SessionMeta::Stats().gameIndex, 4);
    EXPECT_EQ(services->startEvents, std::vector<std::string>{"resume"});
}

TEST_F(SessionTest, NewGameCountsTheGameAndResetsTheScoreOnly) {
    LessonDone();
    SessionMeta::SetScore(77);
    Contexts::sharedInstance().meta->ReplaceHighScore(90);
    main->StartGame();
    EXPECT_EQ(services->startEvents, std::vector<std::string>{"start"});
    EXPECT_EQ(session().sessionGameIndex, 1);
    // The session keeps index 1 while the counter has moved on to 2; a resumed game leaves the
    // counter as it is.
    EXPECT_EQ(SessionMeta::Stats().gameIndex, 2);
    EXPECT_EQ(SessionMeta::Score(), 0);
    EXPECT_EQ(Contexts::sharedInstance().meta->highScore()->value, 90);
    EXPECT_EQ(CountBlocks(Levels()), 2);
    EXPECT_EQ(services->popupShows, 1);
}

TEST_F(SessionTest, ReadyTeardownKeepsTheRowAndReturnsEveryView) {
    LessonDone();
    SaveRow({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 1}});
    main->StartGame();
    SessionMeta::SetScore(42);
    // DestroyGame clears main->sessionData, so this pointer is needed to read what teardown wrote
    // into the session.
    auto kept = main->sessionData;
    main->DestroyGame();
    EXPECT_TRUE(services->row);
    EXPECT_EQ(main->sessionData, nullptr);
    EXPECT_EQ(kept->lastScore, 42);
    EXPECT_FALSE(kept->hasActiveGame);
    EXPECT_EQ(services->endEvents, 1);
    for (Platform::GameObject* o : Platform::GameObject::All())
        if (o->GetComponent<ViewControllerBasic>()) {
            EXPECT_FALSE(o->activeSelf()) << o->name();
        }
    main->DestroyGame();
    EXPECT_EQ(services->endEvents, 1) << "a second teardown does nothing";
}

TEST_F(SessionTest, TeardownDuringAMoveStopsItsArrivalsAndPendingSpawn) {
    LessonDone();
    SaveRow({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 1}});
    main->StartGame();
    SlideRight();
    // Three frames are about 0.05 s, well inside the 0.3 s the block needs for its three cells.
    StepFrames(3);
    ASSERT_EQ(session().GetState(), SessionState::MOVING);
    main->DestroyGame();
    for (Platform::GameObject* o : Platform::GameObject::All())
        if (o->GetComponent<BlockView>()) {
            EXPECT_FALSE(o->activeSelf());
        }

    // Without a row the next start is a new game with score 0, so points from the old move would
    // stand out.
    services->row.reset();
    main->StartGame();
    ASSERT_EQ(SessionMeta::Score(), 0);
    services->sounds.clear();
    states.clear();
    // Longer than the whole old move with its pause and spawn, about 0.4 s, so anything still
    // pending would have run.
    StepSeconds(1.0f);
    EXPECT_TRUE(services->sounds.empty()) << "no merge sound of the old move";
    EXPECT_EQ(SessionMeta::Score(), 0);
    EXPECT_TRUE(states.empty()) << "no NEW_BLOCK of the old move";
    EXPECT_EQ(CountBlocks(Levels()), 2);
}

struct DamagedRow {
    const char* name;
    std::string row;
    const char* logged;
};

class DamagedRowTest : public SessionTest, public ::testing::WithParamInterface<DamagedRow> {};

TEST_P(DamagedRowTest, IsLoggedAndReplacedByANewGame) {
    LessonDone();
    services->row = GetParam().row;
    main->StartGame();
    EXPECT_TRUE(HasLog(GetParam().logged, Platform::LogType::Error)) << GetParam().name;
    EXPECT_EQ(services->startEvents, std::vector<std::string>{"start"});
    EXPECT_EQ(CountBlocks(Levels()), 2);
    EXPECT_EQ(session().GetState(), SessionState::READY);
}

// A std::string, so that + can join it to the raw literals around it; two plain literals cannot be
// added.
const std::string kFour = "[0,0,0,0]";
// Each row breaks one rule and is otherwise readable. Level 15 is one above the 14 that a resumed
// game accepts, and the logged index is [column][row].
INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedRowTest,
    ::testing::Values(
        DamagedRow{"three columns", R"({"simplifiedGridBlocks":[)" + kFour + "," + kFour + "," + kFour + R"(],"hasActiveGame":true})",
                   "simplifiedGridBlocks has 3 columns"},
        DamagedRow{"short column", R"({"simplifiedGridBlocks":[)" + kFour + "," + kFour + "," + kFour + R"(,[0,0,0]],"hasActiveGame":true})",
                   "simplifiedGridBlocks column 3 has 3 rows"},
        DamagedRow{"level 15", R"({"simplifiedGridBlocks":[[0,0,0,15],)" + kFour + "," + kFour + "," + kFour + R"(],"hasActiveGame":true})",
                   "simplifiedGridBlocks[0][3] is 15"},
        DamagedRow{"negative level", R"({"simplifiedGridBlocks":[)" + kFour + ",[0,-1,0,0]," + kFour + "," + kFour + R"(],"hasActiveGame":true})",
                   "simplifiedGridBlocks[1][1] is -1"},
        DamagedRow{"unknown state", R"({"simplifiedGridBlocks":[)" + kFour + "," + kFour + "," + kFour + "," + kFour + R"(],"state":12,"hasActiveGame":true})",
                   "session_data.state"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "three
        // columns" becomes three_columns.
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST_F(SessionTest, StoredNonReadyStateResumesInReady) {
    LessonDone();
    SaveRow({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 1}});
    auto json = Platform::Json::Json::parse(*services->row);
    // The state in the row is dropped on load: the game comes up READY, and the swipe below shows
    // that it takes input.
    json["state"] = 3;
    services->row = json.dump();
    main->StartGame();
    EXPECT_EQ(session().GetState(), SessionState::READY);
    SlideRight();
    EXPECT_TRUE(FrameOf(SessionState::MOVING));
}

TEST_F(SessionTest, StartingOverARunningGameTearsItDownFirst) {
    LessonDone();
    main->StartGame();
    main->StartGame();
    EXPECT_EQ(services->endEvents, 1);
    int active = 0;
    // Tiles of the empty board carry a BlockView too, hence 16 + 2. Pooled views are inactive and
    // fall out of the count; two live boards would give 36.
    for (Platform::GameObject* o : Platform::GameObject::All())
        if (o->GetComponent<BlockView>() && o->activeInHierarchy()) ++active;
    EXPECT_EQ(active, 16 + 2) << "one board of tiles and two blocks";
}

TEST_F(SessionTest, StartsFiveFramesAfterStartUpCompletes) {
    LessonDone();
    main->OnInitializationCompleted();
    StepFrames(4);
    EXPECT_EQ(main->sessionData, nullptr);
    // Six frames in all, one more than the five of the delay, so the check does not hang on the
    // order of work within a frame.
    StepFrames(2);
    EXPECT_NE(main->sessionData, nullptr);
}

TEST(MiniBusTest, PublishesToACopyInSubscriptionOrder) {
    std::vector<int> calls;
    MiniBus::Handler second{[&](const MiniBus::Arguments&) { calls.push_back(2); }};
    MiniBus::Handler first{[&](const MiniBus::Arguments&) {
        calls.push_back(1);
        MiniBus::UnsubscribeFromEvent(GameEvent::SESSION_STATE_CHANGED, second);
    }};
    MiniBus::SubscribeToEvent(GameEvent::SESSION_STATE_CHANGED, first);
    MiniBus::SubscribeToEvent(GameEvent::SESSION_STATE_CHANGED, second);
    // first removes second during this publish, yet second still runs because the list was copied:
    // calls is 1, 2. The next publish adds only 1.
    MiniBus::PublishGameEvent(GameEvent::SESSION_STATE_CHANGED, {});
    MiniBus::PublishGameEvent(GameEvent::SESSION_STATE_CHANGED, {});
    // The handlers capture locals of this test by reference, so none may stay subscribed after it
    // returns.
    MiniBus::UnsubscribeFromEvent(GameEvent::SESSION_STATE_CHANGED, first);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

}  // namespace


namespace {

// The same game through the save service and the key/data store, across a restart.
class StoreBacked : public BoardTesting::RecordingServices {
public:
    // Not owned. The overrides call through it, so it must be set before a game starts, and the
    // store must outlive their use.
    SaveService* save = nullptr;
    std::shared_ptr<SessionData> LoadSessionData() override { return save->LoadSessionData(); }
    void SaveSessionData(SessionData& data, bool flush) override { save->SaveSessionData(&data, flush); }
    void RemoveSessionData(bool flush) override { save->RemoveSessionData(flush); }
};

// Opening goes from the database up, since core is built on db and save on both; closing goes the
// other way. The members stand in the same order, so they are destroyed from save down to db.
struct Store {
    Zelt::Framework::Services::DatabaseService db;
    std::unique_ptr<Zelt::Framework::Services::CorePersistenceService> core;
    std::unique_ptr<SaveService> save;
    explicit Store(Zelt::Framework::Services::Mono::IMonoService* hub) {
        db.OnInit();
        core = std::make_unique<Zelt::Framework::Services::CorePersistenceService>(db);
        core->OnInit();
        save = std::make_unique<SaveService>(&db, core.get(), hub);
        save->OnInit();
    }
    ~Store() {
        save->OnDestroy();
        core->OnDestroy();
        db.OnDestroy();
    }
};

TEST_F(SessionTest, GameInProgressSurvivesARestartThroughTheStore) {
    LessonDone();
    BoardRules::Levels before{};
    {
        Store store(hub.get());
        // Hides the fixture's services pointer in this block, so the row is looked for in the
        // database and not in the recorder.
        auto services = std::make_unique<StoreBacked>();
        services->save = store.save.get();
        services->Mono(hub.get());
        SessionServices::Install(std::move(services));
        SessionData start = RowData({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 1}});
        store.save->SaveSessionData(&start, false);
        main->StartGame();
        SlideRight();
        StepSeconds(0.6f);
        ASSERT_EQ(session().GetState(), SessionState::READY);
        before = Levels();
        const auto row = store.db.GetJson(SaveService::SessionDataKey);
        ASSERT_TRUE(row);
        EXPECT_EQ(Platform::Json::Json::parse(*row)["simplifiedGridBlocks"][3][0], 2);
        // A teardown in READY keeps the row, so the game in progress is still there for the next
        // start.
        main->DestroyGame();
        store.save->SetGameLaunched(true);
        // Written before the block ends, where the store and its services are closed; the second
        // Store below then plays the restarted program.
        store.save->SaveAll();
    }
    Store store(hub.get());
    auto services = std::make_unique<StoreBacked>();
    services->save = store.save.get();
    services->Mono(hub.get());
    // Has to come before StartGame: the services installed earlier point to the save service of
    // the closed store.
    SessionServices::Install(std::move(services));
    main->StartGame();
    EXPECT_EQ(Levels(), before);
    EXPECT_TRUE(session().hasMerge);
    main->DestroyGame();
}

}  // namespace
