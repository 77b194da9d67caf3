/*
 * Carries one typed request from its packet to its callback. The factories set the address,
 * packet, callback and optional owner; Pack then turns the packet into request text. Handing in
 * the response text runs UnPack, which fills res, and Complete reads res to choose between the
 * callback and stopping the network. Complete must therefore come after the response is set.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/storage/JsonRecord.h"
#include "framework/NetworkManagerOLD.h"
#include "framework/ServerAddress.h"
#include "framework/WebCommandBase.h"
#include "framework/WebCommandPackets.h"

// A command whose answer reads as T (a ResPacketBase record). The callback gets the answer, or none when it
// did not read; an answer that reports an error stops the network instead.
template <class T>
class WebCommand : public WebCommandBase {
  public:
    using NetReqCompleteHandler = std::function<void(const T*)>;

    NetReqCompleteHandler OnComplete;
    std::shared_ptr<const ReqPacketBase> req;
    // Stays empty until an answer has been read, which is how Complete tells an unreadable answer
    // from an error.
    std::optional<T> res;

    // The client's address joined with subUrl. With an owner, the callback is skipped once it is gone.
    static std::shared_ptr<WebCommand<T>> MakeCommand(std::string_view subUrl,
                                                      std::shared_ptr<const ReqPacketBase> req,
                                                      NetReqCompleteHandler callback,
                                                      engine::Object* owner = nullptr) {
        // Without a client the base address is empty, and the command is still made.
        NetworkManagerOLD* client = NetworkManagerOLD::Instance();
        return Make(ServerAddress::Join(client ? client->URL : std::string(), subUrl), std::move(req),
                    std::move(callback), owner);
    }
    // Uses the map tool address as it stands, with nothing joined to it.
    static std::shared_ptr<WebCommand<T>> MakeCommandForMaptool(std::shared_ptr<const ReqPacketBase> req,
                                                                NetReqCompleteHandler callback,
                                                                engine::Object* owner = nullptr) {
        NetworkManagerOLD* client = NetworkManagerOLD::Instance();
        return Make(client ? client->MapToolURL : std::string(), std::move(req), std::move(callback), owner);
    }

    void Pack() override {
        // Without a packet RequestString keeps its value.
        if (req) RequestString = req->ToJsonText();
    }

    void UnPack() override {
        // Parsed into a local first, so a failed read cannot leave a half-filled record in res.
        T parsed;
        if (engine::FromJsonText(Trim(ResponseStringData), parsed)) res = std::move(parsed);
    }

    void Complete() override {
        if (!OnComplete) return;
        // An empty reference alone could mean no owner was given or that it has gone; the flag
        // separates the two.
        if (_bHasOwner && !_owner.Get()) return;
        if (!res || !res->IsError()) {
            // The pointer leads into this command's own res, so a callback that needs the answer
            // for longer must copy it.
            OnComplete(res ? &*res : nullptr);
            return;
        }
        // Asks HasInstance first, so the network is stopped only if its manager exists.
        if (NetworkManagerOLD::HasInstance())
            NetworkManagerOLD::Instance()->StopNetwork("Network Error, error code : " +
                                                       std::to_string(res->error));
    }

  private:
    static std::shared_ptr<WebCommand<T>> Make(std::string url, std::shared_ptr<const ReqPacketBase> req,
                                               NetReqCompleteHandler callback, engine::Object* owner) {
        auto cmd = std::make_shared<WebCommand<T>>();
        cmd->URL = std::move(url);
        cmd->req = std::move(req);
        cmd->OnComplete = std::move(callback);
        if (owner) {
            cmd->_bHasOwner = true;
            cmd->_owner = owner;
        }
        return cmd;
    }

    static std::string_view Trim(std::string_view text) {
        const char* space = " \t\r\n\v\f";
        size_t first = text.find_first_not_of(space);
        // All-blank text returns here, since substr would throw on npos. Otherwise both ends are
        // cut: a space, a line feed and "{}" give first 2 and last 3, so length 2.
        if (first == std::string_view::npos) return {};
        return text.substr(first, text.find_last_not_of(space) - first + 1);
    }

    bool _bHasOwner = false;
    engine::Ref<engine::Object> _owner;
};
