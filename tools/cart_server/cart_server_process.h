#pragma once
// Starts the stand-in cart server for one test and stops it again.
//
// The server runs as a child process on a free port of 127.0.0.1 with a
// certificate authority made for it; its files (the CA certificate, a reply
// body, the recorded requests and orders) live in a temporary folder of its
// own. The constructor returns once the server accepts connections.

#include "cart_order.h"

#include <string>
#include <sys/types.h>
#include <vector>

struct CartServerOptions {
    std::string userId = "shop01";
    std::string password = "secret";
    int status = 200;                        // the HTTP status of every answer
    std::string body;                        // when not empty: these bytes instead of the real answer
    bool slow = false;                       // send one byte of the answer, then stall
    bool trickle = false;                    // send two bytes of the answer every half second
    bool chunked = false;                    // send the answer without announcing its length
    bool cut = false;                        // send half of the answer, then close the connection
    std::string certificateNames;            // empty: "127.0.0.1,localhost"
    bool cart = false;                       // also take orders at the cart addresses, over plain HTTP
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
    // The endpoint, e.g. "https://127.0.0.1:40123/upload.cgi".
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
    void Shutdown();

    std::string m_strFolder;
    pid_t m_pid = -1;
    int m_nInput = -1;
    int m_nPort = 0;
    int m_nCartPort = 0;
};

// A loopback port that nothing listens on at the moment of the call.
int UnusedLoopbackPort();
