// Assets by path under assets/Resources/ ("Data/Index" finds Data/Index.json or Data/Index.txt).
// Look-up order: the in-memory provider (tests), then each asset root in turn (the source assets,
// then the generated assets of the build). Roots come from $TESSERA_ASSETS /
// $TESSERA_GENERATED_ASSETS, else from what the program sets at start-up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Platform {

template <typename T>
concept FillableAsset = std::is_default_constructible_v<T> && requires(T t, const std::string& s) {
    t.FillFields(s);
};

class Resources {
public:
    // Text of "<path>.json", "<path>.txt" or "<path>" itself; nullopt when absent.
    static std::optional<std::string> LoadText(const std::string& path);
    static bool Exists(const std::string& path);
    // The whole of a regular file, as bytes; nullopt when it is not one or cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
    // The first file named path + one of the extensions (".png", ".svg", ...) under the roots.
    static std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                        std::initializer_list<std::string_view> extensions);
    // Asset names (path without extension) directly inside a folder, memory and disk, sorted.
    static std::vector<std::string> List(const std::string& folder);

    static void SetMemory(const std::string& path, std::string text);
    static void RemoveMemory(const std::string& path);
    static void ClearMemory();

    // Each root is a folder holding "Resources/".
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    // Roots from the environment, else the given defaults (compile-time folders of the program).
    static void SetRootsFromEnvironment(const std::filesystem::path& defaultAssets,
                                        const std::filesystem::path& defaultGenerated);
    static void UseDisk(bool enabled);  // tests switch the disk off for hermetic runs
    // How many times a look-up has gone to the disk (a file read, a file probe, a folder
    // listing) since the process started; tests check what a cache saves.
    static std::uint64_t DiskTouches();

    // Data objects (settings assets) read from a text asset and kept: the same pointer comes back
    // on every call until UnloadAll. T reads itself with FillFields(text), or a reader is
    // registered for it. Null when the asset is absent or reading it failed (error logged).
    template <typename T>
    static T* Load(const std::string& path);
    template <typename T>
    static void RegisterReader(std::function<std::unique_ptr<T>(const std::string& text)> reader);
    static void UnloadAll();

private:
    using ErasedReader = std::function<std::shared_ptr<void>(const std::string& text)>;
    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path,
                                            const ErasedReader& fallback);
    static void SetReader(std::type_index type, ErasedReader reader);
};

template <typename T>
T* Resources::Load(const std::string& path) {
    ErasedReader fallback;
    if constexpr (FillableAsset<T>) {
        fallback = [](const std::string& text) -> std::shared_ptr<void> {
            auto asset = std::make_shared<T>();
            asset->FillFields(text);
            return asset;
        };
    }
    return static_cast<T*>(LoadErased(std::type_index(typeid(T)), path, fallback).get());
}

template <typename T>
void Resources::RegisterReader(std::function<std::unique_ptr<T>(const std::string& text)> reader) {
    SetReader(std::type_index(typeid(T)), [reader = std::move(reader)](const std::string& text) {
        return std::shared_ptr<void>(reader(text));
    });
}

}  // namespace Platform
