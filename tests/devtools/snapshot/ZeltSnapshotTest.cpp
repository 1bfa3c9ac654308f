/*
 * Checks the snapshot singleton end to end: registered parts are taken in order, packed into one
 * compressed JSON file in the data directory, and the path is stored in PlayerPrefs and offered to
 * writers. Tests that look at content add parts, call TakeNow and unpack the file with
 * ReadSnapshot, so a wrong layer shows up as wrong text. File names come from the clock, which the
 * fixture fixes; a test that wants a second file must move it with SetClock. Other tests cover
 * failures, removal of the earlier file, logging from threads, and the chooser and error windows.
 */
#include "devtools/snapshot/ZeltSnapshot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/entityview/ViewController.h"
#include "board/views/EngineObjectCasts.h"
#include "devtools/console/ConsoleManifest.h"
#include "devtools/console/ZeltConsole.h"
#include "devtools/snapshot/AppSnapshot.h"
#include "devtools/snapshot/Base64.h"
#include "devtools/snapshot/ChooseSnapshotWriterWindow.h"
#include "devtools/snapshot/ContextsSnapshot.h"
#include "devtools/snapshot/LogSnapshot.h"
#include "devtools/snapshot/PreferencesSnapshot.h"
#include "devtools/snapshot/ScreenshotSnapshot.h"
#include "devtools/snapshot/ShareSheetSnapshotWriter.h"
#include "devtools/snapshot/SnapshotErrorOccuredWindow.h"
#include "devtools/snapshot/SnapshotTemplates.h"
#include "devtools/snapshot/SnapshotWriterButton.h"
#include "framework/pools/ListController.h"
#include "framework/serialization/EntitySerializationExtensions.h"
#include "framework/utils/Compression.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/json/JsonObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/WorldRenderer.h"
#include "platform/sdk/ShareSheet.h"
#include "tests/support/EngineFixture.h"
#include "world/contexts/Contexts.h"

