/*
 * Walks the keys in the given order and skips those with no stored entry, so finding none gives an
 * empty part, not a failure.
 */
#include "devtools/snapshot/PreferencesSnapshot.h"

#include "platform/engine/PlayerPrefs.h"

namespace Zelt::Dev::Snapshot {

Platform::Task<std::vector<std::uint8_t>> PreferencesSnapshot::Take() {
    return CompletedTask([this] {
        std::string text;
        for (const auto& key : keys_)
            if (Platform::PlayerPrefs::HasKey(key)) text += key + "\n" + Platform::PlayerPrefs::GetString(key) + "\n\n";
        return Bytes(text);
    });
}

}  // namespace Zelt::Dev::Snapshot
