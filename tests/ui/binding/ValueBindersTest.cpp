/*
 * Drives UI binders from a small view model and checks what they write to images, sliders, texts,
 * transforms and game objects. A test sets the view model's fields and raises a change notice by
 * property name; the binder bound to that name reads the value again and updates its target.
 * Binders also read their properties when they are enabled, so the names have to be in place
 * before that, which is what the fixture's Bind sees to. Much of the checking is about which boxed
 * types a binder accepts, and whether a refused value resets the target or leaves it alone.
 */
#include <gtest/gtest.h>

#include "framework/pools/GameObjectPool.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/binding/UIColorBinder.h"
#include "ui/binding/UIEulerAngleBinder.h"
#include "ui/binding/UIImageFillBinder.h"
#include "ui/binding/UIImageNormalizedFillBinder.h"
#include "ui/binding/UIImageSpriteBinder.h"
#include "ui/binding/UINormalizedPositionBinder.h"
#include "ui/binding/UIPrefabBinder.h"
#include "ui/binding/UIRandomGameObjectBinder.h"
#include "ui/binding/UISliderBinder.h"
#include "ui/binding/UIValueChangedBinder.h"
#include "ui/binding/ViewModelBase.h"

namespace {

using namespace Zelt::UI;
using Platform::Value;

// Two freely boxed values, "A" and "B".
class ValuesViewModel : public ViewModelBase {
public:
    // Public, so a test can change a value without raising a notice; the binders then pick it up
    // at their next refresh or when they are enabled.
    Value a, b;
    // These two keep their exact widths through their getters, so the binders meet a boxed short
    // and a boxed unsigned instead of an int32.
    std::int16_t small = 0;
    std::uint32_t wide = 0;
    Value A() const { return a; }
    Value B() const { return b; }
    std::int16_t Small() const { return small; }
    std::uint32_t Wide() const { return wide; }
    // Both fields are written before the notice, so a binder that reads A and B together sees the
    // new pair. The notice names only "A": a binder bound to "B" alone needs its own
    // OnPropertyChanged("B"). Leaving out bv resets b to null.
    void Set(Value av, Value bv = {}) {
        a = std::move(av);
        b = std::move(bv);
        OnPropertyChanged("A");
    }
    // The getter names listed here are the strings that the tests put into a binding property's
    // name.
    TESSERA_REFLECT_MEMBERS(ValuesViewModel, TESSERA_PROPERTY(A), TESSERA_PROPERTY(B), TESSERA_PROPERTY(Small),
                            TESSERA_PROPERTY(Wide))
    TESSERA_REFLECTED_TYPE()
};

class ValueBindersTest : public TestSupport::EngineFixture {
protected:
    ValuesViewModel* vm = nullptr;
    // The base set-up runs first, so that the view model is spawned into an engine that is ready.
    void SetUp() override {
        EngineFixture::SetUp();
        vm = Spawn<ValuesViewModel>("vm");
    }
    // Builds a binder with the components it drives and returns it already enabled. F stands after
    // the pack and is deduced from the argument, so a caller names just the binder type and its
    // components. The setup callback runs while the object is still inactive.
    template <typename B, typename... Components, typename F>
    B* Bind(F&& setup) {
        // The parent is the link between the binder and its view model: no test hands the view
        // model over directly.
        auto* go = Platform::GameObject::Create("binder", vm->transform());
        // On an active object the binder would be enabled as soon as it was added, before setup
        // had filled in the property names.
        go->SetActive(false);
        (go->AddComponent<Components>(), ...);
        // Added after its components, since the tests never assign fields such as image or slider
        // and the binder has to find them on its own object.
        auto* binder = go->AddComponent<B>();
        setup(binder);
        // Enabling makes the first read, which is why several tests set the fields before they
        // call Bind.
        go->SetActive(true);
        return binder;
    }
};

// One binder serves all the rows, so a fill has to replace the one before it. The second row
// computes 5 / 1 = 5, clamped to 1, and the text in the third row must then bring the image back
// to 0.
TEST_F(ValueBindersTest, FillIsCurrentOverMaxByExactNumericTypes) {
    struct Row {
        Value current, max;
        float fill;
    };
    const Row rows[] = {
        {Value(3), Value(12), 0.25f},
        {Value(5), Value(0), 1.f},                       // max 0 counts as 1; the image clamps
        {Value("3"), Value(12), 0.f},                    // text is not numeric
        {Value(3.f), Value(std::int64_t(12)), 0.25f},    // float over int64
        {Value(6.0), Value(), 1.f},                      // null max reads 0, counted as 1
    };
    auto* binder = Bind<UIImageFillBinder, Platform::Ui::Image>([](UIImageFillBinder* b) {
        b->currentBindingProperty.name = "A";
        b->maxBindingProperty.name = "B";
    });
    for (const auto& row : rows) {
        vm->a = row.current;
        vm->b = row.max;
        vm->OnPropertyChanged("B");  // a notice for the max alone refreshes too
        EXPECT_FLOAT_EQ(binder->image->fillAmount(), row.fill) << row.current.ToString() << "/" << row.max.ToString();
    }
}

// Both sliders follow A. The ratio binder divides 1 by 4 and shows 0.25, while the plain one takes
// the 1 as it is, int32 included. Text then moves the plain slider from 1 to 0, so a value that is
// not numeric is written as 0 and not skipped.
TEST_F(ValueBindersTest, SliderBindersSetTheValue) {
    auto* ratio = Bind<UISliderBinder, Platform::Ui::Slider>([](UISliderBinder* b) {
        b->currentBindingProperty.name = "A";
        b->maxBindingProperty.name = "B";
    });
    auto* plain = Bind<UINormalizedSliderBinder, Platform::Ui::Slider>([](UINormalizedSliderBinder* b) { b->bindingProperty.name = "A"; });
    vm->Set(Value(1), Value(4));
    EXPECT_FLOAT_EQ(ratio->slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(plain->slider->value(), 1.f);
    vm->Set(Value("text"), Value(4));
    EXPECT_FLOAT_EQ(plain->slider->value(), 0.f);
}

TEST_F(ValueBindersTest, PropertiesOfOtherIntegerWidthsAreNotNumeric) {
    // Only int32, int64, float and double count: a short or an unsigned property reads as 0.
    vm->small = 6;
    // Read as a number, the short 6 over 12 would fill 0.5, so a fill of 0 shows that it was
    // refused. The fields are set before Bind and read at enable, without a notice.
    vm->wide = 6;
    vm->b = Value(12);
    auto* fill = Bind<UIImageFillBinder, Platform::Ui::Image>([](UIImageFillBinder* b) {
        b->currentBindingProperty.name = "Small";
        b->maxBindingProperty.name = "B";
    });
    auto* slider = Bind<UINormalizedSliderBinder, Platform::Ui::Slider>([](UINormalizedSliderBinder* b) { b->bindingProperty.name = "Wide"; });
    EXPECT_FLOAT_EQ(fill->image->fillAmount(), 0.f);
    EXPECT_FLOAT_EQ(slider->slider->value(), 0.f);
}

// Unlike the slider binders, this one ignores an int32 and keeps the last fill. The int 1 comes
// after 0.5 so that accepting it would show as a jump to 1; the same number as a float is then
// taken.
TEST_F(ValueBindersTest, FractionFillTakesOnlyFloatsAndDoubles) {
    auto* binder = Bind<UIImageNormalizedFillBinder, Platform::Ui::Image>([](UIImageNormalizedFillBinder* b) {
        b->normalizedBindingProperty.name = "A";
    });
    vm->Set(Value(0.5));
    EXPECT_FLOAT_EQ(binder->image->fillAmount(), 0.5f);
    vm->Set(Value(1));  // an int32 changes nothing
    EXPECT_FLOAT_EQ(binder->image->fillAmount(), 0.5f);
    vm->Set(Value(1.f));
    EXPECT_FLOAT_EQ(binder->image->fillAmount(), 1.f);
}

// The values are in place before the binders exist, so the first three checks cover the read at
// enable. A value of the wrong kind gives white for a text colour and no sprite for an image.
TEST_F(ValueBindersTest, SpriteAndColourFallBackWhenTheValueIsOfAnotherKind) {
    auto sprite = std::make_shared<Platform::Render::Sprite>(nullptr, Platform::Rect{0, 0, 1, 1}, "s");
    vm->a = Value(sprite);
    vm->b = Value(std::make_shared<Platform::Color>(1.f, 0.f, 0.f, 0.5f));
    auto* spriteBinder = Bind<UIImageSpriteBinder, Platform::Ui::Image>([](UIImageSpriteBinder* b) { b->spriteBindingProperty.name = "A"; });
    // The colour binders also take their source from spriteBindingProperty. This one gets a real
    // colour from B, while the text binder below is pointed at the sprite in A to force the
    // fallback.
    auto* imageColor = Bind<UIImageColorBinder, Platform::Ui::Image>([](UIImageColorBinder* b) { b->spriteBindingProperty.name = "B"; });
    auto* textColor = Bind<UITextColorBinder, Platform::Ui::Text>([](UITextColorBinder* b) { b->spriteBindingProperty.name = "A"; });
    EXPECT_EQ(spriteBinder->image->sprite(), sprite);
    EXPECT_EQ(imageColor->image->color(), (Platform::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(textColor->text->color(), Platform::Color::white());  // a sprite is not a colour
    vm->Set(Value(3));
    EXPECT_EQ(spriteBinder->image->sprite(), nullptr);
}

// The 1 already in A at enable must not fire. Afterwards false and 0 both count, since the test is
// for null and not for truth, and the final null does not: two calls in all.
TEST_F(ValueBindersTest, ValueChangedFiresForEveryNonNullValueButNotAtEnable) {
    vm->a = Value(1);
    int fired = 0;
    Bind<UIValueChangedBinder>([&](UIValueChangedBinder* b) {
        b->valueBindingProperty.name = "A";
        b->onChanged.AddListener([&] { ++fired; });
    });
    EXPECT_EQ(fired, 0);
    vm->Set(Value(false));
    vm->Set(Value(0));
    vm->Set(Value());
    EXPECT_EQ(fired, 2);
}

// Two classes share the name UIEulerAngleBinder, and both follow A here. The one in Zelt::UI turns
// its target by the int32 90; the one in Game leaves its target at 0 for an int32 and turns only
// once the float 45 arrives.
TEST_F(ValueBindersTest, EulerAngleBindersDifferOnIntegers) {
    auto* target = Platform::GameObject::Create("target")->AddComponent<Platform::Ui::RectTransform>();
    auto* framework = Bind<UIEulerAngleBinder>([&](UIEulerAngleBinder* b) {
        b->target = target;
        b->zProperty.name = "A";
    });
    auto* otherTarget = Platform::GameObject::Create("other")->AddComponent<Platform::Ui::RectTransform>();
    // The Game prefix is needed: the unqualified name resolves to the Zelt::UI class through the
    // using directive above.
    Bind<Game::UIEulerAngleBinder>([&](Game::UIEulerAngleBinder* b) {
        b->target = otherTarget;
        b->zProperty.name = "A";
    });
    (void)framework;
    vm->Set(Value(90));
    EXPECT_NEAR(target->eulerAngles().z, 90.f, 1e-3);
    EXPECT_NEAR(otherTarget->eulerAngles().z, 0.f, 1e-3);
    vm->Set(Value(45.f));
    EXPECT_NEAR(otherTarget->eulerAngles().z, 45.f, 1e-3);
}

// The values are fractions of the parent's size: 0.5 of the width 200 and 0.25 of the height 400
// both come to 100.
TEST_F(ValueBindersTest, NormalizedPositionScalesByTheParentSize) {
    auto* parent = Platform::GameObject::Create("parent")->AddComponent<Platform::Ui::RectTransform>();
    parent->sizeDelta({200, 400});
    auto* target = Platform::GameObject::Create("target", parent)->AddComponent<Platform::Ui::RectTransform>();
    Bind<UINormalizedPositionBinder>([&](UINormalizedPositionBinder* b) {
        b->target = target;
        b->xProperty.name = "A";
        b->yProperty.name = "B";
    });
    vm->Set(Value(0.5f));
    // Set has just made b null and announced only A, so Y is written afterwards and needs a notice
    // of its own.
    vm->b = Value(0.25f);
    vm->OnPropertyChanged("B");
    EXPECT_EQ(target->anchoredPosition(), (Platform::float2{100, 100}));
    vm->Set(Value(1.0));  // a double is not taken
    EXPECT_EQ(target->anchoredPosition(), (Platform::float2{100, 100}));
}

// The two prefab binders treat null differently. UIPrefabBinder keeps the instance it made;
// UIPooledPrefabBinder gives its instance back, inactive, and holds nothing. A path that matches
// no prefab also leaves the pooled binder empty.
TEST_F(ValueBindersTest, PrefabBindersOwnTheirInstance) {
    Platform::Prefab::Register("Item", [](Platform::Transform* parent) { return Platform::GameObject::Create("Item", parent); });
    const auto* prefab = Platform::Prefab::Find("Item");
    // A prefab can be bound as a boxed pointer, as here, or by its registered name, as the pooled
    // binder does further down.
    vm->a = Value(std::make_shared<const Platform::Prefab*>(prefab));
    auto* made = Bind<UIPrefabBinder>([](UIPrefabBinder* b) { b->prefabResourceBindingProperty.name = "A"; });
    ASSERT_NE(made->go.Get(), nullptr);
    EXPECT_EQ(made->go->transform()->parent(), made->transform());
    auto* first = made->go.Get();
    vm->Set(Value());  // null keeps the instance
    EXPECT_EQ(made->go.Get(), first);

    // Written without a notice: the pooled binder reads the name when Bind enables it. The first
    // binder is still bound to A as well, but it is not checked from here on.
    vm->a = Value("Item");
    auto* pooled = Bind<UIPooledPrefabBinder>([](UIPooledPrefabBinder* b) { b->prefabResourceBindingProperty.name = "A"; });
    ASSERT_NE(pooled->go.Get(), nullptr);
    auto* instance = pooled->go.Get();
    EXPECT_TRUE(instance->activeSelf());
    vm->Set(Value());  // null returns it to the pool and shows nothing
    EXPECT_EQ(pooled->go.Get(), nullptr);
    EXPECT_FALSE(instance->activeSelf());
    // The pool counts by prefab pointer, and the name "Item" led the binder to this same prefab.
    EXPECT_EQ(Zelt::Framework::Utils::GameObjectPool::Instance().CountInactive(prefab), 1u);
    vm->Set(Value("NoSuchPath"));
    EXPECT_EQ(pooled->go.Get(), nullptr);
}

TEST_F(ValueBindersTest, ReplacingAnInstanceDestroysTheOldOneAndPlacesTheNewOneAtTheOrigin) {
    // A template whose root stands off the origin, scaled and turned.
    Platform::Prefab::Register("Offset", [](Platform::Transform* parent) {
        auto* go = Platform::GameObject::Create("Offset", parent);
        go->transform()->localPosition({5, 6, 7});
        go->transform()->localScale({2, 2, 2});
        go->transform()->eulerAngles({0, 0, 45});
        return go;
    });
    const auto* prefab = Platform::Prefab::Find("Offset");
    vm->a = Value(std::make_shared<const Platform::Prefab*>(prefab));
    auto* made = Bind<UIPrefabBinder>([](UIPrefabBinder* b) { b->prefabResourceBindingProperty.name = "A"; });
    // A Ref turns false once its object is destroyed, so it can still be tested after the frame,
    // when a raw pointer would dangle.
    Platform::Ref<Platform::GameObject> first = made->go;
    ASSERT_TRUE(first);
    // The prefab is the same but its box is new, and that is enough to replace the instance. The
    // new one must drop the template's offset, scale of 2 and 45 degree turn.
    vm->Set(Value(std::make_shared<const Platform::Prefab*>(prefab)));
    StepFrames(1);  // destruction happens at the end of the frame
    EXPECT_FALSE(first) << "the replaced instance is destroyed";
    ASSERT_TRUE(made->go);
    EXPECT_EQ(made->go->transform()->localPosition(), (Platform::float3{0, 0, 0}));
    EXPECT_EQ(made->go->transform()->localScale(), (Platform::float3{1, 1, 1}));
    EXPECT_EQ(made->go->transform()->eulerAngles(), (Platform::float3{0, 0, 0}));
}

// Destroys both instances behind the binders' backs. The binders' own references must then read as
// empty, and the next values must produce new instances without going through the dead ones.
TEST_F(ValueBindersTest, AnInstanceDestroyedByOthersIsForgottenNotTouched) {
    Platform::Prefab::Register("Item", [](Platform::Transform* parent) { return Platform::GameObject::Create("Item", parent); });
    const auto* prefab = Platform::Prefab::Find("Item");
    vm->a = Value(std::make_shared<const Platform::Prefab*>(prefab));
    auto* made = Bind<UIPrefabBinder>([](UIPrefabBinder* b) { b->prefabResourceBindingProperty.name = "A"; });
    vm->b = Value("Item");
    auto* pooled = Bind<UIPooledPrefabBinder>([](UIPooledPrefabBinder* b) { b->prefabResourceBindingProperty.name = "B"; });
    ASSERT_TRUE(made->go);
    ASSERT_TRUE(pooled->go);
    Platform::Object::Destroy(made->go.Get());
    Platform::Object::Destroy(pooled->go.Get());
    StepFrames(2);  // their memory is gone
    EXPECT_FALSE(made->go);
    EXPECT_FALSE(pooled->go);
    vm->Set(Value(std::make_shared<const Platform::Prefab*>(prefab)), Value("Item"));
    // Set announces only A, which serves the first binder; the pooled one is bound to B and waits
    // for this notice.
    vm->OnPropertyChanged("B");
    ASSERT_TRUE(made->go);
    ASSERT_TRUE(pooled->go);
    EXPECT_EQ(made->go->transform()->parent(), made->transform());
    EXPECT_TRUE(pooled->go->activeSelf());
}

// The int32 seed decides which one of the four objects is active. Sending 7 again gives the same
// choice, even with an int64 7 in between, and the shared random state ends as it began.
TEST_F(ValueBindersTest, RandomObjectIsFixedBySeedAndLeavesTheGeneratorAlone) {
    std::vector<Platform::GameObject*> objects;
    for (int i = 0; i < 4; ++i) objects.push_back(Platform::GameObject::Create("o" + std::to_string(i)));
    Bind<UIRandomGameObjectBinder>([&](UIRandomGameObjectBinder* b) {
        b->seedProperty.name = "A";
        b->gameObjects = objects;
    });
    // Seeded after Bind, so that the snapshot covers just the three Set calls that follow.
    Platform::Random::InitState(99);
    const auto before = Platform::Random::state();
    // Records which objects are active, in list order, so that two choices can be compared as a
    // whole.
    const auto shown = [&] {
        std::vector<bool> out;
        for (auto* o : objects) out.push_back(o->activeSelf());
        return out;
    };
    vm->Set(Value(7));
    const auto first = shown();
    EXPECT_EQ(std::count(first.begin(), first.end(), true), 1);
    vm->Set(Value(std::int64_t(7)));  // only an int32 seed counts
    vm->Set(Value(7));
    EXPECT_EQ(shown(), first);
    EXPECT_EQ(Platform::Random::state(), before);
}

// Draws from the shared generator when it wakes up, as an effect or a shuffle would.
struct DrawsOnEnable : Platform::Behaviour {
    // Null until the test sets it, so being enabled before that records nothing and draws nothing.
    std::vector<float>* draws = nullptr;
    void OnEnable() override {
        if (draws) draws->push_back(Platform::Random::value());
    }
};

// An object is woken while the binder's seed is in force, so what it draws in OnEnable depends on
// the seed. The shared state must be put back only after that, or the draw would disturb the
// sequence.
TEST_F(ValueBindersTest, ObjectsWokenByTheRandomBinderDrawFromTheSeededSequence) {
    std::vector<float> draws;
    std::vector<Platform::GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        auto* o = Platform::GameObject::Create("o" + std::to_string(i));
        // Made inactive before the component is added, so that OnEnable first runs when the binder
        // wakes the object.
        o->SetActive(false);
        o->AddComponent<DrawsOnEnable>()->draws = &draws;
        objects.push_back(o);
    }
    Bind<UIRandomGameObjectBinder>([&](UIRandomGameObjectBinder* b) {
        b->seedProperty.name = "A";
        b->gameObjects = objects;
    });
    Platform::Random::InitState(5);
    const auto before = Platform::Random::state();
    vm->Set(Value(3));
    // One object is woken, so exactly one number is drawn.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(Platform::Random::state(), before) << "the shared sequence is left as it was";
    // All are put back to sleep, because an object that stayed active would get no second OnEnable
    // and would draw nothing.
    for (auto* o : objects) o->SetActive(false);
    // A different shared state from the first round's 5, so an equal draw can come only from the
    // binder's seed.
    Platform::Random::InitState(1234);
    vm->Set(Value(3));
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1], draws[0]) << "the same seed, the same draw";
}

}  // namespace
