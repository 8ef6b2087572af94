#include "cart_listener.h"

#include "cart_page.h"

#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

// Written whole under another name first, so that a test never reads half.
void WriteRecord(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out)
            return;
    }
    std::rename(temporary.c_str(), path.c_str());
}

} // namespace

CartListener::CartListener(std::string recordFolder) : m_strRecordFolder(std::move(recordFolder))
{
    m_server.set_keep_alive_max_count(1);
    m_server.set_read_timeout(5);
    m_server.set_write_timeout(5);
    const auto takeOrder = [this](const httplib::Request& request, httplib::Response& response) {
        TakeOrder(request, response);
    };
    m_server.Post(R"(.*/cart\.cgi)", takeOrder);
    m_server.Get(R"(.*/cart\.cgi)", takeOrder);
    m_server.Get("/orders.json", [this](const httplib::Request&, httplib::Response& response) {
        std::lock_guard<std::mutex> lock(m_mutex);
        response.set_content(OrdersJson(m_orders), "application/json; charset=UTF-8");
    });
}

CartListener::~CartListener()
{
    Stop();
}

int CartListener::Start()
{
    const int port = m_server.bind_to_any_port("127.0.0.1");
    if (port <= 0)
        return 0;
    m_thread = std::thread([this] {
        m_server.listen_after_bind();
        m_bEnded = true;
    });
    // Connections made before the loop runs wait in the socket's backlog, so
    // the port can be handed out at once.
    return port;
}

void CartListener::Stop()
{
    if (m_thread.joinable()) {
        // A stop asked for before the loop started would be missed.
        while (!m_server.is_running() && !m_bEnded)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        m_server.stop();
        m_thread.join();
    }
}

void CartListener::TakeOrder(const httplib::Request& request, httplib::Response& response)
{
    // A GET order carries its fields in the query, which httplib has already
    // split (and decoded as if it were UTF-8): take the raw query instead.
    std::string body = request.body;
    if (request.method == "GET") {
        const std::size_t query = request.target.find('?');
        body = query == std::string::npos ? std::string() : request.target.substr(query + 1);
    }
    const CartOrder order = DecodeOrder(request.method, request.path, body, request.get_header_value("Content-Type"));

    std::size_t number;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_orders.push_back(order);
        number = m_orders.size();
    }
    if (!m_strRecordFolder.empty())
        WriteRecord(m_strRecordFolder + "/order-" + std::to_string(number) + ".txt", FormatOrder(order));

    response.status = order.error.empty() ? 200 : 400;
    response.set_content(CartPage(order), "text/html; charset=Shift_JIS");
}
