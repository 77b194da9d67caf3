/*
 * Turns the JSON text of a database node into a read-only tree and answers questions about it.
 * TryParse checks the nesting depth first, because IsEmpty and Build recurse once per level. Build
 * then drops empty children, sorts the rest and makes a node for each. Copies of a snapshot share
 * their nodes, and a default snapshot has none, so the accessors answer for it as for a missing
 * value.
 */
#include "engine/services/CloudSnapshot.h"
#include "engine/storage/JsonGuard.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/core/Log.h"

namespace engine {

struct CloudSnapshot::Node {
    std::string key;
    bool exists = false;
    std::string text;
    std::vector<CloudSnapshot> children;
};

namespace {

using Json = nlohmann::json;

// Static, so that accessors can return a reference even when there is no node.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

const std::vector<CloudSnapshot>& NoChildren() {
    static const std::vector<CloudSnapshot> none;
    return none;
}

bool TryIntKey(const std::string& key, long long& out) {
    // Eleven characters are enough for the longest 32-bit integer, -2147483648, and too few to
    // overflow a long long.
    if (key.empty() || key.size() > 11) return false;
    auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), out);
    if (ec != std::errc() || ptr != key.data() + key.size()) return false;
    if (key != std::to_string(out)) return false;  // "01" is a text
    return out >= INT_MIN && out <= INT_MAX;
}

// Gives "2", "10", "a"; compared as plain text, "10" would come before "2".
bool KeyLess(const std::string& a, const std::string& b) {
    long long ia = 0, ib = 0;
    bool na = TryIntKey(a, ia), nb = TryIntKey(b, ib);
    if (na && nb) return ia < ib;
    if (na != nb) return na;
    return a < b;
}

int Rank(const Json* v) {
    if (!v || v->is_null()) return 0;
    if (v->is_boolean()) return v->get<bool>() ? 2 : 1;
    if (v->is_number()) return 3;
    if (v->is_string()) return 4;
    return 5;
}

// Negative, zero or positive, as a is before, level with or after b.
int CompareValues(const Json* a, const Json* b) {
    int ra = Rank(a), rb = Rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 3) {
        // As doubles, integers beyond 2^53 can come out level; the key then decides.
        double x = a->get<double>(), y = b->get<double>();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (ra == 4) return a->get_ref<const std::string&>().compare(b->get_ref<const std::string&>());
    // Two values of one rank that are neither numbers nor texts are level, which leaves their
    // order to the key.
    return 0;
}

// Nulls and objects or arrays holding nothing but those do not exist in the database.
bool IsEmpty(const Json& v) {
    if (v.is_null()) return true;
    if (!v.is_object() && !v.is_array()) return false;
    // One value that is not empty settles it; {"a":{"b":null}} is empty at both levels.
    for (auto& item : v)
        if (!IsEmpty(item)) return false;
    return true;
}

// Points into the parsed JSON, which must outlive the entry; sorting moves pointers instead of
// subtrees.
struct Entry {
    std::string key;
    const Json* value;
};

}  // namespace

struct CloudSnapshotBuilder {
    static std::shared_ptr<const CloudSnapshot::Node> Build(const Json& value, std::string key,
                                                            std::string_view orderBy) {
        auto node = std::make_shared<CloudSnapshot::Node>();
        node->key = std::move(key);
        if (!value.is_object() && !value.is_array()) {
            // Only null is missing here: false, 0 and "" are values that exist.
            node->exists = !value.is_null();
            if (value.is_string())
                node->text = value.get<std::string>();
            else if (!value.is_null())
                node->text = value.dump();
            return node;
        }
        std::vector<Entry> entries;
        if (value.is_array()) {
            // The index stays the key when empty items are dropped, so [5,null,7] has the children
            // "0" and "2".
            for (size_t i = 0; i < value.size(); ++i)
                if (!IsEmpty(value[i])) entries.push_back({std::to_string(i), &value[i]});
        } else {
            for (auto it = value.begin(); it != value.end(); ++it)
                if (!IsEmpty(*it)) entries.push_back({it.key(), &it.value()});
        }
        node->exists = !entries.empty();
        auto byKey = [](const Entry& a, const Entry& b) { return KeyLess(a.key, b.key); };
        if (orderBy.empty()) {
            std::sort(entries.begin(), entries.end(), byKey);
        } else {
            std::string child(orderBy);
            auto field = [&child](const Entry& e) -> const Json* {
                // A null pointer ranks like a JSON null, so entries without the child come first.
                if (!e.value->is_object()) return nullptr;
                auto it = e.value->find(child);
                return it == e.value->end() ? nullptr : &*it;
            };
            std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
                int c = CompareValues(field(a), field(b));
                return c != 0 ? c < 0 : byKey(a, b);
            });
        }
        // Taken from the whole value, so it may show nulls that have no child, and it does not
        // follow the query order.
        if (node->exists) node->text = value.dump();
        node->children.reserve(entries.size());
        // The ordering applies to this level only; deeper levels are sorted by key.
        for (auto& e : entries)
            node->children.push_back(CloudSnapshot(Build(*e.value, e.key, {})));
        return node;
    }
};

bool CloudSnapshot::TryParse(std::string_view jsonText, std::string key, std::string_view orderByChild,
                             CloudSnapshot& out) {
    Json value;
    // Empty text leaves the value null, which builds a node that has the key but does not exist.
    if (!jsonText.empty()) {
        if (!JsonDepthWithin(jsonText)) {
            Log::Error("Cloud database: the answer for \"" + key + "\" nests too deep");
            return false;
        }
        // With exceptions turned off, bad text comes back as a discarded value. On either failure
        // `out` keeps its old content.
        value = Json::parse(jsonText, nullptr, false);
        if (value.is_discarded()) {
            Log::Error("Cloud database: the answer for \"" + key + "\" is not JSON");
            return false;
        }
    }
    out = CloudSnapshot(CloudSnapshotBuilder::Build(value, std::move(key), orderByChild));
    return true;
}

const std::string& CloudSnapshot::Key() const {
    return node_ ? node_->key : EmptyText();
}

bool CloudSnapshot::Exists() const {
    return node_ && node_->exists;
}

bool CloudSnapshot::HasChildren() const {
    return node_ && !node_->children.empty();
}

const std::vector<CloudSnapshot>& CloudSnapshot::Children() const {
    return node_ ? node_->children : NoChildren();
}

bool CloudSnapshot::TryGetChild(std::string_view key, CloudSnapshot& out) const {
    if (!node_) return false;
    // Compares one whole key; a path such as "a/b" is not split.
    for (auto& c : node_->children) {
        if (c.Key() == key) {
            out = c;
            return true;
        }
    }
    return false;
}

const std::string& CloudSnapshot::ValueText() const {
    return node_ ? node_->text : EmptyText();
}

}  // namespace engine
