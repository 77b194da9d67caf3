#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A read-only view of one node of the cloud database. Children come in query order: by the ordered-by
// child's value (missing, false, true, numbers, texts, objects; ties by key) or, without one, by key
// (keys that are 32-bit integers first, by number, then the others as text).
class CloudSnapshot {
  public:
    CloudSnapshot() = default;

    // Builds a snapshot from the JSON text of a node. "null" (or empty text) is a snapshot that does not
    // exist. False (with a log line) for text that is not JSON.
    static bool TryParse(std::string_view jsonText, std::string key, std::string_view orderByChild,
                         CloudSnapshot& out);

    const std::string& Key() const;
    bool Exists() const;
    bool HasChildren() const;
    const std::vector<CloudSnapshot>& Children() const;
    bool TryGetChild(std::string_view key, CloudSnapshot& out) const;
    // A leaf as text (numbers in their shortest form, true/false); a node with children as compact JSON;
    // empty when the node does not exist.
    const std::string& ValueText() const;

    struct Node;

  private:
    friend struct CloudSnapshotBuilder;
    explicit CloudSnapshot(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

}  // namespace engine
