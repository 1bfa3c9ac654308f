/*
 * Runs git commands as child processes and captures what they print. Each public git operation
 * builds an argument list and passes it to RunGit, which starts the process through StartProcess
 * and turns a non-zero exit status into an exception. StartProcess knows nothing of git and
 * reports the status as it is. The static working directory is read anew at every RunGit call, so
 * a change applies from the next operation on.
 */
#include "tools/build/Git.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/core/Exceptions.h"

extern char** environ;

namespace Zelt::Framework::Utils {

std::string Git::workingDirectory;

namespace {

// An end that is closed is marked -1 and skipped from then on, so this can be called on pipes that
// were never opened or are already half closed.
void ClosePipe(int (&p)[2]) {
    for (int& fd : p) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

ProcessResult RunGit(std::vector<std::string> args) {
    ProcessStartInfo info{Git::GitCommand, std::move(args), Git::workingDirectory};
    ProcessResult r = Git::StartProcess(info);
    if (r.exitCode != 0) {
        std::string cmd = "git";
        // The arguments were moved into info above, so the message has to be built from there. A
        // failed push reads "'git push' exited with status 1", followed by git's error text if
        // there is any.
        for (const auto& a : info.arguments) cmd += " " + a;
        throw Platform::IOException("'" + cmd + "' exited with status " + std::to_string(r.exitCode) +
                                    (r.standardError.empty() ? "" : ": " + r.standardError));
    }
    return r;
}

// The verb "clean" with option "-f" and path "a.txt" gives: clean -f -- a.txt.
std::vector<std::string> WithPaths(const char* verb, std::vector<std::string> options,
                                   const std::vector<std::string>& paths) {
    std::vector<std::string> args{verb};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("--");
    args.insert(args.end(), paths.begin(), paths.end());
    return args;
}

}  // namespace

ProcessResult Git::StartProcess(const ProcessStartInfo& startInfo) {
    int out[2] = {-1, -1}, err[2] = {-1, -1}, in[2] = {-1, -1};
    if (pipe(out) != 0 || pipe(err) != 0 || pipe(in) != 0) {
        ClosePipe(out); ClosePipe(err); ClosePipe(in);
        throw Platform::IOException(std::string("could not create pipes: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The parent closes the write end without writing, so a child that reads its input meets the
    // end at once and does not wait for the terminal.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // File actions run in the order they were added, so the originals may be closed here after the
    // three copies above were made.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    if (!startInfo.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, startInfo.workingDirectory.c_str());

    // argv points into these strings, so the vector must be complete before the pointers are
    // taken; growing it later could move them.
    std::vector<std::string> argvStore{startInfo.fileName};
    argvStore.insert(argvStore.end(), startInfo.arguments.begin(), startInfo.arguments.end());
    std::vector<char*> argv;
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    // Looks the program up in PATH. The error is the return value and not errno, which is why the
    // message below uses rc.
    const int rc = posix_spawnp(&pid, startInfo.fileName.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends, or read would not report the end of the output and
    // the loop below would not finish.
    close(in[0]); close(in[1]); close(out[1]); close(err[1]);
    in[0] = in[1] = out[1] = err[1] = -1;
    if (rc != 0) {
        ClosePipe(out); ClosePipe(err);
        throw Platform::IOException("could not start '" + startInfo.fileName + "': " + std::strerror(rc));
    }

    ProcessResult result;
    std::array<pollfd, 2> fds{{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&result.standardOutput, &result.standardError};
    int open = 2;
    char buf[4096];
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // poll ignores negative descriptors, so a finished stream stays in the array as -1
            // while the other is drained. A hang-up is also read, since data may still be waiting.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    // Death by a signal is mapped to 128 plus its number, as shells do: signal 9 gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return result;
}

std::string Git::GetBranchName() {
    const ProcessResult r = RunGit({"rev-parse", "--abbrev-ref", "HEAD"});
    // "main\n" becomes "main"; without a newline, find yields npos and the whole text is returned.
    const auto eol = r.standardOutput.find('\n');
    return r.standardOutput.substr(0, eol);
}

void Git::GitAdd(const std::vector<std::string>& filePaths) { RunGit(WithPaths(GitAddArgument, {}, filePaths)); }

void Git::GitCommit(const std::string& commitMessage) { RunGit({GitCommitArgument, "-m", commitMessage}); }

void Git::GitPush() { RunGit({GitPushArgument}); }

// By default git refuses to clean without "-f".
void Git::GitClean(const std::vector<std::string>& filePaths) { RunGit(WithPaths(GitCleanArgument, {"-f"}, filePaths)); }

void Git::GitRestore(const std::vector<std::string>& filePaths) { RunGit(WithPaths(GitRestoreArgument, {}, filePaths)); }

}  // namespace Zelt::Framework::Utils
