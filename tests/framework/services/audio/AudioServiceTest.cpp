// The audio service over the recording backend: switches, the source-reuse rule, groups, loops.
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/logging/Dbg.h"
#include "framework/services/audio/AudioService.h"
#include "framework/services/persistence/ICorePersistenceService.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/TestAudioBackend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "tests/support/EngineFixture.h"

using namespace Zelt::Framework::Services;
using Platform::AudioSource;
using Platform::TestAudioBackend;
using Platform::TestAudioVoice;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Drives AudioService over a backend that records the calls on each voice, so the tests check call
// names, volumes and pitches instead of sound. Clips are placed in memory under their resource
// paths, and the two switches live as JSON text in an in-memory record. The usual path is OnInit,
// then RegisterAudios, then playing; effects run on a pool of sources that starts at one and grows
// when no source fits. The final test does the same with the game's own sound assets.
class MemoryRecord : public ICorePersistenceService {
public:
    bool Has(const std::string& key) override { return values.contains(key); }
    void Remove(const std::string& key) override { values.erase(key); }
    void Save(bool) override {}
    std::string GetOrAddJson(const std::string& key, const std::string& initial) override {
        // Stores the default when the key is absent and otherwise returns what is there. This is
        // how a switch that was not set before ends up in the record as "true".
        return values.try_emplace(key, initial).first->second;
    }
    void SetJson(const std::string& key, const std::string& json) override { values[key] = json; }
    std::map<std::string, std::string> values;
};

// The clip is named after its path, so the clip name in a recorded call can be compared with the
// path that was played.
std::shared_ptr<Platform::AudioClip> Clip(const std::string& name) {
    return std::make_shared<Platform::AudioClip>(name, 1, 22050, std::vector<std::int16_t>(100, 1000));
}

const std::vector<std::string> Paths = {"Sounds/Game/SWIPE", "Sounds/Game/MERGE", "Sounds/Music/Gameplay"};

class AudioServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The service is a member and exists before SetUp runs, but it creates its sources in
        // OnInit, so the backend is in place in time.
        TestAudioBackend::Install();
        for (const auto& p : Paths) Platform::AudioClip::SetMemory(p, Clip(p));
        logHook_ = Platform::Log::AddHandler(
            [this](const std::string& text, const std::string&, Platform::LogType) { lines_.push_back(text); });
    }
    void TearDown() override {
        // Also runs after a test that has destroyed the service itself, so OnDestroy has to bear a
        // second call. It comes before the backend is taken away.
        service_.OnDestroy();
        // The handler captures this fixture, so leaving it registered would let later log lines
        // write into a destroyed object.
        Platform::Log::RemoveHandler(logHook_);
        Zelt::Framework::Utils::Dbg::isLoggable = false;
        Platform::AudioClip::ClearMemory();
        Platform::AudioBackend::Set(nullptr);
    }
    // A null group table is allowed and means that no group can be played.
    void Start(std::shared_ptr<AudioGroupMap> groups = nullptr) {
        service_.OnInit();
        service_.RegisterAudios(Paths, std::move(groups));
    }
    TestAudioVoice& Voice(AudioSource* s) { return *TestAudioBackend::Of(*s); }
    // Looks up the voice behind an effect source by its place in the pool; at() throws for a
    // position the pool does not have.
    TestAudioVoice& Effect(std::size_t i) { return Voice(service_.EffectSources().at(i)); }
    std::size_t Pool() const { return service_.EffectSources().size(); }

    MemoryRecord record_;
    // Declared after record_, which it refers to, so it is also destroyed before it.
    AudioService service_{record_};
    std::uint64_t logHook_ = 0;
    std::vector<std::string> lines_;
};

