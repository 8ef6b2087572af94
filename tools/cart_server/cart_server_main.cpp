// vitrine_cart_server: a stand-in for the cart-hosting server, for tests only.
//
// Serves POST /upload.cgi over HTTPS on 127.0.0.1 with a certificate made for
// this run, keeps what an upload request sends and answers download requests
// with it, and checks the user id and password it was started with. It can be
// told to misbehave: answer with another status, with given bytes, stall after
// the first byte, trickle the reply a few bytes at a time, send it without a
// length (chunked), or cut the connection in the middle of the reply (with
// --chunked: after half of it in chunks, without the last chunk).
//
// With --cart it also answers, over plain HTTP on a port of its own, the cart
// addresses that product blocks post their orders to (any path ending in
// "/cart.cgi"): it decodes the order, keeps it (in the record folder as
// order-N.txt, and at GET /orders.json) and answers with a cart page listing
// the fields it received.
//
// It prints "cart-port M" (with --cart) and then "port N" on standard output
// once it accepts connections, and
// stops by itself after --max-requests requests, after --lifetime seconds, or
// when its standard input is closed (so it never outlives the test that
// started it).

#include "cart_listener.h"
#include "cart_store.h"
#include "throwaway_ca.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace {

struct Options {
    std::string userId;
    std::string password;
    std::string caOut;
    std::vector<std::string> names = {"127.0.0.1", "localhost"};
    int status = 200;
    std::string bodyFile;
    bool slow = false;
    bool trickle = false;
    bool chunked = false;
    bool cut = false;
    bool cart = false;
    std::string recordFolder;
    std::string readyFile;
    std::string stopFile;
    int maxRequests = 20;
    int lifetimeSeconds = 60;
};

const char* const kUsage = "usage: vitrine_cart_server --user ID --password PW [--ca-out FILE] [--names a,b]\n"
                           "       [--status N] [--body-file FILE] [--slow] [--trickle] [--chunked]\n"
                           "       [--cut] [--cart] [--record DIR] [--ready-file FILE]\n"
                           "       [--stop-file FILE]\n"
                           "       [--max-requests N] [--lifetime SECONDS]\n";

std::vector<std::string> SplitNames(const std::string& list)
{
    std::vector<std::string> names;
    std::stringstream stream(list);
    for (std::string name; std::getline(stream, name, ',');)
        if (!name.empty())
            names.push_back(name);
    return names;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    bool hasUser = false;
    bool hasPassword = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--slow") {
            options.slow = true;
        } else if (option == "--trickle") {
            options.trickle = true;
        } else if (option == "--chunked") {
            options.chunked = true;
        } else if (option == "--cut") {
            options.cut = true;
        } else if (option == "--cart") {
            options.cart = true;
        } else if (!hasValue) {
            return false;
        } else {
            const std::string value = argv[++i];
            if (option == "--user") {
                options.userId = value;
                hasUser = true;
            } else if (option == "--password") {
                options.password = value;
                hasPassword = true;
            } else if (option == "--ca-out") {
                options.caOut = value;
            } else if (option == "--names") {
                options.names = SplitNames(value);
            } else if (option == "--status") {
                options.status = std::atoi(value.c_str());
            } else if (option == "--body-file") {
                options.bodyFile = value;
            } else if (option == "--record") {
                options.recordFolder = value;
            } else if (option == "--ready-file") {
                options.readyFile = value;
            } else if (option == "--stop-file") {
                options.stopFile = value;
            } else if (option == "--max-requests") {
                options.maxRequests = std::atoi(value.c_str());
            } else if (option == "--lifetime") {
                options.lifetimeSeconds = std::atoi(value.c_str());
            } else {
                return false;
            }
        }
    }
    return hasUser && hasPassword && options.status >= 100 && options.status <= 999 && options.maxRequests > 0 &&
           options.lifetimeSeconds > 0;
}

bool ReadFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return static_cast<bool>(in);
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    // Written whole under another name first, so that a reader never sees half.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// The end of the run, which any thread may ask for.
class StopSignal {
public:
    void Request()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bRequested = true;
        m_changed.notify_all();
    }
    // True when the stop was asked for within `limit`.
    bool WaitFor(std::chrono::steady_clock::duration limit)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, limit, [this] { return m_bRequested; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bRequested = false;
};

