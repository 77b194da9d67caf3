/*
 * Posts JSON packets to the game server and routes each answer back to its caller. Verify and
 * Config build a record, SendAndWaitPacket turns it into a request or leaves it with AccessToken
 * until a login is done, and OnAnswer runs the receive handler and then one of the two callbacks.
 * SendLocalPacket replays stored packets on a shorter path, without cover or callbacks. Both paths
 * share the list of requests in flight and the generation counter, which lets Reset cut off
 * answers still on their way. The server address must be set first.
 */
#include "framework/NetworkManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/services/WebClient.h"
#include "engine/services/WebOperation.h"
#include "engine/storage/JsonRecord.h"
#include "framework/AccessToken.h"
#include "framework/LocalPacketManager.h"
#include "framework/ServerAddress.h"
#include "framework/ServerPackets.h"

namespace {

// These names serve the log lines and also the file names of stored packets, so renaming one
// leaves files already stored under the old name unrecognised.
constexpr std::array<std::pair<std::string_view, NetworkManager::E_Packet>, 3> kPacketNames = {{
    {"NONE", NetworkManager::E_Packet::NONE},
    {"VERIFY", NetworkManager::E_Packet::VERIFY},
    {"CONFIG", NetworkManager::E_Packet::CONFIG},
}};

std::string_view ResultName(engine::WebResult result) {
    switch (result) {
        case engine::WebResult::InProgress:
            return "in progress";
        case engine::WebResult::Success:
            return "success";
        case engine::WebResult::ConnectionError:
            return "connection error";
        case engine::WebResult::ProtocolError:
            return "protocol error";
        case engine::WebResult::Aborted:
            return "aborted";
    }
    return "unknown";
}

}  // namespace

void NetworkManager::SetLoadingCover(LoadingCoverHook show, LoadingCoverHook hide) {
    _onShowCover = std::move(show);
    _onHideCover = std::move(hide);
}

void NetworkManager::Verify(std::string device_id, std::string verify_type, std::string verify_id,
                            DelegateOnSuccess onSuccess_, DelegateOnFail onFail_) {
    // Filled by position: the id goes before the type, the reverse of the parameter order.
    VerifyReq req{"android", std::move(device_id), std::move(verify_id), std::move(verify_type)};
    SendAndWaitPacket(
        req, E_Packet::VERIFY,
        [this](const std::string& data, E_Packet packet, DelegateOnFail onFail) {
            return OnVerify(data, packet, std::move(onFail));
        },
        std::move(onSuccess_), std::move(onFail_));
}

void NetworkManager::Config(DelegateOnSuccess onSuccess_, DelegateOnFail onFail_) {
    ConfigReq req{"android", "", "", ""};
    SendAndWaitPacket(
        req, E_Packet::CONFIG,
        [this](const std::string& data, E_Packet packet, DelegateOnFail onFail) {
            return OnConfig(data, packet, std::move(onFail));
        },
        std::move(onSuccess_), std::move(onFail_));
}

void NetworkManager::Verify_Wrong() {
    ConfigReq req;
    SendAndWaitPacket(req, E_Packet::VERIFY,
                      [this](const std::string& data, E_Packet packet, DelegateOnFail onFail) {
                          return OnVerify(data, packet, std::move(onFail));
                      },
                      {}, {});
}

void NetworkManager::SendAndWaitPacket(const VerifyReq& req_, E_Packet ePacket_, DelegateOnReceive onReceive_,
                                       DelegateOnSuccess onSuccess_, DelegateOnFail onFail_) {
    // Both record overloads only turn the record into JSON text; the checks and the sending are in
    // the string overload.
    SendAndWaitPacket(engine::ToJsonText(req_), ePacket_, std::move(onReceive_), std::move(onSuccess_),
                      std::move(onFail_));
}

void NetworkManager::SendAndWaitPacket(const ConfigReq& req_, E_Packet ePacket_, DelegateOnReceive onReceive_,
                                       DelegateOnSuccess onSuccess_, DelegateOnFail onFail_) {
    SendAndWaitPacket(engine::ToJsonText(req_), ePacket_, std::move(onReceive_), std::move(onSuccess_),
                      std::move(onFail_));
}

