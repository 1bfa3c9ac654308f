/*
 * Finds asset text by normalised path, first in a memory map and then below the configured roots,
 * and caches the objects read from it. LoadErased ties this together: it returns the cached
 * object, or takes the text from LoadText, passes it to a reader and stores the result. Roots,
 * memory entries, readers and cache share one process-wide state. Changing any of the first three
 * leaves cached objects as they are until UnloadAll.
 */
#include "platform/engine/Resources.h"

#include <atomic>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/engine/Log.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {
struct ResourceState {
    std::map<std::string, std::string> memory;
    std::vector<fs::path> roots;
    bool disk = true;
    // The type is part of the key, so one path loaded as two types gives two separate objects.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> readers;
};
ResourceState& S() {
    static ResourceState s;
    return s;
}

// Brings different spellings to one key: "\Data\Index" and "/Data/Index" both become "Data/Index".
// Doubled slashes further in are kept.
std::string Normalise(std::string path) {
    for (auto& ch : path)
        if (ch == '\\') ch = '/';
    while (!path.empty() && path.front() == '/') path.erase(0, 1);
    return path;
}

// Paths must stay inside the resource folders.
bool SafeRelative(const std::string& path) {
    if (path.empty()) return false;
    fs::path p(path);
    if (p.is_absolute()) return false;
    // Compares whole path components, so "Data/..x" passes while "Data/../x" is refused.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

std::optional<std::string> Resources::ReadFile(const fs::path& file) {
    std::error_code ec;
    // On Linux a directory can be opened as a stream, so the file type is tested first.
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {
std::atomic<std::uint64_t> diskTouches{0};
}  // namespace

std::uint64_t Resources::DiskTouches() { return diskTouches.load(); }

std::optional<std::string> Resources::LoadText(const std::string& rawPath) {
    const std::string path = Normalise(rawPath);
    auto& s = S();
    // A memory entry must match the path exactly, with no extension tried, and it still answers
    // when the disk is off.
    if (auto it = s.memory.find(path); it != s.memory.end()) return it->second;
    if (!s.disk || !SafeRelative(path)) return std::nullopt;
    // Counts once per look-up, however many roots and extensions are probed.
    ++diskTouches;
    // Roots come before extensions: Data/Index.txt in the first root wins over Data/Index.json in
    // the second.
    for (const auto& root : s.roots)
        for (const char* ext : {".json", ".txt", ""})
            if (auto text = ReadFile(root / "Resources" / (path + ext))) return text;
    return std::nullopt;
}

bool Resources::Exists(const std::string& path) {
    const std::string p = Normalise(path);
    if (S().memory.count(p)) return true;
    // For an asset on disk this reads the whole file, and it counts as a disk touch.
    return LoadText(p).has_value();
}

std::optional<fs::path> Resources::Resolve(const std::string& rawPath,
                                           std::initializer_list<std::string_view> extensions) {
    const std::string path = Normalise(rawPath);
    auto& s = S();
    // Memory entries are not consulted, since the result has to be a real file.
    if (!s.disk || !SafeRelative(path)) return std::nullopt;
    ++diskTouches;
    std::error_code ec;
    for (const auto& root : s.roots)
        for (std::string_view ext : extensions) {
            fs::path file = root / "Resources" / (path + std::string(ext));
            if (fs::is_regular_file(file, ec)) return file;
        }
    return std::nullopt;
}

std::vector<std::string> Resources::List(const std::string& rawFolder) {
    std::string folder = Normalise(rawFolder);
    // The trailing slash keeps "Data" from matching "Database/Index", and the search for a further
    // slash starts right after it, which leaves out deeper entries.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // The set sorts the names and merges duplicates, such as an asset present in two roots or as
    // both .json and .txt.
    std::set<std::string> names;
    auto& s = S();
    for (const auto& [path, text] : s.memory)
        if (path.rfind(folder, 0) == 0 && path.find('/', folder.size()) == std::string::npos) names.insert(path);
    // An empty folder means the top level. SafeRelative refuses an empty path, hence the separate
    // test.
    if (s.disk && (folder.empty() || SafeRelative(folder))) {
        ++diskTouches;
        std::error_code ec;
        for (const auto& root : s.roots) {
            fs::path dir = root / "Resources" / folder;
            if (!fs::is_directory(dir, ec)) continue;
            for (const auto& entry : fs::directory_iterator(dir, ec))
                if (entry.is_regular_file(ec)) names.insert(folder + entry.path().stem().string());
        }
    }
    return {names.begin(), names.end()};
}

void Resources::SetMemory(const std::string& path, std::string text) { S().memory[Normalise(path)] = std::move(text); }
void Resources::RemoveMemory(const std::string& path) { S().memory.erase(Normalise(path)); }
void Resources::ClearMemory() { S().memory.clear(); }

void Resources::SetRoots(std::vector<fs::path> roots) { S().roots = std::move(roots); }
const std::vector<fs::path>& Resources::Roots() { return S().roots; }

void Resources::SetRootsFromEnvironment(const fs::path& defaultAssets, const fs::path& defaultGenerated) {
    std::vector<fs::path> roots;
    const char* assets = std::getenv("TESSERA_ASSETS");
    const char* generated = std::getenv("TESSERA_GENERATED_ASSETS");
    // A variable that is set but empty counts as unset.
    roots.push_back(assets && *assets ? fs::path(assets) : defaultAssets);
    fs::path gen = generated && *generated ? fs::path(generated) : defaultGenerated;
    // The generated root may be left out, while the assets root is added even when its path is
    // empty.
    if (!gen.empty()) roots.push_back(gen);
    SetRoots(std::move(roots));
}

void Resources::UseDisk(bool enabled) { S().disk = enabled; }

// The cache owns the objects, so pointers obtained from Load must not be used after this.
void Resources::UnloadAll() { S().cache.clear(); }

void Resources::SetReader(std::type_index type, ErasedReader reader) { S().readers[type] = std::move(reader); }

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& rawPath,
                                            const ErasedReader& fallback) {
    const std::string path = Normalise(rawPath);
    auto& s = S();
    auto key = std::make_pair(type, path);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto text = LoadText(path);
    if (!text) return nullptr;
    // A registered reader takes precedence over the type's own FillFields. A type with neither
    // leaves an empty function, which is caught below.
    const ErasedReader* reader = &fallback;
    if (auto it = s.readers.find(type); it != s.readers.end()) reader = &it->second;
    if (!*reader) {
        Log::Error("Resources: no reader for the asset type of \"" + path + "\"");
        return nullptr;
    }
    std::shared_ptr<void> asset;
    try {
        asset = (*reader)(*text);
    } catch (const std::exception& e) {
        Log::Error("Resources: could not read the asset \"" + path + "\": " + e.what());
        return nullptr;
    }
    // Only successes are cached, so an asset that was absent or failed to read is tried again on
    // the next call.
    if (asset) s.cache[key] = asset;
    return asset;
}

}  // namespace Platform
