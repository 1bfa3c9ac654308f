/*
 * Runs the Git helpers on a throwaway repository and checks the outcome by asking git itself, so
 * git has to be installed. The fixture points the static Git::workingDirectory at that repository
 * and clears it afterwards; the helpers that take no directory rely on it.
 */
#include "tools/build/Git.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Exceptions.h"

namespace fs = std::filesystem;
using Zelt::Framework::Utils::Git;
using Zelt::Framework::Utils::ProcessStartInfo;

namespace {
class GitRepo : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tessera-git-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Git::workingDirectory = dir.string();
        // A fixed branch name keeps the GetBranchName check independent of the machine's default
        // branch setting.
        Run({"init", "-q", "-b", "trunk"});
        // The identity is set in the repository so that commits work on a machine with no global
        // git configuration.
        Run({"config", "user.email", "dev@example.invalid"});
        Run({"config", "user.name", "Dev"});
    }
    void TearDown() override {
        Git::workingDirectory.clear();
        fs::remove_all(dir);
    }
    // A failed ASSERT returns from this helper only; the caller carries on with its next
    // statement.
    void Run(std::vector<std::string> args) {
        auto r = Git::StartProcess(ProcessStartInfo{"git", std::move(args), dir.string()});
        ASSERT_EQ(r.exitCode, 0) << r.standardError;
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    fs::path dir;
};
}  // namespace

TEST_F(GitRepo, AddsAndCommitsPathsThatLookLikeOptions) {
    // Read as an option, -n would make git add a dry run and nothing would be staged, so ls-files
    // below would come back empty.
    Write("-n", "a file whose name is an option");
    Write("plain.txt", "x");
    Git::GitAdd({"-n", "plain.txt"});
    // A shell would split this message at the semicolon; the log must return it whole.
    Git::GitCommit("first; echo not-a-shell");
    auto log = Git::StartProcess({"git", {"log", "--format=%s"}, dir.string()});
    EXPECT_EQ(log.standardOutput, "first; echo not-a-shell\n");
    auto files = Git::StartProcess({"git", {"ls-files"}, dir.string()});
    EXPECT_EQ(files.standardOutput, "-n\nplain.txt\n");
    EXPECT_EQ(Git::GetBranchName(), "trunk");
}

TEST_F(GitRepo, ReportsFailuresWithGitsMessage) {
    try {
        Git::GitRestore({"no-such-file"});
        FAIL() << "restore of a missing path succeeded";
    } catch (const Platform::IOException& e) {
        EXPECT_NE(std::string(e.what()).find("exited with status"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("no-such-file"), std::string::npos) << e.what();
    }
    // A program that cannot be started throws, whereas one that runs and fails is reported through
    // exitCode, which Run checks.
    EXPECT_THROW(Git::StartProcess({"tessera-no-such-program", {}, ""}), Platform::IOException);
}

// Reading one stream to its end before touching the other would deadlock here: the child would
// block on the full second pipe and never close the first.
TEST_F(GitRepo, DrainsLongOutputWithoutBlocking) {
    // Far more than a pipe buffer on both streams.
    auto r = Git::StartProcess({"sh", {"-c", "yes out | head -c 300000; yes err | head -c 300000 >&2"}, ""});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.standardOutput.size(), 300000u);
    EXPECT_EQ(r.standardError.size(), 300000u);
}
