/*
 * Looks a reference up in the sprite cache, and on a miss splits it at "#", finds or loads the
 * atlas and takes the sprite from it. Atlases are cached by name and sprites by the full
 * reference, so two sprites of one atlas share one load. The first GetSprite call also installs
 * the reset hook and the resolver for texts.
 */
#include "ui/framework/SpriteLoader.h"

#include <vector>

#include "framework/logging/Dbg.h"
#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Text.h"

namespace Zelt::UI {

using Zelt::Framework::Utils::Dbg;

// A static inside the function is built on first use, so the map is ready even for a call made
// during static initialisation.
std::unordered_map<std::string, std::shared_ptr<Platform::Render::SpriteAtlas>>& SpriteLoader::atlases() {
    static std::unordered_map<std::string, std::shared_ptr<Platform::Render::SpriteAtlas>> map;
    return map;
}

std::unordered_map<std::string, std::shared_ptr<Platform::Render::Sprite>>& SpriteLoader::spriteAtlas() {
    static std::unordered_map<std::string, std::shared_ptr<Platform::Render::Sprite>> map;
    return map;
}

std::shared_ptr<Platform::Render::Sprite> SpriteLoader::GetSprite(const std::string& path) {
    // The caches live as long as the engine: an engine reset (tests) drops the textures behind them.
    static const bool hooked = [] {
        // Part of a static's initialiser, so it runs once and later calls do not add the listener
        // again.
        Platform::Engine::resetting().Add([] {
            atlases().clear();
            spriteAtlas().clear();
        });
        // Inline sprites of texts go through the same caches.
        Platform::Ui::Text::spriteResolver(&SpriteLoader::GetSprite);
        return true;
    }();
    (void)hooked;
    // Only sprites that were found are stored, so a failed reference goes through all the steps
    // again.
    if (auto it = spriteAtlas().find(path); it != spriteAtlas().end()) return it->second;
    if (path.empty()) {
        Dbg::Log("Path cannot be null");
        return nullptr;
    }
    std::vector<std::string> parts;
    // "UI#coin" gives "UI" and "coin". "UI" gives one part and "a#b#c" three, and both are refused
    // below.
    for (std::size_t start = 0;;) {
        const auto hash = path.find('#', start);
        parts.push_back(path.substr(start, hash == std::string::npos ? std::string::npos : hash - start));
        if (hash == std::string::npos) break;
        start = hash + 1;
    }
    if (parts.size() != 2) {
        Dbg::Log("Invalid path: " + path);
        return nullptr;
    }
    const std::string& atlasName = parts[0];
    std::shared_ptr<Platform::Render::SpriteAtlas> atlas;
    if (auto it = atlases().find(atlasName); it != atlases().end()) {
        atlas = it->second;
    } else {
        // A missing atlas is not remembered: it is looked for again next time.
        atlas = Platform::Render::SpriteAtlas::Load(std::string(ATLAS_FOLDER) + atlasName);
        if (atlas) atlases().emplace(atlasName, atlas);
    }
    if (!atlas) {
        Dbg::Log("Invalid atlas: " + atlasName);
        return nullptr;
    }
    auto sprite = atlas->GetSprite(parts[1]);
    if (!sprite) return nullptr;
    // Later requests for this reference return from the cache above, so they do not append the
    // suffix again.
    sprite->name(sprite->name() + "_atlas");
    spriteAtlas().emplace(path, sprite);
    return sprite;
}

}  // namespace Zelt::UI
