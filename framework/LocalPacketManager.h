#pragma once

#include <set>
#include <string>
#include <string_view>

#include "framework/LocalManagerBase.h"

struct VerifyReq;
struct ConfigReq;

// Requests kept for a later connection, one record per file in the sub folder "packet". A file's name
// up to its first "." is the packet kind, and the record must read as that kind's request.
class LocalPacketManager : public LocalManagerBase<LocalPacketManager> {
  public:
    // Longest text field a stored request may carry.
    static constexpr size_t MAX_FIELD_BYTES = 4096;

    // Stores a request as "<KIND>[.<tag>].dat"; the path written, or empty.
    std::string StorePacket(const VerifyReq& req, std::string_view tag = {});
    std::string StorePacket(const ConfigReq& req, std::string_view tag = {});

    // Sends every stored request that reads and passes the checks, in file-name order. Nothing without a
    // folder (no user id).
    void SendAllToServer();

    // A file is replayed at most once at a time.
    bool BeginReplay(const std::string& path);
    void EndReplay(const std::string& path);
    void ForgetReplays() { _setReplaying.clear(); }

  protected:
    void SetFolderPath() override { _strSubFolderPath = "packet"; }

  private:
    friend class Vornalis::Singleton<LocalPacketManager>;
    LocalPacketManager() = default;

    std::string StoreName(std::string_view kind, std::string_view tag) const;
    std::set<std::string> _setReplaying;
};
