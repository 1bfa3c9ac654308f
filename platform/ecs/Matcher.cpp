/*
 * Builds matcher values and tests entities against them. Each factory or narrowing call works on a
 * fresh or copied Matcher, stores the new indices sorted and distinct, then calls Update to derive
 * the combined index list and the hash. Overloads that take matchers first reduce them to plain
 * indices through IndicesOf and then follow the same path. Equality compares the stored hash
 * first, so code that changes a set must call Update before it returns the matcher.
 */
#include "platform/ecs/Matcher.h"

#include <algorithm>
#include <functional>

#include "platform/ecs/EcsException.h"
#include "platform/ecs/Entity.h"

namespace Platform::Ecs {

namespace {

// Sorts first because std::unique drops just adjacent repeats: {3, 1, 3} becomes {1, 3, 3} and
// then {1, 3}. The same indices given in another order therefore compare equal and hash alike.
std::vector<int> Distinct(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

std::vector<int> Merge(const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<int> all = a;
    all.insert(all.end(), b.begin(), b.end());
    return Distinct(std::move(all));
}

// The one index of each matcher; names from the first matcher that has them.
std::vector<int> IndicesOf(const std::vector<Matcher>& matchers, std::vector<std::string>& names) {
    // Kept in argument order, repeats included; callers pass the result through Distinct or Merge.
    std::vector<int> indices;
    for (const Matcher& m : matchers) {
        // indices() covers all three sets, so a matcher for all of 1 and none of 2 is refused with
        // a count of 2, and an empty one with 0.
        if (m.indices().size() != 1)
            throw MatcherException("Cannot build a matcher from " + m.ToString() + ": it names " +
                                       std::to_string(m.indices().size()) + " components!",
                                   "Build matchers from matchers that each name exactly one component, such as the "
                                   "per-component matchers of a context.");
        indices.push_back(m.indices()[0]);
        if (names.empty() && !m.componentNames.empty()) names = m.componentNames;
    }
    return indices;
}

// The tag keeps the sets apart in the hash. Without it, all of {1} and any of {1} would feed in
// the same numbers and collide.
void HashInto(std::size_t& h, const std::vector<int>& v, std::size_t tag) {
    auto mix = [&h](std::size_t x) { h ^= x + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(tag);
    for (int i : v) mix(std::hash<int>{}(i));
}

}  // namespace

Matcher Matcher::AllOf(std::initializer_list<int> indices) { return AllOf(std::vector<int>(indices)); }
Matcher Matcher::AllOf(const std::vector<int>& indices) {
    Matcher m;
    m.allOf_ = Distinct(indices);
    m.Update();
    return m;
}
Matcher Matcher::AllOf(std::initializer_list<Matcher> matchers) { return AllOf(std::vector<Matcher>(matchers)); }
Matcher Matcher::AllOf(const std::vector<Matcher>& matchers) {
    Matcher m;
    // IndicesOf also fills m.componentNames here; names do not enter the hash.
    m.allOf_ = Distinct(IndicesOf(matchers, m.componentNames));
    m.Update();
    return m;
}

Matcher Matcher::AnyOf(std::initializer_list<int> indices) { return AnyOf(std::vector<int>(indices)); }
Matcher Matcher::AnyOf(const std::vector<int>& indices) {
    Matcher m;
    m.anyOf_ = Distinct(indices);
    m.Update();
    return m;
}
Matcher Matcher::AnyOf(std::initializer_list<Matcher> matchers) { return AnyOf(std::vector<Matcher>(matchers)); }
Matcher Matcher::AnyOf(const std::vector<Matcher>& matchers) {
    Matcher m;
    m.anyOf_ = Distinct(IndicesOf(matchers, m.componentNames));
    m.Update();
    return m;
}

Matcher Matcher::AndAnyOf(std::initializer_list<int> indices) const { return AndAnyOf(std::vector<int>(indices)); }
Matcher Matcher::AndAnyOf(const std::vector<int>& indices) const {
    Matcher m = *this;
    // Chained calls widen one any-of set: any of {1}, then any of {2}, accepts an entity with
    // either, not just one with both.
    m.anyOf_ = Merge(anyOf_, indices);
    m.Update();
    return m;
}
Matcher Matcher::AndAnyOf(std::initializer_list<Matcher> matchers) const {
    std::vector<std::string> names;
    // The argument is evaluated before the call, so names is filled by the time it is read below.
    // Names the matcher already has are kept.
    Matcher m = AndAnyOf(IndicesOf(std::vector<Matcher>(matchers), names));
    if (m.componentNames.empty()) m.componentNames = std::move(names);
    return m;
}

Matcher Matcher::NoneOf(std::initializer_list<int> indices) const { return NoneOf(std::vector<int>(indices)); }
Matcher Matcher::NoneOf(const std::vector<int>& indices) const {
    Matcher m = *this;
    // Chained calls add exclusions: none of {4}, then none of {5}, rejects an entity that has
    // either.
    m.noneOf_ = Merge(noneOf_, indices);
    m.Update();
    return m;
}
Matcher Matcher::NoneOf(std::initializer_list<Matcher> matchers) const {
    std::vector<std::string> names;
    Matcher m = NoneOf(IndicesOf(std::vector<Matcher>(matchers), names));
    if (m.componentNames.empty()) m.componentNames = std::move(names);
    return m;
}

void Matcher::Update() {
    indices_ = Merge(Merge(allOf_, anyOf_), noneOf_);
    std::size_t h = 0;
    HashInto(h, allOf_, 1);
    HashInto(h, anyOf_, 2);
    HashInto(h, noneOf_, 3);
    hash_ = h;
}

bool Matcher::Matches(const Entity& entity) const {
    // An empty set sets no condition and is skipped, so a matcher with three empty sets accepts
    // every entity.
    return (allOf_.empty() || entity.HasComponents(allOf_)) && (anyOf_.empty() || entity.HasAnyComponent(anyOf_)) &&
           (noneOf_.empty() || !entity.HasAnyComponent(noneOf_));
}

std::string Matcher::ToString() const {
    auto list = [this](const char* word, const std::vector<int>& v) {
        std::string s = word;
        s += '(';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0) s += ", ";
            const auto idx = static_cast<std::size_t>(v[i]);
            // An index beyond the names prints as its number.
            s += idx < componentNames.size() ? componentNames[idx] : std::to_string(v[i]);
        }
        s += ')';
        return s;
    };
    std::string s;
    // An empty all-of part is still printed when there is no any-of part, giving
    // "AllOf().NoneOf(3)"; this is why the none-of part can add its dot without a check.
    if (!allOf_.empty() || anyOf_.empty()) s += list("AllOf", allOf_);
    if (!anyOf_.empty()) {
        if (!s.empty()) s += '.';
        s += list("AnyOf", anyOf_);
    }
    if (!noneOf_.empty()) {
        s += '.';
        s += list("NoneOf", noneOf_);
    }
    return s;
}

TriggerOnEvent Matcher::Added() const { return {*this, GroupEvent::Added}; }
TriggerOnEvent Matcher::Removed() const { return {*this, GroupEvent::Removed}; }
TriggerOnEvent Matcher::AddedOrRemoved() const { return {*this, GroupEvent::AddedOrRemoved}; }

}  // namespace Platform::Ecs
