#pragma once
// The picture resources, built into the program from the files of this folder
// (see CMakeLists.txt).

#include <string_view>
#include <vector>

struct EmbeddedResource {
    enum Kind { bitmap, icon };
    Kind kind;
    int number;
    std::string_view bytes;
};

const std::vector<EmbeddedResource>& EmbeddedResources();
