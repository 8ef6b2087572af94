/*
 * Runs a child process with its standard streams bound to files in a fresh temporary folder, waits
 * for it, then reads the output files back. The order matters: the input is complete before the
 * spawn, and the outputs are read only after the wait. The folder is removed before the result is
 * returned.
 */
#include "support/process_run.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string, so a program that never started has
    // empty output.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                      const std::string& locale)
{
    // Files rather than pipes: nothing can fill up while the test waits.
    std::string folder = (std::filesystem::temp_directory_path() / "vitrine-run-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `folder` holds the real name from here on.
    if (!::mkdtemp(folder.data()))
        throw std::runtime_error("mkdtemp failed");
    const std::string inPath = folder + "/in";
    const std::string outPath = folder + "/out";
    const std::string errPath = folder + "/err";
    // The unnamed stream closes at the end of this statement, which flushes the input before the
    // child opens it.
    std::ofstream(inPath, std::ios::binary) << input;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // LANGUAGE goes as well, because GNU gettext can prefer it to LC_ALL when choosing
        // messages.
        if (entry.rfind("LC_", 0) != 0 && entry.rfind("LANG=", 0) != 0 && entry.rfind("LANGUAGE=", 0) != 0)
            environment.push_back(entry);
    }
    environment.push_back("LC_ALL=" + locale);
    std::vector<char*> envp;
    // These pointers lead into the strings of `environment`, which must not change until the
    // spawn.
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argStore)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ProcessRun run;
    if (rc == 0) {
        int status = 0;
        // Only a wait interrupted by a signal is tried again.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return run;
}
