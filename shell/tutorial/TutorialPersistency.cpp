#include "shell/tutorial/TutorialPersistency.h"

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
    auto row = service->Load<TutorialSaveData>(Key);
    return row ? row->data : TutorialData{};
}
