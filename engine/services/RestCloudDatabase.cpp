/*
 * Reads a path of a JSON database over HTTP and hands the parsed snapshot to a continuation. Read
 * builds the address with AddressOf, sends a GET and turns the answer into a CloudQueryResult on
 * the web client's worker. A missing URL, a failed request and an unreadable answer each give a
 * faulted result with an error text. Only the missing URL is reported before Read returns by its
 * own path.
 */
#include "engine/services/RestCloudDatabase.h"
#include "engine/storage/JsonGuard.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/services/WebClient.h"
#include "engine/services/WebOperation.h"

namespace engine {
namespace {

// Percent-encodes the bytes outside the unreserved set of URLs, so a space becomes %20. The loop
// variable is unsigned so that bytes from 0x80 up print as two hex digits.
std::string Escape(std::string_view segment) {
    std::string out;
    for (unsigned char c : segment) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// Adds the server's own "error" text to the client's error when the body is a JSON object that has
// one.
std::string ErrorOf(const WebResponse& response) {
    const std::string_view body(reinterpret_cast<const char*>(response.body.data()), response.body.size());
    if (!JsonDepthWithin(body)) return response.error;
    // Parsing runs without exceptions: a broken body gives a discarded value, which is not an
    // object, and the plain error is returned.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_object() && json.contains("error") && json["error"].is_string())
        return response.error + ": " + json["error"].get<std::string>();
    return response.error;
}

}  // namespace

RestCloudDatabase::RestCloudDatabase(std::string url, WebClient* web) : url_(std::move(url)), web_(web) {}

void RestCloudDatabase::SetUrl(std::string url) {
    std::lock_guard lock(mutex_);
    url_ = std::move(url);
}

// Returns a copy made under the lock, so a read in progress keeps its address when SetUrl is
// called.
std::string RestCloudDatabase::Url() const {
    std::lock_guard lock(mutex_);
    return url_;
}

// Joins the parts with single slashes and escapes each one: "base/" with "/a//b c" gives
// "base/a/b%20c.json". An empty path addresses the root, "base/.json".
std::string RestCloudDatabase::AddressOf(const std::string& url, const std::string& path) {
    std::string address = url;
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) address += "/" + Escape(std::string_view(path).substr(start, end - start));
        start = end + 1;
    }
    return address + (path.empty() ? "/.json" : ".json");
}

void RestCloudDatabase::Read(const CloudQuery& query, CloudQuery::Continuation continuation) {
    std::string url = Url();
    if (url.empty()) {
        Log::Warning("Cloud database: no URL set; read of \"" + query.Path() + "\" not sent");
        CloudQueryResult result;
        result.faulted = true;
        result.error = "No database URL";
        if (continuation) continuation(result);
        return;
    }
    WebRequest request = WebRequest::Get(AddressOf(url, query.Path()));
    request.timeoutMilliseconds = timeoutMilliseconds_;
    request.headers.push_back({"Accept", "application/json"});
    WebClient& web = web_ ? *web_ : Services::Web();
    // The callback holds copies of the path, order and continuation and does not capture this, so
    // it needs neither the query nor the database to outlive Read.
    web.Send(
        std::move(request),
        [path = query.Path(), orderBy = query.OrderByChildKey(), continuation](const WebResponse& response) {
            CloudQueryResult result;
            if (response.result != WebResult::Success) {
                result.faulted = true;
                result.error = ErrorOf(response);
            } else {
                // The snapshot's key is the last part of the path: "users/7" gives "7", and a path
                // without a slash is the key itself.
                std::string key =
                    path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
                if (!CloudSnapshot::TryParse(response.Text(), key, orderBy, result.snapshot)) {
                    result.faulted = true;
                    result.error = "The answer is not JSON";
                }
            }
            if (continuation) continuation(result);
        },
        WebCompletion::Worker);
}

}  // namespace engine
