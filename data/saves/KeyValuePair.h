#pragma once

#include <string>

// One entry of the "keyvaluepair" save.
struct KeyValuePair {
    std::string key;
    std::string value;
};