// "POST /upload.cgi", the headers one a line, an empty line, the body.
std::string DescribeRequest(const httplib::Request& request)
{
    std::string text = request.method + " " + request.path + "\n";
    for (const auto& [name, value] : request.headers)
        text += name + ": " + value + "\n";
    return text + "\n" + request.body;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << kUsage;
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);

    std::string fixedBody;
    if (!options.bodyFile.empty() && !ReadFile(options.bodyFile, fixedBody)) {
        std::cerr << "vitrine_cart_server: cannot read " << options.bodyFile << "\n";
        return 1;
    }

    ServerIdentity identity;
    try {
        identity = MakeServerIdentity(options.names);
        if (!options.caOut.empty() && !WriteFile(options.caOut, ToPem(identity.caCertificate.get())))
            throw std::runtime_error("cannot write " + options.caOut);
    } catch (const std::exception& e) {
        std::cerr << "vitrine_cart_server: " << e.what() << "\n";
        return 1;
    }

    httplib::SSLServer server(identity.certificate.get(), identity.key.get());
    if (!server.is_valid()) {
        std::cerr << "vitrine_cart_server: TLS set-up failed\n";
        return 1;
    }
    server.new_task_queue = [] { return new httplib::ThreadPool(4); };
    server.set_keep_alive_max_count(1);
    server.set_read_timeout(2);
    server.set_write_timeout(2);

    // Accepting ends after the last allowed request; the run ends (and a
    // stalled reply with it) when the lifetime is over or the input closes.
    StopSignal stopAccepting;
    StopSignal endOfRun;
    CartStore store(options.userId, options.password);
    std::atomic<int> requests{0};

    server.Post("/upload.cgi", [&](const httplib::Request& request, httplib::Response& response) {
        const int number = ++requests;
        if (number >= options.maxRequests)
            stopAccepting.Request();
        if (!options.recordFolder.empty())
            WriteFile(options.recordFolder + "/request-" + std::to_string(number) + ".txt", DescribeRequest(request));

        const std::string reply = options.bodyFile.empty() ? store.Answer(request.body) : fixedBody;
        response.status = options.status;
        if (options.status >= 300 && options.status < 400)
            response.set_header("Location", "/moved/upload.cgi");
        const char* contentType = "text/xml; charset=Shift_JIS";
        if (options.slow && !reply.empty()) {
            response.set_content_provider(reply.size(), contentType,
                                          [reply, &endOfRun](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              // One byte, then nothing until the run ends.
                                              sink.write(reply.data(), 1);
                                              endOfRun.WaitFor(std::chrono::hours(1));
                                              return false;
                                          });
        } else if (options.trickle && !reply.empty()) {
            response.set_chunked_content_provider(
                contentType, [reply, &endOfRun](std::size_t offset, httplib::DataSink& sink) {
                    // Two bytes every half second: never slow enough to count as a stall.
                    if (offset >= reply.size() || endOfRun.WaitFor(std::chrono::milliseconds(500))) {
                        sink.done();
                        return true;
                    }
                    return sink.write(reply.data() + offset, std::min<std::size_t>(2, reply.size() - offset));
                });
        } else if (options.chunked) {
            const bool cut = options.cut;
            response.set_chunked_content_provider(
                contentType, [reply, cut](std::size_t offset, httplib::DataSink& sink) {
                    constexpr std::size_t kChunk = 1000;
                    const std::size_t end = cut ? reply.size() / 2 : reply.size();
                    if (offset >= end) {
                        if (cut)
                            return false; // closes the connection before the last chunk
                        sink.done();
                        return true;
                    }
                    return sink.write(reply.data() + offset, std::min(kChunk, end - offset));
                });
        } else if (options.cut && reply.size() >= 2) {
            response.set_content_provider(reply.size(), contentType,
                                          [reply](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              sink.write(reply.data(), reply.size() / 2);
                                              return false; // closes the connection
                                          });
        } else {
            response.set_content(reply, contentType);
        }
    });

    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::cerr << "vitrine_cart_server: cannot listen on 127.0.0.1\n";
        return 1;
    }

    // Orders keep coming after the last upload: the cart stays until the run ends.
    std::unique_ptr<CartListener> cart;
    int cartPort = 0;
    if (options.cart) {
        cart = std::make_unique<CartListener>(options.recordFolder);
        cartPort = cart->Start();
        if (cartPort <= 0) {
            std::cerr << "vitrine_cart_server: cannot listen on 127.0.0.1 for the cart\n";
            return 1;
        }
        std::printf("cart-port %d\n", cartPort);
    }

    std::thread([&] {
        if (options.stopFile.empty()) {
            char buffer[256];
            while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
            }
        } else {
            // A starter under Wine cannot give us an input that stays open.
            while (!endOfRun.WaitFor(std::chrono::milliseconds(20)) && ::access(options.stopFile.c_str(), F_OK) != 0) {
            }
        }
        endOfRun.Request();
        stopAccepting.Request();
    }).detach();
    std::thread([&] {
        if (!endOfRun.WaitFor(std::chrono::seconds(options.lifetimeSeconds))) {
            endOfRun.Request();
            stopAccepting.Request();
        }
    }).detach();

    std::atomic<bool> listening{true};
    std::thread stopper([&] {
        stopAccepting.WaitFor(std::chrono::hours(24 * 365));
        // The listening loop may not have started yet when the stop comes.
        while (listening) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });

    std::printf("port %d\n", port);
    std::fflush(stdout);
    // The same lines for a starter that cannot read our output (a Windows
    // test under Wine): the file appears whole, under its name, at once.
    if (!options.readyFile.empty()) {
        const std::string partial = options.readyFile + ".part";
        const std::string lines = (cart ? "cart-port " + std::to_string(cartPort) + "\n" : std::string()) + "port " +
                                  std::to_string(port) + "\n";
        if (!WriteFile(partial, lines) || std::rename(partial.c_str(), options.readyFile.c_str()) != 0) {
            std::cerr << "vitrine_cart_server: cannot write " << options.readyFile << "\n";
            return 1;
        }
    }
    server.listen_after_bind();
    listening = false;
    stopper.join();
    if (cart)
        endOfRun.WaitFor(std::chrono::hours(24 * 365));
    // The watcher threads may still be blocked on the input or the clock; end
    // here rather than destroy what they hold.
    std::fflush(stdout);
    // Gone again: the run is over (what a starter with a stop file waits for).
    if (!options.readyFile.empty())
        std::remove(options.readyFile.c_str());
    ::_exit(0);
}
