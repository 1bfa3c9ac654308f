/*
 * Checks how resources are found by a path without extension, in memory first and then in the disk
 * roots. The fixture writes a small asset tree under the test's data directory and points
 * Resources at two roots, each with its own Resources folder. Tests then read text, resolve files,
 * list folders and load typed settings objects. Roots, the disk switch and memory entries are
 * static state, so SetUp sets the roots and the switch before each test.
 */
#include "platform/engine/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/EngineFixture.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

struct DemoSettings {
    std::string name = "unset";
    // Counts parses, which lets a test tell a kept object from one that was read again.
    int fills = 0;
    void FillFields(const std::string& json) {
        ++fills;
        const auto at = json.find("\"name\":\"");
        if (at == std::string::npos) throw FormatException("no name");
        // The marker is 8 characters long, so the value starts at at + 8. In {"name":"disk"} the
        // marker is at 1 and the closing quote at 13, giving a length of 13 - 1 - 8 = 4.
        name = json.substr(at + 8, json.find('"', at + 8) - at - 8);
    }
};

class ResourceLookUp : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = dataDir() / "assets";
        Write("Data/Index.json", "[\"a\"]");
        Write("Notes/Readme.txt", "plain");
        Write("Data/Both.json", "json wins");
        Write("Data/Both.txt", "txt loses");
        Write("Settings/Demo.json", "{\"name\":\"disk\"}");
        Resources::UseDisk(true);
        Resources::SetRoots({root, dataDir() / "generated"});
        fs::create_directories(dataDir() / "generated" / "Resources" / "Sounds");
        std::ofstream(dataDir() / "generated" / "Resources" / "Sounds" / "Pop.wav") << "RIFF";
    }
    void Write(const std::string& rel, const std::string& text) {
        const fs::path file = root / "Resources" / rel;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    fs::path root;
};

TEST_F(ResourceLookUp, FindsTextByPathWithoutItsExtension) {
    EXPECT_EQ(Resources::LoadText("Data/Index"), "[\"a\"]");
    EXPECT_EQ(Resources::LoadText("Notes/Readme"), "plain");
    EXPECT_EQ(Resources::LoadText("Data/Both"), "json wins");
    EXPECT_FALSE(Resources::LoadText("Data/Missing"));
    EXPECT_TRUE(Resources::Exists("Data/Index"));
}

TEST_F(ResourceLookUp, MemoryComesBeforeDiskAndDiskCanBeSwitchedOff) {
    Resources::SetMemory("Data/Index", "[\"memory\"]");
    EXPECT_EQ(Resources::LoadText("Data/Index"), "[\"memory\"]");
    Resources::RemoveMemory("Data/Index");
    EXPECT_EQ(Resources::LoadText("Data/Index"), "[\"a\"]");
    Resources::UseDisk(false);
    EXPECT_FALSE(Resources::LoadText("Data/Index"));
}

TEST_F(ResourceLookUp, PathsCannotLeaveTheResourceFolders) {
    // Lies in the root but beside its Resources folder, exactly where "../secret" would lead if it
    // were followed.
    std::ofstream(root / "secret.txt") << "no";
    EXPECT_FALSE(Resources::LoadText("../secret"));
    EXPECT_FALSE(Resources::LoadText("/etc/hostname"));  // leading slashes are dropped, not absolute
    EXPECT_FALSE(Resources::Resolve("../secret", {".txt"}));
}

TEST_F(ResourceLookUp, ResolvesFilesAcrossRootsAndListsFolders) {
    // The sound exists only in the second root and with the second extension, so the search has to
    // go past both first choices.
    const auto wav = Resources::Resolve("Sounds/Pop", {".ogg", ".wav"});
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->filename(), "Pop.wav");
    Resources::SetMemory("Data/Extra", "{}");
    // Both.json and Both.txt share one entry, and the memory entry is listed among the disk ones.
    EXPECT_EQ(Resources::List("Data"), (std::vector<std::string>{"Data/Both", "Data/Extra", "Data/Index"}));
}

TEST_F(ResourceLookUp, SettingsAssetsAreReadOnceAndKept) {
    DemoSettings* first = Resources::Load<DemoSettings>("Settings/Demo");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "disk");
    EXPECT_EQ(Resources::Load<DemoSettings>("Settings/Demo"), first);
    EXPECT_EQ(first->fills, 1);
    EXPECT_EQ(Resources::Load<DemoSettings>("Settings/Nothing"), nullptr);
    EXPECT_EQ(CountLogs(LogType::Error), 0);  // absent is not an error here

    // Here the text exists but FillFields throws, which gives null like an absent asset but also
    // logs an error naming the path.
    Resources::SetMemory("Settings/Broken", "{}");
    EXPECT_EQ(Resources::Load<DemoSettings>("Settings/Broken"), nullptr);
    EXPECT_TRUE(HasLog("Settings/Broken", LogType::Error));

    // An int has no FillFields, so its conversion from text has to be registered before the first
    // Load<int>.
    Resources::RegisterReader<int>([](const std::string& text) { return std::make_unique<int>(std::stoi(text)); });
    Resources::SetMemory("Numbers/Seven", "7");
    ASSERT_NE(Resources::Load<int>("Numbers/Seven"), nullptr);
    EXPECT_EQ(*Resources::Load<int>("Numbers/Seven"), 7);
}

}  // namespace
