#pragma once
// Starts the stand-in cart server for one test and stops it again.
//
// The server runs as a child process on a free port of 127.0.0.1 with a
// certificate authority made for it; its files (the CA certificate, a reply
// body, the recorded requests and orders) live in a temporary folder of its
// own. The constructor returns once the server accepts connections.
//
// The server is a native program; a backend per platform starts it
// (cart_server_process_posix.cpp, and cart_server_process_win32.cpp for the
// Windows tests, which run under Wine and start the native server from there).

#include "cart_order.h"

#include <string>
#include <cstdint>
#include <vector>

struct CartServerOptions {
    std::string userId = "shop01";
    std::string password = "secret";
    int status = 200;             // the HTTP status of every answer
    std::string body;             // when not empty: these bytes instead of the real answer
    bool slow = false;            // send one byte of the answer, then stall
    bool trickle = false;         // send two bytes of the answer every half second
    bool chunked = false;         // send the answer without announcing its length
    bool cut = false;             // send half of the answer, then close the connection (also chunked)
    std::string certificateNames; // empty: "127.0.0.1,localhost"
    bool cart = false;            // also take orders at the cart addresses, over plain HTTP
    int maxRequests = 10;
    int lifetimeSeconds = 60;
};

class CartServerProcess {
public:
    explicit CartServerProcess(const CartServerOptions& options = CartServerOptions());
    ~CartServerProcess();
    CartServerProcess(const CartServerProcess&) = delete;
    CartServerProcess& operator=(const CartServerProcess&) = delete;

    int Port() const { return m_nPort; }
    // The address the server is reached at: "127.0.0.1", or "localhost" on
    // Windows, whose certificate name check takes no address.
    static const char* Host();
    // The endpoint, e.g. "https://127.0.0.1:40123/upload.cgi" ("localhost"
    // on Windows, whose certificate name check takes no address).
    std::string Url(const std::string& scheme = "https") const;
    // The PEM file of the server's certificate authority.
    std::string CaFile() const { return m_strFolder + "/ca.pem"; }
    // Every request received so far, in order: "POST /upload.cgi", the
    // headers one a line, an empty line and the body.
    std::vector<std::string> Requests() const;

    // With `cart` on: the port of the cart, and its address, e.g.
    // "http://127.0.0.1:40124" (a cart URL setting adds "/%STOREID%/cart.cgi").
    int CartPort() const { return m_nCartPort; }
    std::string CartBase() const;
    // Every order taken so far, in the order they came.
    std::vector<CartOrder> Orders() const;

private:
    // The backend's part: starting the server with `args` (the program
    // first), reading the ports it listens on, and stopping it.
    void MakeFolder(); // sets both names of the server's folder
    void Start(std::vector<std::string> args, bool cart);
    void Stop();
    void Shutdown();
    // The texts of the files "<prefix>1.txt", "<prefix>2.txt", ... up to the first missing one.
    static std::vector<std::string> ReadRecords(const std::string& prefix);
    // A file of the server's folder, as the server names it.
    std::string ServerPath(const std::string& name) const { return m_strServerFolder + "/" + name; }

    std::string m_strFolder;       // as this process names it
    std::string m_strServerFolder; // as the server names it
    std::intptr_t m_nProcess = -1; // process id or handle
    std::intptr_t m_nInput = -1;   // POSIX: the server's input; it stops when that closes
    int m_nPort = 0;
    int m_nCartPort = 0;
};

// A loopback port that nothing listens on at the moment of the call.
int UnusedLoopbackPort();
