/*
 * Joins address parts and decides whether a URL may be used. IsAllowed picks the scheme by prefix,
 * cuts out the host and leaves the verdict to engine::WebAddress; a URL with another scheme or
 * none is refused here.
 */
#include "framework/ServerAddress.h"

#include <cctype>

#include "engine/services/WebAddress.h"

namespace {

// Only text is lowered before comparing, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The host of an authority "user@host:port" (brackets kept for IPv6).
std::string_view HostOf(std::string_view rest) {
    // "user@host:80/a" is cut to "user@host:80", then to "host:80", and finally "host" is
    // returned.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        // A bracket that is never closed gives an empty host instead of a partial one.
        return close == std::string_view::npos ? std::string_view{} : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

}  // namespace

// Slashes are stripped only where the sides meet: "base//" and "/a/" give "base/a/".
std::string ServerAddress::Join(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (base.empty()) return std::string(path);
    if (path.empty()) return std::string(base);
    std::string joined(base);
    joined += '/';
    joined += path;
    return joined;
}

bool ServerAddress::IsLoopbackHost(std::string_view host) {
    return engine::WebAddress::IsLoopbackHost(host);
}

bool ServerAddress::IsAllowed(std::string_view url) {
    if (StartsWithNoCase(url, "https://"))
        return engine::WebAddress::IsAllowed("https", HostOf(url.substr(8)));
    if (StartsWithNoCase(url, "http://")) return engine::WebAddress::IsAllowed("http", HostOf(url.substr(7)));
    return false;
}
