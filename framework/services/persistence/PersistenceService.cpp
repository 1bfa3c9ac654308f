/*
 * Passes each store call directly to the static engine preferences under the caller's own key,
 * adding no prefix, cache or JSON check.
 */
#include "framework/services/persistence/PersistenceService.h"

#include "framework/logging/Dbg.h"
#include "platform/engine/PlayerPrefs.h"

namespace Zelt::Framework::Services {

using Platform::PlayerPrefs;
using Zelt::Framework::Utils::Dbg;

void PersistenceService::OnInit() {
    Dbg::Log(std::string("Initialization of Persistence Service"));
    Status = ServiceStatus::INITIALIZED;
}

bool PersistenceService::Has(const std::string& key) { return PlayerPrefs::HasKey(key); }

std::optional<std::string> PersistenceService::GetJson(const std::string& key) {
    // The separate presence check keeps a missing key (nullopt) apart from a key whose stored text
    // is empty.
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return PlayerPrefs::GetString(key);
}

bool PersistenceService::SetJson(const std::string& key, const std::string& json, bool flush) {
    PlayerPrefs::SetString(key, json);
    // Without flush, true only means the text was handed over; whether it could be written is
    // learned from a later Flush.
    return flush ? PlayerPrefs::Save() : true;
}

bool PersistenceService::Flush() { return PlayerPrefs::Save(); }

void PersistenceService::Remove(const std::string& key) { PlayerPrefs::DeleteKey(key); }

void PersistenceService::RemoveAll() { PlayerPrefs::DeleteAll(); }

}  // namespace Zelt::Framework::Services
