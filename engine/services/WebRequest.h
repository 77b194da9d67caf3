#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class WebMethod { Get, Post };

// InProgress until the request completes; then one of the others.
enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, Aborted };

struct WebHeader {
    std::string name;
    std::string value;
};

// What to send. Only https:// is fetched, and http:// to this machine (127.x.x.x, localhost, [::1]); every
// redirect is held to the same rule. A redirect to another host (scheme, name or port) drops the headers,
// which may hold credentials; one that would re-send a body there (307, 308) is refused.
struct WebRequest {
    WebMethod method = WebMethod::Get;
    std::string url;
    std::vector<WebHeader> headers;
    std::vector<uint8_t> body;
    std::string contentType;  // sent as Content-Type unless a header sets it
    // Form fields of a POST, sent url-encoded; they replace the body when present.
    std::vector<std::pair<std::string, std::string>> formFields;
    int redirectLimit = 5;        // 0 refuses every redirect
    int timeoutMilliseconds = 0;  // 0: no limit

    static WebRequest Get(std::string url) {
        WebRequest r;
        r.url = std::move(url);
        return r;
    }
    static WebRequest PostText(std::string url, std::string_view text,
                               std::string contentType = "text/plain; charset=utf-8") {
        WebRequest r;
        r.method = WebMethod::Post;
        r.url = std::move(url);
        r.body.assign(text.begin(), text.end());
        r.contentType = std::move(contentType);
        return r;
    }
    static WebRequest PostBytes(std::string url, std::vector<uint8_t> bytes,
                                std::string contentType = "application/octet-stream") {
        WebRequest r;
        r.method = WebMethod::Post;
        r.url = std::move(url);
        r.body = std::move(bytes);
        r.contentType = std::move(contentType);
        return r;
    }
    static WebRequest PostForm(std::string url, std::vector<std::pair<std::string, std::string>> fields) {
        WebRequest r;
        r.method = WebMethod::Post;
        r.url = std::move(url);
        r.formFields = std::move(fields);
        return r;
    }
};

// What came back. `error` is empty on success; a protocol error keeps the body the server sent.
struct WebResponse {
    WebResult result = WebResult::InProgress;
    long statusCode = 0;  // 0 when nothing was received
    std::vector<uint8_t> body;
    std::vector<WebHeader> headers;  // of the last response of a redirect chain
    std::string error;

    std::string Text() const { return std::string(body.begin(), body.end()); }
    // Header names compare without case; the first match wins.
    bool TryGetHeader(std::string_view name, std::string& out) const {
        for (auto& h : headers) {
            if (h.name.size() != name.size()) continue;
            bool same = true;
            for (size_t i = 0; i < name.size() && same; ++i)
                same = Lower(h.name[i]) == Lower(name[i]);
            if (same) {
                out = h.value;
                return true;
            }
        }
        return false;
    }

  private:
    static char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
};

}  // namespace engine
