// The preferences-backed row store: values survive a reload of the preferences file.
#include <gtest/gtest.h>

#include "framework/services/persistence/PersistenceService.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"

using namespace Zelt::Framework::Services;

namespace {

// Every test here works on the static `PlayerPrefs` store, so the fixture base is what surrounds
// each test's use of that shared state.
class PersistenceServiceTest : public TestSupport::EngineFixture {};

TEST_F(PersistenceServiceTest, RowsAreJsonTextsInThePreferencesAndAFlushWritesTheFile) {
    PersistenceService store;
    store.OnInit();
    EXPECT_EQ(store.GetStatus(), ServiceStatus::INITIALIZED);
    // The default's type also picks the type read: 7 asks for an int, `std::string()` below for
    // text.
    EXPECT_EQ(store.Get("tutorial", 7), 7);
    EXPECT_FALSE(store.Has("tutorial")) << "a default is not stored";

    EXPECT_TRUE(store.Set("tutorial", std::string("step 2"), true));
    // The quotes belong to the stored JSON, so the six characters of step 2 take eight in the
    // preferences.
    EXPECT_EQ(Platform::PlayerPrefs::GetString("tutorial"), "\"step 2\"");
    // Dropping the loaded values makes the next `Get` depend on the file, which holds the row
    // because `Set` was passed true.
    Platform::PlayerPrefs::Unload();  // read the file again
    EXPECT_EQ(store.Get("tutorial", std::string()), "step 2");

    store.Set("meta_data", 3, false);
    store.Remove("tutorial");
    EXPECT_FALSE(store.Has("tutorial"));
    store.RemoveAll();
    EXPECT_FALSE(store.Has("meta_data"));
}

}  // namespace