TEST_F(AudioServiceTest, InitReadsTheStoredSwitchesAndHangsTwoSourcesOnAPersistentObject) {
    // Only the music switch is stored. The effects switch is left out so that the test also sees
    // its default being used and written back.
    record_.SetJson("is_music_enabled", "false");
    EXPECT_FALSE(service_.IsEffectsEnabled()) << "switches read false before init";
    EXPECT_FALSE(service_.PlayEffect("Sounds/Game/SWIPE"));
    Start();
    EXPECT_EQ(service_.GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_FALSE(service_.IsMusicEnabled());
    EXPECT_TRUE(service_.IsEffectsEnabled());
    EXPECT_EQ(record_.values.at("is_effects_enabled"), "true") << "the default is stored";

    auto* player = service_.AudioPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "Audio Player");
    EXPECT_TRUE(player->IsPersistent());
    // One source is for music and the other is the first of the effect pool, which is why an
    // unused pool has size 1.
    EXPECT_EQ(player->GetComponents<AudioSource>().size(), 2u);

    service_.OnDestroy();
    EXPECT_EQ(service_.GetStatus(), ServiceStatus::DESTROYED);
    EXPECT_EQ(service_.AudioPlayer(), nullptr);
    EXPECT_FALSE(service_.PlayEffect("Sounds/Game/SWIPE")) << "no sources left to play on";
}

TEST_F(AudioServiceTest, WithEffectsOffEveryEffectOperationRefusesWithoutGrowingThePool) {
    auto groups = std::make_shared<AudioGroupMap>();
    groups->Add("moves", {"Sounds/Game/SWIPE"});
    Start(groups);
    service_.EnableEffects(false);
    EXPECT_EQ(record_.values.at("is_effects_enabled"), "false");
    EXPECT_FALSE(service_.PlayEffect("Sounds/Game/SWIPE"));
    EXPECT_FALSE(service_.PlayRandomEffectFromGroup("moves"));
    EXPECT_FALSE(service_.PlayEffectFromGroup("moves", 0));
    EXPECT_FALSE(service_.PlayLoopEffect("Sounds/Game/SWIPE"));
    // The refusals come before a source is picked: the pool has not grown and the one voice has
    // received no call.
    EXPECT_EQ(Pool(), 1u);
    EXPECT_TRUE(Effect(0).calls.empty());
}

TEST_F(AudioServiceTest, ABusySourceIsSharedOnlyAtTheSamePitch) {
    Start();
    ASSERT_TRUE(service_.PlayEffect("Sounds/Game/SWIPE", 1.f, 1.f));
    // Pitch belongs to the source, so playing MERGE at 1.2 on the busy source would also bend the
    // SWIPE still sounding at 1.0. It gets a second source instead.
    ASSERT_TRUE(service_.PlayEffect("Sounds/Game/MERGE", 1.f, 1.2f));
    ASSERT_EQ(Pool(), 2u);
    EXPECT_EQ(service_.EffectSources()[1]->pitch(), 1.2f);
    service_.PlayEffect("Sounds/Game/SWIPE", 0.5f, 1.f);  // joins the first source
    EXPECT_EQ(Pool(), 2u);
    EXPECT_THAT(Effect(0).CallNames(), ElementsAre("PlayOneShot", "PlayOneShot"));
    // Volume is given with each one-shot, so sounds of different volume can share a source where
    // sounds of different pitch cannot.
    EXPECT_EQ(Effect(0).calls[1].volume, 0.5f);

    // Stands for both sounds having ended; a silent source may take a new pitch.
    Effect(0).SetPlaying(false);
    Effect(1).SetPlaying(false);
    service_.PlayEffect("Sounds/Game/MERGE", 1.f, 1.5f);  // all silent: the oldest source, new pitch
    EXPECT_EQ(Pool(), 2u);
    EXPECT_EQ(Effect(0).calls.back().pitch, 1.5f);
}