void NetworkManager::SendAndWaitPacket(std::string strData_, E_Packet ePacket_, DelegateOnReceive onReceive_,
                                       DelegateOnSuccess onSuccess_, DelegateOnFail onFail_) {
    AccessToken& token = AccessToken::Instance();
    // Packets that fetch the token must pass even when it has expired, or the login would wait for
    // itself. Other packets are handed over with all their callbacks, and nothing is sent here.
    if (!AccessToken::IsAccessTokenPacket(ePacket_) && token.IsExpire()) {
        token.SavePacketAndRequestAccessToken(std::move(strData_), ePacket_, std::move(onReceive_),
                                              std::move(onSuccess_), std::move(onFail_));
        return;
    }
    uint64_t requestId = _nNextRequestId++;
    // Remembered at send time and compared when the answer comes: after a Reset the numbers
    // differ, and the answer is dropped without running a callback.
    uint64_t generation = _nGeneration;
    // Taken before the counter moves on, so that show and hide get the same key. The first request
    // has INT32_MIN, the second INT32_MIN + 1.
    auto coverKey = static_cast<E_Network>(_nNetworkLoading);
    // The callbacks are copied into the handler, which leaves onFail_ usable below if the send is
    // refused.
    auto onAnswer = [this, requestId, generation, coverKey, ePacket_, onReceive_, onSuccess_,
                     onFail_](const engine::WebResponse& response) {
        if (generation != _nGeneration) return;
        OnAnswer(requestId, coverKey, ePacket_, response, onReceive_, onSuccess_, onFail_);
    };
    std::shared_ptr<engine::WebOperation> op =
        SendPacketToServer(std::move(strData_), GetURI(ePacket_), ePacket_, std::move(onAnswer));
    // Refused before anything was listed or covered, so there is nothing to undo but telling the
    // caller.
    if (!op) {
        ExecuteOnFail(onFail_);
        return;
    }
    // Kept so that Reset can abort the request; OnAnswer removes it by id.
    _listUseRequest.emplace_back(requestId, op);
    if (_onShowCover) _onShowCover(coverKey);
    // Wraps from MAX back to MIN.
    _nNetworkLoading = static_cast<int32_t>(static_cast<uint32_t>(_nNetworkLoading) + 1u);
}

void NetworkManager::OnAnswer(uint64_t requestId, E_Network coverKey, E_Packet ePacket,
                              const engine::WebResponse& response, const DelegateOnReceive& onReceive,
                              const DelegateOnSuccess& onSuccess, const DelegateOnFail& onFail) {
    // The cover and the list entry go first, so a callback that sends another packet or calls
    // Reset finds this request already closed.
    if (_onHideCover) _onHideCover(coverKey);
    ForgetRequest(requestId);
    if (response.result != engine::WebResult::Success) {
        ExecuteError(ePacket, 0, &response, onFail);
        ExecuteOnFail(onFail);
        return;
    }
    std::string text = response.Text();
    // A successful transfer with no body counts as a failure, since there is nothing for the
    // receive handler to read.
    if (text.empty()) {
        ExecuteError(ePacket, 0, &response, onFail);
        ExecuteOnFail(onFail);
        return;
    }
    // Without a receive handler a non-empty answer is accepted as it is. A handler that answers
    // false must not run onFail itself, as it is run here.
    if (onReceive && !onReceive(text, ePacket, onFail)) {
        ExecuteOnFail(onFail);
        return;
    }
    if (onSuccess) onSuccess();
}

void NetworkManager::ForgetRequest(uint64_t requestId) {
    std::erase_if(_listUseRequest, [requestId](const auto& entry) { return entry.first == requestId; });
}

