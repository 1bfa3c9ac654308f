// Reading component field values from JSON: what is accepted, and what is refused with a message
// that names the member.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "world/contexts/WorldJson.h"
#include "world/game/TimerData.h"

namespace {

using WorldJson::Json;

// Feeds parsed JSON to WorldJson::Read together with a target variable and a name for messages,
// then checks either the variable or the FormatException. The tests go from plain integers through
// records and keyed maps to enums and dates. Several reuse one target for consecutive reads,
// because what a read leaves untouched is part of what they check.
TEST(WorldJson, NumbersAndTheirLimits) {
    struct Case {
        const char* json;
        bool ok;
        std::int32_t value;
    };
    // Whole numbers pass even as 5.0 or in quotes. A fraction is refused and not rounded,
    // 2147483648 is one above the largest int32, and true does not count as 1.
    const Case cases[] = {
        {"5", true, 5},          {"5.0", true, 5},         {"\"7\"", true, 7},         {"-2147483648", true, INT32_MIN},
        {"5.5", false, 0},       {"2147483648", false, 0}, {"\"seven\"", false, 0},    {"true", false, 0},
        {"null", false, 0},      {"[1]", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::int32_t out = 0;
        if (c.ok) {
            WorldJson::Read(Json::parse(c.json), out, "Score.value");
            EXPECT_EQ(out, c.value);
        } else {
            try {
                WorldJson::Read(Json::parse(c.json), out, "Score.value");
                ADD_FAILURE() << "accepted";
            } catch (const Platform::FormatException& e) {
                // Searching from position 0 makes this a prefix check; the reason after the colon
                // is left open.
                EXPECT_EQ(std::string(e.what()).rfind("Cannot read Score.value: ", 0), 0u) << e.what();
            }
        }
    }
}

TEST(WorldJson, RecordsKeepDefaultsForMissingMembersAndRefuseWrongShapes) {
    TimerData timer;
    // Absent from the JSON below, so 9 has to survive the read.
    timer.duration = 9;
    WorldJson::Read(Json::parse(R"({"current":1.5,"skipData":{"currencyId":"gold","currencyAmount":2}})"), timer, "t");
    EXPECT_EQ(timer.current, 1.5f);
    EXPECT_EQ(timer.duration, 9.0f);
    ASSERT_NE(timer.skipData, nullptr);
    EXPECT_EQ(timer.skipData->currencyId, "gold");
    // An explicit null differs from a missing member: it clears the pointer that the previous read
    // filled.
    WorldJson::Read(Json::parse(R"({"skipData":null})"), timer, "t");
    EXPECT_EQ(timer.skipData, nullptr);
    EXPECT_THROW(WorldJson::Read(Json::parse("[]"), timer, "t"), Platform::FormatException);
    EXPECT_THROW(WorldJson::Read(Json::parse(R"({"offline":"yes"})"), timer, "t"), Platform::FormatException);

    std::shared_ptr<Platform::OrderedMap<std::int32_t, std::shared_ptr<std::vector<std::string>>>> byKey;
    WorldJson::Read(Json::parse(R"({"1":["a"],"-1":[]})"), byKey, "m");
    // Keys are converted from text to int32 and keep the order of the JSON members. Sorting would
    // have put -1 first.
    EXPECT_EQ(byKey->Keys(), (std::vector<std::int32_t>{1, -1}));
    EXPECT_THROW(WorldJson::Read(Json::parse(R"({"x":[]})"), byKey, "m"), Platform::FormatException);
}

TEST(WorldJson, EnumsAndDates) {
    Easing::EaseType ease{};
    WorldJson::Read(Json(40), ease, "e");
    EXPECT_EQ(ease, Easing::EaseType::BounceOutIn);
    // The number is checked and not simply cast: 40 is accepted, 41 is refused.
    EXPECT_THROW(WorldJson::Read(Json(41), ease, "e"), Platform::FormatException);
    ItemRarity rarity{};
    WorldJson::Read(Json("Legendary5"), rarity, "r");
    EXPECT_EQ(rarity, ItemRarity::Legendary5);
    // Enum names must match in case too.
    EXPECT_THROW(WorldJson::Read(Json("legendary5"), rarity, "r"), Platform::FormatException);

    std::optional<Platform::DateTime> when;
    WorldJson::Read(Json("2026-01-02T03:04:05Z"), when, "d");
    ASSERT_TRUE(when.has_value());
    // Writing gives back the text that was read, with the Z still in place.
    EXPECT_EQ(WorldJson::Write(when).get<std::string>(), "2026-01-02T03:04:05Z");
    WorldJson::Read(Json(nullptr), when, "d");
    EXPECT_FALSE(when.has_value());
}

}  // namespace
