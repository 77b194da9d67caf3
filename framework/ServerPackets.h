/*
 * Plain data records for the verify and config exchanges and for the token payload, each
 * registered for JSON by a TESS_JSON_RECORD line. The two requests also have a serialize template
 * that passes the same fields to an archive in the same order.
 */
#pragma once

#include <string>

#include "engine/storage/JsonRecord.h"

// Requests and answers of the game server, as JSON records with their fields in this order.
struct VerifyReq {
    std::string device;
    std::string device_id;
    std::string verify_id;
    std::string verify_type;

    template <class Archive>
    void serialize(Archive& archive) {
        // A new field has to be added both here and in the macro line below, or the two forms will
        // differ.
        archive(device, device_id, verify_id, verify_type);
    }
};
TESS_JSON_RECORD(VerifyReq, device, device_id, verify_id, verify_type)

struct VerifyRes {
    // Unlike the strings, an int has no defined value without an initializer.
    int error = 0;
    std::string access_token;
};
TESS_JSON_RECORD(VerifyRes, error, access_token)

struct ConfigReq {
    std::string device;
    std::string device_id;
    std::string verify_type;
    // Here verify_type precedes verify_id, the reverse of VerifyReq.
    std::string verify_id;

    template <class Archive>
    void serialize(Archive& archive) {
        archive(device, device_id, verify_type, verify_id);
    }
};
TESS_JSON_RECORD(ConfigReq, device, device_id, verify_type, verify_id)

struct ConfigResData {
    std::string device;
    std::string device_id;
    int version = 0;
    int force_update = 0;
    std::string title;
    std::string message;
    std::string link;
};
TESS_JSON_RECORD(ConfigResData, device, device_id, version, force_update, title, message, link)

struct ConfigRes {
    int error = 0;
    ConfigResData config;
};
TESS_JSON_RECORD(ConfigRes, error, config)

// The payload part of an access token.
struct AccessTokenPayload {
    int iat = 0;
    int exp = 0;
};
TESS_JSON_RECORD(AccessTokenPayload, iat, exp)
