// The save service's row "session_data", written and read beside the board's record: the save
// service sits below the board and holds the record only by name.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "board/session/SessionData.h"
#include "shell/save/SaveService.h"

void SaveService::SaveSessionData(SessionData* data, bool flush) {
    if (!data) return;
    if (IsFinished(data->GetState())) {
        RemoveSessionData(false);
        return;
    }
    if (SessionData::blockLevel && !data->blocks.empty()) {
        std::vector<std::vector<std::int32_t>> levels(data->blocks.size());
        for (std::size_t x = 0; x < data->blocks.size(); ++x) {
            levels[x].resize(data->blocks[x].size(), 0);
            for (std::size_t y = 0; y < data->blocks[x].size(); ++y) {
                if (const BlockView* view = data->blocks[x][y]) levels[x][y] = SessionData::blockLevel(*view);
            }
        }
        data->simplifiedGridBlocks = std::move(levels);
    }
    persistenceService->Set(SessionDataKey, *data, flush);
}

std::shared_ptr<SessionData> SaveService::LoadSessionData() {
    auto data = Load<SessionData>(SessionDataKey);
    if (!data) return nullptr;
    return std::make_shared<SessionData>(std::move(*data));
}