namespace {

namespace fs = std::filesystem;
using namespace Zelt::Dev::Snapshot;
using Zelt::Framework::Utils::Compression;

std::string Text(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

// Reads a snapshot file back through every layer: part name -> its bytes.
std::vector<std::pair<std::string, std::string>> ReadSnapshot(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto json = Platform::Json::Json::parse(Text(Compression::Decompress(file)));
    std::vector<std::pair<std::string, std::string>> parts;
    // Each value is compressed on its own and then Base64 encoded, so decoding runs Base64 first
    // and Decompress second. The order of iteration is kept, since tests check parts by position.
    for (auto it = json.begin(); it != json.end(); ++it)
        parts.emplace_back(it.key(), Text(Compression::Decompress(Base64::Decode(it.value().get<std::string>()))));
    return parts;
}

// The failure comes from the callable handed to CompletedTask, not from building the part, so
// adding it works and the error appears only when the snapshot is taken.
class FailingPart : public ISnapshot {
public:
    std::string FileName() const override { return "Broken.txt"; }
    Platform::Task<std::vector<std::uint8_t>> Take() override {
        return CompletedTask([]() -> std::vector<std::uint8_t> { throw Platform::InvalidOperationException("part broke"); });
    }
};

class RecordingWriter : public ISnapshotWriter {
public:
    explicit RecordingWriter(std::string name) : name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    void Write(const std::string& path) override { written.push_back(path); }
    std::vector<std::string> written;

private:
    std::string name_;
};

class ZeltSnapshotTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseRealAssets();
        // Contexts are shared by the whole process, so they are emptied before and after each
        // test; leftover entities would change the expected "{}" texts.
        Contexts::sharedInstance().Reset();
        Platform::Sdk::ShareSheet::Reset();
        SetClock(Platform::DateTime(2024, 1, 1, 0, 0, 0, Platform::DateTimeKind::Utc));
    }
    void TearDown() override {
        // Destroying the singleton drops its parts and windows, so the next Instance() starts
        // empty.
        ZeltSnapshot::Destroy();
        Contexts::sharedInstance().Reset();
        EngineFixture::TearDown();
    }
    void SetClock(const Platform::DateTime& utc) {
        clock_ = std::make_shared<Platform::ManualWallClock>(utc.Ticks(), Platform::TimeSpan());
        // The old scope is released before the new one is built. A plain assignment would
        // construct the new scope first and destroy the old one after it, so the old destructor
        // would run while the new clock is in use.
        scoped_.reset();
        scoped_ = std::make_unique<Platform::ScopedWallClock>(clock_);
    }
    std::string TakeNow() {
        auto task = ZeltSnapshot::Instance().Take();
        // No frame is stepped here, so Take must finish before it returns. Result rethrows when
        // the task failed, so tests that expect a failure call Take themselves.
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    std::shared_ptr<Platform::ManualWallClock> clock_;
    std::unique_ptr<Platform::ScopedWallClock> scoped_;
};

TEST_F(ZeltSnapshotTest, TheFileIsNamedByTheClockAndDecodesThroughEveryLayer) {
    Platform::PlayerPrefs::SetString("tutorial_disabled", "1");
    auto& snapshot = ZeltSnapshot::Instance();
    snapshot.AddSnapshot(std::make_shared<AppSnapshot>());
    snapshot.AddSnapshot(std::make_shared<LogSnapshot>());
    snapshot.AddSnapshot(std::make_shared<PreferencesSnapshot>(std::vector<std::string>{"tutorial_disabled", "absent"}));
    snapshot.AddSnapshot(std::make_shared<ContextsSnapshot>());
    Platform::Log::Warning("before the snapshot");
    const std::string path = TakeNow();
    EXPECT_EQ(path, (dataDir() / "Snapshot133485408000000000.zelt").string());
    EXPECT_EQ(Platform::PlayerPrefs::GetString(ZeltSnapshot::LastSnapshotPathKey), path);
    EXPECT_TRUE(HasLog(path, Platform::LogType::Log));  // no window without Initialize: the path is logged

    // Parts come back in the order they were added, not by name: Logs.txt stands before
    // Database.txt.
    const auto parts = ReadSnapshot(path);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0], (std::pair<std::string, std::string>{"App.txt", "Version: 0.1.0"}));
    EXPECT_EQ(parts[1].first, "Logs.txt");
    EXPECT_EQ(parts[1].second.rfind("[01/01/2024 00:00:00] [Warning] before the snapshot\n", 0), 0u);
    EXPECT_EQ(parts[2], (std::pair<std::string, std::string>{"Database.txt", "tutorial_disabled\n1\n\n"}));
    EXPECT_EQ(parts[3].first, "Contexts.txt");
    EXPECT_EQ(parts[3].second, "Game Data: \n{}\n\n--------\n\nMeta Data: \n{}\n\n--------\n\nInput Data: \n{}\n\n--------\n\n"
                               "Quest Data: \n{}\n\n--------\n\n");
}

TEST_F(ZeltSnapshotTest, NoPartsGiveAnEmptyObjectAndAFailingPartGivesItsErrorText) {
    EXPECT_TRUE(ReadSnapshot(TakeNow()).empty());
    ZeltSnapshot::Destroy();
    auto& snapshot = ZeltSnapshot::Instance();
    snapshot.AddSnapshot(std::make_shared<FailingPart>());
    snapshot.AddSnapshot(std::make_shared<AppSnapshot>());
    const auto parts = ReadSnapshot(TakeNow());
    ASSERT_EQ(parts.size(), 2u);
    // A failing part keeps its entry and place, with the error as its content, and the part after
    // it is still taken.
    EXPECT_EQ(parts[0].second.rfind("Cannot take snapshot because of an error.\nInvalidOperationException: part broke\n", 0), 0u);
    EXPECT_EQ(parts[1].second, "Version: 0.1.0");
    EXPECT_TRUE(HasLog("part broke", Platform::LogType::Exception));
}

TEST_F(ZeltSnapshotTest, ARepeatedPartNameEndsTheSnapshotWithoutAFile) {
    auto& snapshot = ZeltSnapshot::Instance();
    snapshot.AddSnapshot(std::make_shared<AppSnapshot>());
    snapshot.AddSnapshot(std::make_shared<AppSnapshot>());
    // Adding two parts with one name is accepted; the clash appears when both are to be stored
    // under App.txt, so it is the task that fails and no path is stored.
    auto task = snapshot.Take();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.Result(), Platform::DuplicateKeyException);
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey(ZeltSnapshot::LastSnapshotPathKey));
    // Writers are checked earlier than parts: a second writer with the same name is refused by
    // AddWriter itself.
    EXPECT_THROW(snapshot.AddWriter(std::make_shared<RecordingWriter>("x")); snapshot.AddWriter(std::make_shared<RecordingWriter>("x")),
                 Platform::DuplicateKeyException);
}

