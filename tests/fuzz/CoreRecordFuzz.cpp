// libFuzzer target: any text as the core record (row "core_persistence"): every setting the
// services read, with its type; then the record saved and read by the next start, which must
// read as a record and give back what was set.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "framework/services/persistence/CorePersistenceService.h"
#include "framework/services/persistence/IPersistenceService.h"
#include "platform/core/DateTime.h"
#include "tests/fuzz/StoredTextFuzz.h"

namespace {

namespace Z = Zelt::Framework::Services;

// Keeps the rows in memory. The store outlives each persistence service built on it, which is how
// a record passes from the first service to the second.
class MemoryStore : public Z::IPersistenceService {
public:
    std::map<std::string, std::string> rows;
    bool Has(const std::string& key) override { return rows.count(key) > 0; }
    void Remove(const std::string& key) override { rows.erase(key); }
    void RemoveAll() override { rows.clear(); }
    std::optional<std::string> GetJson(const std::string& key) override {
        // A missing row gives nullopt, which stays distinct from a row that holds empty text.
        auto it = rows.find(key);
        return it == rows.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool SetJson(const std::string& key, const std::string& json, bool) override {
        rows[key] = json;
        return true;
    }
    bool Flush() override { return true; }
};

// The results are dropped, since the reading itself is under test. The type of each default picks
// the type asked for, so 0 and 0.f are not interchangeable here.
void ReadEverySetting(Z::ICorePersistenceService& core) {
    core.Get("is_accepted", false);
    core.Get("user_id_key", std::string());
    core.Get("install_date", Platform::DateTime());
    core.Get("event_index", 1);
    core.Get("session_index", 0);
    core.Get("session_time", 0.f);
    core.Get("total_duration", 0.f);
    core.Get("session_save", Platform::DateTime());
    core.Get("total_interstitial_watched", 0);
    core.Get("total_rewarded_watched", 0);
    core.Get("is_music_enabled", true);
    core.Get("theme", std::string("light"));
}

// Lives at namespace scope because the log handler is installed once and goes on counting across
// inputs.
int errors = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StoredTextFuzz::Quiet();
    MemoryStore store;
    store.rows["core_persistence"] = std::string(reinterpret_cast<const char*>(data), size);
    int index = 0;
    float time = 0.f;
    {
        // The inner block ends this service before the next one opens the same store.
        Z::CorePersistenceService core(store);
        ReadEverySetting(core);
        // What the session manager writes back from what it read.
        index = core.Get("session_index", 0);
        // Adding one to the largest int would be undefined, so 2147483647 goes to 0 while
        // 2147483646 still goes to 2147483647.
        index = index == 2147483647 ? 0 : index + 1;
        time = core.Get("session_time", 0.f) + 0.5f;
        core.Set("session_index", index);
        core.Set("session_time", time);
        core.Save(true);
    }
    static const auto hook = Platform::Log::AddHandler([](const std::string&, const std::string&, Platform::LogType type) {
        if (type == Platform::LogType::Error || type == Platform::LogType::Exception) ++errors;
    });
    (void)hook;
    // From the second input on, the handler also counts errors logged while the raw text was read.
    // Clearing the count here leaves just those of the reread.
    errors = 0;
    Z::CorePersistenceService next(store);
    ReadEverySetting(next);
    // The float is compared exactly because it should come back unchanged. A time that is not
    // finite is exempt: NaN never equals itself, and JSON has no number for infinity.
    const bool same = next.Get("session_index", -1) == index && (next.Get("session_time", -1.f) == time || !std::isfinite(time));
    if (errors > 0 || !same)
        StoredTextFuzz::Finding("the saved record does not read back", store.rows["core_persistence"].substr(0, 400));
    return 0;
}