TEST_F(AudioServiceTest, UnknownClipsAndGroupsAreReportedAndGroupPlaysStillSucceed) {
    Zelt::Framework::Utils::Dbg::isLoggable = true;
    auto groups = std::make_shared<AudioGroupMap>();
    // The group exists but its only clip is not registered, which separates a failed effect from
    // an unknown group.
    groups->Add("broken", {"Sounds/Game/NOPE"});
    groups->Add("moves", {"Sounds/Game/SWIPE", "Sounds/Game/MERGE"});
    Start(groups);

    EXPECT_FALSE(service_.PlayEffect("Sounds/UI/Level-Up"));
    EXPECT_FALSE(service_.PlayMusic("Sounds/Music/None"));
    EXPECT_FALSE(service_.PlayRandomEffectFromGroup("nothing"));
    EXPECT_TRUE(service_.PlayRandomEffectFromGroup("broken")) << "true whatever the effect did";
    EXPECT_TRUE(service_.PlayEffectFromGroup("moves", 1));
    EXPECT_FALSE(service_.PlayEffectFromGroup("moves", 2)) << "index outside the group";

    // Joins the captured lines so that each message can be searched for without depending on its
    // position.
    std::string all;
    for (auto& l : lines_) all += l + "\n";
    EXPECT_THAT(all, HasSubstr("Audio Clips does not contain a clip with the key : Sounds/UI/Level-Up"));
    EXPECT_THAT(all, HasSubstr("Audio Clips does not contain a clip with the key : Sounds/Music/None"));
    EXPECT_THAT(all, HasSubstr("Audio Groups does not contain a group with the key : nothing"));
    EXPECT_THAT(all, HasSubstr("Audio Clips does not contain a clip with the key : Sounds/Game/NOPE"));
    EXPECT_THAT(all, HasSubstr("FFFF00"));
    // Index 1 of "moves" is MERGE. The refused plays left no call on the source, so it is the last
    // one recorded.
    EXPECT_EQ(Effect(0).calls.back().clip, "Sounds/Game/MERGE");
}

TEST_F(AudioServiceTest, MusicIsPreparedWhileDisabledAndItsSwitchMutesWithoutStopping) {
    Start();
    auto& music = Voice(service_.MusicSource());
    service_.Disable(true);
    // While disabled, PlayMusic still sets the clip, volume and loop flag and returns true, but it
    // does not start the source.
    EXPECT_TRUE(service_.PlayMusic("Sounds/Music/Gameplay", 0.6f));
    EXPECT_FALSE(service_.MusicSource()->isPlaying());
    EXPECT_EQ(service_.MusicSource()->volume(), 0.6f);
    EXPECT_TRUE(service_.MusicSource()->loop());
    EXPECT_EQ(service_.GetMusic(), "Sounds/Music/Gameplay");
    EXPECT_FALSE(service_.PlayRandomEffectFromGroup("any")) << "groups are held while disabled";
    EXPECT_TRUE(service_.PlayEffect("Sounds/Game/SWIPE")) << "plain effects are not";

    service_.Disable(false);
    service_.PlayMusic("Sounds/Music/Gameplay");
    EXPECT_TRUE(service_.MusicSource()->isPlaying());
    service_.EnableMusic(false);
    EXPECT_TRUE(service_.MusicSource()->mute());
    EXPECT_TRUE(service_.MusicSource()->isPlaying());
    service_.EnableMusic(true);
    EXPECT_FALSE(service_.MusicSource()->mute());
    EXPECT_EQ(record_.values.at("is_music_enabled"), "true");
    // Pause comes from Disable(true), UnPause from Disable(false) and Play from the second
    // PlayMusic. The first PlayMusic and both EnableMusic calls leave no entry, because they only
    // set properties.
    EXPECT_THAT(music.CallNames(), ElementsAre("Pause", "UnPause", "Play"));
}

TEST_F(AudioServiceTest, LoopEffectsKeepTheirSourceAndFollowTheEffectsSwitch) {
    Start();
    service_.PlayMusic("Sounds/Music/Gameplay", 0.8f);
    ASSERT_TRUE(service_.PlayLoopEffect("Sounds/Game/SWIPE", 0.3f, 2.f));
    // The loop takes a source of its own although the first effect source is idle, so one-shot
    // effects keep theirs.
    ASSERT_EQ(Pool(), 2u);
    AudioSource* loop = service_.EffectSources()[1];
    EXPECT_TRUE(loop->loop());
    EXPECT_EQ(loop->pitch(), 1.f) << "the pitch argument is not applied";
    // The loop's volume of 0.3 stays on its own source and does not touch the music.
    EXPECT_EQ(service_.MusicSource()->volume(), 0.8f);

    service_.EnableEffects(false);
    EXPECT_TRUE(loop->mute());
    service_.EnableEffects(true);
    EXPECT_FALSE(loop->mute());
    // The switch mutes the source and does not stop it, so the single Play from the beginning is
    // all the voice has seen.
    EXPECT_THAT(Voice(loop).CallNames(), ElementsAre("Play")) << "brought back without a restart";

    service_.PlayLoopEffect("Sounds/Game/SWIPE");
    EXPECT_EQ(Pool(), 2u) << "one loop source per key";
    EXPECT_TRUE(service_.StopLoopEffect("Sounds/Game/SWIPE"));
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_TRUE(service_.StopLoopEffect("Sounds/Game/MERGE"));
    EXPECT_EQ(Pool(), 3u) << "a never-looped key gets a stopped source reserved";
}

