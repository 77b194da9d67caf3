/*
 * Parses the stored document afresh on each read, walks the query's path down to a node, and hands
 * that node's text to CloudSnapshot before calling the continuation.
 */
#include "engine/services/FakeCloudDatabase.h"
#include "engine/storage/JsonGuard.h"

#include <nlohmann/json.hpp>

namespace engine {

void FakeCloudDatabase::Read(const CloudQuery& query, CloudQuery::Continuation continuation) {
    ++reads_;
    CloudQueryResult result;
    // With exceptions off, malformed text gives a discarded value; text refused by the depth check
    // is given the same value, so one test covers both.
    auto document = JsonDepthWithin(document_) ? nlohmann::json::parse(document_, nullptr, false)
                                               : nlohmann::json(nlohmann::json::value_t::discarded);
    if (!fault_.empty() || document.is_discarded()) {
        result.faulted = true;
        result.error = fault_.empty() ? "The document is not JSON" : fault_;
    } else {
        const nlohmann::json* node = &document;
        std::string key;
        const std::string& path = query.Path();
        size_t start = 0;
        static const nlohmann::json null;
        // For "a/b" the key is first "a", then "b", and the last one names the snapshot. A missing
        // child turns the node into null, which stays null for the rest of the path.
        while (start < path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            key = path.substr(start, end - start);
            if (node->is_object() && node->contains(key))
                node = &(*node)[key];
            else
                node = &null;
            start = end + 1;
        }
        CloudSnapshot::TryParse(node->dump(), key, query.OrderByChildKey(), result.snapshot);
    }
    if (continuation) continuation(result);
}

}  // namespace engine