TEST_F(ZeltSnapshotTest, OnlyTheNewestSnapshotFileStays) {
    const std::string first = TakeNow();
    // Five seconds later gives another file name, so the first file becomes the previous snapshot
    // to delete.
    SetClock(Platform::DateTime(2024, 1, 1, 0, 0, 5, Platform::DateTimeKind::Utc));
    const std::string second = TakeNow();
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    // The same instant gives the same name: the file is replaced, not deleted.
    EXPECT_EQ(TakeNow(), second);
    EXPECT_TRUE(fs::exists(second));
    for (const auto& entry : fs::directory_iterator(dataDir()))
        EXPECT_EQ(entry.path().extension(), entry.path().filename() == "prefs.json" ? ".json" : ".zelt") << entry.path();
}

TEST_F(ZeltSnapshotTest, AStoredPathIsDeletedOnlyWhenItIsASnapshotInTheDataDirectory) {
    // Each victim meets one of two conditions: the first has a valid snapshot name but lies one
    // level above the data directory, the second lies inside it but has another kind of name. Both
    // must hold before a stored path is deleted.
    const fs::path outside = dataDir().parent_path() / "Snapshot1.zelt";
    const fs::path notASnapshot = dataDir() / "gameDB";
    for (const fs::path& victim : {outside, notASnapshot}) {
        SCOPED_TRACE(victim.string());
        std::ofstream(victim) << "keep me";
        Platform::PlayerPrefs::SetString(ZeltSnapshot::LastSnapshotPathKey, victim.string());
        TakeNow();
        EXPECT_TRUE(fs::exists(victim));
        fs::remove(victim);
    }
    EXPECT_TRUE(ZeltSnapshot::IsSnapshotFileName("Snapshot133485408000000000.zelt"));
    // Each name breaks one rule: no digits, a letter among the digits, a lower-case start, text
    // after the extension, a directory in front.
    for (const char* name : {"Snapshot.zelt", "Snapshot12a.zelt", "snapshot1.zelt", "Snapshot1.zelt.bak", "x/Snapshot1.zelt"})
        EXPECT_FALSE(ZeltSnapshot::IsSnapshotFileName(name)) << name;
}

// A full disk shows only when the last buffered bytes are written, at close: the snapshot then
// fails, and the previous file and its stored path stay.
TEST_F(ZeltSnapshotTest, AWriteThatFailsAtCloseKeepsThePreviousSnapshot) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "No /dev/full to stand for a full disk.";
    ZeltSnapshot::Instance().AddSnapshot(std::make_shared<AppSnapshot>());
    const std::string first = TakeNow();
    SetClock(Platform::DateTime(2024, 1, 1, 0, 0, 5, Platform::DateTimeKind::Utc));
    const std::string next = ZeltSnapshot::SnapshotPath(Platform::DateTime::UtcNow());
    // Writes through this link reach /dev/full, which can be opened but reports no space when data
    // is flushed. The trick works only while the snapshot is first written under its final name
    // plus .tmp.
    fs::create_symlink("/dev/full", next + ".tmp");
    auto task = ZeltSnapshot::Instance().Take();
    ASSERT_TRUE(task.IsCompleted());
    // Unlike a part's error, which becomes text in the file, a failed write faults the whole task.
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_TRUE(HasLog("Cannot write the snapshot file", Platform::LogType::Exception));
    EXPECT_TRUE(fs::exists(first));
    EXPECT_EQ(Platform::PlayerPrefs::GetString(ZeltSnapshot::LastSnapshotPathKey), first);
    // symlink_status looks at the link itself rather than its target, so neither a leftover link
    // nor one renamed to the final name can go unnoticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(next)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(next + ".tmp")));
}

