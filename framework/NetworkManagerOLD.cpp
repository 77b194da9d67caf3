/*
 * Sends one web command at a time as a form post and waits for its answer in a coroutine.
 * StartNetwork raises the connecting flag, PushWebCommand checks the connection and packs the
 * command, POST sends it, and WaitForAnswer unpacks and completes it. Failures on the way end in
 * StopNetwork, which logs the reason and does not call the command's Complete.
 */
#include "framework/NetworkManagerOLD.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/services/Reachability.h"
#include "engine/services/Services.h"
#include "engine/services/WebClient.h"
#include "engine/services/WebOperation.h"
#include "framework/ServerAddress.h"
#include "framework/WebCommandBase.h"

void NetworkManagerOLD::VornalisAwake() {
    SingletonForSceneObject<NetworkManagerOLD>::VornalisAwake();
    // The web client never sends "Expect: 100-continue"; nothing to switch here.
    URL = strURLList[static_cast<size_t>(ConnectURL)];
}

void NetworkManagerOLD::SetServerURLs(std::string dev, std::string release, URLList connect) {
    strURLList = {std::move(dev), std::move(release)};
    ConnectURL = connect;
    // The enum value is the index into the list, so the order dev, release must match URLList.
    URL = strURLList[static_cast<size_t>(ConnectURL)];
}

void NetworkManagerOLD::SetMapToolBaseURL(std::string_view base) {
    // An empty base gives an empty address rather than a bare page name, and POST refuses an empty
    // address.
    MapToolURL = base.empty() ? std::string() : ServerAddress::Join(base, MAPTOOL_PAGE);
}

void NetworkManagerOLD::StartNetwork(std::shared_ptr<WebCommandBase> cmd) {
    _bIsConnecting = true;
    PushWebCommand(std::move(cmd));
}

void NetworkManagerOLD::PushWebCommand(std::shared_ptr<WebCommandBase> cmd) {
    if (!cmd) {
        StopNetwork("no command");
        return;
    }
    if (engine::Reachability::Current() == engine::NetworkReachability::NotReachable) {
        StopNetwork("NotReachable");
        return;
    }
    // Pack has to run before POST, which reads the command's RequestString.
    cmd->Pack();
    POST(std::move(cmd));
}

void NetworkManagerOLD::POST(std::shared_ptr<WebCommandBase> cmd) {
    if (cmd->URL.empty() || !ServerAddress::IsAllowed(cmd->URL)) {
        engine::Log::Error("NetworkManagerOLD: refused address \"" + cmd->URL +
                           "\" (only https://, or http:// to loopback)");
        StopNetwork("refused address");
        return;
    }
    engine::WebRequest request = engine::WebRequest::PostForm(cmd->URL, {{"commands", cmd->RequestString}});
    request.timeoutMilliseconds = timeoutMilliseconds;
    // No completion handler is passed, since the answer arrives on a worker; the coroutine polls
    // IsDone and handles it from there.
    std::shared_ptr<engine::WebOperation> op =
        engine::Services::Web().Send(std::move(request), {}, engine::WebCompletion::Worker);
    _currentOperation = op;
    ConnectingRoutine = StartCoroutine(WaitForAnswer(std::move(cmd), std::move(op)));
}

// Stops the waiting coroutine before aborting, so the abort is not reported a second time as a
// timeout. An empty message stops without a log line.
void NetworkManagerOLD::StopNetwork(std::string errMsg) {
    _bIsConnecting = false;
    if (ConnectingRoutine) StopCoroutine(ConnectingRoutine);
    ConnectingRoutine = {};
    if (_currentOperation && !_currentOperation->IsDone()) _currentOperation->Abort();
    _currentOperation.reset();
    if (!errMsg.empty()) engine::Log::Warning("NetworkManagerOLD: stopped: " + errMsg);
}

engine::Routine NetworkManagerOLD::WaitForAnswer(std::shared_ptr<WebCommandBase> cmd,
                                                 std::shared_ptr<engine::WebOperation> op) {
    engine::WaitUntil done{[op] { return op->IsDone(); }};
    co_await done;
    const engine::WebResponse& response = op->Response();
    // Cleared before the result is handled, so that StopNetwork below doesn't stop the very
    // coroutine it is called from. If a newer command has taken over, its routine and operation
    // are left in place here.
    if (op == _currentOperation) {
        ConnectingRoutine = {};
        _currentOperation.reset();
    }
    switch (response.result) {
        case engine::WebResult::Aborted:
            StopNetwork("Timeout");
            co_return;
        case engine::WebResult::ConnectionError:
        case engine::WebResult::ProtocolError:
            StopNetwork("NetError: " + response.error);
            co_return;
        default:
            break;
    }
    // Lowered before Complete, so a command started from there keeps its own raised flag.
    _bIsConnecting = false;
    cmd->ResponseStringData = response.Text();
    cmd->UnPack();
    cmd->Complete();
}
