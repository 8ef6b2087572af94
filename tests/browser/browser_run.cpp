/*
 * Starts a Node.js script as a child process, gathers what it prints in a temporary file and turns
 * its end into a BrowserRun. RunBrowserScript does all the process work; OrderEveryProduct and
 * LookAtShopPage turn their parameters into command-line options and hand them to it. The exit
 * code leaves its initial -1 only when the child exits by itself, so a failed start or a timeout
 * never counts as passed and is explained in the output instead.
 */
#include "browser/browser_run.h"

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string ScreenshotFolder()
{
    return VITRINE_SCREENSHOT_DIR;
}

std::string FileUrl(const std::string& path)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        // A plain char may be negative, which std::isalnum does not accept and which would make
        // the shift below index outside `hex`.
        const auto b = static_cast<unsigned char>(c);
        // Slashes stay, so the path keeps its parts; "?", "#" and "%" are escaped, as a URL gives
        // them a meaning of their own. A space (0x20) becomes "%20".
        if (std::isalnum(b) || std::string_view("/-._~").find(c) != std::string_view::npos) {
            url += c;
        } else {
            url += '%';
            url += hex[b >> 4];
            url += hex[b & 15];
        }
    }
    return url;
}

BrowserRun RunBrowserScript(const std::string& script, const std::vector<std::string>& args, int timeoutSeconds)
{
    BrowserRun run;
    // mkstemp overwrites the six X in place, so `log` then holds the real file name.
    std::string log = (std::filesystem::temp_directory_path() / "vitrine-browser-XXXXXX").string();
    const int logFd = ::mkstemp(log.data());
    if (logFd < 0) {
        run.output = "cannot make a log file for the browser script";
        return run;
    }

    std::vector<std::string> command = {VITRINE_NODE, std::string(VITRINE_BROWSER_SCRIPTS) + "/" + script};
    command.insert(command.end(), args.begin(), args.end());
    // The pointers lead into the strings of `command`, which must stay unchanged until the spawn;
    // the null pointer ends the list.
    std::vector<char*> argv;
    for (std::string& arg : command)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Both streams share one file offset, so errors and normal output land in the order written,
    // without overwriting each other.
    posix_spawn_file_actions_adddup2(&actions, logFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, logFd, STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(logFd);
    if (spawned != 0) {
        std::remove(log.c_str());
        run.output =
            std::string("cannot start ") + VITRINE_NODE + " (is nodejs installed? scripts/install-deps.sh installs it)";
        return run;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    bool timedOut = false;
    // With WNOHANG, 0 means that the child still runs.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.output = ReadAll(log);
    std::remove(log.c_str());
    if (timedOut)
        run.output += "\n" + script + " did not end within " + std::to_string(timeoutSeconds) + " seconds";
    else if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

BrowserRun OrderEveryProduct(const std::string& pageUrl, int orders, const std::string& name)
{
    return RunBrowserScript("order_page.js", {"--page", pageUrl, "--shots", ScreenshotFolder(), "--name", name,
                                              "--orders", std::to_string(orders)});
}

BrowserRun LookAtShopPage(const std::string& pagePath, const std::string& name, int columns, std::optional<int> order,
                          const std::string& orderButtons, bool phoneView)
{
    std::vector<std::string> args = {"--page", pagePath, "--shots",   ScreenshotFolder(),
                                     "--name", name,     "--columns", std::to_string(columns)};
    // Tests whether an order was given, not its value: button 0 is passed on too.
    if (order)
        args.insert(args.end(), {"--order", std::to_string(*order)});
    if (!orderButtons.empty())
        args.insert(args.end(), {"--buttons", orderButtons});
    if (phoneView)
        args.insert(args.end(), {"--phone-frame", "yes"});
    return RunBrowserScript("shop_page_check.js", args);
}
