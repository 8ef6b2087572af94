#pragma once
// Template sets for tests, written under a test's program folder.

#include "support/temp_folder.h"

#include <string>

// A descriptor's text, the four values in their order.
std::string TemplateDescriptor(const std::string& name, const std::string& image, const std::string& html,
                               const std::string& sample);

struct TestTemplate {
    std::string kind; // "product" or "page"
    int number = 1;
    std::string name;       // Shift-JIS
    std::string html;       // the layout file's content
    int thumbnailSize = 40; // pixels, square
};

// Writes the template's descriptor "<number>.xml", its thumbnail
// "img/t<number>.bmp", its layout "t<number>.html" and names the sample
// page "s<number>.html" (not written) in template/<kind>/.
void WriteTestTemplate(const TempFolder& folder, const TestTemplate& t);
