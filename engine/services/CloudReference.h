#pragma once

#include <string>
#include <string_view>

#include "engine/services/CloudQuery.h"

namespace engine {

// A path of the cloud database; the root is the empty path.
class CloudReference : public CloudQuery {
  public:
    CloudReference() = default;
    CloudReference(CloudDatabase* database, std::string path) : CloudQuery(database, std::move(path)) {}

    // A child path; "a/b" goes two levels down, empty segments are skipped.
    CloudReference Child(std::string_view path) const;
};

}  // namespace engine
