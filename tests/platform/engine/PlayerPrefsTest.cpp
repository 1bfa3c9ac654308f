/*
 * Stores preferences, saves them and reads them back, with the data directory of the fixture as
 * the place on disk. Values live in memory until Save writes them, and Unload drops the memory so
 * that the next read loads the file again. Most tests lean on that pair to tell what reached the
 * disk from what was merely remembered. The rest damage the file by hand, or check where the data
 * directory and device id come from.
 */
#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

class Prefs : public TestSupport::EngineFixture {
protected:
    static std::string FileText() {
        std::ifstream in(PlayerPrefs::FilePath());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(Prefs, ValuesKeepTheirTypeAndDefaultsCoverTheRest) {
    PlayerPrefs::SetString("name", "ada");
    PlayerPrefs::SetInt("count", 3);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetFloat("whole", 2.f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "ada");
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);  // wrong type: the default
    EXPECT_EQ(PlayerPrefs::GetString("count", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Without this the checks below would read the values still in memory and prove nothing about
    // the file.
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "ada");
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("whole"), 2.f);  // a whole float stays a float
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);
}

TEST_F(Prefs, SaveWritesOneFileAtomicallyAndDeleteRemoves) {
    PlayerPrefs::SetString("tutorial_disabled", "1");
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::FilePath(), dataDir() / "prefs.json");
    // The temporary file must be gone after a good save, since it is renamed to the final name.
    EXPECT_FALSE(fs::exists(dataDir() / "prefs.json.tmp"));
    EXPECT_NE(FileText().find("\"tutorial_disabled\": \"1\""), std::string::npos);
    PlayerPrefs::DeleteKey("b");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // DeleteKey changes only memory; this save carries the removal to the file, or the key would
    // return after Unload.
    PlayerPrefs::Save();
    PlayerPrefs::Unload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("tutorial_disabled"));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    PlayerPrefs::Unload();
    EXPECT_FALSE(PlayerPrefs::HasKey("tutorial_disabled"));
}

TEST_F(Prefs, AFailedWriteKeepsThePreviousFile) {
    PlayerPrefs::SetInt("v", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // A directory where the temporary file would go makes the write fail before the rename.
    fs::create_directory(dataDir() / "prefs.json.tmp");
    PlayerPrefs::SetInt("v", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(HasLog("PlayerPrefs: cannot write", LogType::Error));
    // Drops the unsaved 2, so the next read shows what the failed save left on disk, which is 1.
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("v"), 1);
}

TEST_F(Prefs, ACorruptFileIsReportedAndKeptAside) {
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // first read loads it.
    std::ofstream(dataDir() / "prefs.json") << "{not json";
    EXPECT_EQ(PlayerPrefs::GetInt("v", 5), 5);
    EXPECT_TRUE(HasLog("prefs.json is not a JSON object", LogType::Error));
    EXPECT_TRUE(fs::exists(dataDir() / "prefs.json.bad"));
    // After the bad file is moved aside, saving works as usual and writes a new one.
    PlayerPrefs::SetInt("v", 6);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("v"), 6);
}

// 100,000 nested brackets before another key once took every start down with the stack.
TEST_F(Prefs, ADeeplyNestedFileIsKeptAsideLikeAnyUnreadableOne) {
    {
        // The inner block closes the stream, so the whole text is written before anything loads
        // it.
        std::ofstream out(PlayerPrefs::FilePath());
        out << "{\"deep\": " << std::string(100000, '[') << std::string(100000, ']') << ", \"count\": 3}";
    }
    PlayerPrefs::Unload();
    // The key count is in the file, but the file is rejected as a whole, so the default is
    // returned.
    EXPECT_EQ(PlayerPrefs::GetInt("count", 7), 7);
    EXPECT_TRUE(HasLog("nested deeper", LogType::Error));
    EXPECT_TRUE(fs::exists(PlayerPrefs::FilePath().string() + ".bad"));
    // The file holds 200,000 brackets; no log line may repeat its content at length.
    for (const auto& line : LogTexts()) EXPECT_LT(line.size(), 1000u);
}

// A stored number beyond an int (or a float) is the default with a warning naming the key, never
// a wrapped value.
TEST_F(Prefs, ANumberBeyondItsTypeGivesTheDefault) {
    {
        std::ofstream out(PlayerPrefs::FilePath());
        // An int ends at 2147483647 and -2147483648, which big and low pass, and a float ends near
        // 3.4e38, far below 1e300. The last key shows that bad numbers don't spoil the others in
        // the same file.
        out << R"({"big": 99999999999, "low": -3000000000, "wide": 1e300, "fine": 12})";
    }
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("big", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("low", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("wide", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("fine", -1), 12);
    for (const char* key : {"\"big\"", "\"low\"", "\"wide\""}) EXPECT_TRUE(HasLog(key, LogType::Warning)) << key;
    PlayerPrefs::SetFloat("nan", NAN);
    // JSON has no way to write NaN, so the value is refused when set and the key doesn't come to
    // exist.
    EXPECT_FALSE(PlayerPrefs::HasKey("nan"));
}

TEST_F(Prefs, EachCorruptFileIsKeptUnderANameOfItsOwn) {
    const char* texts[] = {"{not json", "[1, 2]", "{also not"};
    for (const char* text : texts) {
        // Forces the read below to load the text written in this round instead of using what the
        // last round left in memory.
        PlayerPrefs::Unload();
        std::ofstream(dataDir() / "prefs.json") << text;
        EXPECT_EQ(PlayerPrefs::GetInt("v", 5), 5);
    }
    const auto read = [](const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(dataDir() / "prefs.json.bad"), texts[0]);
    // The second text is valid JSON but an array, and it is set aside like the broken ones. Names
    // already taken are skipped, so earlier copies are never overwritten.
    EXPECT_EQ(read(dataDir() / "prefs.json.bad-2"), texts[1]);
    EXPECT_EQ(read(dataDir() / "prefs.json.bad-3"), texts[2]);
}

TEST_F(Prefs, DataDirectoryComesFromTheOverrideOrXdg) {
    const fs::path custom = dataDir() / "custom" / "deeper";
    Application::persistentDataPath(custom);
    EXPECT_EQ(Application::persistentDataPath(), custom.string());
    EXPECT_TRUE(fs::is_directory(custom));  // made on demand
    // An empty path removes the override, so the directory now comes from the environment.
    Application::persistentDataPath(fs::path());
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable. The pointer itself is afterwards only tested for null, to tell an unset variable
    // from an empty one.
    const std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", (dataDir() / "xdg").c_str(), 1);
    EXPECT_EQ(Application::persistentDataPath(), (dataDir() / "xdg" / "tessera").string());
    // With the XDG variable gone, the path falls back to .local/share under HOME.
    unsetenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", (dataDir() / "home").c_str(), 1);
    EXPECT_EQ(Application::persistentDataPath(), (dataDir() / "home" / ".local/share/tessera").string());
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    // Gives the fixture its own directory back, so that later code doesn't use the real one of the
    // user.
    Application::persistentDataPath(dataDir());
}

}  // namespace

namespace {

TEST_F(Prefs, TheDeviceIdIsMadeOnceAndKeptWithTheData) {
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    // The second call must return the same id, not make another.
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    // The id is kept in a file of its own beside the preferences.
    EXPECT_TRUE(fs::exists(dataDir() / "device_id"));
}

}  // namespace
