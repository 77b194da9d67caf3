#pragma once

#include <string>
#include <string_view>

// Addresses of the servers the clients talk to.
class ServerAddress {
  public:
    // base + "/" + path with exactly one "/" between them; an empty side gives the other side.
    static std::string Join(std::string_view base, std::string_view path);

    // Only https:// is allowed, and http:// to a loopback host (127.x.x.x, localhost, [::1]); the clients
    // ask before they send, and the web client holds every request and redirect to the same rule.
    static bool IsAllowed(std::string_view url);
    static bool IsLoopbackHost(std::string_view host);
};
