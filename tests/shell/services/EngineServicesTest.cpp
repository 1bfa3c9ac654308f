/*
 * Runs the services that put engine objects on screen: effects, scenes, entity views and pooled
 * assets. Prefabs and scenes are registered in code, a service creates instances from them by
 * path, and the probe components record what the service hands over. Most checks then follow the
 * same instance back to the pool, where it is inactive rather than destroyed. Routines advance
 * only when frames are stepped, so the frame counts are part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/entityview/IEventListener.h"
#include "board/entityview/ViewController.h"
#include "board/views/ViewServiceWithPool.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "shell/services/AppServices.h"
#include "shell/services/AssetService.h"
#include "shell/services/GameServices.h"
#include "shell/services/IEntityBehaviour.h"
#include "shell/services/PlayVFX.h"
#include "shell/services/SceneService.h"
#include "shell/services/VFXService.h"
#include "shell/services/VFXView.h"
#include "shell/startup/AppServicesBuilder.h"
#include "shell/startup/GameServicesBuilder.h"
#include "tests/shell/startup/StartupFixture.h"
#include "world/contexts/Contexts.h"

namespace {

using Platform::GameObject;
using Platform::Transform;

// Builds one effect instance for the prefab factories. Not looping with duration 0 gives an effect
// that ends by itself within two frames, looping gives one that stays until cancelled, and
// withView = false gives one that Play has to refuse.
GameObject* Effect(Transform* parent, bool loop, float duration, bool withView = true) {
    GameObject* root = GameObject::Create("effect", parent);
    auto* particles = root->AddComponent<Platform::ParticleSystem>();
    particles->main.loop = loop;
    particles->main.duration = duration;
    if (withView) root->AddComponent<VFXView>();
    return root;
}

struct EntityProbe : Platform::Behaviour, IEntityBehaviour {
    void Initialize(GameEntity* e) override { entities.push_back(e); }
    // A list rather than a single pointer, so that a second Initialize on the same behaviour would
    // show up as size 2.
    std::vector<GameEntity*> entities;
};

struct ListenerProbe : Platform::Behaviour, IEventListener {
    void RegisterListeners(GameEntity* e) override { registered = e; }
    void DeregisterListeners(GameEntity* e) override { deregistered = e; }
    GameEntity* registered = nullptr;
    GameEntity* deregistered = nullptr;
};

class EngineServicesTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        StoreConsent();
        AppServicesBuilder::Initialize();  // the hub runs the services' routines
        StepFrames(2);
        Platform::Prefab::Register("Fx/Once", [](Transform* p) { return Effect(p, false, 0.f); });
        Platform::Prefab::Register("Fx/Loop", [](Transform* p) { return Effect(p, true, 0.f); });
        Platform::Prefab::Register("Fx/Bare", [](Transform* p) { return Effect(p, false, 0.f, false); });
        vfx.OnInit();
    }
    // The fixture's own instance, separate from GameServices::VFX(), so its ids start at 0 in each
    // test.
    VFXService vfx;
};

TEST_F(EngineServicesTest, EffectIdsCountOnlyStartedEffects) {
    GameObject* parent = GameObject::Create("parent");
    // Four calls give -1, 0, -1, 1: neither the missing prefab nor the one without a VFXView uses
    // up an id, and neither leaves an entry in the map.
    EXPECT_EQ(vfx.Play("Fx/Missing", {}, parent->transform()), -1);
    EXPECT_EQ(vfx.Play("Fx/Loop", {}, parent->transform()), 0);
    EXPECT_EQ(vfx.Play("Fx/Bare", {}, parent->transform()), -1);
    EXPECT_TRUE(HasLog("does not have the VFXView component", Platform::LogType::Error));
    EXPECT_EQ(vfx.Play("Fx/Loop", {1, 2, 3}, parent->transform()), 1);
    EXPECT_EQ(vfx.vfxMap.size(), 2u);
    EXPECT_EQ(vfx.vfxMap.at(1)->transform()->localPosition(), (Platform::float3{1, 2, 3}));
}

TEST_F(EngineServicesTest, PlayVFXStartsEffectsAtItsOwnPositionUnderItsParent) {
    GameServicesBuilder::Initialize();
    // Gives the game services up to 30 frames and stops as soon as they are ready. PlayVFX plays
    // through GameServices::VFX(), so the registry has to exist before it is used.
    for (int i = 0; i < 30 && !GameServices::IsInitialized(); ++i) StepFrames(1);
    ASSERT_TRUE(GameServices::IsInitialized());
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->position({10, 0, 0});
    GameObject* trigger = GameObject::Create("trigger");
    trigger->transform()->position({4, 5, 0});
    auto* play = trigger->AddComponent<PlayVFX>();
    play->parent = holder->transform();

    const int byPath = play->PlayPath("Fx/Loop");
    ASSERT_GE(byPath, 0);
    const Transform* shown = GameServices::VFX()->vfxMap.at(byPath)->transform();
    EXPECT_EQ(shown->parent(), holder->transform());
    // With the holder at x = 10, the effect really appears at x = 14. Keeping the trigger's world
    // position would have given local x = -6 instead.
    EXPECT_EQ(shown->localPosition(), (Platform::float3{4, 5, 0}));  // the world position, taken as local
    EXPECT_EQ(play->PlayPath("Fx/Missing"), -1);

    GameObject* gone = GameObject::Create("gone");
    play->parent = gone->transform();
    // The parent field still holds the old object here, so PlayPrefab has to notice that it is
    // destroyed and start the effect without a parent instead of failing.
    Platform::Object::DestroyImmediate(gone);  // a destroyed parent reads as none
    const int byPrefab = play->PlayPrefab(Platform::Prefab::Find("Fx/Loop"));
    ASSERT_GE(byPrefab, 0);
    EXPECT_EQ(GameServices::VFX()->vfxMap.at(byPrefab)->transform()->parent(), nullptr);
}

TEST_F(EngineServicesTest, ShortEffectCompletesNextFrameAndReturnsToThePool) {
    const int id = vfx.Play("Fx/Once", {}, nullptr);
    ASSERT_EQ(id, 0);
    // Taken while the effect runs, because the map entry is gone once it completes. The pointer
    // stays usable since the pool keeps the object.
    GameObject* shown = vfx.vfxMap.at(id)->gameObject();
    EXPECT_TRUE(shown->activeSelf());
    StepFrames(2);
    EXPECT_TRUE(vfx.vfxMap.empty());
    EXPECT_FALSE(shown->activeSelf());
    // The pool hands the same instance out again.
    vfx.Play("Fx/Once", {}, nullptr);
    // The instance is reused but the id is not: the second play gets 1, so an old id cannot cancel
    // a newer effect.
    EXPECT_EQ(vfx.vfxMap.at(1)->gameObject(), shown);
}

TEST_F(EngineServicesTest, LoopingEffectRunsUntilCancelledOnce) {
    const int id = vfx.Play("Fx/Loop", {}, nullptr);
    GameObject* shown = vfx.vfxMap.at(id)->gameObject();
    StepFrames(120);
    ASSERT_EQ(vfx.vfxMap.count(id), 1u);
    int completions = 0;
    // Cancelling raises Completed too. The second Cancel(id) finds no entry and does nothing, and
    // the unknown id 42 is ignored in the same way, so the count stays at 1.
    vfx.vfxMap.at(id)->Completed.Add([&](VFXView*) { ++completions; });
    vfx.Cancel(id);
    vfx.Cancel(id);
    vfx.Cancel(42);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(vfx.vfxMap.empty());
}

TEST_F(EngineServicesTest, SceneLoadReportsProgressUntilDoneThenGivesEntitiesToBehaviours) {
    Platform::SceneManager::Register("Level", [](Platform::Scene&) {
        GameObject* root = GameObject::Create("root");
        GameObject* child = GameObject::Create("child", root->transform());
        // Two behaviours on the same object show that entities are made per object, not per
        // behaviour. The root has no behaviour and so gets no entity, which is why the count grows
        // by exactly one.
        child->AddComponent<EntityProbe>();
        child->AddComponent<EntityProbe>();
    });
    SceneService scenes;
    scenes.OnInit();
    std::vector<float> progress;
    int loaded = 0;
    const int before = Contexts::sharedInstance().game->count();
    scenes.LoadScene("Level", [&] { ++loaded; }, [&](float p) { progress.push_back(p); });
    // Checked before any frame is stepped: the first progress report comes from inside LoadScene
    // itself. The load then finishes without a second report, and only the loaded callback runs.
    EXPECT_EQ(progress.size(), 1u) << "reported in the frame of the call";
    StepFrames(5);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(progress.size(), 1u) << "nothing for the frame the load is done";

    auto probes = Platform::SceneManager::GetSceneByName("Level").GetRootGameObjects().at(0)
                      ->GetComponentsInChildren<EntityProbe>();
    ASSERT_EQ(probes.size(), 2u);
    ASSERT_EQ(probes[0]->entities.size(), 1u);
    EXPECT_EQ(probes[0]->entities, probes[1]->entities) << "one entity per object, shared by its behaviours";
    EXPECT_EQ(Contexts::sharedInstance().game->count(), before + 1);
}

TEST_F(EngineServicesTest, ViewIsAttachedWithListenersAndReturnedToThePool) {
    Platform::Prefab::Register("Prefabs/Thing", [](Transform* p) {
        GameObject* root = GameObject::Create("thing", p);
        root->AddComponent<ListenerProbe>();
        return root;
    });
    ViewServiceWithPool views;
    views.OnInit();
    GameContext& context = *Contexts::sharedInstance().game;
    GameEntity* entity = context.CreateEntity();
    entity->AddPrefab("Prefabs/Thing");

    views.AddView(entity, &context);
    ASSERT_TRUE(entity->hasView());
    // Object and listener are fetched now because ReturnView removes the view component, and with
    // it the path to them.
    GameObject* object = entity->view()->controller->gameObject();
    auto* listener = object->GetComponent<ListenerProbe>();
    EXPECT_EQ(listener->registered, entity);
    EXPECT_TRUE(object->activeSelf());
    // The test sets no position anywhere, so (1, 1, 1) is what AddView leaves by itself.
    EXPECT_EQ(object->transform()->position(), (Platform::float3{1, 1, 1}));

    views.ReturnView(entity);
    EXPECT_FALSE(entity->hasView());
    EXPECT_EQ(listener->deregistered, entity);
    EXPECT_FALSE(object->activeSelf());

    GameEntity* without = context.CreateEntity();
    without->AddPrefab("Prefabs/Nothing");
    views.AddView(without, &context);
    // A path with no prefab leaves the entity without a view and does not throw, so callers have
    // to check hasView before using it.
    EXPECT_FALSE(without->hasView());
}

TEST_F(EngineServicesTest, MissingAssetIsNullAndAPresentOneComesActive) {
    AssetService assets;
    assets.OnInit();
    EXPECT_EQ(assets.GetAsset("Fx/Missing"), nullptr);
    GameObject* instance = assets.GetAsset("Fx/Loop");
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->activeSelf());
    // Returning deactivates the instance but does not destroy it, so it can still be read on the
    // next line.
    assets.ReturnAsset(instance);
    EXPECT_FALSE(instance->activeSelf());
}

}  // namespace
