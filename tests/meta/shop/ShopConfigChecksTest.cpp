// The shop's checks of the whole configuration: entries that name a chest, a product or a card
// template that is not there are refused naming the entry.
#include "meta/shop/ShopConfigChecks.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "shell/config/ConfigLoadException.h"
#include "shell/config/ConfigManager.h"
#include "tests/meta/shop/ShopFixture.h"
#include "world/contexts/Contexts.h"

namespace {

// Loads a tiny shop of a chest, a category and a product for each row of a table, then runs one
// check over it. Each failing row changes a single part of the sound shop, so the refusal can only
// come from that part. Reading the configuration succeeds in these rows; the broken reference is
// found only when the check runs afterwards. The check must then throw a ConfigLoadException with
// the expected entry and text.
class ShopConfigChecksTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // The sound rows rely on these two templates; Test/Nope and Test/Gone are left
        // unregistered.
        for (const char* path : {"Test/Category", "Test/Card"})
            Platform::Prefab::Register(path, [](Platform::Transform*) { return Platform::GameObject::Create("Card"); });
    }
};

struct Case {
    const char* what;
    const char* chest;     // the ShopProductConfig content of "box"
    const char* category;  // the entry "cat"
    const char* box;       // the Prefab of "box"
    // The check this row runs. A row tests one check only, so the sound shop appears twice, once
    // for each.
    void (*check)();
    const char* entry;     // "" when the check passes
    const char* inMessage;
};

TEST_F(ShopConfigChecksTest, EntriesNamingWhatIsNotThereAreRefused) {
    constexpr const char* Category = R"({"ShopCategory": {"bundles": ["box"]}, "Prefab": {"path": "Test/Category"}})";
    constexpr const char* Card = R"({"path": "Test/Card"})";
    // The backslashes must survive the raw literal, because this text is pasted into a JSON
    // string, where a bare quote would end it.
    constexpr const char* Chest = R"(#GetItemChestRarity(definition: \"chest\"))";
    const Case cases[] = {
        {"a sound shop", Chest, Category, Card, &ShopConfigChecks::CheckChestDefinitions, "", ""},
        {"a sound shop", Chest, Category, Card, &ShopConfigChecks::CheckCardTemplates, "", ""},
        {"an unknown chest", R"(#GetItemChestRarity(definition: \"nope\"))", Category, Card,
         &ShopConfigChecks::CheckChestDefinitions, "box.ShopProductConfig", "\"nope\""},
        {"a chest that is no chest", R"(#GetItemChestRarity(definition: \"cat\"))", Category, Card,
         &ShopConfigChecks::CheckChestDefinitions, "box.ShopProductConfig", "no ItemChestConfig"},
        {"an unknown category template", Chest, R"({"ShopCategory": {"bundles": ["box"]}, "Prefab": {"path": "Test/Nope"}})",
         Card, &ShopConfigChecks::CheckCardTemplates, "cat.Prefab", "\"Test/Nope\" does not exist"},
        {"a category without template", Chest, R"({"ShopCategory": {"bundles": ["box"]}})", Card,
         &ShopConfigChecks::CheckCardTemplates, "cat.Prefab", "no Prefab"},
        {"an unknown card template", Chest, Category, R"({"path": "Test/Gone"})", &ShopConfigChecks::CheckCardTemplates,
         "box.Prefab", "\"Test/Gone\""},
        {"a product that is not there", Chest,
         R"({"ShopCategory": {"bundles": ["box", "ghost"]}, "Prefab": {"path": "Test/Category"}})", Card,
         &ShopConfigChecks::CheckCardTemplates, "cat.ShopCategory", "\"ghost\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows reuse the same ids, so the entries of the row before must be gone first.
        Contexts::sharedInstance().Reset();
        // Stays outside the try block, so an error while reading is not mistaken for the refusal
        // of the check.
        Configure(std::string(R"({"chest": {"ItemChestConfig": {"weights": {"rarities": ["Common"], "-1": ["1"]}}},)") +
                  R"("cat": )" + c.category + "," + R"("box": {"Prefab": )" + c.box +
                  R"(, "ShopProductConfig": {"purchaseAmount": -1, "content": ")" + c.chest + R"("}}})");
        if (!*c.entry) {
            EXPECT_NO_THROW(c.check());
            continue;
        }
        try {
            c.check();
            // Records the failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const ConfigLoadException& e) {
            EXPECT_EQ(e.Entry(), c.entry);
            EXPECT_NE(std::string(e.what()).find(c.inMessage), std::string::npos) << e.what();
        }
    }
}

}  // namespace
