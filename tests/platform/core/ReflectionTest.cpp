/*
 * Checks run-time access to the members of a class by name. A type lists its members once through
 * the macros; TypeOf then offers them as descriptors that get and set boxed Values, and GetPath
 * and SetPath follow dotted names through nested objects. ForEachMember walks the same list at
 * compile time. The last test covers objects held through a base reference, where the members of
 * the actual class must be found.
 */
#include "platform/core/Reflection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

using namespace Platform;
using namespace Platform::Reflection;

namespace {
enum class Tier { Low = 1, High = 2 };

struct Labels {
    std::string title = "t";
    int size = 1;
    TESSERA_REFLECT(Labels, title, size)
};

struct Base {
    int id = 1;
    TESSERA_REFLECT(Base, id)
};

struct Widget : Base {
    std::string name = "w";
    float scale = 1.5f;
    Tier tier = Tier::Low;
    float2 position{1, 2};
    Labels inner;
    std::shared_ptr<Labels> shared;
    // Not owned; the path test points it at a local object that outlives its use.
    Labels* raw = nullptr;

    // The getter and setter share a name, and the pair makes Count a writable property. Twice has
    // no setter and is read-only.
    int Count() const { return count_; }
    void Count(int value) { count_ = value; }
    int Twice() const { return count_ * 2; }
    // Returns a reference, so a path through this property changes the widget's own inner object.
    // The property itself cannot be assigned.
    Labels& Properties() { return inner; }
    const Labels& Properties() const { return inner; }

    TESSERA_REFLECT_MEMBERS(Widget, TESSERA_BASE(Base), TESSERA_FIELD(name), TESSERA_FIELD(scale), TESSERA_FIELD(tier),
                            TESSERA_FIELD(position), TESSERA_FIELD(inner), TESSERA_FIELD(shared), TESSERA_FIELD(raw),
                            TESSERA_PROPERTY(Count), TESSERA_PROPERTY(Twice), TESSERA_PROPERTY(Properties))

private:
    // Private and not listed, so reflection reaches it only through Count and Twice.
    int count_ = 3;
};

// Covers a type that is reflected but has no members.
struct Flag {
    TESSERA_REFLECT(Flag)
};
}  // namespace

TEST(Reflection, ListsBaseMembersFirstThenDeclarationOrder) {
    std::vector<std::string> names;
    for (const auto& m : TypeOf<Widget>().Members()) names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"id", "name", "scale", "tier", "position", "inner", "shared", "raw", "Count",
                                               "Twice", "Properties"}));
    EXPECT_EQ(TypeOf<Widget>().Name(), "Widget");
    EXPECT_TRUE(TypeOf<Flag>().Members().empty());

    const auto* count = TypeOf<Widget>().Find("Count");
    // An ASSERT, because the pointer is dereferenced next.
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->isProperty);
    EXPECT_TRUE(count->canWrite);
    EXPECT_FALSE(TypeOf<Widget>().Find("Twice")->canWrite);
    EXPECT_EQ(TypeOf<Widget>().Find("count"), nullptr);
    EXPECT_EQ(TypeOf<Widget>().FindMember("count"), count);  // exact first, then ignoring case
    EXPECT_EQ(TypeOf<Widget>().FindMember("NAME")->name, "name");
}

TEST(Reflection, GetsAndSetsAsBoxedValues) {
    Widget w;
    const auto& type = TypeOf<Widget>();
    EXPECT_EQ(type.Find("id")->Get(&w), Value(1));
    EXPECT_EQ(type.Find("scale")->Get(&w), Value(1.5f));
    EXPECT_EQ(type.Find("tier")->Get(&w), Value(Tier::Low));  // enums box with their own type
    EXPECT_EQ(type.Find("Twice")->Get(&w), Value(6));
    // A struct member is boxed as a shared pointer to its type, and Set expects the same form.
    EXPECT_EQ(*type.Find("position")->Get(&w).As<std::shared_ptr<float2>>(), float2(1, 2));

    type.Find("name")->Set(&w, Value("renamed"));
    type.Find("Count")->Set(&w, Value(10));
    // A number is accepted for an enum member here, although Value itself treats the two as
    // different types.
    type.Find("tier")->Set(&w, Value(2));  // the number form of JSON and script arguments
    type.Find("position")->Set(&w, Value(std::make_shared<float2>(5, 6)));
    EXPECT_EQ(w.name, "renamed");
    EXPECT_EQ(w.Count(), 10);
    EXPECT_EQ(w.tier, Tier::High);
    EXPECT_EQ(w.position, float2(5, 6));

    // Exact by default, converted on request (the console's text input).
    EXPECT_THROW(type.Find("scale")->Set(&w, Value(2)), InvalidCastException);
    // Even the step from double to float is refused, since Set wants the exact type. Only
    // SetConverted parses or converts.
    EXPECT_THROW(type.Find("scale")->Set(&w, Value(2.0)), InvalidCastException);
    type.Find("scale")->SetConverted(&w, Value("2.25"));
    EXPECT_FLOAT_EQ(w.scale, 2.25f);
    EXPECT_THROW(type.Find("id")->SetConverted(&w, Value("x")), FormatException);
    EXPECT_THROW(type.Find("Twice")->Set(&w, Value(1)), InvalidOperationException);
    // A null has no float2 to copy from, so this throws and the member is not set to zeros.
    EXPECT_THROW(type.Find("position")->Set(&w, Value()), NullReferenceException);
}

