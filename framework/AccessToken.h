#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/NetworkManager.h"
#include "framework/VornalisSingleton.h"
#include "framework/WaitPacketItem.h"

// The bearer token of the game server and the requests waiting for a login. The token is kept in memory
// only: it is never saved and never written to the log.
class AccessToken : public Vornalis::Singleton<AccessToken> {
  public:
    using E_Packet = NetworkManager::E_Packet;

    // No token, or the token's lifetime has passed since it was stored.
    bool IsExpire() const;
    static bool IsAccessTokenPacket(E_Packet ePacket);
    // "Bearer <token>" for the request header, or empty.
    const std::string& GetToken() const { return _strToken; }
    int GetIat() const { return iat; }
    int GetExp() const { return exp; }

    // Stores a token "header.payload.signature" whose payload reads as iat and exp; a token that does
    // not read leaves the old one in place and answers false.
    bool SetData(const std::string& str);

    // Queues the request and starts the guest login unless one is under way.
    void SavePacketAndRequestAccessToken(std::string strData, E_Packet ePacket,
                                         NetworkManager::DelegateOnReceive onReceive,
                                         NetworkManager::DelegateOnSuccess onSuccess,
                                         NetworkManager::DelegateOnFail onFail);

    bool IsLoading() const { return _bLoading; }
    size_t WaitingCount() const { return _listWaitPacketItem.size(); }
    // No token, no queue, no login under way.
    void Reset();

    // URL-safe Base64 ("-" and "_"), padded with "=" to a multiple of 4 first; false for anything else.
    static bool TryDecodeBase64Url(std::string_view text, std::string& out);

  private:
    friend class Vornalis::Singleton<AccessToken>;
    AccessToken() = default;

    void OnSuccess();
    void OnFail();
    void OnCommon();

    int iat = 0;
    int exp = 0;
    std::string _strToken;
    double _nTokenSaveSeconds = 0;
    std::vector<WaitPacketItem> _listWaitPacketItem;
    bool _bLoading = false;
    unsigned _nLogin = 0;
};
