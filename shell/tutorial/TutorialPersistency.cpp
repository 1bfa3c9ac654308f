/*
 * Reads and writes the tutorial record as one row of the save service. The service is looked up
 * again on each call; without one, Save does nothing and Load returns an empty record.
 */
#include "shell/tutorial/TutorialPersistency.h"

#include <optional>
#include <string>

#include "platform/core/Exceptions.h"
#include "shell/save/SaveService.h"
#include "shell/services/GameServices.h"

SaveService* TutorialPersistency::Service() const { return saveService_ ? saveService_() : GameServices::Save(); }

void TutorialPersistency::Save(const TutorialData& data) {
    auto* service = Service();
    if (!service) return;
    TutorialSaveData row;
    row.data = data;
    service->Save(Key, row, true);
}

TutorialData TutorialPersistency::Load() {
    auto* service = Service();
    if (!service) return {};
    std::optional<TutorialSaveData> row;
    try {
        row = service->Load<TutorialSaveData>(Key);
    } catch (const std::exception& e) {
        // The next step overwrites the row: keep its text beside the store first.
        std::optional<std::string> kept;
        // Without a persistence service no copy is attempted, and the message then says the text
        // could not be kept.
        if (service->persistenceService) kept = service->persistenceService->KeepRowAside(Key);
        throw Platform::FormatException(std::string(e.what()) + (kept ? "; its text is kept at " + *kept
                                                                      : std::string("; its text could not be kept")));
    }
    return row ? row->data : TutorialData{};
}
