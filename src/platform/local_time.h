#pragma once
// The local time of the machine, as the platform's own call gives it.

#include <ctime>

// `moment` in the machine's time zone.
std::tm LocalTime(std::time_t moment);
