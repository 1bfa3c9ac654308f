// The sound front: what reaches the audio service, frame by frame, for registered and
// unregistered paths, groups and delayed plays.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/hub/MonoService.h"
#include "framework/logging/Dbg.h"
#include "framework/services/audio/AudioService.h"
#include "framework/services/audio/IAudioService.h"
#include "framework/services/persistence/ICorePersistenceService.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/TestAudioBackend.h"
#include "platform/engine/Time.h"
#include "shell/constants/Constants.h"
#include "shell/effects/EffectHandlerService.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Zelt::Framework::Services;
namespace E = Constants::Effects;

// One recorded request. The defaulted equality compares every field exactly, floats and frame
// included, so a test can check a whole sequence of calls with a single comparison.
struct AudioCall {
    std::string op;
    std::string key;
    // Holds 0 for a plain effect, -1 for a random pick and the caller's index for a group play.
    int index = 0;
    float volume = 0;
    float pitch = 0;
    int frame = 0;
    friend bool operator==(const AudioCall&, const AudioCall&) = default;
};

// Records what it is asked to play; plays nothing.
class RecordingAudio : public IAudioService {
public:
    std::vector<std::string> registered;
    std::shared_ptr<AudioGroupMap> groups;
    std::vector<AudioCall> calls;

    // Keeps the list in the order given, because a test compares that order; a second registration
    // would replace the first.
    void RegisterAudios(const std::vector<std::string>& audioList, std::shared_ptr<AudioGroupMap> g) override {
        registered = audioList;
        groups = std::move(g);
    }
    bool PlayMusic(const std::string&, float) override { return false; }
    void Disable(bool) override {}
    bool StopMusic() override { return false; }
    bool PauseMusic() override { return false; }
    bool UnPauseMusic() override { return false; }
    bool EnableMusic(bool) override { return false; }
    bool IsMusicEnabled() override { return true; }
    // Returns true as though the sound had started, and stamps the call with the current frame so
    // that tests can check when it arrived as well as whether it did.
    bool PlayEffect(const std::string& key, float volume, float pitch) override {
        calls.push_back({"effect", key, 0, volume, pitch, Platform::Time::frameCount()});
        return true;
    }
    bool PlayRandomEffectFromGroup(const std::string& key, float volume, float pitch) override {
        calls.push_back({"random", key, -1, volume, pitch, Platform::Time::frameCount()});
        return true;
    }
    bool PlayEffectFromGroup(const std::string& key, int index, float volume, float pitch) override {
        calls.push_back({"group", key, index, volume, pitch, Platform::Time::frameCount()});
        return true;
    }
    bool PlayLoopEffect(const std::string&, float, float) override { return false; }
    bool StopLoopEffect(const std::string&, float, float) override { return false; }
    bool EnableEffects(bool) override { return false; }
    bool IsEffectsEnabled() override { return true; }

    // Matches on the key alone, so plain, random and group plays of one path are added together.
    int Count(const std::string& key) const {
        int n = 0;
        for (const auto& c : calls) n += c.key == key;
        return n;
    }
};

class EffectHandlerServiceTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        hub = std::make_unique<Mono::MonoService>();
        hub->OnInit();
        effects = std::make_unique<EffectHandlerService>(&audio, hub.get());
        effects->OnInit();
    }
    // The service is released before the hub whose pointer it holds. Resetting an empty pointer
    // does nothing, so a test that has already freed the service can share this code.
    void TearDown() override {
        effects.reset();
        hub->OnDestroy();
        hub.reset();
        EngineFixture::TearDown();
    }
    // Steps until the frame counter reads `frame`.
    void ToFrame(int frame) {
        // The counter only moves forward, so a frame already passed is a failure. The assertion
        // leaves this helper before a negative number of frames could be stepped.
        ASSERT_LE(Platform::Time::frameCount(), frame);
        StepFrames(frame - Platform::Time::frameCount());
    }

    RecordingAudio audio;
    std::unique_ptr<Mono::MonoService> hub;
    std::unique_ptr<EffectHandlerService> effects;
};

