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
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

std::string MakeFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vitrine-cart-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cart server: mkdtemp failed");
    return pattern;
}

// Reads one line from `fd` within `timeout`; empty when none came.
std::string ReadLine(int fd, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return {};
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char c;
        const ssize_t n = ::read(fd, &c, 1);
        if (n <= 0)
            return {};
        if (c == '\n')
            return line;
        line += c;
    }
}

} // namespace

CartServerProcess::CartServerProcess(const CartServerOptions& options) : m_strFolder(MakeFolder())
{
    std::vector<std::string> args = {VITRINE_CART_SERVER_PATH,
                                     "--user", options.userId,
                                     "--password", options.password,
                                     "--ca-out", CaFile(),
                                     "--status", std::to_string(options.status),
                                     "--record", m_strFolder,
                                     "--max-requests", std::to_string(options.maxRequests),
                                     "--lifetime", std::to_string(options.lifetimeSeconds)};
    if (!options.body.empty()) {
        const std::string bodyFile = m_strFolder + "/body.bin";
        std::ofstream(bodyFile, std::ios::binary) << options.body;
        args.insert(args.end(), {"--body-file", bodyFile});
    }
    if (options.slow)
        args.push_back("--slow");
    if (options.trickle)
        args.push_back("--trickle");
    if (options.chunked)
        args.push_back("--chunked");
    if (options.cut)
        args.push_back("--cut");
    if (options.cart)
        args.push_back("--cart");
    if (!options.certificateNames.empty())
        args.insert(args.end(), {"--names", options.certificateNames});

    int input[2];
    int output[2];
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
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    m_nInput = input[1];
    if (spawned != 0) {
        ::close(output[0]);
        ::close(m_nInput);
        std::filesystem::remove_all(m_strFolder);
        throw std::runtime_error("cart server: cannot start " + std::string(VITRINE_CART_SERVER_PATH));
    }

    std::string ready = ReadLine(output[0], std::chrono::seconds(20));
    if (options.cart && ready.rfind("cart-port ", 0) == 0) {
        m_nCartPort = std::atoi(ready.c_str() + 10);
        ready = ReadLine(output[0], std::chrono::seconds(20));
    }
    ::close(output[0]);
    if (ready.rfind("port ", 0) == 0)
        m_nPort = std::atoi(ready.c_str() + 5);
    if (m_nPort <= 0 || (options.cart && m_nCartPort <= 0)) {
        Shutdown();
        throw std::runtime_error("cart server: did not come up");
    }
}

CartServerProcess::~CartServerProcess()
{
    Shutdown();
}

void CartServerProcess::Shutdown()
{
    if (m_nInput >= 0) {
        ::close(m_nInput); // the server stops when its input closes
        m_nInput = -1;
    }
    if (m_pid > 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_pid = -1;
    }
    if (!m_strFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_strFolder, ec);
        m_strFolder.clear();
    }
}

std::string CartServerProcess::Url(const std::string& scheme) const
{
    return scheme + "://127.0.0.1:" + std::to_string(m_nPort) + "/upload.cgi";
}

namespace {

// The files "<prefix>1.txt", "<prefix>2.txt", ... up to the first missing one.
std::vector<std::string> ReadNumberedFiles(const std::string& prefix)
{
    std::vector<std::string> texts;
    for (int n = 1;; ++n) {
        std::ifstream in(prefix + std::to_string(n) + ".txt", std::ios::binary);
        if (!in)
            return texts;
        std::ostringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
    }
}

} // namespace

std::vector<std::string> CartServerProcess::Requests() const
{
    return ReadNumberedFiles(m_strFolder + "/request-");
}

std::string CartServerProcess::CartBase() const
{
    return "http://127.0.0.1:" + std::to_string(m_nCartPort);
}

std::vector<CartOrder> CartServerProcess::Orders() const
{
    std::vector<CartOrder> orders;
    for (const std::string& record : ReadNumberedFiles(m_strFolder + "/order-")) {
        std::optional<CartOrder> order = ParseOrder(record);
        if (!order)
            throw std::runtime_error("cart server: unreadable order record:\n" + record);
        orders.push_back(*order);
    }
    return orders;
}

int UnusedLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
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
