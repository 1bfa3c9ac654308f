// A sprite atlas is a folder of sprite files: "SpriteAtlases/Tiles" holds Tiles/1.svg, ...
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace Platform::Render {

class SpriteAtlas {
public:
    // Null when the folder holds no sprite.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& path);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int spriteCount() const { return static_cast<int>(names_.size()); }
    const std::vector<std::string>& spriteNames() const { return names_; }
    // A new sprite object on each request (sharing the pixels); null for an unknown name.
    std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;

private:
    std::string name_;
    std::string path_;
    std::vector<std::string> names_;
};

}  // namespace Platform::Render