// Every registered path starts with a last-play stamp of 0, and a path's presence in this map is
// what puts it under the throttle. The level-up path is checked to be absent, which is why later
// tests see it pass on every call.
TEST_F(EffectHandlerServiceTest, RegistersTheTwelveSoundsInOrderAndIsReadyAtOnce) {
    EXPECT_EQ(effects->GetStatus(), ServiceStatus::INITIALIZED);
    const std::vector<std::string> expected = {
        E::META_MUSIC, E::BOARD_MUSIC,    E::TAP,           E::TAP_BOOSTERS, E::PACK_PURCHASED,     E::COIN_PURCHASED,
        E::GAME_START, E::SWIPE,          E::CAN_NOT_SWIPE, E::MERGE,        E::HIGHSCORE_ACHIEVED, E::GAME_OVER,
    };
    EXPECT_EQ(audio.registered, expected);
    ASSERT_TRUE(audio.groups);
    EXPECT_TRUE(audio.groups->Empty());
    EXPECT_EQ(effects->AudioFrames().size(), 12u);
    for (const auto& [path, frame] : effects->AudioFrames()) EXPECT_EQ(frame, 0) << path;
    EXPECT_FALSE(effects->AudioFrames().contains(E::LEVEL_UP));
}

// One registered sound requested at these frames: a play needs more than three frames since the
// last play, and the last play starts at frame 0.
TEST_F(EffectHandlerServiceTest, ReplayThrottleFrameByFrame) {
    struct Step {
        int frame;
        bool plays;
    };
    // The rows must be in ascending frame order, since all of them run on one service and each
    // result depends on the last play before it.
    const Step steps[] = {
        {0, false}, {1, false}, {3, false},  // the first three frames of the run are dropped
        {4, true},                           // 4 - 0 > 3
        {4, false},                          // the same frame again
        {5, false}, {7, false},              // within three frames of frame 4
        {8, true},                           // four frames later
        {20, true}, {23, false}, {24, true},
    };
    for (const Step& s : steps) {
        ToFrame(s.frame);
        // The recorder keeps adding up over the whole table, so only the difference around the
        // request tells whether this row played.
        const int before = audio.Count(E::MERGE);
        effects->PlayAudio(E::MERGE, 1, 1);
        EXPECT_EQ(audio.Count(E::MERGE) - before, s.plays ? 1 : 0) << "frame " << s.frame;
    }
    // A dropped request does not move the stamp. Frame 23 is dropped against the play at 20, and
    // frame 24 still plays because 24 - 20 is 4; had 23 been stamped, 24 would have been dropped
    // as well.
    EXPECT_EQ(effects->AudioFrames().at(E::MERGE), 24);
}

TEST_F(EffectHandlerServiceTest, EachRegisteredPathIsThrottledOnItsOwn) {
    // At frame 10 the starting stamp of 0 is more than three frames back, so the first request for
    // each path can play.
    ToFrame(10);
    effects->PlayAudio(E::SWIPE);
    effects->PlayAudio(E::MERGE);
    effects->PlayStandartEffect(E::TAP);
    effects->PlayAudio(E::MERGE);  // dropped: the same path in the same frame
    EXPECT_EQ(audio.Count(E::SWIPE), 1);
    EXPECT_EQ(audio.Count(E::MERGE), 1);
    EXPECT_EQ(audio.Count(E::TAP), 1);
}

TEST_F(EffectHandlerServiceTest, UnregisteredPathReachesTheAudioServiceOnEveryCall) {
    // Three calls in one frame all get through, where a registered path would lose them twice
    // over: for the early frame and for the repeats.
    for (int i = 0; i < 3; ++i) effects->PlayAudio(E::LEVEL_UP, 1, 1);  // frame 0: registered ones would drop
    StepFrames(1);
    effects->PlayAudio(E::LEVEL_UP, 0.5f, 1.25f);
    ASSERT_EQ(audio.Count(E::LEVEL_UP), 4);
    EXPECT_EQ(audio.calls.back(), (AudioCall{"effect", E::LEVEL_UP, 0, 0.5f, 1.25f, 1}));
    EXPECT_FALSE(effects->AudioFrames().contains(E::LEVEL_UP));
}

