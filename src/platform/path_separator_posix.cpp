/*
 * Makes the slash the sole separator; path.h's extern declarations give both constants external
 * linkage.
 */
#include "platform/path.h"

namespace path {

constexpr char kSeparator = '/';
constexpr std::string_view kSeparators = "/";

} // namespace path
