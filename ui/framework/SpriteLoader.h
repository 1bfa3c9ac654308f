// Resolves sprite references "Atlas#Sprite" against the atlases under "SpriteAtlases/" and
// caches every sprite it hands out, for the life of the engine.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace Platform::Render {
class Sprite;
class SpriteAtlas;
}  // namespace Platform::Render

namespace Zelt::UI {

class SpriteLoader {
public:
    static constexpr const char* ATLAS_FOLDER = "SpriteAtlases/";

    // Null (with an informational line) for an empty or malformed reference, an unknown atlas
    // or an unknown sprite; the same sprite object for every later request of a reference.
    static std::shared_ptr<Platform::Render::Sprite> GetSprite(const std::string& path);

private:
    static std::unordered_map<std::string, std::shared_ptr<Platform::Render::SpriteAtlas>>& atlases();
    static std::unordered_map<std::string, std::shared_ptr<Platform::Render::Sprite>>& spriteAtlas();
};

}  // namespace Zelt::UI
