/*
 * Builds small object trees, runs one operation at a time and compares the exact sequence of
 * life-cycle callbacks it causes. Probe components write each callback into a trace that the
 * fixture owns and that they reach through a global pointer. A test usually clears the trace after
 * building its tree, so that only the step under test is left in it. Deferred work, such as an
 * ordinary Destroy, shows its effect only after StepFrames.
 */
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {
using Trace = std::vector<std::string>;
// Null except between the fixture's SetUp and TearDown. Probes then write nothing, so no callback
// can reach a trace that isn't there.
Trace* gTrace = nullptr;

class Probe : public Behaviour {
public:
    explicit Probe(std::string tag = "") : tag(std::move(tag)) {}
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void Add(const char* what) {
        // The tag replaces the object's name when it isn't empty, and the value is added only when
        // it isn't zero. Tag "block" with value 7 gives "block.Awake=7", while an untagged probe
        // on object "a" gives "a.Awake".
        if (gTrace) gTrace->push_back((tag.empty() ? name() : tag) + "." + what + (value ? "=" + std::to_string(value) : ""));
    }
    std::string tag;
    int value = 0;
};

struct Other : Behaviour {};
struct Plain : Component {};

class GameObjects : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Set after the base set-up, so each trace begins empty whatever the base creates.
        gTrace = &trace;
    }
    void TearDown() override {
        // Cleared before the base tears down: callbacks raised while it does so are dropped
        // instead of ending up in the trace.
        gTrace = nullptr;
        EngineFixture::TearDown();
    }
    // The new object is active unless its parent isn't, so its Awake and OnEnable are already in
    // the trace on return. Tests that look at later callbacks clear the trace first. Without a
    // parent the object becomes a root.
    GameObject* Node(const char* name, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->AddComponent<Probe>();
        return go;
    }
    Trace trace;
};

TEST_F(GameObjects, AddComponentWakesAndEnablesOnlyWhenActive) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable"}));
    trace.clear();
    auto* sleeping = GameObject::Create("b");
    sleeping->SetActive(false);
    auto* p = sleeping->AddComponent<Probe>();
    // Disabling while the object sleeps causes no callback either. The flag matters later, when
    // activation wakes the component but leaves out OnEnable.
    p->enabled(false);
    EXPECT_TRUE(trace.empty());
    sleeping->SetActive(true);
    EXPECT_EQ(trace, (Trace{"b.Awake"}));  // disabled: woken, not enabled
    p->enabled(true);
    EXPECT_EQ(trace, (Trace{"b.Awake", "b.OnEnable"}));
}

TEST_F(GameObjects, ActivationRunsInTreeOrderAndRespectsInactiveChildren) {
    auto* root = Node("root");
    auto* a = Node("a", root);
    Node("a1", a);
    auto* b = Node("b", root);
    // Switched off before the trace is cleared, so b1 is missing from both lists below: turning
    // root off or on doesn't touch a child that is inactive by its own flag.
    Node("b1", b)->SetActive(false);
    trace.clear();
    root->SetActive(false);
    EXPECT_EQ(trace, (Trace{"root.OnDisable", "a.OnDisable", "a1.OnDisable", "b.OnDisable"}));
    // Turning root off changes the state of a in the hierarchy but not its own flag, and that flag
    // is what lets a come back with root.
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_TRUE(a->activeSelf());
    trace.clear();
    root->SetActive(true);
    EXPECT_EQ(trace, (Trace{"root.OnEnable", "a.OnEnable", "a1.OnEnable", "b.OnEnable"}));
    trace.clear();
    a->transform()->SetParent(b->transform()->Find("b1"));  // under an inactive parent
    EXPECT_EQ(trace, (Trace{"a.OnDisable", "a1.OnDisable"}));
}

TEST_F(GameObjects, DestroyIsDeferredToTheEndOfTheFrameAndImmediateIsNot) {
    auto* root = Node("root");
    Node("child", root);
    // The Ref turns false once its object is destroyed, which a raw pointer can't show.
    Ref<GameObject> ref = root;
    trace.clear();
    Object::Destroy(root);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(trace.empty());
    // The raw pointer may still be used here because the object lives until the frame ends.
    EXPECT_TRUE(root->IsDestroyRequested());
    StepFrames(1);
    EXPECT_FALSE(ref);
    // The whole subtree is disabled first, parent before child, and only then does OnDestroy run
    // in the same order. An OnDestroy handler therefore finds its children already disabled.
    EXPECT_EQ(trace, (Trace{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("child"), nullptr);

    auto* other = Node("other");
    Ref<Probe> probe = other->GetComponent<Probe>();
    trace.clear();
    // Destroying one component leaves its object alive; both callbacks run before the call
    // returns, with no frame step.
    Object::DestroyImmediate(probe.Get());
    EXPECT_FALSE(probe);
    EXPECT_EQ(other->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(trace, (Trace{"other.OnDisable", "other.OnDestroy"}));
    Object::DestroyImmediate(probe.Get());  // null: nothing happens
}

TEST_F(GameObjects, DelayedDestroyWaitsForScaledTime) {
    auto* go = Node("late");
    Ref<GameObject> ref = go;
    // With a step of 1/60 s, five frames make about 0.083 s and seven about 0.117 s, on either
    // side of the delay. The sixth would land on 0.1 s itself, where rounding could decide, so it
    // isn't tested.
    Object::Destroy(go, 0.1f);
    StepFrames(5);
    EXPECT_TRUE(ref);
    StepFrames(2);
    EXPECT_FALSE(ref);
}

TEST_F(GameObjects, TheTransformCannotBeDestroyedAlone) {
    auto* go = GameObject::Create("keep");
    // The request is refused with an error in the log, and the object stays alive with its
    // transform.
    Object::DestroyImmediate(go->transform());
    EXPECT_TRUE(HasLog("Destroying the transform component is not permitted", LogType::Error));
    EXPECT_FALSE(go->IsDestroyed());
}

TEST_F(GameObjects, ComponentLookUpsSearchSelfChildrenAndParents) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    auto* hidden = GameObject::Create("hidden", mid->transform());
    hidden->SetActive(false);
    // Sits on an inactive object, so searches from above find it only when the flag for inactive
    // objects is true.
    auto* deep = hidden->AddComponent<Other>();
    auto* plain = mid->AddComponent<Plain>();
    EXPECT_EQ(root->GetComponentInChildren<Plain>(), plain);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), deep);
    // The upward search starts on an inactive object and still reaches the active parent, mid.
    EXPECT_EQ(deep->GetComponentInParent<Plain>(), plain);
    EXPECT_EQ(root->GetComponent<Transform>(), root->transform());
    // The search counts the starting object too: root, mid and hidden make three.
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 3u);
    EXPECT_EQ(Object::FindObjectOfType<Other>(), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Other>(true), deep);
}

