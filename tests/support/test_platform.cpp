/*
 * Expands each line feed to PlatformLineEnd() and copies other characters as they are.
 */
#include "support/test_platform.h"

std::string WithPlatformLineEnds(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += PlatformLineEnd();
        else
            out += c;
    }
    return out;
}
