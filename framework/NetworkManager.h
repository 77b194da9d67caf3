#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/VornalisSingleton.h"

namespace engine {
class WebOperation;
struct WebResponse;
}  // namespace engine

struct VerifyReq;
struct ConfigReq;

// The game server client: JSON requests posted to the server, a guest login answered with a bearer token,
// and requests that wait while the token is fetched. Nothing is sent while the server address is empty.
class NetworkManager : public Vornalis::Singleton<NetworkManager> {
  public:
    enum class E_Packet { NONE = 0, VERIFY = 1, CONFIG = 2 };
    // Keys of the loading cover, one per request.
    enum class E_Network : int32_t { MIN = INT32_MIN, MAX = INT32_MAX };

    using DelegateOnFail = std::function<void()>;
    using DelegateOnSuccess = std::function<void()>;
    // Reads an answer; true when it is good. The client calls onFail_ itself when this answers false.
    using DelegateOnReceive =
        std::function<bool(const std::string& strData_, E_Packet ePacket_, DelegateOnFail onFail_)>;
    using LoadingCoverHook = std::function<void(E_Network)>;
    using AnswerHandler = std::function<void(const engine::WebResponse&)>;

    static constexpr const char* CATEGORY_AUTH = "auth";
    static constexpr int DEFAULT_TIMEOUT_MILLISECONDS = 15000;

    // Settings: the server's base address (https://, or http:// to loopback only), the time limit of
    // one request, and the loading cover shown while a request is out.
    void SetServerURL(std::string url) { _strServerURL = std::move(url); }
    const std::string& GetServerURL() const { return _strServerURL; }
    void SetTimeoutMilliseconds(int milliseconds) { _nTimeoutMilliseconds = milliseconds; }
    void SetLoadingCover(LoadingCoverHook show, LoadingCoverHook hide);

    void Verify(std::string device_id, std::string verify_type, std::string verify_id,
                DelegateOnSuccess onSuccess_, DelegateOnFail onFail_);
    void Config(DelegateOnSuccess onSuccess_ = {}, DelegateOnFail onFail_ = {});
    void Verify_Wrong();

    // Sends a request, or queues it behind a login when the token has expired. Exactly one of
    // onSuccess_ and onFail_ runs: on the main thread once answered, or at once when nothing can be sent.
    void SendAndWaitPacket(std::string strData_, E_Packet ePacket_, DelegateOnReceive onReceive_,
                           DelegateOnSuccess onSuccess_, DelegateOnFail onFail_);
    void SendAndWaitPacket(const VerifyReq& req_, E_Packet ePacket_, DelegateOnReceive onReceive_,
                           DelegateOnSuccess onSuccess_, DelegateOnFail onFail_);
    void SendAndWaitPacket(const ConfigReq& req_, E_Packet ePacket_, DelegateOnReceive onReceive_,
                           DelegateOnSuccess onSuccess_, DelegateOnFail onFail_);

    static std::string GetURI(E_Packet ePacket_);
    // Posts the request; none (with a log line) when the address is missing or not allowed.
    std::shared_ptr<engine::WebOperation> SendPacketToServer(std::string strData_, std::string strURI_,
                                                             E_Packet ePacket_, AnswerHandler onAnswer_);

    bool OnVerify(const std::string& strData_, E_Packet ePacket_, DelegateOnFail onFail_);
    bool OnConfig(const std::string& strData_, E_Packet ePacket_, DelegateOnFail onFail_);
    bool CheckError(int nErrorCode_, E_Packet ePacket_, DelegateOnFail onFail_);
    void ExecuteError(E_Packet ePacket_, int nErrorCode_, const engine::WebResponse* request_,
                      DelegateOnFail onFail_);
    static void ExecuteOnFail(const DelegateOnFail& onFail_);

    // Replays one stored request; the file is deleted once the server has taken it.
    void SendLocalPacket(std::string strPath_, std::string strData_);
    // The packet kind of a stored request's file: its name up to the first ".".
    [[nodiscard]] static bool TryGetPacketKind(std::string_view strPath_, E_Packet& out);
    [[nodiscard]] static bool TryGetPacketByName(std::string_view name, E_Packet& out);
    static std::string_view PacketName(E_Packet ePacket_);

    size_t InFlightCount() const { return _listUseRequest.size(); }
    // Back to a fresh client: no address, no cover, requests in flight aborted and forgotten.
    void Reset();

  private:
    friend class Vornalis::Singleton<NetworkManager>;
    NetworkManager() = default;

    void OnAnswer(uint64_t requestId, E_Network coverKey, E_Packet ePacket,
                  const engine::WebResponse& response, const DelegateOnReceive& onReceive,
                  const DelegateOnSuccess& onSuccess, const DelegateOnFail& onFail);
    void ForgetRequest(uint64_t requestId);

    std::vector<std::pair<uint64_t, std::shared_ptr<engine::WebOperation>>> _listUseRequest;
    int32_t _nNetworkLoading = INT32_MIN;
    uint64_t _nNextRequestId = 1;
    uint64_t _nGeneration = 0;
    std::string _strServerURL;
    int _nTimeoutMilliseconds = DEFAULT_TIMEOUT_MILLISECONDS;
    LoadingCoverHook _onShowCover;
    LoadingCoverHook _onHideCover;
};