// VERIFY gives "auth/verify" and CONFIG gives "config". Other kinds give an empty path, which
// SendPacketToServer refuses.
std::string NetworkManager::GetURI(E_Packet ePacket_) {
    switch (ePacket_) {
        case E_Packet::VERIFY:
            return std::string(CATEGORY_AUTH) + "/verify";
        case E_Packet::CONFIG:
            return "config";
        default:
            return {};
    }
}

std::shared_ptr<engine::WebOperation> NetworkManager::SendPacketToServer(std::string strData_,
                                                                         std::string strURI_,
                                                                         E_Packet ePacket_,
                                                                         AnswerHandler onAnswer_) {
    if (_strServerURL.empty()) {
        engine::Log::Warning("NetworkManager: no game server address is set; nothing is sent");
        return nullptr;
    }
    if (strURI_.empty()) {
        engine::Log::Error("NetworkManager: no address for packet " + std::string(PacketName(ePacket_)));
        return nullptr;
    }
    std::string url = ServerAddress::Join(_strServerURL, strURI_);
    // Checked on the joined address, the one really used, and before the token is attached.
    if (!ServerAddress::IsAllowed(url)) {
        engine::Log::Error("NetworkManager: refused " + url + " (only https://, or http:// to loopback)");
        return nullptr;
    }
    engine::WebRequest request = engine::WebRequest::PostText(url, strData_, "application/json");
    // The login that fetches a token goes out without the header, as it can't depend on the token
    // it asks for.
    if (!AccessToken::IsAccessTokenPacket(ePacket_))
        request.headers.push_back({"Authorization", AccessToken::Instance().GetToken()});
    // Only this url has passed the address check, so a redirect to another one is not to be
    // followed.
    request.redirectLimit = 0;
    request.timeoutMilliseconds = _nTimeoutMilliseconds;
    // Answers are asked for on the main thread because the handlers change the request list and
    // run caller callbacks without a lock.
    return engine::Services::Web().Send(std::move(request), std::move(onAnswer_),
                                        engine::WebCompletion::MainThread);
}

// Passes only if the text parses, the server reports no error and AccessToken accepts the token.
// The token is therefore set before OnAnswer runs onSuccess.
bool NetworkManager::OnVerify(const std::string& strData_, E_Packet ePacket_, DelegateOnFail onFail_) {
    VerifyRes res;
    if (!engine::FromJsonText(strData_, res)) {
        ExecuteError(ePacket_, 0, nullptr, onFail_);
        return false;
    }
    if (CheckError(res.error, ePacket_, onFail_)) return false;
    if (!AccessToken::Instance().SetData(res.access_token)) {
        ExecuteError(ePacket_, 0, nullptr, onFail_);
        return false;
    }
    return true;
}

bool NetworkManager::OnConfig(const std::string& strData_, E_Packet ePacket_, DelegateOnFail onFail_) {
    ConfigRes res;
    if (!engine::FromJsonText(strData_, res)) {
        ExecuteError(ePacket_, 0, nullptr, onFail_);
        return false;
    }
    // Only the error code decides; the rest of the parsed answer is not used here.
    return !CheckError(res.error, ePacket_, onFail_);
}

bool NetworkManager::CheckError(int nErrorCode_, E_Packet ePacket_, DelegateOnFail onFail_) {
    // Zero and negative codes mean no error; 7, for example, is logged and makes the receive
    // handler answer false.
    if (nErrorCode_ <= 0) return false;
    ExecuteError(ePacket_, nErrorCode_, nullptr, std::move(onFail_));
    return true;
}

// Only writes the log line; the fail callback is left to OnAnswer, which keeps it from running
// twice. A CONFIG request ending in a protocol error with status 500 gives "NetworkManager: CONFIG
// failed, protocol error (HTTP 500)".
void NetworkManager::ExecuteError(E_Packet ePacket_, int nErrorCode_, const engine::WebResponse* request_,
                                  DelegateOnFail onFail_) {
    std::string line = "NetworkManager: " + std::string(PacketName(ePacket_)) + " failed";
    if (nErrorCode_ > 0) line += ", error " + std::to_string(nErrorCode_);
    if (request_) {
        line += ", " + std::string(ResultName(request_->result));
        if (request_->statusCode != 0) line += " (HTTP " + std::to_string(request_->statusCode) + ")";
        if (request_->result == engine::WebResult::Success) line += ", empty answer";
    } else {
        line += ", unreadable or refused answer";
    }
    engine::Log::Warning(line);
}

