/*
 * Exercises the binders that carry view model properties into texts, input fields, object states,
 * list rows and nested view models. The usual path is that a test sets a plain field on the view
 * model, calls OnPropertyChanged with a property name, and a binder listening for that name reads
 * its properties again and updates its target. Setting a field alone changes nothing on screen.
 * Bind configures a binder while its object is inactive and then activates it, which triggers the
 * first update. The remaining tests cover name lookup, composite formatting and state comparison
 * on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "framework/pools/ListController.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/ui/framework/UiTestScene.h"
#include "ui/binding/CompositeFormat.h"
#include "ui/binding/UIListBinder.h"
#include "ui/binding/UIStateBinder.h"
#include "ui/binding/UITextBinder.h"
#include "ui/binding/UIViewModelBinder.h"
#include "ui/binding/ViewModelBase.h"

namespace {

using namespace Zelt::UI;
using Platform::Value;

// The numbers matter: enum states are matched through idEnum, so Happy is found by the id 1.
enum class Mood : std::int32_t { Calm = 0, Happy = 1, Angry = 2 };
// The values are single bits, so they can be combined and tested as flags.
enum class Mask : std::int32_t { None = 0, A = 1, B = 2, C = 4 };

// A view model with one property for each kind of value the binders treat differently. The fields
// are public and announce nothing when set, so a test decides when a notice goes out and can show
// what happens without one.
class ShopViewModel : public ViewModelBase {
public:
    int count = 0;
    std::string title;
    bool open = false;
    Mood mood = Mood::Calm;
    Mask mask = Mask::None;
    std::shared_ptr<BindingList> items;
    Value anything;
    // Sixteen bits wide on purpose, for the test in which a state binder finds no match for a
    // short.
    std::int16_t level = 0;

    int Count() const { return count; }
    std::int16_t Level() const { return level; }
    std::string Title() const { return title; }
    bool Open() const { return open; }
    Mood CurrentMood() const { return mood; }
    Mask Flags() const { return mask; }
    std::shared_ptr<BindingList> Items() const { return items; }
    Value Anything() const { return anything; }
    // The getter names are what gets registered, so a binding must say Count; the field name count
    // is not found.
    TESSERA_REFLECT_MEMBERS(ShopViewModel, TESSERA_PROPERTY(Count), TESSERA_PROPERTY(Title), TESSERA_PROPERTY(Open),
                            TESSERA_PROPERTY(CurrentMood), TESSERA_PROPERTY(Flags), TESSERA_PROPERTY(Items),
                            TESSERA_PROPERTY(Anything), TESSERA_PROPERTY(Level))
    TESSERA_REFLECTED_TYPE()
};

// Records what binders hand it.
class TargetViewModel : public ViewModelBase {
public:
    // With this mode the calls list stays empty until a binder initialises the target, so every
    // entry can be put down to the binder.
    TargetViewModel() { initializationMode = ViewModelInitializationMode::None; }
    std::vector<std::string> calls;
    void Initialize(const Value& arg) override { calls.push_back("init:" + (arg.IsNull() ? std::string("null") : arg.ToString())); }
    void Destroy() override { calls.push_back("destroy"); }
};

// Adds a view model on an active object to the engine fixture, and a helper that hangs binders
// below it.
class BindingTest : public TestSupport::EngineFixture {
protected:
    ShopViewModel* vm = nullptr;
    void SetUp() override {
        // The base has to run first, because Spawn needs the freshly reset engine.
        EngineFixture::SetUp();
        vm = Spawn<ShopViewModel>("vm");
    }
    // A binder on a new child of the view model, woken after `setup`.
    template <typename B, typename F>
    B* Bind(F&& setup, Platform::GameObject* parent = nullptr) {
        // Being a child of the view model's object is what lets the binder find the view model
        // without being told about it.
        auto* go = Platform::GameObject::Create("binder", (parent ? parent : vm->gameObject())->transform());
        // On an active object the binder would wake inside AddComponent, before setup had given it
        // any properties, format or target.
        go->SetActive(false);
        auto* binder = go->AddComponent<B>();
        setup(binder, go);
        go->SetActive(true);
        return binder;
    }
};

// A missing name is tolerated when the value is asked for, giving null, but asking for its type
// throws. Lookup is case sensitive.
TEST_F(BindingTest, PropertiesAreReadByExactNameAndMissesAreNull) {
    vm->count = 3;
    BindingProperty count("Count"), wrongCase("count"), missing("Nope");
    EXPECT_EQ(count.GetPropertyValue(vm), Value(3));
    EXPECT_TRUE(wrongCase.GetPropertyValue(vm).IsNull());
    EXPECT_TRUE(missing.GetPropertyValue(vm).IsNull());
    EXPECT_EQ(count.GetPropertyType(vm), std::type_index(typeid(int)));
    EXPECT_THROW(missing.GetPropertyType(vm), Platform::KeyNotFoundException);
    vm->count = 4;
    EXPECT_EQ(count.GetPropertyValue(vm), Value(4));  // resolved once, read each time
}

TEST_F(BindingTest, PropertiesPrefixReachesTheFramesRecordIncludingInheritedFields) {
    UiTest::Scene scene;
    auto* popup = scene.AddFrame<UiTest::Popup<1>>("a");
    scene.Start();
    BindingProperty title("Properties.title"), inherited("Properties.background"), missing("Properties.nope");
    // The field exists, but the popup holds no record until Show hands it one, so the path ends in
    // null.
    EXPECT_TRUE(title.GetPropertyValue(popup).IsNull());  // before the first showing
    auto record = std::make_shared<UiTest::TitledProperties>();
    record->title = "Shop";
    record->background = false;
    popup->Show(record, nullptr);
    EXPECT_EQ(title.GetPropertyValue(popup), Value("Shop"));
    EXPECT_EQ(inherited.GetPropertyValue(popup), Value(false));
    EXPECT_TRUE(missing.GetPropertyValue(popup).IsNull());
    EXPECT_EQ(title.GetPropertyType(popup), std::type_index(typeid(std::string)));
}

TEST_F(BindingTest, TextBinderInAFrameFollowsTheAnnouncedFields) {
    UiTest::Scene scene;
    auto* popup = scene.AddFrame<UiTest::Popup<1>>("a");
    auto* label = Platform::GameObject::Create("label", popup->transform());
    label->AddComponent<Platform::Ui::Text>();
    auto* binder = label->AddComponent<UITextBinder>();
    // The position in this list is the placeholder number: title fills {0} and count fills {1}.
    binder->bindProperties = {BindingProperty("Properties.title"), BindingProperty("Properties.count")};
    binder->format = "{0} x{1}";
    scene.Start();
    auto record = std::make_shared<UiTest::TitledProperties>();
    record->title = "Coins";
    record->count = 5;
    popup->Show(record, nullptr);
    EXPECT_EQ(label->GetComponent<Platform::Ui::Text>()->text(), "Coins x5");
    // This record leaves count at its default, so the old 5 must give way to 0 and not linger in
    // the text.
    auto next = std::make_shared<UiTest::TitledProperties>();
    next->title = "Gems";
    popup->Show(next, nullptr);  // visible: the notices alone refresh it
    EXPECT_EQ(label->GetComponent<Platform::Ui::Text>()->text(), "Gems x0");
}

// Both view models get a title, so that picking the outer one by mistake would show up in the
// text. The search has to begin on the binder's own object and not on its parent.
TEST_F(BindingTest, BinderTakesTheViewModelOnItsOwnObjectFirst) {
    auto* inner = Platform::GameObject::Create("inner", vm->transform());
    inner->SetActive(false);
    auto* own = inner->AddComponent<ShopViewModel>();
    inner->AddComponent<Platform::Ui::Text>();
    auto* binder = inner->AddComponent<UITextBinder>();
    binder->bindProperties = {BindingProperty("Title")};
    own->title = "own";
    vm->title = "outer";
    inner->SetActive(true);
    EXPECT_EQ(binder->viewModelBase, own);
    EXPECT_EQ(inner->GetComponent<Platform::Ui::Text>()->text(), "own");
}

TEST_F(BindingTest, TextBinderComposesFollowsNoticesAndStopsWhenDisabled) {
    vm->title = "Shop";
    vm->count = 2;
    auto* binder = Bind<UITextBinder>([](UITextBinder* b, Platform::GameObject* go) {
        go->AddComponent<Platform::Ui::Text>();
        b->bindProperties = {BindingProperty("Title"), BindingProperty("Missing")};
        b->format = "{0}/{1}\\nend";
    });
    auto* text = binder->GetComponent<Platform::Ui::Text>();
    EXPECT_EQ(text->text(), "Shop/\nend");
    // The title has changed by now, but the notice names Count, which this binder does not list,
    // so the old text must stay.
    vm->title = "Bank";
    vm->OnPropertyChanged("Count");
    EXPECT_EQ(text->text(), "Shop/\nend");  // not one of its names
    vm->OnPropertyChanged("Title");
    EXPECT_EQ(text->text(), "Bank/\nend");
    // Deactivating the binder has to unsubscribe it as well as stop its updates, which the count
    // of zero listeners at the end confirms.
    binder->gameObject()->SetActive(false);
    vm->title = "Gone";
    vm->OnPropertyChanged("Title");
    EXPECT_EQ(text->text(), "Bank/\nend");
    EXPECT_EQ(vm->PropertyChangedCount(), 0u);
}

TEST_F(BindingTest, InputFieldBinderSetsTheFieldText) {
    vm->count = 7;
    auto* binder = Bind<UIInputFieldBinder>([](UIInputFieldBinder* b, Platform::GameObject* go) {
        go->AddComponent<Platform::Ui::InputField>();
        b->bindProperties = {BindingProperty("Count")};
        // D3 pads with zeros to three digits, so 7 is shown as 007.
        b->format = "{0:D3}";
    });
    EXPECT_EQ(binder->GetComponent<Platform::Ui::InputField>()->text(), "007");
}

TEST(CompositeFormatTest, PlaceholdersAlignmentAndNumberFormats) {
    struct Row {
        const char* format;
        std::vector<Value> values;
        const char* expected;
    };
    // Doubled braces stand for literal ones, so {{{0}}} is a brace, the value and a brace. A
    // positive width pads on the left and a negative one on the right. D4 counts digits without
    // the sign, giving -0012 for -12, and P0 multiplies by 100. A number format on a text value is
    // ignored. In the C0 row four spaces, a two-byte sign and a digit make up the six characters.
    const Row rows[] = {
        {"{0}/{1}", {Value(3), Value("x")}, "3/x"},
        {"{{{0}}}", {Value(1)}, "{1}"},
        {"[{0,5}|{0,-5}]", {Value(42)}, "[   42|42   ]"},
        {"{0:N0}", {Value(1234567)}, "1,234,567"},
        {"{0:N2}", {Value(1234.5)}, "1,234.50"},
        {"{0:F1}", {Value(2.26f)}, "2.3"},
        {"{0:D4}", {Value(std::int64_t(-12))}, "-0012"},
        {"{0:P0}", {Value(0.25)}, "25 %"},
        {"{0:X}", {Value(255)}, "FF"},
        {"{0:0.00}", {Value(3.14159)}, "3.14"},
        {"{0:#,##0}", {Value(12345.0)}, "12,345"},
        {"{0:0.#}", {Value(2.0)}, "2"},
        {"{0}", {Value(1.5f)}, "1.5"},
        {"{0:N0}", {Value("text")}, "text"},
        // The width counts characters, not UTF-8 bytes.
        {"{0,6:C0}", {Value(5)}, "    \xC2\xA4" "5"},
        {"[{0,5:0\xE2\x80\xB0}]", {Value(0.5)}, "[ 500\xE2\x80\xB0]"},
        {"[{0,-3}]", {Value("\xC3\xA9t\xC3\xA9")}, "[\xC3\xA9t\xC3\xA9]"},
        {"[{0,-4}]", {Value("\xC3\xA9t\xC3\xA9")}, "[\xC3\xA9t\xC3\xA9 ]"},
    };
    for (const auto& row : rows) EXPECT_EQ(CompositeFormat::Format(row.format, row.values), row.expected) << row.format;
    // An index past the last value, a placeholder left open and a lone closing brace are all
    // errors; none of them is copied through as text.
    EXPECT_THROW(CompositeFormat::Format("{1}", {Value(1)}), Platform::FormatException);
    EXPECT_THROW(CompositeFormat::Format("{0", {Value(1)}), Platform::FormatException);
    EXPECT_THROW(CompositeFormat::Format("}", {}), Platform::FormatException);
    // Numbers beyond the limits are format errors, not overflows or a giant padding.
    for (const char* format : {"{0,1000000}", "{0,-1000000}", "{0,99999999999999999999}", "{99999999999999999999}", "{ }"})
        EXPECT_THROW(CompositeFormat::Format(format, {Value(1)}), Platform::FormatException) << format;
    // The widest field accepted: 999,998 spaces followed by the digit. The width of 1000000 above
    // is already refused.
    EXPECT_EQ(CompositeFormat::Format("{0,999999}", {Value(1)}).size(), 999999u);
}

// Builds states that each own one object and write their enter and exit events to a shared log, so
// a test can check the order of events as well as which objects are active. Objects are indexed in
// the order in which State was called.
struct StateFixture {
    std::vector<std::string> log;
    std::vector<Platform::GameObject*> objects;
    UIBinderState State(int index, const char* name, StateID id, Platform::Transform* parent) {
        UIBinderState state;
        state.stateId = id;
        auto* go = Platform::GameObject::Create(name, parent);
        objects.push_back(go);
        state.objects = {go};
        // The listeners hold this and the bare name pointer, so the fixture must not be moved
        // while its states can fire, and the name should be a string literal.
        state.events.onEnter.AddListener([this, name] { log.push_back(std::string("enter:") + name); });
        state.events.onExit.AddListener([this, name] { log.push_back(std::string("exit:") + name); });
        (void)index;
        return state;
    }
};

// For a bool the binder takes the opposite of the first value as the previous state, so both sides
// get an event on start. With open true, off is exited and on is entered.
TEST_F(BindingTest, StateBinderOverABoolStartsFromTheOpposite) {
    StateFixture f;
    vm->open = true;
    // The off state needs no setting, since the default id already matches false.
    StateID on, off;
    on.idBool = true;
    auto* binder = Bind<UIStateBinder>([&](UIStateBinder* b, Platform::GameObject* go) {
        b->stateBindingProperty.name = "Open";
        b->states = {f.State(0, "off", off, go->transform()), f.State(1, "on", on, go->transform())};
    });
    EXPECT_EQ(f.log, (std::vector<std::string>{"exit:off", "enter:on"}));
    EXPECT_FALSE(f.objects[0]->activeSelf());
    EXPECT_TRUE(f.objects[1]->activeSelf());
    f.log.clear();
    vm->open = false;
    vm->OnPropertyChanged("Open");
    // Events come in the order of the states list, not with exits first: off is listed first, so
    // its enter precedes the exit of on.
    EXPECT_EQ(f.log, (std::vector<std::string>{"enter:off", "exit:on"}));
    f.log.clear();
    vm->OnPropertyChanged("Open");  // unchanged: no update
    EXPECT_TRUE(f.log.empty());
    EXPECT_TRUE(binder->currentState.idBool == false);
}

// The stored state and the first value are both 0, which would normally count as no change. The
// first update is forced all the same, and since the state matches the old value as well as the
// new one, it gets an enter followed by an exit.
TEST_F(BindingTest, StateBinderOverAnIntForcesTheFirstUpdate) {
    StateFixture f;
    StateID zero;  // matches the stored current state 0
    Bind<UIStateBinder>([&](UIStateBinder* b, Platform::GameObject* go) {
        b->stateBindingProperty.name = "Count";
        b->states = {f.State(0, "zero", zero, go->transform())};
    });
    EXPECT_EQ(f.log, (std::vector<std::string>{"enter:zero", "exit:zero"}));
}

TEST_F(BindingTest, StateBinderOverTextAndEnums) {
    StateFixture f;
    vm->mood = Mood::Happy;
    StateID calm, happy;
    // States compare an enum by its number, so 1 stands for Mood::Happy here.
    happy.idEnum = 1;
    Bind<UIStateBinder>([&](UIStateBinder* b, Platform::GameObject* go) {
        b->stateBindingProperty.name = "CurrentMood";
        b->states = {f.State(0, "calm", calm, go->transform()), f.State(1, "happy", happy, go->transform())};
    });
    EXPECT_FALSE(f.objects[0]->activeSelf());
    EXPECT_TRUE(f.objects[1]->activeSelf());

    // A second fixture, so that its object indexes start from 0 again.
    StateFixture t;
    vm->title = "b";
    StateID a, b;
    a.idString = "a";
    b.idString = "b";
    Bind<UIStateBinder>([&](UIStateBinder* binder, Platform::GameObject* go) {
        binder->stateBindingProperty.name = "Title";
        binder->states = {t.State(0, "a", a, go->transform()), t.State(1, "b", b, go->transform())};
    });
    EXPECT_FALSE(t.objects[0]->activeSelf());
    EXPECT_TRUE(t.objects[1]->activeSelf());
}

TEST_F(BindingTest, StateBinderOverAShortMatchesNoState) {
    // A short is neither an int nor an enum: no state matches it, whatever its number.
    StateFixture f;
    vm->level = 1;
    StateID zero, one;
    // Both ids are set to 1, so a match through either the integer or the enum comparison would
    // activate the object and fail the test.
    one.idInt = 1;
    one.idEnum = 1;
    Bind<UIStateBinder>([&](UIStateBinder* b, Platform::GameObject* go) {
        b->stateBindingProperty.name = "Level";
        b->states = {f.State(0, "zero", zero, go->transform()), f.State(1, "one", one, go->transform())};
    });
    EXPECT_FALSE(f.objects[0]->activeSelf());
    EXPECT_FALSE(f.objects[1]->activeSelf());
}

// Storing a null value clears the text; it leaves neither the earlier "a" nor an empty string
// behind. No text and empty text are different states.
TEST(StateIDTest, TextStateOfNoValueIsNoneAndMatchesNothing) {
    StateID current;
    current.SetState(Value("a"), StateKind::String);
    current.SetState(Value(), StateKind::String);
    EXPECT_FALSE(current.idString.has_value());
    StateID empty;
    empty.idString = "";
    EXPECT_FALSE(current.Equals(empty, StateKind::String));
    // Two ids without text equal each other, yet the next check shows that a null value does not
    // equal an id without text.
    EXPECT_TRUE(current.Equals(StateID(), StateKind::String));
    EXPECT_FALSE(current.Equals(Value(), StateKind::String));
    EXPECT_TRUE(empty.Equals(Value(""), StateKind::String));
}

TEST_F(BindingTest, FlagsStatesMatchBySetBits) {
    // Makes ids of this enum type compare by shared bits instead of by equal numbers. It applies
    // to the type, not to one binder.
    StateID::RegisterFlagsEnum<Mask>();
    StateFixture f;
    // With the value 1, state a shares its bit and state b, with id 2, does not.
    vm->mask = Mask::A;
    StateID any, a, b;
    a.idEnum = 1;
    b.idEnum = 2;
    Bind<UIStateBinder>([&](UIStateBinder* binder, Platform::GameObject* go) {
        binder->stateBindingProperty.name = "Flags";
        binder->states = {f.State(0, "any", any, go->transform()), f.State(1, "a", a, go->transform()),
                          f.State(2, "b", b, go->transform())};
    });
    EXPECT_TRUE(f.objects[0]->activeSelf());  // id 0 matches every value
    EXPECT_TRUE(f.objects[1]->activeSelf());
    EXPECT_FALSE(f.objects[2]->activeSelf());
    f.log.clear();
    // The new value is 5, which still contains the current bit 1, so it counts as unchanged and no
    // event fires.
    vm->mask = static_cast<Mask>(1 | 4);  // only adds bits to the current state
    vm->OnPropertyChanged("Flags");
    EXPECT_TRUE(f.log.empty());
    // The value 2 lacks bit 1, so this counts as a change: a is left and b is entered.
    vm->mask = Mask::B;
    vm->OnPropertyChanged("Flags");
    EXPECT_FALSE(f.objects[1]->activeSelf());
    EXPECT_TRUE(f.objects[2]->activeSelf());
}

// Counts its own initialisations and destructions, so that a reused row can be told from a new
// one.
class RowViewModel : public ViewModelBase {
public:
    // Leaves initialisation to the list binder, so the counters reflect only what the binder does.
    RowViewModel() { initializationMode = ViewModelInitializationMode::None; }
    Value data;
    int initialized = 0, destroyed = 0;
    void Initialize(const Value& arg) override {
        data = arg;
        ++initialized;
    }
    void Destroy() override { ++destroyed; }
};

// Follows three rows through a rebuild. Each goes back to the pool and comes out again, and a
// value that is not a list leaves the rows as they are.
TEST_F(BindingTest, ListBinderBuildsPooledRowsAndKeepsThemForNonLists) {
    // The factory runs whenever the pool has no free row, so new objects would appear on the
    // rebuild if rows were not returned first.
    Platform::Prefab::Register("Row", [](Platform::Transform* parent) {
        auto* row = Platform::GameObject::Create("Row", parent);
        row->AddComponent<RowViewModel>();
        return row;
    });
    vm->items = std::make_shared<BindingList>(BindingList{Value(1), Value(2), Value(3)});
    Zelt::Framework::Utils::ListController* list = nullptr;
    Bind<UIListBinder>([&](UIListBinder* b, Platform::GameObject* go) {
        list = go->AddComponent<Zelt::Framework::Utils::ListController>();
        // Plain list values name no template of their own, so they are built from this one.
        list->templates = {Platform::Prefab::Find("Row")};
        b->listController = list;
        b->listBindingProperty.name = "Items";
    });
    ASSERT_EQ(list->Length(), 3);
    std::vector<RowViewModel*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(list->Item(i).Go()->GetComponent<RowViewModel>());
    EXPECT_EQ(rows[2]->data, Value(3));
    vm->OnPropertyChanged("Items");
    ASSERT_EQ(list->Length(), 3);
    // The pool may hand rows back in another order, so the check is that each object is among the
    // old ones, not that it has the same position. Two initialisations and one destruction mean it
    // was released once between the builds.
    for (int i = 0; i < 3; ++i) {
        auto* again = list->Item(i).Go()->GetComponent<RowViewModel>();
        EXPECT_NE(std::find(rows.begin(), rows.end(), again), rows.end());  // the same objects, from the pool
        EXPECT_EQ(again->initialized, 2);
        EXPECT_EQ(again->destroyed, 1);
    }
    vm->items = nullptr;  // not a list: the rows stay
    vm->OnPropertyChanged("Items");
    EXPECT_EQ(list->Length(), 3);
}

// A list value can wrap its data together with a choice of template, either an index into the
// controller's templates or a prefab. The row receives the inner data, not the wrapper.
TEST_F(BindingTest, ListBinderTakesTemplatesByIndexOrResource) {
    for (const char* path : {"RowA", "RowB"})
        Platform::Prefab::Register(path, [path](Platform::Transform* parent) {
            auto* row = Platform::GameObject::Create(path, parent);
            row->AddComponent<RowViewModel>();
            return row;
        });
    const auto* b = Platform::Prefab::Find("RowB");
    vm->items = std::make_shared<BindingList>(BindingList{
        Value(std::make_shared<UIListBinder::ListBindingIndexData>(Value("first"), 1)),
        Value(std::make_shared<UIListBinder::ListBindingResourceData>(Value("second"), b))});
    Zelt::Framework::Utils::ListController* list = nullptr;
    Bind<UIListBinder>([&](UIListBinder* binder, Platform::GameObject* go) {
        list = go->AddComponent<Zelt::Framework::Utils::ListController>();
        // RowB sits at index 1, so the first value reaches by index the same prefab that the
        // second names directly.
        list->templates = {Platform::Prefab::Find("RowA"), b};
        binder->listController = list;
        binder->listBindingProperty.name = "Items";
    });
    ASSERT_EQ(list->Length(), 2);
    EXPECT_EQ(list->Item(0).Resource(), b);
    EXPECT_EQ(list->Item(0).Go()->GetComponent<RowViewModel>()->data, Value("first"));
    EXPECT_EQ(list->Item(1).Go()->GetComponent<RowViewModel>()->data, Value("second"));
}

TEST_F(BindingTest, NestedViewModelBinderInitialisesAndDestroysItsTarget) {
    // The target lives on an object of its own, outside the binder's hierarchy, so the binder can
    // reach it only through targetViewModel.
    auto* target = Spawn<TargetViewModel>("target");
    vm->count = 5;
    auto* binder = Bind<UIViewModelBinder>([&](UIViewModelBinder* b, Platform::GameObject*) {
        b->bindingProperty.name = "Anything";
        b->targetViewModel = target;
    });
    EXPECT_TRUE(target->calls.empty());  // a null value leaves it uninitialised
    vm->anything = Value(9);
    vm->OnPropertyChanged("Anything");
    // Switching the binder off destroys the target it had initialised, which gives the second
    // entry in the list.
    binder->gameObject()->SetActive(false);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"init:9", "destroy"}));
}

TEST_F(BindingTest, ComplexBinderHandsTheParameterListUnlessAllAreNull) {
    auto* target = Spawn<TargetViewModel>("target");
    std::shared_ptr<std::vector<Value>> received;
    auto* binder = Bind<UIComplexViewModelBinder>([&](UIComplexViewModelBinder* b, Platform::GameObject*) {
        // The same name is listed twice, so a single notice is handled twice. The first pass
        // initialises the target; the second destroys it and initialises it again, which makes
        // three calls.
        b->bindingProperties = {BindingProperty("Anything"), BindingProperty("Anything")};
        // Missing is always null. At the start both parameters are null and the target is left
        // alone; once Anything is 1, one value is enough and the list is handed over with the null
        // in it.
        b->parameterProperties = {BindingProperty("Anything"), BindingProperty("Missing")};
        b->targetViewModel = target;
    });
    EXPECT_TRUE(target->calls.empty());
    EXPECT_FALSE(binder->IsTargetInitialized());
    vm->anything = Value(1);
    vm->OnPropertyChanged("Anything");  // two matching entries: two updates
    EXPECT_EQ(target->calls.size(), 3u);  // init, destroy, init
    EXPECT_TRUE(binder->IsTargetInitialized());
}

}  // namespace

// The text binder formats again only when the format or a value changed, so after every step the
// text must read what composing from scratch gives, also when something else wrote the text.
TEST_F(BindingTest, TextBinderShowsWhatComposingAfreshGivesAfterEveryChange) {
    // Anything starts out null and counts as empty text, so the first composed text is "5 " with a
    // trailing space.
    vm->count = 5;
    auto* binder = Bind<UITextBinder>([](UITextBinder* b, Platform::GameObject* go) {
        go->AddComponent<Platform::Ui::Text>();
        b->bindProperties = {BindingProperty("Count"), BindingProperty("Anything")};
        b->format = "{0} {1}";
    });
    auto* text = binder->GetComponent<Platform::Ui::Text>();
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps run in order on the same binder, each starting from what the last one left. They
    // pick values for which a plain comparison misleads: negative zero equals zero but can read
    // differently, not-a-number never equals itself, and 5 in 64 bits, in 32 bits and as text
    // differ in type while reading the same. In the last step the binder must put "[5|5]" back
    // over the "5 5" written by hand.
    const Step steps[] = {
        {"the same values announced again", [] {}},
        {"another writer changed the text", [&] { text->text("typed"); }},
        {"a count up", [&] { vm->count = 6; }},
        {"the count back to an earlier value", [&] { vm->count = 5; }},
        {"another format over the same values", [&] { binder->format = "[{0}|{1}]"; }},
        {"a float zero", [&] { vm->anything = Value(0.f); }},
        {"a negative zero", [&] { vm->anything = Value(-0.f); }},
        {"not a number", [&] { vm->anything = Value(std::nanf("")); }},
        {"not a number again", [] {}},
        {"a 64-bit integer", [&] { vm->anything = Value(std::int64_t{5}); }},
        {"the same number in 32 bits", [&] { vm->anything = Value(std::int32_t{5}); }},
        {"a text", [&] { vm->anything = Value("5"); }},
        {"written over, then the same text", [&] { text->text("5 5"); }},
    };
    for (const Step& step : steps) {
        step.change();
        // Count is announced even when only Anything or the format changed, so the binder has to
        // read all its properties again on a notice for any one of them.
        vm->OnPropertyChanged("Count");
        // The expected text is composed from the raw fields without going through the binder. Null
        // is replaced by empty text here, since that is how the binder shows it.
        const std::string fresh =
            ComposeText(binder->format, {Value(vm->count), vm->anything.IsNull() ? Value(std::string()) : vm->anything});
        EXPECT_EQ(text->text(), fresh) << step.what;
    }
}
