#pragma once

#include <string_view>

#include "engine/services/CloudQuery.h"
#include "engine/services/CloudReference.h"

namespace engine {

// The cloud realtime database, read-only.
class CloudDatabase {
  public:
    virtual ~CloudDatabase() = default;

    CloudReference RootReference() { return CloudReference(this, {}); }
    CloudReference GetReference(std::string_view path) { return RootReference().Child(path); }

    // Reads the query's node; the continuation runs exactly once, on a worker thread.
    virtual void Read(const CloudQuery& query, CloudQuery::Continuation continuation) = 0;
};

}  // namespace engine
