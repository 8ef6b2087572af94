// String resources, and the lookup of the built-in pictures.

#include "resources/embedded.h"
#include "resources/resource_ids.h"
#include "text/encoding.h"
#include "ui/resources.h"

std::string LoadResourceString(int stringId)
{
    switch (stringId) {
    case IDS_APP_TITLE:
        return Sjis("ルモラ");
    default:
        // An unknown number gives an empty string rather than an error.
        return {};
    }
}

namespace {

// Kind and number must both match; the first match wins. The view points at the table entry's own
// bytes, nothing is copied, and an empty view means no match.
std::string_view Find(EmbeddedResource::Kind kind, int number)
{
    for (const EmbeddedResource& r : EmbeddedResources())
        if (r.kind == kind && r.number == number)
            return r.bytes;
    return {};
}

} // namespace

std::string_view FindBitmapResource(int bitmapId)
{
    return Find(EmbeddedResource::bitmap, bitmapId);
}

std::string_view FindIconResource(int iconId)
{
    return Find(EmbeddedResource::icon, iconId);
}
