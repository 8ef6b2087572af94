// Reading back the orders the cart took, from the records it wrote.
#include "cart_server_process.h"

#include <stdexcept>

std::vector<CartOrder> CartServerProcess::Orders() const
{
    std::vector<CartOrder> orders;
    for (const std::string& record : ReadRecords(m_strFolder + "/order-")) {
        std::optional<CartOrder> order = ParseOrder(record);
        if (!order)
            throw std::runtime_error("cart server: unreadable order record:\n" + record);
        orders.push_back(*order);
    }
    return orders;
}
