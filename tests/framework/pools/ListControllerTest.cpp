/*
 * Checks a list that builds its rows from prefab templates, keeps them as children of its own
 * transform and recycles removed ones. Adding a row returns a handle, through which a test reaches
 * the row and attaches actions for creation and removal. Row parts write to a shared event list,
 * so the order of notifications can be compared. List order and display order are separate: the
 * first follows adding, the second is the sibling order.
 */
#include "framework/pools/ListController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "tests/support/EngineFixture.h"

using Platform::GameObject;
using Platform::Prefab;
using Zelt::Framework::Utils::ListController;

namespace {

// A function-local static, so it outlives each test; SetUp clears it before anything is added.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// A row part that reports to the shared event list.
class RowPart : public Platform::Behaviour, public ListController::IListElement {
public:
    int key = 0;
    void Created() override { Events().push_back("created:" + gameObject()->name()); }
    void Destroyed() override { Events().push_back("destroyed:" + gameObject()->name()); }
};

class ListControllerTest : public TestSupport::EngineFixture {
protected:
    ListController* list = nullptr;
    const Prefab* row = nullptr;
    const Prefab* other = nullptr;
    int builds = 0;

    void SetUp() override {
        EngineFixture::SetUp();
        Events().clear();
        Prefab::Register("UI/Row", [this](Platform::Transform* parent) {
            // Counts real builds, which lets a test prove that a row came from the pool.
            ++builds;
            auto* root = GameObject::Create("row", parent);
            root->AddComponent<RowPart>();
            auto* hidden = GameObject::Create("hidden", root->transform());
            hidden->AddComponent<RowPart>();
            hidden->SetActive(false);  // inactive children are not told
            return root;
        });
        Prefab::Register("UI/Other", [](Platform::Transform* parent) { return GameObject::Create("other", parent); });
        row = Prefab::Find("UI/Row");
        other = Prefab::Find("UI/Other");
        list = Spawn<ListController>("List");
        // The position is the template index: 0 is the row with parts, 1 the prefab without any.
        list->templates = {row, other};
    }

    // Row keys in sibling (display) order.
    std::vector<int> DisplayKeys() const {
        std::vector<int> keys;
        // Inactive children are skipped, and so are rows without a RowPart, as they have no key.
        for (auto* child : list->transform()->children())
            if (child->gameObject()->activeSelf())
                if (auto* part = child->gameObject()->GetComponent<RowPart>()) keys.push_back(part->key);
        return keys;
    }
};

}  // namespace

TEST_F(ListControllerTest, AddMakesActiveLastChildAndTellsElements) {
    auto& h = list->AddElement();
    GameObject* go = h.Go();
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), list->transform());
    EXPECT_EQ(h.Resource(), row);
    // Just one event: the part on the hidden child stayed silent.
    EXPECT_EQ(Events(), std::vector<std::string>{"created:row"});

    int seen = 0;
    // The actions run at once with the new row. Each of the three adds 1 to seen when it gets what
    // is expected.
    h.OnCreate([&](GameObject* g) { seen += g == go; }).OnCreate<RowPart>([&](RowPart* p) { seen += p != nullptr; });
    // The second template has no RowPart, so the typed action is still called, but with null.
    list->AddElementWithIndex(1).OnCreate<RowPart>([&](RowPart* p) { seen += p == nullptr; });
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(list->Length(), 2);
    // Two templates and two rows exist, so index 2 is the first invalid one in both calls.
    EXPECT_THROW(list->AddElementWithIndex(2), Platform::IndexOutOfRangeException);
    EXPECT_THROW(list->Item(2), Platform::IndexOutOfRangeException);
}

TEST_F(ListControllerTest, SortChangesDisplayOrderOnly) {
    for (int key : {3, 1, 2}) list->AddElement().OnCreate<RowPart>([key](RowPart* p) { p->key = key; });
    const auto keyOf = [](const ListController::ListElementHandle& h) { return h.Go()->GetComponent<RowPart>()->key; };
    list->Sort(keyOf, false);
    EXPECT_EQ(DisplayKeys(), (std::vector<int>{1, 2, 3}));
    // Item still counts in the order of adding: the row added first has key 3 although it is now
    // shown last.
    EXPECT_EQ(keyOf(list->Item(0)), 3);
    list->Sort(keyOf, true);
    EXPECT_EQ(DisplayKeys(), (std::vector<int>{3, 2, 1}));

    // A new row always goes last, whatever ToFront or Sort did before.
    list->Item(2).ToFront();
    // Item(2) is the row added third, with key 2, so the display goes from 3, 2, 1 to 2, 3, 1.
    EXPECT_EQ(DisplayKeys().front(), 2);
    list->AddElement().OnCreate<RowPart>([](RowPart* p) { p->key = 9; });
    EXPECT_EQ(DisplayKeys().back(), 9);
}

TEST_F(ListControllerTest, RemoveAndClearRecycleRowsAndHandles) {
    std::vector<std::string> destroyedActions;
    for (const char* name : {"first", "second"}) {
        // The row is renamed so that the events tell the two apart. The second OnDestroy replaces
        // the first, so "replaced" must not appear in the results.
        list->AddElement()
            .OnCreate([name](GameObject* g) { g->name(name); })
            .OnDestroy([&](GameObject*) { destroyedActions.push_back("replaced"); })
            .OnDestroy([&, name](GameObject*) { destroyedActions.push_back(name); });
    }
    GameObject* secondRow = list->Item(1).Go();
    // Drops the created events, leaving only what ClearList causes.
    Events().clear();
    list->ClearList();
    EXPECT_EQ(list->Length(), 0);
    // Last added first; elements before the on-destroy action.
    EXPECT_EQ(Events(), (std::vector<std::string>{"destroyed:second", "destroyed:first"}));
    EXPECT_EQ(destroyedActions, (std::vector<std::string>{"second", "first"}));
    // A cleared row is switched off but kept alive for reuse.
    EXPECT_FALSE(secondRow->activeSelf());
    EXPECT_FALSE(secondRow->IsDestroyed());

    // Rows come back from the pool, the last pooled first; nothing new is built.
    const int before = builds;
    auto& again = list->AddElement();
    // A recycled row has to be moved to the last place among the children, just like a new one.
    EXPECT_EQ(again.Go(), list->transform()->GetChild(list->transform()->childCount() - 1)->gameObject());
    EXPECT_EQ(builds, before);
    EXPECT_TRUE(again.Go()->activeSelf());

    // Removing through the handle works on a recycled row too.
    list->RemoveElement(again);
    EXPECT_EQ(list->Length(), 0);
}
