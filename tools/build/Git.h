// Runs the version-control command for build scripts on the developer's machine.
#pragma once

#include <string>
#include <vector>

namespace Zelt::Framework::Utils {

struct ProcessStartInfo {
    std::string fileName;
    std::vector<std::string> arguments;  // passed as an argument vector, never through a shell
    std::string workingDirectory;        // empty: the current directory
};

struct ProcessResult {
    int exitCode = -1;
    std::string standardOutput;
    std::string standardError;
};

struct Git {
    static constexpr const char* GitCommand = "git";
    static constexpr const char* GitAddArgument = "add";
    static constexpr const char* GitCommitArgument = "commit";
    static constexpr const char* GitPushArgument = "push";
    static constexpr const char* GitRestoreArgument = "restore";
    static constexpr const char* GitCleanArgument = "clean";

    // Every operation waits for git to exit and throws Platform::IOException, with git's own
    // error text, when it cannot start or exits non-zero. Paths follow "--", so a path that
    // begins with "-" is never read as an option.
    static std::string GetBranchName();
    static void GitAdd(const std::vector<std::string>& filePaths);
    static void GitCommit(const std::string& commitMessage);
    static void GitPush();
    static void GitClean(const std::vector<std::string>& filePaths);
    static void GitRestore(const std::vector<std::string>& filePaths);

    // Starts the process, drains both output streams (so a long output cannot block it) and
    // waits for it; the exit status is the caller's to judge.
    static ProcessResult StartProcess(const ProcessStartInfo& startInfo);

    // The working directory the git operations run in; empty means the current directory.
    static std::string workingDirectory;
};

}  // namespace Zelt::Framework::Utils