// Index -1 asks for a random member and any other index here for that exact one. Both group
// methods and the plain play read and write one stamp per path, so the play at frame 10 blocks the
// others until frame 14. The caller's 0.3 and 2 are replaced by 1 and 1 for a registered path.
TEST_F(EffectHandlerServiceTest, GroupPlaysShareTheThrottleAndAlwaysUseFullVolume) {
    ToFrame(10);
    effects->PlayAudioFromGroup(E::SWIPE, -1, 0.3f, 2.f);
    effects->PlayEffectFromGroup(E::SWIPE, 2, 0.3f, 2.f);  // same frame: dropped
    effects->PlayAudio(E::SWIPE);                          // also dropped: the same stamp
    ToFrame(14);
    effects->PlayEffectFromGroup(E::SWIPE, 2, 0.3f, 2.f);
    // An unregistered path is a plain effect with the caller's volume and pitch.
    effects->PlayAudioFromGroup("Sounds/Game/NOT_A_GROUP", 1, 0.3f, 2.f);

    const std::vector<AudioCall> expected = {
        {"random", E::SWIPE, -1, 1, 1, 10},
        {"group", E::SWIPE, 2, 1, 1, 14},
        {"effect", "Sounds/Game/NOT_A_GROUP", 0, 0.3f, 2.f, 14},
    };
    EXPECT_EQ(audio.calls, expected);
}

TEST_F(EffectHandlerServiceTest, DelayedPlaysWaitForGameSecondsOrFrames) {
    ToFrame(10);
    effects->PlayAudioWithDelay(E::GAME_OVER, 0.5f);
    effects->PlayAudioWithFrameDelay(E::SWIPE, 6);
    effects->PlayAudioFromGroupWithDelay(E::MERGE, 0.25f, -1);
    // Five steps lead to frame 15, one short of the swipe due at 16. Two more reach frame 17, past
    // that frame but only 7/60 s after the requests, so neither of the timed sounds is due yet.
    StepFrames(5);
    EXPECT_TRUE(audio.calls.empty());
    StepFrames(2);
    EXPECT_EQ(audio.Count(E::SWIPE), 1);
    // About 0.62 s have now passed since the requests, enough for both the 0.25 s and the 0.5 s
    // delay.
    StepSeconds(0.5f);
    EXPECT_EQ(audio.Count(E::GAME_OVER), 1);
    ASSERT_EQ(audio.Count(E::MERGE), 1);
    // The sound is looked up by key, so the test does not depend on the order in which the delayed
    // plays arrive. The index of -1 must survive the delay and still ask for a random member.
    for (const AudioCall& c : audio.calls) {
        if (c.key == E::MERGE) {
            EXPECT_EQ(c.op, "random");
        }
    }
}

TEST_F(EffectHandlerServiceTest, HapticsDoNothingAndADestroyedServicePlaysNoPendingSound) {
    ToFrame(10);
    effects->PlayHaptic(E::HAPTIC_LIGHT);
    effects->PlayHapticWithDelay(E::HAPTIC_MEDIUM, 0.1f);
    effects->PlayHapticWithFrameDelay(E::HAPTIC_HEAVY, 2);
    effects->PlayAudioWithDelay(E::GAME_OVER, 0.2f);
    // One sound and two haptics are still waiting at this point, and destroying the service must
    // cancel them.
    effects->OnDestroy();
    EXPECT_EQ(effects->GetStatus(), ServiceStatus::DESTROYED);
    effects.reset();  // the hub's pending calls must not reach the freed service
    // Half a second outlasts the longest delay requested above, 0.2 s, so a call that was still
    // pending would have fired by now.
    StepSeconds(0.5f);
    EXPECT_TRUE(audio.calls.empty());
}

