/*
 * Decides from the text alone, with no name lookup, whether a request may go to a scheme and host.
 * IsAllowed leaves http hosts to IsLoopbackHost.
 */
#include "engine/services/WebAddress.h"

#include <cctype>

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string lower;
    // The cast matters: tolower is undefined for negative char values.
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

bool WebAddress::IsLoopbackHost(std::string_view host) {
    const std::string lower = Lower(host);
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
            // Tested at each digit, so value cannot overflow; 256 is refused at its third digit.
            if (++digits > 3 || value > 255) return false;
        } else {
            return false;
        }
    }
    return parts == 3 && digits > 0;
}

bool WebAddress::IsAllowed(std::string_view scheme, std::string_view host) {
    const std::string lower = Lower(scheme);
    if (lower == "https") return !host.empty();
    if (lower == "http") return IsLoopbackHost(host);
    return false;
}

}  // namespace engine
