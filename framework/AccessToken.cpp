/*
 * Keeps the bearer token and holds back requests until a guest login has supplied one. Requests
 * queue up while a single login runs; when it ends, the queue is either sent through
 * NetworkManager or failed as a whole. SetData reads the lifetime from the token's payload, and
 * IsExpire measures that lifetime against the local running clock. Reset drops everything and
 * makes the answer of a login still under way count for nothing.
 */
#include "framework/AccessToken.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Services.h"
#include "engine/storage/JsonRecord.h"
#include "framework/ServerPackets.h"

namespace {

// Gives the 6-bit value of one character, or -1 for a character outside the URL-safe alphabet.
int Base64UrlValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

}  // namespace

bool AccessToken::IsExpire() const {
    if (_strToken.empty()) return true;
    double elapsed = engine::Time::realtimeSinceStartupAsDouble() - _nTokenSaveSeconds;
    // Only the time since storing is measured locally, so a wrong device clock does no harm. With
    // iat 1000 and exp 4600 the token lasts 3600 seconds after it was stored.
    return elapsed + static_cast<double>(iat) > static_cast<double>(exp);
}

bool AccessToken::IsAccessTokenPacket(E_Packet ePacket) {
    return ePacket == E_Packet::VERIFY;
}

bool AccessToken::TryDecodeBase64Url(std::string_view text, std::string& out) {
    std::string padded(text);
    while (padded.size() % 4 != 0)
        padded += '=';
    std::string decoded;
    uint32_t bits = 0;
    int count = 0;
    size_t padding = 0;
    for (size_t i = 0; i < padded.size(); ++i) {
        char c = padded[i];
        if (c == '=') {
            // Padding only at the end, at most two.
            if (i + 2 < padded.size()) return false;
            ++padding;
            continue;
        }
        if (padding > 0) return false;
        int v = Base64UrlValue(c);
        if (v < 0) return false;
        // Six bits enter at a time and a byte leaves once eight are there. For "TW" the values 19
        // and 22 make 1238 with 12 bits held; shifted right by 4 this is 77, "M", and 4 bits stay
        // for the next character. Older bits shifted out at the top have been written already.
        bits = (bits << 6) | static_cast<uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            decoded += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    if (padding > 2) return false;
    out = std::move(decoded);
    return true;
}

bool AccessToken::SetData(const std::string& str) {
    size_t first = str.find('.');
    // The search for the second dot runs only if there is a first, since npos + 1 would wrap to 0
    // and start over.
    size_t second = first == std::string::npos ? std::string::npos : str.find('.', first + 1);
    if (second == std::string::npos) {
        engine::Log::Error("AccessToken: the token is not of the form header.payload.signature");
        return false;
    }
    std::string payloadText;
    if (!TryDecodeBase64Url(std::string_view(str).substr(first + 1, second - first - 1), payloadText)) {
        engine::Log::Error("AccessToken: the token payload is not URL-safe Base64");
        return false;
    }
    engine::Json json;
    if (!engine::ParseJsonText(payloadText, json, "AccessToken payload") || !json.is_object() ||
        !json.contains("iat") || !json.contains("exp") || !json["iat"].is_number_integer() ||
        !json["exp"].is_number_integer()) {
        engine::Log::Error("AccessToken: the token payload has no integer iat and exp");
        return false;
    }
    AccessTokenPayload payload;
    if (!engine::FromJson(json, payload)) return false;
    // Members change only from here on, after every check has passed, so a failed read cannot
    // leave a new lifetime beside an old token.
    iat = payload.iat;
    exp = payload.exp;
    _strToken = "Bearer " + str;
    // This moment stands for iat in IsExpire, so it must be taken together with the new token.
    _nTokenSaveSeconds = engine::Time::realtimeSinceStartupAsDouble();
    return true;
}

void AccessToken::SavePacketAndRequestAccessToken(std::string strData, E_Packet ePacket,
                                                  NetworkManager::DelegateOnReceive onReceive,
                                                  NetworkManager::DelegateOnSuccess onSuccess,
                                                  NetworkManager::DelegateOnFail onFail) {
    // Queued before the loading check, so a request that arrives during a login shares its result
    // instead of starting another.
    _listWaitPacketItem.push_back(WaitPacketItem{std::move(strData), ePacket, std::move(onReceive),
                                                 std::move(onSuccess), std::move(onFail)});
    if (_bLoading) return;
    _bLoading = true;
    // Each login carries its own number. Reset raises the counter, so a late answer to an
    // abandoned login no longer matches and cannot touch the new queue.
    unsigned login = ++_nLogin;
    // The guest login names this install, not a shared id.
    std::string deviceId = engine::Services::Device().InstallId();
    NetworkManager::Instance().Verify(
        deviceId, "guest", "",
        [this, login] {
            if (login == _nLogin) OnSuccess();
        },
        [this, login] {
            if (login == _nLogin) OnFail();
        });
}

void AccessToken::OnSuccess() {
    // The queue is taken out before OnCommon clears it, and the loading flag falls before anything
    // is sent. A request that needs a token again can then queue and start a new login without
    // disturbing this loop.
    std::vector<WaitPacketItem> waiting = std::move(_listWaitPacketItem);
    OnCommon();
    // A token that is already past its lifetime would only queue them again.
    bool usable = !IsExpire();
    if (!usable)
        engine::Log::Warning("AccessToken: the new token has already expired; waiting requests fail");
    for (auto& item : waiting) {
        // An item without a receive callback is failed rather than sent, even when the token is
        // good.
        if (!usable || !item.onReceive) {
            NetworkManager::ExecuteOnFail(item.onFail);
            continue;
        }
        NetworkManager::Instance().SendAndWaitPacket(std::move(item.data), item.ePacket,
                                                     std::move(item.onReceive), std::move(item.onSuccess),
                                                     std::move(item.onFail));
    }
}

void AccessToken::OnFail() {
    // Taken out first for the same reason as in OnSuccess: a fail callback may queue a new request
    // straight away.
    std::vector<WaitPacketItem> waiting = std::move(_listWaitPacketItem);
    OnCommon();
    engine::Log::Warning("AccessToken: the login failed; " + std::to_string(waiting.size()) +
                         " waiting request(s) fail");
    for (auto& item : waiting)
        NetworkManager::ExecuteOnFail(item.onFail);
}

void AccessToken::OnCommon() {
    _bLoading = false;
    _listWaitPacketItem.clear();
}

void AccessToken::Reset() {
    // The counter is raised and never set back to 0, since a reused number could let an old answer
    // through. Waiting requests are dropped without their fail callbacks.
    ++_nLogin;
    iat = exp = 0;
    _strToken.clear();
    _nTokenSaveSeconds = 0;
    _listWaitPacketItem.clear();
    _bLoading = false;
}
