// The process-wide JSON type, declared for headers that only pass it by reference.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace Platform::Json {

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedObject;

using Json = nlohmann::basic_json<IndexedObject>;

}  // namespace Platform::Json
