// Starting the cart server on POSIX: a spawned child whose output tells its ports.
#include "cart_server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// Reads one line from `fd` within `timeout`; empty when none came.
std::string ReadLine(int fd, std::chrono::milliseconds timeout)
{
    // One deadline covers the whole line, so bytes that trickle in do not extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return {};
        pollfd p{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the time left decides
        // whether to give up.
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char c;
        // Reading single bytes leaves everything after the newline in the pipe, so the next call
        // still finds the following line.
        const ssize_t n = ::read(fd, &c, 1);
        // If the output ends before a newline, the partial line is dropped and the caller sees an
        // empty one.
        if (n <= 0)
            return {};
        if (c == '\n')
            return line;
        line += c;
    }
}

} // namespace

const char* CartServerProcess::Host()
{
    return "127.0.0.1";
}

void CartServerProcess::MakeFolder()
{
    // mkdtemp replaces the six X characters in place, so it needs a writable string, which then
    // holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "vitrine-cart-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cart server: mkdtemp failed");
    m_strFolder = pattern;
    m_strServerFolder = pattern;
}

void CartServerProcess::Start(std::vector<std::string> args, bool cart)
{
    int input[2];
    int output[2];
    // Close-on-exec keeps the child from inheriting the write end of its own input; holding it,
    // the child would never see that input close. The copies made by dup2 below stay open across
    // exec.
    if (::pipe2(input, O_CLOEXEC) != 0)
        throw std::runtime_error("cart server: pipe failed");
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        throw std::runtime_error("cart server: pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::vector<char*> argv;
    // These pointers refer into the strings of args, which must stay unchanged until the spawn.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent now closes the child's ends. With output[1] still open here, ReadLine would not
    // see the end of the output if the server died, and would wait out its timeout.
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    // Stored before the spawn result is checked, so that Stop closes it after a failed spawn too.
    m_nInput = input[1];
    if (spawned != 0) {
        ::close(output[0]);
        throw std::runtime_error("cart server: cannot start " + args.front());
    }
    m_nProcess = pid;

    // With the cart on, the server prints its cart port first, so up to two lines are read. From
    // "cart-port 40124" the ten-character prefix is skipped, leaving 40124.
    std::string ready = ReadLine(output[0], std::chrono::seconds(20));
    if (cart && ready.rfind("cart-port ", 0) == 0) {
        m_nCartPort = std::atoi(ready.c_str() + 10);
        ready = ReadLine(output[0], std::chrono::seconds(20));
    }
    ::close(output[0]);
    if (ready.rfind("port ", 0) == 0)
        m_nPort = std::atoi(ready.c_str() + 5);
    // A missing or unexpected line leaves its port at 0. The exception reaches the constructor,
    // which shuts the child down.
    if (m_nPort <= 0 || (cart && m_nCartPort <= 0))
        throw std::runtime_error("cart server: did not come up");
}

void CartServerProcess::Stop()
{
    if (m_nInput >= 0) {
        ::close(static_cast<int>(m_nInput)); // the server stops when its input closes
        m_nInput = -1;
    }
    if (m_nProcess > 0) {
        const pid_t pid = static_cast<pid_t>(m_nProcess);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        // WNOHANG yields 0 while the child still runs; its exit or an error ends the loop. After
        // ten seconds the child is killed and then waited for, so no zombie remains.
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Forgetting the id makes a second Stop harmless, since the system may reuse the number
        // for another process.
        m_nProcess = -1;
    }
}

int UnusedLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    // The port stays 0, which asks the system to pick a free one; getsockname then reads back the
    // choice.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    if (port == 0)
        throw std::runtime_error("no free loopback port");
    return port;
}
