#pragma once

#include <functional>
#include <memory>

struct ResPacketLevelData;
class WebCommandBase;

// Asks the map-tool page for the data of one level.
class NetRequestLevelData {
  public:
    using NetReqCompleteHandler = std::function<void(const ResPacketLevelData*)>;

    // Sends {"cmd":"load","table":"merge","param":{"target":"1","start":level,"end":level}}; the command
    // started, for callers that want to look at it.
    static std::shared_ptr<WebCommandBase> Request(int level, NetReqCompleteHandler callback);
};