void NetworkManager::ExecuteOnFail(const DelegateOnFail& onFail_) {
    if (onFail_) onFail_();
}

std::string_view NetworkManager::PacketName(E_Packet ePacket_) {
    for (const auto& [name, value] : kPacketNames)
        if (value == ePacket_) return name;
    return "UNKNOWN";
}

// The match is exact, including case, and out is left untouched when no name fits.
bool NetworkManager::TryGetPacketByName(std::string_view name, E_Packet& out) {
    for (const auto& [n, value] : kPacketNames) {
        if (n == name) {
            out = value;
            return true;
        }
    }
    return false;
}

bool NetworkManager::TryGetPacketKind(std::string_view strPath_, E_Packet& out) {
    size_t slash = strPath_.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? strPath_ : strPath_.substr(slash + 1);
    // For "packets/VERIFY.3.json" the part after the last slash is "VERIFY.3.json", and the cut at
    // the first dot leaves "VERIFY". A name without a dot is used whole.
    return TryGetPacketByName(file.substr(0, file.find('.')), out);
}

void NetworkManager::SendLocalPacket(std::string strPath_, std::string strData_) {
    E_Packet packet = E_Packet::NONE;
    // NONE needs its own test because it is in the name table, so a file of that name would pass
    // the lookup.
    if (!TryGetPacketKind(strPath_, packet) || packet == E_Packet::NONE) {
        engine::Log::Warning("NetworkManager: stored packet left alone, its name is no packet kind: " +
                             strPath_);
        return;
    }
    // Unlike SendAndWaitPacket this asks for no login; the stored file simply stays for a later
    // try.
    if (!AccessToken::IsAccessTokenPacket(packet) && AccessToken::Instance().IsExpire()) return;
    uint64_t requestId = _nNextRequestId++;
    uint64_t generation = _nGeneration;
    auto onAnswer = [this, requestId, generation, packet, strPath_](const engine::WebResponse& response) {
        if (generation != _nGeneration) return;
        ForgetRequest(requestId);
        // Ended before the result is looked at, so a failed replay can be started again later.
        LocalPacketManager::Instance().EndReplay(strPath_);
        if (response.result != engine::WebResult::Success || response.body.empty()) {
            ExecuteError(packet, 0, &response, {});
            return;
        }
        std::string text = response.Text();
        // NONE was turned away above, which leaves CONFIG as the only other kind.
        bool taken = packet == E_Packet::VERIFY ? OnVerify(text, packet, {}) : OnConfig(text, packet, {});
        // Kept for the next verified connection unless the server took it.
        if (taken) LocalPacketManager::Instance().Delete(strPath_);
    };
    // Each BeginReplay that succeeds needs its EndReplay: in the answer handler, or below when the
    // send is refused.
    if (!LocalPacketManager::Instance().BeginReplay(strPath_)) return;
    std::shared_ptr<engine::WebOperation> op =
        SendPacketToServer(std::move(strData_), GetURI(packet), packet, std::move(onAnswer));
    if (!op) {
        LocalPacketManager::Instance().EndReplay(strPath_);
        return;
    }
    _listUseRequest.emplace_back(requestId, op);
}

void NetworkManager::Reset() {
    // Must come before the aborts: an answer handler that runs during Abort then sees the new
    // generation and returns, instead of erasing from the list this loop is walking.
    ++_nGeneration;
    for (auto& [id, op] : _listUseRequest)
        if (op) op->Abort();
    _listUseRequest.clear();
    _strServerURL.clear();
    _nTimeoutMilliseconds = DEFAULT_TIMEOUT_MILLISECONDS;
    _onShowCover = {};
    _onHideCover = {};
    _nNetworkLoading = INT32_MIN;
}
