/*
 * Loads sprites from image resources and keeps them in a cache keyed by path. Load resolves the
 * image, wraps the whole texture in a sprite, applies the optional settings and only then stores
 * it. FromReference goes through an atlas instead, which hands out copies of the sprites cached
 * here.
 */
#include "platform/render/Sprite.h"

#include <nlohmann/json.hpp>

#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/SpriteAtlas.h"

namespace Platform::Render {
namespace {

// The first use also hooks the engine reset, once per process, so the cache is emptied on each
// reset without separate setup.
std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    static const bool hooked = [] {
        Engine::resetting().Add([] { Sprite::ClearCache(); });
        return true;
    }();
    (void)hooked;
    return cache;
}

// Reads the optional settings beside a sprite file; a malformed file is reported and ignored.
void ReadSettings(Sprite& sprite, const std::string& path) {
    // Settings are applied in the order border, pivot, pixelsPerUnit, and an error stops the rest:
    // a pixelsPerUnit of 0 is reported after the border and pivot have taken effect.
    const auto text = Resources::LoadText(path + ".sprite");
    if (!text) return;
    try {
        const auto j = nlohmann::json::parse(*text);
        if (auto b = j.find("border"); b != j.end()) {
            if (!b->is_array() || b->size() != 4) throw std::runtime_error("border needs four numbers");
            sprite.border({(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()});
        }
        if (auto p = j.find("pivot"); p != j.end())
            sprite.pivot({p->at("x").get<float>(), p->at("y").get<float>()});
        if (auto u = j.find("pixelsPerUnit"); u != j.end()) {
            const float ppu = u->get<float>();
            if (ppu <= 0) throw std::runtime_error("pixelsPerUnit must be above 0");
            sprite.pixelsPerUnit(ppu);
        }
    } catch (const std::exception& e) {
        Log::Error("Sprite settings " + path + ".sprite: " + e.what());
    }
}

}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, std::string name)
    : texture_(std::move(texture)), rect_(rect), name_(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    auto& cache = Cache();
    // Callers with the same path share one object, so a setter called on it shows for all of them.
    // Failed loads are not cached and are tried again next time.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const auto file = Resources::Resolve(path, {".svg", ".png"});
    if (!file) return nullptr;
    auto texture = Texture::Load(file->string());
    if (!texture) return nullptr;
    const auto slash = path.find_last_of('/');
    auto sprite = std::make_shared<Sprite>(texture, Rect{0, 0, float(texture->width()), float(texture->height())},
                                           slash == std::string::npos ? path : path.substr(slash + 1));
    ReadSettings(*sprite, path);
    cache[path] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromReference(const std::string& reference) {
    const auto hash = reference.find('#');
    // Exactly one '#' with text on both sides is accepted: "Tiles#5" asks the atlas
    // "SpriteAtlases/Tiles" for "5".
    if (hash == std::string::npos || hash == 0 || hash + 1 >= reference.size() ||
        reference.find('#', hash + 1) != std::string::npos)
        return nullptr;
    auto atlas = SpriteAtlas::Load("SpriteAtlases/" + reference.substr(0, hash));
    return atlas ? atlas->GetSprite(reference.substr(hash + 1)) : nullptr;
}

// Sprites still held elsewhere stay alive; only the cache's references go.
void Sprite::ClearCache() { Cache().clear(); }

}  // namespace Platform::Render
