#pragma once
// A page of the shop's own site with composed product blocks pasted into it,
// as a shop owner's page editor keeps it: a page that tells phones to lay it
// out at their own width, with the blocks in its main part.

#include "text/sjis.h"

#include <string>

// The page around `composed` (Shift-JIS), declaring `charset`; its text stays
// Shift-JIS, the caller converts it for another charset.
inline std::string SitePageAround(const std::string& composed, const std::string& charset)
{
    return "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"" + charset +
           "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" + Sjis("お茶の店") +
           "</title>\n</head>\n<body style=\"margin:0;background:#f7f4ef;\">\n<main style=\"padding:16px;\">\n<h1>" +
           Sjis("お茶の店") + "</h1>\n" + composed + "\n</main>\n</body>\n</html>\n";
}
