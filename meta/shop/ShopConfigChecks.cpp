/*
 * Follows the references that loaded shop entries make to other entries and to card templates, and
 * throws at the first one that leads nowhere. One check goes from product contents to the chests
 * they draw from, the other from categories to their listed products and the templates of both.
 * Targets are looked up by unique id in the shared Config context, so a check run too early would
 * refuse a reference to an entry that is still to be read.
 */
#include "meta/shop/ShopConfigChecks.h"

#include <memory>
#include <string>

#include "framework/script/FunctionData.h"
#include "meta/shop/GetItemChestRarityZSF.h"
#include "platform/engine/Prefab.h"
#include "shell/config/ConfigLoadException.h"
#include "shell/config/ConfigManager.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/config/ConfigMatcher.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"

namespace {

ConfigEntity* Entry(const std::string& id) {
    return ContextsExtensions::GetEntityWithUniqueId(*Contexts::sharedInstance().config, id);
}

// The template named by the entry's Prefab; the error names `entry`.
void RequireTemplate(ConfigEntity& entity, const std::string& entry) {
    if (!entity.hasPrefab()) throw ConfigLoadException("", entry, "names no card template (no Prefab)");
    const std::string& path = entity.prefab()->path;
    if (!Platform::Prefab::Find(path))
        throw ConfigLoadException("", entry, "the card template \"" + path + "\" does not exist");
}

}  // namespace

void ShopConfigChecks::CheckChestDefinitions() {
    for (ConfigEntity* product : ConfigManager::GetConfig(ConfigMatcher::ShopProductConfig())) {
        const auto& contents = product->shopProductConfig()->contentFunctions;
        if (!contents) continue;
        for (const auto& function : *contents) {
            // Contents may hold other kinds of function; the cast gives null for those and the
            // test below skips them.
            const auto* draw = dynamic_cast<const GetItemChestRarityZSF*>(function.get());
            // A definition given by a nested call is known only when the chest is drawn.
            if (!draw || !draw->definition.IsPresent() || draw->definition.IsFunction()) continue;
            // Nested calls were skipped above, so a default FunctionData is enough to read the
            // definition.
            Zelt::Framework::Utils::ZeltScript::FunctionData constant;
            const std::string chest = draw->definition.GetValue(constant);
            const ConfigEntity* definition = Entry(chest);
            // An id can exist and still belong to another kind of entry, so the component is
            // tested as well as the entity.
            if (!definition || !definition->hasItemChestConfig())
                throw ConfigLoadException("", product->uniqueId()->id + ".ShopProductConfig",
                                          "GetItemChestRarity names the chest \"" + chest +
                                              "\", which is no ItemChestConfig entry");
        }
    }
}

void ShopConfigChecks::CheckCardTemplates() {
    for (ConfigEntity* category : ConfigManager::GetConfig(ConfigMatcher::ShopCategory())) {
        const std::string& id = category->uniqueId()->id;
        // Checked before the bundles are looked at, so a category without a product list still
        // needs its template.
        RequireTemplate(*category, id + ".Prefab");
        const auto& bundles = category->shopCategory()->bundles;
        if (!bundles) continue;
        for (const std::string& productId : *bundles) {
            ConfigEntity* product = Entry(productId);
            // The error names the category because the bad id stands in its list; a missing
            // template is reported against the product instead.
            if (!product)
                throw ConfigLoadException("", id + ".ShopCategory", "lists the product \"" + productId + "\", which has no entry");
            RequireTemplate(*product, productId + ".Prefab");
        }
    }
}
