/*
 * Passes the id to the preview and the configured name to the title, skipping whichever of them is
 * not set.
 */
#include "ui/widgets/UIRewardNode.h"

#include "platform/ui/Text.h"
#include "ui/preview/ObjectPreview.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/ConfigLookup.h"

void UIRewardNode::Set(const std::string& objectId) {
    if (preview) preview->ObjectID(objectId);
    ConfigEntity* config = ConfigLookup::GetConfig(objectId);
    if (config && config->hasInfo() && title) title->text(config->info()->name);
}