TEST(Reflection, DottedPathsReachNestedObjects) {
    Widget w;
    Labels other;
    other.title = "raw";
    // With this and the next line, the paths below cross a raw pointer, a shared pointer, a member
    // held by value and a property.
    w.raw = &other;
    w.shared = std::make_shared<Labels>();
    w.shared->title = "shared";

    EXPECT_EQ(GetPath(w, "inner.title"), Value("t"));
    EXPECT_EQ(GetPath(w, "Properties.title"), Value("t"));
    EXPECT_EQ(GetPath(w, "shared.title"), Value("shared"));
    EXPECT_EQ(GetPath(w, "raw.title"), Value("raw"));
    SetPath(w, "Properties.size", Value(9));
    EXPECT_EQ(w.inner.size, 9);
    // The final argument asks for conversion, which lets the text "4" reach an int. The names
    // match although their case differs.
    SetPath(w, "properties.SIZE", Value("4"), true);
    EXPECT_EQ(w.inner.size, 4);

    w.shared.reset();
    // A null pointer on the way ends the walk. ResolvePath reports that as a null member, and
    // GetPath turns it into an exception.
    EXPECT_EQ(ResolvePath(w, "shared.title").member, nullptr);
    EXPECT_THROW(GetPath(w, "shared.title"), KeyNotFoundException);
    EXPECT_THROW(GetPath(w, "inner.missing"), KeyNotFoundException);
    EXPECT_THROW(GetPath(w, "name.length"), KeyNotFoundException);  // text is not a reflected object
    EXPECT_THROW(GetPath(w, "Twice.x"), KeyNotFoundException);
}

TEST(Reflection, CompileTimeWalkSeesTypesAndWritability) {
    int fields = 0, writable = 0;
    // The flags are constants of the descriptor's type, so the reference and const have to be
    // stripped before they can be named.
    ForEachMember<Widget>([&](const auto& d) {
        if (!std::decay_t<decltype(d)>::isProperty) ++fields;
        if (std::decay_t<decltype(d)>::canWrite) ++writable;
    });
    // One field from Base and seven from Widget; the three properties are not counted.
    EXPECT_EQ(fields, 8);
    EXPECT_EQ(writable, 9);  // the fields and Count
}

namespace {
// Deriving from Reflectable lets a plain base reference report its actual class.
struct Model : Reflectable {
    int shared = 1;
    TESSERA_REFLECT(Model, shared)
    TESSERA_REFLECTED_TYPE()
};
struct Listener {
    virtual ~Listener() = default;
    int other = 0;
};
// A second base first, so the reflected object does not start at the Reflectable base.
struct ScreenModel : Listener, Model {
    std::string title = "main";
    std::shared_ptr<Model> child;
    TESSERA_REFLECT_DERIVED(ScreenModel, Model, title, child)
    TESSERA_REFLECTED_TYPE()
};
}  // namespace

TEST(Reflection, BaseReferencesSeeTheActualClass) {
    ScreenModel screen;
    // The static type knows no members, so "title" can only be found through the actual class. The
    // base also sits at another address than the object's start, which the member access has to
    // allow for.
    Reflectable& asBase = screen;
    EXPECT_EQ(GetPath(asBase, "title"), Value("main"));
    SetPath(asBase, "shared", Value(5));
    EXPECT_EQ(screen.shared, 5);

    auto inner = std::make_shared<ScreenModel>();
    inner->title = "popup";
    screen.child = inner;  // held through its base type
    EXPECT_EQ(GetPath(asBase, "child.title"), Value("popup"));
    // Now the object really is a plain Model: "title" no longer resolves, but "shared" still does.
    screen.child = std::make_shared<Model>();
    EXPECT_THROW(GetPath(asBase, "child.title"), KeyNotFoundException);
    EXPECT_EQ(GetPath(asBase, "child.shared"), Value(1));
}
