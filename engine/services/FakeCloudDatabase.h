#pragma once

#include <string>

#include "engine/services/CloudDatabase.h"

namespace engine {

// A test cloud database: answers from a JSON document held in memory. The continuation runs inside the
// read, on the caller's thread. A set fault makes every read report it.
class FakeCloudDatabase : public CloudDatabase {
  public:
    void SetDocument(std::string jsonText) { document_ = std::move(jsonText); }
    void SetFault(std::string error) { fault_ = std::move(error); }
    int Reads() const { return reads_; }

    void Read(const CloudQuery& query, CloudQuery::Continuation continuation) override;

  private:
    std::string document_ = "null";
    std::string fault_;
    int reads_ = 0;
};

}  // namespace engine
