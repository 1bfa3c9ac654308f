// A throw-away asset root with a few authored sprites, for tests that load real files.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Resources.h"

namespace RenderTest {

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

inline std::string SolidSvg(int w, int h, const std::string& fill) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" fill=\"" + fill + "\"/></svg>";
}

// A 60 x 60 frame: a 20-pixel blue border around a yellow middle, sliced by its borders.
inline std::string FrameSvg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"60\">"
           "<rect width=\"60\" height=\"60\" fill=\"#0000FF\"/>"
           "<rect x=\"20\" y=\"20\" width=\"20\" height=\"20\" fill=\"#FFFF00\"/></svg>";
}

// Writes the sprites under <root>/Resources and points the resources at it.
inline std::filesystem::path MakeAssets(const std::filesystem::path& root) {
    const auto res = root / "Resources";
    WriteFile(res / "SpriteAtlases/Test/Red.svg", SolidSvg(40, 40, "#FF0000"));
    WriteFile(res / "SpriteAtlases/Test/Frame.svg", FrameSvg());
    WriteFile(res / "SpriteAtlases/Test/Frame.sprite.json", R"({"border": [20, 20, 20, 20]})");
    WriteFile(res / "SpriteAtlases/Test/Green.svg", SolidSvg(32, 16, "#00FF00"));
    WriteFile(res / "SpriteAtlases/Tiles/5.svg", SolidSvg(10, 10, "#808080"));
    WriteFile(res / "Sprites/Bad.sprite.json", R"({"border": [1, 2]})");
    WriteFile(res / "Sprites/Bad.svg", SolidSvg(8, 8, "#FFFFFF"));
    Platform::Resources::UseDisk(true);
    Platform::Resources::SetRoots({root});
    return root;
}

}  // namespace RenderTest