// The stored path may spell the new file differently ("./", a doubled slash): it is the same
// file, and it stays.
TEST_F(ZeltSnapshotTest, AStoredPathThatNamesTheNewFileDifferentlyKeepsIt) {
    const std::string path = TakeNow();
    for (const std::string& spelling : {(dataDir() / "." / fs::path(path).filename()).string(),
                                        dataDir().string() + "//" + fs::path(path).filename().string()}) {
        SCOPED_TRACE(spelling);
        // The stored path now counts as the previous snapshot. Compared as text it would differ
        // from the new one, and cleaning up would delete the file just written.
        Platform::PlayerPrefs::SetString(ZeltSnapshot::LastSnapshotPathKey, spelling);
        EXPECT_EQ(TakeNow(), path);  // the same instant: the same file, replaced
        EXPECT_TRUE(fs::exists(path));
        EXPECT_EQ(Platform::PlayerPrefs::GetString(ZeltSnapshot::LastSnapshotPathKey), path);
    }
}

// Log hooks of parts that are made and freed while other threads log (run under the address
// sanitizer, a call into a freed part is reported).
TEST_F(ZeltSnapshotTest, LogPartsComeAndGoWhileWorkersLog) {
    std::atomic<bool> stop{false};
    std::atomic<int> logged{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 2; ++t)
        workers.emplace_back([&] {
            while (!stop) {
                Platform::Log::Warning("from a worker");
                ++logged;
            }
        });
    while (logged < 20) std::this_thread::yield();
    // The loop goes on while either goal is unmet, so it makes at least 200 parts and also lasts
    // until the workers have logged 2000 times, however fast either side runs.
    for (int i = 0; i < 200 || logged < 2000; ++i) {
        auto part = std::make_unique<LogSnapshot>();
        std::this_thread::yield();
    }
    stop = true;
    for (auto& t : workers) t.join();
    // Each increment follows a finished Warning call, so logged can lag behind the real number but
    // not exceed it, which is why the check is for at least 2000.
    EXPECT_GE(CountLogs(Platform::LogType::Warning), 2000);
}

TEST_F(ZeltSnapshotTest, ThirtyErrorsAreRecordedThenOneNoticeWhileWarningsGoOn) {
    LogSnapshot log;
    for (int i = 1; i <= 35; ++i) {
        Platform::Log::Error("error " + std::to_string(i));
        Platform::Log::Warning("warning " + std::to_string(i));
    }
    const std::string text = log.Text();
    auto count = [&](const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("] [Error] error "), 30);
    EXPECT_EQ(count("] [Warning] warning "), 35);
    EXPECT_EQ(count("Too much errors, stopping logging errors."), 1);
    const auto notice = text.find("] Too much errors");
    // The notice stands between error 30 and warning 30, so it is written with the thirtieth error
    // and does not wait for the thirty-first.
    EXPECT_LT(text.find("] [Error] error 30\n"), notice);
    EXPECT_LT(notice, text.find("] [Warning] warning 30\n"));
    EXPECT_EQ(text.find("error 31"), std::string::npos);
}

