// Key-value preferences: strings, ints and floats in one JSON file in the persistent-data
// directory ("prefs.json"), read on first use and written atomically (temporary file, then rename)
// on Save() and at quit. A get on a missing key, or one of another type, returns the default.
#pragma once

#include <filesystem>
#include <string>

namespace Platform {

class PlayerPrefs {
public:
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file if anything changed since the last write. Failure is logged, not thrown.
    static bool Save();

    static std::filesystem::path FilePath();
    // Forgets the in-memory values without writing; the next access reads the file again.
    static void Unload();
};

}  // namespace Platform
