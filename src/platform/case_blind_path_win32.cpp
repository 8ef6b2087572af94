#include "platform/case_blind_path.h"

#include "platform/path.h"

// Windows' file systems match names without regard to case themselves.
std::string ResolvePathIgnoringCase(const std::string& sjisPath)
{
    return path::ToPlatformSeparators(sjisPath);
}
