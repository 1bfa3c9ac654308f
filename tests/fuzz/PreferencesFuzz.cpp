// libFuzzer target: any text as the preferences file (prefs.json): read, a value changed and
// saved, and the file read again must hold it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/fuzz/StoredTextFuzz.h"

namespace {
// Makes one directory per process and points the preferences at it on the first call, which must
// come before PlayerPrefs is used. The pattern is a writable array because mkdtemp replaces the X
// characters in place.
const std::filesystem::path& Directory() {
    static const std::filesystem::path dir = [] {
        char pattern[] = "/tmp/tessera_prefs_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        Platform::Application::persistentDataPath(made);
        return std::filesystem::path(made);
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StoredTextFuzz::Quiet();
    std::error_code ec;
    // Clears what an earlier input may have left; with the error code, an absent file does not
    // throw.
    std::filesystem::remove(Directory() / "prefs.json.bad", ec);
    {
        // The block closes the stream, so the whole text is on disk before it is read.
        std::ofstream out(Directory() / "prefs.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Drops the values held from the previous input, so that the getters below work from the new
    // file.
    Platform::PlayerPrefs::Unload();
    (void)Platform::PlayerPrefs::GetString("zelt_console_history");
    (void)Platform::PlayerPrefs::GetInt("tutorial_disabled");
    (void)Platform::PlayerPrefs::GetFloat("volume");
    const int count = Platform::PlayerPrefs::GetInt("fuzz_count", 0);
    const int next = count == 2147483647 ? 0 : count + 1;
    Platform::PlayerPrefs::SetInt("fuzz_count", next);
    if (!Platform::PlayerPrefs::Save()) StoredTextFuzz::Finding("prefs.json could not be written", "");
    // Unloading again makes the check read the saved file and not the value still in memory.
    Platform::PlayerPrefs::Unload();
    if (Platform::PlayerPrefs::GetInt("fuzz_count", -1) != next)
        StoredTextFuzz::Finding("a saved preference did not read back", std::to_string(next));
    Platform::PlayerPrefs::Unload();
    return 0;
}
