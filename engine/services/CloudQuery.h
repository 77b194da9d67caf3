#pragma once

#include <functional>
#include <string>

#include "engine/services/CloudSnapshot.h"

namespace engine {

class CloudDatabase;

// The outcome of a read: faulted with an error text, or a snapshot.
struct CloudQueryResult {
    bool faulted = false;
    std::string error;
    CloudSnapshot snapshot;
};

// A read of one path of the cloud database, optionally ordered by a child key. The continuation of
// GetValueAsync runs on a worker thread.
class CloudQuery {
  public:
    using Continuation = std::function<void(const CloudQueryResult&)>;

    CloudQuery() = default;
    CloudQuery(CloudDatabase* database, std::string path, std::string orderByChild = {})
        : database_(database), path_(std::move(path)), orderByChild_(std::move(orderByChild)) {}

    const std::string& Path() const { return path_; }
    const std::string& OrderByChildKey() const { return orderByChild_; }
    CloudQuery OrderByChild(std::string key) const { return CloudQuery(database_, path_, std::move(key)); }
    void GetValueAsync(Continuation continuation) const;

  protected:
    CloudDatabase* database_ = nullptr;
    std::string path_;
    std::string orderByChild_;
};

}  // namespace engine