TEST_F(GameObjects, FindByNameOrPathSeesOnlyActiveObjects) {
    auto* ui = GameObject::Create("Canvas");
    auto* panel = GameObject::Create("Panel", ui->transform());
    GameObject::Create("Button", panel->transform());
    EXPECT_EQ(GameObject::Find("Panel"), panel);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button")->name(), "Button");
    EXPECT_EQ(GameObject::Find("Panel/Button"), nullptr);  // a path starts at a root
    // Button keeps its own active flag but is hidden through its parent, so the full path to it
    // fails as well.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), nullptr);
}

TEST_F(GameObjects, TemplatesWakeTheirObjectsAfterTheBuilderHasFilledThem) {
    Prefab::Register("Prefabs/Block", [](Transform* parent) {
        auto* root = GameObject::Create("Block", parent);
        // The value is set after AddComponent has returned. If Awake ran inside that call, the
        // trace would show "block.Awake" without "=7", so callbacks have to wait until the builder
        // is done.
        root->AddComponent<Probe>("block")->value = 7;
        auto* face = GameObject::Create("Face", root->transform());
        face->AddComponent<Probe>("face")->value = 3;
        return root;
    });
    auto* board = GameObject::Create("Board");
    trace.clear();
    GameObject* block = Object::Instantiate("Prefabs/Block", board->transform());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->transform()->parent(), board->transform());
    // Each object gets Awake and OnEnable together before the next one is woken, parent before
    // child.
    EXPECT_EQ(trace, (Trace{"block.Awake=7", "block.OnEnable=7", "face.Awake=3", "face.OnEnable=3"}));
    // An unregistered path gives null and an error naming the path, not an exception.
    EXPECT_EQ(Object::Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(HasLog("Prefabs/Missing", LogType::Error));
}

TEST_F(GameObjects, ADerivedTransformTakesThePlaceOfThePlainOne) {
    struct Wide : Transform {};
    auto* parent = GameObject::Create("parent");
    auto* go = GameObject::Create("go", parent->transform());
    auto* child = GameObject::Create("child", go->transform());
    go->transform()->localPosition({1, 2, 3});
    // The new transform takes over the parent, the place among its siblings, the children and the
    // local position. A transform pointer read before this call no longer stands for the object,
    // so the checks read it again.
    auto* wide = go->AddComponent<Wide>();
    EXPECT_EQ(go->transform(), wide);
    EXPECT_EQ(go->GetComponents<Transform>().size(), 1u);
    EXPECT_EQ(wide->parent(), parent->transform());
    EXPECT_EQ(parent->transform()->GetChild(0), wide);
    EXPECT_EQ(child->transform()->parent(), wide);
    EXPECT_EQ(wide->localPosition(), float3(1, 2, 3));
    // Replacing works once; asking for the same derived type again throws.
    EXPECT_THROW(go->AddComponent<Wide>(), InvalidOperationException);
}

TEST_F(GameObjects, OnDestroyThatDestroysOthersIsSafe) {
    // The two objects form a ring: destroying a destroys b from within OnDestroy, and b then asks
    // for a again. That second request must end there, or the calls would recurse without end.
    struct Chain : Behaviour {
        GameObject* next = nullptr;
        void OnDestroy() override { Object::DestroyImmediate(next); }
    };
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    a->AddComponent<Chain>()->next = b;
    b->AddComponent<Chain>()->next = a;  // back to one already being destroyed
    Object::Destroy(a);
    StepFrames(1);
    EXPECT_TRUE(GameObject::All().empty());
}

}  // namespace

TEST_F(GameObjects, TagLookUpFindsActiveObjectsInCreationOrder) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // Child of b, so that it can later become inactive through its parent alone.
    GameObject* c = GameObject::Create("C", b->transform());
    EXPECT_EQ(a->tag(), "Untagged");
    a->tag("Canvas");
    c->tag("Canvas");
    EXPECT_TRUE(c->CompareTag("Canvas"));
    EXPECT_EQ(GameObject::FindWithTag("Canvas"), a);
    // Both tagged objects are returned, a first because it was created first; the single look-up
    // above gives that same first match.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Canvas"), (std::vector<GameObject*>{a, c}));
    a->SetActive(false);
    // Hides c without touching its own flag, so the tag search must go by the state in the
    // hierarchy.
    b->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Canvas"), nullptr) << "inactive objects are not found";
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Canvas").empty());
}
