/*
 * Joins the non-empty segments with single slashes: from "a", the path "/b//c/" leads to "a/b/c".
 */
#include "engine/services/CloudReference.h"

namespace engine {

CloudReference CloudReference::Child(std::string_view path) const {
    std::string joined = path_;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) {
            if (!joined.empty()) joined += '/';
            joined += path.substr(start, end - start);
        }
        // After the last segment this is size + 1, which ends the loop.
        start = end + 1;
    }
    return CloudReference(database_, std::move(joined));
}

}  // namespace engine
