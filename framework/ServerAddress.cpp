#include "framework/ServerAddress.h"

#include <cctype>

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The host of an authority "user@host:port" (brackets kept for IPv6).
std::string_view HostOf(std::string_view rest) {
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string_view{} : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

}  // namespace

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
    std::string lower;
    for (char c : host)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "localhost" || lower == "[::1]") return true;
    // 127.0.0.0/8 in dotted decimal.
    if (lower.rfind("127.", 0) != 0) return false;
    int parts = 0;
    int digits = 0;
    int value = 0;
    for (char c : lower) {
        if (c == '.') {
            if (digits == 0) return false;
            ++parts;
            digits = value = 0;
        } else if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            if (++digits > 3 || value > 255) return false;
        } else {
            return false;
        }
    }
    return parts == 3 && digits > 0;
}

bool ServerAddress::IsAllowed(std::string_view url) {
    if (StartsWithNoCase(url, "https://")) return !HostOf(url.substr(8)).empty();
    if (StartsWithNoCase(url, "http://")) return IsLoopbackHost(HostOf(url.substr(7)));
    return false;
}
