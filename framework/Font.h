#pragma once

#include <string>

// A font by name and file, at a size.
struct Font {
    std::string name;
    std::string path;
    int size = 16;
    bool operator==(const Font&) const = default;
};
