/*
 * Defines the CR LF line end, extern through the header's declaration.
 */
#include "platform/line_end.h"

const std::string_view kNativeLineEnd = "\r\n";
