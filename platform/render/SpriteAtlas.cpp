/*
 * Builds an atlas by listing a resource folder and keeping the names that resolve to an image.
 * Load reads no pixels; GetSprite loads a sprite through the shared path cache when it is asked
 * for.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>

#include "platform/engine/Resources.h"

namespace Platform::Render {

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& path) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->path_ = path;
    const auto slash = path.find_last_of('/');
    atlas->name_ = slash == std::string::npos ? path : path.substr(slash + 1);
    for (const std::string& entry : Resources::List(path)) {
        const auto dot = entry.find_last_of('/');
        std::string name = dot == std::string::npos ? entry : entry.substr(dot + 1);
        if (name.ends_with(".sprite")) continue;  // settings beside a sprite
        if (!Resources::Resolve(path + "/" + name, {".svg", ".png"})) continue;
        // Each name is kept once, in the order the folder lists it.
        if (std::find(atlas->names_.begin(), atlas->names_.end(), name) == atlas->names_.end())
            atlas->names_.push_back(std::move(name));
    }
    if (atlas->names_.empty()) return nullptr;
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const {
    if (std::find(names_.begin(), names_.end(), spriteName) == names_.end()) return nullptr;
    auto shared = Sprite::Load(path_ + "/" + spriteName);
    // The copy lets a caller change border or pivot without touching the cached sprite, while the
    // texture pointer stays shared.
    return shared ? std::make_shared<Sprite>(*shared) : nullptr;
}

}  // namespace Platform::Render