// Keeps the saved values in a map that lives as long as the test, so nothing carries over from one
// test to the next; Save has nothing to write.
class MemoryRecord : public ICorePersistenceService {
public:
    bool Has(const std::string& key) override { return values.contains(key); }
    void Remove(const std::string& key) override { values.erase(key); }
    void Save(bool) override {}
    std::string GetOrAddJson(const std::string& key, const std::string& initial) override {
        // An existing value wins: the initial text is stored only when the key is new, and the
        // caller gets whichever text is in the map.
        return values.try_emplace(key, initial).first->second;
    }
    void SetJson(const std::string& key, const std::string& json) override { values[key] = json; }
    std::map<std::string, std::string> values;
};

// Over the real audio service: only the registered sounds have clips, so the unthrottled
// level-up path is refused on every call and nothing is heard.
class EffectHandlerOverAudioServiceTest : public TestSupport::EngineFixture {
protected:
    // The backend and the clips are in place before either service starts, so a lookup made during
    // startup already finds them. The audio service comes up before the effect service that is
    // built on top of it.
    void SetUp() override {
        EngineFixture::SetUp();
        Zelt::Framework::Utils::Dbg::isLoggable = true;  // the audio service reports a missing clip as a log line
        Platform::TestAudioBackend::Install();
        // Clips are made from the service's own list, so a sound added there gets one here without
        // further change. The level-up path is not on the list and so has none.
        for (const std::string& path : EffectHandlerService::RegisteredSounds())
            Platform::AudioClip::SetMemory(path, std::make_shared<Platform::AudioClip>(
                                                     path, 1, 22050, std::vector<std::int16_t>(100, 1000)));
        audioService.OnInit();
        hub = std::make_unique<Mono::MonoService>();
        hub->OnInit();
        effects = std::make_unique<EffectHandlerService>(&audioService, hub.get());
        effects->OnInit();
    }
    // Both services and the hub are shut down while the clips and the backend still exist. The log
    // switch, the clip memory and the backend are static and would otherwise carry over into later
    // tests.
    void TearDown() override {
        effects->OnDestroy();
        effects.reset();
        hub->OnDestroy();
        hub.reset();
        audioService.OnDestroy();
        Zelt::Framework::Utils::Dbg::isLoggable = false;
        Platform::AudioClip::ClearMemory();
        Platform::AudioBackend::Set(nullptr);
        EngineFixture::TearDown();
    }
    // Collects the clips source by source, so with several sources the result is not in order of
    // time.
    std::vector<std::string> Heard() const {
        std::vector<std::string> heard;
        for (Platform::AudioSource* source : audioService.EffectSources())
            for (const auto& call : Platform::TestAudioBackend::Of(*source)->calls) heard.push_back(call.clip);
        return heard;
    }

    // Must stay declared before the audio service, which is constructed from it: members are
    // initialized in order of declaration and destroyed in reverse.
    MemoryRecord record;
    AudioService audioService{record};
    std::unique_ptr<Mono::MonoService> hub;
    std::unique_ptr<EffectHandlerService> effects;
};

TEST_F(EffectHandlerOverAudioServiceTest, RegisteredSoundsPlayOnceAndLevelUpNeverSounds) {
    // Moves past the opening frames, in which even the first request for a registered sound would
    // be dropped.
    StepFrames(10);
    effects->PlayAudio(E::MERGE);
    effects->PlayAudio(E::MERGE);
    effects->PlayAudio(E::LEVEL_UP);
    effects->PlayAudio(E::LEVEL_UP);
    EXPECT_EQ(Heard(), (std::vector<std::string>{E::MERGE}));
    // Each matching log line adds one. Two lines show that both level-up requests reached the
    // audio service and were refused there for want of a clip, while the second merge was dropped
    // earlier by the throttle.
    int missing = 0;
    for (const std::string& line : LogTexts())
        missing += line.find(std::string("Audio Clips does not contain a clip with the key : ") + E::LEVEL_UP) !=
                   std::string::npos;
    EXPECT_EQ(missing, 2);
}

}  // namespace
