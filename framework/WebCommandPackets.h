/*
 * Defines the request and answer records and ties their field names to JSON. A request is sent
 * through its base type, so each kind overrides ToJsonText to write its own fields; answers share
 * a result and an error code.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/storage/JsonRecord.h"

// Packets of the web-command client, as JSON records with their fields in this order.
struct ReqPacketBase {
    virtual ~ReqPacketBase() = default;
    // A request that does not override this sends an empty object.
    virtual std::string ToJsonText() const { return "{}"; }
};

struct PacketLevelDataParam {
    std::string target;
    int start = 0;
    int end = 0;
};
TESS_JSON_RECORD(PacketLevelDataParam, target, start, end)

struct ReqPacketLevelData : ReqPacketBase {
    std::string cmd;
    std::string table;
    PacketLevelDataParam param;

    // Defined below the record line, because the conversion needs this type's field list.
    std::string ToJsonText() const override;
};
TESS_JSON_RECORD(ReqPacketLevelData, cmd, table, param)

inline std::string ReqPacketLevelData::ToJsonText() const {
    return engine::ToJsonText(*this);
}

struct ResPacketBase {
    static constexpr const char* ResultSuccess = "true";

    std::string result;
    int error = 0;

    // Only the exact text "true" is success. The error number is not consulted, so a default
    // record, with its empty result, counts as an error.
    bool IsError() const { return result != ResultSuccess; }
};
TESS_JSON_RECORD(ResPacketBase, result, error)

struct PacketUserInfo {
    std::string name;
};
TESS_JSON_RECORD(PacketUserInfo, name)

struct PacketGameInfo {
    int gid = 0;
    int difficulty = 0;
    std::string clear_condition;
    int items = 0;
    int boosters = 0;
    int move_cnt = 0;
    int powerup = 0;
    std::string drop_data;
    std::string board_data;
    std::string system_data;
    std::string mission_data;
};
TESS_JSON_RECORD(PacketGameInfo, gid, difficulty, clear_condition, items, boosters, move_cnt, powerup,
                 drop_data, board_data, system_data, mission_data)

struct ResPacketLevelData : ResPacketBase {
    PacketUserInfo user;
    std::vector<PacketGameInfo> game;
};
// The inherited result and error are listed again so that they are read along with the new fields.
TESS_JSON_RECORD(ResPacketLevelData, result, error, user, game)