TEST_F(ZeltSnapshotTest, TwoCamerasGiveOnePictureSideBySideAndNoneGivesTheFailureText) {
    auto parts = [&] {
        ZeltSnapshot::Destroy();
        ZeltSnapshot::Instance().AddSnapshot(std::make_shared<ScreenshotSnapshot>());
        return ReadSnapshot(TakeNow());
    };
    EXPECT_EQ(parts()[0].second.rfind("Cannot take snapshot because of an error.\nInvalidOperationException: There is no camera", 0), 0u);

    ASSERT_TRUE(Platform::Render::Renderer::Initialize());
    auto* left = Spawn<Platform::Camera>("Left");
    left->backgroundColor({1, 0, 0, 1});
    auto* right = Spawn<Platform::Camera>("Right");
    right->backgroundColor({0, 0, 1, 1});
    right->enabled(false);  // a switched-off camera still counts
    auto* hidden = Spawn<Platform::Camera>("Hidden");
    hidden->gameObject()->SetActive(false);
    const auto picture = ScreenshotSnapshot::Capture();
    // Two pictures of 1080 by 1920 side by side give 2 × 1080 = 2160; counting Hidden too would
    // give 3240. The two sampled pixels lie near opposite corners, one in each half.
    EXPECT_EQ(picture.width, 2160);
    EXPECT_EQ(picture.height, 1920);
    EXPECT_EQ(picture.At(10, 10), (Platform::Render::PixelImage::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(picture.At(2150, 1900), (Platform::Render::PixelImage::Pixel{0, 0, 255, 255}));
    const std::string png = parts()[0].second;
    // The header fields read below end at byte 25, so the size is checked first. After the 8-byte
    // signature and a 4-byte length, IHDR starts at 12, width and height take bytes 16 to 23, and
    // depth and colour type follow at 24 and 25.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The header: 8 bits a channel, colour type 2 (RGB, no alpha).
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(static_cast<int>(png[24]), 8);
    EXPECT_EQ(static_cast<int>(png[25]), 2);
    Platform::Render::Renderer::Shutdown();
}

TEST_F(ZeltSnapshotTest, AnEntityReferenceIsWrittenAsItsIndex) {
    auto& game = *Contexts::sharedInstance().game;
    GameEntity* target = game.CreateEntity();
    GameEntity* holder = game.CreateEntity();
    holder->AddTransitionGameState(target);
    ZeltSnapshot::Instance().AddSnapshot(std::make_shared<ContextsSnapshot>());
    const std::string text = ReadSnapshot(TakeNow())[0].second;
    const std::string head = "Game Data: \n";
    // The text starts with the 12-character heading, so the JSON runs from there to the first
    // separator: for "{}" the separator is found at 14 and the length is 14 - 12 = 2.
    const auto json = nlohmann::json::parse(text.substr(head.size(), text.find("\n\n--------") - head.size()));
    // Entities are keyed by creation index, and a component that points to another entity holds
    // only that index instead of the entity's own content.
    EXPECT_EQ(json[std::to_string(holder->creationIndex())]["TransitionGameState"]["nextGameStateEntity"],
              nlohmann::json({{"index", target->creationIndex()}}));
}

// Views and other engine objects are written by name and type in the snapshot, and left out of
// the save's JSON as before.
TEST_F(ZeltSnapshotTest, EngineObjectsAreWrittenByNameAndType) {
    EngineObjectCasts::Register();
    auto& game = *Contexts::sharedInstance().game;
    GameEntity* block = game.CreateEntity();
    auto* controller = Spawn<ViewController>("Block");
    block->AddView(controller);
    GameEntity* empty = game.CreateEntity();
    empty->AddView(nullptr);
    ZeltSnapshot::Instance().AddSnapshot(std::make_shared<ContextsSnapshot>());
    const std::string text = ReadSnapshot(TakeNow())[0].second;
    const std::string head = "Game Data: \n";
    const auto json = nlohmann::json::parse(text.substr(head.size(), text.find("\n\n--------") - head.size()));
    EXPECT_EQ(json[std::to_string(block->creationIndex())]["View"]["controller"],
              nlohmann::json({{"value", "Block (ViewController)"}}));
    EXPECT_TRUE(json[std::to_string(empty->creationIndex())]["View"]["controller"].is_null());

    // The save path reads the same component but drops the engine object: the View key stays, with
    // an empty object as its value.
    const auto saved = EntitySerializationExtensions::ToJson(game.contextInfo(), EntitySerializationExtensions::ToComponentMap(*block));
    EXPECT_EQ(saved["View"], Platform::Json::Json::object());

    // Listeners: a behaviour by its name and type, any other listener by its type.
    struct CounterView : Platform::Behaviour, ICurrencyListener {
        void OnCurrency(MetaEntity*, double) override {}
    };
    struct PlainListener : ICurrencyListener {
        void OnCurrency(MetaEntity*, double) override {}
    } plain;
    MetaEntity* gold = Contexts::sharedInstance().meta->CreateEntity();
    gold->AddCurrencyListener(Spawn<CounterView>("Counter"));
    gold->AddCurrencyListener(&plain);
    const std::string all = ReadSnapshot(TakeNow())[0].second;
    // The search for the separator starts at metaAt, because the first separator in the text
    // closes the Game Data section before it.
    const auto metaAt = all.find("Meta Data: \n") + std::string("Meta Data: \n").size();
    const auto meta = nlohmann::json::parse(all.substr(metaAt, all.find("\n\n--------", metaAt) - metaAt));
    const auto& listeners = meta[std::to_string(gold->creationIndex())]["CurrencyListener"]["value"];
    ASSERT_EQ(listeners.size(), 2u);
    EXPECT_EQ(listeners[0]["value"].get<std::string>().rfind("Counter (", 0), 0u);
    EXPECT_NE(listeners[1]["value"].get<std::string>().find("PlainListener"), std::string::npos);
}

TEST_F(ZeltSnapshotTest, InitialisedItOffersTheWritersAndAnErrorOffersASnapshot) {
    SnapshotTemplates::Register();
    auto& snapshot = ZeltSnapshot::Instance();
    // Initialize brings in the windows; without it a finished snapshot is only logged, as the
    // first test expects.
    snapshot.Initialize();
    auto recording = std::make_shared<RecordingWriter>("Keep");
    snapshot.AddWriter(std::make_shared<ShareSheetSnapshotWriter>());
    snapshot.AddWriter(recording);
    ASSERT_NE(snapshot.ChooserWindow(), nullptr);
    EXPECT_FALSE(snapshot.ChooserWindow()->gameObject()->activeSelf());

    const std::string path = TakeNow();
    ChooseSnapshotWriterWindow* chooser = snapshot.ChooserWindow();
    ASSERT_TRUE(chooser->gameObject()->activeSelf());
    ASSERT_EQ(chooser->listController->Length(), 2);
    auto* share = chooser->listController->Item(0).Go()->GetComponent<SnapshotWriterButton>();
    EXPECT_EQ(share->writerName, "Open Native Share Popup");
    share->Clicked();
    EXPECT_FALSE(chooser->gameObject()->activeSelf());
    ASSERT_EQ(Platform::Sdk::ShareSheet::Shares().size(), 1u);
    const auto& shared = Platform::Sdk::ShareSheet::Shares()[0];
    EXPECT_EQ(shared.files, std::vector<std::string>{path});
    EXPECT_EQ(shared.subject, "Tessera-Snapshot");
    EXPECT_EQ(shared.text, "01/01/2024 00:00:00");
    EXPECT_TRUE(recording->written.empty());

    SnapshotErrorOccuredWindow* error = snapshot.ErrorWindow();
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->gameObject()->activeSelf());
    Platform::Log::Error("something broke");
    EXPECT_TRUE(error->gameObject()->activeSelf());
    // The clock moves a day on so that the new snapshot gets another path and the comparison below
    // can tell them apart.
    SetClock(Platform::DateTime(2024, 1, 2, 0, 0, 0, Platform::DateTimeKind::Utc));
    // Take on this window closes it and starts a new snapshot, which in turn opens the chooser
    // again.
    error->Take();
    EXPECT_FALSE(error->gameObject()->activeSelf());
    EXPECT_NE(Platform::PlayerPrefs::GetString(ZeltSnapshot::LastSnapshotPathKey), path);
    EXPECT_TRUE(chooser->gameObject()->activeSelf());

    ZeltSnapshot::Destroy();  // no window is left behind, and errors no longer reach it
    StepFrames(1);
    Platform::Log::Error("after destroy");
    EXPECT_EQ(Platform::Object::FindObjectOfType<SnapshotErrorOccuredWindow>(true), nullptr);
}

TEST_F(ZeltSnapshotTest, TheConsoleCommandTakesASnapshot) {
    auto& console = Zelt::Dev::Console::ZeltConsole::Instance();
    console.Initialize(&Zelt::Dev::Console::ConsoleManifest::RegisterAll);
    ZeltSnapshot::Instance().AddSnapshot(std::make_shared<AppSnapshot>());
    console.Execute("snapshot");
    // No frame is stepped after Execute, so the command must have written the file and stored its
    // path before returning.
    EXPECT_TRUE(fs::exists(Platform::PlayerPrefs::GetString(ZeltSnapshot::LastSnapshotPathKey)));
    // The console is a separate singleton that the fixture's TearDown above does not name, so the
    // test ends it itself.
    Zelt::Dev::Console::ZeltConsole::Destroy();
}

}  // namespace
