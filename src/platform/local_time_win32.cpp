/*
 * Converts through localtime_s, which fills the caller's struct, not shared storage.
 */
#include "platform/local_time.h"

std::tm LocalTime(std::time_t moment)
{
    std::tm local{};
    ::localtime_s(&local, &moment);
    return local;
}
