#include "ui/widgets/UIRewardNode.h"

#include "platform/ui/Text.h"
#include "shell/config/ConfigManager.h"
#include "ui/preview/ObjectPreview.h"
#include "world/config/ConfigEntity.h"

void UIRewardNode::Set(const std::string& objectId) {
    if (preview) preview->ObjectID(objectId);
    ConfigEntity* config = ConfigManager::GetConfig(objectId);
    if (config && config->hasInfo() && title) title->text(config->info()->name);
}
