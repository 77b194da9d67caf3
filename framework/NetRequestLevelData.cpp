/*
 * Builds a map-tool load command whose range starts and ends at the same level, and starts it.
 * Without a NetworkManagerOLD instance the command is returned unsent and the callback is not run
 * from here.
 */
#include "framework/NetRequestLevelData.h"

#include "framework/NetworkManagerOLD.h"
#include "framework/WebCommand.h"
#include "framework/WebCommandPackets.h"

std::shared_ptr<WebCommandBase> NetRequestLevelData::Request(int level, NetReqCompleteHandler callback) {
    auto req = std::make_shared<ReqPacketLevelData>();
    req->cmd = "load";
    req->table = "merge";
    req->param = PacketLevelDataParam{"1", level, level};
    auto cmd =
        WebCommand<ResPacketLevelData>::MakeCommandForMaptool(req, [callback](const ResPacketLevelData* res) {
            if (callback) callback(res);
        });
    if (NetworkManagerOLD* client = NetworkManagerOLD::Instance()) client->StartNetwork(cmd);
    return cmd;
}
