/*
 * Holds the preferences as one process-wide JSON object in memory. Getters, setters and deletions
 * load the file first, once per process or Unload. Changes only mark the state dirty, and Save
 * writes the whole object when there is something to write. Each value keeps its JSON type, and
 * that type decides which getter can return it.
 */
#include "platform/engine/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "platform/json/JsonObject.h"

namespace Platform {

namespace fs = std::filesystem;
using PrefsJson = Platform::Json::Json;

namespace {
struct PrefsState {
    bool loaded = false;
    bool dirty = false;
    PrefsJson values = PrefsJson::object();
};
PrefsState& S() {
    static PrefsState s;
    return s;
}

void Load() {
    auto& s = S();
    if (s.loaded) return;
    // Set before reading, so that a missing or unreadable file also counts as loaded and is not
    // tried again on each access.
    s.loaded = true;
    s.values = PrefsJson::object();
    const fs::path file = PlayerPrefs::FilePath();
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Stored text like any other: the reader's depth limit keeps a file of nested brackets from
    // taking the stack down with it.
    PrefsJson parsed;
    std::string reason;
    try {
        parsed = Json::Parse(text.str());
        if (!parsed.is_object()) reason = std::string("it holds ") + Json::detail::KindName(parsed) + ", not an object";
    } catch (const Json::JsonException& e) {
        reason = e.what();
    }
    if (!reason.empty()) {
        // Keep the unreadable file for inspection instead of overwriting it on the next save;
        // an earlier one kept keeps its name.
        fs::path bad = file.string() + ".bad";
        // Takes the first free name: .bad, then .bad-2, then .bad-3.
        for (int n = 2; fs::exists(bad, ec); ++n) bad = file.string() + ".bad-" + std::to_string(n);
        fs::rename(file, bad, ec);
        Log::Error("PlayerPrefs: " + file.string() + " is not a JSON object (" + reason + "); starting empty (kept as " +
                   bad.string() + ")");
        return;
    }
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        const PrefsJson& v = it.value();
        // Drops booleans, nulls, arrays and nested objects, which no getter could return. Loading
        // does not set dirty, so they stay in the file until a later change is saved.
        if (v.is_string() || v.is_number()) s.values[it.key()] = v;
        else Log::Warning("PlayerPrefs: ignoring the entry \"" + it.key() + "\" of " + file.string() +
                          " (not a string or number)");
    }
}

// One write may take only part of the data, so the loop moves on by what was accepted: of 100
// bytes with 60 taken, the next round offers the other 40. A call interrupted by a signal is
// repeated.
bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void Set(const std::string& key, PrefsJson value) {
    Load();
    auto& s = S();
    // An equal value is not enough to skip the write: 1 and 1.0 can compare equal, yet GetInt
    // reads only the first and GetFloat only the second, so a change of type has to be stored too.
    if (s.values.contains(key) && s.values[key] == value && s.values[key].type() == value.type()) return;
    s.values[key] = std::move(value);
    s.dirty = true;
}
}  // namespace

fs::path PlayerPrefs::FilePath() { return fs::path(Application::persistentDataPath()) / "prefs.json"; }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    Load();
    auto it = S().values.find(key);
    return it != S().values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    Load();
    auto it = S().values.find(key);
    // Nothing is converted: a value stored as 2.0 gives the default, not 2.
    if (it == S().values.end() || !it->is_number_integer()) return defaultValue;
    // Checked: a stored number beyond an int would wrap silently.
    try {
        return Json::FromJson<int>(*it);
    } catch (const Json::JsonException& e) {
        Log::Warning("PlayerPrefs: \"" + key + "\" " + e.what() + "; the default is used");
        return defaultValue;
    }
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    Load();
    auto it = S().values.find(key);
    // Integers are refused as well: after SetInt(key, 3) this returns the default, not 3.
    if (it == S().values.end() || !it->is_number_float()) return defaultValue;
    try {
        return Json::FromJson<float>(*it);
    } catch (const Json::JsonException& e) {
        Log::Warning("PlayerPrefs: \"" + key + "\" " + e.what() + "; the default is used");
        return defaultValue;
    }
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, PrefsJson(value)); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, PrefsJson(value)); }
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    // Written as null, it would not read back as this float.
    if (!std::isfinite(value)) {
        Log::Error("PlayerPrefs: \"" + key + "\" is not set: " + std::to_string(value) + " is not a finite number");
        return;
    }
    // Widening a float to double is exact, so the stored number is the one passed in.
    Set(key, PrefsJson(static_cast<double>(value)));
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Load();
    return S().values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Load();
    // Deleting an absent key leaves the state as it was, so it causes no write.
    if (S().values.erase(key) > 0) S().dirty = true;
}

void PlayerPrefs::DeleteAll() {
    // Without this load, the next access would read the file and bring the old entries back.
    Load();
    if (!S().values.empty()) S().dirty = true;
    S().values = PrefsJson::object();
}

bool PlayerPrefs::Save() {
    auto& s = S();
    // Having nothing to write counts as success. The loaded test also keeps a Save before any
    // access from replacing the file with an empty object.
    if (!s.loaded || !s.dirty) return true;
    const fs::path file = FilePath();
    const fs::path tmp = file.string() + ".tmp";
    const std::string data = s.values.dump(2) + "\n";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("PlayerPrefs: cannot write " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on incomplete contents.
    const bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    // Saved at once because close may change errno. A failed rename sets errno itself, so the
    // message below picks between the two.
    const int err = errno;
    ::close(fd);
    if (!ok || std::rename(tmp.c_str(), file.c_str()) != 0) {
        Log::Error("PlayerPrefs: cannot write " + file.string() + ": " + std::strerror(ok ? errno : err));
        std::error_code ec;
        fs::remove(tmp, ec);
        // The state stays dirty, so the next Save tries again.
        return false;
    }
    // Make the rename itself durable.
    if (const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    s.dirty = false;
    return true;
}

void PlayerPrefs::Unload() { S() = PrefsState{}; }

}  // namespace Platform
