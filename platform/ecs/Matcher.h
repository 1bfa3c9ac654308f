// Which entities a group holds: all of some components, any of others, none of a third set.
// Index sets are kept sorted and distinct; the hash is computed once per change, so a matcher is
// cheap as a key of the context's group table. Equality ignores componentNames.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace Platform::Ecs {

class Entity;
struct TriggerOnEvent;

class Matcher {
public:
    Matcher() = default;

    // Over component indices, or over matchers that each name exactly one component (the cached
    // per-component matchers; MatcherException otherwise). Built from matchers, the result takes
    // the componentNames of the first of them that has names.
    static Matcher AllOf(std::initializer_list<int> indices);
    static Matcher AllOf(const std::vector<int>& indices);
    static Matcher AllOf(std::initializer_list<Matcher> matchers);
    static Matcher AllOf(const std::vector<Matcher>& matchers);
    static Matcher AnyOf(std::initializer_list<int> indices);
    static Matcher AnyOf(const std::vector<int>& indices);
    static Matcher AnyOf(std::initializer_list<Matcher> matchers);
    static Matcher AnyOf(const std::vector<Matcher>& matchers);

    // Narrowing an all-of matcher: Matcher::AllOf({a}).AndAnyOf({b, c}).NoneOf({d}).
    Matcher AndAnyOf(std::initializer_list<int> indices) const;
    Matcher AndAnyOf(const std::vector<int>& indices) const;
    Matcher AndAnyOf(std::initializer_list<Matcher> matchers) const;
    Matcher NoneOf(std::initializer_list<int> indices) const;
    Matcher NoneOf(const std::vector<int>& indices) const;
    Matcher NoneOf(std::initializer_list<Matcher> matchers) const;

    const std::vector<int>& allOfIndices() const { return allOf_; }
    const std::vector<int>& anyOfIndices() const { return anyOf_; }
    const std::vector<int>& noneOfIndices() const { return noneOf_; }
    // Every index the matcher looks at, sorted and distinct.
    const std::vector<int>& indices() const { return indices_; }

    bool Matches(const Entity& entity) const;

    std::size_t Hash() const { return hash_; }
    friend bool operator==(const Matcher& a, const Matcher& b) {
        return a.hash_ == b.hash_ && a.allOf_ == b.allOf_ && a.anyOf_ == b.anyOf_ && a.noneOf_ == b.noneOf_;
    }

    // Names by component index, used only by ToString ("AllOf(Currency, UniqueId).NoneOf(3)").
    std::vector<std::string> componentNames;
    std::string ToString() const;

    // Triggers for collectors and reactive systems.
    TriggerOnEvent Added() const;
    TriggerOnEvent Removed() const;
    TriggerOnEvent AddedOrRemoved() const;

private:
    void Update();

    std::vector<int> allOf_;
    std::vector<int> anyOf_;
    std::vector<int> noneOf_;
    std::vector<int> indices_;
    std::size_t hash_ = 0;
};

struct MatcherHash {
    std::size_t operator()(const Matcher& m) const noexcept { return m.Hash(); }
};

// Which membership changes of a group a collector gathers.
enum class GroupEvent { Added, Removed, AddedOrRemoved };

struct TriggerOnEvent {
    Matcher matcher;
    GroupEvent groupEvent = GroupEvent::Added;
};

}  // namespace Platform::Ecs