TEST_F(AudioServiceTest, RegistrationAddsClipsKeepsTheGroupTableByReferenceAndRefusesDuplicates) {
    service_.OnInit();
    // The second path has no clip; it does not make the call fail, and SWIPE is registered all the
    // same.
    service_.RegisterAudios({"Sounds/Game/SWIPE", "Sounds/None/Missing"}, nullptr);
    EXPECT_FALSE(service_.PlayEffectFromGroup("moves", 0)) << "no group table yet";

    auto groups = std::make_shared<AudioGroupMap>();
    service_.RegisterAudios({"Sounds/Game/MERGE"}, groups);
    groups->Add("moves", {"Sounds/Game/SWIPE"});  // the caller's table is the service's table
    EXPECT_TRUE(service_.PlayEffectFromGroup("moves", 0));
    EXPECT_TRUE(service_.PlayEffect("Sounds/Game/MERGE"));

    // SWIPE is already registered, so the exception comes at the first path. Gameplay is not
    // reached, and the null group table does not replace the one in use.
    EXPECT_THROW(service_.RegisterAudios({"Sounds/Game/SWIPE", "Sounds/Music/Gameplay"}, nullptr),
                 Platform::DuplicateKeyException);
    EXPECT_FALSE(service_.PlayMusic("Sounds/Music/Gameplay")) << "later paths were not registered";
    EXPECT_TRUE(service_.PlayEffectFromGroup("moves", 0)) << "and the group table was not replaced";
}

}  // namespace

// The clips the game registers at start-up come from the build's generated assets.
class AudioServiceAssetsTest : public TestSupport::EngineFixture {};

TEST_F(AudioServiceAssetsTest, EveryGameSoundIsFoundByItsResourcePath) {
    UseRealAssets();
    TestAudioBackend::Install();
    // Drops clips loaded by earlier tests, so that the sounds are read from the real assets.
    Platform::AudioClip::UnloadAll();
    const std::vector<std::string> sounds = {
        "Sounds/Music/Home-Screen", "Sounds/Music/Gameplay",     "Sounds/UI/UI-Tap",
        "Sounds/UI/UI-Tap-Boosters", "Sounds/UI/Pack-Purchased", "Sounds/UI/Coin-Purchased",
        "Sounds/Game/GAME_START",   "Sounds/Game/SWIPE",        "Sounds/Game/CAN_NOT_SWIPE",
        "Sounds/Game/MERGE",        "Sounds/Game/HIGHSCORE_ACHIEVED", "Sounds/Game/GAME_OVER"};
    MemoryRecord record;
    AudioService service(record);
    service.OnInit();
    service.RegisterAudios(sounds, std::make_shared<AudioGroupMap>());
    // The two music tracks are played as effects here as well, so a single loop proves that all
    // twelve paths were registered.
    for (const auto& s : sounds) EXPECT_TRUE(service.PlayEffect(s)) << s;
    EXPECT_TRUE(service.PlayMusic("Sounds/Music/Home-Screen"));
    EXPECT_FALSE(service.PlayEffect("Sounds/UI/Level-Up")) << "not a registered sound";
    // Counts errors from the whole run: no asset failed to load, and refusing the unregistered
    // sound above is not logged as an error.
    EXPECT_EQ(CountLogs(Platform::LogType::Error), 0);
    // The service lets go of its sources while the backend is still installed; the clips and the
    // backend are cleared after it, so no later test meets them.
    service.OnDestroy();
    Platform::AudioClip::UnloadAll();
    Platform::AudioBackend::Set(nullptr);
}
