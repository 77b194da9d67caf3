#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where the game's web requests may go: https:// anywhere, http:// only to this machine.
class WebAddress {
  public:
    // 127.x.x.x in dotted decimal, localhost or [::1] (any case).
    static bool IsLoopbackHost(std::string_view host);
    // A scheme and host as a URL parser gave them: "https" with a host, or "http" to a loopback host.
    static bool IsAllowed(std::string_view scheme, std::string_view host);
};

}  // namespace engine
