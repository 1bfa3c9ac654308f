// The shared list of easing curves, stored as int32 in components and saves; the order is fixed.
#pragma once

#include <cstdint>

namespace Easing {

enum class EaseType : std::int32_t {
    Lerp = 0,
    QuadIn = 1,
    QuadOut = 2,
    QuadInOut = 3,
    QuadOutIn = 4,
    CubicIn = 5,
    CubicOut = 6,
    CubicInOut = 7,
    CubicOutIn = 8,
    QuartIn = 9,
    QuartOut = 10,
    QuartInOut = 11,
    QuartOutIn = 12,
    QuintIn = 13,
    QuintOut = 14,
    QuintInOut = 15,
    QuintOutIn = 16,
    SineIn = 17,
    SineOut = 18,
    SineInOut = 19,
    SineOutIn = 20,
    ExpoIn = 21,
    ExpoOut = 22,
    ExpoInOut = 23,
    ExpoOutIn = 24,
    CircIn = 25,
    CircOut = 26,
    CircInOut = 27,
    CircOutIn = 28,
    ElasticIn = 29,
    ElasticOut = 30,
    ElasticInOut = 31,
    ElasticOutIn = 32,
    BackIn = 33,
    BackOut = 34,
    BackInOut = 35,
    BackOutIn = 36,
    BounceIn = 37,
    BounceOut = 38,
    BounceInOut = 39,
    BounceOutIn = 40,
};

inline constexpr int EaseTypeCount = 41;

}  // namespace Easing
