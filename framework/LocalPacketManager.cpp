/*
 * Stores requests as files and later replays them through NetworkManager. The kind at the start of
 * a file name decides which request type the file is read as, so StorePacket and SendAllToServer
 * must agree on it. A replay lists the folder, sorts it, then reads, checks and sends each file as
 * JSON. The set of replaying paths is separate state, changed through BeginReplay, EndReplay and
 * ForgetReplays.
 */
#include "framework/LocalPacketManager.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "framework/NetworkManager.h"
#include "framework/ServerPackets.h"

namespace {

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow; 4 marks a byte that cannot start
        // a sequence.
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        // The second test catches a sequence cut short by the end: for two bytes E2 82, extra is 2
        // and 0 + 2 >= 2 fails the text. For a single-byte character the bound is one higher, so
        // it never fails.
        if (extra == 4 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        i += extra + 1;
    }
    return true;
}

// The limit counts bytes, not characters; a field of exactly MAX_FIELD_BYTES passes.
bool FieldsAreSound(std::initializer_list<const std::string*> fields) {
    return std::all_of(fields.begin(), fields.end(), [](const std::string* f) {
        return f->size() <= LocalPacketManager::MAX_FIELD_BYTES && IsValidUtf8(*f);
    });
}

}  // namespace

// "VERIFY" with tag "a" gives "VERIFY.a", which Write stores as "VERIFY.a.dat". Storing again
// under the same kind and tag replaces the earlier request.
std::string LocalPacketManager::StoreName(std::string_view kind, std::string_view tag) const {
    std::string name(kind);
    if (!tag.empty()) {
        name += '.';
        name += tag;
    }
    return name;
}

std::string LocalPacketManager::StorePacket(const VerifyReq& req, std::string_view tag) {
    return Write(req, StoreName("VERIFY", tag));
}

std::string LocalPacketManager::StorePacket(const ConfigReq& req, std::string_view tag) {
    return Write(req, StoreName("CONFIG", tag));
}

void LocalPacketManager::SendAllToServer() {
    if (!isReady()) return;
    std::vector<std::string> paths;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folderPath(), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) paths.push_back(it->path().string());
    // A listing that broke off is not used: nothing is sent from a partial list.
    if (ec) {
        engine::Log::Error("LocalPacketManager: the packet folder cannot be listed: " + ec.message());
        return;
    }
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        NetworkManager::E_Packet packet = NetworkManager::E_Packet::NONE;
        // Files skipped in this loop stay on disk, and one bad file does not hold back those after
        // it.
        if (!NetworkManager::TryGetPacketKind(path, packet) || packet == NetworkManager::E_Packet::NONE) {
            engine::Log::Warning("LocalPacketManager: left alone, the name is no packet kind: " + path);
            continue;
        }
        std::string data;
        if (packet == NetworkManager::E_Packet::VERIFY) {
            VerifyReq req;
            // Also fails when the type name inside the record is not VerifyReq, whatever the file
            // name says.
            if (!OpenPath(path, req)) continue;
            if (!FieldsAreSound({&req.device, &req.device_id, &req.verify_id, &req.verify_type})) {
                engine::Log::Error("LocalPacketManager: stored request does not pass the checks: " + path);
                continue;
            }
            data = engine::ToJsonText(req);
        } else {
            ConfigReq req;
            if (!OpenPath(path, req)) continue;
            if (!FieldsAreSound({&req.device, &req.device_id, &req.verify_type, &req.verify_id})) {
                engine::Log::Error("LocalPacketManager: stored request does not pass the checks: " + path);
                continue;
            }
            data = engine::ToJsonText(req);
        }
        NetworkManager::Instance().SendLocalPacket(path, std::move(data));
    }
}

// False means the path is already being replayed. After true, the path stays refused until
// EndReplay or ForgetReplays.
bool LocalPacketManager::BeginReplay(const std::string& path) {
    return _setReplaying.insert(path).second;
}

void LocalPacketManager::EndReplay(const std::string& path) {
    _setReplaying.erase(path);
}
