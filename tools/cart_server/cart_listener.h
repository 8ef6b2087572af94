#pragma once
// The cart side of the stand-in server: plain HTTP on 127.0.0.1, taking the
// orders that product blocks post to their cart address.
//
//   POST or GET <anything>/cart.cgi   takes an order, answers with the cart page
//   GET /orders.json                  every order so far
//
// Each order is also written to the record folder (when one is given) as
// order-N.txt in FormatOrder's form, N counting from 1.

#include "cart_order.h"

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CartListener {
public:
    explicit CartListener(std::string recordFolder);
    ~CartListener();
    CartListener(const CartListener&) = delete;
    CartListener& operator=(const CartListener&) = delete;

    // Listens on a free port of 127.0.0.1 and returns it; 0 when it cannot.
    int Start();
    void Stop();

private:
    void TakeOrder(const httplib::Request& request, httplib::Response& response);

    const std::string m_strRecordFolder;
    httplib::Server m_server;
    std::thread m_thread;
    std::atomic<bool> m_bEnded{false};
    std::mutex m_mutex;
    std::vector<CartOrder> m_orders;
};
